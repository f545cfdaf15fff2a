// The per-character settings file, "save\gamepar.ini" and the coin-award record.
#include <gtest/gtest.h>

#include <algorithm>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "gamebase/scene_music.h"
#include "platform/file_calls.h"
#include "platform/paths.h"
#include "shell/game_par.h"
#include "support/full_disk.h"
#include "support/shell_writers.h"
#include "support/temp_install.h"

namespace qel {
namespace {

// Exercises the player's saved state from memory to disk and back. The settings are one block of
// bytes reached through named fields, so the tests check the fields' bounds and places first, then
// the file around the block, then what happens to files that cannot be read. The smaller stores,
// gamepar.ini and the coin awards, get the same round trips. The last part joins the settings to
// the sound object through the globals g_Sound and g_StageCtrl, which each test sets and clears
// again, since both point at objects local to the test.
TEST(GameSets, DefaultsAndFileName) {
  Tcs_GameSets sets;
  EXPECT_EQ(sets.Byte(Tcs_GameSets::kEffectsOn), 1);
  EXPECT_EQ(sets.Byte(Tcs_GameSets::kMusicOn), 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(sets.Byte(Tcs_GameSets::kOptionBytes + i), 1);
  EXPECT_EQ(sets.Byte(Tcs_GameSets::kOptionBytes2), 0);
  EXPECT_EQ(sets.MusicVolume(), 0);
  EXPECT_EQ(TGameSetsFile::FileName(7, 123456), "Save\\Qel0070000123456.Sav");
  // A place past its field's end, or a value wider than what is left of the field, is refused.
  EXPECT_THROW(sets.Byte(Tcs_GameSets::kOptionBytes + 10), RangeError);
  // The volume field is four bytes, so a four-byte read that starts one byte in would run past its
  // end.
  EXPECT_THROW(sets.Int32(Tcs_GameSets::kMusicVolume + 1), RangeError);
  // A word needs two bytes and this field has one. The write is refused before anything is stored,
  // which the last check of the test confirms.
  EXPECT_THROW(sets.SetWord(Tcs_GameSets::kEffectsOn, 1), RangeError);
  EXPECT_THROW((void)sets.Bytes(SetsLayout::kBookmarkNote1, 10), RangeError);
  EXPECT_EQ(sets.Byte(Tcs_GameSets::kEffectsOn), 1);
}

// The settings block has one layout: every field inside the block, no byte in two fields, the
// fields the players' files already hold at the places they were saved at.
TEST(SettingsLayout, FieldsAreDisjointAndKeepTheirPlaces) {
  std::vector<const SetsField*> fields;
  for (const SetsField& f : SetsLayout::kAll) fields.push_back(&f);
  // Once the fields are in order of offset, comparing each with the one before it is enough to
  // prove that no two overlap.
  std::ranges::sort(fields, {}, &SetsField::Offset);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_GT(fields[i]->Length(), 0u) << fields[i]->Name();
    EXPECT_LE(fields[i]->End(), TGameSetsFile::kBlockSize) << fields[i]->Name();
    // Touching is allowed: kSwornBrothers ends at 756 + 950 = 1706, exactly where kFriends begins.
    // Gaps are allowed too.
    if (i > 0) EXPECT_LE(fields[i - 1]->End(), fields[i]->Offset()) << fields[i - 1]->Name() << " / " << fields[i]->Name();
    EXPECT_FALSE(fields[i]->Owner().empty()) << fields[i]->Name();
    EXPECT_FALSE(fields[i]->Default().empty()) << fields[i]->Name();
  }
  struct Placed {
    const SetsField& field;
    std::size_t offset, length;
  };
  // These offsets and lengths are a file format. Moving a field would make existing files deliver
  // their bytes to the wrong setting, with no error, because the header would still be valid.
  const Placed placed[] = {
      {SetsLayout::kWeaponSets, 418, 18},          {SetsLayout::kSwornBrothers, 756, 950},
      {SetsLayout::kFriends, 1706, 950},           {SetsLayout::kBlacklist, 2656, 950},
      {SetsLayout::kFullView, 19506, 1},           {SetsLayout::kDisplaySwitches, 19584, 10},
      {SetsLayout::kNotepad, 19595, 7550},         {SetsLayout::kLetters, 27145, 5000},
      {SetsLayout::kChatColours, 32162, 32},       {SetsLayout::kMusicVolume, 32196, 4},
      {SetsLayout::kResetLevel, 32205, 1},         {SetsLayout::kShortcutGrid, 32364, 400},
      {SetsLayout::kCraftingRecords, 32764, 50},   {SetsLayout::kWorkSettings, 32814, 67},
      {SetsLayout::kBookmarkNote1, 32927, 9},      {SetsLayout::kBookmarkNote2, 32936, 9},
      {SetsLayout::kBookmarkNote3, 32945, 9},      {SetsLayout::kDirectionHintsOff, 32954, 1},
      {SetsLayout::kPetX, 32955, 4},               {SetsLayout::kPetY, 32959, 4},
      {SetsLayout::kInterfaceVariant, 32963, 1},   {SetsLayout::kUpgradeOption, 32964, 1},
      {SetsLayout::kShortcut2X, 32980, 2},         {SetsLayout::kSettingsUpgraded, 32989, 1},
      {SetsLayout::kAutoSupply, 32994, 40},        {SetsLayout::kUnreadList, 33034, 25},
  };
  for (const Placed& p : placed)
    EXPECT_EQ((std::pair{p.field.Offset(), p.field.Length()}), (std::pair{p.offset, p.length})) << p.field.Name();
}

// The options read by name come with the settings file: fresh settings follow the own character,
// show names under the mouse only, keep the arrow keys for the view and play cues and voices; a
// file that turned each the other way reads so.
TEST(GameSets, OptionsReadByNameComeFromTheFile) {
  Tcs_GameSets fresh;
  EXPECT_EQ(std::vector<int>({fresh.FreeView(), fresh.ShowNamesAlways(), fresh.KeyboardWalk(), fresh.EffectSoundsOn(),
                              fresh.NpcVoices()}),
            std::vector<int>({0, 0, 0, 1, 1}));
  // The file is patched as raw bytes, at header size plus field offset, so the test does not
  // depend on the setters agreeing with the getters.
  std::string file = fresh.SaveToBytes();
  for (const auto& [offset, value] : {std::pair{Tcs_GameSets::kWalkMode, 1}, {Tcs_GameSets::kShowNamesAlways, 1},
                                      {Tcs_GameSets::kKeyboardWalk, 1}, {Tcs_GameSets::kEffectSoundsOn, 0},
                                      {Tcs_GameSets::kNpcVoices, 0}})
    file[TGameSetsFile::kHeaderSize + offset.Offset()] = static_cast<char>(value);
  Tcs_GameSets loaded;
  ASSERT_TRUE(loaded.LoadFromBytes(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size())));
  EXPECT_EQ(std::vector<int>({loaded.FreeView(), loaded.ShowNamesAlways(), loaded.KeyboardWalk(), loaded.EffectSoundsOn(),
                              loaded.NpcVoices()}),
            std::vector<int>({1, 1, 1, 0, 0}));
}

TEST(ContactTables, NamesAndNotesAreCutToTheirWidthAndPaddedWithZeros) {
  Tcs_GameSets sets;
  // A slot starts with a length byte, followed by the name. Slots count from 0, so 49 is the last
  // and 50 is refused below.
  const SetsPos at = ContactTables::kRecords[1] + ContactTables::kRecordSize * 49;  // the last slot
  ContactTables::SetName(sets, 1, 49, "a name longer than sixteen bytes");
  EXPECT_EQ(ContactTables::Name(sets, 1, 49), "a name longer th");
  // The shorter name goes over the longer one on purpose: byte 0 becomes 5, bytes 1 to 5 hold the
  // text, and bytes 6 to 16 must be zero, with nothing left of the old name.
  ContactTables::SetName(sets, 1, 49, "short");
  EXPECT_EQ(sets.Byte(at), 5);
  for (std::size_t k = 6; k <= ContactTables::kNameBytes; ++k) EXPECT_EQ(sets.Byte(at + k), 0) << k;
  // A stored length above the width reads the width.
  sets.SetByte(at, 200);
  // The length byte comes from a file and may hold any value, so reading limits it: 200 yields 16
  // bytes and does not run into what follows.
  EXPECT_EQ(ContactTables::Name(sets, 1, 49).size(), ContactTables::kNameBytes);
  ContactTables::SetNote(sets, 1, 49, std::string(200, 'n'));
  EXPECT_EQ(ContactTables::Note(sets, 1, 49), std::string(ContactTables::kNoteBytes, 'n'));
  EXPECT_THROW(ContactTables::SetName(sets, 1, 50, "x"), RangeError);
}

TEST(GameSets, SavedFileLoadsBackByteForByte) {
  test::TempInstall install;
  Tcs_GameSets sets;
  // Every seventh byte of each field gets a value made from its own position, so a block loaded
  // back with shifted bytes would not compare equal.
  for (const SetsField& f : SetsLayout::kAll)
    for (std::size_t i = 0; i < f.Length(); i += 7) sets.SetByte(f + i, static_cast<std::uint8_t>((f.Offset() + i) * 7));
  // This must come after the pattern, which also writes into the volume field. A negative number
  // shows that the sign survives the file.
  sets.SetInt32(Tcs_GameSets::kEffectVolume, -1234567);
  const std::string path = TGameSetsFile::FileName(1, 42);
  ASSERT_TRUE(sets.SaveToFile(path));
  // The name is built with a backslash but found here with a slash, so the file calls map the
  // separator to the host's.
  const std::string raw = install.Read("Save/Qel0010000000042.Sav");
  ASSERT_EQ(raw.size(), TGameSetsFile::kFileSize);
  // The header holds a length byte 3 with Qel, a spare byte, then version 5 and the block size,
  // both low byte first: 24 81 is 0x8124 = 33060. The explicit 9 is needed because the text
  // contains zero bytes.
  EXPECT_EQ(raw.substr(0, 9), std::string("\x03Qel\x00\x05\x00\x24\x81", 9));

  Tcs_GameSets loaded;
  ASSERT_TRUE(loaded.LoadFromFile(path));
  EXPECT_EQ(loaded.Block(), sets.Block());
  EXPECT_EQ(loaded.EffectVolume(), -1234567);
}

TEST(GameSets, DamagedFilesLeaveTheBlockAndKeepTheSpareByte) {
  // The fill value lets a load that copied data before it finished checking show up as a changed
  // block.
  Bytes block(TGameSetsFile::kBlockSize, 0xAB);
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"version 4", test::GameSetsFile(4, 33060, block)},
      {"size above the block", test::GameSetsFile(5, 33061, block)},
      {"shorter than its size", test::GameSetsFile(5, 33060, Bytes(100, 0xAB))},
      {"header only part", Bytes{3, 'Q', 'e'}},
  };
  for (auto& c : cases) {
    Tcs_GameSets sets;
    // A copy is taken because a failed load has to leave the whole block as it was, not merely
    // return false.
    const auto before = sets.Block();
    EXPECT_FALSE(sets.LoadFromBytes(c.file)) << c.what;
    EXPECT_EQ(sets.Block(), before) << c.what;
  }
  Bytes bad = test::GameSetsFile(5, 33060, block);
  // Version, size and data are right here, so only the changed signature can cause the refusal.
  bad[1] = 'X';
  Tcs_GameSets sets;
  EXPECT_FALSE(sets.LoadFromBytes(bad));

  // A shorter block size is valid and fills only the start; the spare byte is written back.
  Tcs_GameSets part;
  // The header announces ten bytes, so places 0 to 9 come from the file and place 10 keeps its
  // default of 1. The last argument is the spare header byte, which has to come back at place 4 of
  // the saved bytes.
  ASSERT_TRUE(part.LoadFromBytes(test::GameSetsFile(5, 10, Bytes(10, 0x11), 0x5C)));
  EXPECT_EQ(part.Block()[9], 0x11);
  EXPECT_EQ(part.Block()[10], 1);
  EXPECT_EQ(static_cast<std::uint8_t>(part.SaveToBytes()[4]), 0x5C);
}

