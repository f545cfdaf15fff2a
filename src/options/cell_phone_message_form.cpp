#include "options/cell_phone_message_form.h"

#include <memory>

#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/editor.h"
#include "ui/memo.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"

namespace qel {
namespace cell_phone {
namespace {

// 請輸入手機號碼及簡訊內容
constexpr const char* kCaption = "\xBD\xD0\xBF\xE9\xA4J\xA4\xE2\xBE\xF7\xB8\xB9\xBDX\xA4\xCE\xC2\xB2\xB0T\xA4\xBA\xAE" "e";

// The width of the back picture "gmForm", which the window draws whole.
constexpr int kBackWidth = 220;

OwnedForm_Retiring<TB_CellPhoneMessageForm>& Holder() { return OwnedForm_Holder<TB_CellPhoneMessageForm>(); }

}  // namespace
}  // namespace cell_phone

TB_CellPhoneMessageForm::TB_CellPhoneMessageForm() {
  Left = 250;
  Top = 100;
  SetWidth(182);
  SetHeight(289);
  PicId = Ui_FindPicId("gmForm");
  framePic_ = Ui_FindPicId("MemoField_1");
  Movable = 1;
  NumberEditor = new Twb_Editor(this);
  NumberEditor->SetBounds(49, 40, 116, 22);
  NumberEditor->PicId = Ui_FindPicId("409-06");
  NumberEditor->CaretPicId = Ui_FindPicId("cb3");
  NumberEditor->InsertOn = 1;
  RecentBox = new Tk_ComboBox(this);
  RecentBox->SetFontSize(0);
  RecentBox->SetBounds(150, 41, 20, 20);
  RecentBox->SetListBounds(40, 60, 116, 220);
  RecentBox->PicId = Ui_FindPicId("cb45");
  RecentBox->ListPicId = Ui_FindPicId("chnl001");
  RecentBox->TextColor = 0;
  RecentBox->BackColor = 0;
  MessageText = new Ti_Memo(this);
  MessageText->SetBounds(30, 67, 160, 176);
  MessageText->SetEnabled(true);
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(40, 255, 38, 22);
  OkButton->PicId = Ui_FindPicId("btn_Yes1");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = new Twb_Button(this);
  CancelButton->SetBounds(135, 255, 38, 22);
  CancelButton->PicId = Ui_FindPicId("btn_No1");
  CancelButton->OnClick = [this] { Cancel(); };
  OnMouseDown = [this](int, int) { CloseDropDown(); };
}

TB_CellPhoneMessageForm::~TB_CellPhoneMessageForm() {
  if (g_CellPhoneMessageForm == this) g_CellPhoneMessageForm = nullptr;
}

void TB_CellPhoneMessageForm::OpenNew() {
  TB_CellPhoneMessageForm& form = cell_phone::Holder().Adopt(std::make_unique<TB_CellPhoneMessageForm>(), g_CellPhoneMessageForm);
  if (g_MenuHandler) g_MenuHandler->ShowForm(&form, false);
  form.SetVisible(false);
}

void TB_CellPhoneMessageForm::Confirm() {
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
  SetVisible(false);
  RememberNumber(NumberEditor->GetText());
  MessageText->Clear(false);
}

void TB_CellPhoneMessageForm::Cancel() { Confirm(); }

void TB_CellPhoneMessageForm::RememberNumber(const std::string& text) {
  std::vector<std::string>& list = RecentBox->Items;
  if (text.empty()) return;
  if (list.empty()) {
    list.push_back(text);
    return;
  }
  std::size_t found = 0;
  while (found < list.size() && list[found] != text) ++found;
  if (found == 0) return;
  if (found == list.size() && list.size() < kRecentMax) list.emplace_back();
  // Entries before the found one (or all of them) move one place down; a full list drops its last.
  const std::size_t last = found < list.size() ? found : list.size() - 1;
  for (std::size_t i = last; i > 0; --i) list[i] = list[i - 1];
  list[0] = text;
  RecentBox->SelectedIndex = -1;
}

bool TB_CellPhoneMessageForm::DropDownOpen() const { return RecentBox->Open != 0; }

void TB_CellPhoneMessageForm::CloseDropDown() { RecentBox->Open = 0; }

const std::vector<std::string>& TB_CellPhoneMessageForm::RecentNumbers() const { return RecentBox->Items; }

void TB_CellPhoneMessageForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // A number picked from the recent list goes into the number box.
  if (const int picked = RecentBox->Selected(); picked >= 0) {
    NumberEditor->SetText(RecentBox->Items[static_cast<std::size_t>(picked)]);
    RecentBox->SelectedIndex = -1;
  }
  Ui_DrawPic(PicId, Left, Top, true, 31);
  // The message frame is a label of 160 x 176: it shows that much of its picture.
  Ui_DrawPicRect(framePic_, Left + 30, Top + 67, Twb_Rect{0, 0, 160, 176}, true, 31);
  if (MouseInside(handler)) handler.UnderMouse = this;
  Ui_TextArgs a;
  a.x = Left + 15;
  a.y = Top + 20;
  a.lineStep = 20;
  // A label sized to its text: one line, which runs past the window's right edge onto the back
  // picture the window draws whole (220 wide), above the number field.
  a.maxWidth = cell_phone::kBackWidth - 15 - 4;
  a.textColor = 31;
  a.backColor = 0;
  // A label: keyed, so the window shows between the strokes.
  a.keyed = true;
  Ui_TextOut(0, a, cell_phone::kCaption);
  UpdateChildren(handler);
}

void CellPhone_Free() { cell_phone::Holder().Free(g_CellPhoneMessageForm); }

}  // namespace qel
