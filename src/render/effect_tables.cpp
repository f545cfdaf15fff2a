// The effect tables of the sprite database: which code an effect really shows and how far it is
// shifted from where it is placed (per action), and how many frames its animation has and
// whether it faces one direction only.
#include <algorithm>
#include <array>
#include <unordered_map>

#include "render/mainrole.h"

namespace qel {

namespace {

struct CodePair {
  std::int32_t from, to;
};

// Codes drawn as another code, for every action.
constexpr CodePair kRemap[] = {{22103, 70128}, {26202, 70128}, {22201, 70145}, {25201, 70155}, {36102, 70042},
                               {42019, 70206}, {42026, 70220}, {50005, 70423}, {50016, 70401}, {55032, 70213}};
// Codes drawn as another code with action 3, after the shift.
constexpr CodePair kRemapAction3[] = {{22101, 30516}, {22202, 30513}, {22203, 22102}, {23102, 41012},
                                      {23104, 30517}, {23203, 30512}, {25103, 30505}, {26103, 60508},
                                      {26203, 26202}, {40014, 22103}, {40016, 40037}, {40021, 25202},
                                      {40028, 40004}, {50003, 40005}, {50023, 26203}, {150023, 50023}};

// A shift of the placement table; action 0 applies to every action.
struct Shift {
  std::int32_t code;
  std::int32_t action;
  std::int32_t dx, dy;
};
constexpr Shift kShifts[] = {
    {10000, 1, 0, 50},    {33302, 1, 90, -105}, {34302, 1, 18, 20},  {41001, 3, 35, -42}, {40021, 3, 0, -5},
    {42041, 3, 0, -110},  {70001, 0, 38, -14},  {70128, 0, 2, -14},  {70160, 0, 0, 50},
};

std::int32_t Remap(std::int32_t code, const CodePair* begin, const CodePair* end) {
  const auto it = std::find_if(begin, end, [code](const CodePair& p) { return p.from == code; });
  return it == end ? code : it->to;
}

// An entry of the frame table: frames (0 = no entry for that action) and single direction.
struct FrameEntry {
  std::uint8_t frames = 0;
  bool single = false;
};
// Entries by action 1..3 (an entry that does not depend on the action repeats itself).
using FrameRow = std::array<FrameEntry, 3>;

constexpr FrameRow Same(std::uint8_t frames, bool single) {
  return {FrameEntry{frames, single}, FrameEntry{frames, single}, FrameEntry{frames, single}};
}

const std::unordered_map<std::int32_t, FrameRow>& FrameTable() {
  static const std::unordered_map<std::int32_t, FrameRow> table = [] {
    std::unordered_map<std::int32_t, FrameRow> t = {
        {10100, Same(8, false)},  {22202, Same(9, true)},   {30007, Same(6, false)}, {30008, Same(3, false)},
        {30506, Same(17, true)},  {31301, Same(20, true)},  {42001, Same(20, true)}, {50001, Same(6, false)},
        {56001, Same(4, false)},  {70084, Same(1, false)},
        // The hit and death bursts of NPCs.
        {50035, Same(8, false)},  {50038, Same(8, false)},  {55004, Same(8, false)}, {56011, Same(8, false)},
        {70423, Same(8, false)},
        {55021, FrameRow{FrameEntry{9, true}, FrameEntry{1, false}, FrameEntry{10, false}}},
    };
    return t;
  }();
  return table;
}

// Codes with 8 frames at content level 8 and a single still frame below it.
constexpr std::int32_t kLevelEightAnimated[] = {30004, 30005, 30006, 55018, 70083, 70085, 70090, 70091, 70533};

// Codes that have no entry below content level 8.
bool OnlyAtLevelEight(std::int32_t code) {
  if ((code >= 42045 && code <= 42048) || code == 71002 || (code >= 81312 && code <= 81320) ||
      (code >= 81335 && code <= 81337))
    return true;
  return code >= 81400 && code <= 81480 && code % 10 == 0;
}

}  // namespace

void Tmainrole::AdjustEffectPlacement(std::uint8_t placementFlag, std::int32_t& x, std::int32_t& y,
                                      std::int32_t& code, std::int32_t action) const {
  y -= 59;
  code = Remap(code, std::begin(kRemap), std::end(kRemap));
  for (const Shift& s : kShifts)
    if (s.code == code && (s.action == 0 || s.action == action)) {
      x += s.dx;
      y += s.dy;
      break;
    }
  if (code / 1000 == 55) {
    int lower = 50;
    if (action == 3) {
      if (code == 55014) lower = 25;
      else if (code == 55022) lower = 40;
      else if (code == 55029 || code == 55034) lower = 30;
    }
    y += lower;
  }
  if (code >= 42002 && code <= 42007 && action == 3) y += placementFlag == 0 ? 54 : 40;
  if (action == 3) code = Remap(code, std::begin(kRemapAction3), std::end(kRemapAction3));
}

void Tmainrole::GetEffectFrames(std::int32_t code, std::int32_t action, std::uint8_t& frameCount,
                                std::uint8_t& frame, std::int32_t& direction) const {
  FrameEntry entry;
  bool listed = false;
  if (std::find(std::begin(kLevelEightAnimated), std::end(kLevelEightAnimated), code) !=
      std::end(kLevelEightAnimated)) {
    listed = true;
    entry = ContentLevel >= 8 ? FrameEntry{8, false} : FrameEntry{1, true};
  } else if (OnlyAtLevelEight(code)) {
    listed = ContentLevel >= 8;
    entry = FrameEntry{10, true};
  } else if (const auto it = FrameTable().find(code); it != FrameTable().end()) {
    listed = true;
    if (action >= 1 && action <= 3) entry = it->second[static_cast<std::size_t>(action - 1)];
  }
  if (!listed) {
    frame = 8;
    return;
  }
  if (entry.frames == 0) return;
  frameCount = entry.frames;
  if (frame >= entry.frames) frame = 0;
  if (entry.single) direction = 0;
}

void Tmainrole::DrawNpcToPic(int x, int y, TObject* owner, std::int32_t code, std::int32_t action,
                             std::int32_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                             Twb_PlainPic& target, std::uint8_t placementFlag, Twb_PlainPic* lightPic,
                             std::int32_t mode, std::uint8_t small, std::int32_t seeThroughMode, std::uint8_t light,
                             std::uint8_t output) {
  AdjustEffectPlacement(placementFlag, x, y, code, action);
  GetEffectFrames(code, action, frameCount, frame, direction);
  DrawEffectFrame(x, y, owner, code, action, direction, frame, target, lightPic, mode, small, seeThroughMode, light,
                  placementFlag, output);
}

std::uint8_t Tmainrole::GetNpcFrameCount(std::int32_t code, std::int32_t action, std::int32_t direction,
                                         std::uint8_t& frame, std::uint8_t& frameCount) const {
  std::int32_t x = 0, y = 0;
  AdjustEffectPlacement(1, x, y, code, action);
  GetEffectFrames(code, action, frameCount, frame, direction);
  return frameCount;
}

}  // namespace qel
