// Thrown items and locating from byte fixtures: the flight armed on the thrower, the hit face on
// the target's figure, and the locate mark on a located character.
#include <gtest/gtest.h>

#include <string>

#include "handlers/combat_fixture.h"
#include "world/man.h"
#include "world/role.h"

namespace qel::test {
namespace {

std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

TEST(ThrownItems, TheThrowerArmsTheFlightAndTheHitShowsItsFace) {
  CombatWorld c;
  Tcs_Man& bo = c.AddMan(9000, 1100, 1000);
  Tcs_Man& cy = c.AddMan(9001, 1200, 1000);
  c.Send(20, std::string{34, 1} + std::string{static_cast<char>(0x96), static_cast<char>(0xD2)} + Le32(9000) +
                 Le32(9001));  // item 53910 from Bo at Cy
  EXPECT_NE(bo.CbMode, 0);
  EXPECT_EQ(bo.CbEffect, 53910);
  EXPECT_EQ(bo.CbTarget, &cy);
  // Hits: expression 3 shows face 42007; a hit without an expression clears it.
  c.Send(20, std::string{34, 2} + Le32(9001) + std::string{1, 3});
  ASSERT_NE(cy.Mover(), nullptr);
  EXPECT_EQ(cy.Mover()->EffectSprite, 42007);
  c.Send(20, std::string{34, 2} + Le32(9001) + std::string{1, 0});
  EXPECT_EQ(cy.Mover()->EffectSprite, 0);
  // Locating another character marks his figure.
  EXPECT_EQ(bo.Mover()->LocateMark, 0);
  c.Send(20, std::string{15} + Le32(9000));
  EXPECT_EQ(bo.Mover()->LocateMark, 1);
}

}  // namespace
}  // namespace qel::test
