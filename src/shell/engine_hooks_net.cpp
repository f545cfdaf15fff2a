#include "shell/engine_hooks.h"

namespace qel {

void EngineHooks_InstallNet() {}

}  // namespace qel
