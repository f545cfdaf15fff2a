// The game server's messages through the client's one dispatcher, with the handlers installed as
// the stage controller installs them. Each input builds a fresh client world (fuzz_client.h) and
// feeds it a sequence of (code, payload) messages, each under the per-message guard of the
// client's tick, with a tick after each. Exceptions of bad data are the expected outcome; nothing may crash,
// hang, read out of bounds or grow without bound.
//
// The game stage has the demo map's world (fuzz_client.h, GameWorld); with bit 5 of the mode byte
// the input starts on it as a client of the practice world does: the own record, the map entry,
// the characters and the monsters in view are received first; with bit 7 as well, the practice
// battle's opening follows (the war map, the armies, the day and the weather), on the demo map
// that the run keeps loaded as its battlefield.
//
// Input: one mode byte (bit 0 game stage, bit 1 the game link, bit 2 the prompt line and the notice
// box, bit 3 a login window that has failed three times, bit 4 the link connected, bit 5 the world
// entered, bit 6 questions answered Cancel first, bit 7 the battle begun; the whole byte seeds the random generator),
// then messages of a code byte (signed, so negative codes and codes above the table come too), a
// length byte and that many payload bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz_client.h"
#include "fuzz_coverage.h"
#include "handlers/msg_rcv_ctrl.h"

using namespace qel;

namespace {

// One input on a client world of its own; the input is credited with what its messages run (see
// fuzz_coverage.h), from the start state its mode byte chose.
void Run(fuzz::Process& process, const fuzz::GameWorld& game, fuzz::InputCoverage& coverage, const std::uint8_t* data,
         std::size_t size) {
  fuzz::World world(process, data[0]);
  Tcs_MsgRcvCtrl& dispatcher = world.stage->Dispatcher();
  const auto receive = [&](const std::vector<test::WorldMessage>& messages) {
    for (const test::WorldMessage& m : messages) {
      try {
        dispatcher.Dispatch(m.code, m.payload);
      } catch (const std::exception&) {
      }
    }
  };
  if ((data[0] & 0x21) == 0x21) {
    receive(game.entry);
    if (data[0] & 0x80) receive(game.warEntry);
  }
  fuzz::InputCoverage::Forget();
  std::size_t at = 1;
  while (at + 2 <= size) {
    const auto code = static_cast<std::int32_t>(static_cast<std::int8_t>(data[at]));
    const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
    std::string payload(reinterpret_cast<const char*>(data + at + 2), length);
    at += 2 + length;
    try {
      dispatcher.Dispatch(code, std::move(payload));
    } catch (const std::exception&) {
      // One message's failure ends only that message, as in the client's tick.
    }
    process.clock.now += 20;
    GameClock::Store();
    try {
      world.stage->Tick();
    } catch (const std::exception&) {
      // The game manager's guard of the tick.
    }
  }
  world.handler.DrawAll();
  world.ReportDigest();
  coverage.Keep();
}

// The part of the client world kept for the run.
struct RunWorld {
  fuzz::Process process;
  fuzz::GameWorld game;
  fuzz::InputCoverage coverage;
};
RunWorld& TheRunWorld() {
  static RunWorld world;
  return world;
}

}  // namespace

extern "C" void QelFuzz_MakeRunWorld() { TheRunWorld().process.TakeRunStart(); }

// Every input runs the whole client, some twenty thousand features. libFuzzer keeps each feature
// seen fewer times than its threshold (255) in a list of rare ones that it searches for every
// feature of every input: with this many features that search took a third of the run. A feature
// counts as rare below 8 sightings here; the rare features still steer the scheduler, and a run
// from the seeds reaches as much coverage in the same time (fuzz/README.md, Speed).
// An input that reaches functions no input reached before has libFuzzer name the first two of them
// (NEW_FUNC lines), each looked up in the debug information of the whole client by a second
// process the target waits for: a tenth of the processor of a run from the seeds, and on a loaded
// machine a third of its first minute or more. They are not printed here
// (-print_funcs=1 or more on the command line prints them again); what an input reached is still
// counted as before.
extern "C" const char* const* QelFuzz_DefaultOptions() {
  static const char* const options[] = {"-entropic_feature_frequency_threshold=8", "-print_funcs=0", nullptr};
  return options;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& [process, game, coverage] = TheRunWorld();
  if (size < 1) return 0;
  process.StartInput(data[0]);
  Run(process, game, coverage, data, size);
  // What the input's world left among the map's movers goes now, so the next input starts as the
  // first did (and the input frees what it made).
  game.Reset();
  process.EndInput();
  coverage.PutBack();
  return 0;
}
