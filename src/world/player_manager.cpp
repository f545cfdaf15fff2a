#include "world/player_manager.h"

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

std::int32_t Tcs_PlayerManager::CharacterNumberAt(int index) const {
  if (index < 0 || index >= Count()) return 0;
  return entries_[static_cast<std::size_t>(index)].CharacterNumber;
}

}  // namespace qel
