// The small world messages from byte fixtures: emotes told from each perspective with their
// blacklist and missing actors, the weather and earthquake messages reaching the weather, carried
// light, and the cities' red-name rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "events/show_delate_form.h"
#include "gamebase/city_names.h"
#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "nation/nation_tables.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/weather_access.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "support/chat_log.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "nation/tax_form.h"
#include "support/prompt_lines.h"
#include "ui/short_msg_form.h"
#include "world/man_own.h"
#include "world/world_fixture.h"

namespace qel {
namespace emote_weather_test {

using test::Msg;

constexpr std::uint32_t kOwn = 2000, kBo = 3001;

std::string Long32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

std::string Emote(int code, int kind, std::uint32_t actor, std::uint32_t target) {
  return Msg({code, kind}) + Long32(actor) + Long32(target);
}

class RecordingBox : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int durationMs, bool) override {
    shown.push_back(text + "@" + std::to_string(durationMs));
  }
  std::vector<std::string> shown;
};

class RecordingWeather : public TWeatherAccess {
 public:
  bool MapLoaded() const override { return loaded; }
  bool ShowsWeather() const override { return shows; }
  void SetServerWeather(int kind) override { log.push_back("server " + std::to_string(kind)); }
  void ApplyKind(int kind, int severity) override {
    log.push_back("kind " + std::to_string(kind) + "/" + std::to_string(severity));
  }
  void StartShake(bool, int holdMs, int amplitude) override {
    log.push_back("shake " + std::to_string(holdMs) + "/" + std::to_string(amplitude));
  }
  void WeatherArrived() override { log.push_back("arrived"); }
  bool loaded = true;
  bool shows = true;
  std::vector<std::string> log;
};

class SmallWorldMessages : public ::testing::Test {
 public:
  SmallWorldMessages() {
    w.role.CharNo = kOwn;
    w.role.Name = "Me";
    w.role.MapNo = 101;
    Tcs_Man& me = *w.men.GetMan(w.men.AddMan(kOwn));
    me.Name = "Me";
    me.PetName = "Wolf";
    Tcs_Man& bo = *w.men.GetMan(w.men.AddMan(kBo));
    bo.Name = "Bo";
    previous_ = g_WeatherAccess.Install(&weather);
  }
  ~SmallWorldMessages() override { g_WeatherAccess.Install(previous_); }
  std::vector<std::string> Chat(const std::string& payload, int code = 13) {
    chat.ClearLog();
    rcv.Dispatch(code, payload);
    std::vector<std::string> texts;
    for (const test::ChatEntry& e : test::ChatLog(chat)) texts.push_back(e.text);
    return texts;
  }

  test::HeadlessUi ui;
  test::WorldScope w;
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  RecordingBox box;
  test::ScopedGlobal<TShortMsgForm> boxScope{g_ShortMsgForm, &box};
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  Tk_STalkForm2 chat;
  test::ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  RecordingWeather weather;
  Tcs_MsgRcvCtrl rcv;

 private:
  TWeatherAccess* previous_ = nullptr;
};

TEST_F(SmallWorldMessages, EmotesAreToldFromEachPerspective) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string payload;
    Lines lines;
  };
  const Case cases[] = {
      {Emote(1, 1, kOwn, 0), {"\xA7" "A\xB2\xDB\xB1o\xBE\xE3\xAD\xD3\xC1y\xAC\xF5\xA9N\xA9N\xAA\xBA"}},  // 你羞得整個臉紅咚咚的
      {Emote(1, 1, kOwn, kBo),  // 你偷偷地瞄了Bo一眼，立刻害羞的低下頭
       {"\xA7" "A\xB0\xBD\xB0\xBD\xA6" "a\xBA\xCB\xA4" "FBo\xA4@\xB2\xB4\xA1" "A\xA5\xDF\xA8\xE8\xAE`\xB2\xDB\xAA\xBA\xA7" "C\xA4U\xC0Y"}},
      {Emote(51, 1, kBo, kOwn), {"Bo\xAB" "D\xB1`\xA5\xCE\xA4O\xAC\xB0\xA7" "A\xB9\xAA\xB4x"}},  // Bo非常用力為你鼓掌
      // The pet kind: the own character to itself is state 1, another to the own number state 4.
      {Emote(4, 4, kOwn, kOwn), {"\xA7" "A\xB9\xEF\xB5\xDBWolf\xBF\xB3\xBE\xC4"}},  // 你對著Wolf興奮
      {Emote(4, 4, kBo, kOwn), {"Bo\xB9\xEF\xB5\xDBWolf\xBF\xB3\xBE\xC4"}},  // Bo對著Wolf興奮
      // An actor not on the map, and codes outside the groups, show nothing.
      {Emote(1, 1, 4444, 0), {}},
      {Emote(20, 1, kBo, 0), {}},
      {Emote(200, 1, kBo, 0), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Chat(c.payload), c.lines) << static_cast<int>(c.payload[0]);
  EXPECT_EQ(w.men.ManById(kBo)->EmotionCode, "chnl250");
  // A blacklisted actor: not even the picture changes.
  ContactTables::SetName(sets, kContactBlacklist, 3, "Bo");
  EXPECT_TRUE(Chat(Emote(2, 1, kBo, 0)).empty());
  EXPECT_EQ(w.men.ManById(kBo)->EmotionCode, "chnl250");
  // Short payloads end the message.
  EXPECT_THROW(rcv.Dispatch(13, Msg({1, 1, 0, 0})), std::exception);
}

