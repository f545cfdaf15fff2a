// How the client ends, end to end: the real client, headless on a fake clock, against the loopback
// game and status servers, ended in every way a player meets; each way's exit status and what it
// says on standard error. The player's own end is status 0 and silent; a failure is non-zero with
// one line.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <array>
#include <chrono>
#include <csignal>
#include <cxxabi.h>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <typeinfo>
#include <vector>

#include "common/settings.h"
#include "gamebase/game_sets.h"
#include "gamebase/shell_globals.h"
#include "items/auto_item_form.h"
#include "maps/q_map.h"
#include "maps/zoom_map.h"
#include "media/cache_pic_db.h"
#include "media/dx_sur_item_db.h"
#include "media/plain_pic.h"
#include "media/scrambled_text.h"
#include "net/commute.h"
#include "net/j_commute.h"
#include "panels/btns_form.h"
#include "panels/hpmpsp_strip.h"
#include "panels/magic_cut_form.h"
#include "panels/my_status_form.h"
#include "panels/short_cut_form.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "render/area_light.h"
#include "shell/input_binding.h"
#include "shell/login_form.h"
#include "shell/account_forms.h"
#include "shell/login_install.h"
#include "shell/login_road.h"
#include "shell/login_texts.h"
#include "shell/main_form.h"
#include "shell/server_list_form.h"
#include "shell/stage_ctrl.h"
#include "client_session.h"
#include "support/child_run.h"
#include "support/full_disk.h"
#include "support/recording_message_box.h"
#include "support/test_x_server.h"
#include "support/fake_game_server.h"
#include "support/font_writer.h"
#include "support/headless.h"
#include "support/login_demo.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"
#include "support/shell_writers.h"
#include "support/world_wire.h"
#include "ui/editor.h"
#include "world/team.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "world/role.h"

namespace qel {
namespace {

using test::ServerStep;

// A message box that cannot be shown, as the platform's without a display.
class NoDisplayMessageBox : public MessageBoxSink {
 public:
  NoDisplayMessageBox() { previous_ = MessageBox_SetSink(this); }
  ~NoDisplayMessageBox() override { MessageBox_SetSink(previous_); }
  NoDisplayMessageBox(const NoDisplayMessageBox&) = delete;
  NoDisplayMessageBox& operator=(const NoDisplayMessageBox&) = delete;
  void Show(std::string_view, std::string_view) override {}
  bool Confirm(std::string_view, std::string_view) override { return false; }
  std::string Failure() const override { return "neither DISPLAY nor WAYLAND_DISPLAY is set"; }

 private:
  MessageBoxSink* previous_ = nullptr;
};

class ClientExit;

struct ExitCase {
  const char* name;
  // Starts the client and drives it to its end.
  std::function<void(ClientExit&)> end;
  int status;
  std::string stderrText;
};

class ClientExit : public ::testing::TestWithParam<ExitCase>, public test::ClientSession {
 protected:
  void TearDown() override {
    form.reset();
    display.reset();
  }

