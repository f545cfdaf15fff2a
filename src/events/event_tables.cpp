#include "events/event_tables.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "common/byte_io.h"
#include "common/errors.h"
#include "common/trace.h"
#include "events/event_manager.h"
#include "events/event_rows.h"
#include "media/lzss_block.h"
#include "media/mrg_file.h"
#include "net/event_camp_wait.h"

namespace qel {

namespace {

// Limits and report codes of one table entry.
struct EntryRule {
  const char* name;
  std::size_t recordSize;
  std::size_t limit;  // reported when the count reaches it; the table holds limit + 1 records
  int mismatchCode;
  int limitCode;
};

// Unpacks an entry into at most limit + 1 records and reports as the rule says; the records
// beyond the table are dropped. Returns false when the entry is absent.
bool LoadEntry(Twb_MrgFile& archive, const EntryRule& rule, std::vector<std::uint8_t>& bytes, std::size_t& count) {
  EvtUnpacked u = Evt_UnpackEntry(archive, rule.name, (rule.limit + 1) * rule.recordSize);
  if (!u.found) return false;
  if (u.mismatch) Evt_Report(rule.mismatchCode);
  if (u.headSize / rule.recordSize >= rule.limit) Evt_Report(rule.limitCode);
  count = u.bytes.size() / rule.recordSize;
  bytes = std::move(u.bytes);
  return true;
}

template <typename T, typename Reader>
void LoadTable(Twb_MrgFile& archive, const EntryRule& rule, std::vector<T>& table, Reader reader) {
  std::vector<std::uint8_t> bytes;
  std::size_t count = 0;
  if (LoadEntry(archive, rule, bytes, count)) table = reader(bytes, count);
}

}  // namespace

std::string TTextPiece::Text() const { return std::string(chars.data(), std::min<std::size_t>(length, chars.size())); }

std::uint64_t TScriptCache::NextGeneration() {
  static std::uint64_t generations = 0;
  return ++generations;
}

void TScriptCache::Clear() {
  generation_ = NextGeneration();
  dirCount = 0;
  rowsInUse = 0;
  dir.fill(TScriptBlockDir{});
}

void TScriptCache::Reset() {
  Clear();
  rows_.clear();
}

const TScriptRow& TScriptCache::Row(int i) const {
  static const TScriptRow kEmptyScriptRow{};
  if (i < 0 || i > capacity) throw RangeError("script cache row " + std::to_string(i));
  const auto at = static_cast<std::size_t>(i);
  return at < rows_.size() ? rows_[at] : kEmptyScriptRow;
}

TScriptRow& TScriptCache::At(int i) {
  if (i < 1 || i > capacity) throw RangeError("script cache row " + std::to_string(i));
  const auto at = static_cast<std::size_t>(i);
  generation_ = NextGeneration();
  // Room for every row at the first fill: a row handed out stays where it is.
  if (rows_.capacity() == 0) rows_.reserve(static_cast<std::size_t>(capacity) + 1);
  if (at >= rows_.size()) rows_.resize(at + 1);
  return rows_[at];
}

void TEventTableSet::Reset() {
  steps.clear();
  dialogueIndex.clear();
  dialogueLines.clear();
  textIndex.clear();
  textPieces.clear();
  cache.Reset();
}

void Evt_Report(int code, std::string_view tail) {
  char text[16];
  std::snprintf(text, sizeof text, "Evt error %03d", code);
  Trace_Log(std::string(text) + std::string(tail));
  if (g_EvtReportWatcher) g_EvtReportWatcher(code);
}

EvtUnpacked Evt_UnpackEntry(Twb_MrgFile& archive, const std::string& name, std::size_t maxBytes) {
  EvtUnpacked u;
  const int index = archive.FindEntry(name);
  if (index < 0) return u;
  u.found = true;
  Bytes packed;
  try {
    packed = archive.ReadEntry(index);
  } catch (const std::exception&) {
    // An entry that runs past the end of its archive reads as an empty, damaged table.
    u.mismatch = true;
    return u;
  }
  u.headSize = Lzss_PackedSize(packed);
  if (u.headSize == 0) {
    // No head (or one announcing nothing): nothing to unpack; a stream without its head is damage.
    u.mismatch = packed.size() != kLzssHeadSize;
    return u;
  }
  u.bytes.resize(std::min<std::size_t>(u.headSize, maxBytes));
  const std::size_t got = Lzss_Decode(packed, u.bytes);
  u.mismatch = got != u.bytes.size();
  return u;
}

// The event manager's loading of its tables.

void Tok_eventManager::Create() {
  EventCampWait = 0;
  delayedPending = 0;
  for (TDelayedResume& d : delayed) d.active = 0;
  Set1.cache.Clear();
  Set2.cache.Clear();
  LoadTableSet2();
  LoadTableSet1();
  BuildAreaTables();
  BuildWellKnownTable();
  lineAttr = prevLineAttr = -1;
  npcSubject = dialogueSubject = 0;
  ClearTalkSlots();
  continueKeys.fill(0);
  runningFlag = 0;
  answered = true;
}

void Tok_eventManager::LoadTableSet2() {
  Events.clear();
  TimedNotices.clear();
  Set2.Reset();
  Twb_MrgFile archive(Archive2);
  LoadTable(archive, {"ok_k2", 29, kEventRows - 1, 3, 4}, Events, Evt_ReadEventRows);
  LoadTable(archive, {"ok_k3", 22, 13000, 5, 6}, Set2.steps, Evt_ReadSteps);
  LoadTable(archive, {"ok_k4", 5, 6000, 7, 8}, Set2.dialogueIndex, Evt_ReadDialogueIndex);
  LoadTable(archive, {"ok_k5", 6, 6000, 9, 10}, Set2.dialogueLines, Evt_ReadDialogueLines);
  LoadTable(archive, {"ok_k6", 5, 6000, 11, 12}, Set2.textIndex, Evt_ReadTextIndex);
  LoadTable(archive, {"ok_k7", 7, 30000, 13, 14}, Set2.textPieces, Evt_ReadTextPieces);
  LoadTable(archive, {"ok_k10", 13, kTimedNotices - 1, 15, 16}, TimedNotices, Evt_ReadTimedNotices);
  for (TTimedNoticeRec& n : TimedNotices)
    if (n.style == 0) n.style = 22;
}

void Tok_eventManager::LoadTableSet1() {
  Twb_MrgFile archive(Archive1);
  LoadTable(archive, {"ok_k3", 22, 13000, 23, 24}, Set1.steps, Evt_ReadSteps);
  LoadTable(archive, {"ok_k4", 5, 6000, 25, 26}, Set1.dialogueIndex, Evt_ReadDialogueIndex);
  LoadTable(archive, {"ok_k5", 6, 11000, 27, 28}, Set1.dialogueLines, Evt_ReadDialogueLines);
  LoadTable(archive, {"ok_k6", 5, 6000, 29, 30}, Set1.textIndex, Evt_ReadTextIndex);
  LoadTable(archive, {"ok_k7", 7, 100000, 31, 32}, Set1.textPieces, Evt_ReadTextPieces);
}

void Tok_eventManager::LoadScriptBlock(TEventTableSet& set, int scene) {
  constexpr std::size_t kStaging = 10000;  // rows of one block (one spare row behind them)
  TScriptCache& cache = set.cache;
  const bool one = set.set == 1;
  Twb_MrgFile archive(set.set == 2 ? Archive2 : Archive1);
  EvtUnpacked u = Evt_UnpackEntry(archive, "ok_ks" + std::to_string(scene), (kStaging + 1) * 92);
  if (!u.found) {
    if (cache.dirCount + 1 >= kEventScriptDirSize) cache.Clear();
    cache.dir[static_cast<std::size_t>(++cache.dirCount)] = {scene, 0, -1};
    return;
  }
  if (u.mismatch) Evt_Report(one ? 81 : 83);
  if (u.headSize / 92 >= kStaging) Evt_Report(one ? 82 : 84);
  std::vector<TScriptRow> staged = Evt_ReadScriptRows(u.bytes, u.bytes.size() / 92);
  std::size_t n = staged.size();
  if (cache.rowsInUse + static_cast<int>(n) + 1 >= cache.capacity || cache.dirCount + 1 >= kEventScriptDirSize)
    cache.Clear();
  if (static_cast<int>(n) + 1 >= cache.capacity) {
    Evt_Report(83);
    // The rows that do not fit behind the cache's end are dropped.
    n = static_cast<std::size_t>(cache.capacity - 2);
  }
  const int first = cache.rowsInUse + 1;
  cache.dir[static_cast<std::size_t>(++cache.dirCount)] = {scene, first, cache.rowsInUse + static_cast<int>(n)};
  for (std::size_t i = 0; i < n; ++i) cache.At(first + static_cast<int>(i)) = staged[i];
  cache.rowsInUse += static_cast<int>(n);
}

bool Tok_eventManager::LocateScript(int eventNo) {
  scriptFirst = 0;
  scriptLast = 0;
  if (eventNo < 0 || eventNo >= static_cast<int>(Events.size())) return false;
  const TEventRow& row = Events[static_cast<std::size_t>(eventNo)];
  TEventTableSet& set = SetOf(row);
  TScriptCache& cache = set.cache;
  std::int32_t first = 0, last = 0;
  bool matched = false;
  for (int i = 1; i <= cache.dirCount; ++i)
    if (const TScriptBlockDir& d = cache.dir[static_cast<std::size_t>(i)]; d.key == row.scene) {
      first = d.first, last = d.last;
      matched = true;
    }
  if (!matched) {
    LoadScriptBlock(set, row.scene);
    if (const TScriptBlockDir& d = cache.dir[static_cast<std::size_t>(cache.dirCount)]; d.key == row.scene)
      first = d.first, last = d.last;
  }
  if (first < 1 || last < 1 || first > cache.capacity || last > cache.capacity) return true;
  // Running an event locates its script again at every step and answer: an unchanged block
  // answers as it did for the same id.
  if (located_.generation == cache.Generation() && located_.first == first && located_.last == last &&
      located_.id == row.id) {
    scriptFirst = located_.scriptFirst;
    scriptLast = located_.scriptLast;
    return true;
  }
  // The rows no block filled read as zeros: they match an event id of 0.
  const std::span<const TScriptRow> made = cache.Filled();
  const std::int32_t lastMade = std::min<std::int32_t>(last, static_cast<std::int32_t>(made.size()) - 1);
  for (std::int32_t i = first; i <= lastMade; ++i) {
    if (made[static_cast<std::size_t>(i)].eventId != row.id) continue;
    if (scriptFirst == 0) scriptFirst = i;
    scriptLast = i;
  }
  if (row.id == 0 && last > lastMade) {
    if (scriptFirst == 0) scriptFirst = std::max(first, lastMade + 1);
    scriptLast = last;
  }
  located_ = {cache.Generation(), first, last, row.id, scriptFirst, scriptLast};
  return true;
}

void Tok_eventManager::BuildAreaTables() {
  // A 16-bit column keeps the low 16 bits of its value.
  auto col = [](std::int64_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); };
  for (int subKind : {1, 15, 16, 18, 17}) Regions(subKind).assign(1, Tok_EventRegion{});
  // One pass over the rows: each area row goes to the end of its sub-kind's table, so every table
  // keeps the rows' order.
  for (std::size_t n = 0; n < Events.size(); ++n) {
    const TEventRow& e = Events[n];
    if (e.kind != 1 || ListIndex(e.subKind) == 5) continue;
    Tok_EventRegion a;
    a.map = e.scene;
    a.x1 = col(e.x1), a.y1 = col(e.y1), a.x2 = col(e.x2), a.y2 = col(e.y2);
    a.record = col(static_cast<std::int64_t>(n));
    if (e.subKind == 1) {
      a.value1 = e.markKind;
      if (e.subject < 0 || e.subject > 65535) {
        // A target map that no 16-bit column holds: the gate keeps no target.
        Trace_Log("Evt error gate subject");
      } else {
        a.value2 = col(e.subject);
      }
    }
    Regions(e.subKind).push_back(a);
  }
  gateCache_ = {};
  walkInCache_ = {};
  gateEvent = -1;
  walkInEvent = 0;
}

