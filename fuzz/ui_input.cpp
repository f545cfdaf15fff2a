// The window framework's input routing in the login stage: arbitrary sequences of key, text, mouse,
// wheel, focus and quit events through the platform's input adapter and the input binding to the
// window manager and the server list, login and dialog windows, with the stage's tick after every event
// and a drawn frame after every fourth. Nothing may crash, hang or grow without
// bound.
//
// Input: one mode byte as in server_messages (fuzz_client.h), then events of four bytes: kind,
// then three argument bytes (key code, modifiers and repeat; button and position; wheel notches;
// two bytes of typed text).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz_client.h"
#include "fuzz_coverage.h"
#include "platform/input.h"
#include "shell/input_binding.h"

using namespace qel;

namespace {

RawInput Decode(const std::uint8_t* e, std::uint32_t timeMs) {
  RawInput in;
  in.timeMs = timeMs;
  switch (e[0] % 9) {
    case 0: in.kind = RawInput::Kind::KeyDown; break;
    case 1: in.kind = RawInput::Kind::KeyUp; break;
    case 2: in.kind = RawInput::Kind::Text; break;
    case 3: in.kind = RawInput::Kind::MouseDown; break;
    case 4: in.kind = RawInput::Kind::MouseUp; break;
    case 5: in.kind = RawInput::Kind::MouseMove; break;
    case 6: in.kind = RawInput::Kind::Wheel; break;
    case 7: in.kind = RawInput::Kind::FocusLost; break;
    default: in.kind = RawInput::Kind::Quit; break;
  }
  // Now and then a key code beyond the byte range the adapter's table makes.
  in.vk = static_cast<std::uint16_t>((e[2] & 16) != 0 ? e[1] | e[3] << 8 : e[1]);
  in.mods = e[2] & 7;
  in.repeat = (e[2] & 8) != 0;
  in.button = e[1] % 3;
  // Positions reach past every edge of the 800 x 600 screen.
  in.x = e[2] * 4 - 100;
  in.y = e[3] * 3 - 80;
  in.wheelNotches = static_cast<std::int8_t>(e[3]);
  in.textUtf8.assign({static_cast<char>(e[1]), static_cast<char>(e[3])});
  if (e[3] < 0x80) in.textUtf8.resize(1);
  return in;
}

// The frame's steps under the game manager's guards.
void Frame(Twb_MenuHandler& handler) {
  try {
    handler.HoverStep();
  } catch (const std::exception&) {
    handler.PrevUnderMouse = handler.UnderMouse = nullptr;
  }
  try {
    handler.DrawAll();
  } catch (const std::exception&) {
  }
}

// The part of the client world kept for the run.
fuzz::Process& TheProcess() {
  static fuzz::Process process;
  return process;
}
fuzz::InputCoverage& TheCoverage() {
  static fuzz::InputCoverage coverage;
  return coverage;
}

}  // namespace

extern "C" void QelFuzz_MakeRunWorld() {
  TheProcess().TakeRunStart();
  TheCoverage();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Process& process = TheProcess();
  if (size < 1) return 0;
  process.StartInput(data[0]);
  {
    fuzz::World world(process, data[0]);
    Twb_InputBinding binding;
    InputAdapter adapter(binding);
    // The input is credited with what its events run (fuzz_coverage.h).
    fuzz::InputCoverage::Forget();
    int events = 0;
    for (std::size_t at = 1; at + 4 <= size; at += 4) {
      process.clock.now += 10u + (data[at] >> 4) * 40u;  // from a double click's gap to well past it
      GameClock::Store();
      // The main loop has no guard around the window's events: nothing may escape them.
      adapter.Feed(Decode(data + at, process.clock.now));
      // The tick under the game manager's guard.
      try {
        world.stage->Tick();
      } catch (const std::exception&) {
      }
      if (++events % 4 == 0) Frame(world.handler);
    }
    Frame(world.handler);
    world.ReportDigest();
    TheCoverage().Keep();
  }
  process.EndInput();
  TheCoverage().PutBack();
  return 0;
}
