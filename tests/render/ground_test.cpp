#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "media/hp_image16.h"
#include "media/mrg_file.h"
#include "media/mrg_list.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "render/grd_image_cache.h"
#include "render/grd_spell.h"
#include "render_fixture.h"
#include "support/headless.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"
#include "support/quad_writer.h"
#include "support/temp_install.h"
#include "world/role.h"

namespace qel {
namespace {

using Pixels = std::vector<std::uint16_t>;

// Tile colours: ground type t, tile i -> t x 100 + i + 1; water kind k, frame f -> 20000 + k x 1000
// + f x 100 + i + 1; cleared work picture 0.
std::uint16_t GroundColour(int t, int i) { return static_cast<std::uint16_t>(t * 100 + i + 1); }
std::uint16_t WaterColour(int k, int f, int i) { return static_cast<std::uint16_t>(20000 + k * 1000 + f * 100 + i + 1); }
// The blend mask of direction d and variant v: pixel (x, y) set when (x + 2y + d + v) mod 3 is 0.
bool MaskOn(int d, int v, int x, int y) { return (x + 2 * y + d + v) % 3 == 0; }

std::string GroundName(int t, int i) {
  char name[32];
  std::snprintf(name, sizeof name, "grd%02d%d%d", t, i % 10, i / 10);
  return name;
}
std::string WaterName(int k, int f, int i) {
  char name[32];
  std::snprintf(name, sizeof name, "water%d%d%d%d", k, f, i % 10, i / 10);
  return name;
}

Bytes Tile(std::uint16_t colour) { return test::EncodeRawPic(48, 48, Pixels(48 * 48, colour)); }

// An install with ground types 3, 5, 6, 7 (tiles 0, 12, 21), water kind 2 (all frames, tile 0),
// the mask of 9 directions x 2 variants and a coast animation whose frames each hold one 2 x 2
// block of the colour 30000 + column x 10 + row.
// Sets a file's modification time a minute back, as the files of an install are (the composer keeps
// images only from archives that were not just written).
void SetOld(const std::string& path) {
  namespace fs = std::filesystem;
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(1));
}

struct GroundInstall {
  GroundInstall() {
    h.install.Write("grd/ground.mrg", Archive());
    SetOld(h.install.Root() + "grd/ground.mrg");
  }
  // The archive; shift is added to the ground tiles' colours (the size stays the same).
  static Bytes Archive(std::uint16_t shift = 0) {
    test::MrgWriter w;
    for (int t : {3, 5, 6, 7})
      for (int i : {0, 12, 21}) w.Add(GroundName(t, i), Tile(static_cast<std::uint16_t>(GroundColour(t, i) + shift)), kMrgRaw);
    for (int f = 0; f < 3; ++f) w.Add(WaterName(2, f, 0), Tile(WaterColour(2, f, 0)), kMrgRaw);
    Pixels mask(432 * 96);
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 432; ++x) mask[static_cast<std::size_t>(y * 432 + x)] = MaskOn(x / 48, y / 48, x % 48, y % 48) ? 1 : 0;
    w.Add("mask1", test::EncodeRawPic(432, 96, mask), kMrgRaw);
    std::vector<test::AnmFrameSpec> frames;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 15; ++c)
        frames.push_back({{Rect(0, 0, 2, 2)}, Pixels(4, static_cast<std::uint16_t>(30000 + c * 10 + r))});
    w.Add("coast", test::EncodeAnmPic(96, 96, 5, 15, 31, frames), kMrgAnimation);
    return w.SortByName().Build();
  }
  test::Headless h;
};

class GroundTest : public ::testing::Test {
 protected:
  GroundInstall env;
  Twb_PlainPic work{800, 600};
  Twb_PlusCachePicDB cache{&work};
  CGrdSpell ground{cache, &work};

  void ClearWork() { std::fill(work.Pixels(), work.Pixels() + 800 * 600, std::uint16_t{0}); }
  // Layer 0 all "no ground".
  void NoGround() {
    for (int r = 0; r < 400; ++r)
      for (int c = 0; c < 400; ++c) ground.Layers.Cell(0, c, r) = {0, 255};
  }
};

