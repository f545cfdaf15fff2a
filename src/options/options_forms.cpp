/*
 * Toggles the music player's window; the first call creates it, and registers it only if the
 * window manager exists then.
 */
#include "options/mp3_form.h"
#include "ui/menu_handler.h"

namespace qel {

namespace {

template <class T>
T* CreateRegistered(T*& global) {
  if (!global) {
    global = new T();
    if (g_MenuHandler) g_MenuHandler->AddForm(global);
  }
  return global;
}

}  // namespace

void TB_Mp3Form::Toggle() {
  TB_Mp3Form* form = CreateRegistered(g_Mp3Form);
  form->SetVisible(!form->Visible);
}

}  // namespace qel
