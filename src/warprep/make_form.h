#pragma once
// The production order window: the class, then the quantity and the money, then the distribution
// of the class's attribute points, each step locked in turn, and "開單" sends the order; in refill
// mode it refills the points of an order in production. Its two pickers choose the quantity and
// the money.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/b_form.h"
#include "ui/form.h"
#include "warprep/war_materiel.h"

namespace qel {

class TB_Label;
class Twb_Button;

class TB_MakeForm : public TB_Form {
 public:
  static constexpr int kWidth = 240, kHeight = 330;
  TB_MakeForm();

  void Update(Twb_MenuHandler& handler) override;

  void ResetSteps();
  void SetClass(int cls);
  void PrevClass();
  void NextClass();
  // Lock and unlock of step 1 (class), 2 (quantity and money) and 3 (points).
  void OnLock(int step);
  void OnUnlock(int step);
  void OnAddPoint(int attribute);
  void ShowQuantityPicker();
  void ShowMoneyPicker();
  void PickQuantity(int row);
  void PickMoney(int row);
  void OnPlaceOrder();
  void Restart();
  void RepeatLastOrder();
  void StartRefill(const TMaterielOrderRec& record);
  void Close();
  // The order cost of the class's quantity with the militia's cost grade.
  static std::uint32_t OrderCost(int cls, int quantity);

  int Class = 0;
  int Quantity = 0;
  int MoneyChoice = 0;
  bool Refill = false;
  std::array<std::uint32_t, 5> Money{};
  std::int64_t MoneyShown = 0;  // what the money text shows
  int Pool = 0;
  std::array<int, 4> Counts{};

  TB_Label* ClassIcon = nullptr;
  TB_Label* ClassName = nullptr;
  Twb_Button* PrevButton = nullptr;
  Twb_Button* NextButton = nullptr;
  std::array<Twb_Button*, 3> Locks{};
  std::array<Twb_Button*, 3> Unlocks{};
  TB_Label* QuantityCaption = nullptr;
  TB_Label* QuantityText = nullptr;
  TB_Label* MoneyCaption = nullptr;
  TB_Label* MoneyText = nullptr;
  TB_Label* PoolText = nullptr;
  std::array<TB_Label*, 4> AttrIcons{};
  std::array<TB_Label*, 4> CountTexts{};
  Twb_Button* PlaceButton = nullptr;
  Twb_Button* RestartButton = nullptr;

 private:
  // Shows or hides a control of the steps and remembers it for the window's next showing.
  void ShowStep(Twb_GrBasic* control, bool shown);
  void ShowPointPool();
  void ComputeMoney();
  void SetMoneyShown(std::int64_t money);
  void ShowPool();

  std::vector<std::pair<Twb_GrBasic*, bool>> stepShown_;
};

// The two pickers: five quantity rows or five money rows, and "取消".
class TB_MakeFormPicker : public Twb_Form {
 public:
  TB_MakeFormPicker(int rows, int textLeft);
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  // Shows the picker under a label of the order window.
  void ShowUnder(const Twb_GrBasic& label);

  std::array<std::string, 6> Rows{};
  int RowCount = 0;
  int TextLeft = 0;
  virtual void OnPick(int row) = 0;

 private:
  static constexpr int kRowHeight = 22;
  // The row at screen y inside the picker (where two rows overlap, the upper one).
  int RowAt(int y) const;
};

class TB_MakeFormNumSelect : public TB_MakeFormPicker {
 public:
  TB_MakeFormNumSelect();
  void OnPick(int row) override;
};

class TB_MakeFormMoneySelect : public TB_MakeFormPicker {
 public:
  TB_MakeFormMoneySelect();
  void OnPick(int row) override;
};

inline TB_MakeForm* g_MakeForm = nullptr;
inline TB_MakeFormNumSelect* g_MakeFormNumSelect = nullptr;
inline TB_MakeFormMoneySelect* g_MakeFormMoneySelect = nullptr;

// A new order window in its first step.
TB_MakeForm& MakeForm_Open();
// The function menu's weapon order: the funds and the cost grade are asked for, then the order
// window opens with its two pickers.
void MakeForm_OpenFromMenu();
void MakeForm_Free();

}  // namespace qel
