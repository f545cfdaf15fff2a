#include "world/suite.h"

#include "net/msg_sender.h"
#include "ui/menu_handler.h"
#include "world/fresh_manager.h"

namespace qel {

Tcs_Suite::~Tcs_Suite() {
  if (g_FreshManager) g_FreshManager->ForgetObject(this);
}

void Tcs_Suite::OnLeftPress() {
  if (g_MenuHandler) g_MenuHandler->PendingContact = this;
}

void Tcs_Suite::ReportLoiterer() {
  if (Kind == 8 && g_MsgSender) g_MsgSender->SendGeneralValue(9, Code);
}

}  // namespace qel