TEST_F(GroundTest, PictureIndexFindsTheTileNames) {
  CGrdImage& img = ground.Image();
  EXPECT_EQ(img.GroundTile(7, 12), cache.FindPicIndex("grd0721"));
  EXPECT_EQ(img.WaterTile(8, 0), cache.FindPicIndex("water2200"));
  EXPECT_EQ(img.GroundTile(8, 0), CGrdImage::kNone);
  EXPECT_EQ(img.CoastIndex(), cache.FindPicIndex("coast"));
  EXPECT_EQ(img.MountIndex(), CGrdImage::kNone);
  EXPECT_EQ(img.MaskIndex(), cache.FindPicIndex("mask1"));
  // The square tests of a map pixel.
  ground.Layers.Cell(0, 2, 1) = {0, 104};
  ground.Layers.Cell(0, 3, 1) = {0, 48};
  EXPECT_FALSE(Ground_IsWaterAt(2 * 48, 48));
  test::ScopedGlobal<CGrdSpell> scope{g_GrdSpell, &ground};
  EXPECT_TRUE(Ground_IsWaterAt(2 * 48 + 47, 48));
  EXPECT_FALSE(Ground_IsWaterAt(2 * 48 + 48, 48));
  EXPECT_TRUE(Ground_IsSpecialAt(3 * 48, 95));
  EXPECT_FALSE(Ground_IsSpecialAt(-1, 50));
  EXPECT_FALSE(Ground_IsWaterAt(19200, 0));
  EXPECT_THROW(img.GroundTile(110, 0), RangeError);
}

TEST_F(GroundTest, ASquareShowsTheTextureTileOfItsPlace) {
  NoGround();
  ground.Layers.Cell(0, 12, 9) = {0, 7};  // tile (9 mod 8) x 10 + 12 mod 10 = 12: grd0721
  ClearWork();
  ground.DrawGround(100, 50);
  const int x0 = 12 * 48 - 100, y0 = 9 * 48 - 50;
  for (int y = -1; y <= 48; ++y) {
    for (int x = -1; x <= 48; ++x) {
      const bool inside = x >= 0 && x < 48 && y >= 0 && y < 48;
      ASSERT_EQ(work.GetPixel(x0 + x, y0 + y), inside ? GroundColour(7, 12) : 0) << x << "," << y;
    }
  }
}

// The tile cache reaches past the screen's right and bottom edges: a square there is composed only
// once a pixel of it shows, and then drawn to the last column and row of the screen.
TEST_F(GroundTest, SquaresPastTheScreenEdgesWaitUntilTheyShow) {
  NoGround();
  ground.Layers.Cell(0, 20, 16) = {0, 5};  // tile 0; cache cell (17, 13) from square (3, 3) on
  ClearWork();
  ground.DrawGround(3 * 48, 3 * 48);  // the square starts 16 pixels right of and 24 below the screen
  EXPECT_EQ(ground.Image().CellAt(17, 13).Loaded[0], 0);
  ground.DrawGround(3 * 48 + 17, 3 * 48 + 25);  // its top-left pixel is the screen's last
  EXPECT_EQ(ground.Image().CellAt(17, 13).Loaded[0], 1);
  EXPECT_EQ(work.GetPixel(799, 599), GroundColour(5, 0));
  EXPECT_EQ(work.GetPixel(798, 599), 0);
}

TEST_F(GroundTest, WaterTakesTheFrameOfItsCounter) {
  NoGround();
  ground.Layers.Cell(0, 0, 0) = {0, 102};
  ground.AnimateWater();
  ground.AnimateWater();
  EXPECT_EQ(ground.Image().WaterFrame[2], 2);
  ClearWork();
  ground.DrawGround(0, 0);
  EXPECT_EQ(work.GetPixel(0, 0), WaterColour(2, 2, 0));
  EXPECT_EQ(work.GetPixel(47, 47), WaterColour(2, 2, 0));
  ground.AnimateWater();
  EXPECT_EQ(ground.Image().WaterFrame[2], 0);
  ground.DrawGround(0, 0);
  EXPECT_EQ(work.GetPixel(0, 0), WaterColour(2, 0, 0));
}

