/*
 * Keeps the men in a slot array and finds them by number, name or general's key. Lookups are
 * linear scans up to HighWater that yield a slot or -1, and GetMan turns either into a pointer or
 * null, so the two can be chained. Adding fills the lowest gap; removing frees the man, then his
 * mover, and may lower HighWater. Count and HighWater must change together with the slots, since
 * their equality is taken to mean that there is no gap.
 */
#include "world/man_manager.h"

#include "common/checked.h"
#include "maps/zoom_map.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

Tcs_ManManager* g_ManManager = nullptr;

Tcs_ManManager::Tcs_ManManager() { Reset(); }

// Men go one by one, so that those still held can forget each one that leaves.
Tcs_ManManager::~Tcs_ManManager() { ClearMen(); }

int Tcs_ManManager::FindFreeSlot() const {
  if (Count == HighWater) return HighWater;
  for (int i = 0; i < HighWater; ++i)
    if (!Men[static_cast<std::size_t>(i)]) return i;
  return HighWater;
}

int Tcs_ManManager::AddMan(std::uint32_t number) {
  const int slot = FindFreeSlot();
  if (slot >= kSlots) throw RangeError("character table full");
  if (slot == HighWater) ++HighWater;
  ++Count;
  auto man = std::make_unique<Tcs_Man>();
  man->SetCharId(number);
  Men[static_cast<std::size_t>(slot)] = std::move(man);
  if (g_ZoomMap) g_ZoomMap->AddTeamMember(number);
  return slot;
}

void Tcs_ManManager::RemoveMan(std::uint32_t number) {
  const int slot = FindManById(number);
  if (slot >= 0) {
    // Must run before the slot is emptied, because the last reported point is read from the man
    // himself. The comparison is made in 64 bits, so a negative FollowedMan matches no number.
    if (g_Role && static_cast<std::int64_t>(number) == g_Role->FollowedMan) {
      // The followed leader leaves: walk to where he was last reported.
      const Tcs_Man& leader = *Men[static_cast<std::size_t>(slot)];
      FollowedLeaderLeaves(leader.AppearX, leader.AppearY);
    }
    --Count;
    Men[static_cast<std::size_t>(slot)].reset();
    MoverRemoved(number);
    // Losing the top man lowers the mark past the free slots beneath him: with slots 0, 1 and 4
    // taken, removing 4 brings it from 5 to 2.
    if (slot == HighWater - 1) {
      --HighWater;
      while (HighWater > 0 && !Men[static_cast<std::size_t>(HighWater - 1)]) --HighWater;
    }
  }
  if (g_ZoomMap) g_ZoomMap->RemoveTeamMember(number);
}

void Tcs_ManManager::ClearMen() {
  for (int i = 0; i < HighWater; ++i) {
    auto& man = Men[static_cast<std::size_t>(i)];
    if (!man) continue;
    // Copied out first, since the man is gone by the time his mover is freed by number.
    const std::uint32_t number = man->CharId;
    man.reset();
    MoverRemoved(number);
  }
  Count = HighWater = 0;
}

int Tcs_ManManager::FindManById(std::uint32_t number) const {
  for (int i = 0; i < HighWater; ++i)
    if (const auto& m = Men[static_cast<std::size_t>(i)]; m && m->CharId == number) return i;
  return -1;
}

int Tcs_ManManager::FindManByName(std::string_view name) const {
  for (int i = 0; i < HighWater; ++i)
    if (const auto& m = Men[static_cast<std::size_t>(i)]; m && m->Name == name) return i;
  return -1;
}

int Tcs_ManManager::FindManBySuiteKey(std::uint16_t key) const {
  for (int i = 0; i < HighWater; ++i)
    if (const auto& m = Men[static_cast<std::size_t>(i)]; m && m->General && m->General->Code == key) return i;
  return -1;
}

Tcs_Man* Tcs_ManManager::GetMan(int slot) const {
  if (slot < 0 || slot >= HighWater) return nullptr;
  return Men[static_cast<std::size_t>(slot)].get();
}

Tcs_Man* Tcs_ManManager::GetOwnMan() const { return g_Role ? GetMan(FindManById(g_Role->CharNo)) : nullptr; }

void Tcs_ManManager::UpdateAll() {
  for (int i = 0; i < HighWater; ++i)
    if (Tcs_Man* m = GetMan(i)) m->Update();
}

void Tcs_ManManager::SetManTarget(std::uint32_t number, TObject* target) {
  // A null is ignored, so this method cannot clear a target.
  if (!target) return;
  if (g_Role && number == g_Role->CharNo) {
    g_Role->CurrentTarget = target;
    return;
  }
  if (Tcs_Man* m = GetMan(FindManById(number))) m->AttackTarget = target;
}

void Tcs_ManManager::ForgetObject(const TObject* object) {
  for (int i = 0; i < HighWater; ++i)
    if (Tcs_Man* m = GetMan(i)) m->ForgetObject(object);
}

}  // namespace qel
