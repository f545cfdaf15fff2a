// The shared dialogs and the command buttons: answers, callbacks, modal mode and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_ui.h"
#include "support/run_frames.h"
#include "support/ui_fixtures.h"
#include "ui/add_button.h"
#include "ui/message_form.h"
#include "ui/modal_button.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"

namespace qel::test {
namespace {

// The origin is worked out anew for each text: 30 characters start at x 13, and 4 characters start
// at 93, which is 80 pixels further in. The same box is used twice, so a value left over from the
// long text would show up in the second check.
TEST(MessageFormTest, TextOriginCentresShortTexts) {
  HeadlessUi ui;
  Twb_MessageForm box;
  box.ShowText(std::string(30, 'x'));
  EXPECT_EQ(box.CaptionX, 13);
  EXPECT_EQ(box.CaptionY, 15);
  box.ShowText("abcd");
  EXPECT_EQ(box.CaptionX, 93);
}

// Pressing OK only starts the pressed period. The window, modal mode and the action all wait until
// it ends, somewhere between 300 and 340 on the RunFrames scale.
TEST(MessageFormTest, OkClosesAfterThePressedFrameThenRunsTheAction) {
  HeadlessUi ui;
  Twb_MessageForm box;
  ui.handler.AddForm(&box);
  int runs = 0;
  // The first action would add 100, so a result of 100 or 101 at the end would tell that the
  // replaced action still ran.
  box.ShowTextThen("first", [&] { runs += 100; });
  box.ShowTextThen("second", [&] { ++runs; });  // replaces the first action
  EXPECT_TRUE(ui.handler.Modal);
  ui.Tick();
  EXPECT_TRUE(box.Visible);
  box.OkButton->DoLeftButtonDown(0, 0, 0);
  RunFrames(ui, 300);
  EXPECT_TRUE(box.Visible);
  EXPECT_EQ(runs, 0);
  RunFrames(ui, 40);
  EXPECT_FALSE(box.Visible);
  EXPECT_FALSE(ui.handler.Modal);
  EXPECT_EQ(ui.handler.FocusedControl, nullptr);
  EXPECT_EQ(runs, 1);
  // Running on after the close shows that the action is used up by its first run.
  RunFrames(ui, 400);
  EXPECT_EQ(runs, 1);
}

// Pairs a fresh headless UI with one input dialog and a log for its answers. The form is declared
// after the UI, so it is destroyed first, while the handler it was added to still exists.
struct InputHarness {
  InputHarness() { ui.handler.AddForm(&form); }
  void Type(const std::string& bytes) {
    // The cast keeps bytes above 127 positive where char is signed. The bytes go straight to the
    // field and bypass the handler's focus routing.
    for (char c : bytes) form.Field->KeyPress(static_cast<std::uint8_t>(c));
  }
  void Enter() {
    std::uint16_t key = 13;
    form.Field->DoKeyDown(key, 0);
  }
  HeadlessUi ui;
  Twb_TextInputForm form;
  std::vector<std::string> log;
};

// Enter answers during the key press itself: the log and modal mode are checked without running a
// frame. An empty field answers false with -1, and "4x2" loses its letter in the field, so the
// callback gets 42.
TEST(TextInputFormTest, NumberAnswers) {
  struct Case {
    const char* name;
    std::string typed;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"digits", "123", "true 123"},
      {"empty acts as cancel", "", "false -1"},
      {"letters are refused by the field", "4x2", "true 42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputHarness h;
    h.form.AskNumber("how many", [&](bool ok, int n) { h.log.push_back((ok ? "true " : "false ") + std::to_string(n)); });
    EXPECT_TRUE(h.ui.handler.Modal);
    EXPECT_TRUE(h.form.Visible);
    EXPECT_EQ(h.ui.handler.FocusedControl, h.form.Field);
    h.Type(c.typed);
    h.Enter();
    // Comparing the whole log also proves that the callback ran exactly once.
    EXPECT_EQ(h.log, std::vector<std::string>{c.expected});
    EXPECT_FALSE(h.ui.handler.Modal);
  }
}

// Here the field takes letters and a minus sign, and the text is converted only when answered.
// Text that is no 32-bit number still answers true, with -1: "12a" gives "true -1 v9", while "-5"
// gives "true -5 v9". The 9 is the caller's own value, handed back unchanged. Unlike the plain
// number question, an empty field calls nothing.
TEST(TextInputFormTest, NumberExReadsAnyTextAsANumberAndCancelsSilently) {
  struct Case {
    const char* name;
    std::string typed;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"digits", "77", {"true 77 v9"}},
      {"digits then a letter", "12a", {"true -1 v9"}},
      {"too long for 32 bits", "99999999999", {"true -1 v9"}},
      {"negative", "-5", {"true -5 v9"}},
      {"empty is a cancel without callback", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputHarness h;
    h.form.AskNumberEx(9, "amount", [&](bool ok, int n, std::intptr_t v) {
      h.log.push_back((ok ? "true " : "false ") + std::to_string(n) + " v" + std::to_string(v));
    });
    h.Type(c.typed);
    h.form.OkButton->DoLeftButtonDown(0, 0, 0);
    EXPECT_EQ(h.log, c.expected);
    // Modal mode has to end for the empty answer too, although no callback tells the caller about
    // it.
    EXPECT_FALSE(h.ui.handler.Modal);
  }
}

// The log entries join the ok flag and the answer without a space, so "1500" reads as true and
// 500.
TEST(TextInputFormTest, PresetNumberAndTextAnswers) {
  InputHarness h;
  h.form.AskNumberPreset(500, "price", [&](bool ok, int n) { h.log.push_back(std::to_string(ok) + std::to_string(n)); });
  EXPECT_EQ(h.form.Field->GetText(), "500");
  h.form.OkButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(h.log, std::vector<std::string>{"1500"});

  InputHarness t;
  t.form.AskText("name", [&](bool ok, const std::string& s) { t.log.push_back(std::to_string(ok) + s); });
  t.form.OkButton->DoLeftButtonDown(0, 0, 0);  // empty text answers "0"
  // The first question has to close before the second one opens the same form.
  RunFrames(t.ui, 400);
  EXPECT_FALSE(t.form.Visible);
  t.form.AskText("name", [&](bool ok, const std::string& s) { t.log.push_back(std::to_string(ok) + s); });
  t.Type("abc");
  t.form.CancelButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(t.log, (std::vector<std::string>{"10", "0"}));
}

// A question may be asked with a null callback as long as it is not answered, as here. Of the 20
// typed bytes the last 4 are refused.
TEST(TextInputFormTest, FieldHoldsAtMostSixteenBytes) {
  InputHarness h;
  h.form.AskText("name", nullptr);
  h.Type(std::string(20, 'a'));
  EXPECT_EQ(h.form.Field->GetText().size(), 16u);
}

// Each kind of question hands its values back with the answer, but a text payload comes only with
// yes. In the log the flag and values are joined: "new 17" is yes with 7, "two 034" is no with 3
// and 4, and "text 0" is no with an empty payload.
TEST(OKCancelFormTest, AnswersCarryTheCallersValues) {
  HeadlessUi ui;
  Twb_OKCancelForm q;
  ui.handler.AddForm(&q);
  std::vector<std::string> log;
  q.Ask(1, "old", [&](bool yes, int a) { log.push_back("old " + std::to_string(yes) + std::to_string(a)); });
  // Asking again before an answer replaces both the question and its callback, so no "old" entry
  // may appear in the log.
  q.Ask(7, "new", [&](bool yes, int a) { log.push_back("new " + std::to_string(yes) + std::to_string(a)); });
  EXPECT_EQ(q.Question, "new");
  EXPECT_EQ(ui.handler.FocusedControl, q.YesButton);
  EXPECT_TRUE(ui.handler.Modal);
  q.YesButton->DoLeftButtonDown(0, 0, 0);
  // Modal mode ends with the press, while the window stays up until its frames have run.
  EXPECT_FALSE(ui.handler.Modal);
  RunFrames(ui, 400);
  EXPECT_FALSE(q.Visible);

  q.AskTwo(3, 4, "two", [&](bool yes, int a, int b) { log.push_back("two " + std::to_string(yes) + std::to_string(a) + std::to_string(b)); });
  q.NoButton->DoLeftButtonDown(0, 0, 0);
  RunFrames(ui, 400);
  q.AskWithText("payload", "text", [&](bool yes, const std::string& s) { log.push_back("text " + std::to_string(yes) + s); });
  q.NoButton->DoLeftButtonDown(0, 0, 0);
  RunFrames(ui, 400);
  q.AskWithText("payload", "text", [&](bool yes, const std::string& s) { log.push_back("text " + std::to_string(yes) + s); });
  q.YesButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"new 17", "two 034", "text 0", "text 1payload"}));
}

