// The sound settings window and the music player: the switches and bars kept in the settings and
// applied, the play list kept in its file, files added from a chooser, and a file that cannot be
// played left silent.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/settings.h"
#include "gamebase/game_sets.h"
#include "options/mp3_form.h"
#include "options/music_list_form.h"
#include "options/sound_ctrl_form.h"
#include "options/sound_texts.h"
#include "panels/running_form.h"
#include "platform/file_chooser.h"
#include "support/headless_ui.h"
#include "support/prompt_lines.h"
#include "support/recording_audio.h"
#include "support/scoped_global.h"
#include "support/temp_install.h"
#include "ui/b_list_box.h"
#include "ui/b_scroll_bar.h"
#include "ui/checkbox.h"
#include "ui/short_msg_form.h"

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

// A double click plays the item pressed, whether the press marked it or took its mark away.
TEST_F(SoundWindows, ADoubleClickPlaysTheItemPressed) {
  audio.playableFiles = {"/m/a.ogg", "/m/b.ogg", "/m/c.ogg"};
  TB_Mp3Form::Toggle();
  ASSERT_NE(g_Mp3Form, nullptr);
  TB_Mp3Form& player = *g_Mp3Form;
  player.AddFiles({"/m/a.ogg", "/m/b.ogg", "/m/c.ogg"});
  player.List->LayoutRows();
  const auto pressRow = [&](int row) {
    const Twb_Rect& r = player.List->Rows[static_cast<std::size_t>(row)];
    player.List->DoLeftButtonDown(0, player.Left + player.List->Left + r.left + 1, player.Top + player.List->Top + r.top + 1);
  };
  for (int row : {2, 1, 1}) {  // the last press takes the mark off the item playing
    pressRow(row);
    pressRow(row);
    player.List->DoDblClick();
    EXPECT_EQ(player.Current, row);
    const std::vector<std::string> loads = audio.CallsStarting("WaveLoadFile");
    ASSERT_FALSE(loads.empty());
    EXPECT_NE(loads.back().find(row == 2 ? "/m/c.ogg" : "/m/b.ogg"), std::string::npos) << row;
  }
}

TEST_F(SoundWindows, AFileThatCannotPlayIsNotPlayedAndNothingIsSaid) {
  audio.playableFiles = {"/music/good.ogg"};
  TB_Mp3Form::Toggle();
  ASSERT_NE(g_Mp3Form, nullptr);
  TB_Mp3Form& player = *g_Mp3Form;
  player.AddFiles({"/music/broken.mp3", "/music/good.ogg"});
  sets.SetInt32(Tcs_GameSets::kMusicVolume, -1200);
  player.ButtonClick(1);  // play: the first item, which cannot play
  EXPECT_TRUE(TakePromptLines(prompt).empty());
  EXPECT_EQ(player.Current, 0);
  EXPECT_TRUE(player.List->Items[0].Selected);
  EXPECT_EQ(player.Playing, 0);
  EXPECT_EQ(player.Song, 0);
  player.ButtonClick(5);  // next
  ASSERT_EQ(player.Playing, 1);
  EXPECT_EQ(player.Current, 1);
  EXPECT_TRUE(player.List->Items[1].Selected);
  EXPECT_FALSE(player.List->Items[0].Selected);
  // The wave-out volume: music volume x 10 + 60,000 of 65,535, on a straight scale.
  EXPECT_DOUBLE_EQ(audio.waves[player.Song].gain, 48000 / 65535.0);
  // Choosing the broken file while a song plays leaves that song playing.
  const int good = player.Song;
  player.ButtonClick(4);  // previous: the broken file
  EXPECT_EQ(player.Current, 0);
  EXPECT_EQ(player.Song, good);
  EXPECT_TRUE(audio.WavePlaying(good));
  // Its end starts the one after the broken file; the end of that one wraps to the broken file,
  // which stays silent, and the run goes on past it.
  audio.EndWave(player.Song);
  player.Update(ui.handler);
  EXPECT_EQ(player.Current, 1);
  ASSERT_TRUE(audio.WavePlaying(player.Song));
  audio.EndWave(player.Song);
  player.Update(ui.handler);
  EXPECT_EQ(player.Current, 0);
  EXPECT_EQ(player.Playing, 1);
  player.Update(ui.handler);
  EXPECT_TRUE(TakePromptLines(prompt).empty());
  EXPECT_EQ(player.Current, 1);
  EXPECT_TRUE(audio.WavePlaying(player.Song));
  EXPECT_EQ(audio.CallsStarting("WaveLoadFile /music/broken").size(), 3u);
  player.ButtonClick(2);
  EXPECT_EQ(player.Playing, 0);
}

