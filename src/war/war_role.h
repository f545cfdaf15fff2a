#pragma once
// The war commander: the player's side of the war map. It owns the own units 1..4, knows which one
// is selected and which command it waits to carry out, holds the post, stratagem points and
// grants, and draws what is the player's own on the war map: the units' overlays, the help line,
// the marker under the mouse and the command preview.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "common/object.h"
#include "common/rect.h"
#include "war/war_ctrl.h"
#include "war/war_unit.h"

namespace qel {

class Tcs_WarRole : public TObject {
 public:
  Tcs_WarRole() { Reset(); }
  ~Tcs_WarRole() override;
  Tcs_WarRole(const Tcs_WarRole&) = delete;
  Tcs_WarRole& operator=(const Tcs_WarRole&) = delete;

  void Reset();
  void SetPost(std::uint8_t post);
  void AddUnit(std::uint8_t kind, std::uint32_t id, std::uint8_t number);
  void RemoveUnit(std::uint8_t number);
  void RemoveAllUnits();
  void FreeAllUnits();
  void ClearDailyFlags();
  void PlaceUnit(std::uint8_t number, std::uint8_t direction, std::uint16_t y, std::uint16_t x);
  void MoveUnitTo(std::uint8_t number, std::uint16_t x, std::uint16_t y);

  void EnsureSelectedUnit(std::uint8_t preferred);
  void SetCommand(std::uint8_t number, std::uint8_t mode);
  void SetMarchMode(std::uint8_t mode);
  void SetUnitMarchMode(std::uint8_t number, std::uint8_t mode);
  void CommandMove();
  void CommandForcedMove();
  void CommandAttack();
  void SetDailyFlag(std::uint8_t number, int flag, std::uint8_t value);
  void SetUnitCamouflage(std::uint8_t number, std::uint8_t value);
  void RefreshCursor();
  void MoveSelectedUnit();
  // Selects a unit the way a click or a key does.
  void SelectUnit(std::uint8_t number, bool follow);

  // The checks of the action rules: true lets the command go on; a refusal shows its line.
  bool CtrlHasPoints(int code);
  bool ChkCtrlStratagemRng(int k, std::int32_t x, std::int32_t y);
  bool ChkCtrlShootRng(std::int32_t x, std::int32_t y);
  bool CtrlCanMove();
  bool CtrlCanShoot();
  bool CtrlCanStratagem(int k);
  bool CtrlCanEncourage();
  bool CtrlCanInspire();
  // The first steps of most permission checks: the lead unit alive (when asked), then the selected
  // unit not in confusion. `pass` is set when no unit is selected: the check answers true then.
  bool CheckPrelude(bool leadTest, bool& pass);
  bool CtrlCanAmbush();
  bool CtrlCanPutOutFire();
  bool CtrlCanCalm();
  bool CtrlCanSignal(int code);
  bool CtrlCanAssault();
  bool CtrlCanBreakthrough();
  bool CtrlCanScout();
  bool CtrlCanSearch();
  bool CtrlCanDisturb();
  bool CtrlCanFormArray();
  bool CtrlCanCharge();
  bool CtrlCanCamouflage();
  bool CtrlCanDeathFight();
  bool CtrlCanFocusShoot();
  bool CtrlCanRandomShoot();
  bool CtrlCanFireShoot();
  bool CtrlCanResupplyArrows();
  bool CtrlCanHeavyBowSE(int code);
  bool CtrlCanHoldGround();
  bool CtrlCanIronWall();
  bool CtrlCanHeavySpearSE(int code);
  bool CtrlCanMerge();
  bool CtrlCanStrongSupport();
  bool CtrlCanReinforce();
  bool CtrlCanEngineerSE(int code);
  bool CtrlCanThrowStone();
  bool CtrlCanThrowArrows();
  bool CtrlCanTorpedo();
  bool CtrlCanLayMines();
  bool CtrlCanSweepMines();
  bool CtrlCanSelfDestruct();
  bool CtrlCanKamikaze();
  bool CtrlCanWindSpeed();
  bool CtrlCanWindDirection();
  bool CtrlCanChangeWeather();
  bool CtrlCanReward();
  bool ChkCtrlHeavyBowShootRng(std::int32_t x, std::int32_t y, int code);
  bool ChkCtrlMergeRng(std::int32_t x, std::int32_t y);
  bool ChkCtrlThrowStoneRng(std::int32_t x, std::int32_t y);
  bool ChkCtrlThrowArrowRng(std::int32_t x, std::int32_t y);
  bool ChkCtrlTorpedoRng(std::int32_t x, std::int32_t y);
  bool ChkCtrlMineRng(std::int32_t x, std::int32_t y);

  // Unit skills: direct ones send at once, aims set the pending command that the next click on
  // the war map carries out.
  void Ambush();
  void PutOutFire();
  void Assault();
  void Breakthrough();
  void FormArray();
  void Charge();
  void FocusShootReady();
  void RandomShootReady();
  void RandomShoot();
  void HoldGround();
  void IronWall();
  void StrongSupport();
  void Reinforce();
  void ResupplyArrows();
  void Search();
  void Disturb();
  void Camouflage();
  void DeathFight();
  void SweepMines();
  void Beacon();
  void Disperse();
  void SelfDestruct();
  void Kamikaze();
  void HeavyBowSEReady(int code);
  void HeavySpearSE(int code);
  void EngineerSE(int code);
  void CalmAim();
  void ShootAim();
  void FocusShootAim();
  void FireShootAim();
  void MergeAim();
  void ScoutAim();
  void HeavyBowSEAim(int code);
  void RepairAim();
  void ThrowStoneAim();
  void ThrowArrowsAim();
  void TorpedoAim();
  void LayMinesAim();
  void MusterAim();
  void Shoot();
  void FocusShoot();
  void FireShoot();
  void HeavyBowSE(int code);
  void ThrowStone();
  void ThrowArrows();
  void Torpedo();
  void LayMines();
  void Muster();
  void Calm(TObject* object);
  void Scout(TObject* object);
  void Merge(TObject* object);
  void Repair(TObject* object);
  void Reward();
  void AskRetreat();
  void RetreatAnswer(bool yes);
  // The three weather windows, opened after their checks.
  void OpenWindSpeed();
  void OpenWindDirection();
  void OpenChangeWeather();

