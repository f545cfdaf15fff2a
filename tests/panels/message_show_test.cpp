// The small message box: opened with a title and a text, a second message replaces both lines in
// place, OK hides it.
#include <gtest/gtest.h>

#include "panels/message_show_form.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"
#include "support/scoped_global.h"

namespace qel::message_show {
namespace {

TEST(MessageShow, OpensReplacesAndClosesWithOk) {
  test::HeadlessUi ui;
  Tk_MessageShowForm box;
  test::ScopedGlobal<Tk_MessageShowForm> boxGuard{g_MessageShowForm, &box};
  ui.handler.AddForm(&box);
  HudMsg_Show("!", "full");
  ui.Tick();
  EXPECT_TRUE(box.Visible);
  HudMsg_Show("?", "again");
  ui.Tick();
  EXPECT_EQ(box.TitleLabel->Caption, "?");
  EXPECT_EQ(box.TextLabel->Caption, "again");
  EXPECT_EQ(box.TextLabel->CaptionX, (210 - 5 * 8) / 2);  // centred in the window
  box.OkButton->DoLeftButtonDown(0, 0, 0);
  ui.Tick();
  EXPECT_FALSE(box.Visible);
}

// A text longer than the window is wide wraps inside it, and a short one is centred in it.
TEST(MessageShow, TextsStayInsideTheWindow) {
  test::HeadlessUi ui;
  test::InkFont font(ui.dxDraw);
  Tk_MessageShowForm box;
  test::ScopedGlobal<Tk_MessageShowForm> boxGuard{g_MessageShowForm, &box};
  ui.handler.AddForm(&box);
  for (int chars : {3, 40}) {
    HudMsg_Show(test::Ink_Chars(2), test::Ink_Chars(chars));
    ui.dxDraw.Surface().Fill(0);
    ui.Frame();
    const test::InkBox text = test::Ink_BoxOf(ui.dxDraw.Surface(), 0xAAA0);
    const test::InkBox title = test::Ink_BoxOf(ui.dxDraw.Surface(), 0xF800);
    ASSERT_GT(text.pixels, 0);
    EXPECT_TRUE(text.Inside(box.Left, box.Top, box.Left + box.Width, box.Top + box.Height)) << chars;
    EXPECT_TRUE(title.Inside(box.Left, box.Top, box.Left + box.Width, box.Top + box.Height));
    if (chars == 3) EXPECT_EQ(text.left - box.Left, box.Left + box.Width - text.right);
  }
}

}  // namespace
}  // namespace qel::message_show
