// Every fuzz target runs the client's code with the game's hooks into the engine installed, as the
// client installs them at start-up. The walk reports take their second from the game clock, which
// the targets step, so that two runs of one input send the same bytes.
#include "common/game_clock.h"
#include "net/msg_sender.h"
#include "shell/engine_hooks.h"

// A target that keeps a world for the whole run makes it here, before the first input, so that
// the per-input time limit measures the first input's own work and not the world's making.
extern "C" __attribute__((weak)) void QelFuzz_MakeRunWorld();

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  qel::EngineHooks_Install();
  qel::sender::SetSecondSource([] { return static_cast<int>(qel::GameClock::Now() / 1000 % 60); });
  if (QelFuzz_MakeRunWorld) QelFuzz_MakeRunWorld();
  return 0;
}
