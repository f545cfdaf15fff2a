// The chat messages (code 2) as tables of byte fixtures: every chat kind lands in the chat window
// with its prefix, kind and speaker; staff see numbers; the war map drops some channels; staff
// warnings and the bad-word filter; and the pop-up texts (code 58).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "gamebase/game_sets.h"
#include "gamebase/text_rules.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/chat_settings.h"
#include "panels/chat_texts.h"
#include "panels/contact_fixture.h"
#include "panels/input_target_name.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "shell/scene_ctrl.h"
#include "support/chat_log.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/short_msg_form.h"
#include "world/man_own.h"
#include "world/team.h"
#include "world/world_fixture.h"

namespace qel {
namespace chat_handlers_test {

using namespace chat_text;
using test::ChatEntry;
using test::Msg;

// These numbers act as ordinary players; the staff test switches to 100 and 90, which the handlers
// treat as staff.
constexpr std::uint32_t kOwn = 2000, kAnn = 3000, kBo = 3001;

// Low byte first, as the messages carry numbers: 3000 is 0x0BB8 and becomes B8 0B 00 00. The
// braces build the string from single chars, so zero bytes stay in it.
std::string Long32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// Text and duration are joined with "@", so one string comparison checks both.
class RecordingBox : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int durationMs, bool) override {
    shown.push_back(text + "@" + std::to_string(durationMs));
  }
  std::vector<std::string> shown;
};

// Ann is known from the player table alone and Bo from the map alone, so a test can tell where a
// handler looked up a name. Each object is declared before the scope that installs it, so the
// scope is destroyed first and the global does not outlive its object.
class ChatHandlersTest : public ::testing::Test {
 public:
  ChatHandlersTest() {
    w.role.CharNo = kOwn;
    w.role.Name = "Me";
    w.players.SetPlayer("Ann", kAnn);
    w.players.SetPlayer("Me", kOwn);
    Tcs_Man& bo = *w.men.GetMan(w.men.AddMan(kBo));
    bo.Name = "Bo";
  }
  // Clearing the log first means the result holds the lines of this payload alone. The notice box
  // and the whisper partners are not cleared and add up over a whole test.
  std::vector<ChatEntry> Chat(const std::string& payload) {
    chat.ClearLog();
    rcv.Dispatch(2, payload);
    return test::ChatLog(chat);
  }

