/*
 * These tests draw item icons and faces through their caches and read the target surfaces back.
 * Each fixture writes its archives into a headless install, with a colour or grey level derived
 * from the item or face number, so a pixel tells which picture was drawn. Drawing loads a picture
 * into a ring slot: empty slots are filled first, then a cursor replaces slots in turn, and the
 * ring is checked after sequences of draws whose order matters. The item draws also answer whether
 * the mouse is on the picture, and the last test covers how layer numbers become picture names.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "common/errors.h"
#include "media/cache_pic_db.h"
#include "media/custom_dx_draw.h"
#include "media/dx_sur_face_db.h"
#include "media/dx_sur_item_db.h"
#include "media/missing_pictures.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "support/fixture_values.h"
#include "support/headless.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"

namespace qel {
namespace {

using test::kKey;

using Pixels = std::vector<std::uint16_t>;

// Item id n (1..150) has picture number 1000 + n; item 7 has none.
class FakeItems : public ItemPictureSource {
 public:
  // Item 7 is refused although ItemEnv writes an entry "1007b" for it, so a failed draw of item 7
  // comes from the missing record and not from a missing picture.
  bool HasRecord(std::uint16_t id) const override { return (id >= 1 && id <= 150 && id != 7) || id == 59005; }
  // For item 59005 this gives 60005, for which the archive has no entry; its icon therefore has to
  // come from "30030b", which the cache chooses by itself.
  std::uint16_t PictureNumber(std::uint16_t id) const override { return HasRecord(id) ? static_cast<std::uint16_t>(1000 + id) : 0; }
};

// A 32 x 32 icon of one colour with a key-coloured top-left pixel.
Bytes Icon(std::uint16_t colour, int side = 32) {
  Pixels p(static_cast<size_t>(side * side), colour);
  // A single transparent pixel at a known place lets the tests tell a hit on the picture from a
  // hit on its bounding square.
  p[0] = kKey;
  return test::EncodeRawPic(side, side, p);
}

struct ItemEnv {
  ItemEnv() {
    test::MrgWriter w;
    // The suffix b marks the 32 x 32 icons and a the 100 x 100 pictures. Only item 1 gets a large
    // picture, so a large draw of any other item meets a missing entry.
    for (int id = 1; id <= 150; ++id) w.Add(std::to_string(1000 + id) + "b", Icon(static_cast<std::uint16_t>(0x0800 + id)), kMrgRaw);
    w.Add("1001a", Icon(0x0555, 100), kMrgRaw);
    w.Add("30030b", Icon(0x0333), kMrgRaw);
    h.install.Write("Pic/Item01.mrg", w.Build());
    dx.Initialize();
  }
  std::uint16_t Back(int x, int y) { return dx.Surface().PixelAt(x, y); }
  test::Headless h;
  TCustomDXDraw dx;
  FakeItems items;
};

TEST(ItemIcons, EntryNamesFollowThePictureNumber) {
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(Tcs_DXSurItemDB::EntryNames(25305), P("25305-b", "25305-a"));
  EXPECT_EQ(Tcs_DXSurItemDB::EntryNames(3187), P("3187b", "3187a"));
  // These are the first and last numbers of the dashed ranges; the plain numbers below lie just
  // outside them, for example 25300 and 25311 around 25301 to 25310.
  for (std::uint16_t dashed : {25301, 25310, 28501, 28520, 29501, 29520, 51924, 51931})
    EXPECT_EQ(Tcs_DXSurItemDB::EntryNames(dashed).first, std::to_string(dashed) + "-b");
  for (std::uint16_t plain : {25300, 25311, 28500, 29521, 51932})
    EXPECT_EQ(Tcs_DXSurItemDB::EntryNames(plain).first, std::to_string(plain) + "b");
}

TEST(ItemIcons, DrawsIconsAndPicturesAndTestsTheMouse) {
  ItemEnv env;
  Tcs_DXSurItemDB cache(0, env.dx, env.items);
  EXPECT_FALSE(cache.HasCellSurface());
  // The arguments are the position, the item, whether key pixels are to be left out of the mouse
  // test, the mouse position and the size. The result says whether the mouse is on the icon, not
  // whether it was drawn.
  EXPECT_TRUE(cache.DrawItemIcon(10, 20, 5, true, 11, 20, 0));
  EXPECT_EQ(env.Back(11, 21), 0x0805);
  EXPECT_EQ(env.Back(10, 20), 0);                               // the key pixel is left out
  EXPECT_FALSE(cache.DrawItemIcon(10, 20, 5, true, 10, 20, 0));  // on the key pixel
  EXPECT_TRUE(cache.DrawItemIcon(10, 20, 5, false, 10, 20, 0));
  // The icon covers x = 10 to 41, so 42 is the first column past it.
  EXPECT_FALSE(cache.DrawItemIcon(10, 20, 5, true, 42, 20, 0));  // beside it
  // Size 1 takes the 100 x 100 entry "1001a", whose last pixel falls at 200 + 99 = 299.
  EXPECT_TRUE(cache.DrawItemIcon(200, 200, 1, true, 250, 250, 1));
  EXPECT_EQ(env.Back(299, 299), 0x0555);
  // Item 59005 uses picture 30030.
  EXPECT_TRUE(cache.DrawItemIcon(0, 100, 59005, true, 5, 105, 0));
  EXPECT_EQ(env.Back(5, 105), 0x0333);
  // Nothing for item 0, an item without a record, or another size.
  for (auto [id, size] : std::vector<std::pair<int, int>>{{0, 0}, {7, 0}, {5, 2}})
    EXPECT_FALSE(cache.DrawItemIcon(0, 0, static_cast<std::uint16_t>(id), false, 1, 1, size));
  // An item whose picture entry is missing draws the missing-picture placeholder in the slot's
  // size (never what the slot held before), which takes the mouse as a picture does.
  EXPECT_TRUE(cache.DrawItemIcon(400, 0, 149, true, 401, 1, 1));
  EXPECT_EQ(env.Back(401, 1), MissingPicture_PixelAt(1, 1, 100, 100));
  EXPECT_EQ(env.Back(450, 50), MissingPicture_PixelAt(50, 50, 100, 100));
}

// The sink below captures nothing, so its results go into a static that outlives the test; it has
// to be cleared before use.
std::vector<std::array<int, 4>>& IconsSeen() {
  static std::vector<std::array<int, 4>> seen;
  return seen;
}

TEST(ItemIcons, TheIconSinkHearsOfEachIconDrawn) {
  ItemEnv env;
  Tcs_DXSurItemDB cache(0, env.dx, env.items);
  IconsSeen().clear();
  // The setter returns the sink it replaces, which is put back after the draws so that later tests
  // don't report into this list.
  const ItemIconDrawnSink previous =
      ItemDB_SetIconDrawnSink([](int x, int y, int w, int h) { IconsSeen().push_back({x, y, w, h}); });
  // The mouse is off the icon, so the draw's result is false, yet the sink must still be told: it
  // follows the drawing, not the mouse test.
  cache.DrawItemIcon(10, 20, 5, true, 0, 0, 0);
  cache.DrawItemIcon(200, 200, 1, true, 0, 0, 1);
  cache.DrawItemIcon(0, 0, 0, true, 0, 0, 0);  // nothing drawn, nothing told
  ItemDB_SetIconDrawnSink(previous);
  EXPECT_EQ(IconsSeen(), (std::vector<std::array<int, 4>>{{10, 20, 32, 32}, {200, 200, 100, 100}}));
}

TEST(ItemIcons, RingReplacesFromTheFirstSlotInTurn) {
  ItemEnv env;
  Tcs_DXSurItemDB cache(0, env.dx, env.items);
  // 100 items fill the 100 slots (item 7 has no record); the 101st replaces slot 0, the 102nd
  // slot 1.
  for (int id = 1; id <= 102; ++id)
    if (id != 7) cache.DrawItemIcon(0, 0, static_cast<std::uint16_t>(id), true, 0, 0, 0);
  // With item 7 skipped, items above it sit two below their number: 101 is in slot 99. Items 1 to
  // 6 sit one below, so slot 2 holds item 3.
  EXPECT_EQ(cache.IconRing().NumberAt(99), 101);
  EXPECT_EQ(cache.IconRing().NumberAt(0), 102);
  cache.DrawItemIcon(0, 0, 103, true, 0, 0, 0);
  EXPECT_EQ(cache.IconRing().NumberAt(1), 103);
  EXPECT_EQ(cache.IconRing().NumberAt(2), 3);
  cache.DrawItemIcon(0, 0, 50, true, 0, 0, 0);  // still held: no replacement
  // The cursor stays on the slot replaced last, here slot 1 by item 103. Drawing an item that is
  // still held doesn't move it.
  EXPECT_EQ(cache.IconRing().Cursor(), 1);
  EXPECT_EQ(cache.IconRing().NumberAt(2), 3);
  EXPECT_EQ(cache.MiniRing().Size(), 40);
  EXPECT_EQ(Tcs_DXSurItemDB(2, env.dx, env.items).IconRing().Size(), 200);
}

TEST(ItemIcons, CellSurfaceAndMiniIcons) {
  ItemEnv env;
  Tcs_DXSurItemDB cache(1, env.dx, env.items);
  ASSERT_TRUE(cache.HasCellSurface());
  // 640 x 160 makes 20 columns and 5 rows of 32 x 32 cells, one for each of 100 slots, with slot s
  // at column s % 20 and row s / 20.
  EXPECT_EQ(cache.CellSurface()->Width(), 640);
  EXPECT_EQ(cache.CellSurface()->Height(), 160);
  for (int id = 1; id <= 22; ++id)
    if (id != 7) cache.DrawItemIcon(0, 0, static_cast<std::uint16_t>(id), true, 0, 0, 0);
  // Item 22 sits in slot 20: cell row 1, column 0.
  EXPECT_EQ(cache.CellSurface()->PixelAt(5, 32 + 5), 0x0800 + 22);
  // This draws an item that the ring already holds. The icon's last pixel lands at (131, 131), and
  // its key pixel leaves (100, 100) black.
  EXPECT_TRUE(cache.DrawItemIcon(100, 100, 22, true, 131, 131, 0));
  EXPECT_EQ(env.Back(131, 131), 0x0800 + 22);
  EXPECT_EQ(env.Back(100, 100), 0);

  // Mini-icons: the 24 x 24 form averages the 32 x 32 one (one key pixel among four is left out).
  EXPECT_TRUE(cache.DrawItemMiniIcon(300, 300, 9, true, 310, 310, 1));
  EXPECT_EQ(env.Back(310, 310), 0x0809);
  EXPECT_EQ(env.Back(300, 300), 0x0809);
  Twb_PlainPic pic(40, 40);
  // A colour that no icon uses makes untouched pixels recognisable.
  std::fill(pic.Pixels(), pic.Pixels() + 1600, 0x1111);
  // With size 0 the key pixel survives: (2, 2) keeps the fill and doesn't take the mouse, whereas
  // the averaged form above covered its corner.
  EXPECT_TRUE(cache.DrawItemMiniIconToPic(pic, 2, 2, 9, true, 3, 2, 0));
  EXPECT_EQ(pic.GetPixel(3, 3), 0x0809);
  EXPECT_EQ(pic.GetPixel(2, 2), 0x1111);
  EXPECT_FALSE(cache.DrawItemMiniIconToPic(pic, 2, 2, 9, true, 2, 2, 0));
}

// JPEG faces of one grey level.
Bytes Face(std::uint8_t level, int w = 72, int h = 80) {
  return test::EncodeJpeg({.width = w, .height = h}, [level](int, int, int) { return level; });
}

// Faces are spread over several archives to show where the cache looks: 1 to 101 in the first, 150
// in the second and 160 in NpcFace5. Face 200 is smaller than the usual 72 x 80.
struct FaceEnv {
  FaceEnv() {
    test::MrgWriter first;
    for (int n = 1; n <= 101; ++n) first.Add(std::to_string(n), Face(static_cast<std::uint8_t>(n)), kMrgJpeg);
    first.Add("200", Face(200, 40, 40), kMrgJpeg);
    h.install.Write("Pic/NpcFace.Mrg", first.Build());
    h.install.Write("Pic/NpcFace1.Mrg", test::MrgWriter().Add("150", Face(150), kMrgJpeg).Build());
    h.install.Write("Pic/NpcFace2.Mrg", test::MrgWriter().Build());
    h.install.Write("Pic/NpcFace5.Mrg", test::MrgWriter().Add("160", Face(160), kMrgJpeg).Build());
    surface.SetSize(200, 200);
  }
  test::Headless h;
  TDirectDrawSurface surface;
};

// Takes the six green bits of a 5-6-5 pixel back to the 0 to 255 scale. Levels become multiples of
// 4, so 101 gives 25 * 4 = 100, and the comparisons need some tolerance.
int Grey(std::uint16_t px) { return (px >> 5 & 63) * 4; }

TEST(FaceCache, DecodesFacesIntoTheRing) {
  FaceEnv env;
  Tcs_DXSurFaceDB faces(4, nullptr);
  EXPECT_EQ(faces.ArchiveCount(), 4);
  EXPECT_TRUE(env.h.messages.shown.empty());
  EXPECT_FALSE(faces.DrawFace(0, 0, env.surface, 0));
  // Number 0 means an empty slot, so face 0 is refused without taking one.
  EXPECT_EQ(faces.FaceRing().NumberAt(0), 0);
  ASSERT_TRUE(faces.DrawFace(10, 10, env.surface, 101));
  EXPECT_NEAR(Grey(env.surface.PixelAt(10 + 71, 10 + 79)), 101, 4);
  EXPECT_TRUE(faces.DrawFace(0, 100, env.surface, 150));  // from the second archive
  EXPECT_NEAR(Grey(env.surface.PixelAt(0, 100)), 150, 4);
  // A smaller face covers its part; the rest is transparent.
  env.surface.Fill(0);
  EXPECT_TRUE(faces.DrawFace(0, 0, env.surface, 200));
  EXPECT_NEAR(Grey(env.surface.PixelAt(39, 39)), 200, 4);
  EXPECT_EQ(env.surface.PixelAt(40, 0), 0);
  // The sixth archive is searched only above content level 6.
  EXPECT_FALSE(faces.DrawFace(0, 0, env.surface, 160));
  EXPECT_TRUE(Tcs_DXSurFaceDB(7, nullptr).DrawFace(0, 0, env.surface, 160));
}

TEST(FaceCache, MissingFacesFreeTheirSlotAndTheRingWraps) {
  FaceEnv env;
  Tcs_DXSurFaceDB faces(4, nullptr);
  faces.DrawFace(0, 0, env.surface, 1);
  // The failed load leaves slot 1 empty again, not marked with 999, so a missing face doesn't cost
  // the ring a place.
  EXPECT_FALSE(faces.DrawFace(0, 0, env.surface, 999));
  EXPECT_EQ(faces.FaceRing().NumberAt(1), 0);
  faces.DrawFace(0, 0, env.surface, 2);
  EXPECT_EQ(faces.FaceRing().NumberAt(1), 2);  // the emptied slot is taken again
  // Faces 1 and 2 are in slots 0 and 1, so these 98 fill slots 2 to 99 and the ring is full with
  // nothing replaced yet.
  for (int n = 3; n <= 100; ++n) faces.DrawFace(0, 0, env.surface, static_cast<std::uint16_t>(n));
  EXPECT_EQ(faces.FaceRing().Cursor(), -1);  // filling empty slots leaves the cursor alone
  faces.DrawFace(0, 0, env.surface, 101);
  EXPECT_EQ(faces.FaceRing().NumberAt(0), 101);  // the 101st face replaces the first slot
  EXPECT_TRUE(faces.DrawFace(0, 0, env.surface, 2));
  EXPECT_EQ(faces.FaceRing().NumberAt(1), 2);
}

TEST(FaceCache, LayerTableNamesWindowPictures) {
  test::Headless h;
  h.install.Write("Pic/NpcFace.Mrg", test::MrgWriter().Build());
  h.install.Write("Pic/NpcFace1.Mrg", test::MrgWriter().Build());
  h.install.Write("Pic/menu01.mrg",
                  test::MrgWriter().Add("B01H01s", Icon(1)).Add("G06E13l", Icon(2)).SortByName().Build());
  TCustomDXDraw dx;
  dx.Initialize();
  Twb_CachePicDB pics("Pic\\", dx, false, 100000);
  Tcs_DXSurFaceDB faces(1, &pics);
  EXPECT_EQ(Tcs_DXSurFaceDB::LayerPicName(2, 3, 11, 2, 1), "G03E12l");
  // The code 112 splits into 1, which selects the ending l, and 12, which gives the number 13; the
  // 5 gives 06. Both numbers in the name count from one.
  EXPECT_EQ(faces.GetLayerPicId(2, 3, 5, 112), pics.FindPicId("G06E13l"));
  EXPECT_EQ(faces.GetLayerPicId(0, 0, 100, 0), pics.FindPicId("B01H01s"));
  // These arguments are within range but name a picture that isn't there, which gives -1;
  // arguments out of range throw instead.
  EXPECT_EQ(faces.GetLayerPicId(1, 6, 0, 117), -1);
  // Each set puts a single argument out of range and leaves the others at 0. The code 18 is
  // refused while 117 passed above, so its last two digits end at 17.
  for (auto [s, k, v, code] : std::vector<std::tuple<int, int, int, int>>{{3, 0, 0, 0}, {0, 7, 0, 0}, {0, 0, 6, 0}, {0, 0, 0, 18}, {0, 0, 0, 200}, {0, 0, -1, 0}})
    EXPECT_THROW(faces.GetLayerPicId(s, k, v, code), RangeError) << s << k << v << code;
}

}  // namespace
}  // namespace qel
