#pragma once
// The arranged-battle strip at the top of the screen during an alliance-war match: both militias'
// banners and numbers, the countdown, the battle time and the hint to leave with ESC; the numbers'
// tips tell the arranged and entered fighters, the banners' the militias' names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ensign_pic.h"
#include "ui/form.h"

namespace qel {

class TK_VSShowform : public Twb_Form {
 public:
  static constexpr int kWidth = 272, kHeight = 92;
  // The hint to leave, the battle time and the countdown are written below the picture, over the
  // scene; the strip takes the mouse only on its picture.
  static constexpr int kDrawnHeight = kHeight + 60;
  TK_VSShowform();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // The two sides (militia number and name each), making the strip when none is shown.
  static void SetSides(std::string_view payload);
  // Both sides' numbers, then the fighters entered per side and arranged per side.
  void SetNumbers(std::string_view payload);
  void SetMinutes(std::string_view payload);
  void SetCountdown(std::string_view payload);
  void HideCountdown();
  // Effect 41017 on every character of the side on the map.
  static void FlashSide(int side);
  void CloseAndFree();

  // The tip of the number or banner under the mouse (relative point); empty for none.
  std::string TipAt(int x, int y) const;

  TEnsignPic BannerA{};
  TEnsignPic BannerB{};
  std::uint16_t MilitiaA = 0;
  std::uint16_t MilitiaB = 0;
  std::string NameA;
  std::string NameB;
  std::vector<int> DigitsA;
  std::vector<int> DigitsB;
  std::uint8_t EnteredA = 0;
  std::uint8_t EnteredB = 0;
  std::uint8_t Arranged = 0;
  std::uint8_t Minutes = 0;
  std::vector<int> CountdownDigits;
  bool CountdownShown = false;
};

inline TK_VSShowform* g_VSShowform = nullptr;

// Frees the strip at the end of the game stage.
void VSShow_Free();

}  // namespace qel
