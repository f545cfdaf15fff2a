#pragma once
// The small modal input window: a title, two message lines, an optional one-line field and
// OK/cancel buttons; one instance serves every caller, configured anew before each ShowModal.
// OnOk closes the window itself (OK alone leaves it open).
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/form.h"
#include "ui/label.h"

namespace qel {

class TInfoAndInputForm : public Twb_Form {
 public:
  TInfoAndInputForm();

  void Draw() override;
  // Keeps the window on the 800 x 600 screen, draws it and its children.
  void Update(Twb_MenuHandler& handler) override;

  // Shown (with every child), raised and modal; the field takes the focus.
  void ShowModal();
  // Queued for hiding; modal mode off.
  void Close();
  void BtnOkClick();
  void BtnCancelClick();

  Twb_Notify OnOk;
  Twb_Notify OnCancel;
  Twb_Button* BtnCancel = nullptr;
  Twb_Button* BtnOk = nullptr;
  Twb_Editor* InputField = nullptr;
  Twb_FixedLabel* TitleLabel = nullptr;
  Twb_FixedLabel* MessageLabel_A = nullptr;
  Twb_FixedLabel* MessageLabel_B = nullptr;
};

// The small input window of the game stage; nullptr outside it.
inline TInfoAndInputForm* g_InfoAndInputForm = nullptr;

}  // namespace qel
