/*
 * Draws an icon and a large picture for the demo's items, choosing shape and colour from
 * characters in each item's Big5 name. One function gives items their own id as picture number;
 * the other walks the same list and packs two entries for each distinct number. The numbering has
 * to run first, because the archive reads the number from valueA. For each picture, a rule table
 * picks the glyph, a second table picks the colour, the glyph is painted on a 32 x 32 canvas and
 * outlined, and the large picture is made from that finished icon.
 */
#include "support/demo_item_pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string_view>

#include "media/dx_sur_item_db.h"
#include "support/demo_canvas.h"
#include "support/demo_shapes.h"
#include "support/mrg_writer.h"

namespace qel::test {

// Unity builds put this file beside others in one unit: its helpers keep a namespace of their own.
namespace item_drawing {

using shapes::Point;

// The full blue byte also comes down to 31 when cut to five bits (255 >> 3). Besides filling the
// ground, the glyphs paint with it to cut holes and erase halves of shapes.
constexpr std::uint32_t kKey = 0x0000FF;  // 31 in 5-6-5: sees through
constexpr std::uint32_t kRim = 0x181410;
constexpr std::uint32_t kSteel = 0xC8D0DC;
constexpr std::uint32_t kWood = 0x8A5A2C;
constexpr std::uint32_t kGold = 0xE0B850;
constexpr std::uint32_t kPaper = 0xF0E6C8;
constexpr std::uint32_t kLeaf = 0x3CA040;
constexpr std::uint32_t kRed = 0xC83028;

// What an item is drawn as.
enum class Glyph {
  // Each value needs its own case in DrawGlyph, which has no default: a value without one would
  // leave the icon empty. kBundle is what a name gets when no rule matches.
  kDish, kFish, kBlade, kSword, kSpear, kFan, kBow, kStaff, kHoe, kHelmet, kArmour, kRepair, kBox, kPouch, kFood,
  kTea, kPill, kHerb, kRoot, kPotion, kFlower, kPelt, kJelly, kToken, kLetter, kMap, kGlass, kVoucher, kOre, kRing,
  kHairpin, kGem, kJade, kCharm, kChip, kBundle
};

// Whether a Big5 name holds a character (two bytes, taken whole).
bool Has(std::string_view name, std::string_view character) {
  // Walking by whole characters keeps the second byte of one from being read together with the
  // first byte of the next. In B1 A4 4D, a pair followed by the letter M, the bytes A4 4D of 刀 do
  // occur, but the walk steps from B1 to 4D and finds no match. A high byte at the very end counts
  // as a single one.
  for (std::size_t i = 0; i < name.size();) {
    const bool pair = static_cast<std::uint8_t>(name[i]) >= 0x81 && i + 1 < name.size();
    if (pair && name.substr(i, 2) == character) return true;
    i += pair ? 2 : 1;
  }
  return false;
}

// The first rule whose character the name holds decides; the order settles names with two
// (紅燒魚 is a dish, 菜刀 a blade, 兵符寶石 a gem, 紅藥丸 a pill).
struct GlyphRule {
  // Exactly one two-byte character: Has compares two bytes at a time, so a longer or shorter text
  // here would never match.
  const char* character;
  Glyph glyph;
};
// Place a new rule with care, since it takes over names that matched a later one. For example 草藥
// becomes a herb because 草 stands before 藥; swapped, it would be a potion.
constexpr GlyphRule kGlyphRules[] = {
    {"\xBD\x58", Glyph::kChip},     // 碼 (籌碼, a gambling chip)
    {"\xBF\x4E", Glyph::kDish},     // 燒
    {"\xB3\xBD", Glyph::kFish},     // 魚
    {"\xA4\x4D", Glyph::kBlade},    // 刀
    {"\xBC\x43", Glyph::kSword},    // 劍
    {"\xBA\x6A", Glyph::kSpear},    // 槍
    {"\xAE\xB0", Glyph::kFan},      // 扇
    {"\xA4\x7D", Glyph::kBow},      // 弓
    {"\xA7\xFA", Glyph::kStaff},    // 杖
    {"\xBE\x53", Glyph::kHoe},      // 鋤
    {"\xB2\xAF", Glyph::kHelmet},   // 盔
    {"\xA5\xD2", Glyph::kArmour},   // 甲
    {"\xAD\xD7", Glyph::kRepair},   // 修
    {"\xB2\xB0", Glyph::kBox},      // 盒
    {"\xC5\x6E", Glyph::kPouch},    // 囊
    {"\xB3\x55", Glyph::kPouch},    // 袋
    {"\xC4\x7B", Glyph::kFood},     // 糰
    {"\xAF\xF9", Glyph::kTea},      // 茶
    {"\xA4\xA6", Glyph::kPill},     // 丹
    {"\xA4\x59", Glyph::kPill},     // 丸
    {"\xAF\xF3", Glyph::kHerb},     // 草
    {"\xB0\xD1", Glyph::kRoot},     // 參
    {"\xC3\xC4", Glyph::kPotion},   // 藥
    {"\xA4\xF4", Glyph::kPotion},   // 水
    {"\xAA\xE1", Glyph::kFlower},   // 花
    {"\xA5\xD6", Glyph::kPelt},     // 皮
    {"\xB2\x47", Glyph::kJelly},    // 液
    {"\xA5\x4F", Glyph::kToken},    // 令
    {"\xAE\xD1", Glyph::kLetter},   // 書
    {"\xAB\x48", Glyph::kLetter},   // 信
    {"\xB9\xCF", Glyph::kMap},      // 圖
    {"\xC3\xE8", Glyph::kGlass},    // 鏡
    {"\xA8\xF7", Glyph::kVoucher},  // 卷
    {"\xA8\xE9", Glyph::kVoucher},  // 券
    {"\xC4\x71", Glyph::kOre},      // 礦
    {"\xA7\xD9", Glyph::kRing},     // 戒
    {"\xC2\xAF", Glyph::kHairpin},  // 簪
    {"\xA5\xDB", Glyph::kGem},      // 石
    {"\xBB\x41", Glyph::kGem},      // 翠
    {"\xA8\xD8", Glyph::kJade},     // 佩
    {"\xB2\xC5", Glyph::kCharm},    // 符
};

// Colour words of the names; the first found colours the item.
struct ColourRule {
  const char* character;
  std::uint32_t colour;
};
// Order matters here as well: 青龍刀 holds both 青 and 龍 and comes out in the blue-green of 青, which
// stands first. A name with 五 is white whatever other colour word it holds, unless its glyph
// ignores this table.
constexpr ColourRule kColourRules[] = {
    {"\xA4\xAD", 0xFFFFFF},  // 五 (五彩: drawn as bands)
    {"\xA8\xAA", 0xE03828},  // 赤
    {"\xAC\xF5", 0xE03828},  // 紅
    {"\xA4\xF5", 0xF07020},  // 火
    {"\xAB\x43", 0x30C8C8},  // 青
    {"\xC2\xC5", 0x3868E0},  // 藍
    {"\xAF\xAB", 0x4878F0},  // 神
    {"\xA7\x4C", 0x4060D0},  // 兵
    {"\xB6\xC0", 0xF0D030},  // 黃
    {"\xC0\x73", 0xF0B020},  // 龍
    {"\xAA\xF7", 0xE8C040},  // 金
    {"\xA5\xD5", 0xF0F0F0},  // 白
    {"\xBB\xC8", 0xD8DCE8},  // 銀
    {"\xBB\x45", 0xA050E0},  // 聚
    {"\xC0\x74", 0x40A050},  // 龜
    {"\xBB\x41", 0x30B060},  // 翠
    {"\xBA\xF1", 0x30B060},  // 綠
    {"\xA5\xC9", 0x60C080},  // 玉
    {"\xA4\xEB", 0xF0E8A0},  // 月
    {"\xAC\x50", 0x90C8F8},  // 星
    {"\xC5\x4B", 0x9098A8},  // 鐵
};

// Table order decides, not the place of the character in the name. The picture code calls this
// again for the same name, so the result must depend on the name alone.
Glyph GlyphOf(std::string_view name) {
  for (const GlyphRule& r : kGlyphRules)
    if (Has(name, r.character)) return r.glyph;
  return Glyph::kBundle;
}

// The name's colour, or a colour of its own drawn from the name's bytes.
std::uint32_t ColourOf(std::string_view name, std::uint32_t fallback) {
  // The fallback comes back unchanged when no colour word is found. Most glyphs pass a fixed
  // colour of their own; only the bundle passes one hashed from the name.
  for (const ColourRule& r : kColourRules)
    if (Has(name, r.character)) return r.colour;
  return fallback;
}

// Both characters are required, so a name with 五 alone is not banded. They need not stand side by
// side.
bool Rainbow(std::string_view name) { return Has(name, "\xA4\xAD") && Has(name, "\xB1\x6D"); }  // 五彩

// An FNV-1a hash of the bytes picks one of six colours, so a name keeps its colour from run to
// run. The cast to an unsigned byte matters: Big5 bytes are above 0x7F, and a signed char would be
// extended to other bits and give another hash on some platforms.
std::uint32_t NameHue(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  const std::uint32_t palette[] = {0xC06040, 0x50A060, 0x5070C0, 0xB08030, 0x9050B0, 0x40A0A0};
  return palette[h % std::size(palette)];
}

// Expects a 32 x 32 canvas filled with kKey. Shapes are painted back to front, so the order of the
// calls within a case is part of the drawing: highlights and fittings come after the body they sit
// on.
void DrawGlyph(DemoCanvas& c, Glyph glyph, std::string_view name) {
  using namespace shapes;
  const double pi = std::numbers::pi;
  switch (glyph) {
    case Glyph::kSword:
      Line(c, {26, 5}, {11, 20}, 4, ColourOf(name, kSteel));
      Line(c, {25, 6}, {12, 19}, 1, 0xFFFFFF);
      Line(c, {7, 16}, {15, 24}, 3, kGold);
      Line(c, {10, 21}, {5, 26}, 3, kWood);
      Disc(c, 4.5, 27.5, 2.5, kGold);
      break;
    case Glyph::kBlade:
      Polygon(c, {{10, 20}, {24, 4}, {29, 7}, {27, 13}, {15, 24}}, ColourOf(name, kSteel));
      Line(c, {11, 21}, {25, 5}, 1, 0xFFFFFF);
      Line(c, {12, 23}, {5, 29}, 4, kWood);
      break;
    case Glyph::kSpear:
      Line(c, {5, 28}, {22, 10}, 2.5, kWood);
      Polygon(c, {{29, 3}, {20, 9}, {23, 12}}, ColourOf(name, kSteel));
      Line(c, {19, 12}, {21, 14}, 3, kRed);
      break;
    case Glyph::kFan:
      for (int i = 0; i <= 8; ++i) {
        // Nine ribs spread from 1.1 pi to 1.9 pi around the pivot at (16, 26). As y grows
        // downward, these angles point up; the middle rib, i = 4, is at 1.5 pi and ends at (16,
        // 12). Even ribs take the item's colour, odd ones are pale.
        const double a = pi * (1.1 + 0.8 * i / 8);
        Line(c, {16, 26}, {16 + 14 * std::cos(a), 26 + 14 * std::sin(a)}, 3, i % 2 ? 0xE8E0D0 : ColourOf(name, 0x9098A8));
      }
      Disc(c, 16, 26, 2, kGold);
      break;
    case Glyph::kBow:
      for (int i = 0; i < 24; ++i) {
        // A half circle from straight up to straight down, bulging right. The first disc sits at
        // (9, 3) and the last at (9, 29), just where the string below ends. The discs lie about
        // 1.8 apart with a radius of 1.6, so they join into one limb.
        const double a = -pi / 2 + pi * i / 23;
        Disc(c, 9 + 13 * std::cos(a), 16 + 13 * std::sin(a), 1.6, kWood);
      }
      Line(c, {9, 3}, {9, 29}, 1, 0xF0F0F0);
      break;
    case Glyph::kStaff:
      Line(c, {7, 29}, {22, 9}, 3, kWood);
      Disc(c, 24, 7, 5, ColourOf(name, 0x60B0F0));
      Disc(c, 22.5, 5.5, 1.5, 0xFFFFFF);
      break;
    case Glyph::kHoe:
      Line(c, {6, 29}, {22, 8}, 3, kWood);
      Polygon(c, {{18, 5}, {29, 9}, {28, 15}, {20, 10}}, kSteel);
      break;
    case Glyph::kHelmet:
      Ellipse(c, 16, 18, 12, 12, ColourOf(name, kSteel));
      // Wipes the lower half of the ellipse to leave a dome, so it must come before the brim,
      // which is drawn over the same rows.
      c.Fill(2, 18, 30, 31, kKey);
      c.Fill(3, 18, 29, 22, Shade(ColourOf(name, kSteel), -40));
      Line(c, {16, 6}, {16, 17}, 2, kGold);
      break;
    case Glyph::kArmour:
      // The outline mirrors around x 16, as in 8 and 24, 13 and 19, 3 and 29. Move points in pairs
      // to keep it even.
      Polygon(c, {{8, 4}, {13, 6}, {19, 6}, {24, 4}, {29, 10}, {25, 13}, {24, 28}, {8, 28}, {7, 13}, {3, 10}},
              ColourOf(name, 0x9A6A3A));
      Line(c, {16, 8}, {16, 27}, 1, Shade(ColourOf(name, 0x9A6A3A), -50));
      Line(c, {9, 17}, {23, 17}, 1, Shade(ColourOf(name, 0x9A6A3A), -50));
      break;
    case Glyph::kRepair:
      Line(c, {6, 27}, {19, 14}, 3, kWood);
      Polygon(c, {{14, 8}, {21, 3}, {28, 10}, {23, 15}}, kSteel);
      Line(c, {8, 6}, {26, 26}, 2.5, 0x909090);
      Ring(c, 7, 5, 2, 4, 0x909090);
      break;
    case Glyph::kBox:
      c.Fill(4, 12, 28, 28, kWood);
      Polygon(c, {{4, 12}, {6, 6}, {26, 6}, {28, 12}}, Shade(kWood, 30));
      c.Fill(4, 11, 28, 13, kGold);
      c.Fill(14, 10, 18, 17, kGold);
      c.Fill(15, 13, 17, 15, kRim);
      break;
    case Glyph::kPouch:
      Ellipse(c, 16, 20, 11, 9, ColourOf(name, 0xA07848));
      Polygon(c, {{11, 12}, {21, 12}, {24, 5}, {8, 5}}, ColourOf(name, 0xA07848));
      Line(c, {10, 12}, {22, 12}, 2, kGold);
      break;
    case Glyph::kFood:
      Polygon(c, {{16, 4}, {29, 26}, {3, 26}}, 0xF8F8F0);
      c.Fill(10, 19, 22, 27, 0x203020);
      break;
    case Glyph::kTea:
      Ellipse(c, 15, 19, 10, 8, 0xE8E8E0);
      // Cuts the upper part off the cup's ellipse and leaves the bowl. The tea's surface, the
      // handle and the sides reach into the wiped rows, so they follow it.
      c.Fill(4, 9, 27, 19, kKey);
      Ellipse(c, 15, 12, 10, 3, 0x6A8A3A);
      Ring(c, 26, 17, 2, 4, 0xE8E8E0);
      Line(c, {4, 12}, {9, 26}, 2, 0xE8E8E0);
      Line(c, {26, 12}, {21, 26}, 2, 0xE8E8E0);
      break;
    case Glyph::kPill:
      Ellipse(c, 16, 24, 13, 5, kPaper);
      // The pill on top comes last and overlaps the two below it.
      for (const Point p : {Point{11, 20}, Point{20, 20}, Point{15.5, 14}}) {
        Disc(c, p.x, p.y, 5, ColourOf(name, 0xE0A030));
        Disc(c, p.x - 1.5, p.y - 1.5, 1.5, 0xFFFFFF);
      }
      break;
    case Glyph::kHerb:
      Line(c, {16, 30}, {16, 6}, 2, 0x2A7030);
      // The right leaves hang 3 rows below the left ones, at 13, 20 and 27 against 10, 17 and 24,
      // so they alternate along the stem.
      for (int i = 0; i < 3; ++i) {
        Ellipse(c, 10, 10 + 7 * i, 6, 3, kLeaf);
        Ellipse(c, 22, 13 + 7 * i, 6, 3, kLeaf);
      }
      break;
    case Glyph::kRoot:
      Polygon(c, {{13, 10}, {19, 10}, {21, 20}, {26, 29}, {17, 23}, {16, 30}, {12, 23}, {6, 28}, {11, 19}}, 0xE8D0A0);
      Ellipse(c, 11, 6, 4, 3, kLeaf);
      Ellipse(c, 21, 6, 4, 3, kLeaf);
      break;
    case Glyph::kPotion:
      Disc(c, 16, 20, 10, 0xD8E8F0);
      Disc(c, 16, 21, 8, ColourOf(name, 0xD02830));
      c.Fill(12, 4, 20, 11, 0xD8E8F0);
      c.Fill(11, 2, 21, 6, kWood);
      Disc(c, 12, 17, 2, 0xFFFFFF);
      break;
    case Glyph::kFlower:
      Line(c, {16, 30}, {16, 14}, 2, 0x2A7030);
      Ellipse(c, 11, 22, 4, 2, kLeaf);
      for (int i = 0; i < 5; ++i) {
        // Five petals, 72 degrees apart and 5 from the centre at (16, 10); the yellow disc drawn
        // after them covers the place where they meet.
        const double a = 2 * pi * i / 5;
        Disc(c, 16 + 5 * std::cos(a), 10 + 5 * std::sin(a), 4, ColourOf(name, 0xE03048));
      }
      Disc(c, 16, 10, 2.5, 0xF8D040);
      break;
    case Glyph::kPelt:
      Polygon(c, {{6, 6}, {12, 8}, {20, 8}, {26, 5}, {25, 13}, {28, 24}, {22, 23}, {16, 29}, {10, 23}, {4, 24}, {7, 13}},
              ColourOf(name, 0x8A7A6A));
      Ellipse(c, 16, 16, 5, 7, Shade(ColourOf(name, 0x8A7A6A), 30));
      break;
    case Glyph::kJelly:
      Ellipse(c, 16, 21, 12, 8, ColourOf(name, 0x50D060));
      Ellipse(c, 16, 15, 8, 8, ColourOf(name, 0x50D060));
      Disc(c, 12, 13, 2.5, 0xE8FFE8);
      break;
    case Glyph::kChip:
      // A round chip: a rim of alternating notches around a coloured face with a gold ring. It
      // keeps to the top 24 rows: the dice table writes each chip selector's value under it, from
      // row 24 of the chip's place.
      for (int k = 0; k < 12; ++k) {
        // Twelve notches, 30 degrees apart. The lowest, k = 3, reaches down to 12 + 9 + 2.1 =
        // 23.1, which is what keeps the chip within its 24 rows; a larger radius or notch would
        // break that.
        const double a = k * pi / 6;
        Disc(c, 16 + 9 * std::cos(a), 12 + 9 * std::sin(a), 2.1, k % 2 ? 0xF8F8F0 : ColourOf(name, 0xC03030));
      }
      Disc(c, 16, 12, 8.4, ColourOf(name, 0xC03030));
      // The ring is what stays visible of the gold disc once the smaller face disc covers it: 5.8
      // - 4.6 = 1.2 pixels wide.
      Disc(c, 16, 12, 5.8, kGold);
      Disc(c, 16, 12, 4.6, ColourOf(name, 0xC03030));
      Disc(c, 14.5, 10.5, 1.2, 0xFFFFFF);
      break;
    case Glyph::kToken:
      c.Fill(9, 8, 23, 29, ColourOf(name, 0xB07830));
      Ellipse(c, 16, 8, 7, 5, ColourOf(name, 0xB07830));
      c.Frame(10, 9, 22, 28, kGold);
      Line(c, {16, 13}, {16, 24}, 2, kRed);
      Line(c, {12, 17}, {20, 17}, 2, kRed);
      Line(c, {16, 0}, {16, 4}, 1, kRed);
      break;
    case Glyph::kLetter:
      c.Fill(3, 8, 29, 25, kPaper);
      Line(c, {3, 8}, {16, 18}, 1, 0xA09070);
      Line(c, {29, 8}, {16, 18}, 1, 0xA09070);
      Disc(c, 16, 18, 3.5, ColourOf(name, kRed));
      break;
    case Glyph::kMap:
      c.Fill(4, 5, 28, 27, 0xE0C890);
      Line(c, {6, 12}, {26, 10}, 1, 0x4080C0);
      Line(c, {8, 20}, {14, 14}, 1, 0x408040);
      Line(c, {14, 14}, {24, 22}, 1, 0x408040);
      Line(c, {19, 17}, {23, 21}, 2, kRed);
      Line(c, {23, 17}, {19, 21}, 2, kRed);
      c.Fill(3, 4, 29, 6, kWood);
      c.Fill(3, 26, 29, 28, kWood);
      break;
    case Glyph::kGlass:
      Line(c, {17, 17}, {28, 28}, 4, kWood);
      // The lens goes over the end of the handle, and the smaller glass disc over the gold one
      // leaves a rim 2.5 wide.
      Disc(c, 12, 12, 9, kGold);
      Disc(c, 12, 12, 6.5, 0xA8D0F0);
      Disc(c, 10, 10, 2, 0xFFFFFF);
      break;
    case Glyph::kVoucher:
      c.Fill(3, 9, 29, 24, ColourOf(name, 0xE0C050));
      // Two key-coloured discs centred on the short edges bite round notches out of the slip, and
      // the dots at x 21 mark a tear line.
      Disc(c, 3, 16.5, 3, kKey);
      Disc(c, 29, 16.5, 3, kKey);
      for (int y = 10; y < 24; y += 3) c.Set(21, y, kRim);
      Line(c, {8, 14}, {17, 14}, 1, kRim);
      Line(c, {8, 19}, {15, 19}, 1, kRim);
      break;
    case Glyph::kOre:
      Polygon(c, {{5, 20}, {9, 9}, {18, 5}, {27, 11}, {28, 23}, {17, 28}}, 0x707070);
      for (const Point p : {Point{12, 14}, Point{20, 12}, Point{16, 21}, Point{23, 20}})
        Disc(c, p.x, p.y, 2, ColourOf(name, 0x9098A8));
      break;
    case Glyph::kRing:
      Ring(c, 16, 19, 6, 9, kGold);
      Disc(c, 16, 8, 4.5, ColourOf(name, 0x60A0F0));
      break;
    case Glyph::kHairpin:
      Line(c, {5, 28}, {24, 9}, 2, ColourOf(name, kSteel));
      Disc(c, 24, 8, 5, 0xE0607A);
      Disc(c, 24, 8, 2, kGold);
      break;
    case Glyph::kGem:
      if (Rainbow(name)) {
        const std::uint32_t bands[] = {0xE03828, 0xF0A020, 0xF0E040, 0x40C050, 0x4070E0};
        // White serves as a mask here. The loop below recolours only white pixels, so the bands
        // keep to the stone's outline. Band i covers rows 5 + 5i to 9 + 5i, which takes the five
        // bands from row 5 to row 29, the stone's full height.
        Polygon(c, {{9, 5}, {23, 5}, {29, 12}, {16, 29}, {3, 12}}, 0xFFFFFF);
        for (int i = 0; i < 5; ++i)
          for (int y = 5 + 5 * i; y < 10 + 5 * i; ++y)
            for (int x = 0; x < 32; ++x)
              if (c.At(x, y) == 0xFFFFFF) c.Set(x, y, bands[i]);
      } else {
        const std::uint32_t colour = ColourOf(name, 0x40B0E0);
        // The same outline as the banded stone; the lighter top and the three lines over it
        // suggest the facets.
        Polygon(c, {{9, 5}, {23, 5}, {29, 12}, {16, 29}, {3, 12}}, colour);
        Polygon(c, {{9, 5}, {23, 5}, {20, 12}, {12, 12}}, Shade(colour, 50));
        Line(c, {3, 12}, {29, 12}, 1, Shade(colour, -60));
        Line(c, {12, 12}, {16, 28}, 1, Shade(colour, -40));
        Line(c, {20, 12}, {16, 28}, 1, Shade(colour, -40));
      }
      break;
    case Glyph::kJade:
      Line(c, {16, 2}, {16, 9}, 1, kRed);
      Disc(c, 16, 19, 10, ColourOf(name, 0x60C080));
      // A real hole: the key colour lets the ground show through the middle of the disc.
      Disc(c, 16, 19, 3.5, kKey);
      break;
    case Glyph::kCharm:
      c.Fill(9, 3, 23, 30, 0xF0D860);
      Line(c, {16, 7}, {16, 26}, 2, kRed);
      Line(c, {12, 11}, {20, 11}, 2, kRed);
      Line(c, {12, 18}, {20, 22}, 2, kRed);
      c.Fill(9, 3, 23, 5, ColourOf(name, kRed));
      break;
    case Glyph::kFish:
    case Glyph::kDish:
      // A dish is the same fish on a plate, so the plate goes down first. For a dish the fish also
      // sits two rows lower and is brown instead of blue-grey.
      if (glyph == Glyph::kDish) Ellipse(c, 16, 20, 15, 8, 0xF0F0F0), Ellipse(c, 16, 20, 12, 6, 0xD8D8E8);
      Ellipse(c, 14, glyph == Glyph::kDish ? 18 : 16, 10, 5, glyph == Glyph::kDish ? 0xC05028 : 0x7090B0);
      Polygon(c, {{22, glyph == Glyph::kDish ? 18.0 : 16.0}, {29, glyph == Glyph::kDish ? 12.0 : 10.0},
                  {29, glyph == Glyph::kDish ? 24.0 : 22.0}},
              glyph == Glyph::kDish ? 0xC05028 : 0x7090B0);
      Disc(c, 8, glyph == Glyph::kDish ? 17 : 15, 1.3, kRim);
      break;
    case Glyph::kBundle:
      // The hash colour is used only when the name holds no colour word. The two gold lines, drawn
      // last, tie up the bundle.
      Polygon(c, {{4, 12}, {16, 6}, {28, 12}, {28, 24}, {16, 30}, {4, 24}}, ColourOf(name, NameHue(name)));
      Line(c, {16, 6}, {16, 30}, 2, kGold);
      Line(c, {4, 12}, {28, 24}, 2, kGold);
      break;
  }
}

DemoCanvas Icon(std::string_view name) {
  // The outline has to follow the glyph, because it works on the finished shape, including the
  // parts cut away with kKey.
  DemoCanvas c(32, 32, kKey);
  DrawGlyph(c, GlyphOf(name), name);
  shapes::Outline(c, kKey, kRim);
  return c;
}

// The large picture: the icon three times over, on a see-through ground (the windows that show it
// write beside it, the item description from x 99 of it). A chip's large picture is the chip
// alone at its own size in the corner, as the dice table draws it on its chip selectors.
DemoCanvas Picture(const DemoCanvas& icon, std::string_view name) {
  if (GlyphOf(name) == Glyph::kChip) {
    DemoCanvas chip(100, 100, kKey);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) chip.Set(x, y, icon.At(x, y));
    return chip;
  }
  DemoCanvas c(100, 100, kKey);
  // 32 pixels times three make 96, and the offset of 2 leaves an equal margin on all sides of the
  // 100. Icon pixel (5, 7) fills x 17 to 19 and y 23 to 25. Key pixels are skipped because the
  // canvas already holds that colour.
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x)
      if (const std::uint32_t v = icon.At(x / 3, y / 3); v != kKey) c.Set(2 + x, 2 + y, v);
  return c;
}

}  // namespace item_drawing

