#pragma once
// The scene controller: the kind of the running scene and the rules of the current map.
#include <cstdint>

#include "common/object.h"

namespace qel {

class Tcs_SceneCtrl : public TObject {
 public:
  static constexpr std::uint8_t kSceneMiniGame = 5;
  static constexpr std::uint8_t kSceneInterior = 6;
  static constexpr std::uint8_t kSceneWindowMoves = 7;
  static constexpr std::uint8_t kSceneWar = 10;

  std::uint8_t SceneType = 0;
  // Attributes of the current map, set when a map is entered.
  bool PlayersAttackable = false;
  bool NpcsAttackable = false;

  bool CanAttackPlayers() const { return PlayersAttackable; }
  bool CanAttackNpcs() const { return NpcsAttackable; }

  // Mouse events on open ground, handed to the active scene.
  virtual void OnLeftPress(int shift, int x, int y) {}
  virtual void OnRightPress(int shift, int x, int y) {}
  virtual void OnLeftRelease(int shift, int x, int y) {}
  virtual void OnRightRelease(int shift, int x, int y) {}
  virtual void OnMouseMove(int shift, int x, int y) {}
  virtual void OnClick() {}
  virtual void OnDblClick() {}
  // Saves the back surface as "Bmp" + the first free number 10001..99999 + ".bmp" in the
  // program folder, with the date, the time and the server address printed on it.
  virtual void SaveScreenshot();

  // The view origin of the current map in map pixels (the screen's top-left corner).
  int ViewX = 0;
  int ViewY = 0;
};

// Null outside a scene.
extern Tcs_SceneCtrl* g_SceneCtrl;

}  // namespace qel
