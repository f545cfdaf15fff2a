#include "world/suite.h"

#include "ui/menu_handler.h"

namespace qel {

void Tcs_Suite::OnLeftPress() {
  if (g_MenuHandler) g_MenuHandler->PendingContact = this;
}

}  // namespace qel
