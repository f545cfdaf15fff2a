/*
 * Shows the player's team as a movable panel with six portrait boxes, the own position, the map
 * name and the game calendar. Members fill the boxes from the front, and removing one closes the
 * gap, so the first MemberCount boxes are the occupied ones and the lookup by number relies on it.
 * Health and state messages find their box through that lookup. Each update moves the panel, saves
 * its place, draws it and then updates the portraits. The panel can be docked, or folded to a
 * narrow strip, and the folded state is kept in the settings.
 */
#include "world/team.h"

#include <algorithm>

#include "gamebase/game_calendar.h"
#include "gamebase/skin.h"
#include "gamebase/text_tables.h"
#include "net/msg_fields.h"
#include "panels/main_ctrl_handle.h"
#include "ui/ensign_palette.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc_readers.h"
#include "world/role.h"
#include "world/team_hooks.h"

namespace qel {

namespace {

constexpr int kTeamFullWidth = 238;
constexpr int kTeamStripWidth = 23;
constexpr int kTeamHeight = 90;
constexpr std::uint16_t kTeamKey = 31;
// 隊伍
constexpr const char* kTeamHint = "\xB6\xA4\xA5\xEE";
constexpr const char* kTeamStatePicNames[16] = {
    "MagicState33", "MagicState25", "MagicState26", "MagicState29", "MagicState31", "MagicState35",
    "MagicState45", "MagicState53", "MagicState59", "Cwd2026",      "Cwd2022",      "Cwd2023",
    "Cwd2021",      "Cwd2012",      "Cwd2013",      "Cwd2011"};
// 月, 日, 時, 刻.
constexpr const char* kMonthWord = "\xA4\xEB";
constexpr const char* kDayWord = "\xA4\xE9";
constexpr const char* kHourWord = "\xAE\xC9";
constexpr const char* kQuarterWord = "\xA8\xE8";

// Fills a number up to five places so that the coordinates keep their width: 42 gets three spaces,
// 1234 one, and five digits none.
std::string TeamPad(std::int32_t v) {
  if (v <= 9) return "    ";
  if (v <= 99) return "   ";
  if (v <= 999) return "  ";
  if (v <= 9999) return " ";
  return {};
}

void TeamSmallText(int x, int y, int width, const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = 20;
  a.maxWidth = width;
  a.backColor = 0;
  a.textColor = Ensign_PaletteColor(49);
  a.style = 2;
  Ui_TextOut(0, a, text);
}

}  // namespace

// ---- Portraits ----

Tse_TeamMember::Tse_TeamMember(Twb_GrBasic* parent) : Twb_Image(parent) {
  Width = 30;
  Height = 36;
  FrameColour = Ensign_PaletteColor(49);
  BoxColour = Ensign_PaletteColor(38);
  SetShowHint(true);
}

// Number 0 marks a box as free: drawing, the mouse tests and FirstFreeMember all go by it.
void Tse_TeamMember::Clear() {
  Number = 0;
  Name.clear();
  Look.fill(1);
}

// Mode 0 empties the list. Any other mode puts the state in the first free place, or leaves the
// list as it is when the state is met first. The list thus has no gaps, which lets DrawHint stop
// at the first 0. With no place free the state is dropped.
void Tse_TeamMember::AddState(std::uint8_t mode, std::uint8_t state) {
  if (mode == 0) {
    States.fill(0);
    return;
  }
  for (std::uint8_t& s : States) {
    if (s == 0 || s == state) {
      s = state;
      return;
    }
  }
}

int Tse_TeamMember::HpBarWidth(std::uint16_t hp, std::uint16_t maxHp) {
  if (maxHp == 0) return 0;
  // Multiplying before dividing keeps the fraction, and 32 bits hold the largest product, 65535 *
  // 30. Health 50 of 200 gives 1500 / 200 = 7 pixels.
  return static_cast<int>(std::uint32_t{hp} * 30 / maxHp);
}

// The frame sits right below the 36 pixel portrait and is drawn even while the maximum is unknown;
// the filling lies one pixel inside it.
void Tse_TeamMember::DrawHpBar(int x, int y) const {
  Ui_DrawPic(Ui_Shared().timeLeftF, x, y + 36, true, kTeamKey);
  if (MaxHp == 0) return;
  Ui_DrawPicRect(Ui_Shared().timeLeft, x + 1, y + 37, Twb_Rect{0, 0, HpBarWidth(Hp, MaxHp), 4}, true, kTeamKey);
}

void Tse_TeamMember::Draw() {
  if (Number == 0) return;
  const Twb_Point p = ScreenPos();
  DrawCharacterLayers(p.x, p.y, Look, 0);
  DrawHpBar(p.x, p.y);
}

void Tse_TeamMember::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  const Twb_Point p = ScreenPos();
  // An empty box does not claim the mouse, so the panel behind it keeps it.
  if (Number != 0 && Twb_Rect{p.x, p.y, p.x + Width, p.y + Height}.Contains(handler.MouseX, handler.MouseY))
    handler.UnderMouse = this;
}

