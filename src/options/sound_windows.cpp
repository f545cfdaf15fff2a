// The sound settings window and the music player.
#include <algorithm>

#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "media/sound_form.h"
#include "options/mp3_form.h"
#include "options/music_list_form.h"
#include "options/sound_ctrl_form.h"
#include "options/sound_texts.h"
#include "options/text_buttons.h"
#include "platform/audio.h"
#include "platform/file_chooser.h"
#include "platform/paths.h"
#include "platform/text_codec.h"
#include "ui/b_list_box.h"
#include "ui/b_scroll_bar.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/text_input_form.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

namespace st = sound_text;

constexpr std::uint16_t kCheckedColour = 0xA800, kUncheckedColour = 0x528A;
constexpr std::uint16_t kCaptionColour = 2113, kHeadColour = 21;

void SoundWindowsNotice(const char* text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 1000, true);
}

// The caption and its colour do not follow the box by themselves, so this must run after each
// change of its state.
void LabelSwitch(Ti_Checkbox& box) {
  box.SetCaption(box.IsChecked() ? st::kOn : st::kOff);
  box.Label->SetTextColor(box.IsChecked() ? kCheckedColour : kUncheckedColour);
}

void SoundWindowsText(int x, int y, std::uint16_t colour, const std::string& text, int width, int lineStep) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = lineStep;
  a.maxWidth = width;
  a.textColor = colour;
  Ui_TextOut(0, a, text);
}

// The lines of a text file, without their line ends; empty lines are left out.
std::vector<std::string> FileLines(const char* name) {
  std::vector<std::string> out;
  const auto text = File_ReadText(name);
  if (!text) return out;
  std::size_t start = 0;
  while (start <= text->size()) {
    std::size_t end = text->find('\n', start);
    // Without a further line end the rest of the text is the last line; start then passes the size
    // and the loop ends.
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.push_back(line);
    start = end + 1;
  }
  return out;
}

}  // namespace

// ---- The sound settings window ----

TB_SoundCtrlForm::TB_SoundCtrlForm() {
  Left = 200;
  Top = 200;
  SetWidth(220);
  SetHeight(190);
  PicId = Ui_FindPicId("SmallForm2");
  CloseButton = Ui_NewPicButton(this, 195, 9, 16, 16, "tsb3");
  // Freed by the next opening or the end of the stage, not inside its own click.
  CloseButton->OnClick = [this] { SetVisible(false); };
  // The switch gets its state and label here, before its click handler is attached below, so
  // building the window neither writes a setting nor shows a notice.
  const auto makeSwitch = [this](int y, bool on) {
    auto* box = new Ti_Checkbox(this);
    box->SetBounds(150, y, 70, 20);
    box->SetChecked(on);
    LabelSwitch(*box);
    return box;
  };
  const auto makeBar = [this](int y, int value) {
    auto* bar = new TB_ScrollBar(this);
    bar->SetBounds(20, y, 187, 17);
    bar->SetRange(kLowest, 0);
    // In hundredths of a decibel, a small step is 1 dB and a large one 5 dB.
    bar->SmallStep = 100;
    bar->LargeStep = 500;
    // A saved volume outside the bar's range is shown at the nearest end, 300 as 0 for example;
    // the saved value itself is left alone.
    bar->SetValue(std::clamp(value, kLowest, 0));
    return bar;
  };
  MusicSwitch = makeSwitch(45, g_GameSets && g_GameSets->MusicOn());
  MusicSwitch->OnClick = [this](int) { MusicSwitchClick(); };
  EffectsSwitch = makeSwitch(110, g_GameSets && g_GameSets->EffectsOn());
  EffectsSwitch->OnClick = [this](int) { EffectsSwitchClick(); };
  MusicBar = makeBar(65, g_GameSets ? g_GameSets->MusicVolume() : 0);
  // Attached after SetValue, so the starting position is not taken for a change by the player.
  MusicBar->OnChange = [this](int v) { MusicVolumeChange(v); };
  EffectsBar = makeBar(130, g_GameSets ? g_GameSets->EffectVolume() : 0);
  EffectsBar->OnChange = [this](int v) { EffectsVolumeChange(v); };
}

