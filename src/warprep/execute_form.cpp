/*
 * Shows one fabrication order in a window and lets the player pick which of its four attributes
 * the next step works on. ShowOrder copies the order and fills pictures, bars and captions; a
 * click on an icon or on the chosen picture then moves one point between the display and the
 * choice. The choice lives in MaterielState.ChosenAttribute, outside the window, while the points
 * left over exist just as label captions. TryStartMaterials hands over to the material window, and
 * while that is open the choice is locked.
 */
#include "warprep/execute_form.h"

#include <memory>
#include <string>

#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "warprep/material_set_form.h"
#include "warprep/materiel_texts.h"
#include "warprep/materiel_widgets.h"

namespace qel {

namespace execute_form {
namespace {

// The static is built on the first call, so the holder does not depend on the start-up order of
// other globals.
OwnedForm_Retiring<TB_ExecuteForm>& Holder() {
  static OwnedForm_Retiring<TB_ExecuteForm> holder;
  return holder;
}

// The progress picture's family of an order kind; null for another kind.
const char* ProgressFamily(int kind) {
  // The names lack their stage digit, which ShowOrder appends.
  switch (kind) {
    case 1: case 11: case 21: return "b_WeaponFabricate";
    case 31: case 71: return "b_ArrowFabricate";
    case 41: case 51: case 101: return "b_ArmorFabricate";
    case 61: case 82: return "b_CarFabricate";
    case 91: return "b_BoatFabricate";
    default: return nullptr;
  }
}

}  // namespace
}  // namespace execute_form

TB_ExecuteForm::TB_ExecuteForm() {
  namespace mw = materiel_widgets;
  namespace mt = materiel_text;
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 100;
  Top = 20;
  PicId = Ui_FindPicId("240x330Form");
  Movable = 1;
  Twb_Button* close = Ui_NewPicButton(this, 217, 19, 16, 16, "b_16x16CloseBtn");
  close->SetHint(mt::kCloseWindow);
  close->SetShowHint(true);
  close->OnClick = [this] { Close(); };
  MakeButton = Ui_NewPicButton(this, 92, 277, 56, 30, "btn_YES2");
  MakeButton->SetHint(mt::kMakeThis);
  MakeButton->SetShowHint(true);
  MakeButton->OnClick = [this] { StartMaterials(); };
  for (int i = 0; i < 4; ++i) {
    // Two columns at x 143 and 180, two rows at y 37 and 92: icon 2 lands at 143, 92 and its
    // points label at 145, 127.
    const int x = i % 2 == 0 ? 143 : 180, y = i < 2 ? 37 : 92;
    TB_Label* icon = mw::Pic(this, x, y, 32, 32, "");
    icon->SetShowHint(true);
    icon->Tag = i;
    icon->OnLeftDown = [this, i](int, int) { ChooseAttribute(i); };
    AttrIcons[static_cast<std::size_t>(i)] = icon;
    Points[static_cast<std::size_t>(i)] = mw::Text(this, x + 2, y + 35, 32, 16, "0");
  }
  Chosen = mw::Pic(this, 30, 171, 32, 32, "");
  Chosen->SetShowHint(true);
  Chosen->OnLeftDown = [this](int, int) { UnchooseAttribute(); };
  // Visibility doubles as the sign that a choice was made, since TryStartMaterials tests it and
  // not ChosenAttribute; code that changes one must change the other.
  Chosen->SetVisible(false);
  DoneBar = mw::Pic(this, 141, 173, 60, 9, "b_60x9RedBar");
  DoneBar->SetShowHint(true);
  FailBar = mw::Pic(this, 141, 198, 60, 9, "b_60x9BlueBar");
  FailBar->SetShowHint(true);
  Quantity = mw::Text(this, 70, 222, 50, 16, "");
  Money = mw::Text(this, 70, 247, 50, 16, "");
  mw::Pic(this, 70, 166, 56, 24, "b_W_Finish");
  mw::Pic(this, 70, 191, 56, 24, mw::Gb("b_W_Lose"));
  mw::Pic(this, 28, 217, 36, 24, mw::Gb("b_W_Number"));
  mw::Pic(this, 28, 242, 36, 24, mw::Gb("b_W_ArmyResource"));
  Progress = mw::Pic(this, 29, 39, 100, 100, "b_WeaponFabricate4");
  mw::Pic(this, 15, 26, 210, 126, "b_210x126Form");
  mw::Pic(this, 15, 156, 210, 128, "b_210x128Form");
}

void TB_ExecuteForm::ShowOrder(const TMaterielOrderRec& record) {
  Chosen->SetVisible(false);
  Record = record;
  const char* family = execute_form::ProgressFamily(record.Kind);
  if (!family) return;
  const int p = record.Completion;
  // Four stages of 25 percent: 0 to 24 gives 1, 60 gives 60 / 25 + 1 = 3, 99 gives 4. A completion
  // of 100 would ask for stage 5, so the picture then stays as it was.
  if (p < 100) Progress->SetPictureId(Ui_FindPicId(std::string(family) + std::to_string(p / 25 + 1)));
  // The tens of a kind are its class: 82 belongs to class 8, 101 to class 10.
  const TMaterielClass& cls = Materiel_Class(record.Kind / 10);
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    AttrIcons[k]->SetPictureId(Ui_FindPicId(cls.Icons[k]));
    AttrIcons[k]->SetHint(std::string(Materiel_AttributeName(cls.Attributes[k])));
    Points[k]->SetCaption(std::to_string(record.Points[k]));
  }
  DoneBar->SetWidth(materiel_widgets::BarWidth(p));
  DoneBar->SetHint(std::to_string(p) + "%");
  FailBar->SetWidth(materiel_widgets::BarWidth(record.Failure));
  FailBar->SetHint(std::to_string(record.Failure) + "%");
  Quantity->SetCaption(std::to_string(record.Quantity));
  Money->SetCaption(std::to_string(record.Money));
}

