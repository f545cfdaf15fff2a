#include "media/mmx.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "media/key_runs.h"
#include "media/mmx_scalar.h"

// The sanitizer builds check the memory of an AVX-512 keyed copy once a copy (see there).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_MMX_ROW_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(QEL_MMX_ROW_CHECKS)
#define QEL_MMX_ROW_CHECKS 1
#endif
#if QEL_MMX_ROW_CHECKS
#include <sanitizer/asan_interface.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#define QEL_MMX_SSE2 1
#endif
// The AVX2 forms are compiled for that instruction set function by function (the build itself
// stays portable) and are chosen at start only on processors that have it.
#if QEL_MMX_SSE2 && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QEL_MMX_AVX2 1
#define QEL_TARGET_AVX2 __attribute__((target("avx2")))
// The keyed copy has a form for processors with 512-bit byte-and-word instructions: a mask
// store writes the visible pixels alone, so the target is never read.
#define QEL_MMX_AVX512 1
#define QEL_TARGET_AVX512 __attribute__((target("avx2,avx512f,avx512bw")))
#endif

namespace qel {

// ---- span copies of keyed pictures whose visible runs are known ----
namespace {

// Calls copy(s, t, n) for every visible span of the rectangle's rows, cut to the rectangle.
template <typename Copy>
inline void ForRuns(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                    int dstPitch, const Pic_KeyRuns& runs, Copy copy) {
  if (r.Width() <= 0 || r.Height() <= 0) return;
  const bool wholeRows = r.Left == 0 && r.Right == runs.Width();
  for (int j = 0; j < r.Height(); ++j) {
    const std::uint16_t* s = Mmx_Row(src, srcPitch, r.Top + j);
    std::uint16_t* t = Mmx_Row(dst, dstPitch, dy + j) + dx;
    const Pic_KeyRuns::Span* span = runs.RowBegin(r.Top + j);
    const Pic_KeyRuns::Span* end = runs.RowEnd(r.Top + j);
    if (wholeRows) {
      for (; span != end; ++span) copy(s + span->x, t + span->x, span->n);
    } else {
      for (; span != end; ++span) {
        const int x0 = std::max<int>(span->x, r.Left), x1 = std::min<int>(span->x + span->n, r.Right);
        if (x0 < x1) copy(s + x0, t + (x0 - r.Left), x1 - x0);
      }
    }
  }
}

// Two possibly overlapping copies of the same width cover any span of one to two times it.
template <typename Word>
inline void CopyEnds(const std::uint16_t* s, std::uint16_t* t, int n) {
  constexpr int kPixels = static_cast<int>(sizeof(Word) / 2);
  Word a, b;
  std::memcpy(&a, s, sizeof a);
  std::memcpy(&b, s + n - kPixels, sizeof b);
  std::memcpy(t, &a, sizeof a);
  std::memcpy(t + n - kPixels, &b, sizeof b);
}

// Spans of fewer than eight pixels.
inline void CopyShortSpan(const std::uint16_t* s, std::uint16_t* t, int n) {
  if (n >= 4) CopyEnds<std::uint64_t>(s, t, n);
  else if (n >= 2) CopyEnds<std::uint32_t>(s, t, n);
  else *t = *s;
}

}  // namespace

static void Plain_BlitRuns(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                           int dstPitch, const Pic_KeyRuns& runs) {
  ForRuns(src, dst, r, dx, dy, srcPitch, dstPitch, runs, [](const std::uint16_t* s, std::uint16_t* t, int n) {
    std::memcpy(t, s, static_cast<std::size_t>(n) * 2);
  });
}

#if QEL_MMX_SSE2
namespace {

inline __m128i Load(const std::uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(std::uint16_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// mask ? a : b
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}
inline __m128i Splat(std::uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }

// Saturating per-channel sum of two 5-6-5 vectors: each channel is moved to the top of its lane
// and added with unsigned saturation.
inline __m128i AddSat565(__m128i a, __m128i b) {
  const __m128i redMask = Splat(0xF800), greenMask = Splat(0x07E0);
  __m128i r = _mm_and_si128(_mm_adds_epu16(_mm_and_si128(a, redMask), _mm_and_si128(b, redMask)), redMask);
  __m128i g = _mm_adds_epu16(_mm_slli_epi16(_mm_and_si128(a, greenMask), 5),
                             _mm_slli_epi16(_mm_and_si128(b, greenMask), 5));
  g = _mm_and_si128(_mm_srli_epi16(g, 5), greenMask);
  __m128i bl = _mm_srli_epi16(_mm_adds_epu16(_mm_slli_epi16(a, 11), _mm_slli_epi16(b, 11)), 11);
  return _mm_or_si128(_mm_or_si128(r, g), bl);
}

inline __m128i To555(__m128i p) {
  return _mm_or_si128(_mm_slli_epi16(_mm_srli_epi16(p, 6), 5), _mm_and_si128(p, Splat(31)));
}

// Unsigned 16-bit minimum: a - sat(a - b).
inline __m128i MinU16(__m128i a, __m128i b) { return _mm_sub_epi16(a, _mm_subs_epu16(a, b)); }

// Runs a rectangle routine: op(s, t, row, column) handles eight pixels at once, tail(s, t, row,
// column) one pixel. Eight pixels are two groups of four, so the vector part keeps the group
// boundaries of the scalar rules.
template <typename Vec, typename One>
void ForRect(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
             int dstPitch, Vec op, One tail) {
  const int w = r.Width(), h = r.Height();
  if (w <= 0 || h <= 0) return;
  for (int j = 0; j < h; ++j) {
    const std::uint16_t* s = Mmx_Row(src, srcPitch, r.Top + j) + r.Left;
    std::uint16_t* t = Mmx_Row(dst, dstPitch, dy + j) + dx;
    int i = 0;
    for (; i + 8 <= w; i += 8) op(s + i, t + i, j, i);
    for (; i < w; ++i) tail(s[i], t[i], j, i);
  }
}

// The checkerboard lane mask of a row: lanes whose column + phase + row is even (columns counted
// from the rectangle's left edge; every vector starts at an even column).
inline __m128i CheckerMask(int row, int phase) {
  return ((row + phase) & 1) == 0 ? _mm_set_epi16(0, -1, 0, -1, 0, -1, 0, -1)
                                  : _mm_set_epi16(-1, 0, -1, 0, -1, 0, -1, 0);
}

}  // namespace

static void Sse2_BlitKey(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                         int dstPitch, std::uint16_t key) {
  const __m128i k = Splat(key);
  ForRect(
      src, dst, r, dx, dy, srcPitch, dstPitch,
      [k](const std::uint16_t* s, std::uint16_t* t, int, int) {
        // Branch-free: sprites mix key and picture runs too irregularly for prediction.
        const __m128i sv = Load(s);
        Store(t, Select(_mm_cmpeq_epi16(sv, k), Load(t), sv));
      },
      [key](std::uint16_t s, std::uint16_t& t, int, int) {
        if (s != key) t = s;
      });
}

void Mmx_BlitKey555(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy,
                    int srcPitch, int dstPitch, std::uint16_t key) {
  const std::uint16_t key555 = Px_To555(key);
  const __m128i k = Splat(key555);
  ForRect(
      src, dst, r, dx, dy, srcPitch, dstPitch,
      [k](const std::uint16_t* s, std::uint16_t* t, int, int) {
        const __m128i sv = To555(Load(s));
        Store(t, Select(_mm_cmpeq_epi16(sv, k), Load(t), sv));
      },
      [key555](std::uint16_t s, std::uint16_t& t, int, int) {
        if (Px_To555(s) != key555) t = Px_To555(s);
      });
}

// Spans copied sixteen bytes a step; the last step of a span ends at its end.
static void Sse2_BlitRuns(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                          int dstPitch, const Pic_KeyRuns& runs) {
  ForRuns(src, dst, r, dx, dy, srcPitch, dstPitch, runs, [](const std::uint16_t* s, std::uint16_t* t, int n) {
    if (n < 8) return CopyShortSpan(s, t, n);
    for (int i = 0; i + 8 < n; i += 8) Store(t + i, Load(s + i));
    Store(t + n - 8, Load(s + n - 8));
  });
}

static void Sse2_BlitAdd(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                         int dstPitch, std::uint16_t key) {
  const __m128i k = Splat(key);
  ForRect(
      src, dst, r, dx, dy, srcPitch, dstPitch,
      [k](const std::uint16_t* s, std::uint16_t* t, int, int) {
        const __m128i sv = Load(s);
        const __m128i tv = Load(t);
        Store(t, Select(_mm_cmpeq_epi16(sv, k), tv, AddSat565(sv, tv)));
      },
      [key](std::uint16_t s, std::uint16_t& t, int, int) {
        if (s != key) t = Px_AddSat(s, t);
      });
}

void Mmx_BlitTint(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                  int dstPitch, std::uint16_t tint, std::uint16_t key) {
  const __m128i k = Splat(key), c = Splat(tint);
  ForRect(
      src, dst, r, dx, dy, srcPitch, dstPitch,
      [k, c](const std::uint16_t* s, std::uint16_t* t, int, int) {
        const __m128i sv = Load(s);
        const __m128i m = _mm_cmpeq_epi16(sv, k);
        if (_mm_movemask_epi8(m) == 0xFFFF) return;
        Store(t, Select(m, Load(t), AddSat565(sv, c)));
      },
      [key, tint](std::uint16_t s, std::uint16_t& t, int, int) {
        if (s != key) t = Px_AddSat(s, tint);
      });
}

void Mmx_BlitChecker(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy,
                     int srcPitch, int dstPitch, int phase, std::uint16_t key) {
  const __m128i k = Splat(key);
  ForRect(
      src, dst, r, dx, dy, srcPitch, dstPitch,
      [k, phase](const std::uint16_t* s, std::uint16_t* t, int row, int) {
        const __m128i sv = Load(s);
        const __m128i write = _mm_andnot_si128(_mm_cmpeq_epi16(sv, k), CheckerMask(row, phase));
        Store(t, Select(write, sv, Load(t)));
      },
      [key, phase](std::uint16_t s, std::uint16_t& t, int row, int col) {
        if (((col + phase + row) & 1) == 0 && s != key) t = s;
      });
}

void Mmx_BlitCheckerTint(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy,
                         int srcPitch, int dstPitch, int phase, std::uint16_t tint, std::uint16_t key) {
  const __m128i k = Splat(key), c = Splat(tint);
  ForRect(
      src, dst, r, dx, dy, srcPitch, dstPitch,
      [k, c, phase](const std::uint16_t* s, std::uint16_t* t, int row, int) {
        const __m128i sv = Load(s);
        const __m128i write = _mm_andnot_si128(_mm_cmpeq_epi16(sv, k), CheckerMask(row, phase));
        Store(t, Select(write, AddSat565(sv, c), Load(t)));
      },
      [key, phase, tint](std::uint16_t s, std::uint16_t& t, int row, int col) {
        if (((col + phase + row) & 1) == 0 && s != key) t = Px_AddSat(s, tint);
      });
}

void Mmx_BlitMax(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                 int dstPitch) {
  ForRect(
      src, dst, r, dx, dy, srcPitch, dstPitch,
      [](const std::uint16_t* s, std::uint16_t* t, int, int) { Store(t, _mm_max_epi16(Load(s), Load(t))); },
      [](std::uint16_t s, std::uint16_t& t, int, int) {
        t = static_cast<std::uint16_t>(std::max(static_cast<std::int16_t>(s), static_cast<std::int16_t>(t)));
      });
}

void Mmx_BlitScreenGlow(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy,
                        int srcPitch, int dstPitch, std::uint16_t* light, int shift, std::uint16_t cap,
                        std::uint16_t key) {
  const int w = r.Width(), h = r.Height();
  if (w <= 0 || h <= 0) return;
  // Groups that may be skipped: every group but the last of the row.
  const int skippable = ((w + 3) / 4 - 1) * 4;
  const __m128i k = Splat(key), capv = Splat(cap), ones = _mm_set1_epi16(-1);
  const __m128i m5 = Splat(31), m6 = Splat(63);
  const __m128i sh = _mm_cvtsi32_si128(shift);
  for (int j = 0; j < h; ++j) {
    const std::uint16_t* s = Mmx_Row(src, srcPitch, r.Top + j) + r.Left;
    std::uint16_t* t = Mmx_Row(dst, dstPitch, dy + j) + dx;
    std::uint16_t* l = Mmx_Row(light, dstPitch, dy + j) + dx;
    int i = 0;
    for (; i + 8 <= skippable; i += 8) {
      const __m128i sv0 = Load(s + i);
      const __m128i keyLanes = _mm_cmpeq_epi16(sv0, k);
      // A group is skipped when its four lanes (64 bits) all hold the key.
      __m128i g = _mm_cmpeq_epi32(keyLanes, ones);
      g = _mm_and_si128(g, _mm_shuffle_epi32(g, _MM_SHUFFLE(2, 3, 0, 1)));
      if (_mm_movemask_epi8(g) == 0xFFFF) continue;
      const __m128i sv = _mm_andnot_si128(keyLanes, sv0);  // key counts as black
      const __m128i tv = Load(t + i);
      const __m128i rs = _mm_srli_epi16(sv, 11), gs = _mm_and_si128(_mm_srli_epi16(sv, 5), m6),
                    bs = _mm_and_si128(sv, m5);
      const __m128i rt = _mm_srli_epi16(tv, 11), gt = _mm_and_si128(_mm_srli_epi16(tv, 5), m6),
                    bt = _mm_and_si128(tv, m5);
      const __m128i rr = _mm_min_epi16(m5, _mm_sub_epi16(_mm_add_epi16(rt, rs), _mm_srli_epi16(_mm_mullo_epi16(rt, rs), 5)));
      const __m128i gg = _mm_min_epi16(m6, _mm_sub_epi16(_mm_add_epi16(gt, gs), _mm_srli_epi16(_mm_mullo_epi16(gt, gs), 6)));
      const __m128i bb = _mm_min_epi16(m5, _mm_sub_epi16(_mm_add_epi16(bt, bs), _mm_srli_epi16(_mm_mullo_epi16(bt, bs), 5)));
      const __m128i out = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(rr, 11), _mm_slli_epi16(gg, 5)), bb);
      const __m128i add = _mm_srl_epi16(_mm_add_epi16(_mm_add_epi16(rs, gs), bs), sh);
      const __m128i lv = Load(l + i);
      const __m128i nl = MinU16(_mm_adds_epu16(lv, add), capv);
      Store(t + i, Select(g, tv, out));
      Store(l + i, Select(g, lv, nl));
    }
    // The rest group by group, with the same rules.
    for (; i < w; i += 4) {
      const int n = std::min(4, w - i);
      if (i < skippable && s[i] == key && s[i + 1] == key && s[i + 2] == key && s[i + 3] == key) continue;
      for (int lane = 0; lane < n; ++lane) {
        const std::uint16_t v = s[i + lane] == key ? 0 : s[i + lane];
        t[i + lane] = Px_Screen(v, t[i + lane]);
        const int add = ((v >> 11) + ((v >> 5) & 63) + (v & 31)) >> shift;
        l[i + lane] = static_cast<std::uint16_t>(std::min<int>(cap, l[i + lane] + add));
      }
    }
  }
}

