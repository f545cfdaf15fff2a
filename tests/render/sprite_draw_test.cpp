// The single-frame draws of the sprite database onto memory pictures and window surfaces, and the
// ground shadows: placement, palettes, modes, wading, outputs and mouse picking.
#include <gtest/gtest.h>

#include <memory>

#include "support/fixture_values.h"
#include "media/direct_draw_surface.h"
#include "media/plain_pic.h"
#include "render/mainrole.h"
#include "support/mrg_writer.h"
#include "support/scoped_global.h"
#include "support/sprite_writer.h"
#include "support/temp_install.h"
#include "ui/gr_basic.h"
#include "ui/menu_handler.h"

namespace qel {
namespace {

using test::MrgWriter;
using test::SpriteActionEntry;
using test::SpriteFrameFilled;
using test::SpriteFrameSpec;
using test::SpritePaletteSpec;

using test::kBack;

// An entry of eight directions with one frame each, every frame filled with one index.
Bytes Entry(const SpritePaletteSpec& palette, std::uint16_t w, std::uint16_t h, std::uint8_t index,
            std::int16_t dx = 0, std::int16_t dy = 0) {
  return SpriteActionEntry(palette, std::vector<SpriteFrameSpec>(8, SpriteFrameFilled(w, h, index, dx, dy)));
}

SpritePaletteSpec Colours(std::uint16_t one, std::uint16_t two = 0x0002) {
  SpritePaletteSpec p{};
  p[1] = one;
  p[2] = two;
  return p;
}

struct DrawFixture {
  test::TempInstall install;
  std::unique_ptr<Tmainrole> db;
  Twb_PlainPic pic{40, 120};

