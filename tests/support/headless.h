#pragma once
// The headless set-up for tests that run the client's loop without a window: a temporary install
// folder as the program folder, a fake game clock, recorded message boxes, and SDL's dummy
// drivers, and no other programs running. Later subsystems add what they need to drive (input, the
// back surface).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/process.h"
#include "render/map_view.h"
#include "shell/engine_hooks.h"

#include "support/fake_clock.h"
#include "support/recording_message_box.h"
#include "support/temp_install.h"

namespace qel::test {

// Sets SDL_VIDEODRIVER and SDL_AUDIODRIVER to "dummy" unless already set.
void UseDummyDrivers();

// The programs the client counts as running, while it lives: none but those a test names, so the
// user's own programs of the same names never change a test's outcome.
class RunningPrograms {
 public:
  RunningPrograms() : previous_(Process_SetRunningOverride(std::vector<std::string>{})) {}
  ~RunningPrograms() { Process_SetRunningOverride(std::move(previous_)); }
  RunningPrograms(const RunningPrograms&) = delete;
  RunningPrograms& operator=(const RunningPrograms&) = delete;

  void Set(std::vector<std::string> names) { Process_SetRunningOverride(std::move(names)); }

 private:
  std::optional<std::vector<std::string>> previous_;
};

class Headless {
 public:
  Headless() {
    UseDummyDrivers();
    EngineHooks_Install();
    // The map view's animation timers live for the whole process; an earlier client left them at
    // its own clock's last reading, and this client's clock starts again, so its figures would
    // stand still until the new clock caught up with the old one.
    Map_ViewState() = TMapViewState{};
  }
  TempInstall install;
  FakeClock clock;
  RecordingMessageBox messages;
  RunningPrograms programs;
};

}  // namespace qel::test