TEST(GameSets, UpgradeRunsOncePerFile) {
  Tcs_GameSets sets;
  sets.RunUpgrade();
  EXPECT_EQ(sets.Byte(Tcs_GameSets::kUpgradeOption), 3);
  EXPECT_EQ(sets.Byte(Tcs_GameSets::kSettingsUpgraded), 1);
  // With the flag already set, the second run must leave this 0 alone; otherwise a player's later
  // choice would be overwritten at each start.
  sets.SetByte(Tcs_GameSets::kUpgradeOption, 0);
  sets.RunUpgrade();
  EXPECT_EQ(sets.Byte(Tcs_GameSets::kUpgradeOption), 0);

  Tcs_GameSets kept;
  // A value already chosen survives even the first run: 2 stays 2, where the fresh block above
  // received 3.
  kept.SetByte(Tcs_GameSets::kUpgradeOption, 2);
  kept.RunUpgrade();
  EXPECT_EQ(kept.Byte(Tcs_GameSets::kUpgradeOption), 2);
}

// Stands in for the system's rename and fails as if the file were in use. It touches nothing, so
// the file remains under its own name.
int RefusedRename(const char*, const char*) {
  errno = EBUSY;
  return -1;
}

TEST(GameSets, DamagedCharacterFileIsKeptBesideTheDefaults) {
  test::TempInstall install;
  const std::string path = TGameSetsFile::FileName(2, 9);
  Tcs_GameSets sets;
  using File = Tcs_GameSets::CharacterFile;
  EXPECT_EQ(sets.LoadCharacterFile(path), File::kNone);  // no file: defaults
  // Without a file the upgrade does not run, so its flag is still 0.
  EXPECT_EQ(sets.Byte(Tcs_GameSets::kSettingsUpgraded), 0);

  const Bytes old = test::GameSetsFile(4, 33060, Bytes(TGameSetsFile::kBlockSize, 0x22));
  install.Write("Save/Qel0020000000009.Sav", old);
  EXPECT_EQ(sets.LoadCharacterFile(path), File::kMovedAside);
  EXPECT_EQ(sets.Byte(Tcs_GameSets::kEffectsOn), 1);  // the block kept its defaults
  EXPECT_EQ(sets.Byte(Tcs_GameSets::kUpgradeOption), 3);  // upgraded whatever the validity
  // The unreadable file has already been renamed, so saving under the normal name cannot overwrite
  // it.
  ASSERT_TRUE(sets.SaveToFile(path));
  EXPECT_EQ(install.Read("Save/Qel0020000000009.Sav.bad"), std::string(old.begin(), old.end()));
  const std::string rewritten = install.Read("Save/Qel0020000000009.Sav");
  EXPECT_EQ(rewritten.size(), TGameSetsFile::kFileSize);
  // Place 5 is the low byte of the version: the refused file had 4 and the new one has 5.
  EXPECT_EQ(rewritten[5], 5);

  Tcs_GameSets again;
  EXPECT_EQ(again.LoadCharacterFile(path), File::kLoaded);
  EXPECT_EQ(again.Block(), sets.Block());
}

