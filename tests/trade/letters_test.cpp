// The mailbox and the letter sheet: the letter area of the settings file, letters arriving in
// code 19 (players, the game masters' centre, blocked senders, too many at once), the export
// names and files, and the sheet's answers and group letters as sent bytes.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>

#include "common/byte_io.h"
#include "common/errors.h"
#include "gamebase/contact_tables.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/bag_fixture.h"
#include "panels/btns_form.h"
#include "panels/chat_settings.h"
#include "panels/short_form.h"
#include "panels/talk_bar.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "support/full_disk.h"
#include "support/practice_world.h"
#include "support/prompt_lines.h"
#include "support/temp_install.h"
#include "trade/letter_form.h"
#include "trade/letter_texts.h"
#include "trade/sheet_form.h"
#include "trade/wedding_letters.h"
#include "ui/anim_button.h"
#include "ui/editor.h"
#include "ui/memo.h"
#include "ui/message_form.h"
#include "ui/scroll_button.h"

namespace qel {
namespace {

using namespace letter_text;

constexpr const char kLetterSentText[] = "\xABH\xA4w\xB1H\xA5X";  // the server's "sent" line

std::string L8(std::string_view text) { return std::string(1, static_cast<char>(text.size())) + std::string(text); }

std::string Letter(std::string_view from, std::string_view subject, std::string_view body, bool dated = true) {
  std::string out = L8(from) + L8(subject) + L8(body);
  if (dated) out += std::string{3, 4, 9, 5};
  return out;
}

int g_savedCount = 0;

struct LettersTest : ::testing::Test {
  LettersTest() {
    world.role.Name = "Me";
    world.ui.handler.AddForm(&mailbox);
    world.ui.handler.AddForm(&sheet);
    g_savedCount = 0;
  }
  void Receive(const std::string& payload) { ctrl.Dispatch(19, payload); }
  // A press on a row of the mailbox's list (the top row shown first).
  void PressRow(int row) {
    mailbox.DoLeftButtonDown(0, mailbox.Left + 30, mailbox.Top + 53 + 34 * row + 5);
    mailbox.DoLeftButtonUp(0, mailbox.Left + 30, mailbox.Top + 53 + 34 * row + 5);
  }
  TLetterRec Slot(int n) const { return LetterStore::Read(world.sets, n); }