  test::HeadlessUi ui;
  test::WorldScope w;
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  Tk_ManOwn manOwn;
  test::ScopedGlobal<Tk_ManOwn> manOwnScope{g_ManOwn, &manOwn};
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  RecordingBox box;
  test::ScopedGlobal<TShortMsgForm> boxScope{g_ShortMsgForm, &box};
  TB_InputTargetName targets;
  test::ScopedGlobal<TB_InputTargetName> targetsScope{g_InputTargetName, &targets};
  Tk_STalkForm2 chat;
  test::ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(ChatHandlersTest, EveryChatKindBecomesItsLine) {
  struct Case {
    std::string payload;
    // The expected text, chat kind and speaker; notices have an empty speaker.
    ChatEntry line;
  } cases[] = {
      {Msg({7}) + Long32(kAnn) + "hi", {std::string(kPublicPrefix) + "Ann:hi", 0, "Ann"}},
      {Msg({3}) + Long32(kAnn) + "hi", {std::string(kTeamPrefix) + "Ann:hi", 1, "Ann"}},
      {Msg({8}) + Long32(kAnn) + "hi", {std::string(kCityPrefix) + "Ann:hi", 2, "Ann"}},
      {Msg({5}) + Long32(kAnn) + "hi", {std::string(kFactionPrefix) + "Ann:hi", 4, "Ann"}},
      {Msg({14}) + Long32(kAnn) + "hi", {std::string(kFriendsPrefix) + "Ann:hi", 5, "Ann"}},
      {Msg({4}) + Long32(kAnn) + "hi", {std::string(kSwornPrefix) + "Ann:hi", 6, "Ann"}},
      // Nearby speech names the speaker from the map only.
      {Msg({2}) + Long32(kBo) + "hi", {std::string(kWhisperPrefix) + "Bo:hi", 7, "Bo"}},
      {Msg({2}) + Long32(kAnn) + "hi", {std::string(kWhisperPrefix) + ":hi", 7, ""}},
      {Msg({9}) + Long32(kAnn) + "hi", {"<GM>Ann:hi", 9, "Ann"}},
      {Msg({1}) + Long32(kAnn) + Long32(kOwn) + "psst", {std::string(kPrivatePrefix) + "Ann:psst", 3, "Ann"}},
      {Msg({1}) + Long32(kOwn) + Long32(kAnn) + "yo", {std::string(kPrivatePrefix) + "Me-->Ann:yo", 3, "Me"}},
      {Msg({10}) + "news", {std::string(kSystemNotice) + "news", 8, ""}},
      {Msg({11}) + "fire", {std::string(kCityEvent) + "fire", 10, ""}},
      {Msg({12}) + "war", {std::string(kNationEvent) + "war", 11, ""}},
      {Msg({13}) + "up", {std::string(kServerNotice) + "up", 12, ""}},
      {Msg({15}) + "ear", {std::string(kOverheard) + "ear", 101, ""}},
      {Msg({20}) + "bare", {"bare", 8, ""}},
      {Msg({16, 3}), {kGmChannelClosed, 9, ""}},
  };
  for (const Case& c : cases) {
    const auto log = Chat(c.payload);
    // A kind that wrote nothing must stop the test here, before log[0] is read.
    ASSERT_EQ(log.size(), 1u) << c.line.text;
    EXPECT_EQ(log[0], c.line);
  }
  // Sub-codes without a chat line are ignored without an error, even with a well-formed speaker
  // and text behind them.
  for (int kind : {0, 6, 17, 19, 21}) EXPECT_TRUE(Chat(Msg({kind}) + Long32(kAnn) + "x").empty()) << kind;
  // System notices also pop up, wrapped at 30 columns.
  EXPECT_EQ(box.shown, (std::vector<std::string>{std::string(kSystemNotice) + "news@20000", "bare@20000"}));
  // A private line from another player makes him the newest whisper partner.
  EXPECT_EQ(targets.RecentNames, std::vector<std::string>{"Ann"});
  // Sub-code 16 needs a second byte, which the table gives as 3; without it the read fails.
  EXPECT_THROW(rcv.Dispatch(2, Msg({16})), RangeError);
}

TEST_F(ChatHandlersTest, StaffSeeNumbersTheWarMapDropsChannelsWarningsSkipTheFilter) {
  w.role.CharNo = 100;
  EXPECT_EQ(Chat(Msg({7}) + Long32(kAnn) + "hi")[0].text, std::string(kPublicPrefix) + "(3000)Ann:hi");
  // Back to an ordinary number, or the texts expected below would carry "(3000)" before the name.
  w.role.CharNo = kOwn;
  scene.SceneType = Tcs_SceneCtrl::kSceneWar;
  // Sworn, public, city and friends lines are dropped in the war scene, while the team line after
  // them still arrives.
  for (int kind : {4, 7, 8, 14}) EXPECT_TRUE(Chat(Msg({kind}) + Long32(kAnn) + "hi").empty()) << kind;
  EXPECT_EQ(Chat(Msg({3}) + Long32(kAnn) + "hi").size(), 1u);
  // Public chat is dropped in the war scene, so without this reset the [0] below would index an
  // empty log.
  scene.SceneType = 0;

  // The word list is a global outside the fixture, so this test has to empty it again itself. Each
  // letter of a listed word becomes a star: "bad" gives "***".
  BadWordList = {"bad"};
  sets.SetByte(chat_sets::kBadWordFilter, 1);
  EXPECT_EQ(Chat(Msg({7}) + Long32(kAnn) + "so bad")[0].text, std::string(kPublicPrefix) + "Ann:so ***");
  w.players.SetPlayer("Staff", 90);
  // A private line from staff number 90 that starts with "/warning:" loses that mark and its
  // speaker and becomes kind 99. The word "bad" stays readable although the filter is still on.
  const auto warning = Chat(Msg({1}) + Long32(90) + Long32(kOwn) + "/warning:stop bad");
  ASSERT_EQ(warning.size(), 1u);
  EXPECT_EQ(warning[0], (ChatEntry{std::string(kWarning) + "stop bad", 99, ""}));
  BadWordList.clear();
  // Blocked speakers of nearby speech are dropped.
  manOwn.BlockList = {"Bo"};
  EXPECT_TRUE(Chat(Msg({2}) + Long32(kBo) + "hi").empty());
}

std::string Le16(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// The steps build on each other: each message changes the team the earlier ones left. The server's
// team messages come as code 18 and the player's answers go out as code 17.
TEST_F(ChatHandlersTest, TeamMessagesKeepTheTeamAndAnswerInvitations) {
  TSe_Team team;
  test::ScopedGlobal<TSe_Team> teamScope{g_Team, &team};
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  // Taking the lines also clears them, so each check sees what was prompted since the last one.
  const auto prompts = [&] {
    std::string all;
    for (const TPromptLine& l : prompt.Lines) all += l.Text + "|";
    prompt.Lines.clear();
    return all;
  };
  w.role.Level = 12;
  w.role.Hp = 80;
  w.role.MaxHp = 100;
  // Empties the link, so that the later exact comparisons see the invitation answers alone.
  w.link.Take();
  // Sub-code 1 makes a team led by the own character, whose member entry is filled from the role
  // values set above.
  rcv.Dispatch(18, Msg({1}));
  EXPECT_EQ(team.LeaderNo, static_cast<std::int32_t>(kOwn));
  ASSERT_EQ(team.MemberCount, 1);
  EXPECT_EQ(team.Members[0]->Hp, 80);
  // A member record is the number, two 16-bit health values and the level in one byte.
  rcv.Dispatch(18, Msg({4}) + Long32(kBo) + Le16(50) + Le16(60) + Msg({7}));
  ASSERT_EQ(team.MemberCount, 2);
  EXPECT_EQ(team.Members[1]->Level, 7);
  rcv.Dispatch(18, Msg({12}) + Long32(kBo) + Le16(20) + Le16(60));
  EXPECT_EQ(team.Members[1]->Hp, 20);
  // Set bytes become state numbers packed to the front. Of the eleven bytes after the number, the
  // second and tenth give 2 and 10, and the last one, 3, gives 10 + 3 = 13; unused places stay 0.
  rcv.Dispatch(18, Msg({15, 1}) + Long32(kBo) + Msg({0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 3}));
  EXPECT_EQ(team.Members[1]->States, (std::array<std::uint8_t, 10>{2, 10, 13, 0, 0, 0, 0, 0, 0, 0}));
  // Two prompts for four messages: the health and state updates tell the player nothing.
  EXPECT_EQ(prompts(), std::string(kTeamMade) + "|Bo" + kJoinedTeam + "|");
  rcv.Dispatch(18, Msg({5}) + Long32(kBo));
  EXPECT_EQ(team.MemberCount, 1);
  EXPECT_EQ(prompts(), std::string("Bo") + kLeftTeam + "|");
  rcv.Dispatch(18, Msg({7}));
  EXPECT_EQ(team.LeaderNo, 0);
  EXPECT_EQ(team.MemberCount, 0);
  // Joining a team: the leader's values, then each member's.
  rcv.Dispatch(18, Msg({10}) + Long32(kBo) + Le16(30) + Le16(60) + Msg({9}) + Long32(kAnn) + Le16(40) + Le16(70) +
                       Msg({8}) + Long32(kOwn) + Le16(80) + Le16(90) + Msg({6}));
  // The first record names the leader. The own record comes last here and is counted too, so three
  // records make three members.
  EXPECT_EQ(team.LeaderNo, static_cast<std::int32_t>(kBo));
  ASSERT_EQ(team.MemberCount, 3);
  EXPECT_EQ(team.Members[0]->Hp, 30);
  EXPECT_EQ(team.Members[1]->Hp, 40);
  // A member on this map brings his name and level; one elsewhere keeps what the portrait held.
  EXPECT_EQ(team.Members[0]->Level, 9);
  EXPECT_EQ(team.Members[0]->Name, "Bo");
  // Ann has a name in the player table, but she is not on the map, so it is not used here.
  EXPECT_EQ(team.Members[1]->Name, "");
  prompts();
  rcv.Dispatch(18, Msg({7}));

  // An invitation from a man on the map is asked; yes joins (17/6) while he is still there.
  sets.SetByte(Tcs_GameSets::kDisplaySwitches + 3, 1);
  rcv.Dispatch(18, Msg({3}) + Long32(kBo));
  ASSERT_EQ(prompt.QuestionCount(), 1);
  EXPECT_EQ(prompt.Questions.front().Question, std::string("Bo") + kInvitesTeam);
  prompt.YesClick();
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({17, 6}) + Long32(kBo)});
  // The switch off, or a blocked inviter: refused at once (17/7); nobody on the map: nothing.
  sets.SetByte(Tcs_GameSets::kDisplaySwitches + 3, 0);
  rcv.Dispatch(18, Msg({3}) + Long32(kBo));
  rcv.Dispatch(18, Msg({3}) + Long32(kAnn));
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({17, 7}) + Long32(kBo)});
  // Yes removed the first question, and neither later invitation added one.
  EXPECT_EQ(prompt.QuestionCount(), 0);
}

