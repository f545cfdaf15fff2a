#include "panels/skin_reload.h"

#include "panels/hpmpsp_strip.h"
#include "panels/main_ctrl_handle.h"
#include "panels/my_status_form.h"

namespace qel {

void Panels_ReloadSkin() {
  // The other panels join here as they are built.
  if (g_MainCtrlHandle) g_MainCtrlHandle->ReloadPictures();
  if (g_HPMPSP_Strip) g_HPMPSP_Strip->ReloadPictures();
  if (g_MyStatusForm) g_MyStatusForm->ReloadPictures();
}

}  // namespace qel
