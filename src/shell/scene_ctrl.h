#pragma once
// The scene controller: what kind of scene the current map is. From the map number it derives the
// scene type; from the type and a few lists of map numbers it answers whether players and NPCs may
// be attacked, decides the light level (day and night from the game clock, fixed light in
// interiors, a one-frame flash), routes the game stage's frame step, drawing and mouse events to
// the map, the mini-game, the betting table or the war map, keeps the pending map-layer variants
// and saves screenshots. Created when the game stage is entered.
#include <array>
#include <cstdint>

#include "common/object.h"

namespace qel {

class Tcs_SceneCtrl : public TObject {
 public:
  static constexpr std::uint8_t kSceneMiniGame = 5;
  static constexpr std::uint8_t kSceneInterior = 6;
  static constexpr std::uint8_t kSceneWindowMoves = 7;
  static constexpr std::uint8_t kSceneWar = 10;

  Tcs_SceneCtrl() { Reset(); }

  void Reset();
  // Scene type and ground-layer flag from a map number (before the map file is loaded).
  void SetSceneFromMap(std::int32_t mapNumber);
  bool CanAttackPlayers() const;
  bool CanAttackNpcs() const;

  // Daylight from the game clock's month, double-hour and quarter (the clock message's bytes).
  void UpdateDarkness();
  void UpdateWeatherLight();
  void ApplySubSceneLight();
  void SetNightFloor(std::uint8_t steedLevel);
  // A one-frame light level (lightning).
  void FlashLight(std::int32_t level);
  // Fills the light picture with the level (raised to the night-sight floor where it applies).
  void ApplyLight(std::int32_t level);
  void ApplyCurrentLight();

  // The frame step and the draw of the game stage, by scene type.
  void Tick();
  void Draw();
  void Leave() {}

  // Mouse events on open ground (no control or map object took them). Overridable for tests of
  // the window manager's routing.
  virtual void LeftButtonDown(int buttons, int x, int y);
  virtual void RightButtonDown(int buttons, int x, int y);
  virtual void LeftButtonUp(int buttons, int x, int y);
  virtual void RightButtonUp(int buttons, int x, int y);
  virtual void MouseMove(int buttons, int x, int y);
  virtual void Click();
  virtual void DoubleClick();
  void CancelMouseWalk();

  // Layer 1 ground (variants 0..6), 2 objects (1..10); mode 0 at once, 1 kept for the next map
  // entry, 3 applies the kept ones.
  void SetMapVariant(int layer, int variant, int mode);
  bool HasPendingVariant(int layer) const;

  // Saves the back surface as "Bmp" + the first free number 10001..99999 + ".bmp" in the
  // program folder, with the date, the time and the server address printed on it.
  virtual void SaveScreenshot();

  // Day light level by month (1..12), double-hour and quarter (1..12, 1..8); 0 outside.
  static std::int32_t DaylightLevel(int month, int hour, int quarter);
  static std::int32_t WeatherDaylightLevel(int hour, int quarter);

  std::int32_t SavedLightLevel = 64;
  std::int32_t LightLevel = 64;
  bool FlashPending = false;
  std::uint8_t SceneType = 0;
  std::uint8_t SavedSceneType = 0;
  bool MouseWalk = false;
  std::array<bool, 3> PendingVariantFlag{};
  std::array<std::uint8_t, 3> PendingVariant{};
  std::int32_t NightFloor = 20;
  std::uint32_t Ambient = 0;
  bool DrawsGroundLayer = true;
  // The light level last applied (what the light picture was filled with).
  std::int32_t AppliedLight = 64;
  // The war map's light byte (kept by the war controller once it joins).
  std::uint8_t WarLight = 64;

  // Whether war steeds may be called on the current map (set with the map entry).
  bool SpecialRideAllowed = false;

 private:
  // The map number the rules look at: the map control's, or the one last given to the scene.
  std::int32_t RuleMap() const;
  std::int32_t sceneMap_ = 0;
};

// Null outside the game stage.
extern Tcs_SceneCtrl* g_SceneCtrl;

// The type of the scene shown; 0 while there is no scene controller.
inline std::uint8_t CurrentSceneType() { return g_SceneCtrl ? g_SceneCtrl->SceneType : 0; }

}  // namespace qel
