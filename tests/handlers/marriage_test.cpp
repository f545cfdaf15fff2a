// Code 76: only the own marriage record reaches the character's marriage fields; invitations,
// hall notices and the spouse's messages go their own ways, the hall notice and invitations to the
// notice card and the feast to the ceremony window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "common/errors.h"
#include "common/game_clock.h"
#include "events/event_manager.h"
#include "events/team_battle_forms.h"
#include "events/team_battle_texts.h"
#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "handlers/marriage_texts.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/net_message.h"
#include "options/wedding_forms.h"
#include "options/wedding_sheet_form.h"
#include "options/wedding_texts.h"
#include "panels/npc_message_form.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/practice_world.h"
#include "support/scoped_global.h"
#include "trade/letter_texts.h"
#include "trade/wedding_hall_form.h"
#include "trade/wedding_letters.h"
#include "ui/editor.h"
#include "ui/memo.h"
#include "ui/message_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "world/fresh_manager.h"
#include "world/role.h"
#include "world/world_stage.h"
#include "world/world_fixture.h"

namespace qel {
namespace marriage_test {

using test::Msg;

class NoticeLog : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int durationMs, bool) override {
    shown.push_back(text + "@" + std::to_string(durationMs));
  }
  std::vector<std::string> shown;
};

std::string Record(const std::string& spouse) {
  std::string r = Msg({static_cast<int>(spouse.size())}) + spouse;
  r += Msg({9, 23, 4, 0xFE, 0xFF, 0x39, 0x27, 1, 2, 3, 4, 5});
  r += std::string(8, '\x11');
  return r + Msg({6, 15});
}

// The handlers' world: the own character, the prompt line, the notice box, the rumour log and
// the yes/no question.
struct SocialMessagesTest : ::testing::Test {
  SocialMessagesTest() { w.role.Name = "Me"; }
  ~SocialMessagesTest() override {
    Wedding_FreeWindows();
    TeamBattle_FreeWindows();
  }
  test::HeadlessUi ui;
  test::WorldScope w;
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  NoticeLog notices;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notices};
  Tk_NpcMessageForm rumours;
  test::ScopedGlobal<Tk_NpcMessageForm> rumourScope{g_NpcMessageForm, &rumours};
  Twb_OKCancelForm question;
  test::ScopedGlobal<Twb_OKCancelForm> questionScope{g_OKCancelForm, &question};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(SocialMessagesTest, OnlyTheOwnRecordReachesTheMarriageFields) {
  rcv.Dispatch(76, Msg({1, 2}) + Record("Wife"));
  EXPECT_EQ(w.role.SpouseName, "Wife");
  EXPECT_EQ(w.role.MarriageLast1, 15);
  // An invitation (sub-code 2 kind 2), a hall notice (sub-code 1 kind 1) and the invitation
  // sheet's answer leave the record as it was.
  const std::string others[] = {
      Msg({2, 2, 3}) + "Inv" + Msg({5}) + "hello" + std::string(20, 'x'),
      Msg({1, 1, 2, 5}) + "Guest" + Msg({0x39, 0x27, 30}) + std::string(20, 'y'),
      Msg({2, 1, 1}) + Record("Other"),
      Msg({1, 3}) + Record("Third"),
  };
  for (const std::string& m : others) {
    try {
      rcv.Dispatch(76, m);
    } catch (const std::exception&) {
    }
    EXPECT_EQ(w.role.SpouseName, "Wife");
  }
  // The spouse's message is cut to 60 bytes.
  rcv.Dispatch(76, Msg({8, 1}) + std::string(61, 'm'));
  EXPECT_EQ(w.role.SpouseMessage, std::string(60, 'm'));
  rcv.Dispatch(76, Msg({1, 1, 1}));
  ASSERT_FALSE(notices.shown.empty());
  EXPECT_EQ(notices.shown.back().substr(notices.shown.back().size() - 5), "@5000");
}

