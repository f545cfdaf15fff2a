#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/settings.h"
#include "demo_sprites.h"
#include "gamebase/assisted_practice.h"
#include "gamebase/game_sets.h"
#include "gamebase/shell_globals.h"
#include "handlers/msg_rcv_ctrl.h"
#include "maps/maze_client.h"
#include "media/direct_draw_surface.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "minigames/game_status_form.h"
#include "minigames/small_game_ctrl.h"
#include "minigames/work_obj_sts_form.h"
#include "panels/main_ctrl_handle.h"
#include "panels/short_form.h"
#include "pets/pet_codes.h"
#include "render/ai_path.h"
#include "render/grd_spell.h"
#include "render/mainrole.h"
#include "render/map_load.h"
#include "render/map_size.h"
#include "render/map_view.h"
#include "render/render_fixture.h"
#include "render/render_hooks.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/up_obj.h"
#include "render/walk_grid.h"
#include "render/youki_manager.h"
#include "shell/game_stage.h"
#include "shell/map_ctrl.h"
#include "nation/nation_tables.h"
#include "shell/scene_ctrl.h"
#include "shell/timed_states.h"
#include "shell/weather_ctrl.h"
#include "support/demo_map.h"
#include "support/headless.h"
#include "support/headless_ui.h"
#include "support/ink_text.h"
#include "support/map_writers.h"
#include "support/mrg_writer.h"
#include "support/practice_pets.h"
#include "support/scoped_global.h"
#include "ui/menu_handler.h"
#include "war/war_role.h"
#include "world/corpse.h"
#include "world/gate_way_manager.h"
#include "world/ground_item.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/now_box.h"
#include "world/suite.h"
#include "ui/short_msg_form.h"
#include "world/role.h"
#include "world/world_stage.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::DemoMapInfo;
using test::ScopedGlobal;

// The game stage's map world over the demo map: scene, own character, map control with its map
// objects, the screen pictures; the map entered through the map control.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    for (const auto& [path, data] : test::DemoMap_Files()) h.install.Write(path, data);
    savedState_ = Map_State();
    Map_State() = TMapState{};
    Map_ViewState() = TMapViewState{};
    CUpObj::CurrentVariant = 0;
    PathSearch_Create();
    Pic_CreateScreenPics();
    cache_ = std::make_unique<Twb_PlusCachePicDB>(nullptr);
    role_.CharNo = 77;
    map_ = std::make_unique<Tcs_MapCtrl>(*cache_);
    mapScope_ = std::make_unique<ScopedGlobal<Tcs_MapCtrl>>(g_MapCtrl, map_.get());
  }
  ~SceneTest() override {
    mapScope_.reset();
    map_.reset();
    Pic_FreeScreenPics();
    Map_State() = savedState_;
    Map_ViewState() = TMapViewState{};
  }

  void Enter() {
    map_->EnterMap(DemoMapInfo::kMapNumber);
    const std::int32_t codes[5] = {};
    g_OwnMover->Init(&role_, static_cast<std::int32_t>(role_.CharNo), 0, 0, 0, 8, {DemoMapInfo::kStartX, DemoMapInfo::kStartY}, 0, 1,
                     codes, 0);
  }
  // One game tick: the clock, then the scene's frame step.
  void Tick(std::uint32_t ms = 20) {
    h.clock.Advance(ms);
    scene_.Tick();
  }

  test::Headless h;
  test::GridsScope grids;
  Tcs_SceneCtrl scene_;
  ScopedGlobal<Tcs_SceneCtrl> sceneScope_{g_SceneCtrl, &scene_};
  Tcs_Role role_;
  ScopedGlobal<Tcs_Role> roleScope_{g_Role, &role_};
  Tcs_GameSets sets_;
  ScopedGlobal<Tcs_GameSets> setsScope_{g_GameSets, &sets_};
  std::unique_ptr<Twb_PlusCachePicDB> cache_;
  std::unique_ptr<Tcs_MapCtrl> map_;
  std::unique_ptr<ScopedGlobal<Tcs_MapCtrl>> mapScope_;
  TMapState savedState_;
};

TEST_F(SceneTest, EnteringTheDemoMapLoadsItNamesItAndStampsTheWalkGrid) {
  Enter();
  EXPECT_EQ(Map_State().MapReady, -1);
  EXPECT_EQ(Map_PixelWidth(), DemoMapInfo::kWidth);
  EXPECT_EQ(Map_PixelHeight(), DemoMapInfo::kHeight + 117);
  EXPECT_EQ(role_.MapNo, DemoMapInfo::kMapNumber);
  EXPECT_EQ(scene_.SceneType, 1);
  EXPECT_TRUE(scene_.DrawsGroundLayer);
  EXPECT_EQ(map_->PlaceNameText, "\xA4\xF1\xAA\x5A\xB3\xF5");  // the arena
  EXPECT_EQ(map_->CityNameText, "\xC1\xB8\xA5\xAD\xAB\xB0");
  ASSERT_NE(g_UpObj, nullptr);
  EXPECT_EQ(g_UpObj->Count(), test::DemoMap_ObjectCount());
  // The first house stands with its foot at (900, 520): its cut blocks the cells above the foot;
  // the lake's water is blocked as water; the start point is free.
  EXPECT_EQ(g_WalkGrid->Cell(900 / 16, 520 / 16 - 1), 1);
  EXPECT_EQ(g_WalkGrid->Cell(9 * 48 / 16, 20 * 48 / 16), 4);
  EXPECT_FALSE(g_WalkGrid->IsBlockedAt(DemoMapInfo::kStartX, DemoMapInfo::kStartY));
  // The map file name rule and the same map asked again (nothing happens).
  EXPECT_EQ(Tcs_MapCtrl::MapFileName(125), "00125");
  EXPECT_EQ(Tcs_MapCtrl::MapFileName(4125), "00125");
  EXPECT_EQ(Tcs_MapCtrl::MapFileName(4525), "04525");
  g_WalkGrid->SetCell(1, 1, 9);
  map_->EnterMap(DemoMapInfo::kMapNumber);
  EXPECT_EQ(g_WalkGrid->Cell(1, 1), 9);
  // A second map control over the same map objects leaves them to their maker.
  const TMapObjects* objects = g_MapObjects;
  std::make_unique<Tcs_MapCtrl>(*cache_).reset();
  EXPECT_EQ(g_MapObjects, objects);
  // The map control of the next game stage has new map objects: the same map is loaded into them.
  mapScope_.reset();
  map_.reset();
  map_ = std::make_unique<Tcs_MapCtrl>(*cache_);
  mapScope_ = std::make_unique<ScopedGlobal<Tcs_MapCtrl>>(g_MapCtrl, map_.get());
  map_->EnterMap(DemoMapInfo::kMapNumber);
  ASSERT_NE(g_UpObj, nullptr);
  EXPECT_EQ(g_UpObj->Count(), test::DemoMap_ObjectCount());
}

// Whether players may be fought on a map, rule by rule; the realm's rule switch 5 opens every
// city map that the earlier rules leave to it.
TEST_F(SceneTest, PlayerFightsFollowTheMapRulesAndTheRealmsFifthSwitch) {
  struct Case {
    int map;
    bool closed, open;  // with the switch off and on
  };
  const Case cases[] = {
      {5079, true, true},    // the attribute table's row
      {1452, false, false},  // never
      {5150, true, true},    // always
      {1532, false, false},  // a city's prison
      {4640, true, true},    // an open place
      {540, true, true},     // an early city's map
      {535, false, true},    // its hall: left to the last rule
      {568, false, true},    // its barracks
      {1540, true, true},    // an arena
      {1548, false, true},   // a camp
      {4800, false, false},  // no city
  };
  scene_.SceneType = 1;
  for (const Case& c : cases) {
    map_->MapNumber = role_.MapNo = static_cast<std::uint16_t>(c.map);
    CityActivityFlags = {};
    EXPECT_EQ(scene_.CanAttackPlayers(), c.closed) << c.map;
    CityActivityFlags[5] = 1;
    EXPECT_EQ(scene_.CanAttackPlayers(), c.open) << c.map;
  }
  CityActivityFlags = {};
}

