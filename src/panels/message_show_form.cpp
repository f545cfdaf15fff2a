/*
 * Builds a small message box at a fixed place and shows it on request. HudMsg_Show fills the title
 * and text labels and then opens the box through the menu handler, or directly when there is none;
 * the OK button closes it by the same two routes. The constructor looks up the pictures once,
 * keeps the background's id and leaves the box hidden.
 */
#include "panels/message_show_form.h"

#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

Tk_MessageShowForm::Tk_MessageShowForm() {
  Left = 200;
  Top = 200;
  Width = 220;
  Height = 120;
  SetBorder(kBorder);
  picture_ = Ui_FindPicId("SmallForm3");
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(84, 85, 56, 28);
  OkButton->SetPictureId(Ui_FindPicId("btn_yes2"));
  OkButton->OnClick = [this] {
    if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
    else SetVisible(false);
  };
  // Both lines are centred in the window and wrap at its inner width (labels wider than the
  // 220-pixel window would centre their text past its right edge).
  TitleLabel = new Twb_FixedLabel(this);
  TitleLabel->SetBounds(0, 10, Width - 2 * kBorder, 15);
  TitleLabel->SetTextColor(0xF800);
  TitleLabel->SetBackColor(0);
  TextLabel = new Twb_FixedLabel(this);
  TextLabel->SetBounds(0, 45, Width - 2 * kBorder, 15);
  TextLabel->SetTextColor(0xAAA0);
  TextLabel->SetBackColor(0);
  SetVisible(false);
}

void Tk_MessageShowForm::ShowText(const std::string& title, const std::string& text) {
  TitleLabel->SetCaption(title);
  TitleLabel->SetAlignment(1);
  TextLabel->SetCaption(text);
  TextLabel->SetAlignment(1);
}

void Tk_MessageShowForm::Draw() { Ui_DrawPic(picture_, Left, Top, true, 31); }

void Tk_MessageShowForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  // The right and bottom edges are exclusive: Left 200 and Width 220 cover x 200 to 419. The box
  // claims the mouse before its children are updated.
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.UnderMouse = this;
  UpdateChildren(handler);
}

void HudMsg_Show(const std::string& title, const std::string& text) {
  // Without a box, as outside the game stage, the message is dropped.
  if (!g_MessageShowForm) return;
  g_MessageShowForm->ShowText(title, text);
  if (g_MenuHandler) g_MenuHandler->ShowForm(g_MessageShowForm, true);
  else g_MessageShowForm->SetVisible(true);
}

}  // namespace qel
