/*
 * Keeps a player's settings in one byte block, reached through checked places, and turns it into a
 * file image and back. The typed reads and writes all go through Bytes and MutableBytes. Shortcuts
 * is a working copy of the grid, unpacked after a load and packed before a save. The sound
 * switches reach the shared sound object through SyncSoundSwitches, so code that writes those
 * bytes directly has to call it afterwards.
 */
#include "gamebase/game_sets.h"

#include <algorithm>
#include <cstdio>

#include "common/byte_io.h"
#include "common/checked.h"
#include "common/errors.h"
#include "common/trace.h"
#include "gamebase/scene_music.h"
#include "gamebase/shell_globals.h"
#include "gamebase/text_tables.h"
#include "media/sound_form.h"
#include "panels/chat_settings.h"
#include "platform/paths.h"
#include "shell/stage_ctrl.h"

namespace qel {

Tcs_GameSets* g_GameSets = nullptr;

std::string TGameSetsFile::FileName(int serverNumber, std::uint32_t accountNumber) {
  char name[64];
  std::snprintf(name, sizeof name, "Save\\Qel%03d%010u.Sav", serverNumber, accountNumber);
  return name;
}

Tcs_GameSets::Tcs_GameSets() { SetDefaults(); }

// The zero fill has to come first: it gives each field not named below its default of 0, and the
// chat defaults are then written over it. The Shortcuts array and the header are not touched here.
void Tcs_GameSets::SetDefaults() {
  block_.fill(0);
  SetByte(kDisplayOption, 0);
  SetByte(kEffectsOn, 1);
  SetByte(kMusicOn, 1);
  std::ranges::fill(MutableBytes(kOptionBytes, SetsLayout::kOptionBytes.Length()), std::uint8_t{1});
  std::ranges::fill(MutableBytes(kOptionBytes2, SetsLayout::kOptionBytes2.Length()), std::uint8_t{0});
  SetInt32(kMusicVolume, 0);
  SetInt32(kEffectVolume, 0);
  SyncSoundSwitches();
  ChatSettings_WriteDefaults(*this);
}

static_assert(SetsLayout::kBlockSize == TGameSetsFile::kBlockSize);
static_assert(SetsLayout_Disjoint(), "two fields of the settings block share a byte");

std::span<const std::uint8_t> Tcs_GameSets::Bytes(SetsPos at, std::size_t width) const {
  at.Need(width);
  // The bound is the count of valid starts: for four bytes 33060 - 4 + 1 = 33057, so the last
  // start is 33056 and the span ends exactly at the block's end.
  return std::span<const std::uint8_t>(block_).subspan(checked_index(at.Offset(), block_.size() - width + 1), width);
}

std::span<std::uint8_t> Tcs_GameSets::MutableBytes(SetsPos at, std::size_t width) {
  at.Need(width);
  return std::span<std::uint8_t>(block_).subspan(checked_index(at.Offset(), block_.size() - width + 1), width);
}

std::uint8_t Tcs_GameSets::Byte(SetsPos at) const { return Bytes(at, 1)[0]; }
void Tcs_GameSets::SetByte(SetsPos at, std::uint8_t v) { MutableBytes(at, 1)[0] = v; }

std::uint16_t Tcs_GameSets::Word(SetsPos at) const {
  const auto b = Bytes(at, 2);
  // The low byte comes first, whatever the machine's own order: bytes 0x34, 0x12 read as 0x1234.
  return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

void Tcs_GameSets::SetWord(SetsPos at, std::uint16_t v) {
  const auto b = MutableBytes(at, 2);
  b[0] = static_cast<std::uint8_t>(v & 0xFF);
  b[1] = static_cast<std::uint8_t>(v >> 8);
}

std::int32_t Tcs_GameSets::Int32(SetsPos at) const {
  ByteReader in(Bytes(at, 4));
  return in.I32();
}

std::pair<std::uint16_t, std::uint16_t> Tcs_GameSets::ChatColours(int channel) const {
  if (channel < 0 || channel > 7) throw RangeError("chat channel out of range");
  // Each channel takes four bytes, so channel 7 has its text colour at +28 and its background at
  // +30.
  const SetsPos at = kChatColours + 4 * channel;
  return {Word(at), Word(at + 2)};
}

void Tcs_GameSets::SetInt32(SetsPos at, std::int32_t v) {
  const auto b = MutableBytes(at, 4);
  // Shifting the unsigned copy keeps negative values well defined: -1 is stored as four 0xFF
  // bytes.
  const auto u = static_cast<std::uint32_t>(v);
  for (std::size_t i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

Tcs_GameSets::TWeaponSetRec Tcs_GameSets::WeaponSet(int n) const {
  if (n < 1 || n > 3) throw RangeError("weapon set out of range");
  const SetsPos at = kWeaponSets + 6 * (n - 1);
  TWeaponSetRec rec;
  rec.ItemId = Word(at);
  rec.Position = Word(at + 2);
  rec.Worn = Byte(at + 4);
  rec.FirstByte = Byte(at + 5);
  return rec;
}

void Tcs_GameSets::SetWeaponSet(int n, const TWeaponSetRec& rec) {
  if (n < 1 || n > 3) throw RangeError("weapon set out of range");
  const SetsPos at = kWeaponSets + 6 * (n - 1);
  SetWord(at, rec.ItemId);
  SetWord(at + 2, rec.Position);
  SetByte(at + 4, rec.Worn);
  SetByte(at + 5, rec.FirstByte);
}

// Every check comes before the first write to a member, so a refused file changes neither the
// header nor the block.
bool Tcs_GameSets::LoadFromBytes(std::span<const std::uint8_t> file) {
  if (file.size() < TGameSetsFile::kHeaderSize) return false;
  std::array<std::uint8_t, TGameSetsFile::kHeaderSize> header{};
  std::copy_n(file.begin(), header.size(), header.begin());
  const bool magicOk = header[0] == 3 && header[1] == 'Q' && header[2] == 'e' && header[3] == 'l';
  const std::uint16_t version = static_cast<std::uint16_t>(header[5] | header[6] << 8);
  const std::size_t size = static_cast<std::size_t>(header[7] | header[8] << 8);
  if (!magicOk || version != TGameSetsFile::kVersion) return false;
  // A size beyond the block, or a file shorter than its header says, is damaged: the block stays.
  if (size > TGameSetsFile::kBlockSize || file.size() - TGameSetsFile::kHeaderSize < size) return false;
  header_ = header;
  // Only size bytes are copied. A file with a smaller block leaves the tail of the current one as
  // it was, and bytes after the stated size are ignored.
  std::copy_n(file.begin() + TGameSetsFile::kHeaderSize, size, block_.begin());
  // Needs the new block in place, since it rebuilds Shortcuts from it.
  ReadShortcutGrid();
  return true;
}

void Tcs_GameSets::ReadShortcutGrid() {
  for (std::size_t page = 0; page < Shortcuts.size(); ++page)
    for (std::size_t slot = 0; slot < Shortcuts[page].size(); ++slot) {
      // Ten slots of four bytes make a page of 40: page index 2, slot 3 lies 80 + 12 = 92 bytes
      // into the grid.
      const std::int32_t code = Int32(kShortcutGrid + (40 * page + 4 * slot));
      // Commands are 1..999 and items 1000..65535; anything else would name no command or item.
      Shortcuts[page][slot] = code >= -1 && code <= 65535 ? code : -1;
    }
}

void Tcs_GameSets::WriteShortcutGrid() {
  for (std::size_t page = 0; page < Shortcuts.size(); ++page)
    for (std::size_t slot = 0; slot < Shortcuts[page].size(); ++slot) {
      // No range check is made here; a code outside -1..65535 is stored as it is but reads back as
      // -1 at the next load.
      SetInt32(kShortcutGrid + (40 * page + 4 * slot), Shortcuts[page][slot]);
    }
}

bool Tcs_GameSets::LoadFromFile(std::string_view gamePath) {
  auto file = File_Read(gamePath);
  if (!file) return false;
  if (!LoadFromBytes(*file)) {
    Trace_Log("settings file not valid");
    return false;
  }
  // Reached only after a valid load, so the sound object takes over the switches and volumes just
  // read.
  SyncSoundSwitches();
  // The seat holder, the default panel positions, the own-state tables and the interface variant
  // are brought in line here by their owners as they come.
  return true;
}

std::string Tcs_GameSets::SaveToBytes() {
  // Must run before the block is appended below, or shortcuts changed since the load would be
  // missing from the file.
  WriteShortcutGrid();
  header_[0] = 3;
  header_[1] = 'Q';
  header_[2] = 'e';
  header_[3] = 'l';
  header_[5] = TGameSetsFile::kVersion & 0xFF;
  header_[6] = TGameSetsFile::kVersion >> 8;
  // Low byte first, as LoadFromBytes reads it: 33060 is 0x8124, stored as 0x24, 0x81.
  header_[7] = TGameSetsFile::kBlockSize & 0xFF;
  header_[8] = TGameSetsFile::kBlockSize >> 8;
  std::string out(header_.begin(), header_.end());
  out.append(block_.begin(), block_.end());
  return out;
}

bool Tcs_GameSets::SaveToFile(std::string_view gamePath) { return File_WriteAtomic(gamePath, SaveToBytes()); }

Tcs_GameSets::CharacterFile Tcs_GameSets::LoadCharacterFile(std::string_view gamePath) {
  if (!File_Exists(gamePath)) return CharacterFile::kNone;
  const bool valid = LoadFromFile(gamePath);
  // Runs after a failed load too, on the block that load left alone. With no file at all the
  // method has already returned, so the upgrade mark stays unset.
  RunUpgrade();
  if (valid) return CharacterFile::kLoaded;
  return MoveUnreadableAside(gamePath) ? CharacterFile::kMovedAside : CharacterFile::kHeld;
}

bool Tcs_GameSets::MoveUnreadableAside(std::string_view gamePath) {
  // Moved, not copied: a file too big for the room left, or one this user may not read, is kept
  // all the same.
  return File_MoveAside(gamePath, ".bad").has_value();
}

void Tcs_GameSets::RunUpgrade() {
  // The mark lies in the block and is saved with it, so a player who later chooses 0 keeps that
  // choice instead of having it turned into 3 again.
  if (Byte(kSettingsUpgraded) != 0) return;
  if (Byte(kUpgradeOption) == 0) SetByte(kUpgradeOption, 3);
  SetByte(kSettingsUpgraded, 1);
}

// ---- Sound front-end ----

std::string Tcs_GameSets::SceneMusicName(int index, int contentLevel) {
  // The later content has the longer table of tunes.
  if (contentLevel > 5) return std::string(SceneMusicNamesLate[checked_index(index, SceneMusicNamesLate.size())]);
  return std::string(SceneMusicNames[checked_index(index, SceneMusicNames.size())]);
}

bool Tcs_GameSets::EffectAllowed() const {
  if (!g_StageCtrl) return false;
  return EffectsOn() || g_StageCtrl->CurrentStage != 3;
}

// The name is looked up before PlayMusic is entered, so a RangeError for a bad index reaches the
// caller and is not swallowed by the handler there.
void Tcs_GameSets::PlaySceneMusic(int index) { PlayMusic(SceneMusicName(index, Shell().ContentLevel), false); }

void Tcs_GameSets::PlayMusic(std::string_view name, bool forced) {
  try {
    // Set before the tune starts, so that it begins at the volume now in the block. A failure to
    // play is dropped below: the game goes on without music.
    if (g_Sound) g_Sound->SavedMusicVolume = MusicVolume();
    Snd_PlayMusic(name, forced);
  } catch (const std::exception&) {
  }
}

void Tcs_GameSets::PlaySound(std::string_view name) { PlaySoundOpt(name, false, true, EffectVolume()); }
void Tcs_GameSets::PlaySoundEx(std::string_view name, bool loop) { PlaySoundOpt(name, loop, true, EffectVolume()); }

void Tcs_GameSets::PlaySoundOpt(std::string_view name, bool loop, bool repeatFilter, std::int32_t volume) {
  if (!EffectAllowed()) return;
  // Outside the game stage a button sound plays even with effects switched off.
  const bool forced = !EffectsOn();
  Snd_PlayEffect(name, loop, repeatFilter, volume, forced);
}

void Tcs_GameSets::StopSound(std::string_view name) { Snd_StopEffect(name); }
void Tcs_GameSets::HaltMusic() { Snd_MusicOff(); }

void Tcs_GameSets::SyncSoundSwitches() {
  // With no sound object nothing is lost: the values stay in the block, and a later call passes
  // them on.
  if (!g_Sound) return;
  g_Sound->SetMusicOn(MusicOn());
  g_Sound->SetEffectsOn(EffectsOn());
  // The saved volumes go with the switches: an effect loaded into a replaced slot takes the
  // effect volume, a tune the music volume.
  g_Sound->SavedEffectVolume = EffectVolume();
  g_Sound->SavedMusicVolume = MusicVolume();
}

void Tcs_GameSets::SetMusicOn(bool on) {
  SetByte(kMusicOn, on ? 1 : 0);
  // Comes before the replay so the sound object already knows the new switch. The replay is asked
  // for when switching off as well as on; with no index callback set, the index counts as -1 and
  // nothing is replayed.
  SyncSoundSwitches();
  // The current map's tune plays again.
  if (const int index = GameSets_SceneMusicIndex ? GameSets_SceneMusicIndex() : -1; index >= 0) PlaySceneMusic(index);
}

void Tcs_GameSets::SetEffectsOn(bool on) {
  SetByte(kEffectsOn, on ? 1 : 0);
  SyncSoundSwitches();
}

}  // namespace qel
