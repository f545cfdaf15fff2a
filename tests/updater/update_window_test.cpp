#include <gtest/gtest.h>

#include "platform/locale.h"
#include "platform/process.h"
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

TEST(UpdateView, SecondCopyFindsTheLockTaken) {
  test::TempInstall install;
  EXPECT_TRUE(Process_LockSingleInstance(install.Root() + "patchwell.lock"));
  EXPECT_FALSE(Process_LockSingleInstance(install.Root() + "patchwell.lock"));
}

}  // namespace
}  // namespace qel::patchwell
