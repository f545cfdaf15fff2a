/*
 * Builds the launcher's picture from bitmaps and turns mouse presses into starting a program,
 * opening a web page or ending. FormCreate must run first; it cuts each button's normal and
 * pressed picture out of a strip. MouseDown remembers the button, MouseUp confirms it and calls
 * ButtonClick, which flips the two pictures' Visible flags and acts. Canvas composes the window
 * from those flags whenever the repaint callback asks for it. The outer loop ends once terminated_
 * is set.
 */
#include "launcher/main_form.h"

#include <algorithm>

#include "charset/cv_code.h"
#include "common/settings.h"
#include "platform/display.h"
#include "platform/locale.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace qel::launcher {

namespace {

constexpr const char* kBackgroundFile = "Upimg\\Main_Img1.Bmp";
constexpr const char* kUpdaterName = "Update.EXE";
constexpr const char* kSetModeName = "Setmode.EXE";
// The updater of this system: the first button starts it, never another file that calls itself
// "Update.EXE".
constexpr const char* kUpdaterProgram = "patchwell";
// "找不到程式 " (no such program in the launcher's folder)
constexpr const char* kNoProgramText = "\xA7\xE4\xA4\xA3\xA8\xEC\xB5\x7B\xA6\xA1 ";
// "無法啟動程式 " (the program is there but could not be started)
constexpr const char* kCannotStartText = "\xB5\x4C\xAA\x6B\xB1\xD2\xB0\xCA\xB5\x7B\xA6\xA1 ";
constexpr std::uint32_t kClWhite = 0xFFFFFF;

// Folds only A to Z, so the result does not depend on the locale. Names of different length never
// match, because std::equal is given both end iterators.
bool SameAsciiName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// Loads a bitmap of the install folder; a file that is missing or no valid bitmap is reported as
// the form library's loader did.
std::optional<RgbImage> LoadBitmap(const std::string& gamePath) {
  const auto bytes = File_Read(gamePath);
  if (!bytes) {
    MessageBox_Show("Cannot open file \"" + gamePath + "\".");
    return std::nullopt;
  }
  auto picture = Bmp_Decode(*bytes);
  if (!picture) MessageBox_Show("Bitmap image is not valid: " + gamePath);
  return picture;
}

// Copies cell c (120 x 55 from x = c * 120) of a strip; parts beyond the strip stay white.
RgbImage CopyCell(const RgbImage& strip, int cell) {
  // The cell starts out white, so a strip that is too narrow or too low still yields a full 120 x
  // 55 picture. Cell 3, for example, is read from x = 360.
  RgbImage out(TForm1::kButtonWidth, TForm1::kButtonHeight, kClWhite);
  const int x0 = cell * TForm1::kButtonWidth;
  for (int y = 0; y < TForm1::kButtonHeight && y < strip.height; ++y) {
    for (int x = 0; x < TForm1::kButtonWidth && x0 + x < strip.width; ++x) out.Set(x, y, strip.At(x0 + x, y));
  }
  return out;
}

// Draws a picture onto the canvas at its place, clipped; a transparent picture skips the pixels of
// its bottom-left pixel's colour.
void DrawImage(RgbImage& canvas, const TImage& image) {
  const RgbImage& pic = image.Picture;
  if (!image.Visible || pic.width == 0 || pic.height == 0) return;
  // Read only after the empty-picture test above, since a picture without rows has no bottom-left
  // pixel.
  const std::uint32_t key = pic.At(0, pic.height - 1);
  for (int y = 0; y < pic.height; ++y) {
    const int cy = image.Top + y;
    if (cy < 0 || cy >= canvas.height) continue;
    for (int x = 0; x < pic.width; ++x) {
      const int cx = image.Left + x;
      if (cx < 0 || cx >= canvas.width) continue;
      const std::uint32_t rgb = pic.At(x, y);
      if (image.Transparent && rgb == key) continue;
      canvas.Set(cx, cy, rgb);
    }
  }
}

}  // namespace

