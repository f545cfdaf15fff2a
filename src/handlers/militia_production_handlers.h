#pragma once
// The militia's production answers (code 71): the materiel orders, their fabrication, the finished
// materiel and its changes.
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

void InstallMilitiaProductionHandlers(Tcs_MsgRcvCtrl& ctrl);

// The materiel kinds of code 71 (1 to 5, 7, 11, 13 and 14), with the kind byte already taken; false
// for a kind it does not read.
bool Rcv_MaterielAnswer(int kind, std::string& payload);

}  // namespace qel
