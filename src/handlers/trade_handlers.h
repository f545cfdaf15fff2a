#pragma once
#include <string>

// The answers of the player trade (code 10), the NPC shop (code 15), the money house (code 16),
// the post station (code 17), the paid entries (code 48) and the collection cabinet (code 78).
namespace qel {

class Tcs_MsgRcvCtrl;

void InstallTradeHandlers(Tcs_MsgRcvCtrl& ctrl);

// Code 12 sub-codes 33 and 86 (the payload after the sub-code) while a store transfer window is
// up; false when the answer is not the transfer window's.
bool Rcv_MilitiaStores(int sub, std::string& payload);

}  // namespace qel
