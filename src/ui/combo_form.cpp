/*
 * Builds a fixed-size picker window from a caption, a combo box and two buttons. ShowPicker fills
 * in the texts and takes the focus through the menu handler, and CancelPicker ends modal mode
 * there.
 */
#include "ui/combo_form.h"

#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

Ti_AnimButton* CloseButton(Twb_GrBasic* parent, int x, const char* picture) {
  auto* b = new Ti_AnimButton(parent);
  b->SetBounds(x, 150, 38, 22);
  b->SetPictureId(Ui_FindPicId(picture));
  b->SetMode(2);
  b->Draggable = 0;
  return b;
}

}  // namespace

Ti_ComboForm::Ti_ComboForm() {
  SetWidth(220);
  SetHeight(190);
  // Centres the window on an 800 x 600 screen, at Left 290 and Top 205. The size is written out
  // again here, so change it together with the two calls above.
  Top = (600 - 190) / 2;
  Left = (800 - 220) / 2;
  PicId = Ui_FindPicId("smallForm2");
  CaptionLabel = new Twb_FixedLabel(this);
  CaptionLabel->SetBounds(Width / 2 - 80, 15, 160, 20);
  CaptionLabel->SetBackColor(0);
  CaptionLabel->SetTextColor(2113);
  CaptionLabel->SetFontSize(0);
  CaptionLabel->SetAlignment(1);
  CaptionLabel->SetCaption(std::string());
  ComboBox = new Ti_ComboBox(this);
  ComboBox->SetBounds(20, 76, 180, 22);
  // The pair sits symmetrically: 58 pixels are free left of the first button and 220 - 124 - 38 =
  // 58 right of the second.
  OkButton = CloseButton(this, 58, "btn_yes1");
  CancelButton = CloseButton(this, 124, "btn_no1");
  CancelButton->OnPress = [this](int tag) { CancelPicker(tag); };
}

void Ti_ComboForm::ShowPicker(const std::string& caption, const std::vector<std::string>& texts) {
  CaptionLabel->SetCaption(caption);
  ComboBox->SetItemsArray(texts);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  // Focusing a picker that kept the focus while hidden does not show it.
  if (!Visible) SetVisible(true);
}

void Ti_ComboForm::CancelPicker(int) {
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
}

void Ti_ComboForm::Draw() { Ui_DrawPic(PicId, Left, Top, true, 31); }

void Ti_ComboForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
