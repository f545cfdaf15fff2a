/*
 * Keeps an editable text as one CR-separated string, WholeText, and derives from it the wrapped
 * display lines in Lines. Typing and the editing keys find their place with CaretOffset, change
 * WholeText and move the caret; SetText in mode 2 then rebuilds Lines, at once after a typed
 * character and otherwise at the next Update. The caret is a row relative to FirstLine plus a byte
 * column, so CaretOffset is right only while Lines still matches WholeText and must be taken
 * before an edit. SetFontSize belongs before SetBounds, which derives the line width and row count
 * from the character size and empties the memo.
 */
#include "ui/memo.h"

#include <algorithm>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "platform/clipboard.h"
#include "ui/big5_walk.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

constexpr char kCR = 13;
// "內容字數超出上限("
constexpr const char* kLimitMessage = "\xa4\xba\xae\x65\xa6\x72\xbc\xc6\xb6\x57\xa5\x58\xa4\x57\xad\xad\x28";

int Len(const std::string& s) { return static_cast<int>(s.size()); }

// WholeText stays in Big5 and Lines holds the locale's display form; text crosses between the two
// through this pair.
std::string ToDisplay(const std::string& big5) { return Locale_IsSimplifiedChinese() ? Big5_ToGB(big5) : big5; }
std::string FromDisplay(const std::string& shown) { return Locale_IsSimplifiedChinese() ? Big5_FromGB(shown) : shown; }

bool IsDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }

// The clipboard text as the paste keys take it: at most 199 bytes, CR LF pairs dropped from the
// second byte on, up to the first zero byte.
std::string ClipboardForPaste() {
  std::string raw = Clipboard_GetText();
  if (raw.size() > 199) raw.resize(199);
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    // The first byte is kept whatever it is, so a leading CR LF leaves one CR: "\r\nab\r\ncd"
    // becomes "\rabcd".
    if (i >= 1) {
      if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
      if (c == '\n' && raw[i - 1] == '\r') continue;
    }
    out.push_back(c);
  }
  std::size_t zero = out.find('\0');
  if (zero != std::string::npos) out.resize(zero);
  return out;
}

}  // namespace

// Until a line width is set WrapOn is 0, so lines break only at CR.
Ti_Memo::Ti_Memo(Twb_GrBasic* parent) : Twb_GrBasic(parent) {
  Enabled = true;
  TextColor = 2113;
  BackColor = 0;
  Lines.emplace_back();
  PicId = Ui_FindPicId("cb3");
}

void Ti_Memo::SetBounds(int x, int y, int width, int height) {
  Left = x;
  Top = y;
  SetWidth(width);
  SetHeight(height);
  Reset();
  SetLineWidth((Width - CharWidth) / CharWidth);
  // VisibleRows is an index, not a count: height 118 with a step of 18 gives 100 / 20 = 5, so rows
  // 0 to 5 are drawn.
  VisibleRows = (Height - LineStep) / (LineStep + 2);
}

void Ti_Memo::Reset() {
  TextLeft = Left + 4;
  TextTop = Top + 8;
  SetEditLine({});
  CaretColumn = 0;
  Lines.assign(1, std::string());
  LineCount = 1;
  WholeText.clear();
}

void Ti_Memo::Clear(bool keepPosition) {
  SetEditLine({});
  WholeText.clear();
  if (!keepPosition) {
    FirstLine = 0;
    CaretRow = 0;
    CaretColumn = 0;
  }
  // Even with keepPosition the column returns to 0 here; only FirstLine and CaretRow survive.
  Reset();
}

void Ti_Memo::SetLineWidth(int n) {
  LineWidth = n;
  WrapOn = n > 0 ? 1 : 0;
}

