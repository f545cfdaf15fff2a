#pragma once
// The view origin of the current map: the map pixel at the screen's top-left corner.
#include "shell/scene_ctrl.h"

namespace qel {

struct MapViewPoint {
  int x = 0;
  int y = 0;
};

// (0, 0) outside a scene.
inline MapViewPoint MapView_Origin() {
  if (!g_SceneCtrl) return {};
  return {g_SceneCtrl->ViewX, g_SceneCtrl->ViewY};
}

}  // namespace qel
