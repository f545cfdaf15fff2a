/*
 * Draws small pictures by formula and packs them into one archive, with a matching list of
 * catalogue lines. Each picture starts as a 5-6-5 buffer filled with the see-through key;
 * ellipses, sines and a coordinate hash then decide which pixels are painted and in what shade.
 * Nothing is random or kept between calls, so a picture comes out the same on each run. The two
 * public functions name the same entries separately, so names, kinds and frame counts have to be
 * changed in both.
 */
#include "support/demo_war_art.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/rect.h"
#include "media/mrg_file.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"
#include "support/quad_writer.h"

namespace qel::test {

namespace {

using WarArtPixels = std::vector<std::uint16_t>;
constexpr std::uint16_t kWarArtKey = 31;

// Clamps each channel to 0..255 and packs it as 5-6-5. A colour that would land on the key, such
// as (0, 0, 255) = 31, gets the lowest green bit and becomes 63, so a painted pixel never turns
// see-through.
std::uint16_t WarArtRgb(int r, int g, int b) {
  auto c = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  const auto p = static_cast<std::uint16_t>((c(r) >> 3) << 11 | (c(g) >> 2) << 5 | (c(b) >> 3));
  return p == kWarArtKey ? static_cast<std::uint16_t>(kWarArtKey + 32) : p;
}

// Mixes three numbers with wrapping unsigned arithmetic. Callers divide x and y first, so
// neighbouring pixels share a value and form small blocks of one shade.
std::uint32_t WarArtHash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  return h ^ (h >> 13);
}

// The burnt ground: a charred patch whose embers glow in turn.
constexpr int kGroundW = 90, kGroundH = 70;
Bytes GroundAnimation() {
  std::vector<AnmFrameSpec> frames;
  for (int f = 0; f < kDemoFireGroundFrames; ++f) {
    WarArtPixels p(kGroundW * kGroundH, kWarArtKey);
    for (int y = 0; y < kGroundH; ++y)
      for (int x = 0; x < kGroundW; ++x) {
        const double dx = (x - 45.0) / 44.0, dy = (y - 40.0) / 26.0;
        const double d = dx * dx + dy * dy;
        if (d >= 1.0) continue;
        const std::uint32_t h = WarArtHash(static_cast<std::uint32_t>(x / 3), static_cast<std::uint32_t>(y / 3), 7);
        int shade = 40 + static_cast<int>(h % 30) - static_cast<int>(d * 20);
        std::uint16_t c = WarArtRgb(shade, shade - 10, shade - 16);
        // The hash leaves out the frame, so a block keeps its shade and glows in one frame only:
        // remainder 4 glows when f is 2. Odd remainders never glow, and from f = 6 on no block
        // would.
        if (h % 11 == static_cast<std::uint32_t>(f) * 2 && d < 0.7) c = WarArtRgb(250, 120 + static_cast<int>(h % 80), 30);
        p[static_cast<std::size_t>(y * kGroundW + x)] = c;
      }
    frames.push_back({{Rect(0, 0, kGroundW, kGroundH)}, std::move(p)});
  }
  return EncodeAnmPic(kGroundW, kGroundH, 1, kDemoFireGroundFrames, kWarArtKey, frames);
}

// A smoke column rising from its foot (the fire stands 8 pixels under the picture's bottom
// centre): puffs that widen as they rise and drift with the frame; `lean` bends the column.
constexpr int kSmokeW = 340, kSmokeH = 480;
Bytes SmokeAnimation(double lean, int grey) {
  std::vector<AnmFrameSpec> frames;
  for (int f = 0; f < kDemoSmokeFrames; ++f) {
    WarArtPixels p(kSmokeW * kSmokeH, kWarArtKey);
    for (int y = 0; y < kSmokeH; ++y) {
      const double rise = (kSmokeH - y) / static_cast<double>(kSmokeH);  // 0 at the foot, 1 at the top
      const double centre = 170 + lean * rise * rise * 120 + 10 * std::sin(y / 37.0 + f * 1.6);
      // Half the width grows from about 12 at the foot to 122 at the top. With a lean of 0.4 the
      // top also shifts 48 pixels right, so the column can pass the picture's edge; the loop over
      // x cuts it there.
      const double half = 12 + rise * 110;
      for (int x = 0; x < kSmokeW; ++x) {
        const double dx = (x - centre) / half;
        // Ranges from 0.1 to 1 and is compared with dx squared, which makes the outline billow.
        // Adding 20 rows per frame moves the pattern upward.
        const double puff = 0.55 + 0.45 * std::sin((y + f * 20) / 23.0) * std::cos(x / 17.0 + rise * 3);
        if (dx * dx > puff) continue;
        // Thinner toward the top: a checkered thinning lets the ground show through.
        if (rise > 0.55 && (x + y) % 2 == 0) continue;
        // Works on 2 x 2 blocks on top of the single-pixel checker, so about a quarter of the
        // pixels stay in the top fifth.
        if (rise > 0.8 && (x / 2 + y / 2) % 2 == 0) continue;
        const int v = grey + static_cast<int>(WarArtHash(static_cast<std::uint32_t>(x / 4), static_cast<std::uint32_t>(y / 4),
                                                   static_cast<std::uint32_t>(f)) % 24) -
                      static_cast<int>(std::fabs(dx) * 30);
        p[static_cast<std::size_t>(y * kSmokeW + x)] = WarArtRgb(v, v, v + 6);
      }
    }
    frames.push_back({{Rect(0, 0, kSmokeW, kSmokeH)}, std::move(p)});
  }
  return EncodeAnmPic(kSmokeW, kSmokeH, 1, kDemoSmokeFrames, kWarArtKey, frames);
}

// A structure a camouflaged unit hides behind: brush (st) or a heap of stones (su), one per look.
constexpr int kStructureW = 48, kStructureH = 72;
WarArtPixels WarArtStructurePixels(bool brush, int look) {
  WarArtPixels p(kStructureW * kStructureH, kWarArtKey);
  for (int y = 0; y < kStructureH; ++y)
    for (int x = 0; x < kStructureW; ++x) {
      // Both shapes end on the bottom row, 71: brush covers rows 17 to 71, stones 41 to 71. The
      // look changes only the grain, not this outline.
      const double dx = (x - 23.5) / 23.0, dy = (y - (brush ? 44.0 : 56.0)) / (brush ? 28.0 : 16.0);
      if (dx * dx + dy * dy >= 1.0) continue;
      const std::uint32_t h = WarArtHash(static_cast<std::uint32_t>(x / 2), static_cast<std::uint32_t>(y / 2),
                                   static_cast<std::uint32_t>(look));
      const int v = static_cast<int>(h % 40);
      p[static_cast<std::size_t>(y * kStructureW + x)] = brush ? WarArtRgb(40 + v, 90 + v, 30 + v / 2) : WarArtRgb(110 + v, 104 + v, 96 + v);
    }
  return p;
}

// The militia's herb furnace: a bronze cauldron on three legs with a glowing mouth.
constexpr int kFurnaceW = 48, kFurnaceH = 60;
WarArtPixels WarArtFurnacePixels() {
  WarArtPixels p(kFurnaceW * kFurnaceH, kWarArtKey);
  for (int y = 0; y < kFurnaceH; ++y)
    for (int x = 0; x < kFurnaceW; ++x) {
      std::uint16_t& c = p[static_cast<std::size_t>(y * kFurnaceW + x)];
      const double dx = (x - 23.5) / 21.0, dy = (y - 30.0) / 20.0;
      if (dx * dx + dy * dy < 1.0) c = (y / 6) % 2 ? WarArtRgb(150, 110, 50) : WarArtRgb(180, 140, 70);
      // Painted after the body so that it covers the bronze; the legs below likewise overwrite the
      // body's last rows.
      if (y >= 10 && y < 16 && x >= 12 && x < 36) c = WarArtRgb(250, 150 + (x % 5) * 15, 40);  // the mouth
      if (y >= 48 && (x == 10 || x == 11 || x == 23 || x == 24 || x == 36 || x == 37)) c = WarArtRgb(90, 70, 40);
    }
  return p;
}

std::string WarArtLine(const std::string& name, const char* kind, int frames) {
  return name + " " + name + ".bmp 1 " + kind + " " + std::to_string(frames);
}

// Numbers 1 to 16 give st001 to st016, and 17 to 27 give su001 to su011. The archive picks brush
// or stones by the same limit of 16.
std::string WarArtStructureName(int k) {
  char name[8];
  std::snprintf(name, sizeof name, k <= 16 ? "st%03d" : "su%03d", k <= 16 ? k : k - 16);
  return name;
}

}  // namespace

