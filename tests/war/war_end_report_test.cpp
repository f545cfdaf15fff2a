// The end-of-battle report: read from the server's bytes, its result line by result code, its
// title, and the close button that leaves the battlefield; the battlefield intelligence with its
// two pages.
#include <gtest/gtest.h>

#include <string>

#include "gamebase/city_names.h"
#include "support/practice_war.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "war/war_end_form.h"
#include "war/war_result_form.h"
#include "war_fixture.h"

namespace qel {
namespace {

constexpr char kForce[] = "\xA7\xF0";    // 攻
constexpr char kDefence[] = "\xA6u";     // 守

TEST(WarEndReportTest, ResultLinesByCode) {
  struct Case {
    int code;
    const char* attacker;
    const char* defender;
    std::string line;
  } cases[] = {
      // The defenders annihilated: the attackers' name wins.
      {13, kForce, kDefence, std::string("\xA6u\xA4\xE8\xA5\xFE\xB7\xC0  ") + kForce + "  \xB3\xD3\xA7Q\xA4" "F"},
      // Time ran out and the defenders, without a name, hold: their column head.
      {21, kForce, "", "\xAE\xC9\xB6\xA1\xB5\xB2\xA7\xF4  \xA8\xBE\xA6u\xB3\xA1\xB6\xA4  \xB3\xD3\xA7Q\xA4" "F"},
      // The city taken by the attackers.
      {14, kForce, kDefence, std::string("\xA6\xFB\xBB\xE2\xAB\xB0\xA6\xC0  ") + kForce + "  \xB3\xD3\xA7Q\xA4" "F"},
      // A reason without a winner.
      {32, kForce, kDefence, "\xA5\xFE\xADx\xBAM\xB0h  \xB3\xD3\xA7Q\xA4" "F"},
      {0, kForce, kDefence, ""},
      {35, kForce, kDefence, ""},
      {33, kForce, kDefence, ""},
      {45, kForce, kDefence, ""},
  };
  for (const Case& k : cases)
    EXPECT_EQ(War_ResultText(static_cast<std::uint8_t>(k.code), k.attacker, k.defender), k.line) << k.code;
}

TEST(WarEndReportTest, TheReportIsReadAndItsCloseLeavesTheBattle) {
  Commander c;
  ScopedGlobal<TJ_WarEndForm> g{g_WarEndForm, nullptr};
  c.ctrl->HandleWarMessage(test::PracticeWar::Report("TN", 1500, 7).payload);
  ASSERT_NE(g_WarEndForm, nullptr);
  TJ_WarEndForm& w = *g_WarEndForm;
  EXPECT_TRUE(w.Visible);
  // Named after the attacked city, and over every window of the war map.
  EXPECT_EQ(w.City, 7);
  EXPECT_EQ(w.Title(), City_Name(7) + "\xA4\xA7\xBE\xD4\xB5\xB2\xAAG");
  EXPECT_EQ(g_MenuHandler->ZOrder.Get(g_MenuHandler->ZOrder.Count() - 1), g_WarEndForm);
  EXPECT_EQ(w.ResultCode, 13);
  EXPECT_EQ(w.Attacker.ForceName, "TN");
  EXPECT_EQ(w.Attacker.SoldiersLost, 1500u);
  EXPECT_EQ(w.Attacker.Soldiers, 14500u);
  EXPECT_EQ(w.Defender.Generals, 4);
  EXPECT_EQ(w.Defender.GeneralsLost, 4);
  EXPECT_EQ(w.Defender.BestSoldiersKilled, 1500u);
  EXPECT_EQ(w.OwnGeneralsKilled, 4);
  EXPECT_EQ(w.OwnUnitsKilled, 4);
  EXPECT_EQ(w.OwnSoldiersKilled, 12000u);
  EXPECT_EQ(w.Labels[15], "\xA7\xDA\xB1\xFE\xBC\xC4\xA4h\xA7L\xBC\xC6");  // 我殺敵士兵數
  // A short report reads its missing fields as 0 or empty; a city 0 is the first city.
  TJ_WarEndForm* made = g_WarEndForm;
  c.ctrl->HandleWarMessage(std::string("\x04\x04\x02\x0D\x01\x00\x02TN", 9));
  EXPECT_EQ(g_WarEndForm, made);
  EXPECT_EQ(w.City, 0);
  EXPECT_EQ(w.Attacker.ForceName, "TN");
  EXPECT_EQ(w.Attacker.Commander, "");
  EXPECT_EQ(w.OwnSoldiersKilled, 0u);
  EXPECT_EQ(w.Title().substr(w.Title().size() - 8), "\xA4\xA7\xBE\xD4\xB5\xB2\xAAG");  // 之戰結果
  EXPECT_LE(w.Title().size(), 20u);
  w.DrawTexts();
  // The close button leaves the battlefield.
  c.link.Take();
  w.CloseButton->OnClick();
  EXPECT_EQ(c.link.TakeOne(), std::string("e\x04\x07", 3));
  EXPECT_FALSE(w.Visible);
}

TEST(WarIntelligenceTest, BothSidesAreReadAndTheEnemyPageOnlyWhenSent) {
  Commander c;
  ScopedGlobal<TJ_WarResultForm> g{g_WarResultForm, nullptr};
  c.ctrl->DayNumber = 3;
  c.ctrl->HandleWarMessage(test::PracticeWar::Intelligence("TN", 1500, 3000).payload);
  ASSERT_NE(g_WarResultForm, nullptr);
  TJ_WarResultForm& w = *g_WarResultForm;
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(w.Day, 3);
  EXPECT_EQ(w.Own.ForceName, "TN");
  EXPECT_EQ(w.Own.Troops, 13000u);
  EXPECT_EQ(w.Own.SoldiersLost, 1500u);
  EXPECT_EQ(w.EnemyPresent, 1);
  EXPECT_EQ(w.Enemy.Troops, 9000u);
  EXPECT_EQ(w.SoldiersKilled, 3000u);
  w.Update(c.handler);
  EXPECT_TRUE(w.EnemyButton->Visible);
  EXPECT_EQ(w.Height, TJ_WarResultForm::kOwnHeight);
  w.EnemyButton->OnClick();
  EXPECT_EQ(w.Page, 1);
  EXPECT_EQ(w.Height, TJ_WarResultForm::kEnemyHeight);
  // Without an enemy block the enemy page cannot be reached; a city 0 battle is the city's.
  c.ctrl->HandleWarMessage(std::string("\x04\x04\x01\x01\x00\x01\x02TN", 10));
  EXPECT_EQ(w.Page, 0);
  EXPECT_EQ(w.EnemyPresent, 0);
  EXPECT_EQ(w.Title, "\xAB\xB0\xA6\xC0\xB3\xA5\xBE\xD4");  // 城池野戰
  w.Update(c.handler);
  EXPECT_FALSE(w.EnemyButton->Visible);
  w.CloseButton->OnClick();
  EXPECT_FALSE(w.Visible);
}

}  // namespace
}  // namespace qel
