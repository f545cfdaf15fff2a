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

  // What the map character drawing reads and writes of the man.
  std::uint8_t State = 0;       // 16 = dead
  std::int32_t GhostMark = 0;   // with state 16: drawn as a ghost
  std::int32_t Speed = 0;       // 16 or more draws the speed trail while hasted
  std::uint8_t HasteOn = 0;     // speed ghosts on foot
  std::int32_t HasteLevel = 1;  // ghost spread 1..10, grows while walking
  std::uint8_t PatternOn = 0;        // special-attack after-images on foot
  std::uint8_t HoldPattern = 0;      // after-images of the last frames, cleared by the drawing
  std::uint8_t RidingPattern = 0;    // after-images of attacks on horseback
  std::uint8_t MountedHasteOn = 0;   // speed ghosts while riding
  std::int32_t MountedHasteLevel = 1;
  std::uint32_t HitTime = 0;     // frame clock of the last hit taken
  std::uint32_t ShakeTime = 0;   // frame clock when the recoil shake was last armed
  std::uint8_t ShakePending = 0;
  std::int32_t LastDamage = 0;   // size of the last hit: the shake's amplitude
  // Being pulled: TetherA or TetherB 2 with kind 1 or 2 moves the figure toward the pull point.
  std::uint8_t TetherA = 0;
  std::uint8_t TetherB = 0;
  std::uint8_t TetherKind = 0;
  std::uint8_t TetherDir = 0;
  std::int32_t TetherX = 0;
  std::int32_t TetherY = 0;
  // Draws the after-images of a fast man at a screen point.
  virtual void DrawSpeedTrail(int x, int y) {}
};

// Stops the work of a kind.
void Work_Stop(int workKind);

}  // namespace qel
