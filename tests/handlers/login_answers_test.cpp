// The login, account, error, calendar, connection and scene-notice answers on the dispatcher.
#include <gtest/gtest.h>

#include <algorithm>

#include "events/event_manager.h"
#include "gamebase/game_calendar.h"
#include "gamebase/shell_globals.h"
#include "handlers/login_answers.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/msg_sender.h"
#include "panels/npc_message_form.h"
#include "panels/running_form.h"
#include "shell/account_forms.h"
#include "shell/login_form.h"
#include "shell/login_texts.h"
#include "shell/stage_ctrl.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "war/war_role.h"
#include "world/role.h"

namespace qel {
namespace {

// Feeds raw byte payloads into the stage's dispatcher and checks what they leave behind in the
// shell globals, the stage, the message boxes and the open forms. The fixture builds a headless UI
// whose stage starts at login; its tests push bytes in with Dispatch and read the boxes back
// through Shown. Handlers find windows and controllers through global pointers, so a test creates
// the ones it needs and installs them with a scoped global. The shell globals are reset around
// each fixture test, while the game calendar is a separate global that the tests using it clear
// themselves.
class LoginAnswersTest : public ::testing::Test {
 protected:
  // Runs after the ui member is constructed, so anything its constructor wrote to the shell
  // globals is overwritten. Without the reset, a close request or exit reason from one test would
  // still be there in the next.
  void SetUp() override { Shell() = ShellGlobals{}; }
  void TearDown() override { Shell() = ShellGlobals{}; }
  // The payload travels as a std::string with its own length, so zero bytes are allowed. Literals
  // holding \x00 need the explicit count at the call, or they would end at the first zero.
  void Dispatch(std::int32_t code, const std::string& payload) { ui.stage.Dispatcher().Dispatch(code, payload); }
  const std::vector<std::string>& Shown() const { return ui.env.messages.shown; }

