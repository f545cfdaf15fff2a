#include "world/player_manager.h"

#include "common/big5_text.h"
#include "common/errors.h"
#include "net/msg_fields.h"
#include "render/role.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

Tcs_PlayerManager* g_PlayerManager = nullptr;

namespace {
// The followed player left: the own figure walks at its own speed again, its general with it.
void EndFollowingOnDeparture(Tcs_Role& role) {
  role.FollowedMan = -1;
  if (!g_OwnMover) return;
  g_OwnMover->SetSpeed(role.Speed);
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (CRole* general = own && own->General ? own->General->Mover() : nullptr) general->SetSpeed(g_OwnMover->Speed);
}
}  // namespace

int Tcs_PlayerManager::AddPlayer(std::int32_t characterNumber) {
  if (Count() >= kMaxPlayers) throw RangeError("player directory full");
  entries_.push_back({std::string(), characterNumber});
  return Count() - 1;
}

void Tcs_PlayerManager::SetName(int index, std::string_view name) {
  if (index < 0 || index >= Count()) return;
  entries_[static_cast<std::size_t>(index)].Name = Big5_Cut(std::string(name), 16);
}

int Tcs_PlayerManager::SetPlayer(std::string_view name, std::int32_t characterNumber) {
  int index = FindPlayerById(static_cast<std::uint32_t>(characterNumber));
  if (index < 0) index = AddPlayer(characterNumber);
  SetName(index, name);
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
  if (FindPlayerById(number) < 0) return;
  if (Tcs_Role* role = g_Role) {
    if (role->FollowedMan != -1 && static_cast<std::uint32_t>(role->FollowedMan) == number) EndFollowingOnDeparture(*role);
    if (role->SpouseNo != 0 && static_cast<std::uint32_t>(role->SpouseNo) == number) role->SpouseOnline = 0;
  }
  std::erase_if(entries_, [&](const TPlayerEntry& e) { return static_cast<std::uint32_t>(e.CharacterNumber) == number; });
}

void Tcs_PlayerManager::ApplyOnlineList(std::string& payload) {
  // Read in place: a long list costs its entries, not a move of the rest per field.
  for (Msg_Fields in{payload}; !in.Empty();) {
    const std::int32_t number = in.Long();
    if (number < 0 || in.Empty()) throw RangeError("online list entry of " + std::to_string(number));
    const std::string name = in.Str(1);
    int index = FindPlayerById(static_cast<std::uint32_t>(number));
    if (index < 0) {
      index = AddPlayer(number);
      if (g_Role && g_Role->SpouseNo != 0 && g_Role->SpouseNo == number) g_Role->SpouseOnline = 1;
    }
    SetName(index, name);
  }
}

std::int32_t Tcs_PlayerManager::CharacterNumberAt(int index) const {
  if (index < 0 || index >= Count()) return 0;
  return entries_[static_cast<std::size_t>(index)].CharacterNumber;
}

}  // namespace qel
