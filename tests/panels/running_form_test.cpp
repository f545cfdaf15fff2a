// The prompt line: its two queues, the ticker on a fake clock, the time-outs and the answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"
#include "support/scoped_global.h"
#include "ui/button.h"
#include "ui/editor.h"

namespace qel::test {
namespace {

struct PromptHarness {
  PromptHarness() {
    ui.handler.AddForm(&prompt);
  }
  // Frames of 20 ms until the clock has moved by ms.
  void Run(std::uint32_t ms) {
    for (std::uint32_t t = 0; t < ms; t += 20) {
      ui.Tick(20);
      ui.Frame();
    }
  }
  HeadlessUi ui;
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> guard{g_RunningForm, &prompt};
};

TEST(PromptLineTest, Big5FitLengthKeepsCharactersWhole) {
  const std::string text = "AB\xA4\xA4" "C";
  EXPECT_EQ(Tk_RunningForm::Big5FitLength(text, 3), 2);
  EXPECT_EQ(Tk_RunningForm::Big5FitLength(text, 4), 4);
  EXPECT_EQ(Tk_RunningForm::Big5FitLength(text, 5), 0);
  EXPECT_EQ(Tk_RunningForm::Big5FitLength(text, 0), 0);
  EXPECT_EQ(Tk_RunningForm::Big5FitLength(text, 1), 1);
}

TEST(PromptLineTest, QueueCutsRepeatsAndLimits) {
  PromptHarness h;
  h.prompt.ShowMessage("", 0);
  EXPECT_TRUE(h.prompt.Lines.empty());
  h.prompt.ShowMessage(std::string(40, 'x'), 0);
  ASSERT_EQ(h.prompt.Lines.size(), 1u);
  EXPECT_EQ(Tk_RunningForm::Padded(h.prompt.Lines[0]), std::string(36, 'x') + "  ");
  EXPECT_EQ(h.prompt.Lines[0].Length, 36);
  // A cut never leaves the first half of a two-byte character at the end.
  h.prompt.ShowMessage(std::string(35, 'y') + "\xA4\xA4", 0);
  EXPECT_EQ(h.prompt.Lines.back().Text, std::string(35, 'y'));

  h.prompt.Lines.clear();
  h.prompt.ShowMessage("same", 0);
  h.prompt.ShowMessage("same", 0);
  h.prompt.ShowMessage("same", 2);
  h.prompt.ShowMessage("same", 2);
  EXPECT_EQ(h.prompt.Lines.size(), 3u);
  // Lines are compared as shown, padded with blanks: trailing blanks make no new line.
  h.prompt.ShowMessage("same   ", 0);
  h.prompt.ShowMessage("same x", 0);
  h.prompt.ShowMessage("same x" + std::string(40, ' '), 0);
  EXPECT_EQ(h.prompt.Lines.size(), 4u);

  h.prompt.Lines.clear();
  for (int i = 0; i < 29; ++i) h.prompt.ShowMessage("line" + std::to_string(i), 0);
  h.prompt.ShowMessage("ordinary", 0);
  EXPECT_EQ(h.prompt.Lines.size(), 29u);
  h.prompt.ShowMessage("other kind", 2);
  h.prompt.ShowMessage("other kind 2", 2);
  EXPECT_EQ(h.prompt.Lines.size(), 30u);
  EXPECT_EQ(h.prompt.Lines.back().Text, "other kind");
}

TEST(PromptLineTest, QueueingRaisesTheLineButKeepsTheTypingFocus) {
  PromptHarness h;
  Twb_Form other;
  Twb_Editor* editor = new Twb_Editor(&other);
  h.ui.handler.AddForm(&other);
  other.SetVisible(true);
  h.ui.handler.SetFocus(editor, false);
  h.prompt.ShowMessage("hello", 0);
  EXPECT_TRUE(h.prompt.Visible);
  EXPECT_EQ(h.ui.handler.FocusedControl, editor);
  h.ui.handler.RemoveForm(&other);
}

TEST(PromptLineTest, ASingleLineRevealsBlinksAndLeavesAfterFiveSeconds) {
  PromptHarness h;
  h.prompt.ShowMessage("abcdef", 0);
  h.Run(60);
  EXPECT_FALSE(h.prompt.ShownText().empty());
  EXPECT_LT(h.prompt.ShownText().size(), 6u);
  h.Run(400);
  EXPECT_EQ(h.prompt.ShownText(), Tk_RunningForm::Padded(h.prompt.Lines.front()));
  // Fully shown: the colour flips every 500 ms.
  bool before = h.prompt.Blinking();
  h.Run(520);
  EXPECT_NE(h.prompt.Blinking(), before);
  h.Run(3000);
  EXPECT_EQ(h.prompt.Lines.size(), 1u);
  h.Run(1100);
  EXPECT_TRUE(h.prompt.Lines.empty());
}

TEST(PromptLineTest, ASecondLineRollsTheFirstOutOnceItIsComplete) {
  PromptHarness h;
  h.prompt.ShowMessage("first", 0);
  h.prompt.ShowMessage("second", 0);
  // Two lines reveal two bytes a step; the roll-over takes another 19 steps.
  h.Run(1500);
  ASSERT_EQ(h.prompt.Lines.size(), 1u);
  EXPECT_EQ(h.prompt.Lines.front().Text, "second");
  EXPECT_EQ(h.prompt.ShownText(), Tk_RunningForm::Padded(h.prompt.Lines.front()));
}

// The longest lines read whole: in the outlined font, alone and while the next one rolls in, the
// text ends at x 773, inside the screen.
TEST(PromptLineTest, TheLongestLinesEndInsideTheScreen) {
  PromptHarness h;
  InkFont font(h.ui.dxDraw);
  h.prompt.ShowMessage(Ink_Chars(18), 0);
  h.prompt.ShowMessage(Ink_Chars(18), 0);
  int widest = 0;
  for (int frame = 0; frame < 120 && !h.prompt.Lines.empty(); ++frame) {
    h.ui.dxDraw.Surface().Fill(0);
    h.ui.Tick(20);
    h.ui.Frame();
    for (std::uint16_t colour : {std::uint16_t{0xFFE0}, std::uint16_t{0xF800}}) {
      const InkBox text = Ink_BoxOf(h.ui.dxDraw.Surface(), colour);
      if (text.pixels == 0) continue;
      EXPECT_LE(text.right, h.prompt.Left + Tk_RunningForm::kTextEnd) << "frame " << frame;
      EXPECT_LE(text.right, 773) << "frame " << frame;
      widest = std::max(widest, text.Width());
    }
  }
  // Some frame showed a whole line: 18 characters of 18 pixels, the last one's 16 drawn.
  EXPECT_EQ(widest, 17 * 18 + 16);
}

TEST(PromptLineTest, AnswersReachTheirCallbacksOnceWithTheirPayloads) {
  PromptHarness h;
  std::vector<std::string> calls;
  h.prompt.AskWithText("join?", "team", [&](bool yes, const std::string& p) {
    calls.push_back(std::string(yes ? "yes " : "no ") + p);
  }, 0);
  h.prompt.AskWithValue("trade?", 42, [&](bool yes, std::int32_t v) {
    calls.push_back(std::string(yes ? "yes " : "no ") + std::to_string(v));
  }, 0);
  h.prompt.AskWithValue("trade?", 43, [&](bool, std::int32_t) { calls.push_back("repeat"); }, 0);
  ASSERT_EQ(h.prompt.QuestionCount(), 2);
  h.Run(100);
  EXPECT_TRUE(h.prompt.YesButton->Visible);
  h.prompt.YesClick();
  EXPECT_EQ(calls, (std::vector<std::string>{"yes team"}));
  // The next question has 20 seconds left, not 30.
  h.Run(19900);
  EXPECT_EQ(h.prompt.QuestionCount(), 1);
  h.Run(200);
  EXPECT_EQ(h.prompt.QuestionCount(), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"yes team", "no 42"}));
}

