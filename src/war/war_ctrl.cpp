/*
 * Runs the battle on the war map: it keeps the day, weather, marks and the grid of occupied cells,
 * and passes player input on to the global war role. EnterWarMap reads the battle's message and
 * sets up map, windows and managers; ReloadWarMap swaps the map within a battle; LeaveWarMap
 * clears everything through ClearWarMap and gives the ordinary windows back. Buttons and keys call
 * the role directly, while ExecuteCommand carries out whichever command the role has pending. The
 * role and the windows are globals that may be null, so they are tested before use.
 */
#include "war/war_ctrl.h"

#include <exception>

#include "common/checked.h"
#include "common/game_clock.h"
#include "gamebase/city_names.h"
#include "gamebase/game_sets.h"
#include "net/msg_fields.h"
#include "panels/btns_form.h"
#include "panels/bar_chanels_form.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "render/map_view.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/owned_form.h"
#include "ui/short_msg_form.h"
#include "war/combat_cmd_form.h"
#include "war/platoon_form.h"
#include "war/prisoner_from.h"
#include "war/war_end_form.h"
#include "war/war_result_form.h"
#include "war/war_city_objects.h"
#include "war/war_fires.h"
#include "war/war_guard.h"
#include "war/war_tactic_blocks.h"
#include "war/war_man_manager.h"
#include "war/war_role.h"
#include "war/war_texts.h"
#include "war/war_weather_forms.h"

