#pragma once
// The map control: the game stage's handle on the current map. It enters a map when the server
// places the own character on one (scene type, map file or maze, place, city and region names,
// scene music), keeps the copy of the view origin that the map drawers read, and runs the
// per-tick update and the draw pass of ordinary maps and of the war map. It also owns the
// numbering of maps (city x 100 + sub-scene) and the names of a map number.
#include <cstdint>
#include <string>

#include "common/object.h"

namespace qel {

class Twb_PlusCachePicDB;

class Tcs_MapCtrl : public TObject {
 public:
  // Creates the map objects over the map picture cache (unless they exist).
  explicit Tcs_MapCtrl(Twb_PlusCachePicDB& cache);
  // A map control without map objects: the names and the view origin only.
  Tcs_MapCtrl() = default;
  // Frees the map objects it made.
  ~Tcs_MapCtrl() override;
  Tcs_MapCtrl(const Tcs_MapCtrl&) = delete;
  Tcs_MapCtrl& operator=(const Tcs_MapCtrl&) = delete;

  // Enters map n (every error inside is swallowed; the previous map stays as far as it got).
  void EnterMap(std::int32_t n);
  void UpdateMap();
  void UpdateWarMap();
  void DrawMap();
  void DrawWarMap();

  // The map file name of a map number: "%.5d", but "001" + the sub-scene for the sub-scenes
  // 25..30 of the cities 1..44.
  static std::string MapFileName(std::int32_t n);
  // Big5 names of a map number.
  static std::string PlaceName(std::int32_t n);
  static std::string CityName(std::int32_t n);
  static std::string RegionName(std::int32_t n);
  // The scene-music table index of the current map.
  int SceneMusicIndex() const;
  // Whether a screen point, moved by the view origin, lies in the map's panel strip.
  bool InPanelStrip(std::int32_t x, std::int32_t y) const;
  void SetPanelMode(bool large);

  std::int32_t ViewX = 0;
  std::int32_t ViewY = 0;
  std::int32_t MapNumber = 0;
  std::string PlaceNameText;
  std::string CityNameText;
  std::string RegionNameText;

 private:
  void CopyViewOrigin();
  bool ownsObjects_ = false;
};

// The current map is a maze (set by every map entry).
extern bool g_MazeMap;
// Null outside the game stage.
extern Tcs_MapCtrl* g_MapCtrl;

}  // namespace qel
