#pragma once
// The city's domestic affairs: the window that starts an interior job of one of the six trades
// (mode 1: scale, amount, pay and expense) or takes a militia member's work proposal for the next
// month (mode 2), and the schedule window that lists the running jobs of each trade and joins one.
#include <array>
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_ComboBox;
class Ti_StaticText;
class Twb_Editor;
class Twb_FixedLabel;
class Twb_ScrollButton;

class Ti_InteriorForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 220, kHeight = 190;
  static constexpr int kMaxAmount = 2000;
  static constexpr int kProposalItems = 19;
  // The proposal items 14..19 (the city trades) are offered in a city of the own militia only.
  static constexpr int kCityTradeItems = 6;

  Ti_InteriorForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  void SetMode(int mode);
  void SetTrade(int trade);
  // Mode 2: the item that proposes work 1..22 (the last item for a number beyond the list).
  void SelectWork(int work);
  void Confirm();
  void Recalc();
  void OnScaleChange();
  void ShowCostHint();
  void ResetInputs();

  // The work number proposal item 1..19 sends (0 outside), and the item a work selects.
  static int WorkOfItem(int item);
  static int ItemOfWork(int work);
  // The trade's work name as this window and the schedule show it; empty outside 1..6.
  static std::string TradeWorkName(int trade);
  // The cost hint of a trade for scale item 1..3.
  static std::string CostHint(int trade, int scale);
  // The selected scale item (1..3) in mode 1.
  int ScaleItem() const;
  // The own character's level in the trade's speciality.
  int SpecialityLevel() const;

  // The openers: the function menu's trade page (mode 1) and the camp's proposal (mode 2).
  void OpenForTrade(int trade);
  void OpenProposal(int work);

  // --- fields, in order ---
  Twb_FixedLabel* RateLabel = nullptr;
  Twb_FixedLabel* TitleLabel = nullptr;
  Twb_FixedLabel* TotalLabel = nullptr;
  std::array<Twb_FixedLabel*, 3> Captions{};
  Twb_Editor* AmountEditor = nullptr;
  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* CancelButton = nullptr;
  Ti_AnimButton* HelpButton = nullptr;
  Ti_ComboBox* Combo = nullptr;
  std::int32_t Mode = 1;
  std::int32_t Trade = 1;
  int BadgePicId = -1;
  std::uint16_t Amount = 0;

 private:
  void ShowAndFocus();
  int backPic_ = -1;
  int fieldPic_ = -1;
};

class Ti_ScheduleForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 662, kHeight = 462;
  static constexpr int kRows = 6, kColumns = 5, kRowTag = 100;
  static constexpr int kTrackStart = 140, kTrackEnd = 347;

  Ti_ScheduleForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int, Twb_Point, bool& handled) override {
    Scroll(2);
    handled = true;
  }
  void DoMouseWheelUp(int, Twb_Point, bool& handled) override {
    Scroll(1);
    handled = true;
  }

  // The running jobs arrived: the rows of the first trade, shown and focused.
  void Open();
  void FillRows();
  void OnRowClick(int tag);
  void OnConfirm();
  void OnClose();
  void UpdateHighlight();
  void Scroll(int kind);
  void OnThumbMove();
  // The trade of the drop-down (1..6).
  int SelectedTrade() const;

  // --- fields, in order ---
  std::array<std::array<Ti_StaticText*, kColumns>, kRows> Grid{};
  Ti_ComboBox* TradeCombo = nullptr;
  Ti_AnimButton* CloseButton = nullptr;
  Ti_AnimButton* UpButton = nullptr;
  Ti_AnimButton* DownButton = nullptr;
  Twb_ScrollButton* Thumb = nullptr;
  std::int32_t TopRow = 0;
  std::int32_t SelectedRow = 0;
  std::int32_t ItemCount = 12;
  std::int32_t VisibleRows = 10;
  Twb_FixedLabel* TitleLabel = nullptr;
  std::string PendingRequest;

 private:
  int backPic_ = -1, namePic_ = -1, framePic_ = -1, extM_ = -1, extL_ = -1;
};

// Null outside the game stage.
inline Ti_InteriorForm* g_InteriorForm = nullptr;
inline Ti_ScheduleForm* g_ScheduleForm = nullptr;

// Made hidden with the game stage's windows (and the openers installed), freed with them.
void InteriorForms_Create();
void InteriorForms_Free();

}  // namespace qel
