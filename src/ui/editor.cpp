/*
 * Edits and draws one line of Big5 text that may be wider than its field. CaretIndex is the
 * caret's place in the text and CaretColumn its place in the view; their difference is the number
 * of bytes scrolled off at the left, so every edit must keep the two in step. Typed bytes come in
 * through KeyPress, editing keys and the clipboard through DoKeyDown, and Draw cuts VisibleText
 * out of Text. Mouse selection counts cells of that visible part, not of the whole text. The
 * password field shares the editing but draws stars instead.
 */
#include "ui/editor.h"

#include <algorithm>

#include "common/game_clock.h"
#include "common/secret.h"
#include "platform/clipboard.h"
#include "ui/big5_walk.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Twb_Editor::Twb_Editor(Twb_GrBasic* parent) : Twb_GrBasic(parent) {
  TextColor = 0xFFFF;
  BackColor = 0;
  PromptColor = 2016;
  Enabled = true;
  PicId = -1;
  // The usual caret; windows that want another set their own. A field left without one would
  // show no caret at all.
  CaretPicId = Ui_FindPicId("cb3");
}

// The wiping is done here because the strings are still alive in this body; the password field's
// own StarText holds nothing but stars.
Twb_Editor::~Twb_Editor() {
  if (secret_) {
    Secret_Wipe(Text);
    Secret_Wipe(VisibleText);
    Secret_Wipe(PendingChar);
  }
}

// For a secret, clear() would not do: it only resets the length and leaves the bytes in the
// buffer.
void Twb_Editor::Discard(std::string& s) const {
  if (secret_)
    Secret_Wipe(s);
  else
    s.clear();
}

// An unknown size class changes nothing. The layout is not redone here, so set the size before
// SetBounds, which derives the text position and VisibleCells from it.
void Twb_Editor::SetFontSize(int sizeClass) {
  Ui_FontMetrics m;
  if (!Ui_MetricsOf(sizeClass, m)) return;
  SizeClass = static_cast<std::uint8_t>(sizeClass);
  CharWidth = m.charWidth;
  LineHeight = m.lineHeight;
}

void Twb_Editor::SetText(const std::string& text) {
  Discard(Text);
  Text = text;
  TextLength = static_cast<int>(Text.size());
  // The End key's own handling places the caret and scrolls the view; with shift 0 it also drops
  // the selection.
  std::uint16_t end = 35;
  DoKeyDown(end, 0);
}

void Twb_Editor::Clear() {
  // Every copy goes: the text, the part last drawn and the last typed character.
  Discard(Text);
  Discard(VisibleText);
  Discard(PendingChar);
  PendingLead = 0;
  TextLength = 0;
  Layout();
}

void Twb_Editor::SetMaxLength(int n) {
  MaxLength = n;
  LimitOn = n > 0 ? 1 : 0;
}

void Twb_Editor::SetBounds(int x, int y, int width, int height) {
  Left = x;
  Top = y;
  SetWidth(width);
  SetHeight(height);
  Layout();
}

void Twb_Editor::Layout() {
  // With Width 200, a caption of 5 bytes and CharWidth 8, p is 40, the text starts at Left + 44
  // and (200 - 46) / 8 gives 19 visible cells. The caret returns to the start, as the old column
  // may not fit the new width.
  int p = static_cast<int>(Caption.size()) * CharWidth;
  CaptionX = Left + 2;
  TextX = Left + p + 4;
  VisibleCells = (Width - p - 6) / CharWidth;
  TextY = CaptionY = Top + (Height - LineHeight) / 2;
  CaretIndex = 0;
  CaretColumn = 0;
}

// Text is public and may have been changed from outside, so the length is taken afresh. The column
// may not exceed the index, or the first visible byte would lie before the text.
void Twb_Editor::KeepCaretInText() {
  TextLength = static_cast<int>(Text.size());
  CaretIndex = std::clamp(CaretIndex, 0, TextLength);
  CaretColumn = std::clamp(CaretColumn, 0, CaretIndex);
}

// --- character helpers (positions are 1-based byte positions) ---

bool Twb_Editor::IsCharStartAt(int k) const {
  int len = TextLength;
  if (len < 2 || k <= 1 || k > len) return true;
  // A Big5 trailing byte can look like a plain character or like a lead byte, so only a walk from
  // the start can tell. In A4 40 41, the walk goes 1, 3: position 2 is no start, position 3 is.
  int p = 1;
  while (p < k) p += ByteAt(p) >= 0x80 ? 2 : 1;
  return p == k;
}

