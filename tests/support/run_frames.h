#pragma once
// Runs the main loop's tick and frame for a span of fake time, 20 ms at a time.
#include "support/headless_ui.h"

namespace qel::test {

inline void RunFrames(HeadlessUi& ui, int ms) {
  for (int t = 0; t < ms; t += 20) {
    ui.Tick(20);
    ui.Frame();
  }
}

}  // namespace qel::test
