// The practice world's messages as the world model reads them: the own record, the appear list of
// the map load (the own entry first), the stop that answers a refused walk, the stop that ends the
// own strike, the characters of the accounts and the experience and level of their kills.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define QEL_HEAP_COUNT_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_HEAP_COUNT_FROM_SANITIZER 1
#endif
#endif
#ifndef QEL_HEAP_COUNT_FROM_SANITIZER
#define QEL_HEAP_COUNT_FROM_SANITIZER 0
#endif
#if QEL_HEAP_COUNT_FROM_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

#include "events/show_delate_form.h"
#include "gamebase/city_taxes.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/net_message.h"
#include "panels/stalk_form2.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "support/chat_log.h"
#include "support/practice_bookmarks.h"
#include "support/practice_records.h"
#include "support/practice_folk.h"
#include "support/practice_pets.h"
#include "support/practice_world.h"
#include "support/world_wire.h"
#include "ui/menu_handler.h"
#include "world/man_own.h"
#include "world/world_fixture.h"
#include "world/world_stage.h"

namespace qel {
namespace {

class PracticeMessagesTest : public ::testing::Test {
 protected:
  PracticeMessagesTest() {
    World_MapEntry = [this](std::uint16_t map) { entered.push_back(map); };
  }
  ~PracticeMessagesTest() override { World_MapEntry = nullptr; }
  // Every message of the world's outbox for client 1, through the dispatcher.
  void Deliver() {
    for (auto& [client, m] : world.TakeOutbox())
      if (client == 1) rcv.Dispatch(m.code, m.payload);
  }

