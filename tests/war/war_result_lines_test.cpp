// The result lines of the war answers: for each answer code and result, the line, the success flash
// on the army's unit and the failure sound, from the bytes the server sends.
#include <gtest/gtest.h>

#include <string>

#include "war/war_texts.h"
#include "war_fixture.h"

namespace qel {
namespace {

// The flash's sprite on unit n, or 0; its sound through `sound`.
std::int32_t Flash(Tcs_WarRole& commander, int n, std::string* sound = nullptr) {
  Tcs_SelfWarUnit* unit = commander.Unit(n);
  if (!unit) return 0;
  for (const Rcs_AnmOne& r : unit->Animations.Records)
    if (r.Active && r.SpriteCode == 70027) {
      if (sound) *sound = r.SoundName;
      return r.SpriteCode;
    }
  return 0;
}

TEST(WarResultLinesTest, LinesFlashesAndSoundsByCodeAndResult) {
  struct Case {
    const char* bytes;  // after group 4
    std::size_t size;
    WarTable table;
    int line;  // 0: no line
    bool flash;
    const char* sound;
  } cases[] = {
      {"\x02\x04\x01\x01\x01\x00", 6, WarTable::A, 10, true, ""},             // assault: the default line
      {"\x02\x04\x01\x01\x01\x09", 6, WarTable::A, 9, true, ""},              // a text number in range
      {"\x02\x04\x01\x01\x02\x00", 6, WarTable::A, 11, false, "CWS015"},      // failure
      {"\x02\x04\x01\x01\x03\x00", 6, WarTable::A, 12, false, ""},            // the state ended
      {"\x02\x09\x01\x01\x02\x05", 6, WarTable::A, 0, false, "CWS015"},       // focus shooting fails: sound only
      {"\x02\x15\x01\x01\x01\xC8", 6, WarTable::B, 19, true, ""},             // B has 160 lines: the default
      {"\x02\x1B\x01\x01\x03\x07", 6, WarTable::B, 51, false, ""},            // spear formation ended
      {"\x02\x1E\x01\x01\x02\x00", 6, WarTable::A, 0, false, "CWS015"},       // repair fails, no line
      {"\x02\x14\x01\x01\x01\x08", 6, WarTable::B, 8, false, "CWS013"},       // search: sound, then line
      {"\x02\x26\x01\x01", 4, WarTable::C, 10, true, ""},                     // self-destruct: no selector
      {"\x02\x1F\x02\x01\x01\x01", 6, WarTable::B, 70, false, ""},            // assembling a ram
      {"\x03\x03\x01\x01\x01\x00", 6, WarTable::A, 93, true, ""},             // confusion
      {"\x03\x04\x01\x01\x02\x00", 6, WarTable::A, 100, false, ""},           // falling rocks fail, no sound
      {"\x03\x0D\x01\x01\x02\x00", 6, WarTable::B, 106, false, "CWS015"},     // weather change fails
      {"\x03\x0E\x01\x01\x04", 5, WarTable::B, 152, false, ""},               // reward: no money
  };
  for (const Case& k : cases) {
    Commander c;
    c.ctrl->HandleWarMessage(std::string("\x04", 1) + std::string(k.bytes, k.size));
    const std::string what = std::to_string(static_cast<std::uint8_t>(k.bytes[0])) + "/" +
                             std::to_string(static_cast<std::uint8_t>(k.bytes[1]));
    EXPECT_EQ(c.Line(), k.line ? std::string(War_Text(k.table, k.line)) : std::string()) << what;
    EXPECT_EQ(Flash(c.commander, 1) != 0, k.flash) << what;
    EXPECT_EQ(c.ctrl->ResultSound, k.sound) << what;
  }
}

TEST(WarResultLinesTest, RandomDefaultsStayInTheirRange) {
  Commander c;
  for (int i = 0; i < 20; ++i) {
    c.talk.Balloons.clear();
    c.ctrl->HandleWarMessage(std::string("\x04\x03\x01\x01\x01\x01\x00", 7));  // fire, text 0
    bool found = false;
    for (int n = 68; n <= 74; ++n) found = found || c.Line() == War_Text(WarTable::A, n);
    EXPECT_TRUE(found) << c.Line();
  }
}

TEST(WarResultLinesTest, TheFlashSoundPlaysWhereverTheArmyStands) {
  Commander c;
  c.commander.AddUnit(11, 5, 2);
  Tcs_SelfWarUnit& far = *c.commander.Unit(2);
  for (const std::int32_t dx : {149, 150, -151, 2000}) {  // unit 2 right of the selected unit 1 at (400, 400)
    far.Animations.Clear();
    far.X = 400 + dx;
    far.Y = 400;
    c.ctrl->HandleWarMessage(std::string("\x04\x02\x04\x01\x02\x01\x00", 7));  // assault of army 2
    std::string sound = "none";
    ASSERT_NE(Flash(c.commander, 2, &sound), 0) << dx;
    EXPECT_EQ(sound, "CWS013") << dx;
  }
  // An army without a unit still speaks; only the flash is skipped.
  c.talk.Balloons.clear();
  c.ctrl->HandleWarMessage(std::string("\x04\x02\x04\x01\x03\x01\x00", 7));
  EXPECT_EQ(c.Line(), War_Text(WarTable::A, 10));
}

}  // namespace
}  // namespace qel
