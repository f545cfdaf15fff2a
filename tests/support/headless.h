#pragma once
// The headless set-up for tests that run the client's loop without a window: a temporary install
// folder as the program folder, a fake game clock, recorded message boxes, and SDL's dummy
// drivers. Later subsystems add what they need to drive (input, the back surface).
#include <memory>

#include "support/fake_clock.h"
#include "support/recording_message_box.h"
#include "support/temp_install.h"

namespace qel::test {

// Sets SDL_VIDEODRIVER and SDL_AUDIODRIVER to "dummy" unless already set.
void UseDummyDrivers();

class Headless {
 public:
  Headless() { UseDummyDrivers(); }
  TempInstall install;
  FakeClock clock;
  RecordingMessageBox messages;
};

}  // namespace qel::test
