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
  // The full starts: effect id, owner, target, kind, type, point, frame interval, draw variant,
  // duration, draw mode (and the sound of a sound id and phase); filled by the effect animations.
  int StartEffect(std::int32_t effect, const TObject* owner, const TObject* target, std::uint8_t kind,
                  std::uint8_t type, std::int32_t x, std::int32_t y, std::uint8_t interval, std::uint8_t variant,
                  std::uint16_t duration, std::uint8_t drawMode) {
    return StartEffect(owner, effect, type, kind);
  }
  int StartEffectWithSound(std::int32_t effect, const TObject* owner, const TObject* target, std::int32_t soundId,
                           std::uint8_t phase, std::uint8_t kind, std::uint8_t type, std::int32_t x, std::int32_t y,
                           std::uint8_t interval, std::uint8_t variant, std::uint16_t duration, std::uint8_t drawMode) {
    return StartEffect(owner, effect, type, kind);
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
