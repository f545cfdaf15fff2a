#pragma once
// The handlers of the world model's messages: own status (code 6) and marriage (code 76).
namespace qel {

class Tcs_MsgRcvCtrl;

void InstallWorldHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