  test::BagWorld world;
  Twb_MessageForm box;
  test::ScopedGlobal<Twb_MessageForm> boxGuard{g_MessageForm, &box};
  Ti_LetterForm mailbox;
  test::ScopedGlobal<Ti_LetterForm> mailboxGuard{g_LetterForm, &mailbox};
  Ti_SheetForm sheet;
  test::ScopedGlobal<Ti_SheetForm> sheetGuard{g_SheetForm, &sheet};
  decltype(g_LetterSaveSettings) previousSave = std::exchange(g_LetterSaveSettings, [] { ++g_savedCount; });
  ~LettersTest() override { g_LetterSaveSettings = previousSave; }
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(LettersTest, TheLetterAreaSitsAtItsOffsetsAndRoundTrips) {
  TLetterRec r{2, "Ann", "Hi", std::string("a\rb"), 12, 31, 23, 59, {7, 8}};
  LetterStore::Write(world.sets, 3, r);
  const std::string file = world.sets.SaveToBytes();
  const std::size_t at = 9 + 27145 + 250 * 3;  // the file's header comes before the block
  EXPECT_EQ(file[at], 2);
  EXPECT_EQ(file.substr(at + 1, 4), L8("Ann"));
  EXPECT_EQ(file.substr(at + 18, 3), L8("Hi"));
  EXPECT_EQ(file.substr(at + 43, 4), L8("a\rb"));
  EXPECT_EQ(file.substr(at + 244, 6), std::string({12, 31, 23, 59, 7, 8}));
  Tcs_GameSets loaded;
  ASSERT_TRUE(loaded.LoadFromBytes(AsBytes(file)));
  const TLetterRec back = LetterStore::Read(loaded, 3);
  EXPECT_EQ(back.Sender, "Ann");
  EXPECT_EQ(back.Body, "a\rb");
  EXPECT_EQ(back.Spare, r.Spare);
  EXPECT_EQ(back.Minute, 59);
  // Over-long texts are cut to their widths; a length byte past its width reads cut.
  LetterStore::Write(world.sets, 19, {0, std::string(20, 'x'), std::string(30, 'y'), std::string(220, 'z')});
  EXPECT_EQ(Slot(19).Sender.size(), 16u);
  EXPECT_EQ(Slot(19).Subject.size(), 24u);
  EXPECT_EQ(Slot(19).Body.size(), 200u);
  world.sets.SetByte(LetterStore::kArea + 1, 40);
  EXPECT_EQ(Slot(0).Sender.size(), 16u);
  EXPECT_THROW(LetterStore::Read(world.sets, 20), RangeError);
}

TEST_F(LettersTest, IncomingLettersReachTheMailboxAndAreSaved) {
  // Two letters in one message, the second without its date: it takes the local clock.
  Receive("\x01" + Letter("Ann", "Hi", "one") + Letter("Bo", "Yo", "two", false));
  EXPECT_EQ(Slot(0).Sender, "Ann");
  EXPECT_EQ(Slot(0).Month, 3);
  EXPECT_EQ(Slot(0).Minute, 5);
  EXPECT_EQ(Slot(1).Body, "two");
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  EXPECT_EQ(Slot(1).Day, local.tm_mday);
  EXPECT_EQ(world.LastPrompt(), std::string(kNewLetterFrom) + "Bo");
  EXPECT_EQ(g_savedCount, 1);
  // From the game masters' centre: the sender is made from the staff number.
  Receive(std::string("\x05\x02", 2) + std::string("\x07\x00\x00\x00", 4) + L8("Note") + L8("text"));
  EXPECT_EQ(Slot(2).Sender, std::string(kGmCentre) + "7");
  EXPECT_EQ(Slot(2).Subject, "Note");
  // A blocked sender and an empty one are dropped.
  world.own.AddBlockedName("Foe");
  Receive("\x01" + Letter("Foe", "x", "y"));
  Receive("\x01" + Letter("", "x", "y"));
  EXPECT_FALSE(LetterStore::Used(world.sets, 3));
  // A message ending inside its second letter keeps the first.
  EXPECT_THROW(Receive("\x01" + Letter("Cy", "a", "b") + "\x02" "Dx"), ReadError);
  EXPECT_EQ(Slot(3).Sender, "Cy");
  EXPECT_FALSE(LetterStore::Used(world.sets, 4));
}

TEST_F(LettersTest, AFullBoxReplacesTheFirstLetter) {
  for (int i = 0; i < 20; ++i) LetterStore::Write(world.sets, i, {1, "P" + std::to_string(i), "s", "b"});
  mailbox.AddLetters(Letter("New", "s", "b"));
  EXPECT_EQ(Slot(0).Sender, "New");
  EXPECT_EQ(Slot(1).Sender, "P1");
  EXPECT_EQ(Slot(19).Sender, "P19");
  // One message with more letters than the box holds: each is stored in turn.
  for (int i = 0; i < 20; ++i) LetterStore::Write(world.sets, i, {});
  std::string many = "\x01";
  for (int i = 0; i < 21; ++i) many += Letter("L" + std::to_string(i), "s", "b");
  Receive(many);
  EXPECT_EQ(Slot(0).Sender, "L20");
  EXPECT_EQ(Slot(1).Sender, "L1");
  EXPECT_EQ(Slot(19).Sender, "L19");
}

// The mailbox stands where the chat window stands (above the button bar when it would run off the
// screen; the staff's at the right edge, bottoms aligned), and its thumb follows the top row.
TEST_F(LettersTest, TheMailboxTakesTheChatPlaceAndItsThumbFollows) {
  ChatSettings_SetHeight(227);
  mailbox.SetVisible(true);
  const struct {
    std::uint32_t charNo;
    int chatTop;
    int left, top;
  } places[] = {
      {7, 200, 100, 200},
      {7, 400, 100, 600 - 244 - TSe_BtnsForm::kBarHeight},
      {300, 200, 800 - 332, 200 + 227 - 244},
  };
  for (const auto& p : places) {
    world.role.CharNo = p.charNo;
    ChatSettings_SetPlace(100, p.chatTop);
    mailbox.Update(world.ui.handler);
    EXPECT_EQ(mailbox.Left, p.left) << p.charNo << " " << p.chatTop;
    EXPECT_EQ(mailbox.Top, p.top) << p.charNo << " " << p.chatTop;
  }
  for (int i = 0; i < 20; ++i) mailbox.Scroll(2);
  EXPECT_EQ(mailbox.TopRow, LetterStore::kSlots - Ti_LetterForm::kRows);
  EXPECT_EQ(mailbox.Thumb->Top, Ti_LetterForm::kThumbBottom);
  mailbox.Thumb->MoveTo(Ti_LetterForm::kThumbTop + 47);
  EXPECT_EQ(mailbox.TopRow, 47 * 16 / 95);
}

TEST_F(LettersTest, TheChatBarStaysOnTopOfTheMailboxAndKeepsItsState) {
  TTalkBar bar;
  test::ScopedGlobal<TTalkBar> barGuard{g_TalkBar, &bar};
  bar.SetVisible(true);
  world.role.CharNo = 7;
  ChatSettings_SetHeight(227);
  ChatSettings_SetPlace(TTalkBar::kWidth / 2, 340);
  mailbox.SetVisible(true);
  for (const bool enabled : {true, false}) {
    bar.Enabled = enabled;
    // A point both windows cover: the bar's pass comes after the mailbox's.
    world.ui.handler.SetMousePos(bar.Left + 100, bar.Top + 2);
    world.ui.handler.UnderMouse = nullptr;
    mailbox.Update(world.ui.handler);
    ASSERT_GE(mailbox.Top + mailbox.Height, bar.Top + 3);
    ASSERT_LE(mailbox.Left, bar.Left + 100);
    EXPECT_NE(world.ui.handler.UnderMouse, &mailbox) << enabled;
    EXPECT_TRUE(world.ui.handler.UnderMouse == &bar || world.ui.handler.UnderMouse == bar.Editor) << enabled;
    EXPECT_EQ(bar.Enabled, enabled);
  }
}

TEST_F(LettersTest, DeletingCompactsAndOpeningMarksRead) {
  for (int i = 0; i < 5; ++i) LetterStore::Write(world.sets, i, {2, "P" + std::to_string(i), "s", "b"});
  mailbox.SetVisible(true);
  mailbox.SelectRow(2);
  ASSERT_EQ(mailbox.Selection, 3);
  // The question is the modal prompt's yes/no with its caption; cancelling keeps the letter.
  mailbox.ButtonClick(2);
  EXPECT_EQ(mailbox.Buttons[2]->Lit, 1);  // the pressed button shows its pressed frame
  EXPECT_EQ(mailbox.Buttons[0]->Lit, 0);
  ASSERT_TRUE(world.modal.Visible);
  EXPECT_EQ(world.modal.Mode, 1);
  EXPECT_EQ(world.modal.CaptionLabel->Caption, std::string("<") + kDeleteCaption + ">");
  world.modal.CancelButton->OnPress(0);
  world.modal.SetVisible(false);
  mailbox.Update(world.ui.handler);
  EXPECT_EQ(Slot(2).Sender, "P2");
  mailbox.ButtonClick(2);
  world.modal.OkButton->OnPress(0);
  EXPECT_FALSE(world.modal.Visible);
  mailbox.Update(world.ui.handler);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Slot(i).Sender, "P" + std::to_string(i < 2 ? i : i + 1));
  EXPECT_FALSE(LetterStore::Used(world.sets, 4));
  EXPECT_EQ(mailbox.Rows[2][0].find(kSubjectHead), 0u);
  // A replied letter opened is read again and shown in the sheet.
  mailbox.OpenLetter(1);
  EXPECT_EQ(Slot(1).State, 1);
  EXPECT_TRUE(sheet.Visible);
  EXPECT_EQ(sheet.Mode, 1);
  EXPECT_EQ(sheet.Receiver->GetText(), "P1");
  // Nothing selected: the reply is refused with its message.
  sheet.CloseSheet();
  mailbox.Selection = 0;
  mailbox.ButtonClick(1);
  EXPECT_FALSE(sheet.Visible);
}

TEST(LetterExportNames, NeverMeetAnEarlierExport) {
  std::vector<std::string> hundred = {"mail05-07.txt"};
  for (int i = 1; i <= 99; ++i) hundred.push_back("mail05-07-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".txt");
  const struct {
    std::vector<std::string> existing;
    std::string expected;
  } cases[] = {
      {{}, "mail05-07.txt"},
      {{"mail05-07.txt"}, "mail05-07-01.txt"},
      {{"MAIL05-07.TXT", "mail05-06.txt", "mail12-07.txt"}, "mail05-07-01.txt"},
      // The export numbered 01 was deleted: counting gives 02, which still exists.
      {{"mail05-07.txt", "mail05-07-02.txt"}, "mail05-07-03.txt"},
      {hundred, "mail05-07-100.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(Letter_ExportName(5, 7, c.existing), c.expected);
}

TEST_F(LettersTest, ExportedLettersGoToTheDataFolderOneFileEach) {
  test::TempInstall data;
  Path_SetUserDataFolder(data.Root() + "user");
  LetterStore::Write(world.sets, 0, {0, "Ann", "Hi", std::string("line one\rline two")});
  mailbox.Selection = 1;
  const std::string first = mailbox.ExportLetter();
  // The kept letter's path is told in the modal prompt's text box.
  EXPECT_TRUE(world.modal.Visible);
  EXPECT_EQ(world.modal.Mode, 3);
  const std::string second = mailbox.ExportLetter();
  Path_SetUserDataFolder("");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind(data.Root() + "user/mail/mail", 0), 0u);
  const auto text = File_ReadText(first);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, std::string(kExportSender) + "Ann\r\n" + kExportSubject + "Hi\r\n" + kExportBody + "\r\nline one\r\nline two\r\n");
  EXPECT_EQ(File_ReadText(second), text);
}

// A letter that cannot be kept (a full disk, a data folder where a file is) is told on the prompt
// line with the file's name, and leaves no file, whole or in part, behind.
TEST_F(LettersTest, AnExportThatFailsIsToldAndLeavesNoFile) {
  test::TempInstall data;
  LetterStore::Write(world.sets, 0, {0, "Ann", "Hi", "line one"});
  mailbox.Selection = 1;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = Letter_ExportName(local.tm_mon + 1, local.tm_mday, {});
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "full" : "a file");
    const std::string home = data.Root() + (full ? "full/" : "file/");
    std::unique_ptr<test::FullDisk> disk;
    if (full) {
      std::filesystem::create_directories(home + "mail");
      disk = std::make_unique<test::FullDisk>(home + "mail");
      disk->Fill(0);
    } else {
      data.Write("file", "x");
    }
    Path_SetUserDataFolder(home);
    test::TakePromptLines(world.prompt);
    mailbox.ButtonClick(3);
    Path_SetUserDataFolder("");
    const std::vector<std::string> lines = test::TakePromptLines(world.prompt);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), kExportFailed + name);
    EXPECT_FALSE(world.modal.Visible);
    if (full)
      for (const auto& entry : std::filesystem::directory_iterator(home + "mail"))
        EXPECT_EQ(entry.path().filename(), ".filler");
  }
}

