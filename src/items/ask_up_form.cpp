#include "items/ask_up_form.h"

#include "gamebase/obj_data.h"
#include "items/item_window_frame.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"

namespace qel {
namespace timed_question {
// 使用會造成目前的狀態時間效果被置換成<
constexpr const char* kReplaceHead = "\xA8\xCF\xA5\xCE\xB7|\xB3y\xA6\xA8\xA5\xD8\xAB" "e\xAA\xBA\xAA\xAC\xBA" "A\xAE\xC9\xB6\xA1\xAE\xC4\xAAG\xB3Q\xB8m\xB4\xAB\xA6\xA8<";
// >的狀態時間效果，請確定是否使用?
constexpr const char* kReplaceTail = ">\xAA\xBA\xAA\xAC\xBA" "A\xAE\xC9\xB6\xA1\xAE\xC4\xAAG\xA1" "A\xBD\xD0\xBDT\xA9w\xACO\xA7_\xA8\xCF\xA5\xCE?";
// 使用後將於時限內無法進行PK，確定要用?
constexpr const char* kNoFight = "\xA8\xCF\xA5\xCE\xAB\xE1\xB1N\xA9\xF3\xAE\xC9\xAD\xAD\xA4\xBA\xB5L\xAAk\xB6i\xA6\xE6PK\xA1" "A\xBDT\xA9w\xADn\xA5\xCE?";
}  // namespace timed_question

Tok_ask_up_Form::Tok_ask_up_Form() {
  SetWindowSlot(kWindowSlot);
  SetWidth(440);
  SetHeight(190);
  Left = 290;
  Top = 205;
  OkButton = ItemWindow_Button(this, 38, 135, 56, 30, "btn_yes2");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = ItemWindow_Button(this, 128, 135, 56, 30, "btn_NO2");
  CancelButton->OnClick = [this] { Close(); };
  BackPic = Ui_FindPicId("WeaponMergeForm");
  // The question's blue ink is written over the window's back colour: a pale paper.
  BackColor = kPaperColour;
  SetVisible(false);
}

std::string Tok_ask_up_Form::QuestionText(int mode, std::uint16_t itemId) {
  if (mode == kNoFightMode) return timed_question::kNoFight;
  return std::string(timed_question::kReplaceHead) + ObjData_GetName(itemId) + timed_question::kReplaceTail;
}

void Tok_ask_up_Form::Open(int mode, const TItemRec5& record, int bagPosition) {
  Record = record;
  BagPosition = bagPosition;
  const bool shown = ItemWindow_Show(*this, kWindowSlot);
  Question = QuestionText(mode, record.ItemId);
  if (g_ItemForm2 && g_ItemForm2->Visible) ItemWindow_Hide(*g_ItemForm2);
  if (!shown) Close();
}

void Tok_ask_up_Form::Confirm() {
  if (g_MsgSender) g_MsgSender->SendItemAction(1, BagPosition, BagPosition, Record);
  Close();
}

void Tok_ask_up_Form::Close() {
  if (g_ManOwn) g_ManOwn->RefreshEquipment();
  ItemWindow_Hide(*this);
}

void Tok_ask_up_Form::Draw() {
  Ui_DrawPicRect(BackPic, Left, Top, Twb_Rect{0, 0, 220, 190}, true, 31);
  // The window's back colour fills the inside above the buttons (a 7-pixel rim left round it), so
  // the question's lines, four at most, stand on one sheet with a margin of their own.
  Ui_FillRect(Twb_Rect{Left + 7, Top + 7, Left + 213, Top + 124}, BackColor);
  Ui_TextArgs args;
  args.x = Left + 20;
  args.y = Top + 40;
  args.lineStep = 23;
  args.maxWidth = 180;
  args.textColor = 31;
  args.backColor = BackColor;
  Ui_TextOut(0, args, Question);
}

void Tok_ask_up_Form::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  ItemWindow_Drag(*this, handler);
  Draw();
  ItemWindow_Hit(*this, handler);
  UpdateChildren(handler);
}

}  // namespace qel