TEST_F(GroundTest, HigherNeighboursAreBlendedInTypeOrderPixelByPixel) {
  // Square (1, 1) of type 5 (tile 11: absent, so tile 0 is used at (0, 0)... use the square at
  // (10, 8): tile 0) with a type-6 neighbour top-left (direction 8) and a type-3 one bottom-right
  // (direction 0) of variant 1, and a type-7 one of variant 1 above (direction 7).
  NoGround();
  ground.Layers.Cell(0, 10, 8) = {0, 5};
  ground.Layers.Cell(0, 9, 7) = {0, 6};
  ground.Layers.Cell(0, 11, 9) = {1, 6};
  ground.Layers.Cell(0, 10, 7) = {1, 7};
  ground.Layers.Cell(0, 9, 9) = {0, 3};  // lower: not blended
  GroundNeighbour list[9];
  ASSERT_EQ(ground.Layers.CollectHigherNeighbours(10, 8, 0, 8, list), 3);
  EXPECT_EQ(list[0].Type, 6);
  EXPECT_EQ(list[0].Direction, 8);
  EXPECT_EQ(list[1].Type, 6);
  EXPECT_EQ(list[1].Direction, 0);
  EXPECT_EQ(list[2].Type, 7);
  EXPECT_EQ(list[2].Direction, 7);

  ClearWork();
  ground.DrawSquares(10 * 48, 8 * 48);  // the square at the screen's corner, cache cell (0, 0)
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      std::uint16_t expected = GroundColour(5, 0);
      if (MaskOn(8, 0, x, y)) expected = GroundColour(6, 0);
      if (MaskOn(0, 1, x, y)) expected = GroundColour(6, 0);
      if (MaskOn(7, 1, x, y)) expected = GroundColour(7, 0);
      ASSERT_EQ(work.GetPixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(GroundTest, ATypeThreeAndASixAreLaidInThatOrder) {
  const GroundNeighbour list[2] = {{3, 0, 2}, {6, 0, 2}};
  ground.Image().ComposeTile(1, 1, 0, 2, list, 0, 0, 5);
  ASSERT_TRUE(ground.Image().DrawCell(0, 0, 0, 1, 1));
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      ASSERT_EQ(work.GetPixel(x, y), MaskOn(2, 0, x, y) ? GroundColour(6, 0) : GroundColour(5, 0));
  // A cell whose frame was not composed draws nothing; entries of unknown types are left out.
  EXPECT_FALSE(ground.Image().DrawCell(0, 0, 1, 1, 1));
  const GroundNeighbour odd[2] = {{200, 0, 2}, {6, 9, 2}};  // no row 200; no mask row 9
  ground.Image().ComposeTile(2, 2, 0, 2, odd, 0, 0, 5);
  ClearWork();
  ground.Image().DrawCell(0, 0, 0, 2, 2);
  EXPECT_EQ(work.GetPixel(0, 0), GroundColour(5, 0));
}

TEST(GroundLayers, ResetsRewriteEverySquareWrittenSinceTheLayersWereMade) {
  // The layers beside a plain model of the rules: making layers empties every square, a type reset
  // keeps the variants; squares written through Cell and Row anywhere come back as the rules say.
  constexpr std::size_t kPlane = SingleSpell::kSide * SingleSpell::kSide;
  SingleSpell s;
  std::vector<GroundCell> model;
  auto make = [&](int n, std::uint8_t firstType = 254) {
    s.SetLayerCount(n, firstType);
    model.assign(static_cast<std::size_t>(n) * kPlane, GroundCell{0, 254});
    std::fill_n(model.begin(), kPlane, GroundCell{0, firstType});
  };
  auto reset = [&] {
    s.ResetTypes();
    for (std::size_t i = 0; i < model.size(); ++i) model[i].Type = i < kPlane ? 0 : 254;
  };
  auto write = [&](int layer, int column, int row, GroundCell v) {
    s.Cell(layer, column, row) = v;
    model[(static_cast<std::size_t>(layer) * SingleSpell::kSide + row) * SingleSpell::kSide + column] = v;
  };
  auto writeRow = [&](int layer, int row, int columns, GroundCell v) {
    GroundCell* cells = s.Row(layer, row, columns);
    for (int c = 0; c < columns; ++c) {
      cells[c] = v;
      model[(static_cast<std::size_t>(layer) * SingleSpell::kSide + row) * SingleSpell::kSide + c] = v;
    }
  };
  auto same = [&](const char* step) {
    for (int layer = 0; layer < s.LayerCount(); ++layer)
      for (int r = 0; r < SingleSpell::kSide; ++r)
        for (int c = 0; c < SingleSpell::kSide; ++c)
          if (!(std::as_const(s).Cell(layer, c, r) == model[(static_cast<std::size_t>(layer) * SingleSpell::kSide + r) * SingleSpell::kSide + c])) {
            ADD_FAILURE() << step << ": square " << c << "," << r << " of layer " << layer;
            return;
          }
  };
  make(3);
  same("made");
  write(1, 399, 0, {5, 101});
  write(2, 10, 399, {7, 3});
  writeRow(0, 7, 20, {9, 9});
  write(0, 0, 0, {1, 1});
  reset();
  same("types reset");
  write(0, 399, 399, {4, 4});
  writeRow(2, 3, 400, {2, 6});
  reset();
  same("types reset again");
  make(3);
  same("made again with as many layers");
  reset();
  writeRow(1, 0, 5, {3, 3});
  reset();
  same("types reset after remaking");
  write(2, 399, 399, {6, 6});
  make(2);
  same("made with fewer layers");
  write(1, 3, 3, {8, 8});
  make(4);
  same("made with more layers");
  write(0, 5, 5, {3, 3});
  writeRow(1, 2, 30, {1, 7});
  make(2, 0);
  same("made with the shown layer of type 0");
  write(0, 399, 0, {1, 1});
  make(3, 0);
  same("made again with the shown layer of type 0");
  reset();
  same("types reset after making them so");

  SingleSpell fresh;
  fresh.SetLayerCount(2, 0);
  EXPECT_EQ(std::as_const(fresh).Cell(0, 399, 399), (GroundCell{0, 0}));
  EXPECT_EQ(std::as_const(fresh).Cell(1, 0, 0), (GroundCell{0, 254}));
  EXPECT_EQ(fresh.Written(0).Type, 0);
}

TEST(GroundLayers, NeighbourListsKeepScanOrderAndSkipLowerAndNegativeTypes) {
  SingleSpell s;
  s.SetLayerCount(2);
  s.ResetTypes();
  s.Cell(0, 5, 5) = {0, 5};
  s.Cell(0, 4, 4) = {2, 7};  // direction 8
  s.Cell(0, 5, 4) = {0, 3};
  s.Cell(0, 6, 6) = {3, 7};  // direction 0
  s.Cell(0, 4, 6) = {0, 254};
  GroundNeighbour list[9];
  ASSERT_EQ(s.CollectHigherNeighbours(5, 5, 0, 8, list), 2);
  EXPECT_EQ(list[0].Variant, 2);
  EXPECT_EQ(list[0].Direction, 8);
  EXPECT_EQ(list[1].Variant, 3);
  EXPECT_EQ(list[1].Direction, 0);
  // Edge squares only advance the scan; a square of type -1 lists nothing.
  s.Cell(0, 0, 0) = {0, 1};
  s.Cell(0, 1, 1) = {0, 9};
  ASSERT_EQ(s.CollectHigherNeighbours(0, 0, 0, 8, list), 1);
  EXPECT_EQ(list[0].Direction, 0);
  s.Cell(0, 0, 0) = {0, 255};
  EXPECT_EQ(s.CollectHigherNeighbours(0, 0, 0, 8, list), 0);
  EXPECT_THROW(s.Cell(2, 0, 0), RangeError);
  EXPECT_THROW(s.Cell(0, 400, 0), RangeError);
}

TEST_F(GroundTest, CoastPatternsFromTheBaseWaterCorners) {
  struct Case {
    std::uint8_t tl, tr, br, bl;  // variant when water (type 100), 0xFF when land
    int pattern, column, variant;
  } cases[] = {
      {0xFF, 0xFF, 0xFF, 0xFF, 0, -1, 0},
      {1, 2, 3, 3, 1, 0, 0},  // all water: no coast frame, no variant
      {0xFF, 0xFF, 6, 0xFF, 4, 3, 4},  // 6 becomes 4
      {1, 0xFF, 2, 0xFF, 6, 5, 2},  // the later corner
      {3, 1, 0xFF, 2, 15, 14, 2},
      {0xFF, 0xFF, 200, 0xFF, 4, 3, 4},
  };
  int n = 0;
  for (const Case& c : cases) {
    const int j = n++;
    const std::uint8_t v[4] = {c.tl, c.tr, c.br, c.bl};
    const int cols[4] = {2 * j, 2 * j + 1, 2 * j + 1, 2 * j}, rows[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k)
      ground.Layers.Cell(1, cols[k], rows[k]) = v[k] == 0xFF ? GroundCell{9, 4} : GroundCell{v[k], 100};
  }
  ground.BuildCoastLayer();
  for (int j = 0; j < n; ++j) {
    EXPECT_EQ(ground.Coast.Pattern(j, 0), cases[j].pattern) << j;
    EXPECT_EQ(ground.Coast.GetFrame(j, 0).Column, cases[j].column) << j;
    EXPECT_EQ(ground.Coast.Variant(j, 0), cases[j].variant) << j;
  }
  EXPECT_EQ(CellType_Column(15), 14);
  EXPECT_EQ(CellType_Column(30), 14);
  EXPECT_EQ(CellType_Column(16), 0);
}

TEST_F(GroundTest, CoastOverlayDrawsItsFramesButNotPatternsZeroAndOne) {
  NoGround();
  ground.Coast.Pattern(1, 1) = 4;  // column 3
  ground.Coast.Variant(1, 1) = 2;
  ground.Coast.Pattern(2, 1) = 1;
  ClearWork();
  ground.DrawGround(48, 0);
  EXPECT_EQ(work.GetPixel(96 - 48, 96), 30000 + 3 * 10 + 2);
  EXPECT_EQ(work.GetPixel(192 - 48, 96), 0);
  EXPECT_EQ(work.GetPixel(96 - 48 + 2, 96), 0);
}

TEST_F(GroundTest, ComposingLayersOverTheBase) {
  ground.SetLayerCount(2);
  ground.LayerCountValue = 2;
  ground.MapWidth = 19200;  // 400 columns: the last square lies at 399
  ground.MapHeight = 96;
  ground.Layers.Cell(1, 399, 2) = {4, 8};
  ground.Layers.Cell(1, 0, 0) = {1, 5};
  ground.Layers.Cell(2, 0, 0) = {2, 9};
  ground.Layers.Cell(2, 1, 0) = {0, 0};    // type 0 leaves the base
  ground.Layers.Cell(1, 1, 0) = {3, 6};
  ground.Layers.Cell(2, 2, 0) = {0, 254};  // empty
  ground.Layers.Cell(1, 2, 0) = {3, 2};
  const GroundCell before = ground.Layers.Cell(0, 0, 0);
  ground.ComposeLayer(3);
  EXPECT_EQ(ground.Layers.Cell(0, 0, 0), before);
  ground.ComposeLayer(2);
  EXPECT_EQ(ground.Layers.Cell(0, 0, 0), (GroundCell{2, 9}));
  EXPECT_EQ(ground.Layers.Cell(0, 1, 0), (GroundCell{3, 6}));
  EXPECT_EQ(ground.Layers.Cell(0, 2, 0), (GroundCell{3, 2}));
  EXPECT_EQ(ground.Layers.Cell(0, 399, 2), (GroundCell{4, 8}));
  ground.ComposeLayer(1);
  EXPECT_EQ(ground.Layers.Cell(0, 0, 0), (GroundCell{1, 5}));

  const GroundCell room[6] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}};
  ground.PasteRoomCells(2, 1, 5, room, 2, 3);  // rows 2..3, columns 6..8
  EXPECT_EQ(ground.Layers.Cell(1, 6, 2).Type, 1);
  EXPECT_EQ(ground.Layers.Cell(1, 8, 3).Type, 6);
  ground.PasteRoomCells(0, 5, 4, room, 2, 3);  // a last row of two cells: rows 10..11
  EXPECT_EQ(ground.Layers.Cell(1, 1, 11).Type, 5);
  EXPECT_EQ(ground.Layers.Cell(1, 2, 11).Type, 254);
  EXPECT_THROW(ground.PasteRoomCells(2, 1, 6, room, 2, 3), RangeError);
  EXPECT_THROW(ground.PasteRoomCells(133, 0, 5, room, 2, 3), RangeError);
  ground.PasteRoomCells(200, 200, 5, room, 0, 3);  // a room of no height: nothing
}