// The order is the reverse of the message box: OnClick runs inside the press, and only the hiding
// of the window waits for the pressed period. The last check makes sure that hiding does not click
// again.
TEST(CommandButtonTest, ModalButtonClicksAtOnceAndHidesItsWindowLater) {
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 10, 10, 100, 100};
  auto* button = new Twb_ModalButton(&window);
  ui.handler.AddForm(&window);
  window.SetVisible(true);
  int clicks = 0;
  button->OnClick = [&] { ++clicks; };
  button->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(clicks, 1);
  RunFrames(ui, 300);
  EXPECT_TRUE(window.Visible);
  RunFrames(ui, 40);
  EXPECT_FALSE(window.Visible);
  EXPECT_EQ(clicks, 1);
}

// After 100 the button still shows as pressed, and 20 more release it, so the period set here is
// used and not the longer one of the dialog buttons.
TEST(CommandButtonTest, AddButtonPassesItsValueAndKeepsItsOwnPeriod) {
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 10, 10, 100, 100};
  auto* button = new Tcs_AddButton(&window);
  ui.handler.AddForm(&window);
  window.SetVisible(true);
  button->Value = 42;
  button->PressedPeriod = 100;
  std::vector<int> got;
  button->OnClick = [&](int v) { got.push_back(v); };
  button->DoLeftButtonDown(0, 0, 0);
  button->DoLeftButtonDown(0, 0, 0);  // a press during the pressed period is not refused
  EXPECT_EQ(got, (std::vector<int>{42, 42}));
  RunFrames(ui, 100);
  EXPECT_EQ(button->State, 1);
  RunFrames(ui, 20);
  EXPECT_EQ(button->State, 0);
  button->Enabled = false;
  button->DoLeftButtonDown(0, 0, 0);
  // Still two values: a disabled button passes nothing on.
  EXPECT_EQ(got.size(), 2u);
}

}  // namespace
}  // namespace qel::test
