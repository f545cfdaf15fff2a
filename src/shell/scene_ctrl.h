#pragma once
// The scene controller: the kind of the running scene and the rules of the current map.
#include <cstdint>

namespace qel {

class Tcs_SceneCtrl {
 public:
  static constexpr std::uint8_t kSceneMiniGame = 5;
  static constexpr std::uint8_t kSceneInterior = 6;
  static constexpr std::uint8_t kSceneWar = 10;

  std::uint8_t SceneType = 0;
  // Attributes of the current map, set when a map is entered.
  bool PlayersAttackable = false;
  bool NpcsAttackable = false;
  bool SpecialRideAllowed = false;

  bool CanAttackPlayers() const { return PlayersAttackable; }
  bool CanAttackNpcs() const { return NpcsAttackable; }
};

// Null outside a scene.
extern Tcs_SceneCtrl* g_SceneCtrl;

}  // namespace qel
