#pragma once
// The handlers of the event engine's messages: the answer to a reported event step (code 30).
namespace qel {

class Tcs_MsgRcvCtrl;

void InstallEventHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