// The tile cache composes a square only when it enters the view, when its water frame changes or
// when the ground under or around it changes; every frame of a scroll and edit sequence shows
// exactly what composing every square in every frame shows (missing tiles included, where a
// square keeps what its cell held before).
TEST_F(GroundTest, ComposingOnlyChangedSquaresDrawsWhatComposingAllDoes) {
  Twb_PlainPic work2{800, 600};
  CGrdSpell plain{cache, &work2};
  plain.ComposeEveryFrame = true;
  std::mt19937 rng(77);
  const std::uint8_t types[] = {3, 5, 6, 7, 102, 9, 255};
  for (CGrdSpell* g : {&ground, &plain}) {
    g->SetLayerCount(2);
    g->LayerCountValue = 2;
    g->MapWidth = 48 * 80;
    g->MapHeight = 48 * 60;
  }
  auto set = [&](int layer, int c, int r, GroundCell cell) {
    ground.Layers.Cell(layer, c, r) = cell;
    plain.Layers.Cell(layer, c, r) = cell;
  };
  auto randomCell = [&] {
    return GroundCell{static_cast<std::uint8_t>(rng() % 2), types[rng() % std::size(types)]};
  };
  for (int r = 0; r < 60; ++r)
    for (int c = 0; c < 80; ++c) {
      set(1, c, r, randomCell());
      if (rng() % 4 == 0) set(2, c, r, randomCell());
    }
  for (CGrdSpell* g : {&ground, &plain}) g->ComposeLayer(1);

  struct Step {
    int x, y;
    int edit;  // 0 none, 1 water frame, 2 variant layer, 3 room paste and base, 4 cells of layer 0, 5 map load
  };
  const Step steps[] = {{0, 0, 0},      {0, 0, 0},      {10, 5, 0},    {48, 0, 1},     {100, 90, 0},  {100, 90, 2},
                        {101, 91, 4},   {-30, -20, 0},  {1000, 600, 1}, {1048, 648, 3}, {1048, 648, 0}, {2000, 2000, 4},
                        {1990, 1990, 0}, {100, 90, 5},  {100, 90, 1},  {150, 130, 4},  {0, 0, 2},      {0, 0, 0}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& st = steps[i];
    switch (st.edit) {
      case 1:
        for (CGrdSpell* g : {&ground, &plain}) g->AnimateWater();
        break;
      case 2:
        for (CGrdSpell* g : {&ground, &plain}) g->ComposeLayer(2);
        break;
      case 3: {
        const GroundCell room[6] = {{0, 7}, {1, 102}, {0, 3}, {1, 6}, {0, 5}, {0, 255}};
        for (CGrdSpell* g : {&ground, &plain}) {
          g->PasteRoomCells(7, 7, 5, room, 2, 3);
          g->ComposeLayer(1);
        }
        break;
      }
      case 4:
        for (int k = 0; k < 20; ++k) set(0, st.x / 48 + static_cast<int>(rng() % 18), st.y / 48 + static_cast<int>(rng() % 14), randomCell());
        break;
      case 5:
        for (CGrdSpell* g : {&ground, &plain}) g->Image().Cache().ResetOrigin(0, 0);
        break;
    }
    std::fill_n(work.Pixels(), 800 * 600, std::uint16_t{0});
    std::fill_n(work2.Pixels(), 800 * 600, std::uint16_t{0});
    ground.DrawGround(st.x, st.y);
    plain.DrawGround(st.x, st.y);
    ASSERT_TRUE(std::equal(work.Pixels(), work.Pixels() + 800 * 600, work2.Pixels())) << "step " << i;
  }
}

