// The war map: the cell grid and its passability by camp, the war-map state that creates, places
// and moves commanders and units (checked on the depth-sort list), the battle events for units
// that do not exist, the requests' bytes, and entering and leaving the war map.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "common/errors.h"
#include "events/show_war_talk.h"
#include "panels/btns_form.h"
#include "render/render_hooks.h"
#include "render/up_obj.h"
#include "support/headless.h"
#include "support/link_capture.h"
#include "support/practice_war.h"
#include "support/practice_world.h"
#include "support/scoped_global.h"
#include "ui/menu_handler.h"
#include "war/war_ctrl.h"
#include "war/war_fires.h"
#include "war/war_tactic_blocks.h"
#include "war/war_man_manager.h"
#include "war/war_role.h"
#include "war/war_texts.h"
#include "world/role.h"

namespace qel {
namespace {

using test::ScopedGlobal;
using War = test::PracticeWar;
using test::WorldMessage;

// A war map's globals: controller, commander, other armies, the own character and a sort list.
struct WarScope {
  test::Headless h;
  Tcs_Role role;
  std::unique_ptr<Tcs_WarCtrl> ctrl = std::make_unique<Tcs_WarCtrl>();
  Tcs_WarManManager armies;
  Tcs_WarRole commander;
  CUpObj up{nullptr, nullptr};
  ScopedGlobal<Tcs_Role> g1{g_Role, &role};
  ScopedGlobal<Tcs_WarCtrl> g2{g_WarCtrl, ctrl.get()};
  ScopedGlobal<Tcs_WarManManager> g3{g_WarManManager, &armies};
  ScopedGlobal<Tcs_WarRole> g4{g_WarRole, &commander};
  ScopedGlobal<CUpObj> g5{g_UpObj, &up};

