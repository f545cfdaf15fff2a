#pragma once
// The main window: the start-up checks in their order, the display's initialise and surface
// events, the 20 ms frame timer, activation, the forwarding of input to the stage controller, and
// the destroy handler. The game manager does the work of each frame; this window only drives it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class Display;
class InputAdapter;
class TCustomDXDraw;
class Twb_InputBinding;
class Tcs_GameManager;

class TForm1 {
 public:
  // Display may be null (tests): the frame then draws into the display control's own buffer.
  explicit TForm1(Display* display = nullptr);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The whole program: checks, display, message loop, destroy. The process's exit code: 0 for an
  // ordinary end; otherwise the status of Shell_EndWithError, whose reason goes to stderr.
  int Run(const std::vector<std::string>& args);
  // The parts of Run: the termination signal's handling (before the display starts), and the
  // message loop with the end that follows it (the exit code).
  static void InstallTermination();
  int RunLoop();
  // Writes the reason of a failed run as one line on stderr; the exit status.
  static int ReportExit();

  // The start-up checks; false when the program ends here (Closing is then set).
  bool FormCreate(const std::vector<std::string>& args);
  void FormDestroy();
  // Initialises the display control: fires the initialise and then the surface event.
  void InitializeDisplay();
  void DXDraw1Initialize();
  void DXDraw1InitializeSurface();
  void DXDraw1FinalizeSurface();
  void DXTimer1Timer();
  void AppActivate();
  void AppDeactivate();
  // True when every expansion archive exists; otherwise asks about the download and returns false.
  bool CheckExpansion();
  void ReadInputMethodName();

  // "Save\WinMod.save": one byte, 1 = full screen; anything else (or no file) is window mode.
  static bool ReadWindowMode();
  static void WriteWindowMode(bool fullScreen);

  bool FirstInit = false;
  bool Active = false;
  bool Closing = false;
  bool StartupWindowOpen = false;
  bool FullScreen = false;
  std::string InputMethodName;
  // Set once the game manager could not be made: every later tick does nothing.
  bool GameManagerFailed = false;

  TCustomDXDraw& DXDraw1() { return *dxDraw_; }
  // The window's input as the display delivers it (tests feed it events of their own).
  InputAdapter& Input() { return *inputAdapter_; }
  // Measures the frames drawn per second into FrameRate and, once a second, closes the window of
  // the tick, draw and present times (Shell_FrameTimes()).
  void CountFrame();
  bool TimerEnabled() const { return timerEnabled_; }

 private:
  Display* display_;
  std::unique_ptr<TCustomDXDraw> dxDraw_;
  std::unique_ptr<Tcs_GameManager> gameManager_;
  std::unique_ptr<Twb_InputBinding> inputBinding_;
  std::unique_ptr<InputAdapter> inputAdapter_;
  bool timerEnabled_ = false;
  std::uint32_t framesCounted_ = 0;
  std::uint32_t frameWindowStart_ = 0;
};

// The main window while it exists.
extern TForm1* g_MainForm;

}  // namespace qel
