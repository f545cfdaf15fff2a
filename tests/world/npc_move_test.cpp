// NPC movement: the chase of a target along the path search with the requests that report arrival,
// contact and engagement, idle wandering, and the table and random NPCs of the server's lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "events/event_manager.h"
#include "events/event_rows.h"
#include "gamebase/npc_tables.h"
#include "handlers/combat_fixture.h"
#include "pets/special_ride.h"
#include "render/role.h"
#include "support/chat_log.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "world/suite.h"
#include "world/world_stage.h"

namespace qel {
namespace {

using test::CombatWire;
using test::CombatWorld;

// Record 1 of the random-NPC table (every NPC of the fixture is a random NPC of record 1): a
// monster that may be fought, walks at speed class 1 and strikes within the range.
class MonsterRecordScope {
 public:
  MonsterRecordScope(std::int32_t range, std::uint8_t moveMode = 1, std::uint8_t wanderRadius = 0) {
    NpcTable& t = NpcTable_Random();
    saved_ = t;
    TNpcRec& r = t.records.at(1);
    r.Clear();
    r.bytes[4] = 3;  // name "Wol"
    r.bytes[5] = 'W';
    r.bytes[6] = 'o';
    r.bytes[7] = 'l';
    r.bytes[15] = 0x39;  // appearance 0x3039
    r.bytes[16] = 0x30;
    r.bytes[40] = 1;  // speed class
    r.bytes[41] = moveMode;
    r.bytes[42] = wanderRadius;
    r.bytes[153] = 1;  // category: fightable
    for (int i = 0; i < 4; ++i) r.bytes[static_cast<std::size_t>(214 + i)] = static_cast<std::uint8_t>(range >> (8 * i));
    t.count = 1;
  }
  ~MonsterRecordScope() { NpcTable_Random() = saved_; }
  MonsterRecordScope(const MonsterRecordScope&) = delete;
  MonsterRecordScope& operator=(const MonsterRecordScope&) = delete;

 private:
  NpcTable saved_;
};

// The world's mover reports (waypoints and stops of NPC movers) while the test lives.
struct WorldEventsScope {
  WorldEventsScope() { World_EnterGame(); }
  ~WorldEventsScope() { World_LeaveGame(); }
};

struct NpcWorld : CombatWorld {
  // One game tick of 66 ms: the movers step, then the NPCs update.
  void Tick() {
    w.clock.Advance(66);
    npcMovers.TickAll();
    w.npcs.UpdateAll();
  }
  // Ticks until the condition holds (at most the count); whether it did.
  template <typename Cond>
  bool TickUntil(Cond cond, int count = 600) {
    for (int i = 0; i < count && !cond(); ++i) Tick();
    return cond();
  }
  WorldEventsScope events;
};

std::string Engage(int key, int x, int y) { return CombatWire().b(50).b(2).w(key).w(x).w(y).str(); }
std::string Strike(int key) { return CombatWire().b(6).b(3).w(key).str(); }
std::string GoHome(int key, int x, int y) { return CombatWire().b(51).b(4).w(key).w(x).w(y).str(); }

TEST(NpcChaseTest, ChasesTheOwnCharacterAroundAWallThenEngagesOnce) {
  MonsterRecordScope record(48);
  NpcWorld c;
  // A wall between the NPC's home (200, 1000) and the own character (1000, 1000).
  c.grids.Fill(40, 45, 41, 80);
  Tcs_Npc& npc = c.AddNpc(60, 200, 1000);
  c.w.link.Take();
  npc.SetTarget(&c.w.role, 1, CombatWorld::kOwn);
  EXPECT_EQ(npc.ActionState, 2);
  EXPECT_EQ(npc.ChaseState, 1);
  EXPECT_GT(npc.PathCount, 2);
  EXPECT_EQ(npc.Mover()->Action, 1);
  // The NPC walks the searched path point by point (the mover reports each point it reaches),
  // reporting the points 400 pixels or more from home, until the straight line to the own
  // character is clear: then it reports contact instead of walking on.
  const std::string contact = CombatWire().b(51).b(2).w(60).str();
  std::vector<std::string> sent;
  for (int leg = 0; leg < 10 && (sent.empty() || sent.back() != contact); ++leg) {
    const Tcs_Npc::TPoint32 reached = npc.Waypoint;
    c.w.npcs.PlaceNpc(60, reached.X, reached.Y);
    g_MapMoverEvents->NpcStepped(60, reached.X, reached.Y);
    for (std::string& m : c.w.link.Take()) sent.push_back(std::move(m));
  }
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), contact);
  ASSERT_GE(sent.size(), 2u);
  for (std::size_t i = 0; i + 1 < sent.size(); ++i) {
    ASSERT_EQ(sent[i].substr(0, 4), GoHome(60, 0, 0).substr(0, 4));
    const int x = static_cast<std::uint8_t>(sent[i][4]) | static_cast<std::uint8_t>(sent[i][5]) << 8;
    const int y = static_cast<std::uint8_t>(sent[i][6]) | static_cast<std::uint8_t>(sent[i][7]) << 8;
    EXPECT_GE((x - 200) * (x - 200) + (y - 1000) * (y - 1000), 400 * 400);
  }
  // The server walks it up; in range it engages with 50,2 and 6,3 exactly once.
  c.w.npcs.PlaceNpc(60, 1000, 1032);
  ASSERT_TRUE(c.TickUntil([&] { return npc.ChaseState == 2; }));
  EXPECT_EQ(c.w.link.Take(), (std::vector<std::string>{Engage(60, 1000, 1032), Strike(60)}));
  for (int i = 0; i < 40; ++i) c.Tick();
  EXPECT_TRUE(c.w.link.Take().empty());
  EXPECT_EQ(npc.ChaseState, 2);
}