// An unknown class changes nothing. LineWidth and VisibleRows keep their old values until
// SetBounds runs again.
void Ti_Memo::SetFontSize(int sizeClass) {
  switch (sizeClass) {
    case 0: CharWidth = 8; LineStep = 18; break;
    case 1: CharWidth = 10; LineStep = 22; break;
    case 2: CharWidth = 12; LineStep = 27; break;
    default: return;
  }
  SizeClass = static_cast<std::uint8_t>(sizeClass);
}

void Ti_Memo::SetEditLine(std::string line) {
  EditLine = std::move(line);
  EditLineLength = Len(EditLine);
}

std::string Ti_Memo::CaretLine() const {
  int index = FirstLine + CaretRow;
  if (index < 0 || index >= static_cast<int>(Lines.size())) return {};
  return Lines[static_cast<std::size_t>(index)];
}

void Ti_Memo::AddLine(const std::string& text) {
  if (!Lines.empty() && Lines.front().empty()) Lines.erase(Lines.begin());
  Lines.push_back(ToDisplay(text));
  WholeText += text;
  WholeText += kCR;
  LineCount = static_cast<int>(Lines.size());
}

void Ti_Memo::SetText(const std::string& source, int mode) {
  std::string text = source;  // mode 2 is handed the memo's own whole text
  if (mode == 0 || mode == 1) {
    Clear(false);
    WholeText = text;
  }
  Lines.clear();
  // Lines is left with no entry at all here, so code that reads it must allow for zero lines, as
  // CaretLine and FitColumn do.
  if (text.empty()) return;
  bool endsWithCR = text.back() == kCR;
  text = ToDisplay(text);

  // Without wrapping (a line width below 1) lines break only at CR. Every cut takes at least
  // one whole character, so the loop always ends.
  const int w = WrapOn ? LineWidth : 0;
  const std::string quote = mode == 1 ? ">" : "";
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::string_view rest(text.data() + pos, text.size() - pos);
    std::size_t cr = rest.find(kCR);
    // p counts the bytes up to and including the next CR, or is 0 without one: "ab\rcd" gives 3.
    int p = cr == std::string_view::npos ? 0 : static_cast<int>(cr) + 1;
    if (w > 0 && p > w && mode == 1) {
      // Quoting: the first piece leaves room for the '>' (and for a two-byte character that
      // would end one byte later); the next piece runs on towards the CR. Neither splits a
      // character.
      int d = static_cast<std::uint8_t>(rest[static_cast<std::size_t>(std::max(w - 2, 0))]) >= 0x80 ? 2 : 1;
      int n1 = Big5Walk_CutAtLeastOne(rest, w - d);
      Lines.push_back(quote + std::string(rest.substr(0, static_cast<std::size_t>(n1))));
      pos += static_cast<std::size_t>(n1);
      int n2 = p - w - d;
      if (n2 > 0) {
        std::string_view next(text.data() + pos, text.size() - pos);
        n2 = Big5Walk_CutAtLeastOne(next, std::min(n2, p - 1 - n1));
        if (n2 > 0) {
          Lines.push_back(quote + std::string(next.substr(0, static_cast<std::size_t>(n2))));
          pos += static_cast<std::size_t>(n2);
        }
      }
      continue;
    }
    // The CR is consumed but not shown. It counts towards p, so this branch takes at most w - 1
    // bytes of text when wrapping.
    if (p > 0 && (w <= 0 || p <= w)) {
      Lines.push_back(quote + std::string(rest.substr(0, static_cast<std::size_t>(p - 1))));
      pos += static_cast<std::size_t>(p);
      continue;
    }
    // Longer than a line (with or without a CR further on), or the rest of the text.
    int n = w > 0 ? Big5Walk_CutAtLeastOne(rest, w) : static_cast<int>(rest.size());
    Lines.push_back(quote + std::string(rest.substr(0, static_cast<std::size_t>(n))));
    pos += static_cast<std::size_t>(n);
    // A line that exactly fills the width also swallows its CR, or a blank line would follow. With
    // w 10, ten letters and a CR give p 11; the cut takes 10 and this skips the CR.
    if (p > 0 && pos < text.size() && text[pos] == kCR) ++pos;
  }

  if (mode == 2) {
    // The loop makes no line after a final CR, so the empty line on which the caret stands after
    // Enter is added here.
    if (endsWithCR) Lines.emplace_back();
    SetEditLine(CaretLine());
  } else if (mode == 0) {
    SetEditLine(Lines.front());
  } else {
    WholeText.clear();
    // Each wrapped piece gets its own CR in WholeText, so later re-wraps keep the '>' at the start
    // of every quoted line.
    for (const std::string& line : Lines) WholeText += FromDisplay(line) + kCR;
    SetEditLine({});
    Lines.emplace_back();
    int count = static_cast<int>(Lines.size());
    if (VisibleRows + 1 < count) {
      FirstLine = count - VisibleRows - 1;
      CaretRow = VisibleRows;
    } else {
      FirstLine = 0;
      CaretRow = count - 1;
    }
  }
  LineCount = static_cast<int>(Lines.size());
}

