#pragma once
// The charm answers of a gem fusion, set by the event action that starts it.
#include <cstdint>

namespace qel {

struct TFusionCharmFlags {
  std::uint8_t ProtectionOffered = 0;
  std::uint8_t ProtectionAccepted = 0;
  std::uint8_t BoostOffered = 0;
  std::uint8_t BoostAccepted = 0;

  bool UseProtection() const { return ProtectionOffered != 0 && ProtectionAccepted != 0; }
  bool UseBoost() const { return BoostOffered != 0 && BoostAccepted != 0; }
};

inline TFusionCharmFlags FusionCharmFlags;

}  // namespace qel
