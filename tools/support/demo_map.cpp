#include "support/demo_map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/rect.h"
#include "media/mrg_file.h"
#include "render/up_obj_file.h"
#include "support/demo_interior_art.h"
#include "support/demo_festival.h"
#include "support/demo_war_art.h"
#include "support/map_writers.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"
#include "support/quad_writer.h"

namespace qel::test {

namespace {

using Pixels = std::vector<std::uint16_t>;
constexpr std::uint16_t kMapKey = 31;  // transparent in map pictures

std::uint16_t Rgb(int r, int g, int b) {
  auto c = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  const auto p = static_cast<std::uint16_t>((c(r) >> 3) << 11 | (c(g) >> 2) << 5 | (c(b) >> 3));
  return p == kMapKey ? static_cast<std::uint16_t>(kMapKey + 32) : p;  // never the key by accident
}

// A small deterministic hash for the procedural noise.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}
int Noise(std::uint32_t a, std::uint32_t b, std::uint32_t c, int range) {
  return static_cast<int>(Hash(a, b, c) % static_cast<std::uint32_t>(range));
}

constexpr int kGrass = 1, kDirt = 2, kWater = 100;

// ---- Ground ----

Bytes GroundTile(int type, int tile) {
  Pixels p(48 * 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      const int n = Noise(static_cast<std::uint32_t>(x + 48 * tile), static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(type), 24);
      std::uint16_t c = 0;
      if (type == kGrass) {
        const bool blade = Noise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(tile + 7), 37) == 0;
        c = blade ? Rgb(120, 170, 70) : Rgb(60 + n, 120 + n, 45 + n / 2);
      } else {
        const bool pebble = Noise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(tile + 11), 53) == 0;
        c = pebble ? Rgb(170, 160, 140) : Rgb(140 + n, 105 + n, 65 + n / 2);
      }
      p[static_cast<std::size_t>(y * 48 + x)] = c;
    }
  }
  return EncodeRawPic(48, 48, p);
}

Bytes WaterTile(int frame, int tile) {
  Pixels p(48 * 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      const double wave = std::sin((x + 48 * (tile % 10)) / 7.0 + frame * 2.1) + std::sin((y + 48 * (tile / 10)) / 5.0 - frame * 1.3);
      const int crest = wave > 1.5 ? 60 : 0;
      p[static_cast<std::size_t>(y * 48 + x)] = Rgb(30 + crest, 80 + static_cast<int>(wave * 8) + crest, 160 + crest);
    }
  }
  return EncodeRawPic(48, 48, p);
}

// The blend masks of the higher neighbours: 9 directions x 2 variants of 48 x 48; a pixel is on
// near the side the neighbour lies on, with a dithered edge.
Bytes BlendMask() {
  Pixels p(432 * 96);
  for (int v = 0; v < 2; ++v) {
    for (int d = 0; d < 9; ++d) {
      const double dx = d % 3 - 1, dy = d / 3 - 1;
      for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
          const double along = ((x - 23.5) * dx + (y - 23.5) * dy) / (dx == 0 && dy == 0 ? 1 : std::hypot(dx, dy));
          const double edge = 14 + 4 * std::sin(x / 5.0 + y / 7.0 + v * 2);
          const bool on = (dx != 0 || dy != 0) && along > edge - Noise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(d + 9 * v), 8);
          p[static_cast<std::size_t>((y + 48 * v) * 432 + x + 48 * d)] = on ? 1 : 0;
        }
      }
    }
  }
  return EncodeRawPic(432, 96, p);
}

// The coast frames: column c shows sand on the land quadrants of its corner pattern (top-left,
// top-right, bottom-right, bottom-left water flags), row v a slightly different sand.
Bytes CoastAnimation() {
  static constexpr int kWaterCorners[15][4] = {{1, 1, 1, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1},
                                               {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1},
                                               {1, 0, 0, 1}, {1, 1, 1, 0}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}};
  std::vector<AnmFrameSpec> frames;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 15; ++c) {
      Pixels p(96 * 96, kMapKey);
      for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
          const int quadrant = y < 48 ? (x < 48 ? 0 : 1) : (x < 48 ? 3 : 2);
          if (kWaterCorners[c][quadrant]) continue;
          // Distance to the nearest water quadrant's edge: sand fades into the water.
          double near = 96;
          for (int q = 0; q < 4; ++q) {
            if (!kWaterCorners[c][q]) continue;
            const int qx = (q == 0 || q == 3) ? 0 : 48, qy = q < 2 ? 0 : 48;
            const double ex = std::max({0, qx - x, x - (qx + 47)}), ey = std::max({0, qy - y, y - (qy + 47)});
            near = std::min(near, std::hypot(ex, ey));
          }
          if (near > 22) continue;
          const int n = Noise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(r * 15 + c), 20);
          if (near > 14 && n < 10) continue;
          p[static_cast<std::size_t>(y * 96 + x)] = near < 4 ? Rgb(225, 225, 200) : Rgb(200 + n - r * 4, 180 + n, 120 + n);
        }
      }
      frames.push_back({{Rect(0, 0, 96, 96)}, std::move(p)});
    }
  }
  return EncodeAnmPic(96, 96, 5, 15, kMapKey, frames);
}

