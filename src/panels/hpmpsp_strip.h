#pragma once
// The HP/MP/SP bars of the HUD: three 73-pixel bars of the own character, laid out horizontally
// (238 x 23) or vertically (23 x 238), with the values as numbers and as a hint.
#include <array>
#include <cstdint>
#include <string>

#include "ui/se_mobile_form.h"

namespace qel {

class TSe_HPMPSP_Strip : public TSe_MobileForm {
 public:
  static constexpr int kBarLength = 73;
  // 238 x 23 at the saved position, pictures looked up, then the saved orientation.
  TSe_HPMPSP_Strip();

  // Turns the strip about its centre, keeps it on screen and stores the orientation.
  void SetVertical(bool vertical);
  // Docked: horizontal at (280, 461); a right press no longer turns it.
  void SetDocked(bool docked);
  void ReloadPictures();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawHint() override;
  void DoRightButtonDown(int shift, int x, int y) override;

  // The filled length of a bar for a value and its maximum (a maximum of 0 counts as 1).
  static int BarFill(int value, int maximum);
  // The number as the strip shows it: (7 - digits) div 2 spaces and the value.
  static std::string NumberText(int value);
  // The bar 0..2 whose zone holds the mouse point, or -1.
  int BarAt(int mouseX, int mouseY) const;
  // "HP:v/m" (or MP, SP) for a bar 0..2 of the own character.
  static std::string BarHint(int bar);

  std::int32_t HorizontalPic = -1;
  std::int32_t VerticalPic = -1;
  std::array<std::int32_t, 6> BarPics{-1, -1, -1, -1, -1, -1};  // HP_H, HP_V, MP_H, MP_V, SP_H, SP_V
  bool Docked = false;
  std::uint8_t BarUnderMouse = 0;
  bool Vertical = false;
};

inline TSe_HPMPSP_Strip* g_HPMPSP_Strip = nullptr;

}  // namespace qel
