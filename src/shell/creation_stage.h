#pragma once
// The windows of the character creation stage: the creation window with its month and day pickers
// and the personality test, made and registered when the stage is entered (the creation window
// shown with the focus in the name editor) and removed and freed when it is left.
#include <memory>

namespace qel {

class Tcs_NewRoleForm;
class Tcs_PsyChoForm;
class Twb_MonthPop;
class Twb_DatePop;

class TCreationStage {
 public:
  TCreationStage();
  ~TCreationStage();
  TCreationStage(const TCreationStage&) = delete;
  TCreationStage& operator=(const TCreationStage&) = delete;

  Tcs_NewRoleForm& NewRole() { return *newRole_; }
  Tcs_PsyChoForm& PsyCho() { return *psyCho_; }
  Twb_MonthPop& MonthPop() { return *monthPop_; }
  Twb_DatePop& DatePop() { return *datePop_; }

 private:
  std::unique_ptr<Twb_MonthPop> monthPop_;
  std::unique_ptr<Twb_DatePop> datePop_;
  std::unique_ptr<Tcs_NewRoleForm> newRole_;
  std::unique_ptr<Tcs_PsyChoForm> psyCho_;
};

}  // namespace qel
