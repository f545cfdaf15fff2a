#pragma once
// The workshop functions reached from work sites and NPC presses.
namespace qel {

// Opens the workshop function of a work site of kind 35..39.
void Workshop_OpenSite(int kind);
// (5, 0) leaves the workshop practice.
void Workshop_Request(int action, int value);
// Whether the chosen practice skill may still be practised in this city (the workshop's limit).
bool Workshop_SkillWithinCityLimit();

}  // namespace qel