  test::WorldScope w;
  Tcs_MsgRcvCtrl rcv;
  test::PracticeWorld world;
  std::vector<std::uint16_t> entered;
};

TEST_F(PracticeMessagesTest, RecordAndAppearListFillTheWorldModel) {
  world.Join(1);
  auto out = world.TakeOutbox();
  ASSERT_EQ(out.size(), 3u);  // the record, the map entry and the own aura
  rcv.Dispatch(out[0].second.code, out[0].second.payload);  // the record; the map entry's reader is the handlers' own
  const test::PracticeWorld::Player& p = *world.FindPlayer(1);
  EXPECT_EQ(w.role.CharNo, p.number);
  EXPECT_EQ(w.role.Name, p.name);
  EXPECT_EQ(w.role.MapNo, 140);
  EXPECT_EQ((TRolePoint{w.role.PosX, w.role.PosY}), (TRolePoint{p.at.x, p.at.y}));
  EXPECT_EQ(w.role.MaxHp, 120);
  EXPECT_EQ(w.role.Speed, 8);
  EXPECT_EQ(entered, std::vector<std::uint16_t>{140});

  world.Receive(1, std::string("\x07\x04", 2), 5000);
  Deliver();
  // The own man, both villagers and the smith stand where the world put them.
  ASSERT_NE(w.men.GetOwnMan(), nullptr);
  EXPECT_EQ(w.men.Count, 4);
  ASSERT_NE(w.men.ManById(test::craft_code::kSmithNumber), nullptr);
  EXPECT_EQ(w.men.ManById(test::craft_code::kSmithNumber)->X, test::PracticeCraft::kSmithX);
  for (const auto& v : world.Villagers()) {
    const Tcs_Man* man = w.men.GetMan(w.men.FindManById(v.number));
    ASSERT_NE(man, nullptr) << v.number;
    EXPECT_EQ(man->Name, v.name);
    EXPECT_EQ((TRolePoint{man->X, man->Y}), (TRolePoint{v.at.x, v.at.y}));
  }

  // A walk report far off is answered with a stop, which the own walk takes: the path ends.
  w.men.WalkCount = 5;
  world.Receive(1, std::string("\x04\x02\x10\x27\x10\x27\x00", 7), 5100);
  Deliver();
  EXPECT_EQ(w.men.WalkCount, 0);
}

// What the first map load gives goes into the bag, the bookmark charm among it: the bag's size comes
// before the first item.
TEST_F(PracticeMessagesTest, TheFirstMapLoadsGiftsAllReachTheBag) {
  world.Join(1);
  const auto out = world.TakeOutbox();
  rcv.Dispatch(out[0].second.code, out[0].second.payload);  // the record
  world.Receive(1, std::string("\x07\x04", 2), 5000);
  Deliver();
  EXPECT_EQ(w.role.CountItem(test::bookmark_code::kCharm), 1);
  const std::string list = world.Bags().BagList(1);
  ASSERT_GT(list.size(), 1u);
  for (std::size_t at = 1; at + 5 <= list.size(); at += 5) {
    const auto id = static_cast<std::uint16_t>(static_cast<std::uint8_t>(list[at]) | static_cast<std::uint8_t>(list[at + 1]) << 8);
    EXPECT_GT(w.role.CountItem(id), 0) << id;
  }
}

// The figure the map draws comes from the mover: after the record and the appear list the own
// mover and another player's carry the class the world gave them.
TEST_F(PracticeMessagesTest, AppearListGivesTheMoversTheirLooks) {
  CRole own;
  test::ScopedGlobal<CRole> ownScope{g_OwnMover, &own};
  CArrayRole movers;
  test::ScopedGlobal<CArrayRole> moversScope{g_ArrayRole, &movers};
  world.Join(2);
  world.Receive(2, std::string("\x07\x04", 2), 4000);
  world.Join(1);
  Deliver();
  world.Receive(1, std::string("\x07\x04", 2), 5000);
  Deliver();

  // Client 1 is class 1 and client 2 class 2, both of figure kind 1, on foot.
  EXPECT_EQ(own.LookClass, 11);
  EXPECT_EQ(own.RideState, 0);
  EXPECT_EQ(own.SpriteCode, 0);  // drawn in layers
  EXPECT_EQ(own.Direction, 4);
  const Tcs_Man* other = w.men.GetMan(w.men.FindManById(test::PracticeWorld::PlayerNumber(2)));
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other->Mover(), nullptr);
  EXPECT_EQ(other->Mover()->LookClass, 12);
  EXPECT_EQ(other->Mover()->SpriteCode, 0);
  EXPECT_EQ(other->Mover()->Speed, 8);