  DrawFixture() {
    // Frame indices: the figure 1, each shadow its own colour.
    std::vector<SpriteFrameSpec> six(48, SpriteFrameFilled(2, 2, 1));
    for (int f = 0; f < 6; ++f) six[static_cast<std::size_t>(f)] = SpriteFrameFilled(1, 1, static_cast<std::uint8_t>(f + 1));
    SpritePaletteSpec counting{};
    for (int i = 1; i < 256; ++i) counting[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(0x100 + i);
    install.Write("role/NPC01.MRG", MrgWriter()
                                        .Add("cp\\30001w.cp", Entry(Colours(0xF800), 2, 2, 1, -5, -3))
                                        .Add("cp\\70081w.cp", Entry(Colours(0x07E0), 1, 1, 1))
                                        .Add("cp\\91004w.cp", Entry(Colours(0x0A0A), 1, 1, 1))
                                        .Add("cp\\91002w.cp", Entry(Colours(0x0B0B), 1, 1, 1))
                                        .Add("cp\\92001s.cp", SpriteActionEntry(counting, six))
                                        .Build());
    install.Write("role/WARNPC01.MRG", MrgWriter().Add("cp\\70081w.cp", Entry(Colours(0x001F), 1, 1, 1)).Build());
    install.Write("role/DNPC01.MRG", MrgWriter().Add("cp\\50001w.cp", Entry(Colours(0x0C0C), 1, 1, 1)).Build());
    install.Write("role/D2NPC01.MRG", MrgWriter().Add("cp\\52001w.cp", Entry(Colours(0x0D0D), 1, 1, 1)).Build());
    install.Write("role/EFFECT01.MRG", MrgWriter().Add("cp\\600s.cp", Entry(Colours(0x0841), 1, 1, 1)).Build());
    std::vector<SpritePaletteSpec> war(1200, Colours(0x0001));
    war[(2 - 1) * 24 + (3 - 1) * 8 + 5] = Colours(0x7777);
    install.Write("role/warnpc.pal", test::SpritePaletteFile(war));
    db = std::make_unique<Tmainrole>();
    Clear();
  }
  void Clear() {
    for (int y = 0; y < pic.Height(); ++y)
      for (int x = 0; x < pic.Width(); ++x) pic.Row(y)[x] = kBack;
  }
  std::uint16_t At(int x, int y) const { return pic.GetPixel(x, y); }
};

TEST(SpriteDraw, NpcFramesArePlacedByTheirRecordAndUseTheirPalette) {
  DrawFixture f;
  f.db->DrawNpcFrame(10, 10, nullptr, 30001, 1, 0, 0, f.pic, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(f.At(5, 7), 0xF800);
  EXPECT_EQ(f.At(6, 8), 0xF800);
  EXPECT_EQ(f.At(7, 7), kBack);
  EXPECT_EQ(f.At(4, 7), kBack);

  // A direction above 7 is direction 0; a frame past the direction's frames draws nothing.
  f.Clear();
  f.db->DrawNpcFrame(10, 10, nullptr, 30001, 1, 9, 0, f.pic, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(f.At(5, 7), 0xF800);
  f.Clear();
  f.db->DrawNpcFrame(10, 10, nullptr, 30001, 1, 0, 1, f.pic, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(f.At(5, 7), kBack);
  EXPECT_THROW(f.db->DrawNpcFrame(10, 10, nullptr, 30001, 1, 0, 31, f.pic, 0, 0, 0, 0, nullptr), RangeError);
  // A missing code draws nothing.
  f.db->DrawNpcFrame(10, 10, nullptr, 30002, 1, 0, 0, f.pic, 0, 0, 0, 0, nullptr);
}

TEST(SpriteDraw, AGivenPaletteCancelsTheModeButNotTheSeeThroughMode) {
  DrawFixture f;
  const SpritePaletteSpec own = Colours(0x4208);
  f.db->DrawNpcFrame(10, 10, nullptr, 30001, 1, 0, 0, f.pic, 11, 0, 0, 0, own.data());
  EXPECT_EQ(f.At(5, 7), 0x4208);  // neither tint 1 nor see-through from mode 11
  EXPECT_EQ(f.At(6, 7), 0x4208);
  f.Clear();
  f.db->DrawNpcFrame(10, 10, nullptr, 30001, 1, 0, 0, f.pic, 0, 0, 1, 0, own.data());
  // See-through at P = (5, 7): x + y even, so the top-left pixel is left out.
  EXPECT_EQ(f.At(5, 7), kBack);
  EXPECT_EQ(f.At(6, 7), 0x4208);
  // Without a palette the mode applies: tint 1 of pure red stays pure red.
  f.Clear();
  f.db->DrawNpcFrame(10, 10, nullptr, 30001, 1, 0, 0, f.pic, 1, 0, 0, 0, nullptr);
  EXPECT_EQ(f.At(5, 7), Sprite_TintTable(1)[0xF800]);
}

TEST(SpriteDraw, ThreeQuarterSizeMovesThePointTowardTheAnchor) {
  DrawFixture f;
  // dx -5, dy -3: x + (3 x -5) / 4 = x - 3, y + 18 + (3 x -3) / 4 = y + 16; a 2 x 2 frame keeps 1 x 1.
  f.db->DrawNpcFrame(10, 10, nullptr, 30001, 1, 0, 0, f.pic, 0, 1, 0, 0, nullptr);
  EXPECT_EQ(f.At(7, 26), 0xF800);
  EXPECT_EQ(f.At(8, 26), kBack);
  EXPECT_EQ(f.At(7, 27), kBack);
  f.Clear();
  f.db->DrawNpcFrame(10, 10, nullptr, 30001, 1, 0, 0, f.pic, 0, 2, 0, 0, nullptr);  // no such size
  EXPECT_EQ(f.At(7, 26), kBack);
}

TEST(SpriteDraw, WarUnitCodesComeFromTheWarUnitArchivesOnPicturesOnly) {
  DrawFixture f;
  TDirectDrawSurface surface;
  surface.SetSize(20, 20);
  f.db->DrawNpcFrameToSurface(3, 3, nullptr, 70081, 1, 0, 0, surface, TRect{}, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(surface.PixelAt(3, 3), 0x07E0);  // from the NPC archives
  {
    // Kinds 3 and 5 share one cache, so the picture draw is tried on a fresh database.
    f.db.reset();
    f.db = std::make_unique<Tmainrole>();
  }
  f.db->DrawNpcFrame(3, 3, nullptr, 70081, 1, 0, 0, f.pic, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(f.At(3, 3), 0x001F);

  // The war-unit draw takes row 2, side 3, variant 5 of the war-unit palettes, and keeps the mode.
  f.db->DrawWarNpcFrame(4, 4, nullptr, 70081, 1, 0, 0, f.pic, 0, 0, 0, 0, 2, 3, 5);
  EXPECT_EQ(f.At(4, 4), 0x7777);
  f.db->DrawWarNpcFrame(5, 5, nullptr, 70081, 1, 0, 0, f.pic, 7, 0, 0, 0, 2, 3, 5);
  EXPECT_EQ(f.At(5, 5), Sprite_TintTable(7)[0x7777]);
  EXPECT_THROW(f.db->DrawWarNpcFrame(5, 5, nullptr, 70081, 1, 0, 0, f.pic, 0, 0, 0, 0, 51, 1, 0), RangeError);
  EXPECT_THROW(f.db->DrawWarNpcFrame(5, 5, nullptr, 70081, 1, 0, 0, f.pic, 0, 0, 0, 0, 1, 0, 0), RangeError);
  EXPECT_THROW(f.db->DrawWarNpcFrame(5, 5, nullptr, 70081, 1, 0, 0, f.pic, 0, 0, 0, 0, 1, 1, 8), RangeError);
}

TEST(SpriteDraw, DnpcAndD2npcDrawsSearchTheirOwnArchives) {
  DrawFixture f;
  f.db->DrawDnpcFrame(1, 1, nullptr, 50001, 1, 0, 0, f.pic, 0, 0, 0, 0, nullptr);
  f.db->DrawD2npcFrame(2, 1, nullptr, 52001, 1, 0, 0, f.pic, 0, 0, 0, 0, nullptr);
  f.db->DrawDnpcFrame(3, 1, nullptr, 52001, 1, 0, 0, f.pic, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(f.At(1, 1), 0x0C0C);
  EXPECT_EQ(f.At(2, 1), 0x0D0D);
  EXPECT_EQ(f.At(3, 1), kBack);
}

TEST(SpriteDraw, NpcsWadeWithTheDefaultWhenAskedOrWhenTheDatabaseWades) {
  DrawFixture f;
  const std::int32_t savedDefault = Sprite_WadingDefault;
  Sprite_WadingDefault = 1;  // the bottom row only
  // 2 x 2 frame at P = (5, 7): bottom row 8, checkerboard with (x + y) odd kept.
  f.db->DrawNpcFrame(10, 10, nullptr, 30001, 1, 0, 0, f.pic, 0, 0, 2, 0, nullptr);
  EXPECT_EQ(f.At(5, 7), 0xF800);
  EXPECT_EQ(f.At(6, 7), 0xF800);
  EXPECT_EQ(f.At(5, 8), 0xF800);
  EXPECT_TRUE(f.At(6, 8) == kBack || f.At(6, 8) == Tkeomem8bit::kSparkleColour);
  f.Clear();
  f.db->WadingRows = 50;
  f.db->DrawNpcFrame(10, 10, nullptr, 30001, 1, 0, 0, f.pic, 0, 0, 0, 0, nullptr);
  EXPECT_TRUE(f.At(6, 8) == kBack || f.At(6, 8) == Tkeomem8bit::kSparkleColour);
  EXPECT_EQ(f.At(6, 7), 0xF800);
  f.db->WadingRows = 0;
  f.Clear();
  f.db->DrawNpcFrame(10, 10, nullptr, 30001, 1, 0, 0, f.pic, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(f.At(6, 8), 0xF800);
  Sprite_WadingDefault = savedDefault;
}

TEST(SpriteDraw, StandFramesFoldBackAndShadowsPickTheirCodeAndPlace) {
  DrawFixture f;
  // 92001 action 3: frame 4 is drawn as frame 2 (index 3), frame 5 as frame 1 (index 2).
  f.db->DrawNpcFrame(0, 0, nullptr, 92001, 3, 0, 4, f.pic, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(f.At(0, 0), 0x103);
  f.db->DrawNpcFrame(0, 0, nullptr, 92001, 3, 0, 5, f.pic, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(f.At(0, 0), 0x102);
  f.db->DrawNpcFrame(0, 0, nullptr, 92001, 3, 0, 3, f.pic, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(f.At(0, 0), 0x104);

  struct Case {
    std::int32_t h, ride;
    int y;  // where the 1 x 1 shadow lands for a figure at y 10 (x 20), -1 for none
    std::uint16_t colour;
  };
  const Case cases[] = {
      {20424, 0, 10 + 48 - 15, 0x0A0A}, {20424, 1, 10 + 5 + 48 - 15, 0x0B0B}, {20425, 0, 10 + 48 - 5, 0x0A0A},
      {42001, 1, 10 + 5 + 48, 0x0A0A},  {12345, 0, 10 + 48, 0x0A0A},          {35000, 0, -1, 0},
      {0, 0, -1, 0},                    {-4, 0, -1, 0},
  };
  for (const auto& c : cases) {
    f.Clear();
    f.db->DrawShadowToPic(20, 10, nullptr, c.h, 1, 0, 0, f.pic, c.ride, 2, 0);
    for (int y = 0; y < f.pic.Height(); ++y) {
      const std::uint16_t want = y == c.y ? c.colour : kBack;
      ASSERT_EQ(f.At(20, y), want) << "figure " << c.h << " ride " << c.ride << " row " << y;
    }
  }
  // Mount base of class 0: kinds 1..3 use 91004, 48 below; kind 2 is raised by 3 first.
  f.Clear();
  f.db->DrawShadowToPic(20, 10, nullptr, 2, 1, 0, 0, f.pic, 0, 1, 0);
  EXPECT_EQ(f.At(20, 10 - 3 + 48), 0x0A0A);
  // Other classes: 92001 + 100 x ride with the frame halved for action 3.
  f.Clear();
  f.db->DrawShadowToPic(20, 10, nullptr, 1, 3, 0, 5, f.pic, 0, 1, 1);
  EXPECT_EQ(f.At(20, 10), 0x103);  // frame 5 halved is 2
}

TEST(SpriteDraw, EffectsChooseTheirOutput) {
  DrawFixture f;
  Twb_PlainPic light(40, 120);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 40; ++x) light.Row(y)[x] = 64;
  f.db->DrawEffectFrame(1, 1, nullptr, 600, 1, 0, 0, f.pic, &light, 0, 0, 0, 0, 0, 2);
  EXPECT_EQ(f.At(1, 1), 0x0841);
  f.db->DrawEffectFrame(2, 1, nullptr, 600, 1, 0, 0, f.pic, &light, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(f.At(2, 1), kBack + 0x0841);  // additive, no channel saturates
  f.db->DrawEffectFrame(3, 1, nullptr, 600, 1, 0, 0, f.pic, nullptr, 0, 0, 0, 1, 0, 0);
  EXPECT_EQ(f.At(3, 1), kBack);  // a light blend needs a light picture
  f.db->DrawEffectFrame(4, 1, nullptr, 600, 1, 0, 0, f.pic, &light, 0, 0, 0, 1, 0, 0);
  EXPECT_NE(f.At(4, 1), kBack);
}

TEST(SpriteDraw, WindowDrawsClipToTheRectangleAndPickTheWindow) {
  DrawFixture f;
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> guard{g_MenuHandler, &handler};
  Twb_GrBasic window;
  TDirectDrawSurface surface;
  surface.SetSize(20, 20);
  surface.Fill(kBack);
  // The 2 x 2 frame lands at (5, 7)..(6, 8); a clip rectangle keeps only column 6.
  handler.MouseX = 6;
  handler.MouseY = 8;
  f.db->DrawNpcFrameToSurface(10, 10, &window, 30001, 1, 0, 0, surface, TRect{6, 0, 20, 20}, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(surface.PixelAt(5, 7), kBack);
  EXPECT_EQ(surface.PixelAt(6, 7), 0xF800);
  EXPECT_EQ(surface.PixelAt(6, 8), 0xF800);
  EXPECT_EQ(handler.UnderMouse, &window);
  // A draw for no window leaves the control under the mouse alone.
  f.db->DrawNpcFrameToSurface(10, 10, nullptr, 30001, 1, 0, 0, surface, TRect{}, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(handler.UnderMouse, &window);
  // Without a clip rectangle the whole frame is drawn; a mouse off the frame picks nothing.
  handler.UnderMouse = nullptr;
  handler.MouseX = 7;
  surface.Fill(kBack);
  f.db->DrawNpcFrameToSurface(10, 10, &window, 30001, 1, 0, 0, surface, TRect{3, 3, 3, 9}, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(surface.PixelAt(5, 7), 0xF800);
  EXPECT_EQ(handler.UnderMouse, nullptr);
  // Drawn half off the surface: clipped, nothing written outside.
  f.db->DrawNpcFrameToSurface(24, 22, &window, 30001, 1, 0, 0, surface, TRect{}, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(surface.PixelAt(19, 19), 0xF800);
}

TEST(SpriteDraw, MapDrawsMakeTheOwnerTheObjectUnderTheMouse) {
  DrawFixture f;
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> guard{g_MenuHandler, &handler};
  Twb_GrBasic owner;
  handler.MouseX = 6;
  handler.MouseY = 8;
  f.db->DrawNpcFrame(10, 10, &owner, 30001, 1, 0, 0, f.pic, 0, 0, 0, 1, nullptr);
  EXPECT_EQ(handler.UnderMouse, &owner);
}

}  // namespace
}  // namespace qel
