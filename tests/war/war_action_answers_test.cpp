// What the units' and the stratagems' answers show on the units, from the bytes the server sends:
// the effect animations with their sounds (played only within the 300 x 300 square around the own
// selected unit), poses, places and floating numbers; answers for units that do not exist change
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "gamebase/text_tables.h"
#include "render/map_view.h"
#include "war/war_man_manager.h"
#include "war/war_texts.h"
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

std::string Str8(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }
std::string Text(WarTable table, int n) { return std::string(War_Text(table, n)); }

// The own commander with another army beside it: commander 42 of kind 12 (the own camp, a player)
// named "Lu" with a unit 2 of 2,000 men.
struct WithOthers : Commander {
  Tcs_WarManManager armies;
  ScopedGlobal<Tcs_WarManManager> g6{g_WarManManager, &armies};
  Tcs_WarUnit* other = nullptr;
  WithOthers() {
    Tcs_WarMan& man = armies.Put(1, 12, 42);
    man.Name = "Lu";
    man.CreateUnit(12, 42, 2);
    other = man.Unit(2);
    other->TroopCount = 2000;
    other->X = other->Y = 500;
  }
  ~WithOthers() { armies.FreeAll(); }
  // The talk line of an answer (empty when it says nothing).
  std::string Says(const std::string& bytes) {
    talk.Balloons.clear();
    ctrl->HandleWarMessage(std::string("\x04", 1) + bytes);
    return Line();
  }
};
const std::string kOther("\x0C\x2A\x00\x00\x00", 5);  // commander 42 of kind 12

TEST(WarActionAnswersTest, TalkLinesOfTheUnitAndOrderAnswers) {
  const std::string calmed(war_words::kBackToNormal);
  struct Case {
    const char* what;
    std::string bytes;  // after group 4
    std::string line;
  } cases[] = {
      // Code 14 selector 3: calmed by the own commander, by a named fellow, by nobody known.
      {"calmed by us", std::string("\x02\x0E\x03", 3) + kOwn + std::string("\x0B\x05\x00\x00\x00", 5), calmed},
      {"calmed by Lu", std::string("\x02\x0E\x03", 3) + kOwn + kOther, "Lu" + std::string(war_words::kHelped) + calmed},
      {"calmed by a stranger", std::string("\x02\x0E\x03", 3) + kOwn + std::string("\x0C\x09\x00\x00\x00", 5), ""},
      // Code 15 selector 3: soldiers of Lu merge into the own unit.
      {"merge", std::string("\x02\x0F\x03", 3) + Str8("Lu") + kOwn, "Lu" + Text(WarTable::A, 189)},
      // Code 16 selector 3 for the own army: the support's line, once.
      {"support", std::string("\x02\x10\x03", 3) + Str8("Lu") + std::string("\x0B\x05\x00\x00\x00\x01\x01", 7) + Word(3500),
       "Lu" + Text(WarTable::A, 199)},
      // Code 20 selector 2: an own unit found by the enemy's search.
      {"found", std::string("\x02\x14\x02\x0B\x05\x00\x00\x00\x01\x01", 10), Text(WarTable::B, 16)},
      {"other found", std::string("\x02\x14\x02", 3) + kOther + "\x01\x02", ""},
      // Codes 37 (disperse) and 36 (rally): the selected unit says so.
      {"disperse", std::string("\x02\x25\x02", 3), Text(WarTable::B, 144)},
      {"rally", std::string("\x02\x24\x02", 3) + Word(1001) + Word(901), Text(WarTable::B, 141)},
      // Code 40 selector 1: a fellow of the own camp exploded; one of the other camp says nothing.
      {"fellow exploded", std::string("\x02\x28\x01", 3) + kOther + std::string(1, '\0') + Word(600) + Word(600) + "\x01",
       "Lu" + Text(WarTable::C, 17)},
      {"enemy exploded", std::string("\x02\x28\x01\x18\x2A\x00\x00\x00\x00", 9) + Word(600) + Word(600) + "\x02", ""},
      // Stratagem code 10: the strategist's order names the stratagem; 7 is none.
      {"order 7", std::string("\x03\x0A\x02", 3) + kOther + "\x07", ""},
  };
  for (const Case& k : cases) {
    WithOthers c;
    EXPECT_EQ(c.Says(k.bytes), k.line) << k.what;
  }
  // The order of stratagem 3 (confusion): one of two openings, then the stratagem's name, and
  // the order's mark on the selected unit with its sound.
  WithOthers c;
  const std::string line = c.Says(std::string("\x03\x0A\x02", 3) + kOther + "\x03");
  const std::string name(WarTacticNames[2]);
  EXPECT_TRUE(line == Text(WarTable::A, 129) + name || line == Text(WarTable::A, 130) + name) << line;
  EXPECT_EQ(SoundOf(c.commander, 70026), "50077E");
}

