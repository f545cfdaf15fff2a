#pragma once
// Windows that a stage owns: taken out of the window manager and freed together.
#include <memory>

#include "ui/menu_handler.h"

namespace qel {

// Hides the window, removes it from the window manager and frees it; nothing when there is none.
template <class T>
void OwnedForm_Free(std::unique_ptr<T>& window) {
  if (!window) return;
  if (g_MenuHandler) {
    g_MenuHandler->ShowForm(window.get(), false);
    g_MenuHandler->RemoveForm(window.get());
  }
  window.reset();
}

}  // namespace qel
