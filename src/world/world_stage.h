#pragma once
// The world model of the game stage: its objects are made when the stage begins and freed when it
// ends, its update runs once per tick, and the map movers report to it.
#include <cstdint>
#include <functional>

namespace qel {

// Makes the treasure-box list and installs the receiver of the map movers' reports and the map
// entry (after the game stage has made the own character); the effect table follows with the
// world managers.
void World_EnterGame();
void World_CreateEffects();
void World_LeaveGame();
// The world update of one tick (the scene controller's step): the own character, men, NPCs, then
// effects (the gateways run in the drawn frame).
void World_Tick();

// A character object that stands at a map point only to carry effects that follow it; it is not in
// the map's character table and is freed once `until` (game clock) has passed, at the next anchor
// made, or when the game stage ends. Null outside the game stage.
class Tcs_Man;
Tcs_Man* World_NewEffectAnchor(std::int32_t x, std::int32_t y, std::uint32_t until);

// The scene's hover texts of the world model: the name plate of the man or NPC under the mouse,
// the label of a follower, the name of the map behind a gateway, the name of a work site and the
// caption of a treasure box under it.
void World_DrawHoverTexts();
// After the scene is drawn: the treasure boxes opened more than a second ago go.
void World_SceneDrawn();

// Loads and enters a map by number; set by the map control when it exists (unset: the own
// character is placed without loading a map).
inline std::function<void(std::uint16_t)> World_MapEntry;

}  // namespace qel