bool Twb_Editor::NotLeadAt(int k) const {
  if (k < 1 || k > TextLength) return false;
  int p = 1;
  while (p < k) {
    int step = ByteAt(p) >= 0x80 ? 2 : 1;
    if (p + step > k) return true;  // k is the trailing byte of the character at p
    p += step;
  }
  return ByteAt(k) < 0x80;
}

int Twb_Editor::StepBack() const {
  if (CaretIndex == 0 || CaretIndex > TextLength) return 0;
  // Position CaretIndex is the byte just before the caret. If no character starts there it is a
  // trailing byte, and both bytes must go together.
  return IsCharStartAt(CaretIndex) ? 1 : 2;
}

int Twb_Editor::StepForward() const {
  if (CaretIndex < 0 || CaretIndex >= TextLength) return 0;
  return NotLeadAt(CaretIndex + 1) ? 1 : 2;
}

int Twb_Editor::LeftScrollColumn() const {
  // Called after the caret has moved left past the view's edge. Within the first four bytes the
  // view returns to the start of the text; further in, one or two bytes stay visible before the
  // caret.
  if (CaretIndex <= 4) return CaretIndex;
  return ByteAt(CaretIndex - 1) >= 127 ? 2 : 1;
}

int Twb_Editor::RightScrollColumn() const {
  int target = TextLength - VisibleCells + 6;
  int p = 1;
  while (p < target && p <= TextLength) p += ByteAt(p) >= 127 ? 2 : 1;
  // Leaves three or four cells free to the right of the caret, so the view does not scroll again
  // with the very next byte.
  return p == target ? VisibleCells - 3 : VisibleCells - 4;
}

int Twb_Editor::EndColumn() const {
  if (TextLength < VisibleCells) return TextLength;
  // The view may not open on a trailing byte. With 30 bytes and 19 cells it would open at byte 12;
  // if that is a trailing byte, column 18 opens it at 13.
  return IsCharStartAt(TextLength - VisibleCells + 1) ? VisibleCells : VisibleCells - 1;
}

// --- typing ---

void Twb_Editor::KeyPress(std::uint8_t b) {
  if (!Enabled) return;
  // These bytes are editing keys, which DoKeyDown handles; after a lead byte they are taken as the
  // second half of a character.
  if (!PendingLead && (b == 8 || b == 9 || b == 13 || b == 27)) return;
  if (InputKind == 1 && !(b >= '0' && b <= '9')) return;
  KeepCaretInText();
  if (PendingLead) {
    PendingChar.push_back(static_cast<char>(b));
    PendingLead = 0;
  } else {
    Discard(PendingChar);
    PendingChar.push_back(static_cast<char>(b));
    if (b >= 0x80) {
      PendingLead = 1;
      return;
    }
  }
  int n = static_cast<int>(PendingChar.size());
  std::size_t at = static_cast<std::size_t>(CaretIndex);
  if (InsertOn || CaretIndex == TextLength) {
    if (LimitOn && TextLength + n > MaxLength) return;
    Text.insert(at, PendingChar);
  } else if (NotLeadAt(CaretIndex + 1)) {
    // Overwriting a one-byte character grows the text by n - 1: at a limit of 10, a full field
    // still takes a one-byte character but refuses a two-byte one.
    if (LimitOn && TextLength + n - 1 > MaxLength) return;
    Text.replace(at, 1, PendingChar);
  } else {
    // A two-byte character follows: the text cannot grow.
    Text.replace(at, 2, PendingChar);
  }
  CaretIndex += n;
  TextLength = static_cast<int>(Text.size());
  if (CaretColumn + n > VisibleCells)
    CaretColumn = RightScrollColumn();
  else
    CaretColumn += n;
}

// --- keys ---