TEST(NpcChaseTest, OwnDeathSendsTheNpcHome) {
  MonsterRecordScope record(48);
  NpcWorld c;
  Tcs_Npc& npc = c.AddNpc(61, 600, 1000);
  npc.SetTarget(&c.w.role, 1, CombatWorld::kOwn);
  c.w.link.Take();
  c.w.role.State = 16;
  c.w.clock.Advance(501);
  c.w.npcs.UpdateAll();
  EXPECT_EQ(c.w.link.Take(), std::vector<std::string>{GoHome(61, 600, 1000)});
  EXPECT_EQ(npc.ChaseTarget, nullptr);
  EXPECT_EQ(npc.ActionState, 0);
}

TEST(NpcChaseTest, ShortPathWithAClearLineReportsContactInsteadOfWalking) {
  MonsterRecordScope record(0);  // never in range: only contact can end the approach
  NpcWorld c;
  Tcs_Npc& npc = c.AddNpc(62, 1000, 1020);
  c.w.link.Take();
  npc.SetTarget(&c.w.role, 1, CombatWorld::kOwn);
  EXPECT_LE(npc.PathCount, 2);
  EXPECT_EQ(c.w.link.Take(), std::vector<std::string>{CombatWire().b(51).b(2).w(62).str()});
  EXPECT_EQ(npc.ChaseState, 1);

  // In the own character's cell the search finds no path of two points: contact too.
  npc.PlaceAt(1000, 1000);
  npc.ChaseState = 1;
  npc.ChaseStep();
  EXPECT_EQ(npc.PathCount, -1);
  EXPECT_EQ(c.w.link.Take(), std::vector<std::string>{CombatWire().b(51).b(2).w(62).str()});

  // A search that finds no path across a blocked line is no contact.
  npc.PlaceAt(1000, 1020);
  c.grids.Fill(0, 0, 1199, 1199);
  npc.ChaseStep();
  EXPECT_EQ(npc.PathCount, -1);
  EXPECT_TRUE(c.w.link.Take().empty());
}