void Tse_TeamMember::DrawHint() {
  if (Name.empty()) return;
  const Twb_Point p = ScreenPos();
  const int n = static_cast<int>(Name.size());
  const int x0 = p.x, y0 = p.y - 20;
  Ui_DrawHintBoxAt(x0, y0, Name, FrameColour, BoxColour, TextColor);
  const auto* team = dynamic_cast<const TSe_Team*>(Parent);
  for (int i = 0; i < 10; ++i) {
    const std::uint8_t s = States[static_cast<std::size_t>(i)];
    // The upper bound keeps the index inside StatePics, whose last entry is 16.
    if (s == 0 || s > 16) break;
    // The icons start behind the name at 8 pixels for each byte: a name of 6 bytes puts the first
    // at 6 * 8 + 4 = 52 and the second at 68.
    if (team) Ui_DrawPic(team->StatePics[s], x0 + 8 * n + 4 + 16 * i, y0, false, 0);
  }
}

void Tse_TeamMember::DoDblClick() {
  Twb_Image::DoDblClick();
  if (Number == 0 || (g_Role && Number == static_cast<std::int32_t>(g_Role->CharNo))) return;
  // A member on another map is named by the portrait itself.
  const Tcs_Man* man = g_ManManager ? g_ManManager->ManById(static_cast<std::uint32_t>(Number)) : nullptr;
  if (g_TeamHooks.WhisperTo) g_TeamHooks.WhisperTo(static_cast<std::uint32_t>(Number), man ? man->Name : Name);
}

void Tse_TeamMember::DoLeftButtonDown(int shift, int x, int y) {
  if (Number != 0) Twb_Image::DoLeftButtonDown(shift, x, y);
}

// ---- The panel ----

TSe_Team::TSe_Team() {
  Width = kTeamFullWidth;
  Height = kTeamHeight;
  SetHint(kTeamHint);
  SetShowHint(false);
  HintOuterColor = Ensign_PaletteColor(49);
  HintInnerColor = Ensign_PaletteColor(38);
  RefreshPictures();
  for (int i = 0; i < 6; ++i) {
    auto* m = new Tse_TeamMember(this);
    // Boxes are 30 wide and 33 apart, so the six run from 21 to 216 inside the panel.
    m->Left = i * 33 + 21;
    m->Top = 42;
    Members[static_cast<std::size_t>(i)] = m;
  }
  // States count from 1 and the names from 0; shifting here lets DrawHint index the pictures by
  // the state itself. Entry 0 stands for no state.
  for (int s = 1; s <= 16; ++s) StatePics[static_cast<std::size_t>(s)] = Ui_FindPicId(kTeamStatePicNames[s - 1]);
  StatePics[0] = -1;
}

// The picture ids depend on the skin suffix, so this has to run again after the skin changes or
// the old pictures stay in use.
void TSe_Team::RefreshPictures() {
  const std::string suffix = Ui_SkinSuffix();
  FramePic = Ui_FindPicId("InfoAndTeamForm" + suffix);
  StickLPic = Ui_FindPicId("stick_L" + suffix);
  StickRPic = Ui_FindPicId("stick_R" + suffix);
}

void TSe_Team::RestoreLayout() {
  if (!g_GameSets) return;
  // Folding comes first so that the panel already has its final width when the stored position is
  // applied.
  SetCollapsed(Hud_Byte(HudSets::kTeamCollapsed) != 0, false);
  Hud_RestorePosition(*this, HudSets::kTeamX, HudSets::kTeamY);
}