TEST_F(GroundTest, CollisionStampingFromTheAtlasesAndTheWaterMarking) {
  test::GridsScope grids;
  ground.Atlas96 = {30, 90, std::vector<std::uint8_t>(30 * 90, 0)};
  ground.Atlas192 = {60, 180, std::vector<std::uint8_t>(60 * 180, 0)};
  // Coast tile (2, 3), pattern 4 (column 3), variant 1: block at atlas row 6, column 18.
  ground.Coast.Pattern(2, 3) = 4;
  ground.Coast.Variant(2, 3) = 1;
  ground.Atlas96.Cells[6 * 90 + 18] = 7;
  ground.Atlas96.Cells[7 * 90 + 19] = 2;
  ground.Atlas96.Cells[7 * 90 + 20] = 20;  // only 1..19 count
  grids.walk->SetCell(13, 19, 1);
  // Mountain tile (1, 0), pattern 2 (column 1), variant 5 (row 0): block at row 0, column 12.
  ground.Mountain.Pattern(1, 0) = 2;
  ground.Mountain.Variant(1, 0) = 5;
  ground.Atlas192.Cells[0 * 180 + 12] = 14;
  ground.Atlas192.Cells[0 * 180 + 13] = 15;  // only 1..14 count
  // The top-left block is what tiles of pattern 0 stamp: every blank mountain tile, up to the last.
  ground.Atlas192.Cells[0 * 180 + 1] = 9;
  // Water and special ground in layer 0.
  ground.Layers.Cell(0, 1, 1) = {0, 101};
  ground.Layers.Cell(0, 3, 0) = {0, 43};

  Tcs_Role role;
  test::ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  role.MapNo = 100;
  ground.StampCollision(*grids.walk, 4);
  EXPECT_EQ(grids.walk->Cell(12, 18), 7);
  EXPECT_EQ(grids.walk->Cell(13, 19), 0);
  EXPECT_EQ(grids.walk->Cell(14, 19), 0);
  EXPECT_EQ(grids.walk->Cell(12, 0), 14);
  EXPECT_EQ(grids.walk->Cell(13, 0), 0);
  EXPECT_EQ(grids.walk->Cell(1, 0), 9);
  EXPECT_EQ(grids.walk->Cell(99 * 12 + 1, 99 * 12), 9);
  EXPECT_EQ(grids.walk->Cell(3, 3), 4);
  EXPECT_EQ(grids.walk->Cell(5, 5), 4);
  EXPECT_EQ(grids.walk->Cell(6, 5), 0);
  EXPECT_EQ(grids.walk->Cell(9, 0), 4);
  EXPECT_EQ(grids.special->Cell(3, 3), 0);

  // On a special map the water goes into the special grid, over a copy of the walk grid.
  grids.walk->Clear();
  role.MapNo = 5084;
  ground.StampCollision(*grids.walk, 4);
  EXPECT_EQ(grids.walk->Cell(3, 3), 0);
  EXPECT_EQ(grids.walk->Cell(12, 18), 7);
  EXPECT_EQ(grids.special->Cell(3, 3), 4);
  EXPECT_EQ(grids.special->Cell(12, 18), 7);
}

