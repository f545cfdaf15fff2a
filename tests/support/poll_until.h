#pragma once
// Runs one pass of a loopback exchange after the other until a condition holds: true as soon as it
// does, false after ten seconds without it.
#include <chrono>
#include <functional>
#include <thread>

namespace qel::test {

inline bool PollUntil(const std::function<bool()>& done, const std::function<void()>& pass) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    pass();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace qel::test
