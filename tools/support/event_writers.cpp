#include "support/event_writers.h"

#include <algorithm>

#include "support/lzss_packer.h"

namespace qel::test {

Bytes EventRowBytes(const std::vector<EventRowSpec>& rows) {
  ByteWriter w;
  for (const EventRowSpec& r : rows) {
    w.I32(r.id), w.U8(r.kind), w.I16(r.subKind), w.U16(r.scene);
    w.U16(r.x1), w.U16(r.y1), w.U16(r.x2), w.U16(r.y2);
    w.I32(r.subject), w.I16(r.markKind), w.U8(r.tableSet), w.I32(r.firstStep), w.U8(r.stepCount);
  }
  return w.Take();
}

Bytes EventStepBytes(const std::vector<EventStepSpec>& steps) {
  ByteWriter w;
  for (const EventStepSpec& s : steps) w.U8(s.code), w.U16(s.key), w.I32(s.hasConditions), w.Zeros(15);
  return w.Take();
}

Bytes ScriptRowBytes(const std::vector<ScriptRowSpec>& rows) {
  ByteWriter w;
  for (const ScriptRowSpec& r : rows) {
    w.I32(r.eventId), w.Zeros(2), w.U8(r.stepKey), w.U8(r.rowKind), w.I32(r.code);
    for (std::int32_t v : r.p) w.I32(v);
  }
  return w.Take();
}

Bytes TimedNoticeBytes(const std::vector<TimedNoticeSpec>& notices) {
  ByteWriter w;
  for (const TimedNoticeSpec& n : notices)
    w.U16(n.calendar), w.U8(n.month), w.U8(n.day), w.U8(n.hour), w.I32(n.textNo), w.U8(n.scope), w.U8(n.style),
        w.U16(n.map);
  return w.Take();
}

Bytes NpcEventBytes(const std::vector<NpcEventSpec>& records) {
  ByteWriter w;
  for (const NpcEventSpec& r : records)
    w.I32(r.npc), w.U16(r.map), w.U16(r.position), w.U16(r.eventNo), w.I32(r.eventId), w.I32(r.chatNo);
  return w.Take();
}

Bytes NpcRowBytes(const std::vector<NpcRowSpec>& rows) {
  // Offset and width of fields 1..25 of the attribute row; the name's short string sits at 2.
  struct Field {
    int offset, width;
  };
  static constexpr std::array<Field, 26> kFields{{{0, 0},  {0, 2},  {13, 2}, {15, 2}, {17, 4}, {21, 2}, {23, 2},
                                                  {25, 1}, {26, 1}, {27, 1}, {28, 1}, {29, 1}, {30, 2}, {32, 2},
                                                  {34, 1}, {35, 2}, {37, 2}, {39, 1}, {40, 1}, {41, 1}, {42, 1},
                                                  {43, 4}, {47, 1}, {48, 2}, {50, 1}, {51, 1}}};
  Bytes out;
  for (const NpcRowSpec& r : rows) {
    Bytes row(52, 0);
    const std::size_t len = std::min<std::size_t>(r.name.size(), 10);
    row[2] = static_cast<std::uint8_t>(len);
    for (std::size_t i = 0; i < len; ++i) row[3 + i] = static_cast<std::uint8_t>(r.name[i]);
    for (std::size_t k = 1; k < kFields.size(); ++k)
      for (int b = 0; b < kFields[k].width; ++b)
        row[static_cast<std::size_t>(kFields[k].offset + b)] =
            static_cast<std::uint8_t>(static_cast<std::uint64_t>(r.fields[k]) >> (8 * b));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

EventArchiveWriter& EventArchiveWriter::Add(std::string name, const Bytes& unpacked) {
  mrg_.Add(std::move(name), Lzss_Pack(unpacked));
  return *this;
}

EventArchiveWriter& EventArchiveWriter::AddRaw(std::string name, Bytes stored) {
  mrg_.Add(std::move(name), std::move(stored));
  return *this;
}

}  // namespace qel::test

namespace qel::test {

DemoEventArchives EventArchive_Demo(std::uint16_t map) {
  DemoEventArchives out;
  EventRowSpec gate{.id = 100001, .kind = 1, .subKind = 1, .scene = map, .x1 = 40, .y1 = 40, .x2 = 120,
                    .y2 = 120, .subject = map, .markKind = 13, .tableSet = 2, .firstStep = 1, .stepCount = 1};
  EventRowSpec work{.id = 310000, .kind = 1, .subKind = 15, .scene = map, .x1 = 200, .y1 = 200, .x2 = 320,
                    .y2 = 280, .tableSet = 1, .firstStep = 1, .stepCount = 2};
  EventRowSpec talk{.id = 500566, .kind = 2, .scene = map, .tableSet = 2, .firstStep = 2, .stepCount = 1};
  std::vector<ScriptRowSpec> scripts{{.eventId = 100001, .stepKey = 1, .rowKind = 2, .code = 1},
                                     {.eventId = 500566, .stepKey = 2, .rowKind = 2, .code = 1}};
  // 村長 (village head)
  NpcRowSpec head;
  head.name = "\xA7\xF8\xAA\xF8";
  head.fields[2] = 20202;
  head.fields[3] = 1;
  const std::string block = "okm" + std::to_string(map);
  const std::string scene = "ok_ks" + std::to_string(map);
  out.evt2 = EventArchiveWriter()
                 .Add("ok_k2", EventRowBytes({gate, work, talk}))
                 .Add("ok_k3", EventStepBytes({{.code = 0, .key = 1}, {.code = 0, .key = 2}}))
                 .Add("ok_k10", TimedNoticeBytes({{.calendar = 0, .hour = 8, .textNo = 1, .scope = 2}}))
                 .Add(scene, ScriptRowBytes(scripts))
                 .Add("ok_npcc", NpcEventBytes({{.npc = 1, .map = map, .position = 1, .eventNo = 2, .eventId = 500566}}))
                 .Add(block, NpcRowBytes({head}))
                 .Build();
  out.evt1 = EventArchiveWriter()
                 .Add("ok_k3", EventStepBytes({{.code = 0, .key = 1}, {.code = 222, .key = 2}}))
                 .Add(scene, ScriptRowBytes({{.eventId = 310000, .stepKey = 1, .rowKind = 2, .code = 1}}))
                 .Build();
  return out;
}

}  // namespace qel::test
