/*
 * Runs the small unit windows of the 800 by 600 war map. SetUnit ties a window to a unit and its
 * number; each Update of a visible window then reads the unit again through Attached, which checks
 * the tie first, and turns its figures into the strings that Draw prints. Icons, slots and the
 * shake are fed by separate methods and keep their state between updates. Expanded (tall or short)
 * and Folded (strip or full width) are independent, so code that changes the size must reckon with
 * both. A left press selects the window's number for the commander and the command window.
 */
#include "war/platoon_form.h"

#include <string>

#include "charset/cv_code.h"
#include "common/game_random.h"
#include "gamebase/text_tables.h"
#include "gameui/item_image.h"
#include "panels/my_status_form.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "war/combat_cmd_form.h"
#include "war/prisoner_from.h"
#include "war/war_role.h"
#include "war/war_unit.h"
#include "warprep/war_materiel.h"

namespace qel {

namespace {

namespace platoon_words {
// Indexed by troop kind minus 1. Some literals are split, as in "\xA8" "B", because a hex escape
// takes in every hex digit that follows it, and the B would otherwise become part of the escape.
constexpr std::array<const char*, 10> kTroopKinds = {
    "\xC3M\xA7L",                  // 騎兵
    "\xA8" "B\xA7L",               // 步兵
    "\xA4}\xA7L",                  // 弓兵
    "\xBAj\xA7L",                  // 槍兵
    "\xB2\xEE  ",                  // 船
    "\xA7\xF0\xAB\xB0\xBE\xB9",    // 攻城器
    "\xA7\xEB\xA5\xDB\xA8\xAE",    // 投石車
    "\xBD\xC4\xA8\xAE",            // 衝車
    "\xBC\xD3\xA8\xAE",            // 樓車
    "\xBD\xFD\xAD\xAB\xA8\xAE",    // 輜重車
};
constexpr std::array<const char*, 4> kHints = {
    "\xB3\xA1\xB6\xA4\xA4@", "\xB3\xA1\xB6\xA4\xA4G", "\xB3\xA1\xB6\xA4\xA4T", "\xB3\xA1\xB6\xA4\xA5|"};  // 部隊一..四
constexpr char kLead[] = "|\xA5" "D\xB1N|";                                                           // |主將|
// Six bytes like kLead, so the troop kind after it starts at the same place in the title with or
// without the lead mark.
constexpr char kNotLead[] = "|    |";
constexpr char kNoTitle[] = "\xA4@\xA4G\xA4T\xA5|\xA4\xAD\xA4\xBB\xA4" "C\xA4K";                      // 一二三四五六七八
// The value placeholders are decimal digits, as the values they stand in for: they fit the
// 40-pixel value boxes (a Chinese numeral is twice as wide and would wrap after two).
constexpr char kFiveDigits[] = "12345";
constexpr char kFourDigits[] = "1234";
constexpr char kNoTerrain[] = "\xA4\xA3\xBE\xF7\xA8\xEC";                                             // 不機到
}  // namespace platoon_words

void PlatoonText(int x, int y, std::uint16_t colour, std::uint16_t back, int style, int width, const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = 20;
  a.maxWidth = width;
  a.textColor = colour;
  a.backColor = back;
  a.style = style;
  Ui_TextOut(0, a, text);
}

// The right and bottom edges lie outside, so two areas that share an edge never both claim a
// point.
bool PlatoonInside(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

}  // namespace

std::string_view War_TerrainName(int terrain) {
  return terrain >= 0 && terrain <= 11 ? WarTerrainNames[static_cast<std::size_t>(terrain)] : std::string_view();
}

TSe_platoonForm* War_PlatoonForm(int n) { return n >= 1 && n <= 4 ? g_PlatoonForms[static_cast<std::size_t>(n - 1)] : nullptr; }

TSe_platoonForm::TSe_platoonForm() {
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kTallHeight);
  SetShowHint(false);
  const bool gb = Locale_IsSimplifiedChinese();
  windowPic_ = Ui_FindPicId("platoonForm2");
  bottomPic_ = Ui_FindPicId("platoonFormBtm2");
  // The simplified Chinese labels end in _GB, except the fifth, which has one picture for both
  // scripts: i = 4 gives pltnImg4_GB, i = 5 gives pltnImg5.
  for (int i = 1; i <= 6; ++i)
    labelPics_[static_cast<std::size_t>(i - 1)] =
        Ui_FindPicId("pltnImg" + std::to_string(i) + (gb && i != 5 ? "_GB" : ""));
  digitPic_ = Ui_FindPicId("paltoonNO");
  gridPic_ = Ui_FindPicId("PlatoonAddGrid");
  for (int i = 0; i < 3; ++i) {
    auto* image = new TItemImage(this);
    image->SetBounds(57 + 36 * i, 101, 32, 32);
    image->SetVisible(true);
    SlotImages[static_cast<std::size_t>(i)] = image;
  }
  // Icon 0 holds the action state, icon 1 the tactic state and icons 2 to 7 the effects; the
  // methods below rely on these places.
  for (int i = 0; i < 8; ++i) {
    auto* icon = new Tse_MagicIcon(this);
    icon->SetBounds(55 + 16 * i, 37, 16, 16);
    icon->TextColor = Ensign_PaletteColor(49);
    icon->HintOuter = Ensign_PaletteColor(38);
    icon->HintInner = Ensign_PaletteColor(15);
    icon->SetVisible(true);
    StateIcons[static_cast<std::size_t>(i)] = icon;
  }
}

void TSe_platoonForm::SetUnit(std::uint8_t kind, std::uint8_t post, Tcs_WarUnit* unit, std::uint8_t lead) {
  using namespace platoon_words;
  // The last digit of the kind chooses how the title begins: 21 gives 1 and so the post's name, 2
  // and 3 give nothing, and the rest give five blanks.
  const int member = kind % 10;
  if (member == 1)
    Title = std::string(War_PostName(post));
  else if (member == 2 || member == 3)
    Title.clear();
  else
    Title = "     ";
  // Stored even when null, which detaches the window; Number then keeps its old value, and
  // RefreshTexts puts the placeholders in.
  Unit = unit;
  if (!unit) return;
  Number = unit->UnitNumber;
  Title += unit->UnitNumber == lead ? kLead : kNotLead;
  const int troop = unit->TroopKind;
  // Kinds 1 to 10 use the short names above, the listed higher ones the shared name table; for any
  // other kind the title ends after the lead mark.
  if (troop >= 1 && troop <= 10)
    Title += kTroopKinds[static_cast<std::size_t>(troop - 1)];
  else if ((troop >= 11 && troop <= 18) || troop == 21 || troop == 22 || troop == 25 || (troop >= 36 && troop <= 48))
    Title += War_TroopKindName(troop);
}

Tcs_WarUnit* TSe_platoonForm::Attached() const {
  if (!Unit || !g_WarRole) return nullptr;
  // Compares addresses without reading through Unit, so the test holds even when the unit has been
  // freed. Callers should reach the unit through this method, not through the field.
  return g_WarRole->Unit(Number) == Unit ? Unit : nullptr;
}

void TSe_platoonForm::RefreshTexts() {
  using namespace platoon_words;
  Tcs_WarUnit* unit = Attached();
  if (!unit) {
    // This overwrites the title that SetUnit built, and nothing here rebuilds it: after a
    // detachment SetUnit has to run again.
    Title = kNoTitle;
    TroopText = MoraleText = ThirdText = kFiveDigits;
    TerrainText = kNoTerrain;
    return;
  }
  TroopText = std::to_string(unit->TroopCount);
  MoraleText = std::to_string(unit->Morale);
  ThirdText = kFourDigits;
  const int terrain = unit->TerrainUnder();
  // A terrain value outside 0 to 11 leaves the previous text standing.
  if (terrain >= 0 && terrain <= 11) TerrainText = std::string(War_TerrainName(terrain));
  // Whole thousands, rounded down: 2999 arrows show as 2.
  if (ArrowCaption && SlotImages[2]) SlotImages[2]->Caption = std::to_string(unit->Arrows / 1000);
}

void TSe_platoonForm::StartShake() {
  // The resting place is taken only when no shake is running. A second hit during a shake would
  // otherwise store a displaced position, and the window would stay there afterwards; it just
  // restarts the six frames.
  if (ShakeFrames == 0) {
    ShakeTop = Top;
    ShakeLeft = Left;
  }
  ShakeFrames = 6;
}

void TSe_platoonForm::SetStateIcon(int kind, int state) {
  if (kind == 1 || kind == 2) StateIcons[static_cast<std::size_t>(kind - 1)]->SetWarState(kind, state, true);
}

// Puts the flags on the first effect icon when that is empty. Otherwise the shown effect stays
// while it shares a bit with the flags and is removed when it shares none: with 304 shown, flags 4
// keep it, while flags 1 or 0 take it away. The call that removes an effect does not put the new
// flags up itself.
void TSe_platoonForm::SetEffectIcon(int flags) {
  Tse_MagicIcon& third = *StateIcons[2];
  if (third.Code == -1) {
    third.SetWarState(3, flags, true);
    ++EffectCount;
    return;
  }
  const int shown = third.Code % 10;
  if ((shown & flags) == 0) RemoveEffectIcon(shown);
}

void TSe_platoonForm::RemoveEffectIcon(int state) {
  int found = -1;
  for (int i = 2; i < 8; ++i)
    if (StateIcons[static_cast<std::size_t>(i)]->Code == 300 + state) {
      found = i;
      break;
    }
  if (found < 0) return;
  StateIcons[static_cast<std::size_t>(found)]->Clear();
  // The icons after it move up one place; the last one in use is emptied. The count never
  // reaches past the eight icons, whatever it says.
  const int last = std::min(EffectCount + 1, 7);
  for (int i = found + 1; i <= last; ++i) {
    // The remainder by 100 turns a code such as 304 back into state 4, the form SetWarState takes;
    // a negative code marks an empty icon and is not copied.
    const int code = StateIcons[static_cast<std::size_t>(i)]->Code;
    if (code >= 0) StateIcons[static_cast<std::size_t>(i - 1)]->SetWarState(3, code % 100, false);
  }
  // With a count of 0, last is 1, the tactic state's icon; this test keeps it from being emptied
  // along with an effect.
  if (last >= found) StateIcons[static_cast<std::size_t>(last)]->Clear();
  if (EffectCount > 0) --EffectCount;
}

void TSe_platoonForm::ShowSlots() {
  for (TItemImage* image : SlotImages) image->SetVisible(true);
  SlotImages[2]->SetVisible(ThirdSlotShown);
}

void TSe_platoonForm::SetSlotCount(int count) {
  ThirdSlotShown = count >= 3;
  ShowSlots();
}

void TSe_platoonForm::SetSlotPicture(int slot, std::uint16_t code) {
  if (code == 0 || slot < 0 || slot > 3) return;
  // A code is ten times the class plus the variant: 73 is class 7, variant 3. Variants outside 1
  // to 5, such as in 76, are refused, and the slot keeps its picture.
  const int cls = code / 10, variant = code % 10;
  if (cls < 0 || cls > 10 || variant < 1 || variant > 5) return;
  const TMaterielKind* kind = Materiel_FindKind(code);
  if (!kind) return;
  // Slots count from 1, but 0 is taken as the first too: 0 and 1 give image 0, 2 gives image 1, 3
  // gives image 2.
  TItemImage& image = *SlotImages[static_cast<std::size_t>(slot == 0 ? 0 : slot - 1)];
  // The arrows' slot keeps a count so that its caption (the arrows in thousands) shows.
  const bool arrows = code >= 71 && code <= 74;
  image.SetItem(static_cast<std::uint32_t>(kind->Icon), 0, 0, 0, arrows ? 1 : 0, false);
  if (arrows) ArrowCaption = true;
}

void TSe_platoonForm::SnapToEdges() {
  if (Left < 15) Left = 0;
  if (Left + Width > 785) Left = 800 - Width;
  if (Top < 15) Top = 0;
  // The lowest resting place leaves 27 pixels free below the window: a tall one with its top
  // beyond 415 goes to 430 and ends at 573.
  if (Top > 600 - Height - 42) Top = 600 - Height - 27;
}

void TSe_platoonForm::ToggleExpanded() {
  if (Expanded) {
    Expanded = false;
    for (TItemImage* image : SlotImages) image->SetVisible(false);
    SetHeight(kShortHeight);
  } else {
    Expanded = true;
    if (!Folded) ShowSlots();
    SetHeight(kTallHeight);
  }
  // Must follow SetHeight, since the limits depend on Height: a short window resting at 492 that
  // grows to 143 pixels is lifted to 430.
  SnapToEdges();
}

void TSe_platoonForm::ToggleMinimized(int side) {
  Folded = !Folded;
  SetShowHint(Folded);
  if (Folded) {
    // Worked out before SetWidth, while Width is still the full one, so the right edge stays put:
    // a window at 600 folds to 782, and unfolding takes it back to 600.
    if (side == 2) Left = Left + Width - kStripWidth;
    SetWidth(kStripWidth);
    for (TItemImage* image : SlotImages) image->SetVisible(false);
    for (Tse_MagicIcon* icon : StateIcons) icon->SetVisible(false);
  } else {
    SetWidth(kWidth);
    if (side == 2) Left = Left - kWidth + kStripWidth;
    for (Tse_MagicIcon* icon : StateIcons) icon->SetVisible(true);
    if (Expanded) ShowSlots();
  }
}

void TSe_platoonForm::SnapBelow(const TSe_platoonForm& j) {
  // A shaking window's Top is a displaced one, so nothing docks to it until it rests.
  if (j.ShakeFrames != 0) return;
  const int bottom = j.Top + j.Height;
  // The horizontal distance does not count. With j's bottom at 443 a short window fits (524),
  // while a tall one would end at 586, past 572, and stays where it is.
  if (Top > bottom - 20 && Top < bottom + 20 && bottom + Height <= 572) {
    Top = bottom;
    Left = j.Left;
  }
}

void TSe_platoonForm::Draw() {
  if (Folded) {
    // The strip is made of the picture's outer 9 columns on each side, 18 pixels together.
    Ui_DrawPicRect(windowPic_, Left, Top, Twb_Rect{0, 0, 9, Height}, true, 31);
    Ui_DrawPicRect(windowPic_, Left + 9, Top, Twb_Rect{191, 0, 200, Height}, true, 31);
    if (!Expanded) {
      Ui_DrawPicRect(bottomPic_, Left, Top + 70, Twb_Rect{0, 0, 9, 11}, true, 31);
      Ui_DrawPicRect(bottomPic_, Left + 9, Top + 70, Twb_Rect{191, 0, 200, 11}, true, 31);
    }
    return;
  }
  Ui_DrawPicRect(windowPic_, Left, Top, Twb_Rect{0, 0, kWidth, Height}, true, 31);
  // The digits lie side by side, 28 pixels each: number 3 uses columns 56 to 84. A number outside
  // 1 to 4 shows the first digit.
  const int digit = Number >= 1 && Number <= 4 ? Number - 1 : 0;
  Ui_DrawPicRect(digitPic_, Left + 16, Top + 11, Twb_Rect{digit * 28, 0, digit * 28 + 28, 15}, true, 31);
  Ui_DrawPic(labelPics_[0], Left + 16, Top + 37, true, 31);
  Ui_DrawPic(labelPics_[1], Left + 16, Top + 57, true, 31);
  Ui_DrawPic(labelPics_[2], Left + 101, Top + 57, true, 31);
  // The white copy goes first, one pixel left and down, so that the dark text drawn over it gets a
  // light edge.
  PlatoonText(Left + 48, Top + 12, 0xFFFF, 0, 0, 150, Title);
  PlatoonText(Left + 49, Top + 11, 0x0841, 0, 0, 150, Title);
  PlatoonText(Left + 56, Top + 56, 0xFFFF, 0xFFE0, 2, 40, TroopText);
  PlatoonText(Left + 140, Top + 56, 0xFFFF, 0xFFE0, 2, 40, MoraleText);
  if (Expanded) {
    Ui_DrawPic(labelPics_[3], Left + 16, Top + 77, true, 31);
    Ui_DrawPic(labelPics_[4], Left + 101, Top + 77, true, 31);
    Ui_DrawPic(labelPics_[5], Left + 16, Top + 110, true, 31);
    Ui_DrawPic(gridPic_, Left + 120, Top + 98, true, 31);
    PlatoonText(Left + 56, Top + 78, 0xFFFF, 0xFFE0, 2, 40, ThirdText);
    PlatoonText(Left + 142, Top + 78, 0xFFFF, 0xFFE0, 2, 40, TerrainText);
  } else {
    Ui_DrawPic(bottomPic_, Left, Top + 70, true, 31);
  }
}

void TSe_platoonForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // Taken before Draw so that the troop count is of this frame; the other texts are renewed after
  // Draw and appear one frame later.
  if (Tcs_WarUnit* unit = Attached()) TroopText = std::to_string(unit->TroopCount);
  const bool inside = MouseInside(handler);
  if (Dragging) {
    FollowMouse(handler);
    SnapToEdges();
  }
  if (ShakeFrames > 0) {
    Top = ShakeTop + static_cast<int>(GameRandom::Below(10)) - 5;
    Left = ShakeLeft + static_cast<int>(GameRandom::Below(10)) - 5;
    // Of the six frames a shake lasts, five are displaced; the sixth puts the window back exactly
    // on its stored place before it is drawn.
    if (--ShakeFrames == 0) {
      Top = ShakeTop;
      Left = ShakeLeft;
    }
  }
  Draw();
  RefreshTexts();
  if (inside) handler.UnderMouse = this;
  Tk_MobileForm::Update(handler);
}