TEST_F(LettersTest, EnterInTheSheetsFieldsGoesOnToTheNextField) {
  mailbox.ButtonClick(0);
  ASSERT_TRUE(sheet.Visible);
  world.ui.handler.SetFocus(sheet.Receiver, false);
  std::uint16_t enter = 13;
  sheet.Receiver->DoKeyDown(enter, 0);
  EXPECT_EQ(world.ui.handler.FocusedControl, sheet.Subject);
  enter = 13;
  sheet.Subject->DoKeyDown(enter, 0);
  EXPECT_EQ(world.ui.handler.FocusedControl, sheet.Body);
}

TEST_F(LettersTest, TheSheetAnswersAndSendsToGroups) {
  const struct {
    std::string subject;
    std::string expected;
  } answers[] = {
      {"Hello", std::string(kReplyMark) + "Hello"},
      {std::string(kReplyMark) + "Hello", std::string(kReplyMark) + "Hello"},
      {"Re: x", "Re: x"},
      {std::string(24, 'a'), std::string(kReplyMark) + std::string(20, 'a')},
  };
  for (const auto& a : answers) {
    sheet.LoadLetter({0, "Ann", a.subject, "body"}, 1);
    EXPECT_EQ(sheet.Subject->GetText(), a.expected);
  }
  // An answer goes to its sender and marks the letter replied.
  LetterStore::Write(world.sets, 0, {1, "Ann", "Hi", "body"});
  mailbox.Selection = 1;
  mailbox.ButtonClick(1);
  ASSERT_TRUE(sheet.Visible);
  sheet.Send();
  const std::string quoted = sheet.Visible ? "" : "ok";
  EXPECT_EQ(quoted, "ok");
  const std::string sent = world.link.TakeOne();
  EXPECT_EQ(sent.substr(0, 2), std::string("\x12\x01", 2));
  EXPECT_EQ(sent.substr(sent.size() - 6), std::string("\x01\x00\x03" "Ann", 6));
  EXPECT_EQ(Slot(0).State, 2);
  // The friend list: three names, counted.
  for (int i = 0; i < 3; ++i) ContactTables::SetName(world.sets, kContactFriends, i, std::string(1, static_cast<char>('A' + i)));
  mailbox.ButtonClick(0);
  sheet.ToggleGroup(0);
  sheet.Subject->SetText("S");
  sheet.Body->SetText("B", 0);
  sheet.Send();
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(18, 1).Raw(std::string("\x01S\x02" "B\r\x03\x00\x01" "A\x01" "B\x01" "C", 13)).Bytes());
  // A receiver beginning with the centre's name writes to the game masters.
  mailbox.ButtonClick(0);
  sheet.Receiver->SetText(std::string(kGmHead) + "x");
  sheet.Subject->SetText("S");
  sheet.Body->SetText("B", 0);
  sheet.Send();
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(18, 2).Str8("S").Str8("B\r").Bytes());
  // Each line as the text box wraps it at 32 bytes ends with its own CR.
  mailbox.ButtonClick(0);
  sheet.Receiver->SetText(std::string(kGmHead));
  sheet.Subject->SetText("S");
  sheet.Body->SetText(std::string(40, 'a') + "\rb", 0);
  sheet.Send();
  EXPECT_EQ(world.link.TakeOne(),
            TNetMessage(18, 2).Str8("S").Str8(std::string(32, 'a') + "\r" + std::string(8, 'a') + "\rb\r").Bytes());
  // The refusals, in order.
  mailbox.ButtonClick(0);
  sheet.Receiver->SetText("Me");
  sheet.Send();
  EXPECT_TRUE(world.link.Take().empty());
  EXPECT_TRUE(sheet.Visible);
}