// An unreadable file larger than the room left (a newer layout's) is kept all the same, and a
// second one does not replace the first; one that cannot be moved aside is held, as it was.
TEST(GameSets, AnUnreadableCharacterFileIsNeverLost) {
  test::TempInstall install;
  // Writing an empty file first makes the Save folder exist before the limited disk is set up on
  // it.
  install.Write("Save/.keep", "");
  test::FullDisk disk(install.Root() + "Save");
  const std::string path = TGameSetsFile::FileName(2, 9);
  using File = Tcs_GameSets::CharacterFile;
  Bytes newer = test::GameSetsFile(6, 60000, Bytes(60000, 0x33));
  // The file is longer than its own header says, and the whole of it, 100000 bytes, has to
  // survive.
  newer.resize(100000, 0x33);
  const Bytes second = test::GameSetsFile(7, 10, Bytes(10, 0x44));
  install.Write("Save/Qel0020000000009.Sav", newer);
  // 68 KiB is 69632 bytes: too little for a second copy of the 100000-byte file, so it can only be
  // kept by renaming, yet enough for the new settings file.
  disk.Fill(68 * 1024);
  Tcs_GameSets sets;
  EXPECT_EQ(sets.LoadCharacterFile(path), File::kMovedAside);
  ASSERT_TRUE(sets.SaveToFile(path));
  EXPECT_EQ(install.Read("Save/Qel0020000000009.Sav.bad"), std::string(newer.begin(), newer.end()));

  install.Write("Save/Qel0020000000009.Sav", second);
  EXPECT_EQ(sets.LoadCharacterFile(path), File::kMovedAside);
  // The name ending in .bad is taken, so the second file goes to .bad2 and the first keeps its
  // bytes.
  EXPECT_EQ(install.Read("Save/Qel0020000000009.Sav.bad"), std::string(newer.begin(), newer.end()));
  EXPECT_EQ(install.Read("Save/Qel0020000000009.Sav.bad2"), std::string(second.begin(), second.end()));

  install.Write("Save/Qel0020000000009.Sav", second);
  // Only rename is replaced; writing, syncing and linking remain the system's, so the refusal is
  // the single cause of kHeld.
  const FileCalls refusing{FileCalls_System().write, FileCalls_System().fsync, RefusedRename, FileCalls_System().link};
  const FileCalls* previous = FileCalls_SetOverride(&refusing);
  EXPECT_EQ(sets.LoadCharacterFile(path), File::kHeld);
  // The override points at a local object, so it has to be put back before the test returns. The
  // check above is an EXPECT, which lets this line run even when it fails.
  FileCalls_SetOverride(previous);
  EXPECT_EQ(install.Read("Save/Qel0020000000009.Sav"), std::string(second.begin(), second.end()));
  EXPECT_FALSE(install.Exists("Save/Qel0020000000009.Sav.bad3"));
}