  // Entering another place builds the own mover afresh; the own man's look stays on it.
  w.role.EnterPlace(140, 500, 500, 2);
  EXPECT_EQ(own.LookClass, 11);
  EXPECT_EQ(own.Direction, 2);
}

// The villagers' day as the client reads it: a while after the first map load (or at once on
// "/folk") Afu farms and Xiaocui reads (her reading animation), both with an emote in the chat;
// later Afu rides the pony and gets down again.
TEST_F(PracticeMessagesTest, TheVillagersWorkRideAndShowTheirEmotions) {
  world.Join(1);
  world.TakeOutbox();
  world.Receive(1, std::string("\x07\x04", 2), 5000);
  Deliver();
  const auto& folk = world.Villagers();
  Tcs_Man* afu = w.men.ManById(folk[0].number);
  Tcs_Man* xiaocui = w.men.ManById(folk[1].number);
  ASSERT_TRUE(afu && xiaocui);
  const std::uint32_t start = 5000 + test::PracticeFolk::kFirstShow;
  world.Step(start - 1);
  Deliver();
  EXPECT_EQ(xiaocui->State, 0);
  world.Step(start);
  Deliver();
  EXPECT_EQ(afu->State, 3);
  EXPECT_EQ(afu->IsWorking, 1);
  EXPECT_EQ(afu->WorkKind, 1);
  EXPECT_EQ(xiaocui->State, 21);
  EXPECT_EQ(xiaocui->EmotionCode, "chnl142");  // happy
  world.Step(start + test::PracticeFolk::kRideAt);
  Deliver();
  EXPECT_EQ(afu->State, 0);
  EXPECT_EQ(afu->IsWorking, 0);
  EXPECT_EQ(afu->RideKind, 1);
  world.Step(start + test::PracticeFolk::kEndAt);
  Deliver();
  EXPECT_EQ(afu->RideKind, 0);
  EXPECT_EQ(xiaocui->State, 0);
  // Asked for, the showing starts at once.
  EXPECT_FALSE(world.Receive(1, std::string("\x02\x07") + test::PracticeFolk::kWord, start + 30000).empty());
  Deliver();
  EXPECT_EQ(xiaocui->State, 21);
}

// A player away from the village misses the villagers' showings: back after five of their periods,
// he sees one showing (one pair of emotes) in the next period, not the five he missed in a row.
TEST_F(PracticeMessagesTest, TheVillagersShowingsMissedElsewhereAreNotMadeUp) {
  world.Join(1);
  world.Receive(1, std::string("\x07\x04", 2), 5000);
  world.TakeOutbox();
  const auto emotes = [&] {
    int n = 0;
    for (const auto& [client, m] : world.TakeOutbox()) n += client == 1 && m.code == test::folk_code::kEmote;
    return n;
  };
  std::uint32_t now = 5000;
  const auto run = [&](std::uint32_t ms) {
    for (const std::uint32_t end = now + ms; now < end;) world.Step(now += 500);
  };
  EXPECT_FALSE(world.Receive(1, std::string("\x02\x07") + test::PracticePets::kRanchWord, now).empty());
  run(5 * test::PracticeFolk::kPeriod);
  EXPECT_EQ(emotes(), 0);
  EXPECT_FALSE(world.Receive(1, std::string("\x02\x07") + test::PracticePets::kVillageWord, now).empty());
  world.Receive(1, std::string("\x07\x04", 2), now);
  run(test::PracticeFolk::kPeriod);
  EXPECT_EQ(emotes(), 2);
}

// A meal at the practice inn: the seat answer starts it, the hit points rise every 3 s until full;
// a training request is answered with its seat answer.
TEST_F(PracticeMessagesTest, AMealAtTheInnAndTheTrainingAnswers) {
  Tk_ManOwn manOwn;
  test::ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &manOwn};
  world.Join(1);
  Deliver();
  world.Receive(1, std::string("\x07\x04", 2), 5000);
  Deliver();
  w.role.Hp = 30;
  EXPECT_FALSE(world.Receive(1, std::string("\x02\x07") + test::PracticeInn::kMealWord, 6000).empty());
  Deliver();
  EXPECT_EQ(manOwn.ActivityMode, 4);
  for (int step = 0; step < 4; ++step) {
    w.clock.Advance(3000);
    manOwn.UpdateActivity();
  }
  EXPECT_EQ(w.role.Hp, w.role.MaxHp);
  EXPECT_EQ(manOwn.ActivityMode, 0);
  EXPECT_FALSE(world.Receive(1, test::Msg({29, 3, 1}), 7000).empty());
  manOwn.ActivityMode = 3;  // as the event's request sets it
  Deliver();
  EXPECT_EQ(Ui_OpenSlots[34], 1);
  EXPECT_FALSE(world.Receive(1, test::Msg({29, 3, 2}), 8000).empty());
  Deliver();
  EXPECT_EQ(manOwn.ActivityMode, 0);
  EXPECT_EQ(Ui_OpenSlots[34], 0);
}