  WarScope() { role.CharNo = 777; }
  ~WarScope() {
    // The units clear their grid blocks while the controller still stands.
    armies.FreeAll();
    commander.FreeAllUnits();
  }
  void Message(const WorldMessage& m) {
    ASSERT_EQ(m.code, 101);
    ctrl->HandleWarMessage(m.payload);
  }
  // The war objects the depth-sort list holds after a cull of the view at (vx, vy).
  std::vector<TObject*> Sorted(std::int32_t vx, std::int32_t vy) {
    up.s_nSort = 0;
    const TRect view = Rect(vx, vy, vx + 800, vy + 600);
    commander.UpdateUnits(view);
    armies.AddToDrawList(view);
    std::vector<TObject*> out;
    for (int i = 0; i < up.s_nSort; ++i)
      if (up.SortEntry(i).Kind == CUpObj::kSortWar) out.push_back(up.SortEntry(i).Other);
    return out;
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      h.clock.Advance(20);
      commander.TickUnits();
      armies.UpdateUnits();
    }
  }
};

std::array<War::Unit, 4> Army(std::int32_t x, std::int32_t y) {
  return {{{1, 3000, x, y}, {2, 3000, x, y + 100}, {3, 6000, x + 100, y}, {4, 0, x + 100, y + 100}}};
}

TEST(WarGridTest, PassabilityByCampAndOwner) {
  auto ctrl = std::make_unique<Tcs_WarCtrl>();
  struct Case {
    std::uint8_t kind;
    std::uint32_t owner;
    std::uint8_t camp;
    bool passable;
  } cases[] = {
      {12, 5, 1, true},   // the own camp never blocks
      {12, 5, 2, false},  // the other camp does
      {25, 55555, 1, false},
      {25, 55555, 2, true},
      {12, 0, 2, true},  // no owner: empty whatever the kind
      {0, 5, 2, true},   // no kind: empty
  };
  for (const Case& c : cases) {
    ctrl->StampCells(c.kind, 5, 100, 100, c.owner, 1);
    EXPECT_EQ(ctrl->AreaPassable(5, 102, 102, c.camp), c.passable) << int(c.kind) << " " << c.owner;
    EXPECT_TRUE(ctrl->AreaPassable(5, 105, 105, c.camp)) << "a block beside it";
    ctrl->ClearCells(c.kind, 5, 100, 100);
  }
  // n = 0 tests nothing.
  ctrl->StampCells(12, 5, 100, 100, 5, 1);
  EXPECT_TRUE(ctrl->AreaPassable(0, 100, 100, 2));
  // Clearing keeps the slot byte but empties the cell.
  ctrl->ClearCells(0, 5, 100, 100);
  EXPECT_EQ(ctrl->Cell(100, 100).slot, 1);
  EXPECT_TRUE(ctrl->AreaPassable(5, 100, 100, 2));
  // A reset empties every cell, the slot bytes too.
  ctrl->StampCells(12, 5, 100, 100, 5, 1);
  ctrl->Reset();
  EXPECT_EQ(ctrl->Cell(100, 100).slot, 0);
  EXPECT_TRUE(ctrl->AreaPassable(5, 100, 100, 2));
}

TEST(WarGridTest, BlockShapesAndTheMapEdges) {
  auto ctrl = std::make_unique<Tcs_WarCtrl>();
  struct Case {
    std::uint8_t n;
    int x, y;
    int left, top, right, bottom;  // the cells written, inclusive
  } cases[] = {
      {1, 10, 10, 9, 9, 10, 10},   // 1 counts as 2
      {2, 10, 10, 9, 9, 10, 10},   // an even block reaches up and left
      {4, 10, 10, 8, 8, 11, 11},
      {5, 0, 0, 0, 0, 2, 2},       // clipped at the top-left corner
      {5, 1199, 1199, 1197, 1197, 1199, 1199},
      {5, 32, 64, 30, 62, 34, 66},         // across the corner of four blocks of the grid
      {4, 1184, 1, 1182, 0, 1185, 2},      // across into the last, narrower column of blocks
  };
  for (const Case& c : cases) {
    ctrl->StampCells(21, c.n, c.x, c.y, 9, 3);
    int written = 0;
    for (int y = std::max(0, c.y - 4); y <= std::min(1199, c.y + 4); ++y)
      for (int x = std::max(0, c.x - 4); x <= std::min(1199, c.x + 4); ++x) {
        const bool in = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
        EXPECT_EQ(ctrl->Cell(x, y).kind == 21, in) << int(c.n) << " at " << x << "," << y;
        written += ctrl->Cell(x, y).kind == 21;
      }
    EXPECT_EQ(written, (c.right - c.left + 1) * (c.bottom - c.top + 1));
    ctrl->ClearCells(21, c.n, c.x, c.y);
  }
}

// The state answer creates the own army and two other commanders; each unit enters the sort list
// only while its box meets the view, at its sort line; a move sends the unit walking there, and
// the grid follows it.
TEST(WarStateTest, ArmiesAreCreatedCulledAndMoved) {
  WarScope w;
  w.Message(War::OwnArmy(11, "Me", Army(100, 100)));
  w.Message(War::Army(14, 9001, "Ally", Army(300, 300)));
  w.Message(War::Army(24, 9002, "Foe", Army(2000, 500)));
  ASSERT_NE(w.commander.Unit(4), nullptr);
  EXPECT_EQ(w.commander.SelectedUnit, 1);
  EXPECT_EQ(w.commander.Id, 777u);
  EXPECT_EQ(w.commander.Unit(3)->SizeClass, 3);  // 6,000 men
  EXPECT_EQ(w.commander.Unit(1)->Name, "Me");
  Tcs_WarMan* foe = w.armies.Man(24, 9002);
  ASSERT_NE(foe, nullptr);
  EXPECT_EQ(w.armies.Find(14, 9001), 1);
  EXPECT_EQ(w.armies.Find(24, 9002), 2);
  EXPECT_EQ(foe->Unit(2)->Name, "Foe");
  EXPECT_EQ(foe->Unit(1)->SpriteCode, 16);  // troop kind 1, camp 2 member 4: variant 6

  // The view at the origin holds the own army and the ally, not the foe far east.
  std::vector<TObject*> sorted = w.Sorted(0, 0);
  EXPECT_EQ(sorted.size(), 8u);
  EXPECT_EQ(std::count(sorted.begin(), sorted.end(), foe->Unit(1)), 0);
  EXPECT_EQ(w.up.SortEntry(0).SortLine, 100 + 20);
  sorted = w.Sorted(1600, 300);
  EXPECT_EQ(std::count(sorted.begin(), sorted.end(), foe->Unit(1)), 1);
  EXPECT_EQ(std::count(sorted.begin(), sorted.end(), w.commander.Unit(1)), 0);

  // A moving action state and a move: the unit walks there at its speed and the grid follows.
  w.Message(War::Attribute(11, 777, 2, 8, 1, 1));
  w.Message(War::Move(11, 777, 2, 400, 200));
  Tcs_SelfWarUnit& unit = *w.commander.Unit(2);
  EXPECT_EQ(unit.DestX, 400);
  EXPECT_EQ(unit.Facing, 2);
  EXPECT_FALSE(w.ctrl->AreaPassable(1, 100 / 16, 200 / 16, 2));
  w.Ticks(700);  // a step of 8 pixels each move tick (a little over 200 ms)
  EXPECT_LT(std::abs(unit.X - 400), 6);
  EXPECT_EQ(unit.Y, 200);
  EXPECT_TRUE(w.ctrl->AreaPassable(1, 100 / 16, 200 / 16, 2));
  EXPECT_FALSE(w.ctrl->AreaPassable(1, unit.X / 16, unit.Y / 16, 2));
  sorted = w.Sorted(0, 0);
  EXPECT_EQ(std::count(sorted.begin(), sorted.end(), &unit), 1);

  // Placing puts the other commander's unit at once.
  WorldMessage place;
  place.code = 101;
  place.payload = std::string("\x04\x01\x04\x18\x2A\x23\x00\x00\x01\x10\x00\x20\x00\x06", 14);
  w.Message(place);
  EXPECT_EQ(foe->Unit(1)->X, 16);
  EXPECT_EQ(foe->Unit(1)->Y, 32);
  EXPECT_EQ(foe->Unit(1)->Facing, 6);
}

// The frame's queue of war objects: the tactic blocks first, so that a unit standing on a block's
// line is drawn over it, and the fires last, over both.
TEST(WarStateTest, TacticBlocksQueueBeforeTheUnitsAndFiresAfter) {
  WarScope w;
  w.Message(War::OwnArmy(11, "Me", Army(100, 100)));
  w.ctrl->Blocks->AddBlock(1, 2, 100, 100);
  w.ctrl->Fires->AddFire(1, 100, 100, 1);
  w.up.s_nSort = 0;
  Render_PassParts().QueueWarObjects(Rect(0, 0, 800, 600));
  w.up.SortByLine();
  std::vector<TObject*> line;
  for (int i = 0; i < w.up.s_nSort; ++i)
    if (w.up.SortedEntry(i).SortLine == 120) line.push_back(w.up.SortedEntry(i).Other);
  ASSERT_EQ(line.size(), 4u);  // the block, units 1 and 3 at y 100, the fire
  EXPECT_NE(dynamic_cast<Tcs_TacticBlock*>(line.front()), nullptr);
  EXPECT_EQ(line[1], w.commander.Unit(1));
  EXPECT_NE(dynamic_cast<Tcs_Fire*>(line.back()), nullptr);
}

// Group-4 events and state records for a commander or a unit that does not exist change nothing;
// a unit number outside 1..4 or a kind of no camp is refused whole, and the rest of the message
// is still read.
TEST(WarStateTest, AnswersForAbsentUnitsChangeNothing) {
  WarScope w;
  w.Message(War::OwnArmy(11, "Me", Army(400, 500)));
  w.commander.RemoveUnit(3);
  const auto before = std::make_tuple(w.commander.Unit(1)->X, w.commander.Unit(1)->DestX);
  const std::vector<WorldMessage> absent = {
      War::Move(11, 777, 3, 100, 100),   // an own unit that is gone
      War::Move(11, 777, 5, 100, 100),   // no unit 5
      War::Move(11, 777, 0, 100, 100),
      War::Move(24, 4242, 1, 100, 100),  // no such commander
      War::Attribute(24, 4242, 1, 2, 10, 2),
      War::Attribute(11, 777, 3, 2, 10, 2),
      War::UnitLine(3, 5),
  };
  for (const WorldMessage& m : absent) w.Message(m);
  EXPECT_EQ(w.commander.Unit(3), nullptr);
  EXPECT_EQ(std::make_tuple(w.commander.Unit(1)->X, w.commander.Unit(1)->DestX), before);
  EXPECT_EQ(w.armies.Find(24, 4242), Tcs_WarManManager::kNotFound);
  // A type-1 entry of a kind of no camp, then a good one: only the second is made.
  WorldMessage bad = War::Army(34, 5000, "X", Army(0, 0));
  const WorldMessage good = War::Army(24, 9002, "Foe", Army(2000, 500));
  bad.payload += good.payload.substr(3);
  w.Message(bad);
  EXPECT_EQ(w.armies.Find(34, 5000), Tcs_WarManManager::kNotFound);
  ASSERT_NE(w.armies.Man(24, 9002), nullptr);
  EXPECT_NE(w.armies.Man(24, 9002)->Unit(4), nullptr);
  // A unit number 7 in a whole-army entry is read and dropped.
  WorldMessage seven = War::Army(24, 9003, "Y", Army(0, 0));
  seven.payload[3 + 1 + 4 + 2 + 1 + 1 + 2 + 1] = 7;  // the first unit number
  w.Message(seven);
  EXPECT_EQ(w.armies.Man(24, 9003)->Unit(1), nullptr);
  EXPECT_NE(w.armies.Man(24, 9003)->Unit(2), nullptr);
  // An attribute value beyond 31 bits ends the message; nothing after it is applied.
  WorldMessage arrows = War::Attribute(11, 777, 1, 16, 0x80000000u, 4);
  w.Message(arrows);
  EXPECT_EQ(w.commander.Unit(1)->Arrows, 1000);
}

// Every request of the war controller and the commander, with its exact bytes; the line-ups send
// troop kinds 5..9 as 16, 11..14.
TEST(WarRequestTest, RequestsCarryTheirBytes) {
  test::Headless h;
  test::LinkCapture link;
  auto ctrl = std::make_unique<Tcs_WarCtrl>();
  Tcs_WarCtrl& c = *ctrl;
  using Troop = Tcs_WarCtrl::LineupTroop;
  const Troop kind7{2, 7, 1500, {1, 2, 3}, {301, 302, 303}};
  const Troop kind10{3, 10, 0, {}, {}};
  const Troop kind5{4, 5, 70, {}, {}};
  struct Case {
    std::function<void()> send;
    std::string bytes;
  } cases[] = {
      {[&] { c.RequestDeclareList(); }, std::string("e\x01\x01", 3)},
      {[&] { c.DeclareWarFrom(3, 9); }, std::string("e\x01\x02\x01\x03\x09", 6)},
      {[&] { c.DeclareWar(9); }, std::string("e\x01\x02\x02\x09", 5)},
      {[&] { c.RequestCityInfo(12); }, std::string("e\x01\x03\x0C", 4)},
      {[&] { c.CancelWar(4); }, std::string("e\x01\x04\x04", 4)},
      {[&] { c.RequestWarSchedule(); }, std::string("e\x02\x01", 3)},
      {[&] { c.RequestBattleDetail(2, 5); }, std::string("e\x02\x03\x02\x05", 5)},
      {[&] { c.RequestLineup(); }, std::string("e\x03\x01", 3)},
      {[&] { c.RequestGeneralList(); }, std::string("e\x03\x04", 3)},
      {[&] { c.RequestLineupPage(); }, std::string("e\x03\x05", 3)},
      {[&] { c.RequestSupportPage(); }, std::string("e\x03\x06\x01", 4)},
      {[&] { c.SendSupportChoice(2); }, std::string("e\x03\x06\x03\x02", 5)},
      {[&] { c.RequestSupportPageAlt(); }, std::string("e\x03\x06\x04", 4)},
      {[&] { c.SendHotKeyQuery(); }, std::string("e\x03\x07\x01", 4)},
      {[&] { c.RequestSupportLineup(); }, std::string("e\x03\x08\x01", 4)},
      {[&] { c.RequestLineupPageAlt(); }, std::string("e\x03\x08\x02", 4)},
      {[&] { c.RequestArmyList(); }, std::string("e\x03\x09\x01", 4)},
      {[&] { c.RequestWarOpening(); }, std::string("e\x03\x0A\x01", 4)},
      {[&] { c.SendPrisonerChoice(std::string("\x01\x15\x04\x03\x02\x01\x02", 7)); },
       std::string("e\x04\x06\x01\x15\x04\x03\x02\x01\x02", 10)},
      {[&] { c.RequestMemberList(); }, std::string("e\x04\x09\x01", 4)},
      {[&] { c.SendMemberChoice(0x01020304); }, std::string("e\x04\x09\x02\x04\x03\x02\x01", 8)},
      {[&] { c.SendWorkObjectQuery(); }, std::string("g\x03\x01", 3)},
      // The personal line-up: troops without soldiers stay out; kind 7 travels as 12, 5 as 16.
      {[&] { c.SaveFirstArmy(1, {kind7, kind10, kind5}); },
       std::string("e\x03\x09\x02\x01\x02", 6) + std::string("\x02\x0C\xDC\x05\x01\x2D\x01\x02\x2E\x01\x03\x2F\x01", 13) +
           std::string("\x04\x10\x46\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 13)},
      {[&] { c.SaveFirstArmy(0, {kind10}); }, std::string("e\x03\x09\x02\x00\x00", 6)},
      // The members' line-ups: generals without an id add nothing; kind 10 stays 10.
      {[&] { c.SaveArmyList({{0, 1, {kind7}}, {0x0A0B, 0, {Troop{1, 10, 9, {}, {}}, kind5}}}); },
       std::string("e\x03\x09\x04\x01\x00", 6) + std::string("\x0B\x0A\x00\x00\x00\x02", 6) +
           std::string("\x01\x0A\x09\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 13) +
           std::string("\x04\x10\x46\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 13)},
      {[&] { c.SaveArmyList({{0, 0, {}}}); }, std::string("e\x03\x09\x04\x00\x00", 6)},
  };
  for (const Case& k : cases) {
    k.send();
    EXPECT_EQ(link.TakeOne(), k.bytes);
  }
  // A soldier count beyond 16 bits sends nothing.
  EXPECT_THROW(c.SaveFirstArmy(0, {Troop{1, 1, 70000, {}, {}}}), RangeError);
  EXPECT_TRUE(link.Take().empty());
  // The translation both ways: 5..9 travel as 16, 11..14 and come back; other kinds as they are.
  for (std::uint8_t k = 0; k <= 10; ++k) EXPECT_EQ(War_TroopKindFromWire(War_TroopKindToWire(k)), k) << int(k);
  struct Kinds {
    std::uint8_t client, wire;
  } kinds[] = {{5, 16}, {6, 11}, {7, 12}, {8, 13}, {9, 14}, {10, 10}, {16, 16}, {4, 4}};
  for (const Kinds& k : kinds) EXPECT_EQ(War_TroopKindToWire(k.client), k.wire) << int(k.client);
  EXPECT_EQ(War_TroopKindFromWire(16), 5);
}

// The commander's march: the unit's march mode and number and the clicked cell, a forced march
// with low morale going out as a move, and the army orders.
TEST(WarRequestTest, TheCommandersOrdersCarryTheirBytes) {
  WarScope w;
  test::LinkCapture link;
  Twb_MenuHandler handler;
  ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  w.Message(War::OwnArmy(11, "Me", Army(400, 500)));
  handler.MouseX = 100, handler.MouseY = 200;
  w.commander.SelectedUnit = 2;
  w.commander.CommandAttack();
  w.ctrl->ExecuteCommand();
  EXPECT_EQ(link.TakeOne(), std::string("e\x04\x01\x03\x02\x60\x00\xC0\x00", 9));
  EXPECT_EQ(w.commander.Unit(2)->CommandMode, 1);  // back to moving
  EXPECT_EQ(w.commander.Unit(2)->RallyX, 96);
  w.commander.Unit(2)->Morale = 1;
  w.ctrl->KeyDown(0, 4);  // Ctrl: forced march
  w.ctrl->ExecuteCommand();
  EXPECT_EQ(link.TakeOne(), std::string("e\x04\x01\x01\x02\x60\x00\xC0\x00", 9));
  w.ctrl->CombatButton(3, 0);
  EXPECT_EQ(link.TakeOne(), std::string("e\x04\x04\x01", 4));
  w.ctrl->CombatButton(4, 0);
  EXPECT_EQ(link.TakeOne(), std::string("e\x04\x05\x02", 4));
  w.commander.LeaveAnswer(true);
  EXPECT_EQ(link.TakeOne(), std::string("e\x04\x07", 3));
}

// F keys select units that have men, twice within 300 ms follows the unit; the light level
// follows day and weather; leaving frees everything the war map made.
TEST(WarCtrlTest, KeysLightAndLeaving) {
  WarScope w;
  w.Message(War::OwnArmy(11, "Me", Army(400, 500)));
  w.Message(War::Army(24, 9002, "Foe", Army(2000, 500)));
  EXPECT_TRUE(w.ctrl->KeyDown(113, 0));  // F2
  EXPECT_EQ(w.commander.SelectedUnit, 2);
  EXPECT_FALSE(w.commander.FollowCamera);
  w.h.clock.Advance(100);
  w.ctrl->KeyDown(113, 0);
  EXPECT_TRUE(w.commander.FollowCamera);
  w.h.clock.Advance(500);
  w.ctrl->KeyDown(113, 0);
  EXPECT_FALSE(w.commander.FollowCamera);
  w.ctrl->KeyDown(115, 0);  // F4: unit 4 has no men
  EXPECT_EQ(w.commander.SelectedUnit, 2);
  EXPECT_FALSE(w.ctrl->KeyDown('A', 0));
  struct Light {
    std::uint8_t night, weather, level;
  } lights[] = {{0, 1, 64}, {0, 2, 59}, {0, 4, 49}, {1, 4, 30}, {1, 1, 40}};
  for (const Light& l : lights) {
    w.ctrl->RcvWarMapState(std::string("\x04\x01", 2) + char(l.weather) + std::string("\x00\x00", 2));
    w.ctrl->RcvWarMapState(std::string("\x03\x01\x05", 3) + char(l.night));
    EXPECT_EQ(w.ctrl->LightLevel, l.level) << int(l.night) << " " << int(l.weather);
  }
  EXPECT_EQ(w.ctrl->GetFirstCityName(), std::string(war_words::kCityFallback));
  w.ctrl->LaunchMissile(40, 0, 0, 100, 0, 8, 1, 1);
  EXPECT_EQ(w.ctrl->Missiles.size(), 41u);
  w.ctrl->HandleWarMessage(std::string("\x04\x08", 2));
  EXPECT_EQ(w.commander.Unit(1), nullptr);
  EXPECT_EQ(w.armies.Man(24, 9002), nullptr);
  EXPECT_TRUE(w.ctrl->Missiles.empty());
  EXPECT_TRUE(w.ctrl->AreaPassable(5, 2000 / 16, 500 / 16, 1));
}

// The head-up display's line follows the server's day and weather; a day that goes back does not
// start a new day for the commander but is still shown.
TEST(WarCtrlTest, TheHudLineFollowsTheDayAndTheWeather) {
  WarScope w;
  TSe_BtnsForm buttons;
  ScopedGlobal<TSe_BtnsForm> g{g_BtnsForm, &buttons};
  const std::string dayWord = "\xA4\xD1|", night = "\xA9]|", day = "\xA4\xE9|";  // 天| 夜| 日|
  w.Message(War::Day(3, 1));
  const auto head = [&](const std::string& prefix) { return buttons.DayLine.substr(0, prefix.size()); };
  EXPECT_EQ(head("\xB2\xC4 3 " + dayWord + night), "\xB2\xC4 3 " + dayWord + night);  // 第 3 天|夜|
  w.commander.InspireUsed = true;
  w.Message(War::Weather(4, 6, 3));
  // 大雨| 大風 東
  EXPECT_EQ(buttons.DayLine, "\xB2\xC4 3 " + dayWord + night + "\xA4j\xAB" "B|" + "\xA4j\xAD\xB7 " + "\xAA" "F  |");
  EXPECT_EQ(w.ctrl->LightLevel, 30);
  w.Message(War::Day(2, 0));
  EXPECT_EQ(head("\xB2\xC4 2 " + dayWord + day), "\xB2\xC4 2 " + dayWord + day);
  EXPECT_TRUE(w.commander.InspireUsed);
  w.Message(War::Day(4, 0));
  EXPECT_FALSE(w.commander.InspireUsed);
}

// The extra animations of a unit and of the war map are capped: the 31st (301st) is refused while
// all are running, and a finished one's place is taken again.
TEST(WarEffectsTest, AnimationListsAreCapped) {
  WarScope w;
  Tcs_WarUnit unit(11, 1, 1);
  for (int i = 0; i < 30; ++i) EXPECT_GE(unit.AddAnimation(70000, 100, 0, "", 1, 1, 0, 0, 0, 3), 0);
  EXPECT_EQ(unit.AddAnimation(70000, 100, 0, "", 1, 1, 0, 0, 0, 3), -1);
  for (int i = 0; i < 300; ++i) EXPECT_GE(w.ctrl->AddMapAnimation(70000, 100, 0, "", 0, 1, 0, 0, 0, 3), 0);
  EXPECT_EQ(w.ctrl->AddMapAnimation(70000, 100, 0, "", 0, 1, 0, 0, 0, 3), -1);
  // One pass after the interval ends every one-cycle animation (no frames were drawn).
  w.h.clock.Advance(150);
  w.ctrl->DrawMapAnimations(0, 0);
  EXPECT_EQ(w.ctrl->MapAnimations.ActiveCount(), 0);
  EXPECT_EQ(w.ctrl->AddMapAnimation(70000, 100, 0, "", 0, 1, 0, 0, 0, 3), 299);
  EXPECT_EQ(w.ctrl->MapAnimations.Records.size(), 300u);
  EXPECT_EQ(War_TalkText("go", 3), "<\xA4T" + std::string(war_words::kArmyWord) + ">go");
  EXPECT_EQ(War_TalkText("go", 10), "go");
  // A spoken line stands in a balloon with the speaker's own face.
  Tk_ShowWarTalk talk;
  ScopedGlobal<Tk_ShowWarTalk> talkScope{g_ShowWarTalk, &talk};
  w.role.PortraitLook = {1, 2, 3, 4, 5, 6, 7, 8};
  War_TalkLine("go", 3);
  ASSERT_EQ(talk.Count, 1);
  EXPECT_EQ(talk.Balloons[0].Face, w.role.PortraitLook);
  EXPECT_TRUE(War_Text(WarTable::A, 223).empty());
  EXPECT_EQ(War_Text(WarTable::B, 86).back(), '"');
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// The practice world's referee: /war enters the war map with the armies; a march is answered
// with the move; an attack march by an enemy unit costs it men; leaving ends the battle and goes
// back to the village.
TEST(PracticeBattleTest, TheRefereeAnswersMarchesAttacksAndLeaving) {
  test::PracticeWorld world;
  world.Join(1);
  world.Receive(1, std::string("\x07\x04", 2), 1000);
  world.TakeOutbox();
  const auto codes = [&] {
    std::vector<std::string> out;
    for (auto& [client, m] : world.TakeOutbox())
      if (client == 1) out.push_back(std::to_string(m.code) + ":" + std::to_string(m.payload.empty() ? -1 : static_cast<std::uint8_t>(m.payload[0])));
    return out;
  };
  world.Receive(1, std::string("\x02\x02\x04/war", 7), 1100);
  std::vector<std::string> sent = codes();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), "14:2");
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "101:5"), 7);  // the day, the weather, four armies (the camp's among them), the mark
  // A march of unit 2, then an attack that ends by the enemy's first unit at (1200, 500).
  world.Receive(1, std::string("e\x04\x01\x01\x02\x20\x03\x20\x03", 9), 1200);
  EXPECT_EQ(codes(), (std::vector<std::string>{"101:5", "101:4"}));
  world.Receive(1, std::string("e\x04\x01\x03\x01\xB0\x04\xF4\x01", 9), 1300);
  sent = codes();
  EXPECT_EQ(sent.size(), 6u);  // the move, the line, the volley and the fire arrow back, the new count
  world.Receive(1, std::string("e\x04\x07", 3), 1400);
  sent = codes();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0], "101:4");
  EXPECT_EQ(sent[1], "14:1");
}

// The enemy beaten: each fallen unit's general is taken (one kept for after the battle), the last
// one brings the report, and leaving lists the general kept.
TEST(PracticeBattleTest, FallenGeneralsAreTakenAndTheReportEndsTheBattle) {
  test::PracticeWorld world;
  world.Join(1);
  world.Receive(1, std::string("\x07\x04", 2), 1000);
  world.Receive(1, std::string("\x02\x02\x04/war", 7), 1100);
  world.TakeOutbox();
  // The group-4 sub-codes (with their next byte) the referee sent since the last look.
  const auto subs = [&] {
    std::vector<std::string> out;
    for (auto& [client, m] : world.TakeOutbox())
      if (client == 1 && m.code == 101 && m.payload.size() >= 2 && m.payload[0] == 4)
        out.push_back(std::to_string(m.payload[1]) + "/" +
                      std::to_string(m.payload.size() > 2 ? static_cast<std::uint8_t>(m.payload[2]) : 0));
    return out;
  };
  std::uint32_t clock = 1200;
  const std::array<War::Unit, 4> enemies = *world.War().EnemyUnits(1);
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    std::string attack("e\x04\x01\x03\x01", 5);
    for (std::int32_t v : {enemies[i].x, enemies[i].y})
      attack += static_cast<char>(v & 0xFF), attack += static_cast<char>(v >> 8);
    world.Receive(1, attack, clock += 100);
    world.Receive(1, attack, clock += 100);
    const std::vector<std::string> sent = subs();
    // The second blow fells the unit: its general is taken; the last one's fall brings the report.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "6/1"), sent.end()) << i;
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "4/2") != sent.end(), i == 3) << i;
    if (i == 0) {
      // The first general is kept until the battle ends.
      std::string keep("e\x04\x06\x01\x18", 5);
      for (int k = 0; k < 4; ++k) keep += static_cast<char>(((War::kGeneralId + 1) >> (8 * k)) & 0xFF);
      keep += '\x01';
      world.Receive(1, keep, clock += 100);
    }
  }
  ASSERT_TRUE(world.War().InBattle(1));
  // Closing the report leaves, and the general kept is listed.
  world.Receive(1, std::string("e\x04\x07", 3), clock += 100);
  EXPECT_EQ(subs(), (std::vector<std::string>{"8/0", "6/2"}));
  EXPECT_FALSE(world.War().InBattle(1));
}