TEST_F(SceneTest, NamesOfMapNumbers) {
  struct Case {
    int n;
    const char* place;
    const char* city;
    const char* region;
  } cases[] = {
      {4903, "\xB0\x67\xAE\x63\xB2\xC4\xA5\x7C\xBC\x68", "", ""},  // 迷宮第四層  
      {3352, "\xA6\x77\xA9\x77\xBE\xD4\xB3\xF5\xA4\x47", "\xA6\x77\xA9\x77\xAB\xB0", "\xB2\x44\xA6\x7B\xB9\x6C\xA6\x7B"},  // 安定戰場二 安定城 涼州雍州
      {3300, "\xA6\x77\xA9\x77\xAB\xB0", "\xA6\x77\xA9\x77\xAB\xB0", "\xB2\x44\xA6\x7B\xB9\x6C\xA6\x7B"},  // 安定城 安定城 涼州雍州
      {1905, "\xA8\x70\xB9\xD1", "\xB3\x5C\xA9\xF7\xAB\xB0", "\xBF\xDD\xA6\x7B"},  // 私塾 許昌城 豫州
      {4400, "", "", "\xAB\xD5\xA6\x7B"},  //   幽州
      {99, "", "", "\xAC\xE3\xB5\x6F\xB3\xA1"},  //   研發部
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tcs_MapCtrl::PlaceName(c.n), c.place) << c.n;
    EXPECT_EQ(Tcs_MapCtrl::CityName(c.n), c.city) << c.n;
    EXPECT_EQ(Tcs_MapCtrl::RegionName(c.n), c.region) << c.n;
  }
}

TEST_F(SceneTest, TheViewFollowsTheOwnMoverAndScrollsAtTheEdgesUnderTheFreeCamera) {
  Enter();
  g_OwnMover->SetPos({1000, 800}, 4, 0);
  Tick();
  EXPECT_EQ(map_->ViewX, 600);
  EXPECT_EQ(map_->ViewY, 480);
  g_OwnMover->SetPos({100, 100}, 4, 0);
  Tick();
  EXPECT_EQ(map_->ViewX, 0);
  EXPECT_EQ(map_->ViewY, 0);
  // Near the right edge of the map the view stops at width - 800.
  g_OwnMover->SetPos({1900, 900}, 4, 0);
  Tick();
  EXPECT_EQ(map_->ViewX, DemoMapInfo::kWidth - 800);

  // Free camera: the mouse at the left edge moves the view 20 pixels a tick until the own
  // character's box would leave it.
  Tk_ShortForm commands;
  ScopedGlobal<Tk_ShortForm> commandsScope{g_ShortForm, &commands};
  commands.RunCommand(221);  // the walk mode that moves freely
  g_OwnMover->SetPos({1500, 900}, 4, 0);
  Map_ViewState().Origin = {1000, 500};
  Twb_MenuHandler handler;
  ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  handler.MouseX = 5;
  handler.MouseY = 300;
  std::vector<int> xs;
  for (int i = 0; i < 40; ++i) {
    Tick();
    xs.push_back(map_->ViewX);
  }
  EXPECT_EQ(xs[0], 980);
  EXPECT_EQ(xs[1], 960);
  // The box's right edge (x + 29 on this scene type) must stay inside the 800-pixel view.
  EXPECT_EQ(xs.back(), 1500 + 29 - 800);
}

TEST_F(SceneTest, AMoverWalksItsPathTurningAndSteppingItsFramesOnTheClock) {
  Enter();
  g_OwnMover->FrameCount = 4;
  // Around the first house: from south of it to north of it.
  g_OwnMover->SetPos({900, 600}, 4, 0);
  ASSERT_NE(g_OwnMover->WalkTo({900, 330}, false), 0);
  std::vector<int> frames, directions;
  int ticks = 0;
  while (g_OwnMover->Action == 1 && ticks < 2000) {
    Tick();
    ++ticks;
    if (frames.empty() || frames.back() != g_OwnMover->Frame) frames.push_back(g_OwnMover->Frame);
    if (directions.empty() || directions.back() != g_OwnMover->Direction) directions.push_back(g_OwnMover->Direction);
    ASSERT_FALSE(g_WalkGrid->IsBlockedAt(g_OwnMover->GetPos().x, g_OwnMover->GetPos().y));
  }
  ASSERT_LT(ticks, 2000);
  // The mover steps only every fourth 20-ms tick (more than 66 ms apart).
  EXPECT_GE(ticks, 4 * (270 / 8));
  EXPECT_LT(std::abs(g_OwnMover->GetPos().y - 330), 16);
  EXPECT_EQ(frames[0], 1);
  EXPECT_EQ(frames[1], 2);
  EXPECT_GE(directions.size(), 2u);  // it turned round the house
}