// With keepRight the right edge stays put. A panel at 100 with width 238 ends at 338; folded it
// moves to 315 with width 23, and unfolding brings it back to 100.
void TSe_Team::SetCollapsed(bool collapsed, bool keepRight) {
  Collapsed = collapsed ? 1 : 0;
  SetShowHint(collapsed);
  if (collapsed) {
    // This needs the old width, so it must come before Width is changed below.
    if (keepRight) Left += Width - kTeamStripWidth;
    for (Tse_TeamMember* m : Members)
      if (m) m->SetVisible(false);
    Width = kTeamStripWidth;
  } else {
    for (Tse_TeamMember* m : Members)
      if (m) m->SetVisible(true);
    Width = kTeamFullWidth;
    if (keepRight) Left = Left - kTeamFullWidth + kTeamStripWidth;
  }
  Hud_KeepXOnScreen(*this);
  if (g_GameSets) Hud_SetByte(HudSets::kTeamCollapsed, Collapsed);
}

void TSe_Team::SetDocked(bool docked) {
  Docked = docked;
  if (docked) {
    // A docked panel is always unfolded; this call also stores the unfolded state in the settings.
    SetCollapsed(false, false);
    Width = kTeamFullWidth;
    Top = 573 - Height;
    Left = 4;
  } else {
    Width = kTeamFullWidth;
    Left = -4;
  }
  for (int i = 0; i < 6; ++i) {
    Tse_TeamMember* m = Members[static_cast<std::size_t>(i)];
    if (!m) continue;
    // The docked frame has no strip at its left, so the boxes stand 8 pixels further left, the
    // same shift Draw applies to the texts.
    m->Left = i * 33 + (docked ? 13 : 21);
    if (docked) m->SetVisible(true);
  }
}

void TSe_Team::Draw() {
  const int x = Left, y = Top;
  int a = 0;
  // Docked is tested before Collapsed. The folded strip returns early, so only the two wide forms
  // reach the texts.
  if (Docked) {
    Ui_DrawPic(FramePic, x, y, true, kTeamKey);
  } else if (Collapsed) {
    Ui_DrawPic(StickLPic, x, y, true, kTeamKey);
    Ui_DrawPic(StickRPic, x + 5, y, true, kTeamKey);
    return;
  } else {
    Ui_DrawPicRect(FramePic, x + 12, y, Twb_Rect{4, 0, 220, Height}, true, kTeamKey);
    Ui_DrawPic(StickLPic, x, y, true, kTeamKey);
    Ui_DrawPic(StickRPic, x + 220, y, true, kTeamKey);
    a = 8;
  }
  if (g_Role) TeamSmallText(x + 112 + a, y + 10, 96, PositionText(g_Role->PosX, g_Role->PosY));
  if (g_TeamHooks.MapName) TeamSmallText(x + 21 + a, y + 10, 80, g_TeamHooks.MapName());
  const TGameCalendar& c = g_GameCalendar;
  TeamSmallText(x + 21 + a, y + 27, 200, CalendarText(c.Month, c.Day, c.DoubleHour, c.Quarter));
}

void TSe_Team::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  if (Dragging) Hud_EdgeSnap(*this, 15);
  Hud_SavePosition(*this, HudSets::kTeamX, HudSets::kTeamY);
  Draw();
  // The panel claims the mouse before its children are updated, so a portrait under the pointer
  // can take over. The other way round the panel would hide them all.
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) handler.UnderMouse = this;
  UpdateChildren(handler);
  ++handler.HudDrawCount;
}

void TSe_Team::DoRightButtonDown(int, int x, int) {
  // The docked panel keeps its full width, so the grips at its ends do nothing.
  if (Docked) return;
  if (x >= Left + Width - 12 && x < Left + Width) SetCollapsed(!Collapsed, true);
  if (x >= Left && x < Left + 12) SetCollapsed(!Collapsed, false);
}

std::string TSe_Team::PositionText(std::int32_t x, std::int32_t y) {
  return TeamPad(x) + std::to_string(x) + "," + TeamPad(y) + std::to_string(y);
}

std::string TSe_Team::CalendarText(std::uint8_t month, std::uint8_t day, std::uint8_t hour, std::uint8_t quarter) {
  std::string text;
  if (month >= 1 && month <= 9) text += ' ';
  text += std::to_string(month) + kMonthWord;
  if (day >= 1 && day <= 9) text += ' ';
  text += std::to_string(day) + kDayWord;
  text += ' ';
  // Hours run from 1 to 12 and the names from 0; a value outside that range falls back to the
  // first name.
  text +=
      (hour >= 1 && hour <= 12) ? DoubleHourNames[static_cast<std::size_t>(hour - 1)] : DoubleHourNames[0];
  text += kHourWord;
  // Quarters arrive counted from 1 and are shown from 0: 3 is shown as 2. A 0 stays 0 instead of
  // turning negative.
  text += ' ' + std::to_string(quarter > 0 ? quarter - 1 : 0) + kQuarterWord;
  return text;
}