// Whole frames are filled with the processor's string store, which writes whole cache lines
// without reading them first (faster here than streaming stores, which also push the lines out of
// the cache); short fills use vector stores.
constexpr std::size_t kLargeFillPixels = 16 * 1024;

inline void FillLarge(std::uint16_t* buffer, std::uint16_t colour, std::size_t n) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  asm volatile("rep stosw" : "+D"(buffer), "+c"(n) : "a"(colour) : "memory");
#else
  std::fill_n(buffer, n, colour);
#endif
}

static void Sse2_FillScreenRows(std::uint16_t* buffer, std::uint16_t colour, int rows) {
  if (rows <= 0) return;
  const std::size_t n = static_cast<std::size_t>(rows) * kMmxScreenWidth;
  if (n >= kLargeFillPixels) {
    FillLarge(buffer, colour, n);
    return;
  }
  const __m128i c = Splat(colour);
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) Store(buffer + i, c);
  for (; i < n; ++i) buffer[i] = colour;
}

namespace {

template <bool k555>
void LightPass(const std::uint16_t* work, std::uint16_t* target, const std::uint16_t* light, int targetPitch,
               int rows, std::uint16_t ambient) {
  const __m128i m5 = Splat(31), m6 = Splat(63), maxLevel = Splat(1024);
  const __m128i ra = Splat(static_cast<std::uint16_t>(ambient >> 11));
  const __m128i ga = Splat(static_cast<std::uint16_t>(k555 ? ((ambient >> 5) & 63) >> 1 : (ambient >> 5) & 63));
  const __m128i ba = Splat(static_cast<std::uint16_t>(ambient & 31));
  for (int y = 0; y < rows; ++y) {
    const std::uint16_t* w = work + static_cast<std::size_t>(y) * kMmxScreenWidth;
    const std::uint16_t* lp = light + static_cast<std::size_t>(y) * kMmxScreenWidth;
    std::uint16_t* t = Mmx_Row(target, targetPitch, y);
    for (int x = 0; x < kMmxScreenWidth; x += 8) {
      const __m128i wv = Load(w + x);
      const __m128i lv = MinU16(Load(lp + x), maxLevel);
      const __m128i r = _mm_min_epi16(m5, _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(wv, 11), lv), 6), ra));
      const __m128i gw = _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(wv, 5), m6), lv);
      const __m128i b = _mm_min_epi16(m5, _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(wv, m5), lv), 6), ba));
      __m128i out;
      if constexpr (k555) {
        const __m128i g = _mm_min_epi16(m5, _mm_add_epi16(_mm_srli_epi16(gw, 7), ga));
        out = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 10), _mm_slli_epi16(g, 5)), b);
      } else {
        const __m128i g = _mm_min_epi16(m6, _mm_add_epi16(_mm_srli_epi16(gw, 6), ga));
        out = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b);
      }
      Store(t + x, out);
    }
  }
}

}  // namespace