TEST_F(SocialMessagesTest, MarriageNoticesRumoursProposalsAndDivorce) {
  using namespace marriage_text;
  w.role.SpouseNo = 77;
  w.role.SpouseOnline = 1;
  const struct {
    std::string payload;
    std::string notice;
  } cases[] = {
      {Msg({3, 2, 1}), std::string(kProposal1) + "@3000"},
      {Msg({3, 2, 11}), std::string(kProposal11) + "@3000"},
      {Msg({5, 1}), std::string(kHallBusy) + "@3000"},
      {Msg({5, 4}), std::string(kMarried) + "@3000"},
      {Msg({4, 4, 2}) + "Al" + Msg({2}) + "Bo", std::string(kCongratulate) + "<Al" + kWith + "Bo" + kBond + "@5000"},
      {Msg({4, 1, 2}) + "Al" + Msg({0x37, 0x27}), std::string("<Al") + kBookedHall1 + kOfficiantA + kBookedHall2 + "@5000"},
  };
  for (const auto& c : cases) {
    rcv.Dispatch(76, c.payload);
    ASSERT_FALSE(notices.shown.empty());
    EXPECT_EQ(notices.shown.back(), c.notice);
  }
  EXPECT_THROW(rcv.Dispatch(76, Msg({3, 2, 12})), RangeError);
  EXPECT_THROW(rcv.Dispatch(76, Msg({5, 6})), RangeError);
  // A divorce of two others changes nothing of the own character; the own one clears the spouse.
  notices.shown.clear();
  rcv.Dispatch(76, Msg({4, 5, 2}) + "Al" + Msg({2}) + "Bo");
  EXPECT_TRUE(notices.shown.empty());
  EXPECT_EQ(w.role.SpouseNo, 77);
  rcv.Dispatch(76, Msg({4, 5, 2}) + "Al" + Msg({2}) + "Me");
  EXPECT_EQ(w.role.SpouseNo, 0);
  EXPECT_EQ(w.role.SpouseOnline, 0);
  EXPECT_EQ(notices.shown.back(), std::string(kSpouseLeft) + "@3000");
  // A proposal asks, and the answer goes back as 74/3/2.
  rcv.Dispatch(76, Msg({3, 1, 2}) + "Al");
  EXPECT_EQ(question.Question, std::string(kProposalAsk1) + "Al" + kProposalAsk2);
  ASSERT_TRUE(question.OnAnswer);
  question.OnAnswer(false, 0);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(74, 3, 2).Byte(2).Bytes());
}

