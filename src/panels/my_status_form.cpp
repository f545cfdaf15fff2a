/*
 * Draws the player's status panel: four figures read from g_Role, a row of effect icons, and a
 * look that is full, collapsed or docked. Effect codes come in through AddEffectIcon and
 * RemoveEffectIcon, which keep the occupied icons packed in the first IconCount places; the effect
 * table supplies picture and hint. Update moves the panel, stores its position, refreshes the
 * captions, draws the background and then updates the children, so labels and icons lie on top.
 * Collapsing and docking both work by changing Width, Left and the children's visibility or
 * offsets, and the collapsed state goes to the HUD settings.
 */
#include "panels/my_status_form.h"

#include <cstdio>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "common/settings.h"
#include "gamebase/skin.h"
#include "panels/main_ctrl_handle.h"
#include "panels/status_icon_texts.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

namespace {

const status_icons::EffectLook* FindEffect(int code) {
  for (const auto& e : status_icons::kEffects)
    if (e.code == code) return &e;
  return nullptr;
}

constexpr int kChargeCode = 1134;
// The remaining charge time in milliseconds that fills the 16-pixel gauge: 2050 left gives 2050 *
// 16 / 4100 = 8 pixels.
constexpr std::uint32_t kChargeMs = 4100;

}  // namespace

// On an unknown code it returns false and leaves both strings untouched; SetEffect relies on this,
// passing in empty ones.
bool MagicIcon_EffectLook(int code, std::string& picture, std::string& hint) {
  const status_icons::EffectLook* e = FindEffect(code);
  if (!e) return false;
  picture = std::string(e->picture);
  if (e->simplifiedVariant && Locale_IsSimplifiedChinese()) picture += "_GB";
  hint = std::string(e->hint);
  return true;
}

// Codes that return the same number share one icon place, the newer replacing the older: 30 and 41
// both give 29, and 793 gives 791. A code outside these sets is its own group.
int MagicIcon_ReplaceGroup(int code) {
  switch (code) {
    case 29: case 30: case 41: return 29;
    case 31: case 32: case 42: return 31;
    case 33: case 34: case 43: return 33;
    default: break;
  }
  if (code >= 791 && code <= 796) return 791;
  return code;
}

// ---- The state icon ----

Tse_MagicIcon::Tse_MagicIcon(Twb_GrBasic* parent) : Twb_GrBasic(parent) {
  PicId = -1;
  GaugePic = Ui_FindPicId("HP_H");
}

void Tse_MagicIcon::SetBounds(int x, int y, int width, int height) {
  Left = x;
  Top = y;
  SetWidth(width);
  SetHeight(height);
}

void Tse_MagicIcon::Clear() {
  PicId = -1;
  Hint.clear();
  Code = -1;
}

// An unknown code is still stored but gets no picture, so Draw skips it. An empty hint leaves the
// former one standing, and without blink a running counter goes on.
void Tse_MagicIcon::SetEffect(int code, bool blink) {
  std::string picture, hint;
  const bool known = MagicIcon_EffectLook(code, picture, hint);
  if (!hint.empty()) SetHint(hint);
  Code = static_cast<std::int16_t>(code);
  PicId = known ? Ui_FindPicId(picture) : -1;
  if (blink) BlinkCounter = 100;
}

// Kind and state are packed into one code, so kind 2 with state 3 becomes 203. Clearing first
// means a pair that is not in the table shows neither picture nor hint.
void Tse_MagicIcon::SetWarState(int kind, int state, bool blink) {
  Clear();
  Code = static_cast<std::int16_t>(kind * 100 + state);
  for (const auto& w : status_icons::kWarStates) {
    if (w.kind != kind || w.state != state) continue;
    PicId = Ui_FindPicId(std::string(w.picture));
    SetHint(std::string(w.hint));
    break;
  }
  if (blink) BlinkCounter = 100;
}

