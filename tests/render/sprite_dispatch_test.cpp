// The sprite dispatch and its family renderers, and the effect placement and frame tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/fixture_values.h"
#include "media/direct_draw_surface.h"
#include "media/plain_pic.h"
#include "render/mainrole.h"
#include "support/mrg_writer.h"
#include "support/sprite_writer.h"
#include "support/temp_install.h"

namespace qel {
namespace {

using test::MrgWriter;
using test::SpriteActionEntry;
using test::SpriteFrameFilled;
using test::SpriteFrameSpec;
using test::SpritePaletteSpec;

using test::kBack;

// Eight directions of one 1 x 1 frame of colour `colour` placed at (dx, dy) from the anchor.
Bytes Dot(std::uint16_t colour, std::int16_t dx = 0, std::int16_t dy = 0, int framesPerDirection = 1) {
  SpritePaletteSpec palette{};
  palette[1] = colour;
  return SpriteActionEntry(palette, std::vector<SpriteFrameSpec>(static_cast<std::size_t>(8 * framesPerDirection),
                                                                 SpriteFrameFilled(1, 1, 1, dx, dy)));
}

Bytes Tagged(int count, int tag) {
  std::vector<SpritePaletteSpec> palettes(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) palettes[static_cast<std::size_t>(i)][1] = static_cast<std::uint16_t>((tag << 12) | i);
  return test::SpritePaletteFile(palettes);
}

struct Pic : Twb_PlainPic {
  Pic() : Twb_PlainPic(40, 120) { Clear(); }
  void Clear() {
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) Row(y)[x] = kBack;
  }
};

TEST(SpriteDispatch, ListFamiliesComposeTheirLayersFromTheRecord) {
  test::TempInstall install;
  // dnpc01: attack offset 7, base 5, top 4, middle 6, pet 3; each layer a dot at its own x.
  install.Write("role/dnpc01.lst", test::SpriteListFile({{"50002", Bytes{7, 0, 5, 0, 4, 0, 6, 0, 3, 0}}}));
  install.Write("role/DNPC01.MRG", MrgWriter()
                                       .Add("cp\\38003w.cp", Dot(0x0001, 0))
                                       .Add("cp\\28005w.cp", Dot(0x0002, 1))
                                       .Add("cp\\48006w.cp", Dot(0x0003, 2))
                                       .Add("cp\\58004w.cp", Dot(0x0004, 3))
                                       .Add("cp\\37003a.cp", Dot(0x0011, 0))
                                       .Add("cp\\27005a.cp", Dot(0x0012, 1))
                                       .Add("cp\\47006a.cp", Dot(0x0013, 2))
                                       .Add("cp\\57004a.cp", Dot(0x0014, 3))
                                       .Build());
  // d2npc01: base 10 or 11 picks the middle series and its palette block.
  install.Write("role/d2npc01.lst", test::SpriteListFile({{"52010", Bytes{10, 0, 3, 1, 2, 0}},
                                                          {"52011", Bytes{11, 0, 3, 1, 2, 0}}}));
  install.Write("role/d2npc01.pal", Tagged(1120, 2));
  install.Write("role/D2NPC01.MRG", MrgWriter()
                                        .Add("cp\\400103w.cp", Dot(0x0FFF, 5))
                                        .Add("cp\\400403w.cp", Dot(0x0FFF, 6))
                                        .Build());
  Tmainrole db;
  Pic pic;
  std::uint8_t frame = 9, count = 0;
  db.DrawSpriteToPic(10, 70, nullptr, 50002, 1, 0, frame, count, pic, 0, 0, 0, 0, 1);
  EXPECT_EQ(frame, 0);  // frame 9 wraps
  EXPECT_EQ(count, 8);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pic.GetPixel(10 + i, 8), 1 + i) << "walk layer " << i;
  db.DrawSpriteToPic(10, 70, nullptr, 50002, 2, 0, frame, count, pic, 0, 0, 0, 0, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pic.GetPixel(10 + i, 8), 0x11 + i) << "attack layer " << i;

  db.DrawSpriteToPic(10, 70, nullptr, 52010, 1, 0, frame, count, pic, 0, 0, 0, 0, 1);
  db.DrawSpriteToPic(10, 70, nullptr, 52011, 1, 0, frame, count, pic, 0, 0, 0, 0, 1);
  EXPECT_EQ(pic.GetPixel(15, 8), (2 << 12) | (560 + 8));  // middle 400103, palette block of bases up to 10
  EXPECT_EQ(pic.GetPixel(16, 8), (2 << 12) | (280 + 8));  // middle 400403, block of bases above 10

