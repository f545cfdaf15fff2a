// Floating numbers and the number displays of NPCs over time, in every display mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/errors.h"
#include "gamebase/assisted_practice.h"
#include "gamebase/game_sets.h"
#include "items/auto_item_form.h"
#include "panels/short_cut_form.h"
#include "world/combat_numbers.h"
#include "world/man.h"
#include "world/npc.h"
#include "world_fixture.h"

namespace qel {
namespace {

struct NumbersTest : ::testing::Test {
  test::WorldScope w;
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};

  void Mode(int mode) { sets.SetByte(Tcs_GameSets::kDamageDisplayMode, static_cast<std::uint8_t>(mode)); }
  std::vector<std::uint32_t> Stamps(const TFloatNumbers& list) {
    std::vector<std::uint32_t> out;
    for (const TFloatNumber& e : list)
      if (e.Stamp != 0) out.push_back(e.Stamp);
    return out;
  }
};

TEST_F(NumbersTest, NumbersEnterAQuarterSecondApartAndAFullListDropsThem) {
  w.clock.Set(100000);
  const std::uint32_t t0 = GameClock::Now();
  TFloatNumbers list{};
  for (int v : {10, 20, 30}) EXPECT_TRUE(FloatNumbers_Push(list, 1, v, 0));
  EXPECT_EQ(Stamps(list), (std::vector<std::uint32_t>{t0, t0 + 250, t0 + 500}));
  w.clock.Advance(300);
  FloatNumbers_Push(list, 1, 40, 0);
  EXPECT_EQ(Stamps(list).back(), t0 + 750);
  // A burst that would start more than a second ahead pulls the whole list a second earlier.
  for (int v : {50, 60, 70}) FloatNumbers_Push(list, 1, v, 0);
  EXPECT_EQ(Stamps(list),
            (std::vector<std::uint32_t>{t0 - 1000, t0 - 750, t0 - 500, t0 - 250, t0, t0 + 250, t0 + 500}));
  EXPECT_THROW(FloatNumbers_Push(list, 1, 70000, 0), RangeError);
  // Every entry a second or more ahead: the number is dropped.
  for (TFloatNumber& e : list) e.Stamp = GameClock::Now() + 1000;
  EXPECT_FALSE(FloatNumbers_Push(list, 1, 5, 0));
}

TEST_F(NumbersTest, NumbersFlyAlongTheCurveAndFadeOut) {
  TFloatNumber e{.Value = 9, .Stamp = GameClock::Now() + 100, .Index = 0, .Kind = 1};
  TFloatLook arc;
  arc.Mode = 4;
  EXPECT_FALSE(FloatNumbers_Place(e, 400, 300, arc).Shown);  // not yet due
  w.clock.Advance(100 + 749);  // age 750: between the 8th and 9th curve points
  TFloatPlace p = FloatNumbers_Place(e, 400, 300, arc);
  EXPECT_TRUE(p.Shown);
  EXPECT_EQ(p.Step, 7);
  EXPECT_EQ(p.Size, 4);
  EXPECT_EQ(p.X, 400 + 78 + (93 - 78) * 50 / 100);
  EXPECT_EQ(p.Y, 300 - (132 - (43 + (42 - 43) * 50 / 100)) - 100);
  arc.ArcLeft = true;
  EXPECT_EQ(FloatNumbers_Place(e, 400, 300, arc).X, 400 - 78 - 7);
  w.clock.Advance(1250);  // 1,999 ms old: the last place
  EXPECT_EQ(FloatNumbers_Place(e, 400, 300, arc).Step, 20);
  w.clock.Advance(1);
  EXPECT_FALSE(FloatNumbers_Place(e, 400, 300, arc).Shown);
  // Drawing empties what is older than 3,000 ms and tells whether anything was due.
  TFloatNumbers list{};
  list[0] = e;
  list[1] = {.Value = 5, .Stamp = GameClock::Now() - 1000, .Index = 0, .Kind = 1};
  EXPECT_TRUE(FloatNumbers_Draw(list, 400, 300, 0, 0, arc));
  w.clock.Advance(1001);
  EXPECT_FALSE(FloatNumbers_Draw(list, 400, 300, 0, 0, arc));
  EXPECT_EQ(list[0].Stamp, 0u);
  EXPECT_NE(list[1].Stamp, 0u);
}

TEST_F(NumbersTest, NpcDisplaysByModeOverTime) {
  for (int mode = 0; mode <= 4; ++mode) {
    SCOPED_TRACE(mode);
    Mode(mode);
    Tcs_Npc npc;
    npc.X = 300;
    npc.Y = 300;
    npc.ShowHit(2, 45, 900, 1000, true);
    npc.ShowMiss();
    EXPECT_EQ(Stamps(npc.FloatNumbers).size(), 2u);
    npc.DrawOverlay(0, 0);
    EXPECT_EQ(npc.HitShown, 1);
    w.clock.Advance(501);
    npc.DrawOverlay(0, 0);
    // The classic displays end after 500 ms in every mode; the floating list lives on.
    EXPECT_EQ(npc.HitShown, 0);
    EXPECT_EQ(npc.MissShown, 0);
    EXPECT_EQ(npc.FloatShown, 1);
    w.clock.Advance(2000);
    npc.DrawOverlay(0, 0);
    // Past 2,000 ms nothing is due: the floating modes switch the list off.
    EXPECT_EQ(npc.FloatShown, mode == 0 ? 1 : 0);
  }
}

TEST_F(NumbersTest, NpcHitsKindsAndASeriesThatStepsTheHitPointsDown) {
  Tcs_Npc npc;
  npc.NextHitEmphasised = 1;
  npc.ShowHit(1, 30, 0, 0, false);
  npc.ShowHit(1, 0, 0, 0, false);  // a damage of 0 adds no number
  npc.ShowSplashHit(12, 0, 0, false);
  const auto kinds = [&] {
    std::vector<int> out;
    for (const TFloatNumber& e : npc.FloatNumbers)
      if (e.Stamp != 0) out.push_back(e.Kind * 1000 + e.Value);
    return out;
  };
  EXPECT_EQ(kinds(), (std::vector<int>{3030, 2012}));
  EXPECT_EQ(npc.NextHitEmphasised, 0);
  // Three hits (damage, then HP after it and maximum): the series lasts 700 ms, the hit points
  // follow it, and a damage of 0 shows no number.
  std::string series = test::Msg({3, 10, 0, 0x5A, 0, 0, 0, 0x64, 0, 0, 0, 0, 0, 0x50, 0, 0, 0, 0x64, 0, 0, 0,
                                  20, 0, 0x3C, 0, 0, 0, 0x64, 0, 0, 0});
  npc.Hp = 100;
  npc.ShowMultiHit(series);
  EXPECT_EQ(npc.MaxHp, 100);
  EXPECT_EQ(kinds().size(), 4u);
  const std::int32_t expected[] = {90, 80, 60};
  for (int j = 0; j < 3; ++j) {
    npc.DrawOverlay(0, 0);
    EXPECT_EQ(npc.Hp, expected[j]) << j;
    w.clock.Advance(233);
  }
  EXPECT_EQ(npc.MultiShown, 1);
  w.clock.Advance(2);  // 701 ms
  npc.DrawOverlay(0, 0);
  EXPECT_EQ(npc.MultiShown, 0);
}

TEST_F(NumbersTest, AHitsReactionRunsInTheMapPassAndEnds) {
  Tcs_Npc npc;
  npc.ShowHit(2, 5, 0, 0, false);
  ASSERT_EQ(npc.ReactionOn, 1);
  w.clock.Advance(131);
  npc.DrawUnder(0, 0);
  EXPECT_EQ(npc.ReactionFrame, 1);
  EXPECT_EQ(npc.ReactionOn, 0);  // without a sprite drawer the effect counts a single frame
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

struct ManNumbersTest : NumbersTest {
  Tcs_Man& own = *w.men.GetMan(w.men.AddMan(w.role.CharNo = 7));
  Tcs_Man& other = *w.men.GetMan(w.men.AddMan(42));
};

TEST_F(ManNumbersTest, TheModeChoosesTheStyleByManAndTheClassicTimersStillRun) {
  struct Case {
    int mode;
    bool own, other;
  } cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, true, true}, {4, true, true}};
  for (const Case& c : cases) {
    Mode(c.mode);
    EXPECT_EQ(own.QueuedStyle(), c.own) << c.mode;
    EXPECT_EQ(other.QueuedStyle(), c.other) << c.mode;
  }
  // Mode 2: the own man's numbers fly from the queue; the classic hit display still ends on time.
  Mode(2);
  const std::uint32_t t0 = GameClock::Now();
  for (int d : {10, 20, 30}) own.ShowHit(1, static_cast<std::int16_t>(d), 500, 1000, false);
  std::vector<std::uint32_t> stamps = Stamps(own.NumberQueue);
  std::sort(stamps.begin(), stamps.end());
  EXPECT_EQ(stamps, (std::vector<std::uint32_t>{t0, t0 + 250, t0 + 500}));
  own.ShowHit(1, 0, 500, 1000, false);  // a damage of 0 is not queued but shows "0"
  EXPECT_EQ(Stamps(own.NumberQueue).size(), 3u);
  EXPECT_EQ(own.HitDigits.size(), 1u);
  own.DrawNumbers(0, 0);
  EXPECT_EQ(own.QueueOn, 1);
  w.clock.Advance(1001);
  own.DrawNumbers(0, 0);
  EXPECT_EQ(own.HitOn, 0);
  EXPECT_EQ(own.HitTime, GameClock::Now());
  EXPECT_EQ(own.QueueOn, 1);  // the last number is due until 2,500 ms
  w.clock.Advance(1499);
  own.DrawNumbers(0, 0);
  EXPECT_EQ(own.QueueOn, 1);  // a man's number is still drawn exactly 2,000 ms after it fell due
  w.clock.Advance(1);
  own.DrawNumbers(0, 0);
  EXPECT_EQ(own.QueueOn, 0);
}

