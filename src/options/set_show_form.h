#pragma once
// The options window: one group of the player's display and interaction options at a time, opened
// by the system commands in one of its modes (213 the mutual options, 216 the name display with its
// skill page 219, 217 the attack range, 218 the assist range, 221 the colour scheme, 222 the attack
// numbers). OK writes the mode's choice into the per-character settings (some also go to the
// server); the seven switches of the name page act at once.
#include "gamebase/settings_layout.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/form.h"

namespace qel {

class Ti_Checkbox;
class Twb_Button;

class Tk_SetShowForm : public Twb_Form {
 public:
  // Places in the settings block.
  static constexpr SetsPos kNameDisplay = SetsLayout::kOptionBytes2 + 3;
  static constexpr SetsPos kAttackRange = SetsLayout::kAttackRange;
  static constexpr SetsPos kAssistRange = SetsLayout::kAssistRange;
  static constexpr SetsPos kMutualOptions = SetsLayout::kDisplaySwitches;  // six bytes (ten are sent)
  static constexpr SetsPos kRudeWordFilter = SetsLayout::kBadWordFilter;
  static constexpr SetsPos kPlayerMessages = SetsLayout::kPlayerMessages;
  static constexpr SetsPos kDirectionHintsOff = SetsLayout::kDirectionHintsOff;
  static constexpr SetsPos kColourScheme = SetsLayout::kInterfaceVariant;
  static constexpr SetsPos kAttackNumbers = SetsLayout::kUpgradeOption;
  static constexpr SetsPos kShortcut2Left = SetsLayout::kShortcut2X;
  static constexpr SetsPos kShortcut2Top = SetsLayout::kShortcut2Y;
  static constexpr SetsPos kShortcut2Shown = SetsLayout::kShortcut2Shown;

  Tk_SetShowForm(int mode, int boxCount);
  ~Tk_SetShowForm() override;

  // The mode of a command (213, 216, 217, 218, 221 for 228, 222 for 232) and its box count; 0
  // for a command of no options window.
  static int ModeOfCommand(int command);
  static int BoxCountOfMode(int mode);

  void ShowPage(int page);
  void BoxClick(int tag);
  void ExtraClick(int tag);
  static bool HasBit(int index, std::uint8_t value);
  void OkClick();
  void CancelClick();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  std::uint8_t SkillChoice = 0;
  std::uint8_t Mode = 0;
  std::uint8_t Selection = 0;
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;
  std::uint8_t BoxCount = 0;
  std::vector<Ti_Checkbox*> Boxes;
  std::array<Ti_Checkbox*, 7> Extra{};

 private:
  void Free();
};

// The open options window; null while none is open.
inline Tk_SetShowForm* g_SetShowForm = nullptr;

// The command dispatcher's opening: an open window's Cancel runs first; a window still open after
// it (the skill page went back) or the command of the mode just closed ends there; else the
// command's window opens.
void Options_OpenSetShowForm(int command);
// Frees the options window (open or just closed).
void SetShow_Free();
// Frees the options and sound windows still open when the game stage ends.
void Options_FreeOnDemandWindows();

}  // namespace qel