// The love letters and the campaign board of the practice world: the letter's line comes back with
// its text and the piece is taken; the board gets its scores and rewards.
TEST_F(PracticeMessagesTest, LoveLettersAndTheCampaignBoard) {
  Tk_STalkForm2 chat;
  test::ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  world.Join(1);
  Deliver();
  world.Receive(1, std::string("\x07\x04", 2), 5000);
  Deliver();
  EXPECT_FALSE(world.Receive(1, std::string("\x02\x07") + test::PracticeCampaign::kLettersWord, 6000).empty());
  Deliver();
  // The letters held, and the bag position of the first.
  int letter = 0;
  const auto letters = [&] {
    int pieces = 0;
    letter = 0;
    for (std::size_t i = 0; i < w.role.Bag.size() && i < w.role.BagCount; ++i) {
      if (w.role.Bag[i].ItemId != test::practice_campaign::kLoveLetter) continue;
      pieces += w.role.Bag[i].Count;
      if (letter == 0) letter = static_cast<int>(i + 1);
    }
    return pieces;
  };
  const int given = letters();
  ASSERT_GT(given, 0);
  const TItemRec5 one{test::practice_campaign::kLoveLetter, 0, 1, 0};
  const std::string sent = TNetMessage(19, 9).Raw(one.Wire()).Byte(letter).Long(w.role.CharNo).Str8("Hi").Bytes();
  EXPECT_FALSE(world.Receive(1, sent, 7000).empty());
  chat.ClearLog();
  Deliver();
  bool told = false;
  for (const test::ChatEntry& e : test::ChatLog(chat)) told |= e.text.find("Hi") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_EQ(letters(), given - 1);

  EXPECT_FALSE(world.Receive(1, std::string("\x02\x07") + test::PracticeCampaign::kCampaignWord, 8000).empty());
  Deliver();
  ASSERT_NE(g_ShowDelateForm, nullptr);
  EXPECT_EQ(g_ShowDelateForm->Items.size(), 2u);
  EXPECT_EQ(g_ShowDelateForm->CourtStrength, 1200);
  EXPECT_NE(g_ShowDelateForm->RewardFlag, 0);
  ShowDelate_Free();
}

// The player's words bring a lantern and dim it, mark and clear the offender, and set the rest
// tax the inn adds to its fees.
TEST_F(PracticeMessagesTest, ALanternTheOffenderMarkAndTheRestTax) {
  world.Join(1);
  Deliver();
  world.Receive(1, std::string("\x07\x04", 2), 5000);
  Deliver();
  Tcs_Man* me = w.men.GetOwnMan();
  ASSERT_NE(me, nullptr);
  const auto say = [&](const char* word) {
    EXPECT_FALSE(world.Receive(1, std::string("\x02\x07") + word, 6000).empty()) << word;
    Deliver();
  };
  say(test::PracticeLights::kLanternWord);
  EXPECT_EQ(me->LightKind, 4);
  say(test::PracticeLights::kDimWord);
  EXPECT_EQ(me->LightKind, 3);
  say(test::PracticeLights::kOffendWord);
  EXPECT_EQ(w.role.Offender, 1);
  say(test::PracticeLights::kForgivenWord);
  EXPECT_EQ(w.role.Offender, 0);
  say(test::PracticeLights::kTaxWord);
  EXPECT_EQ(TaxValues[tax_number::kRest], test::lights_code::kRestTaxValue);
  TaxValues.fill(0);
}