// An answer sent to the friends goes with whatever names the list holds, none included, and marks
// the letter replied; the militia's letter waits for its list, and a list without names sends
// nothing and leaves the sheet open.
TEST_F(LettersTest, AGroupLetterGoesWithTheNamesItsListHolds) {
  LetterStore::Write(world.sets, 0, {1, "Ann", "Hi", "body"});
  PressRow(0);
  ASSERT_EQ(mailbox.Selection, 1);
  mailbox.ButtonClick(1);
  sheet.GroupButtons[0]->OnPress(0);
  sheet.OkButton->OnPress(0);
  const std::string sent = world.link.TakeOne();
  const std::string head = std::string("\x12\x01", 2) + L8(std::string(kReplyMark) + "Hi");
  EXPECT_EQ(sent.substr(0, head.size()), head);
  EXPECT_EQ(sent.substr(sent.size() - 2), std::string(2, '\0'));  // no receiver
  EXPECT_FALSE(sheet.Visible);
  EXPECT_EQ(Slot(0).State, 2);

  LetterStore::Write(world.sets, 1, {1, "Bob", "Yo", "body"});
  PressRow(1);
  ASSERT_EQ(mailbox.Selection, 2);
  mailbox.ButtonClick(1);
  ctrl.Dispatch(6, std::string("\x04\x1D\x04", 3));  // the own militia post: 4
  ASSERT_EQ(world.role.MilitiaPost, 4);
  sheet.GroupButtons[2]->OnPress(2);
  sheet.OkButton->OnPress(0);
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(11, 9).Bytes());
  ctrl.Dispatch(12, std::string("\x12", 1));  // the member list, without a name
  EXPECT_TRUE(world.link.Take().empty());
  EXPECT_TRUE(sheet.Visible);
  EXPECT_NE(Slot(1).State, 2);
}