TEST(PromptLineTest, TimeOutAndCloseAllAnswerEveryQuestionNoInOrder) {
  PromptHarness h;
  std::vector<int> order;
  for (int i = 0; i < 3; ++i)
    h.prompt.AskWithValue("q" + std::to_string(i), i, [&](bool yes, std::int32_t v) {
      EXPECT_FALSE(yes);
      order.push_back(v);
    }, 0);
  h.Run(29980);
  EXPECT_EQ(h.prompt.QuestionCount(), 3);
  h.Run(40);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));

  order.clear();
  h.prompt.AskWithValue("a", 7, [&](bool, std::int32_t v) { order.push_back(v); }, 0);
  h.prompt.AskWithValue("b", 8, [&](bool, std::int32_t v) { order.push_back(v); }, 0);
  h.ui.handler.CloseOrdinaryWindows();
  EXPECT_EQ(order, (std::vector<int>{7, 8}));
  EXPECT_EQ(h.prompt.QuestionCount(), 0);
}

TEST(PromptLineTest, ButtonStylesAndTheClickedButton) {
  PromptHarness h;
  h.prompt.AskWithText("wide?", "", nullptr, 1);
  EXPECT_EQ(h.prompt.YesButton->Left, h.prompt.Width - 220);
  EXPECT_EQ(h.prompt.YesButton->Width, 59);
  // The value question keeps the wide buttons where they are while widening the box.
  h.prompt.AskWithValue("value?", 1, nullptr, 1);
  EXPECT_EQ(h.prompt.YesButton->Left, h.prompt.Width - 220);
  h.prompt.Questions.clear();
  std::vector<std::uint16_t> opaque(50 * 20, 0xFFFF);
  h.ui.UsePictures({{"Btn_yes5", 50, 20, opaque}, {"Btn_no5", 50, 20, opaque}});
  bool answer = true;
  h.prompt.AskWithText("small?", "", [&](bool yes, const std::string&) { answer = yes; }, 0);
  EXPECT_EQ(h.prompt.NoButton->Left, h.prompt.Width - 67);
  h.Run(40);
  // The no button lies just above the window at x = width - 67.
  h.ui.ClickAt(470 + 360 - 67 + 5, 450 - 21 + 5);
  EXPECT_FALSE(answer);
  EXPECT_EQ(h.prompt.QuestionCount(), 0);
}

}  // namespace
}  // namespace qel::test
