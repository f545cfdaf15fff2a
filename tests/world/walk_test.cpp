#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/event_rows.h"
#include "support/npc_rows.h"
#include "gamebase/shell_globals.h"
#include "maps/maze_client.h"
#include "panels/running_form.h"
#include "render/ai_path.h"
#include "render/render_fixture.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/map_size.h"
#include "shell/map_ctrl.h"
#include "shell/scene_ctrl.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/gate_way_manager.h"
#include "world/ground_item.h"
#include "world/keyboard_walk.h"
#include "world/team.h"
#include "world/world_fixture.h"
#include "world/world_stage.h"

namespace qel {
namespace {

std::string Le16(std::int32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }


class WalkTest : public ::testing::Test {
 protected:
  WalkTest() {
    PathSearch_Create();
    w.role.CharNo = 1;
    w.role.Speed = 10;
    Tcs_Man& own = *w.men.GetMan(w.men.AddMan(1));
    own.X = own.Y = 16 * 20 + 8;
    own.CreateMover();
    w.link.Take();
  }
  // Ticks the world and the own mover until its walk ends.
  void WalkToTheEnd() {
    for (int i = 0; i < 5000; ++i) {
      w.men.UpdateAll();
      if (mover.Tick() == 1) return;
    }
  }

  test::GridsScope grids;
  test::WorldScope w;
  CRole mover;
  test::ScopedGlobal<CRole> moverScope{g_OwnMover, &mover};
  test::MoverEventsToTable events;
  test::ScopedGlobal<TMapMoverEvents> eventsScope{g_MapMoverEvents, &events};
};

TEST_F(WalkTest, EveryPathPointIsSentAndReportedInOrder) {
  grids.Fill(25, 10, 25, 30);  // a wall: the path bends round it
  w.men.WalkTo(16 * 30 + 3, 16 * 20 + 12, false);
  const int n = w.men.WalkCount;
  ASSERT_GE(n, 3);
  ASSERT_LE(n, Tcs_ManManager::kWalkPoints);
  EXPECT_EQ(w.men.WalkPath[static_cast<std::size_t>(n - 1)].X % 16, 7);  // a cell centre
  std::vector<std::string> expected;
  auto move = [&](int i, int mode) {
    const auto& p = w.men.WalkPath[static_cast<std::size_t>(i)];
    return std::string("\x04\x01", 2) + Le16(p.X) + Le16(p.Y) + static_cast<char>(mode);
  };
  auto step = [&](int i) {
    const auto& p = w.men.WalkPath[static_cast<std::size_t>(i)];
    return std::string("\x04\x02", 2) + Le16(p.X) + Le16(p.Y);
  };
  expected.push_back(move(1, 1));
  for (int i = 1; i < n; ++i) {
    expected.push_back(step(i));
    if (i + 1 < n) expected.push_back(move(i + 1, 1));
  }
  WalkToTheEnd();
  std::vector<std::string> sent = w.link.Take();
  for (std::string& m : sent) m.pop_back();  // the current second
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(w.men.WalkCount, 0);
}

TEST_F(WalkTest, AClickWhileWalkingReportsThePositionFirst) {
  w.men.WalkTo(16 * 40, 16 * 20, false);
  for (int i = 0; i < 5; ++i) mover.Tick();
  w.link.Take();
  const TPathPoint here = mover.GetPos();
  w.men.WalkTo(16 * 20, 16 * 40, true);
  const auto sent = w.link.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 6), std::string("\x04\x02", 2) + Le16(here.x) + Le16(here.y));
  EXPECT_EQ(sent[1].substr(0, 2), std::string("\x04\x01", 2));
  EXPECT_EQ(sent[1][6], 2);
  // The exact target replaces the last cell centre.
  EXPECT_EQ(w.men.WalkPath[static_cast<std::size_t>(w.men.WalkCount - 1)].Y, 16 * 40);
}

