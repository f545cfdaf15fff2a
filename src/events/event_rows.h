#pragma once
// What the world model reads of the event tables: the numeric fields and the text of an event row,
// and the 18-byte event NPC records. The event subsystem fills them when it loads its archive;
// until then every read answers 0 or an empty text.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

struct EventTables {
  std::vector<std::vector<std::int32_t>> RowFields;  // row -> field number -> value
  std::vector<std::string> RowTexts;                 // row -> text (an event NPC's name)
  std::vector<std::array<std::uint8_t, 18>> NpcRecords;  // at most 20,000
};

EventTables& Evt_Tables();

// A numeric field of an event row; 0 when the row or field is absent.
std::int32_t Evt_RowField(std::int32_t row, int field);
// The row's text; empty when absent.
std::string Evt_RowText(std::int32_t row);
// The 16-bit value at an offset of event NPC record n; 0 when absent.
std::uint16_t Evt_NpcRecordWord(std::int32_t n, int offset);
int Evt_NpcRecordCount();
// The NPC (bytes 0..3) of the first event NPC record whose event id (bytes 10..13) is the id; -1
// when none.
std::int32_t Evt_NpcOfEvent(std::int32_t eventId);

}  // namespace qel
