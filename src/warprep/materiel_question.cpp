/*
 * Opens one confirmation at a time: a fresh window comes from a single holder, gets four text
 * lines for its mode, is shown and made modal. The mode stored while filling the lines later
 * decides which message OK sends. Both buttons end in the same closing path, which lifts the modal
 * state and hides the window before handing it back to the holder.
 */
#include "warprep/materiel_question.h"

#include "net/net_message.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"

namespace qel {

namespace materiel_question {
namespace {

constexpr const char* kMakeRations = "\xA1m\xBBs\xA7@\xADx\xC2\xB3\xA1n";    // 《製作軍糧》
constexpr const char* kMakeMedicine = "\xA1m\xBBs\xA7@\xC3\xC4\xAB~\xA1n";  // 《製作藥品》
// The digits stand in their own literal because a \x escape takes in every hex digit after it;
// joined up, \xE01000 would be one oversized escape.
constexpr const char* kNeedGrain = "\xBB\xDD\xADn\xC2\xB3\xD6\xE0" "1000";  // 需要糧粖1000
constexpr const char* kNeedHerbs = "\xBB\xDD\xADn\xC3\xC4\xA7\xF7" "100";   // 需要藥材100
constexpr const char* kWillGet = "\xB1N\xB7|\xB1o\xA8\xEC";                 // 將會得到
constexpr const char* kRations = "\xADx\xC2\xB3";                           // 軍糧
constexpr const char* kMedicine = "\xC3\xC4\xAB~";                          // 藥品
constexpr const char* kAskMake = "\xA7" "A\xADn\xBBs\xA7@\xB6\xDC\xA1H";    // 你要製作嗎？

OwnedForm_Retiring<TB_WarOkCancelForm>& Holder() {
  static OwnedForm_Retiring<TB_WarOkCancelForm> holder;
  return holder;
}

}  // namespace
}  // namespace materiel_question

TB_WarOkCancelForm::TB_WarOkCancelForm() {
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 300;
  Top = 200;
  PicId = Ui_FindPicId("smallform2");
  Movable = 0;
  OkButton = Ui_NewPicButton(this, 56, 145, 38, 22, "btn_YES1");
  OkButton->OnClick = [this] { OnOK(); };
  CancelButton = Ui_NewPicButton(this, 120, 145, 38, 22, "btn_NO1");
  CancelButton->OnClick = [this] { Close(); };
}

// Anything but 1 gets the medicine wording, while OnOK sends only for exactly 1 or 2, so callers
// filter the mode first. With mode 1 and yield 500 the third line reads 將會得到500軍糧.
void TB_WarOkCancelForm::SetMode(int mode, std::int32_t yield) {
  using namespace materiel_question;
  Mode = static_cast<std::uint8_t>(mode);
  const bool rations = mode == 1;
  Lines[0] = {rations ? kMakeRations : kMakeMedicine, 60, 25};
  Lines[1] = {rations ? kNeedGrain : kNeedHerbs, 50, 55};
  Lines[2] = {std::string(kWillGet) + std::to_string(yield) + (rations ? kRations : kMedicine), 50, 75};
  Lines[3] = {kAskMake, 50, 95};
}

void TB_WarOkCancelForm::OnOK() {
  if (Mode == 1) TNetMessage(45, 8).Send();
  if (Mode == 2) TNetMessage(45, 9).Send();
  Close();
}

// The buttons reach this from their own click callbacks, so the window goes to the holder rather
// than being deleted here.
void TB_WarOkCancelForm::Close() {
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
  SetVisible(false);
  materiel_question::Holder().Retire(this, g_WarOkCancelForm);
}

void TB_WarOkCancelForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // The base update comes first, so the lines are drawn after whatever it paints.
  TB_Form::Update(handler);
  for (const Line& line : Lines) {
    Ui_TextArgs args;
    args.x = Left + line.Left;
    args.y = Top + line.Top;
    args.maxWidth = line.Width;
    args.lineStep = line.Step;
    args.textColor = 0x0841;
    args.keyed = true;
    Ui_TextOut(0, args, line.Text);
  }
}

void MaterielQuestion_Open(int mode, std::int32_t yield) {
  if (mode != 1 && mode != 2) return;
  auto& holder = materiel_question::Holder();
  // Closing the old question also ends modality, so it must come before SetModal(true) below.
  if (TB_WarOkCancelForm* open = holder.OpenWindow()) open->Close();
  TB_WarOkCancelForm& form = holder.Open(g_WarOkCancelForm);
  form.SetMode(mode, yield);
  form.SetVisible(true);
  if (g_MenuHandler) {
    g_MenuHandler->SetFocus(&form, true);
    g_MenuHandler->SetModal(true, &form);
  }
}

void MaterielQuestion_Free() { materiel_question::Holder().Free(g_WarOkCancelForm); }

}  // namespace qel
