// The login road's windows on their own: the server list's scrolling, last choice and name cut,
// and the ordered checks of the first-login code window.
#include <gtest/gtest.h>

#include <random>

#include "gamebase/shell_globals.h"
#include "net/msg_sender.h"
#include "platform/locale.h"
#include "platform/text_codec.h"
#include "shell/account_forms.h"
#include "shell/dark_code_form.h"
#include "shell/game_par.h"
#include "shell/handoff.h"
#include "shell/login_form.h"
#include "shell/login_texts.h"
#include "shell/server_list_form.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "support/unique_name.h"
#include "ui/add_button.h"
#include "ui/editor.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/owned_form.h"
#include "ui/scroll_button.h"
#include "ui/text_input_form.h"

namespace qel {
namespace {

// Drives the login windows, the stage controller and the account forms without a screen or a
// server: install files and editor texts go in, and window state, shown messages and captured
// packets are checked. The fixtures put their sender or menu handler into program-wide pointers
// through scoped guards, so that the code under test finds them and the old values come back
// afterwards. Server lists are text with one name*address per line, in which a lone | starts the
// next group. The automatic login tests also fill a shared memory block before the stage
// controller is made.
std::string Servers(int count, const std::string& prefix = "S") {
  std::string out;
  for (int i = 0; i < count; ++i) out += prefix + std::to_string(i) + "*10.0.0." + std::to_string(i) + "\r\n";
  return out;
}

class ServerListTest : public ::testing::Test {
 protected:
  test::HeadlessUi ui{Tcs_StageCtrl::kLogin};
};

// Ten rows fit in a group, so 25 servers allow top rows 0 to 15, and the thumb travels 160 pixels
// down from y 119. Both conversions round down: row 14 puts the thumb at 119 + 2240 / 15 = 268,
// and a thumb 80 pixels down gives 80 * 15 / 160 = row 7.
TEST_F(ServerListTest, ScrollingAndTheThumb) {
  ui.env.install.Write("server.ini", Servers(25) + "|\r\n" + Servers(10));
  Tcs_ServerListForm form;
  // The top row is still 0, yet the up button is enabled: what counts is whether the group has
  // more servers than rows, not where the list stands.
  EXPECT_TRUE(form.UpButtons[1]->Enabled);
  EXPECT_FALSE(form.DownButtons[2]->Enabled);
  EXPECT_FALSE(form.Thumbs[2]->Enabled);
  // Thirty steps against a range of fifteen: the surplus ones must stop at the last full page.
  for (int i = 0; i < 30; ++i) form.ScrollDown(1);
  EXPECT_EQ(form.TopRow[1], 15);
  EXPECT_EQ(form.Thumbs[1]->Top, 119 + 160);
  form.ScrollUp(1);
  EXPECT_EQ(form.TopRow[1], 14);
  EXPECT_EQ(form.Thumbs[1]->Top, 119 + 14 * 160 / 15);
  form.ScrollDown(2);  // ten servers: nothing scrolls
  EXPECT_EQ(form.TopRow[2], 0);
  // A drag is imitated in its two steps: the thumb is moved first, then ThumbMoved takes the row
  // from the position it finds.
  form.Thumbs[1]->Top = 119 + 80;
  form.ThumbMoved(1);
  EXPECT_EQ(form.TopRow[1], 7);
  bool handled = false;
  // The wheel call names no group; the mouse position picks it, and this point lies over group 1.
  form.DoMouseWheelDown(0, {80, 120}, handled);
  EXPECT_EQ(form.TopRow[1], 8);
}

TEST_F(ServerListTest, LastChoiceShowsTheServerAsHighAsItCan) {
  // The leading | leaves group 1 empty, so all 35 servers are in group 2 and its last top row is
  // 35 - 10 = 25.
  ui.env.install.Write("server.ini", "|\r\n" + Servers(35));
  struct Case {
    std::string line;
    int group, row, top;
  };
  // Row 29 is held at top row 25, row 12 can stand at the top itself, and row 3 is already on the
  // first page, which stays at 0. An unknown address keeps the saved group with row -1, while a
  // group number that does not exist falls back to group 0. The line is read with or without its
  // line end.
  for (const Case& c : {Case{"|2|10.0.0.29\r\n", 2, 29, 25}, Case{"|2|10.0.0.12", 2, 12, 12},
                        Case{"|2|10.0.0.3", 2, 3, 0}, Case{"|2|10.9.9.9", 2, -1, 0}, Case{"|9|10.0.0.3", 0, -1, 0}}) {
    ui.env.install.Write("dat/server.dat", c.line);
    // The form is built anew for each case because the saved choice is taken in by its
    // constructor.
    Tcs_ServerListForm form;
    EXPECT_EQ(form.SelectedGroup, c.group) << c.line;
    EXPECT_EQ(form.SelectedRow, c.row) << c.line;
    EXPECT_EQ(form.TopRow[2], c.top) << c.line;
  }
}

TEST_F(ServerListTest, NamesAreCutWholeAndClickedByTheirRectangle) {
  // The single leading byte shifts the two-byte characters to odd offsets, so a cut after 16 bytes
  // would leave half a character. One byte and seven whole characters make the 15 that stay.
  const std::string longName = "a" + Utf8ToBig5("一二三四五六七八");  // 17 bytes: the cut keeps 15
  ui.env.install.Write("server.ini", "A*1\r\nB*2\r\nC*3\r\nD*4\r\n" + longName + "*5\r\n");
  Tcs_ServerListForm form;
  // At 8 pixels a byte from x 93, fifteen bytes end at x 213: this click at 215 misses, and the
  // next one at 207 falls in the last kept byte. Rows are 19 pixels high from y 111, so both
  // clicks are at the height of row 4.
  form.DoLeftButtonDown(0, 93 + 8 * 15 + 2, 111 + 19 * 4 + 3);  // beyond the 14 shown bytes
  EXPECT_EQ(form.SelectedRow, -1);
  form.DoLeftButtonDown(0, 93 + 8 * 14 + 2, 111 + 19 * 4 + 3);
  EXPECT_EQ(form.SelectedRow, 4);
  EXPECT_EQ(ui.env.messages.shown.back(), login_text::kServerClearNotice);  // the fifth of group 1
  EXPECT_EQ(form.GetChosenAddress(), "5");
}

class CodeWindowTest : public ::testing::Test {
 protected:
  // Editors 0 and 1 take the password and its repetition, editors 2 and 3 the code and its
  // repetition.
  void Fill(const std::array<std::string, 4>& texts) {
    for (int i = 0; i < 4; ++i) form.Editors[static_cast<std::size_t>(i)]->SetText(texts[static_cast<std::size_t>(i)]);
  }
  test::HeadlessUi ui{Tcs_StageCtrl::kLogin};
  test::LinkCapture link;
  Tcs_MsgSender sender;
  // Members are built in this order and destroyed in reverse, so the sender is in the global
  // before the form exists and stays there until the form is gone.
  test::ScopedGlobal<Tcs_MsgSender> senderGuard{g_MsgSender, &sender};
  Tcs_DarkCodeForm form;
};

TEST_F(CodeWindowTest, SubmitChecksInOrderAndResetsTheFailingPair) {
  struct Case {
    std::array<std::string, 4> texts;
    std::string_view message;
    int pair;
  };
  // The password pair is tested before the code pair, and within a pair length comes first, then
  // blanks, then equality. The first row is both short and unequal and must report the length.
  // Blanks include the tab and the two-byte full-width space. The fifth row's passwords differ
  // only in letter case and pass, so its short code is what gets reported.
  const std::vector<Case> cases = {
      {{"abcde", "x", "code12", "code12"}, login_text::kPwdShort, 1},
      {{"abc def", "abc def", "code12", "code12"}, login_text::kPwdBlank, 1},
      {{Utf8ToBig5("ab　cd"), Utf8ToBig5("ab　cd"), "code12", "code12"}, login_text::kPwdBlank, 1},
      {{"abcdef", "abcdeg", "code12", "code12"}, login_text::kPwdMismatch, 1},
      {{"abcdef", "ABCDEF", "c1", "c1"}, login_text::kCodeShort, 2},
      {{"abcdef", "abcdef", "code\t12", "code\t12"}, login_text::kCodeBlank, 2},
      {{"abcdef", "abcdef", "code12", "code13"}, login_text::kCodeMismatch, 2},
  };
  for (const auto& c : cases) {
    Fill(c.texts);
    // The message box has been answered by the time Submit returns, so the emptied editors can be
    // checked at once.
    form.Submit();
    ASSERT_FALSE(ui.env.messages.shown.empty());
    EXPECT_EQ(ui.env.messages.shown.back(), c.message) << c.texts[0];
    // The message's OK emptied the failing pair only.
    const int first = c.pair == 1 ? 0 : 2, other = c.pair == 1 ? 2 : 0;
    EXPECT_EQ(form.Editors[static_cast<std::size_t>(first)]->GetText(), "");
    EXPECT_EQ(form.Editors[static_cast<std::size_t>(other)]->GetText(), c.texts[static_cast<std::size_t>(other)]);
  }
  // None of the seven refused attempts may have sent anything, so the packet taken below can only
  // be the accepted one.
  EXPECT_TRUE(link.Take().empty());
  Fill({"abcdef", "ABCDEF", Utf8ToBig5("暗碼三"), Utf8ToBig5("暗碼三")});  // three Big5 characters: 6 bytes
  form.Submit();
  const std::string sent = link.TakeOne();
  // After the two leading bytes each text follows its length byte, and the password goes out in
  // capitals: 2 + 1 + 6 bytes, then the code's length, 6, make the 10 compared. The literal is
  // split because A to F would otherwise be read as part of the hex escape.
  EXPECT_EQ(sent.substr(0, 10), std::string("\x03\x04\x06" "ABCDEF\x06", 10));
  // Sent, and the answer is awaited like a login's. The window keeps its texts: a later first-login
  // answer shows it again with them as they were.
  EXPECT_EQ(form.Editors[0]->GetText(), "abcdef");
  EXPECT_EQ(form.Editors[3]->GetText(), Utf8ToBig5("暗碼三"));
  EXPECT_TRUE(ui.stage.Connecting);
}

// Enter in the first field raises nothing about the empty code pair. Enter in the second compares
// the passwords exactly, while Submit accepts this same pair because it ignores letter case.
TEST_F(CodeWindowTest, EnterChecksTheTypedTextAsItStands) {
  Fill({"abcdef", "ABCDEF", "", ""});
  form.PasswordEntered();
  EXPECT_TRUE(ui.env.messages.shown.empty());
  form.PasswordConfirmed();  // letter case counts here
  EXPECT_EQ(ui.env.messages.shown.back(), login_text::kPwdMismatch);
}

// The prefix may be in either letter case and leading zeros are dropped. The number must fit a
// signed 32-bit integer, so 2147483647 is the last one taken. A bare prefix, a sign, a letter
// among the digits or the wrong prefix yields no value.
TEST(LoginAccount, Forms) {
  EXPECT_EQ(Tcs_LoginForm::ParseAccount("tn00056789"), 56789);
  EXPECT_EQ(Tcs_LoginForm::ParseAccount("TN2147483647"), 2147483647);
  for (const char* bad : {"TN", "tn56a89", "CN56789", "TN-5", "TN+5", "TN2147483648", "56789"})
    EXPECT_FALSE(Tcs_LoginForm::ParseAccount(bad)) << bad;
  // On a simplified-Chinese system the prefix is CN.
  Locale_Override(SystemLocale{4, 2});
  EXPECT_EQ(Tcs_LoginForm::ParseAccount("cn56789"), 56789);
  EXPECT_FALSE(Tcs_LoginForm::ParseAccount("TN56789"));
  // The override holds for the whole process, so it is taken back before other tests parse account
  // names.
  Locale_Override(std::nullopt);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// The automatic login from a record that the outside login program handed over.
class AutoLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test processes run side by side: each takes a channel name of its own.
    Shell().ChannelId = test::UniqueChannelId("al");
    // The block's name is derived from the channel id, which therefore has to be set first. This
    // mapping plays the outside program's side.
    outside = std::make_unique<TSharedMemory>(HandoffChannel::ChannelName(Shell().ChannelId), 64,
                                              TSharedMemory::Mode::CreateFresh);
    // The record's server is deliberately absent from server.ini, so the tests can tell whether
    // the address came from the record or from the list.
    THandoffRecord r;
    r.SetAccountNumber(56789);
    r.SetPassword("PASS");
    r.SetServerAddress("10.9.9.9");
    std::copy(r.Bytes().begin(), r.Bytes().end(), outside->Bytes().begin());
    // The second address is 16 characters long, one more than the record can hold.
    env.install.Write("server.ini", "Far*10.0.0.1\r\nPractice server of this machine*127.0000.000.001\r\n");
  }
  // Unlink removes the block's name, which would otherwise stay in the system after the test.
  // Clearing the channel keeps later tests in this process from looking for a record.
  void TearDown() override {
    outside->Unlink();
    Shell().ChannelId.clear();
  }
  // The login stage of a client handed this record.
  void EnterLogin(Tcs_StageCtrl& stage) {
    // A failed ASSERT here leaves only this helper, not the test that called it. The caller must
    // already have put the stage into g_StageCtrl.
    ASSERT_EQ(stage.PendingStage, Tcs_StageCtrl::kLogin);
    stage.NextStage();
    ASSERT_NE(g_LoginForm, nullptr);
  }

