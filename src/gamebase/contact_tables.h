#pragma once
// The contact tables of the per-character settings block: friends, blacklist and sworn brothers,
// 50 slots each. A slot is 19 bytes (a name of at most 16 bytes with its length byte; a flag
// byte, for friends the friend-channel flag and for the blacklist the refuse flag; the online
// byte) and has a note of at most 105 bytes (with its length byte, 106 bytes a slot). The filled
// slots come first; the first empty name ends a list. Lengths read from a loaded file are cut to
// their widths.
#include "gamebase/settings_layout.h"
#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

class Tcs_GameSets;

enum TContactList : int { kContactFriends = 0, kContactBlacklist = 1, kContactSworn = 2 };

struct ContactTables {
  static constexpr int kSlots = 50;
  static constexpr std::size_t kRecordSize = 19;
  static constexpr std::size_t kNameBytes = 16;
  static constexpr std::size_t kFlagByte = 17;
  static constexpr std::size_t kOnlineByte = 18;
  static constexpr std::size_t kNoteSize = 106;
  static constexpr std::size_t kNoteBytes = 105;
  // Block offsets of the records and of the notes, by list (friends, blacklist, sworn brothers).
  static constexpr SetsPos kRecords[3] = {SetsLayout::kFriends, SetsLayout::kBlacklist, SetsLayout::kSwornBrothers};
  static constexpr SetsPos kNotes[3] = {SetsLayout::kFriendNotes, SetsLayout::kBlacklistNotes, SetsLayout::kSwornNotes};

  // Every call takes a list 0..2 and a slot 0..49; anything else is a RangeError.
  static std::string Name(const Tcs_GameSets& sets, int list, int slot);
  // Writes the first 16 bytes of the name.
  static void SetName(Tcs_GameSets& sets, int list, int slot, std::string_view name);
  static std::uint8_t Flag(const Tcs_GameSets& sets, int list, int slot);
  static void SetFlag(Tcs_GameSets& sets, int list, int slot, std::uint8_t v);
  static std::uint8_t Online(const Tcs_GameSets& sets, int list, int slot);
  static void SetOnline(Tcs_GameSets& sets, int list, int slot, std::uint8_t v);
  static std::string Note(const Tcs_GameSets& sets, int list, int slot);
  // Writes the first 105 bytes of the note.
  static void SetNote(Tcs_GameSets& sets, int list, int slot, std::string_view note);
  // Slot `to` takes name, flag, online byte and note of slot `from`.
  static void CopySlot(Tcs_GameSets& sets, int list, int from, int to);
  // Name, flag and note emptied (the online byte stays).
  static void ClearSlot(Tcs_GameSets& sets, int list, int slot);
  // The number of filled slots before the first empty one.
  static int Count(const Tcs_GameSets& sets, int list);
};

}  // namespace qel
