// The demo's practice server with several clients at once: two game links on two of the demo
// list's addresses log in side by side, and every status client gets the lamps; then the practice
// world with scripted clients: what a player is sent after the login and the map load, its walk,
// its attacks on a monster to its death and return, the traveller's visit, and what the players
// see of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "common/byte_io.h"
#include "common/settings.h"
#include "net/commute.h"
#include "platform/tcp_socket.h"
#include "support/fake_clock.h"
#include "support/fake_game_server.h"
#include "support/login_demo.h"
#include "support/poll_until.h"
#include "support/practice_server.h"
#include "support/wire_player.h"

namespace qel {
namespace {

TEST(PracticeServer, TwoClientsLogInAtOnceAndEveryStatusClientGetsTheLamps) {
  test::FakeClock clock(1000);
  std::vector<std::string> log;
  test::PracticeServer server([&](const std::string& line) { log.push_back(line); });
  const auto addresses = server.Addresses();
  ASSERT_EQ(addresses, test::DemoServerAddresses());  // every loopback address can be had on Linux

  // Both connect before either logs in; the answers follow each one's own account.
  test::WirePlayer first(addresses[0], server.GamePort(), 12);
  test::WirePlayer second(addresses[1], server.GamePort(), 21);
  const auto pass = [&] {
    clock.Advance(20);
    ClientSocket::PollAll();
    first.Tick();
    second.Tick();
    server.Poll();
  };
  ASSERT_TRUE(test::PollUntil([&] { return first.answer >= 0 && second.answer >= 0; }, pass));
  EXPECT_EQ(first.answer, 2);   // the character exists
  EXPECT_EQ(second.answer, 1);  // no character yet
  EXPECT_EQ(server.ClientCount(), 2);
  for (const auto& line : log) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;

  // One client leaves; the other stays served.
  first.link.Disconnect();
  ASSERT_TRUE(test::PollUntil([&] { return server.ClientCount() == 1; }, pass));

  std::string statusA, statusB;
  TcpSocket a, b;
  a.OnRead = [&] { statusA += a.Receive(); };
  b.OnRead = [&] { statusB += b.Receive(); };
  a.Open("127.0.0.1", server.StatusPort());
  b.Open("127.0.0.1", server.StatusPort());
  const std::string lamps = test::FakeStatusServer::Packet({{"127.0.0.1", 1}, {"127.0.0.2", 2}, {"127.0.0.3", 3}});
  ASSERT_TRUE(test::PollUntil([&] { return statusA.size() >= lamps.size() && statusB.size() >= lamps.size(); }, pass));
  EXPECT_EQ(statusA, lamps);
  EXPECT_EQ(statusB, lamps);
}

// A server of the list that cannot be had (here no loopback address) is reported down, so its lamp
// stays dark instead of promising an answer.
TEST(PracticeServer, AServerThatCannotBeHadIsReportedDown) {
  test::PracticeServer server([](const std::string&) {}, {"127.0.0.1", "192.0.2.7", "127.0.0.3"});
  EXPECT_EQ(server.Addresses(), (std::vector<std::string>{"127.0.0.1", "127.0.0.3"}));
  std::string status;
  TcpSocket s;
  s.OnRead = [&] { status += s.Receive(); };
  s.Open("127.0.0.1", server.StatusPort());
  const std::string lamps = test::FakeStatusServer::Packet({{"127.0.0.1", 1}, {"192.0.2.7", 0}, {"127.0.0.3", 3}});
  ASSERT_TRUE(test::PollUntil([&] { return status.size() >= lamps.size(); }, [&] {
    ClientSocket::PollAll();
    server.Poll();
  }));
  EXPECT_EQ(status, lamps);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

using test::PracticeWorld;

// Little-endian fields of a payload for the tests.
std::string Words(std::initializer_list<std::uint16_t> words) {
  ByteWriter w;
  for (auto v : words) w.U16(v);
  return w.TakeString();
}

class PracticeWorldTest : public ::testing::Test {
 protected:
  // One pass of everything; the clock moves 20 ms.
  void Pass() {
    clock.Advance(20);
    ClientSocket::PollAll();
    for (auto* c : clients) c->Tick();
    server.Poll();
  }
  bool Until(const std::function<bool()>& done) { return test::PollUntil(done, [&] { Pass(); }); }
  // Runs the clock on by ms.
  void Run(std::uint32_t ms) {
    for (std::uint32_t t = 0; t < ms; t += 20) Pass();
  }
  // A client that logs in with the account and has its map loaded; the lists of the map load are
  // left in its messages.
  std::unique_ptr<test::WirePlayer> Enter(std::uint32_t account) {
    auto c = std::make_unique<test::WirePlayer>(server.Addresses()[0], server.GamePort(), account);
    clients.push_back(c.get());
    EXPECT_TRUE(Until([&] { return c->messages.size() >= 3; }));
    c->Send(7, 4);
    EXPECT_TRUE(Until([&] { return c->messages.size() >= 5; }));
    return c;
  }

  test::FakeClock clock{1000};
  std::vector<std::string> log;
  test::PracticeServer server{[&](const std::string& line) { log.push_back(line); }};
  std::vector<test::WirePlayer*> clients;
};

TEST_F(PracticeWorldTest, TheLoginBringsTheRecordAndTheMapThenTheMapLoadTheCharactersAndMonsters) {
  auto c = std::make_unique<test::WirePlayer>(server.Addresses()[0], server.GamePort(), 12);
  clients.push_back(c.get());
  ASSERT_TRUE(Until([&] { return c->messages.size() >= 3; }));
  EXPECT_EQ(c->answer, 2);
  const std::uint32_t own = PracticeWorld::PlayerNumber(1);
  // The whole record, then the map entry: map 140 at the record's point, facing 4.
  ASSERT_EQ(c->messages[0].first, 6);
  ASSERT_EQ(c->messages[0].second.size(), 1u + 1241u);
  ByteReader record(std::string_view(c->messages[0].second).substr(1));
  const std::uint16_t x = record.U16(), y = record.U16();
  EXPECT_EQ(record.U16(), 140);
  record.Skip(4);
  EXPECT_EQ(record.U32(), own);
  EXPECT_EQ(c->messages[1], (std::pair<std::int32_t, std::string>{14, "\x01" + Words({140, x, y}) + "\x04"}));
  // A warm aura on the own character (kind 4).
  EXPECT_EQ(c->messages[2], (std::pair<std::int32_t, std::string>{62, "\x01" + Words({static_cast<std::uint16_t>(own & 0xFFFF),
                                                                                     static_cast<std::uint16_t>(own >> 16), 4, 0})}));
  c->messages.clear();

  c->Send(7, 4);
  ASSERT_TRUE(Until([&] { return c->messages.size() >= 4; }));
  // The social side's calendar and sworn-brother list come with the lists, the bag's size, and the
  // trade side's money and starting pelts.
  EXPECT_EQ(c->Take(5, 0).size(), 1u);
  EXPECT_EQ(c->Take(22, 8).size(), 1u);
  EXPECT_EQ(c->Take(6, 11).size(), 1u);
  // The attributes: one of the record's, the maps' astronomy for the inquiry, and the fame,
  // imperial title and action points that founding a militia asks.
  EXPECT_EQ(c->Take(6, 4).size(), 5u);
  // The starting pelts, and the smith's two swords, fire stone, worn armour and repair box.
  EXPECT_EQ(c->Take(6, 9).size(), 6u);
  // The characters in view, then the smith at his anvil.
  const auto men = c->Take(6, 2);
  ASSERT_EQ(men.size(), 2u);
  ByteReader list(men[0]);
  EXPECT_EQ(list.U32(), own);  // the own character first, where the record put it
  EXPECT_EQ(list.U16(), x);
  EXPECT_EQ(list.U16(), y);
  const auto npcs = c->Take(50, 2);
  ASSERT_EQ(npcs.size(), 1u);
  const std::vector<PracticeWorld::Monster> monsters = PracticeWorld().Monsters();
  const auto inVillage = std::count_if(monsters.begin(), monsters.end(),
                                       [](const auto& m) { return m.map == test::DemoMapInfo::kMapNumber; });
  ASSERT_EQ(npcs[0].size(), static_cast<std::size_t>(inVillage) * 13);
  const auto& first = server.World().Monsters().front();
  EXPECT_EQ(npcs[0].substr(0, 6), Words({first.key, static_cast<std::uint16_t>(first.at.x), static_cast<std::uint16_t>(first.at.y)}));
  // The practice militias' banner versions, then the compare.
  EXPECT_EQ(c->Take(42, 1).size(), 1u);
  EXPECT_EQ(c->Take(42, 4).size(), 1u);
  // The cities the practice militias hold.
  EXPECT_EQ(c->Take(12, 64).size(), 1u);
  // The event NPCs follow, each with table record 0.
  const auto events = c->Take(50, 3);
  ASSERT_EQ(events.size(), 1u);
  const test::PracticeEvents::Npc& head = test::PracticeEvents::Npcs().front();
  EXPECT_EQ(events[0].substr(0, 8), Words({head.key, static_cast<std::uint16_t>(head.x), static_cast<std::uint16_t>(head.y), 0}));
  // Who is online (the villagers and the player), for the chat, and the items of the practice bag.
  ASSERT_TRUE(Until([&] { return c->messages.size() >= 10; }));
  EXPECT_EQ(c->Take(6, 3).size(), 1u);
  // The practice items (the appearance item and the snowballs among them), the money-house and post
  // tokens, the world map, the inquiry glass and the bookmark charm in the bag with its empty
  // bookmarks, and what lies on the ground.
  EXPECT_EQ(c->Take(6, 13).size(), 15u);
  EXPECT_EQ(c->Take(20, 35).size(), 1u);
  EXPECT_EQ(c->Take(20, 8).size(), 1u);
  // The general loitering in the village.
  EXPECT_EQ(c->Take(74, 16).size(), 1u);
  // The pony's record.
  EXPECT_EQ(c->Take(35, 3).size(), 1u);
  // What the world's timers send meanwhile: the steed brought, the traveller's arrival and walk,
  // the chat window's auction ticker.
  c->Take(75, 1);
  c->Take(6, 2);
  c->Take(7, 1);
  c->Take(11, 19);
  EXPECT_TRUE(c->messages.empty());
  EXPECT_NE(std::find(log.begin(), log.end(), "[verbose] client 1: received category 7 sub-code 4, 2 bytes: map loaded: the characters and monsters in view sent"), log.end());
}

TEST_F(PracticeWorldTest, TheOwnWalkIsTakenInOrderAndAJumpIsAnsweredWithAStop) {
  auto c = Enter(12);
  const PracticeWorld::Player* p = server.World().FindPlayer(1);
  ASSERT_NE(p, nullptr);
  const auto start = p->at;
  const std::uint16_t x = static_cast<std::uint16_t>(start.x + 40), y = static_cast<std::uint16_t>(start.y);
  c->Send(4, 1, Words({x, y}) + "\x01\x07");
  c->Send(4, 2, Words({x, y}) + "\x08");
  c->Send(4, 2, Words({static_cast<std::uint16_t>(x + 900), y}) + "\x09");  // far beyond one step
  ASSERT_TRUE(Until([&] { return p->walks.size() == 3 && !c->Take(7, 5).empty(); }));
  EXPECT_EQ(p->walks[0].sub, 1);
  EXPECT_EQ(p->walks[0].mode, 1);
  EXPECT_EQ(p->walks[1].sub, 2);
  EXPECT_EQ(p->at, (PracticeWorld::Point{x, y}));  // the refused point moved nothing
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "[verbose] client 1: received category 4 sub-code 1, 8 bytes: move toward (" + std::to_string(x) + ", " +
                          std::to_string(y) + ")"),
            log.end());
}

TEST_F(PracticeWorldTest, AttacksHitAMonsterUntilItDiesAndItComesBackAtHome) {
  auto c = Enter(12);
  ASSERT_TRUE(Until([&] { return !c->Take(50, 3).empty(); }));  // the event NPCs of the map
  const auto monster = [&] { return server.World().Monsters().front(); };
  const std::uint16_t key = monster().key;
  std::uint32_t hp = monster().maxHp;
  int attacks = 0;
  while (c->Take(55, 1).empty() && attacks < 60) {
    // Stand beside the monster wherever it wandered, then strike.
    const auto at = monster().at;
    c->Send(4, 2, Words({static_cast<std::uint16_t>(at.x - 40), static_cast<std::uint16_t>(at.y)}) + "\x05");
    c->Send(6, 2, Words({key, 0}) + "\x04");
    ++attacks;
    const std::size_t before = c->messages.size();
    ASSERT_TRUE(Until([&] { return c->messages.size() > before; }));
    for (const std::string& hit : c->Take(8, 2)) {
      ByteReader r(hit);
      EXPECT_EQ(r.U16(), key);
      const std::uint16_t damage = r.U16();
      EXPECT_EQ(r.U32(), hp - damage);
      hp -= damage;
      EXPECT_EQ(r.U32(), monster().maxHp);
      EXPECT_EQ(r.U8(), 1);
      EXPECT_EQ(r.U32(), PracticeWorld::PlayerNumber(1));
    }
    for (const std::string& miss : c->Take(8, 10)) EXPECT_EQ(miss, Words({key}));
    c->Take(51, 3);  // the monsters wander meanwhile
  }
  EXPECT_EQ(hp, 0u);
  EXPECT_FALSE(monster().alive);
  // An attack on the dead monster changes nothing; it comes back whole at home after a while.
  c->Send(6, 2, Words({key, 0}) + "\x04");
  std::vector<std::string> back;
  ASSERT_TRUE(Until([&] {
    for (std::string& m : c->Take(50, 3)) back.push_back(std::move(m));
    return !back.empty();
  }));
  EXPECT_TRUE(c->Take(8, 2).empty());
  EXPECT_EQ(back[0], Words({key, static_cast<std::uint16_t>(monster().home.x), static_cast<std::uint16_t>(monster().home.y),
                            monster().record}));
  EXPECT_TRUE(monster().alive);
  EXPECT_EQ(monster().hp, monster().maxHp);
}

TEST_F(PracticeWorldTest, TheLoiteringGeneralJoinsAPlayerNearHimAndFightsBesideHim) {
  using test::PracticeGenerals;
  auto c = Enter(12);
  auto other = Enter(13);
  ASSERT_TRUE(Until([&] { return !c->Take(50, 3).empty(); }));
  const PracticeWorld::Player* p = server.World().FindPlayer(1);
  const auto id = PracticeGenerals::kGeneralId;
  // Too far, then beside him: he leaves the village for everybody and joins the player.
  const auto stand = [&](std::int32_t dx) {
    c->Send(4, 2,
            Words({static_cast<std::uint16_t>(PracticeGenerals::kLoiterX + dx), static_cast<std::uint16_t>(PracticeGenerals::kLoiterY)}) +
                "\x05");
  };
  stand(-350);
  c->Send(72, 9, Words({id}));
  ASSERT_TRUE(Until([&] {
    return std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.find("too far away") != std::string::npos; });
  }));
  stand(-50);
  c->Send(72, 9, Words({id}));
  ASSERT_TRUE(Until([&] { return server.World().Generals().GeneralOf(1) == id; }));
  ASSERT_TRUE(Until([&] { return !c->Take(74, 3).empty(); }));
  ASSERT_TRUE(Until([&] { return !other->Take(74, 2).empty(); }));
  EXPECT_FALSE(server.World().Generals().Loitering());
  // His plain attack strikes the monster on by itself until it dies.
  const auto monster = [&] { return server.World().Monsters().front(); };
  const std::uint16_t key = monster().key;
  c->Send(6, 7, Words({id, static_cast<std::uint16_t>(p->at.x), static_cast<std::uint16_t>(p->at.y), key}));
  int hits = 0;
  ASSERT_TRUE(Until([&] {
    for (const std::string& hit : c->Take(8, 2)) {
      EXPECT_EQ(std::uint8_t(hit[12]), 5);  // told as the general's blow
      ++hits;
    }
    return !monster().alive;
  }));
  EXPECT_GT(hits, 1);
  // Saying "/farewell" sends him away, told to everyone in view; he loiters again and joins anew.
  c->Send(2, 1, std::string(4, '\0') + "/farewell");
  const std::string farewell = Words({static_cast<std::uint16_t>(p->number & 0xFFFF), static_cast<std::uint16_t>(p->number >> 16), id});
  std::vector<std::string> toOwn;
  bool toOther = false;
  ASSERT_TRUE(Until([&] {
    for (std::string& m : c->Take(55, 3)) toOwn.push_back(std::move(m));
    toOther |= !other->Take(55, 3).empty();
    return toOther && !toOwn.empty();
  }));
  EXPECT_EQ(toOwn, std::vector<std::string>{farewell});
  EXPECT_TRUE(server.World().Generals().Loitering());
  EXPECT_EQ(server.World().Generals().GeneralOf(1), 0);
  c->Send(72, 9, Words({id}));
  ASSERT_TRUE(Until([&] { return server.World().Generals().GeneralOf(1) == id; }));
  // The player leaves: the general goes back to the village.
  clients.erase(std::find(clients.begin(), clients.end(), c.get()));
  c.reset();
  ASSERT_TRUE(Until([&] { return server.World().Generals().Loitering(); }));
}

