#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/errors.h"
#include "events/event_rows.h"
#include "gamebase/game_sets.h"
#include "media/damaged_files.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "render/grd_spell.h"
#include "render/map_load.h"
#include "render/map_size.h"
#include "render/map_view.h"
#include "render/up_obj.h"
#include "render/zo_collide.h"
#include "support/scoped_global.h"
#include "ui/message_form.h"
#include "shell/porter_supply.h"
#include "render_fixture.h"
#include "support/headless.h"
#include "support/map_writers.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"
#include "world/role.h"

namespace qel {
namespace {

// An install with one up-object "hut.bmp" (picture 32 x 48) whose cut holds 3 at its bottom-left
// cell and 2 at the cell above, and extra cells for map 00101.
class MapLoadTest : public ::testing::Test {
 protected:
  MapLoadTest() {
    h.install.Write("upobj/upobj0.dat", test::BuildUpObjCatalogue({"hut hut.bmp 1 UPOBJ_SINGLE 0"}));
    UpObjCut cut = test::MakeCut(0, 0, 32, 48, 0, 0, 3);
    cut.Pattern[1 * 40 + 0] = 2;
    cut.Pattern[0 * 40 + 1] = 5;
    h.install.Write("upobj/grdupobj0.col", test::BuildColFile(2, {{"hut.bmp", cut}}));
    test::MrgWriter pics;
    pics.Add("hut", test::EncodeRawPic(32, 48, std::vector<std::uint16_t>(32 * 48, 1)), kMrgRaw);
    h.install.Write("upobj/obj.mrg", pics.Build());
    h.install.Write("upobj/Collist.cmg", test::BuildCollist({{"00101.CPL", {{50, 60, 77}}}}));
    state_ = Map_State();
    Map_State() = TMapState{};
    CUpObj::CurrentVariant = 0;
  }
  ~MapLoadTest() override {
    MapObjects_Free();
    Map_State() = state_;
    CUpObj::CurrentVariant = 0;
  }
  void WriteMaps(const std::vector<std::pair<std::string, Bytes>>& entries, const std::string& file = "Map/m1.mrg") {
    test::MrgWriter w;
    for (const auto& [name, data] : entries) w.Add(name, data);
    h.install.Write(file, w.SortByName().Build());
  }
  void Create() {
    cache_ = std::make_unique<Twb_PlusCachePicDB>(&work_);
    MapObjects_Create(*cache_);
  }

