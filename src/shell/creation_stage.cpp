/*
 * Builds the creation stage's windows, registers them with the menu handler and leaves only the
 * creation window to be shown for entry. The creation window holds raw pointers to both pickers,
 * so they are made before it and must outlive it.
 */
#include "shell/creation_stage.h"

#include "shell/new_role_form.h"
#include "shell/owned_forms.h"
#include "shell/psy_cho_form.h"
#include "ui/menu_handler.h"
#include "ui/month_pop.h"

namespace qel {

TCreationStage::TCreationStage()
    : monthPop_(std::make_unique<Twb_MonthPop>()),
      datePop_(std::make_unique<Twb_DatePop>()),
      newRole_(std::make_unique<Tcs_NewRoleForm>(monthPop_.get(), datePop_.get())),
      psyCho_(std::make_unique<Tcs_PsyChoForm>()) {
  g_NewRoleForm = newRole_.get();
  g_PsyChoForm = psyCho_.get();
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(newRole_.get());
    g_MenuHandler->AddForm(monthPop_.get());
    g_MenuHandler->AddForm(datePop_.get());
    g_MenuHandler->AddForm(psyCho_.get());
    g_MenuHandler->ShowForm(psyCho_.get(), false);
    g_MenuHandler->ShowForm(monthPop_.get(), false);
    g_MenuHandler->ShowForm(datePop_.get(), false);
  }
  newRole_->ShowForEntry();
}

// Frees in reverse order of making, so the creation window goes before its pickers.
TCreationStage::~TCreationStage() {
  OwnedForm_Free(psyCho_);
  OwnedForm_Free(newRole_);
  OwnedForm_Free(datePop_);
  OwnedForm_Free(monthPop_);
}

}  // namespace qel
