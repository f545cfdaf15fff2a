#pragma once
// The festival's bars and meters: the vertical energy bar that fills from the bottom (above the
// own character while an ingredient is gathered, beside each pot while it cooks) and the
// ten-segment meter beside each pot that pulses from empty to full and back once a second on the
// game clock.
#include <array>
#include <cstdint>

#include "ui/gr_basic.h"

namespace qel {

class Twb_Image;

class TB_EnergyBar : public Twb_GrBasic {
 public:
  explicit TB_EnergyBar(Twb_GrBasic* parent);

  void SetPicBounds(int picture, int left, int top, int width, int height);
  void SetFill(int picture, int fillX, int fillY, int fillWidth, int fillHeight);
  void SetRange(std::int32_t minimum, std::int32_t maximum);
  // Value := min(maximum, v); the fill length follows the unclamped v.
  void SetValue(std::int32_t v);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  std::int32_t Minimum = 0, Maximum = 10, Value = 0;
  std::int32_t FillX = 0, FillY = 0, FillWidth = 0, FillHeight = 0;
  int FillPicture = -1;
  std::uint8_t HasFill = 0;
  std::uint16_t FillLength = 0;
};

class TB_EnergyBarAnm : public Twb_GrBasic {
 public:
  static constexpr int kSegments = 10;

  // The ten segments are made as children of the parent window.
  explicit TB_EnergyBarAnm(Twb_GrBasic* parent);

  void SetPosition(int x, int y);
  void ShowSegments(int n);
  void Restart();
  void SetShown(bool on);
  void Draw() override {}
  void Update(Twb_MenuHandler& handler) override;

  std::array<Twb_Image*, kSegments> Segments{};
  std::uint32_t StartTime = 0;
  std::uint32_t Step = 50;
  std::uint8_t Running = 1;
  std::uint8_t Shown = 0;
};

}  // namespace qel
