#include "shell/scene_ctrl.h"

namespace qel {

Tcs_SceneCtrl* g_SceneCtrl = nullptr;

}  // namespace qel
