#pragma once
// The small centred picker that asks for a text the player either types or picks from a drop-down
// list; the caller binds the OK step. It cannot be dragged.
#include <string>
#include <vector>

#include "ui/anim_button.h"
#include "ui/i_combo_box.h"
#include "ui/label.h"
#include "ui/mobile_form.h"

namespace qel {

class Ti_ComboForm : public Tk_MobileForm {
 public:
  Ti_ComboForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Sets the caption and the list (the first text becomes the edit text) and shows the picker.
  void ShowPicker(const std::string& caption, const std::vector<std::string>& texts);
  std::string GetText() const { return ComboBox->GetText(); }
  // The cancel button's press: modal mode off, whichever window held it.
  void CancelPicker(int tag);

  // Children of the window.
  Ti_ComboBox* ComboBox = nullptr;
  Twb_FixedLabel* CaptionLabel = nullptr;
  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* CancelButton = nullptr;
};

// The list picker of the game stage; null outside it.
inline Ti_ComboForm* g_ComboForm = nullptr;

}  // namespace qel
