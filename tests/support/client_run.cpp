/*
 * Drives the whole client from a test, with a fake clock that moves only as frames run. Input goes
 * to the window manager's handlers, and Frame then lets the servers, the client's sockets and its
 * main timer act on it, so most input methods run some frames after the press. A client must have
 * been started before frames or input are used. The practice server outlives EndClient, so a
 * second client can be started against it.
 */
#include "support/client_run.h"

#include <utility>

#include "common/settings.h"
#include "gamebase/shell_globals.h"
#include "net/commute.h"
#include "net/j_commute.h"
#include "panels/talk_bar.h"
#include "render/map_view.h"
#include "shell/login_form.h"
#include "shell/stage_ctrl.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/npc.h"
#include "world/role.h"

namespace qel::test {

ClientRun::ClientRun() = default;

ClientRun::~ClientRun() { EndClient(); }

PracticeServer& ClientRun::UsePracticeServer(PracticeServer::Log log) {
  // Calling an empty std::function throws, so a missing log becomes one that does nothing.
  if (!log) log = [](const std::string&) {};
  practice = std::make_unique<PracticeServer>(std::move(log));
  UsePracticeServerPorts();
  return *practice;
}

void ClientRun::UsePracticeServerPorts() {
  // Only the first call saves the ports; a later one would otherwise save the practice server's
  // ports as the originals.
  if (!portsSaved_) {
    savedGamePort_ = GetSettings().gameServerPort;
    savedStatusPort_ = GetSettings().statusServerPort;
    portsSaved_ = true;
  }
  GetSettings().gameServerPort = practice->GamePort();
  GetSettings().statusServerPort = practice->StatusPort();
}

bool ClientRun::StartClient() {
  form = std::make_unique<TForm1>();
  if (!form->FormCreate({"corvane", "1"})) return false;
  form->InitializeDisplay();
  if (!g_StageCtrl) return false;
  // 110 frames are 2.2 s on the fake clock.
  Frames(110);
  return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kLogin;
}

bool ClientRun::StartClientOnChannel(const std::string& channel) {
  // An earlier EndClient has put the original ports back, so they are pointed at the practice
  // server again.
  if (practice) UsePracticeServerPorts();
  form = std::make_unique<TForm1>();
  if (!form->FormCreate({"corvane", "1", channel})) return false;
  form->InitializeDisplay();
  return g_StageCtrl != nullptr;
}

// Calling it again does nothing: the form is null by then and portsSaved_ is cleared.
void ClientRun::EndClient() {
  if (form) form->FormDestroy();
  form.reset();
  if (portsSaved_) {
    GetSettings().gameServerPort = savedGamePort_;
    GetSettings().statusServerPort = savedStatusPort_;
    portsSaved_ = false;
  }
}

// The order matters: the servers run before the client's sockets are polled, so what they send can
// be picked up in the same frame, and the timer comes last to work on it.
void ClientRun::Frame() {
  env.clock.Advance(20);
  for (const auto& pass : passes_) pass();
  if (practice) practice->Poll();
  if (g_Commute) g_Commute->PollSocket();
  if (g_JCommute) g_JCommute->PollSocket();
  form->DXTimer1Timer();
}

// Stops early once the client asks to close its main window.
void ClientRun::Frames(int n) {
  for (int i = 0; i < n && !Shell().MainWindowCloseRequested; ++i) Frame();
}

// The condition is tested before each frame and once after the last, so one that already holds
// costs no frame. The default limit of 400 frames is 8 s of fake time.
bool ClientRun::RunUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

void ClientRun::Click(int x, int y) {
  g_MenuHandler->MouseMove(0, x, y);
  Frame();
  g_MenuHandler->MouseDown(0, 0, x, y);
  g_MenuHandler->MouseUp(0, 0, x, y);
  Frames(20);  // close buttons act 300 ms after the press
}

// Sends the text byte by byte, a double-byte character as two calls, and runs no frame itself. The
// cast keeps bytes above 127 from turning negative.
void ClientRun::Type(const std::string& text) {
  for (char c : text) g_MenuHandler->KeyChar(static_cast<std::uint8_t>(c));
}

void ClientRun::Key(std::uint16_t vk) {
  g_MenuHandler->KeyDown(vk, 0);
  Frame();
}

void ClientRun::PlayerClick(int x, int y) {
  // Waits at most 1500 frames, 30 s of fake time, for the notice to clear the point.
  RunUntil([&] {
    const TShortMsgForm* n = g_ShortMsgForm;
    return !n || !n->Visible || !Twb_Rect{n->Left, n->Top, n->Left + n->Width, n->Top + n->Height}.Contains(x, y);
  }, 1500);
  g_MenuHandler->MouseMove(0, x, y);
  Frames(10);
  g_MenuHandler->MouseDown(0, 0, x, y);
  g_MenuHandler->MouseUp(0, 0, x, y);
  Frames(20);
}

// Aims at the middle: a control of 40 by 20 at (100, 50) is clicked at (120, 60).
void ClientRun::PlayerClick(const Twb_GrBasic* control) {
  const Twb_Point p = control->ScreenPos();
  PlayerClick(p.x + control->Width / 2, p.y + control->Height / 2);
}

void ClientRun::PlayerDoubleClick(int x, int y) {
  g_MenuHandler->MouseMove(0, x, y);
  Frames(10);
  g_MenuHandler->MouseDown(0, 0, x, y);
  g_MenuHandler->MouseUp(0, 0, x, y);
  // Five frames put 100 ms between the first press and the double click.
  Frames(5);
  g_MenuHandler->DblClick(nullptr);
  g_MenuHandler->MouseDown(0, 0, x, y);
  g_MenuHandler->MouseUp(0, 0, x, y);
  Frames(20);
}

// Map points become screen points by taking off the view's origin. The result is also -1 when
// there is no cursor object.
int ClientRun::RightClickBelowOwn() {
  const MapViewPoint o = MapView_Origin();
  const int x = g_Role->PosX - o.x, y = g_Role->PosY + 120 - o.y;
  g_MenuHandler->MouseMove(0, x, y);
  Frames(2);
  if (g_MenuHandler->UnderMouse != nullptr) return -1;
  g_MenuHandler->MouseDown(1, 0, x, y);
  g_MenuHandler->MouseUp(1, 0, x, y);
  Frame();
  return g_Cursor ? g_Cursor->Shape : -1;
}

// Tries seven offsets from the feet, negative y being upwards. The origin is read afresh each time
// because the frames in between may move the view. With the figure at (500, 300) and the origin at
// (200, 100), the first try is (300, 180). On failure x and y keep the last point tried.
bool ClientRun::PointAt(const TObject* figure, std::int32_t mapX, std::int32_t mapY, int& x, int& y) {
  for (const auto& [dx, dy] : {std::pair{0, -20}, {12, -12}, {-12, -12}, {14, -26}, {-14, -26}, {0, -40}, {0, -6}}) {
    const MapViewPoint view = MapView_Origin();
    x = mapX + dx - view.x;
    y = mapY + dy - view.y;
    g_MenuHandler->MouseMove(0, x, y);
    Frames(2);
    if (g_MenuHandler->UnderMouse == figure) return true;
  }
  return false;
}

bool ClientRun::PointAt(const Tcs_Npc* npc, int& x, int& y) { return npc && PointAt(npc, npc->X, npc->Y, x, y); }

bool ClientRun::PointAt(const Tcs_Man* man, int& x, int& y) { return man && PointAt(man, man->X, man->Y, x, y); }

// True means the click was made, not that the character has arrived.
bool ClientRun::WalkToPoint(int mapX, int mapY) {
  for (const auto& [dx, dy] : {std::pair{0, 0}, {0, 20}, {20, 0}, {-20, 0}, {0, -20}, {30, 30}, {-30, 30}}) {
    const MapViewPoint o = MapView_Origin();
    const int x = mapX + dx - o.x, y = mapY + dy - o.y;
    g_MenuHandler->MouseMove(0, x, y);
    Frames(2);
    if (g_MenuHandler->UnderMouse != nullptr) continue;
    Click(x, y);
    return true;
  }
  return false;
}

// The login window must be up, as its editor is used unchecked. The click lands 5 pixels inside
// the account field, so that the typing goes there.
void ClientRun::Login(const std::string& account, const std::string& password) {
  Click(g_LoginForm->AccountEditor->ScreenPos().x + 5, g_LoginForm->AccountEditor->ScreenPos().y + 5);
  Type(account);
  Key(9);  // Tab
  Type(password);
  Key(13);  // Enter
}

void ClientRun::Say(const std::string& line) {
  const Twb_Point editor = g_TalkBar->Editor->ScreenPos();
  Click(editor.x + 5, editor.y + 5);
  Type(line);
  Key(13);
}

}  // namespace qel::test