  // Stratagems: the aims set the pending command, the click carries it out.
  void FireAim();
  void WaterAim();
  void ConfuseAim();
  void FallingRocksAim();
  void LightningAim();
  void TrapAim();
  void FireStratagem();
  void WaterStratagem();
  void FallingRocks();
  void Lightning();
  void Trap();
  void Confuse(TObject* object);
  void GrantStratagem(int k, TObject* object);
  // The line for a grant to a unit whose general is a supply officer.
  void SupplyRefusesStratagem();
  void Encourage();
  void Inspire();

  // Army orders.
  void SendVanguard();
  void Halt();
  void AskLeave();
  void LeaveAnswer(bool yes);

  static bool IsValidUnit(int n) { return n >= 1 && n <= 4; }
  // Unit n (1..4) or null.
  Tcs_SelfWarUnit* Unit(int n) const;
  Tcs_SelfWarUnit* Selected() const { return Unit(SelectedUnit); }
  std::uint8_t GetCommand() const;
  int GetCommandCursor() const;
  int GetMarchCursor() const;
  std::uint8_t GetSelectedTroopKind() const;
  std::uint8_t GetSelectedSizeClass() const;
  std::uint8_t GetSelectedTacticState() const;
  void GetFocusPoint(std::int32_t& x, std::int32_t& y) const;
  TRect GetSelectedUnitBox() const;
  TRect GetSelectedUnitMark(std::int32_t ox, std::int32_t oy) const;
  bool IsNearSelectedUnit(std::int32_t x, std::int32_t y) const;
  bool IsLeadUnitAlive() const;
  bool UnitHasTroops(int n) const;
  bool SelectedHasArrows() const;
  bool AnyUnitWiped() const;
  bool IsMustered() const;
  bool IsSelectedOnWater() const;
  bool SelectedOutOfArrows() const;
  bool SelectedAtMost1000() const;
  // The own character's war specialties: 1 wind speed, 2 wind direction, 3 weather change.
  static bool HasWeatherSkill(int k);
  static bool HasRewardSkill();
  static bool HasStrongSupportSkill();
  static bool CanPutOutFire() { return true; }
  static bool CanCalm() { return true; }
  // Daily flag 1..7 of the selected unit (0 with none).
  std::uint8_t SelectedDailyFlag(int flag) const;
  bool IsFieldCamp() const { return War_IsFieldCamp(Kind, Id); }

  // Forwarders to an own unit.
  void SetUnitAnimation(std::uint8_t number, std::uint8_t pose, std::uint8_t cycles, std::uint8_t frame,
                        bool setFrame, bool sound);
  void ShowUnitEffect(std::uint8_t number, std::int32_t effect, const std::string& sound, std::uint8_t cycles,
                      std::uint8_t drawer, std::uint8_t direction, std::uint8_t pose, std::uint16_t interval);
  void ShowUnitDamage(std::uint8_t number, std::uint16_t value);
  void ShowUnitNumber(std::uint8_t number, std::uint16_t value, std::uint8_t family, std::uint8_t pose,
                      bool setPose);
  void HideUnitRallyFlag(std::uint8_t number);

  // The map engine's war-map passes.
  void Draw(std::int32_t ox, std::int32_t oy);
  void DrawHint(int y);
  void UpdateUnits(const TRect& view);
  void TickUnits();
  void ShowCommandPreview(int button, std::int32_t x, std::int32_t y);
  void HideCommandPreview() { Preview.Active = false; }
  void DrawCommandPreview();

  std::uint8_t HintIndex = 1;
  bool ShowHint = true;
  std::uint8_t Post = 0;
  bool InspireUsed = false;
  struct CommandPreview {
    std::int32_t EffectId = 0;
    std::uint8_t FrameCount = 0, Frame = 0;
    bool Active = false;
    std::int32_t X = 0, Y = 0;
  } Preview;
  std::uint8_t Kind = 0;
  std::uint32_t Id = 0;
  std::string Name;
  std::uint8_t StratagemPoints = 0;
  std::array<std::unique_ptr<Tcs_SelfWarUnit>, 4> Units;
  std::uint8_t SelectedUnit = 0;
  std::uint8_t LeadUnit = 0;
  std::uint16_t GeneralId = 0;
  std::array<bool, 8> Grants{};
  bool FollowCamera = true;
  // Set while Alt is held on the war map.
  bool AltHeld = false;

 private:
  bool InReach(std::int32_t x, std::int32_t y, int r) const;
  bool CtrlCanRally(int k);
  void StratagemAim(int k);
  void PointStratagem(int k);
};

// Null outside the game stage.
inline Tcs_WarRole* g_WarRole = nullptr;

}  // namespace qel