namespace qel {

namespace {

constexpr int kShiftAlt = 2;
constexpr int kShiftCtrl = 4;
constexpr std::uint16_t kKeyEsc = 27, kKeyF1 = 112, kKeyF4 = 115, kKeyF11 = 122;
// The HUD button panel's layout switch (the per-character head-up display setting).
constexpr int kLayoutSwitchTag = TSe_BtnsForm::kFirstTag + 4;

void SetCursor(int shape) {
  if (g_Cursor) g_Cursor->SetShape(shape);
}

// The windows kept over the war map while it is shown.
std::array<Twb_GrBasic*, 6> OverlayWindows() {
  // Entries may be null, so the callers test each one. EnterWarMap adds this list and LeaveWarMap
  // removes it; sharing it keeps the two in step.
  return {g_MessageForm, g_ShortMsgForm2, g_OKCancelForm, g_STalkForm2, g_BarChanelsForm, g_RunningForm};
}


// Group 1 of the command window: the unit commands 1..64.
void UnitCommandButton(Tcs_WarRole& role, int kind) {
  switch (kind) {
    case 1: role.CommandAttack(); break;
    case 2: role.Ambush(); break;
    case 3: role.PutOutFire(); break;
    case 4: role.CalmAim(); break;
    case 5:
      // One button serves three ways of shooting; the tactic state of the selected unit picks
      // which aim is started.
      switch (role.GetSelectedTacticState()) {
        case 5: role.FocusShootAim(); break;
        case 6: role.RandomShoot(); break;
        default: role.ShootAim(); break;
      }
      break;
    case 6: role.FocusShootReady(); break;
    case 7: role.RandomShootReady(); break;
    case 8: role.FireShootAim(); break;
    case 9: role.ResupplyArrows(); break;
    // Kinds 10, 11 and 12 become 40, 41 and 42, the same numbers ExecuteCommand later passes to
    // HeavyBowSE.
    case 10: case 11: case 12: role.HeavyBowSEReady(30 + kind); break;
    case 13: role.EngineerSE(55); break;
    case 14: role.FormArray(); break;
    case 15: role.Charge(); break;
    case 16: role.Camouflage(); break;
    case 17: role.Search(); break;
    case 18: role.DeathFight(); break;
    case 19: role.EngineerSE(54); break;
    case 20: role.IronWall(); break;
    case 21: role.HoldGround(); break;
    // Kinds 22..24 become 43..45.
    case 22: case 23: case 24: role.HeavySpearSE(21 + kind); break;
    case 25: role.EngineerSE(56); break;
    case 26: role.Assault(); break;
    case 27: role.Breakthrough(); break;
    case 28: role.ScoutAim(); break;
    case 29: role.Search(); break;
    case 30: role.Disturb(); break;
    case 31: role.EngineerSE(53); break;
    case 32: role.MergeAim(); break;
    case 33: role.StrongSupport(); break;
    case 34: role.Reinforce(); break;
    case 35: role.RepairAim(); break;
    // Kinds 36..38 become 47..49.
    case 36: case 37: case 38: role.EngineerSE(11 + kind); break;
    case 39: role.EngineerSE(68); break;
    case 40: role.EngineerSE(57); break;
    case 41: role.EngineerSE(69); break;
    case 42: role.EngineerSE(70); break;
    case 43: role.ThrowStoneAim(); break;
    case 44: role.ThrowArrowsAim(); break;
    case 45: role.TorpedoAim(); break;
    case 46: role.LayMinesAim(); break;
    case 47: role.SweepMines(); break;
    case 48: role.EngineerSE(63); break;
    case 49: role.SelfDestruct(); break;
    case 50: role.Kamikaze(); break;
    case 51: role.Beacon(); break;
    case 52: role.MusterAim(); break;
    case 53: role.Disperse(); break;
    case 54: role.FireAim(); break;
    case 55: role.WaterAim(); break;
    case 56: role.ConfuseAim(); break;
    case 57: role.FallingRocksAim(); break;
    case 58: role.LightningAim(); break;
    case 59: role.TrapAim(); break;
    case 60: role.Encourage(); break;
    case 61: role.Inspire(); break;
    case 62: role.Reward(); break;
    case 63: role.AskRetreat(); break;
    case 64: role.AskLeave(); break;
    default: break;
  }
}

}  // namespace

void War_ViewOrigin(std::int32_t& x, std::int32_t& y) {
  // Without a hook the origin is (0, 0), and screen positions then count as map positions.
  x = y = 0;
  if (g_WarStageHooks.ViewOrigin) g_WarStageHooks.ViewOrigin(x, y);
}

// Exact counterpart of War_TroopKindFromWire, so change both together. Kinds not listed pass
// unchanged, so a local kind must not use a wire number: 11 would go out as 11 and come back as 6.
std::uint8_t War_TroopKindToWire(std::uint8_t kind) {
  switch (kind) {
    case 5: return 16;
    case 6: return 11;
    case 7: return 12;
    case 8: return 13;
    case 9: return 14;
    default: return kind;
  }
}

std::uint8_t War_TroopKindFromWire(std::uint8_t kind) {
  switch (kind) {
    case 16: return 5;
    case 11: return 6;
    case 12: return 7;
    case 13: return 8;
    case 14: return 9;
    default: return kind;
  }
}

// Reset does not touch the three managers made here; Fires and Blocks are emptied when a map is
// entered, reloaded or cleared.
Tcs_WarCtrl::Tcs_WarCtrl()
    : Fires(std::make_unique<Tcs_FireManager>()),
      Blocks(std::make_unique<Tcs_TactBlkMngr>()),
      CityObjs(std::make_unique<Tcs_CityObjManager>()) {
  War_LoadPictures();
  Reset();
}

namespace {
// Takes a window the controller keeps (or one lent to the stage in its place, see FormLender) from
// the window manager and clears its global; a lent one is let go of.
template <typename T>
void ForgetKept(const std::unique_ptr<T>& window, T*& global) {
  T* held = OwnedForm_Held(window, global);
  if (!held) return;
  // The window manager works with plain pointers, so the window has to leave it before it is
  // released.
  if (g_MenuHandler) {
    g_MenuHandler->RemoveOverlayForm(held);
    g_MenuHandler->RemoveForm(held);
  }
  // A lent window is let go. For a kept one the global is cleared only if it still points at that
  // window; the window itself is freed later, by its unique_ptr.
  if (!window)
    OwnedForm_LetGo(global);
  else if (global == window.get())
    global = nullptr;
}
}  // namespace

Tcs_WarCtrl::~Tcs_WarCtrl() {
  // A stage that ends at war takes the battle's platoon and weather windows with it, as leaving
  // the war map does: they would outlive the stage that showed them.
  TSe_PlatoonHandle::Destroy();
  War_FreeWeatherForms();
  ForgetKept(PrisonerForm, g_PrisonerFrom);
  ForgetKept(EndForm, g_WarEndForm);
  ForgetKept(ResultForm, g_WarResultForm);
}

void Tcs_WarCtrl::Reset() {
  // Dropping a tile clears all its cells at once, and StampCells makes it again on demand.
  for (auto& tile : gridTiles_) tile.reset();
  for (KeyTimer& key : FunctionKeys) key = KeyTimer{};
  Missiles.clear();
  MissileStamp = 0;
  MissileInterval = 50;
  EffectMissiles.clear();
  EffectMissileStamp = 0;
  EffectMissileInterval = 70;
  MapAnimations.Clear();
  Marks = {};
  MarkFrame = 0;
  MarkFrameCount = 4;
  MarkFrameInterval = 135;
  MarkFrameTime = 0;
  Weather = WindStrength = WindDirection = 0;
  // The same level UpdateLightLevel gives for DayOrNight 0 with weather 0.
  LightLevel = 64;
  UnitLabels = 0;
}

// ---- the grid ----

namespace {
// The block of size n around (x, y): 1 counts as 2; odd sizes are centred, even ones reach one
// cell further up and left. Visits the cells inside the grid by column and row.
template <typename F>
bool ForBlock(std::uint8_t n, std::int32_t x, std::int32_t y, F&& visit) {
  // An empty block visits nothing and counts as a success. The result is false only when a visit
  // stopped the walk.
  if (n == 0) return true;
  if (n == 1) n = 2;
  // Around x = 10, n = 3 gives h = 1 and the columns 9..11; n = 2 gives 9..10; n = 4 gives h = 2
  // and 8..11.
  const int h = n / 2;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const std::int32_t cx = x + i - h, cy = y + j - h;
      // Cells beyond the 1200 by 1200 grid are skipped, not refused, so a block hanging over the
      // edge is judged by its inner cells alone.
      if (cx < 0 || cy < 0 || cx > 1199 || cy > 1199) continue;
      if (!visit(static_cast<std::size_t>(cx), static_cast<std::size_t>(cy))) return false;
    }
  return true;
}
// Needs to live as long as the program, since Cell returns a reference to it for tiles that were
// never stamped.
const TWarCell kClearCell{};
}  // namespace