TEST(WarActionAnswersTest, SupportReinforcementCamouflageSearchAndRally) {
  WithOthers c;
  Tcs_SelfWarUnit& own = *c.commander.Unit(1);
  // Strong support: the own unit rises from 3,000 to 3,500 (500 in family 4); Lu's unit keeps
  // its 2,000 (a 0 in family 1) and plays the march pose first.
  c.Says(std::string("\x02\x10\x03", 3) + Str8("Lu") + std::string("\x0B\x05\x00\x00\x00\x01\x01", 7) + Word(3500) + kOther +
         "\x01\x02" + Word(2000));
  EXPECT_EQ(own.TroopCount, 3500);
  EXPECT_EQ(own.NumberValue, 500);
  EXPECT_EQ(own.NumberFamily, 4);
  EXPECT_EQ(c.other->NumberValue, 0);
  EXPECT_EQ(c.other->NumberFamily, 1);
  EXPECT_TRUE(c.other->NumberShowing);
  EXPECT_EQ(c.other->Pose, 1);
  // A support entry whose count runs past the payload stops there.
  c.Says(std::string("\x02\x10\x03", 3) + Str8("Lu") + std::string("\x0B\x05\x00\x00\x00\xFF\x01", 7) + Word(100));
  EXPECT_EQ(own.TroopCount, 100);

  // Reinforcements fill the own unit's record; unit 3 does not exist and nothing more is read.
  c.commander.Post = 2;
  c.Says(std::string("\x02\x11\x03\x01\x03", 5) + Word(4200) + Word(7) + std::string("\x09\x00", 2) + Word(0x0105) + "\x02" +
         Word(800) + Word(640) + "\x06");
  EXPECT_EQ(own.TroopKind, 3);
  EXPECT_EQ(own.TroopCount, 4200);
  EXPECT_EQ(own.ExtraWord, 7);
  EXPECT_EQ(own.Speed, 9);
  EXPECT_TRUE(own.StatusFlags[0]);
  EXPECT_FALSE(own.StatusFlags[1]);
  EXPECT_TRUE(own.StatusFlags[2]);
  EXPECT_TRUE(own.StatusFlags[8]);
  EXPECT_EQ(own.TacticState, 2);
  EXPECT_EQ(own.X, 800);
  EXPECT_EQ(own.Y, 640);
  EXPECT_EQ(own.Post, 2);
  c.Says(std::string("\x02\x11\x03\x03\x01", 5) + Word(1));
  EXPECT_EQ(own.TroopCount, 4200);

  // Camouflage: the own commander is the one of an equal kind and id; with the own id but
  // another kind the answer goes to the other armies (none has that key here).
  c.Says(std::string("\x02\x16\x02\x0B\x05\x00\x00\x00\x01\x0C", 10));
  EXPECT_EQ(own.EffectKind, 12);
  c.Says(std::string("\x02\x16\x02\x0C\x05\x00\x00\x00\x01\x0D", 10));
  EXPECT_EQ(own.EffectKind, 12);
  c.Says(std::string("\x02\x16\x02", 3) + kOther + "\x02\x0E");
  EXPECT_EQ(c.other->EffectKind, 14);

  // The search mark under a found unit, 52 pixels down, with its sound.
  c.Says(std::string("\x02\x14\x02", 3) + kOther + "\x01\x02");
  bool marked = false;
  for (const Rcs_AnmOne& r : c.other->Animations.Records)
    marked |= r.Active && r.SpriteCode == 56012 && r.Y == c.other->Y + 52 && r.SoundName == "CWS021";
  EXPECT_TRUE(marked);
  // Assembly by a unit of engine type 11 (a one-byte unit number) and type 1 (two bytes).
  c.Says(std::string("\x02\x1F\x0B\x02\x0B\x05\x00\x00\x00\x01", 10));
  EXPECT_EQ(SoundOf(c.commander, 43016), "CWS013");
  c.Says(std::string("\x02\x1F\x01\x02", 4) + kOther + Word(2));
  bool assembled = false;
  for (const Rcs_AnmOne& r : c.other->Animations.Records) assembled |= r.Active && r.SpriteCode == 43016;
  EXPECT_TRUE(assembled);

  // Rally: the view leaves the selected unit for the rallying point (bit 0 cleared, 16-pixel
  // cells); near the map's corner it stops at the corner.
  const MapViewPoint before = View_GetOrigin();
  c.Says(std::string("\x02\x24\x02", 3) + Word(1001) + Word(901));
  EXPECT_FALSE(c.commander.FollowCamera);
  EXPECT_EQ(View_GetOrigin().x, 592);
  EXPECT_EQ(View_GetOrigin().y, 576);
  c.Says(std::string("\x02\x24\x02", 3) + Word(101) + Word(50));
  EXPECT_EQ(View_GetOrigin().x, 0);
  EXPECT_EQ(View_GetOrigin().y, 0);
  Map_ViewState().Origin = before;
}

}  // namespace
}  // namespace qel