  test::Headless env;
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerGuard{g_MenuHandler, &handler};
  test::LinkCapture link{false};
  std::unique_ptr<TSharedMemory> outside;
};

TEST_F(AutoLoginTest, LastChoiceIsTheServerAndTheRecordIsRewritten) {
  // This saved choice names another server than the record does, and it wins.
  env.install.Write("dat/server.dat", "|1|127.0000.000.001\r\n");
  Tcs_StageCtrl stage;
  // The guard is declared after the stage, so the global is put back before the stage is
  // destroyed.
  test::ScopedGlobal<Tcs_StageCtrl> guard(g_StageCtrl, &stage);
  EnterLogin(stage);
  EXPECT_TRUE(g_ServerListForm->Visible);  // the automatic login leaves the list shown
  EXPECT_TRUE(g_LoginForm->Visible);
  EXPECT_EQ(g_LoginForm->AttemptCount, 1);
  EXPECT_TRUE(stage.Connecting);
  EXPECT_EQ(stage.ServerAddress, "127.0000.000.001");  // used whole for the connection
  EXPECT_EQ(stage.AccountText, "56789");
  EXPECT_EQ(stage.HandoffCopy.ServerAddress(), "127.0000.000.00");  // cut to 15 in the record
  EXPECT_EQ(stage.HandoffCopy.LoggedIn(), 0);
}

// With no dat/server.dat there is no saved choice. The record's address is then used without a
// message, although the server list does not contain it.
TEST_F(AutoLoginTest, WithoutALastChoiceTheRecordsServerIsUsed) {
  Tcs_StageCtrl stage;
  test::ScopedGlobal<Tcs_StageCtrl> guard(g_StageCtrl, &stage);
  EnterLogin(stage);
  EXPECT_TRUE(env.messages.shown.empty());
  EXPECT_EQ(stage.ServerAddress, "10.9.9.9");
  EXPECT_TRUE(stage.Connecting);
}

TEST_F(AutoLoginTest, TheLoginWritesTheServersRegion) {
  struct Case {
    const char* address;
    std::int32_t region;
  };
  // Both addresses contain 203, but only the one that begins with it belongs to region 2. A search
  // for the number anywhere in the text would give the second case the wrong region.
  for (const Case& c : {Case{"203.0.113.5", 2}, Case{"10.203.0.1", 1}}) {
    SCOPED_TRACE(c.address);
    env.install.Write("server.ini", std::string("Far*") + c.address + "\r\n");
    env.install.Write("dat/server.dat", std::string("|1|") + c.address + "\r\n");
    Tcs_StageCtrl stage;
    test::ScopedGlobal<Tcs_StageCtrl> guard(g_StageCtrl, &stage);
    EnterLogin(stage);
    // Zero is expected by neither case, so a call that filled nothing in would not pass unnoticed.
    std::int32_t region = 0;
    GamePar_Access(3, 0, region);
    EXPECT_EQ(region, c.region);
  }
}

// A host that runs one client after another in a process may lend the login stage's windows and
// the shared dialogs: each stage controller shows the lent ones, and leaving the login stage (the
// two windows) and the controller's end (the dialogs) let go of them, so that the window manager
// keeps nothing of them, without freeing them.
struct LentLoginWindows {
  // The lenders below capture nothing, so they find the test's windows through these static
  // pointers.
  static inline Tcs_ServerListForm* serverList = nullptr;
  static inline Tcs_LoginForm* login = nullptr;
  static inline Twb_MessageForm* message = nullptr;
  static inline Twb_TextInputForm* textInput = nullptr;
  static inline Twb_OKCancelForm* okCancel = nullptr;
};

TEST(LentLoginWindowsTest, EachControllerShowsThemAndLetsGoOfThem) {
  test::Headless env;
  env.install.Write("server.ini", "Far*10.0.0.1\r\nNear*10.0.0.2\r\n");
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerGuard{g_MenuHandler, &handler};
  // The windows are declared after the handler and so are destroyed before it; by then it must no
  // longer list them.
  Tcs_ServerListForm serverList;
  Tcs_LoginForm login;
  Twb_MessageForm message;
  Twb_TextInputForm textInput;
  Twb_OKCancelForm okCancel;
  LentLoginWindows::serverList = &serverList, LentLoginWindows::login = &login;
  LentLoginWindows::message = &message, LentLoginWindows::textInput = &textInput;
  LentLoginWindows::okCancel = &okCancel;
  FormLender<Tcs_ServerListForm>::lend = [] { return LentLoginWindows::serverList; };
  FormLender<Tcs_LoginForm>::lend = [] { return LentLoginWindows::login; };
  FormLender<Twb_MessageForm>::lend = [] { return LentLoginWindows::message; };
  FormLender<Twb_TextInputForm>::lend = [] { return LentLoginWindows::textInput; };
  FormLender<Twb_OKCancelForm>::lend = [] { return LentLoginWindows::okCancel; };
  const std::vector<Twb_GrBasic*> lent{&serverList, &login, &message, &textInput, &okCancel};
  const auto listed = [&](Twb_GrBasic* w) { return handler.ZOrder.IndexOf(w) >= 0; };
  // The second round shows that a released window can be lent again: anything the first controller
  // left behind would show up here.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // Without a channel there is no record to log in from, so the server list shows and the login
    // window stays hidden.
    Shell().ChannelId.clear();
    // The stage is held by pointer so that its end can be brought about, and its effects checked,
    // inside the round.
    auto stage = std::make_unique<Tcs_StageCtrl>();
    test::ScopedGlobal<Tcs_StageCtrl> guard(g_StageCtrl, stage.get());
    stage->NextStage();  // the splash ends
    ASSERT_EQ(stage->CurrentStage, Tcs_StageCtrl::kLogin);
    EXPECT_EQ(g_ServerListForm, &serverList);
    EXPECT_EQ(g_LoginForm, &login);
    EXPECT_EQ(g_MessageForm, &message);
    EXPECT_EQ(g_TextInputForm, &textInput);
    EXPECT_EQ(g_OKCancelForm, &okCancel);
    for (Twb_GrBasic* w : lent) EXPECT_TRUE(listed(w));
    EXPECT_TRUE(serverList.Visible);
    EXPECT_FALSE(login.Visible);
    // Focus is put inside a window about to be released, so that leaving the stage has a focus
    // pointer to clear.
    handler.SetFocus(login.PasswordEditor, true);
    // Leaving the login stage lets go of its two windows; the dialogs stay for the run.
    stage->NextStage();
    EXPECT_EQ(g_ServerListForm, nullptr);
    EXPECT_EQ(g_LoginForm, nullptr);
    EXPECT_EQ(FormLender<Tcs_LoginForm>::lent, nullptr);
    EXPECT_FALSE(listed(&serverList));
    EXPECT_FALSE(listed(&login));
    EXPECT_EQ(handler.FocusedControl, nullptr);
    EXPECT_TRUE(listed(&message));
    // The question makes a lent dialog modal, so the controller's end must also clear the
    // handler's modal window.
    g_OKCancelForm->Ask(1, "?", [](bool, int) {});
    EXPECT_EQ(handler.ModalWindow, &okCancel);
    stage.reset();
    EXPECT_EQ(g_MessageForm, nullptr);
    EXPECT_EQ(g_TextInputForm, nullptr);
    EXPECT_EQ(g_OKCancelForm, nullptr);
    EXPECT_EQ(FormLender<Twb_OKCancelForm>::lent, nullptr);
    for (Twb_GrBasic* w : lent) EXPECT_FALSE(listed(w));
    EXPECT_EQ(handler.ModalWindow, nullptr);
    EXPECT_EQ(handler.FocusedControl, nullptr);
  }
  // The lenders are process-wide and would hand out windows that die with this test, so they are
  // removed before the function ends.
  FormLender<Tcs_ServerListForm>::lend = nullptr;
  FormLender<Tcs_LoginForm>::lend = nullptr;
  FormLender<Twb_MessageForm>::lend = nullptr;
  FormLender<Twb_TextInputForm>::lend = nullptr;
  FormLender<Twb_OKCancelForm>::lend = nullptr;
  // Without lenders the controller makes its own.
  Shell().ChannelId.clear();
  Tcs_StageCtrl stage;
  test::ScopedGlobal<Tcs_StageCtrl> guard(g_StageCtrl, &stage);
  stage.NextStage();
  EXPECT_NE(g_ServerListForm, &serverList);
  EXPECT_NE(g_MessageForm, &message);
  ASSERT_NE(g_ServerListForm, nullptr);
  // The controller's own list has read both servers, so it is a working form and not merely a
  // different pointer.
  EXPECT_EQ(g_ServerListForm->ServerCount[1], 2);
}

