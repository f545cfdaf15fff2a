/*
 * Runs a draggable combat command bar whose category buttons unroll lists of commands, and
 * creates, destroys and arranges it with the four platoon windows. A category press goes to
 * g_WarCtrl as number 0; the rules here then decide which commands the role's selected unit may
 * use, and Update reveals them step by step. A command press closes the list and sends category
 * and number. The steps share CommandAvailable and CurrentCategory, so marking must come before
 * placing, and placing before revealing. Create fills the globals that the free functions and Tick
 * work on, and Destroy empties them.
 */
#include "war/combat_cmd_form.h"

#include <exception>
#include <utility>

#include "charset/cv_code.h"
#include "common/rect.h"
#include "common/game_clock.h"
#include "gamebase/text_tables.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "war/platoon_form.h"
#include "war/war_ctrl.h"
#include "war/war_guard.h"
#include "war/war_lines.h"
#include "war/war_role.h"

namespace qel {

namespace {

namespace combat_cmd_names {
// Command n sits at index n - 1. Empty entries are filled from the troop kind and tactic tables in
// InitCommandNames. Literals such as "\xBD" "b" are split because a hex escape takes in every hex
// digit after it, so an unsplit b would become part of the escape.
constexpr std::array<std::string_view, 64> kUnitCommandNames = {
    "\xA7\xF0\xC0\xBB",  // 1 攻擊
    "\xAEI\xA5\xF1",  // 2 埋伏
    "\xB7\xC0\xA4\xF5",  // 3 滅火
    "\xA7N\xC0R",  // 4 冷靜
    "\xAEg\xC0\xBB",  // 5 射擊
    "\xB6\xB0\xAEg",  // 6 集射
    "\xB6\xC3\xA5\xDA",  // 7 亂矢
    "\xA4\xF5\xA5\xDA",  // 8 火矢
    "\xBD" "b\xB8\xC9",  // 9 箭補
    "\xB4\xA9\xAEg",  // 10 援射
    "\xB3" "e\xAC\xEF",  // 11 貫穿
    "\xAEg\xB0\xA8",  // 12 射馬
    "\xBD" "b\xB2\xEE",  // 13 箭船
    "\xA6" "C\xB0}",  // 14 列陣
    "\xBD\xC4\xBEW",  // 15 衝鋒
    "\xB0\xB0\xB8\xCB",  // 16 偽裝
    "\xB7j\xAF\xC1",  // 17 搜索
    "\xA6\xBA\xBE\xD4",  // 18 死戰
    "\xBC\xD3\xC4\xA5",  // 19 樓艦
    "\xC5K\xBE\xC0",  // 20 鐵壁
    "\xB0\xED\xA6u",  // 21 堅守
    "\xBAj\xB0}",  // 22 槍陣
    "\xA4s\xB0}",  // 23 山陣
    "\xAAL\xB0}",  // 24 林陣
    "\xB3\xF9\xB2\xEE",  // 25 堡船
    "\xAC\xF0\xC0\xBB",  // 26 突擊
    "\xAC\xF0\xAF}",  // 27 突破
    "\xB0\xBB\xB9\xEE",  // 28 偵察
    "\xB7j\xAF\xC1",  // 29 搜索
    "\xC2Z\xB6\xC3",  // 30 擾亂
    "\xB3t\xB2\xEE",  // 31 速船
    "\xA6X\xACy",  // 32 合流
    "\xB1j\xB4\xA9",  // 33 強援
    "\xBCW\xB4\xA9",  // 34 增援
    "\xAD\xD7\xB4_",  // 35 修復
    {},  // 36: the troop kind name
    {},  // 37: the troop kind name
    "\xA7\xEB\xA8\xAE",  // 38 投車
    "\xA8\xBE\xA8\xAE",  // 39 防車
    "\xA7\xEB\xB2\xEE",  // 40 投船
    {},  // 41: the troop kind name
    {},  // 42: the troop kind name
    "\xA7\xEB\xA5\xDB",  // 43 投石
    "\xA7\xEB\xBD" "b",  // 44 投箭
    "\xB3\xBD\xB9p",  // 45 魚雷
    "\xA4\xF4\xB9p",  // 46 水雷
    "\xB1\xBD\xB9p",  // 47 掃雷
    "\xA4p\xB2\xEE",  // 48 小船
    "\xA6\xDB\xC3z",  // 49 自爆
    "\xAF\xAB\xAD\xB7",  // 50 神風
    "\xB2l\xA4\xF5",  // 51 烽火
    "\xB6\xB0\xB5\xB2",  // 52 集結
    "\xB4\xB2\xB6}",  // 53 散開
    {},  // 54: the tactic name
    {},  // 55: the tactic name
    {},  // 56: the tactic name
    {},  // 57: the tactic name
    {},  // 58: the tactic name
    {},  // 59: the tactic name
    "\xBF" "E\xC0y",  // 60 激勵
    "\xB9\xAA\xBBR",  // 61 鼓舞
    "\xBA\xB9\xBD\xE0",  // 62 犒賞
    "\xBAM\xB0h",  // 63 撤退
    "\xC2\xF7\xB6}",  // 64 離開
};
// Stratagem commands 7..11 (1..6 are the tactics' names).
constexpr std::array<std::string_view, 5> kStratagemCommandNames = {
    "\xBF" "E\xC0y",  // 激勵
    "\xB9\xAA\xBBR",  // 鼓舞
    "\xAD\xB7\xB3t",  // 風速
    "\xAD\xB7\xC5\xDC",  // 風變
    "\xA4\xD1\xC5\xDC",  // 天變
};
// The rest of category 0 keeps empty names, and the first empty name is where RevealNextCommand
// stops, so adding an entry here is enough to show another button.
constexpr std::array<std::string_view, 2> kMoveCommandNames = {
    "\xA4@\xAF\xEB",  // 一般
    "\xB1j\xA6\xE6",  // 強行
};

}  // namespace combat_cmd_names

// Provisional caption, followed by the number, that a command button carries until
// RevealNextCommand gives it its real name.
constexpr std::string_view kCommandWord = "\xA9R\xA5O ";  // 命令

// These posts get the stratagem category on the bar, stratagems 7 and 8, and unit command 52, plus
// 53 while mustered. Unit commands 60 and 61 are kept from them, since they find the same two
// names among the stratagems.
bool IsLeadPost(std::uint8_t post) { return post == 1 || post == 2 || post == 3 || post == 7; }

// The unit commands that need a living lead unit.
bool NeedsLeadUnit(int n) {
  // Left out, and so still possible after the lead unit is lost, are 1, 5, 31, 43, 44, 48 and 54
  // to 64. For example, 5 then depends on nothing but troop kind and arrows.
  return (n >= 2 && n <= 4) || (n >= 6 && n <= 30) || (n >= 32 && n <= 42) || (n >= 45 && n <= 47) ||
         (n >= 49 && n <= 53);
}

// Judges the role's selected unit, so the right unit must be selected before the call. The numbers
// are those of kUnitCommandNames and of the buttons' tags; a new command needs its case here, its
// name there and, where it applies, its range in NeedsLeadUnit.
bool UnitCommandOffered(const Tcs_WarRole& role, int n) {
  const std::uint8_t kind = role.GetSelectedTroopKind();
  const std::uint8_t post = role.Post;
  const bool water = role.IsSelectedOnWater();
  const bool arrows = role.SelectedHasArrows();
  const bool lead = role.SelectedUnit == role.LeadUnit;
  // Grants is counted from 0 but asked for from 1. Commands 54 to 61 pass n - 53, so 54 reads
  // Grants[0] and 61 reads Grants[7].
  const auto grant = [&](int k) { return role.Grants[static_cast<std::size_t>(k - 1)]; };
  const auto in = [kind](std::initializer_list<std::uint8_t> kinds) { return War_KindIn(kind, kinds); };
  switch (n) {
    case 1: return false;
    case 2: return true;
    case 3: return Tcs_WarRole::CanPutOutFire();
    case 4: return Tcs_WarRole::CanCalm();
    case 5: return in({3, 13, 21}) && arrows;
    case 6: case 7: return kind == 3 && arrows;
    // Arrows are needed on both paths; post 3 merely replaces the first grant.
    case 8: return in({3, 13, 21}) && ((post == 3 && arrows) || (grant(1) && arrows));
    case 9: return in({3, 13, 21}) && role.SelectedOutOfArrows();
    case 10: case 11: case 12: return kind == 13;
    case 13: return in({3, 13}) && water;
    case 14: case 15: return kind == 2;
    case 16: case 17: return kind == 12;
    case 18: return kind == 12 && role.SelectedAtMost1000();
    case 19: return in({2, 12}) && water;
    case 20: case 21: return kind == 4;
    case 22: case 23: case 24: return kind == 14;
    case 25: return in({4, 14}) && water;
    case 26: case 27: return kind == 1;
    case 28: case 29: case 30: return kind == 11;
    case 31: return in({1, 11}) && water;
    case 32: return kind == 10 && !lead;
    case 33: return kind == 10 && !lead && Tcs_WarRole::HasStrongSupportSkill();
    case 34: return kind == 10 && lead && role.AnyUnitWiped();
    case 35: case 36: case 37: case 38: case 39: case 41: return kind == 16;
    case 40: return in({7, 25}) && water;
    case 42: return kind == 36 && water;
    case 43: return in({7, 17, 25});
    case 44: return kind == 9;
    case 45: return in({15, 18, 22});
    case 46: return in({15, 21, 22});
    case 47: return kind == 18;
    case 48: return in({15, 17, 18, 21, 22, 37});
    case 49: case 50: return (kind == 36 && !water) || (kind == 37 && water);
    case 51: return true;
    case 52: return IsLeadPost(post);
    case 53: return IsLeadPost(post) && role.IsMustered();
    // Post 3 is turned away here because it gets the same six tactic names as stratagems 1 to 6,
    // without needing a grant.
    case 54: case 55: case 56: case 57: case 58: case 59: return post != 3 && grant(n - 53);
    case 60: case 61: return !IsLeadPost(post) && grant(n - 53);
    case 62: return Tcs_WarRole::HasRewardSkill();
    case 63: return post == 1 || post == 2 || post == 7;
    case 64: return true;
    default: return false;
  }
}

// A lost lead unit closes the whole category. Weather skills are counted from 1, so stratagem 9
// asks for skill 1 and 11 for skill 3; numbers above 11 are refused, which matters because
// MarkAvailable asks up to kCommands.
bool StratagemOffered(const Tcs_WarRole& role, int n) {
  if (!role.IsLeadUnitAlive()) return false;
  const std::uint8_t post = role.Post;
  if (n >= 1 && n <= 6) return post == 3;
  if (n == 7 || n == 8) return IsLeadPost(post);
  if (n >= 9 && n <= 11) return post == 3 && Tcs_WarRole::HasWeatherSkill(n - 8);
  return false;
}

}  // namespace

// Kinds count from 1, so kind 9 reads entry 8. Outside 1 to 48 the answer is an empty view instead
// of a read past the table.
std::string_view War_TroopKindName(int kind) {
  if (kind < 1 || kind > 48) return {};
  return MaterielTroopNames[static_cast<std::size_t>(kind - 1)];
}

// The range is checked before the rules for category 1, and the lead unit test comes first so that
// the long switch need not repeat it.
bool War_IsCommandAvailable(const Tcs_WarRole& role, int category, int n) {
  try {
    if (category == 1) {
      if (n < 1 || n > TSe_CombatCmdForm::kCommands) return false;
      if (NeedsLeadUnit(n) && !role.IsLeadUnitAlive()) return false;
      return UnitCommandOffered(role, n);
    }
    // Categories other than 1 and 2 accept any number, even ones that have no command. What keeps
    // those off the screen is their empty name, not this answer.
    if (category == 2) return StratagemOffered(role, n);
    return true;
  } catch (const std::exception&) {
    // A rule that throws counts as not available, so one failing check hides its command while
    // MarkAvailable goes on with the others.
    return false;
  }
}

// ---- the command button ----

void TSe_BattleCommand::DoLeftButtonUp(int, int, int) {
  // Tag is the command number given in the constructor. The command goes out on release of the
  // button, not on the press.
  if (OnCommand) OnCommand(Tag);
}

// ---- the window ----

TSe_CombatCmdForm::TSe_CombatCmdForm() {
  SetBorder(0);
  framePic_ = Ui_FindPicId("BattleCmdFrame");
  platePic_ = Ui_FindPicId("SubCmdbtn");
  digitPic_ = Ui_FindPicId("paltoonNO");
  const bool gb = Locale_IsSimplifiedChinese();
  // Tags count from 0 and picture names from 1, so category 1 uses "BattleCmdbtn2". The simplified
  // pictures are asked for with the first four buttons only; later ones share one picture. The
  // positions are provisional until ArrangeCategories runs.
  for (int i = 0; i < kCategories; ++i) {
    auto* button = new Tk_WugonLabel2(this);
    button->SetTag(i);
    button->SetBounds(9, 36 + 32 * i, 52, 24);
    std::string picture = "BattleCmdbtn" + std::to_string(i + 1);
    if (gb && i < 4) picture += "_GB";
    button->SetPictureId(Ui_FindPicId(picture));
    button->SetVisible(true);
    button->SetShowHint(false);  // the bar's buttons carry no hints
    button->OnPress = [this](int tag, int) { CategoryClick(tag); };
    CategoryButtons[static_cast<std::size_t>(i)] = button;
  }
  const std::uint16_t textColor = Ensign_PaletteColor(24);
  // Buttons are stored under their command number, which leaves slot 0 unfilled, so loops over
  // CommandButtons must start at 1. One set of buttons serves every category: captions and places
  // change with the open one.
  for (int n = 1; n <= kCommands; ++n) {
    auto* button = new TSe_BattleCommand(this);
    button->SetTag(n);
    button->SetBounds(0, kButtonHeight * n, kButtonWidth, kButtonHeight);
    button->SetPictureId(platePic_);
    button->SetCaption(std::string(kCommandWord) + std::to_string(n));
    button->SetTextColor(textColor);
    button->SetVisible(false);
    button->SetShowHint(false);
    button->OnCommand = [this](int number) { CommandClick(number); };
    CommandButtons[static_cast<std::size_t>(n)] = button;
  }
  SetWidth(70);
  SetHeight(32);
}

// Leaves CurrentCategory and RevealCursor alone. A caller that wants the list to stay closed must
// also set CurrentCategory to -1, or the next Update goes on revealing where it had stopped.
void TSe_CombatCmdForm::HideCommands() {
  for (int n = 1; n <= kCommands; ++n) CommandButtons[static_cast<std::size_t>(n)]->SetVisible(false);
}

void TSe_CombatCmdForm::DeselectCategories() {
  for (Tk_WugonLabel2* button : CategoryButtons) button->SetSelected(false);
}

// Must run before a category is opened, since a command without a name is not revealed. Categories
// from 3 up get no names and therefore act by their press alone.
void TSe_CombatCmdForm::InitCommandNames() {
  HideCommands();
  for (auto& names : CommandNames) names.fill(std::string());
  for (int n = 1; n <= kCommands; ++n) {
    std::string_view name = combat_cmd_names::kUnitCommandNames[static_cast<std::size_t>(n - 1)];
    // Commands 36 and 37 take their kinds in reverse order, 9 and then 8, while 41 and 42 take 36
    // and 37 in rising order.
    if (n == 36) name = War_TroopKindName(9);
    if (n == 37) name = War_TroopKindName(8);
    if (n == 41) name = War_TroopKindName(36);
    if (n == 42) name = War_TroopKindName(37);
    if (n >= 54 && n <= 59) name = WarTacticNames[static_cast<std::size_t>(n - 54)];
    CommandNames[1][static_cast<std::size_t>(n)] = std::string(name);
  }
  // Two tables are joined here: n = 6 reads WarTacticNames[5], and n = 7 starts again at
  // kStratagemCommandNames[0].
  for (std::size_t n = 1; n <= 11; ++n)
    CommandNames[2][n] = std::string(n <= 6 ? WarTacticNames[n - 1] : combat_cmd_names::kStratagemCommandNames[n - 7]);
  for (std::size_t n = 1; n <= combat_cmd_names::kMoveCommandNames.size(); ++n)
    CommandNames[0][n] = std::string(combat_cmd_names::kMoveCommandNames[n - 1]);
  ShownUnit = 1;
  for (auto& available : CommandAvailable) available.fill(false);
}

// With no role there is no unit to judge, so categories 1 and 2 offer nothing, while the others
// answer true as they do with a role.
bool TSe_CombatCmdForm::IsCommandAvailable(int category, int number) const {
  return g_WarRole ? War_IsCommandAvailable(*g_WarRole, category, number) : category != 1 && category != 2;
}

// Number 0 stands for the press of the category itself; commands count from 1. Without a
// controller the press is dropped.
void TSe_CombatCmdForm::SendCommand(int category, int number) {
  if (g_WarCtrl) g_WarCtrl->CombatButton(category, number);
}

// Stores the answers so that placing and the reveals of later frames agree, even if the unit's
// state changes meanwhile. Such a change shows after the next RefreshCommands or category press.
void TSe_CombatCmdForm::MarkAvailable(int category) {
  for (int n = 1; n <= kCommands; ++n) {
    CommandButtons[static_cast<std::size_t>(n)]->SetVisible(false);
    CommandAvailable[static_cast<std::size_t>(category)][static_cast<std::size_t>(n)] =
        IsCommandAvailable(category, n);
  }
}

// k counts the offered commands, not the numbers, so the list has no gaps: with 2, 51 and 64
// offered they take rows 1, 2 and 3. The buttons are placed here but stay hidden until revealed.
void TSe_CombatCmdForm::PlaceCommands(int category) {
  const Tk_WugonLabel2* anchor = CategoryButtons[static_cast<std::size_t>(category)];
  int k = 1;
  for (int n = 1; n <= kCommands; ++n) {
    if (!CommandAvailable[static_cast<std::size_t>(category)][static_cast<std::size_t>(n)]) continue;
    TSe_BattleCommand* button = CommandButtons[static_cast<std::size_t>(n)];
    // The list opens towards the roomier side of the 800 wide screen. A bar with Left 730 and
    // Width 70 ends at 800, beyond 400, so its list goes to the left at -kButtonWidth; positions
    // are relative to the bar.
    if (Vertical)
      button->SetBounds(Left + Width <= 400 ? 70 : -kButtonWidth, anchor->Top + (k - 1) * kButtonHeight,
                        kButtonWidth, kButtonHeight);
    else
      button->SetBounds(anchor->Left, 32 + (k - 1) * kButtonHeight, kButtonWidth, kButtonHeight);
    ++k;
  }
}

// A second press on the open category closes it and sends nothing. On opening, the controller
// hears of the press before MarkAvailable runs, so the availability reflects whatever that press
// changed.
void TSe_CombatCmdForm::CategoryClick(int index) {
  if (index < 0 || index >= kCategories) return;
  // The rules read the role's selected unit, so it is matched to the number shown on the bar
  // before they are asked.
  if (g_WarRole) War_Guarded([&] { g_WarRole->EnsureSelectedUnit(ShownUnit); });
  DeselectCategories();
  if (index == CurrentCategory) {
    HideCommands();
    CurrentCategory = -1;
    return;
  }
  CategoryButtons[static_cast<std::size_t>(index)]->SetSelected(true);
  CurrentCategory = static_cast<std::int8_t>(index);
  SendCommand(index, 0);
  MarkAvailable(index);
  RevealCursor = 1;
  // Starts the time after which Draw drops the highlight of these two categories.
  if (index == 3 || index == 4) HighlightStamp = GameClock::Now();
  RevealLimit = kCommands;
  PlaceCommands(index);
}

// Rebuilds the open list for changed circumstances. CategoryClick cannot be used for this, as it
// would close the category and an opening would send the press again. The reveal restarts at 1, so
// the list unrolls anew.
void TSe_CombatCmdForm::RefreshCommands() {
  const int c = CurrentCategory;
  if (c < 0 || c >= kCategories || !CategoryButtons[static_cast<std::size_t>(c)]->Selected) return;
  DeselectCategories();
  CategoryButtons[static_cast<std::size_t>(c)]->SetSelected(true);
  MarkAvailable(c);
  RevealCursor = 1;
  RevealLimit = kCommands;
  PlaceCommands(c);
}

// Shows at most one button per call. With 2, 51 and 64 offered, the first call passes 1 and shows
// 2, and the second runs from 3 to 51 in one go. In category 0 all numbers are available, so the
// empty third name is what ends the list after two buttons.
void TSe_CombatCmdForm::RevealNextCommand() {
  if (RevealCursor > RevealLimit || CurrentCategory < 0) return;
  const auto c = static_cast<std::size_t>(CurrentCategory);
  if (CommandNames[c][RevealCursor].empty()) return;
  while (!CommandAvailable[c][RevealCursor]) {
    ++RevealCursor;
    // Tested before the loop condition reads the next entry, which keeps the index within the
    // limit when no offered command is left.
    if (RevealCursor > RevealLimit) return;
  }
  TSe_BattleCommand* button = CommandButtons[RevealCursor];
  button->SetCaption(CommandNames[c][RevealCursor]);
  button->CenterCaption();
  button->SetVisible(true);
  ++RevealCursor;
}

// The category is closed before the command goes: the war controller's command step catches its
// own failures and reads nothing of this window, so the order changes nothing, and the window
// is not touched once the command has run.
void TSe_CombatCmdForm::CommandClick(int number) {
  if (CurrentCategory < 0) return;
  // Copied because CurrentCategory is already -1 when the command is sent.
  const int category = CurrentCategory;
  HideCommands();
  CategoryButtons[static_cast<std::size_t>(category)]->SetSelected(false);
  CurrentCategory = -1;
  SendCommand(category, number);
}

// Closes the gap when stratagems are not allowed: categories 1, 3 and 4 then take slots 0, 1 and
// 2, with tops 36, 68 and 100 in the vertical layout. The size counts one more cell for the unit
// number, so three categories need 4 x 32 = 128 in height or 4 x 70 = 280 in width.
void TSe_CombatCmdForm::ArrangeCategories() {
  const bool stratagems = g_WarRole && IsLeadPost(g_WarRole->Post);
  std::array<int, 4> shown{};
  int count = 0;
  for (int i : {1, 2, 3, 4})
    if (i != 2 || stratagems) shown[static_cast<std::size_t>(count++)] = i;
  if (Vertical) {
    SetWidth(70);
    SetHeight(stratagems ? 160 : 128);
  } else {
    SetHeight(32);
    SetWidth(stratagems ? 350 : 280);
  }
  for (int k = 0; k < count; ++k) {
    Tk_WugonLabel2* button = CategoryButtons[static_cast<std::size_t>(shown[static_cast<std::size_t>(k)])];
    if (Vertical)
      button->SetBounds(9, 36 + 32 * k, 52, 24);
    else
      button->SetBounds(79 + 70 * k, 4, 52, 24);
  }
  DeselectCategories();
  // Besides hiding the category, this serves as a marker: Update takes a visible first button as
  // the sign that the bar was shown again and calls this method once more.
  CategoryButtons[0]->SetVisible(false);
  CategoryButtons[2]->SetVisible(stratagems);
  CategoryCount = static_cast<std::uint8_t>(count);
  // Turning a bar at the right edge makes it wider than the room left: with Left 730 and Width 350
  // it moves to 450.
  if (!Vertical && Left > 800 - Width) Left = 800 - Width;
}

// Clearing FrameTiles makes the frame unroll again in the new direction. The open list is closed
// because its buttons were placed for the old layout.
void TSe_CombatCmdForm::ToggleOrientation() {
  Vertical = !Vertical;
  FrameTiles = 0;
  ArrangeCategories();
  HideCommands();
  CurrentCategory = -1;
}

// Button positions are relative to the bar, so the bar's own are added before comparing with the
// mouse. Right and bottom edges are excluded, so a point on the border of two rows belongs to one
// of them. With no button hit the preview is hidden, and a failing preview does not stop the
// frame.
void TSe_CombatCmdForm::HoverCommand(int mx, int my) {
  try {
    for (int n = 1; n <= kCommands; ++n) {
      const TSe_BattleCommand* button = CommandButtons[static_cast<std::size_t>(n)];
      if (!button->Visible) continue;
      const int x = Left + button->Left, y = Top + button->Top;
      if (mx < x || mx >= x + button->Width || my < y || my >= y + button->Height) continue;
      // Uses the same limit of 400 as PlaceCommands, so the preview goes to the side on which the
      // list was opened.
      if (g_WarRole) g_WarRole->ShowCommandPreview(n, Left + Width > 400 ? x - 50 : x + 105, y);
      return;
    }
    if (g_WarRole) g_WarRole->HideCommandPreview();
  } catch (const std::exception&) {
  }
}

void TSe_CombatCmdForm::Draw() {
  Ui_DrawPicRect(platePic_, Left + 9, Top + 4, Twb_Rect{0, 0, 52, 24}, true, 31);
  // The digits lie side by side, 28 wide: unit 3 gives digit 2 and the strip from 56 to 84. A
  // number outside 1 to 4 falls back to the first digit.
  const int digit = ShownUnit >= 1 && ShownUnit <= 4 ? ShownUnit - 1 : 0;
  Ui_DrawPicRect(digitPic_, Left + 23, Top + 9, Twb_Rect{digit * 28, 0, digit * 28 + 28, 15}, true, 31);
  // Draws one tile more than FrameTiles, the extra one being the unit number's cell. Fully
  // unrolled with four categories that makes 5 tiles, 160 high, matching the height set in
  // ArrangeCategories.
  for (int t = 0; t <= FrameTiles; ++t) {
    if (Vertical)
      Ui_DrawPic(framePic_, Left, Top + 32 * t, true, 31);
    else
      Ui_DrawPic(framePic_, Left + 70 * t, Top, true, 31);
  }
  Tk_WugonLabel2* vanguard = CategoryButtons[3];
  Tk_WugonLabel2* halt = CategoryButtons[4];
  if ((vanguard->Selected || halt->Selected) && GameClock::Now() > HighlightStamp + HighlightTime) {
    vanguard->SetSelected(false);
    halt->SetSelected(false);
  }
}

// One frame of the bar: moving, restoring after a show, drawing, children, then the unrolling. The
// hover test comes last so that it also sees the buttons revealed in this frame. While hidden
// nothing advances.
void TSe_CombatCmdForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (Dragging) {
    // The bar follows the mouse by the grab offset and snaps to the screen edges within 15 pixels:
    // with Width 70, a Left of 716 becomes 730. At the bottom 27 pixels stay free, so with Height
    // 160 a Top above 398 becomes 413.
    Left = handler.MouseX - GrabX;
    Top = handler.MouseY - GrabY;
    if (Left < 15) Left = 0;
    if (Left + Width > 785) Left = 800 - Width;
    if (Top < 15) Top = 0;
    if (Top > 600 - Height - 42) Top = 600 - Height - 27;
  }
  // Showing the bar shows every control in it, the hidden first category included: the commands
  // then wait again for a category to unroll them, and the categories follow the post once more.
  if (CategoryButtons[0]->Visible) {
    HideCommands();
    CurrentCategory = -1;
    ArrangeCategories();
  }
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
  // Two calls unroll the list by up to two buttons a frame, while the frame below grows by one
  // tile.
  RevealNextCommand();
  RevealNextCommand();
  if (FrameTiles < CategoryCount) ++FrameTiles;
  HoverCommand(handler.MouseX, handler.MouseY);
}