int GroundTypeAt(int column, int row) {
  // A lake in the lower left, a dirt road from west to east and one north to the village.
  const double lx = (column - 9.5) / 7.0, ly = (row - 20.5) / 5.5;
  if (lx * lx + ly * ly < 1.0 + 0.15 * std::sin(column * 1.7 + row)) return kWater;
  if (row == 12 || row == 13) return kDirt;
  if ((column == 24 || column == 25) && row < 12) return kDirt;
  return kGrass;
}

// The ranch: grass all over with a dirt track around the paddock where the runners race.
int RanchGroundAt(int column, int row) {
  const double tx = (column - 20.5) / 13.0, ty = (row - 15.0) / 8.0;
  const double d = tx * tx + ty * ty;
  return d > 0.78 && d < 1.0 ? kDirt : kGrass;
}

// ---- Up-objects ----

struct ObjectArt {
  const char* name;
  int width, height, pass, frames;
  // Cells of the cut blocked: columns [c0, c1), rows [0, rows) counted from the bottom, with the
  // cell value (1 blocked; a city structure stamps its type).
  int c0, c1, rows;
  std::uint8_t value = 1;
};
constexpr ObjectArt kHouse{"house", 128, 112, 1, 0, 1, 7, 3};
constexpr ObjectArt kTree{"tree", 64, 112, 1, 0, 1, 3, 1};
constexpr ObjectArt kFire{"fire", 32, 40, 1, 4, 0, 2, 1};
constexpr ObjectArt kRock{"rock", 40, 28, 0, 0, 0, 2, 1};
constexpr ObjectArt kLamp{"lamp", 24, 44, 2, 0, 0, 0, 0};
// The ladders a maze puts at its portals: down through a pit, up along a wall.
constexpr ObjectArt kLadderDown{"Ladr01", 240, 60, 0, 0, 0, 0, 0};
constexpr ObjectArt kLadderUp{"Ladr02", 40, 170, 1, 0, 0, 0, 0};
// A kitchen's cooking stove (its picture name marks a work site on a kitchen map) and the plank
// floor under it (indoor maps draw no ground).
constexpr ObjectArt kStove{"lduv113", 56, 52, 1, 0, 0, 3, 2};
constexpr ObjectArt kFloor{"floor", 480, 320, 0, 0, 0, 0, 0};
// The kitchen's back wall of brick with a shelf, and the ranch's paddock fence.
constexpr ObjectArt kWall{"kwall", 480, 96, 1, 0, 0, 30, 1};
constexpr ObjectArt kFence{"fence", 96, 40, 1, 0, 0, 6, 1};
// The cultivation fields of an interior map in their four stages (raw ground, ploughed, sprouting,
// grown) and the signpost that leads out of the work area.
constexpr ObjectArt kFields[4] = {{"wa005", 64, 40, 1, 0, 0, 0, 0},
                                  {"wa003", 64, 40, 1, 0, 0, 0, 0},
                                  {"wa001", 64, 40, 1, 0, 0, 0, 0},
                                  {"wa002", 64, 40, 1, 0, 0, 0, 0}};
constexpr ObjectArt kSignpost{"ai039", 32, 56, 1, 0, 0, 1, 1};
// A notice board on two posts, which a city's main square shows.
constexpr ObjectArt kNoticeBoard{"ad035", 64, 72, 1, 0, 0, 4, 1};
// A besieged city's structures on a war map: a gate (structure type 6, its closed picture; the
// open and broken pictures are drawn in its place), a wall section (type 11) and the palace
// (type 10); each stamps its type into the cells it covers.
constexpr ObjectArt kCityGate{"xc020", 96, 112, 1, 0, 0, 6, 7, 6};
constexpr ObjectArt kCityWall{"xc006", 96, 112, 1, 0, 0, 6, 7, 11};
constexpr ObjectArt kPalace{"xb001", 192, 144, 1, 0, 0, 12, 4, 10};