// Writes over whatever the cells held, without looking for another owner; AreaPassable is the test
// for that. Tiles are allocated on their first stamp, so empty regions of the grid cost only a
// null pointer.
void Tcs_WarCtrl::StampCells(std::uint8_t kind, std::uint8_t n, std::int32_t x, std::int32_t y, std::uint32_t ownerId,
                             std::uint8_t slot) {
  ForBlock(n, x, y, [&](std::size_t cx, std::size_t cy) {
    std::unique_ptr<GridTile>& tile = gridTiles_[TileOf(cx, cy)];
    if (!tile) tile = std::make_unique<GridTile>();
    (*tile)[InTile(cx, cy)] = TWarCell{kind, ownerId, slot};
    return true;
  });
}

// Clears the block whoever owns it, and the kind passed in is not looked at. The slot byte keeps
// its old value, so it means something only while kind is not 0.
void Tcs_WarCtrl::ClearCells(std::uint8_t, std::uint8_t n, std::int32_t x, std::int32_t y) {
  ForBlock(n, x, y, [&](std::size_t cx, std::size_t cy) {
    // A tile never stamped is clear already.
    if (GridTile* tile = gridTiles_[TileOf(cx, cy)].get()) {
      (*tile)[InTile(cx, cy)].kind = 0;
      (*tile)[InTile(cx, cy)].ownerId = 0;
    }
    return true;
  });
}

// Looks at occupation only, not at terrain. The tens of the kind are the camp: a cell of kind 23
// lets camp 2 through and stops camp 1, unless its owner is 0. The first blocking cell ends the
// walk.
bool Tcs_WarCtrl::AreaPassable(std::uint8_t n, std::int32_t x, std::int32_t y, std::uint8_t camp) const {
  return ForBlock(n, x, y, [&](std::size_t cx, std::size_t cy) {
    const GridTile* tile = gridTiles_[TileOf(cx, cy)].get();
    const TWarCell& c = tile ? (*tile)[InTile(cx, cy)] : kClearCell;
    return c.kind == 0 || c.ownerId == 0 || c.kind / 10 == camp;
  });
}

// The reference points into the tile, so it must not be kept across Reset, which frees the tiles.
const TWarCell& Tcs_WarCtrl::Cell(int x, int y) const {
  const std::size_t cy = checked_index(y, kCells);
  const std::size_t cx = checked_index(x, kCells);
  const GridTile* tile = gridTiles_[TileOf(cx, cy)].get();
  return tile ? (*tile)[InTile(cx, cy)] : kClearCell;
}

