// The stage machine on a fake clock: the splash, the connection time-out, the stages that the
// login answers lead to, the quit and hand-over rules, and the per-message guard of the tick.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>

#include "gamebase/shell_globals.h"
#include "handlers/msg_rcv_ctrl.h"
#include "maps/big_map.h"
#include "maps/q_map.h"
#include "maps/zoom_map.h"
#include "common/object.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/display.h"
#include "platform/tcp_socket.h"
#include "shell/stage_ctrl.h"
#include "support/headless.h"
#include "world/role.h"
#include "war/war_end_form.h"
#include "war/war_result_form.h"
#include "panels/short_form.h"
#include "ui/owned_form.h"
#include "ui/label.h"
#include "ui/anim_button.h"
#include "panels/running_form.h"
#include "gameui/modal_menu_form.h"
#include "support/prompt_lines.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "support/unique_name.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "trade/bank_main_form.h"
#include "trade/npc_shop_form.h"
#include "trade/player_trade.h"
#include "trade/sheet_form.h"
#include "trade/trade_forms.h"
#include "trade/wedding_letters.h"
#include "ui/ok_cancel_form.h"
#include "world/fresh_manager.h"

namespace qel {
namespace {

class StageCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Shell() = ShellGlobals{};
    stage = std::make_unique<Tcs_StageCtrl>();
    g_StageCtrl = stage.get();
  }
  void TearDown() override {
    g_StageCtrl = nullptr;
    stage.reset();
    Shell().ChannelId.clear();
  }
  void Tick(std::uint32_t ms) {
    env.clock.Advance(ms);
    stage->Tick();
  }

  test::Headless env;
  std::unique_ptr<Tcs_StageCtrl> stage;
};

TEST_F(StageCtrlTest, SplashLastsMoreThan2000Ms) {
  EXPECT_EQ(stage->CurrentStage, 0);
  EXPECT_EQ(stage->PendingStage, 1);
  Tick(0);  // the first counted tick takes the start stamp
  Tick(2000);
  EXPECT_EQ(stage->CurrentStage, 0);
  Tick(1);
  EXPECT_EQ(stage->CurrentStage, 1);
  EXPECT_FALSE(stage->Ready);  // not ready until the next tick
  Tick(20);
  EXPECT_TRUE(stage->Ready);
  EXPECT_EQ(stage->PendingStage, 2);
}

TEST_F(StageCtrlTest, EndingInTheGameStageFreesItsHotKeyWindowsAndWorld) {
  stage->NextStage();
  stage->LoginAnswerKind = 1;
  stage->NextStage();
  ASSERT_EQ(stage->CurrentStage, 3);
  ASSERT_NE(g_FreshManager, nullptr);
  ASSERT_NE(g_BankMainForm, nullptr);
  ASSERT_NE(g_JBMainForm, nullptr);
  TB_BigMap::OpenNew();
  ASSERT_NE(g_BigMap, nullptr);
  ASSERT_NE(g_MsgSender, nullptr);
  // Nothing that goes can send: the sender is let go first, as when the stage is left.
  static bool senderWhileFreeing;
  senderWhileFreeing = false;
  const ObjectFreedHook previous = SetObjectFreedHook([](TObject*) { senderWhileFreeing |= g_MsgSender != nullptr; });
  stage.reset();
  SetObjectFreedHook(previous);
  EXPECT_FALSE(senderWhileFreeing);
  EXPECT_EQ(g_BigMap, nullptr);
  EXPECT_EQ(g_FreshManager, nullptr);
  // The trade windows go too: a bank answer after the controller reaches no counter.
  EXPECT_EQ(g_BankMainForm, nullptr);
  EXPECT_EQ(g_JBMainForm, nullptr);
  EXPECT_EQ(g_PlayerTradeHandle, nullptr);
}