static void Sse2_LightPass565(const std::uint16_t* work, std::uint16_t* target, const std::uint16_t* light,
                              int targetPitch, int rows, std::uint16_t ambient) {
  LightPass<false>(work, target, light, targetPitch, rows, ambient);
}

static void Sse2_LightPass555(const std::uint16_t* work, std::uint16_t* target, const std::uint16_t* light,
                              int targetPitch, int rows, std::uint16_t ambient) {
  LightPass<true>(work, target, light, targetPitch, rows, ambient);
}

#if QEL_MMX_AVX2
// ---- AVX2 forms: sixteen pixels a step, with the same results as the forms above ----
namespace {

QEL_TARGET_AVX2 inline __m256i Load16(const std::uint16_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
QEL_TARGET_AVX2 inline void Store16(std::uint16_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
QEL_TARGET_AVX2 inline __m256i Splat16(std::uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }

QEL_TARGET_AVX2 inline __m256i AddSat565x16(__m256i a, __m256i b) {
  const __m256i redMask = Splat16(0xF800), greenMask = Splat16(0x07E0);
  const __m256i r =
      _mm256_and_si256(_mm256_adds_epu16(_mm256_and_si256(a, redMask), _mm256_and_si256(b, redMask)), redMask);
  __m256i g = _mm256_adds_epu16(_mm256_slli_epi16(_mm256_and_si256(a, greenMask), 5),
                                _mm256_slli_epi16(_mm256_and_si256(b, greenMask), 5));
  g = _mm256_and_si256(_mm256_srli_epi16(g, 5), greenMask);
  const __m256i bl = _mm256_srli_epi16(_mm256_adds_epu16(_mm256_slli_epi16(a, 11), _mm256_slli_epi16(b, 11)), 11);
  return _mm256_or_si256(_mm256_or_si256(r, g), bl);
}

// Sixteen keyed pixels, without a branch on them: the target is loaded and blended under the
// key mask, since sprites mix key and picture runs too irregularly for a test per step to be
// predicted.
QEL_TARGET_AVX2 inline void KeyStep16(const std::uint16_t* s, std::uint16_t* t, __m256i k) {
  const __m256i sv = Load16(s);
  Store16(t, _mm256_blendv_epi8(sv, Load16(t), _mm256_cmpeq_epi16(sv, k)));
}

QEL_TARGET_AVX2 inline void KeyStep8(const std::uint16_t* s, std::uint16_t* t, __m128i k) {
  const __m128i sv = Load(s);
  const __m128i m = _mm_cmpeq_epi16(sv, k);
  Store(t, _mm_blendv_epi8(sv, Load(t), m));
}

}  // namespace

static QEL_TARGET_AVX2 void Avx2_BlitKey(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy,
                                         int srcPitch, int dstPitch, std::uint16_t key) {
  const int w = r.Width(), h = r.Height();
  if (w <= 0 || h <= 0) return;
  const __m256i k = Splat16(key);
  const __m128i k8 = Splat(key);
  for (int j = 0; j < h; ++j) {
    const std::uint16_t* s = Mmx_Row(src, srcPitch, r.Top + j) + r.Left;
    std::uint16_t* t = Mmx_Row(dst, dstPitch, dy + j) + dx;
    // A keyed copy done twice gives the same pixels, so steps may overlap: the first step of a
    // row is followed by steps aligned to 32 bytes of the target (no store spans two cache lines),
    // and the last step ends at the row's end, so narrow rows (text) need no pixel-by-pixel tail.
    if (w >= 16) {
      KeyStep16(s, t, k);
      int i = static_cast<int>(((32u - (reinterpret_cast<std::uintptr_t>(t) & 31u)) & 31u) / 2u);
      if (i == 0) i = 16;
      for (; i + 32 <= w; i += 32) {
        KeyStep16(s + i, t + i, k);
        KeyStep16(s + i + 16, t + i + 16, k);
      }
      for (; i + 16 <= w; i += 16) KeyStep16(s + i, t + i, k);
      if (i < w) KeyStep16(s + w - 16, t + w - 16, k);
    } else if (w >= 8) {
      KeyStep8(s, t, k8);
      KeyStep8(s + w - 8, t + w - 8, k8);
    } else {
      for (int i = 0; i < w; ++i)
        if (s[i] != key) t[i] = s[i];
    }
  }
}

// Spans copied thirty-two bytes a step; the last step of a span ends at its end. The copy is a
// functor of its own instruction set, so that the row walk (flattened into the form) inlines it.
struct Avx2_SpanCopy {
  QEL_TARGET_AVX2 void operator()(const std::uint16_t* s, std::uint16_t* t, int n) const {
    if (n >= 16) {
      for (int i = 0; i + 16 < n; i += 16) Store16(t + i, Load16(s + i));
      Store16(t + n - 16, Load16(s + n - 16));
    } else if (n >= 8) {
      const __m128i a = Load(s), b = Load(s + n - 8);
      Store(t, a);
      Store(t + n - 8, b);
    } else {
      CopyShortSpan(s, t, n);
    }
  }
};

static QEL_TARGET_AVX2 __attribute__((flatten)) void Avx2_BlitRuns(const std::uint16_t* src, std::uint16_t* dst,
                                                                   const TRect& r, int dx, int dy, int srcPitch,
                                                                   int dstPitch, const Pic_KeyRuns& runs) {
  ForRuns(src, dst, r, dx, dy, srcPitch, dstPitch, runs, Avx2_SpanCopy{});
}

static QEL_TARGET_AVX2 void Avx2_BlitAdd(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy,
                                         int srcPitch, int dstPitch, std::uint16_t key) {
  const int w = r.Width(), h = r.Height();
  if (w <= 0 || h <= 0) return;
  const __m256i k = Splat16(key);
  const __m128i k8 = Splat(key);
  for (int j = 0; j < h; ++j) {
    const std::uint16_t* s = Mmx_Row(src, srcPitch, r.Top + j) + r.Left;
    std::uint16_t* t = Mmx_Row(dst, dstPitch, dy + j) + dx;
    int i = 0;
    for (; i + 16 <= w; i += 16) {
      const __m256i sv = Load16(s + i);
      // No test for an all-key step: like the keyed copy, the blend costs less than a branch
      // that sprite content makes unpredictable.
      const __m256i tv = Load16(t + i);
      Store16(t + i, _mm256_blendv_epi8(AddSat565x16(sv, tv), tv, _mm256_cmpeq_epi16(sv, k)));
    }
    for (; i + 8 <= w; i += 8) {
      const __m128i sv = Load(s + i);
      const __m128i tv = Load(t + i);
      Store(t + i, _mm_blendv_epi8(AddSat565(sv, tv), tv, _mm_cmpeq_epi16(sv, k8)));
    }
    for (; i < w; ++i)
      if (s[i] != key) t[i] = Px_AddSat(s[i], t[i]);
  }
}

static QEL_TARGET_AVX2 void Avx2_FillScreenRows(std::uint16_t* buffer, std::uint16_t colour, int rows) {
  if (rows <= 0) return;
  const std::size_t n = static_cast<std::size_t>(rows) * kMmxScreenWidth;
  if (n >= kLargeFillPixels) {
    FillLarge(buffer, colour, n);
    return;
  }
  const __m256i c = Splat16(colour);
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) Store16(buffer + i, c);
  for (; i < n; ++i) buffer[i] = colour;
}

template <bool k555>
static QEL_TARGET_AVX2 void Avx2_LightPass(const std::uint16_t* work, std::uint16_t* target, const std::uint16_t* light,
                                           int targetPitch, int rows, std::uint16_t ambient) {
  const __m256i m5 = Splat16(31), m6 = Splat16(63), maxLevel = Splat16(1024);
  const __m256i ra = Splat16(static_cast<std::uint16_t>(ambient >> 11));
  const __m256i ga =
      Splat16(static_cast<std::uint16_t>(k555 ? ((ambient >> 5) & 63) >> 1 : (ambient >> 5) & 63));
  const __m256i ba = Splat16(static_cast<std::uint16_t>(ambient & 31));
  for (int y = 0; y < rows; ++y) {
    const std::uint16_t* w = work + static_cast<std::size_t>(y) * kMmxScreenWidth;
    const std::uint16_t* lp = light + static_cast<std::size_t>(y) * kMmxScreenWidth;
    std::uint16_t* t = Mmx_Row(target, targetPitch, y);
    for (int x = 0; x < kMmxScreenWidth; x += 16) {
      const __m256i wv = Load16(w + x);
      const __m256i lv = _mm256_min_epu16(Load16(lp + x), maxLevel);
      const __m256i r = _mm256_min_epi16(
          m5, _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(wv, 11), lv), 6), ra));
      const __m256i gw = _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi16(wv, 5), m6), lv);
      const __m256i b = _mm256_min_epi16(
          m5, _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(wv, m5), lv), 6), ba));
      __m256i out;
      if constexpr (k555) {
        const __m256i g = _mm256_min_epi16(m5, _mm256_add_epi16(_mm256_srli_epi16(gw, 7), ga));
        out = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(r, 10), _mm256_slli_epi16(g, 5)), b);
      } else {
        const __m256i g = _mm256_min_epi16(m6, _mm256_add_epi16(_mm256_srli_epi16(gw, 6), ga));
        out = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(r, 11), _mm256_slli_epi16(g, 5)), b);
      }
      Store16(t + x, out);
    }
  }
}

