// The NPC event tables: the NPC event table and its kept event NPCs, the attribute rows loaded a
// block at a time into the row cache, and the random NPC table.
#include <gtest/gtest.h>

#include "events/event_rows.h"
#include "support/event_writers.h"
#include "support/headless.h"

#include "event_reports.h"

namespace qel {
namespace {

using test::EventArchiveWriter;
using test::NpcEventSpec;
using test::NpcRowSpec;

NpcRowSpec Row(std::string name, std::int64_t figure) {
  NpcRowSpec r;
  r.name = std::move(name);
  r.fields[2] = figure;
  return r;
}

// count NPC rows on map 300 (their block rows 1..count), the rest of the table empty.
std::vector<NpcEventSpec> OneMap(int count, int tableSize) {
  std::vector<NpcEventSpec> recs(static_cast<std::size_t>(tableSize));
  for (int i = 0; i < count; ++i) recs[static_cast<std::size_t>(i)] = {.map = 300, .position = static_cast<std::uint16_t>(i + 1)};
  return recs;
}

class NpcEventTablesTest : public ::testing::Test {
 protected:
  ~NpcEventTablesTest() override { Evt_Tables() = {}; }
  void Write(const char* name, const EventArchiveWriter& w) { env.install.Write(std::string("dat/") + name, w.Build()); }