// ---- the battle ----

std::string Tcs_WarCtrl::GetFirstCityName() const {
  // Numbers outside 1..43 never reach City_Name; they get the fallback word, as an empty name
  // does.
  const std::string name = FirstCity >= 1 && FirstCity <= 43 ? City_Name(FirstCity) : std::string();
  return name.empty() ? std::string(war_words::kCityFallback) : name;
}

std::string Tcs_WarCtrl::GetSecondCityName() const {
  const std::string name = SecondCity >= 1 && SecondCity <= 43 ? City_Name(SecondCity) : std::string();
  return name.empty() ? std::string(war_words::kCityFallback) : name;
}

void Tcs_WarCtrl::SetMark(int mark, std::uint8_t shown, std::int32_t x, std::int32_t y) {
  // Mark 1 uses the first entry and any other number the second. Hiding a mark keeps its old
  // position, so check Shown before using X and Y.
  Mark& m = Marks[mark == 1 ? 0 : 1];
  if (shown == 1) {
    m.Shown = 1;
    m.X = x;
    m.Y = y;
  } else {
    m.Shown = 0;
  }
}

void Tcs_WarCtrl::ClearMarks() { Marks = {}; }

// Depends on both DayOrNight and Weather, so SetDay and SetWeather each call it after storing
// their values. Weather 3 gives 54 with DayOrNight 0 and 36 with 1. Any other DayOrNight keeps the
// old level and does not call the hook.
void Tcs_WarCtrl::UpdateLightLevel() {
  if (DayOrNight == 0) {
    LightLevel = Weather == 2 ? 59 : Weather == 3 ? 54 : Weather == 4 ? 49 : 64;
  } else if (DayOrNight == 1) {
    LightLevel = Weather == 2 ? 38 : Weather == 3 ? 36 : Weather == 4 ? 30 : 40;
  } else {
    return;
  }
  if (g_WarStageHooks.SetWarLight) g_WarStageHooks.SetWarLight(LightLevel);
}

void Tcs_WarCtrl::EnterWarMap(std::string payload) {
  SetCursor(1);
  try {
    // Each read takes its field off the front of the payload, so the order of these lines is the
    // message layout. ReloadWarMap has the phase before the map number.
    WarMapNumber = Msg_ReadWord(payload);
    Phase = Msg_ReadByte(payload);
    FirstCity = Msg_ReadByte(payload);
    SecondCity = Msg_ReadByte(payload);
    BattleKind = Msg_ReadByte(payload);
    // The structures registered while the map loads belong to the besieged city.
    CityObjs->City = SecondCity;
    // A new battle gets new platoon windows; the HUD's buttons give way to the day line.
    War_Guarded([] {
      TSe_PlatoonHandle::Destroy();
      TSe_PlatoonHandle::Create();
      if (g_BtnsForm) g_BtnsForm->ShowButtons(false);
    });
    War_Guarded([&] {
      if (g_WarStageHooks.EnterMap) g_WarStageHooks.EnterMap(WarMapNumber);
    });
    // Set once the map hook has run; an exception from the reads above skips this and leaves the
    // flag as it was.
    onWarMap_ = true;
    Fires->Clear();
    Blocks->Clear();
    if (g_WarRole) g_WarRole->Reset();
    View_HoldWarEdgeScroll();
    if (g_WarManManager) g_WarManManager->Reset();
    if (g_MenuHandler) {
      for (Twb_GrBasic* window : OverlayWindows())
        if (window) g_MenuHandler->AddOverlayForm(window);
    }
    // Made once and then reused by later battles. If the global already points at a window, that
    // one is used and ResultForm stays as it is.
    if (!g_WarResultForm) {
      ResultForm = std::make_unique<TJ_WarResultForm>();
      g_WarResultForm = ResultForm.get();
      if (g_MenuHandler) g_MenuHandler->AddForm(g_WarResultForm);
    }
    if (g_MenuHandler) {
      g_MenuHandler->AddOverlayForm(g_WarResultForm);
      // Stays off for the whole battle; LeaveWarMap turns it on again.
      g_MenuHandler->OrdinaryWindows = false;
    }
    // The war map is played with the head-up display switched off: the layout switch is pressed,
    // and once more when that left the display on.
    if (g_BtnsForm) {
      g_BtnsForm->ButtonClick(kLayoutSwitchTag);
      if (g_BtnsForm && g_GameSets && g_GameSets->Byte(Tcs_GameSets::kFullView) == 0)
        g_BtnsForm->ButtonClick(kLayoutSwitchTag);
    }
    UpdateLightLevel();
  } catch (const std::exception&) {
    // A failure leaves the war map as far as it came; the busy cursor still goes back below.
  }
  SetCursor(0);
}

