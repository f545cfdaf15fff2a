#pragma once
#include <string>

// The answers of the player trade (code 10), the NPC shop (code 15), the money house (code 16),
// the post station (code 17), the pet trade (code 28), the paid entries (code 48) and the
// collection cabinet (code 78).
namespace qel {

class Tcs_MsgRcvCtrl;
class TPetTradeHandle;

void InstallTradeHandlers(Tcs_MsgRcvCtrl& ctrl);

// Code 12 sub-codes 33 and 86 (the payload after the sub-code) while a store transfer window is
// up; false when the answer is not the transfer window's.
bool Rcv_MilitiaStores(int sub, std::string& payload);

// One message of a pet or war-steed trade from its sub-code on (code 28; code 75 group 8), for the
// handler the message was given to.
void Rcv_AnimalTrade(TPetTradeHandle& handle, int sub, std::string& payload);

}  // namespace qel