static QEL_TARGET_AVX2 void Avx2_LightPass565(const std::uint16_t* work, std::uint16_t* target,
                                              const std::uint16_t* light, int targetPitch, int rows,
                                              std::uint16_t ambient) {
  Avx2_LightPass<false>(work, target, light, targetPitch, rows, ambient);
}

static QEL_TARGET_AVX2 void Avx2_LightPass555(const std::uint16_t* work, std::uint16_t* target,
                                              const std::uint16_t* light, int targetPitch, int rows,
                                              std::uint16_t ambient) {
  Avx2_LightPass<true>(work, target, light, targetPitch, rows, ambient);
}
#endif  // QEL_MMX_AVX2

#if QEL_MMX_AVX512
// ---- AVX-512 keyed copy: thirty-two pixels a step, stored through a lane mask ----

// The address sanitizer checks a masked load or store lane by lane (the lane's mask bit, then its
// shadow, for each of the thirty-two lanes), which made the keyed copy of a glyph many times slower
// in the sanitizer builds than the copy itself. There the keyed copy is built without those
// checks and checks the memory it may touch once instead: from the first row's first pixel to the
// last row's last, in the source and in the target (rows of a surface lie in one block), every lane
// of the masks lying inside.
#if QEL_MMX_ROW_CHECKS
#define QEL_MMX_ROWS_CHECKED __attribute__((no_sanitize("address")))
#else
#define QEL_MMX_ROWS_CHECKED
#endif