TEST_F(SmallWorldMessages, WeatherAndEarthquakesReachTheWeather) {
  struct Case {
    std::string payload;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {Msg({1, 4, 2}), {"shake 5000/30", "arrived"}},
      {Msg({1, 4, 5}), {"arrived"}},  // no shake, but the sound, music and notice
      {Msg({1, 5, 2}), {"kind 5/2", "arrived"}},
      {Msg({2, 3}), {"server 3", "arrived"}},
      {Msg({7}), {"arrived"}},
  };
  for (const Case& c : cases) {
    weather.log.clear();
    rcv.Dispatch(39, c.payload);
    EXPECT_EQ(weather.log, c.log);
  }
  EXPECT_TRUE(test::ChatLog(chat).back().text.ends_with("\xB3o\xAD\xD3\xAB\xB0\xA6\xC0\xB5o\xA5\xCD\xA6" "a\xBE_"));  // 這個城池發生地震
  // A map without weather ends sub-codes 1 and 2 before the arrival.
  weather.log.clear();
  weather.shows = false;
  rcv.Dispatch(39, Msg({2, 1}));
  rcv.Dispatch(39, Msg({1, 5, 1}));
  EXPECT_TRUE(weather.log.empty());
  // Maps 4607 and x25..x30 ignore the weather.
  weather.shows = true;
  for (int map : {4607, 4627, 125}) {
    w.role.MapNo = static_cast<std::uint16_t>(map);
    rcv.Dispatch(39, Msg({2, 1}));
  }
  EXPECT_TRUE(weather.log.empty());
  w.role.MapNo = 101;
  EXPECT_THROW(rcv.Dispatch(39, ""), RangeError);
}

// The city's taxes as the tax window keeps them are what every city fee adds: the inn's rest, the
// workshop's day and the repair counter. A changed tax reaches them too; a number outside 1..31 or
// a negative value is refused and changes nothing; the revenue view leaves the fees alone.
TEST_F(SmallWorldMessages, TheTaxWindowsTaxesReachEveryCityFee) {
  Ti_TaxForm taxForm;
  test::ScopedGlobal<Ti_TaxForm> taxScope{g_TaxForm, &taxForm};
  Tk_ManOwn own;
  w.role.Hp = w.role.MaxHp = w.role.Mp = w.role.MaxMp = w.role.Sp = w.role.MaxSp = 100;
  w.role.Drink = 100;
  auto tax = [](int number, std::uint32_t value) { return Msg({number}) + Long32(value); };
  rcv.Dispatch(12, Msg({62}) + tax(1, 4) + tax(3, 25) + tax(20, 40));
  EXPECT_EQ(own.GetInnFee(0), "45");  // 20 + the rest tax
  prompt.Lines.clear();
  rcv.Dispatch(9, Msg({21, 1}));
  const std::string dayFee = "\xA6\xA9\xB0\xA3\xA4@\xA4\xD1\xAA\xBA\xA8\xCF\xA5\xCE\xB6O" "640 \xA8\xE2";  // 扣除一天的使用費640 兩
  EXPECT_EQ(test::TakePromptLines(prompt), std::vector<std::string>{dayFee});
  // The repair counter: fee byte 3 + the repair tax 4, a single digit after a space.
  rcv.Dispatch(21, Msg({7}) + Msg({0xE9, 0x03, 0, 0, 0, 0}) + Long32(500) + Msg({3}));
  const std::vector<std::string> lines = test::TakePromptLines(prompt);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], std::string("\xA6\xA9\xB0\xA3\xA5\xBB\xAB\xB0\xA6\xC0\xAD\xD7\xB2z\xA4\xE2\xC4\xF2\xB6O") + " 7 \xA8\xE2");
  rcv.Dispatch(12, Msg({63}) + tax(3, 30));
  EXPECT_EQ(own.GetInnFee(0), "50");
  for (const std::string& refused : {Msg({63}) + tax(0, 1), Msg({63}) + tax(32, 1), Msg({63}) + tax(3, 0xFFFFFFFF)})
    EXPECT_THROW(rcv.Dispatch(12, refused), RangeError);
  rcv.Dispatch(12, Msg({72, 0}) + Long32(9000) + Long32(9000) + Long32(9000));
  EXPECT_EQ(own.GetInnFee(0), "50");
  TaxValues.fill(0);
}

