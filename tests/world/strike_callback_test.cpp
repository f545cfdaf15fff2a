/*
 * Follows a strike or spell from the callback armed on a man to the effect that flies to its
 * target. An armed callback waits for its frame, runs once and disarms. The other tests cover the
 * projectile, arc and display kind that are chosen for it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "support/scoped_global.h"
#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/spell_rules.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

TEST(StrikeCallbackTest, FiresOnceAtItsFrameOnlyWithATarget) {
  Tcs_Man man, target;
  int fired = 0;
  // The 5 and 6 arrive as CbValue1 and CbValue2, so one run adds 11 and a second would show as 22.
  man.ArmStrikeCallback(12, 5, &target, 6, [&](Tcs_Man& m) { fired += m.CbValue1 + m.CbValue2; });
  man.RunArrivalCallback(9);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(man.CbMode, 1);
  man.RunArrivalCallback(12);
  man.RunArrivalCallback(12);
  EXPECT_EQ(fired, 11);
  EXPECT_EQ(man.CbMode, 0);
  // A target gone before the frame: disarmed, never fired.
  man.ArmSpellCallback(3, 51905, &target, 0, 0, [&](Tcs_Man&) { ++fired; });
  man.ForgetObject(&target);
  man.RunArrivalCallback(3);
  EXPECT_EQ(fired, 11);
  // An error inside the callback stays inside.
  man.ArmStrikeCallback(3, 0, &target, 0, [](Tcs_Man&) { throw std::runtime_error("broken"); });
  EXPECT_NO_THROW(man.RunArrivalCallback(3));
}

TEST(StrikeCallbackTest, ProjectilesAndSpellArcs) {
  EXPECT_EQ(Tcs_Man::ProjectileOfClass(9), 50016);
  EXPECT_EQ(Tcs_Man::ProjectileOfClass(18), 50005);
  EXPECT_EQ(Tcs_Man::ProjectileOfClass(10), 0);
  // From 150 to 299 the rows fit a height of 4 - d/100 and 5 + d/20 points in whole numbers: 299
  // gives 1.01 and 5 + 14 = 19. Distance 50 has 3.0 and 10 instead, and at 300 the height is back
  // at 1.5.
  struct Case {
    int distance;
    double height;
    int points;
  } cases[] = {{50, 3.0, 10}, {150, 2.5, 12}, {250, 1.5, 17}, {299, 1.01, 19}, {300, 1.5, 20}};
  for (const Case& c : cases) {
    const Tcs_Man::SpellArc arc = Tcs_Man::SpellArcFor(c.distance);
    EXPECT_NEAR(arc.Height, c.height, 1e-9) << c.distance;
    EXPECT_EQ(arc.Points, c.points) << c.distance;
  }
}

// A spell thrown 250 pixels flies the war missiles' curve: 17 points that end on the aim point and
// rise high over the middle of the way (about a third of the distance).
TEST(StrikeCallbackTest, ASpellFliesTheWarMissilesCurve) {
  test::WorldScope w;
  Tcs_FreshManager effects;
  test::ScopedGlobal<Tcs_FreshManager> effectsScope{g_FreshManager, &effects};
  Tcs_Man man, target;
  man.X = 100;
  man.Y = 300;
  man.CbEffect = 51905;
  // The aim point comes from the arguments; the target's own position is not set here.
  man.LaunchSpellPath(&target, 350, 300);
  const Tcs_Fresh* flight = effects.At(0);
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->EffectId, 70425);
  ASSERT_EQ(flight->Path.size(), 17u);
  EXPECT_EQ(flight->Path.back().X, 350);
  EXPECT_EQ(flight->Path.back().Y, 300);
  // Y grows downwards, so the top of the curve is the smallest Y, 212.
  std::int32_t top = 300;
  for (const auto& p : flight->Path) top = std::min(top, p.Y);
  EXPECT_EQ(300 - top, 88);
}

TEST(StrikeCallbackTest, EverySpellShowsOnCasterTargetOrInFlight) {
  test::WorldScope w;
  // Target kind 4 or cast mode 2 gives kind 1 whatever the range. Otherwise target kind 1 flies
  // (3) from range 200 up, and the rest give 2.
  struct Case {
    std::uint8_t targetKind, castMode;
    std::uint16_t range;
    int kind;
  } cases[] = {{4, 1, 0, 1}, {1, 2, 300, 1}, {1, 1, 300, 3}, {1, 1, 200, 3}, {1, 1, 199, 2}, {3, 1, 400, 2}, {2, 1, 400, 2}};
  for (const Case& c : cases) {
    TSpellRec& s = w.role.Spells[7];
    s.TargetKind = c.targetKind;
    s.CastMode = c.castMode;
    s.Range = c.range;
    EXPECT_EQ(Spell_Kind(7), c.kind) << int(c.targetKind) << " " << int(c.castMode) << " " << c.range;
  }
  EXPECT_THROW(Spell_Kind(197), RangeError);
}

}  // namespace
}  // namespace qel