bool Locale_IsTraditionalChinese() { return Locale_System() == SystemLocale{4, 1}; }

bool PlatformProgramStarter::Start(const std::string& path) { return Process_Start(path, {}); }

bool PlatformProgramStarter::OpenUrl(const std::string& url) { return Process_OpenUrl(url); }

bool TImage::Contains(int x, int y) const {
  // Right and bottom edges are exclusive, so a picture that was never loaded contains no point.
  return x >= Left && y >= Top && x - Left < Picture.width && y - Top < Picture.height;
}

// One row per button, 1 to 4 from left to right. Buttons 1 and 3 both name cells 0 and 1, but
// button 3 takes them from the view strip.
const std::array<TForm1::ButtonDef, TForm1::kButtonCount> TForm1::kButtons = {{
    {72, 346, false, 0, 1},
    {197, 346, false, 2, 3},
    {322, 346, true, 0, 1},
    {449, 346, false, 6, 7},
}};

TForm1::TForm1(ProgramStarter* starter) : SleepMs(Platform_Sleep), starter_(starter) {}

TForm1::~TForm1() { FormDestroy(); }

bool TForm1::FormCreate() {
  auto background = LoadBitmap(kBackgroundFile);
  // Leaves before Image1 gets a picture, so ClientWidth stays 0. Gatehall_Run relies on that to
  // tell a missing background, which ends the launcher, from a missing strip, which does not.
  if (!background) return false;
  Image1.Left = 0;
  Image1.Top = 0;
  Image1.Picture = std::move(*background);

  const char* suffix = Locale_IsTraditionalChinese() ? "C.Bmp" : "S.Bmp";
  auto mainStrip = LoadBitmap(std::string("Upimg\\Main_Img2") + suffix);
  // From here a failure leaves a window with a background and no buttons; the picture pointers
  // stay null, which is why the mouse and drawing code tests them.
  if (!mainStrip) return false;
  auto viewStrip = LoadBitmap(std::string("Upimg\\view_Img2") + suffix);
  if (!viewStrip) return false;

  for (int b = 0; b < kButtonCount; ++b) {
    const ButtonDef& def = kButtons[static_cast<size_t>(b)];
    const RgbImage& strip = def.viewStrip ? *viewStrip : *mainStrip;
    // Both pictures lie at the same place and start with just the normal one visible; PressButton
    // and ReleaseButton swap them.
    for (bool pressed : {false, true}) {
      auto image = std::make_unique<TImage>();
      image->Left = def.left;
      image->Top = def.top;
      image->Picture = CopyCell(strip, pressed ? def.pressedCell : def.normalCell);
      image->Visible = !pressed;
      image->Transparent = true;
      (pressed ? PressedImages : NormalImages)[static_cast<size_t>(b)] = std::move(image);
    }
  }
  return true;
}

void TForm1::FormDestroy() {
  // Resetting an empty pointer does nothing, so the explicit call and the later one from the
  // destructor can both run.
  for (auto& image : NormalImages) image.reset();
  for (auto& image : PressedImages) image.reset();
}

HitTestResult TForm1::HitTest(int x, int y) const {
  for (const ButtonDef& def : kButtons) {
    // Button 1 reacts at x 72..173 and y 346..385. This box is smaller than the 120 x 55 picture.
    if (x >= def.left && x < def.left + kHitWidth && y >= def.top && y < def.top + kHitHeight) {
      return HitTestResult::Client;
    }
  }
  return HitTestResult::Caption;
}

void TForm1::MouseDown(int x, int y) {
  // Cleared first, so a press outside the buttons cannot leave an earlier button armed for the
  // next release.
  pressedOn_ = 0;
  if (HitTest(x, y) != HitTestResult::Client) return;
  for (int b = 1; b <= kButtonCount; ++b) {
    const auto& image = NormalImages[static_cast<size_t>(b - 1)];
    if (image && image->Visible && image->Contains(x, y)) pressedOn_ = b;
  }
}