// The arrow keys walk the own figure one step of 30 pixels, as a press on the ground would; a
// step off the map is not taken.
TEST_F(WalkTest, AnArrowKeyWalksOneStep) {
  w.role.PosX = w.role.PosY = 16 * 20 + 8;
  Keyboard_Walk(39);
  ASSERT_GE(w.men.WalkCount, 2);
  const auto& end = w.men.WalkPath[static_cast<std::size_t>(w.men.WalkCount - 1)];
  EXPECT_EQ(end.X / 16, (16 * 20 + 8 + 30) / 16);
  EXPECT_EQ(end.Y / 16, 20);
  const auto sent = w.link.Take();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().substr(0, 2), std::string("\x04\x01", 2));
  w.men.WalkCount = 0;
  w.role.PosX = 10;
  Keyboard_Walk(37);
  EXPECT_EQ(w.men.WalkCount, 0);
  // A dead character does not walk, by key as by mouse.
  w.role.PosX = 16 * 20 + 8;
  w.role.State = Tcs_Role::kStateDead;
  Keyboard_Walk(39);
  EXPECT_EQ(w.men.WalkCount, 0);
  EXPECT_TRUE(w.link.Take().empty());
}

TEST_F(WalkTest, NothingIsSentWithoutAPathOrWhileAGateIsClosed) {
  grids.Fill(0, 0, 60, 18);
  w.men.WalkTo(16 * 20, 16 * 5, false);  // a blocked cell
  EXPECT_EQ(w.men.WalkCount, -1);
  Tcs_GateWayManager gateways;
  gateways.Armed = 0;
  test::ScopedGlobal<Tcs_GateWayManager> gatewaysScope{g_GateWayManager, &gateways};
  w.men.WalkTo(16 * 30, 16 * 30, false);
  EXPECT_EQ(w.men.WalkCount, -1);
  EXPECT_TRUE(w.link.Take().empty());
}

TEST_F(WalkTest, APendingAttackResumesOnArrival) {
  CArrayNpc npcMovers;
  test::ScopedGlobal<CArrayNpc> npcMoversScope{g_ArrayNpc, &npcMovers};
  w.role.KindClass = 1;  // bare hands: 85 pixels
  const int slot = w.npcs.AddOrUpdateNpc(0, 0x0102, w.role.MapNo, 16 * 30 + 8, 16 * 20 + 8, 0, 0);
  Tcs_Npc* npc = w.npcs.GetNpc(slot);
  w.role.PendingAttack.Target = npc;
  w.role.PendingAttack.X = npc->X;
  w.role.PendingAttack.Y = npc->Y;
  w.men.WalkTo(16 * 27 + 8, 16 * 20 + 8, false);
  WalkToTheEnd();
  const auto sent = w.link.Take();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[sent.size() - 2].substr(0, 2), std::string("\x32\x01", 2));
  EXPECT_EQ(sent.back().substr(0, 4), std::string("\x06\x02\x02\x01", 4));
  EXPECT_EQ(w.role.PendingAttack.Target, nullptr);
  EXPECT_EQ(w.role.CurrentTarget, npc);
  // The resumed strike loops until the next order.
  EXPECT_EQ(mover.Action, 2);
  EXPECT_EQ(mover.LoopFlag, 1);
}