// One attack: the player strikes on by itself, the monster chases it and strikes back with hits
// and misses that never take the last hit point; walking off ends the player's strikes, and led
// far from home the monster gives up and goes back.
TEST_F(PracticeWorldTest, AnAttackedMonsterChasesStrikesBackAndGivesUpFarFromHome) {
  auto c = Enter(12);
  const std::uint32_t own = PracticeWorld::PlayerNumber(1);
  const auto monster = [&] { return server.World().Monsters()[1]; };  // the wolf: 70 hit points
  const std::uint16_t key = monster().key;
  const auto here = monster().at;
  c->Send(4, 2, Words({static_cast<std::uint16_t>(here.x - 40), static_cast<std::uint16_t>(here.y)}) + "\x05");
  c->Send(6, 2, Words({key, 0}) + "\x04");
  ASSERT_TRUE(Until([&] { return !c->Take(51, 1).empty(); }));
  int blows = 0, struck = 0;
  ASSERT_TRUE(Until([&] {
    blows += static_cast<int>(c->Take(8, 2).size() + c->Take(8, 10).size());
    for (const std::string& a : c->Take(8, 5)) EXPECT_EQ(a.substr(0, 6), Words({key, static_cast<std::uint16_t>(own & 0xFFFF), static_cast<std::uint16_t>(own >> 16)}));
    for (const std::string& hit : c->Take(8, 1)) {
      ByteReader r(hit);
      EXPECT_EQ(r.U32(), own);
      const std::uint16_t damage = r.U16(), hp = r.U16();
      EXPECT_GT(damage, 0);
      EXPECT_GE(hp, 1);
      EXPECT_EQ(hp, server.World().FindPlayer(1)->hp);
      EXPECT_EQ(r.U16(), PracticeWorld::kPlayerHp);
      EXPECT_EQ(r.U8(), 2);
      EXPECT_EQ(r.U16(), key);
      ++struck;
    }
    struck += static_cast<int>(c->Take(8, 9).size());
    return blows >= 3 && struck >= 2;
  }));
  // Walking off ends the player's strikes; the monster follows.
  auto walk = [&](std::int32_t x) {
    const auto y = static_cast<std::uint16_t>(here.y);
    c->Send(4, 1, Words({static_cast<std::uint16_t>(x), y}) + "\x01\x07");
    c->Send(4, 2, Words({static_cast<std::uint16_t>(x), y}) + "\x08");
  };
  walk(here.x - 400);
  Run(100);
  c->Take(8, 2);
  c->Take(8, 10);
  Run(4000);
  EXPECT_TRUE(c->Take(8, 2).empty());
  EXPECT_NE(monster().at, here);
  walk(here.x - 800);
  walk(here.x - 1100);
  const std::string home = Words({key, static_cast<std::uint16_t>(monster().home.x), static_cast<std::uint16_t>(monster().home.y)});
  bool gaveUp = false, wentHome = false;
  ASSERT_TRUE(Until([&] {
    for (const std::string& m : c->Take(51, 2)) gaveUp |= m == Words({key, static_cast<std::uint16_t>(own & 0xFFFF), static_cast<std::uint16_t>(own >> 16)});
    for (const std::string& m : c->Take(51, 3)) wentHome |= m == home;
    return gaveUp && wentHome;
  }));
  EXPECT_EQ(monster().target, 0);
}

