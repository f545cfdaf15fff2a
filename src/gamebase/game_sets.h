#pragma once
// The per-character settings object and its file. Tcs_GameSets holds the 33,060-byte settings
// block that many subsystems keep their options, lists and panel positions in, loads and saves it
// as TGameSetsFile ("Save\Qel" + server 3 digits + account 10 digits + ".Sav"), and is the sound
// front-end through which the client plays music and effects under the player's switches.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gamebase/settings_layout.h"

namespace qel {

// The file layout: 9-byte header (length-prefixed "Qel", spare byte, version 5, block size), then
// the block.
struct TGameSetsFile {
  static constexpr std::uint16_t kVersion = 5;
  static constexpr std::size_t kBlockSize = 33060;
  static constexpr std::size_t kHeaderSize = 9;
  static constexpr std::size_t kFileSize = kHeaderSize + kBlockSize;

  // "Save\Qel" + 3-digit server number + 10-digit account number + ".Sav".
  static std::string FileName(int serverNumber, std::uint32_t accountNumber);
};

class Tcs_GameSets {
 public:
  // Places of the fields the shell reads or writes (the whole table: settings_layout.h).
  static constexpr SetsPos kDisplayOption = SetsLayout::kDisplayOption;
  static constexpr SetsPos kEffectsOn = SetsLayout::kEffectsOn;
  static constexpr SetsPos kMusicOn = SetsLayout::kMusicOn;
  static constexpr SetsPos kOptionBytes = SetsLayout::kOptionBytes;    // ten bytes, default 1
  static constexpr SetsPos kOptionBytes2 = SetsLayout::kOptionBytes2;  // four bytes, default 0
  // The walk mode (command 221 flips it; the festival maps' reduced HUD sets it): 1 the map view
  // moves freely (FreeView), 0 it stays centred on the own character. The display option byte.
  static constexpr SetsPos kWalkMode = kDisplayOption;
  // The options read by name, kept in the option bytes that nothing else uses: the first two of
  // the ten that start at 1, the first two of the four that start at 0.
  static constexpr SetsPos kEffectSoundsOn = kOptionBytes + 0;     // the action cues of men play
  static constexpr SetsPos kNpcVoices = kOptionBytes + 1;          // NPCs speak their voices
  static constexpr SetsPos kShowNamesAlways = kOptionBytes2 + 0;   // every man's name plate shows
  static constexpr SetsPos kKeyboardWalk = kOptionBytes2 + 1;      // the arrow keys walk
  static constexpr SetsPos kNameDisplayChoice = kOptionBytes2 + 3;  // which title line others see
  static constexpr SetsPos kPanelsSaved = SetsLayout::kFullView;
  static constexpr SetsPos kFullView = SetsLayout::kFullView;  // the head-up display hidden
  static constexpr SetsPos kWindowLock = SetsLayout::kWindowLock;
  static constexpr SetsPos kSidePanelX = SetsLayout::kSidePanelX;  // the side panels' shared position
  static constexpr SetsPos kSidePanelY = SetsLayout::kSidePanelY;
  static constexpr SetsPos kAdvancedSkillJob = SetsLayout::kAdvancedSkillJob;  // the advanced skill's job
  static constexpr SetsPos kJobSkillJob = SetsLayout::kJobSkillJob;            // the job skill's job
  // The display switches 11..20 of the interface options (which start at the chat-input byte
  // 19574): ten bytes, non-zero = set; the options window's mutual options are the first six.
  static constexpr SetsPos kDisplaySwitches = SetsLayout::kDisplaySwitches;
  static constexpr std::size_t kDisplaySwitchCount = 10;
  // 1 while the quick-item strip is open: the game entry shows it again (the reduced HUD hides an
  // open strip and leaves this at 1).
  static constexpr SetsPos kSkillStripShown = SetsLayout::kSkillStripShown;
  static constexpr SetsPos kMusicVolume = SetsLayout::kMusicVolume;
  static constexpr SetsPos kEffectVolume = SetsLayout::kEffectVolume;
  static constexpr SetsPos kInterfaceVariant = SetsLayout::kInterfaceVariant;
  static constexpr SetsPos kUpgradeOption = SetsLayout::kUpgradeOption;
  // How hits show over men and NPCs: 0 classic digits, 1..3 floating numbers, 4 numbers in an arc.
  static constexpr SetsPos kDamageDisplayMode = kUpgradeOption;
  static constexpr SetsPos kSettingsUpgraded = SetsLayout::kSettingsUpgraded;
  // The porter's choice for each of the first ten materials of the six gathering rows (row x 10 +
  // entry): 1 sell, 2 store, anything else keep.
  static constexpr SetsPos kPorterChoices = SetsLayout::kPorterChoices;
  // Which players attacks avoid and assistance reaches: 8 all, 16 none, otherwise bits 1 the
  // sworn brothers, 2 the team, 4 the militia or legion.
  static constexpr SetsPos kAttackRange = SetsLayout::kAttackRange;
  static constexpr SetsPos kAssistRange = SetsLayout::kAssistRange;
  // The saved places (16-bit x, then y; both 0: none saved) of the two state strips.
  static constexpr SetsPos kSteedStatePanelX = SetsLayout::kSteedStatePanel + 0;
  static constexpr SetsPos kSteedStatePanelY = SetsLayout::kSteedStatePanel + 2;
  static constexpr SetsPos kOwnStatePanelX = SetsLayout::kOwnStatePanel + 0;
  static constexpr SetsPos kOwnStatePanelY = SetsLayout::kOwnStatePanel + 2;
  // The militia command shortcuts: fifteen slots of three bytes (the function menu's kind, button
  // 1..8 and page 1..12); a slot whose three bytes multiply to 0 is free.
  static constexpr SetsPos kMilitiaShortcuts = SetsLayout::kMilitiaShortcuts;
  static constexpr int kMilitiaShortcutSlots = 15;
  // The personal page's saved place (16-bit x, then y; both 0: none saved).
  static constexpr SetsPos kPersonalPageX = SetsLayout::kPersonalPageXY + 0;
  static constexpr SetsPos kPersonalPageY = SetsLayout::kPersonalPageXY + 2;
  // The chat channels' colours: eight pairs of a 16-bit text colour and a 16-bit background.
  static constexpr SetsPos kChatColours = SetsLayout::kChatColours;

