// The multi-line text box: wrapping, typing and editing keys, wheel, limit and read-only rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "support/fixture_values.h"
#include "support/headless_ui.h"
#include "support/ui_fixtures.h"
#include "ui/memo.h"
#include "ui/message_form.h"

namespace qel::test {
namespace {

// Drives a Ti_Memo inside a headless window manager and checks its text, wrapped lines, caret and
// scroll position after each scenario. MemoHarness builds the window and gives the memo focus; its
// Run method turns a short script into key presses and typed bytes, with a frame after every step
// so that the wrapping is current before the next one. The tables feed scripts or whole texts
// through a fresh harness per case, while the later tests cover limits, refusals, the wheel and
// the clipboard. CaretRow counts from the first visible line, so it must be read together with
// FirstLine.
constexpr char kCR = 13;

// A registered window holding a memo with line width 10 (88 pixels) and three visible rows.
struct MemoHarness {
  MemoHarness() {
    ui.handler.AddForm(&window);
    window.SetVisible(true);
    memo->SetBounds(0, 0, 88, 58);
    // KeyChar reaches the memo only through this focus; Run does not need it, since it calls the
    // memo directly.
    ui.handler.SetFocus(memo, false);
  }
  // A drawn frame re-wraps the whole text, as the memo does every frame.
  void Frame() { ui.Frame(); }
  // Runs a script: plain bytes are typed; {NAME} presses a key. A frame follows every step.
  void Run(const std::string& script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
      if (script[i] == '{') {
        // A script must close each brace it opens, because reading resumes just after the closing
        // one found here.
        std::size_t end = script.find('}', i);
        std::string name = script.substr(i + 1, end - i - 1);
        // A name that is not in this list presses key 0, so a new key needs its own entry before a
        // script can use it.
        std::uint16_t key = name == "BS"      ? 8
                            : name == "ENTER" ? 13
                            : name == "END"   ? 35
                            : name == "HOME"  ? 36
                            : name == "LEFT"  ? 37
                            : name == "UP"    ? 38
                            : name == "RIGHT" ? 39
                            : name == "DOWN"  ? 40
                            : name == "DEL"   ? 46
                                              : 0;
        memo->DoKeyDown(key, 0);
        i = end;
      } else {
        memo->KeyPress(static_cast<std::uint8_t>(script[i]));
      }
      // Without this frame the next key would act on lines wrapped before the last edit.
      Frame();
    }
  }

  // Members are built in this order and destroyed in reverse: the manager outlives the window
  // registered with it, and the window exists before the memo takes it as parent.
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 100, 100, 300, 300};
  Ti_Memo* memo = new Ti_Memo(&window);
};

// The expected column counts bytes, so one two-byte character moves the caret by 2. The expected
// row is relative to the first visible line.
struct EditCase {
  const char* name;
  std::string script;
  std::string text;
  int row;
  int column;
  int first;
};

TEST(MemoTest, TypingAndKeysAsTable) {
  const std::vector<EditCase> cases = {
      {"typed", "abc", "abc", 0, 3, 0},
      {"past the line width the caret goes down with the character", "abcdefghijk", "abcdefghijk", 1, 1, 0},
      {"enter splits", "ab{ENTER}cd", "ab\rcd", 1, 2, 0},
      {"backspace at column 0 joins", "ab{ENTER}cd{HOME}{BS}", "abcd", 0, 2, 0},
      {"left then insert", "ab{LEFT}x", "axb", 0, 2, 0},
      {"home then insert at the start", "ab{HOME}x", "xab", 0, 1, 0},
      {"two-byte character typed as two bytes", kZhong + "a", kZhong + "a", 0, 3, 0},
      {"backspace removes both bytes", kZhong + kWen + "{BS}", kZhong, 0, 2, 0},
      {"left and right step over both bytes", kZhong + kWen + "{LEFT}{LEFT}{RIGHT}", kZhong + kWen, 0, 2, 0},
      {"typing at the start of a two-byte text", kZhong + "{HOME}x", "x" + kZhong, 0, 1, 0},
      {"delete takes the character after the caret", kZhong + "a{HOME}{DEL}", "a", 0, 0, 0},
      {"backspace at the very start does nothing", "{BS}{BS}", "", 0, 0, 0},
      {"enter past the last visible row scrolls", "a{ENTER}b{ENTER}c{ENTER}d", "a\rb\rc\rd", 2, 1, 1},
      {"up keeps a column that fits", "abcd{ENTER}ab{UP}", "abcd\rab", 0, 2, 0},
      {"down shortens the column to the line", "abcd{ENTER}ab{UP}{END}{DOWN}", "abcd\rab", 1, 2, 0},
      {"down stops at the last line", "ab{DOWN}{DOWN}", "ab", 0, 2, 0},
      {"up at the top scrolls back", "a{ENTER}b{ENTER}c{ENTER}d{UP}{UP}{UP}", "a\rb\rc\rd", 0, 1, 0},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoHarness h;
    h.Run(c.script);
    EXPECT_EQ(h.memo->WholeText, c.text);
    EXPECT_EQ(h.memo->CaretRow, c.row);
    EXPECT_EQ(h.memo->CaretColumn, c.column);
    EXPECT_EQ(h.memo->FirstLine, c.first);
  }
}