TEST(GameSets, SceneMusicTableByContentLevel) {
  EXPECT_EQ(Tcs_GameSets::SceneMusicName(0, 8), "BAK00");
  EXPECT_EQ(Tcs_GameSets::SceneMusicName(14, 4), "bem04");
  EXPECT_EQ(Tcs_GameSets::SceneMusicName(19, 5), "bgm09");
  // The same index gives another tune at another content level: 19 is bgm09 at level 5 and bgm14
  // at level 6. Index 20 exists at level 6 but is out of range at level 5.
  EXPECT_EQ(Tcs_GameSets::SceneMusicName(19, 6), "bgm14");
  EXPECT_EQ(Tcs_GameSets::SceneMusicName(20, 6), "bgm15");
  EXPECT_THROW(Tcs_GameSets::SceneMusicName(20, 5), RangeError);
  EXPECT_THROW(Tcs_GameSets::SceneMusicName(-1, 8), RangeError);
}

TEST(GameSets, TheMusicSwitchAsksForTheMapsTuneAgain) {
  static int asked = 0;
  // The counter is static so that the lambda can reach it without a capture, and it is reset here
  // because a static keeps its value when the test is repeated in one process.
  asked = 0;
  GameSets_SceneMusicIndex = [] { return ++asked, -1; };
  Tcs_GameSets sets;
  sets.SetMusicOn(false);
  sets.SetMusicOn(true);
  EXPECT_TRUE(sets.MusicOn());
  // Switching off asks once and switching on asks once more.
  EXPECT_EQ(asked, 2);
  GameSets_SceneMusicIndex = nullptr;
}

