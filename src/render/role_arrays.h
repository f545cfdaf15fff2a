#pragma once
// The movers of a map apart from the own character, one fixed-size container per figure family:
// other players (CArrayRole), NPCs and monsters (CArrayNpc), pets (CArrayPet), followers
// (CArrayFollowNpc) and mounts (CArraySR). The world model adds, moves and removes movers through
// them by the owner's key; the map's update ticks them; the depth-sorted pass queues and draws
// them. The four subclasses add a patrol between fixed waypoints.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/role.h"

namespace qel {

// A mover that can patrol: 0 normal, 1 patrol, 2 or more frozen (no tick at all).
class CPatrolRole : public CRole {
 public:
  static constexpr int kWaypoints = 11;
  std::uint8_t SubKind = 0;
  std::uint8_t GroupValue = 0;
  std::uint8_t PatrolMode = 0;
  std::uint8_t WaypointCount = 0;
  std::uint8_t WaypointIndex = 0;
  std::array<TPathPoint, kWaypoints> Waypoints{};

  // Patrol tick; 1 when the mover's path ended in it.
  int PatrolTick();

 protected:
  void PatrolSetup(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t direction,
                   std::uint8_t patrolMode, TPathPoint point, std::int32_t speed, std::int32_t spriteCode,
                   std::uint8_t kind);
  TPathPoint& Waypoint(int i);
};

class CNpc : public CPatrolRole {
 public:
  void Setup(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t direction, std::uint8_t patrolMode,
             TPathPoint point, std::int32_t speed, std::int32_t spriteCode);
  int Tick() { return PatrolTick(); }
};

class CPet : public CPatrolRole {
 public:
  void Setup(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t direction, std::uint8_t patrolMode,
             TPathPoint point, std::int32_t speed, std::int32_t spriteCode);
  int Tick() { return PatrolTick(); }
};

class Cnpc_follow : public CPatrolRole {
 public:
  void Setup(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t direction, std::uint8_t patrolMode,
             TPathPoint point, std::int32_t speed, std::int32_t spriteCode);
  int Tick() { return PatrolTick(); }
};

class Cspecial_ride : public CPatrolRole {
 public:
  void Setup(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t direction, std::uint8_t patrolMode,
             TPathPoint point, std::int32_t speed, std::int32_t spriteCode);
  // The patrol tick, then the mount's blow at its strike frame.
  int Tick();
  // Frame of action 2 at which the mount's blow lands; 0 = none.
  std::uint8_t StrikeFrame = 0;
};

// Slots of one figure family; lookups scan from slot 0 and take the first match.
template <typename T, int N>
class TMoverSlots : public TObject {
 public:
  static constexpr int kSlots = N;
  TMoverSlots() : slots_(N) {}
  // The mover in a slot; null for an empty slot or a slot outside the table (-1 included).
  T* At(int slot) const {
    return slot >= 0 && slot < N ? slots_[static_cast<std::size_t>(slot)].get() : nullptr;
  }
  // One past the highest slot that may hold a mover: every slot from it on is empty.
  int UsedSlots() const { return used_; }
  void Clear() {
    for (int i = 0; i < used_; ++i) slots_[static_cast<std::size_t>(i)].reset();
    used_ = 0;
  }
  // In slot order; a mover made during the pass in a later slot is ticked in it too.
  void TickAll() {
    for (int i = 0; i < used_; ++i)
      if (slots_[static_cast<std::size_t>(i)]) slots_[static_cast<std::size_t>(i)]->Tick();
  }

