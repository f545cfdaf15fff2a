#pragma once
// The options window, made by the system commands in one of its modes (213 two-sided commands,
// 216 display, 217 fight range, 218 good effects, 219 interface, 221 colours, 222 performance)
// with a layout value.
#include "ui/mobile_form.h"

namespace qel {

class Tk_SetShowForm : public Tk_MobileForm {
 public:
  Tk_SetShowForm(int mode, int layout) : Mode(mode), Layout(layout) {}
  // Closes and frees the window; in mode 219 it switches to 216 instead.
  void Close();
  int Mode;
  int Layout;
};

// The open options window; null while none is open.
inline Tk_SetShowForm* g_SetShowForm = nullptr;

// Frees an open options window, then creates, registers and shows one in a mode.
void Options_OpenSetShowForm(int mode, int layout);
// Frees the options and sound windows still open when the game stage ends.
void Options_FreeOnDemandWindows();

}  // namespace qel