std::vector<std::string> DemoWarArt_CatalogueLines() {
  std::vector<std::string> lines = {WarArtLine("gd001", "UPOBJ_ANM", kDemoFireGroundFrames),
                                    WarArtLine("gc001", "UPOBJ_ANM", kDemoSmokeFrames),
                                    WarArtLine("gc002", "UPOBJ_ANM", kDemoSmokeFrames)};
  for (int k = 1; k <= 27; ++k) lines.push_back(WarArtLine(WarArtStructureName(k), "UPOBJ_SINGLE", 0));
  lines.push_back(WarArtLine("pck081", "UPOBJ_SINGLE", 0));
  return lines;
}

// Entries are added by subject, not by name, hence the sort before building. The kind passed with
// each entry must fit its encoder: animation for the framed pictures, raw for the single ones.
std::pair<std::string, Bytes> DemoWarArt_Archive() {
  MrgWriter w;
  w.Add("gd001", GroundAnimation(), kMrgAnimation);
  w.Add("gc001", SmokeAnimation(0.4, 150), kMrgAnimation);
  w.Add("gc002", SmokeAnimation(-0.3, 110), kMrgAnimation);
  for (int k = 1; k <= 27; ++k)
    w.Add(WarArtStructureName(k), EncodeRawPic(kStructureW, kStructureH, WarArtStructurePixels(k <= 16, k)), kMrgRaw);
  w.Add("pck081", EncodeRawPic(kFurnaceW, kFurnaceH, WarArtFurnacePixels()), kMrgRaw);
  return {"upobj/war_obj.mrg", w.SortByName().Build()};
}

}  // namespace qel::test
