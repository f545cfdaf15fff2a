#include "handlers/event_handlers.h"

#include <cstdint>
#include <string>

#include "events/event_manager.h"
#include "common/errors.h"
#include "handlers/event_results.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/msg_fields.h"
#include "panels/npc_message_form.h"
#include "world/role.h"

namespace qel {

namespace {

// Code 30: a byte not used, the event row (u16, low byte first), the step's ordinal and the
// server's answer. A shorter payload changes nothing.
void RcvEventValue(std::string& payload) {
  if (payload.size() < 5 || !g_EventManager) return;
  auto byte = [&payload](std::size_t i) { return static_cast<std::uint8_t>(payload[i]); };
  const auto row = static_cast<std::uint16_t>(byte(1) | byte(2) << 8);
  g_EventManager->OnStepAnswer(row, byte(3), byte(4));
}

// Code 45: an event text by number, shown by kind as a rumour, a notice or prompt-line pieces.
void RcvEventNpc(std::string& payload) {
  if (Msg_ReadByte(payload) != 1) return;
  const std::int32_t number = Msg_ReadLong(payload);
  if (number < 0) throw RangeError("negative event text number");
  const int kind = Msg_ReadByte(payload);
  const std::string text = g_EventManager ? g_EventManager->GetText(number, 2) : std::string();
  const auto rumour = [&text](int k) {
    if (g_NpcMessageForm) g_NpcMessageForm->AddRumour(text, k);
  };
  const auto notice = [&text] {
    if (!(g_Role && g_Role->State == 16)) Rcv_Notice(text, 4000);
  };
  // By byte count: at most three pieces of 36 bytes.
  const auto pieces = [&text] {
    for (std::size_t at = 0; at < text.size() && at < 108; at += 36) Rcv_Prompt(text.substr(at, 36));
  };
  switch (kind) {
    case 1: case 2: rumour(kind); return;
    case 3: notice(); return;
    case 4: rumour(1); notice(); return;
    case 5: pieces(); return;
    case 6: rumour(1); pieces(); return;
    default: return;
  }
}

}  // namespace

void InstallEventHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(30, RcvEventValue);
  ctrl.SetHandler(45, RcvEventNpc);
  InstallTitlesAndEvents(ctrl);
  InstallEventResults(ctrl);
}

}  // namespace qel
