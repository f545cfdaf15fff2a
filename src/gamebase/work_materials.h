#pragma once
// The gathering materials of the six work kinds, with the worth each counts for when donated, and
// the work-supply entry of the current map: read by the porter, the donation windows and the work
// results alike.
#include <array>
#include <cstdint>
#include <string_view>

namespace qel {

struct TWorkMaterial {
  std::uint16_t code;
  int donationValue;
};
// Six gathering rows (farming, fishing, hunting, mining, lumbering, herbs) of eleven materials;
// the first ten of a row are its common materials.
extern const std::array<std::array<TWorkMaterial, 11>, 6> WorkMaterials;

// The work-supply entry of the current map (-1 before the first map and on maps without one).
inline int MapSupplyEntry = -1;

// The display name of entry e (0..10) of material row l (0..5); empty outside.
std::string_view GatherMaterial_Name(int list, int entry);

// The material row of a gathering kind 1..6; -1 for another kind.
int Porter_RowOfKind(int kind);
// Whether the item is one of the ten common materials of gathering kind 1..6.
bool WorkMaterials_IsCommon(int kind, std::uint16_t itemId);

}  // namespace qel