TEST_F(SceneTest, TheFrameStepDrawAndMouseGoWhereTheSceneTypeSends) {
  Enter();
  g_OwnMover->SetPos({1000, 800}, 4, 0);
  // A mini-game holds the scene: its own step, draw and presses; no map step, no walking.
  struct Game : Tcs_SmallGameCtrl {
    std::string calls;
    void Update() override { calls += "t"; }
    void Draw() override { calls += "d"; }
    void DoLeftButtonDown(int, int x, int) override { calls += "L" + std::to_string(x); }
    void DoRightButtonDown(int, int, int) override { calls += "R"; }
    void DoLeftButtonUp(int, int, int) override { calls += "U"; }
  } game;
  ScopedGlobal<Tcs_SmallGameCtrl> gameScope{g_SmallGameCtrl, &game};
  scene_.SceneType = Tcs_SceneCtrl::kSceneMiniGame;
  Tick();
  scene_.Draw();
  EXPECT_EQ(map_->ViewX, 0);
  scene_.LeftButtonDown(0, 500, 300);
  scene_.RightButtonDown(0, 500, 300);
  scene_.LeftButtonUp(0, 500, 300);
  EXPECT_EQ(game.calls, "tdL500RU");
  EXPECT_EQ(g_OwnMover->Action, 0);
  // An ordinary scene: the map step runs; a press on open ground walks there and forgets a mount
  // waiting for the walk's end.
  scene_.SceneType = 1;
  Tick();
  EXPECT_EQ(map_->ViewX, 600);
  role_.RidePetOnArrival = role_.RideSteedOnArrival = 1;
  scene_.LeftButtonDown(0, 500, 300);
  EXPECT_EQ(g_OwnMover->Action, 1);
  // The walk order forgets the mount that waited for the end of the last walk.
  EXPECT_EQ(role_.RidePetOnArrival, 0);
  EXPECT_EQ(role_.RideSteedOnArrival, 0);
  // A press in the panel strip below the map does not walk.
  g_OwnMover->SetPos({1000, 1300}, 4, 0);
  Tick();
  scene_.LeftButtonDown(0, 400, DemoMapInfo::kHeight + 40 - map_->ViewY);
  EXPECT_EQ(g_OwnMover->Action, 0);
  // Nor does a press of a dead character.
  g_OwnMover->SetPos({1000, 800}, 4, 0);
  Tick();
  role_.State = 16;
  scene_.LeftButtonDown(0, 500, 300);
  EXPECT_EQ(g_OwnMover->Action, 0);
  role_.State = 0;
  // Nor one during the own strike (the frame step has copied the mover's state), which leaves the
  // mount waiting for the walk's end too; once the strike has ended the same press walks.
  g_OwnMover->SetAction(2);
  Tick();
  ASSERT_EQ(role_.MoverAction, 2);
  role_.RidePetOnArrival = 1;
  scene_.LeftButtonDown(0, 500, 300);
  EXPECT_EQ(g_OwnMover->Action, 2);
  EXPECT_EQ(role_.RidePetOnArrival, 1);
  g_OwnMover->SetAction(0);
  Tick();
  scene_.LeftButtonDown(0, 500, 300);
  EXPECT_EQ(g_OwnMover->Action, 1);
  EXPECT_EQ(role_.RidePetOnArrival, 0);
  g_OwnMover->SetPos({1000, 800}, 4, 0);
  // The draw lights the scene by type: interiors are lit at 64, the flash lasts one frame.
  scene_.SceneType = Tcs_SceneCtrl::kSceneInterior;
  scene_.LightLevel = 30;
  scene_.Draw();
  EXPECT_EQ(scene_.AppliedLight, 64);
  scene_.SceneType = 1;
  scene_.FlashLight(200);
  scene_.Draw();
  EXPECT_EQ(scene_.AppliedLight, 200);
  scene_.Draw();
  EXPECT_EQ(scene_.AppliedLight, 30);
  // The own general's light shows the scene in full light, an event's darkening at 39; a flash
  // waits for the next frame of the ordinary light.
  role_.FollowerEffects[2] = 8;
  scene_.Draw();
  EXPECT_EQ(scene_.AppliedLight, 64);
  role_.FollowerEffects[2] = 0;
  Tcs_WeatherCtrl weather;
  ScopedGlobal<Tcs_WeatherCtrl> weatherScope{g_WeatherCtrl, &weather};
  weather.EventWeather = weather.EventDarkening = true;
  scene_.FlashLight(200);
  scene_.Draw();
  EXPECT_EQ(scene_.AppliedLight, 39);
  weather.EventWeather = weather.EventDarkening = false;
  scene_.Draw();
  EXPECT_EQ(scene_.AppliedLight, 200);
  scene_.Draw();
  EXPECT_EQ(scene_.AppliedLight, 30);
  // Each drawn frame runs the special skills out: a sneak past its time ends on the next draw.
  SpecialSkillState = {3, 1000, h.clock.Milliseconds()};
  h.clock.Advance(1001);
  scene_.Draw();
  EXPECT_EQ(SpecialSkillState.Kind, 0);
  SpecialSkillState = {};
}

// An exit under the mouse is found in the drawn frame, after the frame's hover reset, so it is
// still the object under the mouse when the frame's labels and the next input ask; a mini-game's
// scene runs no gateways.
TEST_F(SceneTest, AnExitUnderTheMouseIsTheDrawnFramesHoveredObject) {
  Twb_MenuHandler handler;
  ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  Tcs_GateWayManager gateways;
  ScopedGlobal<Tcs_GateWayManager> gatewaysScope{g_GateWayManager, &gateways};
  role_.MapNo = 4648;  // its bottom strip leads to 4647
  role_.PosX = 1200;
  role_.PosY = 900;
  scene_.SetSceneFromMap(4648);
  Tick();
  map_->ViewY = 1500;
  handler.MouseX = 100;
  handler.MouseY = 1790 - 1500;
  handler.HoverStep();
  scene_.Draw();
  EXPECT_EQ(handler.UnderMouse, &gateways);
  EXPECT_EQ(gateways.HoverMap, 4647);
  gateways.HoverMap = 0;
  scene_.SceneType = Tcs_SceneCtrl::kSceneMiniGame;
  handler.HoverStep();
  scene_.Draw();
  EXPECT_EQ(handler.UnderMouse, nullptr);
  EXPECT_EQ(gateways.HoverMap, 0);
}

// The scene type of a map number, with whether the ground layer is drawn; a map that names no
// type keeps the last one (here 9, which no map gives).
TEST(SceneRules, SceneTypesByMapNumber) {
  struct Case {
    std::int32_t map;
    int type;
    bool ground;
  } cases[] = {
      {4711, 12, true}, {4519, 4, true},  {4520, 3, true},  {4601, 1, false}, {4600, 9, false}, {4637, 13, false},
      {5005, 13, true}, {1331, 2, false}, {1330, 6, false}, {1322, 8, true},  {1200, 1, true},  {1201, 2, false},
      {1255, 11, true}, {1399, 1, true},  {4801, 10, true}, {5404, 10, true}, {4903, 11, true}, {5105, 2, true},
      {5150, 0, true},  {5101, 1, true},  {5304, 2, true},  {5305, 9, true},  {4717, 2, true},  {4716, 9, true},
      {99, 0, true},
  };
  for (const Case& c : cases) {
    Tcs_SceneCtrl scene;
    scene.SceneType = 9;
    scene.SetSceneFromMap(c.map);
    EXPECT_EQ(scene.SceneType, c.type) << c.map;
    EXPECT_EQ(scene.DrawsGroundLayer, c.ground) << c.map;
  }
}

