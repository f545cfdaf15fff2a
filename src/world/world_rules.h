#pragma once
// Small rules of the map world: the light halo kind of a man or an NPC, the idle chatter NPCs take
// from the season, the weather and the city's disaster, and the masking of odd characters in the
// names of other players.
#include <cstdint>
#include <string>

namespace qel {

// The sky as the game stage keeps it, installed by the game at start-up; without them the sky is
// clear, no disaster runs and the scene is dark (no clear-weather chatter).
struct TWorldSkyHooks {
  // The weather controller's weather: 0 clear, 1 rain, 2 heavy rain, 3 ice.
  std::uint8_t (*weather)() = nullptr;
  // The city's disaster: 4 plague, 6 drought, 7 locusts, 8 earthquake, 12 flood, 13 hurricane,
  // 14 blizzard; 0 none.
  std::uint8_t (*disaster)() = nullptr;
  // The scene's darkness value (64 full daylight).
  std::int32_t (*darkness)() = nullptr;
  // The lowest light while the own character rides a war steed with the night-sight skill, from
  // that skill's level 5..10; applied at once.
  void (*nightFloor)(std::uint8_t skillLevel) = nullptr;
};
inline constinit TWorldSkyHooks g_WorldSkyHooks{};

// The halo drawn for a light value in a scene type: the light kind and how far above the foot
// point its centre sits. For a man, the own war steed's night-sight skill (17) in effect below
// level 9 replaces the value.
struct THaloKind {
  int Kind = 0;
  int Raise = 0;
};
THaloKind Light_HaloKind(int lightValue, std::uint8_t sceneType, bool forMan);
// Draws the halo of a light value centred above a screen foot point into the light map, in one of
// two variants (the second nine times in ten).
void Light_DrawHalo(std::int32_t x, std::int32_t y, int lightValue, bool forMan);

// A random line of the season (by the game calendar's month), of the weather, or of the city's
// disaster. True when a line was picked; the weather and disaster pickers empty the text first,
// the season picker leaves it alone when the month is not yet known.
bool Npc_SeasonChatter(std::string& text);
bool Npc_WeatherChatter(std::string& text);
bool Npc_DisasterChatter(std::string& text);

// A name with every odd double-byte character (a listed code or not a valid pair) shown as two
// symbols of its bytes, a 0 byte as "!" and a plain space as "$".
std::string Name_MaskOddChars(const std::string& text);
bool Name_IsOddChar(std::uint8_t lead, std::uint8_t trail);
std::string Name_OddCharSymbols(std::uint8_t lead, std::uint8_t trail);

}  // namespace qel