  test::Headless h;
  test::GridsScope grids;
  Twb_PlainPic work_{8, 8};
  std::unique_ptr<Twb_PlusCachePicDB> cache_;
  TMapState state_;
};

TEST_F(MapLoadTest, LoadsAMapIntoGroundGridsAndSize) {
  // The hut's bottom edge at y = 16 + 48 = 64: its cut row 0 lies on grid row 3.
  WriteMaps({{"00101", test::BuildMapEntry(3, 1000, 800, 400, 0, {{"hut.bmp", 160, 16, 0}})}});
  Create();
  ASSERT_NE(g_UpObj, nullptr);
  grids.walk->SetCell(3, 3, 9);  // the previous map's cells are cleared first
  // Event NPC records: the first of event 101 x 10 + 700009 names the map's work-supply entry.
  const TNpcEventRec other{.npc = 9, .eventId = 701020}, supply{.npc = 4, .eventId = 701019},
      later{.npc = 6, .eventId = 701019};
  Evt_Tables().NpcEvents = {other, supply, later};
  MapSupplyEntry = -1;
  const std::uint32_t loads = Map_State().LoadsBegun;
  Game_LoadMap("00101");
  EXPECT_EQ(MapSupplyEntry, 4);
  EXPECT_EQ(Map_State().LoadsBegun, loads + 1);
  Game_LoadMap("00101");  // the map loaded: nothing begins
  EXPECT_EQ(Map_State().LoadsBegun, loads + 1);
  Evt_Tables().NpcEvents.clear();
  const TMapState& s = Map_State();
  EXPECT_EQ(s.MapReady, -1);
  EXPECT_EQ(s.LastLoadedMap, 101);
  EXPECT_EQ(Map_PixelWidth(), 1000);
  EXPECT_EQ(Map_PixelHeight(), 917);
  EXPECT_EQ(g_GrdSpell->Layers.LayerCount(), 2);
  EXPECT_EQ(g_GrdSpell->Layers.Cell(0, 20, 16).Type, 1);  // 1000 div 48 + 1 = 21 cells a row
  ASSERT_EQ(g_UpObj->Count(), 1);
  EXPECT_EQ(g_UpObj->GetObjectRect(0), Rect(160, 16, 192, 64));
  EXPECT_EQ(grids.walk->Cell(10, 3), 3);
  EXPECT_EQ(grids.walk->Cell(11, 3), 5);
  EXPECT_EQ(grids.walk->Cell(10, 2), 0);
  EXPECT_EQ(grids.walk->Cell(3, 3), 0);
  EXPECT_EQ(grids.walk->Cell(50, 60), 77);  // the extra cells
  EXPECT_EQ(grids.walk->Cell(0, 800 / 16), 1);  // the rows below the map are closed
  // The same map again does nothing.
  grids.walk->SetCell(50, 60, 0);
  Game_LoadMap("00101");
  EXPECT_EQ(grids.walk->Cell(50, 60), 0);
  // The panel strip and the panel setting.
  EXPECT_TRUE(Map_InPanelStrip(10, 827));
  EXPECT_FALSE(Map_InPanelStrip(10, 917));
  Map_SetPanelMode(false);
  EXPECT_EQ(Map_PixelHeight(), 827);
  Map_SetPanelMode(true);
  EXPECT_EQ(Map_PixelHeight(), 917);
}

TEST_F(MapLoadTest, ObjectCutsKeepClosedCellsAndOpenWithTwo) {
  WriteMaps({{"00101", test::BuildMapEntry(4, 1000, 800, 400, 1, {{"hut.bmp", 160, 16, 0, 0}, {"hut.bmp", 0, 0, 0, 1}})}});
  Create();
  g_UpObj->File().PrepareObject(0);
  Game_LoadMap("00101");
  ASSERT_EQ(g_UpObj->Count(), 2);
  EXPECT_EQ(g_UpObj->Instances[1].Variant, 1);
  EXPECT_EQ(grids.walk->Cell(0, 2), 0);  // variant 1 is not stamped
  // Cut value 3 leaves a cell holding 4 alone, value 2 opens a closed cell.
  grids.walk->Clear();
  grids.walk->SetCell(10, 3, 4);
  grids.walk->SetCell(10, 2, 1);
  g_UpObj->StampCollision(*grids.walk);
  EXPECT_EQ(grids.walk->Cell(10, 3), 4);
  EXPECT_EQ(grids.walk->Cell(10, 2), 0);
}

TEST_F(MapLoadTest, ObjectCutsAreStampedOnlyInsideTheGrid) {
  // Huts whose cut reaches past the left edge (column -1), the right edge (column 1200) and the
  // top (row -1, the cut's row 1 of the hut at y = -32).
  WriteMaps({{"00101", test::BuildMapEntry(4, 1000, 800, 400, 1,
                                           {{"hut.bmp", -16, 16, 0, 0},
                                            {"hut.bmp", 1199 * 16, 16, 0, 0},
                                            {"hut.bmp", 320, -32, 0, 0}})}});
  Create();
  Game_LoadMap("00101");
  ASSERT_EQ(g_UpObj->Count(), 3);
  EXPECT_EQ(grids.walk->Cell(0, 3), 5);     // the first hut's cut column 1
  EXPECT_EQ(grids.walk->Cell(0, 2), 0);     // its column 0 (3 and 2) lies outside
  EXPECT_EQ(grids.walk->Cell(1199, 3), 3);  // the second hut's column 0; column 1 lies outside
  EXPECT_EQ(grids.walk->Cell(20, 0), 3);    // the third hut's row 0; row 1 lies outside
  EXPECT_EQ(grids.walk->Cell(21, 0), 5);
}

TEST_F(MapLoadTest, AnimatedObjectsStepThroughTheirFrames) {
  h.install.Write("upobj/upobj0.dat", test::BuildUpObjCatalogue({"hut hut.bmp 1 UPOBJ_SINGLE 0", "fire fire.bmp 1 UPOBJ_ANM 3",
                                                                 "one one.bmp 1 UPOBJ_ANM 1", "zero zero.bmp 1 UPOBJ_ANM 0"}));
  WriteMaps({{"00101", test::BuildMapEntry(4, 96, 96, 400, 1,
                                           {{"hut.bmp", 0, 0, 2}, {"fire.bmp", 0, 0, 1, 1}, {"one.bmp", 0, 0, 0},
                                            {"zero.bmp", 0, 0, 0}})}});
  Create();
  Game_LoadMap("00101");
  std::vector<int> fire;
  for (int i = 0; i < 4; ++i) {
    g_UpObj->TickAnimation();
    fire.push_back(g_UpObj->Instances[1].Frame);  // variant 1 animates too
  }
  EXPECT_EQ(fire, (std::vector<int>{2, 0, 1, 2}));
  EXPECT_EQ(g_UpObj->Instances[0].Frame, 2);  // not animated
  EXPECT_EQ(g_UpObj->Instances[2].Frame, 0);
  EXPECT_EQ(g_UpObj->Instances[3].Frame, 0);
}

TEST_F(MapLoadTest, ObjectsFarOffAnyMapAreHeldWhereTheDrawingCanReachThem) {
  // Placed at the ends of the coordinates: held a billion pixels out, so the drawing's sums of
  // position, size and view stay in range.
  WriteMaps({{"00101", test::BuildMapEntry(3, 96, 96, 400, 0,
                                           {{"hut.bmp", 2147483646, -2147483647, 0}, {"hut.bmp", 16, 16, 0}})}});
  Create();
  Game_LoadMap("00101");
  ASSERT_EQ(g_UpObj->Count(), 2);
  EXPECT_EQ(g_UpObj->Instances[0].X, 1 << 30);
  EXPECT_EQ(g_UpObj->Instances[0].Y, -(1 << 30));
  EXPECT_EQ(g_UpObj->GetObjectRect(0).Left, 1 << 30);
  EXPECT_EQ(g_UpObj->Instances[1].X, 16);  // a map's own places stay
  g_UpObj->BuildSortList(0, 0);
  // So are a cut file's offsets.
  ByteWriter w;
  test::MakeCut(-2147483647 - 1, 0, 2147483647, 48).Write(w);
  ByteReader r(w.Data());
  const UpObjCut cut = UpObjCut::Read(r);
  EXPECT_EQ(cut.Parts[0].Left, -(1 << 30));
  EXPECT_EQ(cut.Parts[0].Right, 1 << 30);
  EXPECT_EQ(cut.Parts[0].Bottom, 48);
}

TEST_F(MapLoadTest, MissingMapsAndEntries) {
  WriteMaps({{"00101", test::BuildMapEntry(3, 96, 96, 400, 0, {})}});
  Create();
  Game_LoadMap("00101");
  const std::uint32_t loads = Map_State().LoadsBegun;
  // A map that is not installed is told in the game's message window, never in a system box
  // that would stop the loop; the map loaded before stays.
  Twb_MessageForm box;
  test::ScopedGlobal<Twb_MessageForm> boxScope(g_MessageForm, &box);
  Game_LoadMap("00102");
  EXPECT_EQ(Map_State().LoadsBegun, loads);  // nothing found, nothing changed
  EXPECT_TRUE(h.messages.shown.empty());
  EXPECT_EQ(box.Caption, "\xB5\x4C\xAA\x6B\xB8\xFC\xA4\x4A\xA6\x61\xB9\xCF\xA1\x47"
                         "00102\xA1\x46\xBD\xD0\xB3\x73\xB5\xB8\xAB\xC8\xAA\x41\xA4\x48\xAD\xFB!");
  EXPECT_EQ(Map_State().LastLoadedMap, 101);
  EXPECT_EQ(Map_PixelWidth(), 96);
  EXPECT_THROW(Game_LoadMap("x12"), RangeError);
}

TEST_F(MapLoadTest, UnsupportedVersionsAndBadCountsLeaveThePreviousMap) {
  Bytes tooMany = test::BuildMapEntry(3, 96, 96, 400, 0, {{"hut.bmp", 0, 0}});
  tooMany[tooMany.size() - 42 - 4] = 2;  // two objects, one record
  Bytes shortGround = test::BuildMapEntry(4, 96, 96, 400, 1, {});
  shortGround[148] = 200;  // 200 layers declared, one stored
  // A version-2 entry cut inside its mountain tiles, with the next entry of the archive behind it.
  Bytes cutV2 = test::BuildMapEntry(2, 96, 96, 0, 0, {});
  cutV2.resize(936 + 100);
  WriteMaps({{"00101", test::BuildMapEntry(3, 96, 96, 400, 0, {{"hut.bmp", 16, 16}})},
             {"00100", cutV2},
             {"00107", shortGround},
             {"00102", test::BuildMapEntry(7, 96, 96, 400, 0, {})},
             {"00103", test::BuildMapEntry(4, 96, 96, 400, 0, {})},
             {"00104", test::BuildMapEntry(4, 96, 96, 400, 256, {})},
             {"00105", tooMany},
             {"00106", Bytes(100, 0)},
             {"00108", test::BuildMapEntry(1, -5, 96, 0, 0, {})}});
  Create();
  // An unsupported version as the first map still ends the loading.
  Game_LoadMap("00102");
  EXPECT_EQ(Map_State().MapReady, -1);
  Game_LoadMap("00101");
  grids.walk->SetCell(1, 1, 9);
  Game_LoadMap("00102");
  EXPECT_EQ(Map_State().MapReady, -1);
  EXPECT_EQ(grids.walk->Cell(1, 1), 9);
  EXPECT_EQ(Map_PixelWidth(), 96);
  DamagedFile_Forget();
  testing::internal::CaptureStderr();
  // Refused by their headers (nothing begun) or found damaged while reading (00105: its objects
  // end early): either way the running map stays ready with its own objects and grids.
  const std::uint32_t begun = Map_State().LoadsBegun;
  for (const char* bad : {"00103", "00104", "00108", "00105"}) {
    EXPECT_THROW(Game_LoadMap(bad), RangeError) << bad;
    EXPECT_EQ(Map_State().MapReady, -1) << bad;
    ASSERT_EQ(g_UpObj->Count(), 1) << bad;
    EXPECT_EQ(g_UpObj->Instances[0].X, 16) << bad;
  }
  EXPECT_EQ(Map_State().LoadsBegun, begun + 1);
  EXPECT_THROW(Game_LoadMap("00106"), ReadError);
  // A ground shorter than its layers is refused before they are made, and so is one that ends
  // inside its entry.
  EXPECT_THROW(Game_LoadMap("00107"), ReadError);
  EXPECT_THROW(Game_LoadMap("00100"), ReadError);
  EXPECT_EQ(Map_State().LoadsBegun, begun + 1);
  EXPECT_EQ(Map_State().MapReady, -1);
  EXPECT_EQ(g_GrdSpell->Layers.LayerCount(), 2);
  EXPECT_EQ(grids.walk->Cell(1, 1), 9);
  EXPECT_EQ(Map_State().LastLoadedMap, 101);
  // The damaged archive is named once, not once per entry.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "damaged install file: Map\\m1.mrg\n");
  EXPECT_TRUE(h.messages.shown.empty());
  DamagedFile_Forget();
}

// The large-panel (full view) setting of the player's settings: the map scrolls 27 pixels past its
// height instead of 117, and the view shows 573 rows.
TEST_F(MapLoadTest, TheScrollHeightFollowsTheLargePanelSetting) {
  WriteMaps({{"00101", test::BuildMapEntry(3, 96, 4800, 400, 0, {})}});
  Create();
  Tcs_GameSets sets;
  test::ScopedGlobal<Tcs_GameSets> setsScope(g_GameSets, &sets);
  sets.SetByte(Tcs_GameSets::kFullView, 1);
  Game_LoadMap("00101");
  EXPECT_EQ(Map_PixelHeight(), 4827);
  EXPECT_EQ(View_VisibleHeight(), 573);
  sets.SetByte(Tcs_GameSets::kFullView, 0);
  Map_SetPanelMode(true);  // the switch passes the value from before it
  EXPECT_EQ(Map_PixelHeight(), 4917);
  EXPECT_EQ(View_VisibleHeight(), 483);
}

TEST_F(MapLoadTest, SeasonVariants) {
  test::ScopedGlobal<CGrdSpell> noGround(g_GrdSpell, nullptr);
  struct Case {
    std::uint16_t map;
    std::uint8_t month, variant;
  };
  for (const Case c : {Case{100, 12, 1}, Case{100, 5, 0}, Case{100, 11, 1}, Case{100, 4, 1}, Case{101, 12, 0},
                       Case{348, 1, 1}}) {
    CUpObj::CurrentVariant = 7;
    Map_ApplySeasonVariants(c.map, c.month);
    EXPECT_EQ(CUpObj::CurrentVariant, c.variant) << c.map << " " << int(c.month);
  }
}

}  // namespace
}  // namespace qel