// The end of a walk with a pickup pending: within 80 pixels of the item it is checked and sent,
// farther away it is dropped silently; a refusal prompts and drops it.
TEST_F(WalkTest, APendingPickupIsCheckedAndSentAtTheEndOfTheWalk) {
  test::ItemTableScope items{{.id = 700, .stackMode = 2, .weight = 2}, {.id = 701, .weight = 9}, {.id = 55555, .stackMode = 2}};
  Tcs_GroundItemManager ground;
  test::ScopedGlobal<Tcs_GroundItemManager> groundScope{g_GroundItemManager, &ground};
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  const TPathPoint own = mover.GetPos();
  struct Case {
    const char* what;
    std::uint16_t id;
    int count;
    int dx;            // the item's distance from the own position (before its +10 offset)
    int bagSlots;      // slots in the bag, the first holding 2,990 of item 700
    int load;
    bool sent;
    std::string prompt;
  } cases[] = {
      {"near stack", 700, 5, 40, 1, 0, true, ""},
      {"far", 700, 5, 80, 1, 0, false, ""},
      {"stack over 3,000", 700, 11, 40, 1, 0, false, "\xB3\xE6\xB6\xB5\xAA\xAB\xAB~\xB3\xD1\xBEl\xAA\xC5\xB6\xA1\xA4\xA3\xA8\xAC"},
      {"full bag", 701, 1, 40, 100, 0, false, "\xAA\xAB\xAB~\xC4\xE6\xA6\xEC\xAA\xC5\xB6\xA1\xA4\xA3\xA8\xAC"},
      {"55555 into a full bag", 55555, 3, 40, 100, 0, true, ""},
      {"too heavy", 701, 1, 40, 1, 95, false, "\xADt\xAD\xAB\xA4\xA3\xA8\xAC"},
  };
  for (const Case& c : cases) {
    w.role.Bag.assign(static_cast<std::size_t>(c.bagSlots), TBagSlotRec{});
    w.role.Bag[0].ItemId = 700;
    w.role.Bag[0].Count = 2990;
    w.role.BagCount = static_cast<std::uint16_t>(c.bagSlots);
    w.role.Load = static_cast<std::uint16_t>(c.load);
    w.role.MaxLoad = 100;
    ground.PendingId = c.id;
    ground.PendingX = static_cast<std::uint16_t>(own.x + c.dx - 10);
    ground.PendingY = static_cast<std::uint16_t>(own.y - 10);
    ground.PendingByte1 = static_cast<std::uint8_t>(c.count >> 8);
    ground.PendingByte2 = static_cast<std::uint8_t>(c.count & 0xFF);
    running.Lines.clear();
    w.men.WalkCount = w.men.WalkIndex = 3;
    w.men.NextStep(1);
    const auto sent = w.link.Take();
    EXPECT_EQ(ground.PendingId, 0) << c.what;
    std::string shown;
    for (const TPromptLine& l : running.Lines) shown += l.Text;
    EXPECT_EQ(shown, c.prompt) << c.what;
    if (!c.sent) {
      EXPECT_TRUE(sent.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_EQ(sent[0], test::Msg({19, 4, c.id & 0xFF, c.id >> 8, c.count >> 8, c.count & 0xFF, 0}) + Le16(ground.PendingX) +
                           Le16(ground.PendingY))
        << c.what;
  }
}

TEST_F(WalkTest, AMazePortalUnderAReachedPointIsTaken) {
  TZo_MazeClient maze;
  maze.PortalCount = 2;
  maze.PortalRects = {TMazePortalRect{0, 0, 10, 10}, TMazePortalRect{300, 300, 340, 340}};
  maze.Portals = {TMazePortal{}, TMazePortal{.X = 400, .Y = 800}};
  test::ScopedGlobal<TZo_MazeClient> mazeScope{g_MazeClient, &maze};
  const bool wasMaze = g_MazeMap;
  g_MazeMap = true;
  w.role.MapNo = 4937;
  w.men.StepReached(320, 320);
  g_MazeMap = wasMaze;
  auto sent = w.link.Take();
  for (std::string& m : sent)
    if (m[0] == 4) m.pop_back();  // the current second
  EXPECT_EQ(sent, (std::vector<std::string>{std::string("\x04\x02", 2) + Le16(400) + Le16(800),
                                            test::Msg({105, 1, 3, 4, 8, 2}),
                                            std::string("\x04\x02", 2) + Le16(320) + Le16(320)}));
}

TEST_F(WalkTest, TheEndOfAWalkResumesTheFirstPendingAction) {
  w.role.KindClass = 1;  // 85 pixels
  const TPathPoint own = mover.GetPos();
  Tcs_Npc* near = w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, 0x0102, w.role.MapNo, own.x + 40, own.y, 0, 0));
  Tcs_Npc* far = w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, 0x0103, w.role.MapNo, own.x + 400, own.y, 0, 0));
  w.role.PosX = own.x;
  w.role.PosY = own.y;
  // The pending ranged attack goes before the pending mounted skill.
  w.role.PendingTarget.Target = near;
  w.role.PendingContact = {near, near->X, near->Y};
  w.role.ChosenRideSkill = 5;
  w.men.WalkCount = 3;
  w.men.ContinueOwnAction();
  EXPECT_EQ(w.men.WalkCount, 0);
  auto sent = w.link.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 4), test::Msg({50, 1, 2, 1}));
  EXPECT_EQ(sent[1].substr(0, 4), test::Msg({52, 2, 2, 1}));
  EXPECT_EQ(w.role.PendingTarget.Target, nullptr);
  EXPECT_EQ(w.role.ActionLock[1], 1);
  // Next arrival: the mounted skill; a target out of reach keeps its record.
  w.men.ContinueOwnAction();
  sent = w.link.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], test::Msg({56, 4, 5, 2, 2, 1, 0, 0}));
  w.role.PendingRideSkill = {far, far->X, far->Y};
  w.men.ContinueOwnAction();
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(w.role.PendingRideSkill.Target, far);
}

