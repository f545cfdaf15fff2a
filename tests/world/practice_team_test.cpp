// A team made between two practice clients: the first founds it and picks the second, who is asked
// and says yes; both panels then hold both players. A villager asked joins at once.
#include <gtest/gtest.h>

#include <array>

#include "handlers/msg_rcv_ctrl.h"
#include "panels/running_form.h"
#include "support/practice_items.h"
#include "support/practice_world.h"
#include "ui/cursor.h"
#include "world/team.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace {

// One client's side: its own character, the other player on its map and its team panel.
struct TeamClient {
  TeamClient(std::uint32_t own, std::uint32_t other, const std::string& otherName) {
    w.role.CharNo = own;
    w.role.Alignment = 4;
    w.men.AddMan(own);
    Tcs_Man& man = *w.men.GetMan(w.men.AddMan(other));
    man.Name = otherName;
    man.NameClass = 4;
  }
  // What the server sent this client, through the dispatcher.
  void Deliver(PracticeWorld& world, int client) {
    for (const auto& [to, m] : world.TakeOutbox())
      if (to == client) rcv.Dispatch(m.code, m.payload);
  }
  WorldScope w;
  TSe_Team team;
  ScopedGlobal<TSe_Team> teamScope{g_Team, &team};
  Tk_RunningForm running;
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Twb_Cursor cursor;
  ScopedGlobal<Twb_Cursor> cursorScope{g_Cursor, &cursor};
  Tcs_MsgRcvCtrl rcv;
};

TEST(PracticeTeamTest, TwoClientsFormATeamAndAVillagerJoins) {
  PracticeWorld world;
  world.Join(1);
  world.Join(2);
  for (int c : {1, 2}) world.Receive(c, std::string("\x07\x04", 2), 1000);
  world.TakeOutbox();
  const std::uint32_t a = PracticeWorld::PlayerNumber(1), b = PracticeWorld::PlayerNumber(2);
  const std::string aName = world.FindPlayer(1)->name, bName = world.FindPlayer(2)->name;

  TeamClient first(a, b, bName);
  first.w.role.CreateTeam();
  for (const std::string& m : first.w.link.Take()) world.Receive(1, m, 2000);
  first.Deliver(world, 1);
  ASSERT_EQ(first.team.LeaderNo, static_cast<std::int32_t>(a));
  first.w.role.Recruit();
  first.cursor.FinishTarget(first.w.men.ManById(b));
  for (const std::string& m : first.w.link.Take()) EXPECT_EQ(world.Receive(1, m, 2100), aName + " invited " + std::to_string(b));
  std::vector<std::pair<int, WorldMessage>> out;
  {
    // The second client is asked and says yes; it joins the first one's team.
    TeamClient second(b, a, aName);
    second.Deliver(world, 2);
    ASSERT_EQ(second.running.QuestionCount(), 1);
    second.running.YesClick();
    for (const std::string& m : second.w.link.Take()) world.Receive(2, m, 2200);
    out = world.TakeOutbox();
    for (const auto& [to, m] : out)
      if (to == 2) second.rcv.Dispatch(m.code, m.payload);
    EXPECT_EQ(second.team.LeaderNo, static_cast<std::int32_t>(a));
    EXPECT_EQ(second.team.MemberCount, 2);
  }
  // The first client hears that the second joined.
  for (const auto& [to, m] : out)
    if (to == 1) first.rcv.Dispatch(m.code, m.payload);
  ASSERT_EQ(first.team.MemberCount, 2);
  EXPECT_EQ(first.team.Members[1]->Number, static_cast<std::int32_t>(b));
  EXPECT_EQ(first.team.Members[1]->Name, bName);
  EXPECT_EQ(world.Teams().TeamOf(b), (std::vector<std::uint32_t>{a, b}));

  // A villager picked by the leader joins at once.
  const PracticeWorld::Villager& v = world.Villagers()[0];
  first.w.men.GetMan(first.w.men.AddMan(v.number))->Name = v.name;
  first.w.role.Recruit();
  first.cursor.FinishTarget(first.w.men.ManById(v.number));
  for (const std::string& m : first.w.link.Take()) world.Receive(1, m, 2300);
  first.Deliver(world, 1);
  EXPECT_EQ(first.team.MemberCount, 3);
  EXPECT_EQ(first.team.Members[2]->Name, v.name);

  // A look changed while the second player stands on another map reaches his team panel.
  world.Receive(2, std::string("\x02\x07", 2) + "/ranch", 2400);
  ASSERT_NE(world.FindPlayer(2)->map, world.FindPlayer(1)->map);
  world.TakeOutbox();
  std::string change{19, 24, static_cast<char>(practice_item::kLooks & 0xFF), static_cast<char>(practice_item::kLooks >> 8), 0, 0, 0, 0};
  for (char part = 1; part <= 8; ++part) change.push_back(part);
  world.Receive(1, change, 2500);
  TeamClient second(b, a, aName);
  second.team.AddMember(static_cast<std::int32_t>(a), 1);
  second.Deliver(world, 2);
  const int member = second.team.IndexOfMember(static_cast<std::int32_t>(a));
  ASSERT_GE(member, 0);
  const std::array<std::uint8_t, 8> look{1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(second.team.Members[static_cast<std::size_t>(member)]->Look, look);
}

}  // namespace
}  // namespace qel::test