TEST(GamePar, MissingFileReadsZeroAndWritesCreateTheSection) {
  test::TempInstall install;
  // Starting from 99 proves that reading a missing value stores 0 and does not leave the variable
  // alone.
  std::int32_t v = 99;
  GamePar_Access(1, 1, v);
  EXPECT_EQ(v, 0);
  v = 20261213;
  GamePar_Access(2, 1, v);
  v = 2;
  // Operation 4 writes and 3 reads one shared value. The second argument plays no part in them:
  // written with 0, it is read back with 55.
  GamePar_Access(4, 0, v);
  const std::string text = install.Read("save/gamepar.ini").empty() ? install.Read("Save/gamepar.ini")
                                                                     : install.Read("save/gamepar.ini");
  EXPECT_NE(text.find("[Par]"), std::string::npos);
  std::int32_t a = 0, b = 0;
  GamePar_Access(1, 1, a);
  GamePar_Access(3, 55, b);
  EXPECT_EQ(a, 20261213);
  EXPECT_EQ(b, 2);
  GamePar_Access(9, 1, a);  // other operations do nothing
  EXPECT_EQ(a, 20261213);
}

TEST(CoinAwards, ShortFileFullTableAndPackedSave) {
  BrandedCoinEvents t;
  // A record is eight bytes, the character number and then the count, each four bytes with the low
  // byte first. Twelve bytes hold one whole record and the number of a second, whose count is then
  // 0.
  t.LoadBytes(Bytes{1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0});
  EXPECT_EQ(t.Record(0).characterNumber, 1u);
  EXPECT_EQ(t.Record(1).characterNumber, 2u);
  EXPECT_EQ(t.Record(1).count, 0);
  EXPECT_EQ(t.UsedCount(), 2u);

  BrandedCoinEvents full;
  for (std::uint32_t i = 1; i <= 100; ++i) full.Add(i, 1);
  // The table has 100 places, so this further character is dropped and nobody already in it is
  // displaced.
  full.Add(5000, 1);
  EXPECT_EQ(full.UsedCount(), 100u);
  BrandedCoinEvents reloaded;
  const std::string saved = full.SaveBytes();
  reloaded.LoadBytes(AsBytes(saved));
  EXPECT_EQ(reloaded.SaveBytes(), saved);
  EXPECT_EQ(reloaded.Record(99).characterNumber, 100u);

  BrandedCoinEvents gaps;
  // The middle record has number 0 and counts as free. Saving leaves it out, so two records of
  // eight bytes give the 16 checked below.
  gaps.LoadBytes(Bytes{7, 0, 0, 0, 1, 0, 0, 0, /*free*/ 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0});
  gaps.Add(11, 0);  // below 1: nothing
  EXPECT_EQ(gaps.SaveBytes().size(), 16u);
  BrandedCoinEvents packed;
  packed.LoadBytes(AsBytes(gaps.SaveBytes()));
  EXPECT_EQ(packed.Record(1).characterNumber, 9u);
  // After the packed load, 7 and 9 sit in places 0 and 1, so the new character takes place 2.
  packed.Add(11, 1);
  EXPECT_EQ(packed.Record(2).characterNumber, 11u);
  EXPECT_EQ(packed.Record(2).count, 1);
}

