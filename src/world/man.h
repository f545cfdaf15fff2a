#pragma once
// A player character on the map (other players and the own figure).
#include <cstdint>

#include "common/object.h"

namespace qel {

class Tmo_SpecialRide;

class Tcs_Man : public TObject {
 public:
  virtual void OnLeftPress(int shift, int x, int y) {}
  virtual void OnRightPress(int shift, int x, int y) {}
  virtual void OnClick() {}
  virtual void OnDblClick() {}
  void SetWorking(bool on) { Working = on ? 1 : 0; }

  std::int32_t CharacterNumber = 0;
  std::int32_t X = 0;  // position in map pixels
  std::int32_t Y = 0;
  Tmo_SpecialRide* WarSteed = nullptr;  // the man's war steed on the map, null when none
  std::uint8_t Working = 0;
  std::uint8_t WorkKind = 0;
  // The man's recruited general, null when none (for the own figure it enables the general window).
  TObject* RecruitedGeneral = nullptr;
};

// Stops the work of a kind.
void Work_Stop(int workKind);

}  // namespace qel
