/*
 * Sets up, patrols and looks up the movers that fill the per-family containers. Each AddOrUpdate
 * finds the mover by key (and sub-kind, except for the CRole container) or takes a free slot, then
 * runs the type's Setup, which passes a fixed or chosen kind down to CRole::Setup. A repeated
 * AddOrUpdate therefore sets the same mover up again, restarting its patrol where it has one.
 * Later ticks go through PatrolTick, which walks the mover from waypoint to waypoint.
 */
#include "render/role_arrays.h"

#include <algorithm>

#include "common/errors.h"

namespace qel {

CArrayRole* g_ArrayRole = nullptr;
CArrayNpc* g_ArrayNpc = nullptr;
CArrayPet* g_ArrayPet = nullptr;
CArrayFollowNpc* g_ArrayFollowNpc = nullptr;
CArraySR* g_ArraySR = nullptr;

// ---- Patrols ----

TPathPoint& CPatrolRole::Waypoint(int i) {
  // Only indices 0 to 10 pass; others raise RangeError before the array is touched.
  if (i < 0 || i >= kWaypoints) throw RangeError("patrol waypoint index " + std::to_string(i));
  return Waypoints[static_cast<std::size_t>(i)];
}

// CRole::Setup comes first because it stands the mover at the point from which the first walk is
// planned. Outside mode 1 the waypoint count stays 0 and no walk starts.
void CPatrolRole::PatrolSetup(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t direction,
                              std::uint8_t patrolMode, TPathPoint point, std::int32_t speed, std::int32_t spriteCode,
                              std::uint8_t kind) {
  CRole::Setup(owner, key, direction, point, speed, kind, 1, spriteCode);
  PatrolMode = patrolMode;
  WaypointCount = 0;
  WaypointIndex = 0;
  if (patrolMode == 1) {
    WaypointCount = 3;
    WaypointIndex = 1;
    // The route is an L: from (100, 200) it leads to (100, 600) and then (400, 600). The mover
    // already stands on waypoint 0, so index 1 is its first goal.
    Waypoint(0) = point;
    Waypoint(1) = {point.x, point.y + 400};
    Waypoint(2) = {point.x + 300, point.y + 400};
    WalkTo(Waypoint(1), true);
  }
  SubKind = subKind;
}

// A frozen mover returns 0 without advancing or animating. In mode 1 the end of a path starts the
// next leg in the same tick.
int CPatrolRole::PatrolTick() {
  if (PatrolMode >= 2) return 0;
  const int ended = CRole::Tick();
  if (PatrolMode == 1 && ended == 1) {
    ++WaypointIndex;
    if (WaypointIndex >= WaypointCount) {
      // At the end of the route the order is reversed, so the point just reached becomes waypoint
      // 0 and index 1 is the next one back. With three points, index 3 triggers this and the mover
      // paces to and fro. The min keeps the reversal inside the array.
      std::reverse(Waypoints.begin(), Waypoints.begin() + std::min<int>(WaypointCount, kWaypoints));
      WaypointIndex = 1;
    }
    WalkTo(Waypoint(WaypointIndex), true);
  }
  return ended;
}

void CNpc::Setup(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t direction,
                 std::uint8_t patrolMode, TPathPoint point, std::int32_t speed, std::int32_t spriteCode) {
  PatrolSetup(owner, key, subKind, direction, patrolMode, point, speed, spriteCode, 2);
  GroupValue = 2;
  // An NPC of sub-kind 4 stands as an obstacle.
  if (subKind == 4) CAIPath::BlockCells(point.x / 16, point.y / 16, 3);
}

void CPet::Setup(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t direction,
                 std::uint8_t patrolMode, TPathPoint point, std::int32_t speed, std::int32_t spriteCode) {
  PatrolSetup(owner, key, subKind, direction, patrolMode, point, speed, spriteCode, 3);
}

void Cnpc_follow::Setup(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t direction,
                        std::uint8_t patrolMode, TPathPoint point, std::int32_t speed, std::int32_t spriteCode) {
  // The kind decides which world-model events the mover raises: 7 reports as a follower, while
  // sub-kinds other than 7 and 9 report as NPCs.
  const std::uint8_t kind = subKind == 9 ? 9 : subKind == 7 ? 7 : 2;
  PatrolSetup(owner, key, subKind, direction, patrolMode, point, speed, spriteCode, kind);
  GroupValue = 2;
}

void Cspecial_ride::Setup(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t direction,
                          std::uint8_t patrolMode, TPathPoint point, std::int32_t speed, std::int32_t spriteCode) {
  PatrolSetup(owner, key, subKind, direction, patrolMode, point, speed, spriteCode, 10);
  // Drops a blow still pending when an existing mount is set up again.
  StrikeFrame = 0;
}

int Cspecial_ride::Tick() {
  const int ended = PatrolTick();
  // Compared after the tick, so Frame is the newly advanced one; a frozen mount is still checked.
  // Clearing StrikeFrame makes each set value report once, and a value the receiver sets during
  // the call is overwritten.
  if (Kind == 10 && Action == 2 && StrikeFrame != 0 && StrikeFrame == Frame) {
    if (g_MapMoverEvents) g_MapMoverEvents->MountStrikeFrame(Key);
    StrikeFrame = 0;
  }
  return ended;
}

// ---- Containers ----

int CArrayRole::FindByKey(std::int32_t key) const {
  return FindIf([&](const CRole& m) { return m.Key == key; });
}

// Returns the slot for both new and existing movers, or -1 when no slot is free.
int CArrayRole::AddOrUpdate(TObject* owner, std::int32_t key, std::uint8_t kind, TPathPoint point,
                            std::int32_t speed, std::int32_t spriteCode) {
  int slot = FindByKey(key);
  if (slot < 0) slot = Create();
  if (slot < 0) return -1;
  At(slot)->Setup(owner, key, 4, point, speed, kind, 0, spriteCode);
  return slot;
}

// An unknown key gives slot -1, which Free rejects, hence 0. Freeing destroys the mover, which
// releases its occupancy block.
int CArrayRole::Remove(std::int32_t key) { return Free(FindByKey(key)) ? -1 : 0; }

void CArrayRole::PlaceAt(std::int32_t key, std::uint16_t x, std::uint16_t y) {
  // At returns null for slot -1, so an unknown key does nothing.
  if (CRole* m = At(FindByKey(key))) m->PlaceAt(x, y);
}

void CArrayRole::PlaceAtKeepFacing(std::int32_t key, std::uint16_t x, std::uint16_t y) {
  if (CRole* m = At(FindByKey(key))) m->PlaceAtKeepFacing(x, y);
}

void CArrayRole::ClearStepQueue(std::int32_t key) {
  if (CRole* m = At(FindByKey(key))) m->ClearStepQueue();
}

std::uint8_t CArrayRole::WalkTo(std::int32_t key, TPathPoint point) {
  CRole* m = At(FindByKey(key));
  // With idle-only set, a mover already walking keeps its path and the answer is 0, the same as
  // for an unknown key or no path.
  return m ? m->WalkTo(point, true) : 0;
}

void CArrayRole::SlideTo(std::int32_t key, TPathPoint point) {
  if (CRole* m = At(FindByKey(key))) m->SlideTo(point);
}

int CArrayNpc::AddOrUpdate(TObject* owner, std::int32_t key, std::int16_t banner, std::uint8_t subKind,
                           std::uint8_t lookColour, std::uint8_t direction, std::uint8_t patrolMode, TPathPoint point,
                           std::int32_t speed, std::int32_t spriteCode) {
  bool created = false;
  const int slot = FindOrCreate(key, subKind, created);
  CNpc* m = At(slot);
  if (!m) return -1;
  m->Setup(owner, key, subKind, direction, patrolMode, point, speed, spriteCode);
  m->LookColour = lookColour;
  m->Banner = banner;
  return slot;
}

int CArrayPet::AddOrUpdate(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t lookColour,
                           std::uint8_t riderLayer, std::uint8_t direction, std::uint8_t patrolMode, TPathPoint point,
                           std::int32_t speed, std::int32_t spriteCode) {
  // The rider layer is stored only on creation; an update ignores the argument.
  return AddRidden(owner, key, subKind, lookColour, riderLayer, direction, patrolMode, point, speed, spriteCode);
}

int CArrayPet::SetDrawState(std::int32_t key, std::uint8_t subKind, std::uint8_t value) {
  const int slot = FindByKey(key, subKind);
  if (CPet* m = At(slot)) {
    m->SeeThrough = value;
    return slot;
  }
  return -1;
}

int CArrayFollowNpc::AddOrUpdate(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t lookColour,
                                 std::uint8_t direction, std::uint8_t patrolMode, TPathPoint point, std::int32_t speed,
                                 std::int32_t spriteCode) {
  bool created = false;
  // Key and sub-kind together identify a mover, so one key with sub-kinds 7 and 9 fills two slots.
  const int slot = FindOrCreate(key, subKind, created);
  Cnpc_follow* m = At(slot);
  if (!m) return -1;
  m->Setup(owner, key, subKind, direction, patrolMode, point, speed, spriteCode);
  m->LookColour = lookColour;
  return slot;
}

int CArraySR::AddOrUpdate(TObject* owner, std::int32_t key, std::uint8_t subKind, std::uint8_t lookColour,
                          std::uint8_t riderLayer, std::uint8_t direction, std::uint8_t patrolMode, TPathPoint point,
                          std::int32_t speed, std::int32_t spriteCode) {
  return AddRidden(owner, key, subKind, lookColour, riderLayer, direction, patrolMode, point, speed, spriteCode);
}

}  // namespace qel