void Twb_Editor::DoKeyDown(std::uint16_t& key, int shift) {
  KeepCaretInText();
  int s = 0;
  switch (key) {
    case 8:  // Backspace
      if (TextLength >= 1) {
        s = StepBack();
        if (s == 0) return;
        Text.erase(static_cast<std::size_t>(CaretIndex - s), static_cast<std::size_t>(s));
        TextLength -= s;
        CaretIndex -= s;
        // Inside the view the caret itself moves left; at column 0 the view has to scroll, judged
        // from the already reduced CaretIndex.
        if (CaretColumn > 0)
          CaretColumn = std::max(0, CaretColumn - s);
        else
          CaretColumn = LeftScrollColumn();
      }
      break;
    case 9: Fire(OnTab); break;
    case 13: Fire(OnEnter); break;
    case 27: Clear(); break;
    case 33: Fire(OnPageUp); break;
    case 34: Fire(OnPageDown); break;
    case 35:  // End
      CaretIndex = TextLength;
      CaretColumn = EndColumn();
      break;
    case 36:  // Home
      CaretIndex = 0;
      CaretColumn = 0;
      break;
    case 37:  // Left
      s = StepBack();
      if (s == 0) return;
      CaretIndex -= s;
      if (CaretColumn > 0)
        CaretColumn = std::max(0, CaretColumn - s);
      else
        CaretColumn = LeftScrollColumn();
      break;
    case 39:  // Right
      s = StepForward();
      if (s == 0) return;
      CaretIndex += s;
      if (CaretColumn + s > VisibleCells)
        CaretColumn = RightScrollColumn();
      else
        CaretColumn += s;
      break;
    case 45: InsertOn = InsertOn ? 0 : 1; break;
    case 46:  // Delete
      if (TextLength >= 1) {
        s = StepForward();
        if (s == 0) return;
        Text.erase(static_cast<std::size_t>(CaretIndex), static_cast<std::size_t>(s));
        TextLength -= s;
        if (CaretColumn + s > VisibleCells) CaretColumn = RightScrollColumn();
      }
      break;
    default: break;
  }
  if ((shift & 4) && ClipboardOn) {
    if (key == 50) Paste();
    if (key == 49) Copy();
  }
  // Keys with bit 4 keep the selection, since Copy needs it; other keys that get this far drop it.
  if (!(shift & 4)) SelStart = SelEnd = 0;
}

void Twb_Editor::Paste() {
  std::string raw = Clipboard_GetText();
  if (raw.size() > 199) raw.resize(199);
  std::string t;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\0') break;
    if (i >= 1) {
      // Past the first byte, a CR LF pair is dropped whole, while a lone CR or LF stays:
      // "ab\r\ncd" becomes "abcd".
      if (c == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
      if (c == '\n' && raw[i - 1] == '\r') continue;
    }
    t.push_back(c);
  }
  int len = static_cast<int>(t.size());
  if (TextLength + len > MaxLength) {
    int room = MaxLength - TextLength;
    if (room < 1) return;
    std::string head = t.substr(0, static_cast<std::size_t>(room) + 1);
    t.resize(static_cast<std::size_t>(Big5Walk_Fit(head, room)));
  }
  // Must be noted before the insertion changes the length; a caret at the end is then scrolled
  // into view as by the End key.
  bool atEnd = CaretIndex >= TextLength;
  Text.insert(static_cast<std::size_t>(CaretIndex), t);
  CaretIndex += static_cast<int>(t.size());
  CaretColumn += static_cast<int>(t.size());
  TextLength = static_cast<int>(Text.size());
  if (atEnd) {
    CaretIndex = TextLength;
    CaretColumn = EndColumn();
  }
}

void Twb_Editor::Copy() const {
  if (secret_) return;  // a secret never leaves the field
  if (SelStart == SelEnd) {
    Clipboard_SetText(Text);
    return;
  }
  // The selection is 1-based with an exclusive end, so 2 and 6 copy four bytes from offset 1. Both
  // ends are clamped, as the visible text may be shorter than the dragged range.
  int start = std::max(SelStart, 1);
  int end = std::min(SelEnd, static_cast<int>(VisibleText.size()) + 1);
  if (end <= start) return;
  Clipboard_SetText(VisibleText.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start)));
}

// --- mouse selection ---

int Twb_Editor::CellAt(int mouseX) const {
  int q = (mouseX - (Origin().x + TextX)) / CharWidth;
  return q < 0 ? 0 : q + 1;
}

void Twb_Editor::DoLeftButtonDown(int, int x, int) {
  if (!ClipboardOn) return;
  SelStart = SelEnd = 0;
  SelStart = CellAt(x);
}

