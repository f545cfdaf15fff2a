#include "options/cell_phone_message_form.h"
#include "options/combo_list_form.h"
#include "options/faceoff_form.h"
#include "options/fly_select_form.h"
#include "options/gm_list_form.h"
#include "options/input_form_ask.h"
#include "options/set_show_form.h"
#include "options/sound_ctrl_form.h"
#include "options/wedding_forms.h"
#include "ui/menu_handler.h"

namespace qel {
namespace {

// Makes a window into its global, registers and shows it.
template <typename T, typename... Args>
void OpenInto(T*& global, Args... args) {
  global = new T(args...);
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(global);
    g_MenuHandler->SetFocus(global, true);
  } else {
    global->SetVisible(true);
  }
}

// Frees a window made by OpenInto; freeing takes it out of the window manager.
template <typename T>
void FreeFrom(T*& global) {
  T* window = global;
  global = nullptr;
  if (g_MenuHandler) g_MenuHandler->RemoveForm(window);
  delete window;
}

}  // namespace

void TB_SoundCtrlForm::OpenNew() {
  if (g_SoundCtrlForm) FreeFrom(g_SoundCtrlForm);
  OpenInto(g_SoundCtrlForm);
}

void TB_SoundCtrlForm::Close() {
  if (g_SoundCtrlForm == this) FreeFrom(g_SoundCtrlForm);
}

void Options_FreeOnDemandWindows() {
  if (g_SoundCtrlForm) FreeFrom(g_SoundCtrlForm);
  SetShow_Free();
  CellPhone_Free();
  ComBoList_FreeRetired();
  GmList_Free();
  GmAsk_Free();
  Faceoff_Free();
  FlySelect_Free();
  Wedding_FreeWindows();
}

}  // namespace qel
