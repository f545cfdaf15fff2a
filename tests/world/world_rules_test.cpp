// The small rules of the map world: the halo kind a light value draws by scene, the night-sight
// steed skill, the NPC chatter by season, weather and disaster and how an NPC chooses between it
// and its own lines, the animated work icon over an NPC, and the masking of odd name characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/game_random.h"
#include "gamebase/game_calendar.h"
#include "media/cache_pic_db.h"
#include "media/plain_pic.h"
#include "render/area_light.h"
#include "shell/scene_ctrl.h"
#include "support/headless_ui.h"
#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/world_rules.h"
#include "world_fixture.h"

namespace qel {
namespace {

TEST(LightHalo, KindAndRaiseFollowTheSceneAndTheNightSightSkill) {
  test::WorldScope w;
  struct Case {
    int light;
    std::uint8_t scene;
    bool forMan;
    int steedSkillLevel;  // -1: the night-sight skill is not in effect
    int kind, raise;
  };
  const std::vector<Case> cases{
      {0, 3, true, -1, 0, 30},   // near scenes: no light, no halo
      {0, 1, true, -1, 1, 43},   // elsewhere the faintest halo
      {2, 0, true, -1, 3, 30},   {2, 5, true, -1, 4, 43},
      {6, 13, false, -1, 3, 30}, {6, 2, false, -1, 4, 43},
      // The own steed's night sight replaces the value for men, whatever the scene.
      {0, 5, true, 4, 6, 30},    {0, 5, true, 2, 4, 30},   {0, 0, true, 6, 5, 30}, {3, 5, true, 0, 1, 30},
      {0, 5, true, 9, 1, 43},    // level 9 and above: the skill changes nothing
      {0, 5, false, 4, 1, 43},   // never for NPCs
  };
  for (const Case& c : cases) {
    w.role.Steed.skillActive[16] = c.steedSkillLevel >= 0 ? 1 : 0;
    w.role.Steed.skillLevels[16] = static_cast<std::uint8_t>(c.steedSkillLevel >= 0 ? c.steedSkillLevel : 0);
    const THaloKind h = Light_HaloKind(c.light, c.scene, c.forMan);
    EXPECT_EQ(h.Kind, c.kind) << c.light << " in scene " << int(c.scene) << " skill " << c.steedSkillLevel;
    EXPECT_EQ(h.Raise, c.raise) << c.light << " in scene " << int(c.scene) << " skill " << c.steedSkillLevel;
  }
}

// The first pass draws the own man's halo even without a light, and another man's only while he
// carries one, centred above his foot point by the raise.
TEST(LightHalo, TheFirstPassDrawsTheHaloIntoTheLightMap) {
  test::HeadlessUi ui;
  ui.UsePictures({{"LtA168_01", 258, 200, std::vector<std::uint16_t>(258 * 200, 40)},
                  {"LtB225_01", 316, 238, std::vector<std::uint16_t>(316 * 238, 60)},
                  {"LtB225_02", 316, 238, std::vector<std::uint16_t>(316 * 238, 60)}});
  test::WorldScope w;
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  scene.SceneType = 1;
  TAreaLightHandle light(CachePicDB());
  test::ScopedGlobal<TAreaLightHandle> lightScope{g_AreaLightHandle, &light};
  Twb_PlainPic map(1000, 800);
  test::ScopedGlobal<Twb_PlainPic> mapScope{LightMapPic, &map};
  const auto at = [&](int x, int y) { return map.Row(y)[x]; };
  const auto clear = [&] {
    for (int y = 0; y < 800; ++y)
      for (int x = 0; x < 1000; ++x) map.Row(y)[x] = 0;
  };
  w.role.CharNo = 1;
  Tcs_Man& own = *w.men.GetMan(w.men.AddMan(1));
  Tcs_Man& other = *w.men.GetMan(w.men.AddMan(2));
  own.X = other.X = 500;
  own.Y = other.Y = 450;
  // The own man without a light: kind 1 (258 x 200) centred 43 px above (400, 400).
  clear();
  own.DrawFirstPass(100, 50);
  EXPECT_EQ(at(400, 357), 40);
  EXPECT_EQ(at(400 - 129, 357 - 100), 40);
  EXPECT_EQ(at(400 - 130, 357), 0);
  EXPECT_EQ(at(400, 357 - 101), 0);
  // Another man shows nothing without a light; with light 2 the halo of kind 4.
  clear();
  other.DrawFirstPass(100, 50);
  EXPECT_EQ(at(400, 357), 0);
  other.SetLightKind(2);
  other.DrawFirstPass(100, 50);
  EXPECT_EQ(at(400, 357), 60);
  EXPECT_EQ(at(400 - 158, 357 - 119), 60);
  EXPECT_EQ(at(400 - 159, 357), 0);
}

// An effect lights the night around it: the halo of light kind 2 (216 x 174) centred 30 px above
// its point.
TEST(LightHalo, AnEffectDrawsItsHaloIntoTheLightMap) {
  test::HeadlessUi ui;
  ui.UsePictures({{"LtB126_01", 216, 174, std::vector<std::uint16_t>(216 * 174, 50)}});
  test::WorldScope w;
  TAreaLightHandle light(CachePicDB());
  test::ScopedGlobal<TAreaLightHandle> lightScope{g_AreaLightHandle, &light};
  Twb_PlainPic map(1000, 800);
  test::ScopedGlobal<Twb_PlainPic> mapScope{LightMapPic, &map};
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 1000; ++x) map.Row(y)[x] = 0;
  w.role.PosX = 500;
  w.role.PosY = 450;
  Tcs_Fresh effect;
  effect.X = 500;
  effect.Y = 450;
  effect.Draw(100, 50);
  const auto at = [&](int x, int y) { return map.Row(y)[x]; };
  EXPECT_EQ(at(400, 370), 50);
  EXPECT_EQ(at(400 - 108, 370 - 87), 50);
  EXPECT_EQ(at(400 - 109, 370), 0);
  EXPECT_EQ(at(400, 370 - 88), 0);
}

struct SkyValues {
  static inline std::uint8_t weather = 0, disaster = 0;
  static inline std::int32_t darkness = 64;
};

struct ChatterTest : ::testing::Test {
  ChatterTest() {
    saved = g_WorldSkyHooks;
    savedTalk = g_NpcTalkHooks;
    g_WorldSkyHooks.weather = [] { return SkyValues::weather; };
    g_WorldSkyHooks.disaster = [] { return SkyValues::disaster; };
    g_WorldSkyHooks.darkness = [] { return SkyValues::darkness; };
    SkyValues::weather = SkyValues::disaster = 0;
    SkyValues::darkness = 64;
    savedCalendar = g_GameCalendar;
  }
  ~ChatterTest() override {
    g_WorldSkyHooks = saved;
    g_NpcTalkHooks = savedTalk;
    g_GameCalendar = savedCalendar;
  }
  // A seed whose first draw below n is the wanted value.
  static std::uint32_t SeedDrawing(std::uint32_t n, std::uint32_t wanted) {
    for (std::uint32_t seed = 1;; ++seed) {
      GameRandom::Seed(seed);
      if (GameRandom::Below(n) == wanted) return seed;
    }
  }
  TWorldSkyHooks saved;
  TNpcTalkHooks savedTalk;
  TGameCalendar savedCalendar;
};

TEST_F(ChatterTest, EachPickerSpeaksOnlyWhenItsSkyGivesALine) {
  std::string text = "kept";
  g_GameCalendar.Month = 0;
  EXPECT_FALSE(Npc_SeasonChatter(text));
  EXPECT_EQ(text, "kept");  // the month is not known yet
  for (std::uint8_t month : {1, 3, 5, 6, 8, 9, 11, 12}) {
    g_GameCalendar.Month = month;
    text.clear();
    EXPECT_TRUE(Npc_SeasonChatter(text)) << int(month);
    EXPECT_FALSE(text.empty()) << int(month);
  }
  // A spring line is never a winter one.
  std::vector<std::string> spring, winter;
  for (int i = 0; i < 200; ++i) {
    g_GameCalendar.Month = 4;
    Npc_SeasonChatter(text);
    spring.push_back(text);
    g_GameCalendar.Month = 1;
    Npc_SeasonChatter(text);
    winter.push_back(text);
  }
  for (const std::string& line : spring) EXPECT_EQ(std::count(winter.begin(), winter.end(), line), 0);
  // The tables' empty last entries are never drawn.
  EXPECT_EQ(std::count(spring.begin(), spring.end(), std::string()), 0);
  EXPECT_EQ(std::count(winter.begin(), winter.end(), std::string()), 0);

  struct WeatherCase {
    std::uint8_t weather;
    std::int32_t darkness;
    bool speaks;
  };
  for (const WeatherCase& c : std::vector<WeatherCase>{{0, 48, false}, {0, 49, true}, {1, 0, true}, {2, 0, true},
                                                       {3, 0, true}, {5, 64, false}}) {
    SkyValues::weather = c.weather;
    SkyValues::darkness = c.darkness;
    text = "old";
    EXPECT_EQ(Npc_WeatherChatter(text), c.speaks) << int(c.weather) << " " << c.darkness;
    EXPECT_EQ(text.empty(), !c.speaks) << int(c.weather);
  }
  for (std::uint8_t disaster = 0; disaster < 16; ++disaster) {
    SkyValues::disaster = disaster;
    const bool listed = disaster == 4 || disaster == 6 || disaster == 7 || disaster == 8 || (disaster >= 12 && disaster <= 14);
    text = "old";
    EXPECT_EQ(Npc_DisasterChatter(text), listed) << int(disaster);
    EXPECT_EQ(text.empty(), !listed) << int(disaster);
  }
}

TEST_F(ChatterTest, AnNpcTalksOfTheSkyOnlyInTownsAndOnlyWithChatterOfItsOwn) {
  test::WorldScope w;
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  static bool hasChatter = true;
  g_NpcTalkHooks.chatLine = [](std::uint32_t) { return std::string("own line"); };
  g_NpcTalkHooks.hasChatter = [](std::uint32_t) { return hasChatter; };
  g_GameCalendar.Month = 7;
  Tcs_Npc npc;
  npc.Kind = 1;
  npc.Key = 7;
  const std::uint32_t seasonSeed = SeedDrawing(5, 0), otherSeed = SeedDrawing(5, 4);
  struct Case {
    std::uint8_t scene;
    std::uint16_t map;
    std::uint32_t seed;
    bool chatter;
    bool seasonLine;  // else its own line (or none without chatter)
  };
  for (const Case& c : std::vector<Case>{{1, 4522, seasonSeed, true, true},
                                         {6, 4522, seasonSeed, true, true},
                                         {1, 4522, otherSeed, true, false},
                                         {0, 4522, seasonSeed, true, false},
                                         {1, 5115, seasonSeed, true, false},
                                         {1, 4522, seasonSeed, false, false}}) {
    scene.SceneType = c.scene;
    w.role.MapNo = c.map;
    hasChatter = c.chatter;
    GameRandom::Seed(c.seed);
    const std::string line = npc.PickSpeech();
    if (!c.chatter) EXPECT_TRUE(line.empty());
    else if (c.seasonLine) EXPECT_FALSE(line.empty() || line == "own line") << int(c.scene) << " " << c.map;
    else EXPECT_EQ(line, "own line") << int(c.scene) << " " << c.map;
  }
}

TEST(NpcStatusIcon, FramesStepEveryTwoHundredMillisecondsAndWrapByKind) {
  test::HeadlessUi ui;
  std::vector<std::uint16_t> farm(128 * 32);
  for (int x = 0; x < 128; ++x)
    for (int y = 0; y < 32; ++y) farm[static_cast<std::size_t>(y * 128 + x)] = static_cast<std::uint16_t>(0x100 + x / 32);
  ui.UsePictures({{"b_FarmAnm", 128, 32, farm}, {"chnl105", 160, 32, std::vector<std::uint16_t>(160 * 32, 0x0300)}});
  Twb_PlainPic pic{800, 600};
  test::ScopedGlobal<Twb_PlainPic> picScope{WorkPic, &pic};
  Tcs_Npc npc;
  npc.X = 400;
  npc.Y = 400;
  struct Case {
    std::uint8_t kind;
    int frames;
  };
  for (const Case& c : std::vector<Case>{{1, 4}, {24, 3}, {12, 5}}) {
    npc.SetStatusIcon(c.kind);
    std::vector<int> shown;
    for (int step = 0; step <= c.frames; ++step) {
      pic.Row(400 - 50 - 130)[400 - 100 - 20] = 0;
      npc.DrawStatusIcon(100, 50);
      shown.push_back(npc.StatusFrame);
      ui.clock.Advance(201);
    }
    // The frame after the last wraps to the first.
    EXPECT_EQ(shown[static_cast<std::size_t>(c.frames - 1)], c.frames) << int(c.kind);
    EXPECT_EQ(shown[static_cast<std::size_t>(c.frames)], 1) << int(c.kind);
  }
  // The farming strip's first frame is drawn at its offset; kind 0 draws nothing.
  npc.SetStatusIcon(1);
  npc.DrawStatusIcon(100, 50);
  EXPECT_EQ(pic.Row(400 - 50 - 130)[400 - 100 - 20], 0x100);
  npc.SetStatusIcon(0);
  pic.Row(400 - 50 - 130)[400 - 100 - 20] = 0;
  npc.DrawStatusIcon(100, 50);
  EXPECT_EQ(pic.Row(400 - 50 - 130)[400 - 100 - 20], 0);
}

TEST(NameMask, OddCharactersShowAsSymbolsOfTheirBytes) {
  struct Case {
    std::string name, shown;
  };
  for (const Case& c : std::vector<Case>{
           {"A\xA1\x40" "B", "A!&B"},                 // the full-width space is listed
           {"a b", "a$b"},                             // a plain space
           {std::string("a\0b", 3), "a!b"},            // a zero byte
           {"\xAA\xFC\xB0\xEA", "\xAA\xFC\xB0\xEA"},   // plain characters stay
           {"\xC8\x58x", "\\(x"},                      // listed: lead 200, trail 88
           {"\xA4\x20", "!$"},                         // not a pair: the trail is a control range
           {"\x90\x41", "$&"},                         // not a pair: the lead is too low
           {"\xFF\xFF", "}{"},
           {"ab\xA4", ""},                             // a lead byte without its trail
       })
    EXPECT_EQ(Name_MaskOddChars(c.name), c.shown) << c.name;
}

}  // namespace
}  // namespace qel
