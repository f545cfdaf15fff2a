// Map object drawing with the hover highlight and the hover test against the window manager.
#include "render/map_obj_draw.h"

#include <gtest/gtest.h>

#include "media/mmx.h"
#include "support/headless_ui.h"
#include "support/ui_fixtures.h"
#include "ui/cursor.h"
#include "world/ground_item.h"
#include "world/man.h"
#include "world/npc.h"

namespace qel {
namespace {

constexpr std::uint16_t kRed = 0xF800;

class MapObjDrawTest : public ::testing::Test {
 protected:
  // Pixel (0, 0) of the sprite holds the key colour and the other 15 are red. A mouse on the
  // sprite's top-left corner is therefore inside its box but on a transparent pixel. The work
  // picture is zeroed so that an undrawn pixel reads 0.
  MapObjDrawTest() {
    sprite.SetKeyColour(31);
    sprite.SetUseKey(true);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) sprite.Row(y)[x] = (x == 0 && y == 0) ? 31 : kRed;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) work.Row(y)[x] = 0;
  }
  test::HeadlessUi ui;
  Twb_MenuHandler& h = ui.handler;
  Twb_PlainPic work{100, 100};
  Twb_PlainPic sprite{4, 4};
  Tcs_GroundItemManager items;
  test::ScopedGlobal<Tcs_GroundItemManager> itemsGuard{g_GroundItemManager, &items};
};

TEST_F(MapObjDrawTest, PixelTestKeepsKeyColouredPixelsOfPlayersOut) {
  Tcs_Man man;
  // The first pair of coordinates is the mouse and the second the sprite's place, so this tests
  // sprite pixel (0, 0) and the next call pixel (1, 0).
  Twb_DrawMapObject(work, &man, 10, 10, sprite, 10, 10, true);
  EXPECT_EQ(h.UnderMouse, nullptr);
  EXPECT_EQ(work.Row(10)[10], 0);  // keyed copy
  EXPECT_EQ(work.Row(10)[11], kRed);
  Twb_DrawMapObject(work, &man, 11, 10, sprite, 10, 10, true);
  EXPECT_EQ(h.UnderMouse, &man);
  EXPECT_EQ(h.HitCount, 1);
  // Without the pixel-test flag the box decides.
  h.UnderMouse = nullptr;
  Twb_DrawMapObject(work, &man, 10, 10, sprite, 10, 10, false);
  EXPECT_EQ(h.UnderMouse, &man);
}

TEST_F(MapObjDrawTest, AnNpcTakesTheBoxTestOnlyWhileNothingIsUnderTheMouse) {
  Tcs_Npc npc, other;
  // The mouse is on the key-coloured pixel, which a player would not accept, yet the NPC is taken
  // because nothing was found before it. The second NPC at the same spot must pass the pixel test
  // and fails, but at (12, 12) it meets a red pixel and replaces the first.
  Twb_DrawMapObject(work, &npc, 10, 10, sprite, 10, 10, true);
  EXPECT_EQ(h.UnderMouse, &npc);
  Twb_DrawMapObject(work, &other, 10, 10, sprite, 10, 10, true);
  EXPECT_EQ(h.UnderMouse, &npc);
  Twb_DrawMapObject(work, &other, 12, 12, sprite, 10, 10, true);
  EXPECT_EQ(h.UnderMouse, &other);
  EXPECT_EQ(h.HitCount, 2);
}

TEST_F(MapObjDrawTest, PassThroughAndHoverOff) {
  Tcs_Man man;
  Twb_Cursor cursor;
  test::ScopedGlobal<Twb_Cursor> cursorGuard{g_Cursor, &cursor};
  items.PierceAttack = 1;
  cursor.SetShape(2);
  // Passing through needs both PierceAttack and cursor shape 2: with the flag still set, shape 0
  // lets the player be hit again.
  Twb_DrawMapObject(work, &man, 12, 12, sprite, 10, 10, true);
  EXPECT_EQ(h.UnderMouse, nullptr);
  cursor.SetShape(0);
  Twb_DrawMapObject(work, &man, 12, 12, sprite, 10, 10, true);
  EXPECT_EQ(h.UnderMouse, &man);
  h.UnderMouse = nullptr;
  // The cursor still has shape 0, so the missing hit here comes from ShowCaptions alone.
  items.ShowCaptions = 1;
  Twb_DrawMapObject(work, &man, 12, 12, sprite, 10, 10, true);
  EXPECT_EQ(h.UnderMouse, nullptr);
}

TEST_F(MapObjDrawTest, LastFramesObjectIsHighlightedAndEmptyTargetsFail) {
  Tcs_Npc npc;
  h.PrevUnderMouse = &npc;
  // The mouse is far outside the sprite, so the tint comes only from PrevUnderMouse. It is added
  // to the red pixels, while the key-coloured corner stays undrawn.
  Twb_DrawMapObject(work, &npc, 500, 500, sprite, 10, 10, true);
  EXPECT_EQ(work.Row(11)[11], Px_AddSat(kRed, kHoverTint));
  EXPECT_EQ(work.Row(10)[10], 0);
  // Nothing visible: nothing drawn, nothing tested.
  Twb_DrawMapObject(work, &npc, 0, 0, sprite, -10, -10, false);
  EXPECT_EQ(h.UnderMouse, nullptr);
  Twb_PlainPic empty;
  EXPECT_THROW(Twb_DrawMapObject(empty, &npc, 0, 0, sprite, 0, 0, true), std::runtime_error);
}

TEST_F(MapObjDrawTest, MarkingAControlDrawnByTheSpriteCode) {
  test::TestWindow w(nullptr, "w", 0, 0, 10, 10);
  // This call takes no target picture and only decides the hit, by the same pixel rule: the
  // key-coloured corner misses and the red pixel beside it marks the window.
  Pic_MarkControlUnderMouse(&w, 10, 10, 10, 10, true, sprite);
  EXPECT_EQ(h.UnderMouse, nullptr);
  Pic_MarkControlUnderMouse(&w, 11, 10, 10, 10, true, sprite);
  EXPECT_EQ(h.UnderMouse, &w);
}

}  // namespace
}  // namespace qel