TEST(NpcChaseTest, ArrivalIsReportedFrom400PixelsAwayFromHome) {
  MonsterRecordScope record(48);
  NpcWorld c;
  Tcs_Man& far = c.AddMan(8300, 3000, 3000);
  Tcs_Npc& npc = c.AddNpc(63, 1000, 1500);
  npc.SetTarget(&far, 1, 8300);
  c.w.link.Take();
  npc.ArriveAt(1399, 1500);
  EXPECT_TRUE(c.w.link.Take().empty());
  npc.ArriveAt(1000, 1900);
  EXPECT_EQ(c.w.link.Take(), std::vector<std::string>{GoHome(63, 1000, 1900)});
}

TEST(NpcChaseTest, ServerAttackReportsTurnAndPlaceTheNpc) {
  MonsterRecordScope record(48);
  CombatWorld c;
  Tcs_Npc& npc = c.AddNpc(64, 600, 600);
  // On the own character with no NPC point: not moved, engaged, told in the chat.
  c.w.npcs.NpcAttacks(64, CombatWorld::kOwn, 1000, 1000, 0, 900);
  EXPECT_EQ(npc.X, 600);
  EXPECT_EQ(npc.ChaseState, 2);
  const std::vector<test::ChatEntry> log = test::ChatLog(c.chat);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].text.ends_with("Wol\xA5\xBF\xA6" "b\xA7\xF0\xC0\xBB\xA7" "A")) << log[0].text;
  c.w.role.CancelWarnings = 1;
  c.w.npcs.NpcAttacks(64, CombatWorld::kOwn, 1000, 1000, 0, 0);
  EXPECT_EQ(test::ChatLog(c.chat).size(), 1u);
  // On another man: both are put on their reported points.
  Tcs_Man& man = c.AddMan(8100, 300, 300);
  c.w.npcs.NpcAttacks(64, 8100, 320, 336, 352, 368);
  EXPECT_EQ(man.Mover()->GetPos().x, 320);
  EXPECT_EQ(man.Mover()->GetPos().y, 336);
  EXPECT_EQ(npc.X, 352);
  EXPECT_EQ(npc.Y, 368);
  EXPECT_EQ(npc.Mover()->Action, 2);
}

// The event areas of the fixture: everything, or nothing.
class AreaEvents : public Tok_eventManager {
 public:
  int FindAreaAt(int, int, int) const override { return everywhere ? 0 : -1; }
  bool everywhere = false;
};

TEST(NpcWanderTest, WandersAboutHomeOutsideEventAreasAndNearTheOwnCharacterOnly) {
  MonsterRecordScope record(48, 2, 100);
  NpcWorld c;
  AreaEvents areas;
  test::ScopedGlobal<Tok_eventManager> areasScope{g_EventManager, &areas};
  Tcs_Npc& npc = c.AddNpc(65, 1100, 1100);
  ASSERT_EQ(npc.Wandering, 1);
  // Inside an event area no walk starts, but the next pause is drawn and speech becomes possible.
  areas.everywhere = true;
  c.w.clock.Advance(1);
  npc.WanderStep();
  EXPECT_EQ(npc.Mover()->Action, 0);
  EXPECT_EQ(npc.SpeechPending, 1);
  EXPECT_GE(npc.WanderPause, 1500);
  EXPECT_LE(npc.WanderPause, 15000);
  EXPECT_EQ(npc.WanderStamp, GameClock::Now());
  // Outside one the NPC walks to a cell centre within the radius of its home.
  areas.everywhere = false;
  bool walked = false;
  for (int i = 0; i < 40 && !walked; ++i) {
    c.w.clock.Advance(npc.WanderPause + 1);
    npc.WanderStep();
    walked = npc.Mover()->Action == 1;
  }
  ASSERT_TRUE(walked);
  const TPathPoint goal = npc.Mover()->Path[static_cast<std::size_t>(npc.Mover()->PathCount - 1)];
  EXPECT_EQ(goal.x % 16, 7);
  EXPECT_LT(std::abs(goal.x - 1100), 116);
  EXPECT_LT(std::abs(goal.y - 1100), 116);
  // Far from the own character it does no idle work at all.
  c.w.role.PosX = 1100 + 1201;
  const std::uint32_t stamp = npc.WanderStamp;
  c.w.clock.Advance(20000);
  npc.WanderStep();
  EXPECT_EQ(npc.WanderStamp, stamp);
}

