/*
 * Offers the game masters found among the online players in a combo box and makes the picked one
 * the target of private talk. Open scans the player directory before it builds a window, so with
 * no match just a prompt line appears. Choose looks the picked name up again, because the
 * directory may have changed while the window stood open, and closes the window afterwards.
 */
#include "options/gm_list_form.h"

#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "ui/button.h"
#include "ui/i_combo_box.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/player_manager.h"

namespace qel {
namespace gm_list {
namespace {

constexpr const char* kUseGmChannel = "\xBD\xD0\xA7\xEF\xA5\xCE<GM\xC0W\xB9" "D>";  // 請改用<GM頻道>
constexpr const char* kPickGm = "\xBD\xD0\xBF\xEF\xBE\xDCGM";                    // 請選擇GM
constexpr const char* kGmOffline = "\xB3o\xA6\xECGM\xA4w\xC2\xF7\xBDu";          // 這位GM已離線
constexpr const char* kTalkingTo = "\xA5\xE6\xBD\xCD\xB9\xEF\xB6H\xAC\xB0<";     // 交談對象為<
constexpr std::uint8_t kPrivateTalk = 3;

// A null player counts as no GM, so GetPlayer's result can be passed in unchecked. Both bounds
// belong to the range: 101 and 400 pass, 100 and 401 fail.
bool IsGm(const Tcs_Player* player) {
  return player && static_cast<std::int32_t>(player->CharId) >= TB_GMListForm::kFirstGm &&
         static_cast<std::int32_t>(player->CharId) <= TB_GMListForm::kLastGm;
}

OwnedForm_Retiring<TB_GMListForm>& Holder() { return OwnedForm_Holder<TB_GMListForm>(); }

}  // namespace
}  // namespace gm_list

TB_GMListForm::TB_GMListForm() {
  Left = 250;
  Top = 100;
  SetWidth(220);
  SetHeight(190);
  PicId = Ui_FindPicId("SmallForm2");
  Movable = 1;
  Names = new Ti_ComboBox(this);
  Names->SetBounds(40, 80, 140, 22);
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(50, 140, 38, 22);
  OkButton->PicId = Ui_FindPicId("btn_Yes1");
  OkButton->OnClick = [this] { Choose(); };
  CancelButton = new Twb_Button(this);
  CancelButton->SetBounds(130, 140, 38, 22);
  CancelButton->PicId = Ui_FindPicId("btn_No1");
  CancelButton->OnClick = [this] { Close(); };
}

TB_GMListForm::~TB_GMListForm() {
  // An old window destroyed late must not clear the pointer to a newer one.
  if (g_GMListForm == this) g_GMListForm = nullptr;
}

void TB_GMListForm::Open() {
  if (g_GMListForm) g_GMListForm->Close();
  const Tcs_PlayerManager* players = g_PlayerManager;
  int first = -1;
  // A null manager skips the loop and leaves first at -1, so the code past the early return uses
  // players without another check.
  for (int i = 0; players && i < players->HighWater() && first < 0; ++i)
    if (gm_list::IsGm(players->GetPlayer(i))) first = i;
  if (first < 0) {
    PromptLine_Show(gm_list::kUseGmChannel, 0);
    return;
  }
  TB_GMListForm& form = OwnedForm_OpenNew(gm_list::Holder(), g_GMListForm);
  for (int i = first; i < players->HighWater(); ++i)
    if (const Tcs_Player* player = players->GetPlayer(i); gm_list::IsGm(player)) form.Names->AddItem(player->GetName(), 0);
}

void TB_GMListForm::Choose() {
  const int selected = Names->Selected;
  // Selected counts from 1: with three items 1 to 3 pass, and 3 reads Items[2].
  if (selected < 1 || selected > static_cast<int>(Names->Items.size())) return;
  const std::string name = Names->Items[static_cast<std::size_t>(selected - 1)];
  const Tcs_PlayerManager* players = g_PlayerManager;
  const int index = players ? players->IndexOfName(name) : -1;
  const Tcs_Player* player = players ? players->GetPlayer(index) : nullptr;
  if (!player) {
    PromptLine_Show(gm_list::kGmOffline, 0);
  } else {
    if (g_TalkBar) {
      g_TalkBar->WhisperTarget = static_cast<std::int32_t>(player->CharId);
      g_TalkBar->Channel = gm_list::kPrivateTalk;
    }
    if (g_STalkForm2) g_STalkForm2->AddPlainLine(gm_list::kTalkingTo + name + ">");
    if (g_MenuHandler && g_TalkBar && g_TalkBar->Editor) g_MenuHandler->SetFocus(g_TalkBar->Editor, true);
  }
  // Closes after either outcome, and last, when the form's members are no longer needed.
  Close();
}

void TB_GMListForm::Close() { OwnedForm_Close(gm_list::Holder(), this, g_GMListForm); }

void TB_GMListForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  TB_Form::Update(handler);
  Ui_TextArgs a;
  a.x = Left + 70;
  a.y = Top + 30;
  a.lineStep = 20;
  a.maxWidth = 200;
  a.backColor = 0xFFFF;
  a.textColor = 31;
  Ui_TextOut(0, a, gm_list::kPickGm);
}

void GmList_Free() { gm_list::Holder().Free(g_GMListForm); }

}  // namespace qel