TEST_F(ChatHandlersTest, MailAndWeddingHallResults) {
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  // The name runs to the end of the payload, without a length byte.
  rcv.Dispatch(19, Msg({3, 0}) + "Ann");
  rcv.Dispatch(19, Msg({5, 1, 2}));
  rcv.Dispatch(19, Msg({4}));
  ASSERT_EQ(prompt.Lines.size(), 3u);
  EXPECT_EQ(prompt.Lines[0].Text, std::string("Ann") + kMailboxFull);
  EXPECT_EQ(prompt.Lines[1].Text, kServiceClosed);
  EXPECT_EQ(prompt.Lines[2].Text, kLetterSent);
  // Sub-code 5 needs the bytes that follow it; cut short, it is an error and not a silent drop.
  EXPECT_THROW(rcv.Dispatch(19, Msg({5})), RangeError);
  rcv.Dispatch(23, Msg({4}));
  EXPECT_EQ(box.shown.back(), std::string(kWeddingCancelled) + "@4000");
}

TEST_F(ChatHandlersTest, QuickItemBindingsFollowTheBag) {
  test::ItemTableScope items({{.id = 300, .stackMode = 2}, {.id = 301}});
  w.role.BagCount = 2;
  // The bag needs as many records as BagCount says, since the handler looks slots up by number.
  w.role.Bag.assign(2, TBagSlotRec{});
  w.role.Bag[0].ItemId = 300;
  w.role.Bag[0].Count = 5;
  w.role.Bag[1].ItemId = 301;
  w.role.Bag[1].Count = 1;
  // These bytes let the item be found again from a wrong slot; changing Hi later leaves the id as
  // the last way to find it.
  w.role.Bag[1].Hi = w.role.Bag[1].Lo = 255;
  // The fields are item id, bag slot and strip place. Bag slots count from 1, so slot 1 is Bag[0],
  // while the strip place indexes StripItems directly.
  rcv.Dispatch(37, Msg({1}) + Le16(300) + Msg({1, 2}));
  EXPECT_EQ(w.role.StripItems[2], 300);
  // Past the bag's count: nothing; the named slot holding another item: found again by its bytes.
  rcv.Dispatch(37, Msg({1}) + Le16(301) + Msg({3, 4}));
  EXPECT_EQ(w.role.StripItems[4], 0);
  // Slot 1 holds item 300, so the search has to reach 301 in the second slot.
  rcv.Dispatch(37, Msg({1}) + Le16(301) + Msg({1, 4}));
  EXPECT_EQ(w.role.StripItems[4], 301);
  // A single piece whose bytes changed is found again by its id alone.
  w.role.Bag[1].Hi = 9;
  rcv.Dispatch(37, Msg({1}) + Le16(301) + Msg({2, 5}));
  EXPECT_EQ(w.role.StripItems[5], 301);
  rcv.Dispatch(37, Msg({2, 2}));
  EXPECT_EQ(w.role.StripItems[2], 0);
  // Strip places 7 and 0 lie outside the strip and are refused, both when binding and when
  // clearing.
  EXPECT_THROW(rcv.Dispatch(37, Msg({1}) + Le16(300) + Msg({1, 7})), RangeError);
  EXPECT_THROW(rcv.Dispatch(37, Msg({2, 0})), RangeError);
}