// A host that runs many sessions in one process makes the quick map and the overview map once:
// each game stage shows those, registered where it would register its own, and lets go of them
// at its end without freeing them.
TEST_F(StageCtrlTest, GameStagesShowTheRunsOwnOverviewMapsAndLeaveThemMade) {
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerGuard{g_MenuHandler, &handler};
  TZo_QMap quick;
  TZo_ZoomMap zoom;
  test::ScopedGlobal<TZo_QMap> quickGuard{g_RunQMap, &quick};
  test::ScopedGlobal<TZo_ZoomMap> zoomGuard{g_RunZoomMap, &zoom};
  for (int session = 0; session < 2; ++session) {
    stage = std::make_unique<Tcs_StageCtrl>();
    g_StageCtrl = stage.get();
    stage->NextStage();
    stage->LoginAnswerKind = 1;
    stage->NextStage();
    ASSERT_EQ(stage->CurrentStage, 3);
    EXPECT_EQ(g_QMap, &quick);
    EXPECT_EQ(g_ZoomMap, &zoom);
    EXPECT_GE(handler.ZOrder.IndexOf(&quick), 0);
    EXPECT_GE(handler.Overlays.IndexOf(&quick), 0);
    EXPECT_GE(handler.ZOrder.IndexOf(&zoom), 0);
    handler.UnderMouse = &zoom;
    stage.reset();
    EXPECT_EQ(g_QMap, nullptr);
    EXPECT_EQ(g_ZoomMap, nullptr);
    EXPECT_LT(handler.ZOrder.IndexOf(&quick), 0);
    EXPECT_LT(handler.Overlays.IndexOf(&quick), 0);
    EXPECT_LT(handler.ZOrder.IndexOf(&zoom), 0);
    EXPECT_EQ(handler.UnderMouse, nullptr);
  }
}

// A host that keeps the war controller's two reports, the wedding invitation's sheet (under its own
// slot, apart from the letter sheet), the command holder and the world map for the run lends them:
// each game stage takes them where it would make its own, the windows registered hidden, and lets
// go of them unfreed at its end, the reports and the map even when they are overlay windows.
TEST_F(StageCtrlTest, GameStagesTakeTheLentReportsSheetCommandHolderAndMapAndLetGoOfThem) {
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerGuard{g_MenuHandler, &handler};
  static TJ_WarResultForm* intelligence = nullptr;
  static TJ_WarEndForm* report = nullptr;
  static Ti_SheetForm* invitation = nullptr;
  static Tk_ShortForm* commands = nullptr;
  static TB_BigMap* worldMap = nullptr;
  struct Lenders {
    Lenders() {
      FormLender<TJ_WarResultForm>::lend = [] { return intelligence; };
      FormLender<TJ_WarEndForm>::lend = [] { return report; };
      FormLender<Ti_SheetForm, InvitationSheetSlot>::lend = [] { return invitation; };
      FormLender<Tk_ShortForm>::lend = [] { return commands; };
      FormLender<TB_BigMap>::lend = [] { return worldMap; };
    }
    ~Lenders() {
      FormLender<TJ_WarResultForm>::lend = nullptr;
      FormLender<TJ_WarEndForm>::lend = nullptr;
      FormLender<Ti_SheetForm, InvitationSheetSlot>::lend = nullptr;
      FormLender<Tk_ShortForm>::lend = nullptr;
      FormLender<TB_BigMap>::lend = nullptr;
    }
  } lenders;
  TJ_WarResultForm keptIntelligence;
  TJ_WarEndForm keptReport;
  Ti_SheetForm keptInvitation;
  Tk_ShortForm keptCommands;
  TB_BigMap keptMap;
  intelligence = &keptIntelligence, report = &keptReport, invitation = &keptInvitation, commands = &keptCommands;
  worldMap = &keptMap;
  for (int session = 0; session < 2; ++session) {
    stage = std::make_unique<Tcs_StageCtrl>();
    g_StageCtrl = stage.get();
    stage->NextStage();
    stage->LoginAnswerKind = 1;
    stage->NextStage();
    ASSERT_EQ(stage->CurrentStage, 3);
    EXPECT_EQ(g_WarResultForm, &keptIntelligence);
    EXPECT_EQ(g_WarEndForm, &keptReport);
    EXPECT_EQ(g_InvitationSheet, &keptInvitation);
    EXPECT_EQ(g_ShortForm, &keptCommands);
    EXPECT_EQ(g_BigMap, &keptMap);
    EXPECT_GE(handler.Overlays.IndexOf(&keptMap), 0);
    ASSERT_NE(g_SheetForm, nullptr);
    EXPECT_NE(g_SheetForm, &keptInvitation);
    for (Twb_GrBasic* w :
         std::initializer_list<Twb_GrBasic*>{&keptIntelligence, &keptReport, &keptInvitation, &keptMap}) {
      EXPECT_GE(handler.ZOrder.IndexOf(w), 0);
      EXPECT_FALSE(w->Visible);
    }
    handler.AddOverlayForm(&keptIntelligence);
    handler.AddOverlayForm(&keptReport);
    handler.UnderMouse = keptReport.CloseButton;
    stage.reset();
    EXPECT_EQ(g_WarResultForm, nullptr);
    EXPECT_EQ(g_WarEndForm, nullptr);
    EXPECT_EQ(g_InvitationSheet, nullptr);
    EXPECT_EQ(g_ShortForm, nullptr);
    EXPECT_EQ(g_BigMap, nullptr);
    EXPECT_EQ(FormLender<TJ_WarResultForm>::lent, nullptr);
    EXPECT_EQ(FormLender<TJ_WarEndForm>::lent, nullptr);
    EXPECT_EQ((FormLender<Ti_SheetForm, InvitationSheetSlot>::lent), nullptr);
    EXPECT_EQ(FormLender<Tk_ShortForm>::lent, nullptr);
    EXPECT_EQ(FormLender<TB_BigMap>::lent, nullptr);
    for (Twb_GrBasic* w :
         std::initializer_list<Twb_GrBasic*>{&keptIntelligence, &keptReport, &keptInvitation, &keptMap}) {
      EXPECT_LT(handler.ZOrder.IndexOf(w), 0);
      EXPECT_LT(handler.Overlays.IndexOf(w), 0);
    }
    EXPECT_EQ(handler.UnderMouse, nullptr);
  }
}

