// The event tables on arbitrary contents: every table entry of both event archives, a script
// block, the NPC event table and an attribute block hold the input as an LZSS stream under a head
// whose size the first bytes choose. Loading, script look-ups and NPC row reads must stay inside
// their tables, and the engine run over them (every trigger, answers, resumes, dialogue lines,
// texts) and the quiz records read from the raw input likewise; nothing may crash, hang or read
// out of bounds.
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "events/ask_question_form.h"
#include "events/event_manager.h"
#include "events/event_rows.h"
#include "fuzz_digest.h"
#include "fuzz_install.h"
#include "media/lzss_block.h"
#include "support/mrg_writer.h"

namespace {

// A script cache's rows are room for a whole block set (920 KB and 460 KB), taken at its first
// fill and kept for the manager's life, as the client keeps its one manager. Taking and giving it
// back for every input cost more than the rest of the input (a large block is mapped and unmapped
// under the sanitizer), so the run keeps two caches, emptied as a fresh cache is: only their room
// passes from one input to the next, never a row. The room is taken before the first input, so
// that no input keeps a block it did not free.
struct KeptScriptCaches {
  static qel::TScriptCache RoomTaken(qel::TScriptCache&& cache) {
    cache.At(1);
    cache.Reset();
    return std::move(cache);  // a copy would leave the room behind
  }
  qel::TScriptCache set1 = RoomTaken(std::move(qel::Tok_eventManager().Set1.cache));
  qel::TScriptCache set2 = RoomTaken(std::move(qel::Tok_eventManager().Set2.cache));
};

KeptScriptCaches& KeptCaches() {
  static KeptScriptCaches caches;
  return caches;
}

// Lends the kept caches to a manager for one input, in place of its own, and empties them again
// when they come back.
class LentScriptCaches {
 public:
  explicit LentScriptCaches(qel::Tok_eventManager& events) : events_(events) { Swap(); }
  ~LentScriptCaches() {
    Swap();
    KeptCaches().set1.Reset();
    KeptCaches().set2.Reset();
  }
  LentScriptCaches(const LentScriptCaches&) = delete;
  LentScriptCaches& operator=(const LentScriptCaches&) = delete;

 private:
  void Swap() {
    std::swap(events_.Set1.cache, KeptCaches().set1);
    std::swap(events_.Set2.cache, KeptCaches().set2);
  }
  qel::Tok_eventManager& events_;
};

// With QEL_FUZZ_DIGEST set: what an input's look-ups answered and reported, for
// scripts/fuzz_determinism.
qel::fuzz::Digest g_digest;

template <typename T>
void Note(const T& value) {
  if (qel::fuzz::Digest::On()) g_digest.Add(&value, sizeof value);
}

void NoteText(const std::string& text) {
  if (qel::fuzz::Digest::On()) g_digest.Add(text.data(), text.size()), Note(text.size());
}

}  // namespace

extern "C" void QelFuzz_MakeRunWorld() { KeptCaches(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  // The head announces up to 64 KB; the stream behind it is the input.
  const std::uint32_t announced = size >= 2 ? (data[0] | data[1] << 8) : static_cast<std::uint32_t>(size);
  Bytes block;
  ByteWriter head;
  head.U32(kLzssMagic);
  head.U32(announced);
  block = head.Take();
  block.insert(block.end(), data, data + size);

  test::MrgWriter archive;
  for (const char* name : {"ok_k2", "ok_k3", "ok_k4", "ok_k5", "ok_k6", "ok_k7", "ok_k10", "ok_ks0", "ok_ks98",
                           "ok_npcc", "okm0", "okm1"})
    archive.Add(name, block);
  const Bytes file = archive.Build();
  fuzz::WriteInstallFiles(std::vector<std::pair<std::string, Bytes>>{{"dat/evt1.mrg", file}, {"dat/evt2.mrg", file}});

  g_digest = {};
  if (fuzz::Digest::On()) g_EvtReportWatcher = [](int code) { Note(code); };
  // Each input's manager is made afresh but lent the run's script caches (see KeptScriptCaches).
  Tok_eventManager events;
  LentScriptCaches lent(events);
  try {
    // The NPC tables first, as the client loads them before the event manager: the engine and the
    // chatter lines below read this input's NPC rows, never the last input's.
    Evt_LoadNpcTables();
    Note(Evt_NpcRecordCount());
    events.Create();
    const int n = static_cast<int>(std::min<std::size_t>(events.Events.size(), 48));
    Note(events.Events.size());
    for (const TWellKnownEvent& e : events.WellKnownEvents) Note(e.eventNo);
    for (int i = -1; i <= n; ++i) {
      Note(events.LocateScript(i));
      Note(events.scriptFirst), Note(events.scriptLast);
      Note(events.GetFirstStep(i));
    }
    Note(events.InRegion(1, 0, 0, 0));
    // The engine over the same tables: every trigger, the answers, resumes and the texts.
    for (int i = 0; i < std::min(n, 8); ++i) {
      for (int trigger : {1, 2, 4, 5}) events.RunEvent(i, 1, trigger);
      events.ResumeEvent(i, size ? data[static_cast<std::size_t>(i) % size] : 0, 0, 99);
      events.OnStepAnswer(static_cast<std::uint16_t>(i), static_cast<std::uint8_t>(i), 1);
      events.OnStepAnswer(static_cast<std::uint16_t>(i), 0, 2);
      Note(events.scriptFirst), Note(events.scriptLast), Note(events.runningFlag), Note(events.reportedCount);
    }
    for (int t = -1; t <= 3; ++t) {
      std::int32_t cursor = 0;
      for (int line = 0; line < 4; ++line) Note(events.ShowDialogueLine(t, cursor, line % 2 + 1)), Note(cursor);
      NoteText(events.GetText(t, 2));
      NoteText(events.GetChatLine(t, 0, t));
    }
    Note(Quiz_ReadRecords(data, size, 4).size());
    const int rows = std::min(Evt_NpcRecordCount(), 48);
    // A row whose block did not load is loaded again at every read, the same way each time: its
    // fields are read for the first such row only. A row of a map without a block (the archives
    // hold okm0 and okm1 only) opens both archives and finds nothing at its text as well, whatever
    // the map: only the first such row is read at all.
    bool unloadedRead = false, blocklessRead = false;
    for (int row = 0; row <= rows + 1; ++row) {
      const TNpcEventRec* record = Evt_NpcRecord(row);
      const bool blockless = record && record->map > 1 && Evt_Tables().RowMap[static_cast<std::size_t>(row)] == 0;
      if (blockless && std::exchange(blocklessRead, true)) continue;
      NoteText(Evt_RowText(row));
      const auto at = static_cast<std::size_t>(row);
      const EventTables& tables = Evt_Tables();
      const bool unloaded = row >= 1 && at < tables.RowMap.size() && tables.RowMap[at] == 0;
      if (unloaded && std::exchange(unloadedRead, true)) continue;
      Note(Evt_RowField(row, row % 27));
    }
    Note(Evt_NpcOfEvent(310000));
  } catch (const std::exception& e) {
    NoteText(e.what());
  }
  g_EvtReportWatcher = nullptr;
  if (fuzz::Digest::On()) g_digest.Print();
  return 0;
}
