#pragma once
// The city's budget plans: once a month the city's administration chooses how much goes to the
// upkeep of the commerce information, to the facility funds or to the training funds, one of
// three plans each. The function menu sets the kind and asks; the answer shows this month's plan
// and preselects one; OK sends the chosen plan.
#include <array>
#include <cstdint>
#include <string_view>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_Checkbox;
class Twb_FixedLabel;

class Ti_MilMarketForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 300, kHeight = 210;
  static constexpr int kKinds = 3, kPlans = 3;

  Ti_MilMarketForm();

  // 1 commerce information, 2 facility funds, 3 training funds: the boxes are unchecked and take
  // the kind's captions; another value changes only the kind.
  void SetKind(int kind);
  void SelectPlan(int tag);
  // Code 12 sub-code 55: three pairs (this month's plan, the plan to preselect), kinds 1, 2, 3.
  void ShowPlans(std::string_view payload);
  void SendPlan();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  int BudgetKind = 1;
  int ChosenPlan = 1;
  Twb_FixedLabel* PlanLabel = nullptr;
  std::array<Ti_Checkbox*, kPlans> PlanBoxes{};
  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* CancelButton = nullptr;

 private:
  template <typename T>
  friend struct FormPutBack;
  void PlaceBoxes();
  int backPic_ = -1;
  int placedLeft_ = 0, placedTop_ = 0;
};

// Null outside the game stage.
inline Ti_MilMarketForm* g_MilMarketForm = nullptr;

void MilMarketForm_Create();
void MilMarketForm_Free();

}  // namespace qel
