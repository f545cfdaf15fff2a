/*
 * Shows the own character's HP, MP and SP as three bars on a strip that can be dragged, turned and
 * docked. Update moves the strip, stores its position, draws it and records which bar the mouse is
 * on; DrawHint relies on that record. Values are read from the role afresh for each drawing and
 * hint through OwnBar.
 */
#include "panels/hpmpsp_strip.h"

#include "gamebase/skin.h"
#include "panels/item_image.h"
#include "panels/main_ctrl_handle.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr int kLong = 238;
constexpr int kShort = 23;

struct BarValues {
  int value;
  int maximum;
};

// The own character's value and maximum of a bar 0..2 (a maximum SP of 0 becomes 1 on the role).
BarValues OwnBar(int bar) {
  // Without a role the bars read 0 of 1, which draws them empty.
  if (!g_Role) return {0, 1};
  Tcs_Role& r = *g_Role;
  if (bar == 0) return {r.Hp, r.MaxHp};
  if (bar == 1) return {r.Mp, r.MaxMp};
  if (r.MaxSp == 0) r.MaxSp = 1;
  return {r.Sp, r.MaxSp};
}

}  // namespace

TSe_HPMPSP_Strip::TSe_HPMPSP_Strip() {
  Width = kLong;
  Height = kShort;
  Hud_RestorePosition(*this, HudSets::kStripX, HudSets::kStripY);
  ShowHint = true;
  ReloadPictures();
  // The order matters: Draw finds a picture at twice the bar number, plus one when vertical.
  static constexpr const char* kBars[6] = {"HP_H", "HP_V", "MP_H", "MP_V", "SP_H", "SP_V"};
  for (std::size_t i = 0; i < BarPics.size(); ++i) BarPics[i] = Ui_FindPicId(kBars[i]);
  Docked = false;
  // The saved position is the one of the saved orientation: the strip takes its shape in place.
  if (Hud_Byte(HudSets::kStripVertical) != 0) {
    // Set directly and not through SetVertical, which would shift the restored position by 107
    // pixels each way.
    Vertical = true;
    Width = kShort;
    Height = kLong;
  }
}

// Only the two backgrounds depend on the skin; the bar pictures are looked up once in the
// constructor.
void TSe_HPMPSP_Strip::ReloadPictures() {
  const std::string suffix = Ui_SkinSuffix();
  HorizontalPic = Ui_FindPicId("HPMPSP_Strip_H" + suffix);
  VerticalPic = Ui_FindPicId("HPMPSP_Strip_V" + suffix);
}

// Turning moves the corner by 238 / 2 - 12 = 107 pixels each way: a horizontal strip at (100, 200)
// becomes a vertical one at (207, 93), and turning back returns it to (100, 200) unless the edge
// snap moved it. The first shift in each branch needs the old size, so it must come before Width
// and Height change.
void TSe_HPMPSP_Strip::SetVertical(bool vertical) {
  if (vertical != Vertical) {
    if (vertical) {
      Left += Width / 2 - 12;
      Width = kShort;
      Height = kLong;
      Top -= kLong / 2 - 12;
    } else {
      Top += Height / 2 - 12;
      Width = kLong;
      Height = kShort;
      Left -= kLong / 2 - 12;
    }
    Vertical = vertical;
  }
  // Done even when the orientation stays the same. A turned strip may reach past a screen edge,
  // hence the snap.
  Hud_EdgeSnap(*this, 20);
  Hud_SetByte(HudSets::kStripVertical, Vertical ? 1 : 0);
}

void TSe_HPMPSP_Strip::SetDocked(bool docked) {
  if (docked) {
    // The strip must be horizontal before the position is worked out, because Top and Left use its
    // size: 484 - 23 = 461 and 399 - 119 = 280. This also stores the horizontal orientation.
    if (Vertical) SetVertical(false);
    Top = 484 - Height;
    Left = 399 - Width / 2;
  }
  Docked = docked;
}

// Rounds down twice, first to whole percent and then to pixels: 1 of 3 is 33 percent and 24
// pixels, and less than one percent gives 0. A value above its maximum gives more than 73, which
// Draw limits.
int TSe_HPMPSP_Strip::BarFill(int value, int maximum) {
  if (maximum == 0) maximum = 1;
  return (value * 100 / maximum) * kBarLength / 100;
}

