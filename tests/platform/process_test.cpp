// Opening pages in the desktop's browser: the opener's own output never reaches the terminal, a
// missing browser is said once a run in one short line, and every started child is waited for.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/display.h"
#include "platform/process.h"
#include "support/temp_install.h"

namespace qel {
namespace {

// Puts a folder of the test's own programs in place of the search path while it lives.
class SearchPathOf {
 public:
  explicit SearchPathOf(const std::string& folder) {
    if (const char* path = std::getenv("PATH")) previous_ = path;
    setenv("PATH", folder.c_str(), 1);
  }
  ~SearchPathOf() { setenv("PATH", previous_.c_str(), 1); }
  SearchPathOf(const SearchPathOf&) = delete;
  SearchPathOf& operator=(const SearchPathOf&) = delete;

 private:
  std::string previous_;
};

void AwaitWatchedChildren() {
  for (int i = 0; i < 500 && Process_WatchedChildren() > 0; ++i) Platform_Sleep(10);
}

int CountLines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n' ? 1 : 0;
  return n;
}

TEST(BrowserOpening, AMissingBrowserIsSaidOnceAndNoChildStaysDefunct) {
  test::TempInstall install;
  install.Write("page.htm", "<html></html>");
  install.Write("bin/keep", "");
  const std::string bin = install.Root() + "bin";
  testing::internal::CaptureStderr();
  {
    // No opener at all.
    SearchPathOf path(bin);
    EXPECT_FALSE(Process_OpenUrl("ftp://user:secret@example.invalid/file"));
  }
  // An opener that finds no browser: it complains at length and ends with its "no tool" status.
  install.Write("bin/xdg-open", "#!/bin/sh\nfor b in one two three; do echo \"$b: not found\" >&2; done\necho out\nexit 3\n");
  std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
  {
    SearchPathOf path(bin);
    EXPECT_TRUE(Process_OpenUrl("ftp://user:secret@example.invalid/file"));
    EXPECT_TRUE(Process_OpenInstallFile("page.htm"));
    EXPECT_FALSE(Process_OpenInstallFile("..\\outside.htm"));
    AwaitWatchedChildren();
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Process_WatchedChildren(), 0);
  EXPECT_EQ(CountLines(said), 1) << said;
  EXPECT_NE(said.find("no web browser"), std::string::npos) << said;
  EXPECT_EQ(said.find("secret"), std::string::npos) << said;
  EXPECT_EQ(said.find("not found"), std::string::npos) << said;
  // Every child was waited for: none is left, ended or running.
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace qel
