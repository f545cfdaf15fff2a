#pragma once
// The war controller: the single controller of the war map. It switches the client into a war map
// and back, keeps the war-map cell grid, the battle's cities, day, weather and light, the two
// war-map marks, the tracked and effect missiles and the map animations; it builds the war
// requests, receives every war message and routes the war map's keys, clicks and command buttons
// to the commander. Made once when the game stage begins, freed with it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/object.h"
#include "war/war_unit.h"
#include "warprep/lineup.h"

namespace qel {

class TObject;
class Tcs_FireManager;
class Tcs_TactBlkMngr;
class Tcs_CityObjManager;
class TJ_PrisonerFrom;
class TJ_WarEndForm;
class TJ_WarResultForm;

// One cell of the war-map grid: who stands on it.
#pragma pack(push, 1)
struct TWarCell {
  std::uint8_t kind = 0;
  std::uint32_t ownerId = 0;
  std::uint8_t slot = 0;
};
#pragma pack(pop)
static_assert(sizeof(TWarCell) == 6);

// A missile on the war map, tracked by the number the server gave it (also the record of the
// effect missiles).
struct TTrackedMissile {
  std::uint16_t StartX = 0, StartY = 0, X = 0, Y = 0, TargetX = 0, TargetY = 0;
  std::array<std::int32_t, 30> ArcX{}, ArcY{};
  std::int16_t ArcStep = 0;
  std::uint8_t ArcSteps = 0;
  std::int32_t Picture = 0;
  std::uint8_t FrameCount = 0, Frame = 0;
  std::uint8_t Direction = 0;
  std::uint8_t Pose = 0;
  std::uint16_t Spare = 0;
  std::uint8_t Speed = 0;
  std::uint8_t Kind = 0;
  std::uint8_t Active = 0;
};

// A war line as a talk balloon of the own character, prefixed with the army's numeral for an army
// number 1..9.
void War_TalkLine(std::string_view text, int army);
// The same text, as shown.
std::string War_TalkText(std::string_view text, int army);

// A troop kind as a line-up request sends it (5..9 travel as 16, 11, 12, 13, 14) and back.
std::uint8_t War_TroopKindToWire(std::uint8_t kind);
std::uint8_t War_TroopKindFromWire(std::uint8_t kind);

class Tcs_WarCtrl : public TObject {
 public:
  static constexpr int kCells = 1200;
  static constexpr std::size_t kMaxMapAnimations = 300;

  Tcs_WarCtrl();
  ~Tcs_WarCtrl() override;
  Tcs_WarCtrl(const Tcs_WarCtrl&) = delete;
  Tcs_WarCtrl& operator=(const Tcs_WarCtrl&) = delete;
  void Reset();

  // ---- the war-map grid ----
  void StampCells(std::uint8_t kind, std::uint8_t n, std::int32_t x, std::int32_t y, std::uint32_t ownerId,
                  std::uint8_t slot);
  void ClearCells(std::uint8_t kind, std::uint8_t n, std::int32_t x, std::int32_t y);
  bool AreaPassable(std::uint8_t n, std::int32_t x, std::int32_t y, std::uint8_t camp) const;
  const TWarCell& Cell(int x, int y) const;

  // ---- the battle ----
  std::string GetFirstCityName() const;
  std::string GetSecondCityName() const;
  void SetMark(int mark, std::uint8_t shown, std::int32_t x, std::int32_t y);
  void ClearMarks();
  void UpdateLightLevel();
  void EnterWarMap(std::string payload);
  void ReloadWarMap(std::string payload);
  void SetDay(std::string payload);
  void SetWeather(std::string payload);
  // The HUD button panel's day, weather and wind line from the battle's state.
  void ShowDayWeather() const;
  void SetMarks(std::string payload);
  void ClearWarMap();
  void LeaveWarMap();
  bool OnWarMap() const { return onWarMap_; }

  // ---- input ----
  void ExecuteCommand();
  void ClearSelection();
  bool KeyDown(std::uint16_t key, int shift);
  bool KeyUp(std::uint16_t key, int shift);
  void SelectUnitByKey(std::uint8_t unit, bool doublePress);
  void CombatButton(int group, int kind);
  void PlatoonTick();
  // The unit answers' and the stratagem answers' selectors other than the result line.
  void UnitActionAnswer(std::uint8_t code, std::uint8_t selector, std::string payload);
  void StratagemEffectAnswer(std::uint8_t code, std::uint8_t selector, std::string payload);
  // Code 20, selector 2: the units a search found.
  void Rcv_WarSearch(std::string payload);
  void ShowUnitAction(std::uint8_t kind, std::uint8_t slot, std::uint32_t ownerId, std::uint16_t interval,
                      std::int32_t sprite, std::uint8_t cycles, std::uint8_t pose, const std::string& sound);
  static void ReportError(std::string_view) {}

