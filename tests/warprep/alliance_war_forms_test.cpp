// The alliance-war windows from the answers' bytes of code 107: the rivals and slots that open the
// challenge, its fighters' range and its request; the received challenge with the chief's buttons
// and the top-ten warning; the wars to watch; the leave question by the own alliance-war state.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamebase/city_names.h"
#include "handlers/msg_rcv_ctrl.h"
#include "media/chinese.h"
#include "panels/panel_fixtures.h"
#include "support/headless_ui.h"
#include "net/msg_sender.h"
#include "support/practice_world.h"
#include "support/scoped_global.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/i_combo_box.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/ok_cancel_form.h"
#include "ui/ui_draw.h"
#include "events/vs_show_form.h"
#include "warprep/alliance_war_forms.h"
#include "warprep/leave_ob.h"
#include "world/world_fixture.h"

namespace qel::alliance_war_forms_test {
namespace {

using test::Msg;

constexpr std::string_view kAllFull =
    "\xA5\xBB\xA4\xE9\xA9\xD2\xA6\xB3\xB7\xF9\xBE\xD4\xB3\xF5\xA6\xB8\xA7\xA1\xA4w\xB1\xC6\xBA\xA1";  // 本日所有盟戰場次均已排滿
constexpr std::string_view kFightersRange =
    "\xB0\xD1\xBE\xD4\xA4H\xBC\xC6\xAC\xB0" "5 - 50\xA4H\xA5H\xA4\xBA";  // 參戰人數為5 - 50人以內
constexpr std::string_view kAskRefuse = "\xBDT\xA9w\xA4\xA3\xB1\xB5\xA8\xFC\xB7\xF9\xBE\xD4?";  // 確定不接受盟戰?
constexpr std::string_view kNoWarToWatch =
    "\xA5\xD8\xAB" "e\xA8S\xA6\xB3\xB7\xF9\xBE\xD4\xA5i\xA8\xD1\xC6[\xBE\xD4";  // 目前沒有盟戰可供觀戰
constexpr std::string_view kPeachGarden = "\xAE\xE7\xAA\xE1\xB6\xE9";  // 桃花園

std::string S(std::string_view v) { return std::string(v); }
std::string Text8(const std::string& t) { return Msg({static_cast<int>(t.size())}) + t; }

class AllianceWarForms : public ::testing::Test {
 protected:
  AllianceWarForms() { AllianceWarLists = {}; }
  ~AllianceWarForms() override {
    AllianceWarForms_Free();
    VSShow_Free();
    AllianceWarLists = {};
  }
  std::vector<std::string> Notices() {
    std::vector<std::string> n = notice.shown;
    notice.shown.clear();
    return n;
  }
  // The question's answer, as the yes or no button gives it.
  void Answer(bool yes) {
    ASSERT_TRUE(question.OnAnswer);
    question.OnAnswer(yes, question.A);
  }

