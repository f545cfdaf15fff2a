#pragma once
// The launcher window: a borderless picture with four picture buttons (start the updater, open the
// account or member web page, start the display-settings program, quit). Everything it shows comes
// from the bitmaps under "Upimg\"; pure blue sees through, and the window is dragged from any point
// outside the buttons' hit boxes.
//
// The launcher's names sit in their own namespace: the client's main window is a TForm1 too, and
// the test programs link both.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/picture_window.h"

namespace qel::launcher {

// True when the system locale is Chinese (primary 4) with sublanguage 1 (Traditional Chinese).
bool Locale_IsTraditionalChinese();

// Starts programs and opens web pages. The launcher's own one goes to the platform; tests record.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts the program at an exact path, without arguments. False when it could not be started.
  virtual bool Start(const std::string& path) = 0;
  // Opens an address in the desktop's browser. False when nothing could be started.
  virtual bool OpenUrl(const std::string& url) = 0;
};

class PlatformProgramStarter : public ProgramStarter {
 public:
  bool Start(const std::string& path) override;
  bool OpenUrl(const std::string& url) override;
};

// A picture control of the window: a picture at a place, shown or hidden, drawn opaque or with
// the colour of its bottom-left pixel seeing through.
struct TImage {
  int Left = 0;
  int Top = 0;
  RgbImage Picture;
  bool Visible = true;
  bool Transparent = false;
  bool Contains(int x, int y) const;
};

// The answer of the window's hit test: the client area (clicks reach the pictures) or the caption
// (a press drags the window).
enum class HitTestResult { Client, Caption };

class TForm1 {
 public:
  static constexpr int kButtonCount = 4;
  static constexpr int kButtonWidth = 120;
  static constexpr int kButtonHeight = 55;
  // The part of a button picture that clicks; the rest of it drags the window.
  static constexpr int kHitWidth = 102;
  static constexpr int kHitHeight = 40;
  static constexpr std::uint32_t kClBlue = 0x0000FF;  // the window's see-through colour
  static constexpr std::uint32_t kPressMs = 200;

  struct ButtonDef {
    int left, top;
    bool viewStrip;       // cells from the view strip, else the main strip
    int normalCell, pressedCell;
  };
  static const std::array<ButtonDef, kButtonCount> kButtons;

  // The starter is not owned and must outlive the window.
  explicit TForm1(ProgramStarter* starter);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Loads the pictures and builds the buttons. A picture that cannot be loaded is reported in a
  // message box and the set-up stops there (false).
  bool FormCreate();
  void FormDestroy();

  // The window's hit test for a point relative to its top-left corner.
  HitTestResult HitTest(int x, int y) const;
  // Left mouse button; a release over the normal picture on which the press began is a click.
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  // The click action of button 1 to 4.
  void ButtonClick(int button);

  void PressButton(int button);
  void ReleaseButton(int button);

  // The window as it looks now (background and the shown button pictures).
  RgbImage Canvas() const;
  int ClientWidth() const { return Image1.Picture.width; }
  int ClientHeight() const { return Image1.Picture.height; }
  // Set once the launcher is to end.
  bool Terminated() const { return terminated_; }

  // The web page of this system's locale.
  static std::string WebPageUrl();
  // The exact path a program name of the launcher's folder starts, or "" when it is absent. The
  // updater "Update.EXE" is always the install's own "patchwell" next to the launcher.
  static std::string ProgramPath(const std::string& name);

  // Called whenever the window must be drawn again, and to wait while a button shows pressed.
  std::function<void()> OnRepaint;
  std::function<void(std::uint32_t ms)> SleepMs;

  // The background and, per button, the normal and the pressed picture.
  TImage Image1;
  std::array<std::unique_ptr<TImage>, kButtonCount> NormalImages;
  std::array<std::unique_ptr<TImage>, kButtonCount> PressedImages;

 private:
  void Repaint();
  void StartProgramAndEnd(const std::string& name);
  static bool ValidButton(int button) { return button >= 1 && button <= kButtonCount; }

  ProgramStarter* starter_;
  int pressedOn_ = 0;  // button under the last left press, 0 none
  bool terminated_ = false;
};

}  // namespace qel::launcher
