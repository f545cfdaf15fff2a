// Every fuzz target runs the client's code with the game's hooks into the engine installed, as the
// client installs them at start-up.
#include "shell/engine_hooks.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  qel::EngineHooks_Install();
  return 0;
}
