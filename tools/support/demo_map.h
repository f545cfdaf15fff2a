#pragma once
// The demo map: a small village by a lake, drawn procedurally (no game data). Grass and dirt
// ground with blended borders, animated water with its coast, houses, trees, rocks, fires with
// their light spots and hanging lanterns, each with its collision cut. Used by the demo install of
// the play script and by the scene tests.
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

struct DemoMapInfo {
  static constexpr int kMapNumber = 140;       // city 1, sub-scene 40
  static constexpr int kSquaresAcross = 40;    // 48-pixel ground squares
  static constexpr int kSquaresDown = 30;
  static constexpr int kWidth = kSquaresAcross * 48;
  static constexpr int kHeight = kSquaresDown * 48;
  // A free spot on the grass where the own character can stand.
  static constexpr int kStartX = 1000;
  static constexpr int kStartY = 700;
};

// Every file of the demo map as (install path with forward slashes, contents); made once a run.
const std::vector<std::pair<std::string, Bytes>>& DemoMap_Files();

// The map entry alone (ground and object list) and the objects it places.
Bytes DemoMap_Entry();
// The village's objects on a plank floor that covers the whole map, for the maps that draw no
// ground layer (the militia's camps and the city office).
Bytes DemoMap_FlooredEntry();
// The ranch's entry: grass with a dirt track, fences and trees; the same size as the village.
Bytes DemoMap_RanchEntry();
// The kitchen's entry: a floor, a brick wall and lanterns around the stove whose foot is given.
Bytes DemoMap_KitchenEntry(int stoveFootX, int stoveFootY);
// The demo ground with other objects (names "house.bmp", "tree.bmp", "fire.bmp", "rock.bmp",
// "lamp.bmp"; x, y of their top-left corners).
Bytes DemoMap_EntryWith(const std::vector<std::pair<std::string, std::pair<int, int>>>& objects);
int DemoMap_ObjectCount();

}  // namespace qel::test
