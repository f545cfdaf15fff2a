#pragma once
// The NPC event tables: the NPC event table ("ok_npcc" of dat\evt2.mrg, one 18-byte record per
// NPC row, rows numbered from 1), the NPC attribute rows ("okm" + map of dat\evt2.mrg or, when
// absent there, dat\evt1.mrg; 52 bytes each, loaded a map's block at a time into a row cache),
// the NPC rows kept for a few well-known events, and the random NPC table dat\RndNpc_Client.Dat.
// Until loaded every read answers 0, -1 or an empty text.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gamebase/npc_tables.h"

namespace qel {

struct TNpcEventRec {  // 18 bytes
  std::int32_t npc = 0;
  std::uint16_t map = 0;
  std::uint16_t position = 0;  // of the attribute row within its block, counted from 1
  std::uint16_t eventNo = 0;
  std::int32_t eventId = 0;
  std::int32_t chatNo = 0;
};

// The NPC event table's records: n whole 18-byte records from unpacked bytes (a remainder is
// ignored).
std::vector<TNpcEventRec> Evt_ReadNpcEvents(std::span<const std::uint8_t> data, std::size_t n);

using TNpcRowRec = TFixedRec<52>;

inline constexpr int kNpcEventRows = 20000;
inline constexpr int kNpcRowCacheSlots = 2500;
inline constexpr int kNpcBlockRows = 1000;
inline constexpr int kRndNpcRecords = 1000;

struct EventTables {
  std::vector<TNpcEventRec> NpcEvents;  // NPC row n is record n - 1
  std::vector<TNpcRowRec> Staged;       // the block last loaded (staged row i is element i - 1)
  std::vector<TNpcRowRec> RowCache = std::vector<TNpcRowRec>(kNpcRowCacheSlots + 1);  // slots 1..
  std::uint16_t RowsInUse = 0;
  std::vector<std::uint16_t> RowMap;       // NPC row 0..count -> cache slot, 0 = not loaded
  std::vector<std::uint8_t> ChatCounters;  // NPC row 0..count
  std::int32_t keptNpc310000 = 0;
  std::int32_t keptNpc1200049 = 0;
  std::uint32_t keptNpc400081 = 0;
  std::array<std::int32_t, 30> noticeNpcs{};
  std::string Archive1 = "dat\\evt1.mrg";
  std::string Archive2 = "dat\\evt2.mrg";
};

EventTables& Evt_Tables();

// The ids of the NPC-event list, in the order of the notice NPCs.
extern const std::array<std::int32_t, 30> kNoticeEventIds;

// Loads the NPC event table, sizes the row map and chatter counters, keeps the event NPCs and
// loads the random NPC table. Run once while the game manager is created.
void Evt_LoadNpcTables();
// The NPC's name; empty for a row outside 1..count. Loads the row on demand.
std::string Evt_RowText(std::int32_t row);
// Field 1..25 of the NPC's attribute row (field 2 reads 43019..43023 as 123001..123005); 0 for a
// row outside 1..count or another field number.
std::int32_t Evt_RowField(std::int32_t row, int field);
// The NPC event record of NPC row n (1..count); null outside.
const TNpcEventRec* Evt_NpcRecord(std::int32_t row);
int Evt_NpcRecordCount();
// The npc of the first record whose event id is the id; -1 when none.
std::int32_t Evt_NpcOfEvent(std::int32_t eventId);

void Evt_LoadNpcRow(std::int32_t row);
void Evt_LoadNpcBlock(std::uint16_t map);
// Puts one attribute row into the next cache slot as NPC row n's (nothing for a row outside the
// row map); false when the cache is full.
bool Evt_CacheNpcRow(std::int32_t row, const TNpcRowRec& rec);
void Evt_SetNoticeNpc(std::int32_t eventId, std::int32_t npc);
void Evt_LoadRndNpc(const std::string& gamePath);
void Evt_OpenRndNpcFile(const std::string& gamePath);

}  // namespace qel