  test::Headless env;
  test::ScopedEvtReports reports;
};

TEST_F(NpcEventTablesTest, RowsAreNumberedFromOneAndLoadedByBlock) {
  std::vector<NpcEventSpec> recs{
      {.npc = 5, .map = 301, .position = 2, .eventNo = 9, .eventId = 310000, .chatNo = 4},
      {.npc = 6, .map = 301, .position = 3, .eventId = 400081},
      {.npc = 7, .map = 302, .position = 1, .eventId = 500571},
      {.npc = 8, .map = 303, .position = 1, .eventId = 500570},   // not in the notice list
      {.npc = 9, .map = 302, .position = 2, .eventId = 310000},   // the last of an id is kept
      {.npc = -1, .map = 303, .position = 2, .eventId = 400081},  // cannot be kept unsigned
      {.npc = 2, .map = 304, .position = 1, .eventId = 1200049}};
  NpcRowSpec full = Row("\xA7\xF8\xAA\xF8", 43021);
  for (int k = 1; k <= 25; ++k)
    if (k != 2) full.fields[static_cast<std::size_t>(k)] = k == 4 || k == 21 ? -k : 250 + k;
  Write("evt2.mrg", EventArchiveWriter()
                        .Add("ok_npcc", test::NpcEventBytes(recs))
                        .Add("okm301", test::NpcRowBytes({Row("zero", 1), full, Row("two", 3)}))
                        .Add("okm302", test::NpcRowBytes({Row("in2", 20)})));
  Write("evt1.mrg", EventArchiveWriter()
                        .Add("okm302", test::NpcRowBytes({Row("in1", 10), Row("in1b", 11)}))
                        .Add("okm304", test::NpcRowBytes({Row("only1", 12)})));
  Evt_LoadNpcTables();
  EventTables& t = Evt_Tables();
  ASSERT_EQ(Evt_NpcRecordCount(), 7);
  EXPECT_EQ(Evt_NpcRecord(1)->chatNo, 4);
  EXPECT_EQ(Evt_NpcRecord(0), nullptr);
  EXPECT_EQ(Evt_NpcRecord(8), nullptr);
  EXPECT_EQ(t.keptNpc310000, 9);
  EXPECT_EQ(t.keptNpc400081, 6u);
  EXPECT_EQ(t.keptNpc1200049, 2);
  EXPECT_EQ(t.noticeNpcs[4], 7);  // 500571 is the fifth of the list
  EXPECT_EQ(std::count(t.noticeNpcs.begin(), t.noticeNpcs.end(), 0), 29);
  EXPECT_EQ(Evt_NpcOfEvent(310000), 5);
  EXPECT_EQ(Evt_NpcOfEvent(123), -1);
  EXPECT_EQ(t.RowMap.size(), 8u);
  EXPECT_EQ(t.ChatCounters.size(), 8u);

  // Row 1 is position 2 of block 301: rows 0..2 of the block map to NPC rows 0..2 (row 0 kept out
  // of reach), and every field reads at its width.
  EXPECT_EQ(Evt_RowText(1), "\xA7\xF8\xAA\xF8");
  EXPECT_EQ(Evt_RowField(1, 2), 123003);
  EXPECT_EQ(Evt_RowField(1, 4), -4);
  EXPECT_EQ(Evt_RowField(1, 21), -21);
  for (int k : {1, 3, 5, 6, 12, 13, 15, 16, 23}) EXPECT_EQ(Evt_RowField(1, k), 250 + k) << k;
  for (int k : {7, 8, 9, 10, 11, 14, 17, 18, 19, 20, 22, 24, 25}) EXPECT_EQ(Evt_RowField(1, k), (250 + k) & 0xFF) << k;
  EXPECT_EQ(Evt_RowField(1, 0), 0);
  EXPECT_EQ(Evt_RowField(1, 26), 0);
  EXPECT_EQ(Evt_RowText(2), "two");  // from the cache: the block was loaded whole
  EXPECT_EQ(t.RowsInUse, 3);
  EXPECT_EQ(Evt_RowText(0), "");
  EXPECT_EQ(Evt_RowText(8), "");
  EXPECT_EQ(Evt_RowField(9, 2), 0);
  // A block held by both archives comes from the second archive only; the first answers the rest.
  EXPECT_EQ(Evt_RowText(3), "in2");
  EXPECT_EQ(Evt_RowText(4), "");  // no archive holds block 303
  EXPECT_EQ(Evt_RowText(5), "");  // position 2 of a one-row block
  EXPECT_EQ(Evt_RowText(7), "only1");
  EXPECT_EQ(reports.Take(), std::vector<int>{348});  // the random NPC file was missing
  EXPECT_TRUE(env.install.Exists("dat/RndNpc_Client.Dat"));
}

TEST_F(NpcEventTablesTest, LimitsAreReportedAndTheCacheIsDroppedWhole) {
  struct Case {
    int tableRows;
    std::vector<int> codes;
  };
  for (const Case& c : {Case{19999, {}}, Case{20000, {17}}, Case{20003, {17}}}) {
    Write("evt2.mrg", EventArchiveWriter().Add("ok_npcc", test::NpcEventBytes(OneMap(0, c.tableRows))));
    env.install.Write("dat/RndNpc_Client.Dat", Bytes{});
    Evt_LoadNpcTables();
    EXPECT_EQ(Evt_NpcRecordCount(), std::min(c.tableRows, 20000));
    EXPECT_EQ(reports.Take(), c.codes) << c.tableRows;
  }

  // Block sizes: 999 rows load quietly, 1,000 are reported.
  for (const auto& [rows, codes] : {std::pair{999, std::vector<int>{}}, std::pair{1000, std::vector<int>{19}}}) {
    Write("evt2.mrg", EventArchiveWriter()
                          .Add("ok_npcc", test::NpcEventBytes(OneMap(rows, rows)))
                          .Add("okm300", test::NpcRowBytes(std::vector<NpcRowSpec>(static_cast<std::size_t>(rows)))));
    Evt_LoadNpcTables();
    reports.Take();
    Evt_RowField(1, 2);
    EXPECT_EQ(Evt_Tables().RowsInUse, rows);
    EXPECT_EQ(reports.Take(), codes) << rows;
  }

  // With 2,000 rows in use a block of 500 drops the whole cache first; one of 499 is appended.
  for (const auto& [second, inUse] : {std::pair{500, 500}, std::pair{499, 2499}}) {
    std::vector<NpcEventSpec> recs;
    for (std::uint16_t map : {300, 302})
      for (int i = 1; i <= 1000; ++i) recs.push_back({.map = map, .position = static_cast<std::uint16_t>(i)});
    for (int i = 1; i <= second; ++i) recs.push_back({.map = 301, .position = static_cast<std::uint16_t>(i)});
    const Bytes thousand = test::NpcRowBytes(std::vector<NpcRowSpec>(1000, Row("a", 1)));
    Write("evt2.mrg", EventArchiveWriter()
                          .Add("ok_npcc", test::NpcEventBytes(recs))
                          .Add("okm300", thousand)
                          .Add("okm302", thousand)
                          .Add("okm301", test::NpcRowBytes(std::vector<NpcRowSpec>(static_cast<std::size_t>(second), Row("b", 2)))));
    Evt_LoadNpcTables();
    EXPECT_EQ(Evt_RowText(1), "a");
    EXPECT_EQ(Evt_RowText(1001), "a");  // 2,000 rows in use
    EXPECT_EQ(Evt_RowField(2001, 2), 2);
    EXPECT_EQ(Evt_Tables().RowsInUse, inUse) << second;
    EXPECT_EQ(Evt_Tables().RowMap[1] != 0, second == 499) << second;
  }
}

TEST_F(NpcEventTablesTest, ARowWhoseBlockNoArchiveHoldsReadsEmptyAndShowsNothing) {
  // Table set 1's archive is missing: the look-up there stays quiet.
  Write("evt2.mrg", EventArchiveWriter().Add("ok_npcc", test::NpcEventBytes({{.map = 301, .position = 1}})));
  env.install.Write("dat/RndNpc_Client.Dat", Bytes{});
  Evt_LoadNpcTables();
  EXPECT_EQ(Evt_RowText(1), "");
  EXPECT_EQ(Evt_RowField(1, 2), 0);
  EXPECT_TRUE(env.messages.shown.empty());
}

TEST_F(NpcEventTablesTest, BlocksReachingPastTheTableOrItsRowsStayInBounds) {
  // Row 2 says it is position 1 of a 5-row block: rows 3..6 lie beyond the 3-row table. Row 3
  // says position 9 of the same block.
  Write("evt2.mrg", EventArchiveWriter()
                        .Add("ok_npcc", test::NpcEventBytes({{.map = 300, .position = 1},
                                                             {.map = 300, .position = 1},
                                                             {.map = 300, .position = 9}}))
                        .Add("okm300", test::NpcRowBytes(std::vector<NpcRowSpec>(5, Row("r", 1)))));
  Evt_LoadNpcTables();
  EXPECT_EQ(Evt_RowText(2), "r");
  EXPECT_EQ(Evt_RowText(3), "r");  // placed by row 2's block load
  Evt_Tables().RowMap.assign(4, 0);
  Evt_Tables().RowsInUse = 0;
  EXPECT_EQ(Evt_RowText(3), "");  // its own load maps rows -5.. -1, none of them its own
  EXPECT_EQ(Evt_RowField(3, 2), 0);
}

TEST_F(NpcEventTablesTest, RandomNpcFileIsCreatedWhenMissingAndCutAtItsCapacity) {
  Write("evt2.mrg", EventArchiveWriter());
  Evt_LoadNpcTables();
  EXPECT_EQ(reports.Take(), std::vector<int>{348});
  EXPECT_EQ(env.install.Read("dat/RndNpc_Client.Dat"), "");
  for (const auto& [records, codes] : {std::pair{999, std::vector<int>{}}, std::pair{1000, std::vector<int>{347}},
                                       std::pair{1001, std::vector<int>{347}}}) {
    Bytes file(static_cast<std::size_t>(records) * TNpcRec::kSize + 100, 0);
    file[TNpcRec::kSize * 2] = 42;  // record 3's id
    env.install.Write("dat/RndNpc_Client.Dat", file);
    Evt_LoadNpcTables();
    EXPECT_EQ(NpcTable_Random().count, std::min(records, 1000)) << records;
    EXPECT_EQ(NpcTable_Random().records.at(3).Id(), 42);
    EXPECT_EQ(reports.Take(), codes) << records;
  }
  // A shorter file then leaves nothing of the longer one behind its records.
  env.install.Write("dat/RndNpc_Client.Dat", Bytes(2 * TNpcRec::kSize, 1));
  Evt_LoadNpcTables();
  EXPECT_EQ(NpcTable_Random().count, 2);
  EXPECT_EQ(NpcTable_Random().records.at(2).U8(0), 1);
  EXPECT_EQ(NpcTable_Random().records.at(3).Id(), 0);
}

}  // namespace
}  // namespace qel