TEST_F(PracticeWorldTest, TheTravellerComesWalksAndGoes) {
  auto c = Enter(12);
  const std::uint32_t visitor = PracticeWorld::VisitorNumber(PracticeWorld::PlayerNumber(1));
  std::vector<std::string> seen;  // appear, walks, leave, in order
  const auto collect = [&] {
    for (const auto& [code, payload] : c->messages) {
      if (payload.size() < 5) continue;
      ByteReader r(std::string_view(payload).substr(1));
      if (r.U32() != visitor) continue;
      seen.push_back(std::to_string(code) + "/" + std::to_string(static_cast<std::uint8_t>(payload[0])));
    }
    c->messages.clear();
  };
  Run(PracticeWorld::kVisitDelay - 200);
  collect();
  EXPECT_TRUE(seen.empty());
  Run(10000);
  collect();
  EXPECT_EQ(seen, (std::vector<std::string>{"6/2", "7/1", "7/1", "7/1", "6/5"}));
}

TEST_F(PracticeWorldTest, PlayersSeeEachOthersWalkAndDeparture) {
  auto a = Enter(12);
  auto b = Enter(22);
  const std::uint32_t aNo = PracticeWorld::PlayerNumber(1), bNo = PracticeWorld::PlayerNumber(2);
  // b's list shows a; a is told that b came.
  const auto bList = b->Take(6, 2);
  ASSERT_FALSE(bList.empty());
  EXPECT_NE(bList[0].find(std::string(reinterpret_cast<const char*>(&aNo), 4)), std::string::npos);
  ASSERT_TRUE(Until([&] { return !a->Take(6, 2).empty(); }));
  const auto at = server.World().FindPlayer(1)->at;
  a->Send(4, 1, Words({static_cast<std::uint16_t>(at.x + 32), static_cast<std::uint16_t>(at.y)}) + std::string("\x01\x00", 2));
  ASSERT_TRUE(Until([&] {
    for (const std::string& walk : b->Take(7, 1))
      if (ByteReader(walk).U32() == aNo) return true;
    return false;
  }));
  b->link.Disconnect();
  clients.pop_back();
  ASSERT_TRUE(Until([&] {
    for (const std::string& gone : a->Take(6, 6))
      if (ByteReader(gone).U32() == bNo) return true;
    return false;
  }));
  EXPECT_EQ(server.World().FindPlayer(2), nullptr);
}

}  // namespace
}  // namespace qel
