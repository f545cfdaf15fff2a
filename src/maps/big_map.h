#pragma once
// The world map window: a 1,600 x 1,200 picture of the realm in a 1,200 x 900 window that moves
// under the screen to scroll (left within -400..400, top within -300..300), with the places of the
// realm, the banners of the cities' owners, the own position and the player's marks.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "maps/map_marks.h"
#include "ui/form.h"

namespace qel {

struct TBigMapPlace {
  std::uint16_t Map;        // the city's map number (city x 100)
  const char* Name;
  int SpotX, SpotY;         // the spot's top-left corner (94 x 57)
  int LabelX, LabelY;       // the name label's
  const char* SpotPicture;
  std::uint8_t Kind;
};
inline constexpr int kBigMapPlaces = 39;
extern const std::array<TBigMapPlace, kBigMapPlaces> BigMapPlaces;

// The owner militia of every city 1..43 (entry = city - 1) and where its banner stands.
struct TCityOwnerSlot {
  std::uint16_t Owner = 0;  // 0 none, 1..800 a banner of the banner table
  std::uint16_t City = 0;
  std::int32_t X = 0, Y = 0;
};
inline constexpr int kOwnerCities = 43;
extern std::array<TCityOwnerSlot, kOwnerCities> CityOwnerSlots;
extern std::array<std::string, kOwnerCities> CityOwnerNames;
inline bool CityOwnerSlotsFilled = false;
inline bool CityOwnerNamesRequested = false;
// Server code 12 sub-code 64: the owner of each city 1..43 while the payload lasts.
void BigMap_SetCityOwners(std::string payload);
// Server code 12 sub-code 71: records of owner, name length, name.
void BigMap_SetOwnerNames(std::string payload);

// A window of the window manager: it takes presses, wheel and key locks through the routing.
class TB_BigMap : public Twb_Form {
 public:
  static constexpr std::uint8_t kViewOwnCity = 1;
  static constexpr std::uint8_t kViewRegion = 2;
  static constexpr std::uint8_t kViewAllCities = 3;

  TB_BigMap();

  std::uint8_t ViewMode = kViewOwnCity;
  bool RegionFlag = false;
  // The cities of the map in table order (city numbers).
  std::vector<std::uint8_t> CityTable;
  // The regions, each a list of city numbers in the region list's order.
  std::vector<std::vector<std::uint8_t>> Regions;

  // The region list holding a city, or null when the city lies in no region.
  const std::vector<std::uint8_t>* RegionOfCity(int city) const;

  // The frame step: edge scrolling, the picture, places, banners, markers, marks and hints.
  void Update(Twb_MenuHandler& handler) override;
  // Left press: a mark under the mouse is taken up; the press point starts a view drag.
  void DoLeftButtonDown(int shift, int x, int y) override;
  // Left release: a dragged mark is put down (and saved); the view drag ends.
  void DoLeftButtonUp(int shift, int x, int y) override;
  // Right press: the mark menu over a mark, else the point menu.
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;
  // Mouse moves while the world map is visible drag the view.
  virtual void OnMouseMove(int shift, int x, int y) { DragView(x, y); }
  void DragView(int x, int y);
  // The arrow keys move the window by kScrollStep pixels, within its scroll range; nothing while
  // a text box has the focus.
  void DoKeyDown(std::uint16_t& key, int shift) override;
  static bool TypingInMemo();
  // Creates the world map (registered with the window manager and as an overlay window) when it
  // does not exist yet.
  static void OpenNew();
  // Frees the world map that OpenNew made, if any, and clears the global when it held it.
  static void FreeOpened();
  // Back to the own city's view at the origin.
  void ResetView();

  static constexpr int kScrollStep = 30;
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

  // --- the marks ---
  // Reads the own character's marks file; a file cut short or damaged is left alone and named
  // in a notice, the list staying empty.
  void LoadMarks();
  // Rewrites the marks file whole (atomically); an empty list gives an empty file.
  void SaveMarks();
  void AddMark(const TMapMarkRec& mark);
  void DeleteMark(int n);
  // The first mark (in list order) whose rectangle holds a window point, or -1.
  int MarkAt(int x, int y) const;
  std::vector<TMapMarkRec> Marks;
  std::uint8_t MarkDragging = 0;
  int SelectedMark = -1;
  int GrabX = 0, GrabY = 0;
  // Where the last right press on open ground was, in window coordinates: a new mark goes there.
  int ClickedX = 0, ClickedY = 0;
  std::uint32_t MarkStamp = 0;

  // The view drag: the press and release points (screen) and the window's place at the press.
  int PressX = 0, PressY = 0, ReleaseX = 0, ReleaseY = 0;
  int PressLeft = 0, PressTop = 0;

 private:
  void DrawPlaces();
  void DrawMarks(Twb_MenuHandler& handler);
  void DrawHints(Twb_MenuHandler& handler);
  std::array<int, 7> piecePics_{};
  std::array<int, 3> markerPics_{};
  std::array<int, 6> markPics_{};
  std::array<int, 4> arrowPics_{};
  int closePic_ = -1;
};

// Null until the world map is created.
extern TB_BigMap* g_BigMap;

}  // namespace qel