  // ---- war answers ----
  void HandleWarMessage(std::string payload);
  void OnBattleEvent(std::string payload);
  // Group 4, sub-group 2: the unit commands' answers (code, selector, fields).
  void OnUnitAnswer(std::string payload);
  // Group 4, sub-group 3: the stratagem answers (code, selector, fields).
  void OnStratagemAnswer(std::string payload);
  // Group 4, sub-group 7: the city structures' states and a number over a unit.
  void OnStructureAnswer(std::string payload);
  // Selector 1 of a stratagem answer: its result line; false for a code without one.
  bool StratagemResultLine(std::uint8_t code, std::string& payload);
  void RcvWarMapState(std::string payload);

  // ---- war requests ----
  void RequestDeclareList();
  void DeclareWarFrom(std::uint8_t from, std::uint8_t target);
  void DeclareWar(std::uint8_t target);
  void RequestCityInfo(std::uint8_t city);
  void CancelWar(std::uint8_t slot);
  void RequestWarSchedule();
  void RequestBattleDetail(std::uint8_t block, std::uint8_t slot);
  void RequestLineup();
  void RequestGeneralList();
  void RequestLineupPage();
  void RequestSupportPage();
  // 101, 3, 6, 2 and the request page's list: the number of militias asked, then kind, militia id
  // and officers asked of each.
  void SendSupportRequest(const std::string& list);
  void SendSupportChoice(std::uint8_t side);
  void RequestSupportPageAlt();
  void SendHotKeyQuery();
  void RequestSupportLineup();
  void RequestLineupPageAlt();
  void RequestArmyList();
  // The event's name of the same request: its caller raises the capacity-query flag first, so the
  // answer tells the troops led and the most that may be led.
  void RequestSupportList() { RequestArmyList(); }
  void RequestWarOpening();
  void SendPrisonerChoice(const std::string& sevenBytes);
  void RequestMemberList();
  void SendMemberChoice(std::uint32_t memberId);
  void SendWorkObjectQuery();
  // A line-up troop entry: troop number, kind, soldiers and the three materiel slots.
  struct LineupTroop {
    std::uint8_t Number = 0, Kind = 0;
    std::uint32_t Soldiers = 0;
    std::array<std::uint8_t, 3> Seq{};
    std::array<std::uint16_t, 3> Materiel{};
  };
  struct LineupGeneral {
    std::uint32_t GeneralId = 0;
    std::uint8_t NpcTroop = 0;
    std::vector<LineupTroop> Troops;
  };
  // 101, 3, 9, 2: the personal line-up (troops whose soldiers are not 0); a soldier count above
  // 65,535 raises RangeError and sends nothing.
  void SaveFirstArmy(std::uint8_t npcFlag, const std::vector<LineupTroop>& troops);
  // 101, 3, 9, 4: the members' line-ups (generals with id 0 add nothing).
  void SaveArmyList(const std::vector<LineupGeneral>& generals);
  static std::string LineupTroopEntry(const LineupTroop& troop);
  // 101, 3, 2 (mode 1: the main side, with the war funds, rations and medicine) or 101, 3, 3
  // (mode 2: a supporter, with its side when not 0): every place whose slot names a general, its
  // fielded troop lines with the materiel their army carries.
  void SaveLineup(int mode, std::uint32_t funds, std::uint32_t rations, std::uint32_t medicine,
                  std::uint8_t supportSide, const std::vector<TLineupGeneral>& generals,
                  const std::vector<TLineupArmy>& armies, const std::vector<TLineupSlot>& slots);

  // ---- tracked missiles ----
  void LaunchMissile(std::uint16_t number, std::uint16_t startX, std::uint16_t startY, std::uint16_t targetX,
                     std::uint16_t targetY, std::uint8_t speed, std::uint8_t kind, std::uint8_t active);
  void PlaceMissile(std::uint16_t number, std::uint16_t x, std::uint16_t y);
  void EndMissile(std::int32_t number, bool atCurrent);
  void MissileImpact(std::size_t number, bool atCurrent);
  void DropMissiles();
  void AdvanceMissiles();
  void DrawMissiles(std::int32_t viewX, std::int32_t viewY);
  // ---- effect missiles, map animations, marks ----
  void LaunchEffectMissile(std::uint16_t number, std::uint16_t startX, std::uint16_t startY, std::uint16_t targetX,
                           std::uint16_t targetY, std::uint8_t speed, std::uint8_t kind, std::uint8_t active);
  void PlaceEffectMissile(std::uint16_t number, std::uint16_t x, std::uint16_t y, std::int16_t arcStep);
  void FinishEffectMissile(std::uint16_t number);
  void AdvanceEffectMissiles();
  void DrawEffectMissiles(std::int32_t viewX, std::int32_t viewY);
  void EffectMissileImpact(std::size_t number);
  int AddMapAnimation(std::int32_t sprite, std::uint16_t interval, std::uint8_t extraFlag, const std::string& sound,
                      std::uint8_t cycles, std::uint8_t drawer, std::int32_t x, std::int32_t y,
                      std::uint8_t direction, std::uint8_t pose);
  void DrawMapAnimations(std::int32_t viewX, std::int32_t viewY);
  void DrawMarks(std::int32_t viewX, std::int32_t viewY);

