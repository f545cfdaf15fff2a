#pragma once
// The handlers of the world model's messages: marriage (code 76).
namespace qel {

class Tcs_MsgRcvCtrl;

void InstallWorldHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
