#pragma once
// The festival work form on the maps 4711 and 4712: the state of the cooking contest (the
// ingredients of the current recipe, the pots' numbers, the successes) behind an invisible
// full-map window.
#include <array>
#include <cstdint>

#include "ui/form.h"

namespace qel {

class Tcs_WorkObj;

class TB_WorkObjStsForm : public Twb_Form {
 public:
  static constexpr int kIngredients = 6, kPots = 4;
  static constexpr std::uint8_t kNoPot = 255;

  // Closes an existing form, then makes, registers and shows a new one, reset.
  static void Open();
  static void Close();
  void Reset();

  // nullptr clears the display.
  virtual void SelectWorkObj(Tcs_WorkObj* site) { Selected = site; }
  void ClearIngredients();
  // Codes 1..6 mark an ingredient of the recipe; others are ignored.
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
  // A click on the serving spot: with a cooked pot the cross starts; on the cross the first
  // click stops the horizontal marker, the second the vertical one and judges the dish.
  void ServeClick();
  // The cross beside the serving spot follows the map view while it shows.
  void Update(Twb_MenuHandler& handler) override;
  // The cross's screen point beside the serving spot of an event map.
  static Twb_Point CrossPoint(std::int32_t map);

  Tcs_WorkObj* Selected = nullptr;
  // 1 while a work-spot activity runs: the own character may not walk.
  std::uint8_t BusyFlag = 0;
  std::uint8_t WaitingForPot = 0;
  std::array<std::uint16_t, kPots> PotNumbers{};
  std::array<std::uint8_t, kIngredients> Available{};
  std::uint8_t SelectedPot = kNoPot;
  std::uint16_t SuccessCount = 0;
  std::uint8_t State = 0;
  std::uint16_t CarriedPot = 0;
};

inline TB_WorkObjStsForm* g_WorkObjStsForm = nullptr;

// The contest's displays come with the event maps: entering one opens them, leaving closes them.
void FoodEvent_Enter();
void FoodEvent_Leave();
// The map change's call: leaving an event map leaves the event, entering one enters it.
void FoodEvent_MapChanged(std::int32_t oldMap, std::int32_t newMap);

}  // namespace qel