 protected:
  template <typename Match>
  int FindIf(Match match) const {
    for (int i = 0; i < used_; ++i)
      if (slots_[static_cast<std::size_t>(i)] && match(*slots_[static_cast<std::size_t>(i)])) return i;
    return -1;
  }
  // A new mover in the first empty slot; -1 when all are used.
  int Create() {
    int i = 0;
    while (i < used_ && slots_[static_cast<std::size_t>(i)]) ++i;
    if (i == N) return -1;
    slots_[static_cast<std::size_t>(i)] = std::make_unique<T>();
    if (i == used_) ++used_;
    return i;
  }
  bool Free(int slot) {
    if (!At(slot)) return false;
    slots_[static_cast<std::size_t>(slot)].reset();
    return true;
  }
  std::vector<std::unique_ptr<T>> slots_;
  // One past the highest slot that has held a mover since the last Clear: the slots from it on are
  // all empty, so the passes over the table stop there.
  int used_ = 0;
};

class CArrayRole : public TMoverSlots<CRole, 500> {
 public:
  int FindByKey(std::int32_t key) const;
  int AddOrUpdate(TObject* owner, std::int32_t key, std::uint8_t kind, TPathPoint point, std::int32_t speed,
                  std::int32_t spriteCode);
  // -1 when removed, 0 when absent.
  int Remove(std::int32_t key);
  void PlaceAt(std::int32_t key, std::uint16_t x, std::uint16_t y);
  void PlaceAtKeepFacing(std::int32_t key, std::uint16_t x, std::uint16_t y);
  void ClearStepQueue(std::int32_t key);
  std::uint8_t WalkTo(std::int32_t key, TPathPoint point);
  void SlideTo(std::int32_t key, TPathPoint point);
};

// Families found by key and sub-kind.
template <typename T, int N>
class TKeyedMoverSlots : public TMoverSlots<T, N> {
 public:
  int FindByKey(std::int32_t key, std::uint8_t subKind) const {
    return this->FindIf([&](const T& m) { return m.Key == key && m.SubKind == subKind; });
  }

 protected:
  // The slot of (key, sub-kind) or a new one; created tells which.
  int FindOrCreate(std::int32_t key, std::uint8_t subKind, bool& created) {
    int slot = FindByKey(key, subKind);
    created = slot < 0;
    if (created) slot = this->Create();
    return slot;
  }
  // Pets and mounts: a new mover takes the rider-layer flag and answers its slot; an existing one
  // is set up again and answers -1 (as does a full container).
  int AddRidden(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t lookColour, std::uint8_t riderLayer,
                std::uint8_t direction, std::uint8_t patrolMode, TPathPoint point, std::int32_t speed,
                std::int32_t spriteCode) {
    bool created = false;
    const int slot = FindOrCreate(key, subKind, created);
    T* m = this->At(slot);
    if (!m) return -1;
    m->Setup(owner, key, subKind, direction, patrolMode, point, speed, spriteCode);
    m->LookColour = lookColour;
    if (!created) return -1;
    m->RiderLayer = riderLayer;
    return slot;
  }
};

class CArrayNpc : public TKeyedMoverSlots<CNpc, 800> {
 public:
  int AddOrUpdate(TObject* owner, std::int32_t key, std::int16_t banner, std::uint8_t subKind, std::uint8_t lookColour,
                  std::uint8_t direction, std::uint8_t patrolMode, TPathPoint point, std::int32_t speed,
                  std::int32_t spriteCode);
  int Remove(std::int32_t key, std::uint8_t subKind) { return this->Free(FindByKey(key, subKind)) ? -1 : 0; }
};

class CArrayPet : public TKeyedMoverSlots<CPet, 500> {
 public:
  // The new pet's slot; -1 for an existing one (updated) and when full.
  int AddOrUpdate(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t lookColour,
                  std::uint8_t riderLayer, std::uint8_t direction, std::uint8_t patrolMode, TPathPoint point,
                  std::int32_t speed, std::int32_t spriteCode);
  int SetDrawState(std::int32_t key, std::uint8_t subKind, std::uint8_t value);
  int Remove(std::int32_t key, std::uint8_t subKind) { return this->Free(FindByKey(key, subKind)) ? -1 : 0; }
};

class CArrayFollowNpc : public TKeyedMoverSlots<Cnpc_follow, 500> {
 public:
  int AddOrUpdate(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t lookColour,
                  std::uint8_t direction, std::uint8_t patrolMode, TPathPoint point, std::int32_t speed,
                  std::int32_t spriteCode);
  int Remove(std::int32_t key, std::uint8_t subKind) { return this->Free(FindByKey(key, subKind)) ? -1 : 0; }
};

class CArraySR : public TKeyedMoverSlots<Cspecial_ride, 500> {
 public:
  int AddOrUpdate(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t lookColour,
                  std::uint8_t riderLayer, std::uint8_t direction, std::uint8_t patrolMode, TPathPoint point,
                  std::int32_t speed, std::int32_t spriteCode);
  bool Remove(std::int32_t key, std::uint8_t subKind) { return this->Free(FindByKey(key, subKind)); }
};

// The containers of the map objects; null outside them.
extern CArrayRole* g_ArrayRole;
extern CArrayNpc* g_ArrayNpc;
extern CArrayPet* g_ArrayPet;
extern CArrayFollowNpc* g_ArrayFollowNpc;
extern CArraySR* g_ArraySR;

}  // namespace qel