TEST(FollowTest, CatchUpBonusByDistanceAndFrameRate) {
  struct Case {
    int distance;
    std::uint32_t fps;
    int bonus;
  } cases[] = {{250, 0, 0}, {259, 0, 0}, {260, 0, 1}, {270, 0, 3}, {280, 0, 5}, {290, 0, 6}, {300, 0, 7}, {300, 6, 5}, {300, 10, 3}};
  const std::uint32_t fps = Shell().FrameRate;
  for (const Case& c : cases) {
    Shell().FrameRate = c.fps;
    EXPECT_EQ(Tcs_ManManager::FollowSpeedBonus(std::int64_t{c.distance} * c.distance, 250), c.bonus)
        << c.distance << " at " << c.fps;
  }
  Shell().FrameRate = fps;
}

TEST_F(WalkTest, FollowingALeaderByHisPositionReports) {
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  const std::uint32_t fps = Shell().FrameRate;
  Shell().FrameRate = 0;
  w.role.PosX = 1000;
  w.role.PosY = 1000;
  w.role.FollowedMan = 9;
  CArrayRole movers;
  test::ScopedGlobal<CArrayRole> moversScope{g_ArrayRole, &movers};
  Tcs_Man& leader = *w.men.GetMan(w.men.AddMan(9));
  leader.Speed = 12;
  leader.X = leader.Y = 1000;
  leader.CreateMover();
  w.men.UpdateManPosition(9, 1300, 1000);
  EXPECT_EQ(mover.Speed, 10 + 7);
  EXPECT_EQ(leader.AppearX, 1300);
  ASSERT_NE(leader.Mover(), nullptr);
  EXPECT_EQ(leader.Mover()->GetPos(), (TPathPoint{1300, 1000}));  // more than 50 pixels off: put there
  w.men.UpdateManPosition(9, 1340, 1000);
  EXPECT_EQ(leader.Mover()->GetPos(), (TPathPoint{1300, 1000}));  // within 50 pixels: left walking
  w.men.UpdateManPosition(9, 1100, 1000);
  EXPECT_EQ(mover.Speed, 10);
  w.men.UpdateManPosition(9, 1800, 1000);  // exactly 800 pixels
  EXPECT_EQ(w.role.FollowedMan, -1);
  ASSERT_EQ(running.Lines.size(), 1u);
  EXPECT_EQ(running.Lines[0].Text, "\xB6Z\xC2\xF7\xA5\xD8\xBC\xD0\xA4\xD3\xBB\xB7\xA8\xFA\xAE\xF8\xB8\xF2\xC0H");
  // A leader faster than the own speed + 2 is not followed.
  w.role.FollowedMan = 9;
  leader.Speed = 13;
  w.men.UpdateManPosition(9, 1000, 1000);
  EXPECT_EQ(w.role.FollowedMan, -1);
  w.men.UpdateManPosition(1, 5, 5);  // the own number is ignored
  EXPECT_EQ(w.role.PosX, 1000);
  Shell().FrameRate = fps;
}

