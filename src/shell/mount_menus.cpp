#include "shell/mount_menus.h"

#include "gameui/modal_menu_form.h"
#include "pets/steed_restore.h"
#include "ui/menu_handler.h"

namespace qel {

void Ui_CloseMountMenus() {
  if (!SteedRestoreState.Busy) return;
  if (g_SRMainForm01 && g_SRMainForm01->ThirdPage && g_SRMainForm01->ThirdPage->Visible)
    g_SRMainForm01->ThirdPage->SetVisible(false);
  if (g_ModalMenuForm && g_ModalMenuForm->Visible && g_ModalMenuForm->Mode == 25)
    g_ModalMenuForm->SetVisible(false);
  SteedRestoreState.Busy = 0;
}

}  // namespace qel