  test::HeadlessUi ui;
  test::WorldScope w;
  test::RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Twb_OKCancelForm question;
  test::ScopedGlobal<Twb_OKCancelForm> questionScope{g_OKCancelForm, &question};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(AllianceWarForms, RivalsAndSlotsOpenTheChallenge) {
  // Two rivals in no faction: the name and the city's first two characters; a third rival in a
  // city beyond 43 ends the reading and stays empty.
  rcv.Dispatch(107, Msg({1, 1, 3, 0}) + Msg({7, 0}) + Text8("GUAN") + Msg({3}) + Msg({9, 0}) + Text8("ZHU") +
                        Msg({43}) + Msg({11, 0}) + Text8("WU") + Msg({44}));
  ASSERT_EQ(AllianceWarLists.TargetTexts.size(), 3u);
  EXPECT_EQ(AllianceWarLists.TargetTexts[0], "GUAN(" + City_Name(3).substr(0, 4) + ")");
  EXPECT_EQ(AllianceWarLists.TargetIds[1], 9);
  EXPECT_EQ(AllianceWarLists.TargetTexts[2], "");
  // A count the list cannot hold is refused whole.
  AllianceWarLists = {};
  rcv.Dispatch(107, Msg({1, 1, 0xFF, 0xFF}) + Msg({7, 0}) + Text8("GUAN") + Msg({3}));
  EXPECT_TRUE(AllianceWarLists.TargetTexts.empty());
  rcv.Dispatch(107, Msg({1, 1, 1, 0}) + Msg({7, 0}) + Text8("GUAN") + Msg({3}));

  // No free slot: the notice, no window.
  rcv.Dispatch(107, Msg({1, 2, 0}));
  EXPECT_EQ(Notices(), std::vector<std::string>{S(kAllFull) + "@0"});
  EXPECT_EQ(g_MoSender, nullptr);
  rcv.Dispatch(107, Msg({1, 2, 2, 1, 3}));
  ASSERT_NE(g_MoSender, nullptr);
  Tmo_Sender& s = *g_MoSender;
  EXPECT_EQ(s.Slots->Items, (std::vector<std::string>{"18:30", "20:30"}));

  // Fighters outside 5..50 are refused and the field emptied; nothing is asked or sent.
  for (const char* n : {"4", "51"}) {
    s.Fighters->SetText(n);
    s.SendClick();
    EXPECT_EQ(Notices(), std::vector<std::string>{S(kFightersRange) + "@3000"}) << n;
    EXPECT_EQ(s.Fighters->GetText(), "");
  }
  EXPECT_FALSE(question.OnAnswer);
  // Twelve lines of message: Enter makes no thirteenth, even once a line is taken away again.
  s.Message->SetText("1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12", 0);
  ASSERT_EQ(s.Message->Lines.size(), 12u);
  s.Update(*g_MenuHandler);
  EXPECT_EQ(s.Message->EnterRefused, 1);
  s.Message->SetText("", 0);
  s.Update(*g_MenuHandler);
  EXPECT_EQ(s.Message->EnterRefused, 1);
  s.Fighters->SetText("50");
  s.Slots->SelectItem(2);
  s.Message->WholeText = "COME";
  s.SendClick();
  Answer(true);
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({106, 2, 1, 7, 0, 3, 50, 4}) + "COME"});
  EXPECT_EQ(g_MoSender, nullptr);
  // Closing forgets the rivals and the slot numbers.
  EXPECT_TRUE(AllianceWarLists.TargetIds.empty());
  EXPECT_TRUE(AllianceWarLists.SlotNumbers.empty());
}

TEST_F(AllianceWarForms, ReceivedChallengeAnsweredByTheChief) {
  const std::string challenge = Msg({2, 2, 3, 9}) + Text8("GUAN") + Msg({20}) + Text8("COME") + Msg({1});
  // A member who is not the chief sees the challenge without the buttons.
  rcv.Dispatch(107, challenge);
  ASSERT_NE(g_MoReceiver, nullptr);
  EXPECT_EQ(g_MoReceiver->Slot->Caption, "20:30");
  EXPECT_EQ(g_MoReceiver->Fighters->Caption, "20");
  EXPECT_EQ(g_MoReceiver->AcceptButton, nullptr);
  g_MoReceiver->Close();

  w.role.MilitiaPost = 1;
  rcv.Dispatch(107, challenge);
  ASSERT_NE(g_MoReceiver, nullptr);
  Tmo_Receiver* first = g_MoReceiver;
  ASSERT_NE(first->AcceptButton, nullptr);
  // A second challenge while one is shown is not shown.
  rcv.Dispatch(107, Msg({2, 2, 1, 4}) + Text8("ZHU") + Msg({5}) + Text8("X") + Msg({0}));
  EXPECT_EQ(g_MoReceiver, first);
  EXPECT_EQ(first->ChallengeId, 9);
  // A top-ten militia is warned; no keeps the window; yes refuses.
  first->RefuseClick();
  EXPECT_NE(question.Question, S(kAskRefuse));
  Answer(false);
  EXPECT_EQ(g_MoReceiver, first);
  EXPECT_TRUE(w.link.Take().empty());
  first->TopTen = 0;
  first->RefuseClick();
  EXPECT_EQ(question.Question, S(kAskRefuse));
  Answer(true);
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({106, 2, 2, 3, 9, 2})});
  EXPECT_EQ(g_MoReceiver, nullptr);
}

