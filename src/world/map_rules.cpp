/*
 * Answers, from a map number, whether pets, steeds and generals may be used there. Each query with
 * a number takes the attribute table's answer if there is one, and otherwise splits the number
 * into city (m / 100) and sub-scene (m % 100) for the fixed rules. The queries without a number
 * pass on the own character's map.
 */
#include "world/map_rules.h"

#include <initializer_list>
#include <utility>

#include "gamebase/npc_tables.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr int kPetColumn = 9;
constexpr int kSteedColumn = 10;
constexpr int kGeneralColumn = 11;

using Ranges = std::initializer_list<std::pair<int, int>>;

// Both ends belong to a range, so {4638, 4639} covers two maps.
bool InRanges(int m, Ranges ranges) {
  for (auto [lo, hi] : ranges)
    if (m >= lo && m <= hi) return true;
  return false;
}

// Maps of cities 45..53 and 55 where steeds (and mostly generals) are allowed.
constexpr std::pair<int, int> kFieldMaps[] = {{4612, 4614}, {4633, 4636}, {4656, 4657}, {4664, 4665},
                                              {4682, 4683}, {4693, 4697}, {4727, 4727}, {4730, 4730},
                                              {4733, 4733}};
// Maps of cities 1..44 where neither steeds nor generals are allowed.
constexpr Ranges kClosedCityMaps{{1541, 1541}, {1543, 1543}, {1642, 1642}, {2118, 2119}, {2142, 2142},
                                 {2418, 2418}, {3045, 3045}, {3219, 3219}};

bool InFieldMaps(int m) {
  for (auto [lo, hi] : kFieldMaps)
    if (m >= lo && m <= hi) return true;
  return false;
}

// The return value says whether the table decides; the decision itself comes back in answer.
bool FromTable(int m, int column, bool& answer) { return Map_AttributeEntry(m, column, answer); }

int CurrentMap() { return g_Role ? g_Role->MapNo : 0; }

}  // namespace

// Refusal is the default here, unlike in the two rules below. Map 2264 has sub-scene 64, which the
// city rule does not accept, so it needs its entry in the list.
bool Map_AllowsPets(int m) {
  bool flag = false;
  if (FromTable(m, kPetColumn, flag)) return flag;
  const int city = m / 100, sub = m % 100;
  if (city == 0) return true;
  if (city >= 1 && city <= 44 && (sub == 0 || sub == 7 || sub == 14)) return true;
  if (city == 45 && (sub == 3 || sub == 5)) return true;
  return InRanges(m, {{2264, 2264}, {4507, 4519}, {4615, 4615}, {4619, 4619}, {4638, 4639}, {4645, 4645},
                      {4658, 4659}, {4667, 4671}, {4673, 4677}, {4688, 4689}, {5055, 5059}, {5069, 5099},
                      {5156, 5156}});
}

bool Map_AllowsSpecialRide(int m) {
  bool flag = false;
  if (FromTable(m, kSteedColumn, flag)) return flag;
  const int city = m / 100, sub = m % 100;
  // These cities are settled by the lists alone: 5310 passes through {5300, 5323}. City 54 is
  // outside the group and reaches the final true.
  if ((city >= 45 && city <= 53) || city == 55)
    return InFieldMaps(m) || InRanges(m, {{4640, 4640}, {5069, 5099}, {5300, 5323}});
  if (city == 0) return true;
  if (city >= 1 && city <= 44) {
    // The exclusions must come before the sub-scene rule: 1072 has sub-scene 72, which sub >= 71
    // would let through.
    if (InRanges(m, kClosedCityMaps) ||
        InRanges(m, {{173, 173}, {272, 272}, {373, 373}, {472, 472}, {573, 573}, {672, 672}, {773, 773},
                     {872, 872}, {972, 972}, {1072, 1073}}))
      return false;
    return sub == 0 || sub == 14 || (sub >= 48 && sub <= 60) || sub == 64 || sub >= 71;
  }
  return true;
}

// Cities up to 44 are open except for the listed maps, so without a table entry 1005 allows
// generals although its sub-scene 5 refuses steeds.
bool Map_AllowsGenerals(int m) {
  bool flag = false;
  if (FromTable(m, kGeneralColumn, flag)) return flag;
  const int city = m / 100;
  if ((city >= 45 && city <= 53) || city == 55) return InFieldMaps(m);
  if (city <= 44)
    return !InRanges(m, kClosedCityMaps) && !InRanges(m, {{451, 460}, {651, 660}});
  return true;
}

// CurrentMap also gives 0 when there is no own character, and that case is answered before the
// table is asked.
bool Map_AllowsSpecialRide() { return CurrentMap() == 0 || Map_AllowsSpecialRide(CurrentMap()); }

bool Map_AllowsGenerals() { return CurrentMap() == 0 || Map_AllowsGenerals(CurrentMap()); }

}  // namespace qel
