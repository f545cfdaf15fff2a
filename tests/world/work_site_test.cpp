#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/settings.h"
#include "media/chinese.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "render/role_arrays.h"
#include "render/up_obj.h"
#include "support/font_writer.h"
#include "support/headless_ui.h"
#include "support/map_writers.h"
#include "support/mrg_writer.h"
#include "support/npc_rows.h"
#include "support/pic_writer.h"
#include "ui/short_msg_form.h"
#include "world/npc.h"
#include "world/work_obj.h"
#include "world/world_stage.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::Msg;

TEST(WorkSiteKinds, PictureNamesByMap) {
  struct Case {
    const char* name;
    int map;
    int kind;
  };
  const Case cases[] = {
      {"wa002idkj173a.bmp", 1030, 0},  // the first rule decides: nothing on sub-scene 30
      {"wa001.bmp", 1022, 1},
      {"wa005.bmp", 1025, 6},
      {"K.bmp", 1028, 9},
      {"k.bmp", 1028, 0},  // the upper-case rule only
      {"k.bmp", 1072, 3},
      {"fg003.bmp", 1023, 5},
      {"fg005.bmp", 1023, 0},
      {"tc045.bmp", 1023, 5},
      {"tc063.bmp", 1023, 0},
      {"tc063fg001.bmp", 1023, 0},  // a "tc" name is judged by the "tc" numbers only
      {"WATER01.bmp", 1038, 24},
      {"water01.bmp", 1038, 24},
      {"ai039.bmp", 1026, 254},
      {"lduv113.bmp", 1024, 31},
      {"lduv113.bmp", 1063, 62},
      {"lduv113.bmp", 99, 0},  // maps below 100 have no sites
      {"AD035.bmp", 4602, 99},
      {"ad035.bmp", 1002, 0},  // sub-scene 2 keeps its boards for city 46
      {"ad035.bmp", 1035, 99},
      {"idkj172.bmp", 1470, 35},
      {"door5.bmp", 1470, 39},
      {"lduv131g.bmp", 1470, 37},
      {"x112-4.bmp", 4711, 42},
      {"x111-3.bmp", 4712, 58},
      {"pck081.bmp", 573, 33},
      {"house.bmp", 1470, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tcs_WorkObjManager::ClassifyName(c.name, c.map), c.kind) << c.name << " on " << c.map;
}

struct SiteHookLog {
  std::vector<std::pair<int, int>> interior;
  std::vector<std::string> boards;
  std::vector<int> clicked;
  std::vector<int> hovered;
  int campCity = 0;
  bool granted = false;
};
SiteHookLog* g_SiteLog = nullptr;

class WorkSiteTest : public ::testing::Test {
 protected:
  WorkSiteTest() {
    saved_ = g_WorkSiteHooks;
    g_SiteLog = &log;
    g_WorkSiteHooks = {};
    g_WorkSiteHooks.InteriorSite = [](int position, int slot) { g_SiteLog->interior.emplace_back(position, slot); };
    g_WorkSiteHooks.NoticeBoard = [](int slot, int count, bool rank) {
      g_SiteLog->boards.push_back(std::to_string(slot) + "/" + std::to_string(count) + (rank ? " rank" : ""));
    };
    g_WorkSiteHooks.InteriorClicked = [](int kind) { g_SiteLog->clicked.push_back(kind); };
    g_WorkSiteHooks.HoverSpot = [](int kind) { g_SiteLog->hovered.push_back(kind); };
    g_WorkSiteHooks.CampCity = [] { return g_SiteLog->campCity; };
    g_WorkSiteHooks.ProductionGranted = [](int) { return g_SiteLog->granted; };
  }
  ~WorkSiteTest() override {
    g_WorkSiteHooks = saved_;
    g_SiteLog = nullptr;
  }

  struct Notices : TShortMsgForm {
    void ShowMessage(const std::string& text, int durationMs, bool) override {
      shown.push_back(text);
      ms = durationMs;
    }
    std::vector<std::string> shown;
    int ms = 0;
  };

  test::WorldScope w;
  Tcs_WorkObjManager sites;
  Notices notices;
  test::ScopedGlobal<TShortMsgForm> noticesScope{g_ShortMsgForm, &notices};
  SiteHookLog log;
  TWorkSiteHooks saved_;
};

TEST_F(WorkSiteTest, SitesTakeSlotsAndTheInteriorListHoldsTwentyTwo) {
  w.role.MapNo = 1028;
  EXPECT_EQ(sites.AddWorkObj(3, "house.bmp"), -1);
  for (int i = 1; i <= 23; ++i) ASSERT_EQ(sites.AddWorkObj(i, "K1.bmp"), i);
  EXPECT_EQ(sites.InteriorCount, 22);
  ASSERT_EQ(log.interior.size(), 23u);
  EXPECT_EQ(log.interior[21], std::make_pair(22, 22));
  EXPECT_EQ(log.interior[22], std::make_pair(22, 23));  // the 23rd replaces the 22nd
  EXPECT_EQ(sites.GetWorkObj(23)->InteriorNo, 22);
  EXPECT_EQ(sites.GetWorkObj(0), nullptr);
  EXPECT_EQ(sites.GetWorkObj(24), nullptr);
  EXPECT_EQ(sites.GetWorkObj(-1), nullptr);

  // A new map starts again at slot 1 with an empty interior count; its board remembers the count.
  sites.Clear();
  EXPECT_EQ(sites.GetWorkObj(5), nullptr);
  w.role.MapNo = 2530;
  ASSERT_EQ(sites.AddWorkObj(7, "idkj173g.bmp"), 1);
  EXPECT_EQ(sites.InteriorCount, 1);
  const Tcs_WorkObj& stove = *sites.GetWorkObj(1);
  EXPECT_EQ(stove.Kind, 14);
  EXPECT_EQ(stove.ObjectIndex, 7);
  EXPECT_EQ(stove.AltPictureName, "idkj173e.bmp");
  EXPECT_EQ(sites.AddWorkObj(8, "idkj173l.bmp"), 2);  // kind 15 is not an interior site
  EXPECT_EQ(sites.InteriorCount, 1);
  w.role.MapNo = 2535;
  EXPECT_EQ(sites.AddWorkObj(9, "fgth247d.bmp"), 3);
  EXPECT_EQ(log.boards, std::vector<std::string>{"3/1 rank"});
}

TEST_F(WorkSiteTest, PicturesAndNamesOfASite) {
  w.role.MapNo = 1470;
  Tcs_WorkObj stove(1, "idkj172.bmp", 35);
  EXPECT_EQ(stove.SiteName, "\xAA\xA3\xB5\xE6\xC4\x6C");  // 炒菜爐
  EXPECT_EQ(stove.GetPictureName(), "idkj172.bmp");
  EXPECT_FALSE(stove.PictureChanged());
  stove.SetPicture("idkj173d.bmp", 1);
  EXPECT_EQ(stove.GetPictureName(), "idkj173d.bmp");
  EXPECT_TRUE(stove.PictureChanged());
  EXPECT_FALSE(stove.ShowsOwnPicture());
  stove.SetPicture("idkj173c.bmp", 2);
  EXPECT_EQ(stove.GetPictureName(), "idkj172.bmp");
  w.role.MapNo = 573;
  EXPECT_EQ(Tcs_WorkObj(1, "pck083a.bmp", 32).SiteName, "\xA4\xF5\xA4\x73\xA9\xA5\xC4\x71");  // 火山岩礦
  w.role.MapNo = 1573;
  EXPECT_EQ(Tcs_WorkObj(1, "pck083a.bmp", 32).SiteName, "");
}

TEST_F(WorkSiteTest, ProductionSitesOfTheCamp) {
  constexpr const char* kNotYourCamp = "\xA7\x41\xAA\xBA\xC0\xE7\xA6\x61\xA4\xA3\xA6\x62\xA6\xB9\xAB\xB0";
  constexpr const char* kTenPoints = "\xA6\xDC\xA4\xD6\xBB\xDD\xAD\x6E\x31\x30\xC2\x49\xA6\xE6\xB0\xCA\xA4\x4F";
  constexpr const char* kNoRight = "\xC5\x76\xAD\xAD\xA4\xA3\xA8\xAC\xA1\x41\xB5\x4C\xAA\x6B\xBB\x73\xA7\x40";
  struct Case {
    int map, kind, campCity, post, points;
    bool granted;
    const char* notice;
    std::string sent;
  };
  const Case cases[] = {
      {2561, 60, 24, 1, 50, false, kNotYourCamp, ""},
      {2561, 60, 25, 1, 50, false, nullptr, Msg({45, 2})},
      {2561, 61, 25, 0, 50, false, kNoRight, ""},
      {2561, 61, 25, 0, 50, true, nullptr, Msg({45, 2})},
      {2563, 63, 25, 1, 9, false, kTenPoints, ""},
      {2563, 63, 25, 1, 10, false, nullptr, Msg({34, 3})},
      {2562, 62, 25, 1, 0, false, nullptr, Msg({34, 3})},
      {2535, 60, 25, 1, 50, false, nullptr, ""},  // only on the production sub-scenes
  };
  for (const Case& c : cases) {
    w.role.MapNo = static_cast<std::uint16_t>(c.map);
    w.role.MilitiaNo = 4;
    w.role.MilitiaPost = static_cast<std::uint8_t>(c.post);
    w.role.ActionPoints = static_cast<std::uint16_t>(c.points);
    log.campCity = c.campCity;
    log.granted = c.granted;
    notices.shown.clear();
    w.link.Take();
    Tcs_WorkObj site(1, "site.bmp", static_cast<std::uint8_t>(c.kind));
    site.DoLeftButtonDown();
    const std::vector<std::string> sent = w.link.Take();
    EXPECT_EQ(sent.empty() ? std::string() : sent.front().substr(0, 2), c.sent) << c.map << " kind " << c.kind;
    EXPECT_EQ(notices.shown, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{})
        << c.map << " kind " << c.kind;
  }
  EXPECT_EQ(log.clicked.size(), std::size(cases));
  // Without a militia nothing is made or said.
  w.role.MilitiaNo = 0;
  w.role.MapNo = 2561;
  notices.shown.clear();
  Tcs_WorkObj(1, "site.bmp", 60).DoLeftButtonDown();
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_TRUE(notices.shown.empty());
}

// Only on the two festival maps does the mouse over a site tell the spot display its kind.
TEST_F(WorkSiteTest, TheMouseOverASiteOfTheFestivalMapsNamesItsKind) {
  const std::pair<int, int> cases[] = {{4711, 47}, {4712, 57}, {4712, 41}, {4722, 47}, {4713, 57}, {1470, 35}};
  for (const auto& [map, kind] : cases) {
    w.role.MapNo = static_cast<std::uint16_t>(map);
    Tcs_WorkObj(1, "spot.bmp", static_cast<std::uint8_t>(kind)).OnHover(0, 10, 10);
  }
  EXPECT_EQ(log.hovered, (std::vector<int>{47, 57, 41}));
}

// The scene's hover pass writes the name of the site under the mouse from (mouse x - 20,
// mouse y - 20), black on yellow, 20 pixels a line, the box as wide as the name and that width
// kept in a byte: 40 bytes give 324, kept as 68, so the name wraps after 8 characters.
TEST(WorkSiteHover, TheNameShowsBesideTheMouseWrappedAtItsWidth) {
  test::HeadlessUi ui;
  test::WorldScope w;
  w.role.MapNo = 1470;
  test::FontWriter small(test::FontWriter::kSmall);
  small.Half('A', {"#"});  // one pixel at the top left of its 8 x 15 box
  Font_Install(std::make_unique<Twb_FontData>(
      Font_FromFiles(small.Build(), test::FontWriter(test::FontWriter::kLarge).Build(), false, GetSettings().fontScrambleKey)));
  Font_SetupSurfaces(&ui.dxDraw, false);
  struct FontsGone {
    ~FontsGone() { Font_Install(nullptr); }
  } fontsGone;
  constexpr std::uint16_t kGround = 0x1234, kInk = 0, kPaper = 0xFFE0;
  struct Case {
    std::size_t length;
    std::vector<std::pair<int, int>> ink, paper, ground;
  };
  const Case cases[] = {
      {0, {}, {}, {{280, 180}}},
      {10, {{280, 180}, {352, 180}}, {{281, 180}, {287, 194}, {359, 194}}, {{360, 180}, {280, 200}, {279, 180}}},
      {40, {{280, 180}, {336, 180}, {280, 200}, {280, 260}, {336, 260}}, {{281, 260}}, {{344, 180}, {280, 280}}},
  };
  Tcs_WorkObj site(1, "idkj172.bmp", 35);
  ui.handler.MouseX = 300;
  ui.handler.MouseY = 200;
  for (const Case& c : cases) {
    site.SiteName = std::string(c.length, 'A');
    ui.dxDraw.Surface().Fill(kGround);
    ui.handler.UnderMouse = &site;
    World_DrawHoverTexts();
    for (const auto& [x, y] : c.ink) EXPECT_EQ(ui.Pixel(x, y), kInk) << c.length << " at " << x << "," << y;
    for (const auto& [x, y] : c.paper) EXPECT_EQ(ui.Pixel(x, y), kPaper) << c.length << " at " << x << "," << y;
    for (const auto& [x, y] : c.ground) EXPECT_EQ(ui.Pixel(x, y), kGround) << c.length << " at " << x << "," << y;
  }
  // Away from the site nothing is written.
  site.SiteName = "AAAA";
  ui.dxDraw.Surface().Fill(kGround);
  ui.handler.UnderMouse = nullptr;
  World_DrawHoverTexts();
  EXPECT_EQ(ui.Pixel(280, 180), kGround);
}

// A map object that is a work site draws the site's picture, and the mouse on it makes the site
// the object under the mouse.
TEST(WorkSiteDrawing, TheSitesPictureIsDrawnAndHovered) {
  test::HeadlessUi ui;
  test::WorldScope w;
  w.role.MapNo = 1470;
  ui.env.install.Write("upobj/upobj0.dat", test::BuildUpObjCatalogue({"stove idkj172.bmp 0 UPOBJ_SINGLE 0"}));
  test::MrgWriter pictures;
  pictures.Add("idkj172", test::EncodeRawPic(4, 4, std::vector<std::uint16_t>(16, 100)), kMrgRaw);
  pictures.Add("cooking", test::EncodeRawPic(4, 4, std::vector<std::uint16_t>(16, 200)), kMrgRaw);
  ui.env.install.Write("upobj/obj.mrg", pictures.SortByName().Build());
  Twb_PlainPic work(16, 16);
  Twb_PlusCachePicDB cache(&work);
  CUpObj up(&cache, nullptr);
  Tcs_WorkObjManager sites;
  test::ScopedGlobal<Tcs_WorkObjManager> sitesScope{g_WorkObjManager, &sites};
  UpObjInstance stove;
  stove.Name = "idkj172.bmp";
  stove.X = 2;
  stove.Y = 1;
  up.AppendRoom(0, 0, 0, {stove});
  up.Runtime[0].Link = sites.AddWorkObj(up.Instances[0].Index, stove.Name);
  Tcs_WorkObj* site = sites.GetWorkObj(up.Runtime[0].Link);
  ASSERT_NE(site, nullptr);
  const auto draw = [&] {
    std::fill_n(work.Pixels(), 256, std::uint16_t{0});
    ui.handler.UnderMouse = nullptr;
    up.DrawPass(0, 0, 3, 2, -1, -1, 0);
    return work.Pixels()[1 * 16 + 2];
  };
  EXPECT_EQ(draw(), 100);
  EXPECT_EQ(ui.handler.UnderMouse, site);
  site->SetPicture("cooking.bmp", 1);
  EXPECT_EQ(draw(), 200);
  EXPECT_FALSE(site->PictureChanged());
  EXPECT_EQ(ui.handler.UnderMouse, site);
  site->SetPicture("cooking.bmp", 2);
  EXPECT_EQ(draw(), 100);
  // The own character standing on the stove's picture makes the site the object under it; a
  // point off the picture leaves that as it was.
  up.DrawPass(0, 0, -1, -1, 3, 2, 0);
  EXPECT_EQ(ui.handler.UnderOwnCharacter, site);
  up.DrawPass(0, 0, -1, -1, 12, 12, 0);
  EXPECT_EQ(ui.handler.UnderOwnCharacter, site);
  // A site that is gone leaves the object's own picture, and the window manager forgets it.
  site->SetPicture("cooking.bmp", 1);
  sites.Clear();
  EXPECT_EQ(ui.handler.UnderMouse, nullptr);
  EXPECT_EQ(ui.handler.UnderOwnCharacter, nullptr);
  EXPECT_EQ(draw(), 100);
}

// An NPC of look 43002 stands as the map object of its look: its mover shows that catalogue object,
// drawn at its foot point; a look past the fifteen stays a figure.
TEST(WorkSiteDrawing, AnNpcOfAMapObjectLookStandsAsThatObject) {
  test::HeadlessUi ui;
  test::WorldScope w;
  w.role.MapNo = 101;
  ui.env.install.Write("upobj/upobj0.dat", test::BuildUpObjCatalogue({"hut hut.bmp 0 UPOBJ_SINGLE 0",
                                                                      "fence fe004.bmp 0 UPOBJ_SINGLE 0"}));
  test::MrgWriter pictures;
  pictures.Add("fe004", test::EncodeRawPic(4, 4, std::vector<std::uint16_t>(16, 300)), kMrgRaw);
  ui.env.install.Write("upobj/obj.mrg", pictures.SortByName().Build());
  Twb_PlainPic work(16, 16);
  Twb_PlusCachePicDB cache(&work);
  CUpObj up(&cache, nullptr);
  test::ScopedGlobal<CUpObj> upScope{g_UpObj, &up};
  CArrayNpc movers;
  test::ScopedGlobal<CArrayNpc> moversScope{g_ArrayNpc, &movers};
  test::ScopedNpcRows rows(2);
  rows.SetField(1, 2, 43002);
  rows.SetField(2, 2, 43016);
  Tcs_Npc* fence = w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, 1, 101, 8, 8, 0, 0));
  Tcs_Npc* figure = w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, 2, 101, 8, 8, 0, 0));
  ASSERT_TRUE(fence && fence->Mover() && figure && figure->Mover());
  EXPECT_EQ(fence->Mover()->IdleCode, 1);
  EXPECT_TRUE(up.File().IsPrepared(1));
  EXPECT_EQ(figure->Mover()->IdleCode, 0);
  fence->Mover()->DrawSprite(0, 0);
  EXPECT_EQ(work.Pixels()[4 * 16 + 6], 300);  // 4 x 4 from (8 - 2, 8 - 4)
  EXPECT_EQ(work.Pixels()[3 * 16 + 6], 0);
  // The mouse on the picture makes the NPC the object under the mouse, the one clicks go to; off
  // it, nothing is under the mouse.
  for (const auto& [mx, want] : {std::pair{7, fence}, std::pair{14, static_cast<Tcs_Npc*>(nullptr)}}) {
    ui.handler.MouseX = mx;
    ui.handler.MouseY = 5;
    ui.handler.UnderMouse = nullptr;
    fence->Mover()->DrawSprite(0, 0);
    EXPECT_EQ(ui.handler.UnderMouse, want) << mx;
  }
}

}  // namespace
}  // namespace qel
