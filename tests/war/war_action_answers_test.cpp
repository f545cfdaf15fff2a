// What the units' and the stratagems' answers show on the units, from the bytes the server sends:
// the effect animations with their sounds (played only within the 300 x 300 square around the own
// selected unit), poses, places and floating numbers; answers for units that do not exist change
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "war/war_unit.h"
#include "war_fixture.h"

namespace qel {
namespace {

// The own unit's first running animation of a sprite: its sound, or "none" without one.
std::string SoundOf(Tcs_WarRole& commander, std::int32_t sprite) {
  for (const Rcs_AnmOne& r : commander.Unit(1)->Animations.Records)
    if (r.Active && r.SpriteCode == sprite) return r.SoundName;
  return "none";
}

std::string Word(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// The own unit 1's address: kind 11, the commander's id 5, unit 1.
const std::string kOwn("\x0B\x05\x00\x00\x00\x01", 6);

TEST(WarActionAnswersTest, EffectsAndTheirSoundsByAnswerCode) {
  struct Case {
    const char* what;
    std::string bytes;  // after group 4
    std::int32_t sprite;
    std::string sound;  // "none": no animation
  } cases[] = {
      // Sub-group 2, code 3 (fire put out), selector 2: the unit stands at the point; near.
      {"put out near", std::string("\x02\x03\x02", 3) + kOwn + Word(420) + Word(430) + "\x02", 71001, "41012E"},
      // Sub-group 3, code 6 (trap), selector 2 near and just outside the square.
      {"trap near", std::string("\x03\x06\x02", 3) + kOwn + Word(549) + Word(400), 55008, "CWS009"},
      {"trap outside", std::string("\x03\x06\x02", 3) + kOwn + Word(551) + Word(400), 55008, ""},
      // Code 1 (fire) selector 2: the own caster always hears its fire.
      {"fire cast", std::string("\x03\x01\x02", 3) + kOwn + Word(400) + Word(400) + "\x02" + Word(900) + Word(900),
       55001, "55001E"},
      // Code 14 (reward): no sound at all.
      {"reward", std::string("\x03\x0E\x02", 3) + kOwn + Word(400) + Word(400) + "\x02", 70539, ""},
      // Code 11 (wind speed), near.
      {"wind", std::string("\x03\x0B\x02", 3) + kOwn + Word(410) + Word(400) + "\x02", 41026, "CWS013"},
      // Another commander's unit that does not exist: nothing.
      {"absent", std::string("\x03\x06\x02\x18\x2A\x23\x00\x00\x01", 9) + Word(410) + Word(400), 55008, "none"},
      // A unit number outside 1..4 names no unit.
      {"unit 7", std::string("\x02\x03\x02\x0B\x05\x00\x00\x00\x07", 9) + Word(420) + Word(430) + "\x02", 71001,
       "none"},
  };
  for (const Case& k : cases) {
    Commander c;
    c.ctrl->HandleWarMessage(std::string("\x04", 1) + k.bytes);
    EXPECT_EQ(SoundOf(c.commander, k.sprite), k.sound) << k.what;
  }
}

TEST(WarActionAnswersTest, PlacesPosesNumbersAndBoundedCounts) {
  Commander c;
  Tcs_SelfWarUnit& unit = *c.commander.Unit(1);
  // Code 15 (merge) selector 2: placed and turned.
  c.ctrl->HandleWarMessage(std::string("\x04\x02\x0F\x02", 4) + kOwn + Word(640) + Word(320) + "\x04");
  EXPECT_EQ(unit.X, 640);
  EXPECT_EQ(unit.Y, 320);
  EXPECT_EQ(unit.Facing, 4);
  // Code 7 (encourage) selector 3: the own unit floats its morale gain.
  c.ctrl->HandleWarMessage(std::string("\x04\x03\x07\x03\x0B\x05\x00\x00\x00\x01\x01\x09", 12));
  EXPECT_EQ(SoundOf(c.commander, 41022), "50077E");
  // Code 40 selector 2 with a count of 65535 and no items: nothing, no read past the end.
  c.ctrl->HandleWarMessage(std::string("\x04\x02\x28\x02\x01\xFF\xFF", 7));
  // Code 1 selector 2 with a count larger than the addresses carried.
  c.ctrl->HandleWarMessage(std::string("\x04\x02\x01\x02\x09", 5) + kOwn);
  SUCCEED();
}

}  // namespace
}  // namespace qel
