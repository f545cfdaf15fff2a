#include "world/player_manager.h"

#include "common/big5_text.h"
#include "common/errors.h"
#include "net/msg_fields.h"
#include "world/role.h"

namespace qel {

Tcs_PlayerManager* g_PlayerManager = nullptr;

int Tcs_PlayerManager::SetPlayer(std::string_view name, std::int32_t characterNumber) {
  int index = IndexOfName(name);
  if (index < 0) {
    entries_.push_back({std::string(name), characterNumber});
    return Count() - 1;
  }
  entries_[static_cast<std::size_t>(index)].CharacterNumber = characterNumber;
  return index;
}

int Tcs_PlayerManager::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    if (entries_[static_cast<std::size_t>(i)].Name == name) return i;
  }
  return -1;
}

int Tcs_PlayerManager::FindPlayerById(std::uint32_t number) const {
  for (int i = 0; i < Count(); ++i)
    if (static_cast<std::uint32_t>(entries_[static_cast<std::size_t>(i)].CharacterNumber) == number) return i;
  return -1;
}

void Tcs_PlayerManager::RemovePlayer(std::uint32_t number) {
  std::erase_if(entries_, [&](const TPlayerEntry& e) { return static_cast<std::uint32_t>(e.CharacterNumber) == number; });
}

void Tcs_PlayerManager::ApplyOnlineList(std::string& payload) {
  // Read in place: a long list costs its entries, not a move of the rest per field.
  for (Msg_Fields in{payload}; !in.Empty();) {
    const std::int32_t number = in.Long();
    if (number < 0 || in.Empty()) throw RangeError("online list entry of " + std::to_string(number));
    std::string name = Big5_Cut(in.Str(1), 16);
    const int index = FindPlayerById(static_cast<std::uint32_t>(number));
    if (index >= 0) {
      entries_[static_cast<std::size_t>(index)].Name = std::move(name);
      continue;
    }
    if (Count() >= kMaxPlayers) throw RangeError("player directory full");
    entries_.push_back({std::move(name), number});
    if (g_Role && g_Role->SpouseNo != 0 && g_Role->SpouseNo == number) g_Role->SpouseOnline = 1;
  }
}

std::int32_t Tcs_PlayerManager::CharacterNumberAt(int index) const {
  if (index < 0 || index >= Count()) return 0;
  return entries_[static_cast<std::size_t>(index)].CharacterNumber;
}

}  // namespace qel
