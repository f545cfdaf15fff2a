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
  // The places run parallel to WorldMapCityNames (gamebase/text_tables.h), which names them.
  std::uint16_t Map;        // the city's map number (city x 100)
  int SpotX, SpotY;         // the spot's top-left corner (94 x 57)
  int LabelX, LabelY;       // the name label's
  const char* SpotPicture;
  std::uint8_t Kind;
};
inline constexpr int kBigMapPlaces = 39;
extern const std::array<TBigMapPlace, kBigMapPlaces> BigMapPlaces;

// The label point of city 1..43 on the world map (before the banner's offset); false for a city
// with no place there. The nation's city table places the owners' banners by it.
bool BigMap_CityLabel(int city, std::int32_t& x, std::int32_t& y);

// A window of the window manager: it takes presses, wheel and keys through the routing. Besides
// viewing it is the place picker of the travel items, the war-mount flight, the teleport request
// and the city commands.
class TB_BigMap : public Twb_Form {
 public:
  // View states.
  static constexpr std::uint8_t kViewing = 0, kPicking = 1, kTravelling = 2, kArrived = 3;
  // Pick modes: 0 travel item, 1 war-mount flight, 2 teleport request, 3, 5, 6, 7 city commands.
  static constexpr std::uint8_t kPickTravel = 0, kPickFlight = 1, kPickTeleport = 2;
  static constexpr std::uint32_t kWaitLimitMs = 80000;

  TB_BigMap();

  // The frame step, shown or not: the travel answer's time-out and the owner-name request; then,
  // shown, edge scrolling, the picture, places, banners, markers, marks, hints and arrows.
  void Update(Twb_MenuHandler& handler) override;
  // Left press: the close button, a highlighted place (picking), else (viewing) a mark under the
  // mouse is taken up and the press point starts a view drag.
  void DoLeftButtonDown(int shift, int x, int y) override;
  // Left release: a dragged mark is put down (and saved); the view drag ends.
  void DoLeftButtonUp(int shift, int x, int y) override;
  // Right press (viewing): the mark menu over a mark, else the point menu.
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
  // Creates the world map (registered with the window manager and as an overlay window) with the
  // own character's marks when it does not exist yet.
  static void OpenNew();
  // Creates the world map hidden and registered with the window manager (not as an overlay
  // window, and without its marks) when it does not exist yet.
  static void CreateRegistered();
  // Frees the world map that OpenNew or CreateRegistered made, if any, and clears the global when it held it.
  static void FreeOpened();
  // The world map found missing: any old one freed, a new one made, its marks read and shown.
  static void Recreate();
  // The markers placed and the view centred on the own one; the close button back, the inquiry
  // put away, viewing with pick mode 0, every spot hidden.
  void ResetView();
  // Shows the map in a view state and pick mode, with the ordinary windows put away.
  void OpenAs(std::uint8_t viewState, std::uint8_t pickMode);
  static void OpenForFlight();
  static void OpenForTeleport();
  static void OpenForPick(int mode);
  // The name labels coloured by their cities' laws.
  void MarkLawCities();
  // A place's spot pressed (picking): the travel request or the city command's pick.
  void PlaceClick(int place);
  // The server confirmed the own travel: the marker walks to the place.
  void StartTravel();
  // A locating item named the own character: the inquiry's box goes and the own figure takes the
  // locate mark.
  void LocateOwn();
  void StepTravel();
  // The banners of the cities' owners over their name labels.
  void PlaceBanners();
  // The markers of the own place and the camp follow the own map.
  void UpdateMarkers();
  // The question of the inquiry menu, sent for the cities of the inquiry's scope.
  void SendInquiry(int question);
  // The inquiry's answer under the places it names.
  void ShowInquiryResult();
  // Hidden, with the ordinary windows back: Esc, the close button, a hit while travelling.
  void Hide();

  static constexpr int kScrollStep = 30;

  bool CloseShown = true;
  // The close button shows its pressed frame for 300 ms; then the map hides.
  bool ClosePressed = false;
  std::uint32_t ClosePressStamp = 0;
  std::uint8_t ViewState = kViewing;
  std::uint8_t PickMode = kPickTravel;
  // A travel request was sent and its answer is awaited: every key is ignored.
  std::uint8_t Waiting = 0;
  std::uint32_t LastTravelRequest = 0;
  // Closes the world map's point menu, mark menu and mark editor and lets the ordinary windows
  // draw again; the inquiry is put away. The window stays as it is.
  void CloseSubForms();
  // The marker images over the map picture: own position, the nation's capital, the respawn point.
  struct Marker {
    bool Visible = false;
    int X = 0, Y = 0, Width = 0, Height = 0;
  };
  static constexpr int kOwnMarker = 0, kCapitalMarker = 1, kRespawnMarker = 2;
  std::array<Marker, 3> Markers{};
  // The visible marker under a screen point (within its bounds), or -1; its hint.
  int MarkerAt(int mx, int my) const;
  static const char* MarkerHint(int marker);
  // When the own marker was last placed; its blink runs from there.
  std::uint32_t OwnMarkerStamp = 0;

  // --- places and travel ---
  std::array<bool, kBigMapPlaces> SpotShown{};
  std::array<std::uint16_t, kBigMapPlaces> LabelColours{};
  // Where a name label stands now: moved aside while its spot is shown.
  std::array<int, 2> LabelPoint(int place) const;
  int TravelStartX = 0, TravelStartY = 0, TravelTargetX = 0, TravelTargetY = 0;
  std::uint32_t TravelStartTime = 0;
  std::uint8_t TravelSpeed = 15;  // pixels a second
  int TravelDistance = 0, TravelDX = 0, TravelDY = 0;

  // --- the inquiry ---
  std::vector<int> InquiryPics;
  std::vector<std::uint8_t> InquiryPlaces;
  std::vector<std::string> InquiryTexts;
  std::uint8_t InquiryScope = 0;  // 1 the own city, 2 and its neighbours, 3 every place
  bool InquiryShown = false;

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
  void DrawInquiry(Twb_MenuHandler& handler);
  void HighlightSpots(int mx, int my);
  std::array<int, 7> piecePics_{};
  std::array<int, 3> markerPics_{};
  std::array<int, 6> markPics_{};
  std::array<int, 4> arrowPics_{};
  std::array<int, 3> spotPics_{};
  int closePic_ = -1;
};

// Null until the world map is created.
extern TB_BigMap* g_BigMap;

}  // namespace qel