// Every account plays its own character: named "TN" + the whole account or as its creation chose,
// with a number no other account has, both kept from one login to the next; a created name is
// not given to another account.
TEST_F(PracticeMessagesTest, EachAccountHasItsOwnNameAndNumber) {
  world.Join(1, nullptr, 12);
  world.Join(2, nullptr, 22);
  const test::PracticeWorld::Player a = *world.FindPlayer(1), b = *world.FindPlayer(2);
  EXPECT_EQ(a.name, "TN12");
  EXPECT_EQ(b.name, "TN22");
  EXPECT_NE(a.number, b.number);
  world.Leave(1);
  world.Join(3, nullptr, 12);
  EXPECT_EQ(world.FindPlayer(3)->number, a.number);
  EXPECT_EQ(world.FindPlayer(3)->name, "TN12");

  test::ClientCreation made;
  made.name = "Hero";
  made.classCode = 13;
  made.looks = {3, 1, 2, 1, 1, 1, 8, 2};
  world.Join(4, &made, 31);
  const std::uint32_t hero = world.FindPlayer(4)->number;
  EXPECT_EQ(world.FindPlayer(4)->name, "Hero");
  EXPECT_NE(hero, a.number);
  EXPECT_NE(hero, b.number);
  EXPECT_TRUE(world.NameHeld("Hero", 41));
  EXPECT_FALSE(world.NameHeld("Hero", 31));
  world.Leave(4);
  world.Join(5, nullptr, 31);
  EXPECT_EQ(world.FindPlayer(5)->name, "Hero");
  EXPECT_EQ(world.FindPlayer(5)->number, hero);
  EXPECT_EQ(world.FindPlayer(5)->look, 13);
  // The own record carries them to the client.
  world.TakeOutbox();
  world.Leave(5);
  world.Join(1, nullptr, 31);
  const auto out = world.TakeOutbox();
  ASSERT_FALSE(out.empty());
  rcv.Dispatch(out[0].second.code, out[0].second.payload);
  EXPECT_EQ(w.role.Name, "Hero");
  EXPECT_EQ(w.role.CharNo, hero);
  EXPECT_EQ(w.role.PortraitLook, made.looks);
}

// Kills give the killer experience (6/4 attribute 55) until the level rises (6/20: the level, the
// experience left over and full hit points), which the other player on the map sees (6/31).
TEST_F(PracticeMessagesTest, KillsGiveExperienceUntilTheLevelRises) {
  using test::PracticeWorld;
  world.Join(1, nullptr, 12);
  world.Join(2, nullptr, 22);
  world.Receive(1, std::string("\x07\x04", 2), 1000);
  world.Receive(2, std::string("\x07\x04", 2), 1000);
  const std::uint32_t own = world.FindPlayer(1)->number;
  std::vector<std::uint32_t> experience;
  bool risen = false, othersSaw = false;
  const std::string attack = std::string("\x06\x02", 2) + std::string("\xE9\x03", 2);  // monster 1001, beside the start
  for (std::uint32_t t = 1000; t < 400000 && !(risen && othersSaw); t += 100) {
    const PracticeWorld::Monster& m = world.Monsters().front();
    if (m.alive && world.FindPlayer(1)->fighting == 0) world.Receive(1, attack, t);
    world.Step(t);
    for (auto& [client, msg] : world.TakeOutbox()) {
      if (msg.code != 6 || msg.payload.empty()) continue;
      const auto sub = static_cast<std::uint8_t>(msg.payload[0]);
      if (client == 1 && (sub == 1 || sub == 4 || sub == 20)) rcv.Dispatch(msg.code, msg.payload);
      if (client == 1 && sub == 4 && msg.payload.size() == 7 && msg.payload[1] == 55) {
        EXPECT_EQ(w.role.Level, PracticeWorld::kStartLevel);
        experience.push_back(w.role.Experience);
      }
      if (client == 1 && sub == 20) {
        risen = true;
        EXPECT_EQ(w.role.Level, PracticeWorld::kStartLevel + 1);
        EXPECT_EQ(w.role.Hp, w.role.MaxHp);
        EXPECT_EQ(w.role.Experience, world.FindPlayer(1)->experience);
      }
      if (client == 2 && sub == 31) othersSaw = msg.payload == std::string("\x1F\x0C", 2) + std::string(reinterpret_cast<const char*>(&own), 4);
    }
  }
  EXPECT_TRUE(risen);
  EXPECT_TRUE(othersSaw);
  ASSERT_GE(experience.size(), 2u);
  EXPECT_TRUE(std::is_sorted(experience.begin(), experience.end()));
  EXPECT_GT(experience.front(), PracticeWorld::kStartExperience);
  // The next login of the account keeps the level.
  world.Leave(1);
  world.Join(1, nullptr, 12);
  EXPECT_EQ(world.FindPlayer(1)->level, PracticeWorld::kStartLevel + 1);
}