// The hall notice and a received invitation fill the notice card; the feast opens the ceremony,
// whose officiant speaks a line every ten seconds, gives the groom his vow in the fourth and
// closes after the sixth.
TEST_F(SocialMessagesTest, TheHallCardAndTheCeremony) {
  using namespace marriage_text;
  namespace wt = wedding_text;
  rcv.Dispatch(76, Msg({1, 1, 2, 5}) + "Guest" + Msg({0x37, 0x27, 30}));
  ASSERT_NE(g_Marrycambon, nullptr);
  EXPECT_EQ(g_Marrycambon->Lines, (std::vector<std::string>{wt::kHallNotice, std::string(wt::kHallUser) + "Guest",
                                                            std::string(wt::kHallOfficiant) + kOfficiantA,
                                                            std::string(wt::kBanquetLeft) + "30"}));
  EXPECT_EQ(g_Marrycambon->Alignment, 1);
  const std::string text = "abcdefghij\xA4\xA4klmnopqrstuvwxyz";  // a two-byte character across byte 23
  rcv.Dispatch(76, Msg({2, 2, 3}) + "Inv" + Msg({static_cast<int>(text.size())}) + text);
  EXPECT_EQ(g_Marrycambon->Lines, (std::vector<std::string>{std::string(wt::kInviter) + "Inv", "    abcdefghij\xA4\xA4klmnopq",
                                                            "  rstuvwxyz"}));
  EXPECT_EQ(g_Marrycambon->Alignment, 0);
  g_Marrycambon->CloseButton->OnLeftUp();
  EXPECT_EQ(g_Marrycambon, nullptr);

  w.role.MapNo = TK_Marringstory::kWeddingMap;
  GameClock::Set(100000);
  rcv.Dispatch(76, Msg({7, 0x37, 0x27}));
  EXPECT_EQ(notices.shown.back(), std::string(wt::kBanquetBegins) + "@2000");
  ASSERT_NE(g_Marringstory, nullptr);
  TK_Marringstory& story = *g_Marringstory;
  story.Update(ui.handler);
  EXPECT_EQ(story.Step, 1);
  rcv.Dispatch(76, Msg({4, 4, 2}) + "Me" + Msg({2}) + "Bo");  // the own character is the groom
  EXPECT_EQ(notices.shown.back(), std::string(wt::kBanquetBegins) + "@2000");  // no congratulation notice
  EXPECT_EQ(story.OwnRole, 1);
  std::vector<bool> vowShown;
  for (int step = 2; step <= 5; ++step) {
    GameClock::Set(100000 + 10001 * static_cast<std::uint32_t>(step - 1));
    story.Update(ui.handler);
    ASSERT_EQ(story.Step, step);
    vowShown.push_back(story.VowButton->Visible);
  }
  EXPECT_EQ(vowShown, (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(story.Lines.front().substr(0, std::string(kOfficiantA).size() + 2), std::string(kOfficiantA) + ": ");
  // The vow in its step sends one chat line.
  GameClock::Set(100000 + 10001 * 2);
  story.BuildLines(4);
  story.Vow();
  EXPECT_EQ(w.link.TakeOne().substr(0, 2), std::string("\x02\x02", 2));
  EXPECT_FALSE(story.VowButton->Visible);
  for (std::uint32_t t : {100000u + 10001u * 5, 100000u + 10001u * 6}) {
    GameClock::Set(t);
    if (g_Marringstory) g_Marringstory->Update(ui.handler);
  }
  EXPECT_EQ(g_Marringstory, nullptr);
  // Leaving the wedding map closes a new ceremony at once.
  rcv.Dispatch(76, Msg({7, 0x37, 0x27}));
  ASSERT_NE(g_Marringstory, nullptr);
  w.role.MapNo = 101;
  g_Marringstory->Update(ui.handler);
  EXPECT_EQ(g_Marringstory, nullptr);
}

TEST_F(SocialMessagesTest, ThePracticeHallAndTeamBoardAnswerTheirWords) {
  test::PracticeWorld practice;
  practice.Join(1);
  practice.Receive(1, std::string("\x07\x04", 2), 1000);
  practice.TakeOutbox();
  w.sender.SendChat(0, "/wedding");
  practice.Receive(1, w.link.TakeOne(), 1100);
  for (auto& [to, m] : practice.TakeOutbox())
    if (to == 1 && m.code == 76) rcv.Dispatch(m.code, m.payload);
  ASSERT_NE(g_Marrycambon, nullptr);
  ASSERT_GE(g_Marrycambon->Lines.size(), 2u);
  EXPECT_EQ(g_Marrycambon->Lines[0], std::string(wedding_text::kInviter) + test::PracticeWedding::Booker());
  // The team battle's board: the roster and the scoreboard, closed by the event's end.
  for (const char* word : {"/teams", "/teamsend"}) {
    w.sender.SendChat(0, word);
    practice.Receive(1, w.link.TakeOne(), 1200);
    for (auto& [to, m] : practice.TakeOutbox())
      if (to == 1 && m.code == 73) rcv.Dispatch(m.code, m.payload);
    if (std::string(word) == "/teams") {
      ASSERT_NE(g_brigagegamer, nullptr);
      EXPECT_EQ(g_brigagegamer->Lines.size(), 14u);
      ASSERT_NE(g_brigaedsinForm, nullptr);
      EXPECT_EQ(g_brigaedsinForm->OwnScore, 120);
    }
  }
  EXPECT_EQ(g_brigaedsinForm, nullptr);
}

// The hall's booking window asks the practice world for its sessions (21/2); the answer (23/3)
// fills the hall's table, which the open window shows.
TEST_F(SocialMessagesTest, ThePracticeHallAnswersItsQueryWithTheBookedSessions) {
  test::PracticeWorld practice;
  practice.Join(1);
  TWeddingHall hall;
  test::ScopedGlobal<TWeddingHall> hallScope{g_WeddingHall, &hall};
  TWeddingHallForm form;
  test::ScopedGlobal<TWeddingHallForm> formScope{g_WeddingHallForm, &form};
  form.OpenHall();
  w.sender.SendOfficialNpc();
  const std::string query = w.link.TakeOne();
  EXPECT_EQ(query, test::Msg({21, 2}));
  EXPECT_EQ(practice.Receive(1, query, 1100), "the wedding hall's sessions sent");
  int answers = 0;
  for (auto& [to, m] : practice.TakeOutbox())
    if (to == 1 && m.code == 23) rcv.Dispatch(m.code, m.payload), ++answers;
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(form.Visible);
  for (const auto& s : test::PracticeWedding::kHallSessions) EXPECT_EQ(hall.Hall[s.entry].Name, s.couple) << int{s.entry};
  EXPECT_TRUE(hall.Hall[1].Name.empty());
}

// The wedding between two players of the practice world: the booker's "/wedding" opens the
// invitation sheet, whose invitation reaches the other player's notice card; the sheet refuses
// the own name and a group without anybody online, and sends to the online members of a group
// up to its first empty entry.
TEST_F(SocialMessagesTest, TheBookersInvitationSheetReachesTheOtherPlayer) {
  namespace lt = letter_text;
  test::PracticeWorld practice;
  practice.Join(1);
  practice.Join(2);
  w.role.Name = "TN1";
  const std::uint32_t guest = test::PracticeWorld::PlayerNumber(2);
  w.players.AddListed(guest, "TN2");
  w.sender.SendChat(0, "/wedding");
  practice.Receive(1, w.link.TakeOne(), 1100);
  for (auto& [to, m] : practice.TakeOutbox())
    if (to == 1 && m.code == 76) rcv.Dispatch(m.code, m.payload);
  ASSERT_NE(g_okSheetForm, nullptr);
  okTi_SheetForm& sheet = *g_okSheetForm;
  EXPECT_TRUE(sheet.Visible);
  EXPECT_EQ(sheet.Left, 282);
  EXPECT_EQ(sheet.Top, 151);
  Twb_MessageForm box;
  test::ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};

  sheet.Receiver->SetText("TN1");
  sheet.Send();
  EXPECT_EQ(box.Caption, lt::kSameReceiver);
  const std::string text(60, 'a');  // the whole limit goes out
  sheet.Text->SetText(text, 0);
  sheet.Receiver->SetText("TN2");
  sheet.Send();
  const std::string sent = w.link.TakeOne();
  std::string expected = test::Msg({74, 2, 2, 60}) + text + test::Msg({1});
  for (int b = 0; b < 4; ++b) expected += static_cast<char>((guest >> (8 * b)) & 0xFF);
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(box.Caption, "[\xB3\xDF\xA9\xAB]\xA4w\xB1H\xA5X");  // [喜帖]已寄出
  EXPECT_TRUE(sheet.Visible);
  EXPECT_EQ(sheet.Receiver->GetText(), "");

  // The practice world hands it to the second player, whose notice card shows it.
  practice.Receive(1, sent, 1200);
  std::vector<std::pair<int, test::WorldMessage>> out = practice.TakeOutbox();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].first, 2);
  w.role.Name = "TN2";
  rcv.Dispatch(out[0].second.code, out[0].second.payload);
  ASSERT_NE(g_Marrycambon, nullptr);
  EXPECT_EQ(g_Marrycambon->Lines[0], std::string(wedding_text::kInviter) + "TN1");
  EXPECT_EQ(g_Marrycambon->Lines[1], "    " + std::string(19, 'a'));

  // The friends: the walk stops at the first empty entry; nobody online is refused.
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  ContactTables::SetName(sets, kContactFriends, 0, "Gone");
  ContactTables::SetName(sets, kContactFriends, 2, "TN2");
  w.role.Name = "TN1";
  sheet.ToggleGroup(0);
  sheet.Update(ui.handler);
  EXPECT_EQ(sheet.Receiver->GetText(), lt::kGroupFriends);
  sheet.Send();
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(box.Caption, "\xB1H\xA5\xF3\xA5\xA2\xB1\xD1\xA1" "A\xA4\xA3\xA6" "b\xBDu\xA4W");  // 寄件失敗，不在線上
  // With the gap filled the walk reaches the third entry too: each online entry is a receiver.
  ContactTables::SetName(sets, kContactFriends, 1, "TN2");
  sheet.ToggleGroup(0);
  sheet.Update(ui.handler);
  sheet.Send();
  EXPECT_EQ(w.link.TakeOne().substr(3 + 1 + 60, 1), test::Msg({2}));
  // Switching the chosen group off empties the field.
  sheet.ToggleGroup(1);
  sheet.ToggleGroup(1);
  EXPECT_EQ(sheet.Group, -1);
  EXPECT_EQ(sheet.Receiver->GetText(), "");
}

