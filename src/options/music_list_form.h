#pragma once
// The music player's own chooser, where the desktop has no file chooser: the files of the music
// folder in a list where several may be marked (Ctrl and Shift clicks), with OK and cancel. OK
// hands the marked files' full paths to the player.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/b_form.h"

namespace qel {

class TB_ListBox;

class TB_MusicListForm : public TB_Form {
 public:
  static constexpr int kButtons = 2;  // 0 OK, 1 cancel
  static constexpr std::uint8_t kNoButton = 255;
  using Chosen = std::function<void(const std::vector<std::string>& paths)>;

  TB_MusicListForm();
  // Lists the folder's files (none marked) and shows the window; `chosen` gets the paths on OK.
  void Open(const std::string& folder, Chosen chosen);
  void HoverTest();
  void ButtonClick(int button);
  void Update(Twb_MenuHandler& handler) override;

  std::uint8_t HoverButton = kNoButton;
  TB_ListBox* List = nullptr;
  Twb_Rect ButtonRect[kButtons];
  std::string ButtonCaption[kButtons];
  std::string Folder;              // the folder listed (a path of the computer)
  std::vector<std::string> Names;  // its files, in the list's order (names on disk)
  Chosen OnChosen;
};

}  // namespace qel