class AccountFormsTest : public ::testing::Test {
 protected:
  test::HeadlessUi ui{Tcs_StageCtrl::kGame};
  test::LinkCapture link;
  Tcs_MsgSender sender;
  test::ScopedGlobal<Tcs_MsgSender> senderGuard{g_MsgSender, &sender};
};

TEST_F(AccountFormsTest, DeleteAsksEveryTimeAndSendsWhatWasTyped) {
  Tcs_DelRoleForm form;
  ui.handler.AddForm(&form);
  form.Open();
  form.PasswordEditor->SetText("secret");
  // The refusal must leave the typed password in place: the second click sends it without its
  // being typed again.
  ui.env.messages.confirmAnswer = false;
  form.OkClick();
  EXPECT_TRUE(link.Take().empty());
  EXPECT_EQ(form.Sent, 0);
  ui.env.messages.confirmAnswer = true;
  form.OkClick();
  EXPECT_EQ(ui.env.messages.asked.back(), login_text::kAskDelete);
  // Two leading bytes, the length 6, six capitals and a zero length for the code make 10 bytes.
  // The explicit count keeps the final zero, at which a plain C string would end.
  EXPECT_EQ(link.TakeOne(), std::string("\x03\x03\x06SECRET\x00", 10));  // an empty code goes as it is
  EXPECT_TRUE(form.IsWaiting());
  EXPECT_EQ(form.PasswordEditor->GetText(), "");  // sent, the secret is wiped
  form.ShowWrongCodes();
  // The notice lasts 2000 ms and is ended by Draw, so the form is drawn once just before the limit
  // and once on it.
  ui.Tick(1999);
  form.Draw();
  EXPECT_EQ(form.WrongShown, 1);
  ui.Tick(1);
  form.Draw();
  EXPECT_EQ(form.WrongShown, 0);
  // The form is a local and dies before the fixture's handler, which must not keep a pointer to
  // it.
  ui.handler.RemoveForm(&form);
}

