#pragma once
// The layout of the 33,060-byte per-character settings block: every field any subsystem keeps in
// it, with its offset, length, owner and default, in one table. The block is read and written only
// through these fields: Tcs_GameSets takes a SetsPos, which only a field of this table (or a place
// inside one, bounds-checked) makes, so a raw offset does not compile and a place past its field's
// end is a RangeError. The test of the table checks that no two fields overlap.
//
// Places the other subsystems' owners gave no offset for were chosen here, in bytes no other field
// uses: the porter's material choices (32206), the militia command shortcuts (32303) and the
// personal page's place (32355). Files saved when the porter's choices lay at 32900 are carried over
// once at load (SetsLayout_MendOldPorterPlace).
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "common/errors.h"

namespace qel {

class SetsPos;
class Tcs_GameSets;

// A count of bytes into a field: an integer, or a constant of a plain enum of byte indexes.
template <typename I>
concept SetsIndex = std::integral<I> || (std::is_enum_v<I> && std::is_convertible_v<I, std::size_t>);

// One field of the block. Only SetsLayout makes fields.
class SetsField {
 public:
  constexpr std::size_t Offset() const { return offset_; }
  constexpr std::size_t Length() const { return length_; }
  constexpr std::size_t End() const { return offset_ + length_; }
  constexpr std::string_view Name() const { return name_; }
  constexpr std::string_view Owner() const { return owner_; }
  constexpr std::string_view Default() const { return default_; }
  // The place i bytes into the field; i past the field is a RangeError.
  template <SetsIndex I>
  constexpr SetsPos operator+(I i) const;

 private:
  friend struct SetsLayout;
  constexpr SetsField(std::size_t offset, std::size_t length, std::string_view name, std::string_view owner,
                      std::string_view def)
      : offset_(offset), length_(length), name_(name), owner_(owner), default_(def) {}
  std::size_t offset_;
  std::size_t length_;
  std::string_view name_;
  std::string_view owner_;
  std::string_view default_;
};

// A place inside a field: its block offset and the bytes of the field left from it.
class SetsPos {
 public:
  constexpr SetsPos(const SetsField& field) : offset_(field.Offset()), room_(field.Length()) {}  // NOLINT
  constexpr std::size_t Offset() const { return offset_; }
  constexpr std::size_t Room() const { return room_; }
  template <SetsIndex I>
  constexpr SetsPos operator+(I i) const {
    if constexpr (std::is_signed_v<I>) {
      if (i < 0) throw RangeError("settings place before its field");
    }
    if (static_cast<std::size_t>(i) >= room_) throw RangeError("settings place past its field");
    const auto n = static_cast<std::size_t>(i);
    return SetsPos(offset_ + n, room_ - n);
  }
  friend constexpr bool operator==(const SetsPos&, const SetsPos&) = default;
  // Throws RangeError unless `width` bytes from here lie inside the field.
  constexpr void Need(std::size_t width) const {
    if (width > room_) throw RangeError("settings access past its field");
  }

 private:
  constexpr SetsPos(std::size_t offset, std::size_t room) : offset_(offset), room_(room) {}
  std::size_t offset_;
  std::size_t room_;
};

template <SetsIndex I>
constexpr SetsPos SetsField::operator+(I i) const {
  return SetsPos(*this) + i;
}

// The table. Defaults name what a character without a settings file starts with ("0" where
// nothing writes the field then); the owner is the subsystem that reads and writes it.
struct SetsLayout {
  static constexpr std::size_t kBlockSize = 33060;

