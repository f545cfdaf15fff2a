#pragma once
// NPC rows 1..count of the event tables, each with a name and attribute fields, held in the row
// cache as if their block had been loaded; the previous tables come back when it ends.
#include <string>
#include <vector>

#include "events/event_rows.h"
#include "support/event_writers.h"

namespace qel::test {

class ScopedNpcRows {
 public:
  explicit ScopedNpcRows(int count, const NpcRowSpec& each = {}) : saved_(Evt_Tables()), specs_(static_cast<std::size_t>(count) + 1, each) {
    EventTables& t = Evt_Tables();
    t.NpcEvents.assign(static_cast<std::size_t>(count), TNpcEventRec{});
    t.RowMap.assign(static_cast<std::size_t>(count) + 1, 0);
    t.ChatCounters.assign(static_cast<std::size_t>(count) + 1, 0);
    t.RowsInUse = 0;
    for (int row = 1; row <= count; ++row) Put(row);
  }
  ~ScopedNpcRows() { Evt_Tables() = saved_; }
  ScopedNpcRows(const ScopedNpcRows&) = delete;
  ScopedNpcRows& operator=(const ScopedNpcRows&) = delete;

  void SetField(int row, int field, std::int64_t value) {
    specs_.at(static_cast<std::size_t>(row)).fields.at(static_cast<std::size_t>(field)) = value;
    Put(row);
  }
  void SetName(int row, std::string name) {
    specs_.at(static_cast<std::size_t>(row)).name = std::move(name);
    Put(row);
  }

 private:
  void Put(int row) {
    const Bytes bytes = NpcRowBytes({specs_.at(static_cast<std::size_t>(row))});
    TNpcRowRec rec;
    std::copy(bytes.begin(), bytes.end(), rec.bytes.begin());
    EventTables& t = Evt_Tables();
    const std::uint16_t slot = t.RowMap.at(static_cast<std::size_t>(row));
    if (slot != 0) {
      t.RowCache.at(slot) = rec;
    } else {
      Evt_CacheNpcRow(row, rec);
    }
  }

  EventTables saved_;
  std::vector<NpcRowSpec> specs_;
};

// A row whose fightable field (15) is set and named "npc".
inline NpcRowSpec FightableNpcRow() {
  NpcRowSpec s;
  s.name = "npc";
  s.fields[15] = 1;
  return s;
}

}  // namespace qel::test