Pixels HousePixels() {
  Pixels p(128 * 112, kMapKey);
  for (int y = 0; y < 112; ++y) {
    for (int x = 0; x < 128; ++x) {
      std::uint16_t& c = p[static_cast<std::size_t>(y * 128 + x)];
      const int roofEdge = 48 - std::abs(x - 64) * 48 / 68;  // a gable roof
      if (y < 50 && y >= roofEdge) {
        c = (y / 6 + (x / 10)) % 2 ? Rgb(150, 50, 40) : Rgb(170, 65, 50);
      } else if (y >= 50 && x >= 10 && x < 118) {
        const bool door = x >= 56 && x < 74 && y >= 74;
        const bool window = ((x >= 22 && x < 42) || (x >= 86 && x < 106)) && y >= 62 && y < 80;
        const bool beam = x % 36 < 3 || y == 50 || y == 51;
        c = door ? Rgb(90, 55, 30) : window ? Rgb(250, 220, 120) : beam ? Rgb(100, 70, 45) : Rgb(215, 195, 160);
      }
    }
  }
  return p;
}

Pixels TreePixels() {
  Pixels p(64 * 112, kMapKey);
  for (int y = 0; y < 112; ++y) {
    for (int x = 0; x < 64; ++x) {
      std::uint16_t& c = p[static_cast<std::size_t>(y * 64 + x)];
      const double dx = (x - 31.5) / 30.0, dy = (y - 40.0) / 40.0;
      const int n = Noise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 3, 30);
      if (dx * dx + dy * dy < 1.0 - n / 200.0) {
        c = Rgb(30 + n, 100 + n * 2 - y / 2, 35 + n);
      } else if (y >= 70 && x >= 26 && x < 38) {
        c = Rgb(95 + (x % 4) * 6, 65, 40);
      }
    }
  }
  return p;
}

Pixels RockPixels() {
  Pixels p(40 * 28, kMapKey);
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 40; ++x) {
      const double dx = (x - 19.5) / 19.5, dy = (y - 16.0) / 12.0;
      if (dx * dx + dy * dy < 1.0) p[static_cast<std::size_t>(y * 40 + x)] = Rgb(120 + y * 2 - x, 120 + y * 2 - x, 125 + y * 2 - x);
    }
  return p;
}

// A stretch of city wall or a gate tower of grey ashlar with battlements; `part` 0 the wall, 1 the
// closed gate (a wooden door), 2 the open gate (a dark passage), 3 a broken gate or wall (rubble
// on the ground, the top torn off).
Pixels CityPixels(int part, bool wall) {
  constexpr int w = 96, h = 112;
  Pixels p(w * h, kMapKey);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint16_t& c = p[static_cast<std::size_t>(y * w + x)];
      const bool battlement = y < 12 && (x / 12) % 2 == 1;
      if (battlement) continue;
      const int n = Noise(static_cast<std::uint32_t>(x / 8 + (y / 6) % 2 * 4), static_cast<std::uint32_t>(y / 6), 31, 20);
      std::uint16_t stone = (y % 6 == 0 || (x + (y / 6) % 2 * 4) % 8 == 0) ? Rgb(90, 90, 95) : Rgb(150 + n, 148 + n, 140 + n);
      if (part == 3) {
        // The top is gone; a heap of stones lies at the foot.
        const int top = 40 + (Noise(static_cast<std::uint32_t>(x / 6), 3, 33, 30));
        if (y < top) continue;
        if (y > 80) stone = Rgb(110 + n, 100 + n, 90 + n);
      }
      c = stone;
      if (wall) continue;
      const bool doorway = x >= 30 && x < 66 && y >= 44 - std::max(0, 18 - std::abs(x - 48)) && y < h;
      if (!doorway) continue;
      if (part == 1) c = (x - 30) % 9 < 2 || y % 22 == 0 ? Rgb(70, 40, 20) : Rgb(125, 80, 40);
      if (part == 2) c = Rgb(25, 20, 18);
      if (part == 3 && y > 60) c = Rgb(40, 32, 26);
    }
  return p;
}

// The palace: a raised hall with red pillars under a double roof of dark tiles.
Pixels PalacePixels() {
  constexpr int w = 192, h = 144;
  Pixels p(w * h, kMapKey);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint16_t& c = p[static_cast<std::size_t>(y * w + x)];
      const int dx = std::abs(x - w / 2);
      if (y < 40 && y >= 40 - (96 - dx) * 40 / 96) c = (x / 6 + y / 4) % 2 ? Rgb(60, 70, 90) : Rgb(75, 85, 105);
      else if (y >= 40 && y < 56 && dx < 84) c = Rgb(200, 170, 90);
      else if (y >= 56 && y < 76 && y >= 76 - (80 - dx) * 20 / 40 && dx < 80) c = Rgb(65, 75, 95);
      else if (y >= 76 && y < 124 && dx < 74) c = (dx % 24 < 5) ? Rgb(180, 40, 35) : Rgb(215, 195, 150);
      else if (y >= 124 && dx < 90) c = Rgb(190, 185, 175);
    }
  return p;
}

