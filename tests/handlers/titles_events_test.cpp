// Code 40 from byte fixtures: the own nickname and money, the display switches, the event
// announcements cut for the prompt line, and the server date setting the event clock's offset.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "events/event_hooks.h"
#include "events/event_manager.h"
#include "gamebase/game_sets.h"
#include "gamebase/prize_values.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/titles_events.h"
#include "handlers/titles_texts.h"
#include "panels/npc_message_form.h"
#include "panels/running_form.h"
#include "render/youki_manager.h"
#include "ui/short_msg_form.h"
#include "support/headless.h"
#include "support/scoped_global.h"
#include "world/npc_readers.h"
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
  // A character across the 16th byte is left out whole, from the nickname and from a new name.
  const std::string straddling = std::string(15, 'N') + "\xA4\xA4Z";
  rcv.Dispatch(40, std::string("\x01\x12") + straddling);
  EXPECT_EQ(role.Nickname, std::string(15, 'N'));
  rcv.Dispatch(40, std::string("\x22\x01\x05\x00\x00\x00\x12", 7) + straddling);
  EXPECT_EQ(role.Name, std::string(15, 'N'));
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

  // The display switches land in the settings bytes the options window shows.
  const SetsPos first = Tcs_GameSets::kDisplaySwitches;
  sets.SetByte(first, 0), sets.SetByte(first + 1, 1), sets.SetByte(first + 2, 1);
  rcv.Dispatch(40, std::string("\x07\x01\x02\x09", 4));
  EXPECT_EQ(sets.Byte(first), 1);      // on
  EXPECT_EQ(sets.Byte(first + 1), 0);  // off
  EXPECT_EQ(sets.Byte(first + 2), 1);  // left as it was

  // Settling: result 2 is the failure; any other result says nothing.
  const std::size_t said = Prompts().size();
  rcv.Dispatch(40, std::string("\x03\x03", 2));
  EXPECT_EQ(Prompts().size(), said);
  rcv.Dispatch(40, std::string("\x03\x02", 2));
  EXPECT_EQ(Prompts().back(), std::string(titles_text::kSettleFailed));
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

// What the hooks of the shell were asked in the test below.
struct TitleHookCalls {
  std::vector<std::pair<int, std::int32_t>> gamePar;
  std::vector<std::pair<std::uint32_t, int>> coins;
  std::vector<std::pair<int, int>> password;
};
TitleHookCalls g_titleHookCalls;

class TitleNotices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int durationMs, bool) override {
    shown.push_back(text + "@" + std::to_string(durationMs));
  }
  std::vector<std::string> shown;
};

// An 8-byte server date for a day of 1970 onwards at noon.
std::string ServerDay(int daysSince1970) {
  const double value = 25569.0 + daysSince1970 + 0.5;
  std::string bytes(8, '\0');
  std::memcpy(bytes.data(), &value, 8);
  return bytes;
}

// The server's date opens the shop from 13 February 2007 and sets the double prizes from 7 to
// 13 April 2009; the double prizes stay set once set.
TEST_F(TitlesAndEventsTest, ServerDateSetsTheShopAndDoublePrizeSwitches) {
  struct DateCase {
    int day;
    int shopOpen;
    int doublePrize;
  };
  const DateCase cases[] = {{13556, 0, 0}, {13557, 1, 0}, {14340, 1, 0}, {14341, 1, 1}, {14347, 1, 1}, {14348, 1, 1}};
  ShopOpenForAccount = 1;
  DoublePrizeSwitch = 0;
  for (const DateCase& c : cases) {
    rcv.Dispatch(40, "\x13" + ServerDay(c.day));
    EXPECT_EQ(ShopOpenForAccount, c.shopOpen) << c.day;
    EXPECT_EQ(DoublePrizeSwitch, c.doublePrize) << c.day;
  }
  // Without the event engine the date still decides the switches.
  {
    ScopedGlobal<Tok_eventManager> noEvents{g_EventManager, nullptr};
    rcv.Dispatch(40, "\x13" + ServerDay(13556));
    EXPECT_EQ(ShopOpenForAccount, 0);
  }
  ShopOpenForAccount = 0;
  DoublePrizeSwitch = 0;
}

// Christmas Eve and Day dress every NPC in the holiday figure; a snow date before the game stage
// made its particles makes them, ready to snow.
TEST_F(TitlesAndEventsTest, TheHolidayFigureAndTheEarlySnow) {
  ASSERT_EQ(g_YoukiManager, nullptr);
  rcv.Dispatch(40, "\x13" + ServerDay(14237));  // 24 December 2008
  EXPECT_EQ(Npc_SeasonalMark, 1);
  ASSERT_NE(g_YoukiManager, nullptr);
  EXPECT_FALSE(g_YoukiManager->Running);
  EXPECT_TRUE(g_YoukiManager->Enabled);
  // The game stage takes the early manager over as its own.
  std::unique_ptr<Tk_YoukiManager> adopted = Youki_TakeEarly();
  EXPECT_EQ(adopted.get(), g_YoukiManager);
  EXPECT_EQ(Youki_TakeEarly(), nullptr);
  g_YoukiManager = nullptr;
  rcv.Dispatch(40, "\x13" + ServerDay(14239));  // 26 December
  EXPECT_EQ(Npc_SeasonalMark, 0);
  EXPECT_EQ(Youki_TakeEarly().get(), g_YoukiManager);
  g_YoukiManager = nullptr;
  rcv.Dispatch(40, "\x13" + ServerDay(14241));  // 28 December: no particles are made
  EXPECT_EQ(g_YoukiManager, nullptr);
  Youki_TakeEarly();
  ShopOpenForAccount = 0;
}

