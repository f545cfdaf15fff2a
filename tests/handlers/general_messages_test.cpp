// Code 74's notices and questions: the investigation and recruitment results, the question
// whether a general who refused is kept (and its answer), gifts, the search for generals and the
// news of where they appeared, from byte fixtures through the dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/errors.h"
#include "events/event_manager.h"
#include "gamebase/npc_tables.h"
#include "support/shell_writers.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/general_form.h"
#include "net/net_message.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/ok_cancel_form.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/suite.h"
#include "world/world_fixture.h"

namespace qel {
namespace general_messages_test {

using test::Msg;

class Notices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int ms, bool) override { shown.push_back(text + "@" + std::to_string(ms)); }
  std::vector<std::string> shown;
};

// 今天已調查過, 身邊已有武將, 調查失敗, 該武將已被登用, 與武將距離太遠, 非城主無法搜尋, 有消息傳出
constexpr const char* kInvestigated = "\xA4\xB5\xA4\xD1\xA4w\xBD\xD5\xAC" "d\xB9L";
constexpr const char* kHasGeneral = "\xA8\xAD\xC3\xE4\xA4w\xA6\xB3\xAAZ\xB1N";
constexpr const char* kInvestigateFailed = "\xBD\xD5\xAC" "d\xA5\xA2\xB1\xD1";
constexpr const char* kAlreadyTaken = "\xB8\xD3\xAAZ\xB1N\xA4w\xB3Q\xB5n\xA5\xCE";
constexpr const char* kTooFar = "\xBBP\xAAZ\xB1N\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7";
constexpr const char* kNotLord = "\xAB" "D\xAB\xB0\xA5" "D\xB5L\xAAk\xB7j\xB4M";
constexpr const char* kNewsOut = "\xA6\xB3\xAE\xF8\xAE\xA7\xB6\xC7\xA5X";

class GeneralMessagesTest : public ::testing::Test {
 protected:
  GeneralMessagesTest() {
    w.role.CharNo = 1;
    ui.handler.AddForm(&question);
    w.link.Take();
  }

  test::HeadlessUi ui;
  test::WorldScope w;
  Notices notices;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notices};
  Twb_OKCancelForm question;
  test::ScopedGlobal<Twb_OKCancelForm> questionScope{g_OKCancelForm, &question};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(GeneralMessagesTest, ResultsShowTheirNotices) {
  struct Case {
    std::string message;
    std::string shown;  // empty: nothing
  };
  const Case cases[] = {
      {Msg({1, 1}), std::string(kInvestigated) + "@0"},
      {Msg({1, 2}), std::string(kHasGeneral) + "@0"},
      {Msg({1, 4}), ""},
      {Msg({17, 1, 5}), std::string(kTooFar) + "@8000"},
      {Msg({17, 0, 5}), ""},  // only with the flag set
      {Msg({14, 2, 1}), std::string(kAlreadyTaken) + "@0"},
      {Msg({14, 2, 0}), ""},
      {Msg({16, 2, 1}), std::string(kNotLord) + "@8000"},
  };
  for (const Case& c : cases) {
    notices.shown.clear();
    rcv.Dispatch(74, c.message);
    EXPECT_EQ(notices.shown.empty() ? "" : notices.shown.back(), c.shown) << int(c.message[0]);
  }
}

// A general's talk (kind 7) hands the event engine the general's talk value (offset 17 of its
// record), not its figure (offset 15); a busy engine keeps it and the investigation fails.
TEST_F(GeneralMessagesTest, AGeneralsTalkHandsTheEngineItsTalkValue) {
  class BusyEvents : public Tok_eventManager {
   public:
    bool IsBusy() const override { return true; }
  } events;
  test::ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  Bytes record = test::GeneralNpcRecord(301, "Sun");
  record[15] = 3;
  record[17] = 77;
  GenNpc_LoadBytes(test::GeneralNpcFile(9, record));
  rcv.Dispatch(74, Msg({7, 5, 0, 0, 0, 0x2D, 0x01}));
  EXPECT_EQ(events.generalFigure, 77);
  EXPECT_EQ(events.generalName, "Sun");
  EXPECT_EQ(notices.shown.back(), std::string(kInvestigateFailed) + "@0");
  GenNpc_LoadBytes({});
}

TEST_F(GeneralMessagesTest, AGeneralWhoRefusedIsKeptByTheAnswer) {
  rcv.Dispatch(74, Msg({14, 1, 0x2D, 0x01}));
  ASSERT_TRUE(question.OnAnswer);
  question.OnAnswer(true, question.A);
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{TNetMessage(72, 7).Byte(1).Bytes()}));
  rcv.Dispatch(74, Msg({18, 1, 0x2D, 0x01}));
  ASSERT_TRUE(question.OnAnswer);
  question.OnAnswer(false, question.A);
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{TNetMessage(72, 10).Byte(2).Bytes()}));
}

