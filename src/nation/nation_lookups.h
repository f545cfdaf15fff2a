#pragma once
// The faction and city look-ups of the nation administration that the world model asks: a
// militia's faction and its place in the faction's list, the faction's size, the first city a
// militia holds, and whether the own character may enter a map. Until the nation data is loaded
// (g_NationLookups null) nothing is found and every map may be entered.
#include <cstdint>

namespace qel {

class TNationLookups {
 public:
  virtual ~TNationLookups() = default;
  // The militia's faction 1..300, or with position set its place in the faction's list; 0 absent.
  virtual int FindFactionOfMilitia(int militia, bool position) const = 0;
  virtual int FactionSize(int faction) const = 0;
  // The first city 1..43 the militia holds; 0 when none.
  virtual int CityOfMilitia(int militia) const = 0;
  // The quiet form shows no message.
  virtual bool CanEnterScene(int map, bool quiet) const = 0;
  // The law byte of a city 1..45: 0 no law, 1 bars red-named characters, others further laws.
  virtual int CityLaw(int /*city*/) const { return 0; }
  // Whether the city's owner militia belongs to the force (faction) 1..300.
  virtual bool FactionHasCity(int /*city*/, int /*force*/) const { return false; }
};

inline TNationLookups* g_NationLookups = nullptr;

inline int Nation_FindFactionOfMilitia(int militia, bool position) {
  return g_NationLookups ? g_NationLookups->FindFactionOfMilitia(militia, position) : 0;
}
inline int Nation_FactionSize(int faction) {
  return g_NationLookups ? g_NationLookups->FactionSize(faction) : 0;
}
inline int Nation_CityOfMilitia(int militia) {
  return g_NationLookups ? g_NationLookups->CityOfMilitia(militia) : 0;
}
inline int Nation_CityLaw(int city) { return g_NationLookups ? g_NationLookups->CityLaw(city) : 0; }
inline bool Nation_FactionHasCity(int city, int force) {
  return g_NationLookups ? g_NationLookups->FactionHasCity(city, force) : false;
}
inline bool Nation_CanEnterScene(int map, bool quiet) {
  return g_NationLookups ? g_NationLookups->CanEnterScene(map, quiet) : true;
}

}  // namespace qel