namespace {

// The well-known table as it is built: the ids of entries 1..400, the last entry with an id, and
// entries 1..that one (the unset ones among them with id 0) sorted by id for the look-ups.
struct WellKnownLayout {
  struct ById {
    std::int32_t id;
    int entry;
  };
  std::array<TWellKnownEvent, Tok_eventManager::kWellKnown + 1> entries{};
  std::array<ById, Tok_eventManager::kWellKnown> byId{};
  int highest = 0;
};

const WellKnownLayout& WellKnownEventLayout() {
  static const WellKnownLayout layout = [] {
    WellKnownLayout l;
    auto set = [&](int entry, std::int32_t id) { l.entries.at(static_cast<std::size_t>(entry)).id = id; };
    for (int i = 0; i < 4; ++i) set(1 + i, 100001 + i);
    set(5, 400006);
    set(6, 310000);
    for (std::size_t i = 0; i < kNoticeEventIds.size(); ++i) set(7 + static_cast<int>(i), kNoticeEventIds[i]);
    for (int i = 0; i < 7; ++i) set(37 + i, 400061 + i);
    set(44, 400028);
    set(51, 1200049);
    set(52, 690001);
    set(53, 620016);
    for (int k = 1; k <= 44; ++k)
      for (int j = 0; j < 5; ++j) set(5 * k + 55 + j, k * 100 + 460001 + j);
    for (int i = 0; i < 12; ++i) set(280 + i, 400081 + i);
    set(300, 700981);
    set(301, 700982);
    set(302, 905258);
    set(303, 905259);
    set(304, 905276);
    for (int i = 1; i <= Tok_eventManager::kWellKnown; ++i)
      if (l.entries[static_cast<std::size_t>(i)].id > 0) l.highest = i;
    for (int i = 1; i <= l.highest; ++i)
      l.byId[static_cast<std::size_t>(i - 1)] = {l.entries[static_cast<std::size_t>(i)].id, i};
    std::sort(l.byId.begin(), l.byId.begin() + l.highest,
              [](const WellKnownLayout::ById& a, const WellKnownLayout::ById& b) { return a.id < b.id; });
    return l;
  }();
  return layout;
}

}  // namespace

