// The practice world's social side as the client reads it: the calendar and the rumours reach the
// rumour log through the dispatcher, the friends' statuses reach the contact window, and the
// contact requests are answered.
#include <gtest/gtest.h>

#include <map>

#include "gamebase/game_calendar.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/contact_fixture.h"
#include "panels/npc_message_form.h"
#include "support/practice_world.h"

namespace qel::test {
namespace {

TEST(PracticeSocialTest, RumoursAndFriendStatusesReachTheWindowsAndRequestsAreAnswered) {
  ContactWorld w;
  Tk_NpcMessageForm log;
  ScopedGlobal<Tk_NpcMessageForm> logGuard{g_NpcMessageForm, &log};
  Tcs_MsgRcvCtrl rcv;
  PracticeWorld world;
  world.Join(1);
  world.TakeOutbox();
  world.Receive(1, std::string("\x07\x04", 2), 1000);
  const auto placed = world.TakeOutbox();
  std::vector<std::int32_t> codes;
  for (const auto& [client, m] : placed) {
    codes.push_back(m.code);
    if (m.code == world_code::kCalendar) rcv.Dispatch(m.code, m.payload);
    // The sworn list names the first villager.
    if (m.code == world_code::kSworn) {
      EXPECT_EQ(m.payload, std::string("\x08\x04", 2) + world.Villagers()[0].name);
    }
  }
  EXPECT_NE(std::find(codes.begin(), codes.end(), world_code::kSworn), codes.end());
  EXPECT_EQ(g_GameCalendar.Month, 3);

  // The first rumour comes a little after the map load and is told on the prompt line too.
  world.Step(1000 + PracticeSocial::kRumourDelay - 20);
  for (const auto& [client, m] : world.TakeOutbox()) EXPECT_NE(m.code, world_code::kSceneNotice);
  world.Step(1000 + PracticeSocial::kRumourDelay);
  for (const auto& [client, m] : world.TakeOutbox()) rcv.Dispatch(m.code, m.payload);
  ASSERT_FALSE(log.Lines.empty());
  EXPECT_EQ(log.Lines.front().substr(0, 4), "\xAB\xB0\xAA""F");
  EXPECT_EQ(w.LastPrompt(), "\xA6\xFC\xA5G\xA6\xB3\xACY\xBA\xD8\xACy\xA8\xA5\xB6\xC7\xA4J\xA6\xD5\xA4\xA4");
  g_GameCalendar = {};

  // The friends' statuses, asked by number, come back as records the contact window reads.
  const auto& villager = world.Villagers()[1];
  w.players.SetPlayer(villager.name, static_cast<std::int32_t>(villager.number));
  w.contacts.AddName(villager.name);
  w.contacts.QueryFriendStates();
  EXPECT_EQ(world.Receive(1, w.link.TakeOne(), 2000), "friend statuses: 1 sent");
  auto out = world.TakeOutbox();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].second.code, world_code::kFriendStates);
  std::string states = out[0].second.payload.substr(1);
  w.contacts.SetOnlineStates(states);
  EXPECT_GE(w.contacts.FriendStates[0], 1);

  // A typed friend is confirmed by name; an unknown name is not.
  EXPECT_EQ(world.Receive(1, std::string("\x16\x01\x04Nemo", 7), 2000), "friend Nemo: no such character");
  EXPECT_EQ(world.TakeOutbox()[0].second.payload, std::string("\x01\x02\x04Nemo", 7));
  // A villager accepts a sworn-brother invitation.
  EXPECT_EQ(world.Receive(1, "\x0D\x01" + Tcs_MsgSender::LongToStr(villager.number), 2000),
            "sworn invitation to " + std::to_string(villager.number) + ": accepted");
  EXPECT_EQ(world.TakeOutbox()[0].second.payload, "\x02" + Tcs_MsgSender::LongToStr(villager.number));
}

// The world's game clock runs on: eight quarters of a period each make the next double-hour, every
// player whose map is loaded hears each new date, and "/day" moves the day for everybody.
TEST(PracticeSocialTest, TheCalendarRunsOnAndEveryPlayerHearsIt) {
  Tcs_MsgRcvCtrl rcv;
  PracticeWorld world;
  for (int client : {1, 2}) {
    world.Join(client);
    world.Receive(client, std::string("\x07\x04", 2), 1000);
  }
  world.TakeOutbox();
  // How many calendars each player heard; player 1's reach the client.
  const auto heard = [&] {
    std::map<int, int> count;
    for (const auto& [client, m] : world.TakeOutbox())
      if (m.code == world_code::kCalendar) {
        ++count[client];
        if (client == 1) rcv.Dispatch(m.code, m.payload);
      }
    return count;
  };
  world.Step(1000 + PracticeSocial::kQuarterPeriod - 20);
  EXPECT_TRUE(heard().empty());
  world.Step(1000 + 8 * PracticeSocial::kQuarterPeriod);
  EXPECT_EQ(heard(), (std::map<int, int>{{1, 1}, {2, 1}}));
  EXPECT_EQ(g_GameCalendar.Month, 3);
  EXPECT_EQ(g_GameCalendar.Day, 12);
  EXPECT_EQ(g_GameCalendar.DoubleHour, 7);
  EXPECT_EQ(g_GameCalendar.Quarter, 1);
  world.Receive(2, std::string("\x02\x07", 2) + "/day 5", 1000 + 8 * PracticeSocial::kQuarterPeriod);
  EXPECT_EQ(heard(), (std::map<int, int>{{1, 1}, {2, 1}}));
  EXPECT_EQ(g_GameCalendar.Day, 5);
  EXPECT_EQ(g_GameCalendar.DoubleHour, 7);
  g_GameCalendar = {};
}

}  // namespace
}  // namespace qel::test
