#pragma once
// The festival work form on the maps 4711 and 4712: the cooking contest behind an invisible
// full-map window whose children (the gathering bar, the pots' bars, meters and icons, the spots'
// blinking markers) stand in map pixels and scroll with the map. A dish goes: gather each
// ingredient of the recipe at its stall, put it into a pot, cook the full pot in time with its
// meter, and serve the cooked pot on the cross-hair beside the serving spot.
#include <array>
#include <cstdint>

#include "ui/form.h"

namespace qel {

class TB_Animation;
class TB_EnergyBar;
class TB_EnergyBarAnm;
class Twb_Image;
class Tcs_WorkObj;

class TB_WorkObjStsForm : public Twb_Form {
 public:
  static constexpr int kIngredients = 6, kPots = 4, kPotSlots = 6, kSpots = 11, kServingSpot = 10;
  static constexpr std::uint8_t kNoPot = 255;

  // The children for the own character's map.
  TB_WorkObjStsForm();

  // Closes an existing form, then makes, registers and shows a new one, reset.
  static void Open();
  static void Close();
  void Reset();

  // A left press on a spot: near enough it is selected at once, else when the walk there ends.
  void ClickWorkObj();
  // A stall gathers, a pot takes, cooks or gives up, the serving spot serves; nullptr (or a site
  // that is no longer on the map) only forgets the pending spot.
  virtual void SelectWorkObj(Tcs_WorkObj* site);
  // No ingredient is available: the stalls' markers go.
  void ClearIngredients();
  // An ingredient code of the recipe for this map (1..6 on 4711, 7..12 on 4712) marks its stall
  // available and shows the stall's marker; others are ignored.
  void SetIngredientAvailable(std::uint8_t code);
  // Taken by the pot last clicked while its number is awaited.
  void SetPotNumber(std::uint16_t number);
  // The own character's dish succeeded: the notice and the status panel's count.
  void CountSuccess();
  // The mouse over a spot of a kind: over a pot of the pot area the status panel shows that pot's
  // contents; anywhere else none.
  void HoverWorkObj(int kind);
  // 0 idle, 1 ready, 2 holding an ingredient, 3 carrying a cooked pot, 4 timing on the cross.
  void SetState(std::uint8_t state);
  // The ingredient held goes into pot k (0..3) unless the pot holds it already or is full.
  void AddToPot(int pot, int ingredient);
  // A click on pot k: the held ingredient goes in, a cooking pot scores its meter, a cooked pot is
  // taken.
  void PotClick(int pot);
  // A click on the serving spot: with a cooked pot the cross starts; on the cross the first
  // click stops the horizontal marker, the second the vertical one and judges the dish.
  void ServeClick();
  // The children follow the map view, the gathering bar the own character, the cross its spot.
  void Update(Twb_MenuHandler& handler) override;
  // The cross's screen point beside the serving spot of an event map.
  static Twb_Point CrossPoint(std::int32_t map);
  // The spot positions of an event map (map pixels).
  static const std::array<Twb_Point, kSpots>& SpotPositions(std::int32_t map);
  // The ingredient code of stall ingredient g (0..5) on this form's map.
  std::uint8_t IngredientCode(int ingredient) const;
  // The stall markers 0..5 shown exactly for the available ingredients.
  void ShowAvailableStalls();
  void ShowMarker(int spot, bool on);
  bool MarkerShown(int spot) const;

  std::int32_t Map = 4711;
  // FoodWalkLock: 1 while the own character stays at a stall or pot; the walk requests do nothing.
  std::uint8_t BusyFlag = 0;
  std::uint8_t State = 0;
  std::uint16_t CarriedPot = 0;
  std::uint8_t WaitingForPot = 0;
  std::array<std::uint16_t, kPots> PotNumbers{};
  std::array<std::uint8_t, kPots> PendingPots{};
  std::array<std::uint8_t, kIngredients> Available{};
  std::uint8_t SelectedPot = kNoPot;
  std::uint16_t SuccessCount = 0;
  std::int8_t SavedIngredient = -1;
  std::int8_t SelectedIngredient = -1;
  std::uint8_t Clicks = 0;
  TB_EnergyBar* GatherBar = nullptr;
  std::array<std::uint8_t, kPots> PotStates{};
  std::array<TB_EnergyBar*, kPots> PotBars{};
  Tcs_WorkObj* PendingObject = nullptr;
  Twb_Point ClickPoint{};
  std::array<std::array<Twb_Image*, kPotSlots>, kPots> PotIcons{};
  std::array<TB_Animation*, kSpots> Markers{};
  std::array<Twb_Point, kSpots> Spots{};
  std::array<TB_EnergyBarAnm*, kPots> Meters{};
};

inline TB_WorkObjStsForm* g_WorkObjStsForm = nullptr;

// The contest's displays come with the event maps: entering one opens them, leaving closes them.
void FoodEvent_Enter();
void FoodEvent_Leave();
// The map change's call: leaving an event map leaves the event, entering one enters it.
void FoodEvent_MapChanged(std::int32_t oldMap, std::int32_t newMap);
// Whether a map is one of the two event maps.
bool FoodEvent_IsEventMap(std::int32_t map);

}  // namespace qel
