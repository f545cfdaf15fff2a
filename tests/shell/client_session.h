#pragma once
// The real client, headless on a fake clock, against a scripted loopback game server and a status
// server: started as its main loop starts it, driven frame by frame, logged in and into the game.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/settings.h"
#include "gamebase/shell_globals.h"
#include "net/commute.h"
#include "net/j_commute.h"
#include "platform/display.h"
#include "platform/input.h"
#include "shell/input_binding.h"
#include "shell/login_form.h"
#include "shell/login_install.h"
#include "shell/main_form.h"
#include "shell/server_list_form.h"
#include "shell/stage_ctrl.h"
#include "support/fake_game_server.h"
#include "support/headless.h"
#include "ui/editor.h"
#include "ui/message_form.h"

namespace qel::test {

inline constexpr std::array<std::uint8_t, 10> kSessionKeyBlock = {2, 7, 1, 8, 2, 8, 1, 8, 2, 8};

class ClientSession {
 public:
  ClientSession() {
    Shell() = ShellGlobals{};
    WriteLoginInstall(env.install);
    // No browser is started here: its complaint would land among the lines looked at.
    std::filesystem::remove(env.install.Root() + "html/index_renew.htm");
    savedGamePort_ = GetSettings().gameServerPort;
    savedStatusPort_ = GetSettings().statusServerPort;
    GetSettings().gameServerPort = server.Port();
    GetSettings().statusServerPort = status.Port();
    status.Send(FakeStatusServer::Packet({{"127.0.0.1", 2}}));
  }
  ~ClientSession() {
    form.reset();
    display.reset();
    GetSettings().gameServerPort = savedGamePort_;
    GetSettings().statusServerPort = savedStatusPort_;
    Shell() = ShellGlobals{};
  }
  ClientSession(const ClientSession&) = delete;
  ClientSession& operator=(const ClientSession&) = delete;

  // Runs the client's start as its main loop does; false when it ended there.
  bool Start() {
    form = std::make_unique<TForm1>(display.get());
    if (!form->FormCreate({"corvane", "1"})) return false;
    if (display) {
      DisplayOptions options;
      if (!display->Open(options)) return false;
    }
    form->InitializeDisplay();
    Frames(110);
    return g_StageCtrl && g_StageCtrl->CurrentStage == Tcs_StageCtrl::kLogin;
  }
  void Frame() {
    env.clock.Advance(20);
    server.Poll();
    status.Poll();
    if (display && !display->PumpEvents()) Shell().MainWindowCloseRequested = true;
    if (g_Commute) g_Commute->PollSocket();
    if (g_JCommute) g_JCommute->PollSocket();
    form->DXTimer1Timer();
  }
  void Frames(int n) {
    for (int i = 0; i < n && !Shell().MainWindowCloseRequested; ++i) Frame();
  }
  bool RunUntil(const std::function<bool()>& done, int limit = 400) {
    for (int i = 0; i < limit && !done(); ++i) Frame();
    return done();
  }
  // The first server of the list, then the login with the given account and password.
  void Login(const std::string& account, const std::string& password) {
    g_ServerListForm->SelectedGroup = 1;
    g_ServerListForm->SelectedRow = 0;
    g_ServerListForm->OKClick();
    ASSERT_NE(g_LoginForm, nullptr);
    g_LoginForm->AccountEditor->SetText(account);
    g_LoginForm->PasswordEditor->SetText(password);
    g_LoginForm->OKClick();
  }
  // Logged in, the client runs until it is in the game stage.
  void EnterGame() {
    server.Play({ServerStep::Await(1), ServerStep::LoginAnswer(2, kSessionKeyBlock)});
    Login("TN12", "pass");
    ASSERT_TRUE(RunUntil([] { return g_StageCtrl->CurrentStage == Tcs_StageCtrl::kGame; }));
    ASSERT_TRUE(g_Commute && g_Commute->Connected);
  }
  // The OK of the shared message window, once it shows the text.
  void ConfirmMessage(std::string_view text) {
    ASSERT_TRUE(RunUntil([] { return g_MessageForm && g_MessageForm->Visible; }));
    EXPECT_EQ(g_MessageForm->Caption, text);
    ASSERT_TRUE(g_MessageForm->OnClose);
    g_MessageForm->OnClose();
  }
  // A key or the window's close as the platform's input routing hands them to the game.
  void Input(const RawInput& in) {
    Twb_InputBinding binding;
    InputAdapter adapter(binding);
    adapter.Feed(in);
  }

  Headless env;
  FakeGameServer server;
  FakeStatusServer status;
  std::unique_ptr<Display> display;
  std::unique_ptr<TForm1> form;

 private:
  std::uint16_t savedGamePort_ = 0, savedStatusPort_ = 0;
};

}  // namespace qel::test
