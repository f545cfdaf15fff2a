// The rations and medicine confirmation: what it shows, OK sends the making, cancel nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_ui.h"
#include "ui/button.h"
#include "warprep/materiel_question.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

// Drives the question through its global form twice, once per kind, firing the button handlers
// directly and reading the captured link after each to see what was sent.
TEST(MaterielQuestion, OkSendsTheMakingAndCancelSendsNothing) {
  test::HeadlessUi ui;
  test::WorldScope w;
  MaterielQuestion_Open(1, 450);
  ASSERT_NE(g_WarOkCancelForm, nullptr);
  EXPECT_TRUE(g_WarOkCancelForm->Visible);
  EXPECT_TRUE(ui.handler.Modal);
  EXPECT_EQ(g_WarOkCancelForm->Lines[2].Text, "\xB1N\xB7|\xB1o\xA8\xEC" "450\xADx\xC2\xB3");  // 將會得到450軍糧
  Fire(g_WarOkCancelForm->OkButton->OnClick);
  EXPECT_EQ(g_WarOkCancelForm, nullptr);
  EXPECT_FALSE(ui.handler.Modal);
  // The whole message is the two bytes 45 and 8, so the amount 450 is shown but not sent. Taking
  // it also empties the link for the cancel check below.
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{std::string("\x2D\x08", 2)});

  MaterielQuestion_Open(2, 4);
  EXPECT_EQ(g_WarOkCancelForm->Lines[2].Text, "\xB1N\xB7|\xB1o\xA8\xEC" "4\xC3\xC4\xAB~");  // 將會得到4藥品
  Fire(g_WarOkCancelForm->CancelButton->OnClick);
  EXPECT_TRUE(w.link.Take().empty());
  // Nothing above checks that cancel closes the form, so it is released here while ui still
  // exists.
  MaterielQuestion_Free();
}

}  // namespace
}  // namespace qel
