#pragma once
// The whole client, headless on the fake clock, driven as a player drives it: its main form made
// and run frame by frame (20 ms each), the loopback servers of the test polled before every frame,
// and the mouse and keyboard fed through the window manager. The practice server can stand in for
// the scripted servers, with the client's server ports pointed at it for the run.
//
// A fixture derives from it (its `env` is the headless set-up) and adds the servers it polls.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/main_form.h"
#include "support/headless.h"
#include "support/practice_server.h"
#include "ui/gr_basic.h"

namespace qel {
class TObject;
class Tcs_Man;
class Tcs_Npc;
}  // namespace qel

namespace qel::test {

class ClientRun {
 public:
  ClientRun();
  ~ClientRun();
  ClientRun(const ClientRun&) = delete;
  ClientRun& operator=(const ClientRun&) = delete;

  // A pass of a loopback server, run before every frame.
  void PollBeforeFrames(std::function<void()> pass) { passes_.push_back(std::move(pass)); }
  // The practice server in place of the scripted ones: the client's game and status ports point at
  // it until EndClient. Its lines go to `log` (none kept without one).
  PracticeServer& UsePracticeServer(PracticeServer::Log log = {});

  // Makes the client's main form and runs it to the login stage (false when it did not get there).
  bool StartClient();
  // Makes the client's main form as the outside login program starts it again, on a channel
  // ("corvane 1 CHANNEL"), with the server ports pointed at the practice server (false when the
  // form did not come up).
  bool StartClientOnChannel(const std::string& channel);
  // Frees the client and puts the server ports back; the destructor does it too.
  void EndClient();

  void Frame();
  void Frames(int n);
  bool RunUntil(const std::function<bool()>& done, int limit = 400);

  // Input as a test gives it: the mouse moved, pressed and released at once.
  void Click(int x, int y);
  void Type(const std::string& text);
  void Key(std::uint16_t vk);
  // Input as a player gives it: the mouse rests on the point for a few frames first (the cursor
  // takes its shape from what lies there); a notice in the middle of the screen that covers the
  // point is waited out.
  void PlayerClick(int x, int y);
  void PlayerClick(const Twb_GrBasic* control);
  // A double click as the platform delivers it: press, release, then the double click with the
  // second press.
  void PlayerDoubleClick(int x, int y);

  // Points the mouse at a figure on the map (above its feet) until the window manager finds it
  // under the mouse there; false when no point of the figure does. (x, y) is the screen point.
  bool PointAt(const TObject* figure, std::int32_t mapX, std::int32_t mapY, int& x, int& y);
  bool PointAt(const Tcs_Npc* npc, int& x, int& y);
  bool PointAt(const Tcs_Man* man, int& x, int& y);
  // A click on open ground at a map point, or beside it where a passer-by stands on it; false when
  // no open ground lies near.
  bool WalkToPoint(int mapX, int mapY);
  // A right press on open ground below the own character: it takes up the attack cursor, or puts
  // it away. The cursor's shape after it; -1 when something stands there.
  int RightClickBelowOwn();

  // The login window's fields: the account, Tab, the password, Enter.
  void Login(const std::string& account, const std::string& password);
  // A line typed into the chat bar and sent with Enter (the practice world's chat words).
  void Say(const std::string& line);

  Headless env;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<PracticeServer> practice;

 private:
  void UsePracticeServerPorts();

  std::vector<std::function<void()>> passes_;
  std::uint16_t savedGamePort_ = 0, savedStatusPort_ = 0;
  bool portsSaved_ = false;
};

}  // namespace qel::test
