#pragma once
// What the map windows read of the own character: its 80-byte block of specialty levels and values
// (entry 2k the level of specialty k + 1, entry 2k + 1 its value), the map level (entry 38,
// geography), the inquiry level (entry 14, astronomy), and whether it is a staff character.
#include <algorithm>
#include <cstdint>

#include "common/settings.h"
#include "world/role.h"

namespace qel {

inline std::uint8_t OwnFlagBlockEntry(int entry) {
  if (!g_Role || entry < 0 || entry >= 80) return 0;
  const std::size_t specialty = static_cast<std::size_t>(entry / 2 + 1);
  if (specialty >= g_Role->Specialties.size()) return 0;
  const TSpecialty& s = g_Role->Specialties[specialty];
  return entry % 2 == 0 ? s.Level : s.Value;
}
inline int OwnMapLevel() { return OwnFlagBlockEntry(38); }
inline int OwnInquiryLevel() { return OwnFlagBlockEntry(14); }

// Staff characters: numbered at most the settings' staff limit.
inline bool OwnIsStaff() { return g_Role && std::int64_t{g_Role->CharNo} <= GetSettings().hotKeyStaffLimit; }

inline bool OwnBagHolds(std::uint16_t item) { return g_Role && g_Role->CountItem(item) > 0; }

// A map item of the bag (kind character "0"): its use effects are the target map number and the
// point there, or, with no target, the low and high map numbers of the region it covers.
inline bool Bag_IsMapItem(const TBagSlotRec& slot) { return slot.Count > 0 && slot.Class == 48; }
// A map item that targets a point of a map number: a quest target of that map's overview.
inline bool Bag_TargetsMap(const TBagSlotRec& slot, int map) {
  return Bag_IsMapItem(slot) && slot.Effects[0].Value == static_cast<std::int16_t>(map);
}
// Whether a map item of the own bag covers a map number by its region.
inline bool OwnBagOpensMap(int map) {
  if (!g_Role) return false;
  for (const TBagSlotRec& slot : g_Role->Bag)
    if (Bag_IsMapItem(slot) && slot.Effects[0].Value == 0 && slot.Effects[1].Value <= map && map <= slot.Effects[2].Value)
      return true;
  return false;
}

}  // namespace qel
