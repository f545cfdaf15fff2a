#include "shell/game_sets.h"

namespace qel {

Tcs_GameSets* g_GameSets = nullptr;

}  // namespace qel
