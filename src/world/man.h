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
  std::uint8_t Direction = 0;  // facing 0..7
  std::uint8_t MountKind = 0;  // 3 = war steed
  // What the man follows: mode 1 a player, 2 a player's war steed, 3 a fixed point (0 = nothing),
  // with the direction and point to keep to.
  std::uint8_t FollowMode = 0;
  std::uint8_t FollowDirection = 0;
  std::int32_t FollowX = 0;
  std::int32_t FollowY = 0;
  std::uint8_t GetDirection() const { return Direction; }
  std::uint8_t Working = 0;
  std::uint8_t WorkKind = 0;
  // The man's recruited general, null when none (for the own figure it enables the general window).
  TObject* RecruitedGeneral = nullptr;
};

// Stops the work of a kind.
void Work_Stop(int workKind);

}  // namespace qel