void Tse_MagicIcon::Draw() {
  if (PicId < 0) return;
  const Twb_Point p = ScreenPos();
  const std::uint32_t now = GameClock::Now();
  if (Code == kChargeCode) {
    // The phase advances every 100 ms, so the icon and the gauge take turns of 200 ms each.
    const std::uint32_t phase = (now / 100) % 8;
    if (phase == 2 || phase == 3 || phase == 6 || phase == 7) {
      const std::uint32_t end = g_Role ? g_Role->SkillMarks.ChargeEnd : 0;
      // The signed difference keeps the comparison right when the 32-bit clock wraps between now
      // and the end. Once the end has passed, or without a role, the gauge is drawn at full
      // length.
      const bool ahead = static_cast<std::int32_t>(end - now) > 0;
      const int length = ahead ? static_cast<int>((end - now) * 16 / kChargeMs) : 16;
      Ui_DrawPicRect(GaugePic, p.x, p.y, Twb_Rect{16, 0, 16 + length, 16}, true, 31);
      return;
    }
    Ui_DrawPicRect(PicId, p.x, p.y, Twb_Rect{0, 0, 16, 16}, true, 31);
    return;
  }
  // The second frame shows while the counter's last digit is 8 or 9. A start at 100 is lowered to
  // 99 before the first drawing, which gives ten flashes of two updates each, with the plain frame
  // for eight updates after each flash.
  const int frame = BlinkCounter != 0 && BlinkCounter % 10 >= 8 ? 1 : 0;
  Ui_DrawPicRect(PicId, p.x, p.y, Twb_Rect{16 * frame, 0, 16 * frame + 16, 16}, true, 31);
}

void Tse_MagicIcon::Update(Twb_MenuHandler& handler) {
  // The counter also runs down while the icon is hidden, so an old blink does not resume when it
  // is shown again.
  if (BlinkCounter > 0) --BlinkCounter;
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
}

void Tse_MagicIcon::DrawHint() {
  if (!Visible || Hint.empty()) return;
  const Twb_Point p = ScreenPos();
  Ui_DrawHintBoxAt(p.x, p.y - 20, Hint, HintOuter, HintInner, TextColor);
}

// ---- The label ----

void TSe_Label::Update(Twb_MenuHandler& handler) {
  Twb_FixedLabel::Update(handler);
  if (Visible && MouseInside(handler)) handler.UnderMouse = this;
}

void TSe_Label::DrawHint() {
  if (Hint.empty()) return;
  const Twb_Point p = ScreenPos();
  Ui_DrawHintFrame(p.x + Width, p.y - 10, Hint, HintOuter, HintInner, TextColor);
}

// ---- The status panel ----

TSe_MyStatusForm::TSe_MyStatusForm() {
  Width = kFullWidth;
  Height = 90;
  SetHint(std::string(status_icons::kPersonalStatus));
  ShowHint = false;
  ReloadPictures();
  // The order must match the captions set in RefreshCaptions: level, money, experience, weight.
  static constexpr std::string_view kHints[4] = {status_icons::kLevelHint, status_icons::kMoneyHint,
                                                  status_icons::kExpHint, status_icons::kWeightHint};
  for (int i = 0; i < 4; ++i) {
    auto* label = new TSe_Label(this);
    label->SetTextColor(Ensign_PaletteColor(49));
    label->SetBackColor(0);
    label->HintOuter = Ensign_PaletteColor(17);
    label->HintInner = Ensign_PaletteColor(29);
    // Two columns and two rows: label 3 lands at x 146, y 15 + 22 = 37.
    label->SetBounds(i % 2 == 0 ? 40 : 146, 15 + 22 * (i / 2), 72, 14);
    label->SetAlignment(2);
    label->SetShowHint(true);
    label->SetHint(std::string(kHints[i]));
    Labels[static_cast<std::size_t>(i)] = label;
  }
  for (int i = 0; i < kIcons; ++i) {
    auto* icon = new Tse_MagicIcon(this);
    icon->SetTag(i);
    icon->SetBounds(42 + 16 * i, 59, 16, 16);
    icon->SetTextColor(Ensign_PaletteColor(49));
    icon->HintOuter = Ensign_PaletteColor(38);
    icon->HintInner = Ensign_PaletteColor(15);
    icon->SetShowHint(true);
    Icons[static_cast<std::size_t>(i)] = icon;
  }
}

void TSe_MyStatusForm::ReloadPictures() {
  const std::string suffix = Ui_SkinSuffix();
  StickLeftPic = Ui_FindPicId("stick_L" + suffix);
  StickRightPic = Ui_FindPicId("stick_R" + suffix);
  FormPic = Ui_FindPicId("PersonStatusForm" + suffix);
}

// The collapsed state comes first because it sets the width and may shift Left; the stored
// position is applied after that.
void TSe_MyStatusForm::RestoreLayout() {
  IconCount = 0;
  SetCollapsed(Hud_Byte(HudSets::kStatusCollapsed) != 0, false);
  Hud_RestorePosition(*this, HudSets::kStatusX, HudSets::kStatusY);
}