// A ladder: two rails and rungs; the way down sits in a dark pit.
Pixels LadderPixels(const ObjectArt& art) {
  Pixels p(static_cast<std::size_t>(art.width * art.height), kMapKey);
  const int left = art.width / 2 - 14, right = art.width / 2 + 14;
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x) {
      std::uint16_t& c = p[static_cast<std::size_t>(y * art.width + x)];
      if (art.width > 100) {
        const double dx = (x - art.width / 2.0) / (art.width / 2.0), dy = (y - art.height / 2.0) / (art.height / 2.0);
        if (dx * dx + dy * dy < 1.0) c = Rgb(30, 25, 20);
      }
      if (x == left || x == left + 1 || x == right || x == right - 1) c = Rgb(150, 105, 55);
      else if (x > left && x < right && y % 14 < 3) c = Rgb(175, 130, 70);
    }
  return p;
}

// A brick stove with a wok over the fire hole.
Pixels StovePixels() {
  Pixels p(56 * 52, kMapKey);
  for (int y = 0; y < 52; ++y)
    for (int x = 0; x < 56; ++x) {
      std::uint16_t& c = p[static_cast<std::size_t>(y * 56 + x)];
      const double wx = (x - 27.5) / 20.0, wy = (y - 14.0) / 8.0;
      if (y < 14 && wx * wx + wy * wy < 1.0) c = Rgb(45, 45, 50);  // the wok
      else if (y >= 14 && x >= 4 && x < 52) {
        const bool joint = y % 8 == 0 || (x + (y / 8 % 2) * 6) % 12 == 0;
        const bool hole = y >= 32 && y < 46 && x >= 20 && x < 36;
        c = hole ? Rgb(250, 140 - (y - 32) * 4, 40) : joint ? Rgb(190, 180, 160) : Rgb(165, 75, 55);
      }
    }
  return p;
}

// A field by stage 0..3: clods of raw ground, furrows, furrows with sprouts, a grown crop.
Pixels FieldPixels(int stage) {
  Pixels p(64 * 40, kMapKey);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x) {
      const int n = Noise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 7, 20);
      std::uint16_t c = Rgb(110 + n, 75 + n / 2, 40);
      if (stage >= 1 && y % 8 < 3) c = Rgb(80, 52, 28);
      if (stage == 2 && y % 8 == 4 && x % 6 < 2) c = Rgb(90, 190, 70);
      if (stage == 3 && y % 8 >= 2) c = (x + y) % 5 == 0 ? Rgb(220, 200, 80) : Rgb(70 + n, 160 + n, 50);
      p[static_cast<std::size_t>(y * 64 + x)] = c;
    }
  return p;
}

// A board of planks with pinned notices on two posts.
Pixels NoticeBoardPixels() {
  Pixels p(64 * 72, kMapKey);
  for (int y = 0; y < 72; ++y)
    for (int x = 0; x < 64; ++x) {
      std::uint16_t& c = p[static_cast<std::size_t>(y * 64 + x)];
      if ((x >= 8 && x < 13) || (x >= 51 && x < 56)) c = Rgb(100, 70, 40);
      if (y >= 6 && y < 46 && x >= 2 && x < 62) {
        const bool note = ((x - 8) % 18 < 12 && (y - 12) % 16 < 11 && x >= 8 && x < 56 && y >= 12 && y < 42);
        c = note ? Rgb(240, 235, 215) : (y % 10 == 0 ? Rgb(120, 85, 45) : Rgb(160, 115, 65));
      }
    }
  return p;
}

// A wooden post with a plank pointing west.
Pixels SignpostPixels() {
  Pixels p(32 * 56, kMapKey);
  for (int y = 0; y < 56; ++y)
    for (int x = 0; x < 32; ++x) {
      std::uint16_t& c = p[static_cast<std::size_t>(y * 32 + x)];
      if (x >= 14 && x < 18) c = Rgb(110, 75, 40);
      if (y >= 6 && y < 18 && x >= 2 + (y < 12 ? 12 - y : y - 11) / 2 && x < 30) c = Rgb(190, 150, 90);
    }
  return p;
}

