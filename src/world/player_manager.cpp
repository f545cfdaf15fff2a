/*
 * Keeps the directory of known players and passes their arrivals and departures on to the contact
 * lists, the spouse mark and the following of a player. Listed players go through AddListed, which
 * reports only those not yet held; RemovePlayer undoes this and lowers the high-water mark. The
 * notice state moves from off to starting with the own record, then to running after a complete
 * list, so the first list fills the directory without spouse prompts.
 */
#include "world/player_manager.h"

#include "common/big5_text.h"
#include "common/errors.h"
#include "net/msg_fields.h"
#include "render/role.h"
#include "ui/prompt_line.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

Tcs_PlayerManager* g_PlayerManager = nullptr;

namespace {
constexpr const char* kSpouseCameOnline = "\xA7\x41\xAA\xBA\xA5t\xA4@\xA5\x62\xA4W\xBDu\xC2P";  // 你的另一半上線嚕

// The followed player left: the own figure walks at its own speed again, its general with it.
void EndFollowingOnDeparture(Tcs_Role& role) {
  role.FollowedMan = -1;
  // Without the own mover only the follow mark is cleared.
  if (!g_OwnMover) return;
  g_OwnMover->SetSpeed(role.Speed);
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  // The general copies the speed the own mover now holds, so the two stay in step.
  if (CRole* general = own && own->General ? own->General->Mover() : nullptr) general->SetSpeed(g_OwnMover->Speed);
}

bool IsOwnSpouse(std::uint32_t number) {
  // A SpouseNo of 0 means unmarried and must not match a player numbered 0.
  return g_Role && g_Role->SpouseNo != 0 && static_cast<std::uint32_t>(g_Role->SpouseNo) == number;
}
}  // namespace

// Cut to 16 bytes at a character boundary: a two-byte character is never split.
void Tcs_Player::SetName(std::string_view name) { Name = Big5_Cut(std::string(name), 16); }

Tcs_PlayerManager::Tcs_PlayerManager() = default;
Tcs_PlayerManager::~Tcs_PlayerManager() = default;

// Equal count and mark mean there are no holes, so the entry is appended: 5 and 5 give slot 5.
// After slot 2 is freed, 5 and 6 send the search to slot 2. Duplicates are not checked; the
// callers look the number up first.
int Tcs_PlayerManager::AddPlayer(std::int32_t characterNumber) {
  int slot = -1;
  if (count_ == highWater_) {
    if (highWater_ >= kMaxPlayers) throw RangeError("player directory full");
    slot = highWater_++;
  } else {
    for (int i = 0; i < highWater_ && slot < 0; ++i)
      if (!Players[static_cast<std::size_t>(i)]) slot = i;
    if (slot < 0) return -1;
  }
  auto player = std::make_unique<Tcs_Player>();
  player->CharId = static_cast<std::uint32_t>(characterNumber);
  Players[static_cast<std::size_t>(slot)] = std::move(player);
  ++count_;
  return slot;
}

void Tcs_PlayerManager::SetName(int index, std::string_view name) {
  // A slot of -1 from AddPlayer is ignored here, so callers may pass it on unchecked.
  if (index >= 0 && index < highWater_ && Players[static_cast<std::size_t>(index)])
    Players[static_cast<std::size_t>(index)]->SetName(name);
}

int Tcs_PlayerManager::SetPlayer(std::string_view name, std::int32_t characterNumber) {
  int index = FindPlayerById(static_cast<std::uint32_t>(characterNumber));
  if (index < 0) index = AddPlayer(characterNumber);
  SetName(index, name);
  return index;
}

int Tcs_PlayerManager::AddListed(std::uint32_t number, std::string_view name) {
  int index = FindPlayerById(number);
  if (index < 0) {
    index = AddPlayer(static_cast<std::int32_t>(number));
    // Reached only for a new entry: a repeated listing just refreshes the name, and a full
    // directory has already thrown.
    if (g_ManOwn) g_ManOwn->SetContactOnline(name, number, true);
    if (IsOwnSpouse(number)) {
      g_Role->SpouseOnline = 1;
      if (NoticeState == kNoticesRunning) PromptLine_Show(kSpouseCameOnline, 0);
    }
  }
  SetName(index, name);
  return index;
}

int Tcs_PlayerManager::IndexOfName(std::string_view name) const {
  // The comparison is with the stored name, so one longer than the 16-byte cut is not found.
  for (int i = 0; i < highWater_; ++i)
    if (const Tcs_Player* p = Players[static_cast<std::size_t>(i)].get(); p && p->Name == name) return i;
  return -1;
}

int Tcs_PlayerManager::FindPlayerById(std::uint32_t number) const {
  for (int i = 0; i < highWater_; ++i)
    if (const Tcs_Player* p = Players[static_cast<std::size_t>(i)].get(); p && p->CharId == number) return i;
  return -1;
}

void Tcs_PlayerManager::RemovePlayer(std::uint32_t number) {
  const int index = FindPlayerById(number);
  if (index < 0) return;
  if (Tcs_Role* role = g_Role) {
    // The -1 test comes before the cast, which would turn "nobody" into 4294967295.
    if (role->FollowedMan != -1 && static_cast<std::uint32_t>(role->FollowedMan) == number) EndFollowingOnDeparture(*role);
  }
  // The contact lists need the name, so they are told before the entry is destroyed.
  if (g_ManOwn) g_ManOwn->SetContactOnline(Players[static_cast<std::size_t>(index)]->Name, number, false);
  if (IsOwnSpouse(number)) g_Role->SpouseOnline = 0;
  --count_;
  // Holes at the end then leave the range in use: with slot 4 empty, removing slot 5 lowers the
  // mark from 6 to 4.
  Players[static_cast<std::size_t>(index)].reset();
  while (highWater_ > 0 && !Players[static_cast<std::size_t>(highWater_ - 1)]) --highWater_;
}

void Tcs_PlayerManager::ApplyOnlineList(std::string& payload) {
  // Read in place: a long list costs its entries, not a move of the rest per field.
  for (Msg_Fields in{payload}; !in.Empty();) {
    const std::int32_t number = in.Long();
    if (number < 0 || in.Empty()) throw RangeError("online list entry of " + std::to_string(number));
    AddListed(static_cast<std::uint32_t>(number), in.Str(1));
  }
  // A bad entry throws before this, so the notices stay in starting until a whole list has been
  // read.
  if (NoticeState == kNoticesStarting) NoticeState = kNoticesRunning;
}

void Tcs_PlayerManager::OwnRecordArrived() {
  // Only off moves on, so a later own record does not silence running notices.
  if (NoticeState == kNoticesOff) NoticeState = kNoticesStarting;
}

std::int32_t Tcs_PlayerManager::CharacterNumberAt(int index) const {
  const Tcs_Player* p = GetPlayer(index);
  return p ? static_cast<std::int32_t>(p->CharId) : 0;
}

}  // namespace qel
