/*
 * Keeps the player's own war units in four owning slots and resolves unit numbers 1..4 to them, so
 * a number whose slot is empty makes a call do nothing or yield a default. SetCommand stores the
 * pending command on a unit; GetCommand reads it back for the selected one and so steers the
 * cursor, the marker under the mouse and what Halt does. A march order passes the movement check,
 * is sent, and then falls back to plain movement. ShowCommandPreview fills the preview state that
 * Draw paints last. SelectedUnit may name an empty slot, so Selected() must be tested for null.
 */
#include "war/war_city_objects.h"
#include "war/war_role.h"

#include <exception>

#include "media/chinese.h"
#include "media/plain_pic.h"
#include "net/net_message.h"
#include "render/mainrole.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "world/role.h"
#include "war/combat_cmd_form.h"
#include "war/war_guard.h"
#include "war/war_texts.h"

namespace qel {

namespace {
void SetRoleCursor(int shape) {
  if (g_Cursor) g_Cursor->SetShape(shape);
}

// Daily flags 1..7 name ambush, calm, fire fighting, merge, strong support, reinforcement and mine
// sweeping; the unit keeps mine sweeping fourth.
std::size_t DailyFlagByte(int flag) {
  // Indexed by flag - 1: flag 4 reads entry 3 and gives byte 4, while flag 7 gives byte 3. Callers
  // must have checked 1..7 first, since flag 0 would wrap to a huge index.
  static constexpr std::array<std::size_t, 7> kByteOfFlag = {0, 1, 2, 4, 5, 6, 3};
  return kByteOfFlag[static_cast<std::size_t>(flag - 1)];
}

// The own character's war specialties are kept among its specialties: 10 supply (strong support),
// 26 banquet (reward), 27 wind speed, 28 wind direction, 29 weather change.
bool RoleHasSpecialty(std::size_t n) {
  // The size test has to come before the index, so a number past the end of the list counts as not
  // learnt, just like an entry at level 0.
  return g_Role && n < g_Role->Specialties.size() && g_Role->Specialties[n].Level != 0;
}
}  // namespace

Tcs_WarRole::~Tcs_WarRole() = default;

// Also run by the constructor, when all slots are still empty. Units, post, selection, stratagem
// points and grants are left as they are; only the units' modes and daily flags return to their
// start.
void Tcs_WarRole::Reset() {
  HintIndex = 1;
  ShowHint = true;
  FollowCamera = true;
  InspireUsed = false;
  Preview = {};
  for (auto& unit : Units)
    if (unit) {
      unit->MarchMode = 1;
      unit->CommandMode = 1;
      unit->DailyFlags = {};
    }
}

// Maps the 1-based number to a 0-based slot: 1 gives slot 0 and 4 gives slot 3. The pointer is
// borrowed and dies when the unit is removed, so it must not be kept across a removal.
Tcs_SelfWarUnit* Tcs_WarRole::Unit(int n) const {
  return IsValidUnit(n) ? Units[static_cast<std::size_t>(n - 1)].get() : nullptr;
}

void Tcs_WarRole::SetPost(std::uint8_t post) {
  Post = post;
  War_ArrangeCommandWindow();
}

void Tcs_WarRole::AddUnit(std::uint8_t kind, std::uint32_t id, std::uint8_t number) {
  // An occupied slot is left alone, so adding the same number twice keeps the first unit and its
  // state. To replace a unit, remove it first.
  if (!IsValidUnit(number) || Units[number - 1]) return;
  War_Guarded([&] { Units[number - 1] = std::make_unique<Tcs_SelfWarUnit>(kind, id, number); });
}

void Tcs_WarRole::RemoveUnit(std::uint8_t number) {
  // Resetting an empty slot is harmless. SelectedUnit keeps its number, so Selected() gives null
  // until the slot is filled again or another unit is chosen.
  if (IsValidUnit(number)) Units[number - 1].reset();
}

void Tcs_WarRole::RemoveAllUnits() {
  try {
    for (std::uint8_t n = 1; n <= 4; ++n) RemoveUnit(n);
  } catch (const std::exception&) {
  }
}

void Tcs_WarRole::FreeAllUnits() {
  for (auto& unit : Units) unit.reset();
}

void Tcs_WarRole::ClearDailyFlags() {
  for (auto& unit : Units)
    if (unit) unit->DailyFlags = {};
}

// Moves the unit's footprint on the map grid together with the unit: the old cells must be cleared
// while X and Y still hold the old position, and the new ones stamped afterwards. The parameters
// take y before x, the reverse of MoveUnitTo.
void Tcs_WarRole::PlaceUnit(std::uint8_t number, std::uint8_t direction, std::uint16_t y, std::uint16_t x) {
  Tcs_SelfWarUnit* unit = Unit(number);
  if (!unit) return;
  War_Guarded([&] {
    const bool camp = IsFieldCamp();
    // A field camp counts as size 5 whatever its size class says.
    const std::uint8_t n = camp ? 5 : unit->SizeClass;
    // A field camp without troops leaves the grid untouched, though its position and direction
    // still change. Other units update the grid even at zero troops.
    const bool touch = !camp || unit->TroopCount != 0;
    // Integer division turns map pixels into 16-pixel cells: X = 100 lies in column 6. Size 0 has
    // no footprint and skips both grid calls.
    if (g_WarCtrl && touch && n != 0) g_WarCtrl->ClearCells(unit->KindByte, n, unit->X / 16, unit->Y / 16);
    unit->X = x;
    unit->Y = y;
    unit->SetDirection(direction);
    if (g_WarCtrl && touch && n != 0) g_WarCtrl->StampCells(unit->KindByte, n, x / 16, y / 16, Id, number);
  });
}

void Tcs_WarRole::MoveUnitTo(std::uint8_t number, std::uint16_t x, std::uint16_t y) {
  if (Tcs_SelfWarUnit* unit = Unit(number)) unit->MoveTo(x, y);
}

void Tcs_WarRole::SelectUnit(std::uint8_t number, bool follow) {
  // Stored first, because RefreshCursor looks the unit up through it. The number is not checked,
  // and with an empty slot the cursor asked for is 0.
  SelectedUnit = number;
  FollowCamera = follow;
  RefreshCursor();
  War_ShowUnitOnCommandWindow(number);
}

// Keeps a selection that still has a unit, else takes the preferred unit, else the lowest occupied
// number. With slots 2 and 4 filled and 1 preferred, unit 2 is chosen. With no units at all,
// SelectedUnit stays as it was.
void Tcs_WarRole::EnsureSelectedUnit(std::uint8_t preferred) {
  if (Selected()) return;
  std::uint8_t chosen = 0;
  if (Unit(preferred)) {
    chosen = preferred;
  } else {
    for (std::uint8_t n = 1; n <= 4 && chosen == 0; ++n)
      if (Unit(n)) chosen = n;
  }
  if (chosen != 0) SelectUnit(chosen, true);
}

// Stores the pending command on the unit and derives the cursor and the help line from it. Both
// change even when the number is not the selected unit's. Modes 17..22 are stratagems 1..6, set by
// StratagemAim as 16 + k.
void Tcs_WarRole::SetCommand(std::uint8_t number, std::uint8_t mode) {
  Tcs_SelfWarUnit* unit = Unit(number);
  if (!unit) return;
  try {
    unit->CommandMode = mode;
    switch (mode) {
      case 1: SetRoleCursor(57); break;
      case 2: SetRoleCursor(54); break;
      case 3: SetRoleCursor(58); break;
      case 6:
      case 11:
      case 12:
      case 14:
      case 17:
      case 18:
      case 19:
      case 20:
      case 21:
      case 22:
      case 48: SetRoleCursor(60); break;
      default: break;
    }
  } catch (const std::exception&) {
    // If the cursor change throws, the new mode stays on the unit but the help line is not
    // updated.
    return;
  }
  const bool strategist = Post == 3;
  switch (mode) {
    case 1:
    case 2:
    case 3: HintIndex = mode; break;
    case 6: HintIndex = 4; break;
    case 11:
    case 12:
    case 14: HintIndex = 5; break;
    case 17: HintIndex = strategist ? 7 : 6; break;
    case 18: HintIndex = strategist ? 9 : 8; break;
    case 19:
    case 20:
    case 21:
    case 22: HintIndex = strategist ? 11 : 10; break;
    case 25: HintIndex = 10; break;
    default: break;
  }
}

void Tcs_WarRole::SetMarchMode(std::uint8_t mode) { SetUnitMarchMode(SelectedUnit, mode); }

void Tcs_WarRole::SetUnitMarchMode(std::uint8_t number, std::uint8_t mode) {
  if (Tcs_SelfWarUnit* unit = Unit(number)) unit->MarchMode = mode;
}

// The command and the march mode are separate fields that the three march orders set to the same
// number. MoveSelectedUnit tests the march mode, while Draw and Halt go by the command.
void Tcs_WarRole::CommandMove() {
  SetCommand(SelectedUnit, 1);
  SetMarchMode(1);
}

void Tcs_WarRole::CommandForcedMove() {
  SetCommand(SelectedUnit, 2);
  SetMarchMode(2);
}

void Tcs_WarRole::CommandAttack() {
  SetCommand(SelectedUnit, 3);
  SetMarchMode(3);
}

void Tcs_WarRole::SetDailyFlag(std::uint8_t number, int flag, std::uint8_t value) {
  Tcs_SelfWarUnit* unit = Unit(number);
  // The range has to be tested here because DailyFlagByte indexes its table without a check.
  if (!unit || flag < 1 || flag > 7) return;
  unit->DailyFlags[DailyFlagByte(flag)] = value;
}

std::uint8_t Tcs_WarRole::SelectedDailyFlag(int flag) const {
  const Tcs_SelfWarUnit* unit = Selected();
  if (!unit || flag < 1 || flag > 7) return 0;
  return unit->DailyFlags[DailyFlagByte(flag)];
}

void Tcs_WarRole::SetUnitCamouflage(std::uint8_t number, std::uint8_t value) {
  if (Tcs_SelfWarUnit* unit = Unit(number)) unit->EffectKind = value;
}

void Tcs_WarRole::RefreshCursor() { SetRoleCursor(GetMarchCursor()); }

void Tcs_WarRole::MoveSelectedUnit() {
  Tcs_SelfWarUnit* unit = Selected();
  if (!unit) return;
  try {
    // CtrlCanMove shows its own line when it refuses, so nothing more is said here.
    if (!CtrlCanMove()) return;
    // A forced march needs a morale of at least 2. Below that the unit says so and is set to march
    // mode 1 before the order goes out, instead of being refused.
    if (unit->MarchMode == 2 && unit->Morale < 2) {
      War_TalkLine(War_Text(WarTable::B, 81), SelectedUnit);
      unit->MarchMode = 1;
    }
    unit->SendMarch();
    // Once the order is sent the unit returns to plain movement, so a forced march or an attack
    // has to be chosen again for the next order.
    CommandMove();
  } catch (const std::exception&) {
  }
}

std::uint8_t Tcs_WarRole::GetCommand() const {
  const Tcs_SelfWarUnit* unit = Selected();
  return unit ? unit->CommandMode : 0;
}

int Tcs_WarRole::GetCommandCursor() const {
  switch (GetCommand()) {
    case 1: return 57;
    case 2: return 54;
    case 3: return 58;
    case 11:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 25: return 60;
    default: return 0;
  }
}

int Tcs_WarRole::GetMarchCursor() const {
  const Tcs_SelfWarUnit* unit = Selected();
  return unit ? unit->MarchCursor() : 0;
}

std::uint8_t Tcs_WarRole::GetSelectedTroopKind() const {
  const Tcs_SelfWarUnit* unit = Selected();
  return unit ? unit->TroopKind : 0;
}

std::uint8_t Tcs_WarRole::GetSelectedSizeClass() const {
  const Tcs_SelfWarUnit* unit = Selected();
  return unit ? unit->SizeClass : 0;
}

std::uint8_t Tcs_WarRole::GetSelectedTacticState() const {
  const Tcs_SelfWarUnit* unit = Selected();
  // Without a selection the answer is 3, not the 0 that the getters above give.
  return unit ? unit->TacticState : 3;
}

// Falls back from the selected unit to unit 1 and then to the map origin, so both outputs are set
// in every case.
void Tcs_WarRole::GetFocusPoint(std::int32_t& x, std::int32_t& y) const {
  const Tcs_SelfWarUnit* unit = Selected();
  if (!unit) unit = Unit(1);
  x = unit ? unit->X : 0;
  y = unit ? unit->Y : 0;
}

TRect Tcs_WarRole::GetSelectedUnitBox() const {
  const Tcs_SelfWarUnit* unit = Selected();
  if (!unit) unit = Unit(1);
  if (!unit) return {};
  return Rect(unit->X - 32, unit->Y - 32, unit->X + 32, unit->Y + 32);
}

TRect Tcs_WarRole::GetSelectedUnitMark(std::int32_t ox, std::int32_t oy) const {
  const Tcs_SelfWarUnit* unit = Selected();
  if (!unit) unit = Unit(1);
  if (!unit) return {};
  // Taking off the view origin turns map into screen coordinates: a unit at X = 500 with ox = 300
  // gives a mark from 197 to 203.
  return Rect(unit->X - ox - 3, unit->Y - oy - 3, unit->X - ox + 3, unit->Y - oy + 3);
}

bool Tcs_WarRole::IsNearSelectedUnit(std::int32_t x, std::int32_t y) const {
  const Tcs_SelfWarUnit* unit = Selected();
  // This is a square, not a circle: a point 140 pixels right and 140 below still counts as near.
  return unit && Rect(unit->X - 150, unit->Y - 150, unit->X + 150, unit->Y + 150).Contains(x, y);
}

bool Tcs_WarRole::IsLeadUnitAlive() const {
  // LeadUnit starts at 0, which is no valid unit, so the answer is false until it is set.
  const Tcs_SelfWarUnit* unit = Unit(LeadUnit);
  return unit && unit->TroopCount > 0;
}

bool Tcs_WarRole::UnitHasTroops(int n) const {
  const Tcs_SelfWarUnit* unit = Unit(n);
  return unit && unit->TroopCount != 0;
}

bool Tcs_WarRole::SelectedHasArrows() const {
  const Tcs_SelfWarUnit* unit = Selected();
  return unit && unit->Arrows != 0;
}

// An empty slot does not count as wiped; only a unit that still exists with zero troops does.
bool Tcs_WarRole::AnyUnitWiped() const {
  for (const auto& unit : Units)
    if (unit && unit->TroopCount == 0) return true;
  return false;
}

bool Tcs_WarRole::IsSelectedOnWater() const {
  const Tcs_SelfWarUnit* unit = Selected();
  return unit && unit->TerrainUnder() == 4;
}

bool Tcs_WarRole::SelectedOutOfArrows() const {
  const Tcs_SelfWarUnit* unit = Selected();
  return unit && unit->Arrows == 0;
}

bool Tcs_WarRole::SelectedAtMost1000() const {
  const Tcs_SelfWarUnit* unit = Selected();
  // No selection answers true here, unlike the tests above, which answer false.
  return !unit || unit->TroopCount <= 1000;
}

// k = 3 reads specialty 29. The range test keeps k = 0 from reaching 26, the reward specialty.
bool Tcs_WarRole::HasWeatherSkill(int k) { return k >= 1 && k <= 3 && RoleHasSpecialty(static_cast<std::size_t>(26 + k)); }
bool Tcs_WarRole::HasRewardSkill() { return RoleHasSpecialty(26); }
bool Tcs_WarRole::HasStrongSupportSkill() { return RoleHasSpecialty(10); }

bool Tcs_WarRole::IsMustered() const {
  if (!g_WarCtrl) return false;
  // The mark is picked by camp alone, so commanders of the same camp get the same answer.
  return g_WarCtrl->Marks[War_KindCamp(Kind) == 1 ? 0 : 1].Shown != 0;
}

void Tcs_WarRole::SetUnitAnimation(std::uint8_t number, std::uint8_t pose, std::uint8_t cycles, std::uint8_t frame,
                                   bool setFrame, bool sound) {
  if (Tcs_SelfWarUnit* unit = Unit(number)) unit->PlayPose(pose, cycles, frame, setFrame, sound);
}

void Tcs_WarRole::ShowUnitEffect(std::uint8_t number, std::int32_t effect, const std::string& sound,
                                 std::uint8_t cycles, std::uint8_t drawer, std::uint8_t direction, std::uint8_t pose,
                                 std::uint16_t interval) {
  if (Tcs_SelfWarUnit* unit = Unit(number))
    unit->AddAnimation(effect, interval, 0, sound, cycles, drawer, unit->X, unit->Y, direction, pose);
}

void Tcs_WarRole::ShowUnitDamage(std::uint8_t number, std::uint16_t value) {
  if (Tcs_SelfWarUnit* unit = Unit(number)) unit->ShowDamage(value);
}

void Tcs_WarRole::ShowUnitNumber(std::uint8_t number, std::uint16_t value, std::uint8_t family, std::uint8_t pose,
                                 bool setPose) {
  if (Tcs_SelfWarUnit* unit = Unit(number)) unit->ShowNumber(value, family, pose, setPose);
}

void Tcs_WarRole::HideUnitRallyFlag(std::uint8_t number) {
  if (Tcs_SelfWarUnit* unit = Unit(number)) unit->HideRallyFlag();
}

// ---- army orders ----

void Tcs_WarRole::SendVanguard() {
  TNetMessage(101, 4, 4).Byte(1).Send();
  // "前鋒兵聽令，速至前方收集情報"
  War_TalkLine("\xAB" "e\xBEW\xA7L\xC5\xA5\xA5O\xA1" "A\xB3t\xA6\xDC\xAB" "e\xA4\xE8\xA6\xAC\xB6\xB0\xB1\xA1\xB3\xF8",
               SelectedUnit);
}

void Tcs_WarRole::Halt() {
  const std::uint8_t command = GetCommand();
  // A march command is halted by message. Any other command is merely replaced by plain movement,
  // with nothing sent. Without a selection the command is 0 and SetCommand finds no unit, so
  // nothing happens.
  if (command >= 1 && command <= 3) {
    TNetMessage(101, 4, 5).Byte(SelectedUnit).Send();
  } else {
    SetCommand(SelectedUnit, 1);
  }
}

void Tcs_WarRole::AskLeave() {
  if (!g_OKCancelForm) return;
  War_Guarded([&] {
    g_OKCancelForm->Ask(0, std::string(war_words::kLeaveQuestion), [](bool yes, int) {
      // The answer may arrive after this commander is gone, so the callback captures nothing and
      // goes through the global pointer.
      if (g_WarRole) g_WarRole->LeaveAnswer(yes);
    });
  });
}

void Tcs_WarRole::LeaveAnswer(bool yes) {
  if (yes) TNetMessage(101, 4, 7).Send();
}

// ---- drawing ----

void Tcs_WarRole::UpdateUnits(const TRect& view) {
  for (auto& unit : Units)
    if (unit) War_Guarded([&] { unit->AddToDrawList(view); });
}

void Tcs_WarRole::TickUnits() {
  for (auto& unit : Units)
    if (unit) War_Guarded([&] { unit->Update(); });
}

void Tcs_WarRole::DrawHint(int y) {
  if (HintIndex < 1 || HintIndex > 11) return;
  const std::string_view line = WarHintLines[HintIndex - 1];
  Twb_Chinese* text = Chinese();
  if (!text || !WorkPic) return;
  const int len = static_cast<int>(line.size());
  // Centres the line on a width of 800 at 8 pixels per byte: 40 bytes count as 320 pixels and
  // start at x = 240. A two-byte character therefore counts as 16 pixels.
  text->TextOutSmallToPic((800 - 8 * len) / 2, y, 0, 0xFFFF, 0, 10 * len, 12, line, *WorkPic, true);
}

void Tcs_WarRole::Draw(std::int32_t ox, std::int32_t oy) {
  for (auto& unit : Units)
    if (unit) War_Guarded([&] { unit->DrawOverlay(ox, oy); });
  if (ShowHint) War_Guarded([&] { DrawHint(470); });
  const std::uint8_t command = GetCommand();
  // With no unit selected the overlays and the help line are still drawn, but neither marker nor
  // preview.
  if (command == 0) return;
  bool drawPreview = true;
  War_Guarded([&] {
    const int mx = g_MenuHandler ? g_MenuHandler->MouseX : 0, my = g_MenuHandler ? g_MenuHandler->MouseY : 0;
    TObject* hovered = g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr;
    if (command >= 1 && command <= 3) {
      if (dynamic_cast<Tcs_SelfWarUnit*>(hovered)) {
        // The return leaves only the lambda, so this flag carries the decision out and suppresses
        // the preview too.
        drawPreview = false;
        return;
      }
      // Snaps the mouse to the map grid and converts back to the screen: mx = 105 with ox = 10 is
      // map x 115, in the cell at 112, so cellLeft is 102.
      const std::int32_t cellLeft = ((mx + ox) / 16) * 16 - ox, cellTop = ((my + oy) / 16) * 16 - oy;
      const bool small = GetSelectedSizeClass() < 3;
      const std::int32_t px = cellLeft + (small ? 4 : 12), py = cellTop + (small ? 22 : 29);
      int picture = War_Pictures().Chen02;
      if (auto* unit = dynamic_cast<Tcs_WarUnit*>(hovered); unit && War_KindCamp(unit->KindByte) != War_KindCamp(Kind))
        picture = War_Pictures().Chen03;
      // A city object changes the marker for camp 1 only; the other camp keeps the picture chosen
      // above.
      if (dynamic_cast<Tcs_CityObj*>(hovered) && War_KindCamp(Kind) == 1) picture = War_Pictures().Chen03;
      War_DrawMarkerCell(px - 39, py - 46, picture, 0, false);
    } else if (command == 17 || command == 18 || command == 20 || command == 21 || command == 22) {
      // Stratagems aimed at the ground show a fixed size of 3. Mode 19, confusion, is aimed at a
      // unit and falls to the branch below.
      War_DrawFootprint(ox, oy, mx + ox, my + oy, false, 3);
    } else {
      // Size classes 0 and 1 are raised to 2.
      War_DrawFootprint(ox, oy, mx + ox, my + oy, false, std::max<int>(GetSelectedSizeClass(), 2));
    }
  });
  if (drawPreview) War_Guarded([&] { DrawCommandPreview(); });
}

void Tcs_WarRole::ShowCommandPreview(int button, std::int32_t x, std::int32_t y) {
  // Only the unit commands (category 1) have previews; the other categories number their buttons
  // from 1 too.
  if (!g_CombatCmdForm || g_CombatCmdForm->CurrentCategory != 1) {
    Preview.Active = false;
    return;
  }
  std::int32_t effect = 0;
  switch (button) {
    case 6: effect = 70058; break;
    case 7: effect = 70059; break;
    case 10: effect = 70060; break;
    case 11: effect = 70061; break;
    case 12: effect = 70062; break;
    case 14: effect = 70053; break;
    case 15: effect = 70054; break;
    case 16: effect = 70055; break;
    case 17: effect = 70056; break;
    case 18: effect = 70057; break;
    case 20: effect = 70069; break;
    case 21: effect = 70068; break;
    case 22: effect = 70071; break;
    case 23: effect = 70072; break;
    case 24: effect = 70070; break;
    case 26: effect = 70063; break;
    case 27: effect = 70064; break;
    case 28: effect = 70065; break;
    case 29: effect = 70066; break;
    case 30: effect = 70067; break;
    // A button without a preview also ends the one still showing.
    default: Preview.Active = false; return;
  }
  Preview.EffectId = effect;
  Preview.FrameCount = 0;
  Preview.Frame = 0;
  Preview.Active = true;
  Preview.X = x;
  Preview.Y = y;
}

void Tcs_WarRole::DrawCommandPreview() {
  if (!Preview.Active || !g_Mainrole || !WorkPic) return;
  g_Mainrole->DrawSpriteToPic(Preview.X, Preview.Y, nullptr, Preview.EffectId, 3, 0, Preview.Frame,
                              Preview.FrameCount, *WorkPic, 0, 0, 0, 0, 0);
}

}  // namespace qel
