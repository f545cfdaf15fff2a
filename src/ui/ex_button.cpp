/*
 * Draws and runs a cover button whose pages fold out to its left as tabs. Page 0 lies next to the
 * cover and higher pages further left; DrawTab and PageAt must agree on this, or clicks would hit
 * another page than the one shown. A click sets Expanded, and Draw then shows all tabs at once or
 * folds them away over several draws by lowering ShownPages. Callers and callbacks count pages
 * from 1, the code inside from 0.
 */
#include "ui/ex_button.h"

#include <algorithm>

#include "common/game_clock.h"
#include "ui/control_hooks.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

constexpr const char* kActionPointsLabel = "\xA6\xE6\xB0\xCA\xA4O :";  // 行動力 :

}  // namespace

Ti_ExButton::Ti_ExButton(Twb_GrBasic* parent) : Ti_AnimButton(parent) {
  SetMode(1);
  SetPictureId(Ui_FindPicId("Cover01"));
  Twb_GrBasic::SetHeight(88);
}

void Ti_ExButton::SetBounds(int x, int y, int width, int height) {
  Ti_AnimButton::SetBounds(x, y, width, height);
  // Draw returns Left to this place once the tabs are folded away.
  HomeX = x;
}

void Ti_ExButton::SetActive(bool active) {
  Active = active;
  if (active) return;
  for (std::string& t : PageTexts) t.clear();
  PageCount = 0;
  IconPicture = -1;
  IconName.clear();
}

void Ti_ExButton::SetPageTexts(const std::vector<std::string>& texts) {
  const int n = std::min<int>(static_cast<int>(texts.size()), kMaxPages);
  for (int i = 0; i < n; ++i) PageTexts[static_cast<std::size_t>(i)] = texts[static_cast<std::size_t>(i)];
  TextCount = static_cast<std::uint8_t>(n);
  // Rounded up to an even number, as tabs fold away in pairs: 3 texts give 4 tabs. TextCount stays
  // 3, which is how a click on the blank tab is told apart.
  PageCount = static_cast<std::uint8_t>((n + 1) / 2 * 2);
}

bool Ti_ExButton::AddPage(const std::string& text, int page, bool enabled) {
  // A page that already has a text is refused rather than overwritten.
  if (page < 1 || page > kMaxPages || !PageTexts[static_cast<std::size_t>(page - 1)].empty()) return false;
  PageTexts[static_cast<std::size_t>(page - 1)] = text;
  if (enabled) EnabledPages = static_cast<std::uint16_t>(EnabledPages | (1u << (page - 1)));
  ++TextCount;
  if (PageCount < TextCount) PageCount = static_cast<std::uint8_t>((PageCount / 2 + 1) * 2);
  return true;
}

void Ti_ExButton::SetIcon(const std::string& pictureName) {
  IconName = pictureName;
  IconPicture = Ui_FindPicId(pictureName);
}

void Ti_ExButton::SetActionPoints(bool show, const std::string& points) {
  ShowActionPoints = show;
  ActionPoints = points;
}

int Ti_ExButton::PageAt(int mouseX) const { return (ScreenPos().x - mouseX) / kTabWidth; }

void Ti_ExButton::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (!Active) {
    Expanded = false;
    SetWidth(kCoverWidth);
    return;
  }
  Draw();
  // Read after Draw, which may have moved Left back to HomeX.
  const Twb_Point s = ScreenPos();
  const Twb_Rect hit = Expanded ? Twb_Rect{s.x - kTabWidth * PageCount, s.y, s.x + kCoverWidth, s.y + Height}
                                : Twb_Rect{s.x, s.y, s.x + Width, s.y + Height};
  if (!hit.Contains(handler.MouseX, handler.MouseY)) return;
  handler.UnderMouse = this;
  if (Expanded && handler.MouseX < s.x) HoveredPage = static_cast<std::uint8_t>(PageAt(handler.MouseX));
}

