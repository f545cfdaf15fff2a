// The pet tables from small generated files, the pet record in the file and in messages, and the
// rules the status lines and the change notice show.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "pets/pet_codes.h"
#include "pets/pet_data.h"
#include "support/practice_pets.h"
#include "support/temp_install.h"

namespace qel {
namespace {

// Gives each field its own value, and the wider numbers unequal bytes, so a reader that takes a
// field from the wrong place or in the wrong byte order fails ExpectDistinct.
test::PetRecordSpec Distinct() {
  test::PetRecordSpec p;
  p.key = 0x1234;
  p.extra1 = 1;
  p.extra2 = 2;
  p.nickname = "Snow";
  p.extra3 = 3;
  p.extra4 = 0x0405;
  p.age = 0x0607;
  p.stageSex = 102;
  p.excellence = 9;
  p.growth = 0x0A0B0C0D;
  p.abilities = {11, 12, 13, 14, 15, 16, 17, 18};
  p.life = 0x1314;
  p.stamina = 21;
  p.staminaMax = 22;
  p.satiety = 23;
  p.intimacy = 24;
  p.fatigue = 25;
  p.mood = 26;
  p.points = 27;
  p.condition = 28;
  p.extra5 = 29;
  return p;
}

// The abilities array is four current values followed by their four maxima; checking both ends of
// each group (11, 14, 15, 18) pins that layout.
void ExpectDistinct(const TPetData& p) {
  EXPECT_EQ(p.key, 0x1234);
  EXPECT_EQ(p.extra1 + p.extra2 + p.extra3, 6);
  EXPECT_EQ(p.nickname, "Snow");
  EXPECT_EQ(p.extra4, 0x0405);
  EXPECT_EQ(p.age, 0x0607);
  EXPECT_EQ(p.stageSex, 102);
  EXPECT_EQ(p.excellence, 9);
  EXPECT_EQ(p.growth, 0x0A0B0C0Du);
  EXPECT_EQ(p.learning, 11);
  EXPECT_EQ(p.endurance, 14);
  EXPECT_EQ(p.learningMax, 15);
  EXPECT_EQ(p.enduranceMax, 18);
  EXPECT_EQ(p.life, 0x1314);
  EXPECT_EQ(p.stamina, 21);
  EXPECT_EQ(p.staminaMax, 22);
  EXPECT_EQ(p.mood, 26);
  EXPECT_EQ(p.points, 27);
  EXPECT_EQ(p.condition, 28);
  EXPECT_EQ(p.extra5, 29);
}

// The pet tables are global, so they are emptied before and after each test; entries left by one
// test would otherwise answer the lookups of the next.
class PetTablesTest : public ::testing::Test {
 protected:
  PetTablesTest() { Pet_ClearTables(); }
  ~PetTablesTest() override { Pet_ClearTables(); }
  test::TempInstall install;
};

TEST_F(PetTablesTest, BothTablesLoadAndAnswerByKey) {
  std::vector<test::PetRecordSpec> records = test::PracticePets_Records();
  // The record and the breed with key 0x1234 replace the second entry of their lists, so both
  // stand at the same position.
  records[1] = Distinct();
  std::vector<test::PetInfoSpec> breeds = test::PracticePets_Breeds();
  breeds[1] = {0x1234, std::string(20, 'N'), "a fine horse"};
  install.Write("dat/Pets.Pdat", test::PetDataFile(records));
  install.Write("dat/pets.PInfo", test::PetInfoFile(breeds));
  Pet_LoadTables();
  ASSERT_EQ(PetDataTable[0].key, test::PracticePets::kPonyKey);
  ExpectDistinct(Pet_DataRecord(Pet_IndexByKey(0x1234)));
  std::string name = "kept", desc;
  Pet_NameByKey(0x1234, name);
  Pet_DescByKey(0x1234, desc);
  EXPECT_EQ(name, std::string(16, 'N'));  // the name field holds 16 bytes
  EXPECT_EQ(desc, "a fine horse");
  // Key 0 finds the first entry not in use; an unknown key nothing, and its name stays as it was.
  EXPECT_EQ(Pet_IndexByKey(0), breeds.size() + 1);
  // Indexes count from 1, unlike the arrays themselves, which leaves 0 free to mean that the key
  // was not found.
  EXPECT_EQ(Pet_IndexByKey(999), 0);
  name = "kept";
  Pet_NameByKey(999, name);
  EXPECT_EQ(name, "kept");
  // Passing on the 0 of a failed lookup throws instead of returning some other pet's record.
  EXPECT_THROW(Pet_DataRecord(0), RangeError);
  EXPECT_THROW(Pet_DataRecord(251), RangeError);
}

// A missing file is an ordinary false, while a file that ends early throws ReadError; in both
// cases the first entries keep key 0, the mark of an unused entry.
TEST_F(PetTablesTest, AMissingFileLoadsNothingAndAShortOneIsRefused) {
  EXPECT_FALSE(Pet_LoadData(kPetDataPath));
  EXPECT_FALSE(Pet_LoadInfo(kPetInfoPath));
  Bytes data = test::PetDataFile(test::PracticePets_Records());
  data.pop_back();
  install.Write("dat/Pets.Pdat", data);
  Bytes info = test::PetInfoFile(test::PracticePets_Breeds());
  info.resize(270);
  install.Write("dat/pets.PInfo", info);
  for (auto load : {&Pet_LoadData, &Pet_LoadInfo}) {
    try {
      // Both loaders share one signature, so the pointer decides which path belongs to the call.
      load(load == &Pet_LoadData ? kPetDataPath : kPetInfoPath);
      ADD_FAILURE() << "a short table file loaded";
    } catch (const ReadError& e) {
      EXPECT_NE(std::string(e.what()).find("reading error"), std::string::npos);
    }
  }
  EXPECT_EQ(PetDataTable[0].key, 0);
  EXPECT_EQ(PetInfoTable[0].key, 0);
}

TEST(PetRecordTest, TheFileAndMessageFormsReadEveryField) {
  ExpectDistinct(Pet_FromFileBytes(test::PetRecordFileBytes(Distinct())));
  // The round trip also covers fields that ExpectDistinct leaves out, such as satiety and fatigue.
  EXPECT_EQ(Pet_ToFileBytes(Pet_FromFileBytes(test::PetRecordFileBytes(Distinct()))),
            test::PetRecordFileBytes(Distinct()));
  std::string wire = test::PetRecordWireBytes(Distinct()) + "rest";
  // 35 bytes besides the name, 4 for "Snow" and 4 for "rest", which stands for whatever follows
  // the record in a message.
  ASSERT_EQ(wire.size(), 35 + 4 + 4u);
  ExpectDistinct(Pet_ReadWire(wire));
  EXPECT_EQ(wire, "rest");
  // A record that ends early ends the message and leaves the payload; a long nickname is cut.
  std::string shortWire = test::PetRecordWireBytes(Distinct());
  shortWire.pop_back();
  // Pet_ReadWire cuts what it has read off its argument, so a copy is needed to show that a failed
  // read took nothing.
  const std::string before = shortWire;
  EXPECT_THROW(Pet_ReadWire(shortWire), RangeError);
  EXPECT_EQ(shortWire, before);
  test::PetRecordSpec longName = Distinct();
  longName.nickname = std::string(20, 'x');
  std::string longWire = test::PetRecordWireBytes(longName);
  EXPECT_EQ(Pet_ReadWire(longWire).nickname, std::string(16, 'x'));
  // All 20 name bytes are consumed though 16 are kept; stopping at 16 would shift every later
  // field by four.
  EXPECT_TRUE(longWire.empty());
}

TEST(PetRulesTest, LimitsAgeAndFigureNumbers) {
  struct Fatigue {
    int endurance, max, limit;
  };
  // The figures fit 105 plus 5 for each full ten of endurance: 47 gives 105 + 4 x 5 = 125. At 250
  // the maximum stays at 225 while the limit goes on to 230.
  for (const Fatigue& f : {Fatigue{0, 105, 105}, {9, 105, 105}, {47, 125, 125}, {239, 220, 220}, {240, 225, 225},
                           {250, 225, 230}, {255, 225, 230}}) {
    EXPECT_EQ(Pet_FatigueMax(static_cast<std::uint8_t>(f.endurance)), f.max) << f.endurance;
    EXPECT_EQ(Pet_FatigueLimit(static_cast<std::uint8_t>(f.endurance)), f.limit) << f.endurance;
  }
  struct Age {
    std::uint16_t key, age;
    bool old;
  };
  // The age bound is inclusive and depends on the key: 300 for key 15, 500 for key 25. Key 0 is
  // not old even at 900.
  for (const Age& a : {Age{15, 299, false}, {15, 300, true}, {25, 499, false}, {25, 500, true}, {0, 900, false}}) {
    TPetData p;
    p.key = a.key;
    p.age = a.age;
    EXPECT_EQ(Pet_IsOld(p), a.old) << a.key << " " << a.age;
  }
  TPetData p;
  p.burstMax = 40;
  p.excellence = 5;
  // With burstMax at 40, four points of excellence make a difference of 16.
  EXPECT_EQ(Pet_LifeMax(p), 76);
  p.excellence = 1;
  EXPECT_EQ(Pet_LifeMax(p), 60);
  EXPECT_EQ(Code_Prefix19(0), 1900);
  EXPECT_EQ(Code_Prefix19(5), 1905);
  // Small codes are added to 1900 but larger ones to 19000, so 45 becomes 19045 and not 1945.
  EXPECT_EQ(Code_Prefix19(45), 19045);
  EXPECT_EQ(Code_Prefix19(99), 19099);
  EXPECT_EQ(Code_Prefix19(100), 19100);
  EXPECT_EQ(Code_Add57991(0), 57991);
}

TEST(PetRulesTest, TheChangeTextListsWhatChanged) {
  TPetData before;
  before.key = 101;
  before.nickname = "Snow";
  before.mood = 12;
  before.endurance = 47;
  EXPECT_EQ(Pet_ChangeText(before, before), "");
  TPetData after = before;
  after.mood = 18;
  // 《Snow》 CR 情  緒：很好18
  EXPECT_EQ(Pet_ChangeText(before, after), "\xA1mSnow\xA1n\r\xB1\xA1  \xBA\xFC\xA1G\xAB\xDC\xA6n" "18");
  // Starts again from the old record, or the mood line would be counted below as well.
  after = before;
  after.endurance = 50;
  after.fatigue = 7;
  // The endurance line brings the fatigue line with it, and the fatigue change its own.
  const std::string text = Pet_ChangeText(before, after);
  // Each line is preceded by one carriage return, so three returns mean three lines.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 3);
  // Endurance 50 raises the fatigue figure from 125 to 105 + 5 x 5 = 130, which is why that line
  // appears with it.
  EXPECT_NE(text.find("7/130"), std::string::npos);
}

}  // namespace
}  // namespace qel
