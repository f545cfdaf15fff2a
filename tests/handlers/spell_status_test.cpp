// The own spell statuses from the combat results 53/11 and 53/12.
#include <gtest/gtest.h>

#include <string>

#include "handlers/combat_fixture.h"

namespace qel {
namespace {

using test::CombatWire;
using test::CombatWorld;

std::string StatusLines(CombatWorld& c) {
  std::string s;
  for (const TPromptLine& l : c.running.Lines) s += (s.empty() ? "" : "|") + l.Text;
  c.running.Lines.clear();
  return s;
}

TEST(SpellStatusMessagesTest, StatusesStartAndEndWithTheirNotices) {
  CombatWorld c;
  test::ItemTableScope items{{.id = 30525, .name = "curse"}};
  // 你中了 and the item-table name of the curse; the curse holds the character.
  c.Send(53, CombatWire().b(11).w(25).str());
  EXPECT_EQ(c.w.role.StatusFlag[1], 1);
  EXPECT_EQ(StatusLines(c), "\xA7" "A\xA4\xA4\xA4" "Fcurse");
  // A strengthening tells its notice and lays no status: 物理防禦力上昇!
  c.Send(53, CombatWire().b(11).w(29).str());
  EXPECT_EQ(c.w.role.StatusFlag, (std::array<std::uint8_t, 4>{0, 1, 0, 0}));
  EXPECT_EQ(StatusLines(c), "\xAA\xAB\xB2z\xA8\xBE\xBFm\xA4O\xA4W\xAA@!");
  // The end lifts the status and names the spell with 解除.
  c.Send(53, CombatWire().b(12).w(25).str());
  EXPECT_EQ(c.w.role.StatusFlag[1], 0);
  EXPECT_EQ(StatusLines(c), c.w.role.Spells[25].Name + "\xB8\xD1\xB0\xA3");
  // A code that names no spell changes and tells nothing.
  c.Send(53, CombatWire().b(12).w(900).str());
  c.Send(53, CombatWire().b(11).w(900).str());
  EXPECT_EQ(StatusLines(c), "");
}

}  // namespace
}  // namespace qel
