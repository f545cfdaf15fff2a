/*
 * Shows the strip of a battle between two militias and keeps the numbers it displays. SetSides
 * makes the strip when there is none and is the way to get one; the other setters, except the
 * static FlashSide, work on an existing strip and each decode one payload into its fields. Update
 * paints from those fields each time, first the strip with its texts, then the banners and the tip
 * under the mouse. The holder owns the strip and g_VSShowform points to it, so both are always
 * handed over together.
 */
#include "events/vs_show_form.h"

#include <algorithm>

#include <memory>

#include "common/byte_io.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"

namespace qel {

namespace vs_show {
namespace {

// The literal is split before "ESC" because a hex escape takes in every hex digit that follows:
// unsplit, the E would be read as part of \xCE.
constexpr char kEscHint[] = "[\xA5i\xA8\xCF\xA5\xCE" "ESC\xC1\xE4\xC2\xF7\xB6}\xBE\xD4\xB3\xF5]";  // [可使用ESC鍵離開戰場]
constexpr char kCountdown[] = "\xAD\xCB\xBC\xC6\xAE\xC9\xB6\xA1:";  // 倒數時間:
constexpr char kTime[] = "\xAE\xC9\xB6\xA1: ";                       // 時間:
constexpr char kMinute[] = "\xA4\xC0";                               // 分
constexpr char kArranged[] = "\xAC\xF9\xBE\xD4\xA4H\xBC\xC6:";       // 約戰人數:
constexpr char kEntered[] = "\xA4w\xB6i\xB3\xF5\xA4H\xBC\xC6:";      // 已進場人數:
constexpr std::int32_t kFlashEffect = 41017;

OwnedForm_Retiring<TK_VSShowform>& Holder() {
  static OwnedForm_Retiring<TK_VSShowform> holder;
  return holder;
}

// Gives one picture per decimal digit, the leading one first: 12 gives two ids and 0 gives one.
// The ids are looked up when a payload arrives, so Draw only has to place them.
std::vector<int> Digits(int family, int value) {
  const std::string text = std::to_string(value);
  std::vector<int> ids;
  for (std::size_t i = 0; i < text.size(); ++i) ids.push_back(Ui_DigitPicture(family, static_cast<int>(i), text));
  return ids;
}

// The banner of a militia 1..800; an empty one for another number.
TEnsignPic Banner(int militia) {
  if (militia < 1 || militia > kEnsignCount) return {};
  // Militias count from 1 and the table from 0, so militia 1 reads entry 0.
  return EnsignTable[static_cast<std::size_t>(militia - 1)];
}

// The box is sized at 8 pixels a byte, so ten bytes make a text 80 wide. The first fill reaches 3
// pixels out and the second, painted over it, 1 pixel, which leaves a border 2 pixels thick.
void Tip(int x, int y, const std::string& text) {
  const int n = static_cast<int>(text.size());
  Ui_FillRect(Twb_Rect{x - 3, y - 3, x + 8 * n + 3, y + 18}, 0xF4A3);
  Ui_FillRect(Twb_Rect{x - 1, y - 1, x + 8 * n + 1, y + 16}, 0x7960);
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.textColor = 0xFFFA;
  a.style = 2;
  a.maxWidth = 8 * n + 4;
  a.lineStep = 19;
  Ui_TextOut(0, a, text);
}

}  // namespace
}  // namespace vs_show

TK_VSShowform::TK_VSShowform() {
  SetWidth(kWidth);
  SetHeight(kHeight);
  // Centres the strip on x = 400: 400 - 136 = 264.
  Left = 400 - kWidth / 2;
  Top = 0;
  SetBorder(0);
  PicId = Ui_FindPicId("okwar1");
  Caption = vs_show::kEscHint;
}

// A strip that already exists is kept, and only its sides are replaced; its numbers, minutes and
// countdown stay as they were.
void TK_VSShowform::SetSides(std::string_view payload) {
  if (!g_VSShowform) {
    TK_VSShowform& form = vs_show::Holder().Adopt(std::make_unique<TK_VSShowform>(), g_VSShowform);
    // Without a menu handler there is nothing to give the focus, so the strip is only made
    // visible.
    if (g_MenuHandler) g_MenuHandler->SetFocus(&form, true);
    else form.SetVisible(true);
  }
  TK_VSShowform& f = *g_VSShowform;
  ByteReader r(payload);
  f.MilitiaA = r.U16();
  // The inner U8 takes the length byte before Str reads that many bytes, so each side is a 16-bit
  // number, a length and a name.
  f.NameA = r.Str(r.U8());
  f.MilitiaB = r.U16();
  f.NameB = r.Str(r.U8());
  f.BannerA = vs_show::Banner(f.MilitiaA);
  f.BannerB = vs_show::Banner(f.MilitiaB);
}

// Five single bytes, read in separate statements to fix their order. Arranged is one number that
// serves both sides.
void TK_VSShowform::SetNumbers(std::string_view payload) {
  ByteReader r(payload);
  DigitsA = vs_show::Digits(1, r.U8());
  DigitsB = vs_show::Digits(4, r.U8());
  EnteredA = r.U8();
  EnteredB = r.U8();
  Arranged = r.U8();
}

void TK_VSShowform::SetMinutes(std::string_view payload) {
  ByteReader r(payload);
  Minutes = r.U8();
}

void TK_VSShowform::SetCountdown(std::string_view payload) {
  ByteReader r(payload);
  CountdownDigits = vs_show::Digits(1, r.U8());
  CountdownShown = true;
}

void TK_VSShowform::HideCountdown() {
  CountdownShown = false;
  CountdownDigits.clear();
}

// Slots below HighWater can be empty, hence the null test. No strip is needed for this.
void TK_VSShowform::FlashSide(int side) {
  if (!g_ManManager) return;
  for (int i = 0; i < g_ManManager->HighWater; ++i)
    if (Tcs_Man* man = g_ManManager->GetMan(i); man && man->AllianceSide == side)
      man->StartEffect(vs_show::kFlashEffect, 0, 10);
}

void TK_VSShowform::CloseAndFree() {
  SetVisible(false);
  // Retired instead of deleted here, because this method still runs on the object itself.
  vs_show::Holder().Retire(this, g_VSShowform);
}

void TK_VSShowform::Draw() {
  Ui_DrawPic(PicId, Left, Top, true, 31);
  const auto digits = [&](const std::vector<int>& ids, int centre) {
    const int n = static_cast<int>(ids.size());
    // Digits stand 15 apart, and the start moves 7 left for each further digit, which keeps the
    // number centred. For centre 57 one digit is drawn at 64, two at 57 and 72.
    for (int d = 0; d < n; ++d) Ui_DrawPic(ids[static_cast<std::size_t>(d)], Left + centre + 7 + 15 * d - 7 * (n - 1), Top + 36, true, 31);
  };
  digits(DigitsA, 57);
  digits(DigitsB, 190);
  // The caption, the time and the countdown lie below the strip's picture, straight on the world:
  // they stand on a black plate of their own, on which the white caption and countdown and the red
  // time read whatever lies under the strip.
  const std::string time = std::string(vs_show::kTime) + std::to_string(Minutes) + vs_show::kMinute;
  // The right edge follows the longer of the caption, which starts at 50, and the time, which
  // starts at 80, with 4 pixels to spare.
  Twb_Rect plate{Left + 46, Top + Height + 2,
                 std::max(Left + 50 + Ui_TextWidth(0, Caption, 0), Left + 80 + Ui_TextWidth(0, time, 0)) + 4,
                 Top + Height + 37};
  // The countdown adds a row below, so the plate grows down to 152 and, if its digits reach
  // further, to the right: two digits need 120 + 30 + 4 = 154.
  if (CountdownShown) {
    plate.left = Left + 42;
    plate.right = std::max(plate.right, Left + 120 + 15 * static_cast<int>(CountdownDigits.size()) + 4);
    plate.bottom = Top + 152;
  }
  Ui_FillRect(plate, 0x0000);
  Ui_TextArgs a;
  a.keyed = true;
  a.textColor = 0xFFFF;
  if (CountdownShown) {
    a.x = Left + 45;
    a.y = Top + 133;
    a.maxWidth = 144;
    Ui_TextOut(0, a, vs_show::kCountdown);
    for (std::size_t i = 0; i < CountdownDigits.size(); ++i)
      Ui_DrawPic(CountdownDigits[i], Left + 120 + 15 * static_cast<int>(i), Top + 130, true, 31);
  }
  a.x = Left + 50;
  a.y = Top + Height + 4;
  a.maxWidth = kUi_LineWidth;
  Ui_TextOut(0, a, Caption);
  a.x = Left + 80;
  a.y = Top + Height + 20;
  a.maxWidth = 80;
  // The same arguments serve all three texts, so the change to red must come after the white
  // countdown and caption.
  a.textColor = 0xF800;
  Ui_TextOut(0, a, time);
}

// Side B's boxes are side A's moved right, by 133 for the number and 63 for the banner. The four
// boxes do not overlap, so at most one matches a point.
std::string TK_VSShowform::TipAt(int x, int y) const {
  for (int i = 0; i < 2; ++i) {
    if (Twb_Rect{52 + 133 * i, 33, 88 + 133 * i, 59}.Contains(x, y))
      return std::string(vs_show::kArranged) + std::to_string(Arranged) + "/" + vs_show::kEntered +
             std::to_string(i == 0 ? EnteredA : EnteredB);
    if (Twb_Rect{93 + 63 * i, 34, 117 + 63 * i, 58}.Contains(x, y)) return i == 0 ? NameA : NameB;
  }
  return {};
}

void TK_VSShowform::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  const int mx = handler.MouseX - Left, my = handler.MouseY - Top;
  for (int i = 0; i < 2; ++i) {
    Ensign_DrawOnScreen(i == 0 ? BannerA : BannerB, Left + 93 + 63 * i, Top + 34);
    // TipAt looks at both sides whichever pass this is, so the box tests below decide whose tip it
    // is. With the mouse on B's number the first pass gets a text but draws nothing, and the
    // second draws it. Tip boxes end at Top + 33 at the lowest, above the banners at Top + 34, so
    // B's banner does not cover A's tip.
    const std::string tip = TipAt(mx, my);
    if (tip.empty()) continue;
    const bool onNumber = Twb_Rect{52 + 133 * i, 33, 88 + 133 * i, 59}.Contains(mx, my);
    const bool onBanner = Twb_Rect{93 + 63 * i, 34, 117 + 63 * i, 58}.Contains(mx, my);
    if (onNumber) vs_show::Tip(Left + 52 + 133 * i, Top + 14, tip);
    else if (onBanner) vs_show::Tip(Left + 93 + 63 * i, Top + 15, tip);
  }
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  Twb_Form::Update(handler);
}

void VSShow_Free() { vs_show::Holder().Free(g_VSShowform); }

}  // namespace qel