// Roughly centres the number in seven places: 250 gets two spaces in front, and six digits or more
// get none.
std::string TSe_HPMPSP_Strip::NumberText(int value) {
  const std::string digits = std::to_string(value);
  const int pad = (7 - static_cast<int>(digits.size())) / 2;
  return std::string(static_cast<std::size_t>(pad > 0 ? pad : 0), ' ') + digits;
}

// The zones along the strip are 5..74, 84..153 and 163..232, both ends included; the gaps between
// them give -1.
int TSe_HPMPSP_Strip::BarAt(int mouseX, int mouseY) const {
  for (int k = 0; k < 3; ++k) {
    const int from = 79 * k + 5;
    if (!Vertical && mouseX >= Left + from && mouseX <= Left + from + 69 && mouseY >= Top && mouseY < Top + Height)
      return k;
    if (Vertical && mouseY >= Top + from && mouseY <= Top + from + 69 && mouseX >= Left && mouseX < Left + Width)
      return k;
  }
  return -1;
}

std::string TSe_HPMPSP_Strip::BarHint(int bar) {
  static constexpr const char* kNames[3] = {"HP", "MP", "SP"};
  if (bar < 0 || bar > 2) return {};
  const BarValues v = OwnBar(bar);
  return std::string(kNames[bar]) + ":" + std::to_string(v.value) + "/" + std::to_string(v.maximum);
}

void TSe_HPMPSP_Strip::Draw() {
  Ui_DrawPic(Vertical ? VerticalPic : HorizontalPic, Left, Top, true, 31);
  for (int k = 0; k < 3; ++k) {
    const BarValues v = OwnBar(k);
    const int fill = BarFill(v.value, v.maximum);
    if (fill <= 0) continue;
    const int offset = 6 + 77 * k;
    // The bar picture holds 73 pixels: a longer bar shows all of it.
    const int from = fill > kBarLength ? 0 : kBarLength - fill;
    const int pic = BarPics[static_cast<std::size_t>(2 * k + (Vertical ? 1 : 0))];
    if (Vertical)
      Ui_DrawPicRect(pic, Left + 6, Top + offset + from, Twb_Rect{0, from, 12, kBarLength}, true, 31);
    else
      Ui_DrawPicRect(pic, Left + offset + from, Top + 6, Twb_Rect{from, 0, kBarLength, 12}, true, 31);
  }
  // The numbers belong to the horizontal layout only, and ItemNumberDisplay turns them off.
  if (Vertical || !ItemNumberDisplay) return;
  static constexpr int kNumberX[3] = {15, 90, 170};
  for (int k = 0; k < 3; ++k) {
    Ui_TextArgs a;
    a.x = Left + kNumberX[k];
    a.y = Top + 5;
    a.lineStep = 15;
    a.maxWidth = 120;
    a.textColor = 65535;
    a.style = 0;
    a.keyed = true;
    Ui_TextOut(0, a, NumberText(OwnBar(k).value));
  }
}

void TSe_HPMPSP_Strip::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  // The snap comes after the mouse movement and before saving, so the stored position is the one
  // drawn.
  if (Dragging) Hud_EdgeSnap(*this, 20);
  Hud_SavePosition(*this, HudSets::kStripX, HudSets::kStripY);
  Draw();
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) {
    handler.UnderMouse = this;
    const int bar = BarAt(handler.MouseX, handler.MouseY);
    // In a gap between the zones the last bar is kept, so the hint goes on showing that bar.
    if (bar >= 0) BarUnderMouse = static_cast<std::uint8_t>(bar);
  }
  UpdateChildren(handler);
  ++handler.HudDrawCount;
}

void TSe_HPMPSP_Strip::DrawHint() {
  if (!Visible || !g_MenuHandler) return;
  static constexpr int kColours[3][2] = {{10, 25}, {8, 20}, {5, 42}};
  const int* c = kColours[BarUnderMouse % 3];
  Ui_DrawHintFrame(g_MenuHandler->MouseX, g_MenuHandler->MouseY - 25, BarHint(BarUnderMouse),
                   Ensign_PaletteColor(c[0]), Ensign_PaletteColor(c[1]), TextColor);
}

// A docked strip ignores the press, because SetDocked has placed it for the horizontal shape.
void TSe_HPMPSP_Strip::DoRightButtonDown(int, int, int) {
  if (!Docked) SetVertical(!Vertical);
}

}  // namespace qel