TEST_F(GeneralMessagesTest, SearchNewsNamesTheCitiesAndACityOutsideTheMapEndsIt) {
  rcv.Dispatch(74, Msg({16, 3, 2, 1, 1, 7, 0, 25, 0}));
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_EQ(notices.shown.back().rfind(kNewsOut, 0), 0u);
  EXPECT_NE(notices.shown.back().find("@5000"), std::string::npos);
  // A general talk that the general table does not know fails at once.
  rcv.Dispatch(74, Msg({7, 3, 0, 0, 0, 0xFF, 0x7F}));
  EXPECT_EQ(notices.shown.back(), std::string(kInvestigateFailed) + "@0");
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{TNetMessage(72, 4).Byte(2).Bytes()}));
  // City 0 of a militia's search: nothing is shown (the message is refused).
  notices.shown.clear();
  EXPECT_THROW(rcv.Dispatch(74, Msg({16, 1, 1, 'A', 0, 1, 5, 0})), RangeError);
  EXPECT_TRUE(notices.shown.empty());
}

// The own general's days of service follow the server; only a general that still had days says
// goodbye when it leaves.
TEST_F(GeneralMessagesTest, AGeneralLeavingWithDaysLeftSaysGoodbye) {
  w.men.AddMan(1);
  const std::string goodbye = "\xAAZ\xB1N\xC2\xF7\xA5h@0";  // 武將離去
  const auto leaves = [&] { rcv.Dispatch(74, Msg({4, 1, 0, 0, 0, 0, 0})); };
  struct Case {
    int days;
    bool goodbye;
  };
  for (const Case& c : {Case{0, false}, Case{12, true}}) {
    rcv.Dispatch(74, Msg({3, 0x2D, 0x01}));  // general 301 joins
    Tcs_Man* own = w.men.GetOwnMan();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->General, nullptr);
    rcv.Dispatch(74, Msg({13, own->General->Code & 0xFF, own->General->Code >> 8, c.days, 0}));
    EXPECT_EQ(own->General->DaysLeft, c.days);
    w.role.FollowerEffects = {4, 5, 0, 0, 9};
    w.role.Attr59A = 1;
    w.role.Attr59B = 7;
    w.role.GeneralMode = 2;
    notices.shown.clear();
    leaves();
    EXPECT_EQ(own->General, nullptr);
    // The general's talents, its two values and its mode go with it.
    EXPECT_EQ(w.role.FollowerEffects, (std::array<std::int16_t, 5>{}));
    EXPECT_EQ(w.role.Attr59A + w.role.Attr59B, 0);
    EXPECT_EQ(w.role.GeneralMode, 3);
    EXPECT_EQ(std::count(notices.shown.begin(), notices.shown.end(), goodbye), c.goodbye ? 1 : 0) << c.days;
  }
}

// A general leaving the own character while the character is not on the map changes nothing, not
// even the general window's record.
TEST_F(GeneralMessagesTest, AGeneralLeavingOffTheMapChangesNothing) {
  Ti_GeneralForm form;
  test::ScopedGlobal<Ti_GeneralForm> formScope{g_GeneralForm, &form};
  form.HasGeneralRecord = true;
  w.role.GeneralMode = 2;
  rcv.Dispatch(74, Msg({4, 1, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(form.HasGeneralRecord);
  EXPECT_EQ(w.role.GeneralMode, 2);
  w.men.AddMan(1);
  rcv.Dispatch(74, Msg({4, 1, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(form.HasGeneralRecord);
  EXPECT_EQ(w.role.GeneralMode, 3);
}

// A general who challenges the own character stands where the server puts it and says so over its
// head; no notice.
TEST_F(GeneralMessagesTest, AChallengingGeneralSpeaksItsChallenge) {
  w.men.AddMan(1);
  rcv.Dispatch(74, Msg({9, 0x2D, 0x01, 3, 0, 0, 0, 0x90, 0x01, 0xC8, 0x00}));
  Tcs_Man* own = w.men.GetOwnMan();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own->General, nullptr);
  EXPECT_TRUE(own->General->IsChallenger);
  EXPECT_EQ(own->General->X, 400);
  EXPECT_EQ(own->General->Y, 200);
  EXPECT_EQ(own->General->SpeechText, "\xADY\xA7" "A\xAF\xE0\xA5\xB4\xC4\xB9\xA7\xDA,\xB4N\xAF\xE0\xA6\xA8\xA5\x5C\xB5n\xA5\xCE\xA7\xDA");
  EXPECT_TRUE(own->General->SpeechOn);
  EXPECT_TRUE(notices.shown.empty());
}

}  // namespace general_messages_test
}  // namespace qel
