#include "handlers/world_handlers.h"

#include "common/errors.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/msg_sender.h"
#include "net/msg_fields.h"
#include "world/man_manager.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace {

// The requests that follow the first own record of the run: the event state, and the militia's
// merge state and members when the character belongs to one.
void SendStartOfGameRequests() {
  if (!g_MsgSender) return;
  g_MsgSender->SendEventQuery5(1, 1);
  if (g_Role->MilitiaNo != 0) {
    g_MsgSender->SendMergeCmd(1, 1);
    g_MsgSender->SendMilitiaQuery74();
  }
  g_MsgSender->SendMergeCmd(1, 2);
}

// Own status (code 6) by its sub-code.
void RcvOwnStatus(std::string& payload) {
  if (!g_Role) return;
  const int sub = Msg_ReadByte(payload);
  switch (sub) {
    case 1:
      g_Role->ReadRecord(payload);
      if (!FirstOwnRecordSeen) {
        FirstOwnRecordSeen = true;
        SendStartOfGameRequests();
      }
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
    case 26: {
      // Another player's position report.
      const std::int32_t number = Msg_ReadLong(payload);
      if (number < 0) throw RangeError("negative character number");
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      if (g_ManManager) g_ManManager->UpdateManPosition(static_cast<std::uint32_t>(number), x, y);
      break;
    }
    default:
      break;
  }
}

// The sides of an event map (code 60).
void RcvManSide(std::string& payload) {
  if (g_ManManager) g_ManManager->ApplySideList(payload);
}

// Walks and stops of men (code 7): sub-code 5 halts a man where he stands.
void RcvMove(std::string& payload) {
  const int sub = Msg_ReadByte(payload);
  if (sub == 5 && g_ManManager) g_ManManager->HaltMan(static_cast<std::uint32_t>(Msg_ReadLong(payload)));
}

// Map entry (code 14): map number, x, y, facing.
void RcvEnterMap(std::string& payload) {
  if (!g_Role) return;
  const std::uint16_t map = Msg_ReadWord(payload);
  const std::uint16_t x = Msg_ReadWord(payload);
  const std::uint16_t y = Msg_ReadWord(payload);
  const std::uint8_t facing = Msg_ReadByte(payload);
  RestRecoveryStep = 0;
  g_Role->EnterPlace(map, x, y, facing);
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
  ctrl.SetHandler(7, RcvMove);
  ctrl.SetHandler(14, RcvEnterMap);
  ctrl.SetHandler(60, RcvManSide);
  ctrl.SetHandler(76, RcvMarriage);
}

}  // namespace qel
