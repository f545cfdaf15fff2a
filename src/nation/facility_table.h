#pragma once
// The facility table of the own militia: one record per facility index 1..40 (1..10 the
// militia's own: camp, granary, barracks, resource store, treasury, dormitory, item store,
// armoury, material store, vault). The militia's property messages fill it; until they arrive
// every level is 0.
#include <array>
#include <cstdint>

namespace qel {

struct TFacilityRec {
  std::uint8_t Spare = 0;
  std::uint8_t Level = 0;
  std::uint8_t Completion = 0;
  std::uint8_t Rate = 0;
  std::uint8_t Gain = 0;
  std::uint8_t Upgrading = 0;
};

inline constexpr int kFacilityCount = 40;
inline constexpr int kFacilityItemStore = 7;
inline constexpr int kFacilityMaterialStore = 9;

// Index 0 is unused.
inline std::array<TFacilityRec, kFacilityCount + 1> g_FacilityTable{};

inline int FacilityTable_Level(int index) {
  return index >= 1 && index <= kFacilityCount ? g_FacilityTable[static_cast<std::size_t>(index)].Level : 0;
}

}  // namespace qel