TEST_F(StageCtrlTest, InactiveFullScreenSplashCountsNoTime) {
  Shell().FullScreenChoice = true;
  Shell().DisplayCanDraw = false;
  Tick(0);
  Tick(5000);
  EXPECT_EQ(stage->CurrentStage, 0);
  Shell().DisplayCanDraw = true;
  Tick(20);
  EXPECT_EQ(stage->CurrentStage, 1);
}

TEST_F(StageCtrlTest, LoginAnswersChooseTheNextStage) {
  struct Case {
    std::uint8_t answer, next;
  } cases[] = {{1, 3}, {3, 2}, {0, 4}, {2, 4}, {7, 4}};
  for (const auto& c : cases) {
    stage->PendingStage = 1;
    stage->NextStage();
    ASSERT_EQ(stage->CurrentStage, 1);
    stage->LoginAnswerKind = c.answer;
    stage->NextStage();
    EXPECT_EQ(stage->CurrentStage, c.next) << int(c.answer);
  }
}

TEST_F(StageCtrlTest, ExitStageClosesTheMainWindowOnItsFirstTick) {
  stage->PendingStage = 4;
  stage->AccountText = "12345";
  stage->PasswordText = "secret";
  stage->NextStage();
  EXPECT_FALSE(Shell().MainWindowCloseRequested);
  Tick(20);
  EXPECT_TRUE(Shell().MainWindowCloseRequested);
  EXPECT_EQ(stage->AccountText, Tcs_StageCtrl::kAccountFiller);
  EXPECT_EQ(stage->PasswordText, Tcs_StageCtrl::kPasswordFiller);
  EXPECT_EQ(stage->PendingStage, 4);
}

