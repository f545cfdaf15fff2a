/*
 * Closes both steed-restore windows only while SRResetOpen is set, and clears that flag last, even
 * if neither form was showing.
 */
#include "shell/mount_menus.h"

#include "gameui/modal_menu_form.h"
#include "pets/sr_main_forms.h"
#include "ui/menu_handler.h"

namespace qel {

void Ui_CloseMountMenus() {
  if (!SRResetOpen) return;
  if (g_SRResetForm && g_SRResetForm->Visible) g_SRResetForm->SetVisible(false);
  if (g_ModalMenuForm && g_ModalMenuForm->Visible && g_ModalMenuForm->Mode == 25)
    g_ModalMenuForm->SetVisible(false);
  SRResetOpen = 0;
}

}  // namespace qel