TEST(SocialHandlersTest, SwornListKeepsEachNoteWithItsName) {
  test::ContactWorld t;
  Tcs_MsgRcvCtrl rcv;
  // One length byte and then the text, so a name may have at most 255 bytes.
  const auto str8 = [](const std::string& n) { return std::string(1, static_cast<char>(n.size())) + n; };
  std::vector<std::string> ten;
  for (int i = 0; i < 10; ++i) ten.push_back("B" + std::to_string(i));
  t.Store(kContactSworn, ten);
  for (int i = 0; i < 10; ++i) ContactTables::SetNote(t.sets, kContactSworn, i, "note" + std::to_string(i));
  // Three names: B5 moves to slot 1 with its note, a new name gets an empty note, B0 stays.
  rcv.Dispatch(22, Msg({8}) + str8("B0") + str8("B5") + str8("New"));
  // The message replaces the whole list: ten names shrink to the three it carries.
  EXPECT_EQ(ContactTables::Count(t.sets, kContactSworn), 3);
  EXPECT_EQ(ContactTables::Name(t.sets, kContactSworn, 1), "B5");
  EXPECT_EQ(ContactTables::Note(t.sets, kContactSworn, 0), "note0");
  // Slot 1 held "note1" before, so a note must follow its name and not its slot.
  EXPECT_EQ(ContactTables::Note(t.sets, kContactSworn, 1), "note5");
  EXPECT_EQ(ContactTables::Note(t.sets, kContactSworn, 2), "");
  for (int i = 3; i < 50; ++i) EXPECT_EQ(ContactTables::Name(t.sets, kContactSworn, i), "") << i;
  // A 51st name ends the message; the first fifty stay.
  std::string many = Msg({8});
  for (int i = 0; i < 51; ++i) many += str8("N" + std::to_string(i));
  // Names are stored as they are read, so the error on the last one does not undo the others.
  EXPECT_THROW(rcv.Dispatch(22, many), RangeError);
  EXPECT_EQ(ContactTables::Name(t.sets, kContactSworn, 49), "N49");
}

