#include "shell/engine_hooks.h"

namespace qel {

void EngineHooks_InstallMedia() {}

}  // namespace qel