TEST_F(GroundTest, UsedPicturesLoadTheirWholeTextures) {
  NoGround();
  ground.Layers.Cell(0, 3, 3) = {0, 5};
  ground.Layers.Cell(0, 4, 3) = {0, 102};
  ground.Layers.Cell(1, 0, 0) = {0, 7};
  ground.LoadUsedPictures();
  CGrdImage& img = ground.Image();
  ASSERT_NE(img.GroundImage(5), nullptr);
  EXPECT_EQ(img.GroundImage(5)->GetWidth(), 480);
  EXPECT_EQ(img.GroundImage(5)->PixelAt(0, 0), GroundColour(5, 0));
  EXPECT_NE(img.GroundImage(7), nullptr);
  EXPECT_EQ(img.GroundImage(6), nullptr);
  ASSERT_NE(img.WaterImage(2 * 3 + 1), nullptr);
  EXPECT_EQ(img.WaterImage(2 * 3 + 1)->PixelAt(0, 0), WaterColour(2, 1, 0));
  EXPECT_EQ(img.WaterImage(0), nullptr);
  EXPECT_NE(img.CoastImage(), nullptr);
  EXPECT_EQ(img.MountImage(), nullptr);
  // Types no longer used are freed.
  ground.Layers.Cell(0, 3, 3) = {0, 6};
  ground.LoadUsedPictures();
  EXPECT_EQ(img.GroundImage(5), nullptr);

  // Squares never written count with the type the layers were emptied to; a mountain tile far
  // from the first loads the mountain picture.
  ground.SetLayerCount(1);
  ground.Layers.ResetTypes();
  ground.Layers.Cell(1, 2, 2) = {0, 7};
  ground.Mountain.Pattern(50, 60) = 2;
  ground.LoadUsedPictures();
  EXPECT_NE(img.GroundImage(0), nullptr);
  EXPECT_NE(img.GroundImage(7), nullptr);
  EXPECT_EQ(img.GroundImage(6), nullptr);
  EXPECT_EQ(img.CoastImage(), nullptr);
  EXPECT_NE(img.MountImage(), nullptr);
}