// The followed leader leaving walks the own character to where he was last reported, unless it
// may not move now: then the move test says why, and the leader goes all the same.
TEST_F(WalkTest, ALeaderWhoLeavesIsWalkedToUnlessTheOwnCharacterMayNotMove) {
  TShortMsgForm notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  for (const int workMode : {0, 2}) {
    w.men.WalkCount = 0;
    notice.Lines.clear();
    w.role.WorkMode = static_cast<std::uint8_t>(workMode);
    w.role.FollowedMan = 9;
    Tcs_Man& leader = *w.men.GetMan(w.men.AddMan(9));
    leader.AppearX = 16 * 30 + 8;
    leader.AppearY = 16 * 20 + 8;
    w.men.RemoveMan(9);
    EXPECT_EQ(w.men.FindManById(9), -1) << workMode;
    if (workMode == 0) {
      ASSERT_GE(w.men.WalkCount, 2);
      EXPECT_EQ(w.men.WalkPath[static_cast<std::size_t>(w.men.WalkCount - 1)].X, 16 * 30 + 8);
      EXPECT_TRUE(notice.Lines.empty());
    } else {
      EXPECT_EQ(w.men.WalkCount, 0);
      EXPECT_FALSE(notice.Lines.empty());  // the resting notice
    }
    w.link.Take();
  }
}

TEST_F(WalkTest, PickingTheLeaderToFollow) {
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  TSe_Team team;
  test::ScopedGlobal<TSe_Team> teamScope{g_Team, &team};
  Tse_TeamMember mate, self;
  mate.Number = 9;
  self.Number = 1;
  team.Members = {&mate, &self};
  team.MemberCount = 2;
  Tcs_Man& nine = *w.men.GetMan(w.men.AddMan(9));
  Tcs_Man& ten = *w.men.GetMan(w.men.AddMan(10));
  Tcs_Man& own = *w.men.GetMan(w.men.AddMan(1));
  struct Case {
    TObject* picked;
    std::int32_t followed;
    bool refused;
  } cases[] = {{&nine, 9, false}, {&ten, -1, true}, {&mate, 9, false}, {&self, -1, true}, {&own, -1, true},
                {nullptr, -1, true}};
  // The follow command arms the pick; the next click on the map picks.
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  for (const Case& c : cases) {
    w.role.FollowedMan = -1;
    w.men.BeginFollowPick();
    EXPECT_EQ(cursor.Shape, 25);
    running.Lines.clear();
    handler.UnderMouse = c.picked;
    cursor.FinishTarget(c.picked);
    EXPECT_EQ(w.role.FollowedMan, c.followed);
    EXPECT_EQ(running.Lines.size(), c.refused ? 1u : 0u);
    EXPECT_EQ(cursor.Shape, 0);
  }
  handler.UnderMouse = nullptr;
}

TEST(NpcTableTest, AddedRefreshedWalkedAndRemovedByKey) {
  test::GridsScope grids;
  PathSearch_Create();
  test::WorldScope w;
  CArrayNpc movers;
  test::ScopedGlobal<CArrayNpc> moversScope{g_ArrayNpc, &movers};
  w.role.MapNo = 101;
  test::NpcRowSpec speedClass1;
  speedClass1.fields[7] = 1;
  test::ScopedNpcRows rows(8, speedClass1);
  for (std::uint16_t key : {5, 6, 7}) EXPECT_EQ(w.npcs.AddOrUpdateNpc(-1, key, 101, 400, 400, 2, 0), key - 5);
  EXPECT_EQ(w.npcs.AddOrUpdateNpc(0, 8, 102, 400, 400, 2, 0), -1);  // another map
  EXPECT_EQ(w.npcs.Count, 3);
  // A refresh keeps the object, its mover and its hit points.
  Tcs_Npc* six = w.npcs.GetNpc(1);
  six->Hp = 33;
  EXPECT_EQ(w.npcs.AddOrUpdateNpc(9, 6, 101, 500, 520, 3, 4), 1);
  EXPECT_EQ(w.npcs.GetNpc(1), six);
  EXPECT_EQ(six->Hp, 33);
  EXPECT_EQ(six->TalkEvent, 9);
  EXPECT_EQ(six->ServerState, 4);
  EXPECT_EQ(six->Home.X, 500);
  EXPECT_EQ(six->X, 400);  // the mover was not moved
  // Walked by key: the mover plans a path and the NPC follows it.
  ASSERT_NE(six->Mover(), nullptr);
  w.npcs.WalkNpcTo(6, 600, 400);
  for (int i = 0; i < 400; ++i) {
    six->Mover()->Tick();
    w.npcs.UpdateAll();
  }
  EXPECT_NEAR(six->X, 600, 16);
  EXPECT_EQ(w.npcs.GetNpcPos(6).X, six->X);
  EXPECT_EQ(w.npcs.GetNpcPos(99).X, 0);
  // Removal lowers the high-water mark past the free slots at its top.
  w.npcs.RemoveNpc(7);
  EXPECT_EQ(w.npcs.HighWater, 2);
  w.npcs.RemoveNpc(5);
  EXPECT_EQ(w.npcs.HighWater, 2);
  EXPECT_EQ(w.npcs.AddOrUpdateNpc(0, 10, 101, 1, 1, 0, 0), 0);  // the free slot 0
  EXPECT_EQ(movers.FindByKey(5, 1), -1);
  w.npcs.Clear();
  EXPECT_EQ(w.npcs.HighWater, 0);
  EXPECT_EQ(movers.FindByKey(6, 1), -1);
}

