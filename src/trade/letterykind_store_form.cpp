#include "trade/letterykind_store_form.h"

#include "ui/menu_handler.h"

namespace qel {

void Tk_Letterykindform_store::OpenNew() {
  if (g_LetterykindStore) return;
  // Kept for the rest of the run, like the other windows made on first use.
  g_LetterykindStore = new Tk_Letterykindform_store();
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_LetterykindStore);
    g_MenuHandler->SetFocus(g_LetterykindStore, true);
  }
}

}  // namespace qel
