#pragma once
// The fabricate window: one order in production; the member chooses the attribute the next
// fabrication works on (spending one of its points in the display) and opens the material choice.
#include <array>

#include "ui/b_form.h"
#include "warprep/war_materiel.h"

namespace qel {

class TB_Label;
class Twb_Button;

class TB_ExecuteForm : public TB_Form {
 public:
  static constexpr int kWidth = 240, kHeight = 330;
  TB_ExecuteForm();

  void Update(Twb_MenuHandler& handler) override;

  void ShowOrder(const TMaterielOrderRec& record);
  // The attribute icon of tag 0..3 is clicked.
  void ChooseAttribute(int icon);
  void UnchooseAttribute();
  // "製作此屬性"; TryStartMaterials tells whether the material windows were opened.
  void StartMaterials() { TryStartMaterials(); }
  bool TryStartMaterials();
  void Close();

  TMaterielOrderRec Record{};
  TB_Label* Progress = nullptr;
  std::array<TB_Label*, 4> AttrIcons{};
  std::array<TB_Label*, 4> Points{};
  TB_Label* Chosen = nullptr;
  TB_Label* DoneBar = nullptr;
  TB_Label* FailBar = nullptr;
  TB_Label* Quantity = nullptr;
  TB_Label* Money = nullptr;
  Twb_Button* MakeButton = nullptr;
};

inline TB_ExecuteForm* g_ExecuteForm = nullptr;

// Closes any fabricate window and opens a new one, shown.
TB_ExecuteForm& ExecuteForm_Open();
// Closes the open fabricate window, if any.
void ExecuteForm_Close();
void ExecuteForm_Free();

}  // namespace qel
