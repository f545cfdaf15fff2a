// Code 40 from byte fixtures: the own nickname and money, the display switches, the event
// announcements cut for the prompt line, and the server date setting the event clock's offset.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "common/errors.h"
#include "events/event_manager.h"
#include "gamebase/game_sets.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/titles_texts.h"
#include "panels/running_form.h"
#include "support/headless.h"
#include "support/scoped_global.h"
#include "world/role.h"

namespace qel {
namespace {

using test::ScopedGlobal;

class TitlesAndEventsTest : public ::testing::Test {
 protected:
  TitlesAndEventsTest() { role.MapNo = 1514; }
  std::vector<std::string> Prompts() const {
    std::vector<std::string> out;
    for (const auto& l : prompt.Lines) {
      std::string s = l.Text;
      while (!s.empty() && s.back() == ' ') s.pop_back();
      out.push_back(s);
    }
    return out;
  }

  test::Headless env;
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  Tok_eventManager events;
  ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(TitlesAndEventsTest, NicknameMoneyAndSwitches) {
  rcv.Dispatch(40, std::string("\x01\x14") + "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(role.Nickname, "ABCDEFGHIJKLMNOP");  // cut to 16 bytes
  role.Money = 100;
  rcv.Dispatch(40, std::string("\x0E\x01\xF4\x01\x00\x00", 6));  // salary: money becomes 500
  EXPECT_EQ(role.Money, 500);
  EXPECT_EQ(Prompts().back(), std::string(titles_text::kSalaryTaken) + "400" + titles_text::kTael);
  // A negative amount ends the handling before anything is stored.
  EXPECT_THROW(rcv.Dispatch(40, std::string("\x0E\x01\xFF\xFF\xFF\xFF", 6)), RangeError);
  EXPECT_EQ(role.Money, 500);
  rcv.Dispatch(40, std::string("\x0F\x01\x90\x01\x00\x00", 6));  // donated 100
  EXPECT_EQ(role.Money, 400);
  EXPECT_EQ(Prompts().back(), std::string(titles_text::kYouDonated) + "100" + titles_text::kTael);

  sets.Switches[10] = 0, sets.Switches[11] = 1, sets.Switches[12] = 1;
  rcv.Dispatch(40, std::string("\x07\x01\x02\x09", 4));
  EXPECT_EQ(sets.Switches[10], 1);  // on
  EXPECT_EQ(sets.Switches[11], 0);  // off
  EXPECT_EQ(sets.Switches[12], 1);  // left as it was
}

TEST_F(TitlesAndEventsTest, AnnouncementsAreCutForThePromptLine) {
  prompt.Lines.clear();
  rcv.Dispatch(40, std::string("\x14\x01\x00\x00\x00\x00\x00", 7) + "abc");
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"[abc_]"}));
  prompt.Lines.clear();
  rcv.Dispatch(40, std::string("\x14\x01\x00\x00\x00\x00\x00", 7) + std::string(96, 'n'));  // a 98-byte message
  const std::vector<std::string> lines = Prompts();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "[" + std::string(35, 'n'));
  EXPECT_EQ(lines[2].size(), 26u);
  prompt.Lines.clear();
  rcv.Dispatch(40, std::string("\x14\x01\x00\x00\x00\x00\x00", 7));  // no name: nothing
  EXPECT_TRUE(prompt.Lines.empty());
}

TEST_F(TitlesAndEventsTest, TheServerDateSetsTheEventClocksOffset) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::int32_t minutes = Tok_eventManager::CalendarValue(3, local.tm_year + 1900, local.tm_min, local.tm_hour,
                                                               local.tm_mday, local.tm_mon + 1);
  // Two hours ahead of this computer, as days since 30 December 1899 (25569 days before 1970).
  const double server = 25569.0 + (minutes + 120) / 1440.0;
  std::string payload(9, '\x13');
  std::memcpy(payload.data() + 1, &server, 8);
  rcv.Dispatch(40, payload);
  EXPECT_NEAR(events.timeOffset, 120, 1);
  events.timeOffset = 7;
  rcv.Dispatch(40, std::string("\x13\x00\x00\x00", 4));  // too short: nothing changes
  EXPECT_EQ(events.timeOffset, 7);
}

}  // namespace
}  // namespace qel
