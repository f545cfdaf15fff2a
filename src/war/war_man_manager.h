#pragma once
// The units of the war map: slots 1..102 with a presence flag and the commanding character's
// number, and an extra list of character numbers that hear the war chat.
#include <array>
#include <cstdint>
#include <vector>

namespace qel {

class Tcs_WarUnit;

struct TWarManSlot {
  bool Present = false;
  std::int32_t CharacterNumber = 0;
  // The army's unit slots 1..4 (entries 0..3), each null or a unit.
  std::array<Tcs_WarUnit*, 4> Units{};
};

class Tcs_WarManManager {
 public:
  static constexpr int kSlots = 102;

  // Slot n (1..102); RangeError outside.
  TWarManSlot& Slot(int n);
  const TWarManSlot& Slot(int n) const;

  std::vector<std::int32_t> ExtraReceivers;

 private:
  std::array<TWarManSlot, kSlots> slots_{};
};

// Null outside the war map.
extern Tcs_WarManManager* g_WarManManager;

}  // namespace qel