// The referee's answers to unit skills and the vanguard order: each request brings the answer
// the client plays on the units (group 4: sub-group, code, selector, then what the test reads).
TEST(PracticeBattleTest, TheRefereeAnswersUnitSkillsAndTheStrategistsOrder) {
  test::PracticeWorld world;
  world.Join(1);
  world.Receive(1, std::string("\x07\x04", 2), 1000);
  world.Receive(1, std::string("\x02\x02\x04/war", 7), 1100);
  world.TakeOutbox();
  const auto word = [](const std::string& p, std::size_t at) {
    return p.size() < at + 2 ? -1 : static_cast<std::uint8_t>(p[at]) | static_cast<std::uint8_t>(p[at + 1]) << 8;
  };
  struct Case {
    const char* what;
    std::string request;  // after 101, 4, 2
    std::string head;     // the answer's group, sub-group, code and selector
    std::size_t at;       // where the checked 16-bit value stands (0: none)
    int value;
  } cases[] = {
      // Strong support of unit 1 (3,000 men): the ally's name, the own army's entry, 3,500 men.
      {"support", std::string("\x10\x01", 2), std::string("\x04\x02\x10\x03", 4), 4 + 5 + 5 + 2, 3500},
      // Reinforcements of unit 2 (4,000 men): its record with 5,000.
      {"reinforce", std::string("\x11\x02", 2), std::string("\x04\x02\x11\x03", 4), 6, 5000},
      // A search finds the enemy's four units.
      {"search", std::string("\x14\x01", 2), std::string("\x04\x02\x14\x02", 4), 0, 0},
      // A muster at (900, 700) rallies there.
      {"muster", std::string("\x26\x01\x84\x03\xBC\x02", 6), std::string("\x04\x02\x24\x02", 4), 4, 900},
      {"disperse", std::string("\x27\x01", 2), std::string("\x04\x02\x25\x02", 4), 0, 0},
  };
  for (const Case& k : cases) {
    world.Receive(1, std::string("e\x04\x02", 3) + k.request, 1200);
    const auto out = world.TakeOutbox();
    ASSERT_EQ(out.size(), 1u) << k.what;
    const std::string& p = out[0].second.payload;
    EXPECT_EQ(p.substr(0, 4), k.head) << k.what;
    if (k.at != 0) {
      EXPECT_EQ(word(p, k.at), k.value) << k.what;
    }
  }
  // The vanguard: its line, then the allied strategist's order of the fire stratagem.
  world.Receive(1, std::string("e\x04\x04", 3), 1300);
  const auto out = world.TakeOutbox();
  ASSERT_EQ(out.size(), 2u);
  const std::string& order = out[1].second.payload;
  EXPECT_EQ(order.substr(0, 4), std::string("\x04\x03\x0A\x02", 4));
  EXPECT_EQ(order.back(), 1);
  // A skill of a unit the player does not have is not answered.
  world.Receive(1, std::string("e\x04\x02\x10\x07", 5), 1400);
  EXPECT_TRUE(world.TakeOutbox().empty());
}

