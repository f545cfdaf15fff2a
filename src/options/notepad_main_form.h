#pragma once
// The notepad window; it follows mouse moves while it exists.
#include "ui/form.h"

namespace qel {

class Tj_NotepadMainForm : public Twb_Form {
 public:
  virtual void OnMouseMove(int shift, int x, int y) {}
};

inline Tj_NotepadMainForm* g_NotepadMainForm = nullptr;

}  // namespace qel
