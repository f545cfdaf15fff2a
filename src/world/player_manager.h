#pragma once
// The player directory: names and character numbers of the players the server has told of.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

struct TPlayerEntry {
  std::string Name;
  std::int32_t CharacterNumber = 0;
};

class Tcs_PlayerManager {
 public:
  // A new entry of a character number with an empty name; its index. A full directory refuses it
  // with a RangeError and stays as it was.
  int AddPlayer(std::int32_t characterNumber);
  // Stores the name into the entry, cut to 16 bytes without splitting a character.
  void SetName(int index, std::string_view name);
  // The entry of a character number (added when missing) takes the name; its index.
  int SetPlayer(std::string_view name, std::int32_t characterNumber);
  // Index of the entry with that name, or -1.
  int IndexOfName(std::string_view name) const;
  // Index of the entry with that character number, or -1.
  int FindPlayerById(std::uint32_t number) const;
  // The server's online list: entries of a 32-bit character number and a name with a length byte,
  // to the end. Every listed player is added (or renamed); a negative number, an entry that ends
  // after its number or a full directory is a RangeError (the entries before it stay).
  void ApplyOnlineList(std::string& payload);
  static constexpr int kMaxPlayers = 3000;
  // Drops the entry of a character number: following him ends, and a spouse is offline.
  void RemovePlayer(std::uint32_t number);
  // The entry's character number; 0 outside the used range.
  std::int32_t CharacterNumberAt(int index) const;
  int Count() const { return static_cast<int>(entries_.size()); }
  // The look-ups of the chat and contact windows (filled elsewhere when the directory grows).
  int FindPlayerByName(std::string_view name) const { return IndexOfName(name); }
  // The entry at an index; null outside the used range.
  const TPlayerEntry* GetPlayer(int index) const {
    return index >= 0 && index < Count() ? &entries_[static_cast<std::size_t>(index)] : nullptr;
  }

 private:
  std::vector<TPlayerEntry> entries_;
};

extern Tcs_PlayerManager* g_PlayerManager;

}  // namespace qel
