#include "shell/stage_ctrl.h"

#include <openssl/crypto.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "common/settings.h"
#include "gamebase/game_sets.h"
#include "gamebase/shell_globals.h"
#include "gamebase/text_rules.h"
#include "gameui/game_hot_keys.h"
#include "gameui/modal_menu_form.h"
#include "handlers/msg_rcv_ctrl.h"
#include "media/direct_draw_surface.h"
#include "media/jpg_to_bmp.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "media/sound_form.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/tcp_socket.h"
#include "shell/creation_stage.h"
#include "shell/data_checksum.h"
#include "shell/game_manager.h"
#include "shell/game_stage.h"
#include "shell/input_binding.h"
#include "shell/login_road.h"
#include "shell/login_texts.h"
#include "shell/scene_ctrl.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "ui/ok_cancel_form.h"
#include "ui/owned_form.h"
#include "ui/text_input_form.h"
#include "world/role.h"
#include "world/world_stage.h"

namespace qel {

Tcs_StageCtrl* g_StageCtrl = nullptr;

namespace {

// Texts shown by the stage machine (Big5).
constexpr std::string_view kConnectingFail = "Connecting Fail";
constexpr std::string_view kConnectionBroken = "server connected broken.";
constexpr std::string_view kLoginBroken = "error";
// 網路傳輸錯誤，遊戲即將結束
constexpr std::string_view kTooManyErrors =
    "\xBA\xF4\xB8\xF4\xB6\xC7\xBF\xE9\xBF\xF9\xBB~\xA1" "A\xB9" "C\xC0\xB8\xA7Y\xB1N\xB5\xB2\xA7\xF4";
// 網路傳輸中斷，遊戲即將結束
constexpr std::string_view kLinkInterrupted =
    "\xBA\xF4\xB8\xF4\xB6\xC7\xBF\xE9\xA4\xA4\xC2_\xA1" "A\xB9" "C\xC0\xB8\xA7Y\xB1N\xB5\xB2\xA7\xF4";
// 確定離開遊戲?
constexpr std::string_view kAskQuit = "\xBDT\xA9w\xC2\xF7\xB6}\xB9" "C\xC0\xB8?";

// The rename prompt: 不能輸入自已的名字, 名字中有不合法符號 (例如12@/<>~,), 請確定是否改為<
constexpr std::string_view kRenameOwnName = "\xA4\xA3\xAF\xE0\xBF\xE9\xA4J\xA6\xDB\xA4w\xAA\xBA\xA6W\xA6r";
constexpr std::string_view kRenameIllegalChars =
    "\xA6W\xA6r\xA4\xA4\xA6\xB3\xA4\xA3\xA6X\xAAk\xB2\xC5\xB8\xB9 (\xA8\xD2\xA6p12@/<>~,)";
constexpr std::string_view kRenameQuestion = "\xBD\xD0\xBDT\xA9w\xACO\xA7_\xA7\xEF\xAC\xB0<";

constexpr std::string_view kOutsideLoginProgram = "ReZived.Exe";
// Reasons of ends that show no message (standard error only).
constexpr std::string_view kLostForReconnect = "the connection to the game server was lost";
constexpr std::string_view kHandoffWornOut = "the handed-over login was tried too often";

void Overwrite(std::string& text, std::string_view filler) {
  OPENSSL_cleanse(text.data(), text.size());
  text.assign(filler);
}

std::int32_t DecimalToInt32(std::string_view text) {
  std::int32_t v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

void SendLoginMessage(std::int32_t account, std::string_view password) {
  // The message builder sends the data-file checksum report first, then the login itself.
  if (g_MsgSender) g_MsgSender->SendLogin(account, password, BuildDataChecksumReport(1));
}

}  // namespace

Tcs_StageCtrl::Tcs_StageCtrl() {
  auto& shell = Shell();
  if (shell.ChannelId.size() > 16) shell.ChannelId.resize(16);
  // What a killed client left behind goes before this client makes its own block.
  HandoffChannel::RemoveStaleBlocks();
  ownChannel_ = std::make_unique<HandoffChannel>(shell.ChannelId);
  channel_ = ownChannel_.get();
  Start();
}

Tcs_StageCtrl::Tcs_StageCtrl(HandoffChannel& channel) : channel_(&channel) { Start(); }

void Tcs_StageCtrl::Start() {
  UserQuit = false;
  AltF4Quit = false;
  ReconnectRequested = false;
  // The input method pointers go to the window manager (which ends the splash on a key or press).
  if (g_MenuHandler) BindInput(*this, *g_MenuHandler);
  dispatcher_ = std::make_unique<Tcs_MsgRcvCtrl>();
  g_MsgRcvCtrl = dispatcher_.get();
  Ready = true;
  LoginAnswerKind = 0;
  NewCharEntryEvent = false;
  NewCharTalkHint = false;
  FirstMapEntryDone = false;
  ServerNumber = 0;
  CurrentStage = PendingStage = kSplash;
  AutoReconnect = false;
  loginRoad_ = std::make_unique<TLoginRoad>();
  EnterStage();
  HandoffCopy = channel_->ReadAndTakePassword();
  if (HandoffCopy.AccountNumber() != 0) PendingStage = kLogin;
}

Tcs_StageCtrl::~Tcs_StageCtrl() {
  creationStage_.reset();
  loginRoad_.reset();
  // Ending in the game stage frees what leaving it frees: its windows, the hot-key windows and the
  // world's objects, which would otherwise outlive the controller. The sender goes first, as when
  // the stage is left: what is freed sends nothing (a walk report from an own character off the
  // map would throw out of this destructor).
  if (g_MsgSender == sender_.get()) g_MsgSender = nullptr;
  TGameStage::FreeGameWindows();
  Ui_FreeHotKeyWindows();
  World_LeaveGame();
  if (g_SceneCtrl) g_SceneCtrl->Leave();
  gameStage_.reset();
  if (g_MessageForm == messageForm_.get()) g_MessageForm = nullptr;
  if (g_TextInputForm == textInputForm_.get()) g_TextInputForm = nullptr;
  if (g_OKCancelForm == okCancelForm_.get()) g_OKCancelForm = nullptr;
  // Lent dialogs are let go of (the window manager forgets them) instead of freed with the members.
  OwnedForm_LetGo(g_MessageForm);
  OwnedForm_LetGo(g_TextInputForm);
  OwnedForm_LetGo(g_OKCancelForm);
  if (g_ModalMenuForm == modalMenuForm_.get()) g_ModalMenuForm = nullptr;
  // A prompt a host lent the game stage is let go of as freeing it would.
  OwnedForm_LetGo(g_ModalMenuForm);
  WipeCredentials();
  HandoffCopy.WipePassword();
  if (g_MsgRcvCtrl == dispatcher_.get()) g_MsgRcvCtrl = nullptr;
  if (g_MsgSender == sender_.get()) g_MsgSender = nullptr;
}

// ---- Stages ----

void Tcs_StageCtrl::EnterStage() {
  CurrentStage = PendingStage;
  if (g_MenuHandler) g_MenuHandler->UnderMouse = nullptr;
  switch (CurrentStage) {
    case kSplash:
      try {
        LoadStageBackground();
      } catch (const std::exception&) {
        background_.reset();
      }
      if (g_GameSets) g_GameSets->PlayMusic(Tcs_GameSets::SceneMusicName(0, Shell().ContentLevel), true);
      SplashDuration = 2000;
      SplashStampPending = true;
      PendingStage = kLogin;
      break;
    case kLogin:
      sender_ = std::make_unique<Tcs_MsgSender>();
      g_MsgSender = sender_.get();
      try {
        LoadStageBackground();
      } catch (const std::exception&) {
      }
      CreateSharedDialogs();
      PendingStage = kCreate;
      if (HandoffCopy.AccountNumber() != 0 && HandoffCopy.HandoffCounter() > 8) {
        Handoff_ResetAndQuit();
        break;
      }
      // The server list and login windows; with a handed-over account the automatic login.
      loginRoad_->EnterLoginStage(*this);
      break;
    case kCreate:
      PendingStage = kGame;
      creationStage_ = std::make_unique<TCreationStage>();
      break;
    case kGame:
      // The whole game in its order; the modal prompt is this controller's, kept to the end of
      // the run.
      gameStage_ = std::make_unique<TGameStage>();
      gameStage_->Assemble(AccountNumber, &modalMenuForm_);
      PendingStage = kExit;
      break;
    default:
      break;
  }
}

void Tcs_StageCtrl::LeaveStage() {
  switch (CurrentStage) {
    case kSplash:
      FreeBackground();
      break;
    case kLogin:
      loginRoad_->LeaveLoginStage();
      if (LoginAnswerKind == 1) {
        PendingStage = kGame;
      } else if (LoginAnswerKind == 3) {
        PendingStage = kCreate;
      } else {
        PendingStage = kExit;
      }
      break;
    case kCreate:
      creationStage_.reset();
      FreeBackground();
      break;
    case kGame:
      try {
        if (g_GameSets) g_GameSets->HaltMusic();
      } catch (const std::exception&) {
      }
      if (g_MsgSender == sender_.get()) g_MsgSender = nullptr;
      sender_.reset();
      TGameStage::FreeGameWindows();
      Ui_FreeHotKeyWindows();
      World_LeaveGame();
      if (g_SceneCtrl) g_SceneCtrl->Leave();
      gameStage_.reset();
      if (g_GameManager) g_GameManager->FreeItemIconCache();
      break;
    case kExit:
      WipeCredentials();
      CloseMainWindow();
      break;
    default:
      break;
  }
}

void Tcs_StageCtrl::NextStage() {
  LeaveStage();
  Ready = false;
  try {
    EnterStage();
  } catch (const std::exception&) {
    // The stage stays as far as it got.
  }
}

namespace {

// Decodes an opened JPEG picture into a new surface; null when it cannot be decoded.
std::unique_ptr<TDirectDrawSurface> SurfaceFromJpeg(TIJL_JpgToBmp& jpeg) {
  if (!jpeg.IsOpen()) return nullptr;
  const std::int32_t w = jpeg.Width();
  const std::int32_t h = jpeg.Height();
  const std::int32_t stride = TIJL_JpgToBmp::RowStride(w);
  Bytes bgr(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
  if (!jpeg.DecodeRect(bgr, TRect{0, 0, w, h})) return nullptr;
  Twb_PlainPic pic(w, h);
  pic.LoadBGR24Stride(bgr, stride);
  auto surface = std::make_unique<TDirectDrawSurface>();
  surface->SetSize(w, h);
  for (std::int32_t y = 0; y < h; ++y) {
    const auto* src = reinterpret_cast<const std::uint8_t*>(pic.Pixels()) + static_cast<std::size_t>(y) * pic.Pitch();
    auto* dst = reinterpret_cast<std::uint8_t*>(surface->Pixels()) + static_cast<std::size_t>(y) * surface->Pitch();
    std::memcpy(dst, src, static_cast<std::size_t>(w) * 2);
  }
  return surface;
}

}  // namespace

void Tcs_StageCtrl::LoadStageBackground() {
  if (CurrentStage == kSplash) {
    LoadSplashPicture();
  } else if (CurrentStage == kLogin || CurrentStage == kCreate) {
    LoadLoginBackground();
  }
}

void Tcs_StageCtrl::LoadSplashPicture() {
  background_.reset();
  // Without its archive or picture the splash shows the cleared screen for its time.
  if (!File_Exists("Pic\\NewInfo.mrg")) return;
  Twb_MrgFile archive("Pic\\NewInfo.mrg");
  char name[16];
  std::snprintf(name, sizeof name, "start%02u", GameRandom::Below(3) + 1);
  const int entry = archive.FindEntry(name);
  if (entry < 0) return;
  TIJL_JpgToBmp jpeg;
  jpeg.OpenEntry(entry, archive);
  background_ = SurfaceFromJpeg(jpeg);
}

void Tcs_StageCtrl::LoadLoginBackground() {
  const char* path = "Pic\\BackPic.jpg";
  if (File_Exists("Pic\\BackPic2.jpg") && GameRandom::Below(10) >= 7) path = "Pic\\BackPic2.jpg";
  TIJL_JpgToBmp jpeg;
  if (!jpeg.OpenFile(path)) return;
  background_ = SurfaceFromJpeg(jpeg);
}

void Tcs_StageCtrl::FreeBackground() { background_.reset(); }

void Tcs_StageCtrl::Draw(TDirectDrawSurface& back) {
  const bool drawsBackground = CurrentStage <= kCreate || CurrentStage == 6;
  if (drawsBackground && background_ && background_->Exists()) back.Draw(0, 0, *background_, true);
  if (CurrentStage == kGame) TGameStage::Draw(back);
}

void Tcs_StageCtrl::DrainReceived() {
  if (!g_Commute || !dispatcher_) return;
  std::int32_t code = 0;
  std::string payload;
  while (g_Commute && g_Commute->RecvQueue().Pop(code, payload)) {
    try {
      dispatcher_->Dispatch(code, std::move(payload));
    } catch (const std::exception&) {
      // One message's failure ends only that message.
    }
    payload.clear();
  }
}

void Tcs_StageCtrl::Tick() {
  Ready = true;
  DrainReceived();
  if (g_Commute) {
    g_Commute->Pump();
    g_Commute->SendPending();
  }
  if (g_MenuHandler) g_MenuHandler->RunQueues();
  switch (CurrentStage) {
    case kSplash:
      TickSplash();
      break;
    case kLogin:
      TickLogin();
      break;
    case kExit:
      NextStage();
      break;
    case kGame:
      if (QuitRequest) {
        QuitRequest = false;
        Quit();
      }
      if (g_SceneCtrl) g_SceneCtrl->Tick();
      break;
    default:
      break;
  }
  if (g_Sound) g_Sound->UpdateMusic();
}

void Tcs_StageCtrl::TickSplash() {
  if (SplashStampPending) {
    SplashStart = GameClock::Now();
    SplashStampPending = false;
  }
  // In full screen an inactive window does not count splash time.
  if (Shell().FullScreenChoice && !Shell().DisplayCanDraw) return;
  if (GameClock::Since(SplashStart) > SplashDuration) NextStage();
}

void Tcs_StageCtrl::TickLogin() {
  if (!Connecting || GameClock::Since(ConnectStart) <= kConnectTimeout || TimeoutShown) return;
  TimeoutShown = true;
  if (HandoffCopy.HandedOff() != 0 && HandoffCopy.AccountNumber() != 0) {
    HandoffRec_HandBack();
    CloseMainWindow();
  }
  ShowThenQuit(kConnectingFail);
}

// ---- Connection ----

void Tcs_StageCtrl::InstallConnectionEvents() {
  if (!g_Commute) return;
  g_Commute->SetOnConnected([this] { OnConnected(); });
  g_Commute->SetOnDisconnected([this] { OnDisconnected(); });
  g_Commute->SetOnError([this](SocketErrorKind kind, int& code) { OnSocketError(kind, code); });
}

void Tcs_StageCtrl::Connect(std::string_view accountText, std::string_view passwordText) {
  if (g_Commute) g_Commute->Connect(ServerAddress, GetSettings().gameServerPort);
  Overwrite(AccountText, accountText);
  Overwrite(PasswordText, passwordText);
  InstallConnectionEvents();
  Connecting = true;
  ConnectStart = GameClock::Now();
}

void Tcs_StageCtrl::Relogin(std::string_view accountText, std::string_view passwordText) {
  Overwrite(AccountText, accountText);
  Overwrite(PasswordText, passwordText);
  AccountNumber = DecimalToInt32(AccountText);
  SendLoginMessage(AccountNumber, PasswordText);
  AwaitLoginAnswer();
}

void Tcs_StageCtrl::AwaitLoginAnswer() {
  Connecting = true;
  ConnectStart = GameClock::Now();
}

void Tcs_StageCtrl::OnConnected() {
  Connecting = false;
  AccountNumber = DecimalToInt32(AccountText);
  if (g_Commute) g_Commute->Connected = true;
  if (!TimeoutShown) {
    SendLoginMessage(AccountNumber, PasswordText);
    // A server that takes the connection but never answers the login is given the same time.
    AwaitLoginAnswer();
  }
  Overwrite(PasswordText, kConnectedPasswordFiller);
}

void Tcs_StageCtrl::OnDisconnected() {
  if (ClosingLink) {
    if (g_Commute) g_Commute->Connected = false;
    return;
  }
  if (LoginFailed) {
    if (CurrentStage != kGame && !ReconnectRequested) {
      if (AutoReconnect) {
        ReconnectRequested = true;
        Shell_EndWithError(kLostForReconnect);
        Quit();
      } else {
        ShowThenQuit(kLoginBroken);
      }
    }
  } else if (AutoReconnect && !ReconnectRequested) {
    ReconnectRequested = true;
    Shell_EndWithError(kLostForReconnect);
    Quit();
  } else {
    ShowThenQuit(kConnectionBroken);
  }
  if (g_Commute) g_Commute->Connected = false;
}

void Tcs_StageCtrl::OnSocketError(SocketErrorKind kind, int& errorCode) {
  errorCode = 0;
  if (kind == SocketErrorKind::Send || kind == SocketErrorKind::Receive) ++SocketErrorCount;
  if (SocketErrorCount > 50) {
    ShowThenQuit(kTooManyErrors);
    return;
  }
  if (kind != SocketErrorKind::Disconnect) return;
  if (LoginFailed && CurrentStage == kGame) {
    // nothing
  } else if (AutoReconnect && !ReconnectRequested) {
    ReconnectRequested = true;
    Shell_EndWithError(kLostForReconnect);
    Quit();
  } else {
    ShowThenQuit(kLinkInterrupted);
  }
  if (g_Commute) g_Commute->Connected = false;
}

// ---- Quitting ----

void Tcs_StageCtrl::CloseMainWindow() { Shell().MainWindowCloseRequested = true; }

void Tcs_StageCtrl::ShowThenQuit(std::string_view text) {
  Shell_EndWithError(text);
  QuitWithMessage(text);
}

namespace {

// A dialog of the whole run made (or lent by a host, see FormLender) into its global, in place of
// whatever the global held, and handed to the window manager.
template <class T>
void MakeSharedDialog(std::unique_ptr<T>& owner, T*& global) {
  global = nullptr;
  OwnedForm_CreateManaged(owner, global);
}

}  // namespace

void Tcs_StageCtrl::CreateSharedDialogs() {
  if (sharedDialogsMade_) return;
  sharedDialogsMade_ = true;
  MakeSharedDialog(messageForm_, g_MessageForm);
  MakeSharedDialog(textInputForm_, g_TextInputForm);
  MakeSharedDialog(okCancelForm_, g_OKCancelForm);
}

void Tcs_StageCtrl::QuitWithMessage(std::string_view text) {
  if (g_MessageForm) {
    g_MessageForm->ShowTextThen(std::string(text), [this] { Quit(); });
    return;
  }
  // Before the shared message window exists, a plain message box is shown and the quit follows.
  MessageBox_Show(Big5_ForSystem(text));
  Quit();
}

void Tcs_StageCtrl::AskQuit() {
  auto answer = [this](bool yes) {
    if (!yes) return;
    ReconnectRequested = false;
    UserQuit = true;
    Quit();
  };
  if (g_OKCancelForm) {
    g_OKCancelForm->Ask(0, std::string(kAskQuit), [answer](bool yes, int) { answer(yes); });
  } else {
    answer(MessageBox_Confirm(Big5_ForSystem(kAskQuit)));
  }
}

bool Tcs_StageCtrl::HandOverDue() const {
  // Only a porter's running work cycle is worth a reconnection.
  const TJ_AutoWork* work = Role_AutoWork();
  const bool autoWorkRunning = work && work->Running;
  return ReconnectRequested && HandoffCopy.AccountNumber() != 0 && !UserQuit && AutoReconnect && autoWorkRunning &&
         !AltF4Quit;
}

void Tcs_StageCtrl::CloseLink() {
  if (!g_Commute || !g_Commute->Connected) return;
  // The socket's close fires the disconnect event before it returns.
  ClosingLink = true;
  g_Commute->Disconnect();
  ClosingLink = false;
}

void Tcs_StageCtrl::Quit() {
  CloseLink();
  if (HandOverDue()) {
    HandoffRec_HandBack();
  } else {
    HandoffCopy.SetAccountNumber(0);
    HandoffCopy.WipePassword();
    HandoffCopy.SetPassword(kQuitPasswordFiller);
    WipeCredentials();
  }
  CloseMainWindow();
}

void Tcs_StageCtrl::ExitFromLogin() {
  CloseLink();
  WipeCredentials();
  CloseMainWindow();
}

void Tcs_StageCtrl::Handoff_ResetAndQuit() {
  Shell_EndWithError(kHandoffWornOut);
  HandoffCopy.ClearWork();
  CloseLink();
  WipeCredentials();
  CloseMainWindow();
}

void Tcs_StageCtrl::HandoffRec_HandBack() {
  HandoffCopy.SetLoggedIn(0);
  HandoffCopy.SetHandedOff(1);
  // The outside program logs in again with what the record holds, password included.
  channel_->Write(HandoffCopy, true);
  // The outside program is taken from the client's own folder only, never searched for elsewhere.
  const std::string program = Path_Resolve(kOutsideLoginProgram);
  if (File_Exists(kOutsideLoginProgram) && Process_Start(program, {Shell().ChannelId})) {
    channel_->KeepBlock();
  } else {
    // Nobody will take the login, whether the program is missing or would not start: the password
    // does not stay in the block, and the one box says the login program is not there.
    channel_->Write(HandoffCopy, false);
    MessageBox_Show(std::string(kOutsideLoginProgram) + " not exists!!!");
  }
  ReconnectRequested = false;
}

void Tcs_StageCtrl::AskRename(const std::string& name) {
  if (g_Role && name == g_Role->Name) return PromptLine_Show(kRenameOwnName);
  if (Name_HasIllegalChars(name)) return PromptLine_Show(kRenameIllegalChars);
  if (!Name_IsAcceptable(name)) return PromptLine_Show(login_text::kNameIllegal);
  Ti_ModalMenuForm* prompt = g_ModalMenuForm;
  if (!prompt) return;
  PendingRename = name;
  // Either answer gives the prompt its own buttons back (the standard close) first.
  auto answer = [this, prompt](bool yes) {
    prompt->Cancel(0);
    AnswerRename(yes);
  };
  prompt->BindOk([answer](int) { answer(true); });
  prompt->BindCancel([answer](int) { answer(false); });
  prompt->Open(std::string(kRenameQuestion) + name + ">", 1, 0, {});
}

void Tcs_StageCtrl::AnswerRename(bool yes) {
  if (yes && g_MsgSender) g_MsgSender->SendRenameRole(PendingRename);
}

void Tcs_StageCtrl::WipeCredentials() {
  Overwrite(AccountText, kAccountFiller);
  Overwrite(PasswordText, kPasswordFiller);
}

}  // namespace qel
