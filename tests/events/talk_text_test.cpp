#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game_clock.h"
#include "events/ask_question_form.h"
#include "events/npc_talk_form.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"

namespace qel {
namespace {

constexpr std::uint16_t kGround = 0x1234;
constexpr std::uint16_t kWhite = 0xFFFF, kDark = 0x0841, kYellow = 0xFFE0, kRed = 0xF800;

// The talk window's rows, 40 bytes of Big5 each, lie side by side on rows 21 pixels apart from
// (143, 29) of the window, and the speaker's name on one line beside the portrait: all inside the
// window's 484 x 330 at (150, 50).
TEST(TalkText, LongBig5RowsStayInTheirRowsInsideTheWindow) {
  test::HeadlessUi ui;
  test::InkFont font(ui.dxDraw);
  Tok_NpcTalkForm talk;
  talk.textLines = {test::Ink_Chars(20), test::Ink_Chars(20), test::Ink_Chars(7)};
  talk.speakerName = test::Ink_Chars(5);
  ui.dxDraw.Surface().Fill(kGround);
  talk.DrawTalkText();

  const test::InkBox rows = test::Ink_BoxOf(ui.dxDraw.Surface(), kWhite);
  EXPECT_EQ(rows.left, 150 + 143);
  EXPECT_EQ(rows.top, 50 + 29);
  EXPECT_EQ(rows.Width(), 20 * 16);
  EXPECT_EQ(rows.Height(), 2 * 21 + 15);
  EXPECT_EQ(rows.pixels, (20 + 20 + 7) * 16 * 15);
  const test::InkBox name = test::Ink_BoxOf(ui.dxDraw.Surface(), kDark);
  EXPECT_EQ(name.Width(), 5 * 16);
  EXPECT_EQ(name.Height(), 15);
  for (const test::InkBox& box : {rows, name}) EXPECT_TRUE(box.Inside(150, 50, 150 + 484, 50 + 330));
}

// The quiz draws its question rows where the talk window draws its text, and its two counter
// lines with their numbers as two lines under the portrait, each on one line.
TEST(TalkText, TheQuizQuestionAndCountersStayOnTheirLines) {
  test::HeadlessUi ui;
  test::InkFont font(ui.dxDraw);
  Tok_ask_question_Form quiz;
  quiz.questionLines = {test::Ink_Chars(20), test::Ink_Chars(20), test::Ink_Chars(20)};
  quiz.quizMasterName = test::Ink_Chars(2);
  quiz.asked = 3;
  quiz.rightCount = 1;
  quiz.wrongCount = 1;
  quiz.questionTime = GameClock::Now();
  ui.dxDraw.Surface().Fill(kGround);
  quiz.DrawTexts();

  const test::InkBox question = test::Ink_BoxOf(ui.dxDraw.Surface(), kWhite);
  EXPECT_EQ(question.left, 150 + 143);
  EXPECT_EQ(question.top, 50 + 29);
  EXPECT_EQ(question.Width(), 320);
  EXPECT_EQ(question.Height(), 2 * 21 + 15);
  // The answers' labels start at y 180 of the window: the question stays above them.
  EXPECT_LT(question.bottom, 50 + 180);
  const test::InkBox counters = test::Ink_BoxOf(ui.dxDraw.Surface(), kYellow);
  EXPECT_EQ(counters.top, 50 + 165);
  EXPECT_EQ(counters.Height(), 20 + 15);
  const test::InkBox numbers = test::Ink_BoxOf(ui.dxDraw.Surface(), kRed);
  EXPECT_EQ(numbers.top, 50 + 165);
  EXPECT_EQ(numbers.Height(), 20 + 15);
  EXPECT_EQ(numbers.left, 150 + 41);
  const test::InkBox name = test::Ink_BoxOf(ui.dxDraw.Surface(), kDark);
  EXPECT_EQ(name.Height(), 15);
  for (const test::InkBox& box : {question, counters, numbers, name}) {
    EXPECT_GT(box.pixels, 0);
    EXPECT_TRUE(box.Inside(150, 50, 150 + 484, 50 + 330));
  }
}

}  // namespace
}  // namespace qel
