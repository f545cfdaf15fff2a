#pragma once
// The war map runs every drawing step and every per-unit pass under its own guard: a failure (a
// value out of range, a missing object) skips that step only.
#include <exception>

namespace qel {

template <typename F>
void War_Guarded(F&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace qel
