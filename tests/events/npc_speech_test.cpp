// The idle lines of NPCs: picked from the chatter their row of the NPC event table names, started
// only while no other NPC close by speaks, kept for a time that grows with the line.
#include <gtest/gtest.h>

#include <set>

#include "common/game_clock.h"
#include "events/event_manager.h"
#include "events/event_rows.h"
#include "render/render_fixture.h"
#include "support/event_writers.h"
#include "support/headless.h"
#include "support/scoped_global.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {
namespace {

using test::ScopedGlobal;

constexpr std::uint16_t kSpeechMap = 1207;

class NpcSpeechTest : public ::testing::Test {
 protected:
  NpcSpeechTest() {
    role.MapNo = kSpeechMap;
    test::EventTextBook texts;
    const int chatter = texts.Dialogue({{2, "Fresh fish today!"}, {2, "Mind the cart."}});
    test::NpcRowSpec seller, mute;
    seller.name = "Seller";
    seller.fields[2] = 20202;
    seller.fields[19] = 2;  // the lines in turn
    mute.name = "Mute";
    mute.fields[2] = 20202;
    env.install.Write("dat/evt2.mrg",
                      test::EventArchiveWriter()
                          .AddTexts(texts)
                          .Add("ok_npcc", test::NpcEventBytes({{.npc = 1, .map = kSpeechMap, .position = 1, .chatNo = chatter},
                                                               {.npc = 2, .map = kSpeechMap, .position = 2}}))
                          .Add("okm" + std::to_string(kSpeechMap), test::NpcRowBytes({seller, mute}))
                          .Build());
    Evt_LoadNpcTables();
    events.Create();
  }
  ~NpcSpeechTest() override { Evt_Tables() = {}; }
  Tcs_Npc& AddNpc(std::uint16_t key, std::int32_t x) {
    return *npcs.GetNpc(npcs.AddOrUpdateNpc(0, key, kSpeechMap, x, 500, 0, 0));
  }
  // Frames of the idle check until the NPC speaks (the coin falls either way); false after 40.
  bool SpeaksWithin(Tcs_Npc& n) {
    for (int i = 0; i < 40 && !n.SpeechOn; ++i) {
      env.clock.Advance(n.SpeechInterval + 1);
      n.TickSpeech();
    }
    return n.SpeechOn != 0;
  }

  test::Headless env;
  test::GridsScope grids;
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  Tcs_NpcManager npcs;
  ScopedGlobal<Tcs_NpcManager> npcsScope{g_NpcManager, &npcs};
  Tok_eventManager events;
  ScopedGlobal<Tok_eventManager> eventsScope{g_EventManager, &events};
};

TEST_F(NpcSpeechTest, LinesComeFromTheRowsChatterInTurn) {
  Tcs_Npc& seller = AddNpc(1, 500);
  // The lines keep the padding of their stored pieces.
  auto trimmed = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  std::set<std::string> said;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(SpeaksWithin(seller));
    said.insert(trimmed(seller.SpeechText));
    EXPECT_EQ(seller.SpeechDuration, Tcs_Npc::SpeechDurationFor(seller.SpeechText.size()));
    EXPECT_EQ(seller.SpeechColour, 2113);
    // The bubble stays its time, then ends.
    seller.DrawSpeech(0, 0);
    EXPECT_TRUE(seller.SpeechOn);
    env.clock.Advance(seller.SpeechDuration + 1);
    seller.DrawSpeech(0, 0);
    EXPECT_FALSE(seller.SpeechOn);
  }
  EXPECT_EQ(said, (std::set<std::string>{"Fresh fish today!", "Mind the cart."}));

  // A row without chatter and an NPC with an emotion running say nothing.
  Tcs_Npc& mute = AddNpc(2, 2000);
  EXPECT_FALSE(SpeaksWithin(mute));
  seller.SpeechOn = 0;
  seller.EmotionOn = 1;
  EXPECT_FALSE(SpeaksWithin(seller));
}

TEST_F(NpcSpeechTest, NoLineWhileANeighbourSpeaks) {
  Tcs_Npc& seller = AddNpc(1, 500);
  Tcs_Npc& near = AddNpc(2, 700);  // 200 px away
  near.SpeechOn = 1;
  EXPECT_FALSE(SpeaksWithin(seller));
  near.X = 751;  // beyond 250 px
  EXPECT_TRUE(SpeaksWithin(seller));
}

TEST(NpcSpeechDurationTest, GrowsWithTheLine) {
  const std::pair<std::size_t, std::uint32_t> cases[] = {{1, 2000}, {15, 2000}, {16, 3000}, {30, 3000}, {31, 4000}};
  for (auto [bytes, ms] : cases) EXPECT_EQ(Tcs_Npc::SpeechDurationFor(bytes), ms) << bytes;
}

}  // namespace
}  // namespace qel
