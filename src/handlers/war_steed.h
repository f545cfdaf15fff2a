#pragma once
// The war-steed message (code 75): the own steed's record and its single-field updates, other
// characters' steeds, the claim list, mounting and dismounting, the results of the steed requests,
// the steed's skills and fights, and the saddlebag.
#include <cstdint>
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

struct TWarSteedRcv {
  static void RcvWarSteed(std::string& payload);
  // The own steed went: the status icons of its lasting skills go, the record empties, and the
  // steed's pages close.
  static void ClearOwnSteed();
};

// The steed's timed states (op 1 start, 2 end, 3 clear all), kept by the game stage, which
// installs this at start-up; unset, nothing is kept.
inline void (*WarSteed_StateUpdate)(int op, int kind) = nullptr;
inline void WarSteed_State(int op, int kind) {
  if (WarSteed_StateUpdate) WarSteed_StateUpdate(op, kind);
}

// The parts of the message in their own files: the skills and fights (groups 1 and 6) and the
// saddlebag (group 7).
void WarSteed_SkillsAndFights(int group, int sub, std::string& payload);
void WarSteed_Saddlebag(int sub, std::string& payload);
// What a combat skill (kind, skill 1..6) does, shown after its name; empty for most.
std::string SR_CombatEffectText(int kind, int n);
// The status icon of a lasting steed skill.
int SteedSkill_Icon(int skill);

void InstallWarSteedHandlers(Tcs_MsgRcvCtrl& dispatcher);

}  // namespace qel