namespace {

#if QEL_MMX_ROW_CHECKS
// Reports the first unaddressable byte of the rows' memory as the sanitizer reports a bad access.
__attribute__((noinline)) void CheckRows(const std::uint16_t* first, int pitch, int rows, int pixels,
                                        bool write) {
  const auto* a = reinterpret_cast<const std::uint8_t*>(first);
  const std::uint8_t* b = a + static_cast<std::ptrdiff_t>(pitch) * (rows - 1);
  const std::uint8_t* lo = std::min(a, b);
  const std::size_t bytes =
      static_cast<std::size_t>(std::max(a, b) - lo) + static_cast<std::size_t>(pixels) * 2;
  void* bad = __asan_region_is_poisoned(const_cast<std::uint8_t*>(lo), bytes);
  if (bad == nullptr) return;
  __asan_report_error(__builtin_return_address(0), __builtin_frame_address(0), __builtin_frame_address(0),
                      bad, write ? 1 : 0, bytes);
}
#endif

// Up to thirty-two keyed pixels under a lane mask: lanes outside it are neither read nor written.
QEL_TARGET_AVX512 QEL_MMX_ROWS_CHECKED inline void KeyLanes512(const std::uint16_t* s, std::uint16_t* t,
                                                               __mmask32 lanes, __m512i k) {
  const __m512i sv = _mm512_maskz_loadu_epi16(lanes, s);
  _mm512_mask_storeu_epi16(t, _mm512_mask_cmpneq_epi16_mask(lanes, sv, k), sv);
}

QEL_TARGET_AVX512 QEL_MMX_ROWS_CHECKED inline __mmask32 FirstLanes(int n) {
  return n >= 32 ? static_cast<__mmask32>(0xFFFFFFFFu) : static_cast<__mmask32>((1u << n) - 1u);
}

}  // namespace

