#pragma once
// The NPCs of the current map in 2,000 slots, found by their 16-bit key.
#include <array>
#include <cstdint>
#include <memory>

#include "common/object.h"
#include "world/npc.h"

namespace qel {

class Tcs_NpcManager : public TObject {
 public:
  static constexpr int kSlots = 2000;

  Tcs_NpcManager() = default;
  ~Tcs_NpcManager() override;

  // Adds or refreshes a kind-1 NPC; -1 (nothing changed) for another map. A new key when every
  // slot is taken is a RangeError (nothing changed).
  int AddOrUpdateNpc(std::int32_t talkEvent, std::uint16_t key, std::uint16_t mapNo, std::int32_t x, std::int32_t y,
                     std::uint8_t facing, std::uint8_t serverState);
  int FindNpcByKey(std::uint32_t key) const;
  Tcs_Npc* GetNpc(int slot) const;
  // The NPC's position; (0, 0) when no NPC has the key.
  Tcs_Npc::TPoint32 GetNpcPos(std::uint32_t key) const;
  int FindFreeSlot() const;
  void RemoveNpc(std::uint32_t key);
  void Clear();
  void UpdateAll();
  void DrawAll(int viewX, int viewY) {}
  void DrawOverlays(int viewX, int viewY) {}
  // Every NPC drops an object that goes away as its chase target.
  void ForgetObject(const TObject* object);
  // Walks an NPC to a point (its mover plans the path).
  void WalkNpcTo(std::uint32_t key, std::int32_t x, std::int32_t y);

  std::int32_t Count = 0;
  std::int32_t HighWater = 0;

 private:
  std::array<std::unique_ptr<Tcs_Npc>, kSlots> Slots;
};

extern Tcs_NpcManager* g_NpcManager;

}  // namespace qel
