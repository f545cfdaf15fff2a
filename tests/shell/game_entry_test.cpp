// The game stage's entry in the running client: the character's settings as the entry reads them,
// and the map's tune under the player's music switch.
#include <gtest/gtest.h>

#include <string>

#include "client_session.h"
#include "gamebase/game_sets.h"
#include "media/sound_form.h"
#include "options/send_jump_form.h"
#include "options/set_show_form.h"
#include "options/sound_ctrl_form.h"
#include "panels/magic_cut_form.h"
#include "panels/main_ctrl_handle.h"
#include "panels/short_form.h"
#include "pets/sr_main_forms.h"
#include "shell/map_ctrl.h"
#include "support/map_writers.h"
#include "support/mrg_writer.h"
#include "support/world_wire.h"
#include "ui/checkbox.h"
#include "world/guide_marks.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

using test::ServerStep;

class GameEntry : public ::testing::Test, public test::ClientSession {
 protected:
  void Send(const test::WorldMessage& m) { server.Play({ServerStep::Send(m.code, m.payload)}); }
};

// A character without a settings file starts from the own character's defaults: the mutual
// switches on, attacks and help limited to nobody listed, floating hit numbers. A saved file
// keeps the player's own choices.
struct EntrySettingsCase {
  const char* name;
  bool saved;
  std::uint8_t mutual, attackRange, hitNumbers;
};

class GameEntrySettings : public ::testing::TestWithParam<EntrySettingsCase>, public test::ClientSession {};

TEST_P(GameEntrySettings, StartFromTheOwnDefaultsOnlyWithoutASavedFile) {
  const EntrySettingsCase& c = GetParam();
  // As at the start of a run: the own-state holder is made by the game stage.
  g_ManOwn = nullptr;
  ASSERT_TRUE(Start());
  if (c.saved) {
    Tcs_GameSets saved;
    saved.SetByte(Tcs_GameSets::kAttackRange, 8);
    saved.SetByte(Tcs_GameSets::kDamageDisplayMode, 1);
    saved.SetByte(Tcs_GameSets::kSettingsUpgraded, 1);
    // The session's account "TN12" plays as number 12 on server 0.
    ASSERT_TRUE(saved.SaveToFile(TGameSetsFile::FileName(0, 12)));
  }
  EnterGame();
  ASSERT_NE(g_GameSets, nullptr);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(g_GameSets->Byte(Tk_SetShowForm::kMutualOptions + i), c.mutual) << i;
  EXPECT_EQ(g_GameSets->Byte(Tcs_GameSets::kAttackRange), c.attackRange);
  EXPECT_EQ(g_GameSets->DamageDisplayMode(), c.hitNumbers);
}