// The visible pixels are written through the mask, so the target is never read, and there is
// no branch on the pixels: sprites mix key and picture runs too irregularly for prediction. Each
// row first steps up to a 64-byte boundary of the target, so that no store of the row's body
// spans two cache lines.
static QEL_TARGET_AVX512 QEL_MMX_ROWS_CHECKED void Avx512_BlitKey(const std::uint16_t* src,
                                                                 std::uint16_t* dst, const TRect& r, int dx,
                                                                 int dy, int srcPitch, int dstPitch,
                                                                 std::uint16_t key) {
  const int w = r.Width(), h = r.Height();
  if (w <= 0 || h <= 0) return;
  const __m512i k = _mm512_set1_epi16(static_cast<short>(key));
#if QEL_MMX_ROW_CHECKS
  CheckRows(Mmx_Row(src, srcPitch, r.Top) + r.Left, srcPitch, h, w, false);
  CheckRows(Mmx_Row(dst, dstPitch, dy) + dx, dstPitch, h, w, true);
#endif
  for (int j = 0; j < h; ++j) {
    const std::uint16_t* s = Mmx_Row(src, srcPitch, r.Top + j) + r.Left;
    std::uint16_t* t = Mmx_Row(dst, dstPitch, dy + j) + dx;
    const int toLine = static_cast<int>(((64u - (reinterpret_cast<std::uintptr_t>(t) & 63u)) & 63u) / 2u);
    int i = std::min(toLine, w);
    if (i > 0) KeyLanes512(s, t, FirstLanes(i), k);
    for (; i + 32 <= w; i += 32) {
      const __m512i sv = _mm512_loadu_si512(s + i);
      _mm512_mask_storeu_epi16(t + i, _mm512_cmpneq_epi16_mask(sv, k), sv);
    }
    if (i < w) KeyLanes512(s + i, t + i, FirstLanes(w - i), k);
  }
}

// Spans of up to thirty-two pixels in one masked step, longer ones in full steps and a masked end.
struct Avx512_SpanCopy {
  QEL_TARGET_AVX512 void operator()(const std::uint16_t* s, std::uint16_t* t, int n) const {
    int i = 0;
    for (; i + 32 < n; i += 32) _mm512_storeu_si512(t + i, _mm512_loadu_si512(s + i));
    const __mmask32 lanes = FirstLanes(n - i);
    _mm512_mask_storeu_epi16(t + i, lanes, _mm512_maskz_loadu_epi16(lanes, s + i));
  }
};

static QEL_TARGET_AVX512 __attribute__((flatten)) void Avx512_BlitRuns(const std::uint16_t* src, std::uint16_t* dst,
                                                                       const TRect& r, int dx, int dy, int srcPitch,
                                                                       int dstPitch, const Pic_KeyRuns& runs) {
  ForRuns(src, dst, r, dx, dy, srcPitch, dstPitch, runs, Avx512_SpanCopy{});
}
#endif  // QEL_MMX_AVX512

#else  // no SSE2: the plain forms

void Mmx_BlitKey555(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy,
                    int srcPitch, int dstPitch, std::uint16_t key) {
  mmx_scalar::BlitKey555(src, dst, r, dx, dy, srcPitch, dstPitch, key);
}
void Mmx_BlitTint(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                  int dstPitch, std::uint16_t tint, std::uint16_t key) {
  mmx_scalar::BlitTint(src, dst, r, dx, dy, srcPitch, dstPitch, tint, key);
}
void Mmx_BlitChecker(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy,
                     int srcPitch, int dstPitch, int phase, std::uint16_t key) {
  mmx_scalar::BlitChecker(src, dst, r, dx, dy, srcPitch, dstPitch, phase, key);
}
void Mmx_BlitCheckerTint(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy,
                         int srcPitch, int dstPitch, int phase, std::uint16_t tint, std::uint16_t key) {
  mmx_scalar::BlitCheckerTint(src, dst, r, dx, dy, srcPitch, dstPitch, phase, tint, key);
}
void Mmx_BlitMax(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                 int dstPitch) {
  mmx_scalar::BlitMax(src, dst, r, dx, dy, srcPitch, dstPitch);
}
void Mmx_BlitScreenGlow(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy,
                        int srcPitch, int dstPitch, std::uint16_t* light, int shift, std::uint16_t cap,
                        std::uint16_t key) {
  mmx_scalar::BlitScreenGlow(src, dst, r, dx, dy, srcPitch, dstPitch, light, shift, cap, key);
}

#endif

// ---- the forms in use ----