// The roster lists each group and its six members, scrolls 13 lines at a time and ignores a new
// list while it is open; the scoreboard keeps the team numbers and the scores until the event ends.
TEST_F(SocialMessagesTest, TheTeamRosterAndScoreboard) {
  namespace tb = team_battle_text;
  const auto group = [](int number) {
    std::string g = Msg({number});
    for (int k = 1; k <= 6; ++k) g += Msg({2}) + "m" + std::to_string(k);
    return g;
  };
  rcv.Dispatch(73, Msg({2}) + group(1) + group(2) + group(3));
  ASSERT_NE(g_brigagegamer, nullptr);
  Tk_brigagegamer& roster = *g_brigagegamer;
  ASSERT_EQ(roster.Lines.size(), 21u);
  EXPECT_EQ(roster.Lines[0], std::string(tb::kGroupHead) + "1)");
  EXPECT_EQ(roster.Lines[6], std::string(tb::kMemberHead) + "6:m6");
  rcv.Dispatch(73, Msg({12}) + group(4));
  EXPECT_EQ(roster.Lines.size(), 21u);
  for (int i = 0; i < 10; ++i) roster.ScrollDown();
  EXPECT_EQ(roster.FirstLine, 8);
  EXPECT_EQ(roster.Thumb->Top, Tk_brigagegamer::kThumbBottom);
  roster.ScrollUp();
  EXPECT_EQ(roster.FirstLine, 7);
  roster.CloseButton->OnClick();
  EXPECT_EQ(g_brigagegamer, nullptr);

  rcv.Dispatch(73, Msg({6, 3, 8}));
  ASSERT_NE(g_brigaedsinForm, nullptr);
  EXPECT_EQ(g_brigaedsinForm->UpperCounter, 3);
  EXPECT_EQ(g_brigaedsinForm->LowerCounter, 8);
  std::string scores = Msg({40, 0, 0, 0, 2, 0, 0, 0});
  for (int k = 0; k < 6; ++k) scores += Msg({1}) + std::string(1, static_cast<char>('A' + k)) + Msg({k, 0, 0, 0});
  for (int k = 0; k < 6; ++k) scores += Msg({1}) + std::string(1, static_cast<char>('a' + k)) + Msg({k == 0 ? 1 : 0});
  rcv.Dispatch(73, Msg({9}) + scores);
  EXPECT_EQ(g_brigaedsinForm->OwnScore, 40);
  EXPECT_EQ(g_brigaedsinForm->PanelRows(1)[2], "B" + std::string(15, ' ') + "  1");
  EXPECT_EQ(g_brigaedsinForm->PanelRows(2)[1], "a" + std::string(15, ' ') + "  " + tb::kKilled);
  EXPECT_EQ(g_brigaedsinForm->PanelRows(2)[2], "b" + std::string(15, ' ') + "  " + tb::kFled);
  rcv.Dispatch(73, Msg({11}));
  EXPECT_EQ(g_brigaedsinForm, nullptr);
}

