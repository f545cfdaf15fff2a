/*
 * Queues, places and paints the numbers that float up over a figure in combat, and offers the
 * shared helpers for digit pictures, the word Miss and hit sparks. FloatNumbers_Push gives each
 * number a start time in Stamp, where 0 marks a free entry and a time ahead of the clock a number
 * still waiting. FloatNumbers_Draw asks FloatNumbers_Place where each entry stands at the current
 * time, paints it in the style of its kind and frees entries that are long over.
 */
#include "world/combat_numbers.h"

#include <algorithm>
#include <array>

#include "common/checked.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/game_sets.h"
#include "media/cache_pic_db.h"
#include "media/chinese.h"
#include "media/plain_pic.h"
#include "ui/menu_handler.h"

namespace qel {

namespace {

// The curve every floating number follows, one point per 100 ms of its age.
struct TCurvePoint {
  std::int32_t x, y;
};
constexpr std::array<TCurvePoint, 21> kCurve = {{{0, 131},   {4, 110},   {11, 93},   {20, 80},   {32, 65},
                                                 {45, 55},   {61, 47},   {78, 43},   {93, 42},   {109, 40},
                                                 {123, 38},  {135, 40},  {145, 43},  {154, 46},  {162, 50},
                                                 {169, 54},  {174, 60},  {178, 66},  {183, 73},  {187, 80},
                                                 {191, 88}}};

// Spacing and lowering of the digits of a size 2..5.
int Spacing(int size) {
  static constexpr int kSpacing[] = {9, 13, 17, 19};
  return size >= 2 && size <= 5 ? kSpacing[size - 2] : 15;
}
int Lowering(int size) { return size >= 2 && size <= 5 ? (5 - size) * 2 : 0; }

// The size of a number at step g of its flight.
int SizeAtStep(int g) {
  // Grows and shrinks again along the curve: steps 0 to 2 give size 2, 3 to 6 size 3, 7 to 13 size
  // 4, 14 to 17 size 3 and 18 to 20 size 2.
  if (g <= 2 || g >= 18) return 2;
  if (g <= 6 || g >= 14) return 3;
  return 4;
}

void DrawDigitsAt(int family, std::uint16_t value, int size, std::int32_t x, std::int32_t y) {
  const std::vector<std::int32_t> digits = Numbers_Digits(family, value);
  for (std::size_t k = 0; k < digits.size(); ++k)
    Numbers_DrawPic(digits[k], x + static_cast<std::int32_t>(k) * Spacing(size), y + Lowering(size));
}

int DigitCount(std::uint16_t value) { return static_cast<int>(std::to_string(value).size()); }

// Pictures of the word Miss (sizes 2..5) and of the strong-hit burst (sizes 3..5).
std::int32_t MissPic(int size) {
  return size >= 2 && size <= 5 ? Ui_Shared().okMa[static_cast<std::size_t>(size - 2)] : -1;
}
std::int32_t BurstPic(int size) {
  return size >= 2 && size <= 5 ? Ui_Shared().okPa[static_cast<std::size_t>(size - 2)] : -1;
}

}  // namespace

bool FloatNumbers_Push(TFloatNumbers& list, std::uint8_t kind, std::int32_t value, std::uint8_t index) {
  const auto stored = checked_cast<std::uint16_t>(value);
  const std::uint32_t now = GameClock::Now();
  // The slot: the first empty entry, else the earliest one that is not a second or more ahead.
  int chosen = -1;
  for (int i = 0; i < kFloatNumbers; ++i) {
    const TFloatNumber& e = list[static_cast<std::size_t>(i)];
    if (e.Stamp == 0) {
      chosen = i;
      break;
    }
    if (e.Stamp < now + 1000 && (chosen < 0 || e.Stamp < list[static_cast<std::size_t>(chosen)].Stamp)) chosen = i;
  }
  if (chosen < 0) return false;
  // The floor makes an idle list start at once, since ten seconds ago plus 250 is still in the
  // past. The test keeps the unsigned subtraction from wrapping early in the clock.
  std::uint32_t latest = now >= 10000 ? now - 10000 : 0;
  for (const TFloatNumber& e : list) latest = std::max(latest, e.Stamp);
  const std::uint32_t next = latest + 250;
  TFloatNumber& entry = list[static_cast<std::size_t>(chosen)];
  entry.Value = stored;
  entry.Index = index;
  entry.Kind = kind;
  // Numbers pushed in a burst start 250 ms apart: with the clock at 50000 and the latest stamp at
  // 50100, the new one starts at 50350.
  entry.Stamp = next < now ? now : next;
  // Keeps the queue from running far ahead: at clock 50000 a start of 51150 becomes 50150, and
  // numbers already in flight jump ahead by a second too. Stamps up to 1000 are left alone, as
  // they would become 0, the free mark, or wrap.
  if (next > now + 1000)
    for (TFloatNumber& e : list)
      if (e.Stamp > 1000) e.Stamp -= 1000;
  // One pass of neighbour swaps carries the latest stamp to the end of the list, where it is
  // painted last and so on top.
  for (std::size_t k = 0; k + 1 < list.size(); ++k)
    if (list[k + 1].Stamp < list[k].Stamp) std::swap(list[k], list[k + 1]);
  return true;
}

TFloatPlace FloatNumbers_Place(const TFloatNumber& entry, std::int32_t screenX, std::int32_t screenY,
                               const TFloatLook& look) {
  TFloatPlace place;
  // The signed difference turns negative for a number that has not started yet, which hides it
  // below.
  const auto since = static_cast<std::int32_t>(GameClock::Now() - entry.Stamp);
  // The cap of 2001 holds the step at 20 or less, the last index of kCurve.
  if (entry.Stamp == 0 || since < 0 || since >= std::min(look.ShownMs, 2001)) return place;
  const int age = since + 1;
  const int g = age / 100, f = age % 100;
  const auto at = static_cast<std::size_t>(g);
  // Between two curve points the place is interpolated. At age 450 the step is 4 and the rest 50,
  // so dx = 32 + 13 * 50 / 100 = 38 and dy = 65 - 5 = 60, which puts Y at screenY - 172.
  std::int32_t dx = kCurve[at].x, dy = kCurve[at].y;
  if (g < 20 && f > 0) {
    dx += (kCurve[at + 1].x - kCurve[at].x) * f / 100;
    dy += (kCurve[at + 1].y - kCurve[at].y) * f / 100;
  }
  place.Shown = true;
  place.Step = g;
  place.Size = SizeAtStep(g);
  place.Y = screenY - (132 - dy) - 100;
  if (look.Mode == 4) place.X = look.ArcLeft ? screenX - dx : screenX + dx;
  else place.X = screenX + (static_cast<std::int32_t>(entry.Stamp / 100 % 10) - 5) * g;
  return place;
}

bool FloatNumbers_Draw(TFloatNumbers& list, std::int32_t x, std::int32_t y, std::int32_t viewX, std::int32_t viewY,
                       const TFloatLook& look) {
  const std::uint32_t now = GameClock::Now();
  const std::int32_t sx = x - viewX, sy = y - viewY;
  const bool arc = look.Mode == 4;
  bool any = false;
  for (TFloatNumber& e : list) {
    if (e.Stamp == 0) continue;
    const TFloatPlace place = FloatNumbers_Place(e, sx, sy, look);
    // Freed only after the flight is over, so no visible number is cut off; the signed difference
    // spares those still waiting.
    if (static_cast<std::int32_t>(now - e.Stamp) > 3000) e.Stamp = 0;
    if (!place.Shown) continue;
    // Counts the entry as showing for its whole time, even in steps where its style paints
    // nothing.
    any = true;
    const int g = place.Step, size = place.Size;
    const std::int32_t px = place.X, py = place.Y;
    const TFloatStyle style = look.Style ? look.Style(e.Kind) : TFloatStyle::Plain;
    auto family = [&](std::uint8_t kind, int s) { return look.Family ? look.Family(kind, s) : -1; };
    switch (style) {
      case TFloatStyle::Plain:
        DrawDigitsAt(family(e.Kind, size), e.Value, size, px, py);
        break;
      case TFloatStyle::Strong:
        DrawDigitsAt(family(e.Kind, size), e.Value, size, px, py);
        // For the first three steps a burst and a second, growing copy of the number stand at the
        // figure, apart from the drifting one. At step 1 a value of 250 starts at sx + 5 - 8 * 3 =
        // sx - 19, which centres it.
        if (!arc && g <= 2) {
          static constexpr TCurvePoint kBurst[] = {{-69, -139}, {-81, -159}, {-74, -139}};
          static constexpr int kHalfWidth[] = {6, 8, 9};
          const int s = g + 3;
          Numbers_DrawPic(BurstPic(s), sx + kBurst[g].x, sy + kBurst[g].y);
          DrawDigitsAt(family(2, s), e.Value, s, sx + 5 - kHalfWidth[g] * DigitCount(e.Value), sy - 90);
        }
        break;
      case TFloatStyle::Miss:
        if (arc) {
          static constexpr int kMissDown[] = {5, 3, 1, 0};
          Numbers_DrawPic(MissPic(size), px, py + kMissDown[size - 2]);
        } else if (g <= 3) {
          static constexpr TCurvePoint kMissOffset[] = {{14, 5}, {10, 3}, {1, 1}, {0, 0}};
          Numbers_DrawPic(MissPic(g + 2), sx - 27 + kMissOffset[g].x, sy - 30 + kMissOffset[g].y);
        }
        break;
      case TFloatStyle::Grow:
      case TFloatStyle::GrowAlways:
        // GrowAlways takes the second branch even in the arc mode. There the number stands centred
        // over the figure for four steps, growing from size 2 to 5 and rising 10 pixels a step.
        if (arc && style == TFloatStyle::Grow) {
          DrawDigitsAt(family(e.Kind, size), e.Value, size, px, py);
        } else if (g <= 3) {
          const int s = g + 2;
          DrawDigitsAt(family(e.Kind, s), e.Value, s, sx - DigitCount(e.Value) * Spacing(s) / 2, sy - 120 - 10 * g);
        }
        break;
    }
  }
  return any;
}

int Numbers_DisplayMode() { return g_GameSets ? g_GameSets->DamageDisplayMode() : 3; }

std::vector<std::int32_t> Numbers_Digits(int family, std::uint32_t value) {
  const std::string text = std::to_string(value);
  std::vector<std::int32_t> pics;
  pics.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) pics.push_back(Ui_DigitPicture(family, static_cast<int>(i), text));
  return pics;
}

void Numbers_DrawPic(std::int32_t id, std::int32_t x, std::int32_t y) {
  // A negative id means no picture, as MissPic and BurstPic return for a size outside 2 to 5.
  if (id < 0 || !WorkPic) return;
  if (Twb_CachePicDB* cache = CachePicDB()) cache->DrawPicToPic(id, *WorkPic, x, y, true, 31);
}

void Numbers_DrawMiss(std::int32_t x, std::int32_t y) {
  if (Twb_Chinese* text = Chinese(); text && WorkPic) text->TextOutSmallToPic(x, y, 1, 0xFFFF, 0, 200, 12, "Miss", *WorkPic, true);
}

THitSparkPick Numbers_PickHitSpark() {
  static constexpr std::array<std::int32_t, 5> kHitSparks{50005, 50038, 50035, 55004, 56011};
  // The bound must equal the number of sparks, because the result indexes the table directly.
  const auto pick = static_cast<std::size_t>(GameRandom::Below(5));
  return {kHitSparks[pick], static_cast<std::uint8_t>(pick == 0 ? 0 : 1)};
}

}  // namespace qel