// Daylight by season, double-hour and quarter, and under weather by the double-hour alone.
TEST(SceneRules, DaylightTables) {
  struct Case {
    int month, hour, quarter, level;
  } cases[] = {
      {6, 7, 8, 80}, {1, 7, 8, 78}, {4, 3, 1, 20}, {4, 3, 8, 44}, {12, 5, 4, 58}, {10, 11, 1, 38},
      {7, 10, 8, 52}, {3, 12, 8, 30}, {0, 7, 1, 0}, {13, 7, 1, 0}, {6, 0, 1, 0},  {6, 13, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tcs_SceneCtrl::DaylightLevel(c.month, c.hour, c.quarter), c.level) << c.month << "/" << c.hour << "/" << c.quarter;
  EXPECT_EQ(Tcs_SceneCtrl::WeatherDaylightLevel(1, 5), 20);
  EXPECT_EQ(Tcs_SceneCtrl::WeatherDaylightLevel(7, 5), 80);
  EXPECT_EQ(Tcs_SceneCtrl::WeatherDaylightLevel(11, 3), 41);
  EXPECT_EQ(Tcs_SceneCtrl::WeatherDaylightLevel(13, 1), 0);
}

// The men's later overlays lie under what the map draws after them: here the ground items' assist
// line covers a man's danger marker where the two meet.
TEST(MapDrawOrder, TheMensLaterOverlaysLieUnderTheGroundItemsLine) {
  constexpr std::uint16_t kMarker = 0x07E0, kAssistInk = 0xF800;
  test::HeadlessUi ui;
  ui.UsePictures({{"badman", 8, 8, std::vector<std::uint16_t>(64, kMarker)}});
  test::InkFont font(ui.dxDraw);
  Twb_PlainPic pic(800, 600);
  ScopedGlobal<Twb_PlainPic> picScope{WorkPic, &pic};
  test::WorldScope w;
  w.role.CharNo = 1;
  Tcs_GroundItemManager ground;
  ScopedGlobal<Tcs_GroundItemManager> groundScope{g_GroundItemManager, &ground};
  Tcs_MapCtrl map;
  // The marker's 8 x 8 box starts 25 left of and 155 above the man: (312, 61), inside the assist
  // line's first character at (310, 60).
  Tcs_Man& man = *w.men.GetMan(w.men.AddMan(2));
  man.X = 337;
  man.Y = 216;
  man.PkMarker = 1;
  map.DrawMap();
  ASSERT_EQ(pic.Row(64)[315], kMarker);
  AssistedPracticeOn = true;
  map.DrawMap();
  AssistedPracticeOn = false;
  EXPECT_EQ(pic.Row(64)[315], kAssistInk);
}

// The light state the server grants the own character (own-status message 6, sub-code 35, kind 1)
// shows the scene in full light until it is taken back; so does the own steed's light skill.
TEST_F(SceneTest, TheOwnLightStateShowsTheSceneInFullLight) {
  Enter();
  Tcs_MsgRcvCtrl ctrl;
  scene_.SceneType = 1;
  scene_.LightLevel = 35;
  scene_.Draw();
  EXPECT_EQ(scene_.AppliedLight, 35);
  ctrl.Dispatch(6, std::string("\x23\x01\x05", 3));
  scene_.Draw();
  EXPECT_EQ(scene_.AppliedLight, 64);
  ctrl.Dispatch(6, std::string("\x23\x01\x00", 3));
  scene_.Draw();
  EXPECT_EQ(scene_.AppliedLight, 35);
  role_.SteedLight = 9;
  scene_.Draw();
  EXPECT_EQ(scene_.AppliedLight, 64);
  role_.SteedLight = 0;
}

TEST_F(SceneTest, PartsAndFiguresSortByTheirLinesAndPartsInFrontOfTheOwnCharacterTurnSeeThrough) {
  Enter();
  CUpObj& up = *g_UpObj;
  // The first house covers (836..964, 408..520); its part's line is 520.
  CArrayRole roles;
  ScopedGlobal<CArrayRole> rolesScope{g_ArrayRole, &roles};
  CArrayPet pets;
  // The own character stands behind the house (line 480 + 20), another player in front (line
  // 530 + 20), a pet at the own character's foot (line 480 + 70) and a player at the same line.
  g_OwnMover->SetPos({900, 480}, 4, 0);
  CRole& front = *roles.At(roles.AddOrUpdate(nullptr, 5, 1, {900, 530}, 4, 0));
  CRole& same = *roles.At(roles.AddOrUpdate(nullptr, 6, 1, {950, 480}, 4, 0));
  CRole& pet = *pets.At(pets.AddOrUpdate(nullptr, 7, 1, 0, 0, 4, 0, {900, 480}, 4, 1000));
  map_->ViewX = 600;
  map_->ViewY = 200;
  up.BuildSortList(600, 200);
  const int parts = up.SortCount();
  ASSERT_GT(parts, 0);
  up.AddSort_Role(g_OwnMover);
  up.AddSort_Role(&same);
  up.AddSort_Role(&front);
  up.AddSort_Pet(&pet);
  up.DrawSorted(600, 200, -1, -1, 900 - 600, 480 - 200);
  std::vector<const CRole*> figures;
  int housePosition = -1, ownPosition = -1;
  for (int i = 0; i < up.SortCount(); ++i) {
    const UpObjSortEntry& e = up.SortedEntry(i);
    if (e.Figure) figures.push_back(e.Figure);
    if (e.Figure == g_OwnMover) ownPosition = i;
    if (e.Kind == CUpObj::kSortPart && up.Instances[e.Object].X == 836 && up.Instances[e.Object].Y == 408)
      housePosition = i;
  }
  EXPECT_EQ(figures, (std::vector<const CRole*>{g_OwnMover, &same, &front, &pet}));
  ASSERT_GE(housePosition, 0);
  EXPECT_LT(ownPosition, housePosition);
  // The house sorts after the own character and covers its screen point: drawn see-through.
  EXPECT_EQ(up.SeeThrough[up.SortedEntry(housePosition).Object], 1);
  // Stepping in front of the house clears the mark.
  g_OwnMover->SetPos({900, 560}, 4, 0);
  up.BuildSortList(600, 200);
  up.AddSort_Role(g_OwnMover);
  up.DrawSorted(600, 200, -1, -1, 900 - 600, 560 - 200);
  for (int i = 0; i < up.SortCount(); ++i) {
    const UpObjSortEntry& e = up.SortedEntry(i);
    if (e.Kind == CUpObj::kSortPart && up.Instances[e.Object].X == 836) {
      EXPECT_EQ(up.SeeThrough[e.Object], 0);
    }
  }
}

// On the war map the first unit of the commander's own side takes the own character's place: the
// parts sorted after it that cover the focus point turn see-through; another side's unit does not.
TEST_F(SceneTest, OnTheWarMapThePartsInFrontOfTheOwnSidesUnitTurnSeeThrough) {
  Enter();
  CUpObj& up = *g_UpObj;
  Tcs_WarRole commander;
  ScopedGlobal<Tcs_WarRole> commanderScope{g_WarRole, &commander};
  commander.Kind = 11;
  commander.AddUnit(11, 77, 1);
  commander.SelectedUnit = 1;
  Tcs_SelfWarUnit& own = *commander.Unit(1);
  own.X = 900;
  own.Y = 480;
  Tcs_WarUnit enemy(21, 88, 1);
  map_->ViewX = 600;
  map_->ViewY = 200;
  const auto houseMark = [&](Tcs_WarUnit& unit) {
    up.BuildSortList(600, 200);
    up.AddSort_WarObj(&unit, 500);
    up.DrawSortedWar(600, 200, -1, -1, 900 - 600, 480 - 200);
    for (int i = 0; i < up.SortCount(); ++i) {
      const UpObjSortEntry& e = up.SortedEntry(i);
      if (e.Kind == CUpObj::kSortPart && up.Instances[e.Object].X == 836 && up.Instances[e.Object].Y == 408)
        return int(up.SeeThrough[e.Object]);
    }
    return -1;
  };
  EXPECT_EQ(houseMark(enemy), 0);
  EXPECT_EQ(houseMark(own), 1);
  commander.FreeAllUnits();
}

// A character mover's sort kind follows its kind byte, its sprite code and the scene type; the
// kinds that draw the own character's stand-ins (1001, 1007, 1010) are the ones the see-through
// marks wait for.
TEST_F(SceneTest, CharacterMoversEnterTheSortByKindSpriteCodeAndScene) {
  Enter();
  CUpObj& up = *g_UpObj;
  struct Case {
    std::uint8_t scene, kind;
    std::int32_t code;
    std::int16_t sortKind;  // 0: not entered
  };
  const Case cases[] = {
      {1, 1, 0, CUpObj::kSortMan},           {1, 1, 5001, CUpObj::kSortCoded},
      {3, 1, 5001, CUpObj::kSortCamp},       {3, 1, 0, CUpObj::kSortMan},
      {12, 1, 0, CUpObj::kSortSpecial},      {12, 1, 5001, CUpObj::kSortSpecial},
      {1, 4, 0, CUpObj::kSortSpriteMan},     {3, 4, 5001, CUpObj::kSortSpriteMan},
      {12, 4, 0, CUpObj::kSortSpriteMan},    {1, 5, 5001, 0},
  };
  for (const Case& c : cases) {
    scene_.SceneType = c.scene;
    CRole figure;
    figure.Kind = c.kind;
    figure.SpriteCode = c.code;
    figure.SetPos({100, 300}, 4, 0);
    up.BuildSortList(-100000, -100000);  // no parts
    EXPECT_EQ(up.AddSort_Role(&figure), c.sortKind != 0);
    EXPECT_EQ(up.SortCount(), c.sortKind != 0 ? 1 : 0);
    if (c.sortKind == 0) continue;
    EXPECT_EQ(up.SortEntry(0).Kind, c.sortKind) << int(c.scene) << " " << int(c.kind) << " " << c.code;
    EXPECT_EQ(up.SortEntry(0).SortLine, 320);
  }
}

// What stands lower on the map is drawn later; ground things and effects first; equal lines keep
// the order of entry.
TEST_F(SceneTest, TheDrawOrderOfFiguresPartsAndGroundThings) {
  Enter();
  CUpObj& up = *g_UpObj;
  CRole own, other, npc, pet, follower, ride;
  TObject item, war;
  struct Entry {
    std::string name;
    CRole* figure;  // placed at foot y
    std::int32_t footY;
    std::function<void()> add;
  };
  // Entered in the frame's order (parts, own character, players, NPCs, pets, followers, rides,
  // ground things), a war object last.
  const std::vector<Entry> entries = {
      {"own", &own, 480, [&] { up.AddSort_Role(&own); }},                      // line 500
      {"other", &other, 480, [&] { up.AddSort_Role(&other); }},                // 500
      {"npc", &npc, 470, [&] { up.AddSort_Npc(&npc); }},                       // 490
      {"pet", &pet, 440, [&] { up.AddSort_Pet(&pet); }},                       // 510
      {"follower", &follower, 485, [&] { up.AddSort_FollowNpc(&follower); }},  // 505
      {"ride", &ride, 430, [&] { up.AddSort_SpecialRide(&ride); }},            // 500
      {"item", nullptr, 0, [&] { up.AddSort_Kind1004(&item); }},               // 0
      {"war", nullptr, 0, [&] { up.AddSort_WarObj(&war, 515); }},
  };
  std::map<const void*, std::string> names = {{&item, "item"}, {&war, "war"}};
  for (const Entry& e : entries) {
    if (!e.figure) continue;
    e.figure->SetPos({900, e.footY}, 4, 0);
    names[e.figure] = e.name;
  }
  up.BuildSortList(600, 200);  // the first house's part has line 520
  for (const Entry& e : entries) e.add();
  up.SortByLine();
  std::vector<std::string> order;
  for (int i = 0; i < up.SortCount(); ++i) {
    const UpObjSortEntry& e = up.SortedEntry(i);
    if (e.Kind == CUpObj::kSortPart) {
      if (up.Instances[e.Object].X == 836 && up.Instances[e.Object].Y == 408) order.push_back("house");
      continue;
    }
    order.push_back(names.at(e.Figure ? static_cast<const void*>(e.Figure) : static_cast<const void*>(e.Other)));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"item", "npc", "own", "other", "ride", "follower", "pet", "war",
                                             "house"}));
  // The things on the ground queue themselves corpses first: an item dropped on a corpse lies over it.
  Tcs_CorpseManager corpses;
  ScopedGlobal<Tcs_CorpseManager> corpsesScope{g_CorpseManager, &corpses};
  Tcs_GroundItemManager ground;
  ScopedGlobal<Tcs_GroundItemManager> groundScope{g_GroundItemManager, &ground};
  Tcs_Man fallen;
  fallen.X = fallen.Y = 900;
  ground.AddItem(701, 1, 1, 0, 900, 900);
  corpses.AddCorpse(&fallen);
  up.BuildSortList(-100000, -100000);
  Render_PassParts().QueueGroundThings();
  up.SortByLine();
  ASSERT_EQ(up.SortCount(), 2);
  EXPECT_NE(dynamic_cast<const Tcs_Corpse*>(up.SortedEntry(0).Other), nullptr);
  EXPECT_NE(dynamic_cast<const Tcs_GroundItem*>(up.SortedEntry(1).Other), nullptr);
}