// Only the first MemberCount boxes are searched, so the free ones behind them are not matched.
int TSe_Team::IndexOfMember(std::int32_t number) const {
  for (int i = 0; i < MemberCount && i < 6; ++i)
    if (const Tse_TeamMember* m = Members[static_cast<std::size_t>(i)]; m && m->Number == number) return i;
  return -1;
}

int TSe_Team::FirstFreeMember() const {
  for (int i = 0; i < 6; ++i)
    if (const Tse_TeamMember* m = Members[static_cast<std::size_t>(i)]; m && m->Number == 0) return i;
  return -1;
}

// The loop needs the old count, so MemberCount is reset last. The leader is forgotten too and has
// to be set again before members are added.
void TSe_Team::ClearMembers() {
  LeaderNo = 0;
  LeaderName.clear();
  for (int i = 0; i < MemberCount && i < 6; ++i)
    if (Tse_TeamMember* m = Members[static_cast<std::size_t>(i)]) m->Clear();
  MemberCount = 0;
}

void TSe_Team::AddMember(std::int32_t number, std::uint8_t level) {
  // A number already in the team is refused: one member never takes two boxes.
  if (IndexOfMember(number) >= 0) return;
  const int i = FirstFreeMember();
  if (i < 0) return;
  Tse_TeamMember& m = *Members[static_cast<std::size_t>(i)];
  ++MemberCount;
  m.Number = number;
  // The colour is chosen here by comparing with LeaderNo, so the leader must be known before his
  // box is filled.
  m.BoxColour = Ensign_PaletteColor(number == LeaderNo ? 30 : 38);
  if (const Tcs_Man* man = g_ManManager ? g_ManManager->ManById(static_cast<std::uint32_t>(number)) : nullptr) {
    m.Name = man->Name;
    m.Look = man->FaceParts;
    m.Level = level;
  }
}

void TSe_Team::RemoveMember(std::int32_t number) {
  const int i = IndexOfMember(number);
  if (i < 0 || MemberCount > 6) return;
  // Every box is checked before anything moves, so a missing one cannot leave the list half
  // shifted.
  for (int j = 0; j < MemberCount; ++j)
    if (!Members[static_cast<std::size_t>(j)]) return;
  // The boxes stay in place and their contents move one forward: removing index 1 of four copies 2
  // to 1 and 3 to 2, and then box 3 is cleared.
  for (int j = i; j + 1 < MemberCount; ++j) {
    Tse_TeamMember& to = *Members[static_cast<std::size_t>(j)];
    const Tse_TeamMember& from = *Members[static_cast<std::size_t>(j + 1)];
    to.Number = from.Number;
    to.Level = from.Level;
    to.Hp = from.Hp;
    to.MaxHp = from.MaxHp;
    to.Look = from.Look;
    to.Name = from.Name;
  }
  Members[static_cast<std::size_t>(MemberCount - 1)]->Clear();
  --MemberCount;
}

void TSe_Team::SetMemberHp(std::int32_t number, std::uint16_t hp, std::uint16_t maxHp) {
  if (const int i = IndexOfMember(number); i >= 0) {
    Members[static_cast<std::size_t>(i)]->Hp = hp;
    Members[static_cast<std::size_t>(i)]->MaxHp = maxHp;
  }
}

void TSe_Team::ApplyMemberStates(std::string& payload) {
  Msg_Fields in{payload};
  const int count = in.Byte();
  for (int r = 0; r < count && !in.Empty(); ++r) {
    const std::int32_t number = in.Long();
    std::array<std::uint8_t, 11> flags{};
    // All eleven bytes are read before the member is looked up; skipping them for an unknown
    // number would put the next record out of step.
    for (std::uint8_t& f : flags) f = in.Byte();
    const int i = IndexOfMember(number);
    if (i < 0) continue;
    Tse_TeamMember& m = *Members[static_cast<std::size_t>(i)];
    // The record replaces the whole set, so the old states are wiped first.
    m.AddState(0, 0);
    for (int j = 0; j < 10; ++j)
      if (flags[static_cast<std::size_t>(j)] != 0) m.AddState(1, static_cast<std::uint8_t>(j + 1));
    // The first ten flags became states 1 to 10 by position; the last byte carries a value that is
    // added to 10, so 3 becomes state 13.
    if (flags[10] != 0) m.AddState(1, static_cast<std::uint8_t>(flags[10] + 10));
  }
  in.Keep(payload);
}

}  // namespace qel