  static constexpr SetsField kDisplayOption{0, 1, "walk mode / reduced HUD", "shell, panels", "0"};
  static constexpr SetsField kEffectsOn{1, 1, "effects switch", "sound", "1"};
  static constexpr SetsField kMusicOn{2, 1, "music switch", "sound", "1"};
  static constexpr SetsField kOptionBytes{3, 10, "option bytes 1..10", "options", "1 each"};
  // The last of the four is the name display choice.
  static constexpr SetsField kOptionBytes2{13, 4, "option bytes 11..14, name display choice", "options, world",
                                           "0; the reset sets the name choice 1"};
  static constexpr SetsField kOwnStateCodes{17, 400, "own-state table: 10 x 8 16-bit words of 5 bytes", "world",
                                            "0"};
  static constexpr SetsField kWeaponSets{418, 18, "three weapon-set records", "world", "0"};
  static constexpr SetsField kOwnStateTable{436, 320, "own-state codes: 10 x 8 signed 32-bit", "world", "-1"};
  static constexpr SetsField kSwornBrothers{756, 950, "sworn brothers: 50 x 19-byte contacts", "contacts", "0"};
  static constexpr SetsField kFriends{1706, 950, "friends: 50 x 19-byte contacts", "contacts", "0"};
  static constexpr SetsField kBlacklist{2656, 950, "blacklist: 50 x 19-byte contacts", "contacts", "0"};
  static constexpr SetsField kSwornNotes{3606, 5300, "sworn-brother notes: 50 x 106", "contacts", "0"};
  static constexpr SetsField kFriendNotes{8906, 5300, "friend notes: 50 x 106", "contacts", "0"};
  static constexpr SetsField kBlacklistNotes{14206, 5300, "blacklist notes: 50 x 106", "contacts", "0"};
  static constexpr SetsField kFullView{19506, 1, "full view / movable windows / panels saved", "panels", "0"};
  static constexpr SetsField kSparePositions{19507, 40, "five spare (x, y) pairs", "panels", "default layout"};
  static constexpr SetsField kSidePanelX{19547, 4, "side panels x", "panels", "562"};
  static constexpr SetsField kSidePanelY{19551, 4, "side panels y", "panels", "60"};
  static constexpr SetsField kChatX{19555, 4, "chat window x", "panels", "0"};
  static constexpr SetsField kChatY{19559, 4, "chat window y", "panels", "0"};
  static constexpr SetsField kQuickStripX{19563, 4, "quick-item strip x", "panels", "563"};
  static constexpr SetsField kQuickStripY{19567, 4, "quick-item strip y", "panels", "0"};
  static constexpr SetsField kChatHeight{19572, 2, "chat window height, 16-bit", "panels", "240"};
  static constexpr SetsField kChatInputMode{19574, 1, "chat-input mode", "panels", "1"};
  static constexpr SetsField kQuickStripHorizontal{19580, 1, "quick-item strip horizontal", "panels", "1"};
  static constexpr SetsField kWindowLock{19581, 1, "window lock", "panels", "0"};
  static constexpr SetsField kAttackRange{19582, 1, "attack range", "world, options", "16"};
  static constexpr SetsField kAssistRange{19583, 1, "assist range", "world, options", "16"};
  // The first six are the mutual options of the options window.
  static constexpr SetsField kDisplaySwitches{19584, 10, "display and mutual switches", "options", "1 each"};
  static constexpr SetsField kSkillStripShown{19594, 1, "quick-item strip shown", "panels", "0"};
  static constexpr SetsField kNotepad{19595, 7550, "notepad: 50 x 151", "options", "0"};
  static constexpr SetsField kLetters{27145, 5000, "letters: 20 x 250", "trade", "0"};
  static constexpr SetsField kBadWordFilter{32145, 1, "rude-word filter", "panels, options", "0"};
  static constexpr SetsField kChatShowFlags{32146, 8, "chat channels shown", "panels", "1 each"};
  static constexpr SetsField kChatTalkFlags{32154, 8, "chat channels offered", "panels", "1 each"};
  static constexpr SetsField kChatColours{32162, 32, "chat colours: 8 x (text, background)", "panels",
                                          "the chat defaults"};
  static constexpr SetsField kMusicVolume{32196, 4, "music volume", "sound", "0"};
  static constexpr SetsField kEffectVolume{32200, 4, "effect volume", "sound", "0"};
  static constexpr SetsField kPlayerMessages{32204, 1, "player messages", "options", "0"};
  static constexpr SetsField kResetLevel{32205, 1, "level at the last reset", "world", "the own level"};
  // Chosen here: the porter's choice of the first ten materials of each of the six gathering rows.
  static constexpr SetsField kPorterChoices{32206, 60, "porter's material choices (row x 10 + entry)",
                                            "options, shell", "1 each (sell)"};
  static constexpr SetsField kShortcutX{32271, 4, "first shortcut bar x", "panels", "0"};
  static constexpr SetsField kShortcutY{32275, 4, "first shortcut bar y", "panels", "0"};
  static constexpr SetsField kStatusX{32279, 4, "status panel x", "panels", "0"};
  static constexpr SetsField kStatusY{32283, 4, "status panel y", "panels", "0"};
  static constexpr SetsField kTeamX{32287, 4, "party panel x", "world", "0"};
  static constexpr SetsField kTeamY{32291, 4, "party panel y", "world", "0"};
  static constexpr SetsField kStripX{32295, 4, "HP/MP/SP bars x", "panels", "0"};
  static constexpr SetsField kStripY{32299, 4, "HP/MP/SP bars y", "panels", "0"};
  // Chosen here: fifteen slots of three bytes (kind, button, page).
  static constexpr SetsField kMilitiaShortcuts{32303, 45, "militia command shortcuts", "nation", "0"};
  static constexpr SetsField kShortcutCollapsed{32351, 1, "first shortcut bar collapsed", "panels", "0"};
  static constexpr SetsField kStatusCollapsed{32352, 1, "status panel collapsed", "panels", "0"};
  static constexpr SetsField kTeamCollapsed{32353, 1, "party panel collapsed", "world", "0"};
  static constexpr SetsField kStripVertical{32354, 1, "HP/MP/SP bars vertical", "panels", "0"};
  // Chosen here: 16-bit x, then y; both 0 = none saved.
  static constexpr SetsField kPersonalPageXY{32355, 4, "personal page place", "nation", "0"};
  static constexpr SetsField kShortcutGrid{32364, 400, "shortcut grid: 10 pages x 10 signed 32-bit", "panels",
                                           "-1; page 1 the default codes"};
  static constexpr SetsField kCraftingRecords{32764, 50, "advanced crafting: jobs 1..5 x 10", "items", "0"};
  static constexpr SetsField kWorkSettings{32814, 67, "work settings", "options", "0"};
  // Read once at load to carry over files that kept the porter's choices here (see the mend).
  static constexpr SetsField kOldPorterPlace{32900, 27, "old place of the porter's choices (read once)",
                                             "gamebase", "0"};
  static constexpr SetsField kBookmarkNote1{32927, 9, "bookmark 1 note", "options", "0 (the default note)"};
  static constexpr SetsField kBookmarkNote2{32936, 9, "bookmark 2 note", "options", "0 (the default note)"};
  static constexpr SetsField kBookmarkNote3{32945, 9, "bookmark 3 note", "options", "0 (the default note)"};
  static constexpr SetsField kDirectionHintsOff{32954, 1, "direction hints off", "options, panels", "0"};
  static constexpr SetsField kPetX{32955, 4, "pet window x", "pets, panels", "497"};
  static constexpr SetsField kPetY{32959, 4, "pet window y", "pets, panels", "35"};
  static constexpr SetsField kInterfaceVariant{32963, 1, "colour scheme", "shell, options", "0"};
  static constexpr SetsField kUpgradeOption{32964, 1, "hit number display", "world, options", "3"};
  // Chosen here: the automatic-work switches.
  static constexpr SetsField kAutoWorkSwitches{32965, 5, "automatic-work switches", "options", "2, 2, 1, 2, 2"};
  // Chosen here: 16-bit x, then y; both 0 = none saved.
  static constexpr SetsField kSteedStatePanel{32970, 4, "steed state strip place", "panels", "0"};
  static constexpr SetsField kOwnStatePanel{32974, 4, "own state strip place", "panels", "0"};
  static constexpr SetsField kShortcut2X{32980, 2, "second shortcut bar x, 16-bit", "panels", "0"};
  static constexpr SetsField kShortcut2Y{32982, 2, "second shortcut bar y, 16-bit", "panels", "0"};
  static constexpr SetsField kShortcut2Collapsed{32984, 1, "second shortcut bar collapsed", "panels", "0"};
  static constexpr SetsField kShortcut2Page{32985, 1, "second shortcut bar page", "panels", "1"};
  static constexpr SetsField kShortcut2Shown{32986, 1, "second shortcut bar shown", "panels", "0"};
  static constexpr SetsField kAdvancedSkillJob{32987, 1, "job of the advanced skill picture", "panels", "0"};
  static constexpr SetsField kJobSkillJob{32988, 1, "job of the job skill picture", "panels", "0"};
  static constexpr SetsField kSettingsUpgraded{32989, 1, "one-time upgrade ran", "gamebase", "0"};
  static constexpr SetsField kAutoSupply{32994, 40, "auto-supply: switch, 9 thresholds, 15 item ids", "items",
                                         "0"};
  static constexpr SetsField kUnreadList{33034, 25, "a list nothing reads, kept", "-", "0"};

