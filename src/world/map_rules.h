#pragma once
// The map rules for pets, war steeds and generals: the map-attribute table answers for its special
// maps, fixed rules by city and sub-scene for every other map.
#include <cstdint>

namespace qel {

bool Map_AllowsPets(int mapNumber);
bool Map_AllowsSpecialRide(int mapNumber);
bool Map_AllowsGenerals(int mapNumber);
// The same for the current map (the own character's); true while no map is loaded, except pets.
bool Map_AllowsSpecialRide();
bool Map_AllowsGenerals();

}  // namespace qel
