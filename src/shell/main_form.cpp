#include "shell/main_form.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "charset/cv_code.h"
#include "common/big5_text.h"
#include "common/errors.h"
#include "common/game_random.h"
#include "common/settings.h"
#include "common/trace.h"
#include "gamebase/shell_globals.h"
#include "media/custom_dx_draw.h"
#include "media/mmx.h"
#include "net/commute.h"
#include "net/j_commute.h"
#include "platform/agreement_window.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/termination.h"
#include "platform/text_codec.h"
#include "shell/contract.h"
#include "shell/engine_hooks.h"
#include "shell/frame_times.h"
#include "shell/game_manager.h"
#include "shell/game_par.h"
#include "shell/input_binding.h"
#include "shell/shared_ui.h"
#include "shell/stage_ctrl.h"

namespace qel {

TForm1* g_MainForm = nullptr;

namespace {

// Texts of the start-up (Big5).
constexpr std::string_view kNeedsMmx = "Playing the game needs MMX CPU !";
// [ 大陸 ]版！！
constexpr std::string_view kEditionNotice = "[ \xA4j\xB3\xB0 ]\xAA\xA9\xA1I\xA1I";
// "無法進入遊戲"請安裝新資料片或至官方網站下載安裝檔  謝謝
constexpr std::string_view kMissingContent =
    "\x22\xB5L\xAAk\xB6i\xA4J\xB9" "C\xC0\xB8\x22\xBD\xD0\xA6w\xB8\xCB\xB7s\xB8\xEA\xAE\xC6\xA4\xF9\xA9\xCE\xA6\xDC\xA9x"
    "\xA4\xE8\xBA\xF4\xAF\xB8\xA4U\xB8\xFC\xA6w\xB8\xCB\xC0\xC9  \xC1\xC2\xC1\xC2";
// 按Yes則自動去網頁下載資料片更新檔，沒有安裝最新資料片就無法進入遊戲，按No則離開遊戲。(下載完畢後，再執行〝tw_all.exe 〞)
constexpr std::string_view kAskDownload =
    "\xAB\xF6Yes\xABh\xA6\xDB\xB0\xCA\xA5h\xBA\xF4\xAD\xB6\xA4U\xB8\xFC\xB8\xEA\xAE\xC6\xA4\xF9\xA7\xF3\xB7s\xC0\xC9\xA1"
    "A\xA8S\xA6\xB3\xA6w\xB8\xCB\xB3\xCC\xB7s\xB8\xEA\xAE\xC6\xA4\xF9\xB4N\xB5L\xAAk\xB6i\xA4J\xB9" "C\xC0\xB8\xA1"
    "A\xAB\xF6No\xABh\xC2\xF7\xB6}\xB9" "C\xC0\xB8\xA1" "C(\xA4U\xB8\xFC\xA7\xB9\xB2\xA6\xAB\xE1\xA1" "A\xA6" "A\xB0\xF5\xA6"
    "\xE6\xA1\xA9tw_all.exe \xA1\xAA)";
// 英數
constexpr std::string_view kNoInputMethod = "\xAD^\xBC\xC6";
// Said on standard error only: the player never sees these in a window.
constexpr std::string_view kNeedsArgument =
    "start the client as \"corvane 1\" (the updater and the launcher start it so)";
constexpr std::string_view kNotInstallFolder = " is not an install folder (it has no Pic folder)";
constexpr std::string_view kNoDisplay = "no display: ";

// What the client saves at its end, for a termination signal whose end the main loop cannot
// reach (a system box up): the window mode and the own character's settings.
// One line on standard error for the program's failed end ("corvane: " and the Big5 reason).
void SayExitReason(std::string_view big5Reason) {
  std::string line = Big5ToUtf8(big5Reason);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  std::fprintf(stderr, "corvane: %s\n", line.c_str());
  std::fflush(stderr);
}

// The exit saver of a termination the loop could not end itself: a last save that failed is said
// on standard error (no box holds up a shutdown), and the status is then not 0.
int SaveAtTermination() {
  try {
    // Another running client (found by its process name) keeps the window mode it wrote.
    if (Process_CountByName("corvane") <= 1 && g_StageCtrl) TForm1::WriteWindowMode(Shell().FullScreenChoice);
    if (g_GameManager) {
      g_GameManager->SaveCharacterSettings();
      if (g_GameManager->SettingsSaveFailed()) {
        SayExitReason(g_GameManager->SettingsLostText());
        return 1;
      }
    }
  } catch (const std::exception&) {
  }
  return 0;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return Big5_UpperAscii(a) == Big5_UpperAscii(b); }

}  // namespace

TForm1::TForm1(Display* display)
    : display_(display),
      dxDraw_(std::make_unique<TCustomDXDraw>(display)),
      inputBinding_(std::make_unique<Twb_InputBinding>()),
      inputAdapter_(std::make_unique<InputAdapter>(*inputBinding_)) {
  EngineHooks_Install();
  g_MainForm = this;
  g_DXDraw = dxDraw_.get();
  // Every input event of the window reaches the stage controller's method pointers.
  if (display_) display_->SetRawEventHandler([this](const void* event) { inputAdapter_->HandleSdlEvent(event); });
}

TForm1::~TForm1() {
  if (display_) display_->SetRawEventHandler(nullptr);
  if (g_GameManager == gameManager_.get()) g_GameManager = nullptr;
  gameManager_.reset();
  if (g_DXDraw == dxDraw_.get()) g_DXDraw = nullptr;
  if (g_MainForm == this) g_MainForm = nullptr;
}

bool TForm1::ReadWindowMode() {
  auto file = File_Read("Save\\WinMod.save");
  return file && file->size() >= 1 && (*file)[0] == 1;
}

void TForm1::WriteWindowMode(bool fullScreen) {
  File_WriteAtomic("Save\\WinMod.save", std::string(1, fullScreen ? '\x01' : '\x00'));
}

bool TForm1::FormCreate(const std::vector<std::string>& args) {
  Active = true;
  GameRandom::Randomize();
  if (!Cpu_HasMmx()) {
    MessageBox_Show(kNeedsMmx);
    Shell_EndWithError(kNeedsMmx);
    Closing = true;
    return false;
  }
  if (args.size() < 2 || args[1] != "1") {
    Shell_EndWithError(kNeedsArgument, 2);
    Closing = true;
    return false;
  }
  auto& shell = Shell();
  shell.ChannelId.clear();
  if (args.size() >= 3) {
    if (EqualsIgnoreCase(args[2], "Ver")) {
      MessageBox_Show(Big5_ForSystem(kEditionNotice));
    } else {
      shell.ChannelId = args[2].substr(0, 16);
    }
  }
  // Unhandled errors never reach the player: the frame, the draw and each message have guards.
  const int loginPrograms = Process_CountByName("ReZived");
  FirstInit = true;
  Path_EnterProgramFolder();
  // Started from anywhere else (a build folder), nothing of the game is here: say so before the
  // agreement or the save files are looked for.
  if (!Dir_Exists("Pic")) {
    Shell_EndWithError(Path_ProgramFolder() + std::string(kNotInstallFolder));
    Closing = true;
    return false;
  }
  if (loginPrograms == 0) {
    if (const TAgreementResult agreement = Contract_ShowAgreement(StartupWindowOpen);
        agreement != TAgreementResult::Accepted) {
      // Declining the agreement is the player's choice, not a failure; an agreement file that
      // cannot be read is one (a damaged install), as is an agreement that could not be shown at
      // all (no display) and the display that cannot open later.
      if (agreement == TAgreementResult::Damaged)
        Shell_EndWithError("damaged install file " + std::string(Contract_AgreementPath()));
      else if (const std::string failure = AgreementWindow_Failure(); !failure.empty())
        Shell_EndWithError(std::string(kNoDisplay) + failure);
      Closing = true;
      return false;
    }
    Contract_ShowWelcomePage(StartupWindowOpen);
  } else {
    AppActivate();
  }
  shell.FullScreenChoice = ReadWindowMode();
  // The desktop never needs a colour-depth change here: the display always shows a 5-6-5 surface.
  FullScreen = shell.FullScreenChoice;
  ReadInputMethodName();
  std::int32_t unused = 0;
  GamePar_Access(1, 1, unused);
  GamePar_Access(3, 0, unused);
  if (!File_Exists("Pic\\menu19.mrg")) {
    MessageBox_Show(Big5_ForSystem(kMissingContent));
    Shell_EndWithError("missing install file Pic\\menu19.mrg");
    Closing = true;
    return false;
  }
  if (!CheckExpansion()) {
    Shell_EndWithError("missing expansion files (Pic\\item15.mrg, role\\npc14.mrg, role\\role9904.mrg)");
    Closing = true;
    return false;
  }
  return true;
}

bool TForm1::CheckExpansion() {
  if (File_Exists("Pic\\item15.mrg") && File_Exists("role\\npc14.mrg") && File_Exists("role\\role9904.mrg")) return true;
  // There is no registry to note the install path in; the question and the download follow.
  if (MessageBox_Confirm(Big5_ForSystem(kAskDownload))) {
    const auto& s = GetSettings();
    const char* file = Locale_IsSimplifiedChinese() ? "cn_all.exe" : "tw_all.exe";
    Web_OpenUrl("ftp://" + s.installerUser + ":" + s.installerPassword + "@" + s.installerHost + "/" + file);
  }
  return false;
}

void TForm1::ReadInputMethodName() {
  // Input methods are the desktop's own here and describe themselves to no one: the chat bar
  // shows the name of plain typing.
  InputMethodName = std::string(kNoInputMethod);
}

void TForm1::InitializeDisplay() {
  dxDraw_->Initialize();
  DXDraw1Initialize();
  DXDraw1InitializeSurface();
}

void TForm1::DXDraw1Initialize() {
  if (Closing) return;
  timerEnabled_ = true;
  if (!FirstInit || gameManager_ || GameManagerFailed) return;
  try {
    gameManager_ = std::make_unique<Tcs_GameManager>();
  } catch (const std::exception& e) {
    // Without what it could not make (its fonts, above all) the client cannot run: it ends rather
    // than stay with an empty window, the reason shown in a box (unless a missing font has shown
    // its own already) and on standard error.
    GameManagerFailed = true;
    const auto* file = dynamic_cast<const InstallFileError*>(&e);
    if (!file || !file->Shown()) MessageBox_Show(Big5_ForSystem(e.what()));
    Shell_EndWithError(e.what());
    Shell().MainWindowCloseRequested = true;
    return;
  }
  g_GameManager = gameManager_.get();
  try {
    gameManager_->CreateShell();
    gameManager_->PrepareStage();
  } catch (const std::exception& e) {
    // The hand-off channel could not be had: the client cannot run without it.
    MessageBox_Show(e.what());
    Shell_EndWithError(e.what());
    Shell().MainWindowCloseRequested = true;
  }
}

void TForm1::DXDraw1InitializeSurface() {
  try {
    if (Closing || !gameManager_) return;
    gameManager_->CreateSurfaces();
    FirstInit = false;
    gameManager_->PrepareStage();
  } catch (const std::exception&) {
  }
}

void TForm1::DXDraw1FinalizeSurface() {
  try {
    if (!gameManager_) return;
    gameManager_->ReleaseStage();
    gameManager_->ReleaseSurfaces();
  } catch (const std::exception&) {
  }
}

namespace {

using FrameClock = std::chrono::steady_clock;

std::uint32_t MicrosBetween(FrameClock::time_point from, FrameClock::time_point to) {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(to - from).count();
  return us < 0 ? 0 : us > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<std::uint32_t>(us);
}

}  // namespace

void TForm1::DXTimer1Timer() {
  if (!gameManager_) return;
  // Windowed, the frame always draws; full screen only while active and the display can draw.
  const bool draw = !FullScreen || (Active && dxDraw_->CanDraw());
  Shell().DisplayCanDraw = draw;
  FrameTimes& times = Shell_FrameTimes();
  const auto tickStart = FrameClock::now();
  gameManager_->Tick();
  const auto drawStart = FrameClock::now();
  times.AddTick(MicrosBetween(tickStart, drawStart));
  if (!draw || !dxDraw_->CanDraw()) {
    inputAdapter_->FrameShown();
    return;
  }
  auto& back = dxDraw_->Surface();
  back.Fill(0);
  gameManager_->Draw(back);
  const auto presentStart = FrameClock::now();
  dxDraw_->Flip();
  times.AddDraw(MicrosBetween(drawStart, presentStart), MicrosBetween(presentStart, FrameClock::now()));
  CountFrame();
  // The frame knows what lies under the mouse: a press that waited for it goes there now.
  inputAdapter_->FrameShown();
}

void TForm1::CountFrame() {
  const std::uint32_t now = Platform_Milliseconds();
  ++framesCounted_;
  if (now - frameWindowStart_ >= 1000) {
    auto& shell = Shell();
    shell.FrameRate = framesCounted_ * 1000 / (now - frameWindowStart_);
    framesCounted_ = 0;
    frameWindowStart_ = now;
    FrameTimes& times = Shell_FrameTimes();
    times.CloseWindow();
    const FrameTimeFigures& avg = times.Average();
    const FrameTimeFigures& top = times.Largest();
    Trace_Log("frame: " + std::to_string(shell.FrameRate) + " fps, tick " + std::to_string(avg.Tick) + "/" +
              std::to_string(top.Tick) + " us, draw " + std::to_string(avg.Draw) + "/" + std::to_string(top.Draw) +
              " us, present " + std::to_string(avg.Present) + "/" + std::to_string(top.Present) +
              " us (average/largest)");
  }
}

void TForm1::AppActivate() {
  if (Closing) return;
  Active = true;
  // A full-screen display given up while inactive is built again, with the stage's pictures.
  if (FullScreen && !dxDraw_->Initialized() && !StartupWindowOpen && gameManager_) InitializeDisplay();
}

void TForm1::AppDeactivate() {
  if (Closing) return;
  Active = false;
  if (FullScreen && dxDraw_->Initialized()) {
    DXDraw1FinalizeSurface();
    dxDraw_->Finalize();
  }
}

void TForm1::FormDestroy() {
  if (Process_CountByName("corvane") <= 1 && g_StageCtrl) WriteWindowMode(Shell().FullScreenChoice);
  if (Closing) return;
  DXDraw1FinalizeSurface();
  if (g_GameManager == gameManager_.get()) g_GameManager = nullptr;
  gameManager_.reset();
  dxDraw_->Finalize();
}

int TForm1::Run(const std::vector<std::string>& args) {
  // A termination signal ends the loop below; the loop's own end saves as on a close.
  InstallTermination();
  if (!FormCreate(args)) {
    // A termination signal during the start ends it as the player's own end, also when the box
    // that was up (the agreement) ended with it and so answered nothing.
    if (Termination_Requested()) {
      if (!Termination_ClaimExit()) Termination_WaitForEnd();
      return 0;
    }
    return ReportExit();
  }
  if (display_) {
    DisplayOptions options;
    options.fullScreen = FullScreen;
    if (!display_->Open(options)) {
      Shell_EndWithError(std::string(kNoDisplay) + display_->LastError());
      Closing = true;
      return ReportExit();
    }
  }
  // The pixel routines' forms are timed once here: which runs fastest depends on the processor.
  Mmx_ChooseFastest();
  InitializeDisplay();
  return RunLoop();
}

void TForm1::InstallTermination() { Termination_Install(SaveAtTermination); }

int TForm1::RunLoop() {
  FrameTimer timer(20);
  auto& shell = Shell();
  while (!shell.MainWindowCloseRequested && !Termination_Requested()) {
    if (display_ && !display_->PumpEvents()) break;
    if (display_) {
      const bool active = display_->IsActive();
      if (active != Active) active ? AppActivate() : AppDeactivate();
    }
    if (!timerEnabled_) break;
    timer.WaitNext();
    // Socket events arrive between ticks, on this thread.
    if (g_Commute) g_Commute->PollSocket();
    if (g_JCommute) g_JCommute->PollSocket();
    DXTimer1Timer();
  }
  if (!Termination_ClaimExit()) Termination_WaitForEnd();
  // A termination signal ends the game as the window's close does: the link is closed on purpose
  // first, so that its end is not taken for a lost server.
  if (Termination_Requested() && !shell.MainWindowCloseRequested) {
    if (g_StageCtrl) {
      g_StageCtrl->AltF4Quit = true;
      g_StageCtrl->Quit();
    } else {
      shell.MainWindowCloseRequested = true;
    }
  }
  FormDestroy();
  return ReportExit();
}

int TForm1::ReportExit() {
  const auto& shell = Shell();
  if (shell.ExitStatus == 0) return 0;
  SayExitReason(shell.ExitReason);
  return shell.ExitStatus;
}

}  // namespace qel
