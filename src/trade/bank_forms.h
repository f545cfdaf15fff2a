#pragma once
// The four storage windows as other windows read them: while one of them is visible the
// stored-item pop-up stays up. The collection cabinet also keeps the password typed for it.
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Ti_BankForm : public Tk_MobileForm {};
class okTi_BankForm : public Tk_MobileForm {};
class okTi_BankForm2 : public Tk_MobileForm {};
class ok_BankFormbak : public Tk_MobileForm {
 public:
  std::string Password;
};

// The storage windows of the game stage; null outside it.
inline Ti_BankForm* g_BankForm = nullptr;
inline okTi_BankForm* g_okBankForm = nullptr;
inline okTi_BankForm2* g_okBankForm2 = nullptr;
inline ok_BankFormbak* g_okBankFormbak = nullptr;

// True while one of the four storage windows is visible.
inline bool Bank_AnyStorageVisible() {
  return (g_BankForm && g_BankForm->Visible) || (g_okBankForm && g_okBankForm->Visible) ||
         (g_okBankForm2 && g_okBankForm2->Visible) || (g_okBankFormbak && g_okBankFormbak->Visible);
}

}  // namespace qel