// A result on the drill ground starts three fireworks for each member, from the first eight, five
// or three effects by the team's place, each following an anchor of its own; elsewhere none.
TEST_F(SocialMessagesTest, FireworksGreetAPlacedTeamOnTheDrillGround) {
  World_EnterGame();
  World_CreateEffects();
  const auto result = [](int place) { return Msg({10, place, 4, 100, 0, 0, 0, 2}) + "Al" + Msg({2}) + "Bo"; };
  for (const auto& [map, place, kinds, started] :
       {std::tuple{4637, 1, 8, 6}, {4637, 2, 5, 6}, {4637, 3, 3, 6}, {4637, 7, 3, 6}, {101, 1, 0, 0}}) {
    g_FreshManager->Clear();
    w.role.MapNo = static_cast<std::uint16_t>(map);
    rcv.Dispatch(73, result(place));
    std::vector<const TObject*> anchors;
    for (const auto& e : g_FreshManager->Slots) {
      if (!e) continue;
      EXPECT_GE(e->EffectId, 43001);
      EXPECT_LT(e->EffectId, 43001 + kinds);
      anchors.push_back(e->Owner);
    }
    EXPECT_EQ(static_cast<int>(anchors.size()), started) << place;
    std::sort(anchors.begin(), anchors.end());
    EXPECT_EQ(std::unique(anchors.begin(), anchors.end()), anchors.end());
  }
  World_LeaveGame();
}