// Keeps the distance from the mouse to the bar's corner, so that the bar does not jump to the
// pointer when Update starts moving it. The press also selects the unit whose number the bar
// shows.
void TSe_CombatCmdForm::DoLeftButtonDown(int shift, int x, int y) {
  Tk_MobileForm::DoLeftButtonDown(shift, x, y);
  if (g_MenuHandler) {
    GrabX = g_MenuHandler->MouseX - Left;
    GrabY = g_MenuHandler->MouseY - Top;
  }
  Dragging = 1;
  if (g_WarRole) War_Guarded([&] { g_WarRole->EnsureSelectedUnit(ShownUnit); });
}

void TSe_CombatCmdForm::DoRightButtonDown(int, int, int) { ToggleOrientation(); }

// Lists what is visible now, such as "2 51 64". During the unrolling the later numbers are still
// missing, and a closed list gives an empty string.
std::string TSe_CombatCmdForm::ShownCommands() const {
  std::string shown;
  for (int n = 1; n <= kCommands; ++n) {
    if (!CommandButtons[static_cast<std::size_t>(n)]->Visible) continue;
    if (!shown.empty()) shown += ' ';
    shown += std::to_string(n);
  }
  return shown;
}

// ---- the platoon handle ----

void TSe_PlatoonHandle::Create() {
  // The bar's pointer guards the whole set: while it exists, neither it nor the platoon windows
  // are created again.
  if (g_CombatCmdForm) return;
  static constexpr std::array<const char*, 4> kHints = {"\xB3\xA1\xB6\xA4\xA4@", "\xB3\xA1\xB6\xA4\xA4G",
                                                       "\xB3\xA1\xB6\xA4\xA4T", "\xB3\xA1\xB6\xA4\xA5|"};  // 部隊一..四
  // Goes from 4 down to 1, so platoon 1 is handed to the handler last. Slots count from 0 and
  // numbers from 1; the windows start side by side at Left 0, 200, 400 and 600.
  for (int k = 4; k >= 1; --k) {
    auto* platoon = new TSe_platoonForm();
    g_PlatoonForms[static_cast<std::size_t>(k - 1)] = platoon;
    if (g_MenuHandler) {
      g_MenuHandler->AddForm(platoon);
      g_MenuHandler->AddOverlayForm(platoon);
      g_MenuHandler->SetFocus(platoon, true);
    } else {
      platoon->SetVisible(true);
    }
    platoon->Number = static_cast<std::uint8_t>(k);
    platoon->SetHint(kHints[static_cast<std::size_t>(k - 1)]);
    platoon->ToggleExpanded();
    platoon->Left = (k - 1) * 200;
    platoon->Top = 492;
  }
  auto* form = new TSe_CombatCmdForm();
  g_CombatCmdForm = form;
  form->Left = 730;
  form->Top = 200;
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(form);
    g_MenuHandler->AddOverlayForm(form);
    g_MenuHandler->SetFocus(form, true);
  } else {
    form->SetVisible(true);
  }
  // These follow the showing of the bar, which also shows its controls: the first call hides the
  // command buttons again, and the second arranges the categories for the post and hides the first
  // one.
  form->InitCommandNames();
  form->ToggleOrientation();
}

