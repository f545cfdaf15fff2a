#pragma once
// The city's tax law: the fees of the city's services, the trade tax rates, the fees of the
// hinterland's buildings and the equipment upkeep. Anyone may read them (mode 1, from the list
// board); the city's administration edits them and sends the whole table once a month (mode 2,
// from the function menu) and reads each tax's revenue (mode 3).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamebase/city_taxes.h"
#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_StaticText;
class Twb_ScrollButton;

class Ti_TaxForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 248, kHeight = 436;
  static constexpr int kRows = 21, kRowsShown = 20;
  static constexpr int kThumbTop = 64, kThumbBottom = 358;

  Ti_TaxForm();

  void SetMode(int mode);
  // Code 12 sub-code 62: records of a tax number and its value.
  void LoadTaxes(std::string_view payload);
  void SetTaxValue(int number, std::int32_t value);
  // Code 12 sub-code 72: a leading byte, then the revenue of the taxes 1, 2, 3, ...
  void LoadRevenue(std::string_view payload);
  void EditRow(int tag);
  void ApplyEdit();
  void SendTaxes();
  void ScrollBy(int tag);
  void RowFromThumb();
  // The row's text as the window writes it.
  std::string RowText(int row) const;
  // 125 and a 500th of each of the own city's six development values.
  static int ReferenceValue();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  int TaxMode = 1;
  int TaxFirstRow = 0;
  int TaxEditNumber = 0;
  int EditedRow = 0;
  // The revenue of each tax by number, shown in mode 3. Kept apart from the taxes themselves,
  // which every city fee reads, so that viewing the revenue leaves the fees as they are.
  std::array<std::int32_t, 32> RevenueValues{};
  std::array<Ti_StaticText*, kRowsShown> RowLabels{};
  Ti_AnimButton* CloseButton = nullptr;
  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* UpArrow = nullptr;
  Ti_AnimButton* DownArrow = nullptr;
  Twb_ScrollButton* Thumb = nullptr;

 private:
  void SetHints();
  void ShowWindow();
  int backPic_ = -1;
};

// Null outside the game stage.
inline Ti_TaxForm* g_TaxForm = nullptr;

void TaxForm_Create();
void TaxForm_Free();

}  // namespace qel