void TB_SoundCtrlForm::MusicSwitchClick() {
  // The setting is stored first because the notice reads it back from there, while the label
  // follows the box.
  if (g_GameSets) g_GameSets->SetMusicOn(MusicSwitch->IsChecked());
  SoundWindowsNotice(g_GameSets && g_GameSets->MusicOn() ? st::kMusicOn : st::kMusicOff);
  LabelSwitch(*MusicSwitch);
}

void TB_SoundCtrlForm::EffectsSwitchClick() {
  if (g_GameSets) g_GameSets->SetEffectsOn(EffectsSwitch->IsChecked());
  SoundWindowsNotice(g_GameSets && g_GameSets->EffectsOn() ? st::kEffectsOn : st::kEffectsOff);
  LabelSwitch(*EffectsSwitch);
}

void TB_SoundCtrlForm::MusicVolumeChange(int value) {
  // Must come before ApplyVolume, which takes the volume from the settings and not from this
  // argument. A player that is not playing is skipped, since PlayFile applies the volume when it
  // starts a song.
  if (g_GameSets) g_GameSets->SetInt32(Tcs_GameSets::kMusicVolume, value);
  if (g_Sound) g_Sound->SavedMusicVolume = value;
  Audio_Current().StreamSetVolume(value);
  if (g_Mp3Form && g_Mp3Form->Playing) g_Mp3Form->ApplyVolume();
}

// The value is only stored, in the settings and in g_Sound; unlike the music volume, nothing is
// sent to the audio output here.
void TB_SoundCtrlForm::EffectsVolumeChange(int value) {
  if (g_GameSets) g_GameSets->SetInt32(Tcs_GameSets::kEffectVolume, value);
  if (g_Sound) g_Sound->SavedEffectVolume = value;
}

void TB_SoundCtrlForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // The base goes first so that the texts land on top of what it draws.
  TB_Form::Update(handler);
  SoundWindowsText(Left + 60, Top + 20, kCaptionColour, st::kCaption, 120, 20);
  SoundWindowsText(Left + 20, Top + 45, kHeadColour, st::kMusicHead, 120, 20);
  SoundWindowsText(Left + 20, Top + 110, kHeadColour, st::kEffectsHead, 120, 20);
}

// ---- The music player ----

TB_Mp3Form::TB_Mp3Form() {
  Left = 300;
  Top = 100;
  SetWidth(220);
  SetHeight(300);
  PicId = Ui_FindPicId("gmForm");
  Movable = 1;
  List = new TB_ListBox(this);
  List->SetPosition(24, 104);
  // With nothing chosen yet, a double click plays the first song; PlayFile turns index 0 away if
  // the list is empty.
  List->OnDblClick = [this] { PlayFile(Current >= 0 ? Current : 0); };
  // The list's current index is the item last pressed, marked or not.
  List->OnClick = [this] {
    if (List->Anchor >= 0 && List->Anchor < static_cast<int>(List->Items.size())) Current = List->Anchor;
  };
  CloseButton = Ui_NewPicButton(this, 194, 10, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { SetVisible(false); };
  static constexpr Twb_Rect kRects[kButtons] = {{30, 30, 62, 46},   {70, 30, 102, 46}, {110, 30, 142, 46},
                                                {150, 30, 182, 46}, {30, 60, 78, 76},  {80, 60, 128, 76}};
  const char* captions[kButtons] = {st::kLoad, st::kPlay, st::kStop, st::kDelete, st::kPrevious, st::kNext};
  for (int i = 0; i < kButtons; ++i) {
    ButtonRect[i] = kRects[i];
    ButtonCaption[i] = captions[i];
  }
  OnMouseMove = [this](int, int) { HoverTest(); };
  // A press acts on the button found by the last mouse move, not on the coordinates of the press.
  OnMouseDown = [this](int, int) { ButtonClick(HoverButton); };
  // PathList and List run in parallel: entry i of one is entry i of the other, so each change must
  // be made to both. The paths are UTF-8, while the list shows only the file name in Big5.
  for (const std::string& path : FileLines(kSongsFile)) {
    PathList.push_back(path);
    List->AddItem(Utf8ToBig5(FileName(path)));
  }
}

TB_Mp3Form::~TB_Mp3Form() {
  // The window manager holds a plain pointer to the chooser, which must be taken out before the
  // member's destruction frees it.
  if (ListChooser && g_MenuHandler) g_MenuHandler->RemoveForm(ListChooser.get());
  if (Song != 0) {
    Audio_Current().WaveStop(Song);
    Audio_Current().WaveFree(Song);
  }
}

// The first call builds the player; later ones only show or hide it, which keeps its list and its
// song.
void TB_Mp3Form::Toggle() {
  if (g_Mp3Form) {
    g_Mp3Form->SetVisible(!g_Mp3Form->Visible);
    return;
  }
  g_Mp3Form = new TB_Mp3Form();
  g_Mp3Form->LoadPlayList();
  g_Mp3Form->SetVisible(true);
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_Mp3Form);
    g_MenuHandler->ShowForm(g_Mp3Form, true);
  }
}

