// Every fuzz target runs the client's code with the game's hooks into the engine installed, as the
// client installs them at start-up. The walk reports take their second from the game clock, which
// the targets step, so that two runs of one input send the same bytes.
#include <vector>

#include "common/game_clock.h"
#include "net/msg_sender.h"
#include "shell/engine_hooks.h"

// A target that keeps a world for the whole run makes it here, before the first input, so that
// the per-input time limit measures the first input's own work and not the world's making.
extern "C" __attribute__((weak)) void QelFuzz_MakeRunWorld();

// A target may give libFuzzer options of its own, taken as if they stood first on the command line,
// so that an option given there still wins.
extern "C" __attribute__((weak)) const char* const* QelFuzz_DefaultOptions();

namespace {

void TakeDefaultOptions(int* argc, char*** argv) {
  if (!QelFuzz_DefaultOptions || !argc || !argv || *argc < 1) return;
  static std::vector<char*> args;
  args.assign(*argv, *argv + 1);
  for (const char* const* option = QelFuzz_DefaultOptions(); option && *option; ++option)
    args.push_back(const_cast<char*>(*option));
  args.insert(args.end(), *argv + 1, *argv + *argc);
  args.push_back(nullptr);
  *argc = static_cast<int>(args.size() - 1);
  *argv = args.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  TakeDefaultOptions(argc, argv);
  qel::EngineHooks_Install();
  qel::sender::SetSecondSource([] { return static_cast<int>(qel::GameClock::Now() / 1000 % 60); });
  if (QelFuzz_MakeRunWorld) QelFuzz_MakeRunWorld();
  return 0;
}