TEST_F(SceneTest, TheSortListDropsFiguresAtItsLimitButKeepsGroundThings) {
  Enter();
  CUpObj& up = *g_UpObj;
  up.BuildSortList(0, 0);
  CRole figure;
  while (up.SortCount() < CUpObj::MAX_SORTUPOBJ - 2) ASSERT_TRUE(up.AddSort_Npc(&figure));
  EXPECT_TRUE(up.AddSort_Npc(&figure));   // entry 2999
  EXPECT_FALSE(up.AddSort_Npc(&figure));  // dropped
  EXPECT_FALSE(up.AddSort_WarObj(&figure, 0));  // a war object has the same limit
  const int n = up.SortCount();
  for (int i = 0; i < 15; ++i) up.AddSort_Kind1004(&figure);
  EXPECT_EQ(up.SortCount(), n + 15);
  up.SortByLine();
  EXPECT_EQ(up.SortedEntry(0).Kind, CUpObj::kSortGround);  // line 0 sorts first
}

// The sort keeps the order of entry among equal lines, whatever the lines (negative ones too):
// the same order as a stable sort of the entries by line.
TEST_F(SceneTest, TheSortIsStableByLine) {
  Enter();
  CUpObj& up = *g_UpObj;
  up.BuildSortList(0, 0);
  std::vector<std::unique_ptr<CRole>> figures;
  const int feet[] = {300, -40, 300, 10, -40, 300, 0, 10, 5000, -100, 300, 0};
  for (int y : feet) {
    figures.push_back(std::make_unique<CRole>());
    figures.back()->SetPos({100, y}, 4, 0);
    ASSERT_TRUE(up.AddSort_Npc(figures.back().get()));
  }
  up.AddSort_Kind1004(figures.front().get());
  std::vector<int> expected(static_cast<std::size_t>(up.SortCount()));
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i);
  std::stable_sort(expected.begin(), expected.end(),
                   [&](int a, int b) { return up.SortEntry(a).SortLine < up.SortEntry(b).SortLine; });
  up.SortByLine();
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(&up.SortedEntry(static_cast<int>(i)), &up.SortEntry(expected[i])) << i;
}

// With the demo figure installed, the own man's look handed to the main mover puts his figure
// on the map where he stands; the mover alone (no class of figure) shows nothing there.
TEST_F(SceneTest, TheOwnFigureIsDrawnWithTheLookOfTheOwnMan) {
  // The standing figure of class 1, figure kind 1: body, clothes and hair layers (codes as the
  // demo install writes them).
  test::MrgWriter role;
  const int base = 1000000 + 1 * 100000 + 3 * 10000;  // standing is action 3
  using demo::sprites::Piece;
  role.Add("cp\\" + std::to_string(base + 1300) + ".cp", demo::sprites::PlayerEntry(Piece::Body, 1, 1, 3));
  role.Add("cp\\" + std::to_string(base + 3100) + ".cp", demo::sprites::PlayerEntry(Piece::Clothes, 1, 1, 3));
  role.Add("cp\\" + std::to_string(base + 4100) + ".cp", demo::sprites::PlayerEntry(Piece::Hair, 1, 1, 3));
  h.install.Write("role/role01.mrg", role.Build());
  Tmainrole sprites;
  ScopedGlobal<Tmainrole> spritesScope{g_Mainrole, &sprites};
  Enter();
  TDirectDrawSurface back;
  back.SetSize(800, 600);
  // The pixels of the box the figure stands in, above its foot point.
  const auto figureBox = [&] {
    Tick();
    back.Fill(0);
    TGameStage::Draw(back);
    const TPathPoint foot = g_OwnMover->GetPos();
    const MapViewPoint o = MapView_Origin();
    std::vector<std::uint16_t> box;
    for (int y = std::max(0, foot.y - o.y - 90); y <= std::min(599, foot.y - o.y); ++y)
      for (int x = std::max(0, foot.x - o.x - 25); x <= std::min(799, foot.x - o.x + 25); ++x)
        box.push_back(back.Pixels()[static_cast<std::size_t>(y) * (back.Pitch() / 2) + static_cast<std::size_t>(x)]);
    return box;
  };
  const std::vector<std::uint16_t> bare = figureBox();
  Tcs_Man own;
  own.CharId = role_.CharNo;
  own.LookCode = 11;
  own.Speed = 8;
  own.MoverSlot = Tcs_Man::kOwnMover;
  own.SyncMoverLook();
  const std::vector<std::uint16_t> dressed = figureBox();
  ASSERT_EQ(bare.size(), dressed.size());
  ASSERT_GT(bare.size(), 1000u);
  std::size_t changed = 0;
  for (std::size_t i = 0; i < bare.size(); ++i) changed += bare[i] != dressed[i] ? 1 : 0;
  EXPECT_GT(changed, 300u);
}

