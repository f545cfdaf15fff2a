/*
 * Lets the player pick the chat bar's channel from a pop-up that exists only while it is open.
 * Open creates the single instance and registers it with the window manager; a left press is
 * turned into a row by RowAt and passed to Choose, which sets the channel, moves the keyboard
 * focus and closes the pop-up. Closing deletes the object, so it comes last on that path. Each
 * update also draws a shortcut hint beside the row at the mouse's height.
 */
#include "panels/bar_chanels_form.h"

#include "charset/cv_code.h"
#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"
#include "panels/chat_texts.h"
#include "panels/input_target_name.h"
#include "panels/talk_bar.h"
#include "shell/scene_ctrl.h"
#include "ui/i_combo_box.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

constexpr int kPickerWidth = 82;
constexpr int kPickerHeight = 199;
// The bottoms of the nine rows (the tops follow from the row before).
constexpr int kRowBottoms[] = {22, 44, 66, 89, 111, 133, 155, 177, 199};

bool WarMap() { return CurrentSceneType() == Tcs_SceneCtrl::kSceneWar; }

}  // namespace

TB_BarChanelsForm::TB_BarChanelsForm() {
  SetWidth(kPickerWidth);
  SetHeight(kPickerHeight);
  Enabled = true;
  Movable = 0;
  PicId = Ui_FindPicId(Locale_IsSimplifiedChinese() ? "pig_talkbars" : "pig_talkbar");
  if (g_TalkBar) {
    Left = g_TalkBar->Left;
    // The pop-up's bottom edge rests on the chat bar's top edge.
    Top = g_TalkBar->Top - kPickerHeight;
  }
}

void TB_BarChanelsForm::Open() {
  if (g_BarChanelsForm) return;
  auto* picker = new TB_BarChanelsForm();
  g_BarChanelsForm = picker;
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(picker);
    if (WarMap()) g_MenuHandler->AddOverlayForm(picker);
  }
  picker->SetVisible(true);
}

void TB_BarChanelsForm::Close() {
  TB_BarChanelsForm* picker = g_BarChanelsForm;
  if (!picker) return;
  // Cleared before the removals, so that anything they run already sees the picker as closed and a
  // nested Close returns at once.
  g_BarChanelsForm = nullptr;
  if (g_MenuHandler) {
    g_MenuHandler->RemoveOverlayForm(picker);
    g_MenuHandler->RemoveForm(picker);
    g_MenuHandler->ForgetObject(picker);
  }
  delete picker;
}

void TB_BarChanelsForm::Choose(int channel) {
  if (g_TalkBar) {
    g_TalkBar->Channel = static_cast<std::uint8_t>(channel);
    if (g_MenuHandler) g_MenuHandler->SetFocus(g_TalkBar->Editor, true);
  }
  // This comes after the focus went to the chat editor, so for channel 3 the name box ends up with
  // it.
  if (channel == 3 && g_InputTargetName) {
    g_InputTargetName->Open();
    if (g_MenuHandler) g_MenuHandler->SetFocus(g_InputTargetName->Names, true);
  }
  // Deletes this object: neither this method nor its caller may touch a member afterwards.
  Close();
}

int TB_BarChanelsForm::RowAt(int x, int y) const {
  const int rx = x - Left, ry = y - Top;
  if (rx < 0 || rx >= kPickerWidth) return -1;
  int top = 0;
  for (int i = 0; i < 9; ++i) {
    // The bottom edge belongs to the next row: a height of 66 is row 3, and 65 is still row 2.
    if (ry >= top && ry < kRowBottoms[i]) return i;
    top = kRowBottoms[i];
  }
  return -1;
}

void TB_BarChanelsForm::Update(Twb_MenuHandler& handler) {
  if (!g_TalkBar || !g_TalkBar->Visible) {
    // Hidden after the window manager's pass, never inside it (the next press away from it frees it).
    if (g_MenuHandler) g_MenuHandler->QueueHide(this);
    return;
  }
  if (!Visible) return;
  TB_Form::Update(handler);
  SeenMouseX = handler.MouseX;
  SeenMouseY = handler.MouseY;
  // The hint's row follows the mouse's height alone, beside the picker too; a mouse above its
  // top shows none.
  const int dy = SeenMouseY - Top;
  const int row = dy / 22;
  // The sign is tested on dy because division rounds toward zero: -5 / 22 is 0 and would pass for
  // row 0. The ninth row has no hint.
  if (dy < 0 || row > 7) return;
  Ui_TextArgs a;
  a.x = Left + 90;
  a.y = Top + 22 * row;
  a.lineStep = 18;
  a.maxWidth = 100;
  a.textColor = 0;
  a.backColor = 65504;
  Ui_TextOut(
      0, a, std::string(chat_text::kShortcutHint) + std::string(ChatPrefixes[static_cast<std::size_t>(row)]));
}

void TB_BarChanelsForm::DoLeftButtonDown(int, int x, int y) {
  const int row = RowAt(x, y);
  if (row < 0) return;
  // On the war map only rows 3, 4, 7 and 8 can be chosen; a refused press leaves the picker open.
  if (WarMap() && (row == 0 || row == 1 || row == 2 || row == 5 || row == 6)) {
    if (g_ShortMsgForm2) g_ShortMsgForm2->ShowMessage(chat_text::kNotInWar, 2000, true);
    return;
  }
  if (g_GameSets) g_GameSets->PlaySoundEx("b003", false);
  Choose(row);
}

}  // namespace qel