TEST_F(SmallWorldMessages, LightAndRedNameRules) {
  Tcs_Man& bo = *w.men.ManById(kBo);
  rcv.Dispatch(47, Msg({1}) + Long32(kBo) + Msg({4}));
  EXPECT_EQ(bo.LightKind, 4);
  rcv.Dispatch(47, Msg({3}) + Long32(kBo));
  EXPECT_EQ(bo.LightKind, 3);
  bo.LightKind = 1;
  rcv.Dispatch(47, Msg({3}) + Long32(kBo));
  EXPECT_EQ(bo.LightKind, 1);
  w.men.ManById(kOwn)->LightKind = 3;
  rcv.Dispatch(47, Msg({2}) + Long32(kOwn));
  EXPECT_EQ(w.men.ManById(kOwn)->LightKind, 0);
  EXPECT_EQ(prompt.Lines.back().Text.substr(0, prompt.Lines.back().Length), "\xA5\xFA\xB7\xBD\xBA\xB6\xB7\xC0");  // 光源熄滅
  EXPECT_THROW(rcv.Dispatch(47, Msg({1, 1, 2})), std::exception);

  CityLawFlags = {};
  EXPECT_THROW(rcv.Dispatch(106, Msg({1, 9, 3, 1, 60, 1, 0, 1, 4, 1})), RangeError);
  EXPECT_EQ(CityLawFlags[3], 1);
  EXPECT_EQ(CityLawFlags[4], 0);  // after city 0 nothing more is read
  rcv.Dispatch(106, Msg({2, 1, 3}));
  EXPECT_EQ(box.shown, std::vector<std::string>{"\xC1\xAA\xAB\xB0\xB8T\xA4\xEE\xAC\xF5\xA4H\xB6i\xAB\xB0,\xA8\xC3\xB1N\xB1z\xB0" "e\xA6\xDC\xB3\\\xA9\xF7@0"});  // 薊城禁止紅人進城,並將您送至許昌
  EXPECT_THROW(rcv.Dispatch(106, Msg({2, 1, 44})), RangeError);
  CityLawFlags = {};
}

TEST_F(SmallWorldMessages, WorkTallyAndCampaignValues) {
  Tk_ManOwn own;
  test::ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &own};
  for (std::uint32_t n = 1; n <= 11; ++n) rcv.Dispatch(49, Msg({1}) + Long32(1000 + n));
  rcv.Dispatch(49, Msg({2}) + Long32(5));  // only a first byte of 1 names a number
  ASSERT_EQ(own.RecentNumbers.size(), 10u);
  EXPECT_EQ(own.RecentNumbers.front(), "1002");
  EXPECT_EQ(own.RecentNumbers.back(), "1011");

  rcv.Dispatch(61, Msg({1}) + Long32(500) + Long32(700) + Msg({0x2C, 0x01}));
  EXPECT_EQ(w.role.CoalitionStrength(), 500);
  EXPECT_EQ(w.role.RebelStrength(), 700);
  EXPECT_EQ(w.role.CampaignMerit(), 300);
  rcv.Dispatch(61, Msg({1}) + Long32(510) + Long32(710) + Msg({0, 0}));  // merit 0 keeps the merit
  EXPECT_EQ(w.role.CampaignMerit(), 300);
  rcv.Dispatch(61, Msg({2}) + Long32(520) + Long32(720));
  EXPECT_EQ(w.role.CoalitionStrength(), 520);
  EXPECT_EQ(w.role.CampaignMerit(), 300);
  EXPECT_THROW(rcv.Dispatch(61, Msg({1}) + Long32(1) + Long32(2) + Msg({5})), RangeError);
  EXPECT_THROW(rcv.Dispatch(61, Msg({2}) + Long32(1) + Msg({2, 0})), RangeError);
  EXPECT_EQ(w.role.CoalitionStrength(), 520);
}