// Mode 1 quotes the text with a leading mark on each line, and mode 2 keeps the empty line after a
// final CR. Width is in bytes, and 0 turns cutting off.
struct WrapCase {
  const char* name;
  std::string text;
  int width;
  int mode;
  std::vector<std::string> lines;
};

TEST(MemoTest, WrappingAsTable) {
  const std::vector<WrapCase> cases = {
      {"lines at CR", "ab\rcd", 10, 0, {"ab", "cd"}},
      {"long line cut at the width", "abcdefghijkl", 5, 0, {"abcde", "fghij", "kl"}},
      {"a two-byte character is never split", "abcd" + kZhong + "ef", 5, 0, {"abcd", kZhong + "ef"}},
      {"the cut swallows a CR right after it", "abcde\rfg", 5, 0, {"abcde", "fg"}},
      {"mode 2 keeps an empty line after a final CR", "ab\r", 10, 2, {"ab", ""}},
      {"width 1 still moves on by whole characters", kZhong + "a", 1, 0, {kZhong, "a"}},
      {"width 0 breaks only at CR", "abcdefgh\rij", 0, 0, {"abcdefgh", "ij"}},
      {"quoting a short text", "abc", 10, 1, {">abc", ""}},
      {"quoting a long line leaves room for the mark", "abcdefgh\r", 5, 1, {">abcd", ">efg", ">h", ""}},
      {"quoting with width 1 still ends", "abc", 1, 1, {">a", ">b", ">c", ""}},
      {"quoting never splits a character", "a" + kZhong + "bcd\r", 4, 1, {">a", ">" + kZhong, ">bcd", ""}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    MemoHarness h;
    // The width is set before the text so that SetText already wraps with it; no frame is run
    // here.
    h.memo->SetLineWidth(c.width);
    h.memo->SetText(c.text, c.mode);
    EXPECT_EQ(h.memo->Lines, c.lines);
    EXPECT_EQ(h.memo->LineCount, static_cast<int>(c.lines.size()));
  }
}

// Quoting ends the text with a CR, which adds one empty line after the last quoted one; the caret
// lands there.
TEST(MemoTest, QuotingRebuildsTheWholeTextAndShowsItsEnd) {
  MemoHarness h;
  h.memo->SetText("abc", 1);
  EXPECT_EQ(h.memo->WholeText, ">abc" + std::string(1, kCR));
  EXPECT_EQ(h.memo->CaretRow, 1);
  EXPECT_EQ(h.memo->FirstLine, 0);
  // Many quoted lines: the view goes to the end.
  h.memo->SetText("a\rb\rc\rd\re", 1);
  // Five quoted lines and the empty one make 6. The last three fill the rows, so the view starts
  // at 6 - 3 = 3 and the caret is on row 2.
  EXPECT_EQ(h.memo->Lines.size(), 6u);
  EXPECT_EQ(h.memo->FirstLine, 3);
  EXPECT_EQ(h.memo->CaretRow, 2);
}

TEST(MemoTest, LimitRefusesWithTheMessageAndOneMeansNone) {
  MemoHarness h;
  Twb_MessageForm box;
  ScopedGlobal<Twb_MessageForm> boxGuard{g_MessageForm, &box};
  // A width of 80 keeps these texts on one line, so wrapping plays no part in the limit.
  h.memo->SetLineWidth(80);
  h.memo->MaxLength = 6;
  h.Run("abcdef");
  EXPECT_EQ(h.memo->WholeText, "abcdef");
  h.Run("g");
  EXPECT_EQ(h.memo->WholeText, "abcdef");
  EXPECT_EQ(box.Caption, "\xa4\xba\xae\x65\xa6\x72\xbc\xc6\xb6\x57\xa5\x58\xa4\x57\xad\xad(6)");
  EXPECT_TRUE(h.ui.handler.Modal);

  // MaxLength keeps its initial value here, and 70 characters still go in.
  MemoHarness unlimited;
  unlimited.memo->SetLineWidth(80);
  unlimited.Run(std::string(70, 'x'));
  EXPECT_EQ(unlimited.memo->WholeText.size(), 70u);
  EXPECT_FALSE(unlimited.memo->IsFull());
}

TEST(MemoTest, ReadOnlyAndDigitsOnlyAndRefusedEnter) {
  MemoHarness h;
  h.memo->SetText("ab", 0);
  h.Frame();
  h.memo->ReadOnly = 1;
  std::vector<std::uint16_t> keys;
  h.memo->OnKey = [&](std::uint16_t k) { keys.push_back(k); };
  // Typing and the editing keys are refused without a call to OnKey; END moves the caret only, so
  // it alone is reported.
  h.Run("x{END}{BS}{DEL}{ENTER}");
  EXPECT_EQ(h.memo->WholeText, "ab");
  EXPECT_EQ(keys, std::vector<std::uint16_t>{35});

  MemoHarness digits;
  digits.memo->SetDigitsOnly(true);
  // Both bytes of the two-byte character must be dropped, not just the first.
  digits.Run("1a2" + kZhong + "3");
  EXPECT_EQ(digits.memo->WholeText, "123");

  MemoHarness noEnter;
  noEnter.memo->EnterRefused = 1;
  noEnter.Run("a{ENTER}b");
  EXPECT_EQ(noEnter.memo->WholeText, "ab");
}

TEST(MemoTest, WheelStopsWhenTheLastLineSitsOnTheLastRow) {
  MemoHarness h;
  int downs = 0, ups = 0;
  h.memo->OnScrollDown = [&] { ++downs; };
  h.memo->OnScrollUp = [&] { ++ups; };
  for (int i = 0; i < 6; ++i) h.memo->AddLine("line" + std::to_string(i));
  h.Frame();
  bool handled = false;
  for (int i = 0; i < 10; ++i) h.memo->DoMouseWheelDown(0, {}, handled);
  // Six lines and the empty line after the last CR; rows 0..2: line 6 on row 2.
  EXPECT_EQ(h.memo->FirstLine, 4);
  // The callback runs for a turn that really scrolls: ten turns, four steps, four calls.
  EXPECT_EQ(downs, 4);
  for (int i = 0; i < 10; ++i) h.memo->DoMouseWheelUp(0, {}, handled);
  EXPECT_EQ(h.memo->FirstLine, 0);
  EXPECT_EQ(ups, 4);
}

// Stands in for the system clipboard, so the test can set what is pasted and read what was copied.
class MemoClipboard : public ClipboardSink {
 public:
  std::string GetText() override { return text; }
  void SetText(std::string_view t) override { text = std::string(t); }
  std::string text;
};

TEST(MemoTest, ClipboardKeysReplaceAndCopyTheWholeText) {
  MemoClipboard clip;
  ClipboardSink* previous = Clipboard_SetSink(&clip);
  MemoHarness h;
  h.memo->ClipboardOn = 1;
  h.memo->MaxLength = 5;
  // Without CR LF this is 4 bytes plus a two-byte character. Taking that too would make 6, over
  // the limit of 5, and half of it would be a broken character.
  clip.text = "ab\r\ncd" + kZhong;
  std::uint16_t paste = 50;
  h.memo->DoKeyDown(paste, 4);
  // CR LF pairs dropped; five bytes at most, the two-byte character left out whole.
  EXPECT_EQ(h.memo->WholeText, "abcd");
  h.Frame();
  std::uint16_t copy = 49;
  h.memo->DoKeyDown(copy, 4);
  EXPECT_EQ(clip.text, "abcd");
  // Ctrl with Shift held still copies and pastes (the Ctrl bit counts); Shift alone does not.
  clip.text = "xy";
  h.memo->DoKeyDown(paste, 4 | 1);
  EXPECT_EQ(h.memo->WholeText, "xy");
  h.memo->DoKeyDown(paste, 1);
  EXPECT_EQ(h.memo->WholeText, "xy");
  // Emptied first, so that the text found below can only come from the copy.
  clip.text.clear();
  h.memo->DoKeyDown(copy, 4 | 1);
  EXPECT_EQ(clip.text, "xy");
  // The sink is a local object, so the previous one goes back before it is destroyed.
  Clipboard_SetSink(previous);
}

TEST(MemoTest, TypedCharactersArriveThroughTheWindowManager) {
  MemoHarness h;
  h.ui.handler.KeyChar('h');
  h.ui.handler.KeyChar('i');
  EXPECT_EQ(h.memo->WholeText, "hi");
}

}  // namespace
}  // namespace qel::test
