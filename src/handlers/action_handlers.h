#pragma once
// Actions and hits (code 8): attacks, hits with new hit points, misses, stops, skill actions and
// area hits of characters, NPCs and generals.

namespace qel {

class Tcs_MsgRcvCtrl;

void InstallActionHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
