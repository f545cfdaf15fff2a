#pragma once
// The sound settings window, made on demand and freed on close.
#include "ui/mobile_form.h"

namespace qel {

class TB_SoundCtrlForm : public Tk_MobileForm {
 public:
  // Creates, registers and shows a new window (an open one is freed first).
  static void OpenNew();
  // Takes the window out of the window manager and frees it.
  void Close();
};

// The open window; null while none is open.
inline TB_SoundCtrlForm* g_SoundCtrlForm = nullptr;

}  // namespace qel