// ---- Table and random NPCs from the server lists ----

TEST(NpcListTest, TableAndRandomNpcsFromTheLists) {
  MonsterRecordScope record(48);
  CombatWorld c;
  NpcTable& table = NpcTable_Main();
  const NpcTable savedTable = table;
  table.records.at(5).Clear();
  table.records.at(5).bytes[207] = 3;  // facing
  table.count = 5;
  // Keys up to 80 are event NPC records; key 70 stands on map 101 (the own map).
  auto& records = Evt_Tables().NpcEvents;
  const auto savedRecords = records;
  records.assign(80, {});
  records[69].map = 101;  // NPC row 70
  // Sub-code 7: table NPCs, only for the own map; a random NPC (key beyond the records) faces 5.
  c.Send(50, CombatWire().b(7).w(70).w(5).w(400).w(400).str());
  const Tcs_Npc* npc = c.w.npcs.NpcByKey(70);
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->Kind, 2);
  EXPECT_EQ(npc->TypeId, 5u);
  EXPECT_EQ(npc->Facing, 3);
  c.Send(50, CombatWire().b(3).w(90).w(300).w(300).w(1).str());
  ASSERT_NE(c.w.npcs.NpcByKey(90), nullptr);
  EXPECT_EQ(c.w.npcs.NpcByKey(90)->Facing, 5);
  EXPECT_EQ(c.w.npcs.NpcByKey(90)->Kind, 3);
  // A known key again re-registers its mover at the new home.
  c.Send(50, CombatWire().b(4).w(90).w(640).w(656).w(1).str());
  EXPECT_EQ(c.w.npcs.NpcByKey(90)->Mover()->GetPos().x, 640);
  EXPECT_EQ(c.w.npcs.NpcByKey(90)->Mover()->GetPos().y, 656);
  // A kind-2 entry for another map changes nothing, even for a known key.
  records[69].map = 102;
  c.Send(50, CombatWire().b(7).w(70).w(5).w(800).w(800).str());
  EXPECT_EQ(c.w.npcs.NpcByKey(70)->Home.X, 400);
  records = savedRecords;
  table = savedTable;
}

TEST(NpcListTest, AFullTableRefusesANewKeyAndStaysConsistent) {
  CombatWorld c;
  for (int key = 1; key <= Tcs_NpcManager::kSlots; ++key)
    c.w.npcs.AddRandomNpc(static_cast<std::uint16_t>(key), 1, 100, 100);
  EXPECT_THROW(c.w.npcs.AddRandomNpc(5000, 1, 100, 100), RangeError);
  EXPECT_EQ(c.w.npcs.Count, Tcs_NpcManager::kSlots);
  EXPECT_EQ(c.w.npcs.HighWater, Tcs_NpcManager::kSlots);
  EXPECT_EQ(c.w.npcs.NpcByKey(5000), nullptr);
  // A known key is still refreshed.
  EXPECT_EQ(c.w.npcs.AddRandomNpc(7, 1, 200, 200), 6);
}

TEST(NpcListTest, ObjectsThatGoAwayAreDroppedAsChaseTargets) {
  MonsterRecordScope record(48);
  CombatWorld c;
  ASSERT_NE(c.w.men.GetOwnMan(), nullptr);
  Tcs_Man& own = *c.w.men.GetOwnMan();
  Tcs_Man& other = c.AddMan(8200, 700, 700);
  own.CreateWarSteed(1, 101, 0, 0, 10);
  Tcs_Npc& onSteed = c.AddNpc(80, 600, 600);
  Tcs_Npc& onMan = c.AddNpc(81, 600, 600);
  onSteed.SetTarget(own.WarSteed, 22, CombatWorld::kOwn);
  onMan.SetTarget(&other, 1, 8200);
  // The own war steed goes: its chaser turns onto the own character.
  own.FreeWarSteed();
  EXPECT_EQ(onSteed.ChaseTarget, &c.w.role);
  EXPECT_EQ(onSteed.TargetKind, 21);
  // A general that leaves his owner (the deaths message) is dropped by its chaser.
  other.CreateGeneral(4300, false, 1, "Gen");
  Tcs_Npc& onGeneral = c.AddNpc(82, 600, 600);
  onGeneral.SetTarget(other.General, 3, 8200);
  c.Send(55, CombatWire().b(2).w(4300).str());
  EXPECT_EQ(other.General, nullptr);
  EXPECT_EQ(onGeneral.ChaseTarget, nullptr);
  // Another man leaves: his chaser stops chasing.
  c.w.men.RemoveMan(8200);
  EXPECT_EQ(onMan.ChaseTarget, nullptr);
  EXPECT_EQ(onMan.ChaseState, 0);
}

