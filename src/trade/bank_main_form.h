#pragma once
// The bank counter: the clerk's window of a city's money house (deposit and withdraw money, item
// storage, the treasure cabinet) and of its post station (send and collect goods). The counter
// holds no stock: it asks the server for the balance, opens the amount prompt the answer calls
// for, and hands over to the storage and post windows.
#include <array>
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Twb_FixedLabel;

class Ti_BankMainForm : public Tk_MobileForm {
 public:
  static constexpr std::int64_t kMoneyCap = 20000000;

  Ti_BankMainForm();

  // 1 money house, 2 post station, 3 post station with the anywhere flag.
  void Open(int kind);
  void SetMode(int mode);
  void ButtonClick(int tag);
  void PostButtonClick(int kind);
  // The amount prompt's OK actions.
  void DepositMoney();
  void WithdrawMoney();
  void QueryBalance();
  void CloseCounter();
  // The bank's answers: the balance (opening the amount prompt of a pending action), and the
  // carried money and balance shown.
  void BalanceArrived(std::int32_t balance);
  void ShowValues();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  int Mode = 1;
  bool Away = false;
  bool Anywhere = false;
  int PendingAction = 0;
  std::int64_t Amount = 0;
  std::int32_t Balance = 0;
  Twb_FixedLabel* Greeting = nullptr;
  Twb_FixedLabel* MoneyValue = nullptr;
  Twb_FixedLabel* BalanceValue = nullptr;
  std::array<Ti_AnimButton*, 8> Buttons{};  // tags 1..8 (6 unused)
  Ti_AnimButton* CloseButton = nullptr;

 private:
  // The personal money limit: 20,000,000 plus the extra capacity.
  static std::int64_t MoneyLimit();
  int backPic_ = -1;
};

// The clerk's event action: the money house (1) or the post station (2), opened at the counter
// (not away from it), with the place named on the prompt line.
void Bank_OpenByClerk(int kind);
// An item opened the counter away from the clerk: the money house (1, no cabinet buttons) or the
// post station anywhere (3).
void Bank_OpenByItem(int kind);

// The counter of the game stage; null outside it.
inline Ti_BankMainForm* g_BankMainForm = nullptr;

}  // namespace qel
