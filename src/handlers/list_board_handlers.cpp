#include "handlers/list_board_handlers.h"

#include "handlers/msg_rcv_ctrl.h"
#include "nation/list_board_form.h"
#include "net/msg_fields.h"

namespace qel {
namespace list_board_handlers {
namespace {

// Kind 15 is the generals of a city; kinds 13, 14 and 16 reach the board as 15, 16 and 99.
void Rcv_ListBoard(std::string& payload) {
  if (payload.empty()) return;
  const int kind = static_cast<std::uint8_t>(payload[0]);
  // A city's generals let their information be shown, whether or not the board is made.
  if (kind == 15) GeneralsInfoLevel = 1;
  if (!g_ListBoardForm) return;
  if (kind == 15) {
    GeneralsLabelMode = 1;
    payload.erase(0, 1);
    g_ListBoardForm->ShowCityGenerals(payload, false);
    return;
  }
  if (kind == 13) payload[0] = 15;
  if (kind == 14) payload[0] = 16;
  if (kind == 16) payload[0] = static_cast<char>(99);
  g_ListBoardForm->ReceiveList(payload);
}

}  // namespace
}  // namespace list_board_handlers

void InstallListBoardHandlers(Tcs_MsgRcvCtrl& ctrl) { ctrl.SetHandler(38, list_board_handlers::Rcv_ListBoard); }

}  // namespace qel