  // Creates the object with the defaults.
  Tcs_GameSets();

  void SetDefaults();

  // Reads a settings file. True when it was valid (magic, version 5, a block size of at most
  // 33,060 bytes that the file holds whole); the block is then replaced by the file's. An invalid
  // file leaves the block as it was.
  bool LoadFromFile(std::string_view gamePath);
  bool LoadFromBytes(std::span<const std::uint8_t> file);
  // Writes the header (magic, the spare byte as last read, version 5, size 33,060) and the block
  // through a temporary file and a rename. False when it cannot be written.
  bool SaveToFile(std::string_view gamePath);
  std::string SaveToBytes();

  // The load at game-stage entry: an existing file is loaded and then upgraded whatever its
  // validity. A file that cannot be read or is not valid is moved aside as "<name>.bad" (".bad2"
  // and on when that is taken: File_MoveAside), so nothing of it is lost when the defaults are
  // saved at its name. Where it cannot be moved, it is held: nothing may be written over it.
  enum class CharacterFile { kNone, kLoaded, kMovedAside, kHeld };
  CharacterFile LoadCharacterFile(std::string_view gamePath);
  // Moves an unreadable settings file aside as LoadCharacterFile does; false when it stays.
  static bool MoveUnreadableAside(std::string_view gamePath);

  // The one-time upgrade: the option byte at 32964 becomes 3 when it is 0, once per file.
  void RunUpgrade();

  // The whole block, read-only (the file's bytes). Fields are read and written by their place.
  const std::array<std::uint8_t, TGameSetsFile::kBlockSize>& Block() const { return block_; }
  std::uint8_t Byte(SetsPos at) const;
  void SetByte(SetsPos at, std::uint8_t v);
  std::uint16_t Word(SetsPos at) const;
  void SetWord(SetsPos at, std::uint16_t v);
  std::int32_t Int32(SetsPos at) const;
  // `width` bytes from a place; past its field is a RangeError.
  std::span<const std::uint8_t> Bytes(SetsPos at, std::size_t width) const;
  std::span<std::uint8_t> MutableBytes(SetsPos at, std::size_t width);
  // The chat colours of channel 0..7 (text, then background); a channel outside them is a
  // RangeError.
  std::pair<std::uint16_t, std::uint16_t> ChatColours(int channel) const;
  void SetInt32(SetsPos at, std::int32_t v);
  std::uint8_t SpareByte() const { return header_[4]; }

