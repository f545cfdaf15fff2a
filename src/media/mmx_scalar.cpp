/*
 * Plain one-pixel-at-a-time forms of the drawing routines, with the channel arithmetic taken from
 * the Px_ functions. The rectangle routines hand ForGroups a skip test and a pixel function, and
 * it walks source and target together, top to bottom and left to right. The fill and the two
 * lighting passes loop over 800-pixel rows themselves. Nothing is kept between calls, and no
 * bounds are checked beyond an empty rectangle, so clipping must be done beforehand.
 */
#include "media/mmx_scalar.h"

#include <algorithm>

#include "media/mmx.h"

namespace qel::mmx_scalar {
namespace {

// Walks a rectangle row by row in groups of four. For each group, skip(s, n) tells whether a
// full group is left out; pixel(s, t, lane, row) writes one pixel. The last group of a row is
// never skipped and writes only the pixels inside the rectangle.
template <typename Skip, typename Pixel>
void ForGroups(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
               int dstPitch, Skip skip, Pixel pixel) {
  const int w = r.Width(), h = r.Height();
  if (w <= 0 || h <= 0) return;
  // Rounded up so a partial group is still visited: width 5 gives 2 groups, the second with n = 1.
  const int groups = (w + 3) / 4;
  for (int j = 0; j < h; ++j) {
    const std::uint16_t* s = Mmx_Row(src, srcPitch, r.Top + j) + r.Left;
    std::uint16_t* t = Mmx_Row(dst, dstPitch, dy + j) + dx;
    for (int g = 0; g < groups; ++g) {
      const int first = g * 4;
      const bool last = g == groups - 1;
      // The skip test reads four pixels, but the last group may have fewer, so testing last first
      // keeps the read inside the rectangle.
      if (!last && skip(s + first)) continue;
      const int n = std::min(4, w - first);
      for (int lane = 0; lane < n; ++lane) pixel(s[first + lane], t[first + lane], first + lane, j, dx + first + lane);
    }
  }
}

// The returned test captures the key by value, so it stays valid after this function returns.
auto AllKey(std::uint16_t key) {
  return [key](const std::uint16_t* s) { return s[0] == key && s[1] == key && s[2] == key && s[3] == key; };
}
auto Never() {
  return [](const std::uint16_t*) { return false; };
}
// The checkerboard lanes: written when column + phase + row is even.
bool CheckerLane(int column, int row, int phase) { return ((column + phase + row) & 1) == 0; }

}  // namespace

void BlitKey(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
             int dstPitch, std::uint16_t key) {
  ForGroups(src, dst, r, dx, dy, srcPitch, dstPitch, AllKey(key), [key](std::uint16_t s, std::uint16_t& t, int, int, int) {
    if (s != key) t = s;
  });
}

void BlitKey555(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                int dstPitch, std::uint16_t key) {
  // The comparison is made after conversion, which drops the lowest green bit. With key 0xF81F, a
  // pixel 0xF83F also becomes 0x7C1F and stays transparent, unless the caller's key differs.
  const std::uint16_t key555 = Px_To555(key);
  ForGroups(src, dst, r, dx, dy, srcPitch, dstPitch, AllKey(key), [key555](std::uint16_t s, std::uint16_t& t, int, int, int) {
    if (Px_To555(s) != key555) t = Px_To555(s);
  });
}

void BlitAdd(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
             int dstPitch, std::uint16_t key) {
  ForGroups(src, dst, r, dx, dy, srcPitch, dstPitch, AllKey(key), [key](std::uint16_t s, std::uint16_t& t, int, int, int) {
    if (s != key) t = Px_AddSat(s, t);
  });
}

void BlitTint(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
              int dstPitch, std::uint16_t tint, std::uint16_t key) {
  ForGroups(src, dst, r, dx, dy, srcPitch, dstPitch, AllKey(key),
            [key, tint](std::uint16_t s, std::uint16_t& t, int, int, int) {
              // The old target pixel is not read: the result is source plus tint, each channel
              // capped at its maximum.
              if (s != key) t = Px_AddSat(s, tint);
            });
}

void BlitChecker(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                 int dstPitch, int phase, std::uint16_t key) {
  ForGroups(src, dst, r, dx, dy, srcPitch, dstPitch, AllKey(key),
            [key, phase](std::uint16_t s, std::uint16_t& t, int col, int row, int) {
              // Columns and rows count from the rectangle's corner. With phase (dx + dy) mod 2 the
              // written pixels are those whose target x + y is even, so the pattern stays fixed to
              // the target when the picture moves.
              if (CheckerLane(col, row, phase) && s != key) t = s;
            });
}

void BlitCheckerTint(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy,
                     int srcPitch, int dstPitch, int phase, std::uint16_t tint, std::uint16_t key) {
  ForGroups(src, dst, r, dx, dy, srcPitch, dstPitch, AllKey(key),
            [key, phase, tint](std::uint16_t s, std::uint16_t& t, int col, int row, int) {
              if (CheckerLane(col, row, phase) && s != key) t = Px_AddSat(s, tint);
            });
}

void BlitMax(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
             int dstPitch) {
  ForGroups(src, dst, r, dx, dy, srcPitch, dstPitch, Never(), [](std::uint16_t s, std::uint16_t& t, int, int, int) {
    // The signed casts decide the order: 0x8000 and above count as negative and lose to 0.
    t = static_cast<std::uint16_t>(std::max(static_cast<std::int16_t>(s), static_cast<std::int16_t>(t)));
  });
}

void BlitScreenGlow(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                    int dstPitch, std::uint16_t* light, int shift, std::uint16_t cap, std::uint16_t key) {
  ForGroups(src, dst, r, dx, dy, srcPitch, dstPitch, AllKey(key),
            [&](std::uint16_t s, std::uint16_t& t, int, int row, int x) {
              // A key pixel in a group that is not skipped acts as black: the target keeps its
              // colour and add is 0, yet the light value is still lowered to cap if it was above
              // it.
              const std::uint16_t v = s == key ? 0 : s;
              t = Px_Screen(v, t);
              // The three channel fields are summed unscaled, so green weighs up to 63 against 31.
              // White gives 125; with shift 2 that adds 31, and a light of 40 under cap 60 ends at
              // 60.
              const int add = ((v >> 11) + ((v >> 5) & 63) + (v & 31)) >> shift;
              std::uint16_t& l = Mmx_Row(light, dstPitch, dy + row)[x];
              l = static_cast<std::uint16_t>(std::min<int>(cap, l + add));
            });
}

void FillScreenRows(std::uint16_t* buffer, std::uint16_t colour, int rows) {
  // Rows are taken as adjacent, with no pitch; zero or negative rows write nothing.
  for (long i = 0; i < static_cast<long>(rows) * kMmxScreenWidth; ++i) buffer[i] = colour;
}

void LightPass565(const std::uint16_t* work, std::uint16_t* target, const std::uint16_t* light,
                  int targetPitch, int rows, std::uint16_t ambient) {
  for (int y = 0; y < rows; ++y) {
    std::uint16_t* t = Mmx_Row(target, targetPitch, y);
    for (int x = 0; x < kMmxScreenWidth; ++x) {
      // One index serves work and light, which are packed 800 pixels a row, while the target row
      // comes from its own byte pitch.
      const long i = static_cast<long>(y) * kMmxScreenWidth + x;
      t[x] = Px_Light565(work[i], light[i], ambient);
    }
  }
}

void LightPass555(const std::uint16_t* work, std::uint16_t* target, const std::uint16_t* light,
                  int targetPitch, int rows, std::uint16_t ambient) {
  for (int y = 0; y < rows; ++y) {
    std::uint16_t* t = Mmx_Row(target, targetPitch, y);
    for (int x = 0; x < kMmxScreenWidth; ++x) {
      const long i = static_cast<long>(y) * kMmxScreenWidth + x;
      // Work and ambient are still 5-6-5 here; only the result is 5-5-5. Green 40 at level 64
      // gives 40 * 64 >> 7 = 20, and ambient green is halved to match.
      t[x] = Px_Light555(work[i], light[i], ambient);
    }
  }
}

}  // namespace qel::mmx_scalar