INSTANTIATE_TEST_SUITE_P(Files, GameEntrySettings,
                         ::testing::Values(EntrySettingsCase{"NoFile", false, 1, 16, 3},
                                           EntrySettingsCase{"SavedFile", true, 0, 8, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fields of the settings block that lay where the porter's choices were once written: a new
// character enters with the direction hints on, the bookmarks' default notes, the pet window on
// the screen and every material sold; a file saved with the choices in the old place is carried
// over, a file of the present layout is left as it is.
constexpr const char* kDefaultBookmarkNote = "\xA6\x61\xC2\x49\xC2\xB2\xAD\x7A";  // 地點簡述

struct LayoutEntryCase {
  const char* name;
  int file;  // 0 none, 1 the old place of the porter's choices, 2 the present layout
  std::uint8_t hintsOff, porterRow0;
};

class GameEntryLayout : public ::testing::TestWithParam<LayoutEntryCase>, public test::ClientSession {};

TEST_P(GameEntryLayout, TheFieldsAroundTheBookmarkNotesKeepTheirOwnValues) {
  const LayoutEntryCase& c = GetParam();
  g_ManOwn = nullptr;
  ASSERT_TRUE(Start());
  if (c.file != 0) {
    Tcs_GameSets saved;
    saved.SetByte(Tcs_GameSets::kSettingsUpgraded, 1);
    saved.SetByte(HudSets::kMovableWindows, 1);  // movable windows: the entry keeps the saved places
    if (c.file == 1) {
      // As the old defaults left it: 60 bytes of 1 from 32900 (row 0 entry 2 later set to store).
      for (std::size_t i = 0; i < SetsLayout::kOldPorterPlace.Length(); ++i)
        saved.SetByte(SetsLayout::kOldPorterPlace + i, i == 2 ? 2 : 1);
      for (const SetsField* f : {&SetsLayout::kBookmarkNote1, &SetsLayout::kBookmarkNote2, &SetsLayout::kBookmarkNote3,
                                 &SetsLayout::kDirectionHintsOff, &SetsLayout::kPetX, &SetsLayout::kPetY})
        for (std::size_t i = 0; i < f->Length(); ++i) saved.SetByte(*f + i, 1);
      // A note the player typed over one of them stays.
      const std::string typed = "Home";
      saved.SetByte(SetsLayout::kBookmarkNote2, static_cast<std::uint8_t>(typed.size()));
      for (std::size_t i = 0; i < typed.size(); ++i)
        saved.SetByte(SetsLayout::kBookmarkNote2 + 1 + i, static_cast<std::uint8_t>(typed[i]));
    } else {
      saved.SetByte(Tk_SetShowForm::kDirectionHintsOff, 1);
      saved.SetInt32(HudSets::kPetX, 300);
      saved.SetInt32(HudSets::kPetY, 200);
      saved.SetByte(Tcs_GameSets::kPorterChoices + 2, 2);
    }
    ASSERT_TRUE(saved.SaveToFile(TGameSetsFile::FileName(0, 12)));
  }
  EnterGame();
  ASSERT_NE(g_GameSets, nullptr);

  EXPECT_EQ(g_GameSets->Byte(Tk_SetShowForm::kDirectionHintsOff), c.hintsOff);
  EXPECT_EQ(g_DirectionHintsOn, c.hintsOff == 0 ? 1 : 0);

  SendJump_CreateForm();
  ASSERT_NE(g_SendJumpform, nullptr);
  const std::string second = c.file == 1 ? "Home" : kDefaultBookmarkNote;
  EXPECT_EQ(TK_SendJumpform::Note(1), kDefaultBookmarkNote);
  EXPECT_EQ(TK_SendJumpform::Note(2), second);
  EXPECT_EQ(TK_SendJumpform::Note(3), kDefaultBookmarkNote);

  const Tmo_SRPageForm page(1);
  const Twb_Point place{page.Left, page.Top};
  EXPECT_EQ(place, c.file == 2 ? (Twb_Point{300, 200}) : (Twb_Point{497, 35}));

  // Row 0: entry 2 as set, the others sold (left alone in a present file); the rows whose old bytes lay under the other fields
  // start over at sold.
  for (int entry = 0; entry < 10; ++entry)
    EXPECT_EQ(g_GameSets->Byte(Tcs_GameSets::kPorterChoices + entry), entry == 2 ? c.porterRow0 : c.file == 2 ? 0 : 1)
        << entry;
  for (std::size_t i = 30; i < SetsLayout::kPorterChoices.Length(); ++i)
    EXPECT_EQ(g_GameSets->Byte(Tcs_GameSets::kPorterChoices + i), c.file == 2 ? 0 : 1) << i;
  // Nothing is left in the old place.
  for (std::size_t i = 0; i < SetsLayout::kOldPorterPlace.Length(); ++i)
    EXPECT_EQ(g_GameSets->Byte(SetsLayout::kOldPorterPlace + i), 0) << i;
}

INSTANTIATE_TEST_SUITE_P(Files, GameEntryLayout,
                         ::testing::Values(LayoutEntryCase{"NoFile", 0, 0, 1},
                                           LayoutEntryCase{"OldPorterPlace", 1, 1, 2},
                                           LayoutEntryCase{"PresentLayout", 2, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A returning character with movable windows keeps the quick-item strip upright as he left it:
// the entry turns it flat only for a character made in this run.
TEST_F(GameEntry, ASavedUprightQuickStripStaysUpright) {
  ASSERT_TRUE(Start());
  Tcs_GameSets saved;
  saved.SetByte(HudSets::kMovableWindows, 1);
  saved.SetByte(HudSets::kQuickStripHorizontal, 0);
  saved.SetByte(Tcs_GameSets::kSettingsUpgraded, 1);
  ASSERT_TRUE(saved.SaveToFile(TGameSetsFile::FileName(0, 12)));
  EnterGame();
  ASSERT_TRUE(g_GameSets && g_MagicCutForm);
  EXPECT_EQ(g_GameSets->Byte(HudSets::kQuickStripHorizontal), 0);
  EXPECT_FALSE(g_MagicCutForm->Horizontal());
}

// Switching the music off halts the map's tune; switching it on plays the map's tune again.
TEST_F(GameEntry, TheMusicSwitchPlaysTheMapsTuneAgain) {
  test::MrgWriter maps;
  maps.Add(Tcs_MapCtrl::MapFileName(101), test::BuildMapEntry(3, 1000, 800, 400, 0, {}));
  env.install.Write("Map/m1.mrg", maps.Build());
  ASSERT_TRUE(Start());
  EnterGame();
  Send(test::World_EnterMap(101, 500, 400, 2));
  ASSERT_TRUE(RunUntil([] { return g_Role && g_Role->MapNo == 101; }));
  ASSERT_TRUE(g_Sound && g_MapCtrl && g_ShortForm);
  const std::string tune = Tcs_GameSets::SceneMusicName(g_MapCtrl->SceneMusicIndex(), Shell().ContentLevel);
  EXPECT_EQ(g_Sound->CurrentTune, tune);
  // The system menu's sound command opens the switches.
  g_ShortForm->RunCommand(204);
  ASSERT_NE(g_SoundCtrlForm, nullptr);
  Ti_Checkbox& music = *g_SoundCtrlForm->MusicSwitch;
  music.SetChecked(false);
  music.OnClick(0);
  Frames(2);
  EXPECT_FALSE(g_GameSets->MusicOn());
  EXPECT_FALSE(g_Sound->MusicOn());
  EXPECT_EQ(g_Sound->CurrentTune, "");
  music.SetChecked(true);
  music.OnClick(0);
  Frames(2);
  EXPECT_TRUE(g_Sound->MusicOn());
  EXPECT_EQ(g_Sound->CurrentTune, tune);
}

}  // namespace
}  // namespace qel