Pixels FloorPixels() {
  Pixels p(static_cast<std::size_t>(kFloor.width * kFloor.height));
  for (int y = 0; y < kFloor.height; ++y)
    for (int x = 0; x < kFloor.width; ++x) {
      const int plank = y / 20, n = Noise(static_cast<std::uint32_t>(x / 3), static_cast<std::uint32_t>(y), 9, 12);
      const bool seam = y % 20 == 0 || (x + plank * 97) % 160 == 0;
      p[static_cast<std::size_t>(y * kFloor.width + x)] = seam ? Rgb(90, 60, 35) : Rgb(160 + n, 115 + n, 70 + n / 2);
    }
  return p;
}

Pixels WallPixels() {
  Pixels p(static_cast<std::size_t>(kWall.width * kWall.height));
  for (int y = 0; y < kWall.height; ++y)
    for (int x = 0; x < kWall.width; ++x) {
      const int course = y / 12, n = Noise(static_cast<std::uint32_t>(x / 24 + course * 31), static_cast<std::uint32_t>(course), 13, 20);
      const bool joint = y % 12 == 0 || (x + (course % 2) * 12) % 24 == 0;
      std::uint16_t c = joint ? Rgb(200, 190, 170) : Rgb(150 + n, 70 + n / 2, 50);
      // A wooden shelf with pots along the wall.
      if (y >= 40 && y < 46) c = Rgb(120, 80, 45);
      const int pot = (x - 40) % 90;
      if (x >= 40 && pot < 26 && y >= 24 && y < 40) c = pot < 2 || pot > 23 ? Rgb(40, 40, 45) : Rgb(80, 80, 90);
      if (y >= kWall.height - 4) c = Rgb(70, 45, 30);  // the skirting board
      p[static_cast<std::size_t>(y * kWall.width + x)] = c;
    }
  return p;
}

Pixels FencePixels() {
  Pixels p(static_cast<std::size_t>(kFence.width * kFence.height), kMapKey);
  for (int y = 0; y < kFence.height; ++y)
    for (int x = 0; x < kFence.width; ++x) {
      const bool post = x % 48 < 6;
      const bool rail = (y >= 8 && y < 14) || (y >= 22 && y < 28);
      if (post || rail) {
        const int n = Noise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 17, 16);
        p[static_cast<std::size_t>(y * kFence.width + x)] = post ? Rgb(110 + n, 75 + n, 40) : Rgb(150 + n, 105 + n, 60);
      }
    }
  return p;
}

Pixels LampPixels() {
  Pixels p(24 * 44, kMapKey);
  for (int y = 0; y < 44; ++y)
    for (int x = 0; x < 24; ++x) {
      std::uint16_t& c = p[static_cast<std::size_t>(y * 24 + x)];
      if (y < 14 && x >= 11 && x < 13) c = Rgb(60, 50, 40);  // the cord
      const double dx = (x - 11.5) / 11.0, dy = (y - 28.0) / 14.0;
      if (y >= 14 && dx * dx + dy * dy < 1.0) c = (y / 5) % 2 ? Rgb(230, 60, 40) : Rgb(250, 120, 60);
    }
  return p;
}

Bytes FireAnimation() {
  std::vector<AnmFrameSpec> frames;
  for (int f = 0; f < kFire.frames; ++f) {
    Pixels p(32 * 40, kMapKey);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 32; ++x) {
        std::uint16_t& c = p[static_cast<std::size_t>(y * 32 + x)];
        if (y >= 34 && x >= 4 && x < 28) {
          c = Rgb(90, 60, 35);  // logs
          continue;
        }
        const double flicker = 3 * std::sin(y / 4.0 + f * 1.7);
        const double half = (y - 6) * 0.42 + flicker * (y / 40.0);
        if (y > 6 && std::abs(x - 15.5) < half && y < 36) {
          const int heat = 255 - y * 3 - static_cast<int>(std::abs(x - 15.5) * 8);
          c = Rgb(255, heat > 200 ? 230 : heat, heat > 220 ? 120 : 30);
        }
      }
    }
    frames.push_back({{Rect(0, 0, 32, 40)}, std::move(p)});
  }
  return EncodeAnmPic(32, 40, kFire.frames, 1, kMapKey, frames);
}

NamedCut CutOf(const ObjectArt& art) {
  NamedCut n;
  n.name = std::string(art.name) + ".bmp";
  n.cut.Parts[0] = UpObjPart{1, 0, 0, art.width, art.height};
  for (int row = 0; row < art.rows; ++row)
    for (int col = art.c0; col < art.c1; ++col) n.cut.Pattern[static_cast<std::size_t>(row * 40 + col)] = art.value;
  return n;
}