// The server ends the own strike (8/7): an attack it cannot carry out stops the character at once;
// a fight goes on striking until the kill, which stops it.
TEST_F(PracticeMessagesTest, TheServerStopsTheOwnStrikeWhenItsFightCannotGoOnOrIsOver) {
  using test::PracticeWorld;
  CRole own;
  test::ScopedGlobal<CRole> ownScope{g_OwnMover, &own};
  CArrayRole movers;
  test::ScopedGlobal<CArrayRole> moversScope{g_ArrayRole, &movers};
  world.Join(1);
  Deliver();
  world.Receive(1, std::string("\x07\x04", 2), 5000);
  Deliver();
  ASSERT_NE(w.men.GetOwnMan(), nullptr);
  const PracticeWorld::Player& p = *world.FindPlayer(1);
  const auto attack = [](std::uint16_t key) {
    return std::string("\x06\x02", 2) + static_cast<char>(key & 0xFF) + static_cast<char>(key >> 8);
  };
  const auto far = std::find_if(world.Monsters().begin(), world.Monsters().end(), [&](const PracticeWorld::Monster& m) {
    const std::int64_t dx = m.at.x - p.at.x, dy = m.at.y - p.at.y;
    return dx * dx + dy * dy > std::int64_t{PracticeWorld::kAttackReach} * PracticeWorld::kAttackReach;
  });
  ASSERT_NE(far, world.Monsters().end());
  own.SetAction(2);
  world.Receive(1, attack(far->key), 5100);
  Deliver();
  EXPECT_EQ(own.Action, 0);
  EXPECT_EQ(p.fighting, 0);

  const PracticeWorld::Monster& near = world.Monsters().front();
  own.SetAction(2);
  world.Receive(1, attack(near.key), 5200);
  std::uint32_t t = 5200;
  for (; near.alive && t < 200000; t += 100) {
    Deliver();
    ASSERT_EQ(own.Action, 2) << t;
    world.Step(t);
  }
  ASSERT_FALSE(near.alive);
  Deliver();
  EXPECT_EQ(own.Action, 0);
}

// The bytes the process holds on its heap now (the sanitizer's count where it runs).
std::size_t HeapInUse() {
#if QEL_HEAP_COUNT_FROM_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// The world keeps nothing of a client that has gone, and bounds what it keeps of what the players
// did: round after round of clients that come, enter the map, talk and go leave its heap where
// the first round left it (the server keeps each account's character, no more).
TEST(PracticeWorldMemory, ClientsThatComeAndGoLeaveNothingBehind) {
  test::PracticeWorld world;
  std::uint32_t now = 1000;
  int client = 0;
  const auto round = [&] {
    for (int k = 0; k < 400; ++k) {
      // Each connection a new client number, the characters those of 100 accounts, as players
      // who come back.
      ++client;
      world.Join(client, nullptr, 1002u + static_cast<std::uint32_t>(k % 100) * 10u);
      world.Receive(client, std::string("\x07\x04", 2), now);
      for (int line = 0; line < 4; ++line)
        world.Receive(client, std::string("\x02\x07") + "hello all " + std::to_string(client * 4 + line), now);
      now += 50;
      world.Step(now);
      world.Leave(client);
      world.TakeOutbox();
      world.TakeNotes();
      world.TakeDrops();
    }
  };
  round();
  round();
  const std::size_t settled = HeapInUse();
  round();
  round();
  const std::size_t after = HeapInUse();
  EXPECT_LT(after, settled + 16 * 1024) << after - settled << " bytes more after 800 clients came and went";
  EXPECT_EQ(world.Chat().Heard().size(), test::kPracticeRecordsKept);
  EXPECT_EQ(world.Chat().Heard().back(), std::string("\x02\x07") + "hello all " + std::to_string(client * 4 + 3));
}

}  // namespace
}  // namespace qel