TEST_F(ManNumbersTest, AFiveHitSeriesShowsFor1600Ms) {
  Mode(0);
  std::string series = test::Msg({5});
  for (int i = 0; i < 5; ++i) series += test::Msg({7, 0, 50, 0, 0, 0, 100, 0, 0, 0});
  other.ShowMultiHit(series);
  EXPECT_EQ(other.ComboTotal, 35u);
  w.clock.Advance(1600);
  other.DrawNumbers(0, 0);
  EXPECT_EQ(other.MultiOn, 1);
  w.clock.Advance(1);
  other.DrawNumbers(0, 0);
  EXPECT_EQ(other.MultiOn, 0);
}

TEST_F(ManNumbersTest, TheOwnHitPointsDriveTheAutomaticHealing) {
  RAV_AutoItemForm autoItems;  // configured with nothing: it never uses an item
  test::ScopedGlobal<RAV_AutoItemForm> autoScope{g_AutoItemForm, &autoItems};
  TSe_ShortCutForm bar;
  test::ScopedGlobal<TSe_ShortCutForm> barScope{g_ShortCutForm, &bar};
  // An item on the first shortcut button: a use stamps the button's last use.
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  ASSERT_NE(bar.Button(0), nullptr);
  sets.Shortcuts[0][0] = 1500;
  bar.Button(0)->SetCode(1500);
  auto used = [&] { return bar.Button(0)->LastItemUse != 0 ? 1 : 0; };
  w.role.SetMaxHp(1000);
  w.role.Hp = 1000;
  own.ShowHit(1, 300, 700, 1000, true);
  EXPECT_EQ(w.role.Hp, 700);
  EXPECT_EQ(used(), 0);  // assisted practice is off
  AssistedPractice_Set(true);
  own.ShowHit(1, 100, 600, 1000, true);
  EXPECT_EQ(used(), 0);  // above half of the maximum
  own.ShowDamage(100);
  EXPECT_EQ(w.role.Hp, 500);
  EXPECT_EQ(used(), 1);
  other.ShowHit(1, 100, 10, 1000, true);  // another man's hit changes nothing of the own character
  EXPECT_EQ(w.role.Hp, 500);
  EXPECT_EQ(used(), 1);
  AssistedPractice_Set(false);
  // A gain of hit points (attribute 17: hit points, maximum) shows as a heal number.
  w.role.MapNo = 100;
  std::string gain = test::Msg({17, 0x6C, 0x02, 0xE8, 0x03});  // 620 of 1,000
  w.role.UpdateAttribute(gain);
  EXPECT_EQ(w.role.Hp, 620);
  EXPECT_EQ(own.HitValue, 120u);
  EXPECT_EQ(own.HitOn, 1);
  bool healQueued = false;
  for (const TFloatNumber& e : own.NumberQueue) healQueued |= e.Stamp != 0 && e.Kind == 6 && e.Value == 120;
  EXPECT_TRUE(healQueued);
}

}  // namespace
}  // namespace qel
