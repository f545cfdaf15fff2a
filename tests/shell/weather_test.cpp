// The weather on a fake clock: darkening, layers, lightning, swarms, the shake and the storm; and
// the falling snow and arrows.
#include <gtest/gtest.h>

#include <vector>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/game_calendar.h"
#include "media/plain_pic.h"
#include "render/youki_manager.h"
#include "shell/map_ctrl.h"
#include "shell/scene_ctrl.h"
#include "shell/weather_ctrl.h"
#include "support/headless.h"
#include "support/practice_war.h"
#include "war/war_ctrl.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "world/fresh_manager.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

struct WeatherFixture {
  Tcs_SceneCtrl scene;
  Tcs_WeatherCtrl weather;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  test::ScopedGlobal<Tcs_WeatherCtrl> weatherScope{g_WeatherCtrl, &weather};
  std::uint32_t now = 100000;

  TGameCalendar savedCalendar = g_GameCalendar;
  WeatherFixture() { GameClock::Set(now); }
  ~WeatherFixture() { g_GameCalendar = savedCalendar; }
  void Clock(std::uint8_t month, std::uint8_t hour, std::uint8_t quarter) {
    g_GameCalendar.Month = month;
    g_GameCalendar.DoubleHour = hour;
    g_GameCalendar.Quarter = quarter;
  }
  void At(std::uint32_t t) { GameClock::Set(now + t); }
  // Daylight 64 from the clock: summer, double-hour 4, quarter 7.
  void Noonish() { Clock(7, 4, 7); }
};

