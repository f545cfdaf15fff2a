#include "world/role.h"

namespace qel {

// The skill rules of the own character are entered here from the command codes; the
// rules themselves (costs, targets, the messages sent) belong to the world model's skill code.
void Tcs_Role::UseAttackSkill(int code) {}
void Tcs_Role::UseLevelSkill(int code) {}
void Tcs_Role::UseTechnique(int n) {}

}  // namespace qel