TEST_F(AllianceWarForms, WarsToWatchAndLeavingTheGround) {
  rcv.Dispatch(107, Msg({1, 5, 0}));
  EXPECT_EQ(Notices(), std::vector<std::string>{S(kNoWarToWatch) + "@0"});
  EXPECT_EQ(g_MoObForm, nullptr);
  // A list shorter than its count leaves no window behind, so the next list is taken.
  EXPECT_THROW(rcv.Dispatch(107, Msg({1, 5, 2, 1, 2})), RangeError);
  EXPECT_EQ(g_MoObForm, nullptr);
  rcv.Dispatch(107, Msg({1, 5, 2}) + Msg({1, 2}) + Text8("GUAN") + Text8("ZHU") + Msg({0x3B, 0x12}) + Msg({3, 4}) +
                        Text8("WU") + Text8("SHU") + Msg({1, 0}));
  ASSERT_NE(g_MoObForm, nullptr);
  EXPECT_EQ(g_MoObForm->GroundNames, (std::vector<std::string>{S(kPeachGarden), ""}));
  EXPECT_EQ(g_MoObForm->Wars[0].Side1Width, 32);
  g_MoObForm->Grounds->SelectItem(2);
  g_MoObForm->WatchClick();
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({106, 3, 2, 3, 4})});
  EXPECT_EQ(g_MoObForm, nullptr);

  // Esc opens the leave question only on a ground; a fighter is warned about not rejoining.
  AllianceWar_AskLeave();
  EXPECT_EQ(g_LeaveOb, nullptr);
  w.role.AllianceMode = 3;
  AllianceWar_AskLeave();
  ASSERT_NE(g_LeaveOb, nullptr);
  const std::string watcher = g_LeaveOb->Text->Caption;
  g_LeaveOb->Close();
  w.role.AllianceMode = 1;
  AllianceWar_AskLeave();
  ASSERT_NE(g_LeaveOb, nullptr);
  EXPECT_GT(g_LeaveOb->Text->Caption.size(), watcher.size());
  // Leaving also takes the arranged-battle strip away.
  rcv.Dispatch(107, Msg({5, 6, 7, 0}) + Text8("GUAN") + Msg({9, 0}) + Text8("ZHU"));
  ASSERT_NE(g_VSShowform, nullptr);
  g_LeaveOb->LeaveClick();
  EXPECT_EQ(g_VSShowform, nullptr);
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({106, 3, 3})});
  EXPECT_EQ(g_LeaveOb, nullptr);
}

TEST_F(AllianceWarForms, ArrangedBattleStripFromTheBattleMessages) {
  // Without a strip the numbers, the time and the countdown do nothing.
  rcv.Dispatch(107, Msg({5, 2, 30}));
  EXPECT_EQ(g_VSShowform, nullptr);
  rcv.Dispatch(107, Msg({5, 6, 7, 0}) + Text8("GUAN") + Msg({0x21, 0x03}) + Text8("ZHU"));
  ASSERT_NE(g_VSShowform, nullptr);
  TK_VSShowform& f = *g_VSShowform;
  EXPECT_EQ(f.MilitiaA, 7);
  EXPECT_EQ(f.NameB, "ZHU");
  // Militia 801 has no banner: side B's stays empty.
  EXPECT_EQ(f.BannerB.Bytes, TEnsignPic{}.Bytes);
  rcv.Dispatch(107, Msg({5, 1, 7, 120, 3, 4, 10}));
  EXPECT_EQ(f.DigitsA.size(), 1u);
  EXPECT_EQ(f.DigitsB.size(), 3u);
  // The tips: side B's number, side A's banner.
  EXPECT_EQ(f.TipAt(190, 40), "\xAC\xF9\xBE\xD4\xA4H\xBC\xC6:10/\xA4w\xB6i\xB3\xF5\xA4H\xBC\xC6:4");  // 約戰人數:10/已進場人數:4
  EXPECT_EQ(f.TipAt(100, 40), "GUAN");
  EXPECT_EQ(f.TipAt(5, 5), "");
  rcv.Dispatch(107, Msg({5, 2, 30}));
  EXPECT_EQ(f.Minutes, 30);
  rcv.Dispatch(107, Msg({5, 7, 1, 5}));
  EXPECT_TRUE(f.CountdownShown);
  rcv.Dispatch(107, Msg({5, 7, 2}));
  EXPECT_FALSE(f.CountdownShown);
  EXPECT_TRUE(f.CountdownDigits.empty());
  rcv.Dispatch(107, Msg({5, 3}));
  EXPECT_EQ(g_VSShowform, nullptr);
}

