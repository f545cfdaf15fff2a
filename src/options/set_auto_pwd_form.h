#pragma once
// The reconnect password window: the password typed twice arms automatic reconnection for the
// porter's work. The password goes into the stage controller's hand-off record in memory only; the
// flag is never saved, so every run starts disarmed. Made on the first yes to the work settings'
// reconnection question and kept for the rest of the run.
#include <array>

#include "ui/form.h"

namespace qel {

class Twb_Button;
class Twb_PasswdEditor;

class Tk_SetAutoPWDForm : public Twb_Form {
 public:
  Tk_SetAutoPWDForm();
  ~Tk_SetAutoPWDForm() override;

  // Makes the window on first use and registers it; the one window afterwards.
  static Tk_SetAutoPWDForm* CreateGlobal();
  // Empties both boxes and shows the window with the first box focused.
  void Open();
  void ResetInput();
  // Equal entries (letter case aside) arm reconnection with the first entry as typed; different
  // entries empty both boxes and say so on the prompt line.
  void OkClick();
  // Disarms reconnection and closes.
  void CancelClick();
  void Close();
  void FocusConfirm();
  void FocusPassword();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;
  std::array<Twb_PasswdEditor*, 2> Boxes{};

 private:
  int framePic_ = -1;
};

inline Tk_SetAutoPWDForm* g_SetAutoPWDForm = nullptr;
// Frees the window at the end of the run (its boxes are wiped first).
void SetAutoPWD_Free();

}  // namespace qel