// A new NPC where NPCs may be fought stands on a free cell and its mover carries its home city's
// code; a mover that strays off the map is put back on the NPC's home.
TEST(NpcTableTest, ANewNpcStandsOnAFreeCellAndStaysOnTheMap) {
  test::GridsScope grids;
  PathSearch_Create();
  test::WorldScope w;
  CArrayNpc movers;
  test::ScopedGlobal<CArrayNpc> moversScope{g_ArrayNpc, &movers};
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  scene.SceneType = 0;  // NPCs may be fought
  w.role.MapNo = 101;
  test::ScopedNpcRows rows(8, test::NpcRowSpec{});
  Evt_Tables().NpcEvents[4].eventNo = 1205;  // key 5's home map
  test::ScopedGlobal<std::uint16_t(int)> cityCodeScope{
      Npc_CityRecordCode, [](int city) -> std::uint16_t { return static_cast<std::uint16_t>(700 + city); }};
  grids.Fill(20, 20, 30, 30);
  Tcs_Npc* npc = w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(-1, 5, 101, 16 * 25 + 8, 16 * 25 + 8, 2, 0));
  ASSERT_NE(npc, nullptr);
  EXPECT_FALSE(g_WalkGrid->IsBlockedAt(npc->Home.X, npc->Home.Y));
  EXPECT_EQ(npc->HomeCityCode, 712);  // home map 1205: city 12
  ASSERT_NE(npc->Mover(), nullptr);
  npc->Mover()->SetPos({static_cast<std::int32_t>(Map_PixelWidth() + 16), npc->Home.Y}, 2, 0);
  npc->Update();
  EXPECT_EQ(npc->X, npc->Home.X);
  EXPECT_EQ(npc->Y, npc->Home.Y);
}