 public:
  std::unique_ptr<NoDisplayMessageBox> noDisplay;
};

TEST_P(ClientExit, EndsWithItsStatusAndLine) {
  const ExitCase& c = GetParam();
  testing::internal::CaptureStderr();
  c.end(*this);
  if (form) {
    Frames(50);
    EXPECT_TRUE(Shell().MainWindowCloseRequested || form->Closing);
    form->FormDestroy();
  }
  const int status = TForm1::ReportExit();
  // The test install holds few pictures: the names of those it lacks are told once a run, in
  // whichever case first draws them, beside the line this case is about.
  std::istringstream lines(testing::internal::GetCapturedStderr());
  std::string said, line;
  while (std::getline(lines, line))
    if (!line.starts_with("missing ")) said += line + "\n";
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(said, c.stderrText);
}

const ExitCase kExitCases[] = {
    {"AltF4InTheGame",
     [](ClientExit& t) {
       ASSERT_TRUE(t.Start());
       t.EnterGame();
       RawInput altF4;
       altF4.kind = RawInput::Kind::KeyDown;
       altF4.vk = 115;
       altF4.mods = kAltSet;
       t.Input(altF4);
       EXPECT_FALSE(g_Commute->Connected);
     },
     0, ""},
    {"CloseButtonInTheLogin",
     [](ClientExit& t) {
       ASSERT_TRUE(t.Start());
       RawInput close;
       close.kind = RawInput::Kind::Quit;
       t.Input(close);
     },
     0, ""},
    // The window's close and a termination signal reach the game as one event of the display.
    {"TerminationSignalInTheGame",
     [](ClientExit& t) {
       t.display = std::make_unique<Display>();
       ASSERT_TRUE(t.Start());
       t.EnterGame();
       // A windowed game draws its item icons too, and its supply works unseen.
       EXPECT_NE(g_DXSurItemDB, nullptr);
       EXPECT_NE(g_AutoItemForm, nullptr);
       std::raise(SIGTERM);
       t.Frame();
       EXPECT_TRUE(Shell().MainWindowCloseRequested);
     },
     0, ""},
    {"DeletionNoticeOk",
     [](ClientExit& t) {
       ASSERT_TRUE(t.Start());
       t.EnterGame();
       // Unasked, the answer does nothing; after the delete request it ends the game.
       t.server.Play({ServerStep::Send(3, std::string(1, '\x01'))});
       t.Frames(20);
       ASSERT_EQ(g_StageCtrl->CurrentStage, Tcs_StageCtrl::kGame);
       EXPECT_FALSE(g_MessageForm && g_MessageForm->Visible);
       LoginRoad_OpenDeleteRole();
       ASSERT_NE(g_DelRoleForm, nullptr);
       g_DelRoleForm->OkClick();
       ASSERT_TRUE(g_OKCancelForm && g_OKCancelForm->OnAnswer);
       g_OKCancelForm->OnAnswer(true, 0);
       ASSERT_EQ(g_DelRoleForm->Sent, 1);
       t.server.Play({ServerStep::Await(3, 3), ServerStep::Send(3, std::string(1, '\x01'))});
       t.ConfirmMessage(login_text::kDeleted);
     },
     0, ""},
    {"LoginExitAfterAWrongPassword",
     [](ClientExit& t) {
       ASSERT_TRUE(t.Start());
       t.server.Play({ServerStep::Await(1), ServerStep::Send(1, std::string(1, '\x03'))});
       t.Login("TN12", "bad");
       t.ConfirmMessage(login_text::kWrongPassword);
       ASSERT_TRUE(g_Commute && g_Commute->Connected);
       g_LoginForm->ExitClick();
     },
     0, ""},
    {"NoDisplay",
     [](ClientExit& t) {
       t.noDisplay = std::make_unique<NoDisplayMessageBox>();
       EXPECT_FALSE(t.Start());
     },
     1, "corvane: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n"},
    {"DamagedAgreementFile",
     [](ClientExit& t) {
       const Bytes file = TScrambledText::Build({"Rule one"}, TScrambledText::AgreementRule());
       t.env.install.Write("dat/agree.dat", Bytes(file.begin(), file.end() - 3));
       EXPECT_FALSE(t.Start());
       EXPECT_TRUE(t.env.messages.asked.empty());
     },
     1, "corvane: damaged install file dat\\agree.dat\n"},
    {"LostServerInTheGame",
     [](ClientExit& t) {
       ASSERT_TRUE(t.Start());
       t.EnterGame();
       t.server.Play({ServerStep::Close()});
       t.ConfirmMessage("server connected broken.");
     },
     1, "corvane: server connected broken.\n"},
    {"RefusedLogin",
     [](ClientExit& t) {
       ASSERT_TRUE(t.Start());
       t.server.Play({ServerStep::Await(1), ServerStep::Send(1, std::string(1, '\x00'))});
       t.Login("TN10", "pass");
     },
     1, "corvane: the game server refused the login\n"},
};

// The lines a child said, without the test install's missing pictures and the test's own marks.
std::string SaidBesides(const std::string& text, std::initializer_list<std::string_view> marks) {
  std::istringstream lines(text);
  std::string said, line;
  while (std::getline(lines, line))
    if (!line.starts_with("missing ") && std::find(marks.begin(), marks.end(), line) == marks.end()) said += line + "\n";
  return said;
}

// Whether a character's settings file was written into the folder.
bool CharacterSaved(const std::string& saves) {
  bool saved = false;
  if (std::filesystem::is_directory(saves))
    for (const auto& file : std::filesystem::directory_iterator(saves)) saved |= file.path().extension() == ".Sav";
  return saved;
}

// A termination signal as the program's own loop meets it (its handler installed before the
// display, as at start), and the hang-up of a closed terminal alike: the game ends as on the
// window's close, the link closed on purpose and the character's settings saved, with status 0 and
// nothing said.
using ClientSignal = ClientExit;

TEST_F(ClientSignal, ATerminationSignalInTheGameEndsAsAClose) {
  const std::string saves = env.install.Root() + "Save";
  for (const int signal : {SIGTERM, SIGHUP}) {
    const test::ChildEnd end = test::RunInChild(
        {},
        [this, &saves] {
          TForm1::InstallTermination();
          display = std::make_unique<Display>();
          if (!Start()) return 70;
          EnterGame();
          if (!g_Commute || !g_Commute->Connected) return 71;
          // What is saved at the end is written again.
          std::filesystem::remove_all(saves);
          std::fprintf(stderr, "in the game\n");
          return form->RunLoop();
        },
        std::chrono::seconds(60), test::ChildSignal{"in the game\n", signal});
    EXPECT_FALSE(end.timedOut) << signal;
    EXPECT_EQ(end.status, 0) << signal;
    EXPECT_EQ(SaidBesides(end.stderrText, {"in the game"}), "") << signal;
    EXPECT_TRUE(CharacterSaved(saves)) << signal;
  }
}

// A termination whose last settings save fails (the disk full under the save folder): no box holds
// up the end, which says on standard error which file was lost and why, and ends with a status
// that is not 0.
TEST_F(ClientSignal, ATerminationWhoseLastSaveFailsSaysSoAndFails) {
  const std::string saves = env.install.Root() + "Save";
  std::filesystem::create_directories(saves);
  test::FullDisk disk(saves);
  const test::ChildEnd end = test::RunInChild(
      {},
      [this, &disk] {
        test::RecordingMessageBox boxes;
        TForm1::InstallTermination();
        display = std::make_unique<Display>();
        if (!Start()) return 70;
        EnterGame();
        if (!g_Commute || !g_Commute->Connected) return 71;
        disk.Fill(0);
        const std::size_t boxesBefore = boxes.shown.size();
        std::fprintf(stderr, "in the game\n");
        const int status = form->RunLoop();
        return boxes.shown.size() == boxesBefore ? status : 72;
      },
      std::chrono::seconds(60), test::ChildSignal{"in the game\n", SIGINT});
  EXPECT_FALSE(end.timedOut);
  EXPECT_EQ(end.status, 1);
  const std::string said = SaidBesides(end.stderrText, {"in the game"});
  const std::string why = std::strerror(disk.Mounted() ? ENOSPC : EFBIG);
  EXPECT_TRUE(said.starts_with("corvane: ")) << said;
  EXPECT_TRUE(said.ends_with(".Sav: " + why + "\n")) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// The link lost (its box up) and then a termination whose last save fails: the one line says both,
// the lost settings not hidden behind the lost server.
TEST_F(ClientSignal, ALostLinkDoesNotHideAFailedLastSave) {
  const std::string saves = env.install.Root() + "Save";
  std::filesystem::create_directories(saves);
  test::FullDisk disk(saves);
  const test::ChildEnd end = test::RunInChild(
      {},
      [this, &disk] {
        TForm1::InstallTermination();
        display = std::make_unique<Display>();
        if (!Start()) return 70;
        EnterGame();
        if (!g_Commute || !g_Commute->Connected) return 71;
        server.Play({ServerStep::Close()});
        if (!RunUntil([] { return g_MessageForm && g_MessageForm->Visible; })) return 72;
        disk.Fill(0);
        std::fprintf(stderr, "link lost\n");
        return form->RunLoop();
      },
      std::chrono::seconds(60), test::ChildSignal{"link lost\n", SIGTERM});
  EXPECT_FALSE(end.timedOut);
  EXPECT_EQ(end.status, 1);
  const std::string said = SaidBesides(end.stderrText, {"link lost"});
  const std::string why = std::strerror(disk.Mounted() ? ENOSPC : EFBIG);
  EXPECT_TRUE(said.starts_with("corvane: server connected broken.; ")) << said;
  EXPECT_TRUE(said.ends_with(".Sav: " + why + "\n")) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// The display's X server killed under the running game: the client ends at once, with one line and
// a non-zero status, its settings saved, and nothing freed twice on the way out.
TEST_F(ClientSignal, ALostDisplayEndsTheGameWithOneLine) {
  test::TestXServer x;
  if (!x.Running()) GTEST_SKIP() << "no X server for tests (Xvfb) on this machine";
  const std::string saves = env.install.Root() + "Save";
  const test::ChildEnd end = test::RunInChild(
      {{"DISPLAY", x.DisplayName()}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}},
      [this, &saves] {
        TForm1::InstallTermination();
        display = std::make_unique<Display>();
        if (!Start()) return 70;
        EnterGame();
        if (!g_Commute || !g_Commute->Connected) return 71;
        // What is saved at the end is written again.
        std::filesystem::remove_all(saves);
        std::fprintf(stderr, "in the game\n");
        return form->RunLoop();
      },
      std::chrono::seconds(60), test::ChildSignal{"in the game\n", SIGKILL, test::ChildSignal::To::Other, x.Pid()});
  EXPECT_FALSE(end.timedOut);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(SaidBesides(end.stderrText, {"in the game"}),
            std::string(program_invocation_short_name) + ": the connection to the display was lost\n");
  EXPECT_TRUE(CharacterSaved(saves));
}

// The processes whose parent is this one.
std::vector<int> ChildProcesses() {
  std::vector<int> children;
  const std::string self = std::to_string(getpid());
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (name) state ppid ...: the name may hold blanks and brackets, so read after the last ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state, parent;
    rest >> state >> parent;
    if (parent == self) children.push_back(std::atoi(entry.path().filename().c_str()));
  }
  return children;
}

// The processes of a process group still running ("pid name" each). A member that has ended but
// was not reaped by the system's first process, where that one reaps nothing, is not running.
std::vector<std::string> RunningGroupMembers(int group) {
  std::vector<std::string> members;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const std::size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state, parent, pgrp;
    rest >> state >> parent >> pgrp;
    if (pgrp != std::to_string(group) || state == "Z" || state == "X") continue;
    members.push_back(entry.path().filename().string() + " " + line.substr(open + 1, close - open - 1));
  }
  return members;
}

// The agreement is a box of the window layer, shown from a copy of the client. A termination signal
// to the client's process group while it is open ends every process of the client, the box's copy
// with it, quietly as the player's own end.
TEST_F(ClientSignal, ATerminationSignalWithTheAgreementOpenLeavesNoProcess) {
  test::TestXServer x;
  if (!x.Running()) GTEST_SKIP() << "no X server for tests (Xvfb) on this machine";
  env.install.Write("dat/agree.dat", TScrambledText::Build({"Rule one"}, TScrambledText::AgreementRule()));
  for (const int signal : {SIGTERM, SIGINT}) {
    const test::ChildEnd end = test::RunInChild(
        {{"DISPLAY", x.DisplayName()}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}},
        [this] {
          // The client's own process group, as a shell gives it.
          setpgid(0, 0);
          MessageBox_SetSink(nullptr);
          // Told once the box's copy has run for half a second (a helper the window layer may try
          // first ends at once).
          std::thread([] {
            int copy = 0;
            auto since = std::chrono::steady_clock::now();
            for (;;) {
              const std::vector<int> children = ChildProcesses();
              if (std::find(children.begin(), children.end(), copy) == children.end()) {
                copy = children.empty() ? 0 : children.front();
                since = std::chrono::steady_clock::now();
              } else if (copy != 0 && std::chrono::steady_clock::now() - since >= std::chrono::milliseconds(500)) {
                break;
              }
              std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            std::fprintf(stderr, "agreement open\n");
          }).detach();
          form = std::make_unique<TForm1>(nullptr);
          return form->Run({"corvane", "1"});
        },
        std::chrono::seconds(20), test::ChildSignal{"agreement open\n", signal, test::ChildSignal::To::ChildGroup});
    EXPECT_FALSE(end.timedOut) << signal;
    // The player's own end: quiet, status 0.
    EXPECT_EQ(end.status, 0) << signal;
    EXPECT_EQ(SaidBesides(end.stderrText, {"agreement open"}), "") << signal;
    std::vector<std::string> left = RunningGroupMembers(end.pid);
    for (int i = 0; i < 500 && !left.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      left = RunningGroupMembers(end.pid);
    }
    std::string names;
    for (const std::string& member : left) names += " [" + member + "]";
    EXPECT_TRUE(left.empty()) << "processes of the client outlived signal " << signal << ":" << names;
    if (!left.empty()) kill(-end.pid, SIGKILL);
  }
}

// What the player set in one run is there in the next, even when the server's own record names
// the character by another number than the login's.
using ClientRestart = ClientExit;

TEST_F(ClientRestart, ASettingSurvivesARestart) {
  ASSERT_TRUE(Start());
  EnterGame();
  test::OwnRecordValues own;
  own.charNo = 777;
  own.x = own.y = 800;
  const test::WorldMessage record = test::World_OwnRecord(own);
  server.Play({ServerStep::Send(record.code, record.payload)});
  ASSERT_TRUE(RunUntil([] { return g_Role && g_Role->CharNo == 777; }));
  ASSERT_NE(g_GameSets, nullptr);
  g_GameSets->SetByte(Tcs_GameSets::kAttackRange, 16);
  // The quick-item strip stays closed until the character opens it, and opens again in the next
  // run once it was left open.
  ASSERT_NE(g_MagicCutForm, nullptr);
  EXPECT_FALSE(g_MagicCutForm->Visible);
  g_GameSets->SetByte(Tcs_GameSets::kSkillStripShown, 1);
  form->FormDestroy();
  form.reset();
  // The next start, against a server of its own.
  Shell() = ShellGlobals{};
  test::FakeGameServer next;
  test::FakeStatusServer nextStatus;
  GetSettings().gameServerPort = next.Port();
  GetSettings().statusServerPort = nextStatus.Port();
  nextStatus.Send(test::FakeStatusServer::Packet({{"127.0.0.1", 2}}));
  form = std::make_unique<TForm1>(display.get());
  ASSERT_TRUE(form->FormCreate({"corvane", "1"}));
  form->InitializeDisplay();
  auto frame = [&] {
    env.clock.Advance(20);
    next.Poll();
    nextStatus.Poll();
    if (g_Commute) g_Commute->PollSocket();
    if (g_JCommute) g_JCommute->PollSocket();
    form->DXTimer1Timer();
  };
  for (int i = 0; i < 110; ++i) frame();
  ASSERT_TRUE(g_StageCtrl && g_StageCtrl->CurrentStage == Tcs_StageCtrl::kLogin);
  next.Play({ServerStep::Await(1), ServerStep::LoginAnswer(2, test::kSessionKeyBlock)});
  Login("TN12", "pass");
  for (int i = 0; i < 400 && g_StageCtrl->CurrentStage != Tcs_StageCtrl::kGame; ++i) frame();
  ASSERT_EQ(g_StageCtrl->CurrentStage, Tcs_StageCtrl::kGame);
  ASSERT_NE(g_GameSets, nullptr);
  EXPECT_EQ(g_GameSets->Byte(Tcs_GameSets::kAttackRange), 16);
  ASSERT_NE(g_MagicCutForm, nullptr);
  EXPECT_TRUE(g_MagicCutForm->Visible);
  form->FormDestroy();
}

using ClientGameStage = ClientExit;

// A full-screen client that loses and regains the screen in the game makes its window pictures
// anew: the lights of the map are drawn from the new picture cache, not from the one given up.
TEST_F(ClientGameStage, TheLightsComeFromTheNewPictureCacheWhenTheScreenComesBack) {
  const std::vector<std::uint16_t> light(16 * 16, 48);  // light levels, drawn by the larger value
  // Beside the login pictures.
  env.install.Write("pic/light.mrg", test::MrgWriter().Add("LtA126_01", test::EncodeRawPic(16, 16, light)).Build());
  ASSERT_TRUE(Start());
  EnterGame();
  ASSERT_NE(g_AreaLightHandle, nullptr);
  form->FullScreen = true;
  form->Active = true;
  form->AppDeactivate();
  form->AppActivate();
  ASSERT_NE(CachePicDB(), nullptr);
  EXPECT_GE(g_AreaLightHandle->LightKindAt(0).PicId[0], 0);
  Twb_PlainPic lights(800, 600);
  std::fill_n(lights.Pixels(), 800 * 600, std::uint16_t{0});
  // The first light kind is 216 x 174 around its point: the picture's corner is at (292, 213).
  g_AreaLightHandle->DrawLight(400, 300, 0, 0, &lights);
  EXPECT_EQ(lights.Pixels()[221 * 800 + 300], 48);
  form->FormDestroy();
}

// The quick map and the overview map come with the last game windows: they lie over the chat
// window and the prompt line, which are shown from the start.
TEST_F(ClientGameStage, TheMapWindowsLieOverTheOtherGameWindows) {
  ASSERT_TRUE(Start());
  EnterGame();
  ASSERT_TRUE(g_MenuHandler && g_QMap && g_ZoomMap && g_STalkForm2 && g_RunningForm);
  const Twb_ZOrderList& z = g_MenuHandler->ZOrder;
  const int quick = z.IndexOf(g_QMap), overview = z.IndexOf(g_ZoomMap);
  EXPECT_GT(quick, z.IndexOf(g_STalkForm2));
  EXPECT_GT(quick, z.IndexOf(g_RunningForm));
  EXPECT_GT(overview, quick);
  // Of the windows made here the prompt line and the chat window are shown at once.
  EXPECT_TRUE(g_RunningForm->Visible);
  EXPECT_TRUE(g_STalkForm2->Visible);
  form->FormDestroy();
}

// Every other window of the game stage waits hidden for its command, click or message: after the
// entry only the prompt line, the chat window with its input bar and the windows the heads-up
// display shows are up (the quick-item strip stays closed for a character that never opened it).
TEST_F(ClientGameStage, OnlyThePromptChatAndHudAreShownAfterEntry) {
  ASSERT_TRUE(Start());
  EnterGame();
  ASSERT_TRUE(g_MenuHandler && g_RunningForm && g_STalkForm2);
  EXPECT_TRUE(g_RunningForm->Visible);
  EXPECT_TRUE(g_STalkForm2->Visible);
  const std::vector<const Twb_GrBasic*> mayShow = {
      g_RunningForm, g_STalkForm2,  g_TalkBar, g_ShortCutFormok, g_HPMPSP_Strip,
      g_MyStatusForm, g_ShortCutForm, g_Team,   g_BtnsForm};
  std::vector<std::string> unexpected;
  for (const Twb_GrBasic* w : g_MenuHandler->ZOrder.Items())
    if (w && w->Visible && std::find(mayShow.begin(), mayShow.end(), w) == mayShow.end())
      unexpected.push_back(typeid(*w).name());
  EXPECT_TRUE(unexpected.empty()) << ::testing::PrintToString(unexpected);
  form->FormDestroy();
}

// The game windows are registered in the assembly's fixed order, which is their first stacking
// order: from the world map (made before the world managers) to the maps made last, then the
// windows their own subsystems add. The world map is registered once, and joins the overlay
// windows after the quick map.
TEST_F(ClientGameStage, TheGameWindowsAreRegisteredInTheAssemblyOrder) {
  ASSERT_TRUE(Start());
  EnterGame();
  ASSERT_TRUE(g_MenuHandler && g_BigMap);
  const auto className = [](const Twb_GrBasic* w) {
    if (!w) return std::string("null");
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*w).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : typeid(*w).name();
    std::free(name);
    return text.starts_with("qel::") ? text.substr(5) : text;
  };
  const std::vector<std::string> pages(8, "Ti_TabPageForm");
  std::vector<std::string> expected = {
      // The world map, then the player panels, the bookmarks, the nation window, the message
      // list, the contact menu, the item description and the quick-item strip.
      "TB_BigMap", "Tk_RunningForm", "Tk_NpcMessageForm", "Tk_ItemForm2", "Tk_SystemForm2", "Tk_magicForm2",
      "Tk_STalkForm2", "Tk_MyListCtnForm2", "TK_SendJumpform", "Ti_CountryForm", "Tk_AffectForm",
      "Tk_MessageShowForm", "Tk_ListCtForm", "Tk_ItemRedeForm", "Tk_MagicCutForm",
      // The modal prompt and the queue picker; storage and mail.
      "Ti_ModalMenuForm", "Ti_SelectQueueForm", "Ti_BankMainForm", "Ti_ExpressForm", "Ti_LetterForm"};
  // The property pages' tab windows, then the militia's windows.
  expected.insert(expected.end(), pages.begin(), pages.end());
  for (const char* name :
       {"Ti_MilitiaRuleForm", "Ti_MilitiaInfoForm", "Ti_MilitiaMembersForm", "Ti_ScheduleForm", "Ti_InteriorForm",
        "Ti_FunctionForm", "Ti_MilitiaSelectForm", "Ti_RuleChangeForm", "Ti_MilitiaStorageForm", "Ti_MilitiaDeposForm",
        "Ti_BulletinForm", "Ti_ListBoardForm", "Ti_WeaponForm", "Ti_MilitiaRatingForm", "Ti_MilitiaCampForm",
        // Storage; titles and pickers (two list pickers); the city's administration.
        "Ti_BankForm", "ok_BankFormbak", "okTi_BankForm", "okTi_BankForm2", "Ti_SheetForm", "Ti_AwardForm",
        "Ti_OfficialForm", "Ti_CoachForm", "Ti_WeaponInfoForm", "Ti_ComboForm", "Ti_ComboForm", "Ti_BankItemForm",
        "Ti_MilMarketForm", "Ti_CityInfoForm", "Ti_CastleActForm", "Ti_TaxForm", "Ti_GeneralForm",
        "Ti_BuildFacilityForm",
        // Shops and services, the war reports.
        "JB_MainForm", "okB_MainForm", "cPhone_Form", "JW_MainForm", "JW_AutForm", "Tj_NotepadMainForm", "TMenuForm",
        "TJ_RecruitInfo", "TJ_WarResultForm", "TJ_WarEndForm",
        // Crafting and items.
        "TJ_HighLvJobFrom", "TJ_GemMergeForm", "Tok_GemMergeForm", "Tok_GemCountForm", "Tok_GemchangeForm",
        "Tok_Gemchange2Form", "Tok_ask_up_Form", "Tok_itemchangeForm", "Trnd_get_itemForm", "Tok_Gem_GeneralForm",
        "TJ_SetWorkForm", "RAV_AutoItemForm",
        // The standing windows made afresh.
        "TB_ItemHintForm", "TB_AutoWorkMenu", "TB_AutoStore", "TB_AutoBank", "TTalkBar", "TB_ChanelsForm",
        "TB_InputTargetName", "TB_ChanelColorSetForm", "TB_CellPhoneMessageForm",
        // The notice boxes and the small input; the heads-up display's windows.
        "TShortMsgForm", "TShortMsgForm", "TInfoAndInputForm", "TSe_ShortCutFormok", "TSe_HPMPSP_Strip",
        "TSe_MyStatusForm", "TSe_ShortCutForm", "TSe_Team", "TSe_BtnsForm",
        // NPC dialogue, the album, the ranch; the maps.
        "Tok_NpcTalkForm", "Tok_ask_question_Form", "Tok_general_book_Form", "Tok_horse_Form", "TZo_QMap",
        "TZo_ZoomMap",
        // What the subsystems add with the stage.
        "TPlayerTradeItemForm", "Ti_SheetForm", "TWeddingHallForm"})
    expected.emplace_back(name);
  const std::vector<Twb_GrBasic*>& z = g_MenuHandler->ZOrder.Items();
  const auto from = std::find(z.begin(), z.end(), g_BigMap);
  std::vector<std::string> registered;
  for (auto it = from; it != z.end(); ++it) registered.push_back(className(*it));
  EXPECT_EQ(registered, expected);
  std::vector<std::string> overlays;
  for (const Twb_GrBasic* w : g_MenuHandler->Overlays.Items()) overlays.push_back(className(w));
  EXPECT_EQ(overlays, (std::vector<std::string>{"TTalkBar", "TB_InputTargetName", "TSe_BtnsForm", "TZo_QMap", "TB_BigMap"}));
  form->FormDestroy();
}

INSTANTIATE_TEST_SUITE_P(Ways, ClientExit, ::testing::ValuesIn(kExitCases),
                         [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qel

