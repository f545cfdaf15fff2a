#pragma once
// The records of the event archives (dat\evt1.mrg, dat\evt2.mrg) as the event manager keeps them:
// event rows, steps, dialogue and text indexes, text pieces, timed notices and script rows, each
// read from a fixed little-endian record; the per-set script cache; the well-known event table.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

struct TEventRow {  // 29 bytes
  std::int32_t id = 0;
  std::uint8_t kind = 0;
  std::int16_t subKind = 0;
  std::uint16_t scene = 0;
  std::uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int32_t subject = 0;
  std::int16_t markKind = 0;
  std::uint8_t tableSet = 0;
  std::int32_t firstStep = 0;
  std::uint8_t stepCount = 0;
};

struct TEventStep {  // 22 bytes
  std::uint8_t code = 0;
  std::uint16_t key = 0;
  std::int32_t hasConditions = 0;
};

struct TDialogueIndexRec {  // 5 bytes
  std::int32_t firstLine = 0;
  std::uint8_t lineCount = 0;
};

struct TDialogueLineRec {  // 6 bytes
  std::uint8_t attribute = 0;
  std::int32_t firstPiece = 0;
  std::uint8_t pieceCount = 0;
};

struct TTextIndexRec {  // 5 bytes
  std::int32_t firstPiece = 0;
  std::uint8_t pieceCount = 0;
};

struct TTextPiece {  // 7 bytes: a length byte and at most 6 characters
  std::uint8_t length = 0;
  std::array<char, 6> chars{};
  // The piece's characters (the length is cut to 6).
  std::string Text() const;
};

struct TTimedNoticeRec {  // 13 bytes
  std::uint16_t calendar = 0;
  std::uint8_t month = 0, day = 0, hour = 0;
  std::int32_t textNo = 0;
  std::uint8_t scope = 0, style = 0;
  std::uint16_t map = 0;
};

struct TScriptRow {  // 92 bytes
  std::int32_t eventId = 0;
  std::array<std::uint8_t, 2> spare{};
  std::uint8_t stepKey = 0;
  std::uint8_t rowKind = 0;
  std::int32_t code = 0;
  std::array<std::int32_t, 20> p{};
};

struct TScriptBlockDir {
  std::int32_t key = 0;
  std::int32_t first = 0;
  std::int32_t last = -1;
};

struct TWellKnownEvent {
  std::int32_t id = 0;
  std::int32_t eventNo = 0;
};

inline constexpr int kEventScriptDirSize = 40;

// The script blocks of one table set in memory: rows 1..rowsInUse of a fixed capacity, and the
// directory entries 1..dirCount (at most 39) naming each block's rows. A row that no block has
// filled since the cache was made or reset reads as zeros; the memory behind the rows grows with
// the rows filled and is kept across resets.
struct TScriptCache {
  explicit TScriptCache(int capacity) : capacity(capacity) {}
  // Empties the directory; the rows keep what they hold.
  void Clear();
  // Empties the directory and forgets every row: all read as zeros again.
  void Reset();
  // Row i (0..capacity); qel::RangeError outside.
  const TScriptRow& Row(int i) const;
  // Row i (1..capacity) to fill; qel::RangeError outside.
  TScriptRow& At(int i);
  // Rows 0..n-1 as filled so far (every row from n on reads as zeros).
  std::span<const TScriptRow> Filled() const { return rows_; }
  // Changes whenever the rows or the directory may have changed (a row handed out to fill, a
  // clear or reset); no two states of any cache share a generation, and a moved cache keeps its own.
  std::uint64_t Generation() const { return generation_; }

  int capacity;
  int rowsInUse = 0;
  std::array<TScriptBlockDir, kEventScriptDirSize> dir{};  // numbered from 1
  int dirCount = 0;

 private:
  static std::uint64_t NextGeneration();
  std::vector<TScriptRow> rows_;  // numbered from 1; the rows behind its end read as zeros
  std::uint64_t generation_ = NextGeneration();
};

// The tables of one archive. Table set 1 has no event rows or timed notices.
struct TEventTableSet {
  TEventTableSet(int set, int cacheRows) : set(set), cache(cacheRows) {}
  // Empties every table and the script cache, as a set made afresh would be.
  void Reset();
  int set;
  std::vector<TEventStep> steps;
  std::vector<TDialogueIndexRec> dialogueIndex;
  std::vector<TDialogueLineRec> dialogueLines;
  std::vector<TTextIndexRec> textIndex;
  std::vector<TTextPiece> textPieces;
  TScriptCache cache;
};

// Record readers: n whole records from unpacked bytes (a remainder is ignored).
std::vector<TEventRow> Evt_ReadEventRows(std::span<const std::uint8_t> data, std::size_t n);
std::vector<TEventStep> Evt_ReadSteps(std::span<const std::uint8_t> data, std::size_t n);
std::vector<TDialogueIndexRec> Evt_ReadDialogueIndex(std::span<const std::uint8_t> data, std::size_t n);
std::vector<TDialogueLineRec> Evt_ReadDialogueLines(std::span<const std::uint8_t> data, std::size_t n);
std::vector<TTextIndexRec> Evt_ReadTextIndex(std::span<const std::uint8_t> data, std::size_t n);
std::vector<TTextPiece> Evt_ReadTextPieces(std::span<const std::uint8_t> data, std::size_t n);
std::vector<TTimedNoticeRec> Evt_ReadTimedNotices(std::span<const std::uint8_t> data, std::size_t n);
std::vector<TScriptRow> Evt_ReadScriptRows(std::span<const std::uint8_t> data, std::size_t n);

// The "Evt error " report of a three-digit code (and an optional tail) to the trace routine. A
// watcher, when set, is told the code too (the tests read the reports through it).
using EvtReportWatcher = void (*)(int code);
inline constinit EvtReportWatcher g_EvtReportWatcher = nullptr;
void Evt_Report(int code, std::string_view tail = {});

// One packed entry of an archive unpacked, at most maxBytes of it. Sets mismatch when the
// unpacked length differs from the head's size (or the entry cannot be read) and headSize to the
// size the head announces. Empty when the entry is absent (found = false).
struct EvtUnpacked {
  bool found = false;
  bool mismatch = false;
  std::uint32_t headSize = 0;
  std::vector<std::uint8_t> bytes;
};
class Twb_MrgFile;
EvtUnpacked Evt_UnpackEntry(Twb_MrgFile& archive, const std::string& name, std::size_t maxBytes);

}  // namespace qel
