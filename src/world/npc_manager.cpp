#include "world/npc_manager.h"

#include <array>
#include <string_view>

#include "common/checked.h"
#include "common/errors.h"
#include "render/role_arrays.h"
#include "render/up_obj.h"
#include "render/up_obj_file.h"
#include "world/npc_readers.h"
#include "world/role.h"

namespace qel {

Tcs_NpcManager* g_NpcManager = nullptr;

namespace {

// NPCs use sub-kind 1 in the NPC mover array.
constexpr std::uint8_t kNpcMoverKind = 1;

// The first value of the city record of an NPC's home map: its mover carries it.
std::uint16_t NpcHomeCityCode(std::int32_t homeMap) {
  const std::int32_t city = homeMap > 0 ? homeMap / 100 : 0;
  if (!Npc_CityRecordCode) return 0;
  return Npc_CityRecordCode(city);
}

// The map objects that NPCs of looks 43001..43015 stand as, in look order.
constexpr std::array<std::string_view, 15> kNpcMapObjects{
    "fe003.bmp", "fe004.bmp", "fe005.bmp", "ff001.bmp", "ff004.bmp", "tc002.bmp", "tc003.bmp", "tc005.bmp",
    "tc029.bmp", "tc047.bmp", "ye019.bmp", "ye020.bmp", "ye021.bmp", "ye022.bmp", "ai134.bmp"};

// An NPC of such a look is drawn as its map object: its mover holds the object's catalogue number
// (shown while it stands) and the object's picture is made ready.
void ShowAsMapObject(const Tcs_Npc& npc) {
  const std::int32_t n = npc.Appearance % 1000;
  if (npc.Appearance / 1000 != 43 || n < 1 || n > static_cast<std::int32_t>(kNpcMapObjects.size())) return;
  CNpc* mover = npc.Mover();
  if (!mover || !g_UpObj || g_UpObj->File().Count() == 0) return;
  CUpObjFile& catalogue = g_UpObj->File();
  const int object = catalogue.FindId(kNpcMapObjects[static_cast<std::size_t>(n - 1)]);
  mover->IdleCode = object;
  catalogue.PrepareObject(object);
}

}  // namespace

Tcs_NpcManager::~Tcs_NpcManager() { Clear(); }

int Tcs_NpcManager::FindNpcByKey(std::uint32_t key) const {
  for (int i = 0; i < HighWater; ++i)
    if (const auto& n = Slots[static_cast<std::size_t>(i)]; n && n->Key == key) return i;
  return -1;
}

Tcs_Npc* Tcs_NpcManager::GetNpc(int slot) const {
  if (slot < 0 || slot >= HighWater) return nullptr;
  return Slots[static_cast<std::size_t>(slot)].get();
}

Tcs_Npc::TPoint32 Tcs_NpcManager::GetNpcPos(std::uint32_t key) const {
  const Tcs_Npc* n = GetNpc(FindNpcByKey(key));
  return n ? Tcs_Npc::TPoint32{n->X, n->Y} : Tcs_Npc::TPoint32{};
}

int Tcs_NpcManager::FindFreeSlot() const {
  if (Count == HighWater) return HighWater < kSlots ? HighWater : -1;
  for (int i = 0; i < HighWater; ++i)
    if (!Slots[static_cast<std::size_t>(i)]) return i;
  return -1;
}

int Tcs_NpcManager::AddOrUpdateNpc(std::int32_t talkEvent, std::uint16_t key, std::uint16_t mapNo, std::int32_t x,
                                   std::int32_t y, std::uint8_t facing, std::uint8_t serverState) {
  if (!g_Role || mapNo != g_Role->MapNo) return -1;
  int slot = FindNpcByKey(key);
  const bool isNew = slot < 0;
  if (isNew) {
    slot = FindFreeSlot();
    if (slot < 0) throw RangeError("NPC table full");
    if (slot == HighWater) ++HighWater;
    ++Count;
    Slots[static_cast<std::size_t>(slot)] = std::make_unique<Tcs_Npc>();
  }
  Tcs_Npc& npc = *Slots[static_cast<std::size_t>(slot)];
  npc.Kind = 1;
  npc.TalkEvent = talkEvent;
  npc.Key = key;
  npc.Appearance = NpcTable_GetAppearance(key, 1);
  npc.SpecialName = NpcTable_GetSpecialName(key, 1) == 1 ? 1 : 0;
  // Where NPCs may be fought they stand on a free cell.
  Npc_SnapForScene(x, y);
  npc.Home = {x, y};
  npc.ApplyNormalSpeed();
  npc.Facing = facing;
  if (isNew) {
    npc.X = x;
    npc.Y = y;
    npc.HomeCityCode = NpcHomeCityCode(NpcTable_GetHomeMap(key, 1));
    npc.RegisterMover();
  }
  ShowAsMapObject(npc);
  npc.SyncMover();
  npc.ApplyMoveMode();
  npc.ServerState = serverState;
  return slot;
}

void Tcs_NpcManager::RemoveNpc(std::uint32_t key) {
  const int slot = FindNpcByKey(key);
  if (slot < 0) return;
  --Count;
  Slots[static_cast<std::size_t>(slot)].reset();
  if (g_ArrayNpc) g_ArrayNpc->Remove(static_cast<std::int32_t>(key), kNpcMoverKind);
  while (HighWater > 0 && !Slots[static_cast<std::size_t>(HighWater - 1)]) --HighWater;
}

void Tcs_NpcManager::Clear() {
  for (int i = 0; i < HighWater; ++i) {
    auto& npc = Slots[static_cast<std::size_t>(i)];
    if (!npc) continue;
    if (g_ArrayNpc) g_ArrayNpc->Remove(static_cast<std::int32_t>(npc->Key), kNpcMoverKind);
    npc.reset();
  }
  HighWater = Count = 0;
}

void Tcs_NpcManager::UpdateAll() {
  for (int i = 0; i < HighWater; ++i)
    if (Tcs_Npc* n = GetNpc(i)) n->Update();
}

}  // namespace qel
