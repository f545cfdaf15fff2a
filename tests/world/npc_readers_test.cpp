// The NPC-table readers: each field at its record offset for the NPC table (kind 2) and the
// random-NPC table (kind 3), the record numbers they resolve, and what they answer out of range.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gamebase/npc_tables.h"
#include "world/npc_readers.h"

namespace qel {
namespace {

// Both tables saved and restored around a test; record 2 of each filled with distinct values.
class NpcReadersTest : public ::testing::Test {
 protected:
  NpcReadersTest() : main_(NpcTable_Main()), random_(NpcTable_Random()) {
    for (NpcTable* t : {&NpcTable_Main(), &NpcTable_Random()}) {
      for (TNpcRec& r : t->records) r.Clear();
      t->count = 3;
      TNpcRec& r = t->records.at(2);
      Put(r, 0, 4, 7001);  // id
      r.bytes[4] = 2;      // name "Lu"
      r.bytes[5] = 'L';
      r.bytes[6] = 'u';
      Put(r, 15, 2, 0x1234);
      Put(r, 17, 2, 345);
      Put(r, 23, 2, 678);
      Put(r, 33, 2, 1201);
      r.bytes[40] = 3;
      r.bytes[41] = 2;
      r.bytes[42] = 9;
      Put(r, 150, 2, 4321);
      r.bytes[152] = 5;
      Put(r, 153, 2, 6);
      r.bytes[161] = 1;
      r.bytes[162] = 4;
      r.bytes[168] = 7;
      Put(r, 169, 2, 2);
      r.bytes[207] = 3;
      Put(r, 214, 4, 140);
      Put(t->records.at(3), 0, 4, 7001);  // a second record of the same id: the first is found
    }
  }
  ~NpcReadersTest() override {
    NpcTable_Main() = main_;
    NpcTable_Random() = random_;
  }
  static void Put(TNpcRec& r, std::size_t at, int width, std::uint32_t v) {
    for (int i = 0; i < width; ++i) r.bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  }

 private:
  NpcTable main_, random_;
};

TEST_F(NpcReadersTest, FieldsComeFromTheirRecordOffsets) {
  struct Field {
    const char* name;
    std::function<std::int64_t(std::int32_t, int)> read;
    std::int64_t value;
  };
  const std::vector<Field> fields = {
      {"face", NpcTable_GetFace, 345},
      {"attack power", NpcTable_GetAttackPower, 678},
      {"map", NpcTable_GetMapNumber, 1201},
      {"speed class", NpcTable_GetSpeedClass, 3},
      {"move mode", NpcTable_GetMoveMode, 2},
      {"wander radius", NpcTable_GetWanderRadius, 9},
      {"voice", NpcTable_GetVoice, 4321},
      {"corpse", NpcTable_GetCorpseKind, 5},
      {"category", NpcTable_GetCategory, 6},
      {"alternate sprite", NpcTable_GetAltSprite, 1},
      {"hits", NpcTable_GetHitsPerAttack, 4},
      {"attack kind", NpcTable_GetAttackKind, 7},
      {"special name", NpcTable_GetSpecialName, 2},
      {"attack range", NpcTable_GetAttackRange, 140},
  };
  for (const Field& f : fields) {
    EXPECT_EQ(f.read(2, 2), f.value) << f.name;
    EXPECT_EQ(f.read(2, 3), f.value) << f.name;
    EXPECT_EQ(f.read(1001, 3), 0) << f.name << ": beyond the random table";
  }
  EXPECT_EQ(NpcTable_GetName(2, 2), "Lu");
  EXPECT_EQ(NpcTable_GetName(2, 3), "Lu");
  EXPECT_EQ(NpcTable_GetName(7001, 9), "Lu");
  EXPECT_EQ(NpcTable_GetName(1001, 3), "");
  // The facing is the record's for table NPCs, always 5 for random ones.
  EXPECT_EQ(NpcTable_GetFacing(2, 2), 3);
  EXPECT_EQ(NpcTable_GetFacing(2, 3), 5);
  // A random NPC's appearance is its own field, and only within the table's count.
  EXPECT_EQ(NpcTable_GetAppearance(2, 3), 0x1234);
  EXPECT_EQ(NpcTable_GetAppearance(4, 3), 0);
}

TEST_F(NpcReadersTest, RecordNumbersResolveByKind) {
  struct Case {
    std::int32_t number;
    int kind;
    std::int32_t record;
  } cases[] = {
      {5, 1, 5},     {5, 2, 5},   {3, 3, 3}, {4, 3, 1},  // beyond the random table's count
      {7001, 9, 2},                                     // the first record of the id
      {7002, 9, 1},                                     // no record of the id
      {5, 4, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(NpcTable_ResolveIndex(c.number, c.kind), c.record) << c.number << " kind " << c.kind;
}

}  // namespace
}  // namespace qel