namespace {

struct MmxForms {
  MmxLevel level;
  decltype(&mmx_scalar::BlitKey) blitKey;
  decltype(&mmx_scalar::BlitAdd) blitAdd;
  decltype(&mmx_scalar::FillScreenRows) fill;
  decltype(&mmx_scalar::LightPass565) light565;
  decltype(&mmx_scalar::LightPass555) light555;
  decltype(&Plain_BlitRuns) blitRuns;
  // The instruction set of each routine's form, for the benchmarks' context line.
  MmxLevel keyLevel, addLevel, fillLevel, lightLevel, runsLevel;
  // Whether pictures with known spans are drawn by the keyed copy all the same (blitRuns is then
  // KeyedRuns): where the keyed copy stores through a lane mask, it can beat any walk of spans.
  bool runsByKey = false;
};

MmxForms FormsOf(MmxLevel level) {
#if QEL_MMX_AVX512
  // The other routines keep their AVX2 forms: only the keyed copy and the span copy gain from the
  // mask stores.
  if (level == MmxLevel::Avx512)
    return {level, Avx512_BlitKey, Avx2_BlitAdd, Avx2_FillScreenRows, Avx2_LightPass565, Avx2_LightPass555,
            Avx512_BlitRuns, level, MmxLevel::Avx2, MmxLevel::Avx2, MmxLevel::Avx2, level};
#endif
#if QEL_MMX_AVX2
  if (level == MmxLevel::Avx2)
    return {level, Avx2_BlitKey, Avx2_BlitAdd, Avx2_FillScreenRows, Avx2_LightPass565, Avx2_LightPass555,
            Avx2_BlitRuns, level, level, level, level, level};
#endif
#if QEL_MMX_SSE2
  if (level >= MmxLevel::Sse2)
    return {MmxLevel::Sse2, Sse2_BlitKey,   Sse2_BlitAdd,   Sse2_FillScreenRows, Sse2_LightPass565,
            Sse2_LightPass555, Sse2_BlitRuns, MmxLevel::Sse2, MmxLevel::Sse2, MmxLevel::Sse2, MmxLevel::Sse2,
            MmxLevel::Sse2};
#endif
  return {MmxLevel::Plain, mmx_scalar::BlitKey, mmx_scalar::BlitAdd, mmx_scalar::FillScreenRows,
          mmx_scalar::LightPass565, mmx_scalar::LightPass555, Plain_BlitRuns, MmxLevel::Plain,
          MmxLevel::Plain, MmxLevel::Plain, MmxLevel::Plain, MmxLevel::Plain};
}

// The forms that the program's start chose: the best instruction set at first, the measured
// fastest forms once Mmx_ChooseFastest has run.
MmxForms g_chosen = FormsOf(Mmx_BestLevel());
MmxForms g_forms = g_chosen;

// A picture with known spans drawn by the keyed copy in use.
void KeyedRuns(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
               int dstPitch, const Pic_KeyRuns& runs) {
  g_forms.blitKey(src, dst, r, dx, dy, srcPitch, dstPitch, runs.Key());
}

// The shortest of a few runs of one routine, in nanoseconds.
template <typename Run>
std::int64_t ShortestRun(Run run) {
  std::int64_t best = INT64_MAX;
  run();  // warms the caches and the instruction decoder
  for (int i = 0; i < 5; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min<std::int64_t>(best, std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count());
  }
  return best;
}

}  // namespace

void Mmx_FillSpriteLike(std::uint16_t* px, std::size_t count, std::uint16_t key, std::uint32_t seed, int minRun,
                        int maxRun) {
  const std::size_t shortest = static_cast<std::size_t>(std::max(minRun, 1));
  const std::size_t spread = std::max(shortest, static_cast<std::size_t>(std::max(maxRun, 1))) - shortest + 1;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (std::size_t i = 0; i < count;) {
    const std::size_t run = shortest + next() % spread;
    const bool isKey = next() % 3 == 0;
    for (std::size_t k = 0; k < run && i < count; ++k, ++i) {
      auto colour = static_cast<std::uint16_t>(next());
      if (colour == key) colour ^= 1;
      px[i] = isKey ? key : colour;
    }
  }
}