std::string CatalogueLine(const ObjectArt& art) {
  char line[96];
  std::snprintf(line, sizeof line, "%s %s.bmp %d %s %d", art.name, art.name, art.pass,
                art.frames > 0 ? "UPOBJ_ANM" : "UPOBJ_SINGLE", art.frames);
  return line;
}

// The placed objects: a village north of the road, trees around, rocks and a camp fire by the
// lake, lanterns hanging over the road.
std::vector<MapObjectSpec> Placements() {
  std::vector<MapObjectSpec> objects;
  auto place = [&](const ObjectArt& art, int footX, int footY, std::uint8_t frame = 0) {
    objects.push_back({std::string(art.name) + ".bmp", footX - art.width / 2, footY - art.height, frame, 0});
  };
  const int houses[][2] = {{900, 520}, {1120, 500}, {1360, 540}, {1500, 380}, {760, 360}, {1080, 300}};
  for (const auto& h : houses) place(kHouse, h[0], h[1]);
  for (int i = 0; i < 22; ++i) {
    const int x = 80 + Noise(static_cast<std::uint32_t>(i), 1, 1, DemoMapInfo::kWidth - 160);
    const int y = 140 + Noise(static_cast<std::uint32_t>(i), 2, 2, DemoMapInfo::kHeight - 200);
    if (GroundTypeAt(x / 48, y / 48) != kGrass || (y > 520 && y < 720) || (x > 700 && x < 1600 && y < 620)) continue;
    place(kTree, x, y);
  }
  const int fires[][2] = {{820, 880}, {1240, 600}, {600, 420}};
  for (std::size_t i = 0; i < std::size(fires); ++i) place(kFire, fires[i][0], fires[i][1], static_cast<std::uint8_t>(i));
  const int rocks[][2] = {{880, 960}, {960, 900}, {300, 760}, {1700, 1000}, {1800, 300}};
  for (const auto& r : rocks) place(kRock, r[0], r[1]);
  for (int x = 500; x <= 1700; x += 300) place(kLamp, x, 590);
  return objects;
}

// A light picture: levels rising toward its centre (drawn into the light map by maximum).
Bytes LightPicture(int width, int height, int peak) {
  Pixels p(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double dx = (x - width / 2.0) / (width / 2.0), dy = (y - height / 2.0) / (height / 2.0);
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d < 1.0) p[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint16_t>(peak * (1.0 - d * d));
    }
  return EncodeRawPic(width, height, p);
}

Bytes EntryOf(const std::vector<MapObjectSpec>& objects, int (*groundAt)(int, int) = GroundTypeAt);

// The ranch: fences along the north and south of the paddock (a gate in the north one), trees
// beyond them, a few rocks by the track.
std::vector<MapObjectSpec> RanchPlacements() {
  std::vector<MapObjectSpec> objects;
  auto place = [&](const ObjectArt& art, int footX, int footY) {
    objects.push_back({std::string(art.name) + ".bmp", footX - art.width / 2, footY - art.height, 0, 0});
  };
  for (int x = 400; x <= 1600; x += kFence.width) {
    if (x < 900 || x > 1100) place(kFence, x, 260);
    place(kFence, x, 1160);
  }
  for (int i = 0; i < 16; ++i) {
    const int x = 60 + Noise(static_cast<std::uint32_t>(i), 3, 3, DemoMapInfo::kWidth - 120);
    const int y = 120 + Noise(static_cast<std::uint32_t>(i), 4, 4, DemoMapInfo::kHeight - 160);
    if (y > 200 && y < 1240 && x > 300 && x < 1700) continue;  // not in the paddock
    place(kTree, x, y);
  }
  const int rocks[][2] = {{520, 520}, {1480, 900}, {700, 980}};
  for (const auto& r : rocks) place(kRock, r[0], r[1]);
  return objects;
}

}  // namespace

Bytes DemoMap_Entry() { return EntryOf(Placements()); }

Bytes DemoMap_RanchEntry() { return EntryOf(RanchPlacements(), RanchGroundAt); }

Bytes DemoMap_FlooredEntry() {
  // The floor first, so that every other object stands on it.
  std::vector<MapObjectSpec> objects;
  for (int y = 0; y < DemoMapInfo::kHeight; y += kFloor.height)
    for (int x = 0; x < DemoMapInfo::kWidth; x += kFloor.width) objects.push_back({"floor.bmp", x, y, 0, 0});
  for (MapObjectSpec& o : Placements()) objects.push_back(std::move(o));
  return EntryOf(objects);
}