void Twb_Editor::DoLeftButtonUp(int, int x, int) {
  if (!ClipboardOn) return;
  SelEnd = CellAt(x);
  if (SelEnd == SelStart) return;
  if (SelEnd < SelStart) {
    int oldStart = SelStart;
    SelStart = SelEnd;
    // The end is exclusive, so the cell where the drag began is still included: from 5 back to 2
    // gives 2 and 6, just as from 2 to 5.
    SelEnd = oldStart + 1;
  } else {
    SelEnd += 1;
  }
}

// --- drawing ---

void Twb_Editor::DrawCaret(Twb_Point o) const {
  if (!CaretPhase) return;
  Ui_DrawPicRect(CaretPicId, o.x + TextX + CaretColumn * CharWidth, o.y + TextY, Twb_Rect{0, 0, 1, LineHeight},
                 false, 0);
}

void Twb_Editor::Draw() {
  KeepCaretInText();
  int from = CaretIndex - CaretColumn + 1;
  int visibleLast = CaretIndex - CaretColumn + VisibleCells;
  // A lead byte in the last cell is left out, as its second half would not fit. Past the text's
  // end NotLeadAt is false too, but one less is still no shorter than the text, and the next line
  // cuts it to TextLength.
  int last = NotLeadAt(visibleLast) ? visibleLast : visibleLast - 1;
  last = std::min(last, TextLength);
  Discard(VisibleText);
  if (last >= from)
    VisibleText.assign(Text, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(last - from + 1));
  std::string shown = Ui_ShownText(VisibleText);

  Twb_Point o = Origin();
  if (PicId != -1) Ui_DrawPic(PicId, o.x + Left - BackgroundOffset, o.y + Top, true, 0);
  Ui_TextArgs a;
  a.keyed = true;
  a.lineStep = LineHeight;
  a.maxWidth = Width;
  if (!Caption.empty()) {
    a.x = o.x + CaptionX;
    a.y = o.y + CaptionY;
    a.backColor = 0;
    a.textColor = PromptColor;
    Ui_TextOut(SizeClass, a, Caption);
  }
  if (!shown.empty()) {
    a.x = o.x + TextX;
    a.y = o.y + TextY;
    a.backColor = BackColor;
    a.textColor = TextColor;
    Ui_TextOut(SizeClass, a, shown);
    // While the button is held SelEnd is still 0, so the marking appears only after its release.
    if (SelStart != SelEnd && SelStart != 0 && SelEnd != 0) {
      int start = std::max(SelStart, 1);
      int end = std::min(SelEnd, static_cast<int>(shown.size()) + 1);
      if (end > start) {
        a.x = o.x + TextX + (start - 1) * CharWidth;
        a.textColor = 0xF800;
        Ui_TextOut(SizeClass, a, shown.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start)));
      }
    }
  }
  if (Focused && Enabled) {
    if (GameClock::Since(BlinkStamp) > 300) {
      BlinkStamp = GameClock::Now();
      CaretPhase ^= 1;
    }
    DrawCaret(o);
  }
}

void Twb_Editor::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  Twb_Point p = ScreenPos();
  if (Twb_Rect{p.x, p.y, p.x + Width - BackgroundOffset, p.y + Height}.Contains(handler.MouseX, handler.MouseY))
    handler.UnderMouse = this;
}

Twb_PasswdEditor::Twb_PasswdEditor(Twb_GrBasic* parent) : Twb_Editor(parent) {
  secret_ = true;
  // Room for any password, so that typing does not leave copies behind in freed buffers.
  Text.reserve(64);
}

void Twb_PasswdEditor::Draw() {
  KeepCaretInText();
  StarText.assign(Text.size(), '*');
  Twb_Point o = Origin();
  if (PicId != -1) Ui_DrawPic(PicId, o.x + Left - 10, o.y + Top, true, 0);
  if (!StarText.empty()) {
    Ui_TextArgs a;
    a.x = o.x + TextX;
    a.y = o.y + TextY;
    a.keyed = true;
    a.lineStep = LineHeight;
    a.maxWidth = Width;
    a.backColor = BackColor;
    a.textColor = TextColor;
    Ui_TextOut(SizeClass, a, StarText);
  }
  if (Focused) {
    // Here BlinkStamp counts draws rather than holding a clock time: the caret flips on every
    // sixth focused draw.
    if (++BlinkStamp > 5) {
      BlinkStamp = 0;
      CaretPhase ^= 1;
    }
    DrawCaret(o);
  }
}

}  // namespace qel
