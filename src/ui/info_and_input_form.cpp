#include "ui/info_and_input_form.h"

#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

Twb_FixedLabel* MakeLine(Twb_GrBasic* parent, int y, std::uint16_t colour) {
  auto* label = new Twb_FixedLabel(parent);
  label->SetBounds(20, y, 180, 20);
  label->SetBackColor(0);
  label->SetTextColor(colour);
  label->SetAlignment(1);
  return label;
}

}  // namespace

TInfoAndInputForm::TInfoAndInputForm() {
  Enabled = true;
  SetWidth(220);
  SetHeight(117);
  PicId = Ui_FindPicId("SmallForm2");
  // Creation order = child order: child 0 lies on top.
  BtnCancel = new Twb_Button(this);
  BtnCancel->PicId = Ui_FindPicId("btn_NO1");
  BtnCancel->SetBounds(130, 130, 38, 22);
  BtnCancel->OnClick = [this] { BtnCancelClick(); };
  BtnOk = new Twb_Button(this);
  BtnOk->PicId = Ui_FindPicId("btn_Yes1");
  BtnOk->SetBounds(52, 130, 38, 22);
  BtnOk->OnClick = [this] { BtnOkClick(); };
  InputField = new Twb_Editor(this);
  InputField->CaretPicId = Ui_FindPicId("cb3");
  InputField->PicId = Ui_FindPicId("EditorH");
  InputField->BackColor = 0;
  InputField->TextColor = 0xFFFF;
  InputField->SetBounds(68, 101, 90, 22);
  TitleLabel = MakeLine(this, 35, 31);
  MessageLabel_A = MakeLine(this, 57, 0xF800);
  MessageLabel_B = MakeLine(this, 79, 2113);
}

void TInfoAndInputForm::Draw() { Ui_DrawPic(PicId, Left, Top, true, 31); }

void TInfoAndInputForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (Left < 0) Left = 0;
  if (Left > 800 - Width) Left = 800 - Width;
  if (Top < 0) Top = 0;
  if (Top > 600 - Height) Top = 600 - Height;
  Draw();
  // The picture reaches below the window's height, to the row of OK and cancel: the mouse on it is
  // on the window too, so a control of a window beneath (and its hint) never shows through it.
  const int mx = handler.MouseX, my = handler.MouseY;
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(mx, my) || Ui_IsOpaqueAt(PicId, mx - Left, my - Top, 31))
    handler.UnderMouse = this;
  UpdateChildren(handler);
}

// Showing the window shows every child, the field among them; a caller that wants the field or a
// label hidden hides it after ShowModal.
void TInfoAndInputForm::ShowModal() {
  if (!g_MenuHandler) return;
  g_MenuHandler->SetFocus(this, true);
  g_MenuHandler->SetModal(true, this);
  if (InputField->Visible) g_MenuHandler->SetFocus(InputField, true);
}

void TInfoAndInputForm::Close() {
  if (!g_MenuHandler) return;
  g_MenuHandler->QueueHide(this);
  g_MenuHandler->SetModal(false, this);
}

void TInfoAndInputForm::BtnOkClick() {
  if (auto ok = OnOk) ok();
}

void TInfoAndInputForm::BtnCancelClick() {
  Close();
  if (auto cancel = OnCancel) cancel();
}

}  // namespace qel
