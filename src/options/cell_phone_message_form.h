#pragma once
// The phone-message window: its drop-down list closes on a press elsewhere.
#include "ui/form.h"

namespace qel {

class TB_CellPhoneMessageForm : public Twb_Form {
 public:
  // Frees an open window, creates, registers and shows a new one.
  static void OpenNew();
  virtual void CloseDropDown() { DropDownOpen = false; }
  bool DropDownOpen = false;
};

inline TB_CellPhoneMessageForm* g_CellPhoneMessageForm = nullptr;

}  // namespace qel
