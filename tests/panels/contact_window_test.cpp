// The contact window: lists from the settings with online states from the server's records, the
// refusals of names, additions confirmed by the server, sworn brothers leaving with their notes,
// whisper targets, and the exact requests it sends.
#include <gtest/gtest.h>

#include "panels/chat_settings.h"

#include "handlers/msg_rcv_ctrl.h"
#include "panels/contact_fixture.h"
#include "support/nation_scope.h"
#include "ui/editor.h"
#include "panels/command_button.h"
#include "panels/list_ct_form.h"
#include "panels/npc_message_form.h"
#include "panels/panel_forms.h"

namespace qel::test {
namespace {

std::string Long(std::uint32_t v) { return Tcs_MsgSender::LongToStr(v); }

const std::string kFriendAlready = "\xB9\xEF\xA4\xE8\xA4w\xACO\xA6n\xA4\xCD";  // 對方已是好友
const std::string kBlacklisted = "\xB9\xEF\xA4\xE8\xAC\xB0\xB6\xC2\xA6W\xB3\xE6\xA6\xA8\xAD\xFB";  // 對方為黑名單成員

TEST(ContactWindowTest, GameEntryMakesTheContactWindowItsMenuAndTheRumourLogHidden) {
  HeadlessUi ui;
  ScopedGlobal<Tk_ManOwn> ownGuard{g_ManOwn, nullptr};
  for (PanelWindow which : {PanelWindow::Rumours, PanelWindow::Contacts, PanelWindow::ContactMenu}) Panels_Create(which);
  for (Twb_GrBasic* window : std::initializer_list<Twb_GrBasic*>{g_MyListCtnForm2, g_ListCtForm, g_NpcMessageForm}) {
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->Visible);
  }
  EXPECT_EQ(g_MyListCtnForm2->WindowSlot, 15);
  EXPECT_EQ(g_NpcMessageForm->WindowSlot, 13);
  Panels_FreeGameStageForms();
  EXPECT_EQ(g_MyListCtnForm2, nullptr);
  EXPECT_EQ(g_ListCtForm, nullptr);
  EXPECT_EQ(g_NpcMessageForm, nullptr);
}

TEST(ContactWindowTest, ListsFromTheSettingsWithOnlineStatesFromTheServerRecords) {
  ContactWorld w;
  w.Store(kContactFriends, {"Ann", "Bob", "Cy"});
  w.Store(kContactBlacklist, {"Dan"});
  w.Store(kContactSworn, {"Eve"});
  // A name after the first empty slot is dropped from its table.
  ContactTables::SetName(w.sets, kContactSworn, 2, "Lost");
  ContactTables::SetNote(w.sets, kContactSworn, 2, "old note");
  w.players.SetPlayer("Ann", 2001);
  w.players.SetPlayer("Cy", 2003);
  w.players.SetPlayer("Dan", 300);  // a staff number never counts as online
  w.contacts.ReloadLists();
  w.contacts.ReloadLists();  // a second sworn list lists nobody twice
  EXPECT_EQ(w.contacts.Lists[kContactFriends], (std::vector<std::string>{"Ann", "Bob", "Cy"}));
  EXPECT_EQ(w.contacts.Lists[kContactSworn], std::vector<std::string>{"Eve"});
  EXPECT_EQ(ContactTables::Name(w.sets, kContactSworn, 2), "");
  EXPECT_EQ(ContactTables::Note(w.sets, kContactSworn, 2), "");
  EXPECT_EQ(w.contacts.EntryCount, 3);

  w.contacts.RefreshOnline();
  EXPECT_EQ(ContactTables::Online(w.sets, kContactFriends, 0), 1);
  EXPECT_EQ(ContactTables::Online(w.sets, kContactFriends, 1), 0);
  EXPECT_EQ(ContactTables::Online(w.sets, kContactFriends, 2), 1);

  // The relations button asks for the states of the friends the directory knows (Ann, Cy).
  w.contacts.FriendStates[1] = 4;
  w.contacts.QueryFriendStates();
  EXPECT_EQ(w.link.TakeOne(), std::string("\x2E\x02", 2) + Long(2001) + Long(2003));
  EXPECT_EQ(w.contacts.FriendStates[1], 0);
  // The answer: records {number, state}; an unknown number changes nothing.
  std::string payload = Long(2003) + "\x05" + Long(9999) + "\x02" + Long(2001) + "\x03";
  w.contacts.SetOnlineStates(payload);
  EXPECT_EQ(w.contacts.FriendStates[0], 3);
  EXPECT_EQ(w.contacts.FriendStates[2], 5);

  // The online filter: the second shown row is the second online friend (Cy), not entry 1.
  w.contacts.SetFilter(2);
  EXPECT_EQ(w.contacts.EntryOfRow(0), 0);
  EXPECT_EQ(w.contacts.EntryOfRow(1), 2);
  EXPECT_EQ(w.contacts.EntryOfRow(2), -1);
  w.contacts.SetFilter(1);
  EXPECT_EQ(w.contacts.EntryOfRow(1), 1);
}

TEST(ContactWindowTest, RefusesNamesWithTheReasonOnThePromptLine) {
  struct Case {
    int page;
    std::string name;
    std::string reason;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {0, "Me", "\xA4\xA3\xA5i\xB3]\xA6\xDB\xA4v\xAC\xB0\xA6W\xB3\xE6"},  // 不可設自己為名單
      {0, "Gm", "\xB3]\xA9w\xA5\xA2\xB1\xD1"},                              // 設定失敗
      {0, "Ann", kFriendAlready},
      {0, "Dan", kBlacklisted},
      {1, "Ann", kFriendAlready},
      {2, "Dan", kBlacklisted},
      {2, "Eve", "\xB9\xEF\xA4\xE8\xA4w\xACO\xB5\xB2\xAB\xF4\xA5S\xA7\xCC"},  // 對方已是結拜兄弟
      {0, "New", ""},
      {2, "Ann", ""},
      {3, "Ann", ""},
  };
  for (const Case& c : cases) {
    ContactWorld w;
    w.Store(kContactFriends, {"Ann"});
    w.Store(kContactBlacklist, {"Dan"});
    w.Store(kContactSworn, {"Eve"});
    w.players.SetPlayer("Gm", 80);
    w.contacts.ReloadLists();
    w.contacts.SelectPage(c.page);
    EXPECT_EQ(w.contacts.RefuseName(c.name), !c.reason.empty()) << c.page << " " << c.name;
    EXPECT_EQ(w.LastPrompt(), c.reason) << c.page << " " << c.name;
  }
  // A full list, and the faction page that takes no names.
  ContactWorld w;
  for (int i = 0; i < Tk_MyListCtnForm2::kMaxEntries; ++i) w.contacts.AddName("F" + std::to_string(i));
  EXPECT_TRUE(w.contacts.RefuseName("Other"));
  EXPECT_EQ(w.LastPrompt(), "\xA6n\xAA""B\xA4\xCD\xA4H\xBC\xC6\xA4w\xBA\xA1");  // 好朋友人數已滿
  w.contacts.AddName("F50");
  EXPECT_EQ(w.contacts.Lists[kContactFriends].size(), 50u);
  w.contacts.SelectPage(4);
  EXPECT_TRUE(w.contacts.RefuseName("Other"));
}

TEST(ContactWindowTest, TypedNamesGoToTheServerAndJoinWhenItConfirms) {
  ContactWorld w;
  w.contacts.StartAdd(2);
  ASSERT_TRUE(w.contacts.AddingByName);
  EXPECT_TRUE(w.contacts.NameField->Visible);
  w.contacts.NameField->SetText("Zed");
  w.contacts.AddTyped();
  EXPECT_EQ(w.link.TakeOne(), std::string("\x16\x01\x03Zed", 6));
  EXPECT_FALSE(w.contacts.AddingByName);
  EXPECT_TRUE(w.contacts.Lists[kContactFriends].empty());
  // Answer of the blacklist request: the page turns and the name is stored in its slot.
  w.contacts.ConfirmListEdit(2, 2, "Zed");
  EXPECT_EQ(w.LastPrompt(), "\xA6\xB9\xA4H\xAA\xAB\xA4\xA3\xA6s\xA6""b");  // 此人物不存在
  w.contacts.ConfirmListEdit(2, 1, "Zed");
  EXPECT_EQ(w.contacts.CurrentPage, Tk_MyListCtnForm2::kBlacklist);
  EXPECT_EQ(w.contacts.Lists[kContactBlacklist], std::vector<std::string>{"Zed"});
  EXPECT_EQ(ContactTables::Name(w.sets, kContactBlacklist, 0), "Zed");
  EXPECT_EQ(w.LastPrompt(), "\xB6\xC2\xA6W\xB3\xE6Zed\xB3]\xA9w\xA6\xA8\xA5\\");  // 黑名單Zed設定成功

  // Sworn brothers are invited in a temple only, by the number of the character on the map.
  w.OnMap(7001, "Ho");
  w.contacts.SelectPage(2);
  w.contacts.StartAdd(2);
  w.contacts.NameField->SetText("Ho");
  w.contacts.AddTyped();
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(w.LastPrompt(), "\xA6\xB9\xA6""a\xA4\xA3\xA5i\xB5\xB2\xAB\xF4");  // 此地不可結拜
  w.role.MapNo = 106;
  w.contacts.StartAdd(2);
  w.contacts.NameField->SetText("Nobody");
  w.contacts.AddTyped();
  EXPECT_EQ(w.LastPrompt(), "\xB9\xEF\xA4\xE8\xA4\xA3\xA6""b\xA6x\xBCq\xA4\xA4");  // 對方不在寺廟中
  EXPECT_TRUE(w.contacts.AddingByName);  // the field stays open
  w.contacts.NameField->SetText("Ho");
  w.contacts.AddTyped();
  EXPECT_EQ(w.link.TakeOne(), "\x0D\x01" + Long(7001));
}

TEST(ContactWindowTest, AnInvitationIsAnsweredByNumberAndAFullSwornListSendsNothing) {
  ContactWorld w;
  w.OnMap(7001, "Ho");
  w.contacts.AnswerSwornInvite(false, "Ho");
  EXPECT_EQ(w.link.TakeOne(), "\x0D\x03" + Long(7001));
  w.contacts.AnswerSwornInvite(true, "Ho");
  EXPECT_EQ(w.link.TakeOne(), "\x0D\x04" + Long(7001));
  EXPECT_EQ(w.contacts.CurrentPage, Tk_MyListCtnForm2::kSworn);
  w.contacts.AnswerSwornInvite(true, "NotHere");
  EXPECT_TRUE(w.link.Take().empty());
  for (int i = 0; i < Tk_MyListCtnForm2::kMaxEntries; ++i) w.contacts.AddName("S" + std::to_string(i));
  w.contacts.AnswerSwornInvite(true, "Ho");
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(w.LastPrompt(), "\xB5\xB2\xAB\xF4\xA4H\xBC\xC6\xA4w\xBA\xA1");  // 結拜人數已滿
}

TEST(ContactWindowTest, ASwornBrotherLeavesWithHisNoteAndTheOthersKeepTheirs) {
  ContactWorld w;
  w.Store(kContactSworn, {"A", "B", "C", "D"});
  for (int i = 0; i < 4; ++i) ContactTables::SetNote(w.sets, kContactSworn, i, std::string("note ") + char('A' + i));
  w.contacts.ReloadLists();
  w.contacts.RemoveSworn("C");  // the second-to-last
  EXPECT_EQ(w.contacts.Lists[kContactSworn], (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_EQ(ContactTables::Name(w.sets, kContactSworn, 2), "D");
  EXPECT_EQ(ContactTables::Note(w.sets, kContactSworn, 2), "note D");
  EXPECT_EQ(ContactTables::Name(w.sets, kContactSworn, 3), "");
  EXPECT_EQ(ContactTables::Note(w.sets, kContactSworn, 3), "");
  w.contacts.RemoveSworn("Nobody");
  EXPECT_EQ(w.contacts.Lists[kContactSworn].size(), 3u);
  // Deleting a sworn brother from the window only asks the server.
  w.contacts.SelectPage(2);
  w.contacts.ConfirmRemove(true, 1);
  EXPECT_EQ(w.link.TakeOne(), std::string("\x0D\x02\x01" "B", 4));
  EXPECT_EQ(w.contacts.Lists[kContactSworn].size(), 3u);
}

TEST(ContactWindowTest, ADoubleClickedOnlineContactBecomesTheWhisperTarget) {
  ContactWorld w;
  w.Store(kContactFriends, {"Ann", "Bob"});
  w.contacts.ReloadLists();
  w.players.SetPlayer("Bob", 2002);
  ChatSettings_SetPlace(10, 300);
  ChatSettings_SetHeight(kChatDefaultHeight);
  w.ui.handler.ShowForm(&w.contacts, true);
  w.ui.Frame();
  // Row 0 (Ann) is not online.
  w.ui.Move(10 + 120, 300 + 40);
  w.ui.Frame();
  w.contacts.DoDblClick();
  EXPECT_EQ(w.LastPrompt(), "\xBF\xEF\xBE\xDC\xB9\xEF\xB6H\xA4\xA3\xA6""b\xBDu\xA4W");  // 選擇對象不在線上
  w.ui.Move(10 + 120, 300 + 40 + 17);
  w.ui.Frame();
  w.contacts.DoDblClick();
  EXPECT_EQ(w.bar.WhisperTarget, 2002);
  EXPECT_EQ(w.bar.Channel, 3);
  ASSERT_FALSE(w.chat.Lines.empty());
  EXPECT_EQ(w.chat.Lines.back(), "\xA5\xE6\xBD\xCD\xB9\xEF\xB6H\xAC\xB0<Bob>");  // 交談對象為<Bob>
}

TEST(ContactWindowTest, TheChosenStatusIsSentWithEveryLaterPress) {
  ContactWorld w;
  w.ui.handler.ShowForm(&w.contacts, true);
  w.ui.Frame();
  w.contacts.ToggleStatusView();
  ASSERT_TRUE(w.contacts.StatusView);
  // Row 3 of the status view.
  w.contacts.DoLeftButtonDown(0, w.contacts.Left + 150, w.contacts.Top + 35 + 18 * 2 + 5);
  EXPECT_EQ(w.contacts.ChosenStatus, 3);
  EXPECT_EQ(w.link.TakeOne(), std::string("\x2E\x01\x03", 3));
  w.contacts.SetFilter(1);
  w.contacts.DoLeftButtonDown(0, w.contacts.Left + 5, w.contacts.Top + 5);
  EXPECT_EQ(w.link.TakeOne(), std::string("\x2E\x01\x03", 3));
}

TEST(ContactWindowTest, MilitiaComradesAndTheFirstLookAtTheServerPages) {
  ContactWorld w;
  w.contacts.SelectPage(3);
  EXPECT_EQ(w.link.TakeOne(), std::string("\x0B\x09", 2));
  w.contacts.UpdateMilitiaList(std::string("\x02Li\x01\x00\x00\x03Wei\x00", 11), 0);
  EXPECT_EQ(w.contacts.Lists[3], (std::vector<std::string>{"Li", "Wei"}));
  EXPECT_EQ(w.contacts.EntryCount, 2);
  EXPECT_EQ(w.contacts.MilitiaOnline, (std::vector<std::uint8_t>{1, 0}));
  w.contacts.UpdateMilitiaList("Li", 1);
  EXPECT_EQ(w.contacts.Lists[3], std::vector<std::string>{"Wei"});
  EXPECT_EQ(w.contacts.MilitiaOnline, std::vector<std::uint8_t>{0});
  EXPECT_FALSE(w.contacts.PickTab->Visible);
  w.contacts.SelectPage(4);
  EXPECT_EQ(w.link.TakeOne(), std::string("\x68\x01\x04", 3));
  // Starting a pick with 49 entries listed is refused.
  w.contacts.SelectPage(0);
  for (int i = 0; i < 49; ++i) w.contacts.AddName("F" + std::to_string(i));
  w.contacts.StartAdd(1);
  EXPECT_EQ(w.LastPrompt(), "\xA4H\xBC\xC6\xA4w\xBA\xA1");  // 人數已滿
  EXPECT_FALSE(w.contacts.PickTab->Selected);
}

// The faction page asks for the faction's members once; the faction data's member list (code 104,
// group 1, kind 4) fills it, with the batch byte as the army and the online mark of its arrival.
TEST(ContactWindowTest, TheFactionPageShowsTheMembersTheFactionDataBrings) {
  ContactWorld w;
  NationScope nation;
  Tcs_MsgRcvCtrl rcv;
  w.players.SetPlayer("Wu", 2002);
  w.contacts.SelectPage(4);
  EXPECT_EQ(w.link.TakeOne(), std::string("\x68\x01\x04", 3));
  rcv.Dispatch(104, std::string("\x01\x04\x02\x02\x00", 5) + "\x02Li" + Long(2001) + "\x02Wu" + Long(2002));
  ASSERT_EQ(w.contacts.PageCount(), 2);
  EXPECT_EQ(w.contacts.EntryName(1), "Wu");
  EXPECT_FALSE(w.contacts.EntryOnline(0));
  EXPECT_TRUE(w.contacts.EntryOnline(1));
  w.contacts.SetFilter(2);
  EXPECT_EQ(w.contacts.EntryOfRow(0), 1);
  // A second visit shows what came and asks nothing.
  w.contacts.SelectPage(0);
  w.contacts.SelectPage(4);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(w.contacts.PageCount(), 2);
}

// Players coming and going through the directory mark the first comrade of their name; staff
// numbers and an empty comrade list change nothing.
TEST(ContactWindowTest, ComradesFollowThePlayersComingAndGoing) {
  ContactWorld w;
  w.players.AddListed(704, "Li");
  w.players.RemovePlayer(704);
  EXPECT_TRUE(w.contacts.MilitiaOnline.empty());
  w.contacts.UpdateMilitiaList(std::string("\x02Li\x00\x03Wei\x00\x02Li\x00", 13), 0);
  struct Step {
    const char* name;
    std::uint32_t number;
    bool arrive;
    std::vector<std::uint8_t> online;
  };
  const Step steps[] = {
      {"Li", 700, true, {1, 0, 0}},   // only the first entry of the name
      {"Wei", 300, true, {1, 0, 0}},  // a staff number
      {"Wei", 701, true, {1, 1, 0}},
      {"Bo", 702, true, {1, 1, 0}},   // not a comrade
      {"Li", 700, false, {0, 1, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.arrive) {
      w.players.AddListed(s.number, s.name);
    } else {
      w.players.RemovePlayer(s.number);
    }
    EXPECT_EQ(w.contacts.MilitiaOnline, s.online);
  }
}

}  // namespace
}  // namespace qel::test