// Items whose id is in ownPictures keep the valueA they came with. An id above 32767 turns
// negative in the signed field, but the archive casts it back: 40000 is stored as -25536 and read
// as 40000 again.
void DemoItemPictures_Number(std::vector<ObjDataSpec>& items, const std::vector<std::uint16_t>& ownPictures) {
  for (ObjDataSpec& s : items)
    if (std::find(ownPictures.begin(), ownPictures.end(), s.id) == ownPictures.end())
      s.valueA = static_cast<std::int16_t>(s.id);
}

std::pair<std::string, Bytes> DemoItemPictures_Archive(const std::vector<ObjDataSpec>& items) {
  MrgWriter w;
  std::set<std::uint16_t> drawn;
  for (const ObjDataSpec& s : items) {
    const auto picture = static_cast<std::uint16_t>(s.valueA);
    // Items may share a picture number; the first one in the list decides how it looks, and later
    // ones add nothing. The test for id 0 comes first, so that entry is skipped without claiming
    // its number.
    if (s.id == 0 || !drawn.insert(picture).second) continue;
    const auto [iconName, pictureName] = Tcs_DXSurItemDB::EntryNames(picture);
    const DemoCanvas icon = item_drawing::Icon(s.name);
    // Both entries come from the same icon, so the small and the large picture of a number match.
    w.Add(iconName, icon.Pic565());
    w.Add(pictureName, item_drawing::Picture(icon, s.name).Pic565());
  }
  return {"pic/Item_demo.mrg", w.SortByName().Build()};
}

}  // namespace qel::test