TEST(PlacementTest, EnteringEachKindOfMap) {
  test::GridsScope grids;
  test::WorldScope w;
  CRole mover;
  test::ScopedGlobal<CRole> moverScope{g_OwnMover, &mover};
  std::vector<std::uint16_t> loaded;
  World_MapEntry = [&](std::uint16_t m) { loaded.push_back(m); };
  struct Case {
    std::uint16_t map;
    bool maze;
    std::string request;
  } cases[] = {{101, false, ""}, {4937, true, test::Msg({105, 1, 2, 4, 8})}, {4900, true, test::Msg({105, 1, 2, 1, 1})}};
  for (const Case& c : cases) {
    loaded.clear();
    MazePending = 0;
    w.npcs.AddOrUpdateNpc(0, 3, w.role.MapNo, 10, 10, 0, 0);
    grids.walk->SetCell(1, 1, 1);
    w.role.EnterPlace(c.map, 480, 640, 6);
    EXPECT_EQ(w.role.MapNo, c.map);
    EXPECT_EQ(w.role.PosX, 480);
    EXPECT_EQ(w.role.Direction, 6);
    EXPECT_EQ(mover.GetPos(), (TPathPoint{480, 640}));
    EXPECT_EQ(w.npcs.Count, 0) << c.map;
    EXPECT_EQ(MazePending, c.maze ? 1 : 0) << c.map;
    EXPECT_EQ(grids.walk->Cell(1, 1), c.maze ? 0 : 1) << c.map;  // a maze starts from a clear grid
    EXPECT_EQ(loaded, c.maze ? std::vector<std::uint16_t>{} : std::vector<std::uint16_t>{c.map}) << c.map;
    const auto sent = w.link.Take();
    EXPECT_EQ(sent, c.request.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.request}) << c.map;
  }
  World_MapEntry = nullptr;
  MazePending = 0;
  // The costume: the server's on foot, kept while riding, the work figure in scene type 12.
  w.role.CostumeValue = 4321;
  w.role.Riding = 1;
  w.role.Costume = 7;
  w.role.InitMover();
  EXPECT_EQ(w.role.Costume, 7);
  w.role.Riding = 0;
  w.role.InitMover();
  EXPECT_EQ(w.role.Costume, 4321);
  EXPECT_EQ(mover.SpriteCode, 4321);
  // The work figure stays in its scene: the next place of another kind gives the own look back.
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  w.role.CostumeValue = 0;
  scene.SceneType = 12;
  w.role.InitMover();
  EXPECT_EQ(w.role.Costume, 61001);
  scene.SceneType = 1;
  w.role.InitMover();
  EXPECT_EQ(w.role.Costume, 0);
  EXPECT_EQ(mover.SpriteCode, 0);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

TEST(GateWayTest, StandingOnAnExitAsksOnceForTheMapBehindIt) {
  test::GridsScope grids;
  test::WorldScope w;
  Tcs_GateWayManager gates;
  test::ScopedGlobal<Tcs_GateWayManager> gatesScope{g_GateWayManager, &gates};
  struct Case {
    std::uint16_t map;
    std::int32_t x, y;
    int edge;  // 0 = nothing sent
  } cases[] = {{7, 5000, 10795, 0}, {6, 5000, 10795, 4}, {1, 10, 5000, 0}, {1, 5000, 10795, 4},
               {2, 14360, 5000, 0}, {4647, 2385, 900, 3}, {4647, 900, 900, 0}, {101, 0, 0, 0}};
  for (const Case& c : cases) {
    gates.Armed = 1;
    w.role.MapNo = c.map;
    w.role.PosX = c.x;
    w.role.PosY = c.y;
    gates.CheckEdges();
    const auto sent = w.link.Take();
    if (c.edge == 0) {
      EXPECT_TRUE(sent.empty()) << c.map;
      continue;
    }
    ASSERT_EQ(sent.size(), 2u) << c.map;  // the position report, then the request
    EXPECT_EQ(sent[1].substr(0, 3), test::Msg({7, 3, c.edge})) << c.map;
    EXPECT_EQ(gates.Armed, 0);
    gates.CheckEdges();  // no second request until the next map entry
    EXPECT_TRUE(w.link.Take().empty());
  }
  EXPECT_TRUE(gates.IsOutsideInner(0, 0) == false);  // map 101 has no strips
  w.role.MapNo = 4647;
  EXPECT_TRUE(gates.IsOutsideInner(10, 900));
  EXPECT_FALSE(gates.IsOutsideInner(900, 900));
}

TEST(GateWayTest, HoverTexts) {
  EXPECT_EQ(GateWay_HoverText(1552, "P"), "\xB2\xC4\xA4G\xBCh" "P");
  EXPECT_EQ(GateWay_HoverText(4903, "P"), "\xB0g\xAE\x63\xB2\xC4\xA5|\xBCh");
  EXPECT_EQ(GateWay_HoverText(3352, "P"), "P");
  EXPECT_EQ(GateWay_HoverText(55, "R"), "R");  // a region number is no storey
  EXPECT_EQ(GateWay_HoverText(63331, "P"), "\xADx\xC0\xE7");
}

}  // namespace
}  // namespace qel
