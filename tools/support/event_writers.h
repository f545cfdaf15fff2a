#pragma once
// Writes the event archives (dat\evt1.mrg, dat\evt2.mrg): event rows, steps, script rows, timed
// notices, NPC event records and NPC attribute rows as fixed little-endian records, each table an
// LZSS-packed archive entry.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_io.h"
#include "support/mrg_writer.h"

namespace qel::test {

struct EventRowSpec {  // 29 bytes
  std::int32_t id = 0;
  std::uint8_t kind = 0;
  std::int16_t subKind = 0;
  std::uint16_t scene = 98;
  std::uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int32_t subject = 0;
  std::int16_t markKind = 0;
  std::uint8_t tableSet = 2;
  std::int32_t firstStep = 0;
  std::uint8_t stepCount = 0;
};

struct EventStepSpec {  // 22 bytes
  std::uint8_t code = 0;
  std::uint16_t key = 0;
  std::int32_t hasConditions = 0;
};

struct ScriptRowSpec {  // 92 bytes
  std::int32_t eventId = 0;
  std::uint8_t stepKey = 0;
  std::uint8_t rowKind = 0;
  std::int32_t code = 0;
  std::array<std::int32_t, 20> p{};
};

struct TimedNoticeSpec {  // 13 bytes
  std::uint16_t calendar = 0;
  std::uint8_t month = 0, day = 0, hour = 0;
  std::int32_t textNo = 0;
  std::uint8_t scope = 2, style = 0;
  std::uint16_t map = 0;
};

struct NpcEventSpec {  // 18 bytes
  std::int32_t npc = 0;
  std::uint16_t map = 0;
  std::uint16_t position = 0;
  std::uint16_t eventNo = 0;
  std::int32_t eventId = 0;
  std::int32_t chatNo = 0;
};

// One 52-byte NPC attribute row: the name and fields 1..25 by field number (index 0 unused), each
// written at its own width.
struct NpcRowSpec {
  std::string name;
  std::array<std::int64_t, 26> fields{};
};

Bytes EventRowBytes(const std::vector<EventRowSpec>& rows);
Bytes EventStepBytes(const std::vector<EventStepSpec>& steps);
Bytes ScriptRowBytes(const std::vector<ScriptRowSpec>& rows);
Bytes TimedNoticeBytes(const std::vector<TimedNoticeSpec>& notices);
Bytes NpcEventBytes(const std::vector<NpcEventSpec>& records);
Bytes NpcRowBytes(const std::vector<NpcRowSpec>& rows);

// An event archive: every entry added here is stored LZSS-packed.
class EventArchiveWriter {
 public:
  EventArchiveWriter& Add(std::string name, const Bytes& unpacked);
  // An entry stored as given (a damaged or hand-made block).
  EventArchiveWriter& AddRaw(std::string name, Bytes stored);
  Bytes Build() const { return mrg_.Build(); }

 private:
  MrgWriter mrg_;
};

}  // namespace qel::test

namespace qel::test {

// The demo install's event archives (dat\evt1.mrg, dat\evt2.mrg) for a map: a gate area and a
// work area on it, two events with their steps and script rows, a villager NPC row with its
// attribute block, and one timed notice.
struct DemoEventArchives {
  Bytes evt1;
  Bytes evt2;
};
DemoEventArchives EventArchive_Demo(std::uint16_t map);

}  // namespace qel::test
