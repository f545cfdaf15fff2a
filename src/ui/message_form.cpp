#include "ui/message_form.h"

#include "ui/dialog_layout.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Twb_MessageForm::Twb_MessageForm() {
  Enabled = true;
  Left = 300;
  Top = 149;
  SetWidth(220);
  SetHeight(120);
  SetBorder(8);
  PicId = Ui_FindPicId("SmallForm3");
  OkButton = new Twb_DoCloseButton(this);
  OkButton->PicId = Ui_FindPicId("btn_yes1");
  OkButton->SetBounds(Width - 58, Height - 42, 38, 22);
  OkButton->OnClick = [this] { OkClick(); };
}

void Twb_MessageForm::ShowText(const std::string& text) { ShowTextThen(text, nullptr); }

void Twb_MessageForm::ShowTextThen(const std::string& text, Twb_Notify action) {
  Caption = text;
  Ui_SetDialogTextOrigin(*this, static_cast<int>(text.size()), 13, 15);
  if (g_MenuHandler) {
    g_MenuHandler->SetModal(true, this);
    g_MenuHandler->QueueShow(this);
  }
  OnClose = std::move(action);
}

// The close button has shown its pressed frame and queued the box for hiding; the box goes at
// once, then the action runs.
void Twb_MessageForm::OkClick() {
  SetVisible(false);
  if (g_MenuHandler) {
    g_MenuHandler->SetModal(false, nullptr);
    g_MenuHandler->SetFocus(nullptr, false);
  }
  Twb_Notify action = OnClose;
  Fire(action);
}

void Twb_MessageForm::Draw() { Ui_DrawDialog(*this, Caption); }

void Twb_MessageForm::Update(Twb_MenuHandler& handler) { Ui_UpdateDialog(*this, handler); }

}  // namespace qel
