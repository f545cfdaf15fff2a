#pragma once
// The rations and medicine confirmation: what one making uses and what it will give ("將會得到" n
// "軍糧" or "藥品"); OK sends the making (category 45 sub 8 rations, sub 9 medicine).
#include <array>
#include <cstdint>
#include <string>

#include "ui/b_form.h"

namespace qel {

class Twb_Button;

class TB_WarOkCancelForm : public TB_Form {
 public:
  static constexpr int kWidth = 220, kHeight = 190;
  TB_WarOkCancelForm();

  void Update(Twb_MenuHandler& handler) override;

  // Mode 1 rations, 2 medicine; the amount the making will give.
  void SetMode(int mode, std::int32_t yield);
  void OnOK();
  void Close();

  struct Line {
    std::string Text;
    int Left = 0, Top = 0, Width = 120, Step = 20;
  };
  std::uint8_t Mode = 0;
  std::array<Line, 4> Lines{};
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;
};

inline TB_WarOkCancelForm* g_WarOkCancelForm = nullptr;

// Opens the confirmation anew (a confirmation already open closes) for mode 1 (rations) or 2
// (medicine) with the amount it will give; it is the modal window while open.
void MaterielQuestion_Open(int mode, std::int32_t yield);
// Frees a closed or open confirmation at the end of the game stage.
void MaterielQuestion_Free();

}  // namespace qel