TEST_F(TitlesAndEventsTest, DatesShopsPasswordNamesAndCoins) {
  g_titleHookCalls = {};
  const TEventShellHooks saved = g_EventShellHooks;
  g_EventShellHooks.writeGamePar = [](int key, std::int32_t v) { g_titleHookCalls.gamePar.emplace_back(key, v); };
  g_EventShellHooks.coinAward = [](std::uint32_t n, int c) { g_titleHookCalls.coins.emplace_back(n, c); };
  g_EventShellHooks.shopPassword = [](int k, int v) { g_titleHookCalls.password.emplace_back(k, v); };
  g_TitleEventValues = {};
  TitleNotices notices;
  ScopedGlobal<TShortMsgForm> noticesScope{g_ShortMsgForm, &notices};
  Tk_YoukiManager particles;
  ScopedGlobal<Tk_YoukiManager> particlesScope{g_YoukiManager, &particles};
  Tk_NpcMessageForm rumours;
  ScopedGlobal<Tk_NpcMessageForm> rumoursScope{g_NpcMessageForm, &rumours};

  // 25 December 2008 (day 14238): the first date is written once; snow starts with its notice.
  rcv.Dispatch(40, "\x13" + ServerDay(14238));
  rcv.Dispatch(40, "\x13" + ServerDay(14239));
  EXPECT_EQ(g_titleHookCalls.gamePar, (std::vector<std::pair<int, std::int32_t>>{{1, 20081225}}));
  EXPECT_TRUE(particles.Running);
  EXPECT_EQ(notices.shown, std::vector<std::string>{std::string(titles_text::kSnowFalls) + "@10000"});
  rcv.Dispatch(40, "\x13" + ServerDay(14241));  // 28 December: the snow stops
  EXPECT_FALSE(particles.Running);
  notices.shown.clear();

  // The online time in hours and minutes, unless a slot machine asked for it quietly.
  rcv.Dispatch(40, std::string("\x05\x7B\x00\x00\x00", 5) + std::string(8, '\0') + std::string(1, '\0'));
  EXPECT_EQ(OnlineHours, 2);
  EXPECT_EQ(notices.shown, std::vector<std::string>{std::string(titles_text::kOnlineTime) + "\r2" + titles_text::kHours +
                                                    "3" + titles_text::kMinutes + "@5000"});
  SlotSilentRequest = true;
  rcv.Dispatch(40, std::string("\x05\x7B\x00\x00\x00", 5) + std::string(9, '\0'));
  EXPECT_EQ(notices.shown.size(), 1u);
  EXPECT_FALSE(SlotSilentRequest);

  // The password's word goes to the shell; the shops' refusals to the prompt line.
  rcv.Dispatch(40, std::string("\x1F\x02\x03", 3));
  EXPECT_EQ(g_titleHookCalls.password, (std::vector<std::pair<int, int>>{{2, 3}}));
  rcv.Dispatch(40, std::string("\x23\x03\x06", 3));
  EXPECT_EQ(Prompts().back(), titles_text::kNoMoneyServer);
  rcv.Dispatch(40, std::string("\x1E\x03\x01", 3));
  EXPECT_EQ(Prompts().back(), titles_text::kShop1);

  // The paid name change: the own name and balance; the announcement needs both names whole.
  rcv.Dispatch(40, std::string("\x22\x01\x64\x00\x00\x00\x03", 7) + "Neo");
  EXPECT_EQ(role.Name, "Neo");
  EXPECT_EQ(PrizePoints, 100);
  rcv.Dispatch(40, std::string("\x22\x02\x03", 3) + "Neo" + "\x03" + "Old");
  EXPECT_EQ(notices.shown.back(), std::string("[Old]") + titles_text::kRenamedTo + "<Neo>@2000");
  EXPECT_THROW(rcv.Dispatch(40, std::string("\x22\x02\x03", 3) + "Neo" + "\x05" + "Old"), ReadError);

  // The coin award is recorded for the own character; nothing for no coins.
  role.CharNo = 4242;
  rcv.Dispatch(40, std::string("\x23\x07\x00\x00\x00\x00", 6));
  rcv.Dispatch(40, std::string("\x23\x07\x05\x00\x00\x00", 6));
  EXPECT_EQ(g_titleHookCalls.coins, (std::vector<std::pair<std::uint32_t, int>>{{4242u, 1}}));
  EXPECT_EQ(Prompts().back(), std::string(titles_text::kCoinGot) + "5");
  g_EventShellHooks = saved;
}

}  // namespace
}  // namespace qel
