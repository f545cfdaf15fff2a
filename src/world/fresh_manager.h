#pragma once
// The effect animations of the map: a table of 1,000 entries that never refuses one (when full,
// counting restarts at the first slot and older effects are replaced).
#include <array>
#include <cstdint>

#include "common/object.h"

namespace qel {

struct TFreshEffect {
  const TObject* Owner = nullptr;  // null = a free slot
  std::int32_t Effect = 0;
  std::int32_t Option = 0;
  std::int32_t Extra = 0;
};

class Tcs_FreshManager {
 public:
  static constexpr int kSlots = 1000;

  // Starts an effect on its owner; the slot it took.
  int StartEffect(const TObject* owner, std::int32_t effect, std::int32_t option, std::int32_t extra) {
    const int slot = Next;
    Effects[static_cast<std::size_t>(slot)] = {owner, effect, option, extra};
    Next = (Next + 1) % kSlots;
    return slot;
  }
  // Ends the effect in a slot (nothing for a slot outside the table or already free).
  void DetachOwner(int slot) {
    if (slot >= 0 && slot < kSlots) Effects[static_cast<std::size_t>(slot)] = {};
  }
  // Drops every effect of an owner that goes away.
  void ForgetObject(const TObject* object) {
    for (TFreshEffect& e : Effects)
      if (e.Owner == object) e = {};
  }
  void Clear() {
    Effects = {};
    Next = 0;
  }

  std::array<TFreshEffect, kSlots> Effects{};
  int Next = 0;
};

inline Tcs_FreshManager* g_FreshManager = nullptr;

}  // namespace qel