// With keepRightEdge, Left moves by the difference of the two widths, so Left + Width stays the
// same before the screen check. The panel's own hint is enabled only while collapsed, when labels
// and icons are hidden.
void TSe_MyStatusForm::SetCollapsed(bool collapsed, bool keepRightEdge) {
  Collapsed = collapsed ? 1 : 0;
  ShowHint = collapsed;
  if (collapsed) {
    // Must run before Width changes, since it needs the old width.
    if (keepRightEdge) Left += Width - kCollapsedWidth;
    for (TSe_Label* l : Labels) l->SetVisible(false);
    for (Tse_MagicIcon* i : Icons) i->SetVisible(false);
    Width = kCollapsedWidth;
  } else {
    // Children of a hidden panel stay hidden when it expands.
    if (Visible) {
      for (TSe_Label* l : Labels) l->SetVisible(true);
      for (Tse_MagicIcon* i : Icons) i->SetVisible(true);
    }
    Width = kFullWidth;
    if (keepRightEdge) Left = Left - kFullWidth + kCollapsedWidth;
  }
  Hud_KeepXOnScreen(*this);
  Hud_SetByte(HudSets::kStatusCollapsed, Collapsed);
}

void TSe_MyStatusForm::PlaceChildren(int labelLeft, int iconLeft) {
  for (int i = 0; i < 4; ++i) Labels[static_cast<std::size_t>(i)]->Left = labelLeft + (i % 2 == 0 ? 0 : 106);
  for (int i = 0; i < kIcons; ++i) Icons[static_cast<std::size_t>(i)]->Left = iconLeft + 16 * i;
}

void TSe_MyStatusForm::SetDocked(bool docked) {
  if (docked) {
    // The docked look has no collapsed form, so the panel expands first; this must precede the
    // docked width because SetCollapsed sets Width itself.
    if (Collapsed) SetCollapsed(false, false);
    Width = 272;
    Top = 573 - Height;
    // Centres the panel on x 400, one pixel to the right: 400 - 136 + 1 = 265.
    Left = 400 - Width / 2 + 1;
    PlaceChildren(56, 56);
    if (Visible) {
      for (TSe_Label* l : Labels) l->SetVisible(true);
      for (Tse_MagicIcon* i : Icons) i->SetVisible(true);
    }
  } else {
    Width = kFullWidth;
    Left = 400 - kFullWidth / 2;
    PlaceChildren(40, 40);
  }
  Docked = docked;
}

// Dividing by a hundredth of the level's step gives the percentage directly: a step of 20000 gives
// 200, and 5000 experience is then 25.00%. Levels outside 1 to 129, or a step below 50 that rounds
// to zero, show 0.00%.
std::string TSe_MyStatusForm::ExperienceText(int level, std::uint32_t experience) {
  double p = 0;
  if (level > 0 && level < 130) {
    const std::uint32_t step = (Settings_LevelExp(level) + 50) / 100;
    if (step != 0) p = static_cast<double>(experience) / step;
  }
  if (p < 0.00009) p = 0.00009;
  // The field shows a share of the level's step: more than the whole step shows as the whole, so
  // an experience that ran past its step never writes a long figure over the panel.
  if (p > 100) p = 100;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.5f", p);
  std::string text = buffer;
  const std::size_t point = text.find('.');
  // Two decimals are kept by cutting, not rounding, so 99.999 shows as 99.99% and not as a
  // finished level.
  if (point != std::string::npos && text.size() > point + 3) text.resize(point + 3);
  return text + "%";
}

void TSe_MyStatusForm::RefreshCaptions() {
  if (!g_Role) return;
  const Tcs_Role& r = *g_Role;
  Labels[0]->SetCaption(std::to_string(r.Level));
  Labels[1]->SetCaption(std::to_string(r.Money));
  Labels[2]->SetCaption(ExperienceText(r.Level, r.Experience));
  Labels[3]->SetCaption(std::to_string(r.Load) + "/" + std::to_string(r.MaxLoad));
}

std::vector<int> TSe_MyStatusForm::IconCodes() const {
  std::vector<int> codes;
  for (int i = 0; i < IconCount && i < kIcons; ++i) codes.push_back(Icons[static_cast<std::size_t>(i)]->Code);
  return codes;
}

