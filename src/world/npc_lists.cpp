// The table NPCs (kind 2, values from the NPC table) and random NPCs (kind 3, from the random-NPC
// table) that the server's NPC lists announce, and their server state.
#include <memory>

#include "common/errors.h"
#include "world/npc_manager.h"
#include "world/npc_readers.h"
#include "world/role.h"

namespace qel {

namespace {

// The NPC of a key: its own slot, or a new NPC in a free slot (RangeError, nothing changed, when
// every slot is taken).
Tcs_Npc& SlotFor(std::array<std::unique_ptr<Tcs_Npc>, Tcs_NpcManager::kSlots>& slots, Tcs_NpcManager& m,
                 std::uint16_t key) {
  int slot = m.FindNpcByKey(key);
  if (slot < 0) {
    slot = m.FindFreeSlot();
    if (slot < 0) throw RangeError("NPC table full");
    if (slot == m.HighWater) ++m.HighWater;
    ++m.Count;
    slots[static_cast<std::size_t>(slot)] = std::make_unique<Tcs_Npc>();
  }
  return *slots[static_cast<std::size_t>(slot)];
}

// The values of a table (kind 2) or random (kind 3) NPC; its mover is registered again, also for
// an NPC that was already there.
void FillTableNpc(Tcs_Npc& npc, std::uint16_t key, std::uint16_t record, std::uint8_t kind, std::int32_t x,
                  std::int32_t y) {
  npc.Key = key;
  npc.TypeId = record;
  Npc_SnapForScene(x, y);
  npc.Home = {x, y};
  npc.X = x;
  npc.Y = y;
  npc.Kind = kind;
  npc.Appearance = NpcTable_GetAppearance(record, kind);
  npc.Facing = NpcTable_GetFacing(record, kind);
  npc.ApplyNormalSpeed();
  npc.RegisterMover();
  npc.SyncMover();
  npc.ApplyMoveMode();
  npc.SpecialName = NpcTable_GetSpecialName(record, kind) == 1 ? 1 : 0;
}

}  // namespace

int Tcs_NpcManager::AddTableNpc(std::uint16_t key, std::uint16_t record, std::int32_t x, std::int32_t y,
                                std::int32_t mapNo) {
  if (!g_Role || mapNo != g_Role->MapNo) return -1;
  FillTableNpc(SlotFor(Slots, *this, key), key, record, 2, x, y);
  return FindNpcByKey(key);
}

int Tcs_NpcManager::AddRandomNpc(std::uint16_t key, std::uint16_t record, std::int32_t x, std::int32_t y) {
  FillTableNpc(SlotFor(Slots, *this, key), key, record, 3, x, y);
  return FindNpcByKey(key);
}

void Tcs_NpcManager::SetServerState(std::uint32_t key, std::uint8_t state) {
  if (Tcs_Npc* n = NpcByKey(key)) n->ServerState = state;
}

}  // namespace qel