void Mmx_ChooseFastest() {
  // A band of a frame (the full width, a fifth of the height) with the sprite-like content the
  // benchmarks draw.
  constexpr int kRows = 120;
  constexpr std::uint16_t kKey = 31;
  const std::size_t n = static_cast<std::size_t>(kMmxScreenWidth) * kRows;
  std::vector<std::uint16_t> src(n), dst(n), light(n);
  std::uint32_t seed = 7;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  Mmx_FillSpriteLike(src.data(), n, kKey, seed);
  for (std::size_t i = 0; i < n; ++i) {
    dst[i] = static_cast<std::uint16_t>(next());
    light[i] = static_cast<std::uint16_t>(next() % 200);
  }
  const TRect band{0, 0, kMmxScreenWidth, kRows};
  const int pitch = kMmxScreenWidth * 2;
  Pic_KeyRuns runs;
  runs.Build(src.data(), kMmxScreenWidth, kRows, kMmxScreenWidth, kKey);

  MmxForms chosen = FormsOf(MmxLevel::Plain);
  std::int64_t keyTime = INT64_MAX, addTime = INT64_MAX, fillTime = INT64_MAX, lightTime = INT64_MAX,
               runsTime = INT64_MAX;
  for (MmxLevel level : {MmxLevel::Plain, MmxLevel::Sse2, MmxLevel::Avx2, MmxLevel::Avx512}) {
    if (level > Mmx_BestLevel()) break;
    const MmxForms f = FormsOf(level);
    if (f.level != level) continue;
    // Each routine is timed only at the level of its own form: a form shared with a lower level
    // (the AVX-512 forms' AVX2 routines) was measured there already.
    if (f.keyLevel == level) {
      const std::int64_t t = ShortestRun([&] { f.blitKey(src.data(), dst.data(), band, 0, 0, pitch, pitch, kKey); });
      if (t < keyTime) keyTime = t, chosen.blitKey = f.blitKey, chosen.keyLevel = level;
    }
    if (f.runsLevel == level) {
      const std::int64_t t = ShortestRun([&] { f.blitRuns(src.data(), dst.data(), band, 0, 0, pitch, pitch, runs); });
      if (t < runsTime) runsTime = t, chosen.blitRuns = f.blitRuns, chosen.runsLevel = level;
    }
    if (f.addLevel == level) {
      const std::int64_t t = ShortestRun([&] { f.blitAdd(src.data(), dst.data(), band, 0, 0, pitch, pitch, kKey); });
      if (t < addTime) addTime = t, chosen.blitAdd = f.blitAdd, chosen.addLevel = level;
    }
    if (f.fillLevel == level) {
      const std::int64_t t = ShortestRun([&] { f.fill(dst.data(), static_cast<std::uint16_t>(next()), kRows); });
      if (t < fillTime) fillTime = t, chosen.fill = f.fill, chosen.fillLevel = level;
    }
    if (f.lightLevel == level) {
      const std::int64_t t =
          ShortestRun([&] { f.light565(src.data(), dst.data(), light.data(), pitch, kRows, 0x0841); });
      if (t < lightTime) lightTime = t, chosen.light565 = f.light565, chosen.light555 = f.light555, chosen.lightLevel = level;
    }
  }
  // A kept sprite frame (96 pixels wide and as high as the band, runs of 2 to 21 pixels, a third
  // of them key) is drawn by its spans or by the keyed copy, whichever of the two chosen forms is
  // faster here. Each timing draws it eight times.
  {
    constexpr int kSpriteW = 96, kSpriteH = kRows;
    std::vector<std::uint16_t> sprite(static_cast<std::size_t>(kSpriteW) * kSpriteH);
    Mmx_FillSpriteLike(sprite.data(), sprite.size(), kKey, 11, 2, 21);
    Pic_KeyRuns spriteRuns;
    spriteRuns.Build(sprite.data(), kSpriteW, kSpriteH, kSpriteW, kKey);
    const TRect whole{0, 0, kSpriteW, kSpriteH};
    const auto draws = [&](auto draw) {
      return ShortestRun([&] {
        for (int i = 0; i < 8; ++i) draw(i * 4);
      });
    };
    const std::int64_t bySpans = draws([&](int x) {
      chosen.blitRuns(sprite.data(), dst.data(), whole, x, 0, kSpriteW * 2, pitch, spriteRuns);
    });
    const std::int64_t byKey = draws([&](int x) {
      chosen.blitKey(sprite.data(), dst.data(), whole, x, 0, kSpriteW * 2, pitch, kKey);
    });
    if (spriteRuns.Usable() && byKey < bySpans) chosen.blitRuns = KeyedRuns, chosen.runsByKey = true;
  }
  chosen.level = chosen.keyLevel;
  g_chosen = chosen;
  g_forms = chosen;
}

void Mmx_UseChosen() { g_forms = g_chosen; }

const char* Mmx_LevelName(MmxLevel level) {
  switch (level) {
    case MmxLevel::Plain: return "plain";
    case MmxLevel::Sse2: return "sse2";
    case MmxLevel::Avx2: return "avx2";
    case MmxLevel::Avx512: return "avx512";
  }
  return "?";
}

std::string Mmx_FormsInUse() {
  const MmxForms& f = g_forms;
  if (f.keyLevel == f.addLevel && f.addLevel == f.fillLevel && f.fillLevel == f.lightLevel &&
      f.lightLevel == f.runsLevel && !f.runsByKey)
    return Mmx_LevelName(f.keyLevel);
  return std::string("keyed ") + Mmx_LevelName(f.keyLevel) + ", spans " +
         (f.runsByKey ? "by the keyed copy" : Mmx_LevelName(f.runsLevel)) + ", add " +
         Mmx_LevelName(f.addLevel) + ", fill " + Mmx_LevelName(f.fillLevel) + ", light " +
         Mmx_LevelName(f.lightLevel);
}

MmxLevel Mmx_BestLevel() {
#if QEL_MMX_AVX512
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")) return MmxLevel::Avx512;
#endif
#if QEL_MMX_AVX2
  if (__builtin_cpu_supports("avx2")) return MmxLevel::Avx2;
#endif
#if QEL_MMX_SSE2
  return MmxLevel::Sse2;
#else
  return MmxLevel::Plain;
#endif
}

MmxLevel Mmx_Level() { return g_forms.level; }

MmxLevel Mmx_SetLevel(MmxLevel level) {
  g_forms = FormsOf(std::min(level, Mmx_BestLevel()));
  return g_forms.level;
}

void Mmx_BlitKey(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                 int dstPitch, std::uint16_t key) {
  g_forms.blitKey(src, dst, r, dx, dy, srcPitch, dstPitch, key);
}

void Mmx_BlitRuns(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                  int dstPitch, const Pic_KeyRuns& runs) {
  g_forms.blitRuns(src, dst, r, dx, dy, srcPitch, dstPitch, runs);
}

void Mmx_BlitAdd(const std::uint16_t* src, std::uint16_t* dst, const TRect& r, int dx, int dy, int srcPitch,
                 int dstPitch, std::uint16_t key) {
  g_forms.blitAdd(src, dst, r, dx, dy, srcPitch, dstPitch, key);
}

void Mmx_FillScreenRows(std::uint16_t* buffer, std::uint16_t colour, int rows) { g_forms.fill(buffer, colour, rows); }

void Mmx_LightPass565(const std::uint16_t* work, std::uint16_t* target, const std::uint16_t* light,
                      int targetPitch, int rows, std::uint16_t ambient) {
  g_forms.light565(work, target, light, targetPitch, rows, ambient);
}

void Mmx_LightPass555(const std::uint16_t* work, std::uint16_t* target, const std::uint16_t* light,
                      int targetPitch, int rows, std::uint16_t ambient) {
  g_forms.light555(work, target, light, targetPitch, rows, ambient);
}

bool Cpu_HasMmx() {
#if defined(__x86_64__) || defined(_M_X64)
  return true;  // every x86-64 processor has SSE2
#elif defined(__i386__)
  return __builtin_cpu_supports("mmx");
#else
  return true;  // the routines fall back to plain code elsewhere
#endif
}

}  // namespace qel

#undef QEL_MMX_SSE2
#undef QEL_MMX_AVX512