TEST_F(SocialMessagesTest, TeamBattleResultsNoticesAndTheTeamNumbers) {
  using namespace marriage_text;
  rcv.Dispatch(73, Msg({4, 3}));
  rcv.Dispatch(73, Msg({5, 2}));
  rcv.Dispatch(73, Msg({1, 9}));
  ASSERT_EQ(prompt.Lines.size(), 2u);
  EXPECT_EQ(prompt.Lines[0].Text, kLevelMismatch);
  EXPECT_EQ(prompt.Lines[1].Text, kNotLeader);
  rcv.Dispatch(73, Msg({6, 3, 8}));
  EXPECT_EQ(w.role.ContestSides[1], 3);
  EXPECT_EQ(w.role.ContestSides[2], 8);
  rcv.Dispatch(73, Msg({7, 2, 50, 0, 0, 0, 2}) + "Al");
  EXPECT_EQ(notices.shown.back(), std::string(kTopThreeHead) + "\r" + kPlaceNow + "1" + kPlaceLed + "\rAl" + kLedTeam + "2" + kTeamTail + "\r" +
                                      kScore + "50\r@15000");
  EXPECT_THROW(rcv.Dispatch(73, Msg({7, 2, 0, 0, 0, 0x80, 0})), RangeError);
  // Names of 17 bytes: the line breaks after every second name.
  const std::string name(17, 'n');
  rcv.Dispatch(73, Msg({10, 1, 2, 9, 0, 0, 0, 17}) + name + Msg({17}) + name + Msg({17}) + name);
  const std::string& result = notices.shown.back();
  EXPECT_NE(result.find(name + "," + name + ",\r" + name + ",@8000"), std::string::npos);
  rcv.Dispatch(73, Msg({11}));
  EXPECT_EQ(w.role.ContestSides[1], 0);
  EXPECT_EQ(w.role.ContestSides[2], 8);
  EXPECT_EQ(notices.shown.back(), std::string(kEventOver) + "@10000");
}

TEST_F(SocialMessagesTest, EventTextsShownByKindInPiecesOf36Bytes) {
  Tok_eventManager events;
  test::ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  // Text 1: 36 bytes (six pieces of six), text 2: 42 bytes.
  for (int i = 0; i < 7; ++i) {
    TTextPiece piece;
    piece.length = 6;
    piece.chars.fill(static_cast<char>('a' + i));
    events.Set2.textPieces.push_back(piece);
  }
  events.Set2.textIndex.push_back({1, 6});
  events.Set2.textIndex.push_back({1, 7});
  rcv.Dispatch(45, Msg({1, 2, 0, 0, 0, 5}));
  ASSERT_EQ(prompt.Lines.size(), 2u);
  EXPECT_EQ(prompt.Lines[1].Text, "gggggg");
  prompt.Lines.clear();
  rcv.Dispatch(45, Msg({1, 1, 0, 0, 0, 6}));
  ASSERT_EQ(prompt.Lines.size(), 1u);
  EXPECT_EQ(prompt.Lines[0].Text.size(), 36u);
  rcv.Dispatch(45, Msg({1, 1, 0, 0, 0, 3}));
  EXPECT_EQ(notices.shown.size(), 1u);
  w.role.State = 16;
  rcv.Dispatch(45, Msg({1, 1, 0, 0, 0, 3}));
  EXPECT_EQ(notices.shown.size(), 1u);
  EXPECT_THROW(rcv.Dispatch(45, Msg({1, 0, 0, 0, 0x80, 3})), RangeError);
}

}  // namespace marriage_test
}  // namespace qel