// The layered character draw (layer codes, palettes and order by facing and riding) and the code
// preparation, as tables of cases.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/fixture_values.h"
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

// The colour of palette i of a palette file: the file's tag in the top bits, the index below.
std::uint16_t PaletteColour(int tag, int index) { return static_cast<std::uint16_t>((tag << 12) | index); }
// The entry palette colour of the i-th expected layer.
std::uint16_t EntryColour(int i) { return static_cast<std::uint16_t>(0xF000 | (i + 1)); }

Bytes PaletteFile(int tag, int count) {
  std::vector<SpritePaletteSpec> palettes(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) palettes[static_cast<std::size_t>(i)][1] = PaletteColour(tag, i);
  return test::SpritePaletteFile(palettes);
}

enum Tag { kNoPalette = 0, kRole02 = 2, kRole03 = 3, kRole04 = 4, kItem = 5, kHPal2 = 6, kHPal3 = 7 };

// One layer the draw must make: its code, the palette it must use (tag and index) or its entry
// palette, and the mode it is drawn with (a tint of the entry colour).
struct Layer {
  std::int32_t code;
  Tag tag = kNoPalette;
  int palette = 0;
  int mode = 0;
};

struct LayerCase {
  const char* name;
  TCharacterLook look;
  std::int32_t action;
  std::int32_t direction;
  std::uint8_t frame;
  std::vector<Layer> layers;  // in drawing order
};

// Every layer's entry holds eight frames per direction, each one row whose width falls with the
// layer's place in the expected order: drawn in that order, each layer shows in one column of its
// own (the first layer at the right), so the row tells both what was drawn and in which order.
void CheckLayers(const LayerCase& c) {
  SCOPED_TRACE(c.name);
  test::TempInstall install;
  MrgWriter role;
  const int n = static_cast<int>(c.layers.size());
  for (int i = 0; i < n; ++i) {
    SpritePaletteSpec palette{};
    palette[1] = EntryColour(i);
    const auto width = static_cast<std::uint16_t>(n - i);
    role.Add("cp\\" + std::to_string(c.layers[static_cast<std::size_t>(i)].code) + ".cp",
             SpriteActionEntry(palette, std::vector<SpriteFrameSpec>(64, SpriteFrameFilled(width, 1, 1))));
  }
  install.Write("role/ROLE01.MRG", role.Build());
  install.Write("role/Role02.pal", PaletteFile(kRole02, 432));
  install.Write("role/Role03.pal", PaletteFile(kRole03, 432));
  install.Write("role/Role04.pal", PaletteFile(kRole04, 738));
  install.Write("role/Item.pal", PaletteFile(kItem, 5));
  install.Write("role/hpal2.pal", PaletteFile(kHPal2, 120));
  install.Write("role/hpal3.pal", PaletteFile(kHPal3, 180));
  Tmainrole db;
  Twb_PlainPic pic(20, 80);
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) pic.Row(y)[x] = kBack;

  std::uint8_t frame = c.frame, count = 0;
  db.DrawCharacter(2, 70, nullptr, pic, c.direction, frame, count, c.action, c.look, 0, 0, 0);
  const int row = 70 - 62 + (c.look.LookClass % 10 == 2 ? 3 : 0);
  for (int i = 0; i < n; ++i) {
    const Layer& l = c.layers[static_cast<std::size_t>(i)];
    std::uint16_t want = l.tag == kNoPalette ? EntryColour(i) : PaletteColour(l.tag, l.palette);
    if (l.mode != 0) want = Sprite_TintTable(l.mode)[want];
    EXPECT_EQ(pic.GetPixel(2 + n - 1 - i, row), want) << "layer " << l.code;
  }
  EXPECT_EQ(pic.GetPixel(2 + n, row), kBack);
}

TCharacterLook Look(std::int32_t ride, std::int32_t lookClass, std::array<std::int32_t, 5> codes, std::int32_t item,
                    std::uint8_t tint = 0, std::int32_t extra = 0, std::int32_t steedKind = 0) {
  TCharacterLook l;
  l.RideState = ride, l.LookClass = lookClass, l.LookCodes = codes, l.Item = item, l.Tint = tint, l.Extra = extra;
  l.SteedKind = steedKind;
  return l;
}