bool Ti_Memo::IsFull() const {
  if (MaxLength == 1) return false;
  long long total = 0;
  // The CRs that SetText strips from the lines do not count towards the limit.
  for (const std::string& line : Lines) total += static_cast<long long>(line.size());
  return total >= MaxLength;
}

// Adds up the lines above the caret, plus one wherever WholeText has a CR at that point; a soft
// wrap adds nothing. "abcdef\rg" at width 4 shows as "abcd", "ef", "g"; row 2, column 1 gives 4,
// then 6 + 1, then 8. Display lengths are measured against the Big5 text, so the conversion must
// keep byte lengths.
int Ti_Memo::CaretOffset() const {
  int caretLine = FirstLine + CaretRow;
  int offset = 0;
  for (int i = 0; i < caretLine && i < static_cast<int>(Lines.size()); ++i) {
    offset += Len(Lines[static_cast<std::size_t>(i)]);
    if (offset < Len(WholeText) && WholeText[static_cast<std::size_t>(offset)] == kCR) ++offset;
  }
  return offset + CaretColumn;
}

void Ti_Memo::KeyPress(std::uint8_t b) {
  if (ReadOnly) return;
  // These bytes are not text, but as the second byte of a pair they are let through.
  if (!PendingLead && (b == 8 || b == 9 || b == 13 || b == 27)) return;
  if (IsFull()) {
    if (g_MessageForm) g_MessageForm->ShowText(kLimitMessage + std::to_string(MaxLength) + ")");
    return;
  }
  if (DigitsOnly && !IsDigit(b)) return;
  if (PendingLead) {
    PendingChar.push_back(static_cast<char>(b));
    PendingLead = 0;
  } else {
    PendingChar.assign(1, static_cast<char>(b));
    // A lead byte waits in PendingChar, and nothing is inserted until the next call completes the
    // pair.
    if (b >= 0x80) {
      PendingLead = 1;
      return;
    }
  }
  const int n = Len(PendingChar);
  SetEditLine(CaretLine());
  const int offset = CaretOffset();
  std::string typed = Locale_IsSimplifiedChinese() ? Big5_FromGB(PendingChar) : PendingChar;
  if (offset >= Len(WholeText)) {
    WholeText += typed;
  } else {
    // A caret between the two bytes of a character types after the character.
    int at = Big5Walk_SplitsPair(EditLine, CaretColumn) ? offset + 1 : offset;
    WholeText.insert(static_cast<std::size_t>(std::max(at, 0)), typed);
  }
  CaretColumn += n;
  // The typed character now opens the next row. At width 20, a two-byte character typed at column
  // 19 makes 21, so the caret goes one row down to column 2.
  if (WrapOn && CaretColumn > LineWidth) {
    RowDown();
    CaretColumn = n;
  }
  SetText(WholeText, 2);
}

