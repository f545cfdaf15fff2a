// The lottery prize table: from its file, a short one and the built-in table; the wheel laid out
// around the server's prize; the bag room checks.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "media/damaged_files.h"
#include "minigames/mary_table.h"
#include "panels/running_form.h"
#include "support/headless.h"
#include "support/scoped_global.h"
#include "world/role.h"

namespace qel {
namespace {

Bytes PrizeFile(const std::vector<TMaryPrizeRec>& records) {
  ByteWriter w;
  for (const TMaryPrizeRec& r : records) w.U16(r.Key), w.U16(r.ItemId), w.U32(r.Weight), w.U8(r.Kind), w.U16(r.Count);
  return w.Take();
}

TEST(PrizeTable, LoadsItsFileOrFallsBackToTheBuiltInTable) {
  test::Headless env;
  DamagedFile_Forget();
  const std::vector<TMaryPrizeRec> two{{7, 65002, 30, 1, 1}, {9, 56100, 12, 4, 3}};
  struct Case {
    const char* name;
    std::optional<Bytes> file;
    std::size_t wantSize;
  };
  Bytes cut = PrizeFile(two);
  cut.pop_back();
  Bytes badKind = PrizeFile({{7, 65002, 30, 9, 1}});
  const Case cases[] = {
      {"the file's records", PrizeFile(two), 2},
      {"no file: the built-in table", std::nullopt, 77},
      {"a trailing part of a record ignored", cut, 1},
      {"23 bytes: two records", [&] {
         Bytes b = PrizeFile(two);
         b.push_back(0);
         return b;
       }(), 2},
      {"a kind outside 1..4 kept as it stands", badKind, 1},
      {"an empty file: an empty table", Bytes{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DamagedFile_Forget();
    if (c.file) env.install.Write("dat/MaryGame.xtx", *c.file);
    else std::remove((env.install.Root() + "/dat/MaryGame.xtx").c_str());
    MaryTable_Load();
    EXPECT_EQ(MaryTable.size(), c.wantSize);
  }
  // A table with no entry of a wheel kind still lays the prize out at its cell.
  for (const Bytes& file : {badKind, Bytes{}}) {
    MaryTable = MaryTable_Parse(file);
    MaryResult = {7, 65002, 1, 5};
    Mary_ArrangeWheel();
    EXPECT_EQ(MaryWheel[4].Key, 7);
  }
  // The built-in table's kinds and the look-ups by key.
  MaryTable = MaryTable_BuiltIn();
  std::map<int, int> kinds;
  for (const TMaryPrizeRec& r : MaryTable) ++kinds[r.Kind];
  EXPECT_EQ(kinds, (std::map<int, int>{{1, 9}, {2, 27}, {3, 11}, {4, 30}}));
  EXPECT_EQ(MaryTable_ItemOf(33), 65211);
  EXPECT_EQ(MaryTable_CountOf(33), 100);
  EXPECT_EQ(MaryTable_KindOf(33), 3);
  EXPECT_EQ(MaryTable_CountOf(999), 1);
  EXPECT_EQ(MaryTable_KindOf(999), 0);
  EXPECT_EQ(MaryTable_ItemOf(999), 0);
}

TEST(PrizeTable, TheWheelHoldsThePrizeOnceAtItsCellAndTheKindsByTheRoll) {
  test::Headless env;
  EXPECT_EQ(Mary_KindCells(10), (std::array<int, 4>{1, 4, 3, 16}));
  EXPECT_EQ(Mary_KindCells(11), (std::array<int, 4>{2, 2, 3, 17}));
  EXPECT_EQ(Mary_KindCells(30), (std::array<int, 4>{2, 2, 3, 17}));
  EXPECT_EQ(Mary_KindCells(31), (std::array<int, 4>{1, 3, 2, 18}));
  MaryTable = MaryTable_BuiltIn();
  for (int round = 0; round < 20; ++round) {
    MaryResult = {70, 65219, 5, static_cast<std::uint8_t>(1 + round % 24)};
    Mary_ArrangeWheel();
    std::set<int> keys;
    int kind4 = 0;
    for (const TMaryPrizeRec& cell : MaryWheel) {
      EXPECT_NE(cell.ItemId, 0);
      keys.insert(cell.Key);
      if (MaryTable_KindOf(cell.Key) == 4) ++kind4;
    }
    EXPECT_EQ(keys.size(), 24u);  // no key twice, the prize's included
    EXPECT_EQ(MaryWheel[static_cast<std::size_t>(round % 24)].Key, 70);
    EXPECT_GE(kind4, 16);
    EXPECT_LE(kind4, 18);
  }
  // A pick over weights that add up to nothing writes nothing.
  TMaryPrizeRec out{1, 2, 3, 4, 5};
  const std::vector<TMaryPrizeRec> none{{8, 9, 0, 1, 1}};
  Mary_PickWeighted(none, 0, out);
  EXPECT_EQ(out, (TMaryPrizeRec{1, 2, 3, 4, 5}));
}

TEST(PrizeTable, RoomChecksTellEachShortage) {
  test::Headless env;
  Tcs_Role role;
  test::ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  role.BagCount = 10, role.BagCapacity = 12, role.Load = 90, role.MaxLoad = 100;
  EXPECT_TRUE(Mary_CheckRoom(2, 10));
  EXPECT_TRUE(prompt.Lines.empty());
  EXPECT_FALSE(Mary_CheckRoom(3, 11));
  EXPECT_EQ(prompt.Lines.size(), 2u);  // both shortages are told
}

}  // namespace
}  // namespace qel