  static constexpr std::array kAll = {
      kDisplayOption,    kEffectsOn,          kMusicOn,         kOptionBytes,       kOptionBytes2,
      kOwnStateCodes,    kWeaponSets,         kOwnStateTable,   kSwornBrothers,     kFriends,
      kBlacklist,        kSwornNotes,         kFriendNotes,     kBlacklistNotes,    kFullView,
      kSparePositions,   kSidePanelX,         kSidePanelY,      kChatX,             kChatY,
      kQuickStripX,      kQuickStripY,        kChatHeight,      kChatInputMode,     kQuickStripHorizontal,
      kWindowLock,       kAttackRange,        kAssistRange,     kDisplaySwitches,   kSkillStripShown,
      kNotepad,          kLetters,            kBadWordFilter,   kChatShowFlags,     kChatTalkFlags,
      kChatColours,      kMusicVolume,        kEffectVolume,    kPlayerMessages,    kResetLevel,
      kPorterChoices,    kShortcutX,          kShortcutY,       kStatusX,           kStatusY,
      kTeamX,            kTeamY,              kStripX,          kStripY,            kMilitiaShortcuts,
      kShortcutCollapsed, kStatusCollapsed,   kTeamCollapsed,   kStripVertical,     kPersonalPageXY,
      kShortcutGrid,     kCraftingRecords,    kWorkSettings,    kOldPorterPlace,    kBookmarkNote1,
      kBookmarkNote2,    kBookmarkNote3,      kDirectionHintsOff, kPetX,            kPetY,
      kInterfaceVariant, kUpgradeOption,      kAutoWorkSwitches, kSteedStatePanel, kOwnStatePanel,
      kShortcut2X,       kShortcut2Y,         kShortcut2Collapsed, kShortcut2Page,  kShortcut2Shown,
      kAdvancedSkillJob, kJobSkillJob,        kSettingsUpgraded, kAutoSupply,       kUnreadList,
  };