  bool MusicOn() const { return Byte(kMusicOn) != 0; }
  bool EffectsOn() const { return Byte(kEffectsOn) != 0; }
  std::uint8_t DamageDisplayMode() const { return Byte(kDamageDisplayMode); }
  std::int32_t MusicVolume() const { return Int32(kMusicVolume); }
  std::int32_t EffectVolume() const { return Int32(kEffectVolume); }

  // ---- Sound front-end ----
  // The scene tune of an index: the 21-entry table when the content level is above 5, else the
  // 20-entry table; an index outside the table is a RangeError.
  static std::string SceneMusicName(int index, int contentLevel);
  void PlaySceneMusic(int index);
  void PlayMusic(std::string_view name, bool forced);
  void PlaySound(std::string_view name);
  void PlaySoundEx(std::string_view name, bool loop);
  void PlaySoundOpt(std::string_view name, bool loop, bool repeatFilter, std::int32_t volume);
  void StopSound(std::string_view name);
  void HaltMusic();
  void SetMusicOn(bool on);
  void SetEffectsOn(bool on);
  // Whether an effect may play now: effects on, or any stage but the game stage; nothing before
  // the stage controller exists.
  bool EffectAllowed() const;
  // Brings the sound object's music and effects switches in line with the block.
  void SyncSoundSwitches();

  std::uint8_t MemoryClass = 0;
  std::uint8_t VideoClass = 0;
  // Window dragging: a window can be dragged only while MovableWindows is set and WindowLock (the
  // system menu's lock command) is not.
  std::uint8_t MovableWindows = 1;
  std::uint8_t WindowLock = 0;
  // The magic strip's shown state is the block byte kSkillStripShown; the chat-input mode that the
  // hot keys switch is the block byte chat_sets::kInputMode.
  // The options read by name, each a byte of the block (offsets above), so they come with the
  // settings file. FreeView is the free camera: the view scrolls at the screen's edges and with
  // the arrow keys instead of following the own character (command 221, the maps 4711 and 4712).
  std::uint8_t FreeView() const { return Byte(kWalkMode); }
  std::uint8_t KeyboardWalk() const { return Byte(kKeyboardWalk); }
  std::uint8_t ShowNamesAlways() const { return Byte(kShowNamesAlways); }
  std::uint8_t EffectSoundsOn() const { return Byte(kEffectSoundsOn); }
  std::uint8_t NpcVoices() const { return Byte(kNpcVoices); }

  // The weapon sets 1..3, six bytes each in the block from kWeaponSets: item id (0 = empty),
  // 1-based bag position, worn flag as last seen, first item byte as last seen.
  struct TWeaponSetRec {
    std::uint16_t ItemId = 0;
    std::uint16_t Position = 0;
    std::uint8_t Worn = 0;
    std::uint8_t FirstByte = 0;
  };
  static constexpr SetsPos kWeaponSets = SetsLayout::kWeaponSets;
  // Set n 1..3; a RangeError for any other n.
  TWeaponSetRec WeaponSet(int n) const;
  void SetWeaponSet(int n, const TWeaponSetRec& rec);
  // The shortcut table: per page 1..10 (index 0..9) ten slots of code values, -1 = empty.
  static constexpr int kShortcutPages = 10;
  static constexpr int kShortcutSlots = 10;
  std::array<std::array<std::int32_t, kShortcutSlots>, kShortcutPages> Shortcuts = EmptyShortcuts();
  // Where the grid lies in the block: page p (1..10) slot s at kShortcutGrid + 40 (p - 1) + 4 s,
  // signed 32-bit. Read when a file is loaded (an entry that is no command code, no item id and
  // not empty reads as empty) and written back when the file is saved.
  static constexpr SetsPos kShortcutGrid = SetsLayout::kShortcutGrid;
  void ReadShortcutGrid();
  void WriteShortcutGrid();
  static std::array<std::array<std::int32_t, kShortcutSlots>, kShortcutPages> EmptyShortcuts() {
    std::array<std::array<std::int32_t, kShortcutSlots>, kShortcutPages> table{};
    for (auto& page : table) page.fill(-1);
    return table;
  }

 private:
  std::array<std::uint8_t, TGameSetsFile::kHeaderSize> header_{};
  std::array<std::uint8_t, TGameSetsFile::kBlockSize> block_{};
};

// The process-wide settings object, null until the game manager creates it.
extern Tcs_GameSets* g_GameSets;

}  // namespace qel
