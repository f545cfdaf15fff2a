/*
 * Sets SDL's driver variables, to be called before SDL starts.
 */
#include "support/headless.h"

#include <cstdlib>

namespace qel::test {

void UseDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

}  // namespace qel::test