// A letter begun from the command list answers no letter, even after an answer was begun.
TEST_F(LettersTest, ANewLetterFromTheCommandListAnswersNone) {
  LetterStore::Write(world.sets, 0, {1, "Ann", "Hi", "body"});
  PressRow(0);
  ASSERT_EQ(mailbox.Selection, 1);
  mailbox.ButtonClick(1);
  Tk_ShortForm commands;
  commands.RunCommand(230);
  ASSERT_TRUE(sheet.Visible);
  sheet.GroupButtons[0]->OnPress(0);
  sheet.OkButton->OnPress(0);
  EXPECT_FALSE(world.link.Take().empty());
  EXPECT_NE(Slot(0).State, 2);
}

// On a simplified-Chinese system the sheet's fields hold the system's GB2312 text (as typed there)
// while letters and the server keep Big5: a letter read or answered shows its sender and subject
// converted, and an answer sends them back unchanged.
TEST_F(LettersTest, OnASimplifiedSystemTheSheetShowsGbAndSendsBig5) {
  Locale_Override(SystemLocale{4, 2});
  struct Restore {
    ~Restore() { Locale_Override(std::nullopt); }
  } restore;
  const std::string sender = "\xAA\xFC\xBA\xD6", senderGb = "\xB0\xA2\xB8\xA3";       // 阿福
  const std::string subject = "\xB7\x73\xAA\x42\xA4\xCD", subjectGb = "\xD0\xC2\xC5\xF3\xD3\xD1";  // 新朋友
  sheet.LoadLetter({0, sender, subject, "body"}, 0);
  EXPECT_EQ(sheet.Receiver->GetText(), senderGb);
  EXPECT_EQ(sheet.Subject->GetText(), subjectGb);
  LetterStore::Write(world.sets, 0, {1, sender, std::string(kReplyMark) + subject, "body"});
  mailbox.Selection = 1;
  mailbox.ButtonClick(1);
  ASSERT_TRUE(sheet.Visible);
  EXPECT_EQ(sheet.Receiver->GetText(), senderGb);
  sheet.Send();
  const std::string sent = world.link.TakeOne();
  EXPECT_NE(sent.find(L8(std::string(kReplyMark) + subject)), std::string::npos);
  EXPECT_EQ(sent.substr(sent.size() - 7), std::string("\x01\x00\x04", 3) + sender);
  // A group's name is shown in the system's text too.
  mailbox.ButtonClick(0);
  sheet.ToggleGroup(0);
  sheet.Update(world.ui.handler);
  EXPECT_EQ(sheet.Receiver->GetText(), "\xBA\xC3\xC5\xF3\xD3\xD1");  // 好朋友
}