// Each global is cleared before its window goes, so code reached during the removal finds null
// rather than a dying window. The handler must let go of a window before the delete, or it would
// keep a dangling pointer. A second call finds nulls and does nothing.
void TSe_PlatoonHandle::Destroy() {
  for (TSe_platoonForm*& platoon : g_PlatoonForms) {
    TSe_platoonForm* window = std::exchange(platoon, nullptr);
    if (!window) continue;
    if (g_MenuHandler) {
      g_MenuHandler->RemoveOverlayForm(window);
      g_MenuHandler->RemoveForm(window);
    }
    delete window;
  }
  TSe_CombatCmdForm* form = g_CombatCmdForm;
  if (!form) return;
  g_CombatCmdForm = nullptr;
  if (g_MenuHandler) {
    g_MenuHandler->RemoveOverlayForm(form);
    g_MenuHandler->RemoveForm(form);
  }
  delete form;
}

// A number lacking either its unit or its window is skipped, and that window keeps what it showed
// before.
void TSe_PlatoonHandle::RefreshLabels(const Tcs_WarRole& role) {
  for (int k = 1; k <= 4; ++k) {
    Tcs_SelfWarUnit* unit = role.Unit(k);
    TSe_platoonForm* window = War_PlatoonForm(k);
    if (unit && window) window->SetUnit(role.Kind, role.Post, unit, role.LeadUnit);
  }
}

