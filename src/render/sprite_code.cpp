// Code preparation: before a figure is drawn by its sprite code, the request is fitted to the
// sprite stored for that code (fewer motions or frames, feet on the anchor, replaced codes).
#include <algorithm>
#include <array>
#include <utility>

#include "common/math_util.h"
#include "render/mainrole.h"

namespace qel {

namespace {

template <std::size_t N>
bool OneOf(std::int32_t v, const std::array<std::int32_t, N>& list) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Wraps the frame at `limit` and sets the count.
void Cycle(std::uint8_t& frame, std::uint8_t& frameCount, int limit) {
  // A frame past the end restarts at 0 and is not wrapped by remainder: with a limit of 4, frame 6
  // becomes 0, not 2. Both counters are references, so the caller's own values change.
  if (frame > limit - 1) frame = 0;
  frameCount = static_cast<std::uint8_t>(limit);
}

// Tests the code as the caller gave it, before any replacement. The first matching range sets the
// motion and returns, and a code in none of them gets eight frames with its action and direction
// kept.
void Animate(std::int32_t code, std::int32_t& y, std::int32_t& action, std::int32_t& direction, std::uint8_t& frame,
             std::uint8_t& frameCount) {
  auto still = [&](std::int32_t a) {
    action = a;
    frame = 0;
    frameCount = 0;
    direction = 0;
  };
  if (Math_InRange(code, 40001, 40024) || code == 41006 || code == 41007) return still(3);
  if (code == 41005) {
    action = 1;
    return Cycle(frame, frameCount, 8);
  }
  if (code == 42003 || Math_InRange(code, 42005, 42009)) {
    action = 3;
    Cycle(frame, frameCount, 4);
    if (code == 42003) direction = 0;
    return;
  }
  if (Math_InRange(code, 61001, 61006)) {
    action = 1;
    Cycle(frame, frameCount, 4);
    // Halving folds directions 0 to 7 into 0 to 3, so 6 and 7 both become 3.
    direction /= 2;
    y += 40;
    return;
  }
  if (Math_InRange(code, 70024, 70052) || Math_InRange(code, 70077, 70078)) {
    action = 1;
    Cycle(frame, frameCount, 4);
    direction = 0;
    y += code <= 70052 ? 59 : 50;
    return;
  }
  if (Math_InRange(code, 70053, 70072) || Math_InRange(code, 70079, 70080)) {
    action = 1;
    frame = 0;
    frameCount = 1;
    direction = 0;
    if (code <= 70072) y += 59;
    return;
  }
  if (Math_InRange(code, 70073, 70076) || code == 70081) {
    action = 1;
    return Cycle(frame, frameCount, 4);
  }
  if (Math_InRange(code, 91001, 91004) || Math_InRange(code, 92002, 92004) || Math_InRange(code, 92102, 92104)) return still(1);
  if (code == 92001 || code == 92101) {
    // Actions other than 3 keep the caller's frame and count, and the return keeps these two codes
    // from the eight-frame default below.
    if (action == 3) Cycle(frame, frameCount, 4);
    return;
  }
  Cycle(frame, frameCount, 8);
}

// Unused places in codes are filled with 0, which serves as the end mark. The row for 2 fills all
// 14 places and has no end mark, so there the array bound ends the loop.
struct Offset {
  std::int32_t dy;
  std::int32_t codes[14];
};
// Vertical offsets by code (lists end at the first 0).
constexpr Offset kOffsets[] = {
    {-100, {30190}},
    {-39, {30200}},
    {-18, {30197}},
    {-12, {20246, 20288}},
    {-11, {20257}},
    {-9, {30176}},
    {-6, {20256, 20272}},
    {-5, {20161, 30172, 30201}},
    {-3, {20253, 30178}},
    {-2, {20416, 20418}},
    {2, {20076, 20081, 20085, 20088, 20092, 20094, 20096, 20098, 20105, 20144, 20145, 20148, 20154, 20223}},
    {3, {20078, 20079, 20083, 20097, 20149, 20150, 20152, 20156, 20222, 30177}},
    {4, {20075, 20084, 20220, 20419}},
    {5, {20009, 20077, 20143, 20224, 20375}},
    {6, {20070, 20228, 20378, 20402, 30168}},
    {7, {20003, 20008, 20013, 20025, 20028, 20030, 20045, 20057, 20151, 20159, 20367, 20425, 29999}},
    {8, {20377}},
    {9, {20023, 20026, 20042, 20080, 20162, 30165}},
    {10, {20027, 20043, 20142}},
    {11, {20392, 20424}},
    {12, {20226, 20227}},
    {16, {30188}},
    {17, {20163}},
    {30, {30167}},
    {50, {40023, 40024}},
    {55, {40013, 40014}},
};

std::int32_t VerticalOffset(std::int32_t code) {
  for (const Offset& o : kOffsets)
    for (std::int32_t c : o.codes) {
      // This leaves the inner loop, and the search goes on with the next row.
      if (c == 0) break;
      if (c == code) return o.dy;
    }
  return 0;
}

constexpr std::array<std::int32_t, 18> kStrikeAsStand = {30165, 30166, 30167, 30169, 30170, 30171,
                                                         30172, 30175, 30176, 30177, 30183, 30192,
                                                         30194, 30196, 30197, 30198, 30199, 30201};

// Applied at every content level. From level 5 on, the results are lowered once more by 100000, so
// 30170 becomes 131001 and then 1001 in the 31000 range, that is 31001.
constexpr std::pair<std::int32_t, std::int32_t> kAlwaysReplaced[] = {
    {30170, 131001}, {30171, 131002}, {30173, 131003}, {30174, 131004}, {30176, 131005}, {30183, 131007},
    {30172, 131008}, {30177, 131009}, {30178, 131010}, {30179, 131011}, {30182, 131012}, {30197, 131013},
    {30200, 131014}, {30201, 131015}, {30202, 131016}, {30207, 131017}};

// The k-th code (from 1) becomes 21020 + k.
constexpr std::array<std::int32_t, 32> kRedrawnFigures = {
    20001, 20005, 20006, 20007, 20008, 20009, 20010, 20016, 20022, 20023, 20024, 20026, 20028, 20030, 20031, 20035,
    20036, 20038, 20039, 20040, 20041, 20042, 20044, 20050, 20052, 20058, 20062, 20067, 20071, 20072, 20073, 20074};

// Most targets lie in 52000 to 52999, so the dispatcher then composes these figures from layers.
// The exception, 21053, follows directly on the last redrawn figure, 21052.
constexpr std::pair<std::int32_t, std::int32_t> kListFigures[] = {
    {20232, 21053}, {20076, 52002}, {20081, 52012}, {20085, 52021}, {20091, 52032}, {20095, 52051},
    {20096, 52221}, {20106, 52061}, {20110, 52071}, {20115, 52081}, {20116, 52041}, {20120, 52201},
    {20121, 52121}, {20122, 52111}, {20130, 52131}, {20132, 52141}, {20134, 52151}, {20136, 52161},
    {20137, 52171}, {20140, 52181}};

template <std::size_t N>
bool Replace(std::int32_t& code, const std::pair<std::int32_t, std::int32_t> (&table)[N]) {
  for (const auto& [from, to] : table)
    if (from == code) {
      code = to;
      return true;
    }
  return false;
}

}  // namespace

// The order matters: motion, vertical offset and the action change look up the original code, so
// they must run before the replacements. All arguments are references, and callers choose the
// renderer by the code left here.
void Tmainrole::PrepareSpriteCode(std::int32_t& code, std::int32_t& x, std::int32_t& y, std::int32_t& action,
                                  std::int32_t& direction, std::uint8_t& frame, std::uint8_t& frameCount) const {
  Animate(code, y, action, direction, frame, frameCount);
  y += VerticalOffset(code);
  if (action == 2 && OneOf(code, kStrikeAsStand)) action = 3;

  Replace(code, kAlwaysReplaced);
  if (ContentLevel >= 5) {
    const auto it = std::find(kRedrawnFigures.begin(), kRedrawnFigures.end(), code);
    if (it != kRedrawnFigures.end()) {
      // The place in the list gives the new code: 20001 at index 0 becomes 21021, and 20074 at
      // index 31 becomes 21052.
      code = 21021 + static_cast<std::int32_t>(it - kRedrawnFigures.begin());
    } else if (!Replace(code, kListFigures) && Math_InRange(code, 131001, 131017)) {
      code -= 100000;
    }
  }

  // These shifts go by the code after replacement and come on top of what Animate and
  // VerticalOffset added.
  switch (code) {
    case 30175: y -= 15; break;
    case 40001: y += 28; break;
    case 40002: x -= 10, y += 34; break;
    case 40003: x -= 26, y += 30; break;
    case 40004: x -= 6, y += 34; break;
    default: break;
  }
}

}  // namespace qel
