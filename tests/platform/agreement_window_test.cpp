// The agreement window: the desktop's text dialog through a stand-in program, and the question box
// whenever that dialog cannot give an answer.
#include "platform/agreement_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/text_codec.h"
#include "support/child_run.h"
#include "support/recording_message_box.h"
#include "support/temp_install.h"

namespace qel {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sets an environment variable (nullopt unsets it) while it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AgreementWindow, DesktopDialogOnlyOnARealDisplayWithoutSink) {
  struct Case {
    AgreementSetting setting;
    AgreementWindowKind kind;
  };
  const auto desktop = AgreementWindowKind::kDesktopDialog, box = AgreementWindowKind::kQuestionBox;
  const std::vector<Case> cases = {
      {{true, "", false, true}, desktop},
      {{true, "x11", false, true}, desktop},
      {{true, "wayland", false, true}, desktop},
      {{false, "", false, true}, box},       // no display named
      {{true, "dummy", false, true}, box},   // the tests' driver
      {{true, "offscreen", false, true}, box},
      {{true, "", true, true}, box},         // a message-box sink records instead
      {{true, "", false, false}, box},       // no dialog program
  };
  for (const auto& c : cases)
    EXPECT_EQ(AgreementWindow_Choose(c.setting), c.kind)
        << c.setting.displayNamed << " '" << c.setting.videoDriver << "' " << c.setting.messageBoxSink << " "
        << c.setting.dialogFound;
}

class AgreementDialogTest : public ::testing::Test {
 protected:
  ~AgreementDialogTest() override { AgreementWindow_RestorePrograms(); }

  // A stand-in dialog that keeps its arguments and the text it was given, says what it is told on
  // stderr and ends as it is told.
  std::string Helper(const std::string& name, const std::string& ending) {
    const std::string path = install_.Root() + name;
    install_.Write(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + install_.Root() + "args\"\ncat /dev/fd/3 > \"" +
                             install_.Root() + "text\"\n" + ending + "\n");
    EXPECT_EQ(chmod(path.c_str(), 0755), 0);
    return path;
  }

  AgreementAnswer Show() {
    return AgreementWindow_Show("QelOnLine Contract", {"Rule one", "\xA4\xA4\xA4\xE5"}, "\xA6\x50\xB7\x4E",
                                "\xA4\xA3\xA6\x50\xB7\x4E");
  }

  test::TempInstall install_;
  test::RecordingMessageBox box_;
};