// The demo install's figures of the map objects that stand still: the treasure boxes are drawn
// standing on their points and take the mouse, and the practice pony and a foal are drawn with their
// bodies, not only their shadows.
TEST_F(SceneTest, TheDemoTreasureBoxesAndPoniesAreDrawnWhereTheyStand) {
  // The demo install's mounts, mount shadows and boxes (the players and monsters are not needed).
  test::MrgWriter role, npc;
  demo::sprites::AddMountEntries(role);
  demo::sprites::AddMountShadowAndBoxEntries(npc);
  h.install.Write("role/role01.mrg", role.Build());
  h.install.Write("role/npc01.mrg", npc.Build());
  h.install.Write("role/hpal2.pal", demo::sprites::HorsePaletteFile());
  Tmainrole sprites;
  ScopedGlobal<Tmainrole> spritesScope{g_Mainrole, &sprites};
  Twb_MenuHandler handler;
  ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  Enter();
  TDirectDrawSurface back;
  back.SetSize(800, 600);
  const auto frame = [&] {
    Tick();
    back.Fill(0);
    TGameStage::Draw(back);
    const std::uint16_t* p = back.Pixels();
    return std::vector<std::uint16_t>(p, p + static_cast<std::size_t>(600) * (back.Pitch() / 2));
  };
  // The pixels that differ between two frames in a box around a map point (left, top, right and
  // bottom from the point's place on the screen).
  const auto changed = [&](const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b, TPathPoint at,
                           int left, int top, int right, int bottom) {
    const MapViewPoint o = MapView_Origin();
    const int sx = at.x - o.x, sy = at.y - o.y;
    int n = 0;
    for (int y = std::max(0, sy + top); y <= std::min(599, sy + bottom); ++y)
      for (int x = std::max(0, sx + left); x <= std::min(799, sx + right); ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * (back.Pitch() / 2) + static_cast<std::size_t>(x);
        n += a[i] != b[i] ? 1 : 0;
      }
    return n;
  };
  const TPathPoint own = g_OwnMover->GetPos();
  const std::vector<std::uint16_t> bare = frame();

  TB_BoxManage boxes;
  ScopedGlobal<TB_BoxManage> boxesScope{g_BoxManage, &boxes};
  const TPathPoint spot{own.x + 80, own.y + 40};
  TB_NowBox& box = boxes.AddBox(static_cast<std::uint16_t>(spot.x), static_cast<std::uint16_t>(spot.y), 0,
                                TB_NowBox::kClosedLook1);
  const MapViewPoint o = MapView_Origin();
  handler.MouseX = spot.x - o.x;
  handler.MouseY = spot.y - o.y - 12;
  const std::vector<std::uint16_t> withBox = frame();
  // The box fills most of the 30 pixels above its point, nothing far below it, and takes the mouse.
  EXPECT_GT(changed(bare, withBox, spot, -20, -30, 20, 0), 600);
  EXPECT_EQ(changed(bare, withBox, spot, -30, 10, 30, 80), 0);
  EXPECT_EQ(handler.UnderMouse, &box);
  boxes.Clear();
  handler.MouseX = handler.MouseY = 0;

  // A grown pony is drawn over its shadow, a foal has none: in the rows above the shadow, and in
  // all the foal's rows, the body is seen.
  struct Pony {
    const char* what;
    std::uint16_t key;
    int dx, bottom;
  };
  const Pony ponies[] = {{"grown pony", test::PracticePets::kPonyKey, -250, 45}, {"foal", 18, 150, 70}};
  Tcs_Man owners[2];
  for (int i = 0; i < 2; ++i) {
    owners[i].CharId = static_cast<std::uint32_t>(4242 + i);
    owners[i].X = own.x + ponies[i].dx;
    owners[i].Y = own.y;
    owners[i].CreatePet(Code_Prefix19(ponies[i].key), ponies[i].key / 10, ponies[i].key % 10, 1, "", 10);
    ASSERT_NE(owners[i].Pet, nullptr) << ponies[i].what;
    ASSERT_NE(owners[i].Pet->Mover(), nullptr) << ponies[i].what;
  }
  const std::vector<std::uint16_t> withPonies = frame();
  for (int i = 0; i < 2; ++i)
    EXPECT_GT(changed(bare, withPonies, owners[i].Pet->Mover()->GetPos(), -40, -10, 40, ponies[i].bottom), 150)
        << ponies[i].what;
  for (Tcs_Man& owner : owners) owner.FreePet();
}

// One whole frame of the demo map through the game stage's draw, compared by a checksum of the
// back surface. When the drawing changes on purpose, run this test with QEL_SCENE_FRAME=path (it
// writes the frame's 5-6-5 pixels there), look at the picture and put the printed checksum here.
constexpr std::uint64_t kDemoFrameChecksum = 5852240991961809537ull;

TEST_F(SceneTest, OneFrameOfTheDemoMap) {
  Enter();
  Tick();
  TDirectDrawSurface back;
  back.SetSize(800, 600);
  back.Fill(0);
  TGameStage::Draw(back);
  std::uint64_t sum = 1469598103934665603ull;
  int lit = 0;
  for (int y = 0; y < 600; ++y) {
    const std::uint16_t* row = back.Pixels() + static_cast<std::size_t>(y) * (back.Pitch() / 2);
    for (int x = 0; x < 800; ++x) {
      sum = (sum ^ row[x]) * 1099511628211ull;
      if (row[x] != 0) ++lit;
    }
  }
  if (const char* path = std::getenv("QEL_SCENE_FRAME")) {
    if (std::FILE* f = std::fopen(path, "wb")) {
      for (int y = 0; y < 600; ++y)
        std::fwrite(back.Pixels() + static_cast<std::size_t>(y) * (back.Pitch() / 2), 2, 800, f);
      std::fclose(f);
    }
  }
  EXPECT_GT(lit, 800 * 600 * 9 / 10);  // the ground covers the view
  EXPECT_EQ(sum, kDemoFrameChecksum) << "frame checksum " << sum;
}

