#pragma once
// The world map window: the view it shows and the city lists the city inquiry reads.
#include <array>
#include <cstdint>
#include <vector>

#include "ui/form.h"

namespace qel {

// A window of the window manager: it takes presses, wheel and key locks through the routing.
class TB_BigMap : public Twb_Form {
 public:
  static constexpr std::uint8_t kViewOwnCity = 1;
  static constexpr std::uint8_t kViewRegion = 2;
  static constexpr std::uint8_t kViewAllCities = 3;

  std::uint8_t ViewMode = kViewOwnCity;
  bool RegionFlag = false;
  // The cities of the map in table order (city numbers).
  std::vector<std::uint8_t> CityTable;
  // The regions, each a list of city numbers in the region list's order.
  std::vector<std::vector<std::uint8_t>> Regions;

  // The region list holding a city, or null when the city lies in no region.
  const std::vector<std::uint8_t>* RegionOfCity(int city) const;

  // Mouse moves while the world map is visible.
  virtual void OnMouseMove(int shift, int x, int y) {}
  // The arrow keys scroll the view by kScrollStep pixels.
  void DoKeyDown(std::uint16_t& key, int shift) override;
  // Creates the world map (registered with the window manager) when it does not exist yet.
  static void OpenNew();
  // Frees the world map that OpenNew made, if any, and clears the global when it held it.
  static void FreeOpened();
  // Back to the own city's view at the origin.
  void ResetView();

  static constexpr int kScrollStep = 16;
  int ViewX = 0;
  int ViewY = 0;

  // Either flag: presses on the world map are ignored. The second also locks every key.
  std::uint8_t Busy = 0;
  std::uint8_t KeyLock = 0;
  std::uint8_t PickMode = 0;
  // The travel-charm mode of the world map (1 and 2 travel by charm, 0 none) and its closing mark.
  std::uint8_t TravelPickMode = 0;
  std::uint8_t Closing = 0;
  // Closes the world map's function and edit dialogs and lets windows take input again.
  void CloseSubForms();
  // The marker images over the map picture: own position, the nation's capital, the respawn point.
  struct Marker {
    bool Visible = false;
    int X = 0, Y = 0, Width = 0, Height = 0;
  };
  static constexpr int kOwnMarker = 0, kCapitalMarker = 1, kRespawnMarker = 2;
  std::array<Marker, 3> Markers{};
  // When the own marker was last placed; its blink runs from there.
  std::uint32_t OwnMarkerStamp = 0;
};

// Null until the world map is created.
extern TB_BigMap* g_BigMap;

}  // namespace qel
