#pragma once
// The NPCs of the current map, found by their 16-bit key.
#include <cstdint>
#include <memory>

#include "common/slot_table.h"
#include "world/npc.h"

namespace qel {

class Tcs_NpcManager {
 public:
  int AddNpc(std::unique_ptr<Tcs_Npc> npc) { return npcs_.Add(std::move(npc)); }
  void RemoveNpc(int index) { npcs_.Remove(index); }
  int Count() const { return npcs_.Count(); }
  // The NPC in a slot; null for a free slot or an index outside the used range.
  Tcs_Npc* GetNpc(int index) const { return npcs_.Get(index); }
  // Slot of the NPC with that key, or -1.
  int IndexOfKey(std::uint16_t key) const {
    return npcs_.FindIf([&](const Tcs_Npc& n) { return n.Key == key; });
  }

 private:
  SlotTable<Tcs_Npc> npcs_;
};

extern Tcs_NpcManager* g_NpcManager;

}  // namespace qel