// Changes the map without setting the battle up anew: overlay windows, platoon windows, battle
// kind and selected unit are kept, while fires, missiles, tactic blocks and marks go.
void Tcs_WarCtrl::ReloadWarMap(std::string payload) {
  SetCursor(1);
  Phase = Msg_ReadByte(payload);
  WarMapNumber = Msg_ReadWord(payload);
  FirstCity = Msg_ReadByte(payload);
  SecondCity = Msg_ReadByte(payload);
  // Has to come before the map hook, because structures registered during loading copy this city.
  CityObjs->City = SecondCity;
  War_Guarded([&] {
    if (g_WarStageHooks.EnterMap) g_WarStageHooks.EnterMap(WarMapNumber);
  });
  Fires->Clear();
  DropMissiles();
  Blocks->Clear();
  ClearMarks();
  if (g_WarRole) {
    g_WarRole->FollowCamera = true;
    g_WarRole->RefreshCursor();
    // The selection outlives the reload, so the command window is filled again for the same unit.
    War_ShowUnitOnCommandWindow(g_WarRole->SelectedUnit);
  }
  View_HoldWarEdgeScroll();
  SetCursor(0);
  // The platoon windows start over: no effect, the units standing, no tactic.
  for (TSe_platoonForm* window : g_PlatoonForms) {
    if (!window) continue;
    window->SetEffectIcon(0);
    window->SetStateIcon(1, 3);
    window->SetStateIcon(2, 0);
  }
}

void Tcs_WarCtrl::ShowDayWeather() const {
  if (g_BtnsForm) g_BtnsForm->SetDayWeatherText(DayNumber, DayOrNight, Weather, WindStrength, WindDirection);
}

void Tcs_WarCtrl::SetDay(std::string payload) {
  // A first byte other than 1 means there is nothing to apply, and the old day stays.
  if (Msg_ReadByte(payload) != 1) return;
  const std::uint8_t day = Msg_ReadByte(payload);
  const std::uint8_t dayOrNight = Msg_ReadByte(payload);
  // Compared before DayNumber is overwritten. Only a higher number frees the once-a-day actions:
  // going from day 3 to day 4 clears the flags, while a switch of DayOrNight within day 3 keeps
  // them.
  if (day > DayNumber && g_WarRole) {
    g_WarRole->ClearDailyFlags();
    g_WarRole->InspireUsed = false;
  }
  DayNumber = day;
  DayOrNight = dayOrNight;
  UpdateLightLevel();
  ShowDayWeather();
}

void Tcs_WarCtrl::SetWeather(std::string payload) {
  if (Msg_ReadByte(payload) != 1) return;
  Weather = Msg_ReadByte(payload);
  // The message has direction before strength, but SetDayWeatherText takes strength first.
  WindDirection = Msg_ReadByte(payload);
  WindStrength = Msg_ReadByte(payload);
  if (g_WarStageHooks.SetWeather) War_Guarded([&] { g_WarStageHooks.SetWeather(Weather); });
  UpdateLightLevel();
  ShowDayWeather();
}

void Tcs_WarCtrl::SetMarks(std::string payload) {
  // The payload is a row of records: mark number, a byte that must be 5, the shown byte and, only
  // when that is 1, x and y. If reading fails midway, the marks already set stay.
  try {
    while (!payload.empty()) {
      const std::uint8_t mark = Msg_ReadByte(payload);
      // Such a record counts as two bytes long, and reading goes on with the next byte.
      if (Msg_ReadByte(payload) != 5) continue;
      const std::uint8_t shown = Msg_ReadByte(payload);
      std::int32_t x = 0, y = 0;
      if (shown == 1) {
        x = Msg_ReadWord(payload);
        y = Msg_ReadWord(payload);
      }
      SetMark(mark, shown, x, y);
    }
  } catch (const std::exception&) {
  }
}