void TSe_platoonForm::DoLeftButtonDown(int, int x, int y) {
  // The window is dragged whatever the player's setting for moving windows.
  Dragging = 1;
  GrabX = x - Left;
  GrabY = y - Top;
  if (g_WarRole) {
    g_WarRole->SelectedUnit = Number;
    g_WarRole->FollowCamera = true;
    g_WarRole->RefreshCursor();
  }
  if (g_CombatCmdForm) {
    // ShownUnit must be set before the refresh, which works the command list out for the unit
    // shown.
    g_CombatCmdForm->ShownUnit = Number;
    g_CombatCmdForm->RefreshCommands();
  }
}

void TSe_platoonForm::DoRightButtonDown(int shift, int x, int y) {
  Tk_MobileForm::DoRightButtonDown(shift, x, y);
  // One press does at most one of these three things, though each test sees the geometry the one
  // before it left. A press at 795 on a window at 600 folds it to 782; the left half of that strip
  // ends at 791, so the next test fails.
  if (PlatoonInside(x, y, Left + Width - 9, Top, Left + Width, Top + Height - 6) && Left >= 0) ToggleMinimized(2);
  if (PlatoonInside(x, y, Left, Top, Left + 9, Top + Height - 6) && Left <= 800 - Width) ToggleMinimized(1);
  if (!Folded && PlatoonInside(x, y, Left + 14, Top + 8, Left + 185, Top + 27)) ToggleExpanded();
}

}  // namespace qel
