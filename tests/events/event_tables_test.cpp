// The event manager's tables: both archives load into their tables with their reports, script
// blocks are cached per table set, and the area and well-known tables are derived from the rows.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "events/event_manager.h"
#include "events/event_rows.h"
#include "media/lzss_block.h"
#include "support/event_writers.h"
#include "support/headless.h"
#include "support/lzss_packer.h"

#include "event_reports.h"

namespace qel {
namespace {

using test::EventArchiveWriter;
using test::EventRowSpec;
using test::ScriptRowSpec;

std::vector<ScriptRowSpec> Rows(std::size_t n, std::int32_t eventId) {
  return std::vector<ScriptRowSpec>(n, ScriptRowSpec{.eventId = eventId, .stepKey = 1, .rowKind = 2});
}

class EventTablesTest : public ::testing::Test {
 protected:
  void Write(const char* name, const EventArchiveWriter& w) { env.install.Write(std::string("dat/") + name, w.Build()); }
  void Create() { events.Create(); }

  test::Headless env;
  test::ScopedEvtReports reports;
  Tok_eventManager events;
};

TEST(LzssPackerTest, PackedBlocksDecodeBackWhole) {
  std::vector<Bytes> inputs{{}, Bytes(1, 7), Bytes(5000, 0x20), Bytes(70000, 0)};
  Bytes mixed;
  for (int i = 0; i < 20000; ++i) mixed.push_back(static_cast<std::uint8_t>((i * 7919) % 251 ^ (i / 300)));
  inputs.push_back(mixed);
  for (const Bytes& in : inputs) {
    const Bytes packed = test::Lzss_Pack(in);
    ASSERT_EQ(Lzss_PackedSize(packed), in.size() == 0 ? 0u : in.size());
    Bytes out(in.size());
    EXPECT_EQ(Lzss_Decode(packed, out), in.size());
    EXPECT_EQ(out, in);
  }
  EXPECT_LT(test::Lzss_Pack(Bytes(70000, 0)).size(), 70000u / 8);
}

TEST_F(EventTablesTest, BothArchivesLoadIntoTheirTables) {
  Write("evt2.mrg",
        EventArchiveWriter()
            .Add("ok_k2", test::EventRowBytes({{.id = 7, .kind = 2, .subKind = -3, .scene = 140, .x1 = 1, .y1 = 2, .x2 = 3,
                                                .y2 = 4, .subject = 99, .markKind = 5, .tableSet = 2, .firstStep = 11,
                                                .stepCount = 2},
                                               {.id = 8, .tableSet = 0}, {.id = 9, .tableSet = 1}, {.id = 10, .tableSet = 3}}))
            .Add("ok_k3", test::EventStepBytes({{.code = 222, .key = 0x1234, .hasConditions = 1}}))
            .Add("ok_k7", Bytes{3, 'a', 'b', 'c', 'x', 'x', 'x', 9, 'l', 'o', 'n', 'g', 'e', 'r'})
            .Add("ok_k10", test::TimedNoticeBytes({{.textNo = 5, .style = 0}, {.textNo = 6, .style = 4}})));
  Write("evt1.mrg", EventArchiveWriter()
                        .Add("ok_k3", test::EventStepBytes({{}, {}, {}}))
                        .Add("ok_k5", Bytes(6 * 4 + 5, 1)));  // a remainder is ignored
  Create();
  ASSERT_EQ(events.Events.size(), 4u);
  const TEventRow& e = events.Events[0];
  EXPECT_EQ(e.id, 7);
  EXPECT_EQ(e.subKind, -3);
  EXPECT_EQ(e.scene, 140);
  EXPECT_EQ(e.y2, 4);
  EXPECT_EQ(e.subject, 99);
  EXPECT_EQ(e.markKind, 5);
  EXPECT_EQ(events.GetFirstStep(0), 11);
  EXPECT_EQ(events.GetFirstStep(4), 0);
  EXPECT_EQ(e.stepCount, 2);
  // Only table set 2 selects the second archive's tables.
  EXPECT_EQ(&events.SetOf(events.Events[0]), &events.Set2);
  for (std::size_t n = 1; n < 4; ++n) EXPECT_EQ(&events.SetOf(events.Events[n]), &events.Set1) << n;
  ASSERT_EQ(events.Set2.steps.size(), 1u);
  EXPECT_EQ(events.Set2.steps[0].code, 222);
  EXPECT_EQ(events.Set2.steps[0].key, 0x1234);
  EXPECT_EQ(events.Set1.steps.size(), 3u);
  EXPECT_EQ(events.Set1.dialogueLines.size(), 4u);
  ASSERT_EQ(events.Set2.textPieces.size(), 2u);
  EXPECT_EQ(events.Set2.textPieces[0].Text(), "abc");
  EXPECT_EQ(events.Set2.textPieces[1].Text(), "longer");  // a length above 6 is cut
  ASSERT_EQ(events.TimedNotices.size(), 2u);
  EXPECT_EQ(events.TimedNotices[0].style, 22);
  EXPECT_EQ(events.TimedNotices[1].style, 4);
  EXPECT_TRUE(reports.Take().empty());
  EXPECT_TRUE(env.messages.shown.empty());
}

TEST_F(EventTablesTest, DamagedAndOversizedEntriesAreReportedAndKeptInBounds) {
  Bytes shortStream = test::Lzss_Pack(test::EventStepBytes({{}, {}, {}}));
  shortStream.resize(shortStream.size() - 10);  // the stream ends before the head's size
  Write("evt2.mrg", EventArchiveWriter()
                        .Add("ok_k10", test::TimedNoticeBytes(std::vector<test::TimedNoticeSpec>(500)))
                        .AddRaw("ok_k3", shortStream)
                        .Add("ok_k4", Bytes(5 * 5999, 0))
                        .Add("ok_k6", Bytes(5 * 7000, 0)));
  Create();
  // 500 notices reach the limit; the short steps report the mismatch; 7,000 text-index records keep
  // the table's 6,001 and are reported; 5,999 dialogue-index records are not.
  EXPECT_EQ(reports.Take(), (std::vector<int>{5, 12, 16}));
  EXPECT_EQ(events.TimedNotices.size(), 500u);
  EXPECT_EQ(events.Set2.dialogueIndex.size(), 5999u);
  EXPECT_EQ(events.Set2.textIndex.size(), 6001u);
  EXPECT_EQ(events.Set2.steps.size(), 3u);  // the data are used as they are
  // A missing archive is told by the archive opener; its tables stay empty.
  EXPECT_EQ(env.messages.shown.size(), 1u);
  EXPECT_TRUE(events.Set1.steps.empty());
}

TEST_F(EventTablesTest, ScriptRowsAreFoundThroughTheBlockCache) {
  // Event 0 (id 50) and event 1 (id 60) share scene 140's block in table set 2; event 2 runs on
  // scene 141 from table set 1, whose block is missing.
  std::vector<ScriptRowSpec> block = Rows(2, 60);
  for (const ScriptRowSpec& r : Rows(3, 50)) block.push_back(r);
  block.push_back({.eventId = 60});
  Write("evt2.mrg", EventArchiveWriter()
                        .Add("ok_k2", test::EventRowBytes({{.id = 50, .scene = 140, .tableSet = 2},
                                                           {.id = 60, .scene = 140, .tableSet = 2},
                                                           {.id = 70, .scene = 141, .tableSet = 1},
                                                           {.id = 80, .scene = 142, .tableSet = 2}}))
                        .Add("ok_ks140", test::ScriptRowBytes(block))
                        .Add("ok_ks142", test::ScriptRowBytes(Rows(4998, 80))));
  Write("evt1.mrg", EventArchiveWriter().Add("ok_k3", test::EventStepBytes({{}})));
  Create();
  ASSERT_TRUE(events.LocateScript(0));
  EXPECT_EQ(events.scriptFirst, 3);
  EXPECT_EQ(events.scriptLast, 5);
  ASSERT_TRUE(events.LocateScript(1));  // from the cached block: rows of other events stay inside
  EXPECT_EQ(events.scriptFirst, 1);
  EXPECT_EQ(events.scriptLast, 6);
  EXPECT_EQ(events.Set2.cache.dirCount, 1);
  EXPECT_EQ(events.Set2.cache.Row(4).eventId, 50);
  // A missing block leaves a marker entry that answers until the cache is cleared.
  ASSERT_TRUE(events.LocateScript(2));
  EXPECT_EQ(events.scriptFirst, 0);
  EXPECT_EQ(events.Set1.cache.dirCount, 1);
  events.LocateScript(2);
  EXPECT_EQ(events.Set1.cache.dirCount, 1);
  EXPECT_EQ(events.Set1.cache.dir[1].last, -1);
  // A block of 4,998 rows does not fit behind the rows in use: the cache is cleared first.
  ASSERT_TRUE(events.LocateScript(3));
  EXPECT_EQ(events.Set2.cache.dirCount, 1);
  EXPECT_EQ(events.scriptFirst, 1);
  EXPECT_EQ(events.scriptLast, 4998);
  EXPECT_FALSE(events.LocateScript(4));
  EXPECT_FALSE(events.LocateScript(-1));
  EXPECT_TRUE(reports.Take().empty());
  // Reloading table set 2 forgets its cached rows (they read as zeros); set 1's cache is not touched.
  events.LoadTableSet2();
  EXPECT_EQ(events.Set2.cache.dirCount, 0);
  EXPECT_EQ(events.Set2.cache.Row(4998).eventId, 0);
  EXPECT_EQ(events.Set1.cache.dirCount, 1);
  EXPECT_THROW(events.Set2.cache.Row(5001), RangeError);
}

TEST_F(EventTablesTest, AScriptLocatedAgainSeesRowsThatChanged) {
  // Events 0 and 1 (ids 50 and 60) share scene 140's block; event 2 (id 50) has scene 141's.
  Write("evt2.mrg", EventArchiveWriter()
                        .Add("ok_k2", test::EventRowBytes({{.id = 50, .scene = 140, .tableSet = 2},
                                                           {.id = 60, .scene = 140, .tableSet = 2},
                                                           {.id = 50, .scene = 141, .tableSet = 2}}))
                        .Add("ok_ks140", test::ScriptRowBytes(Rows(3, 50)))
                        .Add("ok_ks141", test::ScriptRowBytes(Rows(2, 50))));
  Create();
  const auto located = [&](int event) {
    events.LocateScript(event);
    return std::pair(events.scriptFirst, events.scriptLast);
  };
  EXPECT_EQ(located(0), std::pair(1, 3));
  EXPECT_EQ(located(1), std::pair(0, 0));
  EXPECT_EQ(located(0), std::pair(1, 3));
  // A row of the block filled anew (as a block loaded over cleared rows would).
  events.Set2.cache.At(3).eventId = 60;
  EXPECT_EQ(located(0), std::pair(1, 2));
  EXPECT_EQ(located(1), std::pair(3, 3));
  // The same id in another block.
  EXPECT_EQ(located(2), std::pair(4, 5));
  // A reload forgets the rows: the block is read again.
  events.LoadTableSet2();
  EXPECT_EQ(located(0), std::pair(1, 3));
}

TEST_F(EventTablesTest, CacheLimitsClearAndCutBlocks) {
  struct Case {
    std::size_t rows;
    int preload;  // blocks of one row loaded first
    int dirAfter;
    int rowsAfter;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {4998, 0, 1, 4998, {}},     // fits an empty set-2 cache
      {4999, 0, 1, 4998, {83}},   // does not: reported and cut
      {1, 38, 39, 39, {}},        // the 39th directory entry still fits
      {1, 39, 1, 1, {}},          // a directory with 39 entries clears on the next load
      {10000, 0, 1, 4998, {84, 83}},  // beyond the staging area
  };
  for (const Case& c : cases) {
    EventArchiveWriter w;
    for (int i = 0; i < c.preload; ++i) w.Add("ok_ks" + std::to_string(1000 + i), test::ScriptRowBytes(Rows(1, 1)));
    w.Add("ok_ks5", test::ScriptRowBytes(Rows(c.rows, 1)));
    Write("evt2.mrg", w);
    Tok_eventManager m;
    for (int i = 0; i < c.preload; ++i) m.LoadScriptBlock2(1000 + i);
    reports.Take();
    m.LoadScriptBlock2(5);
    EXPECT_EQ(m.Set2.cache.dirCount, c.dirAfter) << c.rows << "/" << c.preload;
    EXPECT_EQ(m.Set2.cache.rowsInUse, c.rowsAfter) << c.rows << "/" << c.preload;
    EXPECT_EQ(reports.Take(), c.codes) << c.rows << "/" << c.preload;
  }
}

TEST_F(EventTablesTest, AreaAndWellKnownTablesFollowTheRows) {
  std::vector<EventRowSpec> rows{
      {.id = 400006, .kind = 1, .subKind = 1, .scene = 140, .x1 = 10, .y1 = 20, .x2 = 30, .y2 = 40, .subject = 141,
       .markKind = 7},
      {.id = 100002, .kind = 1, .subKind = 15, .scene = 140, .x1 = 100, .y1 = 100, .x2 = 200, .y2 = 150},
      {.id = 100002, .kind = 2, .subKind = 1, .scene = 140},  // not an area, but the later row of its id
      {.id = 460105, .kind = 1, .subKind = 17, .scene = 142, .x1 = 40000, .x2 = 40010},
      {.id = 905276, .kind = 1, .subKind = 1, .scene = 140, .subject = 70000},
      {.id = 0, .kind = 2},  // taken by the unset entries below the last set one
      {.id = 1200049},       // the highest and the lowest well-known ids
      {.id = 100001},
  };
  Write("evt2.mrg", EventArchiveWriter().Add("ok_k2", test::EventRowBytes(rows)));
  Create();
  const auto& gates = events.Regions(1);
  ASSERT_EQ(gates.size(), 3u);  // entry 0 and two gates
  EXPECT_EQ(gates[0].map, 0);
  EXPECT_EQ(gates[1].map, 140);
  EXPECT_EQ(gates[1].record, 0);
  EXPECT_EQ(gates[1].value1, 7);
  EXPECT_EQ(gates[1].value2, 141);
  EXPECT_EQ(gates[2].record, 4);
  EXPECT_EQ(gates[2].value2, 0);  // a target beyond 16 bits is a data error: no target
  EXPECT_TRUE(events.InRegion(1, 140, 30, 40));
  EXPECT_FALSE(events.InRegion(1, 140, 31, 40));
  EXPECT_FALSE(events.InRegion(1, 0, 0, 0));  // entry 0 is no area
  EXPECT_TRUE(events.InRegion(15, 140, 150, 120));
  ASSERT_EQ(events.Regions(17).size(), 2u);
  EXPECT_EQ(events.Regions(17)[1].x1, static_cast<std::int16_t>(40000));  // 16-bit columns
  EXPECT_EQ(events.Regions(16).size(), 1u);
  EXPECT_EQ(events.Regions(18).size(), 1u);

  struct Entry {
    int n;
    std::int32_t id, eventNo;
  };
  for (const Entry& e : {Entry{1, 100001, 7}, {51, 1200049, 6}, {2, 100002, 2}, {5, 400006, 0}, {7, 500566, 0}, {36, 500600, 0},
                         {43, 400067, 0}, {45, 0, 5}, {60, 460101, 0}, {64, 460105, 3}, {279, 464405, 0},
                         {291, 400092, 0}, {299, 0, 5}, {304, 905276, 4}, {305, 0, 0}}) {
    ASSERT_NE(events.WellKnown(e.n), nullptr);
    EXPECT_EQ(events.WellKnown(e.n)->id, e.id) << e.n;
    EXPECT_EQ(events.WellKnown(e.n)->eventNo, e.eventNo) << e.n;
  }
  EXPECT_EQ(events.WellKnown(0), nullptr);
  EXPECT_EQ(events.WellKnown(401), nullptr);
}

TEST_F(EventTablesTest, TheDemoInstallsArchivesLoad) {
  const test::DemoEventArchives demo = test::EventArchive_Demo(140);
  env.install.Write("dat/evt1.mrg", demo.evt1);
  env.install.Write("dat/evt2.mrg", demo.evt2);
  env.install.Write("dat/RndNpc_Client.Dat", Bytes{});
  Create();
  // Then the game master's talk, the office clerk's, the camp's way out, the guest room's twelve
  // visitors, the camp guard's talk, the porter master's, the campaign square's herald's and the
  // stable yard's groom's.
  ASSERT_EQ(events.Events.size(), 25u);
  EXPECT_EQ(events.WellKnown(8)->eventNo, test::kDemoHeraldEvent);  // board place 1
  EXPECT_EQ(events.WellKnown(304)->eventNo, test::kDemoShopEvent);  // the item shop's event
  EXPECT_EQ(events.WellKnown(280)->eventNo, test::kDemoGuestEvent);
  EXPECT_EQ(events.WellKnown(291)->eventNo, test::kDemoGuestEvent + 11);
  EXPECT_TRUE(events.InRegion(1, 140, 160, 200));
  EXPECT_TRUE(events.InRegion(15, 140, 250, 250));
  ASSERT_TRUE(events.LocateScript(1));  // table set 1's block
  EXPECT_EQ(events.scriptFirst, 1);
  EXPECT_EQ(events.WellKnown(6)->eventNo, 1);
  Evt_LoadNpcTables();
  EXPECT_EQ(Evt_RowText(1), "\xA7\xF8\xAA\xF8");
  EXPECT_EQ(Evt_RowField(1, 2), test::DemoVillagerFigure(test::DemoVillager::kHead));
  // The office clerk, whose row stands in the office's own block.
  EXPECT_EQ(Evt_RowText(test::kDemoClerkNpc), "\xA5\x5C\xB1\xE4");
  EXPECT_EQ(Evt_RowText(test::kDemoCampGuardNpc), "\xC0\xE7\xAA\xF9\xBD\xC3\xA7\x4C");  // 營門衛兵
  EXPECT_EQ(Evt_Tables().noticeNpcs[0], 1);
  EXPECT_EQ(Evt_Tables().noticeNpcs[1], test::kDemoHeraldNpc);
  EXPECT_TRUE(reports.Take().empty());
  EXPECT_TRUE(env.messages.shown.empty());
  Evt_Tables() = {};
}

}  // namespace
}  // namespace qel