void Tcs_WarCtrl::PlatoonTick() {
  War_Guarded([] { TSe_PlatoonHandle::Tick(); });
}

// Empties the battle without leaving the map: onWarMap_ and the overlay windows are LeaveWarMap's
// business.
void Tcs_WarCtrl::ClearWarMap() {
  DropMissiles();
  EffectMissiles.clear();
  MapAnimations.Clear();
  Fires->Clear();
  Blocks->Clear();
  ClearMarks();
  if (g_WarManManager) g_WarManManager->FreeAll();
  if (g_WarRole) {
    g_WarRole->FreeAllUnits();
    // No selection outlives the units: a unit number of the old map would pick a stranger.
    g_WarRole->SelectedUnit = 0;
  }
  if (g_BtnsForm) g_BtnsForm->ShowButtons(false);
  TSe_PlatoonHandle::Destroy();
  War_FreeWeatherForms();
}

void Tcs_WarCtrl::LeaveWarMap() {
  ClearWarMap();
  // Comes before the test for the window manager, so the map counts as left even without one.
  onWarMap_ = false;
  if (!g_MenuHandler) return;
  for (Twb_GrBasic* window : OverlayWindows())
    if (window) g_MenuHandler->RemoveOverlayForm(window);
  // Only the overlay entry is removed. The window stays registered as a form, and the next
  // EnterWarMap finds it through its global and adds the overlay again.
  if (g_WarResultForm) g_MenuHandler->RemoveOverlayForm(g_WarResultForm);
  if (g_WarEndForm) g_MenuHandler->RemoveOverlayForm(g_WarEndForm);
  g_MenuHandler->OrdinaryWindows = true;
}

// ---- input ----

void Tcs_WarCtrl::ExecuteCommand() {
  Tcs_WarRole* role = g_WarRole;
  if (!role) return;
  try {
    // May be null or something other than a unit; the casts below then give null and the command
    // goes on to the switch.
    TObject* object = g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr;
    const std::uint8_t mode = role->GetCommand();
    if (mode >= 17 && mode <= 22 && role->Post == 3) {
      // A strategist pointing at a unit of the own camp grants the stratagem to it.
      auto* unit = dynamic_cast<Tcs_WarUnit*>(object);
      const bool own = dynamic_cast<Tcs_SelfWarUnit*>(object) != nullptr;
      // The exception for mode 17 lets a strategist pointing at an own unit fall through to
      // FireStratagem, while modes 18..22 on an own unit are still granted.
      if (unit && War_KindCamp(unit->KindByte) == War_KindCamp(role->Kind) && !(mode == 17 && own)) {
        if (unit->Post == 5)
          role->SupplyRefusesStratagem();
        else
          role->GrantStratagem(mode - 16, object);
        return;
      }
    }
    // Every other pending command carries out the move of its march mode.
    switch (mode) {
      case 6: role->Calm(object); break;
      case 11: role->Shoot(); break;
      case 12: role->FocusShoot(); break;
      case 14: role->FireShoot(); break;
      case 17: role->FireStratagem(); break;
      case 18: role->WaterStratagem(); break;
      case 19: role->Confuse(object); break;
      case 20: role->FallingRocks(); break;
      case 21: role->Lightning(); break;
      case 22: role->Trap(); break;
      case 25: role->Merge(object); break;
      case 29: role->Scout(object); break;
      // Modes 35..37 become 40..42, matching the numbers given to HeavyBowSEReady.
      case 35: case 36: case 37: role->HeavyBowSE(5 + mode); break;
      case 41: role->Repair(object); break;
      case 42: role->ThrowStone(); break;
      case 43: role->ThrowArrows(); break;
      case 44: role->Torpedo(); break;
      case 45: role->LayMines(); break;
      case 48: role->Muster(); break;
      // With no case of its own, a command ends up as a move of the selected unit.
      default: role->MoveSelectedUnit(); break;
    }
  } catch (const std::exception&) {
  }
}

void Tcs_WarCtrl::ClearSelection() {
  if (g_WarRole) g_WarRole->SelectedUnit = 0;
}

