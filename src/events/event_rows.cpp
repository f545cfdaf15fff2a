#include "events/event_rows.h"

namespace qel {

EventTables& Evt_Tables() {
  static EventTables tables;
  return tables;
}

std::int32_t Evt_RowField(std::int32_t row, int field) {
  const auto& rows = Evt_Tables().RowFields;
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return 0;
  const auto& fields = rows[static_cast<std::size_t>(row)];
  if (field < 0 || static_cast<std::size_t>(field) >= fields.size()) return 0;
  return fields[static_cast<std::size_t>(field)];
}

std::string Evt_RowText(std::int32_t row) {
  const auto& texts = Evt_Tables().RowTexts;
  if (row < 0 || static_cast<std::size_t>(row) >= texts.size()) return {};
  return texts[static_cast<std::size_t>(row)];
}

std::uint16_t Evt_NpcRecordWord(std::int32_t n, int offset) {
  const auto& recs = Evt_Tables().NpcRecords;
  if (n < 0 || static_cast<std::size_t>(n) >= recs.size() || offset < 0 || offset > 16) return 0;
  const auto& r = recs[static_cast<std::size_t>(n)];
  return static_cast<std::uint16_t>(r[static_cast<std::size_t>(offset)] | r[static_cast<std::size_t>(offset) + 1] << 8);
}

int Evt_NpcRecordCount() { return static_cast<int>(Evt_Tables().NpcRecords.size()); }

std::int32_t Evt_NpcOfEvent(std::int32_t eventId) {
  auto i32 = [](const std::array<std::uint8_t, 18>& r, std::size_t at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(r[at]) | static_cast<std::uint32_t>(r[at + 1]) << 8 |
                                     static_cast<std::uint32_t>(r[at + 2]) << 16 |
                                     static_cast<std::uint32_t>(r[at + 3]) << 24);
  };
  for (const auto& r : Evt_Tables().NpcRecords)
    if (i32(r, 10) == eventId) return i32(r, 0);
  return -1;
}

}  // namespace qel
