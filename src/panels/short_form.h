#pragma once
// The command holder: every shortcut button, panel button and hot key hands a command code here.
// A code names one thing the player can do (kind x 100 + index: emotes, system commands, panel
// commands, war-steed skills and commands, attack and level skills, job skills, synthesis,
// special actions, the side panels, own actions, spells, techniques); RunCommand carries it out
// or tells the player why not. The holder is a window that is never registered nor shown: only
// its tables and operations are used.
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Tk_ShortForm : public Tk_MobileForm {
 public:
  static constexpr int kFirstPanelCommand = 900;
  // The map where every command but the full-view switch is ignored.
  static constexpr int kQuietMap = 4711;
  static constexpr int kPrisonMap = 4617;

  Tk_ShortForm();

  // Runs a command code. Refusals go to the prompt line or the notice box; nothing is reported to
  // the caller. Codes without an entry do nothing.
  virtual void RunCommand(int code);
  // Draws the hint box of a code at a mouse point (the code's name, or a war-steed code's cost).
  virtual void DrawShortcutHint(int code, int x, int y) const;

 protected:
  // The job's special skill (701), the travel and combat spells and the advanced job skill
  // (971..977).
  virtual void RunJobCommand(int code);

 private:
  void RunSystemCommand(int code);
  void RunPanelCommand(int code);
  void OpenOptions(int code);
  void OpenShop();
  void RunSynthesis(int code);
  void RunSpecialAction(int code);
};

// The command holder of the game stage; null outside it.
inline Tk_ShortForm* g_ShortForm = nullptr;

}  // namespace qel
