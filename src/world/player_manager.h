#pragma once
// The player directory: names and character numbers of the players the server has told of, in
// 3,000 slots. A departure leaves a hole that the next player fills; the slots in use end below
// the high-water mark.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qel {

class Tcs_Player {
 public:
  // Stores the name cut to 16 bytes without splitting a character.
  void SetName(std::string_view name);
  const std::string& GetName() const { return Name; }

  std::uint32_t CharId = 0;
  std::string Name;
};

class Tcs_PlayerManager {
 public:
  static constexpr int kMaxPlayers = 3000;
  // The notice switch: 0 before the own record, 1 once it came (the login's list follows), 2 after
  // the first complete online list. Spouses and contacts coming online are announced only in 2.
  enum : std::uint8_t { kNoticesOff = 0, kNoticesStarting = 1, kNoticesRunning = 2 };

  Tcs_PlayerManager();
  ~Tcs_PlayerManager();

  // A new entry of a character number with an empty name, in the first hole or at the high-water
  // mark; its slot. A full directory refuses it with a RangeError and stays as it was.
  int AddPlayer(std::int32_t characterNumber);
  // Stores the name into the entry, cut to 16 bytes without splitting a character.
  void SetName(int index, std::string_view name);
  // The entry of a character number (added when missing) takes the name; its slot.
  int SetPlayer(std::string_view name, std::int32_t characterNumber);
  // A player the server lists as online: one not yet in the directory is added, reported online
  // to the contact lists and, being the own spouse, marks the spouse online (told on the prompt
  // line while the notices run); then the entry takes the name. Its slot.
  int AddListed(std::uint32_t number, std::string_view name);
  // Slot of the entry with exactly that name, or -1.
  int IndexOfName(std::string_view name) const;
  int FindPlayerByName(std::string_view name) const { return IndexOfName(name); }
  // Slot of the entry with that character number, or -1.
  int FindPlayerById(std::uint32_t number) const;
  // The server's online list: entries of a 32-bit character number and a name with a length byte,
  // to the end, each as AddListed. A negative number, an entry that ends after its number or a
  // full directory is a RangeError (the entries before it stay). A complete list turns the
  // starting notices to running.
  void ApplyOnlineList(std::string& payload);
  // Drops the entry of a character number: following him ends, the contact lists mark him offline
  // and a spouse is offline.
  void RemovePlayer(std::uint32_t number);
  // The own character record came: the notices start (from off).
  void OwnRecordArrived();
  // The entry's character number; 0 for a hole or outside the slots in use.
  std::int32_t CharacterNumberAt(int index) const;
  int Count() const { return count_; }
  int HighWater() const { return highWater_; }
  // The entry in a slot; null for a hole or outside the slots in use.
  const Tcs_Player* GetPlayer(int index) const {
    return index >= 0 && index < highWater_ ? Players[static_cast<std::size_t>(index)].get() : nullptr;
  }

  std::array<std::unique_ptr<Tcs_Player>, kMaxPlayers> Players;
  std::uint8_t NoticeState = kNoticesOff;

 private:
  int count_ = 0;
  int highWater_ = 0;
};

extern Tcs_PlayerManager* g_PlayerManager;

}  // namespace qel
