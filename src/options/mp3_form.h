#pragma once
// The music player: a play list of the player's own music files, played one after the other, with
// load, play, stop, delete, previous and next buttons. The list is kept in "Save\Music.list" of
// the program folder (one path a line); "dat\Songs.dat" may hold a default list. Only the files
// the player named are opened. Files are added with the desktop's file chooser, or where there is
// none with the player's own list of the music folder; several at a time. A file that cannot be
// played is not played, without a word. Playing goes on while the window is hidden.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/game_clock.h"
#include "platform/file_chooser.h"
#include "ui/b_form.h"

namespace qel {

class TB_ListBox;
class TB_MusicListForm;
class Twb_Button;

class TB_Mp3Form : public TB_Form {
 public:
  static constexpr int kButtons = 6;
  static constexpr std::uint8_t kNoButton = 255;
  static constexpr const char* kPlayListFile = "Save\\Music.list";
  static constexpr const char* kSongsFile = "dat\\Songs.dat";

  TB_Mp3Form();
  ~TB_Mp3Form() override;
  // Shows or hides the music player, creating it (and registering it with the window manager) on
  // first use.
  static void Toggle();

  void LoadPlayList();
  void SavePlayList();
  // Appends paths of the player's and saves the list.
  void AddFiles(const std::vector<std::string>& paths);
  // Opens a chooser of several music files: the desktop's, else the player's own list.
  void ChooseFiles();
  // Takes the desktop chooser's answer once it has come.
  void PollChooser();
  void ButtonClick(int button);
  void HoverTest();
  void PlayFile(int index);
  void PlayPrevious();
  void PlayNext();
  void Stop();
  void DeleteMarked();
  void ApplyVolume();
  // The end of a song starts the next one.
  void CheckSongEnd();
  void Update(Twb_MenuHandler& handler) override;

  // The file-name part of a path: the text after the last '\', '/' or ':'.
  static std::string FileName(const std::string& path);

  std::uint8_t HoverButton = kNoButton;
  TB_ListBox* List = nullptr;
  Twb_Button* CloseButton = nullptr;
  Twb_Rect ButtonRect[kButtons];
  std::string ButtonCaption[kButtons];
  std::vector<std::string> PathList;
  int Current = -1;
  std::uint8_t Playing = 0;
  int Song = 0;  // the platform's wave of the playing file, 0 none
  DesktopFileChooser Chooser;
  // The player's own chooser, made when first needed; registered while the player lives.
  std::unique_ptr<TB_MusicListForm> ListChooser;
};

// Null until first used; freed with the game stage.
inline TB_Mp3Form* g_Mp3Form = nullptr;

}  // namespace qel
