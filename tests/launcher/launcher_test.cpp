/*
 * Tests of the launcher window, driven with generated bitmaps instead of real artwork. The fixture
 * writes the pictures into a temporary install, the form loads them in FormCreate, and the tests
 * then press, release and click its buttons, reading results back from the canvas, the recorded
 * program starts, the message boxes and a log of repaints and waits. The pictures and the locale
 * must be in place before FormCreate runs. Two tests check the bitmap decoder and the desktop
 * window by themselves, and the last one runs the whole launcher in child processes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/settings.h"
#include "launcher/gatehall_app.h"
#include "launcher/main_form.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "platform/picture_window.h"
#include "support/bmp_writer.h"
#include "support/child_run.h"
#include "support/recording_message_box.h"
#include "support/temp_install.h"

namespace qel::launcher {
namespace {

constexpr std::uint32_t kBackground = 0x203040;
constexpr std::uint32_t kKey = 0xFF00FF;  // the cells' see-through colour (their bottom-left pixel)

// The order matters: CellColour puts the enumerator's value plus one into the top colour byte.
enum Strip { MainC, MainS, ViewC, ViewS };

// Gives every cell of every strip its own colour, so one pixel tells which strip and cell was
// drawn. ViewC, cell 1 gives 0x030000 + 0x000100 + 0x11 = 0x030111. The low byte 0x11 keeps cells
// apart from kBackground and kKey.
std::uint32_t CellColour(Strip strip, int cell) {
  return 0x010000u * static_cast<std::uint32_t>(strip + 1) + 0x000100u * static_cast<std::uint32_t>(cell) + 0x11u;
}

// A strip of eight cells; each cell has its own colour, with its top-left 10 x 10 corner and its
// bottom-left pixel in the key colour.
RgbImage MakeStrip(Strip strip) {
  RgbImage pic(8 * TForm1::kButtonWidth, TForm1::kButtonHeight);
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      const int cell = x / TForm1::kButtonWidth;
      const int cx = x % TForm1::kButtonWidth;
      // The 10 x 10 corner gives the canvas test a place where the background must show through.
      // Samples at (50, 30) lie outside it and read the plain cell colour.
      const bool key = (cx < 10 && y < 10) || (cx == 0 && y == pic.height - 1);
      pic.Set(x, y, key ? kKey : CellColour(strip, cell));
    }
  }
  return pic;
}

// Stands in for the real starter, so no program or browser is launched. Start records the path
// even when startResult makes it fail, which lets a test tell a failed start from one never tried.
// OpenUrl succeeds in every case.
class RecordingStarter : public ProgramStarter {
 public:
  bool Start(const std::string& path) override {
    started.push_back(path);
    return startResult;
  }
  bool OpenUrl(const std::string& url) override {
    urls.push_back(url);
    return true;
  }
  std::vector<std::string> started;
  std::vector<std::string> urls;
  bool startResult = true;
};

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This locale selects the C strips, which the tests using the shared form expect.
    Locale_Override(SystemLocale{4, 1});
    RgbImage background(600, 420, kBackground);
    // A top row in the window's own see-through colour, to check that it reaches the canvas
    // unchanged.
    for (int x = 0; x < 600; ++x) background.Set(x, 0, TForm1::kClBlue);
    // The loader asks for "Upimg\Main_Img1.Bmp", so these differently cased names are found only
    // if the path lookup ignores case and takes backslashes.
    install.Write("UpImg/Main_Img1.bmp", test::EncodeBmp24(background));
    install.Write("UpImg/Main_Img2C.Bmp", test::EncodeBmp24(MakeStrip(MainC)));
    install.Write("UpImg/Main_Img2S.Bmp", test::EncodeBmp24(MakeStrip(MainS)));
    install.Write("UpImg/view_Img2C.Bmp", test::EncodeBmp24(MakeStrip(ViewC)));
    install.Write("UpImg/View_img2S.bmp", test::EncodeBmp24(MakeStrip(ViewS)));
  }
  // The override is global state; left in place, it would carry over into later tests.
  void TearDown() override { Locale_Override(std::nullopt); }

  // A created window whose repaints record, per button, whether its pressed picture shows.
  TForm1& Create() {
    // Replaces the real wait, so tests don't pause, and notes which pressed pictures show at that
    // moment. Both hooks are set before FormCreate, so a repaint during set-up would also land in
    // the log.
    form.SleepMs = [this](std::uint32_t ms) { log.push_back("sleep " + std::to_string(ms) + Shown()); };
    form.OnRepaint = [this] { log.push_back("paint" + Shown()); };
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(form.FormCreate());
    return form;
  }
  // One character per button after a leading space: with only button 2 pressed the result is "
  // -P--". A picture that was never made counts as not shown.
  std::string Shown() const {
    std::string s = " ";
    for (const auto& image : form.PressedImages) s += image && image->Visible ? 'P' : '-';
    return s;
  }

  test::TempInstall install;
  test::RecordingMessageBox box;
  // Declared before the form, which keeps a pointer to it, so it is built earlier and destroyed
  // later.
  RecordingStarter starter;
  TForm1 form{&starter};
  std::vector<std::string> log;
};

TEST_F(LauncherTest, LocaleChoosesStripsAndWebPage) {
  struct Case {
    SystemLocale locale;
    Strip main, view;
    std::string url;
  };
  const Settings& s = GetSettings();
  const Case cases[] = {
      {{4, 1}, MainC, ViewC, s.launcherAccountSite + "/?ko=apply_account"},
      {{4, 2}, MainS, ViewS, s.launcherMemberSite + "/mygameid/index1.htm"},
      {{4, 3}, MainS, ViewS, s.launcherMemberSite + "/mygameid/index1.htm"},
      {{9, 1}, MainS, ViewS, s.launcherMemberSite + "/mygameid/index1.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale.primary * 10 + c.locale.sub);
    Locale_Override(c.locale);
    // A new form for each locale, since the override has to be set before FormCreate loads the
    // strips.
    TForm1 f(&starter);
    f.SleepMs = nullptr;
    ASSERT_TRUE(f.FormCreate());
    EXPECT_EQ(f.ClientWidth(), 600);
    EXPECT_EQ(f.ClientHeight(), 420);
    // Cells: button 1 = 0/1, button 2 = 2/3, button 4 = 6/7 of the main strip; button 3 = 0/1 of the view strip.
    const Strip strips[] = {c.main, c.main, c.view, c.main};
    // The pressed cell directly follows the normal one. For button 4 under locale {4, 1} that is
    // cells 6 and 7 of MainC, so 0x010611 and 0x010711.
    const int normal[] = {0, 2, 0, 6};
    for (int b = 0; b < 4; ++b) {
      EXPECT_EQ(f.NormalImages[b]->Picture.At(50, 30), CellColour(strips[b], normal[b]));
      EXPECT_EQ(f.PressedImages[b]->Picture.At(50, 30), CellColour(strips[b], normal[b] + 1));
      EXPECT_EQ(f.NormalImages[b]->Left, TForm1::kButtons[b].left);
      EXPECT_EQ(f.NormalImages[b]->Top, 346);
      EXPECT_TRUE(f.NormalImages[b]->Visible);
      EXPECT_FALSE(f.PressedImages[b]->Visible);
    }
    f.ButtonClick(2);
    ASSERT_FALSE(starter.urls.empty());
    EXPECT_EQ(starter.urls.back(), c.url);
    // Opening the web page leaves the launcher running, unlike a successful program start.
    EXPECT_FALSE(f.Terminated());
  }
}

TEST_F(LauncherTest, CanvasDrawsButtonsTransparentOverTheBackground) {
  Create();
  RgbImage canvas = form.Canvas();
  EXPECT_EQ(canvas.At(10, 0), TForm1::kClBlue);  // the see-through colour reaches the window
  EXPECT_EQ(canvas.At(5, 200), kBackground);
  EXPECT_EQ(canvas.At(72 + 50, 346 + 30), CellColour(MainC, 0));
  EXPECT_EQ(canvas.At(72 + 5, 346 + 5), kBackground);  // key-coloured corner of the cell
  EXPECT_EQ(canvas.At(322 + 50, 346 + 30), CellColour(ViewC, 0));
  form.PressButton(3);
  // The canvas is held by value, so it has to be fetched again after each change of a button.
  canvas = form.Canvas();
  EXPECT_EQ(canvas.At(322 + 50, 346 + 30), CellColour(ViewC, 1));
  form.ReleaseButton(3);
  EXPECT_EQ(form.Canvas().At(322 + 50, 346 + 30), CellColour(ViewC, 0));
}

// Each clickable box is 102 x 40 pixels, with its far edges excluded. Button 1 starts at (72,
// 346), so x runs from 72 to 173 and y from 346 to 385; every other point must answer Caption,
// which lets the window be dragged.
TEST_F(LauncherTest, HitTestDragsOutsideTheButtonBoxes) {
  Create();
  struct Case {
    int x, y;
    HitTestResult want;
  };
  const Case cases[] = {
      {100, 350, HitTestResult::Client},   {180, 350, HitTestResult::Caption},  // beyond 102 pixels
      {72, 346, HitTestResult::Client},    {173, 385, HitTestResult::Client},
      {174, 346, HitTestResult::Caption},  {72, 386, HitTestResult::Caption},   // beyond 40 pixels
      {71, 346, HitTestResult::Caption},   {72, 345, HitTestResult::Caption},
      {197, 346, HitTestResult::Client},   {322 + 101, 346, HitTestResult::Client},
      {449 + 101, 346 + 39, HitTestResult::Client}, {0, 0, HitTestResult::Caption},
      {300, 200, HitTestResult::Caption},
  };
  for (const Case& c : cases) EXPECT_EQ(form.HitTest(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST_F(LauncherTest, ClicksNeedPressAndReleaseOnTheSameButton) {
  Create();
  // Button 1 starts nothing unless this file is there, so without it the last click would fail for
  // the wrong reason.
  install.Write("patchwell", "#!/bin/sh\n");
  form.MouseDown(180, 350);  // a drag point inside button 1's picture: no click
  form.MouseUp(180, 350);
  EXPECT_TRUE(starter.started.empty());
  form.MouseDown(100, 350);  // pressed on button 1, released on button 2
  form.MouseUp(220, 350);
  EXPECT_TRUE(starter.started.empty());
  form.MouseDown(220, 350);  // button 2
  form.MouseUp(230, 360);
  // Exactly one address also proves that the earlier release over button 2, after a press on
  // button 1, opened nothing.
  EXPECT_EQ(starter.urls.size(), 1u);
  form.MouseDown(100, 350);
  form.MouseUp(100, 350);
  ASSERT_EQ(starter.started.size(), 1u);
  EXPECT_TRUE(form.Terminated());
}

// Each case builds its own launcher folder and compares the started path, the message and whether
// the window ends. A missing or failing updater is reported as "Update.EXE", although the file
// looked for and started is "patchwell".
TEST_F(LauncherTest, ButtonActionsStartTheirProgramsFromTheLauncherFolder) {
  struct Case {
    const char* name;
    int button;
    std::vector<std::string> files;  // files of the launcher's folder
    bool startWorks;
    std::string started;  // the file started, "" none
    std::string message;  // the message shown, "" none
    bool ends;
  };
  const std::string noProgram = "\xA7\xE4\xA4\xA3\xA8\xEC\xB5\x7B\xA6\xA1 ";        // "找不到程式 "
  const std::string cannotStart = "\xB5\x4C\xAA\x6B\xB1\xD2\xB0\xCA\xB5\x7B\xA6\xA1 ";  // "無法啟動程式 "
  const Case cases[] = {
      // Only the install's own updater is started, never a file that calls itself the updater.
      {"updater", 1, {"Update.EXE", "patchwell"}, true, "patchwell", "", true},
      {"a file named as the updater", 1, {"update.exe"}, true, "", noProgram + "Update.EXE", false},
      {"patchwell alone", 1, {"patchwell"}, true, "patchwell", "", true},
      {"no updater", 1, {"Setmode.EXE"}, true, "", noProgram + "Update.EXE", false},
      {"updater fails", 1, {"patchwell"}, false, "patchwell", cannotStart + "Update.EXE", false},
      {"display settings", 3, {"Setmode.EXE"}, true, "Setmode.EXE", "", true},
      {"no display settings", 3, {"Update.EXE", "patchwell"}, true, "", noProgram + "Setmode.EXE", false},
      {"quit", 4, {"Update.EXE", "Setmode.EXE"}, true, "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempInstall folder;
    // Three pictures are enough: the fixture's locale loads only the C strips.
    folder.Write("Upimg/Main_Img1.Bmp", install.Read("UpImg/Main_Img1.bmp"));
    folder.Write("Upimg/Main_Img2C.Bmp", install.Read("UpImg/Main_Img2C.Bmp"));
    folder.Write("Upimg/view_Img2C.Bmp", install.Read("UpImg/view_Img2C.Bmp"));
    for (const auto& f : c.files) folder.Write(f, "#!/bin/sh\n");
    // A new recorder in each round keeps one case's messages out of the next.
    test::RecordingMessageBox messages;
    RecordingStarter rec;
    rec.startResult = c.startWorks;
    TForm1 f(&rec);
    f.SleepMs = nullptr;
    ASSERT_TRUE(f.FormCreate());
    f.ButtonClick(c.button);
    if (c.started.empty()) {
      EXPECT_TRUE(rec.started.empty());
    } else {
      // ASSERT, because reading element 0 of an empty list would be undefined.
      ASSERT_EQ(rec.started.size(), 1u);
      EXPECT_EQ(rec.started[0], folder.Root() + c.started);  // an exact path, never a bare name
    }
    if (c.message.empty()) {
      EXPECT_TRUE(messages.shown.empty());
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0], c.message);
    }
    EXPECT_EQ(f.Terminated(), c.ends);
    EXPECT_TRUE(rec.urls.empty());
  }
}

TEST_F(LauncherTest, PressedPictureShowsForTwoHundredMilliseconds) {
  Create();
  form.ButtonClick(4);
  EXPECT_EQ(log, (std::vector<std::string>{"paint ---P", "sleep 200 ---P"}));  // closed without release
  EXPECT_TRUE(form.Terminated());
  log.clear();
  form.ButtonClick(2);
  // Button 4 still shows pressed because quitting never released it. Button 2 goes through the
  // full cycle: press and repaint, wait 200 ms, release and repaint.
  EXPECT_EQ(log, (std::vector<std::string>{"paint -P-P", "sleep 200 -P-P", "paint ---P"}));
}

TEST_F(LauncherTest, MissingPictureStopsTheSetUpWithTheLoadersError) {
  {
    // While it lives, this empty folder takes the place of the fixture's install, which does hold
    // the pictures.
    test::TempInstall empty;
    test::RecordingMessageBox messages;
    TForm1 f(&starter);
    EXPECT_FALSE(f.FormCreate());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Cannot open file \"Upimg\\Main_Img1.Bmp\".");
    EXPECT_EQ(f.ClientWidth(), 0);
  }
  {
    test::TempInstall folder;
    folder.Write("Upimg/Main_Img1.Bmp", install.Read("UpImg/Main_Img1.bmp"));
    // The right signature with a broken body, so the file is found and opened but fails in
    // decoding, giving the other error text.
    folder.Write("Upimg/Main_Img2C.Bmp", "BM not a bitmap");
    test::RecordingMessageBox messages;
    TForm1 f(&starter);
    EXPECT_FALSE(f.FormCreate());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Bitmap image is not valid: Upimg\\Main_Img2C.Bmp");
    EXPECT_EQ(f.ClientWidth(), 600);  // the background stays; the buttons were never made
    EXPECT_EQ(f.NormalImages[0], nullptr);
    f.MouseDown(100, 350);
    f.MouseUp(100, 350);
    f.ButtonClick(1);  // no pictures to press: nothing breaks
    EXPECT_EQ(f.Canvas().At(100, 350), kBackground);
  }
}

TEST(BmpDecodeTest, ReadsRowsTopDownAndRefusesBrokenFiles) {
  RgbImage pic(3, 2);
  // Three different colours at uneven places, so swapped rows, columns or colour bytes would show.
  // Three 24-bit pixels take 9 bytes, which BMP pads to 12, so the padding is tested too.
  pic.Set(0, 0, 0x112233);
  pic.Set(2, 0, 0x445566);
  pic.Set(1, 1, 0x778899);
  const auto decoded = Bmp_Decode(test::EncodeBmp24(pic));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  EXPECT_EQ(decoded->pixels, pic.pixels);
  Bytes truncated = test::EncodeBmp24(pic);
  // Shorter than the 54 bytes of a BMP's two standard headers, so the size fields can't be relied
  // on.
  truncated.resize(40);
  EXPECT_FALSE(Bmp_Decode(truncated));
  EXPECT_FALSE(Bmp_Decode(Bytes{}));
  EXPECT_THROW(pic.At(3, 0), RangeError);
}

TEST(PictureWindowTest, OpensBorderlessAndShowsPictures) {
  PictureWindow window;
  RgbImage pic(40, 30, 0x0000FF);
  ASSERT_TRUE(window.Open("gatehall", pic, 0x0000FF, [](int, int) { return true; })) << window.LastError();
  pic.Set(5, 5, 0x123456);
  window.Show(pic);
  window.Show(RgbImage(10, 10));  // another size is ignored
  int events = 0;
  // The count is not checked, because how many events arrive depends on the desktop.
  window.PumpEvents(0, [&](const PictureWindowEvent&) { ++events; });
  window.Close();
  EXPECT_FALSE(window.IsOpen());
}

// Started where no window can be shown, the launcher says why in one line and fails at once, as
// the client does: with no desktop at all (where SDL would fall back to drawing into memory
// unseen), with a desktop named that does not answer, and with a driver named that cannot start.
TEST_F(LauncherTest, WithoutADesktopItSaysSoInOneLineAndFails) {
  struct Case {
    test::EnvChanges env;
    std::string said;
  };
  const Case cases[] = {
      {test::NoDesktop(), "gatehall: cannot open the window: neither DISPLAY nor WAYLAND_DISPLAY is set\n"},
      {{{"DISPLAY", ":97"}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}},
       "gatehall: cannot open the window: x11 not available\n"},
      {{{"DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "x11"}}, "gatehall: cannot open the window: x11 not available\n"},
  };
  for (const Case& c : cases) {
    // A child process keeps the changed environment and the video start-up out of this test
    // program, and lets the exit status and error output be captured. The time limit turns a hang
    // into a failure.
    const test::ChildEnd end = test::RunInChild(c.env, [] { return Gatehall_Run(); }, std::chrono::seconds(20));
    EXPECT_FALSE(end.timedOut) << c.said;
    EXPECT_EQ(end.status, 1) << c.said;
    // Compares the whole error output, so even one extra line fails the test.
    EXPECT_EQ(end.stderrText, c.said);
  }
}

}  // namespace
}  // namespace qel::launcher
