/*
 * Reads and writes contact slots directly in the settings block, where records and notes lie in
 * separate tables under the same list and slot numbers. Each access gets its offset from RecordAt
 * or NoteAt, which check the range first, and the strings go through ReadShort and WriteShort. No
 * count is stored: Count finds the end of a list by its first empty name.
 */
#include "gamebase/contact_tables.h"

#include <algorithm>
#include <span>

#include "common/checked.h"
#include "common/errors.h"
#include "gamebase/game_sets.h"

namespace qel {
namespace {

SetsPos RecordAt(int list, int slot) {
  if (list < 0 || list > 2 || slot < 0 || slot >= ContactTables::kSlots)
    throw RangeError("contact slot " + std::to_string(list) + "/" + std::to_string(slot));
  // Slot 2 starts 2 * 19 = 38 bytes after the list's first record.
  return ContactTables::kRecords[list] + ContactTables::kRecordSize * static_cast<std::size_t>(slot);
}

SetsPos NoteAt(int list, int slot) {
  // Called only for its range check; the offset it returns is not used.
  RecordAt(list, slot);
  return ContactTables::kNotes[list] + ContactTables::kNoteSize * static_cast<std::size_t>(slot);
}


// A short string of the block: the length byte (cut to the width), then the bytes.
std::string ReadShort(const Tcs_GameSets& sets, SetsPos at, std::size_t width) {
  const auto bytes = sets.Bytes(at, width + 1);
  // A length byte of 200 in a 16-byte name is read as 16, which keeps the copy inside the field.
  const std::size_t len = std::min<std::size_t>(bytes[0], width);
  return std::string(bytes.begin() + 1, bytes.begin() + 1 + static_cast<std::ptrdiff_t>(len));
}

void WriteShort(Tcs_GameSets& sets, SetsPos at, std::size_t width, std::string_view text) {
  const auto bytes = sets.MutableBytes(at, width + 1);
  const std::size_t len = std::min(text.size(), width);
  bytes[0] = static_cast<std::uint8_t>(len);
  std::copy_n(text.begin(), len, bytes.begin() + 1);
  // Zeroes the rest of the field so that nothing of a longer former text stays in the block.
  std::fill(bytes.begin() + 1 + static_cast<std::ptrdiff_t>(len), bytes.end(), std::uint8_t{0});
}

}  // namespace

std::string ContactTables::Name(const Tcs_GameSets& sets, int list, int slot) {
  return ReadShort(sets, RecordAt(list, slot), kNameBytes);
}

void ContactTables::SetName(Tcs_GameSets& sets, int list, int slot, std::string_view name) {
  WriteShort(sets, RecordAt(list, slot), kNameBytes, name);
}

std::uint8_t ContactTables::Flag(const Tcs_GameSets& sets, int list, int slot) {
  return sets.Byte(RecordAt(list, slot) + kFlagByte);
}

void ContactTables::SetFlag(Tcs_GameSets& sets, int list, int slot, std::uint8_t v) {
  sets.SetByte(RecordAt(list, slot) + kFlagByte, v);
}

std::uint8_t ContactTables::Online(const Tcs_GameSets& sets, int list, int slot) {
  return sets.Byte(RecordAt(list, slot) + kOnlineByte);
}

void ContactTables::SetOnline(Tcs_GameSets& sets, int list, int slot, std::uint8_t v) {
  sets.SetByte(RecordAt(list, slot) + kOnlineByte, v);
}

std::string ContactTables::Note(const Tcs_GameSets& sets, int list, int slot) {
  return ReadShort(sets, NoteAt(list, slot), kNoteBytes);
}

void ContactTables::SetNote(Tcs_GameSets& sets, int list, int slot, std::string_view note) {
  WriteShort(sets, NoteAt(list, slot), kNoteBytes, note);
}

void ContactTables::CopySlot(Tcs_GameSets& sets, int list, int from, int to) {
  // Name and Note return copies, so the source is read in full before the target is written.
  SetName(sets, list, to, Name(sets, list, from));
  SetFlag(sets, list, to, Flag(sets, list, from));
  SetOnline(sets, list, to, Online(sets, list, from));
  SetNote(sets, list, to, Note(sets, list, from));
}

// Later slots do not move up. Count stops at the emptied name, so a caller clearing a slot in the
// middle has to close the gap, for instance with CopySlot.
void ContactTables::ClearSlot(Tcs_GameSets& sets, int list, int slot) {
  SetName(sets, list, slot, {});
  SetFlag(sets, list, slot, 0);
  SetNote(sets, list, slot, {});
}

// The limit is tested before the byte is read, as RecordAt throws for slot 50 when a list is full.
int ContactTables::Count(const Tcs_GameSets& sets, int list) {
  int n = 0;
  while (n < kSlots && sets.Byte(RecordAt(list, n)) != 0) ++n;
  return n;
}

}  // namespace qel
