#pragma once
// The workshop functions reached from work sites and NPC presses, and the workshop state the work
// results read and change.
#include <cstdint>

namespace qel {

// The sub-scene of a city's workshop (its training hall).
inline constexpr int kWorkshopSubScene = 70;

// The own character's place in the workshop: admitted (the fee was paid), the course chosen for
// practice (0 none) and a practice request waiting for the server.
struct TWorkshopState {
  std::uint8_t Admitted = 0;
  int Course = 0;
  std::uint8_t Pending = 0;
};
inline TWorkshopState g_Workshop;

// Opens the workshop function of a work site of kind 35..39.
void Workshop_OpenSite(int kind);
// (5, 0) leaves the workshop practice.
void Workshop_Request(int action, int value);
// Whether the chosen practice skill may still be practised in this city (the workshop's limit).
bool Workshop_SkillWithinCityLimit();

}  // namespace qel