// One row down for typing and Enter: past the last visible row the view scrolls instead.
void Ti_Memo::RowDown() {
  ++CaretRow;
  if (CaretRow > VisibleRows) {
    CaretRow = VisibleRows;
    ++FirstLine;
  }
}

// After a row change, brings the column back to the end of a shorter line (7 becomes 3 on a 3-byte
// line) and moves it past a two-byte character it would split.
void Ti_Memo::FitColumn() {
  SetEditLine(Lines.empty() ? std::string() : CaretLine());
  if (EditLineLength < CaretColumn)
    CaretColumn = EditLineLength;
  else if (Big5Walk_SplitsPair(EditLine, CaretColumn))
    CaretColumn += Big5Walk_StepForward(EditLine, CaretColumn);
}

// The editing cases change WholeText but not Lines, so lengths read from Lines below are those
// before the edit. A case that returns also skips the clipboard keys and OnKey; one that breaks
// reaches them.
void Ti_Memo::DoKeyDown(std::uint16_t& key, int shift) {
  if (ReadOnly && (key == 8 || key == 46 || key == 32 || key == 13)) return;
  const int lines = static_cast<int>(Lines.size());
  switch (key) {
    case 8: {
      int offset = CaretOffset();
      if (offset <= 0) return;
      SetEditLine(CaretLine());
      int s = Big5Walk_StepBack(EditLine, CaretColumn);
      // At the start of a line after a CR the CR itself is erased, joining the lines. After a soft
      // wrap s stays 0: nothing is erased and the caret only moves to the end of the line above.
      if (s == 0 && offset <= Len(WholeText) && WholeText[static_cast<std::size_t>(offset - 1)] == kCR) s = 1;
      s = std::min(s, offset);
      if (offset <= Len(WholeText)) WholeText.erase(static_cast<std::size_t>(offset - s), static_cast<std::size_t>(s));
      if (CaretColumn > 0) {
        CaretColumn -= s;
      } else {
        int prev = FirstLine + CaretRow - 1;
        // The old length of the line above is the joining point: in "ab\rcd" with the caret before
        // "c", it lands at column 2 of "abcd".
        CaretColumn = prev >= 0 && prev < lines ? Len(Lines[static_cast<std::size_t>(prev)]) : 0;
        if (CaretRow > 0)
          --CaretRow;
        else if (FirstLine > 0)
          --FirstLine;
      }
      break;
    }
    case 13: {
      if (EnterRefused) return;
      SetEditLine(CaretLine());
      int offset = CaretOffset();
      int at = Big5Walk_SplitsPair(EditLine, CaretColumn) ? offset + 1 : offset;
      // insert throws on a position past the end, so the offset is clamped first.
      at = std::clamp(at, 0, Len(WholeText));
      WholeText.insert(static_cast<std::size_t>(at), 1, kCR);
      RowDown();
      CaretColumn = 0;
      break;
    }
    case 35:
      SetEditLine(CaretLine());
      CaretColumn = EditLineLength;
      break;
    case 36:
      CaretColumn = 0;
      break;
    case 37: {
      SetEditLine(CaretLine());
      int s = Big5Walk_StepBack(EditLine, CaretColumn);
      if (s == 0) return;
      CaretColumn -= s;
      break;
    }
    case 38:
      --CaretRow;
      if (CaretRow < 0) {
        CaretRow = 0;
        if (FirstLine > 0) --FirstLine;
      }
      FitColumn();
      break;
    case 39: {
      SetEditLine(CaretLine());
      int s = Big5Walk_StepForward(EditLine, CaretColumn);
      if (s == 0) return;
      CaretColumn += s;
      break;
    }
    case 40:
      ++CaretRow;
      // Stopping at the last line comes before the scroll test, so the view moves only when there
      // is a line to move to.
      if (FirstLine + CaretRow > lines - 1) CaretRow = std::max(lines - 1 - FirstLine, 0);
      if (CaretRow > VisibleRows) {
        CaretRow = VisibleRows;
        FirstLine = std::min(FirstLine + 1, std::max(lines - VisibleRows, 0));
      }
      FitColumn();
      break;
    case 46: {
      if (Lines.empty()) break;
      int offset = CaretOffset();
      if (offset < 0 || offset >= Len(WholeText)) break;
      std::size_t at = static_cast<std::size_t>(offset);
      // On a CR this is 1, which joins the next line to this one; the caret stays where it is.
      std::size_t n = static_cast<std::uint8_t>(WholeText[at]) >= 0x80 && at + 1 < WholeText.size() ? 2 : 1;
      WholeText.erase(at, n);
      break;
    }
    default:
      break;
  }
  if ((shift & 4) && ClipboardOn) {
    if (key == 50) Paste();
    if (key == 49) Clipboard_SetText(WholeText);
  }
  if (OnKey) OnKey(key);
}

