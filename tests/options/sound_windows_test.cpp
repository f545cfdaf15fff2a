// The sound settings window and the music player: the switches and bars kept in the settings and
// applied, the play list kept in its file, and a file that cannot be played said once and skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamebase/game_sets.h"
#include "options/mp3_form.h"
#include "options/sound_ctrl_form.h"
#include "options/sound_texts.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/prompt_lines.h"
#include "support/recording_audio.h"
#include "support/scoped_global.h"
#include "support/temp_install.h"
#include "ui/b_list_box.h"
#include "ui/b_scroll_bar.h"
#include "ui/checkbox.h"
#include "ui/short_msg_form.h"
#include "ui/text_input_form.h"

namespace qel::test {
namespace {

class NoticeLog : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int durationMs, bool) override {
    shown.push_back(text + "@" + std::to_string(durationMs));
  }
  std::vector<std::string> shown;
};

class SoundWindows : public ::testing::Test {
 protected:
  ~SoundWindows() override {
    FreePlayer();
    if (g_SoundCtrlForm) g_SoundCtrlForm->Close();
  }
  void FreePlayer() {
    if (g_Mp3Form) ui.handler.RemoveForm(g_Mp3Form);
    delete g_Mp3Form;
    g_Mp3Form = nullptr;
  }
  RecordingAudio audio;
  HeadlessUi ui;
  // After the window manager's own install, so that this one is the program folder.
  TempInstall install;
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptGuard{g_RunningForm, &prompt};
  NoticeLog notices;
  ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notices};
};

TEST_F(SoundWindows, AFileThatCannotPlayIsSaidOnceAndSkipped) {
  audio.playableFiles = {"/music/good.ogg"};
  TB_Mp3Form::Toggle();
  ASSERT_NE(g_Mp3Form, nullptr);
  TB_Mp3Form& player = *g_Mp3Form;
  player.AddFile("/music/broken.mp3");
  player.AddFile("/music/good.ogg");
  sets.SetInt32(Tcs_GameSets::kMusicVolume, -1200);
  player.ButtonClick(1);  // play: the first item, which cannot play, then the next
  EXPECT_EQ(TakePromptLines(prompt), (std::vector<std::string>{std::string(sound_text::kCannotPlay) + "broken.mp3"}));
  EXPECT_EQ(player.Current, 1);
  ASSERT_EQ(player.Playing, 1);
  EXPECT_TRUE(player.List->Items[1].Selected);
  EXPECT_FALSE(player.List->Items[0].Selected);
  EXPECT_EQ(audio.waves[player.Song].volume, -1200);
  // The song's end starts the next: the broken file is passed over without a word, the list wraps.
  const int first = player.Song;
  audio.EndWave(first);
  player.Update(ui.handler);
  EXPECT_TRUE(TakePromptLines(prompt).empty());
  EXPECT_EQ(player.Current, 1);
  EXPECT_NE(player.Song, first);
  EXPECT_EQ(audio.CallsStarting("WaveLoadFile /music/broken"), (std::vector<std::string>{"WaveLoadFile /music/broken.mp3"}));
  // Stop, and nothing plays when nothing can.
  player.ButtonClick(2);
  EXPECT_EQ(player.Playing, 0);
  audio.playableFiles.clear();
  player.Unplayable.clear();
  player.ButtonClick(5);
  EXPECT_EQ(player.Playing, 0);
  EXPECT_EQ(TakePromptLines(prompt).size(), 2u);
}

