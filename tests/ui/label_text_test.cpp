#include <gtest/gtest.h>

#include "support/headless_ui.h"
#include "support/ink_text.h"
#include "ui/label.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

// A label's box follows its text, and it wraps its text at that width: captioned before the fonts
// are read (a window made before the display is up), it still measures its text and draws it on
// one line. Text drawn without a wrap width is one line too.
TEST(LabelText, ALabelCaptionedBeforeTheFontsDrawsOneLine) {
  test::HeadlessUi ui;
  constexpr std::uint16_t kGround = 0x1234, kInk = 0x07E0;
  Twb_Label label;
  label.SetAutoSize(true);
  label.SetCaption(test::Ink_Chars(6));
  label.SetBackColor(0);
  label.SetTextColor(kInk);
  label.Left = 40;
  label.Top = 60;
  EXPECT_EQ(label.Width, 6 * 16);

  test::InkFont font(ui.dxDraw);
  ui.dxDraw.Surface().Fill(kGround);
  label.Draw();
  Ui_TextArgs unset;
  unset.x = 40;
  unset.y = 100;
  unset.textColor = kInk;
  unset.keyed = true;
  Ui_TextOut(0, unset, test::Ink_Chars(6));
  const test::InkBox ink = test::Ink_BoxOf(ui.dxDraw.Surface(), kInk);
  EXPECT_EQ(ink.left, 40);
  EXPECT_EQ(ink.top, 60);
  EXPECT_EQ(ink.Width(), 6 * 16);
  EXPECT_EQ(ink.Height(), 40 + 15);
  EXPECT_EQ(ink.pixels, 2 * 6 * 16 * 15);
}

}  // namespace
}  // namespace qel
