#include "panels/item_form2.h"

#include "ui/menu_handler.h"
#include "ui/weapon_info_form.h"

namespace qel {

int Tk_ItemForm2::ActiveWeaponSet() const {
  for (int i = 0; i < kWeaponSets; ++i)
    if (WeaponSetActive[static_cast<std::size_t>(i)]) return i + 1;
  return 0;
}

void Tk_ItemForm2::SummaryEnter() {
  if (!g_WeaponInfoForm || !g_MenuHandler || g_MenuHandler->DraggedIcon) return;
  Ti_WeaponInfoForm& info = *g_WeaponInfoForm;
  info.Left = Left + Width - info.Width;
  info.Top = Top + info.Height / 2;
  info.SetVisible(true);
  g_MenuHandler->SetFocus(&info, false);
}

void Tk_ItemForm2::SummaryLeave() {
  if (g_WeaponInfoForm && g_MenuHandler) g_MenuHandler->QueueHide(g_WeaponInfoForm);
}

}  // namespace qel