TEST_F(SoundWindows, ThePlayListIsKeptInItsFile) {
  install.Write("dat/Songs.dat", "C:\\songs\\default.wav\r\n");
  TB_Mp3Form::Toggle();
  TB_Mp3Form* player = g_Mp3Form;
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->PathList, (std::vector<std::string>{"C:\\songs\\default.wav"}));
  EXPECT_EQ(player->List->Items[0].Text, "default.wav");
  player->AddFile("/home/me/one.ogg");
  player->AddFile("/home/me/two.ogg");
  EXPECT_EQ(install.Read("Save/Music.list"), "C:\\songs\\default.wav\r\n/home/me/one.ogg\r\n/home/me/two.ogg\r\n");
  // A new player reads the kept list in place of the default one.
  FreePlayer();
  TB_Mp3Form::Toggle();
  ASSERT_NE(g_Mp3Form, nullptr);
  EXPECT_EQ(g_Mp3Form->PathList.size(), 3u);
  EXPECT_EQ(g_Mp3Form->List->Items[2].Text, "two.ogg");
  TB_Mp3Form::Toggle();  // a second Ctrl+S only hides it
  EXPECT_FALSE(g_Mp3Form->Visible);
  // Deleting every item empties the list and removes the file.
  for (TB_ListItem& item : g_Mp3Form->List->Items) item.Selected = 1;
  g_Mp3Form->ButtonClick(3);
  EXPECT_TRUE(g_Mp3Form->PathList.empty());
  EXPECT_FALSE(install.Exists("Save/Music.list"));
  // The first load stops the window's dragging.
  g_Mp3Form->ButtonClick(0);
  EXPECT_EQ(g_Mp3Form->Movable, 0);
}

// The load button's question takes a whole path, typed key by key; the prompt's next question has
// its 16 bytes again.
TEST_F(SoundWindows, TheLoadQuestionTakesAWholePath) {
  Twb_TextInputForm input;
  ScopedGlobal<Twb_TextInputForm> inputGuard{g_TextInputForm, &input};
  TB_Mp3Form::Toggle();
  ASSERT_NE(g_Mp3Form, nullptr);
  g_Mp3Form->ButtonClick(0);
  const std::string path = "/home/player/music/a long folder name/song.ogg";
  for (char c : path) input.Field->KeyPress(static_cast<std::uint8_t>(c));
  EXPECT_EQ(input.Field->GetText(), path);
  input.OkButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(g_Mp3Form->PathList.back(), path);
  input.AskText("?", [](bool, const std::string&) {});
  for (char c : path) input.Field->KeyPress(static_cast<std::uint8_t>(c));
  EXPECT_EQ(input.Field->GetText(), path.substr(0, 16));
}

TEST_F(SoundWindows, SwitchesAndBarsAreKeptAndApplied) {
  sets.SetMusicOn(true);
  sets.SetInt32(Tcs_GameSets::kEffectVolume, -9000);  // out of range: the bar clamps it
  TB_SoundCtrlForm::OpenNew();
  ASSERT_NE(g_SoundCtrlForm, nullptr);
  TB_SoundCtrlForm& w = *g_SoundCtrlForm;
  EXPECT_TRUE(w.MusicSwitch->IsChecked());
  EXPECT_EQ(w.MusicSwitch->GetCaption(), sound_text::kOn);
  EXPECT_EQ(w.EffectsBar->Minimum, -5000);
  EXPECT_EQ(w.MusicBar->SmallStep, 100);
  EXPECT_EQ(w.MusicBar->LargeStep, 500);
  w.MusicSwitch->SetChecked(false);
  w.MusicSwitchClick();
  EXPECT_FALSE(sets.MusicOn());
  EXPECT_EQ(w.MusicSwitch->GetCaption(), sound_text::kOff);
  EXPECT_EQ(notices.shown.back(), std::string(sound_text::kMusicOff) + "@1000");
  // The music bar sets the setting, the music stream and a playing song of the player.
  audio.playableFiles = {"/a.ogg"};
  TB_Mp3Form::Toggle();
  g_Mp3Form->AddFile("/a.ogg");
  g_Mp3Form->ButtonClick(1);
  w.MusicBar->SetValue(-700);
  EXPECT_EQ(sets.MusicVolume(), -700);
  EXPECT_EQ(audio.streamVolume, -700);
  EXPECT_EQ(audio.waves[g_Mp3Form->Song].volume, -700);
  w.EffectsBar->SetValue(-300);
  EXPECT_EQ(sets.EffectVolume(), -300);
}

}  // namespace
}  // namespace qel::test