// The kept images serve the next build while the archive stays the same file, and are read
// again when the updater puts a new file in its place or writes into it.
TEST_F(GroundTest, KeptImagesAreReadAgainWhenTheirArchiveChanges) {
  namespace fs = std::filesystem;
  const fs::path archive = env.h.install.Root() + "grd/ground.mrg";
  CGrdImage& img = ground.Image();
  // Lets go of the texture of type 5, then takes it again.
  auto build = [&] {
    NoGround();
    ground.LoadUsedPictures();
    ground.Layers.Cell(0, 3, 3) = {0, 5};
    ground.LoadUsedPictures();
    return img.GroundImage(5);
  };
  const CHpImage16* first = build();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->PixelAt(0, 0), GroundColour(5, 0));
  EXPECT_EQ(build(), first);

  // Replaced: a new file renamed over the archive.
  test::TempInstall& install = env.h.install;
  install.Write("grd/ground.new", GroundInstall::Archive(1000));
  SetOld(install.Root() + "grd/ground.new");
  fs::rename(install.Root() + "grd/ground.new", archive);
  const CHpImage16* replaced = build();
  EXPECT_EQ(replaced->PixelAt(0, 0), GroundColour(5, 0) + 1000);

  // Rewritten in place with as many bytes, its modification time moved on as a later write moves it.
  const auto written = fs::last_write_time(archive);
  const Bytes rewritten = GroundInstall::Archive(2000);
  std::FILE* f = std::fopen(archive.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite(rewritten.data(), 1, rewritten.size(), f), rewritten.size());
  std::fclose(f);
  fs::last_write_time(archive, written + std::chrono::seconds(1));
  EXPECT_EQ(fs::file_size(archive), rewritten.size());
  EXPECT_EQ(build()->PixelAt(0, 0), GroundColour(5, 0) + 2000);

  // A new archive in the folder may hold the names too (the last in name order answers).
  install.Write("grd/more.mrg", GroundInstall::Archive(3000));
  SetOld(install.Root() + "grd/more.mrg");
  EXPECT_EQ(build()->PixelAt(0, 0), GroundColour(5, 0) + 3000);
  EXPECT_GT(img.KeptImages().Count(), 0u);

  // Written just now, in place and with as many bytes, twice within the tick of the file times:
  // the second write could leave the archive's times as the first left them, so nothing read from
  // it is kept until the archives have been left alone for a while.
  install.Write("grd/more.mrg", GroundInstall::Archive(4000));
  EXPECT_EQ(build()->PixelAt(0, 0), GroundColour(5, 0) + 4000);
  EXPECT_EQ(img.KeptImages().Count(), 0u);
  f = std::fopen((install.Root() + "grd/more.mrg").c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  const Bytes again = GroundInstall::Archive(5000);
  ASSERT_EQ(std::fwrite(again.data(), 1, again.size(), f), again.size());
  std::fclose(f);
  EXPECT_EQ(build()->PixelAt(0, 0), GroundColour(5, 0) + 5000);
  SetOld(install.Root() + "grd/more.mrg");
  EXPECT_EQ(build()->PixelAt(0, 0), GroundColour(5, 0) + 5000);
  EXPECT_GT(img.KeptImages().Count(), 0u);
}

