// The war-steed record off the wire and its single-field updates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "pets/sr_data.h"
#include "support/practice_steeds.h"

namespace qel {
namespace {

// Builds a payload from numbers, cast to char one by one, so zero bytes and values such as 0xFF
// can stand anywhere in it; a plain C string would end at the first zero.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// Reading takes the bytes it used off the front of the payload, so the second call starts at the
// second record. The lone "!" left at the end proves that neither read took a byte too few or too
// many.
TEST(SRData, TwoRecordsBackToBackReadFieldByField) {
  test::SteedRecordSpec first;
  first.atSide = 1;
  first.name = "\xA8\xAA\xAD\xB7";
  first.kind = 3;
  first.variant = 12;
  first.level = 87;
  first.experience = 4294967295u;
  first.hp = 300, first.hpMax = 310, first.mp = 120, first.mpMax = 130, first.sp = 200, first.spMax = 210;
  // Eight different values, base and bonus in turn, so two fields read in swapped order would show
  // up.
  first.beasts = {1, 2, 3, 4, 5, 6, 7, 8};
  first.loyalty = 49;
  // 513 is 2 * 256 + 1: a read of one byte would give 1 and swapped bytes 258.
  first.attributePoints = 513, first.skillPoints = 2, first.battlePoints = 3;
  first.skills = {{9, 3}, {32, 10}};
  first.battle = {{6, 4}};
  first.moveMode = 2, first.feeClass = 1, first.pkEnabled = 1;
  test::SteedRecordSpec second;
  second.name = "B";
  second.level = 5;
  std::string payload = test::SteedRecordBytes(first) + test::SteedRecordBytes(second) + "!";

  Tmo_SRData a, b;
  SRData_Read(payload, a);
  EXPECT_EQ(a.atSide, 1);
  EXPECT_EQ(a.name, first.name);
  EXPECT_EQ(a.kind, 3);
  EXPECT_EQ(a.variant, 12);
  EXPECT_EQ(a.level, 87);
  EXPECT_EQ(a.experience, 4294967295u);  // unsigned, never -1
  EXPECT_EQ((std::vector<int>{a.hp, a.hpMax, a.mp, a.mpMax, a.sp, a.spMax}), (std::vector<int>{300, 310, 120, 130, 200, 210}));
  EXPECT_EQ((std::vector<int>{a.beastPower, a.beastPowerBonus, a.beastBody, a.beastBodyBonus, a.beastSpirit,
                              a.beastSpiritBonus, a.beastAgility, a.beastAgilityBonus}),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(a.loyalty, 49);
  EXPECT_EQ(a.attributePoints, 513);
  EXPECT_EQ(a.SkillLevel(9), 3);
  EXPECT_EQ(a.SkillLevel(32), 10);
  EXPECT_EQ(a.SkillLevel(1), 0);
  EXPECT_EQ(a.BattleLevel(6), 4);
  EXPECT_EQ((std::vector<int>{a.moveMode, a.feeClass, a.pkEnabled}), (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(a.MapFigure(), 32);
  EXPECT_EQ(a.LookCode(), 312);
  EXPECT_EQ(SRData_Tier(a.level), 4);

  SRData_Read(payload, b);
  EXPECT_EQ(b.name, "B");
  EXPECT_EQ(b.level, 5);
  // The second record carries no skills, so its levels must equal those of a fresh record.
  EXPECT_EQ(b.skillLevels, Tmo_SRData{}.skillLevels);
  EXPECT_EQ(payload, "!");
}

TEST(SRData, ShortPayloadYieldsZerosAndBadSkillNumbersAreRangeErrors) {
  std::string payload = Bytes({1, 3, 'a'});
  Tmo_SRData r;
  // The payload ends right after the 'a', yet the read does not throw: the name keeps the byte
  // that was there and the level reads as zero.
  SRData_Read(payload, r);
  EXPECT_EQ(r.name, "a");
  EXPECT_EQ(r.level, 0);

  test::SteedRecordSpec bad;
  bad.skills = {{4, 2}, {33, 1}};
  payload = test::SteedRecordBytes(bad);
  Tmo_SRData partly;
  EXPECT_THROW(SRData_Read(payload, partly), RangeError);
  EXPECT_EQ(partly.SkillLevel(4), 2);  // stored before the bad entry
  // Battle skills are numbered 1 to 6, so 0 and 7 are the nearest numbers outside on either side.
  EXPECT_THROW(partly.BattleLevel(0), RangeError);
  EXPECT_THROW(partly.BattleLevel(7), RangeError);
}

TEST(SRData, SingleFieldUpdates) {
  struct Case {
    const char* what;
    std::string updates;
    std::vector<SRDataNotice> notices;
  };
  // Each payload starts with the number of updates, then a code before each value. Two-byte values
  // have the low byte first: 99, 0 is 99. The name has no length and takes the rest of the
  // payload, hence its place at the end.
  const std::vector<Case> cases = {
      {"stamina falls", Bytes({1, 6, 99, 0, 200, 0}), {SRDataNotice::kSpDown}},
      {"stamina rises", Bytes({1, 6, 101, 0, 200, 0}), {}},
      {"experience is unsigned", Bytes({1, 3, 0xFF, 0xFF, 0xFF, 0xFF}), {}},
      {"a name stands last", Bytes({2, 2, 9, 18}) + "Neu", {SRDataNotice::kRenamed}},
      {"codes without values are skipped", Bytes({3, 0, 19, 11, 60}), {}},
  };
  for (const Case& c : cases) {
    Tmo_SRData r;
    // The starting stamina lies between the two cases: 99 is a fall and gives a notice, 101 is a
    // rise and gives none.
    r.sp = 100;
    std::string payload = c.updates;
    std::vector<SRDataNotice> seen;
    SRData_ApplyUpdates(payload, r, [&](SRDataNotice n) { seen.push_back(n); });
    EXPECT_EQ(seen, c.notices) << c.what;
  }
  Tmo_SRData r;
  // Four updates: code 3 sets the experience, 15 sets skill 21 to 5, 16 sets battle skill 2 to 7
  // and 2 sets the level to 9.
  std::string payload = Bytes({4, 3, 0xFF, 0xFF, 0xFF, 0xFF, 15, 21, 5, 16, 2, 7, 2, 9}) + "Neu";
  SRData_ApplyUpdates(payload, r, nullptr);
  EXPECT_EQ(r.experience, 4294967295u);
  EXPECT_EQ(r.SkillLevel(21), 5);
  EXPECT_EQ(r.BattleLevel(2), 7);
  EXPECT_EQ(r.level, 9);
  EXPECT_EQ(r.name, "");  // the count ended before the name
  // Skill 3 is set to 4 first, then battle skill 7 is refused; the throw does not undo the update
  // before it.
  payload = Bytes({2, 15, 3, 4, 16, 7, 1});
  EXPECT_THROW(SRData_ApplyUpdates(payload, r, nullptr), RangeError);
  EXPECT_EQ(r.SkillLevel(3), 4);
}

}  // namespace
}  // namespace qel