std::string TB_Mp3Form::FileName(const std::string& path) {
  // Both kinds of slash and the drive colon end the folder part: "C:a.mp3" and "x/a.mp3" both give
  // "a.mp3". A path without any of them is returned whole.
  const std::size_t cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

void TB_Mp3Form::LoadPlayList() {
  // Without a saved play list the songs the constructor read stay; a saved one replaces them
  // entirely.
  if (!File_Exists(kPlayListFile)) return;
  PathList.clear();
  List->Clear();
  for (const std::string& path : FileLines(kPlayListFile)) {
    PathList.push_back(path);
    List->AddItem(Utf8ToBig5(FileName(path)));
  }
}

void TB_Mp3Form::SavePlayList() {
  // An empty list deletes the file instead of writing an empty one, so the next player built
  // starts again from kSongsFile.
  if (PathList.empty()) {
    File_Delete(kPlayListFile);
    return;
  }
  std::string text;
  for (const std::string& path : PathList) text += path + "\r\n";
  File_WriteAtomic(kPlayListFile, text);
}

// Songs go to the end in the given order, and a path already in the list is added again. The file
// is written once, after the last one, and not at all if every path was empty.
void TB_Mp3Form::AddFiles(const std::vector<std::string>& paths) {
  bool added = false;
  for (const std::string& path : paths) {
    if (path.empty()) continue;
    PathList.push_back(path);
    List->AddItem(Utf8ToBig5(FileName(path)));
    added = true;
  }
  if (added) SavePlayList();
}

void TB_Mp3Form::ChooseFiles() {
  // One choice at a time: a further press does nothing while the desktop chooser runs or the
  // game's own list is open.
  if (Chooser.Running() || (ListChooser && ListChooser->Visible)) return;
  const std::string folder = Path_MusicFolder();
  // If the desktop chooser starts, PollChooser collects its result later. If it does not, the
  // game's own list window takes over, made once and then reused.
  if (Chooser.Start(Big5ToUtf8(st::kLoad), folder)) return;
  if (!ListChooser) {
    ListChooser = std::make_unique<TB_MusicListForm>();
    if (g_MenuHandler) g_MenuHandler->AddForm(ListChooser.get());
  }
  ListChooser->Open(folder, [this](const std::vector<std::string>& paths) { AddFiles(paths); });
}

void TB_Mp3Form::PollChooser() {
  // Any outcome other than a finished choice adds nothing.
  if (Chooser.Running() && Chooser.Poll() == DesktopFileChooser::State::kChosen) AddFiles(Chooser.TakePaths());
}

void TB_Mp3Form::HoverTest() { HoverButton = TextButtons_Hover(*this, ButtonRect, kButtons); }

void TB_Mp3Form::ButtonClick(int button) {
  // The numbers follow the order of the captions set in the constructor; any other value, as when
  // no button is under the mouse, does nothing.
  switch (button) {
    case 0:
      // The window no longer drags, so that the press does not move it. The player chooses files
      // of the computer; nothing else is ever opened.
      Movable = 0;
      Dragging = 0;
      return ChooseFiles();
    case 1:
      if (PathList.empty()) return;
      if (Current < 0 || Current >= static_cast<int>(PathList.size())) Current = 0;
      return PlayFile(Current);
    case 2: return Stop();
    case 3: return DeleteMarked();
    case 4: return PlayPrevious();
    case 5: return PlayNext();
    default: return;
  }
}

void TB_Mp3Form::Stop() {
  if (!Playing) return;
  if (Song != 0) Audio_Current().WaveStop(Song);
  // With the flag cleared, CheckSongEnd does not take the silence for the end of the song. The
  // song stays loaded, but Play loads the file anew and starts from the beginning.
  Playing = 0;
}

void TB_Mp3Form::DeleteMarked() {
  // Runs from the end so that an erasure does not shift entries still to be checked: with 1 and 3
  // marked, 3 goes first and 1 keeps its place. The list box must stay unchanged until the loop is
  // done, as it holds the marks.
  for (int i = static_cast<int>(List->Items.size()) - 1; i >= 0; --i)
    if (List->IsSelected(i) && i < static_cast<int>(PathList.size())) PathList.erase(PathList.begin() + i);
  List->Clear();
  for (const std::string& path : PathList) List->AddItem(Utf8ToBig5(FileName(path)));
  // If the current index now lies past the end it becomes -1, from which both Play and Next start
  // at the first song.
  if (Current >= static_cast<int>(PathList.size())) Current = -1;
  SavePlayList();
}

void TB_Mp3Form::PlayPrevious() {
  if (PathList.empty()) return;
  // Wraps round: from the first song, or from -1, it goes to the last.
  Current = Current <= 0 ? static_cast<int>(PathList.size()) - 1 : Current - 1;
  PlayFile(Current);
}

void TB_Mp3Form::PlayNext() {
  if (PathList.empty()) return;
  // In a list of three, 0 leads to 1, while 2 and -1 lead to 0.
  Current = Current < 0 || Current >= static_cast<int>(PathList.size()) - 1 ? 0 : Current + 1;
  PlayFile(Current);
}

void TB_Mp3Form::PlayFile(int index) {
  const int n = static_cast<int>(PathList.size());
  if (n == 0 || index < 0 || index >= n) return;
  AudioOutput& audio = Audio_Current();
  Current = index;
  for (int i = 0; i < static_cast<int>(List->Items.size()); ++i) List->Items[static_cast<std::size_t>(i)].Selected = i == Current;
  // Ten rows are taken as in view: with the top at 0, song 9 leaves the list where it is and song
  // 10 scrolls it to the top.
  if (Current < List->TopIndex || Current > List->TopIndex + 9) List->SetTop(Current);
  // A file that cannot be played is not played, and nothing is said: the song before it plays on
  // and the playing flag keeps its value, so that song's end leads on past the file. The song
  // playing is let go only once the new one is ready.
  const int song = audio.WaveLoadFile(PathList[static_cast<std::size_t>(index)]);
  if (song == 0) return;
  if (Song != 0) {
    audio.WaveStop(Song);
    audio.WaveFree(Song);
  }
  Song = song;
  // Needs Song already set to the new handle, and comes before WavePlay so that the song does not
  // begin at another loudness.
  ApplyVolume();
  audio.WavePlay(Song, false);
  Playing = 1;
}

void TB_Mp3Form::ApplyVolume() {
  // The wave-out volume of both channels, 0..65,535 on a straight scale: the music volume of
  // -5,000..0 maps to 10,000..60,000.
  const int volume = g_GameSets ? g_GameSets->MusicVolume() : 0;
  // A volume of -2,500 gives 35,000 and a gain of about 0.53; the full volume of 0 gives about
  // 0.92. The clamp catches settings outside the range: -7,000 would give -10,000 and becomes 0.
  const int v = std::clamp(volume * 10 + 60000, 0, 65535);
  if (Song != 0) Audio_Current().WaveSetGain(Song, v / 65535.0);
}

void TB_Mp3Form::CheckSongEnd() {
  // Because PlayNext wraps round, the list repeats until Stop. After a file that fails to load,
  // the ended song is still the current handle, so the next update moves on by one more.
  if (Playing && Song != 0 && !Audio_Current().WavePlaying(Song)) PlayNext();
}

void TB_Mp3Form::Update(Twb_MenuHandler& handler) {
  // These two run before the visibility test, so a hidden player still takes in chosen files and
  // goes on to the next song.
  PollChooser();
  CheckSongEnd();
  if (!Visible) return;
  TB_Form::Update(handler);
  TextButtons_Draw(*this, ButtonRect, ButtonCaption, kButtons, HoverButton);
}

}  // namespace qel