Bytes DemoMap_KitchenEntry(int stoveFootX, int stoveFootY) {
  // Indoors no ground is drawn: the plank floor with the brick wall along its back, the stove and
  // two lanterns over it.
  constexpr int left = 760, top = 500;
  return EntryOf({{"floor.bmp", left, top, 0, 0},
                  {"kwall.bmp", left, top - kWall.height + 20, 0, 0},
                  {"lduv113.bmp", stoveFootX - kStove.width / 2, stoveFootY - kStove.height, 0, 0},
                  {"lamp.bmp", left + 90, top + 24, 0, 0},
                  {"lamp.bmp", left + kFloor.width - 114, top + 24, 0, 0}});
}

Bytes DemoMap_EntryWith(const std::vector<std::pair<std::string, std::pair<int, int>>>& objects) {
  std::vector<MapObjectSpec> specs;
  for (const auto& [name, at] : objects) specs.push_back({name, at.first, at.second, 0, 0});
  return EntryOf(specs);
}

namespace {
Bytes EntryOf(const std::vector<MapObjectSpec>& objects, int (*groundAt)(int, int)) {
  constexpr int C = DemoMapInfo::kSquaresAcross + 1, R = DemoMapInfo::kSquaresDown + 1;  // width div 48 + 1
  ByteWriter w;
  w.Zeros(31);
  w.I32(4);
  w.Zeros(101);
  w.I32(DemoMapInfo::kWidth);
  w.I32(DemoMapInfo::kHeight);
  w.I32(400);
  w.I32(1);
  w.I32(0);
  w.Zeros(780);
  for (int r = 0; r < R; ++r) {
    for (int c = 0; c < C; ++c) {
      w.U8(static_cast<std::uint8_t>(Noise(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(r), 5, 4)));
      w.U8(static_cast<std::uint8_t>(groundAt(c, r)));
    }
  }
  const int c4 = DemoMapInfo::kWidth / 192 + 1, r4 = DemoMapInfo::kHeight / 192 + 1;
  w.Zeros(static_cast<std::size_t>(c4 * r4 * 2));
  w.U32(static_cast<std::uint32_t>(objects.size()));
  for (const MapObjectSpec& o : objects) {
    const std::string name = o.name.substr(0, 30);
    w.U8(static_cast<std::uint8_t>(name.size()));
    w.Append(name);
    w.Zeros(30 - name.size());
    w.I32(o.x);
    w.I32(o.y);
    w.U16(0);
    w.U8(o.frame);
    w.U8(o.variant);
  }
  return w.Take();
}
}  // namespace

int DemoMap_ObjectCount() { return static_cast<int>(Placements().size()); }

