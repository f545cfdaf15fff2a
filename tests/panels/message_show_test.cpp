// The small message box: opened with a title and a text, a second message replaces both lines in
// place, OK hides it.
#include <gtest/gtest.h>

#include "panels/message_show_form.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"

namespace qel::message_show {
namespace {

TEST(MessageShow, OpensReplacesAndClosesWithOk) {
  test::HeadlessUi ui;
  Tk_MessageShowForm box;
  test::ScopedGlobal<Tk_MessageShowForm> boxGuard{g_MessageShowForm, &box};
  ui.handler.AddForm(&box);
  MessageShow_Open("!", "full");
  ui.Tick();
  EXPECT_TRUE(box.Visible);
  MessageShow_Open("?", "again");
  ui.Tick();
  EXPECT_EQ(box.TitleLabel->Caption, "?");
  EXPECT_EQ(box.TextLabel->Caption, "again");
  EXPECT_EQ(box.TextLabel->CaptionX, (384 - 5 * 8) / 2);  // centred
  box.OkButton->DoLeftButtonDown(0, 0, 0);
  ui.Tick();
  EXPECT_FALSE(box.Visible);
}

}  // namespace
}  // namespace qel::message_show