// The militia group: its button shows for rank codes 1, 4 and 5; the letter waits for the member
// list (11/9), which code 12 sub-code 18 brings, and then goes to every member.
TEST_F(LettersTest, TheMilitiaGroupWaitsForTheMemberList) {
  mailbox.ButtonClick(0);
  for (const auto& [rank, shown] : {std::pair{1, true}, {2, false}, {4, true}, {5, true}, {0, false}}) {
    world.role.MilitiaPost = static_cast<std::uint8_t>(rank);
    sheet.Update(world.ui.handler);
    EXPECT_EQ(sheet.GroupButtons[2]->Visible, shown) << rank;
    EXPECT_TRUE(sheet.GroupButtons[1]->Visible);
  }
  world.role.MilitiaPost = 4;
  sheet.ToggleGroup(2);
  sheet.Subject->SetText("S");
  sheet.Body->SetText("B", 0);
  sheet.Send();
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(11, 9).Bytes());
  EXPECT_TRUE(sheet.Waiting);
  ctrl.Dispatch(12, std::string("\x12\x03" "Bob\x00\x02" "Cy\x00", 10));
  EXPECT_EQ(world.link.TakeOne(), TNetMessage(18, 1).Raw(std::string("\x01S\x02" "B\r\x02\x00\x03" "Bob\x02" "Cy", 14)).Bytes());
  EXPECT_FALSE(sheet.Waiting);
  EXPECT_FALSE(sheet.Visible);
  // A list that comes when nothing waits sends nothing.
  ctrl.Dispatch(12, std::string("\x12\x03" "Bob\x00", 6));
  EXPECT_TRUE(world.link.Take().empty());
}

TEST_F(LettersTest, TheBodyScrollsWithTheArrowsAndTheThumb) {
  mailbox.ButtonClick(0);
  std::string body;
  for (int i = 0; i < 12; ++i) body += "line" + std::to_string(i) + "\r";
  sheet.Body->SetText(body, 0);
  const int range = sheet.Body->LineCount - (sheet.Body->VisibleRows + 1);
  ASSERT_GT(range, 2);
  sheet.UpArrow->OnPress(1);
  EXPECT_EQ(sheet.Body->FirstLine, 0);
  EXPECT_EQ(sheet.Thumb->Top, Ti_SheetForm::kThumbTop);
  sheet.DownArrow->OnPress(2);
  EXPECT_EQ(sheet.Body->FirstLine, 1);
  EXPECT_EQ(sheet.Thumb->Top, Ti_SheetForm::kThumbTop + (Ti_SheetForm::kThumbBottom - Ti_SheetForm::kThumbTop) / range);
  for (int i = 0; i < range + 3; ++i) sheet.DownArrow->OnPress(2);
  EXPECT_EQ(sheet.Body->FirstLine, range);
  EXPECT_EQ(sheet.Thumb->Top, Ti_SheetForm::kThumbBottom);
  // The thumb dragged to the middle shows the middle of the body.
  sheet.Thumb->MoveTo((Ti_SheetForm::kThumbTop + Ti_SheetForm::kThumbBottom) / 2);
  EXPECT_EQ(sheet.Body->FirstLine, range / 2);
}

