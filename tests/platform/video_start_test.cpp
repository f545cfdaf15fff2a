// An X server resets when its last client leaves, and a connection made meanwhile is refused: the
// agreement dialog closing, then the game opening its display, met that now and then. The video
// start asks again for a moment.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "platform/display.h"
#include "support/child_run.h"
#include "support/test_x_server.h"

namespace qel {
namespace {

TEST(VideoStart, ADisplayResettingAfterItsLastClientIsAskedAgain) {
  test::TestXServer x;
  if (!x.Running()) GTEST_SKIP() << "no X server for tests (Xvfb) on this machine";
  const test::ChildEnd end = test::RunInChild(
      {{"DISPLAY", x.DisplayName()}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}},
      [] {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        // Each round the only client leaves and the next comes at once, as the game's display
        // follows the agreement dialog.
        for (int round = 0; round < 30; ++round) {
          if (!Display_InitVideoSubsystem()) {
            std::fprintf(stderr, "round %d: %s\n", round, SDL_GetError());
            return 1;
          }
          SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        return 0;
      },
      std::chrono::seconds(60));
  EXPECT_FALSE(end.timedOut);
  EXPECT_EQ(end.status, 0) << end.stderrText;
}

// Without a desktop nothing is waited for.
TEST(VideoStart, NoDisplayNamedFailsAtOnce) {
  const test::ChildEnd end = test::RunInChild(
      {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "x11"}},
      [] {
        const auto start = std::chrono::steady_clock::now();
        if (Display_InitVideoSubsystem()) return 1;
        return std::chrono::steady_clock::now() - start < std::chrono::milliseconds(500) ? 0 : 2;
      },
      std::chrono::seconds(20));
  EXPECT_EQ(end.status, 0) << end.stderrText;
}

}  // namespace
}  // namespace qel