// A code missing from the effect table is ignored. One whose group is already shown takes over
// that place and blinks again, so 30 replaces 41 without using a new place. When the row is full,
// a new group is dropped.
void TSe_MyStatusForm::AddEffectIcon(int code) {
  if (!FindEffect(code)) return;
  const int group = MagicIcon_ReplaceGroup(code);
  for (int i = 0; i < IconCount && i < kIcons; ++i) {
    Tse_MagicIcon* icon = Icons[static_cast<std::size_t>(i)];
    if (icon->Code == code || MagicIcon_ReplaceGroup(icon->Code) == group) {
      icon->SetEffect(code, true);
      return;
    }
  }
  if (IconCount >= kIcons) return;
  Icons[IconCount]->SetEffect(code, true);
  ++IconCount;
}

// The match is by exact code, not by group: after 30 has replaced 29, removing 29 changes nothing.
// The code -1 marks a cleared icon and is refused.
void TSe_MyStatusForm::RemoveEffectIcon(int code) {
  if (code == -1) return;
  int at = -1;
  for (int i = 0; i < IconCount && i < kIcons; ++i)
    if (Icons[static_cast<std::size_t>(i)]->Code == code) {
      at = i;
      break;
    }
  if (at < 0) return;
  // The later icons move one place left; the blink counters stay with their places.
  for (int i = at; i + 1 < IconCount; ++i) {
    Tse_MagicIcon* icon = Icons[static_cast<std::size_t>(i)];
    const int next = Icons[static_cast<std::size_t>(i + 1)]->Code;
    // Clearing first keeps the removed effect's hint from surviving when the next effect has none.
    icon->Clear();
    icon->SetEffect(next, false);
  }
  Icons[static_cast<std::size_t>(IconCount - 1)]->Clear();
  --IconCount;
}

// The row is emptied whatever the role's state; the lasting effects return only if the role is
// dead. The count is reset before they are added, so they fill the row from its first place,
// blinking.
void TSe_MyStatusForm::ClearEffectsOnDeath() {
  if (IconCount == 0) return;
  for (int i = 0; i < IconCount && i < kIcons; ++i) Icons[static_cast<std::size_t>(i)]->Clear();
  IconCount = 0;
  if (!g_Role || g_Role->State != Tcs_Role::kStateDead) return;
  // The states that outlast death: the lasting skills of the war steed beside the character, and
  // the critical-hit and impact states.
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (own && own->WarSteed) {
    static constexpr int kKept[] = {9, 10, 11, 15, 17, 18, 19, 20, 24, 26, 27, 28, 29, 31, 32};
    // Steed skills up to 30 map to 800 + i and the later ones to 340 + i: skill 9 gives 809, skill
    // 31 gives 371.
    for (int i : kKept)
      if (g_Role->Steed.SkillActive(i)) AddEffectIcon(i <= 30 ? 800 + i : 340 + i);
  }
  if (g_Role->CriticalState) AddEffectIcon(801);
  if (g_Role->ImpactState) AddEffectIcon(802);
}

void TSe_MyStatusForm::Draw() {
  if (Docked) {
    Ui_DrawPic(FormPic, Left, Top, true, 31);
  } else if (!Collapsed) {
    // The middle slice is 214 pixels wide and ends at Left + 226, so the end pieces drawn after it
    // overlap both of its edges.
    Ui_DrawPicRect(FormPic, Left + 12, Top, Twb_Rect{28, 0, 242, Height}, true, 31);
    Ui_DrawPic(StickLeftPic, Left, Top, true, 31);
    Ui_DrawPic(StickRightPic, Left + 220, Top, true, 31);
  } else {
    Ui_DrawPic(StickLeftPic, Left, Top, true, 31);
    Ui_DrawPic(StickRightPic, Left + 5, Top, true, 31);
  }
}

void TSe_MyStatusForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  // Snapping comes before saving, so the stored position is the snapped one.
  if (Dragging) Hud_EdgeSnap(*this, 15);
  Hud_SavePosition(*this, HudSets::kStatusX, HudSets::kStatusY);
  RefreshCaptions();
  Draw();
  const Twb_Rect hit = Docked ? Twb_Rect{Left - 24, Top, Left + Width + 23, Top + Height}
                              : Twb_Rect{Left, Top, Left + Width, Top + Height};
  // The panel claims the mouse before its children update, so that a label or icon under the mouse
  // can take it over and show its own hint.
  if (hit.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  UpdateChildren(handler);
  ++handler.HudDrawCount;
}

void TSe_MyStatusForm::DoRightButtonDown(int, int x, int) {
  if (Docked) return;
  const int end = Hud_CollapseEnd(*this, x);
  if (end == 0) return;
  // A click on end 2 keeps the right edge in place; the other end keeps the left edge.
  SetCollapsed(!Collapsed, end == 2);
}

}  // namespace qel
