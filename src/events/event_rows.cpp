/*
 * Answers reads of NPC names and attribute fields by row number, unpacking a map's block of rows
 * only when a read finds its row uncached. Evt_LoadNpcTables has to run first, since the number of
 * records it reads decides which rows are accepted. On a miss, Evt_LoadNpcRow stages the block of
 * the row's map and copies the staged rows into cache slots, which the row map then points to.
 * This state sits in the one EventTables that Evt_Tables hands out. When slots run short the whole
 * row map is cleared at once, so later reads load their blocks again.
 */
#include "events/event_rows.h"

#include <algorithm>
#include <span>

#include "common/errors.h"
#include "events/event_tables.h"
#include "media/mrg_file.h"
#include "platform/paths.h"

namespace qel {

namespace {

constexpr std::size_t kNpcEventSize = 18;
constexpr std::size_t kNpcRowSize = TNpcRowRec::kSize;

// Offset and width of attribute fields 1..25 (index 0 unused).
struct RowField {
  std::uint8_t offset, width;
};
// Fields 2 to 25 lie back to back from byte 13, and field 25 at byte 51 ends the 52-byte row.
// Bytes 2 to 12 belong to no numbered field.
constexpr std::array<RowField, 26> kRowFields{{{0, 0},  {0, 2},  {13, 2}, {15, 2}, {17, 4}, {21, 2}, {23, 2},
                                               {25, 1}, {26, 1}, {27, 1}, {28, 1}, {29, 1}, {30, 2}, {32, 2},
                                               {34, 1}, {35, 2}, {37, 2}, {39, 1}, {40, 1}, {41, 1}, {42, 1},
                                               {43, 4}, {47, 1}, {48, 2}, {50, 1}, {51, 1}}};

bool RowInTable(std::int32_t row) { return row >= 1 && row <= Evt_NpcRecordCount(); }

// The cache slot of an NPC row, loading its block when needed; null when it stays unloaded.
const TNpcRowRec* CachedRow(std::int32_t row) {
  EventTables& t = Evt_Tables();
  const auto at = static_cast<std::size_t>(row);
  if (at >= t.RowMap.size()) return nullptr;
  // The load may leave the map entry at 0, for instance when neither archive holds the block, so
  // the slot is read again afterwards. The returned pointer is for immediate use: a later load can
  // put another row into the same slot.
  if (t.RowMap[at] == 0) Evt_LoadNpcRow(row);
  const std::uint16_t slot = t.RowMap[at];
  return slot == 0 || slot > kNpcRowCacheSlots ? nullptr : &t.RowCache[slot];
}

// One archive's block into the staging area; false when the archive does not hold it.
bool StageBlock(const std::string& archivePath, const std::string& name, int mismatchCode, int limitCode) {
  EventTables& t = Evt_Tables();
  // A missing archive was reported when the tables were loaded; a block look-up says nothing.
  Twb_MrgFile archive(archivePath, Twb_MrgFile::Missing::kQuiet);
  EvtUnpacked u = Evt_UnpackEntry(archive, name, kNpcBlockRows * kNpcRowSize);
  // Only an absent entry returns false. A damaged one still counts as held, perhaps with no rows,
  // and keeps the caller from trying the other archive.
  if (!u.found) return false;
  if (u.mismatch) Evt_Report(mismatchCode);
  // The announced size is tested because the unpacked bytes are already capped: a head of 52,052
  // bytes announces 1,001 rows, but 1,000 are staged.
  if (u.headSize / kNpcRowSize >= kNpcBlockRows) Evt_Report(limitCode);
  const std::size_t n = u.bytes.size() / kNpcRowSize;
  t.Staged.assign(n, TNpcRowRec{});
  for (std::size_t i = 0; i < n; ++i)
    std::copy_n(u.bytes.begin() + static_cast<std::ptrdiff_t>(i * kNpcRowSize), kNpcRowSize, t.Staged[i].bytes.begin());
  return true;
}

}  // namespace

// The position of an id here is its index in noticeNpcs, so the order matters and is not
// ascending: 500575 comes after 500587.
const std::array<std::int32_t, 30> kNoticeEventIds{
    500566, 500567, 500568, 500569, 500571, 500573, 500581, 500582, 500583, 500585,
    500586, 500587, 500575, 500576, 500577, 500578, 500579, 500580, 500588, 500589,
    500590, 500591, 500592, 500593, 500594, 500596, 500597, 500598, 500599, 500600};

EventTables& Evt_Tables() {
  static EventTables tables;
  return tables;
}

void Evt_LoadNpcTables() {
  EventTables& t = Evt_Tables();
  t.RowsInUse = 0;
  t.NpcEvents.clear();
  {
    Twb_MrgFile archive(t.Archive2);
    // One record past the table's 20,000 is read, so that an over-long table is reported.
    EvtUnpacked u = Evt_UnpackEntry(archive, "ok_npcc", kNpcEventRows * kNpcEventSize);
    if (u.found) {
      if (u.mismatch) Evt_Report(16);
      if (u.headSize / kNpcEventSize >= kNpcEventRows) Evt_Report(17);
      t.NpcEvents = Evt_ReadNpcEvents(u.bytes, u.bytes.size() / kNpcEventSize);
    }
  }
  // One element more than there are records lets a row number index directly, with element 0
  // standing for no row. The records must therefore be read before this.
  t.RowMap.assign(t.NpcEvents.size() + 1, 0);
  t.ChatCounters.assign(t.NpcEvents.size() + 1, 0);
  // When several records share one of these ids, the last one wins, whereas Evt_NpcOfEvent returns
  // the first.
  for (const TNpcEventRec& rec : t.NpcEvents) {
    if (rec.eventId == 310000) {
      t.keptNpc310000 = rec.npc;
    } else if (rec.eventId == 400081) {
      // A negative row cannot be kept in the unsigned field; such a record is skipped.
      if (rec.npc >= 0) t.keptNpc400081 = static_cast<std::uint32_t>(rec.npc);
    } else if (rec.eventId == 1200049) {
      t.keptNpc1200049 = rec.npc;
    } else if (rec.eventId / 1000 == 500 && rec.eventId % 1000 > 565 && rec.eventId % 1000 <= 600) {
      // The range test lets through ids that are not in the list, such as 500570; the callee
      // ignores those.
      Evt_SetNoticeNpc(rec.eventId, rec.npc);
    }
  }
  Evt_LoadRndNpc("dat\\RndNpc_Client.Dat");
}

void Evt_SetNoticeNpc(std::int32_t eventId, std::int32_t npc) {
  const auto it = std::find(kNoticeEventIds.begin(), kNoticeEventIds.end(), eventId);
  if (it != kNoticeEventIds.end()) Evt_Tables().noticeNpcs[static_cast<std::size_t>(it - kNoticeEventIds.begin())] = npc;
}

void Evt_OpenRndNpcFile(const std::string& gamePath) {
  if (File_Exists(gamePath)) return;
  // The empty file lets the read that follows succeed with zero records.
  File_WriteAtomic(gamePath, "");
  Evt_Report(348, " rndnpc.dat not find");
}

void Evt_LoadRndNpc(const std::string& gamePath) {
  NpcTable& table = NpcTable_Random();
  table.count = 0;
  Evt_OpenRndNpcFile(gamePath);
  auto file = File_Read(gamePath);
  if (!file) throw ReadError("cannot read " + gamePath);
  const std::size_t records = file->size() / TNpcRec::kSize;
  if (records >= kRndNpcRecords) Evt_Report(347);
  // The table holds 1,000 records; those behind them are left out.
  const std::size_t kept = std::min<std::size_t>(records, kRndNpcRecords);
  NpcTable_Parse(table, std::span<const std::uint8_t>(*file).first(kept * TNpcRec::kSize), 1);
}

void Evt_LoadNpcBlock(std::uint16_t map) {
  EventTables& t = Evt_Tables();
  // Without this, a map found in neither archive would leave the previous block staged, and its
  // rows would be cached under the wrong numbers.
  t.Staged.clear();
  const std::string name = "okm" + std::to_string(map);
  if (!StageBlock(t.Archive2, name, 18, 19)) StageBlock(t.Archive1, name, 20, 21);
}

bool Evt_CacheNpcRow(std::int32_t row, const TNpcRowRec& rec) {
  EventTables& t = Evt_Tables();
  if (row < 0 || static_cast<std::size_t>(row) >= t.RowMap.size()) return true;
  if (t.RowsInUse >= kNpcRowCacheSlots) return false;
  // Counting up before use keeps slot 0 free, since 0 in the row map means not loaded.
  ++t.RowsInUse;
  t.RowMap[static_cast<std::size_t>(row)] = t.RowsInUse;
  t.RowCache[t.RowsInUse] = rec;
  return true;
}

void Evt_LoadNpcRow(std::int32_t row) {
  EventTables& t = Evt_Tables();
  if (row < 1 || row > kNpcEventRows || !RowInTable(row)) return;
  const TNpcEventRec& rec = t.NpcEvents[static_cast<std::size_t>(row - 1)];
  Evt_LoadNpcBlock(rec.map);
  // The row before the block's first: row 120 at position 5 gives base 115, so staged row 1
  // becomes row 116 and staged row 5 becomes row 120. This relies on a block's NPCs having
  // consecutive rows in block order.
  const std::int32_t base = row - rec.position;
  const std::size_t staged = t.Staged.size();
  // A block that would exactly fill the cache also clears it: with 2,000 slots used, 500 staged
  // rows start again from slot 1, while 499 are appended. The old slot contents stay but can no
  // longer be reached.
  if (staged >= static_cast<std::size_t>(kNpcRowCacheSlots - t.RowsInUse)) {
    std::fill(t.RowMap.begin(), t.RowMap.end(), 0);
    t.RowsInUse = 0;
  }
  if (staged > kNpcRowCacheSlots) Evt_Report(345);
  // Rows of the block that fall outside the NPC table are not kept.
  for (std::size_t i = 1; i <= staged; ++i)
    if (!Evt_CacheNpcRow(base + static_cast<std::int32_t>(i), t.Staged[i - 1])) break;
}

std::string Evt_RowText(std::int32_t row) {
  if (!RowInTable(row)) return {};
  const TNpcRowRec* rec = CachedRow(row);
  return rec ? rec->Text(2, 10) : std::string();
}

std::int32_t Evt_RowField(std::int32_t row, int field) {
  if (!RowInTable(row)) return 0;
  const TNpcRowRec* rec = CachedRow(row);
  if (!rec || field < 1 || field > 25) return 0;
  const RowField f = kRowFields[static_cast<std::size_t>(field)];
  std::int32_t v = 0;
  switch (f.width) {
    case 1: v = rec->U8(f.offset); break;
    case 2: v = rec->U16(f.offset); break;
    // Fields 4 and 21, the four-byte ones; the range check above has already kept out the
    // zero-width entry 0.
    default: v = rec->I32(f.offset); break;
  }
  // 43021, for example, becomes 123003, a number the two stored bytes could not hold.
  if (field == 2 && v >= 43019 && v <= 43023) v = v - 43019 + 123001;
  return v;
}

const TNpcEventRec* Evt_NpcRecord(std::int32_t row) {
  if (!RowInTable(row)) return nullptr;
  // Points into the table itself, so it must not be kept across another Evt_LoadNpcTables.
  return &Evt_Tables().NpcEvents[static_cast<std::size_t>(row - 1)];
}

int Evt_NpcRecordCount() { return static_cast<int>(Evt_Tables().NpcEvents.size()); }

std::int32_t Evt_NpcOfEvent(std::int32_t eventId) {
  for (const TNpcEventRec& r : Evt_Tables().NpcEvents)
    if (r.eventId == eventId) return r.npc;
  return -1;
}

}  // namespace qel
