#include "world/npc_manager.h"

namespace qel {

Tcs_NpcManager* g_NpcManager = nullptr;

}  // namespace qel