namespace {
std::vector<std::pair<std::string, Bytes>> MakeDemoMap_Files() {
  std::vector<std::pair<std::string, Bytes>> files;

  MrgWriter ground;
  char name[32];
  for (int t : {kGrass, kDirt}) {
    for (int i = 0; i < 80; ++i) {
      std::snprintf(name, sizeof name, "grd%02d%d%d", t, i % 10, i / 10);
      ground.Add(name, GroundTile(t, i), kMrgRaw);
    }
  }
  for (int f = 0; f < 3; ++f) {
    for (int i = 0; i < 80; ++i) {
      std::snprintf(name, sizeof name, "water0%d%d%d", f, i % 10, i / 10);
      ground.Add(name, WaterTile(f, i), kMrgRaw);
    }
  }
  ground.Add("mask1", BlendMask(), kMrgRaw);
  ground.Add("coast", CoastAnimation(), kMrgAnimation);
  files.emplace_back("grd/demo_ground.mrg", ground.SortByName().Build());

  std::vector<std::string> catalogue = {CatalogueLine(kHouse),       CatalogueLine(kTree),     CatalogueLine(kFire),
                                         CatalogueLine(kRock),        CatalogueLine(kLamp),     CatalogueLine(kLadderDown),
                                         CatalogueLine(kLadderUp),    CatalogueLine(kStove),    CatalogueLine(kFloor),
                                         CatalogueLine(kWall),        CatalogueLine(kFence),    CatalogueLine(kFields[0]),
                                         CatalogueLine(kFields[1]),   CatalogueLine(kFields[2]), CatalogueLine(kFields[3]),
                                         CatalogueLine(kSignpost),    CatalogueLine(kNoticeBoard), CatalogueLine(kCityGate),
                                         CatalogueLine(kCityWall),    CatalogueLine(kPalace)};
  // The work sites of the other interior trades.
  for (std::string& line : DemoInteriorArt_CatalogueLines()) catalogue.push_back(std::move(line));
  // The festival maps' work spots, drawn in their own archive.
  for (std::string& line : DemoFestival_CatalogueLines()) catalogue.push_back(std::move(line));
  // The war map's fires, smoke and the structures camouflaged units hide behind.
  for (std::string& line : DemoWarArt_CatalogueLines()) catalogue.push_back(std::move(line));
  files.emplace_back("upobj/upobj0.dat", BuildUpObjCatalogue(catalogue));
  files.emplace_back("upobj/grdupobj0.col",
                     BuildColFile(2, {CutOf(kHouse), CutOf(kTree), CutOf(kFire), CutOf(kRock), CutOf(kLamp), CutOf(kStove),
                                        CutOf(kWall), CutOf(kFence), CutOf(kSignpost), CutOf(kNoticeBoard),
                                        CutOf(kCityGate), CutOf(kCityWall), CutOf(kPalace)}));
  MrgWriter objects;
  objects.Add("house", EncodeRawPic(kHouse.width, kHouse.height, HousePixels()), kMrgRaw);
  objects.Add("tree", EncodeRawPic(kTree.width, kTree.height, TreePixels()), kMrgRaw);
  objects.Add("rock", EncodeRawPic(kRock.width, kRock.height, RockPixels()), kMrgRaw);
  objects.Add("lamp", EncodeRawPic(kLamp.width, kLamp.height, LampPixels()), kMrgRaw);
  objects.Add("lduv113", EncodeRawPic(kStove.width, kStove.height, StovePixels()), kMrgRaw);
  objects.Add("floor", EncodeRawPic(kFloor.width, kFloor.height, FloorPixels()), kMrgRaw);
  objects.Add("kwall", EncodeRawPic(kWall.width, kWall.height, WallPixels()), kMrgRaw);
  objects.Add("fence", EncodeRawPic(kFence.width, kFence.height, FencePixels()), kMrgRaw);
  for (int stage = 0; stage < 4; ++stage)
    objects.Add(kFields[stage].name, EncodeRawPic(64, 40, FieldPixels(stage)), kMrgRaw);
  objects.Add(kSignpost.name, EncodeRawPic(kSignpost.width, kSignpost.height, SignpostPixels()), kMrgRaw);
  objects.Add(kNoticeBoard.name, EncodeRawPic(kNoticeBoard.width, kNoticeBoard.height, NoticeBoardPixels()), kMrgRaw);
  for (const ObjectArt* ladder : {&kLadderDown, &kLadderUp})
    objects.Add(ladder->name, EncodeRawPic(ladder->width, ladder->height, LadderPixels(*ladder)), kMrgRaw);
  objects.Add("fire", FireAnimation(), kMrgAnimation);
  // The city's structures with the pictures of their other states.
  objects.Add(kCityGate.name, EncodeRawPic(96, 112, CityPixels(1, false)), kMrgRaw);
  objects.Add("xc007", EncodeRawPic(96, 112, CityPixels(2, false)), kMrgRaw);
  objects.Add("xd007", EncodeRawPic(96, 112, CityPixels(3, false)), kMrgRaw);
  objects.Add(kCityWall.name, EncodeRawPic(96, 112, CityPixels(0, true)), kMrgRaw);
  objects.Add("xd006", EncodeRawPic(96, 112, CityPixels(3, true)), kMrgRaw);
  objects.Add(kPalace.name, EncodeRawPic(kPalace.width, kPalace.height, PalacePixels()), kMrgRaw);
  files.emplace_back("upobj/demo_obj.mrg", objects.SortByName().Build());
  files.push_back(DemoInteriorArt_Archive());
  files.push_back(DemoWarArt_Archive());

  // The light spots of the fires (kinds 1 and 5 of the light handle).
  files.emplace_back("pic/light.mrg", MrgWriter()
                                          .Add("LtA168_01", LightPicture(258, 200, 110), kMrgRaw)
                                          .Add("LtB300_01", LightPicture(390, 282, 96), kMrgRaw)
                                          .SortByName()
                                          .Build());

  char entry[16];
  std::snprintf(entry, sizeof entry, "%.5d", DemoMapInfo::kMapNumber);
  files.emplace_back("Map/demo.mrg", MrgWriter().Add(entry, DemoMap_Entry()).Build());
  return files;
}
}  // namespace

// Made once for the run: every install and test that asks gets a copy of the same files.
const std::vector<std::pair<std::string, Bytes>>& DemoMap_Files() {
  static const std::vector<std::pair<std::string, Bytes>> made = MakeDemoMap_Files();
  return made;
}

}  // namespace qel::test
