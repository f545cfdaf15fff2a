#pragma once
// The nation tables for one test: cleared when the scope starts and again when it ends, with
// small setters for the factions and the cities' owners.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "nation/nation_tables.h"

namespace qel::test {

struct NationScope {
  NationScope() { Nation_ResetTables(); }
  ~NationScope() { Nation_ResetTables(); }
  NationScope(const NationScope&) = delete;
  NationScope& operator=(const NationScope&) = delete;

  // Faction f's list, head first.
  static void Faction(int f, std::initializer_list<std::uint16_t> ids) {
    std::string& list = FactionLists.at(static_cast<std::size_t>(f));
    list.clear();
    for (std::uint16_t id : ids) {
      list.push_back(static_cast<char>(id & 0xFF));
      list.push_back(static_cast<char>(id >> 8));
    }
  }
  static void Owner(int city, std::uint16_t militia, const std::string& name = {}) {
    TCityRec& rec = CityTable.at(static_cast<std::size_t>(city));
    rec.OwnerMilitia = militia;
    rec.City = static_cast<std::uint16_t>(city);
    CityOwnerNames.at(static_cast<std::size_t>(city)) = name;
  }
};

}  // namespace qel::test
