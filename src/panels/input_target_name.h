#pragma once
// The whisper-target box: the player types or picks the name of the player that private messages
// go to. It keeps the last eight such names, most recent first, and shows each with its online
// state when it opens.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/b_form.h"

namespace qel {

class Ti_ComboBox;
class Twb_Button;
class Twb_DoCloseButton;

class TB_InputTargetName : public TB_Form {
 public:
  static constexpr std::size_t kMaxNames = 8;

  TB_InputTargetName();

  // At game entry: creates the box, registers it as a window and an overlay and leaves it hidden;
  // later calls show it (unless it is shown) with the recent names and their online states.
  void Open();
  void Confirm();
  void Cancel();
  // Puts the name at the head of the recent names.
  void AddRecentName(const std::string& name);
  // A recent name as the drop-down list shows it: name + "(在線)" or "(離線)", cut to 14 or 15
  // bytes and ".." when longer than 16 bytes.
  static std::string ListEntry(const std::string& name);

  void Update(Twb_MenuHandler& handler) override;

  std::vector<std::string> RecentNames;
  std::uint8_t NameCount = 0;
  Ti_ComboBox* Names = nullptr;  // child controls
  Twb_Button* OkButton = nullptr;
  Twb_DoCloseButton* CloseButton = nullptr;

 private:
  template <typename>
  friend struct FormPutBack;
  bool registered_ = false;
};

// Null outside the game stage.
inline TB_InputTargetName* g_InputTargetName = nullptr;

}  // namespace qel
