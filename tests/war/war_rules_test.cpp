// The war action rules: the ranges and costs as tables, the permission checks of the stratagems
// with their refusals, and the stratagems' requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "events/show_war_talk.h"
#include "support/headless.h"
#include "support/link_capture.h"
#include "war_fixture.h"
#include "ui/menu_handler.h"
#include "war/war_ctrl.h"
#include "war/war_role.h"
#include "war/war_rules.h"
#include "war/war_texts.h"
#include "world/role.h"

namespace qel {
namespace {

TEST(WarRulesTest, RangesAndCosts) {
  struct Range {
    std::uint8_t kind;
    int action, range;
  } ranges[] = {{1, 1, 80},  {11, 3, 200}, {18, 4, 150}, {2, 1, 70},  {16, 6, 100}, {17, 7, 150},
                {15, 12, 100}, {21, 5, 200}, {1, 12, 0}, {5, 1, 0},  {36, 3, 0},   {3, 8, 0}};
  for (const Range& r : ranges) EXPECT_EQ(War_ActionRange(r.kind, r.action), r.range) << int(r.kind) << "/" << r.action;
  const int costs[] = {1, 2, 2, 2, 3, 4, 3, 2, 3, 5, 5, 10, 5, 1, 1};  // stratagems 0..14
  for (int k = 0; k <= 14; ++k) EXPECT_EQ(War_StratagemCost(k), costs[k]) << k;
  struct Skill {
    int code, cost;
  } skills[] = {{7, 2}, {19, 3}, {35, 4}, {36, 3}, {37, 5}, {42, 4}, {49, 4}, {50, 1}, {53, 0}, {71, 5}, {99, 0}};
  for (const Skill& s : skills) EXPECT_EQ(War_SkillCost(s.code), s.cost) << s.code;
  EXPECT_EQ(War_TorpedoRange(22), 600);
  EXPECT_EQ(War_TorpedoRange(21), 0);
}

TEST(WarRulesTest, StratagemPermissions) {
  Commander c;
  struct Case {
    std::uint8_t post, points, weather;
    bool grant5;
    int k;
    bool allowed;
    int line;  // the refusal of the first table, 0 for none
  } cases[] = {
      {3, 3, 1, false, 4, true, 0},     // a strategist with 3 points: falling rocks (3)
      {3, 3, 3, false, 5, false, 124},  // but not lightning (4)
      {2, 0, 4, true, 5, true, 0},      // a granted general whatever his points, in rain
      {2, 9, 1, true, 5, false, 175},   // never in clear weather
      {2, 9, 1, false, 1, false, 125},  // not granted
  };
  for (const Case& k : cases) {
    c.commander.Post = k.post;
    c.commander.StratagemPoints = k.points;
    c.ctrl->Weather = k.weather;
    c.commander.Grants = {};
    c.commander.Grants[4] = k.grant5;
    c.talk.Balloons.clear();
    EXPECT_EQ(c.commander.CtrlCanStratagem(k.k), k.allowed) << int(k.post) << " " << k.k;
    EXPECT_EQ(c.Line(), k.line ? std::string(War_Text(WarTable::A, k.line)) : std::string()) << k.k;
  }
  // A confused unit refuses; a dead lead unit refuses before it.
  c.commander.Post = 3;
  c.commander.StratagemPoints = 9;
  c.commander.Unit(1)->StatusFlags[0] = true;
  EXPECT_FALSE(c.commander.CtrlCanStratagem(1));
  EXPECT_EQ(c.Line(), War_Text(WarTable::A, 8));
  c.commander.Unit(1)->TroopCount = 0;
  EXPECT_FALSE(c.commander.CtrlCanStratagem(1));
  EXPECT_EQ(c.Line(), War_Text(WarTable::A, 159));
  // Inspire once a day.
  c.commander.Unit(1)->TroopCount = 3000;
  c.commander.Unit(1)->StatusFlags[0] = false;
  c.commander.Inspire();
  EXPECT_EQ(c.link.TakeOne(), std::string("e\x04\x03\x08\x01", 5));
  c.commander.Inspire();
  EXPECT_TRUE(c.link.Take().empty());
  EXPECT_EQ(c.Line(), War_Text(WarTable::A, 174));
}

TEST(WarRulesTest, AStratagemGoesOutOnlyInReach) {
  Commander c;
  c.commander.Post = 3;
  c.commander.StratagemPoints = 9;
  c.ctrl->CombatButton(2, 1);  // fire: the aim
  EXPECT_EQ(c.commander.GetCommand(), 17);
  c.Click(500, 400);  // 100 pixels away: beyond the infantry's 70
  c.ctrl->ExecuteCommand();
  EXPECT_TRUE(c.link.Take().empty());
  EXPECT_EQ(c.Line(), War_Text(WarTable::A, 75));
  EXPECT_EQ(c.commander.GetCommand(), 17);  // still aiming
  c.Click(448, 400);
  c.ctrl->ExecuteCommand();
  EXPECT_EQ(c.link.TakeOne(), std::string("e\x04\x03\x01\x01\xC0\x01\x90\x01", 9));
  EXPECT_EQ(c.commander.GetCommand(), 1);
  // A strategist pointing at a unit of the own camp grants the stratagem to it.
  Tcs_WarUnit ally(12, 77, 2);
  ally.Name = "Al";
  c.handler.UnderMouse = &ally;
  c.ctrl->CombatButton(2, 2);  // water
  c.ctrl->ExecuteCommand();
  EXPECT_EQ(c.link.TakeOne(), std::string("e\x04\x03\x09\x01\x0C\x4D\x00\x00\x00\x02", 11));
  EXPECT_EQ(c.Line(), "\xB6\xC7\xA5O" "Al" "\xA8\xCF\xA5\xCE\xA4\xF4\xADp");  // 傳令 Al 使用水計
  // Confusion needs a unit to aim at.
  c.handler.UnderMouse = nullptr;
  c.ctrl->CombatButton(2, 3);
  c.ctrl->ExecuteCommand();
  EXPECT_TRUE(c.link.Take().empty());
  EXPECT_EQ(c.Line(), War_Text(WarTable::A, 90));
}

}  // namespace
}  // namespace qel
