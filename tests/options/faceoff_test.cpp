// The appearance change: the look parts' ranges by sex, the face type resetting the parts, and the
// request with the used item and the eight look bytes.
#include <gtest/gtest.h>

#include <string>

#include "options/faceoff_form.h"
#include "panels/panel_fixtures.h"
#include "shell/own_request_scope.h"
#include "support/headless_ui.h"
#include "support/practice_items.h"
#include "ui/add_button.h"
#include "ui/button.h"
#include "ui/list_form.h"

namespace qel::test {
namespace {

// The base class supplies the role and the link that the tests read. The window is freed in the
// destructor's body, which runs before the members and the base are destroyed, so it goes while
// the UI still exists.
class Faceoff : public ::testing::Test, protected OwnRequestScope {
 protected:
  ~Faceoff() override { Faceoff_Free(); }
  // Sets the sex before the window opens and frees an earlier window, so each call starts from a
  // new one. The reference is good only until the next Open, Ok or Close.
  TK_FaceoffForm& Open(int kind) {
    role.Kind = static_cast<std::uint8_t>(kind);
    Faceoff_Free();
    TK_FaceoffForm::OpenForItem(TItemRec5{TK_FaceoffForm::kItem, 0, 1, 0}, 4);
    return *g_FaceoffForm;
  }
  HeadlessUi ui;
};

// Rows 1 to 6 have three values from the base, 0 to 2 for a man and 100 to 102 for a woman. Four
// steps would overshoot, so they prove the stop at each end. Row 7 ends at 17 for both sexes,
// without the base.
TEST_F(Faceoff, RowsStepWithinTheRangesOfTheSex) {
  struct Case {
    int kind;  // units digit odd: a man
    int base;
  };
  for (const Case c : {Case{11, 0}, Case{22, 100}}) {
    TK_FaceoffForm& f = Open(c.kind);
    EXPECT_EQ(f.Base, c.base);
    for (int row = 1; row <= 6; ++row) {
      const auto at = static_cast<std::size_t>(TK_FaceoffForm::LookByteOfRow(row));
      for (int k = 0; k < 4; ++k) f.StepUp(row);
      EXPECT_EQ(f.Look[at], c.base + 2) << row;
      EXPECT_FALSE(f.PlusButtons[static_cast<std::size_t>(row - 1)]->Enabled);
      for (int k = 0; k < 4; ++k) f.StepDown(row);
      EXPECT_EQ(f.Look[at], c.base) << row;
      EXPECT_FALSE(f.MinusButtons[static_cast<std::size_t>(row - 1)]->Enabled);
    }
    for (int k = 0; k < 20; ++k) f.StepUp(7);
    EXPECT_EQ(f.Look[7], 17);
  }
}

TEST_F(Faceoff, OpensShownWithTheBodyTypeListClosedAndTheDropButtonTogglesIt) {
  TK_FaceoffForm& f = Open(11);
  EXPECT_TRUE(f.Visible);
  EXPECT_FALSE(f.FaceList->Visible);
  f.DropButton->OnClick();
  EXPECT_TRUE(f.FaceList->Visible);
  f.DropButton->OnClick();
  EXPECT_FALSE(f.FaceList->Visible);
}

TEST_F(Faceoff, FaceTypeResetsThePartsAndSetsPartSeven) {
  struct Case {
    int kind;
    int seven;
    bool plusSeven;
  };
  // For kind 12 the face type puts part seven at 17, the end of its range, so its plus button must
  // be off; at 3 it stays on.
  for (const Case c : {Case{11, 3, true}, Case{12, 17, false}}) {
    TK_FaceoffForm& f = Open(c.kind);
    // Moves a part off its first value, to give the reset something to undo.
    f.StepUp(2);
    f.ChooseFaceType(3);
    EXPECT_EQ(f.Look[7], c.seven);
    EXPECT_EQ(f.Look[1], 3);
    EXPECT_EQ(f.Look[4], f.Base);
    EXPECT_EQ(f.PlusButtons[6]->Enabled, c.plusSeven);
  }
}

TEST_F(Faceoff, OkSendsTheItemAndTheLook) {
  TK_FaceoffForm& f = Open(13);
  f.ChooseFaceType(1);
  f.StepUp(1);
  f.StepUp(4);
  f.Ok();
  EXPECT_EQ(g_FaceoffForm, nullptr);
  const auto sent = link.Take();
  ASSERT_EQ(sent.size(), 1u);
  std::string bytes;
  // Unsigned, so that the byte 254 is printed as 254 and not as -2.
  for (unsigned char c : sent[0]) bytes += std::to_string(c) + " ";
  // 19/24, item 65082 with its bytes, slot 4, look bytes 0..7.
  EXPECT_EQ(bytes, "19 24 58 254 0 1 0 4 1 1 1 0 0 0 0 14 ");
  // Cancel sends nothing.
  Open(13).Close();
  EXPECT_TRUE(link.Take().empty());
  // The practice world spends the item, reports the change and gives the look back.
  PracticeItems world;
  std::uint32_t hp = 10;
  EXPECT_EQ(world.Receive(3, 1011, hp, 10, sent[0]), "appearance changed");
  const auto answers = world.TakeOutbox();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[1].second.payload, std::string("\x1F\x01\x01", 3));
  // Skips two leading bytes, five item bytes and the slot, which leaves the eight look bytes.
  // Before them stands 1011 as F3 03 00 00.
  EXPECT_EQ(answers[2].second.payload, std::string("\x1F\x02\xF3\x03\x00\x00", 6) + sent[0].substr(8));
}

}  // namespace
}  // namespace qel::test