  // A code no entry holds takes the first record; a code text that is no number stops the lookup.
  EXPECT_EQ(db.FindListCode(SpriteList::D2npc01, 52999), 0);
  EXPECT_EQ(db.FindListCode(SpriteList::D2npc01, 52011), 1);
}

TEST(SpriteDispatch, ListCodesMustBeNumbers) {
  test::TempInstall install;
  install.Write("role/d2npc01.lst", test::SpriteListFile({{"5201x", Bytes(6, 0)}}));
  Tmainrole db;
  EXPECT_THROW(db.FindListCode(SpriteList::D2npc01, 52011), RangeError);
}

TEST(SpriteDispatch, WarSteedCodesAndTheDispatcherShadow) {
  test::TempInstall install;
  install.Write("role/hpal2.pal", Tagged(120, 3));
  // Steed kind 1, action 1: body 5111100; kind 0: 5011100.
  install.Write("role/ROLE01.MRG",
                MrgWriter().Add("cp\\5111100.cp", Dot(1, 0, 0, 8)).Add("cp\\5011100.cp", Dot(1, 0, 0, 8)).Build());
  install.Write("role/NPC01.MRG", MrgWriter().Add("cp\\91004w.cp", Dot(0x0ABC, 2)).Build());
  Tmainrole db;
  Pic pic;
  std::uint8_t frame = 0, count = 0;
  // 58001: steed 110 (row 3, colour 0), no ground shadow from the dispatcher.
  db.DrawSpriteToPic(10, 70, nullptr, 58001, 1, 0, frame, count, pic, 0, 0, 0, 1, 1);
  EXPECT_EQ(pic.GetPixel(10, 8), (3 << 12) | 20);
  EXPECT_EQ(pic.GetPixel(12, 8 + 48), kBack);
  // 58000: kind 0, colour 9 (steed 19, row 2), and the dispatcher's ground shadow.
  db.DrawSpriteToPic(10, 70, nullptr, 58000, 1, 0, frame, count, pic, 0, 0, 0, 1, 1);
  EXPECT_EQ(pic.GetPixel(10, 8), (3 << 12) | 19);
  EXPECT_EQ(pic.GetPixel(12, 8 + 48), 0x0ABC);

  // On a window, 58010 draws steed 119 at the y it was called with.
  TDirectDrawSurface surface;
  surface.SetSize(40, 120);
  db.DrawSpriteToSurface(10, 30, nullptr, 58010, 1, 0, frame, count, surface, TRect{}, 0, 0, 0);
  EXPECT_EQ(surface.PixelAt(10, 30), (3 << 12) | 29);
}

TEST(SpriteDispatch, WarUnitsPonyFramesAndWadingLayers) {
  test::TempInstall install;
  Tmainrole db;
  Pic pic;
  std::uint8_t frame = 7, count = 0;
  // A pony of stage 0 and row 5 draws nothing but still wraps its frame; the window pony counts 4
  // stand frames where the picture pony counts 6.
  db.DrawPonyToPic(10, 70, nullptr, 5, 23, false, 0, 3, 0, frame, count, pic, 0, 0);
  EXPECT_EQ(frame, 0);
  EXPECT_EQ(count, 6);
  TDirectDrawSurface surface;
  surface.SetSize(40, 120);
  frame = 7;
  db.DrawPony(10, 70, nullptr, 5, 23, false, 0, 3, 0, frame, count, surface, TRect{}, 0);
  EXPECT_EQ(count, 4);
  // War units: frames wrap at 4.
  frame = 5;
  db.DrawWarUnitToPic(10, 70, nullptr, 161, 1, 4, 0, frame, count, pic, 0, 0, 0, 1);
  EXPECT_EQ(frame, 0);
  EXPECT_EQ(count, 4);
  // The role layer sets the wading rows for the layers drawn after it.
  db.DrawRoleFrame(0, 0, nullptr, 1311300, 1, 0, 0, pic, 0, 0, 2, 1);
  EXPECT_EQ(db.WadingRows, Sprite_WadingDefault);
  db.DrawRoleFrame(0, 0, nullptr, 1311300, 1, 0, 0, pic, 0, 0, 0, 1);
  EXPECT_EQ(db.WadingRows, 0);
}

