#pragma once
// The porter's supply operations during automatic gathering: selling the materials marked for
// sale, storing those marked for the bank, buying a new tool and finding a usable tool in the bag.
// Each builds one request from the own bag, the player's per-material choices and the fixed
// material and tool tables, and answers whether it sent something.
#include "gamebase/work_materials.h"

namespace qel {

// The sub-scene of a gathering kind's shop; -1 for another kind.
int Porter_ShopSubScene(int kind);

bool AutoWork_SellMaterials(int kind);
bool AutoWork_StoreMaterials(int kind);
// Buys one first-tier tool of the kind, selling first when the porter carries too much; when
// neither is possible the porter stops.
void AutoWork_BuyTool(int kind);
// The first tool of the kind with durability left becomes the own tool slot.
bool AutoWork_FindTool(int kind);

}  // namespace qel
