#pragma once
// The stage controller: carries the client through its stages (0 splash, 1 server list and login,
// 2 character creation, 3 game, 4 exit; 5 and 6 have no steps), runs each stage's enter, tick and
// leave steps, keeps the login state and the copy of the hand-off record, holds the input method
// pointers, and owns the quit procedure that either hands the login over or just closes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "shell/handoff.h"

namespace qel {

enum class SocketErrorKind;
class TDirectDrawSurface;
class Twb_MessageForm;
class Twb_OKCancelForm;
class Ti_ModalMenuForm;
class Twb_TextInputForm;
class Tcs_MsgRcvCtrl;
class Tcs_MsgSender;
class TGameStage;
class TCreationStage;
class TLoginRoad;

class Tcs_StageCtrl {
 public:
  static constexpr std::uint8_t kSplash = 0;
  static constexpr std::uint8_t kLogin = 1;
  static constexpr std::uint8_t kCreate = 2;
  static constexpr std::uint8_t kGame = 3;
  static constexpr std::uint8_t kExit = 4;
  static constexpr std::uint32_t kConnectTimeout = 50000;
  static constexpr std::uint16_t kGamePort = 4123;

  // Opens the hand-off channel (ChannelId from the command line, or a fresh one), creates the
  // message dispatcher and enters stage 0. Throws ESharedMemoryError when the channel cannot be had.
  Tcs_StageCtrl();
  // The same on a hand-off channel the caller keeps: it outlives the controller, and its identifier
  // is the one in Shell().ChannelId. A host that makes controllers one after another opens the
  // channel once.
  explicit Tcs_StageCtrl(HandoffChannel& channel);
  // Wipes the kept credentials and closes the channel.
  ~Tcs_StageCtrl();
  Tcs_StageCtrl(const Tcs_StageCtrl&) = delete;
  Tcs_StageCtrl& operator=(const Tcs_StageCtrl&) = delete;

  // ---- Stages ----
  void NextStage();
  void EnterStage();
  void LeaveStage();
  // The stage part of the frame's tick: ready mark, received messages (each under its own guard),
  // the send pump, the window manager's deferred requests, the stage's tick step, music.
  void Tick();
  void TickSplash();
  void TickLogin();
  // Drains the receive queue into the dispatcher; one guard per message.
  void DrainReceived();
  // The stage's background picture: the splash (a random "startNN" JPEG entry of
  // "Pic\NewInfo.mrg") for stage 0, the login background for stages 1 and 2.
  void LoadStageBackground();
  void LoadSplashPicture();
  void LoadLoginBackground();
  void FreeBackground();
  // The stage's picture onto the back surface: stages 0, 1, 2 and 6 copy the background.
  void Draw(TDirectDrawSurface& back);
  TDirectDrawSurface* Background() { return background_.get(); }

  // ---- Connection (login stage) ----
  void Connect(std::string_view accountText, std::string_view passwordText);
  void Relogin(std::string_view accountText, std::string_view passwordText);
  // Sends the login (the checksum report first) and waits for its answer like a login on the
  // open connection.
  void OnConnected();
  // A login or the first-login codes went out: the login stage waits for the answer and ends
  // with "Connecting Fail" after kConnectTimeout ms without one.
  void AwaitLoginAnswer();
  void OnDisconnected();
  void OnSocketError(SocketErrorKind kind, int& errorCode);

  // ---- Quitting ----
  void Quit();
  void QuitWithMessage(std::string_view text);
  void AskQuit();
  void ExitFromLogin();
  void Handoff_ResetAndQuit();
  void HandoffRec_HandBack();
  // Overwrites the kept account and password texts with fixed filler texts.
  void WipeCredentials();
  // The rename prompt: a new name for the own character that is not the own name, has no illegal
  // character and passes the name rules is kept and asked about in the shared prompt, whose
  // answer goes to AnswerRename; a refused name is told on the prompt line.
  void AskRename(const std::string& name);
  // The answer of the rename question: yes sends the kept new name.
  void AnswerRename(bool yes);
  // Whether a quit now hands the login over to the outside program.
  bool HandOverDue() const;