TEST(EffectTables, PlacementAndFrames) {
  test::TempInstall install;
  Tmainrole db;
  struct Case {
    std::uint8_t level;
    std::int32_t code, action;
    std::uint8_t flag;
    std::int32_t outCode;
    int dx, dy;  // from the point
    std::uint8_t frameIn, frame, count;
    std::int32_t direction;  // from direction 5
  };
  const Case cases[] = {
      {4, 22103, 1, 1, 70128, 2, -59 - 14, 3, 8, 0, 5},    // remapped, then the 70128 shift; not in the frame table
      {4, 22103, 3, 1, 70128, 2, -59 - 14, 3, 8, 0, 5},
      {4, 40021, 3, 1, 25202, 0, -59 - 5, 3, 8, 0, 5},     // shifted as 40021, drawn as 25202
      {4, 40021, 1, 1, 40021, 0, -59, 3, 8, 0, 5},
      {4, 42005, 3, 1, 42005, 0, -59 + 40, 3, 8, 0, 5},
      {4, 42005, 3, 0, 42005, 0, -59 + 54, 3, 8, 0, 5},
      {4, 55999, 1, 1, 55999, 0, -59 + 50, 3, 8, 0, 5},
      {4, 55014, 3, 1, 55014, 0, -59 + 25, 3, 8, 0, 5},
      {4, 10000, 1, 1, 10000, 0, -59 + 50, 3, 8, 0, 5},
      {7, 70083, 1, 1, 70083, 0, -59, 3, 0, 1, 0},         // one still frame below content level 8
      {8, 70083, 1, 1, 70083, 0, -59, 3, 3, 8, 5},
      {4, 10100, 1, 1, 10100, 0, -59, 8, 0, 8, 5},         // frame 8 of an 8-frame effect wraps
      {4, 22202, 1, 1, 22202, 0, -59, 3, 3, 9, 0},         // single direction
      {4, 55021, 2, 1, 55021, 0, -59 + 50, 3, 0, 1, 5},    // entries by action
      {4, 42045, 1, 1, 42045, 0, -59, 3, 8, 0, 5},         // no entry below content level 8
  };
  for (const Case& c : cases) {
    db.ContentLevel = c.level;
    std::int32_t x = 100, y = 100, code = c.code, direction = 5;
    db.AdjustEffectPlacement(c.flag, x, y, code, c.action);
    std::uint8_t frame = c.frameIn, count = 0;
    db.GetEffectFrames(code, c.action, count, frame, direction);
    SCOPED_TRACE(std::to_string(c.code) + " action " + std::to_string(c.action));
    EXPECT_EQ(code, c.outCode);
    EXPECT_EQ(x - 100, c.dx);
    EXPECT_EQ(y - 100, c.dy);
    EXPECT_EQ(frame, c.frame);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(direction, c.direction);
  }
}

TEST(EffectTables, AnEffectIsDrawnAtItsPlacementWithItsFrameCount) {
  test::TempInstall install;
  // 10100: eight frames per direction; frame 2 of direction 3 is the only one lit.
  SpritePaletteSpec palette{};
  palette[1] = 0x0841;
  std::vector<SpriteFrameSpec> frames(64, SpriteFrameFilled(1, 1, 0));
  frames[3 * 8 + 2] = SpriteFrameFilled(2, 1, 1, -1, 0);
  install.Write("role/EFFECT01.MRG", MrgWriter().Add("cp\\10100s.cp", SpriteActionEntry(palette, frames)).Build());
  Tmainrole db;
  Pic pic;
  std::uint8_t frame = 2, count = 0;
  db.DrawNpcToPic(10, 80, nullptr, 10100, 1, 3, frame, count, pic, 1, nullptr, 0, 0, 0, 0, 0);
  EXPECT_EQ(count, 8);
  // Additive over the background, at the point lifted by 59.
  const std::uint16_t added = pic.GetPixel(9, 21);
  EXPECT_NE(added, kBack);
  EXPECT_EQ(pic.GetPixel(10, 21), added);
  EXPECT_EQ(pic.GetPixel(11, 21), kBack);
  std::uint8_t f = 9, n = 0;
  EXPECT_EQ(db.GetNpcFrameCount(10100, 1, 3, f, n), 8);
  EXPECT_EQ(f, 0);
}

}  // namespace
}  // namespace qel