  // ---- state ----
  struct KeyTimer {
    std::uint32_t LastPress = 0;
    std::uint16_t Window = 300;
  };
  std::array<KeyTimer, 4> FunctionKeys{};
  std::uint8_t Phase = 0;
  std::uint8_t BattleKind = 0;
  std::uint8_t FirstCity = 0;
  std::uint8_t SecondCity = 0;
  std::uint16_t WarMapNumber = 0;
  struct Mark {
    std::uint8_t Shown = 0;
    std::int32_t X = 0, Y = 0;
  };
  std::array<Mark, 2> Marks{};
  std::vector<TTrackedMissile> Missiles;
  std::uint32_t MissileStamp = 0;
  std::uint16_t MissileInterval = 50;
  std::vector<TTrackedMissile> EffectMissiles;
  std::uint32_t EffectMissileStamp = 0;
  std::uint16_t EffectMissileInterval = 70;
  TAnmList MapAnimations{kMaxMapAnimations};
  std::uint8_t MarkFrame = 0, MarkFrameCount = 4;
  std::uint16_t MarkFrameInterval = 135;
  std::uint32_t MarkFrameTime = 0;
  std::uint8_t Weather = 0, WindStrength = 0, WindDirection = 0;
  std::uint8_t DayNumber = 0, DayOrNight = 0;
  std::uint8_t LightLevel = 64;
  std::uint8_t UnitLabels = 0;
  // The fires of the war map, made with the controller.
  std::unique_ptr<Tcs_FireManager> Fires;
  // The tactic blocks of the war map, made with the controller.
  std::unique_ptr<Tcs_TactBlkMngr> Blocks;
  // The besieged city's structures, made with the controller; they stay from one war map to the
  // next, which registers its structures again by type.
  std::unique_ptr<Tcs_CityObjManager> CityObjs;
  // The prisoner window, made by the first prisoner message.
  std::unique_ptr<TJ_PrisonerFrom> PrisonerForm;
  // The end-of-battle report, made by the first report.
  std::unique_ptr<TJ_WarEndForm> EndForm;
  // The battlefield intelligence window, made by the first intelligence message.
  std::unique_ptr<TJ_WarResultForm> ResultForm;
  // The sound the last result line played ("CWS013" success, "CWS015" failure).
  std::string ResultSound;

 private:
  bool onWarMap_ = false;
  // The grid, in square blocks of cells: a block is made by the first stamp in it and every cell
  // of a block not made reads clear, so a game stage pays only for the blocks its units stood in
  // (the whole grid is 8.6 MB; an army stands in a few blocks, while it spans dozens of rows).
  static constexpr int kBlockCells = 32;
  static constexpr int kBlocks = (kCells + kBlockCells - 1) / kBlockCells;
  using GridBlock = std::array<TWarCell, kBlockCells * kBlockCells>;
  std::array<std::unique_ptr<GridBlock>, kBlocks * kBlocks> gridBlocks_;
  // The block holding a cell (its slot, made or not) and the cell's place in it; x and y are in the grid.
  std::unique_ptr<GridBlock>& BlockOf(std::size_t x, std::size_t y) {
    return gridBlocks_[y / kBlockCells * kBlocks + x / kBlockCells];
  }
  const GridBlock* BlockOf(std::size_t x, std::size_t y) const {
    return gridBlocks_[y / kBlockCells * kBlocks + x / kBlockCells].get();
  }
  static std::size_t InBlock(std::size_t x, std::size_t y) {
    return y % kBlockCells * kBlockCells + x % kBlockCells;
  }
};

// Null outside the game stage.
inline Tcs_WarCtrl* g_WarCtrl = nullptr;

// What the war map asks of the game stage above it: installed by the shell at start-up; without it
// the war controller only keeps its own state.
struct TWarStageHooks {
  void (*EnterMap)(std::int32_t mapNumber) = nullptr;
  void (*SetWarLight)(std::uint8_t level) = nullptr;
  void (*SetWeather)(std::uint8_t weather) = nullptr;
  // The map point at the top-left corner of the view.
  void (*ViewOrigin)(std::int32_t& x, std::int32_t& y) = nullptr;
  // The name of a battle of the battle file by its number from 1 (empty when there is none).
  std::string (*BattleName)(std::uint16_t number) = nullptr;
  // The title of a battle of the battle file: its name, "-" and the name of the last stage record
  // with that key; empty when no stage record has the key.
  std::string (*BattleStageTitle)(std::uint16_t number, std::uint16_t key) = nullptr;
};
inline constinit TWarStageHooks g_WarStageHooks{};
void War_ViewOrigin(std::int32_t& x, std::int32_t& y);

}  // namespace qel