  // ---- State ----
  bool Ready = false;
  // A connection or a login answer is awaited (the login stage's time-out runs).
  bool Connecting = false;
  bool TimeoutShown = false;
  bool LoginFailed = false;
  bool NewCharEntryEvent = false;
  bool NewCharTalkHint = false;
  bool NewCharSceneEvent = false;
  // Set with the other new-character marks; the first map entry clears it.
  bool NewCharMapEntry = false;
  std::uint32_t ConnectStart = 0;
  std::uint8_t CurrentStage = kSplash;
  std::uint8_t PendingStage = kSplash;
  std::string AccountText;
  std::string PasswordText;
  std::uint16_t SplashDuration = 2000;
  std::uint32_t SplashStart = 0;
  bool SplashStampPending = false;
  bool FirstMapEntryDone = false;
  std::uint8_t ServerNumber = 0;
  bool ReconnectRequested = false;
  std::string ServerAddress;
  std::int32_t AccountNumber = 0;
  std::uint8_t LoginAnswerKind = 0;
  std::int32_t SocketErrorCount = 0;
  bool AutoReconnect = false;
  THandoffRecord HandoffCopy;
  bool UserQuit = false;
  // The new name the rename question asks about.
  std::string PendingRename;
  bool AltF4Quit = false;
  // Set by Alt+F4 in the game stage; the next tick quits.
  bool QuitRequest = false;
  // Set while the client itself closes the game connection (a quit, the login window's exit): the
  // disconnect event that this fires is no lost server and reports nothing.
  bool ClosingLink = false;

  // The input method pointers (the main window's events go through them to the window manager).
  std::function<void(int key, int shift)> OnKeyDown;
  std::function<void(int key, int shift)> OnKeyUp;
  std::function<void(int button, int shift, int x, int y)> OnMouseDown;
  std::function<void(int button, int shift, int x, int y)> OnMouseUp;
  std::function<void(int shift, int x, int y)> OnMouseMove;
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  std::function<void(int shift, int x, int y, bool& handled)> OnWheelDown;
  std::function<void(int shift, int x, int y, bool& handled)> OnWheelUp;
  std::function<void(int shift, int delta, bool& handled, int x, int y)> OnWheel;
  std::function<void(std::string_view big5)> OnChar;

  HandoffChannel& Channel() { return *channel_; }
  Tcs_MsgRcvCtrl& Dispatcher() { return *dispatcher_; }

  // Wiping leaves these fillers behind.
  static constexpr std::string_view kAccountFiller = "abcdefg";
  static constexpr std::string_view kPasswordFiller = "hijklmno";
  static constexpr std::string_view kConnectedPasswordFiller = "1234567";
  static constexpr std::string_view kQuitPasswordFiller = "000000";

 private:
  void InstallConnectionEvents();
  // Shows a message and quits once it is closed.
  void ShowThenQuit(std::string_view text);
  void CloseMainWindow();
  // Closes the game connection when it is open, as the client's own choice (ClosingLink meanwhile).
  void CloseLink();

  // The shared dialogs, made when the login stage begins and kept for the run.
  void CreateSharedDialogs();

  std::unique_ptr<TDirectDrawSurface> background_;
  // The shared dialogs, made at the first login stage (or lent by a host: then not held here).
  bool sharedDialogsMade_ = false;
  std::unique_ptr<Twb_MessageForm> messageForm_;
  std::unique_ptr<Twb_TextInputForm> textInputForm_;
  std::unique_ptr<Twb_OKCancelForm> okCancelForm_;
  std::unique_ptr<Ti_ModalMenuForm> modalMenuForm_;
  std::unique_ptr<TLoginRoad> loginRoad_;
  // The character creation stage's windows, made when it is entered.
  std::unique_ptr<TCreationStage> creationStage_;
  // The game stage's objects, made when it is entered.
  std::unique_ptr<TGameStage> gameStage_;
  // Opens the channel's block and enters the first stage (both constructors).
  void Start();

  std::unique_ptr<HandoffChannel> ownChannel_;
  HandoffChannel* channel_ = nullptr;
  std::unique_ptr<Tcs_MsgRcvCtrl> dispatcher_;
  std::unique_ptr<Tcs_MsgSender> sender_;
};

// The stage controller, created by the game manager; null before and after.
extern Tcs_StageCtrl* g_StageCtrl;

}  // namespace qel
