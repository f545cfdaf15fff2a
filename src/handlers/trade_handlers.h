#pragma once
// The answers of the player trade (code 10), the NPC shop (code 15), the money house (code 16),
// the post station (code 17) and the collection cabinet (code 78).
namespace qel {

class Tcs_MsgRcvCtrl;

void InstallTradeHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
