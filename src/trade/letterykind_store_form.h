#pragma once
// The item shop's entry window, made on first use and kept.
#include "ui/mobile_form.h"

namespace qel {

class Tk_Letterykindform_store : public Tk_MobileForm {
 public:
  // Creates the window (registered with the window manager) and focuses it; nothing when it
  // exists already.
  static void OpenNew();
};

// Null until first opened.
inline Tk_Letterykindform_store* g_LetterykindStore = nullptr;

}  // namespace qel
