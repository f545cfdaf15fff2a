// Code 104 beyond the faction data: the merge and alliance answers, members joining and leaving
// with their troops, city lords, independence, expulsion, the survival warnings and the chief
// appointments, from byte fixtures through the dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameui/modal_menu_form.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/net_message.h"
#include "nation/function_form.h"
#include "nation/militia_rights.h"
#include "nation/nation_tables.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "support/prompt_lines.h"
#include "support/scoped_global.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "world/world_fixture.h"

namespace qel {
namespace militia_merge_test {

using test::Msg;

class Notices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int ms, bool) override { shown.push_back(text + "@" + std::to_string(ms)); }
  std::vector<std::string> shown;
};

// 合併成功, 勢力資料不正確，無法合併 , 併盟成功, 指定成功, 驅逐成功, 第, 軍已被驅逐, 加入義勇軍, 率領部隊:, 繳回部隊:
constexpr const char* kMerged = "\xA6X\xA8\xD6\xA6\xA8\xA5\x5C";
constexpr const char* kBadFactionData = "\xB6\xD5\xA4O\xB8\xEA\xAE\xC6\xA4\xA3\xA5\xBF\xBDT\xA1" "A\xB5L\xAAk\xA6X\xA8\xD6 ";
constexpr const char* kAllied = "\xA8\xD6\xB7\xF9\xA6\xA8\xA5\x5C";
constexpr const char* kAppointed = "\xAB\xFC\xA9w\xA6\xA8\xA5\x5C";
constexpr const char* kExpelled = "\xC5X\xB3v\xA6\xA8\xA5\x5C";
constexpr const char* kNumberPrefix = "\xB2\xC4";
constexpr const char* kLegionExpelled = "\xADx\xA4w\xB3Q\xC5X\xB3v";
constexpr const char* kJoined = "\xA5[\xA4J\xB8q\xABi\xADx";
constexpr const char* kLeading = "\xB2v\xBB\xE2\xB3\xA1\xB6\xA4:";
constexpr const char* kReturning = "\xC3\xBA\xA6^\xB3\xA1\xB6\xA4:";

// A troop record: kind, soldiers and three equipment codes.
std::string Troop(int kind, int soldiers, int a, int b, int c) {
  std::string r = Msg({0, kind, soldiers & 0xFF, soldiers >> 8});
  for (int code : {a, b, c}) r += Msg({code & 0xFF, code >> 8, 0, 0, 0, 0});
  return r;
}

class MilitiaMergeTest : public ::testing::Test {
 protected:
  MilitiaMergeTest() {
    w.role.Name = "Me";
    w.role.MilitiaPost = 1;
    OwnFactionPosition = 1;
    w.link.Take();
  }
  ~MilitiaMergeTest() override {
    AllianceAskedName.clear();
    ExpelTargetPosition = 0;
    AllianceBusy = false;
    AllianceTargetCity = 0;
    MilitiaRights = {};
  }

  test::NationScope nation;
  test::HeadlessUi ui;
  test::WorldScope w;
  Tk_RunningForm running;
  Ti_ModalMenuForm prompt;
  Twb_MessageForm box;
  Notices notices;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  test::ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  test::ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notices};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(MilitiaMergeTest, MergeAndAllianceAnswersShowTheirTextAndAskForTheFactionsAgain) {
  struct Case {
    int kind, sub, code;
    std::string text;
    bool asksAgain;
  };
  const Case cases[] = {
      {2, 2, 1, kMerged, true},
      {2, 2, 8, std::string(kBadFactionData) + "8", false},
      {9, 3, 1, kAllied, true},
      {2, 2, 30, "", false},  // a code outside the table shows nothing
  };
  for (const Case& c : cases) {
    box.Caption.clear();
    AllianceBusy = true;
    AllianceTargetCity = 25;
    rcv.Dispatch(104, Msg({c.kind, c.sub, c.code}));
    EXPECT_EQ(box.Caption, c.text) << c.code;
    EXPECT_FALSE(AllianceBusy);
    EXPECT_EQ(AllianceTargetCity, 0);
    const std::vector<std::string> sent = w.link.Take();
    const bool asked = std::find(sent.begin(), sent.end(), TNetMessage(104, 1).Byte(1).Bytes()) != sent.end();
    EXPECT_EQ(asked, c.asksAgain) << c.code;
  }
}

// The head of the first legion tells the militia which militia joined by the alliance it asked for,
// once: the kept name goes with the announcement.
TEST_F(MilitiaMergeTest, AnAcceptedAllianceIsAnnouncedOnTheMilitiaChannel) {
  AllianceAskedName = "Reed";
  rcv.Dispatch(104, Msg({9, 3, 1}));
  const std::string line = std::string("Reed") + "\xB6\xD5\xA4O\xA5[\xA4J\xADx\xB9\xCE";  // 勢力加入軍團
  std::vector<std::string> sent = w.link.Take();
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [&](const std::string& m) { return m.find(line) != std::string::npos; }), 1);
  EXPECT_TRUE(AllianceAskedName.empty());
  rcv.Dispatch(104, Msg({9, 3, 1}));
  sent = w.link.Take();
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [&](const std::string& m) { return m.find("Reed") != std::string::npos; }), 0);
}

