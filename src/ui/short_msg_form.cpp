/*
 * Shows notices in a box that grows open and may close itself after a time. ShowMessage wraps the
 * text through SetText, which also sizes and places the box; after that each Update of the visible
 * form draws it and checks the time. GrowthStep restarts with each message shown, and while the
 * box grows, Draw keeps renewing OpenStamp, so the time runs from the end of the opening.
 */
#include "ui/short_msg_form.h"

#include <algorithm>

#include "common/game_clock.h"
#include "ui/control_hooks.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

// The system tick count: the clock source read now, not the value stored for the tick.
std::int32_t TickCount() { return static_cast<std::int32_t>(GameClock::Source().Milliseconds()); }

constexpr const char* kCornerNames[4] = {"s_corner1", "s_corner2", "s_corner3", "s_corner4"};
constexpr const char* kDecoNames[4] = {"conerDeco1", "conerDeco2", "conerDeco3", "conerDeco4"};

// While the own character is dead only the death notice, shown for 300000 ms, comes up.
bool NoticeShown(int durationMs) {
  // Without the hook, the character counts as alive and the notice passes.
  return durationMs == 300000 || !g_UiControlHooks.OwnCharacterDead || !g_UiControlHooks.OwnCharacterDead();
}

}  // namespace

// Gives the longest cut of at most n bytes that does not split a two-byte character. The early
// return for n at or above the length keeps the walk inside the text.
int ShortMsg_LineLength(const std::string& text, int n) {
  const int length = static_cast<int>(text.size());
  if (n >= length) return length;
  if (n <= 0) return 0;
  int p = 1;
  while (p <= n) p += static_cast<std::uint8_t>(text[static_cast<std::size_t>(p - 1)]) >= 0x80 ? 2 : 1;
  // p is the 1-based start of the next character. It ends at n + 1 when a character closes exactly
  // at n, and at n + 2 when one straddles the cut. For one single byte followed by a two-byte
  // character, n = 2 ends with p = 4 and gives 1.
  return p == n + 2 ? n - 1 : n;
}

TShortMsgForm::TShortMsgForm() {
  Enabled = true;
  Left = DefaultX;
  Top = DefaultY;
  SetWidth(200);
  SetHeight(100);
  PicId = Ui_FindPicId("shortMsgForm");
  EdgeHPic = Ui_FindPicId("edge_H_500_4");
  EdgeVPic = Ui_FindPicId("edge_V_4_500");
  for (int i = 0; i < 4; ++i) {
    CornerPics[static_cast<std::size_t>(i)] = Ui_FindPicId(kCornerNames[i]);
    CornerDecoPics[static_cast<std::size_t>(i)] = Ui_FindPicId(kDecoNames[i]);
  }
}

void TShortMsgForm::SetText(const std::string& source, bool indent) {
  // An empty text changes nothing, so lines and size stay as they were.
  if (source.empty()) return;
  Lines.clear();
  std::string text = source;
  std::size_t longest = 0;
  while (!text.empty()) {
    std::size_t cr = text.find('\r');
    // A carriage return ends the line only when it lies within the width limit; it is removed and
    // not stored.
    if (cr != std::string::npos && static_cast<int>(cr) + 1 <= LineWidthLimit) {
      Lines.push_back(text.substr(0, cr));
      text.erase(0, cr + 1);
    } else {
      // Always at least one character, so the loop ends whatever the width limit.
      int n = std::max(ShortMsg_LineLength(text, LineWidthLimit), static_cast<std::uint8_t>(text[0]) >= 0x80 ? 2 : 1);
      const auto cut = static_cast<std::size_t>(std::min(n, static_cast<int>(text.size())));
      Lines.push_back(text.substr(0, cut));
      text.erase(0, cut);
      // Only wrapped text is indented; what follows a carriage return starts at the margin.
      if (indent && !text.empty()) text.insert(0, "    ");
    }
    longest = std::max(longest, Lines.back().size());
    // Eight pixels a byte plus a margin of 20 on both sides, which Draw uses as its text offset:
    // 30 bytes give a width of 280.
    SetWidth(8 * static_cast<int>(longest) + 40);
    SetHeight(LineHeight * static_cast<int>(Lines.size()) + 40);
    if (!Pinned) {
      // Centres the box in the upper 300 pixels, not on the full height of the screen.
      Top = (300 - Height) / 2;
      Left = (800 - Width) / 2;
    }
  }
  // Waits for the loop to end because the overlap test needs the final size; a pinned box stays
  // where it was put.
  if (!Pinned) StandClearOfOtherNotice();
}

// The two notice boxes open at the same centre; while the other one is shown where this one
// would stand, this one goes below it (above it when below leaves the screen), so neither hides
// the other.
void TShortMsgForm::StandClearOfOtherNotice() {
  const TShortMsgForm* other = this == g_ShortMsgForm ? g_ShortMsgForm2 : this == g_ShortMsgForm2 ? g_ShortMsgForm : nullptr;
  if (!other || !other->Visible || other->Lines.empty()) return;
  // Boxes that merely touch count as apart.
  const bool apart = Left >= other->Left + other->Width || other->Left >= Left + Width ||
                     Top >= other->Top + other->Height || other->Top >= Top + Height;
  if (apart) return;
  constexpr int kGap = 6;
  Top = other->Top + other->Height + kGap;
  // With the other box at 450 and 100 high, an 80-pixel box would start at 556 and end at 636, so
  // it goes to 364 instead.
  if (Top + Height > 600) Top = std::max(0, other->Top - Height - kGap);
}