  // GoogleTest makes a new fixture object for each test, so the stage and the list of shown boxes
  // start afresh each time.
  test::HeadlessUi ui{Tcs_StageCtrl::kLogin};
};

TEST_F(LoginAnswersTest, ServerEndsTheGameWithTheReasonsText) {
  struct Case {
    int reason;
    std::string text;
  };
  // Reasons 1, 4, 6 and 16 have their own wording; 2 and 255 fall through to the general text with
  // the number appended. 255 is the largest reason one byte can carry.
  for (const Case& c : {Case{1, std::string(login_text::kDupLogin)}, Case{4, std::string(login_text::kLocked)},
                        Case{6, std::string(login_text::kThreeWrong)}, Case{16, std::string(login_text::kOtherServer)},
                        Case{2, "Server Broken:2"}, Case{255, "Server Broken:255"}})
    EXPECT_EQ(TLoginAnswers::ServerEndText(c.reason), c.text);
  // The leading 6 selects the server's end and the next byte is the reason, so 2 gives "Server
  // Broken:2" both in the box and as the exit reason.
  Dispatch(4, std::string("\x06\x02", 2));
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().back(), "Server Broken:2");
  EXPECT_TRUE(Shell().MainWindowCloseRequested);
  EXPECT_EQ(Shell().ExitStatus, 1);
  EXPECT_EQ(Shell().ExitReason, "Server Broken:2");
}

TEST_F(LoginAnswersTest, LoginAndCreationAnswersOutsideTheirStageChangeNothing) {
  ui.stage.CurrentStage = Tcs_StageCtrl::kGame;
  // An accepted creation answer moves to PendingStage, as the end of this test shows. Making it
  // differ from kGame lets a wrongly accepted answer show up as a changed CurrentStage.
  ui.stage.PendingStage = Tcs_StageCtrl::kExit;
  const std::string key = "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A";
  // Runs through first bytes 0 to 4 and the empty payload, which has no outcome byte at all.
  for (const std::string& answer : {std::string(1, '\x00'), std::string(), "\x01" + key, "\x02" + key,
                                    std::string(1, '\x03'), std::string(1, '\x04')})
    Dispatch(1, answer);
  Dispatch(3, std::string(1, '\x02'));
  EXPECT_EQ(ui.stage.CurrentStage, Tcs_StageCtrl::kGame);
  // A character answer accepted in the login stage sets this to 1, so 0 shows that the \x02
  // payload was dropped too.
  EXPECT_EQ(ui.stage.LoginAnswerKind, 0);
  EXPECT_FALSE(Shell().MainWindowCloseRequested);
  EXPECT_TRUE(Shown().empty());
  // A character-created answer in the login stage does not skip into the game either.
  ui.stage.CurrentStage = Tcs_StageCtrl::kLogin;
  Dispatch(3, std::string(1, '\x02'));
  EXPECT_EQ(ui.stage.CurrentStage, Tcs_StageCtrl::kLogin);
  // Where it belongs it leads on.
  ui.stage.CurrentStage = Tcs_StageCtrl::kCreate;
  ui.stage.PendingStage = Tcs_StageCtrl::kGame;
  Dispatch(3, std::string(1, '\x02'));
  EXPECT_EQ(ui.stage.CurrentStage, Tcs_StageCtrl::kGame);
  EXPECT_NE(g_Role, nullptr);  // the game stage made the new character
}

TEST_F(LoginAnswersTest, LoginAnswersEndTheWaitAndARefusalIsAFailedRun) {
  ui.stage.AwaitLoginAnswer();
  Dispatch(1, std::string(1, '\x09'));  // no outcome of the game's: the wait goes on
  EXPECT_TRUE(ui.stage.Connecting);
  Dispatch(1, std::string(1, '\x04'));  // first login: the player now types the codes
  EXPECT_FALSE(ui.stage.Connecting);
  EXPECT_EQ(Shell().ExitStatus, 0);
  // The first-login answer ended the wait, so it has to be started again; otherwise the next check
  // of Connecting would hold whatever the refusal did.
  ui.stage.AwaitLoginAnswer();
  Dispatch(1, std::string(1, '\x00'));
  EXPECT_FALSE(ui.stage.Connecting);
  EXPECT_EQ(ui.stage.CurrentStage, Tcs_StageCtrl::kExit);
  EXPECT_EQ(Shell().ExitStatus, 1);
  EXPECT_EQ(Shell().ExitReason, "the game server refused the login");
}

// The third wrong password closes the link itself: the close is no broken connection.
TEST_F(LoginAnswersTest, TheThirdWrongPasswordIsNoBrokenConnection) {
  test::LinkCapture link(false);
  Tcs_LoginForm login;
  test::ScopedGlobal<Tcs_LoginForm> loginScope{g_LoginForm, &login};
  // Three logins through the window's OK, the first two answered with a wrong password.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    login.AccountEditor->SetText("TN42");
    login.PasswordEditor->SetText("NOPE");
    login.OkButton->OnClick();
    // The socket is marked connected once, after the first OK. Attempts two and three reuse that
    // link, which is why a wrong-password answer must leave it up.
    if (attempt == 1) link.socket().MakeConnected();
    ASSERT_EQ(login.AttemptCount, attempt);
    // The third answer is kept out of the loop because its outcome differs: the link closes and
    // another text appears.
    if (attempt < 3) {
      Dispatch(1, std::string(1, '\x03'));
      ASSERT_TRUE(link.socket().IsConnected());
      ASSERT_EQ(Shown().back(), login_text::kWrongPassword);
    }
  }
  // The same byte 3 as before; what changes the result is that AttemptCount has reached 3.
  Dispatch(1, std::string(1, '\x03'));
  EXPECT_FALSE(link.socket().IsConnected());
  EXPECT_TRUE(ui.stage.LoginFailed);
  ASSERT_FALSE(Shown().empty());
  // Counts over all boxes, since a broken-connection box shown before the final text would be
  // missed by looking at the last one.
  EXPECT_EQ(std::count(Shown().begin(), Shown().end(), std::string("server connected broken.")), 0);
  EXPECT_EQ(Shown().back(), login_text::kPasswordFinal);
  EXPECT_EQ(Shell().ExitReason, login_text::kPasswordFinal);
}

