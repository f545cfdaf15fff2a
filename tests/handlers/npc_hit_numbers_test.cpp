// A hit report on an NPC from its bytes, through to the hit points and the number it shows.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "handlers/combat_fixture.h"

namespace qel {
namespace {

TEST(NpcHitNumbersTest, TheHitReportSetsTheHitPointsAndQueuesItsNumber) {
  test::CombatWorld c;
  Tcs_Npc& npc = c.AddNpc(0x0107, 600, 600);
  // 52,4: key 0x0107, damage 375, hit points 1,200 of 5,000.
  c.Send(52, test::CombatWire().b(4).w(0x0107).w(375).l(1200).l(5000).str());
  EXPECT_EQ(npc.Hp, 1200);
  EXPECT_EQ(npc.MaxHp, 5000);
  EXPECT_EQ(npc.HitDigits.size(), 3u);
  EXPECT_EQ(npc.FloatShown, 1);
  // A miss of the same NPC follows a quarter second later.
  c.Send(52, test::CombatWire().b(6).w(0x0107).str());
  std::vector<TFloatNumber> shown;
  for (const TFloatNumber& e : npc.FloatNumbers)
    if (e.Stamp != 0) shown.push_back(e);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Kind, 5);  // the server's hit report
  EXPECT_EQ(shown[0].Value, 375);
  EXPECT_EQ(shown[0].Stamp, GameClock::Now());
  EXPECT_EQ(shown[1].Kind, 4);
  EXPECT_EQ(shown[1].Stamp, GameClock::Now() + 250);
}

// The hit list (50,14) shows the drop between two of the server's values; values far apart give
// the largest drop the field holds, not an overflow.
TEST(NpcHitNumbersTest, AHitListDropBeyondTheFieldIsClamped) {
  test::CombatWorld c;
  Tcs_Npc& npc = c.AddNpc(0x0107, 600, 600);
  c.Send(50, test::CombatWire().b(14).b(1).w(1).w(0x0107).l(-2046779136).l(1728118785).str());
  EXPECT_EQ(npc.Hp, 1728118785);
  EXPECT_EQ(npc.HitValue, static_cast<std::uint32_t>(INT32_MIN));
  c.Send(50, test::CombatWire().b(14).b(1).w(1).w(0x0107).l(1500).l(1200).str());
  EXPECT_EQ(npc.Hp, 1200);
  EXPECT_EQ(npc.HitValue, 300u);
}

}  // namespace
}  // namespace qel
