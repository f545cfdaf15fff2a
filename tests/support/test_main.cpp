// The main() of every test program. CTest runs each program once, so a program that a sanitizer or
// an unhandled error stops says which test was running; GoogleTest itself names failed assertions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "shell/engine_hooks.h"

// GCC says that AddressSanitizer is on with a macro, Clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define QEL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_TEST_ASAN 1
#endif
#endif

#if defined(QEL_TEST_ASAN)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

void NameTheRunningTest(const char* why) {
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
    std::fprintf(stderr, "[  FAILED  ] %s.%s (%s)\n", test->test_suite_name(), test->name(), why);
}

}  // namespace

#if defined(QEL_TEST_ASAN)
// The sanitizer clears the shadow of a large block that is freed or made by mapping fresh pages
// over it; the tests make and free screen-sized buffers with every client they start, and each such
// remapping costs page faults and a flush of every core's address cache. Written over instead
// (what it does for smaller blocks), the checks stay the same. ASAN_OPTIONS still overrides it.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "clear_shadow_mmap_threshold=1073741824";
}
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The game's hooks into the engine, as the client installs them at start-up.
  qel::EngineHooks_Install();
#if defined(QEL_TEST_ASAN)
  __sanitizer_set_death_callback([] { NameTheRunningTest("stopped by the sanitizer report above"); });
#endif
  std::set_terminate([] {
    NameTheRunningTest("ended by an unhandled error");
    std::abort();
  });
  return RUN_ALL_TESTS();
}
