#include "shell/scene_ctrl.h"

#include "media/custom_dx_draw.h"
#include "net/commute.h"
#include "shell/screenshot.h"

namespace qel {

Tcs_SceneCtrl* g_SceneCtrl = nullptr;

void Tcs_SceneCtrl::SaveScreenshot() {
  if (!g_DXDraw) return;
  Screenshot_Save(g_DXDraw->Surface(), g_Commute ? g_Commute->ServerAddress() : std::string());
}

}  // namespace qel
