#include "handlers/world_handlers.h"

#include "handlers/msg_rcv_ctrl.h"
#include "net/msg_fields.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {

namespace {

// Marriage (code 76): sub-codes 1 and 2 carry the record after their second byte.
void RcvMarriage(std::string& payload) {
  if (!g_Role) return;
  const int sub = Msg_ReadByte(payload);
  if (sub != 1 && sub != 2) return;
  Msg_ReadByte(payload);
  g_Role->ReadMarriage(payload);
}

// The sides of an event map (code 60).
void RcvManSide(std::string& payload) {
  if (g_ManManager) g_ManManager->ApplySideList(payload);
}

// The work tally (code 49): kind 1 remembers a character number, the last ten kept.
void RcvWorkTally(std::string& payload) {
  if (Msg_ReadByte(payload) != 1) return;
  const std::uint32_t number = static_cast<std::uint32_t>(Msg_ReadLong(payload));
  if (g_ManOwn) g_ManOwn->AddRecentNumber(number);
}

}  // namespace

void InstallWorldHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(49, RcvWorkTally);
  ctrl.SetHandler(60, RcvManSide);
  ctrl.SetHandler(76, RcvMarriage);
}

}  // namespace qel