// The bar disappears once all four windows have a unit attached and each unit's troops are at 0. A
// missing window or an unattached one does not count as spent, so the bar then stays. In that
// final state no overlaps are resolved either.
void TSe_PlatoonHandle::Tick() {
  int spent = 0;
  for (TSe_platoonForm* window : g_PlatoonForms) {
    const Tcs_WarUnit* unit = window ? window->Attached() : nullptr;
    if (unit && unit->TroopCount == 0) ++spent;
  }
  if (spent == 4) {
    if (g_CombatCmdForm) g_CombatCmdForm->SetVisible(false);
    return;
  }
  // Boxes are narrower than the windows by 9 on each side and reach 20 above the top. They are
  // taken once, so a window moved by SnapBelow is compared at its old place until the next tick.
  std::array<TRect, 4> boxes{};
  for (std::size_t k = 0; k < 4; ++k)
    if (const TSe_platoonForm* w = g_PlatoonForms[k])
      boxes[k] = TRect{w->Left + 9, w->Top - 20, w->Left + w->Width - 9, w->Top + w->Height};
  for (std::size_t k = 0; k < 4; ++k) {
    for (std::size_t j = 0; j < 4; ++j) {
      TSe_platoonForm* a = g_PlatoonForms[k];
      const TSe_platoonForm* b = g_PlatoonForms[j];
      // A window being dragged is not moved from under the mouse, but others may still be snapped
      // below it.
      if (k == j || !a || !b || a->Dragging) continue;
      const TRect& p = boxes[k];
      const TRect& q = boxes[j];
      // Strict comparisons: boxes that merely touch do not overlap. Each pair is visited in both
      // orders, so either window can be the one that moves.
      if (p.Left < q.Right && q.Left < p.Right && p.Top < q.Bottom && q.Top < p.Bottom) a->SnapBelow(*b);
    }
  }
}

// An invalid number leaves the shown one unchanged, yet the list is refreshed all the same. The
// refresh judges the role's selected unit, which this function does not change.
void War_ShowUnitOnCommandWindow(std::uint8_t unit) {
  if (!g_CombatCmdForm) return;
  War_Guarded([&] {
    if (Tcs_WarRole::IsValidUnit(unit)) g_CombatCmdForm->ShownUnit = unit;
    g_CombatCmdForm->RefreshCommands();
  });
}

// The stratagem category depends on the role's post, so the bar needs this call when the post
// changes while it is shown.
void War_ArrangeCommandWindow() {
  if (g_CombatCmdForm) War_Guarded([] { g_CombatCmdForm->ArrangeCategories(); });
}

}  // namespace qel