TEST_F(StageCtrlTest, ConnectionTimeoutAfter50000MsReportsOnceAndQuits) {
  stage->PendingStage = 1;
  stage->NextStage();
  ASSERT_NE(g_MessageForm, nullptr);  // the login stage made the shared dialogs
  stage->Connect("1001", "pw");
  EXPECT_TRUE(stage->Connecting);
  EXPECT_EQ(stage->PasswordText, "pw");
  Tick(50000);
  EXPECT_TRUE(g_MessageForm->Caption.empty());
  Tick(1);
  EXPECT_EQ(g_MessageForm->Caption, "Connecting Fail");
  EXPECT_FALSE(Shell().MainWindowCloseRequested);
  ASSERT_TRUE(g_MessageForm->OnClose);
  g_MessageForm->OnClose();  // OK closes the box and quits
  EXPECT_TRUE(Shell().MainWindowCloseRequested);
  EXPECT_EQ(Shell().ExitStatus, 1);
  EXPECT_EQ(Shell().ExitReason, "Connecting Fail");
  EXPECT_EQ(stage->PasswordText, Tcs_StageCtrl::kPasswordFiller);
  g_MessageForm->Caption.clear();
  Tick(100000);
  EXPECT_TRUE(g_MessageForm->Caption.empty());
}

TEST_F(StageCtrlTest, QuitQuestionBeforeAndAfterTheSharedDialogs) {
  env.messages.confirmAnswer = false;
  stage->AskQuit();  // splash: a plain question
  EXPECT_EQ(env.messages.asked.size(), 1u);
  EXPECT_FALSE(stage->UserQuit);

  stage->PendingStage = 1;
  stage->NextStage();
  ASSERT_NE(g_OKCancelForm, nullptr);
  stage->ReconnectRequested = true;
  stage->AskQuit();
  ASSERT_TRUE(g_OKCancelForm->OnAnswer);
  g_OKCancelForm->OnAnswer(false, 0);
  EXPECT_FALSE(Shell().MainWindowCloseRequested);
  g_OKCancelForm->OnAnswer(true, 0);
  EXPECT_TRUE(stage->UserQuit);
  EXPECT_FALSE(stage->ReconnectRequested);
  EXPECT_TRUE(Shell().MainWindowCloseRequested);
}

TEST_F(StageCtrlTest, ConnectKeepsOnlyAFillerAfterTheConnectEvent) {
  stage->Connect("42", "topsecret");
  stage->OnConnected();
  EXPECT_EQ(stage->AccountNumber, 42);
  EXPECT_EQ(stage->PasswordText, Tcs_StageCtrl::kConnectedPasswordFiller);
}

TEST_F(StageCtrlTest, ServerThatConnectsButNeverAnswersTheLoginTimesOut) {
  stage->PendingStage = 1;
  stage->NextStage();
  stage->Connect("42", "pw");
  Tick(30000);
  stage->OnConnected();  // late, but in time: the login goes out and its answer is awaited
  EXPECT_TRUE(stage->Connecting);
  Tick(50000);
  EXPECT_TRUE(g_MessageForm->Caption.empty());
  Tick(1);
  EXPECT_EQ(g_MessageForm->Caption, "Connecting Fail");
  EXPECT_EQ(Shell().ExitStatus, 1);
}

TEST_F(StageCtrlTest, SocketErrorsQuitAfterTheFiftiethAndOnDisconnect) {
  int code = 10054;
  for (int i = 0; i < 50; ++i) stage->OnSocketError(SocketErrorKind::Send, code);
  EXPECT_EQ(code, 0);
  stage->OnSocketError(SocketErrorKind::Connect, code);
  EXPECT_TRUE(env.messages.shown.empty());
  stage->OnSocketError(SocketErrorKind::Receive, code);
  ASSERT_EQ(env.messages.shown.size(), 1u);
  EXPECT_TRUE(Shell().MainWindowCloseRequested);
  EXPECT_EQ(Shell().ExitStatus, 1);
}

