#include "world/npc.h"

#include "ui/menu_handler.h"

namespace qel {

void Tcs_Npc::OnLeftPress() {
  if (g_MenuHandler) g_MenuHandler->PendingContact = this;
}

}  // namespace qel