TEST(CharacterLayers, CodesPalettesAndOrder) {
  // Class 3 palettes start at 2 x 72 (Role04: 2 x 123).
  const std::vector<LayerCase> cases = {
      {"on foot, facing 2: body, layers 4, 3, 2, item",
       Look(0, 23, {2131, 2452, 3673, 0, 0}, 1224), 1, 2, 0,
       {{1311300}, {1314367, kRole03, 215}, {1313245, kRole02, 157}, {1312213, kRole02, 168}, {1312122, kItem, 3}}},
      {"on foot, facing 0: layer 2 right after the body",
       Look(0, 23, {2131, 2452, 3673, 0, 0}, 1224), 1, 0, 0,
       {{1311300}, {1312213, kRole02, 168}, {1314367, kRole03, 215}, {1313245, kRole02, 157}, {1312122, kItem, 3}}},
      {"figure kind 1: layers 3 and 2 take their colour as mode",
       Look(0, 13, {2131, 2452, 3673, 0, 0}, 1224), 1, 2, 0,
       {{1311300}, {1314367, kRole03, 215}, {1313245, kNoPalette, 0, 2}, {1312213, kNoPalette, 0, 1},
        {1312122, kItem, 3}}},
      {"layer 4 item 414 hides layer 3", Look(0, 23, {2131, 2452, 4143, 0, 0}, 0), 1, 2, 0,
       {{1311300}, {1314414, kRole04, 2 * 123 + 78 + 9 + 2}, {1312213, kRole02, 168}}},
      {"a tint replaces the look palettes, not the item's", Look(0, 23, {2131, 2452, 3673, 0, 0}, 1224, 5), 1, 2, 0,
       {{1311300, kNoPalette, 0, 5}, {1314367, kNoPalette, 0, 5}, {1313245, kNoPalette, 0, 5},
        {1312213, kNoPalette, 0, 5}, {1312122, kItem, 3}}},
      {"on a horse facing 2: horse, body, layer 2 (rider at half the frame)",
       Look(1, 23, {2131, 0, 0, 21, 0}, 0), 1, 2, 5,
       {{3111100, kHPal2, 11}, {2331200}, {2032213, kNoPalette, 0, 1}}},
      {"on a pony with the extra layer, facing 0", Look(2, 23, {2131, 0, 0, 21, 0}, 0, 0, 103), 1, 0, 0,
       {{2032213, kNoPalette, 0, 1}, {3111100, kHPal2, 11}, {2331200}, {2331600}}},
      {"on a war steed of kind 10 with its covering", Look(3, 23, {0, 0, 0, 2, 1011}, 0, 0, 0, 10), 2, 2, 0,
       {{6021100, kHPal2, 112}, {6024101, kHPal3, 163}, {4321110}}},
  };
  for (const LayerCase& c : cases) CheckLayers(c);
}

TEST(CharacterLayers, ResolvedCodesByGroupSlotAndAction) {
  test::TempInstall install;
  Tmainrole db;
  struct Case {
    std::int32_t ride, lookClass, extra, steedKind, action;
    int group, slot;
    std::int32_t value, code, colour;
  };
  const Case cases[] = {
      {1, 23, 0, 0, 4, 2, 1, 23, 2311200, 0},      // a rider's attack row 4 is drawn as 1
      {1, 23, 0, 0, 4, 3, 1, 1001, 3141100, 1},    // the horse keeps 4
      {3, 23, 0, 5, 4, 4, 1, 23, 4341105, 0},      // on a war steed the rider keeps 4
      {3, 23, 0, 5, 4, 5, 1, 1002, 5541100, 2},    // and so does the steed
      {2, 23, 205, 0, 1, 2, 1, 205, 2531601, 0},   // extra 205: item 601, class 5
      {0, 43, 0, 0, 1, 1, 1, 43, 1311200, 0},      // the body item is at most 200
      {0, 23, 0, 0, 1, 1, 2, 12345, 1312123, 45},  // values of 10,000 or more: item and two colour digits
      {1, 23, 0, 0, 2, 3, 4, 4015, 3324201, 5},    // horse covering: figure kind x 100 + 1
      {1, 33, 0, 0, 2, 3, 4, 4015, 3324201, 5},    // ... 201 when above 300
      {1, 23, 0, 0, 1, 2, 1, 0, 0, 0},             // no value, no layer
  };
  for (const Case& c : cases) {
    TCharacterLook look;
    look.RideState = c.ride, look.LookClass = c.lookClass, look.Extra = c.extra, look.SteedKind = c.steedKind;
    std::int32_t code = c.value, colour = -1;
    db.ResolveLayerCode(look, c.action, c.group, c.slot, code, colour);
    EXPECT_EQ(code, c.code) << c.group << "/" << c.slot << " " << c.value;
    EXPECT_EQ(colour, c.colour) << c.group << "/" << c.slot << " " << c.value;
  }
  // A value whose item is outside 100..999 is refused.
  TCharacterLook look;
  look.LookClass = 23;
  std::int32_t code = 95, colour = 0;
  EXPECT_THROW(db.ResolveLayerCode(look, 1, 1, 2, code, colour), RangeError);
}