void Ti_ExButton::DrawTab(int i, int g, int x, int y, int h) {
  const int tabX = x - h + kCoverWidth + kTabWidth * i;
  Ui_DrawPic(Ui_FindPicId(i % 2 == 0 ? "Page01" : "Page02"), tabX, y - 5, true, 31);
  // Tabs are drawn from the far left inwards: with g = 4, i = 0 is page 3 and i = 3 is page 0
  // beside the cover.
  const int p = g - i - 1;
  if (p < 0 || p >= kMaxPages) return;
  const std::string& text = PageTexts[static_cast<std::size_t>(p)];
  if (text.empty()) return;
  const int n = static_cast<int>(text.size());
  Ui_TextArgs a;
  a.x = tabX + 10;
  // Centres the column of characters on the tab, two bytes to a line of 15: 4 bytes are 30 high,
  // so the text starts at y + 26 - 2.
  a.y = y + (83 - n * 15 / 2) / 2 - 2;
  a.lineStep = 15;
  a.maxWidth = 16;
  const bool enabled = PageEnabled(p);
  // HoveredPage keeps its last value when the mouse leaves, so the handler must also name this
  // button.
  const bool hovered = enabled && Expanded && p == HoveredPage && g_MenuHandler && g_MenuHandler->UnderMouse == this;
  if (hovered) {
    a.textColor = 21;
    a.backColor = 0xFE04;
  } else if (enabled) {
    a.keyed = true;
    a.textColor = 21;
    a.backColor = 0;
  } else {
    a.textColor = 0x8410;
    a.backColor = BackColor;
  }
  Ui_TextOut(0, a, text);
  if (!hovered || !ShowActionPoints || p >= static_cast<int>(ActionPoints.size())) return;
  // One raw byte per page, not a digit: a byte of value 5 shows 5, and 0 shows no box.
  const auto points = static_cast<std::uint8_t>(ActionPoints[static_cast<std::size_t>(p)]);
  if (points == 0) return;
  const int l = x - kTabWidth * p;
  const int b = y + Height;
  Ui_FillRect(Twb_Rect{l - 2, b, l + 92, b + 20}, 0xA800);
  Ui_FillRect(Twb_Rect{l, b + 2, l + 90, b + 18}, 0xFC00);
  Ui_TextArgs t;
  t.x = l;
  t.y = b + 2;
  t.keyed = true;
  t.style = 2;
  t.textColor = 0xFFFF;
  t.maxWidth = 96;
  t.lineStep = 15;
  Ui_TextOut(0, t, std::string(kActionPointsLabel) + std::to_string(points));
}

void Ti_ExButton::Draw() {
  const Twb_Point o = Origin();
  const int x = o.x + Left, y = o.y + Top;
  Ui_DrawPic(PicId, x, y, true, 31);
  if (IconPicture != -1) Ui_DrawPic(IconPicture, x + 10, y + 17, true, 31);
  if (Expanded) {
    // Until the folding ends, Left may change, so the resting place is noted while the tabs are
    // open.
    HomeX = Left;
    ShownPages = PageCount;
  } else if (ShownPages <= 0) {
    ShownPages = 0;
    SetWidth(kCoverWidth);
    Left = HomeX;
    return;
  } else if (GameClock::Since(LastFoldTime) > 5) {
    // Two tabs go per step, more than 5 clock units apart: 6, 4, 2, 0. The draw after that
    // restores width and position.
    LastFoldTime = GameClock::Now();
    ShownPages = std::max(ShownPages - 2, 0);
  }
  const int g = ShownPages;
  const int h = kTabWidth * g + kCoverWidth;
  if (PageCount != 0) Ui_DrawPic(PicId, x - h, y, true, 31);
  for (int i = 0; i < g; ++i) DrawTab(i, g, x, y, h);
}

void Ti_ExButton::DoLeftButtonDown(int, int mx, int my) {
  if (PicId == -1) return;
  const Twb_Point s = ScreenPos();
  const Twb_Point o = Origin();
  if (!Expanded) {
    Expanded = true;
    SetWidth(Width + kCoverWidth + kTabWidth * PageCount);
  } else if (Twb_Rect{o.x + HomeX, s.y, o.x + HomeX + kCoverWidth, s.y + 83}.Contains(mx, my)) {
    ShownPages = PageCount;
    Expanded = false;
  } else if (Twb_Rect{s.x - kTabWidth * PageCount, s.y, s.x + kCoverWidth, s.y + 88}.Contains(mx, my)) {
    Ui_PlaySound("b003");
    Expanded = false;
    const int p = PageAt(mx);
    // The blank filler tab and disabled pages close the tabs but run neither callback; a valid
    // page runs OnPageClick, then OnPress.
    if (p + 1 > TextCount || !PageEnabled(p)) return;
    if (OnPageClick) OnPageClick(p + 1);
  }
  if (OnPress) OnPress(ClickTag);
}

void Ti_ExButton::DoRightButtonDown(int, int mx, int my) {
  const Twb_Point s = ScreenPos();
  if (!Expanded || !Twb_Rect{s.x - kTabWidth * PageCount, s.y, s.x + kCoverWidth, s.y + 88}.Contains(mx, my)) return;
  // A right click on the open button also closes it, but plays no sound and does not run OnPress.
  Expanded = false;
  const int p = PageAt(mx);
  if (p + 1 <= TextCount && PageEnabled(p) && OnPageRightClick) OnPageRightClick(ClickTag, p + 1);
}

}  // namespace qel
