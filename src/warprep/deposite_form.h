#pragma once
// The materiel stock window: the militia's orders in production, four at a time, grouped by class
// under eleven tabs; from an order the member fabricates, repeats the last fabrication, deletes
// the order or refills its attribute points.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/b_form.h"
#include "warprep/war_materiel.h"

namespace qel {

class TB_Label;
class Twb_Button;
class Ti_StaticText;

class TB_DepositeForm : public TB_Form {
 public:
  static constexpr int kWidth = 662, kHeight = 462;
  TB_DepositeForm();

  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  // Fills the window from a stock list (14-byte entries); a class above 10 is a RangeError.
  void LoadStock(std::string_view list);
  void SelectTab(int tab);
  void PageBack();
  void PageForward();
  void ShowPage(int position);
  void OnFabricate(int column);
  void OnRepeat(int column);
  void OnDelete(int column);
  void OnRefill(int column);
  void Close();

  // The record shown at display position p, null outside the list.
  const TMaterielOrderRec* RecordAt(int position) const;

  struct Column {
    TB_Label* Icon = nullptr;
    TB_Label* Name = nullptr;
    std::array<TB_Label*, 4> AttrIcons{};
    std::array<TB_Label*, 4> Points{};
    TB_Label* DoneBar = nullptr;
    TB_Label* FailBar = nullptr;
    std::array<TB_Label*, 3> Captions{};
    TB_Label* Quantity = nullptr;
    TB_Label* Frame = nullptr;
    Twb_Button* Fabricate = nullptr;
    Twb_Button* Refill = nullptr;
    Twb_Button* Delete = nullptr;
    Twb_Button* Repeat = nullptr;
  };
  std::array<Column, 4> Columns{};
  std::array<Ti_StaticText*, 11> Tabs{};
  std::vector<TMaterielOrderRec> Records;
  std::string DisplayOrder;  // sequence numbers grouped by class
  std::array<int, 11> TabStarts{};
  int Position = -1;
  int CurrentTab = 0;
  bool TabSelected = false;
  bool RanThrough = false;

 private:
  void HideEntries();
  void SetTabCaptions();
  // Where the shown tab ends: the start of the next tab with orders, or the list end.
  int PageEnd() const;
  // The record of a column of the shown page, null when the column is empty.
  const TMaterielOrderRec* ColumnRecord(int column) const;
  void PageToward(int position);
  bool StartFabricate(int column);
  int pageBoxPic_ = -1;
};

inline TB_DepositeForm* g_DepositeForm = nullptr;

// Closes any stock window and makes a new one, shown.
TB_DepositeForm& DepositeForm_Recreate();
// The stock answer: the window is made when missing and filled when the list is not empty.
void DepositeForm_TakeStock(std::string_view list);
// Frees the stock window at the end of the game stage.
void DepositeForm_Free();
// Frees the stock, order, fabricate and material windows at the end of the game stage.
void MaterielForms_Free();

}  // namespace qel
