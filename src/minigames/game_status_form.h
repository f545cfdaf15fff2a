#pragma once
// The festival's status panel at the bottom of the screen: the recipe of the current dish, the
// contents of the pot under the mouse, a two-digit timer and the player's three-digit success count.
#include <array>
#include <cstdint>
#include <vector>

#include "ui/b_form.h"

namespace qel {

class Twb_Image;

class TB_GameStatusForm : public TB_Form {
 public:
  static constexpr int kPots = 4, kPotSlots = 6;
  struct TCell {
    std::uint8_t Code = 0;
    std::int32_t Picture = -1;
  };

  TB_GameStatusForm();

  // Closes an existing panel, then makes, registers and shows a new one.
  static void Open();
  static void Close();

  // The list keeps one entry, whose content stays until the next recipe item overwrites it.
  void ClearRecipe();
  void AddRecipeItem(std::uint8_t code);
  // 0..99; a larger value changes nothing.
  void SetTimer(int n);
  // 0..999; from 1,000 on the digits stay.
  void SetSuccessCount(int n);
  void Update(Twb_MenuHandler& handler) override;

  // The picture of an ingredient code 1..12; -1 for any other code.
  static std::int32_t IngredientPicture(std::uint8_t code);

  std::uint8_t RecipeCount = 0;
  std::int8_t HoveredPot = -1;
  std::vector<TCell> Recipe = std::vector<TCell>(1);
  std::array<std::int32_t, 10> DigitPictures{};
  std::array<Twb_Image*, 3> SuccessDigits{};
  std::array<Twb_Image*, 2> TimerDigits{};
  Twb_Image* TimeIcon = nullptr;
  std::array<std::array<TCell, kPotSlots>, kPots> PotGrid{};
};

// Null while the own character is not on an event map.
inline TB_GameStatusForm* g_GameStatusForm = nullptr;

}  // namespace qel
