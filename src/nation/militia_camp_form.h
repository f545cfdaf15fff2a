#pragma once
// The militia camp window: the fixed command window in the top-right corner while the own
// character stands in a militia camp or a city's barracks. It shows the action points as a bar,
// and nine picture buttons lead to the rating meeting (the leader) or the work proposal (the
// others), the personnel, military, facility, armament and affairs menus of the function menu,
// the militia command shortcuts and the way out. On each visit it sends once the batch of status
// queries that fill the militia windows. It shows and hides itself by the own position.
#include <array>
#include <cstdint>
#include <functional>

#include "ui/form.h"

namespace qel {

class Ti_AnimButton;
class Ti_StaticText;

class Ti_MilitiaCampForm : public Twb_Form {
 public:
  static constexpr int kWidth = 224, kHeight = 154;
  static constexpr int kCommands = 9;
  static constexpr int kRatingTag = 101, kShortcutTag = 107, kLeaveTag = 109;

  Ti_MilitiaCampForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // The hover text of a command button goes into the hint label.
  void Hover(int tag);
  // A command button's click: the gate, the busy states, then the command.
  void Command(int tag);
  // Whether a click on tag passes the place gate (the refusal of the shortcuts is shown here).
  bool Accepts(int tag) const;
  // The status queries of a camp visit, in their order.
  void SendCampRequests();

  std::array<Ti_AnimButton*, kCommands> Buttons{};
  Ti_StaticText* HintLabel = nullptr;
  std::int32_t LastMenu = 0;  // the function-menu kind last opened from here
  int BarFrame = -1, BarFill = -1;
  std::uint8_t WorkNoticeShown = 0;
  std::uint8_t CampRequestsSent = 0;

 private:
  template <typename>
  friend struct FormPutBack;
  void Dispatch(int tag);
  bool Busy() const;
  bool mouseOnBar_ = false;
  // The first button's pictures: the camp's and the barracks'.
  int campRatingPic_ = -1, barracksRatingPic_ = -1;
};

// Null outside the game stage.
inline Ti_MilitiaCampForm* g_MilitiaCampForm = nullptr;

// Made hidden with the game stage's windows and freed with them.
void MilitiaCamp_Create();
void MilitiaCamp_Free();

// The windows the camp opens that belong to other parts of the militia's work: the domestic-affairs
// window in its proposal mode with a work preselected (0 none), and the militia command shortcuts.
// Their owners install them; unset, the button does nothing.
inline std::function<void(int work)> g_OpenWorkProposal;
inline std::function<void()> g_OpenMilitiaShortcuts;
// Rebuilds the shortcut list while it is shown, after the function menu added a shortcut.
inline std::function<void()> g_RefreshMilitiaShortcuts;

}  // namespace qel
