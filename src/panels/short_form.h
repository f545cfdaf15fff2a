#pragma once
// The shortcut bar's command runner: the panel commands 900..904 open or close the skills panel,
// the effects panel, the system menu, the command panel and the bag (opening one hides the
// others), and the command hints of the command buttons.
#include <array>
#include <functional>
#include <map>
#include <string>

#include "common/object.h"

namespace qel {

class Twb_GrBasic;

class Tk_ShortForm : public TObject {
 public:
  static constexpr int kFirstPanelCommand = 900;
  static constexpr int kPanelCount = 5;

  // Runs a shortcut or system command (kind x 100 + index). Commands 901..905 first press the
  // panel ring's property-page button while the personal property page is open.
  virtual void RunCommand(int code);
  // Draws the hint text of a command code at a screen point; nothing for a code without a hint.
  virtual void DrawCommandHint(int code, int x, int y) const;

  // The five panels of commands 900..904 (skills, effects, system menu, command panel, bag), each
  // null until its window exists.
  std::array<Twb_GrBasic*, kPanelCount> Panels{};
  // The actions of the other command codes, set by the windows that own them.
  std::map<int, std::function<void()>> Commands;
  // Hint texts of the command codes, filled by the panels that own the commands.
  std::map<int, std::string> CommandHints;
};

// The shortcut bar's command runner of the game stage; null outside it.
inline Tk_ShortForm* g_ShortForm = nullptr;

}  // namespace qel
