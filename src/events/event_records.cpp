// The fixed little-endian records of the event archives, read field by field into the tables.
// The readers only copy bytes into fields: how many records an entry holds was settled before they
// run, and nothing here branches on what a field holds.
#include "events/event_tables.h"

#include <algorithm>
#include <span>
#include <vector>

#include "common/errors.h"
#include "events/event_rows.h"

namespace qel {

namespace {

// The little-endian fields of one record, read in turn. The record's bytes were counted before
// it is read, so a field is not checked on its own; ReadRecords checks that a reader stayed
// inside its record.
class EvtRecordFields {
 public:
  explicit EvtRecordFields(const std::uint8_t* at) : at_(at) {}
  std::uint8_t U8() { return at_[used_++]; }
  std::uint16_t U16() {
    const std::uint8_t* p = Take(2);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
  }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::int32_t I32() {
    const std::uint8_t* p = Take(4);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
  }
  std::size_t Used() const { return used_; }

 private:
  const std::uint8_t* Take(std::size_t n) {
    const std::uint8_t* p = at_ + used_;
    used_ += n;
    return p;
  }
  const std::uint8_t* at_;
  std::size_t used_ = 0;
};

template <typename T, typename F>
std::vector<T> ReadRecords(std::span<const std::uint8_t> data, std::size_t n, std::size_t size, F read) {
  n = std::min(n, data.size() / size);
  // Each record is built whole in place: the tables run to tens of thousands of records, which
  // would otherwise be zeroed first and then overwritten.
  std::vector<T> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    EvtRecordFields r(data.data() + i * size);
    out.push_back(read(r));
    if (r.Used() > size) throw RangeError("event record reader past its record");
  }
  return out;
}

}  // namespace

std::vector<TEventRow> Evt_ReadEventRows(std::span<const std::uint8_t> data, std::size_t n) {
  return ReadRecords<TEventRow>(data, n, 29, [](EvtRecordFields& r) {
    TEventRow e;
    e.id = r.I32(), e.kind = r.U8(), e.subKind = r.I16(), e.scene = r.U16();
    e.x1 = r.U16(), e.y1 = r.U16(), e.x2 = r.U16(), e.y2 = r.U16();
    e.subject = r.I32(), e.markKind = r.I16(), e.tableSet = r.U8(), e.firstStep = r.I32(), e.stepCount = r.U8();
    return e;
  });
}

std::vector<TEventStep> Evt_ReadSteps(std::span<const std::uint8_t> data, std::size_t n) {
  return ReadRecords<TEventStep>(data, n, 22, [](EvtRecordFields& r) {
    TEventStep s;
    s.code = r.U8(), s.key = r.U16(), s.hasConditions = r.I32();
    return s;
  });
}

std::vector<TDialogueIndexRec> Evt_ReadDialogueIndex(std::span<const std::uint8_t> data, std::size_t n) {
  return ReadRecords<TDialogueIndexRec>(data, n, 5, [](EvtRecordFields& r) {
    TDialogueIndexRec d;
    d.firstLine = r.I32(), d.lineCount = r.U8();
    return d;
  });
}

std::vector<TDialogueLineRec> Evt_ReadDialogueLines(std::span<const std::uint8_t> data, std::size_t n) {
  return ReadRecords<TDialogueLineRec>(data, n, 6, [](EvtRecordFields& r) {
    TDialogueLineRec d;
    d.attribute = r.U8(), d.firstPiece = r.I32(), d.pieceCount = r.U8();
    return d;
  });
}

std::vector<TTextIndexRec> Evt_ReadTextIndex(std::span<const std::uint8_t> data, std::size_t n) {
  return ReadRecords<TTextIndexRec>(data, n, 5, [](EvtRecordFields& r) {
    TTextIndexRec t;
    t.firstPiece = r.I32(), t.pieceCount = r.U8();
    return t;
  });
}

std::vector<TTextPiece> Evt_ReadTextPieces(std::span<const std::uint8_t> data, std::size_t n) {
  return ReadRecords<TTextPiece>(data, n, 7, [](EvtRecordFields& r) {
    TTextPiece t;
    t.length = r.U8();
    for (char& c : t.chars) c = static_cast<char>(r.U8());
    return t;
  });
}

std::vector<TTimedNoticeRec> Evt_ReadTimedNotices(std::span<const std::uint8_t> data, std::size_t n) {
  return ReadRecords<TTimedNoticeRec>(data, n, 13, [](EvtRecordFields& r) {
    TTimedNoticeRec t;
    t.calendar = r.U16(), t.month = r.U8(), t.day = r.U8(), t.hour = r.U8(), t.textNo = r.I32();
    t.scope = r.U8(), t.style = r.U8(), t.map = r.U16();
    return t;
  });
}

std::vector<TScriptRow> Evt_ReadScriptRows(std::span<const std::uint8_t> data, std::size_t n) {
  return ReadRecords<TScriptRow>(data, n, 92, [](EvtRecordFields& r) {
    TScriptRow s;
    s.eventId = r.I32(), s.spare[0] = r.U8(), s.spare[1] = r.U8(), s.stepKey = r.U8(), s.rowKind = r.U8();
    s.code = r.I32();
    for (std::int32_t& v : s.p) v = r.I32();
    return s;
  });
}

std::vector<TNpcEventRec> Evt_ReadNpcEvents(std::span<const std::uint8_t> data, std::size_t n) {
  return ReadRecords<TNpcEventRec>(data, n, 18, [](EvtRecordFields& r) {
    TNpcEventRec rec;
    rec.npc = r.I32(), rec.map = r.U16(), rec.position = r.U16(), rec.eventNo = r.U16();
    rec.eventId = r.I32(), rec.chatNo = r.I32();
    return rec;
  });
}

}  // namespace qel