TEST_F(AgreementDialogTest, ButtonsAnswerAndFailuresFallBackToTheQuestionBox) {
  struct Case {
    std::string ending;
    bool boxAnswer;
    AgreementAnswer answer;
    bool boxAsked;
  };
  const std::vector<Case> cases = {
      {"exit 0", false, AgreementAnswer::kAccept, false},
      {"exit 1", true, AgreementAnswer::kDecline, false},
      // GTK's words when the display cannot be opened, with the same status as the decline button
      {"echo '(zenity:9): Gtk-WARNING **: cannot open display: :9' >&2; exit 1", true, AgreementAnswer::kAccept,
       true},
      {"echo 'Failed to open display' >&2; exit 1", false, AgreementAnswer::kDecline, true},
      {"exit 255", true, AgreementAnswer::kAccept, true},  // an option it does not know
      {"kill -9 $$", true, AgreementAnswer::kAccept, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    AgreementWindow_SetPrograms({Helper("dialog.sh", c.ending)});
    box_.asked.clear();
    box_.confirmAnswer = c.boxAnswer;
    EXPECT_EQ(Show(), c.answer);
    ASSERT_EQ(box_.asked.size(), c.boxAsked ? 1u : 0u);
    if (c.boxAsked) EXPECT_EQ(box_.asked[0], "Rule one\n\xA4\xA4\xA4\xE5\n");
    EXPECT_EQ(AgreementWindow_Failure(), "");
    EXPECT_EQ(ReadFile(install_.Root() + "text"), "Rule one\n中文\n");
  }
  const std::string args = ReadFile(install_.Root() + "args");
  EXPECT_NE(args.find("--text-info\n--title=QelOnLine Contract\n"), std::string::npos) << args;
  EXPECT_NE(args.find("--ok-label=同意\n--cancel-label=不同意\n--width=1024\n--height=768\n"), std::string::npos)
      << args;
}

TEST_F(AgreementDialogTest, MissingProgramsTryTheNextThenTheQuestionBox) {
  AgreementWindow_SetPrograms({install_.Root() + "none", Helper("second.sh", "exit 1")});
  EXPECT_EQ(Show(), AgreementAnswer::kDecline);
  EXPECT_TRUE(box_.asked.empty());

  AgreementWindow_SetPrograms({install_.Root() + "none"});
  box_.confirmAnswer = true;
  EXPECT_EQ(Show(), AgreementAnswer::kAccept);
  EXPECT_EQ(box_.asked.size(), 1u);

  // A question box that cannot be shown either: a decline that was no answer, and why.
  struct NoDisplay : test::RecordingMessageBox {
    bool Confirm(std::string_view, std::string_view) override { return false; }
    std::string Failure() const override { return "no display"; }
  } noDisplay;
  EXPECT_EQ(Show(), AgreementAnswer::kDecline);
  EXPECT_EQ(AgreementWindow_Failure(), "no display");
}

// With the built-in program list a test sink keeps the desktop's dialog away, even with a display
// named and a dialog program on PATH.
TEST_F(AgreementDialogTest, SinkKeepsTheBuiltInDialogAway) {
  Helper("zenity", "exit 0");
  ScopedEnv path("PATH", install_.Root());
  ScopedEnv display("DISPLAY", ":0");
  ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
  box_.confirmAnswer = false;
  EXPECT_EQ(Show(), AgreementAnswer::kDecline);
  EXPECT_EQ(box_.asked.size(), 1u);
  EXPECT_EQ(ReadFile(install_.Root() + "args"), "");
}

// Without a display named, the platform's own path declines with the reason, and no zenity runs
// (SDL's message box would start one as its last resort and take its failure for a closed box).
TEST(AgreementWindow, WithoutADisplayItDeclinesWithTheReason) {
  test::TempInstall install;
  install.Write("zenity", "#!/bin/sh\ntouch \"" + install.Root() + "ran\"\nexit 1\n");
  ASSERT_EQ(chmod((install.Root() + "zenity").c_str(), 0755), 0);
  ScopedEnv path("PATH", install.Root());
  ScopedEnv x11("DISPLAY", std::nullopt);
  ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  EXPECT_EQ(AgreementWindow_Show("QelOnLine Contract", {"Rule one"}, "OK", "Cancel"), AgreementAnswer::kDecline);
  EXPECT_EQ(AgreementWindow_Failure(), "neither DISPLAY nor WAYLAND_DISPLAY is set");
  EXPECT_FALSE(std::ifstream(install.Root() + "ran").good());
}

// A display named that cannot be opened: SDL falls back to its offscreen driver, which is no
// desktop, and no dialog or question box is tried.
TEST(AgreementWindow, ADisplayThatCannotOpenDeclinesWithTheReason) {
  test::TempInstall install;
  install.Write("zenity", "#!/bin/sh\ntouch \"" + install.Root() + "ran\"\nexit 0\n");
  ASSERT_EQ(chmod((install.Root() + "zenity").c_str(), 0755), 0);
  const test::EnvChanges env = {
      {"DISPLAY", ":4719"}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}, {"PATH", install.Root()}};
  const test::ChildEnd end = test::RunInChild(
      env,
      [] {
        const auto answer = AgreementWindow_Show("QelOnLine Contract", {"Rule one"}, "OK", "Cancel");
        std::fprintf(stderr, "answer %d: %s\n", static_cast<int>(answer), AgreementWindow_Failure().c_str());
        return 0;
      },
      std::chrono::seconds(20));
  EXPECT_EQ(end.status, 0);
  EXPECT_NE(end.stderrText.find("answer 1: the display :4719 cannot be opened\n"), std::string::npos) << end.stderrText;
  EXPECT_FALSE(std::ifstream(install.Root() + "ran").good());
}

}  // namespace
}  // namespace qel
