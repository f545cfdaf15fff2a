#include "media/mmx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/key_runs.h"
#include "media/mmx_scalar.h"
#include "support/fixture_values.h"

// GCC says that AddressSanitizer is on with a macro, Clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define QEL_MMX_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_MMX_TEST_ASAN 1
#endif
#endif

namespace qel {
namespace {

using test::kKey;

// A buffer of w x h pixels with a pitch of (w + 3) pixels, sprite-like with runs of 1 to 40 pixels,
// so that groups of every kind occur (all key, all visible, mixed) at every width.
struct Buf {
  Buf(int w, int h, std::mt19937& rng) : w(w), h(h), pitch((w + 3) * 2), px(static_cast<std::size_t>(w + 3) * h) {
    Mmx_FillSpriteLike(px.data(), px.size(), kKey, static_cast<std::uint32_t>(rng()), 1, 40);
  }
  int w, h, pitch;
  std::vector<std::uint16_t> px;
};

using RectOp = std::function<void(const std::uint16_t*, std::uint16_t*, const TRect&, int, int, int, int,
                                  std::uint16_t*)>;

struct RoutinePair {
  const char* name;
  RectOp fast;
  RectOp reference;
};

std::vector<RoutinePair> Routines() {
  using namespace std::placeholders;
  std::vector<RoutinePair> r;
  r.push_back({"BlitKey",
               [](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { Mmx_BlitKey(s, d, rc, x, y, sp, dp, kKey); },
               [](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { mmx_scalar::BlitKey(s, d, rc, x, y, sp, dp, kKey); }});
  // The span copy of a picture whose visible spans are known (found over the source's whole pitch,
  // however short they are).
  r.push_back({"BlitRuns",
               [](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) {
                 Pic_KeyRuns runs;
                 runs.Build(s, sp / 2, rc.Bottom, sp / 2, kKey, 0);
                 if (!runs.Usable()) throw std::logic_error("spans not kept");
                 Mmx_BlitRuns(s, d, rc, x, y, sp, dp, runs);
               },
               [](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { mmx_scalar::BlitKey(s, d, rc, x, y, sp, dp, kKey); }});
  r.push_back({"BlitKey555",
               [](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { Mmx_BlitKey555(s, d, rc, x, y, sp, dp, kKey); },
               [](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { mmx_scalar::BlitKey555(s, d, rc, x, y, sp, dp, kKey); }});
  r.push_back({"BlitAdd",
               [](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { Mmx_BlitAdd(s, d, rc, x, y, sp, dp, kKey); },
               [](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { mmx_scalar::BlitAdd(s, d, rc, x, y, sp, dp, kKey); }});
  r.push_back({"BlitTint",
               [](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { Mmx_BlitTint(s, d, rc, x, y, sp, dp, 0x2945, kKey); },
               [](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { mmx_scalar::BlitTint(s, d, rc, x, y, sp, dp, 0x2945, kKey); }});
  for (int phase = 0; phase < 4; ++phase) {
    r.push_back({"BlitChecker",
                 [phase](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { Mmx_BlitChecker(s, d, rc, x, y, sp, dp, phase, kKey); },
                 [phase](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { mmx_scalar::BlitChecker(s, d, rc, x, y, sp, dp, phase, kKey); }});
    r.push_back({"BlitCheckerTint",
                 [phase](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { Mmx_BlitCheckerTint(s, d, rc, x, y, sp, dp, phase, 0x0841, 0); },
                 [phase](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { mmx_scalar::BlitCheckerTint(s, d, rc, x, y, sp, dp, phase, 0x0841, 0); }});
  }
  r.push_back({"BlitMax",
               [](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { Mmx_BlitMax(s, d, rc, x, y, sp, dp); },
               [](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto) { mmx_scalar::BlitMax(s, d, rc, x, y, sp, dp); }});
  for (int shift : {0, 1, 3}) {
    r.push_back({"BlitScreenGlow",
                 [shift](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto l) { Mmx_BlitScreenGlow(s, d, rc, x, y, sp, dp, l, shift, 80, kKey); },
                 [shift](auto s, auto d, auto& rc, int x, int y, int sp, int dp, auto l) { mmx_scalar::BlitScreenGlow(s, d, rc, x, y, sp, dp, l, shift, 80, kKey); }});
  }
  return r;
}

// Every instruction-set form the processor has, each in turn; the best one is restored after.
struct EachLevel {
  std::vector<MmxLevel> levels;
  EachLevel() {
    for (MmxLevel l : {MmxLevel::Plain, MmxLevel::Sse2, MmxLevel::Avx2, MmxLevel::Avx512})
      if (l <= Mmx_BestLevel()) levels.push_back(l);
  }
  ~EachLevel() { Mmx_SetLevel(Mmx_BestLevel()); }
};

// The content the routines are timed and checked on: the same for one seed, about a third key,
// and key runs as long as asked (a few that follow each other merge).
TEST(Mmx, SpriteLikePixels) {
  std::vector<std::uint16_t> a(20000), b(20000);
  Mmx_FillSpriteLike(a.data(), a.size(), kKey, 5, 1, 40);
  Mmx_FillSpriteLike(b.data(), b.size(), kKey, 5, 1, 40);
  EXPECT_EQ(a, b);
  const auto keys = std::count(a.begin(), a.end(), kKey);
  EXPECT_GT(keys, 4000);
  EXPECT_LT(keys, 10000);
  std::size_t longestKeyRun = 0, run = 0;
  for (std::uint16_t p : a) {
    run = p == kKey ? run + 1 : 0;
    longestKeyRun = std::max(longestKeyRun, run);
  }
  EXPECT_LE(longestKeyRun, 6u * 40u);
  EXPECT_GE(longestKeyRun, 20u);
}

// A picture's visible spans, row by row; short spans on average (a checkerboard) keep none.
TEST(Mmx, SpansOfAKeyedPicture) {
  const std::uint16_t k = kKey, v = 0x1234;
  const std::vector<std::uint16_t> px = {k, v, v, v, v, k, v, v, v, v, v, 0,  // 0 is an unused pitch pixel
                                         k, k, k, k, k, k, k, k, k, k, k, 0,  //
                                         v, v, v, v, v, v, v, v, v, v, v, 0};
  Pic_KeyRuns runs;
  runs.Build(px.data(), 11, 3, 12, k);
  ASSERT_TRUE(runs.Describes(11, 3, k));
  EXPECT_FALSE(runs.Describes(11, 3, 0));
  ASSERT_EQ(runs.RowEnd(0) - runs.RowBegin(0), 2);
  EXPECT_EQ(runs.RowBegin(0)[0].x, 1);
  EXPECT_EQ(runs.RowBegin(0)[0].n, 4);
  EXPECT_EQ(runs.RowBegin(0)[1].x, 6);
  EXPECT_EQ(runs.RowBegin(0)[1].n, 5);
  EXPECT_EQ(runs.RowEnd(1) - runs.RowBegin(1), 0);
  ASSERT_EQ(runs.RowEnd(2) - runs.RowBegin(2), 1);
  EXPECT_EQ(runs.RowBegin(2)[0].n, 11);

  std::vector<std::uint16_t> checker(64);
  for (std::size_t i = 0; i < checker.size(); ++i) checker[i] = (i + i / 8) % 2 ? v : k;
  runs.Build(checker.data(), 8, 8, 8, k);
  EXPECT_FALSE(runs.Usable());
}

TEST(Mmx, TheBestFormsAreInUseFromTheStart) { EXPECT_EQ(Mmx_Level(), Mmx_BestLevel()); }

// The start-up measurement may pick a different form for each routine; whatever it picks gives
// the plain forms' pixels, stays in use after a level was forced, and is named.
TEST(Mmx, TheMeasuredChoiceGivesThePlainPixels) {
  Mmx_ChooseFastest();
  const std::string chosen = Mmx_FormsInUse();
  EXPECT_FALSE(chosen.empty());
  Mmx_SetLevel(MmxLevel::Plain);
  Mmx_UseChosen();
  EXPECT_EQ(Mmx_FormsInUse(), chosen);
  std::mt19937 rng(77);
  for (const RoutinePair& r : Routines())
    for (int w : {1, 7, 8, 15, 16, 17, 31, 33, 47, 64, 97, 130}) {
      Buf src(w + 3, 3, rng), dst(w + 11, 4, rng), light(w + 11, 4, rng);
      for (auto& l : light.px) l %= 200;
      const TRect rc{w % 3, 1, w % 3 + w, 3};
      Buf dst2 = dst, light2 = light;
      r.fast(src.px.data(), dst.px.data(), rc, w % 11, 1, src.pitch, dst.pitch, light.px.data());
      r.reference(src.px.data(), dst2.px.data(), rc, w % 11, 1, src.pitch, dst2.pitch, light2.px.data());
      ASSERT_EQ(dst.px, dst2.px) << r.name << " w=" << w << " forms " << chosen;
    }
  Mmx_SetLevel(Mmx_BestLevel());
}

// Every rectangle routine matches its plain form over many widths, offsets and positions,
// and writes nothing outside the rectangle (the target and light buffers are compared whole).
TEST(Mmx, RectangleRoutinesMatchTheirPlainForms) {
  std::mt19937 rng(1234);
  EachLevel each;
  for (MmxLevel level : each.levels)
  for (const RoutinePair& r : Routines()) {
    ASSERT_EQ(Mmx_SetLevel(level), level);
    for (int w = 0; w <= 140; w += w < 70 ? 1 : 7) {
      const int h = 1 + w % 3;
      Buf src(w + 5, h + 2, rng), dst(w + 9, h + 4, rng), light(w + 9, h + 4, rng);
      for (auto& l : light.px) l %= 200;
      const TRect rc{w % 5, 1, w % 5 + w, 1 + h};
      const int dx = (w * 7) % 9, dy = w % 4;
      Buf dst2 = dst, light2 = light;
      r.fast(src.px.data(), dst.px.data(), rc, dx, dy, src.pitch, dst.pitch, light.px.data());
      r.reference(src.px.data(), dst2.px.data(), rc, dx, dy, src.pitch, dst2.pitch, light2.px.data());
      ASSERT_EQ(dst.px, dst2.px) << r.name << " w=" << w << " level " << static_cast<int>(level);
      ASSERT_EQ(light.px, light2.px) << r.name << " w=" << w << " level " << static_cast<int>(level);
    }
  }
}

#if defined(QEL_MMX_TEST_ASAN)
// A keyed copy of the best form (the AVX-512 one checks its memory once a copy, not lane by lane)
// whose rectangle reaches a row past its source's block, or whose target rows reach past the
// target's, is stopped and reported by the address sanitizer.
TEST(MmxDeathTest, KeyedCopyPastItsBlocksIsReported) {
  for (bool pastTarget : {false, true}) {
    const auto copy = [&] {
      Mmx_SetLevel(Mmx_BestLevel());
      std::vector<std::uint16_t> src(16 * 12, 7), dst(16 * 12, 0);
      const TRect rc{0, 0, 16, pastTarget ? 12 : 13};
      Mmx_BlitKey(src.data(), dst.data(), rc, 0, pastTarget ? 1 : 0, 32, 32, kKey);
    };
    EXPECT_DEATH(copy(), "AddressSanitizer") << (pastTarget ? "past the target" : "past the source");
  }
}
#endif

TEST(Mmx, WholeScreenRoutinesMatchTheirPlainForms) {
  std::mt19937 rng(99);
  const int rows = 3;
  std::vector<std::uint16_t> work(800 * rows), light(800 * rows);
  for (auto& p : work) p = static_cast<std::uint16_t>(rng());
  for (std::size_t i = 0; i < light.size(); ++i) light[i] = static_cast<std::uint16_t>(i < 1200 ? i % 261 : rng());
  EachLevel each;
  for (MmxLevel level : each.levels)
  for (std::uint16_t ambient : {0, 0x0841, 0xFFFF, 0x7BEF}) {
    Mmx_SetLevel(level);
    std::vector<std::uint16_t> a(810 * rows, 1), b(810 * rows, 1);
    Mmx_LightPass565(work.data(), a.data(), light.data(), 1620, rows, ambient);
    mmx_scalar::LightPass565(work.data(), b.data(), light.data(), 1620, rows, ambient);
    ASSERT_EQ(a, b);
    Mmx_LightPass555(work.data(), a.data(), light.data(), 1620, rows, ambient);
    mmx_scalar::LightPass555(work.data(), b.data(), light.data(), 1620, rows, ambient);
    ASSERT_EQ(a, b);
  }
  // Fills short and whole-frame, from a start off every vector boundary, touch nothing beyond.
  for (MmxLevel level : each.levels) {
    Mmx_SetLevel(level);
    for (int rows : {1, 7, 600}) {
      for (int offset : {0, 1, 5}) {
        std::vector<std::uint16_t> a(800 * 601 + 16, 0x5555), b = a;
        Mmx_FillScreenRows(a.data() + offset, 0x1234, rows);
        mmx_scalar::FillScreenRows(b.data() + offset, 0x1234, rows);
        ASSERT_EQ(a, b) << rows << " " << offset;
      }
    }
  }
}

// One row of one routine on hand-worked pixels.
std::vector<std::uint16_t> Run1(const std::vector<std::uint16_t>& src, std::vector<std::uint16_t> dst,
                                const std::function<void(const std::uint16_t*, std::uint16_t*, const TRect&)>& f) {
  f(src.data(), dst.data(), TRect{0, 0, static_cast<std::int32_t>(src.size()), 1});
  return dst;
}

TEST(Mmx, HandWorkedPixels) {
  using V = std::vector<std::uint16_t>;
  auto key = [](const std::uint16_t* s, std::uint16_t* d, const TRect& r) { Mmx_BlitKey(s, d, r, 0, 0, 64, 64, kKey); };
  // Five pixels written, the three after them untouched; with w = 4 exactly four.
  EXPECT_EQ(Run1(V{1, 2, 3, 4, 5}, V{9, 9, 9, 9, 9, 9, 9, 9}, key), (V{1, 2, 3, 4, 5, 9, 9, 9}));
  EXPECT_EQ(Run1(V{1, 2, kKey, 4}, V{9, 9, 9, 9, 9}, key), (V{1, 2, 9, 4, 9}));

  auto add = [](const std::uint16_t* s, std::uint16_t* d, const TRect& r) { Mmx_BlitAdd(s, d, r, 0, 0, 64, 64, kKey); };
  EXPECT_EQ(Run1(V{0xF800, 0x0821}, V{0x0800, 0x0821}, add), (V{0xF800, 0x1042}));
  auto tint = [](const std::uint16_t* s, std::uint16_t* d, const TRect& r) { Mmx_BlitTint(s, d, r, 0, 0, 64, 64, 0x2945, kKey); };
  EXPECT_EQ(Run1(V{0x0000, 0xFFFF}, V{5, 5}, tint), (V{0x2945, 0xFFFF}));
  auto k555 = [](const std::uint16_t* s, std::uint16_t* d, const TRect& r) { Mmx_BlitKey555(s, d, r, 0, 0, 64, 64, kKey); };
  EXPECT_EQ(Run1(V{0xFFFF, 0x003F}, V{5, 5}, k555), (V{0x7FFF, 5}));  // 0x003F differs from the key only in green's low bit
  auto max = [](const std::uint16_t* s, std::uint16_t* d, const TRect& r) { Mmx_BlitMax(s, d, r, 0, 0, 64, 64); };
  EXPECT_EQ(Run1(V{0x9000, 0x0050}, V{0x0040, 0x0040}, max), (V{0x0040, 0x0050}));
}

TEST(Mmx, GlowSkipsWholeKeyGroupsButCapsInsideProcessedOnes) {
  // Eight key pixels then one red pixel: the first group is skipped, the second (not the last) too,
  // the last group (one pixel) is processed.
  std::vector<std::uint16_t> src(9, kKey), dst(12, 0x0841), light(12, 100);
  src[8] = 0xF800;
  Mmx_BlitScreenGlow(src.data(), dst.data(), TRect{0, 0, 9, 1}, 0, 0, 64, 24, light.data(), 1, 80, kKey);
  EXPECT_EQ(light[0], 100);
  EXPECT_EQ(light[7], 100);
  EXPECT_EQ(light[8], 80);  // 100 + 15 capped at 80
  EXPECT_EQ(light[9], 100);
  EXPECT_EQ(dst[0], 0x0841);  // black (key) source leaves the target alone
  EXPECT_EQ(dst[8], 0xF841);
  // A group with one visible pixel caps its key pixels' light too.
  std::vector<std::uint16_t> src2 = {kKey, 0x0001, kKey, kKey, kKey}, l2(8, 100), d2(8, 0);
  Mmx_BlitScreenGlow(src2.data(), d2.data(), TRect{0, 0, 5, 1}, 0, 0, 64, 16, l2.data(), 1, 80, kKey);
  EXPECT_EQ(l2, (std::vector<std::uint16_t>{80, 80, 80, 80, 80, 100, 100, 100}));
}

TEST(Mmx, LightPassAndFill) {
  std::vector<std::uint16_t> work(800), light(800, 64), out(800);
  work[0] = 0xA5A5;
  work[1] = 20 << 11;
  Mmx_LightPass565(work.data(), out.data(), light.data(), 1600, 1, 0);
  EXPECT_EQ(out[0], 0xA5A5);
  light[0] = 0;
  Mmx_LightPass565(work.data(), out.data(), light.data(), 1600, 1, 0x1234);
  EXPECT_EQ(out[0], 0x1234);
  light[1] = 128;
  Mmx_LightPass565(work.data(), out.data(), light.data(), 1600, 1, 0);
  EXPECT_EQ(out[1] >> 11, 31);
  light[0] = 64;
  Mmx_LightPass555(work.data(), out.data(), light.data(), 1600, 1, 0);
  EXPECT_EQ(out[0], Px_To555(0xA5A5) & 0x7FFF);

  std::vector<std::uint16_t> screen(800 * 600 + 8, 7);
  Mmx_FillScreenRows(screen.data(), 0xBEEF, 600);
  EXPECT_EQ(std::count(screen.begin(), screen.end(), 0xBEEF), 480000);
  EXPECT_TRUE(Cpu_HasMmx());
}

}  // namespace
}  // namespace qel
