/*
 * Answers from the own character's role flags at each call, 0 without a role.
 */
#include "panels/own_commands.h"

#include "world/role.h"

namespace qel {

namespace {
bool OwnCommandFlag(int n) { return g_Role && g_Role->TestFlag(n); }
}  // namespace

int OwnCommands_Count() {
  int n = 0;
  while (n < 7 && OwnCommandFlag(n + 1)) ++n;
  return n;
}

int OwnCommands_Technique(int which) {
  // With flags 567 and 570 set, which 1 gives 985.
  for (int flag = 566; flag <= 574; ++flag)
    if (OwnCommandFlag(flag) && which-- == 0) return 981 + flag - 566;
  return 0;
}

}  // namespace qel
