#include "world/suite.h"

#include "net/msg_sender.h"
#include "world/npc_manager.h"
#include "ui/menu_handler.h"

namespace qel {

Tcs_Suite::~Tcs_Suite() {
  if (g_NpcManager) g_NpcManager->ForgetObject(this);
}

void Tcs_Suite::OnLeftPress() {
  if (g_MenuHandler) g_MenuHandler->PendingContact = this;
}

void Tcs_Suite::ReportLoiterer() {
  if (Kind == 8 && g_MsgSender) g_MsgSender->SendGeneralValue(9, Code);
}

}  // namespace qel
