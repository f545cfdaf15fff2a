#pragma once
// The pet message (code 35): the own pet's record and its changes, the pet services' lists and
// answers, other characters' pets beside them, and the horse ranch's answers.
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

void RcvPets(std::string& payload);
void InstallPetHandlers(Tcs_MsgRcvCtrl& dispatcher);

}  // namespace qel
