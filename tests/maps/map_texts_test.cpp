#include <gtest/gtest.h>

#include "maps/big_map_dialogs.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"

namespace qel {
namespace {

// A row of the world map's point menu is drawn outlined at the top-left of its rectangle
// (24, 22)-(80, 50) and wraps at the rectangle's 56 pixels, 25 pixels a line: three outlined
// full-width characters (18 pixels each) a line, none of them cut.
TEST(MapMenuText, ALongRowWrapsAtItsRectangleWithCharactersWhole) {
  test::HeadlessUi ui;
  test::InkFont font(ui.dxDraw);
  constexpr std::uint16_t kGround = 0x1234, kRowColour = 0x0015;
  TB_MapFunctionForm menu(100, 100);
  menu.Rows = {test::Ink_Chars(7), ""};
  menu.SetVisible(true);
  ui.dxDraw.Surface().Fill(kGround);
  menu.Update(ui.handler);

  const test::InkBox row = test::Ink_BoxOf(ui.dxDraw.Surface(), kRowColour);
  EXPECT_EQ(row.left, 124);
  EXPECT_EQ(row.top, 122);
  EXPECT_TRUE(row.Inside(124, 122, 180, 100 + 133)) << row.right << " " << row.bottom;
  // Lines 25 pixels apart, the first holding three characters and the third the seventh alone.
  for (int line = 0; line < 3; ++line) EXPECT_EQ(ui.Pixel(124, 122 + 25 * line), kRowColour) << line;
  EXPECT_EQ(ui.Pixel(124 + 2 * 18, 122), kRowColour);
  EXPECT_NE(ui.Pixel(124 + 18, 122 + 50), kRowColour);
  EXPECT_GE(row.Height(), 2 * 25 + 15);
  EXPECT_LE(row.Height(), 2 * 25 + 17);
}

}  // namespace
}  // namespace qel
