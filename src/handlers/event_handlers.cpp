#include "handlers/event_handlers.h"

#include <cstdint>
#include <string>

#include "events/event_manager.h"
#include "handlers/event_results.h"
#include "handlers/msg_rcv_ctrl.h"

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

}  // namespace

void InstallEventHandlers(Tcs_MsgRcvCtrl& ctrl) {
  ctrl.SetHandler(30, RcvEventValue);
  InstallTitlesAndEvents(ctrl);
  InstallEventResults(ctrl);
}

}  // namespace qel
