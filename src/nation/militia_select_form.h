#pragma once
// The leader's grade management: on the left which grades may use each of the eighteen militia
// commands (nine rows a page, two pages), on the right the monthly salary of each grade with its
// member count, the militia's funds and the month's salary outlay. Filled by the militia messages;
// OK sends the salaries and the permission values back.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_ComboBox;
class Ti_StaticText;
class Twb_Editor;
class Twb_FixedLabel;

class Ti_MilitiaSelectForm : public Tk_MobileForm {
 public:
  static constexpr int kRowsShown = 9;
  static constexpr int kGrades = 9;
  static constexpr int kWidth = 662, kHeight = 462;

  Ti_MilitiaSelectForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // The permission bytes in the server's order (code 12 sub-code 20 result 1, code 36 page 17).
  void LoadRights(std::string_view payload);
  // Nine 32-bit salaries, grade 1 first.
  void LoadSalaries(std::string_view payload);
  // One member count a grade, grade 1 first.
  void SetGradeCounts(std::string_view payload) { MemberCounts.assign(payload); }
  // Tag 11 the first page (rows 0..8), 12 the second (rows 9..17).
  void SetPage(int tag);
  // OK: the salaries and the permission values go to the server.
  void Save();
  void ShowHelp();
  // Enter in a salary editor: the next grade's editor takes the focus and the outlay is recomputed.
  void SalaryEntered();
  // The recall row's choice on the second page.
  void ShowRecallNotice();
  // The outlay of the salaries shown in the editors (nothing when one is not a number).
  bool SalaryTotal(std::int64_t& total) const;

  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* CancelButton = nullptr;
  Ti_AnimButton* HelpButton = nullptr;
  Ti_AnimButton* CloseButton = nullptr;
  Ti_AnimButton* NextButton = nullptr;
  Ti_AnimButton* PrevButton = nullptr;
  Twb_FixedLabel* FundsLabel = nullptr;
  Twb_FixedLabel* TitleLabel = nullptr;
  Twb_FixedLabel* LeftHeading = nullptr;
  Twb_FixedLabel* RightHeading = nullptr;
  std::array<Twb_Editor*, kGrades> SalaryEditors{};
  std::array<Ti_StaticText*, kRowsShown> RowLabels{};
  std::array<Ti_StaticText*, kRowsShown> GradeLabels{};
  int Page = 0;
  std::array<Ti_ComboBox*, kRowsShown> Boxes{};
  Twb_FixedLabel* TotalLabel = nullptr;
  std::string MemberCounts;
  std::string Rights;  // display order, the copy the boxes edit
  std::int32_t Funds = 0;

 private:
  enum class List { Full, Grades, YesNo };
  void SetList(int box, List list);
  // Box i shows row i of the page (0 or 9 + i).
  void SelectRows();
  // The boxes' choices of the page into Rights.
  void TakeChoices(int page);
  void FoldBoxes();
  int backPic_ = -1, namePic_ = -1, tablePic_ = -1, fieldPic_ = -1;
};

inline Ti_MilitiaSelectForm* g_MilitiaSelectForm = nullptr;

}  // namespace qel