TEST(Weather, DarkeningAmountByLightLevel) {
  const int cases[][3] = {{64, 1, 9}, {39, 1, 0}, {40, 1, 4}, {59, 1, 4}, {79, 2, 16}, {80, 3, 16}, {64, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(Tcs_WeatherCtrl::DarkeningAmount(c[0], c[1]), c[2]) << c[0];
}

TEST(Weather, RainDarkensAtOnceByItsKindAndLaysEighteenPictures) {
  bool sawLight = false, sawHeavy = false;
  for (std::uint32_t seed = 1; seed < 40 && !(sawLight && sawHeavy); ++seed) {
    WeatherFixture f;
    f.Noonish();
    GameRandom::Seed(seed * 0x10000001u);
    f.weather.SetWeather(1);
    ASSERT_EQ(f.weather.LayerCount, 18);
    if (f.weather.Kind == Tcs_WeatherCtrl::kLightRain) {
      EXPECT_EQ(f.scene.LightLevel, 64 - 4);
      sawLight = true;
    } else {
      ASSERT_EQ(f.weather.Kind, Tcs_WeatherCtrl::kHeavyRain);
      EXPECT_EQ(f.scene.LightLevel, 64 - 9);
      // The first lightning comes 10 to 15 minutes after the rain began.
      const std::uint32_t wait = static_cast<std::uint32_t>(f.weather.NextFlashTime) - f.now;
      EXPECT_GE(wait, 600000u);
      EXPECT_LT(wait, 900000u);
      sawHeavy = true;
    }
    // Three columns 300 pixels apart, rows 100 apart and 20 to the left each.
    EXPECT_EQ(f.weather.Layer[1]->X, 300);
    EXPECT_EQ(f.weather.Layer[3]->X, -20);
    EXPECT_EQ(f.weather.Layer[3]->Y, 100);
  }
  EXPECT_TRUE(sawLight && sawHeavy);

  // Under light 40 nothing darkens; clearing ends the kind.
  WeatherFixture f;
  f.Clock(1, 1, 1);  // winter midnight: 30
  f.weather.SetWeather(1);
  EXPECT_EQ(f.scene.LightLevel, 30);
  f.weather.SetWeather(0);
  EXPECT_EQ(f.weather.Kind, Tcs_WeatherCtrl::kNone);
  EXPECT_EQ(f.weather.LayerCount, 0);
}

TEST(Weather, HeavyRainLightningSequence) {
  WeatherFixture f;
  f.weather.Kind = Tcs_WeatherCtrl::kHeavyRain;
  f.weather.ShowsWeather = true;
  f.weather.NextFlashTime = static_cast<std::int32_t>(f.now);
  f.weather.FlashCount = 3;
  f.weather.FlashPhase = 0;
  f.weather.SoundTime = f.now;
  std::vector<std::uint32_t> flashes;
  for (std::uint32_t t = 0; t <= 4300; t += 20) {
    f.At(t);
    f.scene.FlashPending = 0;
    f.weather.Draw(0, 0, false);
    if (f.scene.FlashPending) flashes.push_back(t);
  }
  // Two short flashes, then the bright spell from 2.25 s to 2.75 s, then thunder.
  ASSERT_GE(flashes.size(), 4u);
  EXPECT_EQ(flashes[0], 500u);
  EXPECT_EQ(flashes[1], 1020u);
  EXPECT_EQ(flashes[2], 2260u);
  EXPECT_EQ(flashes.back(), 2740u);
  EXPECT_EQ(flashes.size(), 2u + 25u);
  EXPECT_EQ(f.weather.FlashPhase, 0);
  EXPECT_GE(static_cast<std::uint32_t>(f.weather.NextFlashTime), f.now + 4260 + 600000);
}

TEST(Weather, PlagueSwarmReentersForItsDurationThenEndsTheDisaster) {
  WeatherFixture f;
  f.weather.ShowsWeather = true;
  f.weather.ApplyKind(2, 2);
  EXPECT_EQ(f.weather.SwarmKind, Tcs_WeatherCtrl::kPlague);
  EXPECT_EQ(f.weather.SwarmDuration, 60000u);
  ASSERT_EQ(f.weather.SwarmCount, 600);
  std::uint32_t t = 0;
  for (; t <= 60000; t += 20) {
    f.At(t);
    f.weather.FrameStep();
  }
  int alive = 0;
  for (const auto& c : f.weather.Swarm) alive += c->Alive;
  EXPECT_EQ(alive, 600);  // every picture that left came back
  for (; t <= 200000 && !f.weather.Swarm.empty(); t += 20) {
    f.At(t);
    f.weather.FrameStep();
  }
  EXPECT_TRUE(f.weather.Swarm.empty());
  EXPECT_EQ(f.weather.SwarmKind, 0);
}

// The town tune gives way to the storm tune only while a plague or locust swarm runs under a
// scripted storm.
TEST(Weather, ASwarmUnderAStormPlaysTheStormTuneInTown) {
  WeatherFixture f;
  Tcs_MapCtrl map;
  test::ScopedGlobal<Tcs_MapCtrl> mapScope{g_MapCtrl, &map};
  f.scene.SceneType = 1;
  struct Case {
    std::int32_t map;
    std::uint8_t swarm, storm;
    int tune;
  };
  const Case cases[] = {
      {1900, 0, 0, 2},  {1900, Tcs_WeatherCtrl::kPlague, 0, 2}, {1900, 0, 2, 2},
      {1900, Tcs_WeatherCtrl::kPlague, 2, 3}, {500, Tcs_WeatherCtrl::kLocusts, 1, 3},
      {500, Tcs_WeatherCtrl::kDrought, 3, 12}, {500, 0, 0, 12},
  };
  for (const Case& c : cases) {
    map.MapNumber = c.map;
    f.weather.SwarmKind = c.swarm;
    f.weather.StormLevel = c.storm;
    EXPECT_EQ(map.SceneMusicIndex(), c.tune) << c.map << " " << int(c.swarm) << " " << int(c.storm);
  }
}

TEST(Weather, EarthquakeGrowsThenDecaysAndGivesTheWeatherBack) {
  WeatherFixture f;
  f.weather.Kind = Tcs_WeatherCtrl::kSnow;
  f.weather.StartShake(true, 3000, 30);
  EXPECT_EQ(f.weather.Kind, Tcs_WeatherCtrl::kQuake);
  f.At(3001);
  f.weather.FrameStep();
  EXPECT_EQ(f.weather.ShakeAmplitude, 36);
  f.At(5001);
  f.weather.FrameStep();
  EXPECT_EQ(f.weather.ShakeAmplitude, 48);
  int x = 5, y = 5;
  f.weather.ShakePoint(x, y);
  EXPECT_EQ(f.weather.ShakeAmplitude, 47);
  EXPECT_GE(x, 0);
  EXPECT_GE(y, 0);
  for (int i = 0; i < 100 && f.weather.ShakeOn; ++i) f.weather.ShakePoint(x, y);
  EXPECT_FALSE(f.weather.ShakeOn);
  EXPECT_EQ(f.weather.Kind, Tcs_WeatherCtrl::kSnow);
}

TEST(Weather, StrongStormEndsItselfAfterOneMinute) {
  WeatherFixture f;
  f.scene.LightLevel = 64;
  f.weather.SetEffectLevel(3);
  EXPECT_TRUE(f.weather.StormActive);
  EXPECT_EQ(f.weather.LayerCount, 72);
  EXPECT_EQ(f.weather.TargetLight, 20);
  f.At(5000);
  f.weather.Draw(0, 0, false);
  EXPECT_EQ(f.scene.LightLevel, 20);  // the light has fallen to the target over five seconds
  for (std::uint32_t t = 5000; t <= 61000 && f.weather.StormActive; t += 20) {
    f.At(t);
    f.weather.Draw(0, 0, false);
  }
  EXPECT_FALSE(f.weather.StormActive);
  EXPECT_EQ(f.weather.Kind, Tcs_WeatherCtrl::kNone);
  EXPECT_FALSE(f.weather.ShowsWeather);
}

// The storm's spells land on the own character: the strength's own at the start (with the
// strongest storm's lasting effect for its minute), then the strongest storm's three stages.
TEST(Weather, StormSpellsLandOnTheOwnCharacter) {
  test::WorldScope world;
  Tcs_FreshManager fx;
  test::ScopedGlobal<Tcs_FreshManager> fxScope{g_FreshManager, &fx};
  constexpr std::uint32_t kOwn = 2000;
  world.role.CharNo = kOwn;
  const Tcs_Man* own = world.men.GetMan(world.men.AddMan(kOwn));
  for (int spell : {27, 33, 34}) world.role.Spells[static_cast<std::size_t>(spell)].HitEffect = 41000 + spell;
  auto started = [&fx, own] {
    std::vector<std::int32_t> ids;
    for (const auto& e : fx.Slots)
      if (e && e->Owner == own) ids.push_back(e->EffectId);
    return ids;
  };
  struct Case {
    int level;
    std::vector<std::int32_t> effects;
  };
  for (const Case& c : {Case{1, {41034}}, Case{2, {41033}}, Case{3, {41027, 10000}}}) {
    WeatherFixture f;
    fx.Clear();
    f.scene.LightLevel = 64;
    f.weather.SetEffectLevel(c.level);
    EXPECT_EQ(started(), c.effects) << "strength " << c.level;
  }
  // The stages follow only once the opening darkening is over: a storm raised again while one
  // runs starts without it.
  WeatherFixture f;
  fx.Clear();
  f.weather.SetEffectLevel(3);
  for (const Tcs_Fresh* e : {fx.At(0), fx.At(1)})
    if (e && e->EffectId == 10000) EXPECT_EQ(e->Duration, 60000);
  f.weather.SetEffectLevel(3);
  ASSERT_FALSE(f.weather.Darkening);
  fx.Clear();
  for (std::uint32_t t = 20; t <= 16500; t += 20) {
    f.At(t);
    f.weather.Draw(0, 0, false);
  }
  EXPECT_EQ(started(), (std::vector<std::int32_t>{41034, 41033, 41027}));
}

TEST(Weather, LayerPicturesReachTheBackSurfaceSeeingThroughColourZero) {
  test::HeadlessUi ui;
  // Five 2 x 1 rain frames whose left pixel is see-through; the swarm pictures see through 31.
  std::vector<test::HeadlessUi::Picture> pictures;
  for (int f = 0; f < 5; ++f)
    pictures.push_back({"b_SRain0" + std::to_string(f), 2, 1, {0, static_cast<std::uint16_t>(0x0800 + f)}});
  ui.UsePictures(pictures);
  ASSERT_EQ(WorkPic, nullptr);  // no work picture: the weather draws on the back surface
  WeatherFixture f;
  f.Noonish();
  GameRandom::Seed(1);  // light rain
  f.weather.SetWeather(1);
  ASSERT_EQ(f.weather.Kind, Tcs_WeatherCtrl::kLightRain);
  f.weather.Draw(0, 0, false);
  EXPECT_EQ(ui.Pixel(300, 0), 0);  // the layer is hidden until the map shows weather
  f.weather.ShowsWeather = true;
  f.weather.Draw(0, 0, false);
  const std::uint16_t frame = f.weather.Layer[1]->Frame;
  EXPECT_EQ(ui.Pixel(301, 0), 0x0800 + frame);
  EXPECT_EQ(ui.Pixel(300, 0), 0);  // colour 0 sees through
  // Hidden while the particles run.
  ui.dxDraw.Surface().Fill(0);
  f.weather.Draw(0, 0, true);
  EXPECT_EQ(ui.Pixel(301, 0), 0);
}

struct YoukiFixture {
  Tcs_SceneCtrl scene;
  Tcs_Role role;
  Tk_YoukiManager youki;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  test::ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
};

TEST(Particles, SnowStartsOnlyWhereTheMapAllows) {
  struct Case {
    int map, sceneType;
    bool enabled, runs;
  };
  const Case cases[] = {{5083, 0, true, false}, {5201, 4, false, true}, {1001, 0, true, true},
                        {1001, 0, false, false}, {1001, 2, true, false}};
  for (const Case& c : cases) {
    YoukiFixture f;
    f.role.MapNo = static_cast<TMapNumber>(c.map);
    f.scene.SceneType = static_cast<std::uint8_t>(c.sceneType);
    if (c.enabled) f.youki.SetEnabled(0);
    f.youki.Start(0);
    EXPECT_EQ(f.youki.Running != 0, c.runs) << c.map;
  }
}

TEST(Particles, SnowflakesSpawnInPairsLandAndFreeTheirSlots) {
  YoukiFixture f;
  f.role.MapNo = 1001;
  f.youki.SetEnabled(0);
  f.youki.Start(0);
  GameRandom::Seed(7);
  std::uint32_t t = 1000;
  int most = 0;
  for (int tick = 0; tick < 20000; ++tick, t += 20) {
    GameClock::Set(t);
    f.youki.Tick();
    most = std::max(most, f.youki.Live);
    ASSERT_LE(f.youki.Used, Tk_YoukiManager::kSlots);
  }
  EXPECT_GT(most, 20);
  EXPECT_LE(most, 200);
  // A size-3 flake with speed 3 and base 2 lands at 385 and shows its last pictures near it.
  Tk_youki flake;
  flake.Speed = 3, flake.SwingBase = 2, flake.EndY = 3 + 380 + 2;
  flake.Pictures = {1, 2, 3, 4};
  flake.Y = 370;
  flake.Step(100000);
  EXPECT_EQ(flake.Current, 2);  // 12 left
  flake.Y = 380;
  flake.Step(100000);
  EXPECT_EQ(flake.Current, 4);  // 5 left
  // An arrow from d = 1000 enters at the right edge 200 down and flies down-left.
  Tk_youki arrow;
  arrow.ParticleMode = 1, arrow.X = 800, arrow.Y = 200, arrow.EndY = 600, arrow.Speed = 40;
  arrow.Step(100);
  EXPECT_EQ(arrow.X, 760);
  EXPECT_EQ(arrow.Y, 240);
  f.youki.Stop();
  EXPECT_EQ(f.youki.Used, 0);
  EXPECT_FALSE(f.youki.Running);
}


// The war map's weather message speaks the war codes: 1 clears, 3 light rain, 4 heavy rain with no
// lightning set, 5 snow; a cloudy sky (2) only takes the layer away.
TEST(Weather, TheWarMapsWeatherMessageSpeaksItsOwnCodes) {
  WeatherFixture f;
  f.Noonish();
  test::Headless h;
  Tcs_WarCtrl war;
  test::ScopedGlobal<Tcs_WarCtrl> warScope{g_WarCtrl, &war};
  const auto send = [&](std::uint8_t sky) { war.HandleWarMessage(test::PracticeWar::Weather(sky, 0, 0).payload); };
  const std::int32_t noFlash = f.weather.NextFlashTime;
  send(4);
  EXPECT_EQ(f.weather.Kind, Tcs_WeatherCtrl::kHeavyRain);
  EXPECT_EQ(f.weather.LayerCount, 18);
  EXPECT_EQ(f.weather.NextFlashTime, noFlash);
  send(2);
  EXPECT_EQ(f.weather.LayerCount, 0);
  send(3);
  EXPECT_EQ(f.weather.Kind, Tcs_WeatherCtrl::kLightRain);
  EXPECT_EQ(f.weather.LayerCount, 18);
  send(5);
  EXPECT_EQ(f.weather.Kind, Tcs_WeatherCtrl::kSnow);
  send(1);
  EXPECT_EQ(f.weather.Kind, Tcs_WeatherCtrl::kNone);
  EXPECT_EQ(f.weather.LayerCount, 0);
}
}  // namespace
}  // namespace qel