TEST_F(LoginAnswersTest, ErrorNoticesOfNamingAndCodes) {
  Dispatch(4, std::string(1, '\x03'));
  EXPECT_EQ(Shown().back(), login_text::kNameIllegal);
  Dispatch(4, std::string(1, '\x0B'));
  EXPECT_EQ(Shown().back(), login_text::kSteedIllegal);
  // Compares the number of boxes, because 12 and 0 should add none and the last text alone could
  // not prove that.
  const auto before = Shown().size();
  Dispatch(4, std::string(1, '\x0C'));
  Dispatch(4, std::string(1, '\x00'));
  EXPECT_EQ(Shown().size(), before);

  // Wrong codes: a box while the delete window has sent nothing, its own line while it waits.
  Tcs_DelRoleForm del;
  test::ScopedGlobal<Tcs_DelRoleForm> guard(g_DelRoleForm, &del);
  // The form is local while the UI lives on in the fixture, so it has to be removed from the
  // handler before the test body ends.
  ui.handler.AddForm(&del);
  del.Open();
  Dispatch(4, std::string(1, '\x05'));
  EXPECT_EQ(Shown().back(), login_text::kWrongCodes);
  // Marks a delete request as under way. The same payload 5 now goes to the form's own line for
  // 2000 instead of a box, and Sent drops back to 0, which ends the waiting.
  del.Sent = 1;
  const auto boxes = Shown().size();
  Dispatch(4, std::string(1, '\x05'));
  EXPECT_EQ(Shown().size(), boxes);
  EXPECT_EQ(del.WrongShown, 1);
  EXPECT_EQ(del.WrongDuration, 2000u);
  EXPECT_EQ(del.Sent, 0);
  ui.handler.RemoveForm(&del);
}

// Sends one payload in three situations: no window, a window that has sent nothing, and a window
// with a request under way. Only the last may add a box, and it adds exactly one.
TEST_F(LoginAnswersTest, TheDeletionAnswerActsOnlyAfterTheDeleteRequest) {
  const auto before = Shown().size();
  Dispatch(3, std::string(1, '\x01'));  // no delete window at all
  Tcs_DelRoleForm del;
  test::ScopedGlobal<Tcs_DelRoleForm> guard(g_DelRoleForm, &del);
  ui.handler.AddForm(&del);
  del.Open();
  Dispatch(3, std::string(1, '\x01'));  // open, nothing sent
  EXPECT_EQ(Shown().size(), before);
  EXPECT_FALSE(Shell().MainWindowCloseRequested);
  del.Sent = 1;
  Dispatch(3, std::string(1, '\x01'));
  ASSERT_EQ(Shown().size(), before + 1);
  EXPECT_EQ(Shown().back(), login_text::kDeleted);
  ui.handler.RemoveForm(&del);
}

