#include "support/demo_cursors.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

#include "support/ani_writer.h"
#include "support/demo_shapes.h"

namespace qel::test {

// Unity builds put this file beside others in one unit: its helpers keep a namespace of their own.
namespace cursor_drawing {

using shapes::Point;

constexpr int kSide = 32;
constexpr std::uint32_t kClear = 0x0000FF;  // sees through
constexpr std::uint32_t kOutline = 0x101010;
constexpr std::uint32_t kWhite = 0xF8F4E8;
constexpr std::uint32_t kGold = 0xE6C060;
constexpr std::uint32_t kSilver = 0xD0D8E0;
constexpr std::uint32_t kBrown = 0x704020;
constexpr std::uint32_t kDarkBrown = 0x3A2010;
constexpr std::uint32_t kRed = 0xD83030;
constexpr std::uint32_t kGreen = 0x40C050;
constexpr std::uint32_t kGrey = 0x8C8C8C;
constexpr std::uint32_t kBlue = 0x60A0F0;
constexpr std::uint32_t kPink = 0xF070A0;
constexpr std::uint32_t kYellow = 0xF8E040;
constexpr std::uint32_t kGlass = 0xC8E0F0;

// One 32 x 32 frame.
struct Frame : DemoCanvas {
  Frame() : DemoCanvas(kSide, kSide, kClear) {}
  std::vector<std::uint32_t> Argb() const {
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) argb.push_back(At(x, y) == kClear ? 0 : 0xFF000000u | At(x, y));
    return argb;
  }
};

// What a shape shows.
enum class Look {
  kArrow,      // the default pointer
  kBusy,       // an hourglass
  kAttack,     // a sword
  kTalk,       // a pointer with a speech bubble: NPCs, boxes, partners
  kGate,       // a pointer with a door
  kWork,       // a pointer with a hammer
  kSpell,      // a pointer with a star
  kHeart,      // a pointer with a heart
  kEmote,      // a pointer with a smile
  kFrozen,     // a pointer with a snowflake
  kTarget,     // cross hairs
  kSteed,      // a pointer with a banner: the war steed's commands
  kValid,      // a pick that can be made here: a green ring
  kInvalid,    // a pick that cannot: the ring greyed and crossed
  kMarked,     // a pointer with a gold diamond: the shapes a subsystem sets for its own picks
};

// The pick pairs: valid shape, invalid shape.
constexpr std::array<std::array<int, 2>, 14> kPickPairs{{{6, 51},
                                                         {8, 53},
                                                         {9, 42},
                                                         {10, 48},
                                                         {11, 43},
                                                         {13, 47},
                                                         {14, 39},
                                                         {16, 45},
                                                         {19, 49},
                                                         {26, 44},
                                                         {27, 46},
                                                         {35, 50},
                                                         {12, 40},
                                                         {18, 41}}};

Look LookOf(int entry) {
  for (const auto& pair : kPickPairs) {
    if (entry == pair[0]) return Look::kValid;
    if (entry == pair[1]) return Look::kInvalid;
  }
  switch (entry) {
    case 96: return Look::kArrow;
    case 1: return Look::kBusy;
    case 2: return Look::kAttack;
    case 24:
    case 25: return Look::kTalk;
    case 17: return Look::kGate;
    case 23:
    case 31: return Look::kWork;
    case 29:
    case 97: return Look::kSpell;
    case 28: return Look::kHeart;
    case 3: return Look::kEmote;
    case 22: return Look::kFrozen;
    case 30:
    case 55:
    case 58: return Look::kTarget;
    case 99: return Look::kSteed;
    default: return Look::kMarked;
  }
}

// The pointer, its tip at (1, 1); small for the shapes that carry a badge.
void Arrow(Frame& f, bool small) {
  const double s = small ? 0.7 : 1.0;
  std::vector<Point> p = {{1, 1}, {1, 21}, {6, 16}, {10, 25}, {13.5, 23.5}, {9.5, 15}, {16, 15}};
  for (Point& q : p) q = {1 + (q.x - 1) * s, 1 + (q.y - 1) * s};
  shapes::Polygon(f, p, kWhite);
}

// The badges of the pointer, in the lower right quarter.
void Badge(Frame& f, Look look) {
  switch (look) {
    case Look::kTalk:
      shapes::Disc(f, 22, 20, 8, kWhite);
      shapes::Polygon(f, {{16, 24}, {14, 30}, {21, 26}}, kWhite);
      for (int i = 0; i < 3; ++i) f.Fill(17 + 4 * i, 19, 19 + 4 * i, 21, kOutline);
      break;
    case Look::kGate:
      f.Fill(15, 11, 29, 30, kBrown);
      f.Fill(17, 13, 27, 30, kDarkBrown);
      shapes::Polygon(f, {{18, 21}, {23, 16}, {23, 19}, {27, 19}, {27, 23}, {23, 23}, {23, 26}}, kGold);
      break;
    case Look::kWork:
      shapes::Line(f, {14, 29}, {25, 18}, 3, kBrown);
      shapes::Line(f, {19, 13}, {30, 24}, 5, kSilver);
      break;
    case Look::kSpell: {
      std::vector<Point> star;
      for (int i = 0; i < 10; ++i) {
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5, r = i % 2 == 0 ? 9 : 4;
        star.push_back({22 + r * std::cos(a), 21 + r * std::sin(a)});
      }
      shapes::Polygon(f, star, kYellow);
      break;
    }
    case Look::kHeart:
      shapes::Disc(f, 18.5, 18, 4.5, kPink);
      shapes::Disc(f, 25.5, 18, 4.5, kPink);
      shapes::Polygon(f, {{14.2, 19.5}, {29.8, 19.5}, {22, 29}}, kPink);
      break;
    case Look::kEmote:
      shapes::Disc(f, 22, 21, 8.5, kYellow);
      f.Fill(18, 17, 20, 20, kOutline);
      f.Fill(24, 17, 26, 20, kOutline);
      for (int x = 18; x <= 26; ++x) f.Set(x, static_cast<int>(23 + 2.5 * std::sin((x - 18) * std::numbers::pi / 8)), kOutline);
      break;
    case Look::kFrozen:
      for (int i = 0; i < 3; ++i) {
        const double a = i * std::numbers::pi / 3;
        shapes::Line(f, {22 - 8 * std::cos(a), 21 - 8 * std::sin(a)}, {22 + 8 * std::cos(a), 21 + 8 * std::sin(a)}, 2, kBlue);
      }
      break;
    case Look::kSteed:
      shapes::Line(f, {16, 12}, {16, 30}, 2, kBrown);
      shapes::Polygon(f, {{17, 12}, {30, 16}, {17, 21}}, kRed);
      break;
    case Look::kValid:
      shapes::Ring(f, 22, 21, 5, 8.5, kGreen);
      break;
    case Look::kInvalid:
      shapes::Ring(f, 22, 21, 5, 8.5, kGrey);
      shapes::Line(f, {15, 14}, {29, 28}, 3, kRed);
      shapes::Line(f, {29, 14}, {15, 28}, 3, kRed);
      break;
    case Look::kMarked:
      shapes::Polygon(f, {{22, 13}, {29, 21}, {22, 29}, {15, 21}}, kGold);
      break;
    default:
      break;
  }
}

struct Drawn {
  std::vector<Frame> frames;
  int hotX = 1, hotY = 1;
};

Drawn Draw(int entry) {
  const Look look = LookOf(entry);
  Drawn d;
  switch (look) {
    case Look::kArrow: {
      Frame f;
      Arrow(f, false);
      f.Fill(2, 4, 4, 17, kGold);
      d.frames.push_back(f);
      break;
    }
    case Look::kBusy:
      // The sand runs down: full above, then full below.
      for (int step = 0; step < 2; ++step) {
        Frame f;
        f.Fill(7, 3, 25, 6, kBrown);
        f.Fill(7, 26, 25, 29, kBrown);
        shapes::Polygon(f, {{9, 6}, {23, 6}, {17, 16}, {23, 26}, {9, 26}, {15, 16}}, kGlass);
        if (step == 0) shapes::Polygon(f, {{11, 8}, {21, 8}, {16, 15}}, kGold);
        else shapes::Polygon(f, {{16, 18}, {21, 25}, {11, 25}}, kGold);
        d.frames.push_back(f);
      }
      d.hotX = d.hotY = 16;
      break;
    case Look::kAttack: {
      Frame f;
      shapes::Line(f, {2, 2}, {20, 20}, 4, kSilver);      // the blade
      shapes::Line(f, {3, 3}, {19, 19}, 1, kWhite);       // its edge
      shapes::Line(f, {16, 24}, {24, 16}, 3, kGold);      // the guard
      shapes::Line(f, {21, 21}, {28, 28}, 3.5, kBrown);   // the grip
      shapes::Disc(f, 28.5, 28.5, 2.5, kGold);            // the pommel
      d.frames.push_back(f);
      break;
    }
    case Look::kTarget:
      for (int step = 0; step < 2; ++step) {
        Frame f;
        shapes::Ring(f, 16, 16, step == 0 ? 9 : 10, step == 0 ? 11 : 12, kRed);
        shapes::Line(f, {16, 1}, {16, 12}, 2, kRed);
        shapes::Line(f, {16, 20}, {16, 31}, 2, kRed);
        shapes::Line(f, {1, 16}, {12, 16}, 2, kRed);
        shapes::Line(f, {20, 16}, {31, 16}, 2, kRed);
        shapes::Disc(f, 16, 16, 1.5, kRed);
        d.frames.push_back(f);
      }
      d.hotX = d.hotY = 16;
      break;
    default: {
      Frame f;
      Arrow(f, true);
      Badge(f, look);
      if (look == Look::kInvalid) shapes::Grey(f, kClear, kOutline), Badge(f, look);
      d.frames.push_back(f);
      break;
    }
  }
  for (Frame& f : d.frames) shapes::Outline(f, kClear, kOutline);
  return d;
}

}  // namespace cursor_drawing

std::vector<int> DemoCursorEntries() {
  std::vector<int> entries;
  for (int n = 1; n <= 65; ++n) entries.push_back(n);
  for (int n : {96, 97, 99}) entries.push_back(n);
  return entries;
}

std::string DemoCursorPath(int entry) {
  char name[40];
  std::snprintf(name, sizeof name, "%s%02d.ani", entry == 63 || entry == 64 ? "cursor/cursor" : "cursor/cur", entry);
  return name;
}

std::vector<std::pair<std::string, Bytes>> DemoCursorFiles() {
  std::vector<std::pair<std::string, Bytes>> files;
  for (int entry : DemoCursorEntries()) {
    const cursor_drawing::Drawn d = cursor_drawing::Draw(entry);
    AniLayout layout;
    for (const cursor_drawing::Frame& f : d.frames) layout.frames.push_back(EncodeCursor32(cursor_drawing::kSide, cursor_drawing::kSide, d.hotX, d.hotY, f.Argb()));
    layout.jiffies = 30;
    files.emplace_back(DemoCursorPath(entry), EncodeAni(layout));
  }
  return files;
}

}  // namespace qel::test