  // The pet window's place in a fresh layout.
  static constexpr std::int32_t kPetDefaultX = 497;
  static constexpr std::int32_t kPetDefaultY = 35;
};

// True when the fields lie inside the block and no two share a byte (kAll in any order).
constexpr bool SetsLayout_Disjoint() {
  for (std::size_t i = 0; i < SetsLayout::kAll.size(); ++i) {
    const SetsField& a = SetsLayout::kAll[i];
    if (a.Length() == 0 || a.End() > SetsLayout::kBlockSize) return false;
    for (std::size_t j = i + 1; j < SetsLayout::kAll.size(); ++j) {
      const SetsField& b = SetsLayout::kAll[j];
      if (a.Offset() < b.End() && b.Offset() < a.End()) return false;
    }
  }
  return true;
}

// A file saved when the porter's 60 choices lay at 32900..32959 (over the bookmark notes, the
// direction-hints byte and the pet window's place) is told by a non-zero byte at 32900..32926,
// which no field uses now. Such a block gets, once: the choices that lay in those 27 bytes moved to
// their field and the rest back to their default; a bookmark note holding a control byte (which no
// typed note holds) emptied, so the window gives it the default note again; a pet window place off
// the screen put back to its default. The direction-hints byte is left: 1 there may be the
// player's own choice. True when the block was mended.
bool SetsLayout_MendOldPorterPlace(Tcs_GameSets& sets);

}  // namespace qel