TEST_F(SmallWorldMessages, TheScoreboardIsMadeByItsScoresAndRewards) {
  test::ItemTableScope items({{.id = 700, .name = "Pill"}, {.id = 701, .name = "Sword"}});
  const char* kLost = "\xBE\xD4\xB1\xD1";     // 戰敗
  const char* kWon = "\xBE\xD4\xB3\xD3";      // 戰勝
  const char* kPoints = "\xA4\xC0";            // 分
  w.role.SetOwnValues(120, 120, 40);
  w.role.OwnEventSide = 1;
  const auto pair = [](const std::string& name, int v) { return Msg({static_cast<int>(name.size())}) + name + Msg({v, 0}); };
  // Three pairs only: the fourth keeps what it had.
  rcv.Dispatch(61, Msg({3}) + pair("Fa", 3) + pair("Mi", 4) + pair("Co", 90) + Msg({5, 'R'}));
  ASSERT_NE(g_ShowDelateForm, nullptr);
  Tk_ShowDelateForm& board = *g_ShowDelateForm;
  EXPECT_TRUE(board.Visible);
  EXPECT_EQ(board.RewardFlag, 2);
  EXPECT_EQ(board.Pairs[Tk_ShowDelateForm::kCourtChampion].Name, "Co");
  EXPECT_EQ(board.Pairs[Tk_ShowDelateForm::kRebelChampion].Name, "");
  // Even strengths: both sides lost, and so did the own merit (blue for the court side); the
  // verdict stands at byte 46 of the 60-byte line.
  std::vector<Tk_ShowDelateForm::Line> lines = board.PageLines();
  ASSERT_EQ(lines.size(), 3u);
  const std::vector<std::pair<int, int>> places = {{45, 0xF800}, {70, 31}, {110, 31}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].Text.size(), 60u);
    EXPECT_EQ(lines[i].Text.find(kLost), 45u) << i;
    EXPECT_NE(lines[i].Text.find(kPoints), std::string::npos) << i;
    EXPECT_EQ(std::make_pair(lines[i].Y, static_cast<int>(lines[i].Colour)), places[i]) << i;
  }

  // Rewards: ten bytes give two items; an empty list shows none.
  rcv.Dispatch(61, Msg({4, 0xBC, 0x02, 3, 0, 0xBD, 0x02, 1, 0, 9, 9}));
  ASSERT_EQ(board.Items.size(), 2u);
  EXPECT_EQ(board.Items[1].Name, "Sword");
  const Tk_ShowDelateForm::Line first = board.PageLines()[3];
  EXPECT_EQ(first.Text.substr(0, 4), "Pill");
  EXPECT_EQ(first.Text.substr(15, 1), "*");
  EXPECT_EQ(first.Text.substr(24, 1), "3");
  EXPECT_EQ(first.Y, 240);
  rcv.Dispatch(61, Msg({4}));
  EXPECT_EQ(board.PageLines().size(), 3u);

  // The rebels ahead on the second page; another side gets no reward.
  w.role.OwnValues[1] = 130;  // the rebels' strength
  w.role.OwnEventSide = 3;
  rcv.Dispatch(61, Msg({3}));
  EXPECT_EQ(board.RewardFlag, 3);
  board.TogglePage();
  lines = board.PageLines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].Text.find(kWon), 39u);  // at byte 40
  EXPECT_NE(lines[2].Text.find("Co"), std::string::npos);
  EXPECT_EQ(lines[2].Text.substr(39, 8), std::string("\xB1\x6F\xA4\xC0: 90"));  // 得分: 90
  EXPECT_EQ(lines[6].Y, 400);
  board.Close();
  EXPECT_EQ(g_ShowDelateForm, nullptr);
  ShowDelate_Free();
}

}  // namespace emote_weather_test
}  // namespace qel