TEST(CharacterLayers, AnUnknownLookClassDrawsTheStandInSprite) {
  test::TempInstall install;
  SpritePaletteSpec palette{};
  palette[1] = 0x0F0F;
  install.Write("role/NPC01.MRG",
                MrgWriter().Add("cp\\40020s.cp", SpriteActionEntry(palette, std::vector<SpriteFrameSpec>(8, SpriteFrameFilled(1, 1, 1)))).Build());
  Tmainrole db;
  Twb_PlainPic pic(10, 20);
  for (std::int32_t lookClass : {27, 53}) {
    pic.Row(8)[4] = kBack;
    std::uint8_t frame = 3, count = 0;
    db.DrawCharacter(4, 70, nullptr, pic, 5, frame, count, 1, Look(0, lookClass, {}, 0), 0, 1, 0);
    EXPECT_EQ(pic.GetPixel(4, 8), 0x0F0F) << lookClass;  // 62 above the foot point
    EXPECT_EQ(frame, 0);  // the stand-in stands still
  }
}

TEST(SpriteCode, PreparationTable) {
  test::TempInstall install;
  Tmainrole db;
  struct Case {
    std::uint8_t level;
    std::int32_t code, action, direction;
    std::uint8_t frame;
    // After preparation:
    std::int32_t outCode, outAction, outDirection;
    std::uint8_t outFrame, outCount;
    int dx, dy;
  };
  const Case cases[] = {
      {4, 20001, 1, 3, 2, 20001, 1, 3, 2, 8, 0, 0},
      {5, 20001, 1, 3, 2, 21021, 1, 3, 2, 8, 0, 0},
      {5, 20074, 1, 3, 2, 21052, 1, 3, 2, 8, 0, 0},
      {5, 20076, 1, 3, 2, 52002, 1, 3, 2, 8, 0, 2},
      {4, 30172, 2, 1, 1, 131008, 3, 1, 1, 8, 0, -5},
      {5, 30172, 2, 1, 1, 31008, 3, 1, 1, 8, 0, -5},
      {4, 61003, 2, 5, 5, 61003, 1, 2, 0, 4, 0, 40},
      {4, 92001, 1, 4, 6, 92001, 1, 4, 6, 0, 0, 0},   // frame and count untouched outside action 3
      {4, 92001, 3, 4, 6, 92001, 3, 4, 0, 4, 0, 0},
      {4, 40002, 1, 6, 7, 40002, 3, 0, 0, 0, -10, 34},
      {4, 30175, 2, 2, 0, 30175, 3, 2, 0, 8, 0, -15},
      {4, 70030, 2, 6, 3, 70030, 1, 0, 3, 4, 0, 59},
      {4, 70060, 2, 6, 3, 70060, 1, 0, 0, 1, 0, 59},
      {4, 42005, 1, 6, 4, 42005, 3, 6, 0, 4, 0, 0},
      {4, 12345, 1, 6, 8, 12345, 1, 6, 0, 8, 0, 0},
  };
  for (const Case& c : cases) {
    db.ContentLevel = c.level;
    std::int32_t code = c.code, x = 100, y = 100, action = c.action, direction = c.direction;
    std::uint8_t frame = c.frame, count = 0;
    db.PrepareSpriteCode(code, x, y, action, direction, frame, count);
    SCOPED_TRACE(std::to_string(c.code) + " at level " + std::to_string(c.level));
    EXPECT_EQ(code, c.outCode);
    EXPECT_EQ(action, c.outAction);
    EXPECT_EQ(direction, c.outDirection);
    EXPECT_EQ(frame, c.outFrame);
    EXPECT_EQ(count, c.outCount);
    EXPECT_EQ(x - 100, c.dx);
    EXPECT_EQ(y - 100, c.dy);
  }
}

}  // namespace
}  // namespace qel
