// Every fuzz target runs the client's code with the game's hooks into the engine installed, as the
// client installs them at start-up. The walk reports take their second from the game clock, which
// the targets step, so that two runs of one input send the same bytes.
#include "common/game_clock.h"
#include "net/msg_sender.h"
#include "shell/engine_hooks.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  qel::EngineHooks_Install();
  qel::sender::SetSecondSource([] { return static_cast<int>(qel::GameClock::Now() / 1000 % 60); });
  return 0;
}
