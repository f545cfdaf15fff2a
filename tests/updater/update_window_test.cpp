#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>

#include "common/settings.h"
#include "media/chinese.h"
#include "platform/locale.h"
#include "platform/process.h"
#include "support/child_run.h"
#include "support/font_writer.h"
#include "support/jpeg_writer.h"
#include "support/recording_message_box.h"
#include "support/temp_install.h"
#include "updater/update_window.h"

namespace qel::patchwell {
namespace {

// A one-colour JPEG picture.
Bytes Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return test::EncodeJpeg({w, h, 3, 100, true}, [&](int, int, int c) { return c == 0 ? r : c == 1 ? g : b; });
}

// The red channel (0..31) of a 5-6-5 pixel.
int Red(std::uint16_t p) { return p >> 11; }
int Blue(std::uint16_t p) { return p & 31; }

TEST(UpdateView, SkinPicturesAndPressedButtons) {
  Locale_Override(SystemLocale{9, 1});
  test::TempInstall install;
  test::RecordingMessageBox boxes;
  install.Write("upimg/0c.jpg", Solid(620, 450, 255, 0, 0));
  for (int b = 1; b <= 3; ++b) {
    install.Write("upimg/" + std::to_string(b) + "-1c.jpg", Solid(45, 13, 0, 0, 255));  // stretched to the button
    install.Write("upimg/" + std::to_string(b) + "-2c.jpg", Solid(45, 13, 0, 255, 0));
  }
  TUpdaterHooks hooks;
  hooks.showChooserModal = [](TForm2& c) { c.Image1MouseDown(); };
  TForm1 form(hooks);
  TUpdateView view;
  ASSERT_TRUE(view.LoadSkin(form));
  Twb_PlainPic canvas(TForm1::kClientWidth, TForm1::kClientHeight);
  view.Draw(form, nullptr, nullptr, canvas);
  EXPECT_GT(Red(canvas.GetPixel(5, 5)), 28);
  const auto& i2 = TForm1::kImage2;
  EXPECT_GT(Blue(canvas.GetPixel(i2.left + i2.width - 1, i2.top + i2.height - 1)), 28);
  EXPECT_GT(Red(canvas.GetPixel(TForm1::kImage3.left + 5, TForm1::kImage3.top + 5)), 28);  // hidden at first
  form.ImageMouseDown(i2.left + 2, i2.top + 2);
  view.Draw(form, nullptr, nullptr, canvas);
  EXPECT_GT((canvas.GetPixel(i2.left + 2, i2.top + 2) >> 5) & 63, 60);  // the pressed picture
  // The chooser drawn over the window at the window's left + 100.
  form.Chooser().FormShow(form.Left, form.Top);
  view.Draw(form, &form.Chooser(), nullptr, canvas);
  EXPECT_EQ(canvas.GetPixel(100 + TForm2::kListLeft + 5, TForm2::kListTop + 5), 0x0010);  // first entry selected
  Locale_Override(std::nullopt);
}

// The window with a font whose every ASCII glyph is a solid box: the names of both lists show in
// black on the white lists, and the progress bar carries one readable label (Label4's, yellow)
// over its own percentage, which is only 3 pixels high.
TEST(UpdateView, ListTextsAndOneGaugeLabel) {
  Locale_Override(SystemLocale{9, 1});
  test::TempInstall install;
  test::RecordingMessageBox boxes;
  test::FontWriter small(test::FontWriter::kSmall), large(test::FontWriter::kLarge);
  for (int c = 0x21; c < 0x7F; ++c) {
    small.Half(static_cast<std::uint8_t>(c), test::GlyphRows(15, "########"));
    large.Half(static_cast<std::uint8_t>(c), test::GlyphRows(24, "############"));
  }
  const Twb_FontData fonts = Font_FromFiles(small.Build(), large.Build(), false, GetSettings().fontScrambleKey);
  Twb_Chinese text(fonts, 0, false);
  TForm1 form;
  form.ListBox1 = {"a.dat"};
  form.ListBox2 = {"b.dat"};
  form.Gauge1.maxValue = 100;
  form.Gauge1.progress = 30;
  form.Label4.caption = "30 of 100 ";
  form.Label4.left = 260;
  TUpdateView view;
  Twb_PlainPic canvas(TForm1::kClientWidth, TForm1::kClientHeight);
  view.Draw(form, nullptr, &text, canvas);

  for (const auto& list : {TForm1::kListBox1, TForm1::kListBox2})
    EXPECT_EQ(canvas.GetPixel(list.left + 5, list.top + 5), 0x0000) << list.left;  // the first name's first glyph
  const auto& g = TForm1::kGauge1;
  int whiteRows = 0, yellow = 0;
  for (int y = g.top + 1; y < g.top + g.height - 1; ++y) {
    bool white = false;
    for (int x = g.left + 1; x < g.left + g.width - 1; ++x) {
      white |= canvas.GetPixel(x, y) == 0xFFFF;
      yellow += canvas.GetPixel(x, y) == 0xFFE0;
    }
    whiteRows += white;
  }
  EXPECT_GT(yellow, 0);
  EXPECT_GT(whiteRows, 0);
  EXPECT_LE(whiteRows, 3);
  Locale_Override(std::nullopt);
}

TEST(UpdateView, MissingSkinPictureKeepsTheRunFromStarting) {
  Locale_Override(SystemLocale{4, 2});
  test::TempInstall install;
  test::RecordingMessageBox boxes;
  install.Write("upimg/0s.jpg", Solid(620, 450, 0, 0, 0));
  int chooserShown = 0;
  TUpdaterHooks hooks;
  hooks.showChooserModal = [&](TForm2& c) { ++chooserShown; c.Image1MouseDown(); };
  TForm1 form(hooks);
  TUpdateView view;
  form.SkinLoaded(view.LoadSkin(form));
  EXPECT_EQ(boxes.shown, (std::vector<std::string>{"Cannot load the picture upimg\\1-1s.jpg"}));
  form.FormResize();
  EXPECT_EQ(chooserShown, 0);
  Locale_Override(std::nullopt);
}

TEST(UpdateView, SecondCopyFindsTheLockTakenSaysSoAndFails) {
  test::TempInstall install;
  EXPECT_TRUE(Process_LockSingleInstance(install.Root() + "patchwell.lock"));
  EXPECT_FALSE(Process_LockSingleInstance(install.Root() + "patchwell.lock"));
  // The whole program, started while the lock is held, ends before it opens a window.
  testing::internal::CaptureStderr();
  const int status = Patchwell_Main(0, nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(status, 0);
  EXPECT_NE(said.find("patchwell: another copy is already running"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
  // The holder of the lock (this same program here) was asked to bring its window to the front,
  // once; a lock file naming no process of this program asks nothing.
  EXPECT_NE(said.find("brought to the front"), std::string::npos) << said;
  EXPECT_TRUE(Process_TakeFrontRequest());
  EXPECT_FALSE(Process_TakeFrontRequest());
  std::ofstream(install.Root() + "other.lock") << "1\n";
  EXPECT_FALSE(Process_AskInstanceToFront(install.Root() + "other.lock"));
  EXPECT_FALSE(Process_TakeFrontRequest());
}

// Started where no window can be shown, the updater says why in one line and fails at once,
// leaving nothing running. Once its lock is taken it has removed what a killed run left behind.
TEST(UpdateView, WithoutADesktopItSaysSoInOneLineAndFails) {
  test::TempInstall install;
  install.Write("update3.dat", "files\r\nE x.gz Dat\\x.mrg 2 10\r\n");
  install.Write("Dat/x.mrg.part-a1B2c3", "left by a kill");
  install.Write("keep.part-a1B2c", "not of the pattern");
  install.Write("save/notes.txt.part-2024ab", "the player's own");
  const test::ChildEnd end =
      test::RunInChild(test::NoDesktop(), [] { return Patchwell_Main(0, nullptr); }, std::chrono::seconds(20));
  EXPECT_FALSE(end.timedOut);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.stderrText, "patchwell: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n");
  EXPECT_FALSE(install.Exists("Dat/x.mrg.part-a1B2c3"));
  EXPECT_TRUE(install.Exists("keep.part-a1B2c"));
  EXPECT_TRUE(install.Exists("save/notes.txt.part-2024ab"));
}

// A termination signal ends the updater's window with status 0, where the window's close asks the
// player first (and a question nobody can answer kept it running).
TEST(UpdateView, ATerminationSignalEndsTheWindow) {
  test::TempInstall install;
  // No skin: the window waits for the player, after saying which picture it could not load.
  const test::EnvChanges env = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "dummy"}};
  const test::ChildEnd end = test::RunInChild(env, [] { return Patchwell_Main(0, nullptr); }, std::chrono::seconds(20),
                                              test::ChildSignal{"Cannot load the picture", SIGTERM});
  EXPECT_FALSE(end.timedOut) << end.stderrText;
  EXPECT_EQ(end.status, 0) << end.stderrText;
}

}  // namespace
}  // namespace qel::patchwell
