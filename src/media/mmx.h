#pragma once
// Pixel routines of the 16-bit drawing: keyed copies, additive and screen blends, tints,
// checkerboard transparency, the 5-5-5 conversion, the light-map maximum, the screen fill and the
// lighting pass that writes the composed scene into the back surface.
//
// The routines work on raw buffers: a buffer is the address of its first pixel and a pitch in
// bytes. Rows are processed in groups of four neighbouring pixels counted from the rectangle's
// left edge; in the keyed routines a group whose four source pixels all equal the key is skipped
// (only the glow pass shows the difference: a skipped group leaves its light values alone).
// Nothing is written outside the rectangle, and nothing is read outside it either.
//
// The callers clip: source rectangle and target point must lie inside both buffers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/rect.h"

namespace qel {

class Pic_KeyRuns;

// Row y of a buffer with a pitch in bytes.
inline const std::uint16_t* Mmx_Row(const std::uint16_t* base, int pitch, int y) {
  return reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const std::uint8_t*>(base) +
                                                static_cast<std::ptrdiff_t>(pitch) * y);
}
inline std::uint16_t* Mmx_Row(std::uint16_t* base, int pitch, int y) {
  return reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(base) + static_cast<std::ptrdiff_t>(pitch) * y);
}

// Pixel width of the whole-screen routines.
inline constexpr int kMmxScreenWidth = 800;

void Mmx_BlitKey(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
                 int srcPitch, int dstPitch, std::uint16_t key);
// The same pixels as Mmx_BlitKey with the spans' key, copying the picture's visible spans as
// blocks; runs must describe the source picture (Pic_KeyRuns::Describes).
void Mmx_BlitRuns(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
                  int srcPitch, int dstPitch, const Pic_KeyRuns& runs);
void Mmx_BlitKey555(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
                    int srcPitch, int dstPitch, std::uint16_t key);
void Mmx_BlitAdd(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
                 int srcPitch, int dstPitch, std::uint16_t key);
void Mmx_BlitTint(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
                  int srcPitch, int dstPitch, std::uint16_t tint, std::uint16_t key);
// phase 0 or 2 writes lanes 0 and 2 of the first row's groups, 1 or 3 lanes 1 and 3; the pattern
// flips on every row. Callers pass (target x + target y) mod 2.
void Mmx_BlitChecker(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
                     int srcPitch, int dstPitch, int phase, std::uint16_t key);
void Mmx_BlitCheckerTint(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx,
                         int dy, int srcPitch, int dstPitch, int phase, std::uint16_t tint,
                         std::uint16_t key);
// target := max(source, target) as signed 16-bit numbers.
void Mmx_BlitMax(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
                 int srcPitch, int dstPitch);
// Screen blend into the target and light accumulation into the light buffer, which is addressed
// with the target's pitch at the target's coordinates.
void Mmx_BlitScreenGlow(const std::uint16_t* src, std::uint16_t* dst, const TRect& srcRect, int dx, int dy,
                        int srcPitch, int dstPitch, std::uint16_t* light, int shift, std::uint16_t cap,
                        std::uint16_t key);

// rows x 800 consecutive pixels := colour.
void Mmx_FillScreenRows(std::uint16_t* buffer, std::uint16_t colour, int rows);
// rows x 800 lit pixels: work and light advance 800 pixels a row, the target by its pitch (bytes).
// Light levels run 0..260 (64 = unchanged); levels above 1024 count as 1024.
void Mmx_LightPass565(const std::uint16_t* work, std::uint16_t* target, const std::uint16_t* light,
                      int targetPitch, int rows, std::uint16_t ambient);
void Mmx_LightPass555(const std::uint16_t* work, std::uint16_t* target, const std::uint16_t* light,
                      int targetPitch, int rows, std::uint16_t ambient);

// True when the processor has the packed-integer instructions the routines rely on.
bool Cpu_HasMmx();

