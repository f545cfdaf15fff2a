#pragma once
// The porter's supply operations during automatic gathering: selling the materials marked for
// sale, storing those marked for the bank, buying a new tool and finding a usable tool in the bag.
// Each builds one request from the own bag, the player's per-material choices and the fixed
// material and tool tables, and answers whether it sent something.
#include <array>
#include <cstdint>

namespace qel {

struct TWorkMaterial {
  std::uint16_t code;
  int donationValue;
};
// Six gathering rows (farming, fishing, hunting, mining, lumbering, herbs) of eleven materials.
extern const std::array<std::array<TWorkMaterial, 11>, 6> WorkMaterials;

// The work-supply entry of the current map (-1 before the first map and on maps without one).
inline int MapSupplyEntry = -1;

// The material row of a gathering kind 1..6 and the sub-scene of its shop; -1 for another kind.
int Porter_RowOfKind(int kind);
int Porter_ShopSubScene(int kind);

bool AutoWork_SellMaterials(int kind);
bool AutoWork_StoreMaterials(int kind);
// Buys one first-tier tool of the kind, selling first when the porter carries too much; when
// neither is possible the porter stops.
void AutoWork_BuyTool(int kind);
// The first tool of the kind with durability left becomes the own tool slot.
bool AutoWork_FindTool(int kind);

}  // namespace qel