TEST_F(LettersTest, WeddingInvitationsAndTheHallList) {
  world.Fill({{TWeddingHall::kInvitationItem, 0, 50, 50, 0, 2}, {TWeddingHall::kRingItem}});
  TWeddingHall hall;
  hall.Month = 5;
  hall.Day = 20;
  hall.Period = 4;
  const TLetterRec letter = Wedding_InvitationLetter(hall);
  EXPECT_EQ(letter.Subject, kInvSubject);
  const std::string date = std::string("Me") + kWillBe + "5" + kMonth + "20" + kDay + std::string(kPeriods).substr(6, 2) + kHour;
  EXPECT_EQ(letter.Body.find(date), std::string(kInvHead).size() + 2);
  EXPECT_LE(letter.Body.size(), 200u);
  // The invitation sheet: one card for each sending, the count lowered by the receivers.
  Ti_SheetForm cards;
  test::ScopedGlobal<Ti_SheetForm> cardsGuard{g_InvitationSheet, &cards};
  world.ui.handler.AddForm(&cards);
  Wedding_OpenInvitation(&hall);
  ASSERT_TRUE(cards.Visible);
  EXPECT_EQ(cards.InvitationCount, 50);
  for (int i = 0; i < 4; ++i) ContactTables::SetName(world.sets, kContactSworn, i, std::string(1, static_cast<char>('A' + i)));
  cards.ToggleGroup(1);
  std::string longBody;
  for (int i = 0; i < 12; ++i) longBody += "line" + std::to_string(i) + "\r";
  cards.Body->SetText(longBody, 0);
  for (int i = 0; i < 3; ++i) cards.DownArrow->OnPress(2);
  ASSERT_GT(cards.Body->FirstLine, 0);
  cards.Send();
  EXPECT_EQ(world.link.Take().size(), 1u);
  EXPECT_EQ(cards.InvitationCount, 46);
  EXPECT_EQ(Wedding_InvitationsHeld(), 49);
  // The sheet stays open for more cards, its text shown from the top again.
  EXPECT_TRUE(cards.Visible);
  EXPECT_EQ(cards.Body->FirstLine, 0);
  EXPECT_EQ(cards.Thumb->Top, Ti_SheetForm::kThumbTop);
  // Using a card from the bag opens the sheet again.
  cards.CloseSheet();
  test::ScopedGlobal<TWeddingHall> usedHall{g_WeddingHall, &hall};
  Tk_ItemImage::UseItem(TWeddingHall::kInvitationItem, 1);
  EXPECT_TRUE(cards.Visible);
  // Cancelling: 49 cards left refuses.
  hall.OpenFlag = 1;
  Wedding_SetHallMode(&hall, 2);
  EXPECT_EQ(world.LastPrompt(), kCardsGone);
  EXPECT_EQ(hall.CancelRefused, 1);
  // The hall list: entries by number, the own booking found, a list past the table refused.
  Wedding_ReadHallList(&hall, std::string("\x03\x01\x02Me\x2A\x05\x01X", 9));
  EXPECT_EQ(hall.Hall[3].Name, "Me");
  EXPECT_EQ(hall.Hall[42].Value, 5);
  EXPECT_TRUE(hall.OwnBooking);
  EXPECT_EQ(hall.Period, 3);  // entry 3: today, the third period
  EXPECT_NE(hall.Day, 0);
  // The entry names the day and the period: entry 11 is the fourth period of the day after.
  std::tm noonMay31{};
  noonMay31.tm_year = 126, noonMay31.tm_mon = 4, noonMay31.tm_mday = 31, noonMay31.tm_hour = 12, noonMay31.tm_isdst = -1;
  Wedding_SetReservation(hall, 11, std::mktime(&noonMay31));
  EXPECT_EQ(hall.Month, 6);
  EXPECT_EQ(hall.Day, 1);
  EXPECT_EQ(hall.Period, 4);
  EXPECT_THROW(Wedding_SetReservation(hall, 43, 0), RangeError);
  std::string tooMany;
  for (int i = 0; i < 43; ++i) tooMany += std::string("\x01\x01\x00", 3);
  EXPECT_THROW(Wedding_ReadHallList(&hall, tooMany), RangeError);
  EXPECT_THROW(Wedding_ReadHallList(&hall, std::string("\x2B\x01\x00", 3)), RangeError);
  // Code 23 sub-code 3 reaches the holder.
  test::ScopedGlobal<TWeddingHall> hallGuard{g_WeddingHall, &hall};
  ctrl.Dispatch(23, std::string("\x03\x07\x09\x01Z", 5));
  EXPECT_EQ(hall.Hall[7].Name, "Z");
}

