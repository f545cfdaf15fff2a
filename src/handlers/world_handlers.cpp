#include "handlers/world_handlers.h"

#include "handlers/msg_rcv_ctrl.h"
#include "net/msg_fields.h"
#include "world/man_manager.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace {

// Own status (code 6) by its sub-code.
void RcvOwnStatus(std::string& payload) {
  if (!g_Role) return;
  const int sub = Msg_ReadByte(payload);
  switch (sub) {
    case 1:
      g_Role->ReadRecord(payload);
      break;
    case 2:
      if (g_ManManager) g_ManManager->ApplyAppearList(payload);
      break;
    case 4:
      g_Role->UpdateAttribute(payload);
      break;
    case 5: {
      // A man leaves the scene; the own number empties the whole table.
      const auto number = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      if (!g_ManManager) break;
      if (number == g_Role->CharNo) g_ManManager->ClearMen();
      else g_ManManager->RemoveMan(number);
      break;
    }
    case 6: {
      // A player leaves the game.
      const auto number = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      if (g_ManManager) g_ManManager->RemoveMan(number);
      if (g_PlayerManager) g_PlayerManager->RemovePlayer(number);
      break;
    }
    case 9:
      g_Role->ItemGained(payload);
      break;
    case 10:
      g_Role->ItemsConsumed(payload);
      break;
    case 15: {
      const int slot = Msg_ReadByte(payload);
      const std::uint16_t id = Msg_ReadWord(payload);
      const std::uint8_t hi = Msg_ReadByte(payload), lo = Msg_ReadByte(payload), flags = Msg_ReadByte(payload);
      g_Role->WearDownPiece(slot, id, hi, lo, flags);
      break;
    }
    case 25: {
      const std::uint16_t id = Msg_ReadWord(payload);
      const std::uint8_t lo = Msg_ReadByte(payload), flags = Msg_ReadByte(payload), hi = Msg_ReadByte(payload),
                         newHi = Msg_ReadByte(payload);
      g_Role->SetPieceBytes(id, lo, flags, hi, newHi);
      break;
    }
    default:
      break;
  }
}

// Marriage (code 76): sub-codes 1 and 2 carry the record after their second byte.
void RcvMarriage(std::string& payload) {
  if (!g_Role) return;
  const int sub = Msg_ReadByte(payload);
  if (sub != 1 && sub != 2) return;
  Msg_ReadByte(payload);
  g_Role->ReadMarriage(payload);
}

}  // namespace

void InstallWorldHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(6, RcvOwnStatus);
  ctrl.SetHandler(76, RcvMarriage);
}

}  // namespace qel