// The paste replaces the whole content with the clipboard text, cut to the byte limit (a limit
// of 1 means none) without splitting a character.
void Ti_Memo::Paste() {
  std::string text = ClipboardForPaste();
  // Without a limit, the 199-byte cut in ClipboardForPaste is the only bound.
  if (MaxLength > 1) text.resize(static_cast<std::size_t>(Big5Walk_Fit(text, MaxLength)));
  Clear(false);
  SetText(text, 0);
}

void Ti_Memo::DoMouseWheelDown(int, Twb_Point, bool&) {
  const int lines = static_cast<int>(Lines.size());
  // Stops once the last line is on the bottom row: 9 lines with VisibleRows 5 allow FirstLine up
  // to 3.
  if (FirstLine >= lines - VisibleRows - 1) return;
  ++FirstLine;
  // Moving the row against the scroll keeps the caret on the same text line, until it reaches the
  // top row and is carried along.
  if (CaretRow > 0) --CaretRow;
  Fire(OnScrollDown);
}

void Ti_Memo::DoMouseWheelUp(int, Twb_Point, bool&) {
  if (FirstLine <= 0) return;
  --FirstLine;
  if (CaretRow < VisibleRows) ++CaretRow;
  if (static_cast<int>(Lines.size()) >= VisibleRows) Fire(OnScrollUp);
}

void Ti_Memo::Draw() {
  Twb_Point o = Origin();
  for (int i = 0; i <= VisibleRows; ++i) {
    int index = FirstLine + i;
    if (index < 0 || index >= static_cast<int>(Lines.size())) break;
    Ui_TextArgs a;
    a.x = o.x + TextLeft;
    a.y = o.y + TextTop + i * LineStep;
    a.keyed = true;
    a.lineStep = LineStep;
    a.maxWidth = Width;
    a.backColor = BackColor;
    a.textColor = TextColor;
    Ui_TextOut(0, a, Ui_ShownText(Lines[static_cast<std::size_t>(index)]));
  }
  if (!Focused) return;
  // Drawing can move the caret: at width 100 and character width 8, column 13 lies at 104 and is
  // set to 1.
  if (Width < CaretColumn * CharWidth) CaretColumn = 1;
  if (GameClock::Since(BlinkStamp) > 300) {
    BlinkStamp = GameClock::Now();
    CaretPhase ^= 1;
  }
  if (CaretPhase && !ReadOnly)
    Ui_DrawPicRect(PicId, o.x + TextLeft + CaretColumn * CharWidth, o.y + TextTop + CaretRow * LineStep - 1,
                   Twb_Rect{0, 0, 1, LineStep}, true, 0);
}

void Ti_Memo::Update(Twb_MenuHandler& handler) {
  if (!Enabled || !Visible) return;
  // Must precede Draw, since the key handlers, unlike KeyPress, leave Lines out of date.
  SetText(WholeText, 2);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
}

}  // namespace qel
