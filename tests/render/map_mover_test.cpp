/*
 * Moves map characters one Tick at a time over an empty walk grid and checks position, direction,
 * frame and speed along the way. The fixture installs fresh grids, an event recorder and a scene
 * controller as globals, then prepares the path search the movers plan with. Single movers are set
 * up directly. The container tests instead go through the arrays that hand out slots by key, and
 * the rider test also installs its array globally so that two roles can find each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/ai_path.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render_fixture.h"
#include "shell/scene_ctrl.h"
#include "support/scoped_global.h"

namespace qel {
namespace {

// Records what the movers tell the world model.
struct RecordingEvents : TMapMoverEvents {
  // One list takes all four kinds of event, so a test can check their order as well as their
  // content.
  std::vector<std::string> log;
  void OwnWaypointReached(std::int32_t x, std::int32_t y) override {
    log.push_back("own " + std::to_string(x) + "," + std::to_string(y));
  }
  void ContinueOwnAction() override { log.push_back("continue"); }
  void NpcStepped(std::int32_t key, std::int32_t x, std::int32_t y) override {
    log.push_back("npc " + std::to_string(key) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void ResyncNpc(std::int32_t key) override { log.push_back("resync " + std::to_string(key)); }
};

class MapMoverTest : public ::testing::Test {
 protected:
  MapMoverTest() { PathSearch_Create(); }
  // Ticks until the mover's path ends (or the limit); the ticks it took.
  template <typename M>
  int TickToEnd(M& m, int limit = 2000) {
    for (int i = 1; i <= limit; ++i)
      if (m.Tick() == 1) return i;
    return -1;
  }

  test::GridsScope grids;
  RecordingEvents events;
  // Declared after the recorder it points to, so the global is put back before the recorder is
  // destroyed. The scene pair below needs the same order.
  test::ScopedGlobal<TMapMoverEvents> eventsScope{g_MapMoverEvents, &events};
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
};

// Directions run clockwise from 0 at north in 45-degree sectors, so the border between 2 and 1
// lies 22.5 degrees above east. The last two cases straddle it: 39 up over 100 across is about
// 21.3 degrees and stays 2, while 42 up is about 22.8 degrees and gives 1.
TEST_F(MapMoverTest, HeadingPicksTheSectorOfTheAngle) {
  struct Case {
    int dx, dy, dir;
  } cases[] = {{0, -10, 0}, {10, -10, 1}, {10, 0, 2}, {10, 10, 3}, {0, 10, 4},
               {-10, 10, 5}, {-10, 0, 6}, {-10, -10, 7}, {100, -39, 2}, {100, -42, 1}};
  for (const Case& c : cases) {
    CRole m;
    m.SetPos({1000, 1000}, 4, 0);
    EXPECT_EQ(m.HeadTo(1000 + c.dx, 1000 + c.dy), c.dir) << c.dx << "," << c.dy;
  }
  // The same point leaves the direction as it was.
  CRole m;
  m.SetPos({1000, 1000}, 5, 0);
  EXPECT_EQ(m.HeadTo(1000, 1000), 5);
}

// ChgDir sets Direction at once, while the drawn direction follows by one step per call. From 1 to
// 7 the short way wraps through 0 in two steps instead of climbing six, and a further call at the
// target changes nothing.
TEST_F(MapMoverTest, DrawnDirectionTurnsOneStepPerFrameTheShortWay) {
  CRole m;
  m.SetPos({1000, 1000}, 1, 0);
  m.DrawnDirection = 1;
  m.Direction = 1;
  m.ChgDir(900, 900);  // north-west: 7
  ASSERT_EQ(m.Direction, 7);
  m.TurnDrawnDirection();
  EXPECT_EQ(m.DrawnDirection, 0);
  m.TurnDrawnDirection();
  EXPECT_EQ(m.DrawnDirection, 7);
  m.TurnDrawnDirection();
  EXPECT_EQ(m.DrawnDirection, 7);
}

TEST_F(MapMoverTest, OwnMoverWalksItsPathAnimatingAndReportsWaypointsAndTheEnd) {
  CRole m;
  const std::int32_t codes[5] = {};
  m.Init(nullptr, 7, 0, 0, 0, 8, {1000, 1000}, 0, 1, codes, 0);
  m.FrameCount = 3;
  // A wall between start and goal forces a path with a corner.
  grids.Fill(66, 60, 66, 64);
  // Cells 62 and 75 lie on the same row, so a free path would start due east (2). The wall in
  // column 66 closes rows 60 to 64 and makes the first leg slant.
  const std::uint8_t dir = m.WalkTo({1200, 1000}, true);
  EXPECT_EQ(dir, m.Direction);
  EXPECT_NE(dir, 2);  // toward a corner first
  EXPECT_EQ(m.Action, 1);
  EXPECT_EQ(m.WalkTo({1300, 1000}, true), 0);  // already walking
  std::vector<int> frames;
  int ticks = 0;
  // The tick that ends the walk returns non-zero, so its frame is not recorded. With three frames
  // the sequence starts at 1 and wraps to 0 on the third tick.
  while (ticks < 500 && m.Tick() == 0) {
    frames.push_back(m.Frame);
    ++ticks;
  }
  ASSERT_LT(ticks, 500);
  EXPECT_EQ(m.Action, 0);
  // The walk ends at the centre of the goal's cell, not at the requested point: 1200 / 16 = 75 and
  // 75 * 16 + 7 = 1207, while y 1000 falls in cell 62 and gives 999.
  EXPECT_EQ(m.GetPos(), (TPathPoint{1207, 999}));
  ASSERT_GE(frames.size(), 4u);
  EXPECT_EQ(frames[0], 1);
  EXPECT_EQ(frames[1], 2);
  EXPECT_EQ(frames[2], 0);
  ASSERT_GE(events.log.size(), 3u);  // at least one corner and the goal, then the end
  EXPECT_EQ(events.log.back(), "continue");
  EXPECT_EQ(events.log[events.log.size() - 2].rfind("own ", 0), 0u);
  // Never inside the wall.
  EXPECT_FALSE(grids.walk->IsBlockedAt(m.GetPos().x, m.GetPos().y));
}

// Both points fall in column 62: 995 / 16 = 62.19, and 62.5 rounds to the even 62. PlanPath
// reports this with -1, and WalkTo then answers 0 and leaves the mover idle.
TEST_F(MapMoverTest, PlanningTowardTheOwnCellFindsNoPath) {
  CRole m;
  m.SetPos({1000, 1000}, 4, 0);
  std::vector<TPathPoint> out(10);
  std::int32_t stack = 0;
  EXPECT_EQ(m.PlanPath({995, 1000}, out, 9, stack), -1);
  EXPECT_EQ(m.WalkTo({995, 1000}, false), 0);
  EXPECT_EQ(m.Action, 0);
}

TEST_F(MapMoverTest, QueuedStepsCatchUpFasterAndTheBaseSpeedComesBack) {
  CRole m;
  m.Setup(nullptr, 5, 4, {1000, 1000}, 10, 1, 0, 0);
  m.QueueStep({1040, 1000});
  m.QueueStep({1080, 1000});
  m.QueueStep({1120, 1000});
  // QueueIndex is the index of the last waiting step, so three steps give 2 and an empty queue
  // gives -1.
  EXPECT_EQ(m.QueueIndex, 2);
  std::vector<std::int32_t> speeds;
  for (int i = 0; i < 40 && m.Action == 1; ++i) {
    m.Tick();
    // Only changes of speed are kept, so the list shows the rise to 11 and the return to the base
    // 10 however many ticks each lasts.
    if (speeds.empty() || speeds.back() != m.Speed) speeds.push_back(m.Speed);
  }
  EXPECT_EQ(speeds, (std::vector<std::int32_t>{10, 11, 10}));
  EXPECT_EQ(m.GetPos().x, 1120);
  EXPECT_EQ(m.QueueIndex, -1);
}

TEST_F(MapMoverTest, AHitNpcPausesFiveTicksThenWalksOn) {
  CRole m;
  m.Setup(nullptr, 3, 4, {1000, 1000}, 4, 2, 0, 0);
  m.WalkStraightTo({1100, 1000});
  m.Tick();
  const double x = m.X;
  m.PauseCounter = 5;
  for (int i = 0; i < 5; ++i) {
    m.Tick();
    EXPECT_EQ(m.Frame, 0);
    EXPECT_EQ(m.X, x);
  }
  // The pause holds the place and the standing frame but does not cancel the walk, so the sixth
  // tick moves on without a new order.
  EXPECT_EQ(m.Action, 1);
  m.Tick();
  EXPECT_GT(m.X, x);
}

TEST_F(MapMoverTest, FootprintFollowsTheMoverOnlyWhereNpcsMayBeAttacked) {
  CRole m;
  m.Setup(nullptr, 3, 4, {1000, 1000}, 16, 2, 0, 0);
  m.WalkStraightTo({1100, 1000});
  scene.SetSceneFromMap(5100);  // NPCs may not be attacked there
  m.Tick();
  EXPECT_EQ(grids.occupancy->Layer1(m.CellX, m.CellY), 0);
  scene.SetSceneFromMap(0);
  m.Tick();
  EXPECT_EQ(grids.occupancy->Layer1(m.CellX, m.CellY), 1);
  const int oldX = m.CellX;
  m.Tick();
  m.Tick();
  // Unless the mover has changed cell, the check that the column behind it was released would
  // prove nothing.
  ASSERT_NE(m.CellX, oldX);
  EXPECT_EQ(grids.occupancy->Layer1(oldX - 1, m.CellY), 0);
  EXPECT_EQ(grids.occupancy->Layer2(m.CellX, m.CellY), 0);
}

TEST_F(MapMoverTest, APatrollingNpcWalksBackAndForthBetweenItsWaypoints) {
  CArrayNpc npcs;
  const int slot = npcs.AddOrUpdate(nullptr, 9, 0, 1, 0, 4, 1, {1000, 1000}, 20, 3001);
  ASSERT_EQ(slot, 0);
  CNpc& npc = *npcs.At(slot);
  std::vector<std::pair<int, int>> ends;
  // Tick returns 1 at each waypoint and the patrol carries on by itself, so four ends cover the
  // way out, the turn and the return to the start.
  for (int i = 0; i < 2000 && ends.size() < 4; ++i)
    if (npc.Tick() == 1) ends.emplace_back(npc.GetPos().x, npc.GetPos().y);
  // Waypoints become cell centres (cells rounded halves to even: 1000 / 16 = 62.5 gives 62).
  const std::vector<std::pair<int, int>> expected{{999, 1415}, {1303, 1415}, {999, 1415}, {999, 999}};
  EXPECT_EQ(ends, expected);
  // Re-adding the same key and sub-kind keeps the slot.
  EXPECT_EQ(npcs.AddOrUpdate(nullptr, 9, 0, 1, 0, 4, 0, {500, 500}, 20, 3001), slot);
  // The sub-kind is part of the identity: key 9 with sub-kind 2 takes a new slot beside the first.
  EXPECT_EQ(npcs.AddOrUpdate(nullptr, 9, 0, 2, 0, 4, 0, {500, 500}, 20, 3001), 1);
  // Remove answers -1 when it removed something and 0 when nothing matched, the reverse of what a
  // slot number would suggest.
  EXPECT_EQ(npcs.Remove(9, 1), -1);
  EXPECT_EQ(npcs.Remove(9, 1), 0);
}

TEST_F(MapMoverTest, ContainersAnswerByKeyAndRefuseWhenFull) {
  CArrayPet pets;
  EXPECT_EQ(pets.AddOrUpdate(nullptr, 4, 1, 2, 1, 4, 0, {100, 100}, 5, 1000), 0);
  EXPECT_EQ(pets.AddOrUpdate(nullptr, 4, 1, 3, 0, 4, 0, {100, 100}, 5, 1000), -1);  // updated, answers -1
  EXPECT_EQ(pets.At(0)->LookColour, 3);
  EXPECT_EQ(pets.At(0)->RiderLayer, 1);
  EXPECT_EQ(pets.SetDrawState(4, 1, 1), 0);
  EXPECT_EQ(pets.SetDrawState(4, 2, 1), -1);

  CArrayRole roles;
  for (int i = 0; i < CArrayRole::kSlots; ++i) ASSERT_EQ(roles.AddOrUpdate(nullptr, i + 1, 1, {50, 50}, 4, 0), i);
  EXPECT_EQ(roles.AddOrUpdate(nullptr, 9999, 1, {50, 50}, 4, 0), -1);
  EXPECT_EQ(roles.WalkTo(9999, {80, 80}), 0);
  EXPECT_EQ(roles.Remove(9999), 0);
  // Key 17 sat in slot 16. Removing it leaves a gap without moving the others, so key 500 is still
  // found in slot 499 and the next newcomer fills the gap.
  EXPECT_EQ(roles.Remove(17), -1);
  EXPECT_EQ(roles.FindByKey(17), -1);
  EXPECT_EQ(roles.At(-1), nullptr);
  EXPECT_EQ(roles.AddOrUpdate(nullptr, 9999, 1, {50, 50}, 4, 0), 16);  // the first free slot
  EXPECT_EQ(roles.FindByKey(500), 499);
  roles.Clear();
  EXPECT_EQ(roles.FindByKey(500), -1);
  EXPECT_EQ(roles.AddOrUpdate(nullptr, 500, 1, {50, 50}, 4, 0), 0);
  EXPECT_EQ(roles.AddOrUpdate(nullptr, 501, 1, {50, 50}, 4, 0), 1);
  EXPECT_EQ(roles.FindByKey(501), 1);
}

TEST_F(MapMoverTest, ARiderTakesItsLeadersPlaceAndTheLeaderItsPartnersLook) {
  CArrayRole roles;
  // The roles look each other up through the global array, so it must be installed before the
  // first Tick.
  test::ScopedGlobal<CArrayRole> scope{g_ArrayRole, &roles};
  const int leaderSlot = roles.AddOrUpdate(nullptr, 1, 1, {300, 300}, 4, 0);
  const int riderSlot = roles.AddOrUpdate(nullptr, 2, 1, {900, 900}, 4, 0);
  CRole& leader = *roles.At(leaderSlot);
  CRole& rider = *roles.At(riderSlot);
  rider.LookClass = 21;
  leader.Direction = 6;
  rider.SetFollowTarget(2, 1);
  EXPECT_EQ(rider.Action, 6);
  // The rider's Tick copies the leader's place and direction and also writes the link back into
  // the leader. The leader's own Tick needs that partner key to fetch the look, so the rider has
  // to tick first.
  rider.Tick();
  EXPECT_EQ(rider.GetPos(), (TPathPoint{300, 300}));
  EXPECT_EQ(rider.Direction, 6);
  EXPECT_EQ(leader.FollowKind, 1);
  EXPECT_EQ(leader.PartnerKey, 2);
  leader.LeaderSlot = -1;
  leader.Tick();
  EXPECT_EQ(leader.PartnerLookClass, 21);
  rider.SetFollowTarget(0, 0);
  EXPECT_EQ(rider.Action, 0);
}

}  // namespace
}  // namespace qel
