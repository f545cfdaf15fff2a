#pragma once
// The answers of the player trade (code 10), the NPC shop (code 15) and the money house (code 16).
namespace qel {

class Tcs_MsgRcvCtrl;

void InstallTradeHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