// Switches the choice by editing captions: the old attribute gets its point back and the new one
// pays one. With captions 3 and 2, choosing icon 0 shows 2 and 2; going on to icon 1 shows 3 and
// 1. Nothing is sent here.
void TB_ExecuteForm::ChooseAttribute(int icon) {
  namespace mt = materiel_text;
  if (g_MaterialSetForm || icon < 0 || icon > 3) return;
  TMaterielState& s = MaterielState;
  if (icon == s.ChosenAttribute) return;
  TB_Label* points = Points[static_cast<std::size_t>(icon)];
  // Tested before any point is returned, so a refusal leaves the earlier choice and its captions
  // as they are.
  if (points->Caption == "0") return materiel_widgets::Notice(mt::kRunOut, 5000);
  if (s.ChosenAttribute >= 0 && s.ChosenAttribute <= 3) {
    TB_Label* back = Points[static_cast<std::size_t>(s.ChosenAttribute)];
    back->SetCaption(std::to_string(std::stoi(back->Caption) + 1));
  } else {
    Chosen->SetVisible(true);
  }
  Chosen->SetPictureId(AttrIcons[static_cast<std::size_t>(icon)]->PicId);
  Chosen->SetHint(AttrIcons[static_cast<std::size_t>(icon)]->Hint);
  s.ChosenAttribute = static_cast<std::int8_t>(icon);
  s.LastAttribute = static_cast<std::int8_t>(icon);
  points->SetCaption(std::to_string(std::stoi(points->Caption) - 1));
}

// Undoes the charge of ChooseAttribute. LastAttribute is left alone and still names the last icon
// picked.
void TB_ExecuteForm::UnchooseAttribute() {
  TMaterielState& s = MaterielState;
  if (g_MaterialSetForm || s.ChosenAttribute < 0 || s.ChosenAttribute > 3) return;
  TB_Label* points = Points[static_cast<std::size_t>(s.ChosenAttribute)];
  points->SetCaption(std::to_string(std::stoi(points->Caption) + 1));
  s.ChosenAttribute = -1;
  Chosen->SetVisible(false);
}

bool TB_ExecuteForm::TryStartMaterials() {
  if (!Chosen->Visible) {
    materiel_widgets::Notice(materiel_text::kChooseAttribute, 5000);
    return false;
  }
  // Marked before the query goes out and the material window opens, so the wait is already on
  // record when an answer comes.
  MaterielState.AwaitMaterials = true;
  if (g_MsgSender) g_MsgSender->SendPropertyQuery(5, 0);
  MaterialSetForm_Open();
  return true;
}

void TB_ExecuteForm::Update(Twb_MenuHandler& handler) {
  if (Visible) TB_Form::Update(handler);
}

// The form's own close button can call this, so the form is handed to the holder's Retire and not
// deleted here.
void TB_ExecuteForm::Close() {
  SetVisible(false);
  execute_form::Holder().Retire(this, g_ExecuteForm);
}

TB_ExecuteForm& ExecuteForm_Open() {
  TB_ExecuteForm& form = OwnedForm_OpenNew(execute_form::Holder(), g_ExecuteForm);
  return form;
}

void ExecuteForm_Close() {
  if (g_ExecuteForm) g_ExecuteForm->Close();
}

void ExecuteForm_Free() { execute_form::Holder().Free(g_ExecuteForm); }

}  // namespace qel
