// The game client. Runs only when started with the argument "1" (the updater and the launcher
// start it so); anything else ends it without a message.
#include <cstring>
#include <exception>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "platform/display.h"
#include "platform/message_box.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "1") != 0) return 0;
  qel::Path_EnterProgramFolder();
  qel::GameRandom::Randomize();

  qel::Display display;
  if (!display.Open(qel::DisplayOptions{})) {
    qel::MessageBox_Show(("display: " + display.LastError()).c_str());
    return 1;
  }
  qel::FrameTimer timer(20);
  while (display.PumpEvents()) {
    timer.WaitNext();
    qel::GameClock::Store();
    try {
      display.Present();
    } catch (const std::exception&) {
      // A failed frame is skipped; the next tick draws afresh.
    }
  }
  return 0;
}