// The instruction sets the routines are written for. The keyed, additive, fill and lighting
// routines (text is drawn with the keyed one) have a form for each, giving the same pixels;
// Avx512 (with the byte-and-word instructions) has its own keyed copy and uses the AVX2 forms of
// the others. At first the forms of the best instruction set the processor has are in use.
enum class MmxLevel : std::uint8_t { Plain, Sse2, Avx2, Avx512 };
MmxLevel Mmx_BestLevel();
// The level the forms in use were chosen at (the keyed copy's, after Mmx_ChooseFastest).
MmxLevel Mmx_Level();
// Switches every routine to the forms of one level (tests and benchmarks compare them); a level
// above what the processor has gives the best it has. Returns the level now in use.
MmxLevel Mmx_SetLevel(MmxLevel level);
// Times each routine's forms on a band of a frame with sprite-like content (well under a
// millisecond) and puts the fastest of each in use: the newest instruction set is not the fastest
// on every processor. The client runs it once when it starts.
void Mmx_ChooseFastest();
// Puts back the forms chosen at start (after Mmx_SetLevel).
void Mmx_UseChosen();
// Sprite-like pixels, what the routines are timed on at start and in the benchmarks and checked on
// in the tests: runs of minRun to maxRun pixels, about a third of them the key colour, the others
// of colours that are never the key. The same seed gives the same pixels.
void Mmx_FillSpriteLike(std::uint16_t* px, std::size_t count, std::uint16_t key, std::uint32_t seed, int minRun = 4,
                        int maxRun = 63);
// "sse2", "avx2", ... and a line naming each routine's form in use.
const char* Mmx_LevelName(MmxLevel level);
std::string Mmx_FormsInUse();

// The single-pixel forms of the channel arithmetic (5-6-5 unless named otherwise).
constexpr std::uint16_t Px_AddSat(std::uint16_t s, std::uint16_t t) {
  int r = std::min(31, (s >> 11) + (t >> 11));
  int g = std::min(63, ((s >> 5) & 63) + ((t >> 5) & 63));
  int b = std::min(31, (s & 31) + (t & 31));
  return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}
constexpr std::uint16_t Px_To555(std::uint16_t p) {
  return static_cast<std::uint16_t>(((p >> 6) << 5) | (p & 31));
}
constexpr std::uint16_t Px_Screen(std::uint16_t s, std::uint16_t t) {
  int rs = s >> 11, gs = (s >> 5) & 63, bs = s & 31;
  int rt = t >> 11, gt = (t >> 5) & 63, bt = t & 31;
  int r = std::min(31, rt + rs - ((rt * rs) >> 5));
  int g = std::min(63, gt + gs - ((gt * gs) >> 6));
  int b = std::min(31, bt + bs - ((bt * bs) >> 5));
  return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}
constexpr int Px_LightLevel(std::uint16_t level) { return level > 1024 ? 1024 : level; }
constexpr std::uint16_t Px_Light565(std::uint16_t w, std::uint16_t level, std::uint16_t ambient) {
  int l = Px_LightLevel(level);
  int r = std::min(31, (((w >> 11) * l) >> 6) + (ambient >> 11));
  int g = std::min(63, ((((w >> 5) & 63) * l) >> 6) + ((ambient >> 5) & 63));
  int b = std::min(31, (((w & 31) * l) >> 6) + (ambient & 31));
  return static_cast<std::uint16_t>(r << 11 | g << 5 | b);
}
constexpr std::uint16_t Px_Light555(std::uint16_t w, std::uint16_t level, std::uint16_t ambient) {
  int l = Px_LightLevel(level);
  int r = std::min(31, (((w >> 11) * l) >> 6) + (ambient >> 11));
  int g = std::min(31, ((((w >> 5) & 63) * l) >> 7) + (((ambient >> 5) & 63) >> 1));
  int b = std::min(31, (((w & 31) * l) >> 6) + (ambient & 31));
  return static_cast<std::uint16_t>(r << 10 | g << 5 | b);
}

}  // namespace qel