// True means the key was used up here. The shift state is compared as a whole: Ctrl with any key,
// even F1, is a forced move, but Ctrl and Alt together (6) match neither test and go on to the key
// itself.
bool Tcs_WarCtrl::KeyDown(std::uint16_t key, int shift) {
  try {
    if (shift == kShiftCtrl) {
      if (g_WarRole) g_WarRole->CommandForcedMove();
      return true;
    }
    if (shift == kShiftAlt) {
      if (g_WarRole) g_WarRole->AltHeld = true;
      return true;
    }
    if (key >= kKeyF1 && key <= kKeyF4) {
      // F3 is key 114, which gives timer 2 and unit 3.
      KeyTimer& timer = FunctionKeys[static_cast<std::size_t>(key - kKeyF1)];
      const std::uint32_t now = GameClock::Now();
      // A LastPress of 0 means not pressed yet, so a first press is never double. The unsigned
      // difference stays right when the clock wraps round.
      const bool doublePress = timer.LastPress != 0 && now - timer.LastPress < timer.Window;
      timer.LastPress = now;
      SelectUnitByKey(static_cast<std::uint8_t>(key - kKeyF1 + 1), doublePress);
      return true;
    }
    if (key == kKeyF11) {
      UnitLabels = UnitLabels ? 0 : 1;
      return true;
    }
    if (key == kKeyEsc) {
      if (g_WarRole) g_WarRole->AskLeave();
      return true;
    }
  } catch (const std::exception&) {
  }
  return false;
}

bool Tcs_WarCtrl::KeyUp(std::uint16_t, int) {
  // Releasing any key ends the Alt state, not just Alt itself; the false result leaves the key to
  // others.
  if (g_WarRole) g_WarRole->AltHeld = false;
  return false;
}

void Tcs_WarCtrl::SelectUnitByKey(std::uint8_t unit, bool doublePress) {
  // Keys for units without troops do nothing, so the current selection stays.
  if (!g_WarRole || !g_WarRole->UnitHasTroops(unit)) return;
  g_WarRole->SelectUnit(unit, doublePress);
}

// The group picks the meaning of kind; groups 3 and 4 ignore it.
void Tcs_WarCtrl::CombatButton(int group, int kind) {
  Tcs_WarRole* role = g_WarRole;
  if (!role) return;
  try {
    switch (group) {
      case 0:
        if (kind == 1) role->CommandMove();
        if (kind == 2) role->CommandForcedMove();
        break;
      case 1: UnitCommandButton(*role, kind); break;
      case 2:
        // Buttons 1..8 call the same role methods as kinds 54..61 of group 1, so a change to one
        // list usually concerns the other.
        switch (kind) {
          case 1: role->FireAim(); break;
          case 2: role->WaterAim(); break;
          case 3: role->ConfuseAim(); break;
          case 4: role->FallingRocksAim(); break;
          case 5: role->LightningAim(); break;
          case 6: role->TrapAim(); break;
          case 7: role->Encourage(); break;
          case 8: role->Inspire(); break;
          case 9: role->OpenWindSpeed(); break;
          case 10: role->OpenWindDirection(); break;
          case 11: role->OpenChangeWeather(); break;
          default: break;
        }
        break;
      case 3: role->SendVanguard(); break;
      case 4: role->Halt(); break;
      default: break;
    }
  } catch (const std::exception&) {
  }
}

void Tcs_WarCtrl::ShowUnitAction(std::uint8_t kind, std::uint8_t slot, std::uint32_t ownerId, std::uint16_t interval,
                                 std::int32_t sprite, std::uint8_t cycles, std::uint8_t pose,
                                 const std::string& sound) {
  Tcs_WarUnit* unit = nullptr;
  std::string name = sound;
  // The player's own units are kept by the role and all others by the man manager. Once the id
  // matches there is no second search: an empty slot simply shows nothing.
  if (War_KindIsPlayer(kind) && g_WarRole && ownerId == g_WarRole->Id) {
    unit = g_WarRole->Unit(slot);
  } else if (g_WarManManager) {
    if (Tcs_WarMan* man = g_WarManManager->Man(kind, ownerId)) unit = man->Unit(slot);
    // Far from the selected unit only the sound is dropped; the animation still plays. The
    // player's own units skip this test and keep their sound.
    if (unit && g_WarRole && !g_WarRole->IsNearSelectedUnit(unit->X, unit->Y)) name.clear();
  }
  if (unit) unit->AddAnimation(sprite, interval, 0, name, cycles, 2, unit->X, unit->Y, 0, pose);
}

}  // namespace qel