TEST_F(MilitiaMergeTest, AMemberReportNamesThePlayerAndHisTroops) {
  w.players.AddPlayer(5);  // the directory's first entry, which never reports
  const int index = w.players.AddPlayer(77);
  w.players.SetName(index, "Ann");
  const std::string troops = Troop(1, 300, 1, 11, 0) + Troop(11, 20, 0, 0, 0) + Troop(0, 9, 1, 1, 1);
  rcv.Dispatch(104, Msg({3, 1, 77, 0, 0, 0, 0, 3}) + troops);
  ASSERT_EQ(notices.shown.size(), 1u);
  const std::string& text = notices.shown.back();
  EXPECT_EQ(text.rfind(std::string("[Ann] ") + kJoined + "\r\r" + kLeading + "\r", 0), 0u) << text;
  EXPECT_NE(text.find("] 300"), std::string::npos);
  EXPECT_NE(text.find("(\xA4M/\xBC" "C/)"), std::string::npos) << text;  // (刀/劍/): the war materiel by name
  // Leaving with the rights' troop return set says the troops are handed back.
  MilitiaRights[15] = 1;
  rcv.Dispatch(104, Msg({3, 2, 77, 0, 0, 0, 0, 1}) + Troop(2, 10, 0, 0, 0));
  EXPECT_NE(notices.shown.back().find(kReturning), std::string::npos);
  // A player the directory does not hold, or a negative number, shows nothing.
  rcv.Dispatch(104, Msg({3, 1, 78, 0, 0, 0, 0, 0}));
  rcv.Dispatch(104, Msg({3, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}));
  EXPECT_EQ(notices.shown.size(), 2u);
}

// Messages cut short act on what is left: a number of two bytes reads as 16 bits, a troop record
// cut short keeps its soldiers, a name shorter than its length is what is left, a missing count is 0.
TEST_F(MilitiaMergeTest, ShortMessagesActOnWhatIsLeft) {
  w.players.AddPlayer(5);
  w.players.SetName(w.players.AddPlayer(77), "Ann");
  rcv.Dispatch(104, Msg({3, 1, 77, 0}));
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_EQ(notices.shown.back(), std::string("[Ann] ") + kJoined + "\r@0");
  rcv.Dispatch(104, Msg({3, 1, 77, 0, 0, 0, 0, 1}) + Troop(1, 300, 1, 0, 0).substr(0, 4));
  EXPECT_NE(notices.shown.back().find("] 300"), std::string::npos) << notices.shown.back();
  rcv.Dispatch(104, Msg({6, 2, 5, 'L', 'e'}));
  EXPECT_EQ(notices.shown.back().rfind("\xA6\xDBLe", 0), 0u) << notices.shown.back();  // no militia name, 自 + Le
  AllianceBusy = false;
  rcv.Dispatch(104, Msg({4, 1, 1}));
  EXPECT_EQ(box.Caption, "\xA8S\xA6\xB3\xBE" "A\xA6X\xAA\xBA\xA4H\xBF\xEF");  // 沒有適合的人選
  EXPECT_FALSE(AllianceBusy);
}

TEST_F(MilitiaMergeTest, TableAnswersPickTheirTexts) {
  rcv.Dispatch(104, Msg({4, 2, 1}));  // a city lord appointed
  EXPECT_EQ(box.Caption, kAppointed);
  ExpelTargetPosition = 12;  // the twelfth legion, chosen in the legion list
  rcv.Dispatch(104, Msg({7, 1, 1}));  // a legion expelled
  EXPECT_EQ(box.Caption, kExpelled);
  const std::vector<std::string> sent = w.link.Take();
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(sent.back().find(std::string(kNumberPrefix) + "12" + kLegionExpelled), std::string::npos);
  box.Caption.clear();
  rcv.Dispatch(104, Msg({6, 1, 16}));  // beyond the independence table
  rcv.Dispatch(104, Msg({12, 2, 15}));  // beyond the chief appointments
  EXPECT_EQ(box.Caption, "");
  rcv.Dispatch(104, Msg({6, 2, 1, 'L', 2, 'M', 'N'}));
  ASSERT_FALSE(notices.shown.empty());
  EXPECT_EQ(notices.shown.back().substr(0, 2), "MN");
  // The faction data still takes kind 1.
  rcv.Dispatch(104, Msg({1, 9}));
  EXPECT_EQ(FactionListsReceived, 1);
}

}  // namespace militia_merge_test
}  // namespace qel
