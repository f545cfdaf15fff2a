// The alliance-war messages (code 107) from their bytes: the challenges' and answers' results, the
// public notices with the results' winners and reasons, the refusals, the battle's sides and a
// defeat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handlers/msg_rcv_ctrl.h"
#include "panels/panel_fixtures.h"
#include "support/chat_log.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "world/man.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::Msg;

std::string Str8(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

class AllianceWarTest : public ::testing::Test {
 protected:
  test::HeadlessUi ui;
  test::WorldScope w;
  test::RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Tk_STalkForm2 chat;
  test::ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(AllianceWarTest, NoticesAndResultsAreReadFromTheirBytes) {
  const std::string x = Str8("AA"), y = Str8("BB");
  struct Case {
    std::string payload;
    std::string text;  // the notice or the chat line it must hold; empty: nothing shown
    bool chatLine;
  } cases[] = {
      {Msg({2, 1, 9}), "\xA6P\xB6\xD5\xA4O\xB8q\xABi\xADx\xB5L\xAAk\xB7\xF9\xBE\xD4", false},  // 同勢力義勇軍無法盟戰
      {Msg({2, 1, 12}), "", false},
      {Msg({2, 3, 5}), "\xA4w\xA6^\xB5\xAA\xAC\xF9\xBE\xD4", false},                           // 已回答約戰
      {Msg({3, 1}) + x + y, "BB \xA9\xDA\xB5\xB4 AA \xA9\xD2\xA4U\xAA\xBA\xBE\xD4\xA9\xAB", false},  // BB 拒絕 AA 所下的戰帖
      // Slot 3 begins at 20:30.
      {Msg({3, 2}) + x + y + Msg({4, 9, 3}), "\xA4\xEB" "9\xA4\xE9" "20\xAE\xC9" "30", false},
      {Msg({3, 5}) + x + y, "\xA8t\xB2\xCE\xA8\xFA\xAE\xF8 AA \xBBP BB", false},                 // 系統取消 AA 與 BB
      {Msg({3, 8, 1}) + x + y, "AA \xBBP BB \xB6}\xA9l\xB7\xF9\xBE\xD4!", true},                 // AA 與 BB 開始盟戰!
      // The result: the first militia won, the battle ended; the second won, no reason; a draw.
      {Msg({3, 9}) + x + y + Msg({11}), "\xA5\xD1[AA]\xC0\xF2\xB1o\xB3\xD3\xA7Q(\xC2\xF9\xA4\xE8\xBE\xD4\xB0\xAB\xB5\xB2\xA7\xF4)", true},
      {Msg({3, 9}) + x + y + Msg({21}), "\xA5\xD1[BB]\xC0\xF2\xB1o\xB3\xD3\xA7Q", true},
      {Msg({3, 9}) + x + y + Msg({31}), "\xC2\xF9\xA4\xE8\xA5\xAD\xA4\xE2", true},
      {Msg({4, 1, 4}), "\xB0\xD1\xBE\xD4\xA4H\xBC\xC6\xA4w\xBA\xA1", false},                   // 參戰人數已滿
      {Msg({4, 2, 2}), "\xAB" "D\xB7\xF9\xBE\xD4\xA4\xA4\xA1" "A\xB5L\xAAk\xC6[\xBE\xD4", false},  // 非盟戰中，無法觀戰
      {Msg({4, 3, 1}), "\xA4\xA3\xA6" "b\xB7\xF9\xBE\xD4", false},                              // 不在盟戰...
      {Msg({9, 1}), "", false},
  };
  for (const Case& c : cases) {
    notice.shown.clear();
    chat.ClearLog();
    rcv.Dispatch(107, c.payload);
    const std::vector<test::ChatEntry> log = test::ChatLog(chat);
    if (c.text.empty()) {
      EXPECT_TRUE(notice.shown.empty() && log.empty()) << c.payload.size();
      continue;
    }
    const std::string shown = c.chatLine ? (log.empty() ? "" : log.back().text) : (notice.shown.empty() ? "" : notice.shown.back());
    EXPECT_NE(shown.find(c.text), std::string::npos) << shown;
    // The second militia's win carries no reason.
    if (c.text == "\xA5\xD1[BB]\xC0\xF2\xB1o\xB3\xD3\xA7Q") {
      EXPECT_EQ(shown.find('('), std::string::npos);
    }
  }
}

TEST_F(AllianceWarTest, TheBattleSetsSidesAndTellsTheOwnDefeat) {
  w.role.CharNo = 77;
  // Sides of the own character and a stranger not on the map; a cut record ends the loop.
  rcv.Dispatch(107, Msg({5, 4, 3, 0, 77, 0, 0, 0, 21, 5, 0, 0, 0, 11, 9}));
  EXPECT_EQ(w.role.AllianceMode, 2);
  // The own defeat by a winner not on the map: "你被" and "擊敗了" meet.
  rcv.Dispatch(107, Msg({5, 5, 9, 0, 0, 0, 77, 0, 0, 0}));
  const std::vector<test::ChatEntry> log = test::ChatLog(chat);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().text.find("\xA7" "A\xB3Q\xC0\xBB\xB1\xD1\xA4" "F"), std::string::npos);
  // A negative number is refused whole.
  chat.ClearLog();
  rcv.Dispatch(107, Msg({5, 5, 0xFF, 0xFF, 0xFF, 0xFF, 77, 0, 0, 0}));
  EXPECT_TRUE(test::ChatLog(chat).empty());
}

}  // namespace
}  // namespace qel
