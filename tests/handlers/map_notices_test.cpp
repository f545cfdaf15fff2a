// Code 105 beyond the maze: item effects on characters nearby, the sky's punishment, the levy's
// refusals and the maintenance countdown, from byte fixtures.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "handlers/map_notices.h"
#include "panels/npc_message_form.h"
#include "panels/panel_fixtures.h"
#include "support/practice_world.h"
#include "world/fresh_manager.h"
#include "world/player_manager.h"

namespace qel::test {
namespace {

// Sends hand-built messages into a small combat world and checks the effects, notices, rumours,
// prompt lines and countdown values that result. NoticeWorld adds an effect manager and a
// recording notice form to that world and installs both behind their globals, where the handlers
// find them. The casino test uses code 70, and the last test replays a practice world's outbox
// instead of fixed bytes. Expected texts are kept as raw bytes and compared unconverted.
const std::string kPunished = "\xA6\x5D\xA7\x40\xB4\x63\xA6\x68\xBA\xDD\xBE\x44\xA8\xEC\xA4\xD1\xC4\xFE";
const std::string kInLevyList =
    "\xA6\x62\xB0\xEA\xBE\xD4\xA5\x58\xBE\xD4\xA6\x57\xB3\xE6\xA4\xA4\xA1\x41\xB5\x4C\xAA\x6B\xBC\x78\xA7\x4C";

struct NoticeWorld : CombatWorld {
  int Effects(const TObject* owner, std::int32_t effect) const {
    int n = 0;
    // The conditional covers the whole && chain, and the empty-slot test comes first so that Owner
    // is not read through a null entry. Owners match by address, so pass the object that the world
    // itself holds.
    for (const auto& e : fx.Slots) n += e && e->Owner == owner && e->EffectId == effect ? 1 : 0;
    return n;
  }
  Tcs_FreshManager fx;
  // Declared after the manager it points to, so it is destroyed first, while the manager is still
  // alive. The notice pair below keeps the same order.
  ScopedGlobal<Tcs_FreshManager> fxScope{g_FreshManager, &fx};
  RecordingNotice notice;
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
};

TEST(MapNoticeTest, AnItemsEffectShowsOnACharacterWithinReach) {
  EXPECT_EQ(MapNotice_ItemEffect(10904), 43011);
  EXPECT_EQ(MapNotice_ItemEffect(51935), 70221);
  EXPECT_EQ(MapNotice_ItemEffect(65243), 43016);
  EXPECT_EQ(MapNotice_ItemEffect(65131), 70218);
  // A number without an effect maps to 0.
  EXPECT_EQ(MapNotice_ItemEffect(65016), 0);
  NoticeWorld t;
  // (own at 1000, 1000) 400 to the side shows it; 401 does not, nor 301 down.
  const Tcs_Man& near = t.AddMan(11, 1400, 1300);
  // The first character sits on both limits at once, 400 across and 300 down. This one and the
  // next each pass a single limit by 1, so a failure names the axis.
  const Tcs_Man& wide = t.AddMan(12, 1401, 1000);
  const Tcs_Man& low = t.AddMan(13, 1000, 1301);
  for (int number : {11, 12, 13}) t.Send(105, CombatWire().b(2).l(number).w(10903).str());
  EXPECT_EQ(t.Effects(&near, 43011), 1);
  EXPECT_EQ(t.Effects(&wide, 43011), 0);
  EXPECT_EQ(t.Effects(&low, 43011), 0);
}

TEST(MapNoticeTest, PunishmentRefusalsAndTheCountdown) {
  NoticeWorld t;
  Tk_NpcMessageForm rumours;
  ScopedGlobal<Tk_NpcMessageForm> rumoursScope{g_NpcMessageForm, &rumours};
  const Tcs_Man& bad = t.AddMan(21, 1100, 1000);
  // The name in the notice comes from this directory, looked up by number; 22 below is left out of
  // it on purpose.
  t.w.players.SetPlayer("Bad", 21);
  t.Send(105, CombatWire().b(4).b(1).l(21).str());
  for (int effect : {42030, 55004, 41005}) EXPECT_EQ(t.Effects(&bad, effect), 1) << effect;
  EXPECT_EQ(t.notice.shown, std::vector<std::string>{"[Bad]" + kPunished + "@8000"});
  ASSERT_FALSE(rumours.Lines.empty());
  // rfind from position 0 is a starts-with check, which leaves the rest of the rumour open.
  EXPECT_EQ(rumours.Lines.front().rfind("[Bad]", 0), 0u);
  // A player the directory does not name is punished without words.
  t.notice.shown.clear();
  t.AddMan(22, 1100, 1000);
  t.Send(105, CombatWire().b(4).b(1).l(22).str());
  EXPECT_TRUE(t.notice.shown.empty());
  // Two refusals go in, 1 and 4, but exactly one notice may come out.
  t.Send(105, CombatWire().b(6).b(1).b(1).str());
  t.Send(105, CombatWire().b(6).b(1).b(4).str());
  EXPECT_EQ(t.notice.shown, std::vector<std::string>{kInLevyList + "@5000"});
  // Moves the clock off its starting value, so a stamp that was never written cannot match by
  // chance.
  t.w.clock.Advance(777);
  t.Send(105, CombatWire().b(7).b(12).str());
  EXPECT_EQ(t.w.role.MaintenanceLeft, 60);
  EXPECT_EQ(t.w.role.MaintenanceStamp, GameClock::Now());
  // While it counts down, the timed-effects panel is kept below it; once over, it is left alone.
  static std::vector<int> tops;
  tops.clear();
  const auto saved = Role_KeepStatePanelBelow;
  Role_KeepStatePanelBelow = [](int top) { tops.push_back(top); };
  t.w.role.DrawOverlays();
  // 61000 passes the 60 seconds, so the second draw ends the countdown and no longer calls the
  // hook; only the first draw's 30 is recorded.
  t.w.clock.Advance(61000);
  t.w.role.DrawOverlays();
  Role_KeepStatePanelBelow = saved;
  EXPECT_EQ(tops, std::vector<int>{30});
  EXPECT_EQ(t.w.role.MaintenanceLeft, 0);
}

TEST(BettingTest, TheCasinosAnnouncementsReachThePromptLineWithoutATable) {
  NoticeWorld t;
  Tcs_Man& lucky = t.AddMan(31, 1100, 1000);
  // The casino takes the name from the character on the map, so 32, who is not there, yields no
  // line.
  lucky.Name = "Lucky";
  const std::string congrats = "\xAE\xA5\xB3\xDF", jackpot = "\xA9\xE3\xA4\xA4\xA4\x6A\xBC\xFA";
  const std::string prize = "\xC0\xF2\xB1\x6F\xB1\x6D\xAA\xF7";
  const std::string full = "\xBD\xE4\xB3\xF5\xA4\x48\xBC\xC6\xA4\x77\xBA\xA1";
  struct Case {
    std::string message, shown;
  } cases[] = {
      {CombatWire().b(2).b(1).b(2).str(), full},
      {CombatWire().b(2).b(12).l(31).l(5000).str(), congrats + "<Lucky>" + jackpot + "<5000>"},
      {CombatWire().b(2).b(14).l(31).l(70).str(), congrats + "<Lucky>" + prize + "<70>"},
      {CombatWire().b(2).b(14).l(32).l(70).str(), ""},  // nobody on the map
      {CombatWire().b(2).b(13).l(123456).str(), jackpot + "<123456>"},
      {CombatWire().b(1).b(12).str(), ""},  // the duel's messages need its window
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that an expected empty text cannot be met or spoiled by an earlier
    // line.
    t.running.Lines.clear();
    t.Send(70, c.message);
    // Only the first Length bytes of Text are compared, and back() is not called on an empty list.
    EXPECT_EQ(t.running.Lines.empty() ? "" : t.running.Lines.back().Text.substr(0, t.running.Lines.back().Length), c.shown);
  }
}

TEST(MapNoticeTest, ThePracticeWorldsWordsStartTheCountdownAndThePunishment) {
  PracticeWorld world;
  world.Join(1);
  world.Receive(1, std::string("\x07\x04", 2), 1000);
  // Throws away what joining produced, so that only the answers to the two words are replayed.
  world.TakeOutbox();
  NoticeWorld t;
  const std::uint32_t own = world.FindPlayer(1)->number;
  // The practice world chose the number, so the client side must know the same one, both in the
  // directory for the name and on the map for the effect.
  t.w.players.SetPlayer(world.FindPlayer(1)->name, static_cast<std::int32_t>(own));
  const Tcs_Man& self = t.AddMan(own, 1000, 1000);
  for (const char* word : {"/maintenance", "/smite"}) {
    // The explicit length keeps the four zero bytes, which would otherwise end the string before
    // the word is appended.
    EXPECT_FALSE(world.Receive(1, std::string("\x02\x01\0\0\0\0", 6) + word, 2000).empty());
    for (const auto& [to, m] : world.TakeOutbox())
      if (to == 1) t.Send(m.code, m.payload);
  }
  EXPECT_EQ(t.w.role.MaintenanceLeft, 60);
  EXPECT_EQ(t.Effects(&self, 42030), 1);
  // The total over both words, so the maintenance countdown and the punishment together leave a
  // single notice.
  EXPECT_EQ(t.notice.shown.size(), 1u);
}

}  // namespace
}  // namespace qel::test
