#pragma once
// The city interior scene's manager.
#include <array>
#include <cstdint>

#include "common/object.h"

namespace qel {

class TInteriorManager : public TObject {
 public:
  virtual void OnRightPress(int shift, int x, int y) {}
  // The kind of a clicked work site (254 asks to leave the work area).
  virtual void SiteClicked(int kind) {}
  // The sites' pictures after a map's work sites are made, and the per-frame step.
  virtual void RefreshSites() {}
  virtual void Tick() {}

  // Positions 1..22: the work-site slots of the trade sites of the map (0 unused).
  std::array<std::int32_t, 23> Sites{};
};

inline TInteriorManager* g_InteriorManager = nullptr;

}  // namespace qel
