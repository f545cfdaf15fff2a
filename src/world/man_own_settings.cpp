// The settings-block rules of the own character: the defaults of a reset and the normalisation
// after a load.
#include "world/man_own.h"

#include "gamebase/game_sets.h"
#include "world/role.h"

namespace qel {

namespace {

// The contact tables: sworn brothers, friends and the blacklist, 50 entries of 19 bytes each (a
// length-prefixed name of at most 16 bytes, the star byte, the online byte).
constexpr SetsPos kContactTables[3] = {SetsLayout::kSwornBrothers, SetsLayout::kFriends, SetsLayout::kBlacklist};
constexpr SetsPos kBlacklistTable = SetsLayout::kBlacklist;
constexpr std::size_t kContactEntries = 50;
constexpr std::size_t kContactEntrySize = 19;
constexpr std::size_t kStarByte = 17;
constexpr std::size_t kOnlineByte = 18;
constexpr SetsPos kResetLevel = SetsLayout::kResetLevel;
// The default first shortcut page.
constexpr std::int32_t kDefaultShortcuts[10] = {210, 225, 306, 201, 211, 904, 905, 902, 903, 901};

}  // namespace

void Tk_ManOwn::ResetSettings() {
  if (!g_GameSets) return;
  Tcs_GameSets& sets = *g_GameSets;
  sets.SetByte(SetsLayout::kDisplayOption, 0);
  sets.SetByte(Tcs_GameSets::kNameDisplayChoice, 1);
  for (std::size_t g = 0; g < 10; ++g) {
    for (std::size_t e = 0; e < 8; ++e) {
      sets.SetWord(SetsLayout::kOwnStateCodes + (40 * g + 5 * e), 0);
      sets.SetInt32(SetsLayout::kOwnStateTable + (32 * g + 4 * e), -1);
    }
  }
  sets.SetByte(SetsLayout::kFullView, 0);
  sets.SetByte(SetsLayout::kChatInputMode, 1);
  sets.SetByte(SetsLayout::kWindowLock, 0);
  sets.SetByte(SetsLayout::kAttackRange, 16);
  sets.SetByte(SetsLayout::kAssistRange, 16);
  for (std::size_t i = 0; i < Tcs_GameSets::kDisplaySwitchCount; ++i) {
    sets.SetByte(Tcs_GameSets::kDisplaySwitches + i, 1);
  }
  sets.SetByte(Tcs_GameSets::kSkillStripShown, 0);
  sets.SetByte(SetsLayout::kPlayerMessages, 0);
  sets.SetByte(kResetLevel, g_Role ? g_Role->Level : 0);
  sets.SetByte(SetsLayout::kUpgradeOption, 3);
}

void Tk_ManOwn::NormalizeSettings() {
  if (!g_GameSets) return;
  Tcs_GameSets& sets = *g_GameSets;
  for (const SetsPos table : kContactTables)
    for (std::size_t i = 0; i < kContactEntries; ++i)
      sets.SetByte(table + kContactEntrySize * i + kOnlineByte, 0);
  if (ManOwn_IsFirstEntry && ManOwn_IsFirstEntry()) {
    ResetSettings();
    sets.SetByte(kResetLevel, 1);
  }
  // The shortcut grid: 0 reads as empty; without a command on pages 1..9 page 1 gets the defaults.
  int commands = 0;
  for (std::size_t page = 0; page < sets.Shortcuts.size(); ++page) {
    for (std::int32_t& code : sets.Shortcuts[page]) {
      if (code == 0) code = -1;
      if (page < 9 && code != -1) ++commands;
    }
  }
  if (commands == 0)
    for (std::size_t s = 0; s < 10; ++s) sets.Shortcuts[0][s] = kDefaultShortcuts[s];
  BlockList.clear();
  for (std::size_t i = 0; i < kContactEntries; ++i) {
    const SetsPos entry = kBlacklistTable + kContactEntrySize * i;
    const std::size_t len = sets.Byte(entry);
    if (len == 0) break;
    if (sets.Byte(entry + kStarByte) == 0) continue;
    std::string name;
    for (std::size_t k = 0; k < len && k < 16; ++k)
      name.push_back(static_cast<char>(sets.Byte(entry + 1 + k)));
    BlockList.push_back(std::move(name));
  }
}

}  // namespace qel
