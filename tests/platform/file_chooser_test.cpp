// The desktop's file chooser is started with a text scale that makes it fit the game's screen:
// GTK sizes its chooser by its text and keeps no smaller size asked of it.
#include "platform/file_chooser.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/temp_install.h"

namespace qel {
namespace {

TEST(FileChooserScale, FitsTheScreenAndStaysReadable) {
  struct Case {
    int width, height;
    double scale;
  };
  for (const Case& c : {Case{1920, 1080, 1.0}, Case{1150, 870, 1.0}, Case{1024, 768, 0.88}, Case{800, 600, 0.68},
                        Case{1280, 720, 0.82}, Case{320, 200, 0.5}, Case{0, 0, 1.0}})
    EXPECT_DOUBLE_EQ(FileChooser_TextScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

// Started while the game's display is open on a 1024 x 768 screen (SDL's memory-only driver
// offers that size), the chooser gets the scale, the player's own scale made smaller with it.
TEST(FileChooserScale, TheChooserIsStartedWithTheScreensScale) {
  test::TempInstall install;
  const std::string script = install.Root() + "/chooser.sh";
  install.Write("chooser.sh", "#!/bin/sh\nprintf '%s\\n' \"$GDK_DPI_SCALE\"\n");
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string previousDriver = driver ? driver : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Rect screen{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &screen), 0);
  const auto chosen = [&] {
    FileChooser_SetPrograms({{script, FileChooserKind::kZenity}});
    DesktopFileChooser chooser;
    EXPECT_TRUE(chooser.Start("t", install.Root()));
    DesktopFileChooser::State state = DesktopFileChooser::State::kRunning;
    for (int i = 0; i < 500 && state == DesktopFileChooser::State::kRunning; ++i) {
      state = chooser.Poll();
      usleep(10000);
    }
    FileChooser_RestorePrograms();
    const auto paths = chooser.TakePaths();
    return paths.empty() ? std::string() : paths[0];
  };
  char expected[16];
  std::snprintf(expected, sizeof expected, "%.2f", FileChooser_TextScale(screen.w, screen.h));
  const std::string plain = chosen();
  setenv("GDK_DPI_SCALE", "2", 1);
  const std::string doubled = chosen();
  unsetenv("GDK_DPI_SCALE");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (previousDriver.empty()) unsetenv("SDL_VIDEODRIVER");
  else setenv("SDL_VIDEODRIVER", previousDriver.c_str(), 1);
  if (screen.w >= 1150 && screen.h >= 870) GTEST_SKIP() << "the memory-only screen is large enough as it is";
  EXPECT_EQ(plain, expected);
  char twice[16];
  std::snprintf(twice, sizeof twice, "%.2f", 2 * FileChooser_TextScale(screen.w, screen.h));
  EXPECT_EQ(doubled, twice);
}

}  // namespace
}  // namespace qel