TEST_F(StageCtrlTest, DisconnectWithAutomaticReconnectionQuitsWithoutMessage) {
  stage->AutoReconnect = true;
  stage->OnDisconnected();
  EXPECT_TRUE(stage->ReconnectRequested);
  EXPECT_TRUE(env.messages.shown.empty());
  EXPECT_TRUE(Shell().MainWindowCloseRequested);
  EXPECT_EQ(Shell().ExitStatus, 1);  // no message, but a lost server is still a failed run

  Shell().MainWindowCloseRequested = false;
  stage->AutoReconnect = false;
  stage->ReconnectRequested = false;
  stage->OnDisconnected();
  ASSERT_EQ(env.messages.shown.size(), 1u);
  EXPECT_EQ(env.messages.shown[0], "server connected broken.");
}

TEST_F(StageCtrlTest, PlainQuitBlanksTheCopyAndLeavesTheChannel) {
  stage->HandoffCopy.SetAccountNumber(555);
  stage->HandoffCopy.SetPassword("PW");
  stage->HandoffCopy.SetLoggedIn(1);
  stage->Channel().Write(stage->HandoffCopy, false);
  stage->Quit();
  EXPECT_EQ(Shell().ExitStatus, 0);  // a quit of its own is no failure
  EXPECT_EQ(stage->HandoffCopy.AccountNumber(), 0);
  EXPECT_EQ(stage->HandoffCopy.Password(), Tcs_StageCtrl::kQuitPasswordFiller);
  // The channel keeps what it held: the account, without a password.
  auto block = stage->Channel().Memory().Bytes();
  EXPECT_EQ(block[33], 555 & 0xFF);
  EXPECT_EQ(block[63], 1);
  EXPECT_TRUE(Shell().MainWindowCloseRequested);
}

TEST_F(StageCtrlTest, HandBackWritesHandedOffAndLoggedOut) {
  stage->HandoffCopy.SetAccountNumber(555);
  stage->HandoffCopy.SetPassword("PW");
  stage->HandoffCopy.SetLoggedIn(1);
  stage->ReconnectRequested = true;
  stage->HandoffRec_HandBack();
  EXPECT_FALSE(stage->ReconnectRequested);
  auto bytes = stage->Channel().Memory().Bytes();
  EXPECT_EQ(bytes[62], 1);
  EXPECT_EQ(bytes[63], 0);
  EXPECT_EQ(bytes[33], 555 & 0xFF);
  // The outside program is looked for in the client's folder only; without it nobody takes the
  // login, so the password is not left in the block.
  ASSERT_EQ(env.messages.shown.size(), 1u);
  EXPECT_NE(env.messages.shown[0].find("ReZived.Exe"), std::string::npos);
  EXPECT_EQ(bytes[0], 0);
}

TEST_F(StageCtrlTest, HandBackStartsTheOutsideProgramFromTheClientFolder) {
  // A stand-in outside program that records its argument.
  // It gives up its name at once, so clients started by other tests meanwhile do not count it.
  env.install.Write("ReZived.Exe",
                    "#!/bin/sh\nexec /bin/sh -c 'echo \"$1\" > \"$2/started.txt\"' stand-in \"$1\" \"$(dirname \"$0\")\"\n");
  std::filesystem::permissions(env.install.Root() + "ReZived.Exe", std::filesystem::perms::owner_all);
  stage->HandoffCopy.SetAccountNumber(555);
  stage->HandoffCopy.SetPassword("PW");
  stage->HandoffRec_HandBack();
  EXPECT_TRUE(env.messages.shown.empty());
  EXPECT_EQ(stage->Channel().Memory().Bytes()[0], 2);  // the outside program gets the password
  // The shell makes the file before it writes the line: wait for the whole line.
  const auto line = [&] { return env.install.Exists("started.txt") ? env.install.Read("started.txt") : std::string(); };
  for (int i = 0; i < 1000 && (line().empty() || line().back() != '\n'); ++i) Platform_Sleep(10);
  EXPECT_EQ(line(), Shell().ChannelId + "\n");
  stage->Channel().Memory().Unlink();
}

