// Searches for characters and NPCs around a map point, for area spells and moves, the automatic
// combat, the general's target choice and NPC speech. Every scan runs in slot order below its
// table's high-water mark.
#include <algorithm>
#include <string>

#include "common/big5_text.h"
#include "gamebase/movement_rules.h"
#include "render/ai_path.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/npc_readers.h"
#include "world/role.h"
#include "world/staff_numbers.h"
#include "world/suite.h"

namespace qel {

namespace {

// "騎捕", "俠義之士", "捕快": the titles of constables.
constexpr const char* kConstableTitles[] = {"\xC3\x4D\xAE\xB7", "\xAB\x4C\xB8\x71\xA4\xA7\xA4\x68", "\xAE\xB7\xA7\xD6"};

// A list filled by a search never holds more than a byte can count.
constexpr std::size_t kMaxCollected = 255;

// The near-NPC search starts from this squared distance and stops after this many improvements.
constexpr std::int64_t kNearStart = 250000;
constexpr int kNearImprovements = 3;

// The nearest-NPC search for a path starts from this squared distance.
constexpr std::int64_t kNearestStart = 600000000;
constexpr int kFixedPathBudget = 300;
constexpr int kCellPixels = 16;

// True when text holds title starting at a whole character.
bool HoldsTitle(const std::string& text, std::string_view title) {
  // A hit can begin on the second byte of a two-byte character and is then no real title. The
  // search goes on one byte later, so a true match overlapping a false one is still found.
  for (std::size_t pos = text.find(title); pos != std::string::npos; pos = text.find(title, pos + 1))
    if (Big5_IsCharStart(text, pos)) return true;
  return false;
}

GeoPoint NpcPoint(const Tcs_Npc& n) { return {n.X, n.Y}; }

// A map coordinate's cell, rounded.
int RoundedCell(std::int32_t v) { return static_cast<int>((static_cast<std::int64_t>(v) * 2 + kCellPixels) / (2 * kCellPixels)); }

}  // namespace

// The name table decides, not a flag on the NPC: a name holding one of the titles anywhere, at a
// character boundary, is enough.
bool Tcs_NpcManager::IsConstable(const Tcs_Npc& npc) {
  const std::string name = NpcTable_GetName(static_cast<std::int32_t>(npc.Key), 1);
  return std::any_of(std::begin(kConstableTitles), std::end(kConstableTitles),
                     [&](const char* title) { return HoldsTitle(name, title); });
}

void Tcs_NpcManager::CollectNpcsInRadius(GeoPoint p, std::int32_t radius, bool fightableOnly,
                                         std::span<std::uint16_t> keys, std::uint8_t& count) const {
  count = 0;
  // The cap keeps the byte-sized count from wrapping. An empty span gives no room, so the loop
  // below does not run.
  const std::size_t room = std::min(keys.size(), kMaxCollected);
  // When the list fills up, later slots are left out even if they are closer to the point.
  for (int i = 0; i < HighWater && count < room; ++i) {
    const Tcs_Npc* n = GetNpc(i);
    if (!n || (fightableOnly && !n->IsFightable()) || !Geo_InRadius(p, NpcPoint(*n), radius)) continue;
    keys[count++] = static_cast<std::uint16_t>(n->Key);
  }
}

namespace {

// The near-NPC rule with an optional filter.
template <typename Skip>
int NearNpc(const Tcs_NpcManager& m, GeoPoint p, std::int32_t radius, bool fightableOnly, std::uint16_t& key,
            Skip skip) {
  // 250000 is 500 squared, so an NPC 500 or more away is not chosen, however large the radius.
  std::int64_t best = kNearStart;
  int answer = -1;
  int changes = 0;
  // The answer is a near NPC, not always the nearest: with distances 400, 300, 200 and 100 in slot
  // order, the third improvement ends the scan at 200.
  for (int i = 0; i < m.HighWater && changes < kNearImprovements; ++i) {
    const Tcs_Npc* n = m.GetNpc(i);
    if (!n || (fightableOnly && !n->IsFightable()) || skip(*n)) continue;
    std::int64_t d = 0;
    // An equal distance does not replace the best, so the lower slot wins a tie.
    if (!Geo_InRadiusDist2(p, NpcPoint(*n), radius, d) || d >= best) continue;
    best = d;
    answer = i;
    // The key is written only on a hit; when the answer is -1 the caller's value stands.
    key = static_cast<std::uint16_t>(n->Key);
    ++changes;
  }
  return answer;
}

}  // namespace

int Tcs_NpcManager::FindNearNpc(GeoPoint p, std::int32_t radius, bool fightableOnly, std::uint16_t& key) const {
  return NearNpc(*this, p, radius, fightableOnly, key, [](const Tcs_Npc&) { return false; });
}

// Constables are skipped before the distance test, so they use up none of the allowed
// improvements.
int Tcs_NpcManager::FindNearNpcExceptConstables(GeoPoint p, std::int32_t radius, bool fightableOnly,
                                                std::uint16_t& key) const {
  return NearNpc(*this, p, radius, fightableOnly, key, [](const Tcs_Npc& n) { return IsConstable(n); });
}

// The field tests come first and the name lookup last, as it is needed only for NPCs that passed
// the rest. PlanPathToNearest applies this test both to its scan and to a slot named by the
// caller.
bool Tcs_NpcManager::IsAutoCombatTarget(int slot) const {
  const Tcs_Npc* n = GetNpc(slot);
  if (!n || !n->IsFightable() || n->Unreachable == 1) return false;
  if (slot == AutoCombatGivenUp.Slot) return false;
  // An NPC fighting another player is left alone.
  if (n->TargetKind == 1 && (!g_Role || n->TargetNumber != g_Role->CharNo)) return false;
  return !IsConstable(*n);
}

// Slot -1 searches the whole table, another value tries just that slot. The result is the slot, or
// -1 with Steps at -1 and no points. The key is set as soon as a target is chosen, so it can be
// filled even when no path is found.
int Tcs_NpcManager::PlanPathToNearest(int mode, TNpcPath& path, int slot, std::uint16_t& key, GeoPoint start) {
  path.Steps = -1;
  path.Points.clear();
  int chosen = -1;
  if (slot == -1) {
    std::int64_t best = kNearestStart;
    for (int i = 0; i < HighWater; ++i) {
      if (!IsAutoCombatTarget(i)) continue;
      Tcs_Npc& n = *Slots[static_cast<std::size_t>(i)];
      const std::int64_t d = Geo_SquaredDistance(start, NpcPoint(n));
      // The squared distance is kept for Path_SearchLimit below and capped to fit 32 bits. A
      // capped value lies beyond kNearestStart, so this scan does not choose such an NPC.
      n.SearchDistance = static_cast<std::int32_t>(std::min<std::int64_t>(d, INT32_MAX));
      if (d < best) {
        best = d;
        chosen = i;
      }
    }
  } else if (IsAutoCombatTarget(slot)) {
    chosen = slot;
  }
  if (chosen < 0) return -1;
  Tcs_Npc& n = *Slots[static_cast<std::size_t>(chosen)];
  key = static_cast<std::uint16_t>(n.Key);
  const int budget = mode == 1 ? Path_SearchLimit(n.SearchDistance) : kFixedPathBudget;
  bool found = false;
  if (g_okCAIPath) {
    std::int32_t stack = 0;
    // Map pixels become cells rounded to the nearest, halves upward: 23 gives (46 + 16) / 32 = 1
    // and 24 gives 2.
    const int result = g_okCAIPath->Search(false, stack, {budget, 1, 1}, RoundedCell(start.x), RoundedCell(start.y),
                                           RoundedCell(n.X), RoundedCell(n.Y), 2, true);
    // Arriving without a single step counts as no path.
    found = result == TPathSearchCore::kArrived && g_okCAIPath->ResultCount > 0;
    if (found) {
      path.Steps = g_okCAIPath->ResultCount;
      for (int i = 0; i < path.Steps; ++i) {
        const TPathPoint cell = g_okCAIPath->Result(i);
        // Each cell turns back into a pixel near its middle: cell 2 gives 2 * 16 + 7 = 39.
        path.Points.push_back({cell.x * kCellPixels + 7, cell.y * kCellPixels + 7});
      }
    }
  }
  // The mark makes IsAutoCombatTarget refuse this NPC, so the next search turns to another instead
  // of failing on the same one. It stays until ClearUnreachable. A missing path searcher ends here
  // too.
  if (!found) {
    n.Unreachable = 1;
    n.SearchResult = path.Steps;
    return -1;
  }
  return chosen;
}

void Tcs_NpcManager::ClearUnreachable() {
  for (int i = 0; i < HighWater; ++i)
    if (Tcs_Npc* n = GetNpc(i)) n->Unreachable = 0;
}

// The NPC with the given key is left out, so its own speech does not count as a neighbour's.
bool Tcs_NpcManager::IsOtherNpcSpeakingNear(std::uint32_t key, GeoPoint p, std::int32_t radius) const {
  for (int i = 0; i < HighWater; ++i) {
    const Tcs_Npc* n = GetNpc(i);
    if (n && n->Key != key && n->SpeechOn != 0 && Geo_InRadius(p, NpcPoint(*n), radius)) return true;
  }
  return false;
}

// ---- Men ----

namespace {

// The side and protection rules of an area effect for a man other than the own one.
bool PassesAreaRules(const Tcs_Role& role, const Tcs_Man* own, const Tcs_Man& m, bool harmfulFilters,
                     bool protectionOptions, bool assistanceOptions) {
  // These exclusions apply only when the caller asks for the harmful filters; the contest and
  // alliance rules below hold in any case.
  if (harmfulFilters && (IsStaffId(m.CharId) || Role_IsSpecialId(m.CharId) || m.State == Tcs_Role::kStateDead))
    return false;
  const bool ownInContest = role.ContestSides[1] != 0;
  // Both must be in a contest or both outside one; a mixed pair is refused.
  if ((m.InContest != 0) != ownInContest) return false;
  // Team 0 counts as no team, so two men with 0 are not taken for teammates.
  if (own && own->ContestTeam != 0 && m.ContestTeam == own->ContestTeam) return false;
  // In modes 1 and 2 only a man of the opposite side passes, and mode 3 lets nobody through. The
  // protection rules by map are reached only in the other modes.
  switch (role.AllianceMode) {
    case 1:
      if (m.AllianceSide != 2) return false;
      break;
    case 2:
      if (m.AllianceSide != 1) return false;
      break;
    case 3:
      return false;
    default:
      if (protectionOptions && role.MapNo != 5155) {
        // On map 4504 the event side takes the place of PkRangeAvoids; on 5155 neither is asked.
        if (role.MapNo == 4504) {
          if (m.EventSide == role.OwnEventSide) return false;
        } else if (role.PkRangeAvoids(m) != 0) {
          return false;
        }
      }
      break;
  }
  return !assistanceOptions || role.MayAssist(&m, false);
}

}  // namespace

void Tcs_ManManager::CollectMenInRadius(GeoPoint p, std::int32_t radius, std::span<std::uint32_t> numbers,
                                        std::uint8_t& count, bool excludeSelf, bool harmfulFilters,
                                        bool protectionOptions, bool assistanceOptions) const {
  count = 0;
  if (!g_Role) return;
  const std::size_t room = std::min(numbers.size(), kMaxCollected);
  // The own number below is written without a check for room, so an empty span has to leave here.
  if (room == 0) return;
  // The own character goes first, placed by g_Role's position, and skips the side rules.
  if (!excludeSelf && Geo_InRadius(p, {g_Role->PosX, g_Role->PosY}, radius)) numbers[count++] = g_Role->CharNo;
  const Tcs_Man* own = GetOwnMan();
  for (int i = 0; i < HighWater && count < room; ++i) {
    const Tcs_Man* m = GetMan(i);
    // The own man is passed over by pointer and by number, so he is not listed a second time, nor
    // listed at all when excludeSelf is set.
    if (!m || m == own || m->CharId == g_Role->CharNo || !Geo_InRadius(p, {m->X, m->Y}, radius)) continue;
    if (!PassesAreaRules(*g_Role, own, *m, harmfulFilters, protectionOptions, assistanceOptions)) continue;
    numbers[count++] = m->CharId;
  }
}

// The first general in slot order is taken, not the nearest. With none in range both key and found
// are 0, so callers should go by found.
void Tcs_ManManager::FindGeneralInRadius(GeoPoint p, std::int32_t radius, std::uint16_t& key,
                                         std::uint8_t& found) const {
  key = 0;
  found = 0;
  for (int i = 0; i < HighWater; ++i) {
    const Tcs_Man* m = GetMan(i);
    if (!m || !m->General || !Geo_InRadius(p, {m->General->X, m->General->Y}, radius)) continue;
    key = static_cast<std::uint16_t>(m->General->Code);
    found = 1;
    return;
  }
}

}  // namespace qel