TEST_F(LoginAnswersTest, CharacterWithoutAccountInTheRecordLeavesTheChannelAlone) {
  // Takes the record's bytes as they stand, to prove that an answer without an account number in
  // HandoffCopy writes nothing to the channel.
  const auto before = ui.stage.Channel().ReadAndTakePassword().Bytes();
  Dispatch(1, std::string("\x02\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 11));
  EXPECT_EQ(ui.stage.LoginAnswerKind, 1);
  EXPECT_EQ(ui.stage.Channel().ReadAndTakePassword().Bytes(), before);

  // With an account number in the copy, the same answer does write the record. The password is
  // filled in so that its absence from the written record means something.
  ui.stage.HandoffCopy.SetAccountNumber(56789);
  ui.stage.HandoffCopy.SetPassword("SECRET");
  // Login answers count only in the login stage, so the stage is put back before the second one.
  ui.stage.CurrentStage = Tcs_StageCtrl::kLogin;
  Dispatch(1, std::string("\x02\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A", 11));
  const THandoffRecord written = ui.stage.Channel().ReadAndTakePassword();
  EXPECT_EQ(written.AccountNumber(), 56789);
  EXPECT_EQ(written.LoggedIn(), 1);
  EXPECT_EQ(written.Password(), "");  // the password stays with the client
}

TEST_F(LoginAnswersTest, SessionRequests) {
  test::LinkCapture link;
  Tcs_MsgSender sender;
  test::ScopedGlobal<Tcs_MsgSender> guard(g_MsgSender, &sender);
  // Four different bytes make the order visible: 0x01020304 must go out as 04 03 02 01, lowest
  // byte first, behind 2A 01.
  ui.env.clock.Set(0x01020304);
  Dispatch(46, std::string(1, '\x01'));
  EXPECT_EQ(link.TakeOne(), std::string("\x2A\x01\x04\x03\x02\x01", 6));
  // Request 2 is answered with silence, while request 3 carries the server number in its second
  // byte.
  Dispatch(46, std::string(1, '\x02'));
  EXPECT_TRUE(link.Take().empty());
  Dispatch(46, std::string("\x03\x07", 2));
  EXPECT_EQ(ui.stage.ServerNumber, 7);
}

TEST_F(LoginAnswersTest, CalendarIsStoredWholeOrNotAtAll) {
  g_GameCalendar = {};
  // One byte short: the quarter is missing, so the month stays 0 although its byte did arrive.
  Dispatch(5, std::string("\x00\x05\x0C\x19\x07", 5));
  EXPECT_EQ(g_GameCalendar.Month, 0);
  Dispatch(5, std::string("\x00\x05\x0C\x19\x07\x03", 6));
  EXPECT_EQ(g_GameCalendar.Year, 5);
  EXPECT_EQ(g_GameCalendar.Month, 12);
  EXPECT_EQ(g_GameCalendar.Day, 25);
  EXPECT_EQ(g_GameCalendar.DoubleHour, 7);
  EXPECT_EQ(g_GameCalendar.Quarter, 3);
  // The month went from the cleared 0 to 12. The next message changes only the double-hour, from 7
  // to 8, and so must turn the flag off again.
  EXPECT_TRUE(TLoginAnswers::MonthChanged);
  Dispatch(5, std::string("\x00\x05\x0C\x19\x08\x03", 6));
  EXPECT_FALSE(TLoginAnswers::MonthChanged);
  g_GameCalendar = {};
}

TEST(GameCalendar, WeatherLightensTheDarkness) {
  struct Case {
    int darkness, kind, eventKind, result;
  };
  // For kind 2 the step grows with the darkness: 39 stays, 45 and 55 lose 4, 65 loses 9. Kind 0
  // leaves 75 as it is.
  for (const Case& c : {Case{45, 2, 0, 41}, Case{39, 2, 0, 39}, Case{55, 2, 0, 51}, Case{65, 2, 0, 56},
                        Case{95, 2, 7, 79}, Case{45, 1, 0, 46}, Case{4, 1, 0, 4}, Case{75, 3, 4, 48},
                        Case{75, 0, 0, 75}})
    EXPECT_EQ(Calendar_WeatherLightened(c.darkness, c.kind, c.eventKind), c.result) << c.darkness << "/" << c.kind;
  EXPECT_THROW(Calendar_WeatherLightened(320, 2, 0), RangeError);
}

TEST_F(LoginAnswersTest, PhraseNoticesOnThePromptLine) {
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> guard(g_RunningForm, &prompt);
  // Form 2: first phrase 4, then (1200, none) and (3, phrase 2).
  Dispatch(102, std::string("\x01\x05\x02\x04\x00\xB0\x04\x00\x00\x00\x00\x03\x00\x00\x00\x02\x00", 17));
  ASSERT_EQ(prompt.Lines.size(), 1u);
  // Phrase numbers count from 1, so phrase 4 is entry 3 of the table, and phrase 0 adds no text.
  // The numbers are four bytes, lowest first: B0 04 00 00 is 1200.
  EXPECT_EQ(prompt.Lines.back().Text,
            std::string(login_text::kScenePhrases[3]) + "1200" + "3" + std::string(login_text::kScenePhrases[1]));
  Dispatch(102, std::string("\x01\x05\x01\x0B\x00", 5));  // phrase 11: not shown
  Dispatch(102, std::string("\x01\x05\x02\x00\x00\xFF\xFF\xFF\xFF\x01\x00", 11));  // a negative number
  // Covers both messages above: FF FF FF FF reads as -1 and drops the whole notice, including its
  // valid phrase 1.
  EXPECT_EQ(prompt.Lines.size(), 1u);
  Dispatch(102, std::string("\x03\x01\x01", 3));
  EXPECT_EQ(prompt.Lines.back().Text, login_text::kKarmaLimit);
}

// Records what the handlers hand to the event engine.
struct RecordingEvents : Tok_eventManager {
  void OnHourChange(int y, int m, int d, int h) override { calls.push_back("hour " + std::to_string(h)); }
  // Records the hour and not the quarter, so quarters 3 and 4 of double-hour 7 both appear as
  // "quarter 7".
  void OnQuarterChange(int y, int m, int d, int h) override { calls.push_back("quarter " + std::to_string(h)); }
  std::vector<std::string> calls;
};

TEST_F(LoginAnswersTest, ClockRumoursNicknamesAndWarMessagesReachTheirOwners) {
  RecordingEvents events;
  test::ScopedGlobal<Tok_eventManager> eventsScope(g_EventManager, &events);
  Tk_NpcMessageForm rumours;
  test::ScopedGlobal<Tk_NpcMessageForm> rumourScope(g_NpcMessageForm, &rumours);
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope(g_RunningForm, &prompt);
  Tcs_WarCtrl war;
  test::ScopedGlobal<Tcs_WarCtrl> warScope(g_WarCtrl, &war);
  Tcs_Role role;
  test::ScopedGlobal<Tcs_Role> roleScope(g_Role, &role);
  // The event engine hears of a new double-hour or quarter once.
  g_GameCalendar = {};
  Dispatch(5, std::string("\x00\x05\x0C\x19\x07\x03", 6));
  Dispatch(5, std::string("\x00\x05\x0C\x19\x07\x03", 6));
  Dispatch(5, std::string("\x00\x05\x0C\x19\x07\x04", 6));
  // The first message reports hour and quarter, the identical second one nothing, and the third
  // only its new quarter.
  EXPECT_EQ(events.calls, (std::vector<std::string>{"hour 7", "quarter 7", "quarter 7"}));
  // Kind 4 of the scene notices is a rumour with its kind (3: also on the prompt line).
  Dispatch(102, std::string("\x01\x04\x03News", 7));
  EXPECT_EQ(rumours.Lines.back(), Tk_NpcMessageForm::Stamped("News"));
  EXPECT_EQ(prompt.Lines.back().Text.substr(0, 4), "News");
  g_GameCalendar = {};
  // The nickname follows its length byte and keeps at most 16 bytes, never half a character.
  Dispatch(3, std::string("\x04\x03" "Bob", 5));
  EXPECT_EQ(role.Nickname, "Bob");
  // The name needs 17 bytes and the limit of 16 falls between \xA7 and \x41, the two halves of one
  // character. Both go, leaving 15.
  Dispatch(3, "\x04\x12" + std::string(15, 'n') + "\xA7\x41");
  EXPECT_EQ(role.Nickname, std::string(15, 'n'));
  // The nation-war messages go to the war controller: here the war map's day 7, at night.
  ui.stage.Dispatcher().Dispatch(101, std::string("\x05\x03\x01\x07\x01", 5));
  EXPECT_EQ(war.DayNumber, 7);
  EXPECT_EQ(war.DayOrNight, 1);
}

}  // namespace
}  // namespace qel
