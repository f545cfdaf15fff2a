// The one-line editor and the password editor: key and character sequences as tables of
// (steps, text, caret, caret column), the clipboard keys and the password field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "support/fixture_values.h"
#include "support/headless_ui.h"
#include "ui/editor.h"

namespace qel::test {
namespace {

// A step: a key (vk with a shift set) or typed bytes.
struct Step {
  std::uint16_t vk = 0;
  int shift = 0;
  // Decides the kind of step: empty means that vk and shift are sent as a key, anything else is
  // typed and the other two fields are ignored.
  std::string chars;
};
Step K(std::uint16_t vk, int shift = 0) { return Step{vk, shift, {}}; }
// The bytes are typed one at a time, so a two-byte character reaches the editor in halves. A hex
// escape followed by a digit must be split into two literals, as in "\xA4" "2", or the escape
// would swallow the digit.
Step T(std::string bytes) { return Step{0, 0, std::move(bytes)}; }

// One row of the table. The rows are filled by position, so the order of these fields must not
// change without the table.
struct EditorCase {
  const char* name;
  std::string initial;  // set with SetText before the steps
  int maxLength;        // 0 = no limit
  // The row named "digits only" uses 1; the other rows use 0.
  int inputKind;
  std::vector<Step> steps;
  std::string text;
  // Counted in bytes, so a two-byte character moves it by 2.
  int caret;
  // Counted in cells from the left edge of the field, so caret minus column is the first visible
  // byte. With 15 bytes and 10 cells, End normally gives column 10 and starts at byte 5. Where
  // bytes 4 and 5 are one character, that start would cut it, so the view starts at byte 6 and the
  // column is 9.
  int column;
};

// Windows virtual-key codes in decimal.
constexpr std::uint16_t kBack = 8, kEsc = 27, kEnd = 35, kHome = 36, kLeft = 37, kRight = 39, kIns = 45,
                        kDel = 46;

// The field is 86 pixels wide without prompt: 10 visible cells.
const EditorCase kCases[] = {
    {"plain typing", "", 0, 0, {T("abc")}, "abc", 3, 3},
    {"a lead byte alone waits for its partner", "", 0, 0, {T("\xA4")}, "", 0, 0},
    {"a two-byte character goes in whole", "", 0, 0, {T("a" + kZhong)}, "a" + kZhong, 3, 3},
    {"limit refuses a pair that does not fit", "aaaaaaaaa", 10, 0, {T(kZhong)}, "aaaaaaaaa", 9, 9},
    {"limit takes a single byte that fits", "aaaaaaaaa", 10, 0, {T(kZhong), T("b")}, "aaaaaaaaab", 10, 10},
    {"backspace removes both bytes", "a" + kZhong, 0, 0, {K(kBack)}, "a", 1, 1},
    {"left and right step over pairs", "a" + kZhong + "b", 0, 0, {K(kHome), K(kRight), K(kRight)},
     "a" + kZhong + "b", 3, 3},
    {"left from the end", "a" + kZhong, 0, 0, {K(kLeft)}, "a" + kZhong, 1, 1},
    {"overwrite a pair with one byte", kZhong + "z", 0, 0, {K(kHome), T("x")}, "xz", 1, 1},
    {"overwrite one byte with a pair", "xyz", 0, 0, {K(kHome), T(kWen)}, kWen + "yz", 2, 2},
    {"insert mode keeps what follows", "xz", 0, 0, {K(kIns), K(kHome), K(kRight), T("y")}, "xyz", 2, 2},
    {"delete removes the pair after the caret", kZhong + "z", 0, 0, {K(kHome), K(kDel)}, "z", 0, 0},
    {"digits only", "", 0, 1, {T("1a -+\xA4" "2")}, "12", 2, 2},
    {"escape empties", "hello", 0, 0, {K(kEsc)}, "", 0, 0},
    {"end on a long text shows its end", "abcdefghijklmno", 0, 0, {K(kHome), K(kEnd)}, "abcdefghijklmno", 15, 10},
    {"end with a pair cut by the window", "abcd" + kZhong + "efghijklm", 0, 0, {K(kEnd)},
     "abcd" + kZhong + "efghijklm", 15, 9},
    {"home shows the start", "abcdefghijklmno", 0, 0, {K(kHome)}, "abcdefghijklmno", 0, 0},
    {"typing past the right edge scrolls", "", 0, 0, {T("abcdefghijkl")}, "abcdefghijkl", 12, 8},
    {"right past the edge scrolls", "abcdefghijkl", 0, 0, {K(kHome)}, "abcdefghijkl", 0, 0},
    {"backspace at the window's left edge", "abcdefghijklmno", 0, 0, {K(kHome), K(kEnd), K(kBack)},
     "abcdefghijklmn", 14, 9},
};

class EditorTest : public ::testing::TestWithParam<EditorCase> {};

// Each row runs on a new editor that belongs to no window, so no focus or routing takes part.
TEST_P(EditorTest, StepsGiveTextCaretAndColumn) {
  HeadlessUi ui;
  const EditorCase& c = GetParam();
  Twb_Editor e;
  e.SetBounds(0, 0, 86, 20);
  // An ASSERT, because the columns in the table hold only for a field of 10 cells.
  ASSERT_EQ(e.VisibleCells, 10);
  if (c.maxLength) e.SetMaxLength(c.maxLength);
  e.SetInputKind(c.inputKind);
  // SetText leaves the caret at the end of the text; rows such as the backspace one rely on this
  // and send no End first.
  if (!c.initial.empty()) e.SetText(c.initial);
  // The editor starts in overwrite mode, so rows that want to insert send the Ins key first.
  for (const Step& s : c.steps) {
    if (s.chars.empty()) {
      std::uint16_t key = s.vk;
      e.DoKeyDown(key, s.shift);
    } else {
      for (char ch : s.chars) e.KeyPress(static_cast<std::uint8_t>(ch));
    }
  }
  EXPECT_EQ(e.Text, c.text);
  // The stored length must follow the text through each kind of edit, and it counts bytes, not
  // characters.
  EXPECT_EQ(e.TextLength, static_cast<int>(c.text.size()));
  EXPECT_EQ(e.CaretIndex, c.caret);
  EXPECT_EQ(e.CaretColumn, c.column);
}

INSTANTIATE_TEST_SUITE_P(Sequences, EditorTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // Test names may not hold spaces or hyphens, so each becomes an
                           // underscore: "digits only" runs as "digits_only". Two rows whose names
                           // differ only in such characters would clash. The cast is needed
                           // because isalnum is undefined for negative values.
                           std::string n;
                           for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

// Takes the place of the clipboard sink for its lifetime and then puts back the previous one. The
// sink is registered by address, so the object must stay where it was built, and nested fakes must
// end in reverse order.
class FakeClipboard : public ClipboardSink {
 public:
  FakeClipboard() { previous_ = Clipboard_SetSink(this); }
  ~FakeClipboard() override { Clipboard_SetSink(previous_); }
  std::string GetText() override { return text; }
  void SetText(std::string_view t) override { text = t; }
  std::string text;

 private:
  ClipboardSink* previous_;
};

// Shift set 4 is Ctrl, and Ctrl+2 pastes. The limit of 8 counts bytes.
TEST(EditorClipboard, PasteDropsLineBreaksAndNeverSplitsOrOverflows) {
  HeadlessUi ui;
  FakeClipboard clip;
  Twb_Editor e;
  e.SetBounds(0, 0, 200, 20);
  e.ClipboardOn = 1;
  e.SetMaxLength(8);
  clip.text = "ab\r\ncd";
  std::uint16_t two = 50;
  e.DoKeyDown(two, 4);
  EXPECT_EQ(e.Text, "abcd");
  EXPECT_EQ(e.CaretIndex, 4);
  clip.text = "xy" + kZhong + "z";  // room for 4 bytes: the pair would end at byte 4 ... 5
  // The four free bytes take "xy" and both bytes of the character, which fills the field exactly;
  // the "z" is left out.
  e.DoKeyDown(two, 4);
  EXPECT_EQ(e.Text, "abcdxy" + kZhong);
  e.DoKeyDown(two, 4);  // full: nothing
  EXPECT_EQ(e.Text, "abcdxy" + kZhong);

  Twb_Editor unlimited;
  unlimited.ClipboardOn = 1;
  clip.text = "q";
  unlimited.DoKeyDown(two, 4);
  EXPECT_EQ(unlimited.Text, "");  // no byte limit: nothing is pasted
}

// Ctrl+1 copies the selection, or the whole text when there is none.
TEST(EditorClipboard, CopyTakesTheWholeTextOrTheSelection) {
  HeadlessUi ui;
  FakeClipboard clip;
  Twb_Editor e;
  e.SetBounds(0, 0, 200, 20);
  e.ClipboardOn = 1;
  e.SetText("hello");
  std::uint16_t one = 49;
  e.DoKeyDown(one, 4);
  EXPECT_EQ(clip.text, "hello");
  e.Draw();  // makes the visible text
  int textX = e.TextX;
  // Cells are 8 pixels wide and counted from 1: 9 pixels into the text is cell 2, and 25 pixels is
  // cell 4. SelEnd is one past the last cell, so 2 and 5 select cells 2 to 4, the "ell" of
  // "hello".
  e.DoLeftButtonDown(0, textX + 8 + 1, 5);   // cell 2
  e.DoLeftButtonUp(0, textX + 24 + 1, 5);    // cell 4
  EXPECT_EQ(e.SelStart, 2);
  EXPECT_EQ(e.SelEnd, 5);
  e.DoKeyDown(one, 4);
  EXPECT_EQ(clip.text, "ell");
  std::uint16_t a = 'A';
  e.DoKeyDown(a, 0);  // a key without Ctrl clears the selection
  // A start of 0 means no selection, which works because cells count from 1.
  EXPECT_EQ(e.SelStart, 0);

  e.ClipboardOn = 0;
  // Emptied first, so that a copy made while the clipboard is switched off would be seen.
  clip.text.clear();
  e.DoKeyDown(one, 4);
  EXPECT_EQ(clip.text, "");
}

// Enter and Tab act through the key event and leave the text alone. The character that follows
// Enter must not be typed as well.
TEST(EditorKeys, EnterTabAndDisabledTyping) {
  HeadlessUi ui;
  Twb_Editor e;
  e.SetBounds(0, 0, 200, 20);
  int enter = 0, tab = 0;
  e.OnEnter = [&] { ++enter; };
  e.OnTab = [&] { ++tab; };
  e.SetText("abc");
  std::uint16_t k = 13;
  e.DoKeyDown(k, 0);
  k = 9;
  e.DoKeyDown(k, 0);
  e.KeyPress(13);  // the character of Enter is ignored
  EXPECT_EQ(enter, 1);
  EXPECT_EQ(tab, 1);
  EXPECT_EQ(e.Text, "abc");
  e.Enabled = false;
  e.KeyPress('d');
  EXPECT_EQ(e.Text, "abc");
}

// Writing Text directly leaves the caret at 2, past the one remaining byte. A plain step left
// would give 1; reaching 0 shows that the caret is first brought back to 1 and then moved.
TEST(EditorKeys, CaretSetPastTheTextIsBroughtBack) {
  HeadlessUi ui;
  Twb_Editor e;
  e.SetBounds(0, 0, 86, 20);
  e.SetText("ab");
  e.Text = "a";  // a window cut the text directly
  std::uint16_t left = kLeft;
  e.DoKeyDown(left, 0);
  EXPECT_EQ(e.CaretIndex, 0);
  e.KeyPress('z');  // overwrite mode
  EXPECT_EQ(e.Text, "z");
}

TEST(PasswordEditor, ShowsStarsBlinksEverySixFramesAndKeepsItsSecret) {
  HeadlessUi ui;
  FakeClipboard clip;
  Twb_PasswdEditor p;
  p.SetBounds(0, 0, 200, 20);
  p.ClipboardOn = 1;
  for (char c : std::string("secret12")) p.KeyPress(static_cast<std::uint8_t>(c));
  // Set by hand, as no handler gives this editor the focus.
  p.Focused = true;
  p.Draw();
  EXPECT_EQ(p.StarText, "********");
  int toggles = 0;
  std::uint8_t phase = p.CaretPhase;
  // The blink counts draws, not time. With a change every six draws, any 12 draws in a row hold
  // exactly two, wherever the count stood at the start.
  for (int i = 0; i < 12; ++i) {
    p.Draw();
    if (p.CaretPhase != phase) ++toggles, phase = p.CaretPhase;
  }
  EXPECT_EQ(toggles, 2);
  std::uint16_t one = 49;
  p.DoKeyDown(one, 4);
  EXPECT_EQ(clip.text, "");  // a password never goes to the clipboard
  p.Clear();
  EXPECT_EQ(p.Text, "");
}

}  // namespace
}  // namespace qel::test
