// The end-of-battle report: read from the server's bytes, its result line by result code, its
// title, and the close button that leaves the battlefield.
#include <gtest/gtest.h>

#include <string>

#include "support/practice_war.h"
#include "ui/button.h"
#include "war/war_end_form.h"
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
  c.ctrl->HandleWarMessage(test::PracticeWar::Report("TN", 1500).payload);
  ASSERT_NE(g_WarEndForm, nullptr);
  TJ_WarEndForm& w = *g_WarEndForm;
  EXPECT_TRUE(w.Visible);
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

}  // namespace
}  // namespace qel