// The practice world: the welcome letter on the first walk, stored by the mailbox; the answer the
// sheet sends reaches the postmaster, who writes back; a letter to another player reaches him.
TEST_F(LettersTest, ThePracticePostmasterWelcomesAndAnswers) {
  test::PracticeWorld practice;
  for (int client : {1, 2}) {
    practice.Join(client);
    practice.Receive(client, std::string("\x07\x04", 2), 1000);
  }
  practice.TakeOutbox();
  const auto deliver = [&](int client) {
    int letters = 0;
    for (auto& [to, m] : practice.TakeOutbox()) {
      if (to != client || m.code != 19) continue;
      ctrl.Dispatch(19, m.payload);
      ++letters;
    }
    return letters;
  };
  const std::string walk("\x04\x01\x10\x00\x10\x00\x01\x00", 8);
  practice.Receive(1, walk, 1100);
  EXPECT_EQ(deliver(1), 1);
  practice.Receive(1, walk, 1200);
  EXPECT_EQ(deliver(1), 0);  // once only
  ASSERT_EQ(Slot(0).Sender, test::PracticeMail::Postmaster());
  EXPECT_EQ(Slot(0).Subject, kWelcomeSubject);
  // Read, answer: the postmaster writes back and the letter is marked replied.
  mailbox.OpenLetter(0);
  sheet.CloseSheet();
  mailbox.SelectRow(0);
  mailbox.ButtonClick(1);
  sheet.Body->SetText("thanks", 0);
  sheet.Send();
  for (const std::string& m : world.link.Take()) practice.Receive(1, m, 1300);
  EXPECT_EQ(deliver(1), 2);  // the answer and "sent"
  EXPECT_EQ(Slot(0).State, 2);
  EXPECT_EQ(Slot(1).Subject, std::string(kReplyMark) + kWelcomeSubject);
  EXPECT_EQ(world.LastPrompt(), kLetterSentText);
  // To another player of the world.
  mailbox.ButtonClick(0);
  sheet.Receiver->SetText(practice.FindPlayer(2)->name);
  sheet.Subject->SetText("Yo");
  sheet.Body->SetText("hi", 0);
  sheet.Send();
  for (const std::string& m : world.link.Take()) practice.Receive(1, m, 1400);
  int toTwo = 0;
  for (auto& [to, m] : practice.TakeOutbox())
    if (to == 2 && m.code == 19 && m.payload.find("Yo") != std::string::npos) ++toTwo;
  EXPECT_EQ(toTwo, 1);
}

// The welcome letter is the character's, not the login's: the same account logging in again gets
// none, and neither does a character the world kept from an earlier run.
TEST_F(LettersTest, ThePostmasterWelcomesEachCharacterOnce) {
  const std::string walk("\x04\x01\x10\x00\x10\x00\x01\x00", 8);
  const auto letters = [](test::PracticeWorld& practice, int client) {
    int n = 0;
    for (auto& [to, m] : practice.TakeOutbox()) n += to == client && m.code == 19;
    return n;
  };
  const auto login = [&](test::PracticeWorld& practice, int client, std::uint32_t account) {
    practice.Join(client, nullptr, account);
    practice.Receive(client, std::string("\x07\x04", 2), 1000);
    practice.Receive(client, walk, 1100);
    return letters(practice, client);
  };
  test::PracticeWorld practice;
  EXPECT_EQ(login(practice, 1, 12), 1);
  practice.Leave(1);
  EXPECT_EQ(login(practice, 2, 12), 0);
  EXPECT_EQ(login(practice, 3, 22), 1);
  test::PracticeWorld later;
  later.RestoreCharacters(practice.Characters());
  EXPECT_EQ(login(later, 1, 12), 0);
}

}  // namespace
}  // namespace qel
