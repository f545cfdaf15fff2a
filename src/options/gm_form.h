#pragma once
// The GM command menu (Alt+G for the GM character numbers) with its parameter box, the jump to
// the last player (Alt+J), the local NPC list, and the file "gm_use.txt" that keeps a copy of a
// list in the player's data folder.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/b_form.h"

namespace qel {

class Ti_Memo;
class Twb_Button;
class Twb_Editor;

class TB_GMForm : public TB_Form {
 public:
  static constexpr int kRows = 30;

  TB_GMForm();
  ~TB_GMForm() override;

  // Replaces an open menu with a new one, registered and shown.
  static void Open();
  static void Close();
  // Whether a row is drawn and may be chosen.
  bool RowShown(int row) const;
  // The row under a screen point; 0 for none.
  int RowAt(int x, int y) const;
  void HitItem();
  void RunItem();
  // Writes the memo's lines to a file of the player's data folder, whole and at once.
  static bool SaveMemoToFile(const Ti_Memo& memo, const std::string& name);
  // The menu's own list of the NPCs of the map, in the report window and in "gm_use.txt".
  static void ListNpcs();

  void Update(Twb_MenuHandler& handler) override;

  std::uint8_t FullMenu = 0;
  std::uint8_t HoverRow = 0;
  Twb_Button* CloseButton = nullptr;
};

class TB_InputForm : public TB_Form {
 public:
  TB_InputForm();
  ~TB_InputForm() override;

  // Replaces an open box with a new one for the menu's hovered row, registered and shown.
  static TB_InputForm& Open();
  void BuildPrompt();
  void Confirm();
  void Update(Twb_MenuHandler& handler) override;

  std::uint8_t Command = 0;
  std::vector<std::string> PromptLines;
  Twb_Editor* Editor = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;
};

inline TB_GMForm* g_GMForm = nullptr;
inline TB_InputForm* g_InputForm = nullptr;
// The player number last typed for the jump (row 3); -1 at start.
inline std::int32_t Gm_LastJumpTarget = -1;

// Alt+J: the jump to the last player typed for row 3.
void Gm_JumpToLastPlayer();
// The GM windows at the end of the game stage.
void Gm_FreeWindows();

}  // namespace qel
