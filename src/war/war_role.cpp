#include "war/war_role.h"

#include "net/net_message.h"
#include "ui/cursor.h"

namespace qel {

void Tcs_WarCtrl::SendHotkeyWarRequest() {
  TNetMessage(101, 3).Byte(7).Byte(1).Send();
  if (g_Cursor) g_Cursor->SetShape(1);
}

void Tcs_WarCtrl::SendHotkeyBattleRequest() { TNetMessage(103, 3).Byte(1).Send(); }

}  // namespace qel
