#pragma once
// The alliance-war messages (code 107): the challenges' answers, the public notices of challenges
// and results, the refusals of fighting and watching, and the running battle's sides and defeats.
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

void InstallAllianceWarHandlers(Tcs_MsgRcvCtrl& ctrl);
// The whole message (group byte first).
void Rcv_AllianceWar(std::string& payload);

}  // namespace qel
