#include "world/map_rules.h"

#include "shell/scene_ctrl.h"

namespace qel {

bool Map_AllowsSpecialRide() { return g_SceneCtrl != nullptr && g_SceneCtrl->SpecialRideAllowed; }

}  // namespace qel
