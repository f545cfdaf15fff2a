#pragma once
// A war steed on the map.
#include <array>
#include <cstdint>

#include "common/object.h"

namespace qel {

class Tcs_Man;

class Tmo_SpecialRide : public TObject {
 public:
  // The effects that belong to the steed or fly to it forget it, and NPCs that chase it drop it.
  ~Tmo_SpecialRide() override;
  virtual void OnLeftPress(int shift, int x, int y) {}
  virtual void OnRightPress(int shift, int x, int y) {}
  virtual void OnDblClick() {}
  // Stops the steed's running skill commands.
  virtual void CancelSkills() {}
  // Takes the steed's place beside its owner's new point and facing (filled by the steeds' work).
  virtual void FollowOwner(std::int32_t, std::int32_t, std::uint8_t) {}

  std::int32_t X = 0;  // position in map pixels
  std::int32_t Y = 0;
  std::uint8_t Direction = 0;  // facing 0..7
  Tcs_Man* Owner = nullptr;    // the rider whose hits shake the steed
  std::int32_t SpriteSlot = -1;  // its mover in the war-steed container; -1 none
  std::int32_t Figure = 0;     // the sprite figure
  std::uint16_t Code = 0;      // kind * 100 + look
  std::uint8_t Look = 0;
  std::uint8_t Gear = 0;
  std::uint16_t Speed = 0;

  // The steed's three action flags; all clear while it is idle.
  std::array<std::uint8_t, 3> ActionFlags{};

  bool IsIdle() const { return ActionFlags[0] == 0 && ActionFlags[1] == 0 && ActionFlags[2] == 0; }

  // ---- What the server's fight reports tell the steed; its own combat builds on these ----
  void PlaceAt(std::int32_t x, std::int32_t y) {
    X = x;
    Y = y;
  }
  // Where the steed is sent: toward a point, or beside a target.
  void WalkTo(std::int32_t x, std::int32_t y) {
    GoalX = x;
    GoalY = y;
  }
  void SetTarget(TObject* target) { Target = target; }
  // The command step when the steed's mover reached a point, and its stored hit shown on its
  // target NPC; filled by the steeds' work.
  void RunCommandStep() {}
  void ShowStoredHit() {}
  // Whether a point lies within 120 pixels of the steed; false while it has no mover.
  bool InRange(std::int32_t x, std::int32_t y) const {
    const std::int64_t dx = x - X, dy = y - Y;
    return SpriteSlot >= 0 && dx * dx + dy * dy < 120 * 120;
  }
  // The command ends: no target, back to the rider.
  void StopAndReturn();
  std::int32_t GoalX = 0;
  std::int32_t GoalY = 0;
  TObject* Target = nullptr;
  // The game clock of the last fight report naming the steed.
  std::uint32_t Stamp = 0;
};

}  // namespace qel