// The caption and the time below the strip stand on the world: outlined, they keep a dark rim on a
// pale wall, and the time's ten bytes stay on one line.
TEST_F(AllianceWarForms, TheStripsTextsReadOnAPaleWall) {
  // One-pixel strokes: the 'E' of the caption, the time's colon and its closing 分.
  ui.UseFont(test::FontWriter(test::FontWriter::kSmall)
                 .Half('E', {"#"})
                 .Half(':', {"#"})
                 .Full(Twb_Chinese::GlyphNumber(0xA4, 0xC0), {"#"}));
  ui.MapDraw = [](Twb_MenuHandler&) { Ui_FillRect(Twb_Rect{0, 0, 800, 600}, 0xDE75); };
  rcv.Dispatch(107, Msg({5, 6, 7, 0}) + Text8("GUAN") + Msg({9, 0}) + Text8("ZHU"));
  rcv.Dispatch(107, Msg({5, 2, 15}));
  ASSERT_NE(g_VSShowform, nullptr);
  ui.Frame();
  const TK_VSShowform& f = *g_VSShowform;
  struct Line {
    int x, y, w;
    std::uint16_t ink;
  };
  // Each line's letters stand on the black plate: every pixel beside a letter's is the plate's or
  // the letter's, none the pale wall's.
  for (const Line& l : {Line{f.Left + 50, f.Top + f.Height + 4, 200, 0xFFFF}, Line{f.Left + 80, f.Top + f.Height + 20, 100, 0xF800}}) {
    int ink = 0, wall = 0;
    for (int y = l.y; y < l.y + 16; ++y)
      for (int x = l.x; x < l.x + l.w; ++x) {
        if (ui.Pixel(x, y) != l.ink) continue;
        ++ink;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
          wall += ui.Pixel(x + dx, y + dy) == 0xDE75;
      }
    EXPECT_GT(ink, 0) << l.y;
    EXPECT_EQ(wall, 0) << l.y;
  }
  // The time's 分 stands on its line, not wrapped below it, and the plate ends under the time.
  int below = 0;
  for (int y = f.Top + f.Height + 38; y < f.Top + f.Height + 55; ++y)
    for (int x = f.Left + 80; x < f.Left + 180; ++x) below += ui.Pixel(x, y) != 0xDE75;
  EXPECT_EQ(below, 0);
  int lastGlyph = 0;
  for (int y = f.Top + f.Height + 20; y < f.Top + f.Height + 36; ++y)
    for (int x = f.Left + 80 + 8 * 8; x < f.Left + 80 + 8 * 10; ++x) lastGlyph += ui.Pixel(x, y) == 0xF800;
  EXPECT_GT(lastGlyph, 0);
}

// The alliance war against the practice world: a challenge sent from the rivals and slots it lists,
// the challenge that comes back accepted, a war watched with its strip and the ground left.
TEST_F(AllianceWarForms, ChallengedWatchedAndLeftInThePracticeWorld) {
  test::PracticeWorld world;
  world.Join(1);
  world.Receive(1, std::string("\x07\x04", 2), 1000);  // the map is loaded
  world.TakeOutbox();
  const auto exchange = [&] {
    for (const std::string& m : w.link.Take()) world.Receive(1, m, 2000);
    for (auto& [client, m] : world.TakeOutbox())
      if (client == 1) rcv.Dispatch(m.code, m.payload);
  };
  w.role.MilitiaPost = 1;
  w.sender.SendAllianceWarOpen();
  exchange();
  ASSERT_NE(g_MoSender, nullptr);
  EXPECT_EQ(g_MoSender->Targets->Items.size(), 3u);
  EXPECT_EQ(g_MoSender->Slots->Items, (std::vector<std::string>{"19:30", "21:30", "22:30"}));
  g_MoSender->Fighters->SetText("20");
  g_MoSender->SendClick();
  Answer(true);
  Notices();
  exchange();
  // 成功, and the rival's own challenge comes back for the chief to answer.
  EXPECT_EQ(Notices(), std::vector<std::string>{"\xA6\xA8\xA5\\@0"});
  ASSERT_NE(g_MoReceiver, nullptr);
  ASSERT_NE(g_MoReceiver->AcceptButton, nullptr);
  g_MoReceiver->AcceptClick();
  Answer(true);
  exchange();
  EXPECT_EQ(g_MoReceiver, nullptr);
  EXPECT_EQ(Notices().size(), 1u);

  w.sender.SendAllianceWarCmd5();
  exchange();
  ASSERT_NE(g_MoObForm, nullptr);
  EXPECT_EQ(g_MoObForm->Wars.size(), 2u);
  g_MoObForm->WatchClick();
  exchange();
  ASSERT_NE(g_VSShowform, nullptr);
  EXPECT_EQ(g_VSShowform->Minutes, 30);
  EXPECT_TRUE(g_VSShowform->CountdownShown);
  w.role.AllianceMode = 3;
  AllianceWar_AskLeave();
  ASSERT_NE(g_LeaveOb, nullptr);
  g_LeaveOb->LeaveClick();
  exchange();
  EXPECT_EQ(g_VSShowform, nullptr);
}

}  // namespace
}  // namespace qel::alliance_war_forms_test
