#pragma once
// The skill-effect message (code 62): auras, area spells, the slow state, morality values, the
// five magic states with their requests, NPC displacement and the nine warrior skills.
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

void RcvSkillEffect(std::string& payload);
void InstallSkillEffectHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