// The old password and old code are both shorter than the minimum and are never complained about.
// The new password is tested before the new code, so the blank in the code is reported only once
// the password is good.
TEST_F(AccountFormsTest, ChangePasswordTestsOnlyTheNewTexts) {
  Tcs_ChgPwdForm form;
  ui.handler.AddForm(&form);
  form.Open();
  form.OldPasswordEditor->SetText("old");
  form.NewPasswordEditor->SetText("abcde");
  form.OldCodeEditor->SetText("oc");
  form.NewCodeEditor->SetText(Utf8ToBig5("ab　cd"));
  form.OkClick();
  EXPECT_EQ(ui.env.messages.shown.back(), login_text::kPwdShort);
  EXPECT_EQ(form.NewPasswordEditor->GetText(), "");  // only the failing field is emptied
  EXPECT_EQ(form.OldPasswordEditor->GetText(), "old");
  form.NewPasswordEditor->SetText("abcdef");
  // The new code still holds its blank at this point, and the move must bring up no message about
  // it.
  form.OldCodeEditor->OnTab();  // moves on without testing anything
  EXPECT_EQ(ui.handler.FocusedControl, form.NewCodeEditor);
  form.OkClick();
  EXPECT_EQ(ui.env.messages.shown.back(), login_text::kCodeBlank);
  EXPECT_TRUE(link.Take().empty());
  form.NewCodeEditor->SetText("code99");
  form.OkClick();
  EXPECT_EQ(ui.env.messages.asked.back(), login_text::kAskChange);
  // The order sent is old password, old code, new password, new code, each in capitals behind its
  // length: 2 + 4 + 3 + 7 + 7 = 23 bytes.
  EXPECT_EQ(link.TakeOne(), std::string("\x03\x01\x03OLD\x02OC\x06" "ABCDEF\x06" "CODE99", 23));
  for (auto* field : {form.OldPasswordEditor, form.NewPasswordEditor, form.OldCodeEditor, form.NewCodeEditor})
    EXPECT_EQ(field->GetText(), "");
  ui.handler.RemoveForm(&form);
}

TEST_F(AccountFormsTest, HiddenWindowsKeepNoSecrets) {
  Tcs_ChgPwdForm change;
  Tcs_DelRoleForm del;
  for (Twb_Form* form : {static_cast<Twb_Form*>(&change), static_cast<Twb_Form*>(&del)}) ui.handler.AddForm(form);
  change.Open();
  change.OldPasswordEditor->SetText("oldpass");
  change.CancelClick();
  EXPECT_EQ(change.OldPasswordEditor->GetText(), "");
  // However a window is hidden (here by the window manager), its fields are wiped by the next frame.
  del.Open();
  del.PasswordEditor->SetText("secret");
  del.CodeEditor->SetText("code12");
  // Hiding through the handler goes past CancelClick, so the wiping cannot depend on that button.
  ui.handler.ShowForm(&del, false);
  ui.Frame();
  EXPECT_EQ(del.PasswordEditor->GetText(), "");
  EXPECT_EQ(del.CodeEditor->GetText(), "");
  for (Twb_Form* form : {static_cast<Twb_Form*>(&change), static_cast<Twb_Form*>(&del)}) ui.handler.RemoveForm(form);
}

}  // namespace
}  // namespace qel