void TForm1::MouseUp(int x, int y) {
  const int button = pressedOn_;
  // The press is used up before the click acts, so one press gives at most one click.
  pressedOn_ = 0;
  if (button == 0) return;
  const auto& image = NormalImages[static_cast<size_t>(button - 1)];
  // The release is tested against the whole picture, so it may end in the margin where a press
  // would have dragged the window.
  if (image && image->Visible && image->Contains(x, y)) ButtonClick(button);
}

void TForm1::PressButton(int button) {
  if (!ValidButton(button)) return;
  const auto index = static_cast<size_t>(button - 1);
  if (NormalImages[index]) NormalImages[index]->Visible = false;
  if (PressedImages[index]) PressedImages[index]->Visible = true;
  // The repaint must come before the wait, or the pressed picture would not be seen during these
  // 200 ms. The wait blocks the caller.
  Repaint();
  if (SleepMs) SleepMs(kPressMs);
}

void TForm1::ReleaseButton(int button) {
  if (!ValidButton(button)) return;
  const auto index = static_cast<size_t>(button - 1);
  if (PressedImages[index]) PressedImages[index]->Visible = false;
  if (NormalImages[index]) NormalImages[index]->Visible = true;
  Repaint();
}

void TForm1::ButtonClick(int button) {
  if (!ValidButton(button)) return;
  PressButton(button);
  switch (button) {
    case 1:
      // Buttons 1 to 3 come up again before they act, because the window may stay open afterwards.
      // The quit button stays down.
      ReleaseButton(button);
      StartProgramAndEnd(kUpdaterName);
      break;
    case 2:
      ReleaseButton(button);
      if (starter_) starter_->OpenUrl(WebPageUrl());
      break;
    case 3:
      ReleaseButton(button);
      StartProgramAndEnd(kSetModeName);
      break;
    default:
      terminated_ = true;
      break;
  }
}

void TForm1::StartProgramAndEnd(const std::string& name) {
  const std::string path = ProgramPath(name);
  if (path.empty()) {
    MessageBox_Show(Big5_ForSystem(kNoProgramText + name));
    return;
  }
  if (!starter_ || !starter_->Start(path)) {
    MessageBox_Show(Big5_ForSystem(kCannotStartText + name));
    return;
  }
  // Reached only after a successful start; when the program is absent or fails to start, the
  // launcher stays open behind its message.
  terminated_ = true;
}

RgbImage TForm1::Canvas() const {
  RgbImage canvas(Image1.Picture.width, Image1.Picture.height);
  // The background goes first and is opaque by default; its size is the canvas size, and button
  // pixels beyond it are clipped.
  DrawImage(canvas, Image1);
  for (int b = 0; b < kButtonCount; ++b) {
    for (const auto* images : {&NormalImages, &PressedImages}) {
      if (const auto& image = (*images)[static_cast<size_t>(b)]) DrawImage(canvas, *image);
    }
  }
  return canvas;
}

std::string TForm1::WebPageUrl() {
  const Settings& s = GetSettings();
  return Locale_IsTraditionalChinese() ? s.launcherAccountSite + "/?ko=apply_account"
                                       : s.launcherMemberSite + "/mygameid/index1.htm";
}

std::string TForm1::ProgramPath(const std::string& name) {
  // Tested before the file's own name, so this name is never looked up in the folder under its own
  // spelling.
  if (SameAsciiName(name, kUpdaterName)) return File_Exists(kUpdaterProgram) ? Path_Resolve(kUpdaterProgram) : "";
  if (File_Exists(name)) return Path_Resolve(name);
  return "";
}

void TForm1::Repaint() {
  if (OnRepaint) OnRepaint();
}

}  // namespace qel::launcher