void Tok_eventManager::BuildWellKnownTable() {
  const WellKnownLayout& layout = WellKnownEventLayout();
  WellKnownEvents = layout.entries;
  // Each of entries 1..highest takes the last event row of its id. The rows are walked once, each
  // looking its id up among the sorted entries; the last row of an id is noted at the first sorted
  // entry of that id, then handed to every entry of the id.
  const auto begin = layout.byId.begin(), end = begin + layout.highest;
  std::array<std::int32_t, kWellKnown> lastRow;
  lastRow.fill(-1);
  if (begin == end) return;
  // Most rows' ids lie outside the well-known ids' range and need no search.
  const std::int32_t lowest = begin->id, highest = (end - 1)->id;
  for (std::size_t n = 0; n < Events.size(); ++n) {
    const std::int32_t id = Events[n].id;
    if (id < lowest || id > highest) continue;
    const auto it =
        std::lower_bound(begin, end, id, [](const WellKnownLayout::ById& e, std::int32_t v) { return e.id < v; });
    if (it != end && it->id == id) lastRow[static_cast<std::size_t>(it - begin)] = static_cast<std::int32_t>(n);
  }
  std::int32_t row = -1;
  for (auto it = begin; it != end; ++it) {
    if (it == begin || it->id != (it - 1)->id) row = lastRow[static_cast<std::size_t>(it - begin)];
    if (row >= 0) WellKnownEvents[static_cast<std::size_t>(it->entry)].eventNo = row;
  }
}

std::int32_t Tok_eventManager::GetFirstStep(int eventNo) const {
  if (eventNo < 0 || eventNo >= static_cast<int>(Events.size())) return 0;
  return Events[static_cast<std::size_t>(eventNo)].firstStep;
}

const TWellKnownEvent* Tok_eventManager::WellKnown(int n) const {
  if (n < 1 || n > kWellKnown) return nullptr;
  return &WellKnownEvents[static_cast<std::size_t>(n)];
}

}  // namespace qel
