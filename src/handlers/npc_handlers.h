#pragma once
// The NPC and combat messages: codes 50 (the NPCs of the map), 51 (chases and targets), 52 (attack
// starts), 53 (spell results), 54 (special skills) and 55 (deaths and departures).

namespace qel {

class Tcs_MsgRcvCtrl;

void InstallNpcHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
