#pragma once
// Code 104 beyond the faction data: merging two militias, alliances between factions, members
// joining or leaving with their troops, city lords and militia chiefs appointed, independence
// from a legion, a legion expelled, and the warnings about a militia's survival.
#include <string>

namespace qel {

// A kind 2..12 of code 104 with the payload after the kind byte.
void Rcv_MilitiaMergeAnswers(int kind, std::string& payload);

}  // namespace qel