TEST(SocialHandlersTest, SwornInvitationsFriendAnswersAndOnlineStates) {
  test::ContactWorld t;
  Tcs_MsgRcvCtrl rcv;
  t.OnMap(6000, "Ho");
  rcv.Dispatch(22, Msg({1}) + Long32(6000));
  ASSERT_EQ(t.prompt.QuestionCount(), 1);
  EXPECT_EQ(t.prompt.Questions.front().Question, std::string("Ho") + kInvitesSworn);
  // No is also answered to the server: 13/3 with the inviter's number.
  t.prompt.NoClick();
  EXPECT_EQ(t.link.Take(), std::vector<std::string>{Msg({13, 3}) + Long32(6000)});
  // The second byte is shown as a number in front of the failure text.
  rcv.Dispatch(22, Msg({3, 4}));
  EXPECT_EQ(t.LastPrompt(), "4" + std::string(kSwornFailed));
  // A friend added: the contact window confirms it.
  rcv.Dispatch(24, Msg({1, 1, 3}) + "Ann");
  EXPECT_EQ(ContactTables::Name(t.sets, kContactFriends, 0), "Ann");
  // The online state names the friend by number alone, so 7000 must be tied to "Ann" before it can
  // reach her entry.
  t.players.SetPlayer("Ann", 7000);
  rcv.Dispatch(72, Msg({2}) + Long32(7000) + Msg({1}));
  ASSERT_FALSE(t.contacts.FriendStates.empty());
  EXPECT_EQ(t.contacts.FriendStates[0], 1);
}

TEST_F(ChatHandlersTest, PopupTextsAreWrappedIntoTheNoticeBox) {
  rcv.Dispatch(58, Msg({2}) + "hello");
  rcv.Dispatch(58, Msg({1}) + "ignored");
  // Sub-code 2 shows its text for 3000 ms; the exact list proves that sub-code 1 adds nothing.
  EXPECT_EQ(box.shown, std::vector<std::string>{"hello@3000"});
}

}  // namespace chat_handlers_test
}  // namespace qel