TEST(CoinAwards, FileRoundTrip) {
  test::TempInstall install;
  BrandedCoinEvents_Load();
  EXPECT_EQ(BrandedCoinEvents_Table().UsedCount(), 0u);
  BrandedCoinEvents_Add(77, 1);
  BrandedCoinEvents_Save();
  // Emptying the shared table first means that 77 can only come back from the file.
  BrandedCoinEvents_Table().Clear();
  BrandedCoinEvents_Load();
  EXPECT_EQ(BrandedCoinEvents_Table().Record(0).characterNumber, 77u);
}

}  // namespace
}  // namespace qel

#include "gamebase/shell_globals.h"
#include "media/sound_form.h"
#include "shell/stage_ctrl.h"
#include "support/headless.h"
#include "support/mrg_writer.h"
#include "support/recording_audio.h"
#include "support/wave_writer.h"

namespace qel {
namespace {

int CountPlays(const test::RecordingAudio& audio) {
  int n = 0;
  // Searching backwards from position 0 can match only at the start, so this counts the calls
  // whose text begins with WavePlay.
  for (const auto& c : audio.calls) n += c.rfind("WavePlay", 0) == 0;
  return n;
}

TEST(SoundFrontEnd, EffectsOffStillSoundOutsideTheGameStage) {
  test::Headless env;
  test::RecordingAudio audio;
  const Bytes wave = test::BuildWave(Bytes(64, 0x40));
  for (const char* a : {"Sound/Sounds.mrg", "Sound/sounds2.mrg", "Sound/sounds3.mrg", "Sound/sounds4.mrg", "Sound/sounds5.mrg"})
    env.install.Write(a, test::MrgWriter().Add("B003", wave).Build());
  TsoundForm sound("Sound\\Sounds.mrg");
  g_Sound = &sound;
  Tcs_GameSets sets;
  // The settings object passes the switch on through g_Sound, so that pointer must be set before
  // this call.
  sets.SetEffectsOn(false);
  EXPECT_FALSE(sound.EffectsOn());

  sets.PlaySound("b003");  // no stage controller yet: nothing plays
  EXPECT_EQ(CountPlays(audio), 0);

  Shell().ChannelId.clear();
  {
    Tcs_StageCtrl stage;
    g_StageCtrl = &stage;
    stage.CurrentStage = Tcs_StageCtrl::kLogin;
    // On the login stage the effect sounds although the switch is off. The name is found in lower
    // case although the archive holds B003.
    sets.PlaySound("b003");
    EXPECT_EQ(CountPlays(audio), 1);
    env.clock.Advance(1000);
    stage.CurrentStage = Tcs_StageCtrl::kGame;
    // The same request in the game stage obeys the switch, so the count stays at 1 until effects
    // are turned on.
    sets.PlaySound("b003");
    EXPECT_EQ(CountPlays(audio), 1);
    sets.SetEffectsOn(true);
    sets.PlaySound("b003");
    EXPECT_EQ(CountPlays(audio), 2);
    g_StageCtrl = nullptr;
  }
  g_Sound = nullptr;
}

// The saved effect volume reaches the sound object with the settings: once every effect slot is
// taken, the next new effect is loaded at that volume, not at full volume.
TEST(SoundFrontEnd, ASettingsLoadGivesReplacedEffectsTheSavedVolume) {
  test::Headless env;
  test::RecordingAudio audio;
  const Bytes wave = test::BuildWave(Bytes(64, 0x40));
  test::MrgWriter effects;
  for (int i = 1; i <= 16; ++i) effects.Add("E" + std::to_string(i), wave);
  env.install.Write("Sound/Sounds.mrg", effects.Build());
  for (const char* a : {"Sound/sounds2.mrg", "Sound/sounds3.mrg", "Sound/sounds4.mrg", "Sound/sounds5.mrg"})
    env.install.Write(a, test::MrgWriter().Add("B003", wave).Build());
  TsoundForm sound("Sound\\Sounds.mrg");
  g_Sound = &sound;
  {
    // The file is written by a separate object that stores only the raw field. The sound object
    // therefore still has volume 0 before the load, and the change must come from loading.
    Tcs_GameSets saved;
    saved.SetInt32(Tcs_GameSets::kEffectVolume, -1800);
    ASSERT_TRUE(saved.SaveToFile(TGameSetsFile::FileName(1, 7)));
  }
  Tcs_GameSets sets;
  EXPECT_EQ(sound.SavedEffectVolume, 0);
  ASSERT_TRUE(sets.LoadFromFile(TGameSetsFile::FileName(1, 7)));
  EXPECT_EQ(sound.SavedEffectVolume, -1800);
  // Fifteen different effects take up the slots, so E16 has to replace one of them.
  for (int i = 1; i <= 15; ++i) sound.PlaySound("E" + std::to_string(i), false, -300, 0, false);
  EXPECT_EQ(sound.PlaySound("E16", false, -300, 0, false), 5);
  // The wave with the highest key is taken as the newest. It must have the saved -1800, not the
  // -300 passed with the call.
  EXPECT_EQ(audio.waves.rbegin()->second.volume, -1800);
  g_Sound = nullptr;
}

}  // namespace
}  // namespace qel