TEST(StageCtrlHandoff, HandedOffClientWithCounterAbove8ClosesWithoutLogin) {
  test::Headless env;
  Shell().MainWindowCloseRequested = false;
  std::string id = test::UniqueChannelId("ho");
  TSharedMemory outside(HandoffChannel::ChannelName(id), 64, TSharedMemory::Mode::CreateFresh);
  THandoffRecord r;
  r.SetAccountNumber(777);
  r.SetPassword("PASS");
  r.SetServerAddress("127.0.0.1");
  r.SetHandoffCounter(9);
  r.SetWorkKind(3);
  std::copy(r.Bytes().begin(), r.Bytes().end(), outside.Bytes().begin());
  Shell().ChannelId = id;
  {
    Tcs_StageCtrl stage;
    EXPECT_EQ(stage.HandoffCopy.AccountNumber(), 777);
    EXPECT_EQ(stage.PendingStage, 1);
    stage.NextStage();
    EXPECT_EQ(stage.CurrentStage, 1);
    EXPECT_FALSE(stage.Connecting);
    EXPECT_EQ(stage.HandoffCopy.WorkKind(), 0);
    EXPECT_TRUE(Shell().MainWindowCloseRequested);
  }
  outside.Unlink();
  Shell().ChannelId.clear();
}

TEST(StageCtrlHandoff, ControllersOneAfterAnotherOnTheHostsChannel) {
  test::Headless env;
  Shell() = ShellGlobals{};
  {
    HandoffChannel channel(Shell().ChannelId);
    THandoffRecord r;
    r.SetAccountNumber(777);
    r.SetPassword("PASS");
    channel.Write(r, true);
    {
      Tcs_StageCtrl stage(channel);
      EXPECT_EQ(&stage.Channel(), &channel);
      EXPECT_EQ(stage.HandoffCopy.AccountNumber(), 777);
      EXPECT_EQ(stage.HandoffCopy.Password(), "PASS");
    }
    // The block outlives the first controller; the password was taken out of it.
    Tcs_StageCtrl next(channel);
    EXPECT_EQ(next.HandoffCopy.AccountNumber(), 777);
    EXPECT_EQ(next.HandoffCopy.Password(), "");
  }
  Shell().ChannelId.clear();
}

TEST_F(StageCtrlTest, ThrowingHandlerDoesNotStopTheNextMessage) {
  Twb_Commute link;
  g_Commute = &link;
  std::vector<std::string> handled;
  stage->Dispatcher().SetHandler(2, [&](std::string& p) {
    handled.push_back(p);
    if (p == "bad") throw RangeError("damaged");
    if (p == "worse") throw std::runtime_error("no object");
  });
  for (const char* p : {"a", "bad", "b", "worse", "c"}) link.RecvQueue().Push(2, p);
  link.RecvQueue().Push(999, "dropped");
  Tick(20);
  EXPECT_EQ(handled, (std::vector<std::string>{"a", "bad", "b", "worse", "c"}));
  EXPECT_TRUE(link.RecvQueue().Empty());
  g_Commute = nullptr;
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

class StageLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Shell().ChannelId.clear();
    Shell().MainWindowCloseRequested = false;
    stage = std::make_unique<Tcs_StageCtrl>();
    g_StageCtrl = stage.get();
    stage->PendingStage = 1;
    stage->NextStage();  // the login stage makes the message builder
    stage->ServerAddress = "127.0.0.1";
  }
  void TearDown() override {
    g_StageCtrl = nullptr;
    stage.reset();
  }
  static std::uint8_t Category(const std::string& m) { return static_cast<std::uint8_t>(m.at(0)); }

  test::Headless env;
  test::LinkCapture link;
  std::unique_ptr<Tcs_StageCtrl> stage;
};

