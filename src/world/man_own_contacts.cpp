// The own character's contact lists in the settings, and the block list of refused names.
#include <algorithm>

#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "net/msg_sender.h"
#include "panels/my_list_ctn_form2.h"
#include "ui/prompt_line.h"
#include "world/player_manager.h"
#include "world/staff_numbers.h"
#include "world/man_own.h"

namespace qel {

// Fills only an empty slot: a name already stored there stays, and a longer new one is cut to
// kNameBytes bytes.
void Tk_ManOwn::SetContactName(int list, int slot, std::string_view name) {
  if (!g_GameSets || !ContactTables::Name(*g_GameSets, list, slot).empty()) return;
  ContactTables::SetName(*g_GameSets, list, slot, name.substr(0, ContactTables::kNameBytes));
}

// For the sworn list this only sends a request with the name and leaves the local table as it is.
// The other lists are closed up on the spot: with count 5 and slot 2, entries 3 and 4 move to 2
// and 3, and slot 4 is cleared.
void Tk_ManOwn::RemoveContact(int list, int slot, int count) {
  if (!g_GameSets) return;
  Tcs_GameSets& sets = *g_GameSets;
  if (list == kContactSworn) {
    if (g_MsgSender) g_MsgSender->SendContactListCmd(2, 0, ContactTables::Name(sets, list, slot));
    return;
  }
  count = std::min(count, ContactTables::kSlots);
  // This also rejects a count of zero or less, so the clear below cannot be given index -1.
  if (slot < 0 || slot >= count) return;
  for (int j = slot; j + 1 < count; ++j) ContactTables::CopySlot(sets, list, j + 1, j);
  ContactTables::ClearSlot(sets, list, count - 1);
}

void Tk_ManOwn::AddBlockedName(std::string_view name) { BlockList.emplace_back(name); }

// Erases the first match only. AddBlockedName does not look for duplicates, so a name added twice
// stays blocked until it is removed twice.
void Tk_ManOwn::RemoveBlockedName(std::string_view name) {
  const auto it = std::find(BlockList.begin(), BlockList.end(), name);
  if (it != BlockList.end()) BlockList.erase(it);
}

// Mode 1 asks BlockList and mode 2 the blacklist held by the list form; any other mode blocks
// nobody.
bool Tk_ManOwn::IsBlocked(int mode, std::string_view name) const {
  if (mode == 1) return std::find(BlockList.begin(), BlockList.end(), name) != BlockList.end();
  if (mode != 2) return false;
  // Without the form, mode 2 treats every name as blocked.
  if (!g_MyListCtnForm2) return true;
  const std::vector<std::string>& black = g_MyListCtnForm2->Lists[kContactBlacklist];
  return std::find(black.begin(), black.end(), name) != black.end();
}

namespace {
constexpr const char* kFriendBack = "\xB1\x7A\xAA\xBA\xA6\x6E\xAA\x42\xA4\xCD";  // 您的好朋友
constexpr const char* kSwornBack = "\xB1\x7A\xAA\xBA\xAB\xF4\xA7\xE2";             // 您的拜把
constexpr const char* kIsBack = "\xA6\x5E\xA8\xD3\xC2\x50";                        // 回來嚕
}  // namespace

// Staff numbers are dropped before anything happens, the comrade hook included. That hook runs
// even without settings.
void Tk_ManOwn::SetContactOnline(std::string_view name, std::uint32_t number, bool online) {
  if (IsStaffId(number)) return;
  if (g_GameSets) {
    Tcs_GameSets& sets = *g_GameSets;
    const bool announce = g_PlayerManager && g_PlayerManager->NoticeState == Tcs_PlayerManager::kNoticesRunning;
    for (int list : {kContactFriends, kContactBlacklist, kContactSworn}) {
      const int count = ContactTables::Count(sets, list);
      for (int slot = 0; slot < count; ++slot) {
        if (ContactTables::Name(sets, list, slot) != name) continue;
        // The stored flag has to be read before SetOnline overwrites it: only a change from
        // offline to online is announced, so a repeated report stays silent.
        if (online && announce && list != kContactBlacklist && ContactTables::Online(sets, list, slot) == 0)
          PromptLine_Show((list == kContactFriends ? kFriendBack : kSwornBack) + std::string(name) + kIsBack, 0);
        ContactTables::SetOnline(sets, list, slot, online ? 1 : 0);
        // Leaves only the slot loop; the same name may also stand in the next list.
        break;
      }
    }
  }
  if (ManOwn_ComradeOnline) ManOwn_ComradeOnline(name, online);
}

}  // namespace qel