// As the supply officer ("/war supply") the player commands wagons, heavy infantry and archers:
// the camouflage of the heavy infantry and the merge of the second wagon train are answered.
TEST(PracticeBattleTest, TheSupplyOfficersArmyCamouflagesAndMerges) {
  test::PracticeWorld world;
  world.Join(1);
  world.Receive(1, std::string("\x07\x04", 2), 1000);
  world.Receive(1, std::string("\x02\x02\x0B/war supply", 14), 1100);
  bool army = false;
  for (const auto& [client, m] : world.TakeOutbox()) {
    const std::string& p = m.payload;
    if (m.code != 101 || p.substr(0, 3) != std::string("\x05\x01\x03", 3)) continue;
    army = true;
    const std::size_t post = 5 + static_cast<std::uint8_t>(p[4]);
    ASSERT_LT(post + 10, p.size());
    EXPECT_EQ(p[post], 5);                    // the supply officer
    EXPECT_EQ(p[post + 9], 10);               // unit 1: the wagons lead
  }
  ASSERT_TRUE(army);
  const auto& own = *world.War().OwnUnits(1);
  EXPECT_EQ(own[1].troopKind, 12);
  EXPECT_EQ(own[3].troopKind, 10);
  // Camouflage of unit 2: the own commander's unit 2 takes its look.
  world.Receive(1, std::string("e\x04\x02\x16\x02", 5), 1200);
  auto out = world.TakeOutbox();
  ASSERT_EQ(out.size(), 2u);  // the look, then drawing mode 11
  EXPECT_EQ(out[0].second.payload.substr(0, 4), std::string("\x04\x02\x16\x02", 4));
  EXPECT_EQ(static_cast<std::uint8_t>(out[0].second.payload[9]), 2);
  // Unit 4 (2,000 wagons) merges into unit 3 (5,500 archers): the merge, the new count, unit 4 gone.
  // (101, 4, 2, 15, unit, then the target's kind, commander id and unit; the referee reads the unit.)
  world.Receive(1, std::string("e\x04\x02\x0F\x04\x0B\x00\x00\x00\x00\x03", 11), 1300);
  out = world.TakeOutbox();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].second.payload.substr(0, 4), std::string("\x04\x02\x0F\x03", 4));
  EXPECT_EQ(own[2].men, 7500);
  EXPECT_EQ(own[3].men, 0);
}

}  // namespace
}  // namespace qel