TEST_F(StageLoginTest, EveryLoginSendsTheChecksumReportFirst) {
  stage->Connect("4242", "pw1");
  EXPECT_TRUE(link.Take().empty());
  stage->OnConnected();
  auto sent = link.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Category(sent[0]), 3);
  EXPECT_EQ(static_cast<std::uint8_t>(sent[0].at(1)), 5);
  EXPECT_EQ(sent[0].size(), 2u + 1 + 24);
  EXPECT_EQ(Category(sent[1]), 1);
  EXPECT_NE(sent[1].find("pw1"), std::string::npos);

  stage->Relogin("4243", "pw2");
  EXPECT_EQ(stage->AccountNumber, 4243);
  sent = link.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Category(sent[0]), 3);
  EXPECT_EQ(Category(sent[1]), 1);
  EXPECT_TRUE(stage->Connecting);
}

TEST_F(StageLoginTest, ConnectionAfterTheTimeoutSendsNoLogin) {
  stage->Connect("4242", "pw1");
  env.clock.Advance(50001);
  stage->Tick();
  EXPECT_TRUE(stage->TimeoutShown);
  link.Take();
  stage->OnConnected();
  EXPECT_TRUE(link.Take().empty());
}

// The rename prompt: a refused name is told on the prompt line and asks nothing; an accepted one is
// asked about in the shared prompt, and its OK, clicked through the window manager, sends the name.
TEST(StageRenamePrompt, TheQuestionAsksAboutTheNameAndItsOkSendsIt) {
  test::HeadlessUi ui;
  test::LinkCapture link;
  Tcs_MsgSender sender;
  test::ScopedGlobal<Tcs_MsgSender> senderScope{g_MsgSender, &sender};
  Tcs_Role role;
  role.Name = "Own";
  test::ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Ti_ModalMenuForm prompt;
  test::ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  ui.handler.AddForm(&running);
  ui.handler.AddForm(&prompt);

  // 不能輸入自已的名字, 名字中有不合法符號 (例如12@/<>~,)
  const std::string ownName = "\xA4\xA3\xAF\xE0\xBF\xE9\xA4J\xA6\xDB\xA4w\xAA\xBA\xA6W\xA6r";
  const std::string illegal = "\xA6W\xA6r\xA4\xA4\xA6\xB3\xA4\xA3\xA6X\xAAk\xB2\xC5\xB8\xB9 (\xA8\xD2\xA6p12@/<>~,)";
  for (const auto& [name, told] : {std::pair{std::string("Own"), ownName}, {std::string("New7"), illegal}}) {
    ui.stage.AskRename(name);
    EXPECT_EQ(test::TakePromptLines(running), std::vector<std::string>{told}) << name;
    EXPECT_FALSE(prompt.Visible);
  }

  ui.stage.AskRename("NewName");
  ASSERT_TRUE(prompt.Visible);
  EXPECT_EQ(prompt.Mode, 1);
  EXPECT_EQ(prompt.MessageLabel->Caption, "\xBD\xD0\xBDT\xA9w\xACO\xA7_\xA7\xEF\xAC\xB0<NewName>");  // 請確定是否改為<NewName>
  ui.Frame();
  const Twb_Point ok = prompt.OkButton->ScreenPos();
  ui.ClickAt(ok.x + 5, ok.y + 5);
  const std::vector<std::string> sent = link.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x25\x23"));  // category 37, sub-code 35
  EXPECT_NE(sent[0].find("NewName"), std::string::npos);

  // Cancel sends nothing.
  ui.Tick(400);
  ui.Frame();
  ui.stage.AskRename("OtherName");
  ui.Frame();
  const Twb_Point cancel = prompt.CancelButton->ScreenPos();
  ui.ClickAt(cancel.x + 5, cancel.y + 5);
  ui.Tick(400);
  ui.Frame();
  EXPECT_FALSE(prompt.Visible);
  EXPECT_TRUE(link.Take().empty());
}

}  // namespace
}  // namespace qel
