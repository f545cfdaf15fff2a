#include "options/faceoff_form.h"

#include <string>

#include "charset/cv_code.h"
#include "gamebase/face_types.h"
#include "net/msg_sender.h"
#include "ui/add_button.h"
#include "ui/button.h"
#include "ui/list_form.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"
#include "world/npc_readers.h"
#include "world/role.h"

namespace qel {
namespace faceoff {
namespace {

constexpr int kRowTop = 52, kRowStep = 34;

OwnedForm_Retiring<TK_FaceoffForm>& Holder() { return OwnedForm_Holder<TK_FaceoffForm>(); }

Tcs_AddButton* Stepper(TK_FaceoffForm* form, int x, int row, const char* picture) {
  auto* b = new Tcs_AddButton(form);
  b->SetBounds(x, kRowTop + kRowStep * (row - 1), 20, 14);
  b->PicId = Ui_FindPicId(picture);
  b->KeyColor = 31;
  b->PressedPeriod = 100;
  // The row goes to the click in Value; the tag stays 0 (the cursor reads a control's tag).
  b->Value = row;
  return b;
}

Twb_Button* Button(TK_FaceoffForm* form, int x, int y, int w, int h, const char* picture) {
  auto* b = new Twb_Button(form);
  b->SetBounds(x, y, w, h);
  b->PicId = Ui_FindPicId(picture);
  return b;
}

}  // namespace
}  // namespace faceoff

TK_FaceoffForm::TK_FaceoffForm() {
  SetBorder(0);
  Left = 200;
  Top = 90;
  SetWidth(400);
  SetHeight(360);
  PicId = Ui_FindPicId("domesticAffairsForm");
  panelPic_ = Ui_FindPicId(Locale_IsSimplifiedChinese() ? "creatfs" : "creatf");
  // The units digit of the character's kind: odd for a man.
  Sex = g_Role && g_Role->Kind % 10 % 2 == 0 ? 0 : 1;
  Base = Sex == 1 ? 0 : 100;
  for (int row = 1; row <= kRows; ++row) {
    Tcs_AddButton* minus = faceoff::Stepper(this, 282, row, "ctlbtn");
    Tcs_AddButton* plus = faceoff::Stepper(this, 324, row, "ctrbtn");
    minus->OnClick = [this](int r) { StepDown(r); };
    plus->OnClick = [this](int r) { StepUp(r); };
    MinusButtons[static_cast<std::size_t>(row - 1)] = minus;
    PlusButtons[static_cast<std::size_t>(row - 1)] = plus;
  }
  DropButton = faceoff::Button(this, 160, 244, 20, 20, "cb45");
  DropButton->OnClick = [this] {
    FillList();
    FaceList->SetVisible(!FaceList->Visible);
  };
  // The list stands at screen coordinates; the window does not move.
  FaceList = new Tcs_ListForm(this);
  FaceList->SetBounds(Left + 72, Top + 264, 88, 120);
  FaceList->PicId = Ui_FindPicId("FaceDn");
  FaceList->HoverColor = 0xFFE0;
  FaceList->NormalColor = 0xFFFF;
  FaceList->OnSelect = [this](int line) { ChooseFaceType(line); };
  OkButton = faceoff::Button(this, 100, 300, 38, 22, "Btn_yes4");
  OkButton->OnClick = [this] { Ok(); };
  CancelButton = faceoff::Button(this, 262, 300, 38, 22, "Btn_no4");
  CancelButton->OnClick = [this] { Close(); };
  Reset();
}

// Showing a window shows its children: the body type list is hidden again once the new window is
// shown, so it opens closed over the OK button.
void TK_FaceoffForm::Reset() {
  FaceList->SetVisible(false);
  FillList();
  ChooseFaceType(0);
}

TK_FaceoffForm::~TK_FaceoffForm() {
  if (g_FaceoffForm == this) g_FaceoffForm = nullptr;
}

void TK_FaceoffForm::OpenForItem(const TItemRec5& item, int bagSlot) {
  bool made = false;
  TK_FaceoffForm& form = faceoff::Holder().Open(g_FaceoffForm, &made);
  if (made) {
    if (g_MenuHandler) g_MenuHandler->SetFocus(&form, true);
    else form.SetVisible(true);
    form.Reset();
  }
  form.Item = item;
  form.BagSlot = static_cast<std::uint8_t>(bagSlot);
}

void TK_FaceoffForm::FillList() {
  FaceList->Lines.clear();
  for (std::string_view name : FaceTypeNames(Sex)) FaceList->Lines.emplace_back(name);
}

void TK_FaceoffForm::ChooseFaceType(int type) {
  if (type < 0 || type > 5) return;
  Look.fill(Base);
  Look[7] = kFaceTypeLookSeven[Sex][type];
  Look[1] = static_cast<std::uint8_t>(type);
  FaceType = static_cast<std::uint8_t>(type);
  RefreshButtons();
}

int TK_FaceoffForm::LookByteOfRow(int row) {
  static constexpr int kBytes[] = {0, 4, 3, 2, 5, 6, 7};
  return row >= 1 && row <= kRows ? kBytes[row - 1] : -1;
}

void TK_FaceoffForm::StepDown(int row) {
  const int at = LookByteOfRow(row);
  if (at < 0) return;
  std::uint8_t& value = Look[static_cast<std::size_t>(at)];
  if (value > RowMin(row)) --value;
  RefreshButtons();
}

void TK_FaceoffForm::StepUp(int row) {
  const int at = LookByteOfRow(row);
  if (at < 0) return;
  std::uint8_t& value = Look[static_cast<std::size_t>(at)];
  if (value < RowMax(row)) ++value;
  RefreshButtons();
}

void TK_FaceoffForm::RefreshButtons() {
  for (int row = 1; row <= kRows; ++row) {
    const int value = Look[static_cast<std::size_t>(LookByteOfRow(row))];
    MinusButtons[static_cast<std::size_t>(row - 1)]->SetEnabled(value > RowMin(row));
    PlusButtons[static_cast<std::size_t>(row - 1)]->SetEnabled(value < RowMax(row));
  }
}

void TK_FaceoffForm::Ok() {
  std::int64_t first = 0, second = 0;
  for (int k = 3; k >= 0; --k) {
    first = first << 8 | Look[static_cast<std::size_t>(k)];
    second = second << 8 | Look[static_cast<std::size_t>(k + 4)];
  }
  if (g_MsgSender) g_MsgSender->SendFaceoffItem(Item, BagSlot, first, second);
  Close();
}

void TK_FaceoffForm::Close() { OwnedForm_Close(faceoff::Holder(), this, g_FaceoffForm); }

void TK_FaceoffForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Ui_DrawPic(PicId, Left, Top, true, 31);
  Ui_DrawPicRect(panelPic_, Left + 52, Top + 30, Twb_Rect{91, 100, 386, 364}, true, 31);
  DrawCharacterLayers(Left + 89, Top + 81, Look, 1);
  const std::string name(FaceTypeNames(Sex)[FaceType]);
  Ui_TextArgs a;
  a.x = Left + 75;
  a.y = Top + 246;
  a.lineStep = 15;
  a.maxWidth = 12 * static_cast<int>(name.size());
  a.textColor = 0xFFFF;
  a.keyed = true;
  Ui_TextOut(0, a, name);
  // Each look row's choice, counted from 1, between its minus and plus buttons.
  for (int row = 1; row <= kRows; ++row) {
    const std::string value = std::to_string(Look[static_cast<std::size_t>(LookByteOfRow(row))] - RowMin(row) + 1);
    Ui_TextArgs v;
    v.x = Left + 313 - 4 * static_cast<int>(value.size());
    v.y = Top + 52 + 34 * (row - 1);
    v.lineStep = 15;
    v.maxWidth = 24;
    v.textColor = 0xFFFF;
    v.keyed = true;
    Ui_TextOut(0, v, value);
  }
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void Faceoff_Free() { faceoff::Holder().Free(g_FaceoffForm); }

}  // namespace qel