TEST(GroundImageCache, KeepsAtMostItsBoundLeastRecentlyUsedFirst) {
  GroundInstall env;
  constexpr std::size_t kTexture = 480 * 384 * 2;
  CGrdImageCache kept("grd\\", 2 * kTexture);
  kept.Check();
  CMrgList list;
  list.BeginMrgBmp("grd\\");
  auto keep = [&](const char* name) {
    auto image = std::make_shared<CHpImage16>();
    image->LoadTiledFromList(list, name);
    kept.Keep(name, image);
  };
  keep("grd05.bmp");
  keep("grd06.bmp");
  EXPECT_NE(kept.Find("grd05.bmp"), nullptr);  // 6 is now the least recently used
  keep("grd07.bmp");
  EXPECT_EQ(kept.Count(), 2u);
  EXPECT_EQ(kept.Bytes(), 2 * kTexture);
  EXPECT_NE(kept.Find("grd05.bmp"), nullptr);
  EXPECT_EQ(kept.Find("grd06.bmp"), nullptr);
  EXPECT_NE(kept.Find("grd07.bmp"), nullptr);
  kept.Check();  // nothing changed
  EXPECT_EQ(kept.Count(), 2u);
}

TEST(TileCache, SizesIndexesAndScrolling) {
  Twb_CacheArray a;
  try {
    a.SetSize(2, 5);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "invalid row, col");
  }
  a.SetSize(18, 14);
  EXPECT_EQ(a.InnerCount(), 16 * 12);
  EXPECT_EQ(a.BorderCount(), 60);
  try {
    a.GetCell(18, 0);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "invalid index");
  }
  std::vector<Twb_CahPic*> cells;
  for (int j = 0; j < 14; ++j) {
    for (int i = 0; i < 18; ++i) {
      auto cell = std::make_unique<Twb_CahPic>();
      cell->Loaded = {1, 1, 1};
      cell->CurrentFrame = 2;
      cells.push_back(cell.get());
      a.SetCell(i, j, std::move(cell));
    }
  }
  a.ScrollTo(1, 0);
  for (int j = 0; j < 14; ++j) {
    for (int i = 0; i < 17; ++i) {
      ASSERT_EQ(a.GetCell(i, j).Cell.get(), cells[static_cast<std::size_t>(j * 18 + i + 1)]);
      ASSERT_EQ(a.GetCell(i, j).Cell->Loaded[0], 1);
    }
    EXPECT_EQ(a.GetCell(17, j).Cell->Loaded, (std::array<std::uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(a.GetCell(17, j).Cell->CurrentFrame, 0);
  }
  EXPECT_EQ(a.OriginColumn(), 1);
  // Up and left by one: the kept squares keep their cells.
  a.ScrollTo(0, -1);
  EXPECT_EQ(a.GetCell(2, 2).Cell.get(), cells[static_cast<std::size_t>(1 * 18 + 2)]);
  EXPECT_EQ(a.GetCell(0, 0).Cell->Loaded[0], 0);
  // 18 squares away: every slot reset.
  a.ScrollTo(18, -1);
  for (int j = 0; j < 14; ++j)
    for (int i = 0; i < 18; ++i) ASSERT_EQ(a.GetCell(i, j).Cell->Loaded[0], 0);
}

}  // namespace
}  // namespace qel