TEST_F(SoundWindows, TheMusicVolumeMapsToTheWaveOutScale) {
  audio.playableFiles = {"/a.ogg"};
  TB_Mp3Form::Toggle();
  g_Mp3Form->AddFiles({"/a.ogg"});
  struct Case {
    int volume;
    double gain;
  } cases[] = {{-5000, 10000 / 65535.0}, {0, 60000 / 65535.0}, {-2500, 35000 / 65535.0}};
  for (const Case& c : cases) {
    sets.SetInt32(Tcs_GameSets::kMusicVolume, c.volume);
    g_Mp3Form->ButtonClick(1);
    EXPECT_DOUBLE_EQ(audio.waves[g_Mp3Form->Song].gain, c.gain) << c.volume;
  }
}

TEST_F(SoundWindows, ThePlayListIsKeptInItsFile) {
  install.Write("dat/Songs.dat", "C:\\songs\\default.wav\r\n");
  TB_Mp3Form::Toggle();
  TB_Mp3Form* player = g_Mp3Form;
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->PathList, (std::vector<std::string>{"C:\\songs\\default.wav"}));
  EXPECT_EQ(player->List->Items[0].Text, "default.wav");
  player->AddFiles({"/home/me/one.ogg", "/home/me/two.ogg"});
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

// The load button opens the desktop's file chooser, started without a shell, and appends every
// file chosen there; the game goes on meanwhile.
TEST_F(SoundWindows, LoadAppendsEveryFileOfTheDesktopsChooser) {
  const std::string script = install.Root() + "/chooser.sh";
  install.Write("chooser.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + install.Root() +
                                  "/args.txt\"\nprintf '/music/a b.ogg\\n/music/c.mp3\\n'\n");
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  FileChooser_SetPrograms({{script, FileChooserKind::kZenity}});
  GetSettings().musicFolder = "/music $(touch x)";
  TB_Mp3Form::Toggle();
  ASSERT_NE(g_Mp3Form, nullptr);
  g_Mp3Form->ButtonClick(0);
  ASSERT_TRUE(g_Mp3Form->Chooser.Running());
  for (int i = 0; i < 500 && g_Mp3Form->Chooser.Running(); ++i) {
    g_Mp3Form->Update(ui.handler);
    usleep(10000);
  }
  FileChooser_RestorePrograms();
  GetSettings().musicFolder = Settings{}.musicFolder;
  EXPECT_EQ(g_Mp3Form->PathList, (std::vector<std::string>{"/music/a b.ogg", "/music/c.mp3"}));
  EXPECT_EQ(g_Mp3Form->List->Items[0].Text, "a b.ogg");
  EXPECT_EQ(install.Read("Save/Music.list"), "/music/a b.ogg\r\n/music/c.mp3\r\n");
  const std::string args = install.Read("args.txt");
  EXPECT_NE(args.find("--multiple\n"), std::string::npos) << args;
  EXPECT_NE(args.find("--filename=/music $(touch x)/\n"), std::string::npos) << args;
  EXPECT_EQ(g_Mp3Form->Movable, 0);
}

// Without a desktop chooser the player's own list shows the music folder's files; every file
// marked there is appended.
TEST_F(SoundWindows, WithoutADesktopChooserTheMusicFolderIsListed) {
  install.Write("music/b.ogg", "b");
  install.Write("music/a.mp3", "a");
  install.Write("music/sub/c.ogg", "c");
  FileChooser_SetPrograms({});
  GetSettings().musicFolder = install.Root() + "/music";
  TB_Mp3Form::Toggle();
  g_Mp3Form->ButtonClick(0);
  FileChooser_RestorePrograms();
  GetSettings().musicFolder = Settings{}.musicFolder;
  TB_MusicListForm* list = g_Mp3Form->ListChooser.get();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->Visible);
  ASSERT_EQ(list->List->Items.size(), 2u);  // files only
  EXPECT_EQ(list->List->Items[0].Text, "a.mp3");
  for (TB_ListItem& item : list->List->Items) item.Selected = 1;
  list->ButtonClick(0);
  EXPECT_FALSE(list->Visible);
  EXPECT_EQ(g_Mp3Form->PathList,
            (std::vector<std::string>{install.Root() + "/music/a.mp3", install.Root() + "/music/b.ogg"}));
  // Cancel appends nothing.
  g_Mp3Form->ButtonClick(0);
  ASSERT_TRUE(list->Visible);
  list->List->Items[0].Selected = 1;
  list->ButtonClick(1);
  EXPECT_EQ(g_Mp3Form->PathList.size(), 2u);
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
  g_Mp3Form->AddFiles({"/a.ogg"});
  g_Mp3Form->ButtonClick(1);
  w.MusicBar->SetValue(-700);
  EXPECT_EQ(sets.MusicVolume(), -700);
  EXPECT_EQ(audio.streamVolume, -700);
  EXPECT_DOUBLE_EQ(audio.waves[g_Mp3Form->Song].gain, 53000 / 65535.0);
  w.EffectsBar->SetValue(-300);
  EXPECT_EQ(sets.EffectVolume(), -300);
}

}  // namespace
}  // namespace qel::test
