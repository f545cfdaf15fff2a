#include "options/combo_list_form.h"

#include <algorithm>
#include <memory>

#include "ui/button.h"
#include "ui/combo_box2.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

OwnedForm_Retiring<TK_ComBoListform>& ComBoListWindows() {
  static OwnedForm_Retiring<TK_ComBoListform> owner;
  return owner;
}

constexpr std::uint16_t kComBoListCaptionColour = 0x0841;

}  // namespace

TK_ComBoListform::TK_ComBoListform() {
  SetBorder(0);
  Left = 300;
  Top = 150;
  SetWidth(220);
  SetHeight(190);
  backPic_ = Ui_FindPicId("SmallForm2");
  PickBox = new Tk_ComboBox2(this);
  PickBox->PicId = Ui_FindPicId("EditField");
  PickBox->SetBoxSize(156, 22);
  PickBox->SetButtonSize(20, 20);
  PickBox->DropButton->SetPictureId(Ui_FindPicId("cb45"));
  PickBox->EditFieldOn = 1;
  PickBox->SetBounds(35, 80, 130, 125);
  PickBox->OnSelect = [this](int index) { SelectedIndex = index; };
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(58, 150, 38, 22);
  OkButton->SetPictureId(Ui_FindPicId("Btn_yes1"));
  OkButton->SetEnabled(true);
  OkButton->OnClick = [this] { Ok(); };
  CancelButton = new Twb_Button(this);
  CancelButton->SetBounds(124, 150, 38, 22);
  CancelButton->SetPictureId(Ui_FindPicId("Btn_no1"));
  CancelButton->SetEnabled(true);
  CancelButton->OnClick = [this] { Cancel(); };
}

TK_ComBoListform& TK_ComBoListform::OpenWithList(const std::vector<std::string>& texts, Callback callback) {
  bool made = false;
  TK_ComBoListform& list = ComBoListWindows().Open(g_ComBoListform, &made);
  if (made) {
    if (g_MenuHandler) g_MenuHandler->SetFocus(&list, true);
    list.SetVisible(true);
  }
  list.OnChosen = std::move(callback);
  if (texts.size() < static_cast<std::size_t>(kVisibleRows))
    list.PickBox->VisibleRows = static_cast<std::uint8_t>(texts.size());
  for (const std::string& text : texts) {
    list.Texts.push_back(text);
    list.PickBox->AddItem(text);
  }
  return list;
}

void TK_ComBoListform::Ok() {
  const Twb_Editor* field = PickBox->EditField();
  const std::string text = field ? field->GetText() : std::string();
  // A copy: the callback may open the list again and replace the kept one.
  if (!text.empty())
    if (Callback chosen = OnChosen) chosen(true, text);
  Cancel();
}

void TK_ComBoListform::Cancel() {
  Callback chosen = std::move(OnChosen);
  OnChosen = nullptr;
  if (chosen) chosen(false, std::string());
  SetVisible(false);
  // Freed later: this runs inside the click of one of its own buttons.
  ComBoListWindows().Retire(this, g_ComBoListform);
}

void TK_ComBoListform::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (Caption.empty()) return;
  Ui_TextArgs a;
  a.x = Left + std::max(30, (220 - 60) / 2 - 4 * static_cast<int>(Caption.size()));
  a.y = Top + 20;
  a.keyed = true;
  a.lineStep = 17;
  a.maxWidth = 160;
  a.textColor = kComBoListCaptionColour;
  Ui_TextOut(0, a, Caption);
}

void TK_ComBoListform::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void ComBoList_FreeRetired() {
  if (TK_ComBoListform* open = ComBoListWindows().OpenWindow()) open->OnChosen = nullptr;
  ComBoListWindows().Free(g_ComBoListform);
}

}  // namespace qel