void TShortMsgForm::ShowMessage(const std::string& text, int durationMs, bool indent) {
  if (!NoticeShown(durationMs)) return;
  if (ClickCloses) OnClick = [this](int, int) { Close(); };
  // Restarting the growth also renews OpenStamp, so a message that replaces one on show gets its
  // full time.
  GrowthStep = 0;
  SetText(text, indent);
  // A duration of zero or less sets no time limit; the notice stays until something else closes
  // it.
  Timed = durationMs > 0 ? 1 : 0;
  Duration = durationMs;
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

void TShortMsgForm::ShowMessageEx(const std::string& text, int durationMs, bool indent, Twb_Notify onClose) {
  // Checked here as well, so that a refused notice does not replace the OnClose of the one on
  // show.
  if (!NoticeShown(durationMs)) return;
  ShowMessage(text, durationMs, indent);
  OnClose = std::move(onClose);
}

void TShortMsgForm::SetPosition(int x, int y, bool pinned) {
  Pinned = pinned ? 1 : 0;
  // Without the pin, x and y are ignored, and the next SetText centres the box anyway.
  Left = pinned ? x : DefaultX;
  Top = pinned ? y : DefaultY;
}

void TShortMsgForm::Close() {
  Left = DefaultX;
  Top = DefaultY;
  ClickCloses = 1;
  Pinned = 0;
  Lines.clear();
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
  // The callback is taken out and cleared first, and runs after the resets above, so it can show a
  // new message with its own OnClose without either being undone.
  Twb_Notify done = std::move(OnClose);
  OnClose = nullptr;
  Fire(done);
}

void TShortMsgForm::Draw() {
  const int x = Left, w = Width, h = Height;
  int b = h, c = Top;
  if (16 * GrowthStep < h) {
    b = 16 * GrowthStep;
    // Opens from the middle, 16 pixels a drawing: a 100-pixel box at Top 100 is drawn at step 3
    // from 126 to 174.
    c = Top + h / 2 - 8 * GrowthStep;
    if (c < 10) {
      // Moves the box itself, not just this drawing, so a tall notice does not stay above the
      // screen.
      Top = 10;
      c = 10;
    }
    ++GrowthStep;
    OpenStamp = TickCount();
  }
  const int s = GrowthStep;
  Ui_DrawPicRect(PicId, x, c, Twb_Rect{0, 0, w, b}, true, 31);
  Ui_DrawPicRect(EdgeHPic, x, c, Twb_Rect{0, 0, w, 4}, true, 31);
  Ui_DrawPicRect(EdgeHPic, x, c + b - 4, Twb_Rect{0, 0, w, 4}, true, 31);
  Ui_DrawPicRect(EdgeVPic, x, c, Twb_Rect{0, 0, 4, b}, true, 31);
  Ui_DrawPicRect(EdgeVPic, x + w - 4, c, Twb_Rect{0, 0, 4, b}, true, 31);
  Ui_DrawPic(CornerPics[0], x, c, true, 31);
  Ui_DrawPic(CornerPics[1], x + w - 4, c, true, 31);
  Ui_DrawPic(CornerPics[2], x, c + b - 4, true, 31);
  Ui_DrawPic(CornerPics[3], x + w - 4, c + b - 4, true, 31);
  if (s > 3) {
    Ui_DrawPic(CornerDecoPics[0], x - 4, c - 4, true, 31);
    Ui_DrawPic(CornerDecoPics[1], x + w - 13, c - 4, true, 31);
    Ui_DrawPic(CornerDecoPics[2], x - 4, c + b - 15, true, 31);
    Ui_DrawPic(CornerDecoPics[3], x + w - 13, c + b - 15, true, 31);
  }
  // s was read after the increment, so the text appears with the last growing frame.
  if (16 * s >= h) {
    for (std::size_t i = 0; i < Lines.size(); ++i) {
      Ui_TextArgs a;
      a.x = x + 20;
      a.y = Top + 20 + 20 * static_cast<int>(i);
      a.keyed = true;
      a.lineStep = 20;
      a.maxWidth = w - 40;
      a.backColor = 0;
      a.textColor = 0xFFE0;
      a.style = 2;
      Ui_TextOut(0, a, Lines[i]);
    }
  }
  if (Timed) {
    std::string digits = std::to_string(RemainingSeconds);
    for (int k = 0; k < static_cast<int>(digits.size()); ++k)
      Ui_DrawPic(Ui_DigitPicture(3, k, digits), x + w + 16 * k - 64, Top + h - 24, true, 31);
  }
}

void TShortMsgForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  Tk_MobileForm::Update(handler);
  // Elapsed time by unsigned difference, so the tick count's wrap is harmless.
  const std::int64_t elapsed = static_cast<std::uint32_t>(TickCount()) - static_cast<std::uint32_t>(OpenStamp);
  // The added 1 keeps the last second from showing as 0: of 3000 ms, 500 gone gives 3 and 2500
  // gone gives 1.
  RemainingSeconds = static_cast<int>((Duration - elapsed) / 1000 + 1);
  // Closing comes last because its callback may show a new message in this same form.
  if (Timed && elapsed >= Duration) Close();
}

void TShortMsgForm::DoLeftButtonDown(int shift, int x, int) {
  // Runs from a copy: the click may close the form, whose callback may call ShowMessage and assign
  // OnClick anew.
  if (auto click = OnClick) click(shift, x);
}

void TShortMsgForm::DoLeftButtonUp(int shift, int x, int) {
  if (OnMouseUp) OnMouseUp(shift, x);
}

}  // namespace qel