// A 5-5-5 display gets the lit scene in its own format: bit 15 stays clear where the scene shows.
TEST_F(SceneTest, TheLightPassWritesTheDisplaysPixelFormat) {
  Enter();
  Tick();
  auto frame = [](bool pixel555) {
    TDirectDrawSurface back;
    back.SetSize(800, 600);
    back.Fill(0);
    Shell().Pixel555 = pixel555;
    TGameStage::Draw(back);
    Shell().Pixel555 = false;
    std::vector<std::uint16_t> pixels;
    for (int y = 300; y < 400; ++y)
      for (int x = 300; x < 500; ++x) pixels.push_back(back.PixelAt(x, y));
    return pixels;
  };
  const std::vector<std::uint16_t> p565 = frame(false), p555 = frame(true);
  EXPECT_GT(std::count_if(p565.begin(), p565.end(), [](std::uint16_t p) { return p != 0; }), 1000);
  EXPECT_EQ(std::count_if(p555.begin(), p555.end(), [](std::uint16_t p) { return (p & 0x8000) != 0; }), 0);
  EXPECT_NE(p565, p555);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// The game stage's assembly with a start map: the map control enters it and puts the own
// character on a free cell, and the stage draws it.
TEST(GameStageTest, AssemblyEntersTheStartMapWithTheOwnCharacterOnIt) {
  test::Headless h;
  for (const auto& [path, data] : test::DemoMap_Files()) h.install.Write(path, data);
  test::GridsScope grids;
  const TMapState savedState = Map_State();
  Map_State() = TMapState{};
  Map_ViewState() = TMapViewState{};
  PathSearch_Create();
  Pic_CreateScreenPics();
  Twb_PlusCachePicDB cache(nullptr);
  ScopedGlobal<Twb_PlusCachePicDB> cacheScope{g_PlusCachePicDB, &cache};
  const std::int32_t savedStart = GetSettings().enterMapOnStart;
  GetSettings().enterMapOnStart = DemoMapInfo::kMapNumber;
  // Particles a snow date made before the stage are the stage's own from then on.
  const Tk_YoukiManager* early = &Youki_MakeEarly();
  {
    TGameStage stage;
    stage.Assemble(12);
    EXPECT_EQ(g_YoukiManager, early);
    ASSERT_NE(g_MapCtrl, nullptr);
    EXPECT_EQ(g_MapCtrl->MapNumber, DemoMapInfo::kMapNumber);
    EXPECT_EQ(g_Role->CharNo, 12u);
    ASSERT_NE(g_OwnMover, nullptr);
    const TPathPoint p = g_OwnMover->GetPos();
    EXPECT_FALSE(g_WalkGrid->IsBlockedAt(p.x, p.y));
    EXPECT_GT(p.x, 0);
    h.clock.Advance(20);
    g_SceneCtrl->Tick();
    TDirectDrawSurface back;
    back.SetSize(800, 600);
    TGameStage::Draw(back);
    EXPECT_NE(back.Pixels()[300 * (back.Pitch() / 2) + 400], 0);
  }
  EXPECT_EQ(g_MapCtrl, nullptr);
  EXPECT_EQ(g_SceneCtrl, nullptr);
  EXPECT_EQ(g_YoukiManager, nullptr);
  EXPECT_EQ(Youki_TakeEarly(), nullptr);
  GetSettings().enterMapOnStart = savedStart;
  Pic_FreeScreenPics();
  Map_State() = savedState;
  Map_ViewState() = TMapViewState{};
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

TEST_F(SceneTest, MazeRoomsAreShiftedByTheirRoomAndRefusedOutsideTheGrid) {
  Enter();
  CUpObj& up = *g_UpObj;
  up.Clear();
  UpObjInstance rock;
  rock.Name = "rock.bmp";
  rock.X = 10;
  rock.Y = 20;
  const std::vector<UpObjInstance> templates{rock, rock};
  up.AppendRoom(2, 1, 1, templates);
  ASSERT_EQ(up.Count(), 2);
  EXPECT_EQ(up.Instances[0].X, 10 + 1632);
  EXPECT_EQ(up.Instances[0].Y, 20 + 624);
  up.AddLadder(500, 400, 1);
  up.AddLadder(500, 400, 0);
  ASSERT_EQ(up.Count(), 4);
  EXPECT_EQ(up.Instances[2].Name, "Ladr01.bmp");
  EXPECT_EQ(up.Instances[2].X, 380);
  EXPECT_EQ(up.Instances[3].Y, 230);
  // A room beyond the 1,200 x 1,200 grid (24 x 816 > 19,200), a row past 255, a template index past
  // the list: refused, nothing appended.
  EXPECT_THROW(up.AppendRoom(24, 0, 1, templates), RangeError);
  EXPECT_THROW(up.AppendRoom(0, 256, 1, templates), RangeError);
  EXPECT_THROW(up.AppendRoom(0, 0, 2, templates), RangeError);
  EXPECT_EQ(up.Count(), 4);
  EXPECT_EQ(up.Runtime.size(), 4u);
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// The festival maps' reduced HUD and status windows come with a loaded festival map and go when
// the next map has loaded; a festival map that cannot be loaded leaves the layout as it was.
TEST_F(SceneTest, TheFestivalLayoutFollowsTheLoadedMap) {
  Enter();
  map_->EnterMap(4712);  // not installed
  EXPECT_EQ(g_GameStatusForm, nullptr);
  EXPECT_EQ(Hud_Byte(HudSets::kReducedHud), 0);
  h.install.Write("Map/fest.mrg", test::MrgWriter().Add("04711", test::DemoMap_Entry()).Build());
  map_->EnterMap(4711);
  EXPECT_NE(g_GameStatusForm, nullptr);
  EXPECT_NE(g_WorkObjStsForm, nullptr);
  EXPECT_EQ(Hud_Byte(HudSets::kReducedHud), 1);
  map_->EnterMap(DemoMapInfo::kMapNumber);
  EXPECT_EQ(g_GameStatusForm, nullptr);
  EXPECT_EQ(g_WorkObjStsForm, nullptr);
  EXPECT_EQ(Hud_Byte(HudSets::kReducedHud), 0);
  // A maze taken straight from a festival map ends the layout too.
  Tcs_WeatherCtrl weather;
  ScopedGlobal<Tcs_WeatherCtrl> weatherScope{g_WeatherCtrl, &weather};
  h.install.Write("Map/Maze01.Maz", test::BuildMazeFile({test::MazeRoomSpec{}}));
  map_->EnterMap(4711);
  EXPECT_EQ(Hud_Byte(HudSets::kReducedHud), 1);
  map_->EnterMap(4901);
  EXPECT_TRUE(g_MazeMap);
  EXPECT_EQ(g_GameStatusForm, nullptr);
  EXPECT_EQ(Hud_Byte(HudSets::kReducedHud), 0);
}

// Maze 3, floor 4 is map 4924: a 3 x 2 maze whose last room holds a rock, and three portals.
TEST_F(SceneTest, AMazeIsComposedFromTheServersRoomsWithLaddersAtItsPortals) {
  Enter();
  test::MazeRoomSpec plain, withRock;
  withRock.objects = {{"rock.bmp", 10, 20}};
  h.install.Write("Map/Maze01.Maz", test::BuildMazeFile({plain, withRock, plain}));
  const std::string message =
      test::BuildMazeMessage(3, 4, 3, 2, {1, 1, 3, 1, 1, 2}, {{500, 400, 5}, {900, 300, 4950}, {1200, 600, 3}});
  g_MazeClient->PendingMessage = message;
  Tcs_WeatherCtrl weather;
  ScopedGlobal<Tcs_WeatherCtrl> weatherScope{g_WeatherCtrl, &weather};
  weather.ShowsWeather = true;
  map_->EnterMap(4924);
  EXPECT_TRUE(g_MazeMap);
  // The maze is the weather's last map, and shows no weather.
  EXPECT_EQ(weather.MapNumber, 4924);
  EXPECT_FALSE(weather.ShowsWeather);
  EXPECT_TRUE(g_MazeClient->PendingMessage.empty());
  EXPECT_EQ(Map_PixelWidth(), 3 * 816);
  EXPECT_EQ(Map_PixelHeight(), 2 * 624 + 117);
  EXPECT_EQ(Map_State().MapReady, -1);
  ASSERT_EQ(g_UpObj->Count(), 4);  // the rock and a ladder per portal
  EXPECT_EQ(g_UpObj->Instances[0].X, 10 + 2 * 816);
  EXPECT_EQ(g_UpObj->Instances[0].Y, 20 + 624);
  EXPECT_EQ(g_WalkGrid->Cell((10 + 2 * 816) / 16, (20 + 624 + 28) / 16 - 1), 1);  // the rock's cut
  // Floor 5 is one floor down (ladder 1); 4950 stays; 3 is floor 3 of this maze.
  const std::pair<std::uint16_t, const char*> expected[] = {{4925, "Ladr01.bmp"}, {4950, "Ladr02.bmp"}, {4923, "Ladr02.bmp"}};
  for (int i = 0; i < 3; ++i) {
    TMazePortalRect r;
    g_MazeClient->GetPortal(i + 1, r);
    EXPECT_EQ(r.Target, expected[i].first);
    EXPECT_EQ(g_UpObj->Instances[static_cast<std::size_t>(i + 1)].Name, expected[i].second);
  }
  TMazePortalRect untouched;
  untouched.Target = 77;
  g_MazeClient->GetPortal(0, untouched);
  g_MazeClient->GetPortal(4, untouched);
  EXPECT_EQ(untouched.Target, 77);
  EXPECT_EQ(g_MazeClient->GetFloorMessage(4924), message);

  // The portal under the mouse is the gateways' hover with its destination.
  Twb_MenuHandler handler;
  ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  Tcs_GateWayManager gateways;
  map_->ViewX = 400;
  map_->ViewY = 300;
  handler.MouseX = 920 - 400;
  handler.MouseY = 310 - 300;
  Maze_HoverPortal(&gateways);
  EXPECT_EQ(gateways.HoverMap, 4950);
  EXPECT_EQ(handler.UnderMouse, &gateways);

  // Server values that would reach past the walk grid or the templates are refused before the
  // map changes: 24 rooms across, room 4 of three, room 0.
  const std::string name = Tcs_MapCtrl::MapFileName(4924);
  for (const std::string& bad : {test::BuildMazeMessage(3, 4, 24, 1, std::vector<std::uint8_t>(24, 1), {}),
                                  test::BuildMazeMessage(3, 4, 1, 1, {4}, {}), test::BuildMazeMessage(3, 4, 1, 1, {0}, {})}) {
    g_MazeClient->PendingMessage = bad;
    EXPECT_THROW(Maze_LoadMap(name), RangeError);
    EXPECT_EQ(g_UpObj->Count(), 4);
    EXPECT_EQ(Map_PixelWidth(), 3 * 816);
  }
  // A message that ends inside its last portal: what is missing reads as 0, and a target cut to
  // one byte is that byte (259 would stay; its low byte 3 is floor 3).
  std::string cut = test::BuildMazeMessage(3, 4, 1, 1, {1}, {{500, 400, 5}, {1200, 600, 259}});
  cut.resize(cut.size() - 5);
  g_MazeClient->PendingMessage = cut;
  ASSERT_TRUE(Maze_LoadMap(name));
  TMazePortal last;
  g_MazeClient->GetPortalPoint(2, last);
  EXPECT_EQ(last.X, 1200);
  EXPECT_EQ(last.Y, 600);
  EXPECT_EQ(last.Target, 4923);
  EXPECT_EQ(last.Value1, 0);
  // Not a maze map, or no maze file: no maze.
  EXPECT_FALSE(Maze_LoadMap(Tcs_MapCtrl::MapFileName(5000)));
  h.install.Write("Map/Maze01.Maz", test::BuildMazeFile({plain}, 17, 13, 1, 5));
  EXPECT_FALSE(Maze_LoadMap(name));
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// The server's maze answer (code 105) reaches the maze client through the dispatcher and builds
// the floor the own character stands on; its errors are notices that stay until clicked.
TEST_F(SceneTest, TheMazeAnswerBuildsTheOwnFloorAndItsErrorsAreNotices) {
  Enter();
  h.install.Write("Map/Maze01.Maz", test::BuildMazeFile({test::MazeRoomSpec{}}));
  World_MapEntry = [this](std::uint16_t map) { map_->EnterMap(map); };
  role_.MapNo = 4924;
  map_->EnterMap(4924);
  EXPECT_EQ(Map_PixelWidth(), 0);  // before the answer: no rooms
  Tcs_MsgRcvCtrl ctrl;
  TShortMsgForm notice;
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  const std::string layout = test::BuildMazeMessage(3, 4, 2, 1, {1, 1}, {{500, 400, 5}});
  ctrl.Dispatch(105, std::string("\x01\x02", 2) + layout);
  World_MapEntry = nullptr;
  EXPECT_TRUE(g_MazeMap);
  EXPECT_EQ(Map_PixelWidth(), 2 * 816);
  EXPECT_EQ(Map_State().MapReady, -1);
  EXPECT_EQ(g_MazeClient->PortalCount, 1);
  EXPECT_EQ(g_MazeClient->GetFloorMessage(4924), layout);
  // The date stamp: one record of a skipped byte and a date-time.
  std::string stamp("\x01\x01\x01\x00", 4);
  const double when = 46000.5;
  std::uint64_t bits;
  std::memcpy(&bits, &when, 8);
  for (int b = 0; b < 8; ++b) stamp += static_cast<char>(bits >> (8 * b));
  ctrl.Dispatch(105, stamp);
  EXPECT_EQ(g_MazeClient->DateStamp, when);
  ctrl.Dispatch(105, std::string("\x01\x03\x04", 3));  // 玩家位置不在進出點上
  ASSERT_EQ(notice.Lines.size(), 1u);
  EXPECT_EQ(notice.Lines[0], "\xAA\xB1\xAE""a\xA6\xEC\xB8m\xA4\xA3\xA6""b\xB6i\xA5X\xC2I\xA4W");
  EXPECT_EQ(notice.Duration, 0);
  ctrl.Dispatch(105, std::string("\x01\x03\x09", 3));  // no such error: nothing new
  EXPECT_EQ(notice.Lines[0], "\xAA\xB1\xAE""a\xA6\xEC\xB8m\xA4\xA3\xA6""b\xB6i\xA5X\xC2I\xA4W");
}

// A maze layout that comes while the character stands on an ordinary map enters that map again and
// is kept: the maze entered next is built from it.
TEST_F(SceneTest, AMazeLayoutOnAnOrdinaryMapIsKeptForTheMazeEnteredNext) {
  Enter();
  h.install.Write("Map/Maze01.Maz", test::BuildMazeFile({test::MazeRoomSpec{}}));
  std::vector<std::uint16_t> entered;
  World_MapEntry = [this, &entered](std::uint16_t map) {
    entered.push_back(map);
    map_->EnterMap(map);
  };
  role_.MapNo = DemoMapInfo::kMapNumber;
  Tcs_MsgRcvCtrl ctrl;
  const std::string layout = test::BuildMazeMessage(3, 4, 2, 1, {1, 1}, {{500, 400, 5}});
  ctrl.Dispatch(105, std::string("\x01\x02", 2) + layout);
  World_MapEntry = nullptr;
  EXPECT_EQ(entered, (std::vector<std::uint16_t>{DemoMapInfo::kMapNumber}));
  EXPECT_FALSE(g_MazeMap);
  EXPECT_EQ(g_MazeClient->PendingMessage, layout);
  map_->EnterMap(4924);
  EXPECT_TRUE(g_MazeMap);
  EXPECT_EQ(Map_PixelWidth(), 2 * 816);
  EXPECT_TRUE(g_MazeClient->PendingMessage.empty());
}

}  // namespace
}  // namespace qel