TEST(NpcListTest, TheSteedCursorSendsTheUnriddenSteedAndTellsItOffTheOwnCharacter) {
  MonsterRecordScope record(48);
  CombatWorld c;
  Tcs_Man& own = *c.w.men.GetOwnMan();
  own.CreateWarSteed(1, 101, 0, 0, 10);
  Tcs_Npc& wolf = c.AddNpc(80, 1600, 1600);
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  cursor.SetShape(99);
  handler.UnderMouse = &wolf;
  wolf.OnLeftPress();
  EXPECT_EQ(c.w.role.SteedTarget.Target, &wolf);
  // Clicked on the own character, the steed is told not to bite its master.
  handler.UnderMouse = &c.w.role;
  c.w.role.OnSteedCursorClick();
  ASSERT_FALSE(c.running.Lines.empty());
  EXPECT_EQ(c.running.Lines.back().Text.substr(0, c.running.Lines.back().Length), "\xA8\xC4\xA8\xC4\xA4\xA3\xA5i\xA5H\xABr\xA5" "D\xA4H\xB3\xE1");
}

// A steed skill waiting for its target: the own character picked is told off and the skill keeps
// waiting; nothing picked drops it.
TEST(NpcListTest, TheSteedSkillCursorRefusesTheOwnCharacter) {
  CombatWorld c;
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  cursor.SetShape(97);
  c.w.role.SteedCommand.PendingSteedSkill = 5;
  c.w.role.PickSteedSkillTarget(&c.w.role);
  ASSERT_FALSE(c.running.Lines.empty());
  EXPECT_EQ(c.running.Lines.back().Text.substr(0, c.running.Lines.back().Length), "\xA8\xC4\xA8\xC4\xA4\xA3\xA5i\xA5H\xABr\xA5" "D\xA4H\xB3\xE1");
  EXPECT_EQ(c.w.role.SteedCommand.PendingSteedSkill, 5);
  c.w.role.PickSteedSkillTarget(nullptr);
  EXPECT_EQ(c.w.role.SteedCommand.PendingSteedSkill, 0);
}

// A click on an NPC makes it the pending contact only when the own character walks up to it, so a
// refused click leaves nothing for the end of a later walk to open.
TEST(NpcListTest, AClickOnAnNpcTalksWhenNearAndLeavesNothingPendingWhenRefused) {
  MonsterRecordScope record(48);
  CombatWorld c;
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  const TNpcTalkHooks savedTalk = g_NpcTalkHooks;
  static int talks;
  talks = 0;
  g_NpcTalkHooks.start = [](std::int32_t, std::uint32_t) { ++talks; };
  c.w.role.PosX = 600;
  c.w.role.PosY = 600;
  Tcs_Npc& npc = c.AddNpc(80, 640, 600);
  npc.TalkEvent = 7;
  c.w.role.RideShareRole = 2;  // riding as a passenger: the click does nothing
  npc.OnLeftPress();
  EXPECT_EQ(handler.PendingContact, nullptr);
  EXPECT_EQ(talks, 0);
  c.w.role.RideShareRole = 0;
  npc.OnLeftPress();  // 40 px away: the talk opens at once
  EXPECT_EQ(talks, 1);
  EXPECT_EQ(handler.PendingContact, nullptr);
  g_NpcTalkHooks = savedTalk;
}

}  // namespace
}  // namespace qel
