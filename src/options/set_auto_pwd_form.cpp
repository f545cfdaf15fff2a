/*
 * Takes a password typed twice and, when both entries agree, hands it to the reconnect code and
 * arms automatic reconnection. Open clears and focuses the boxes, then OkClick or CancelClick
 * decides the armed state and ends in Close; a mismatch keeps the window up for another try. The
 * single instance belongs to PwdOwner and is reached through g_SetAutoPWDForm. Closing hides it
 * without destroying it, so the boxes are emptied on each opening and closing.
 */
#include "options/set_auto_pwd_form.h"

#include <memory>
#include <string>

#include "common/big5_text.h"
#include "common/secret.h"
#include "options/auto_reconnect.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

// 請輸入密碼並確認
constexpr const char* kSetAutoPwdTitle = "\xBD\xD0\xBF\xE9\xA4J\xB1K\xBDX\xA8\xC3\xBDT\xBB{";
// 輸入密碼
constexpr const char* kFirstLabel = "\xBF\xE9\xA4J\xB1K\xBDX";
// 確認密碼
constexpr const char* kSecondLabel = "\xBDT\xBB{\xB1K\xBDX";
// 輸入密碼與確認密碼不同
constexpr const char* kDifferent = "\xBF\xE9\xA4J\xB1K\xBDX\xBBP\xBDT\xBB{\xB1K\xBDX\xA4\xA3\xA6P";
// 設定自動連線!!此選項並未紀錄於個人設定內,所以每次工作前請先檢查此選項之狀態;自動連線功能僅供一般維護
// 重新連線使用,若伺服器關機時間過長或遇資料更新維護,此功能將無作用;  若電腦記憶體空間不足亦會影響自動連線
// 資料保存導致連線不正常,請玩家注意!!
constexpr const char* kArmedNotice =
    "\xB3]\xA9w\xA6\xDB\xB0\xCA\xB3s\xBDu!!" "\xA6\xB9\xBF\xEF\xB6\xB5\xA8\xC3\xA5\xBC\xAC\xF6\xBF\xFD\xA9\xF3\xAD\xD3" "\xA4H\xB3]\xA9w\xA4\xBA,\xA9\xD2\xA5H\xA8" "C\xA6\xB8\xA4u\xA7@\xAB" "e\xBD\xD0\xA5\xFD\xC0\xCB\xAC" "d\xA6\xB9" "\xBF\xEF\xB6\xB5\xA4\xA7\xAA\xAC\xBA" "A;\xA6\xDB\xB0\xCA\xB3s\xBDu\xA5\x5C\xAF\xE0\xB6\xC8\xA8\xD1\xA4@\xAF\xEB" "\xBA\xFB\xC5@\xAD\xAB\xB7s\xB3s\xBDu\xA8\xCF\xA5\xCE,\xADY\xA6\xF8\xAA" "A\xBE\xB9\xC3\xF6\xBE\xF7\xAE\xC9\xB6" "\xA1\xB9L\xAA\xF8\xA9\xCE\xB9J\xB8\xEA\xAE\xC6\xA7\xF3\xB7s\xBA\xFB\xC5@," "\xA6\xB9\xA5\x5C\xAF\xE0\xB1N\xB5L" "\xA7@\xA5\xCE;  " "\xADY\xB9q\xB8\xA3\xB0O\xBE\xD0\xC5\xE9\xAA\xC5\xB6\xA1\xA4\xA3\xA8\xAC\xA5\xE7\xB7|\xBCv\xC5T" "\xA6\xDB\xB0\xCA\xB3s\xBDu\xB8\xEA\xAE\xC6\xABO\xA6s\xBE\xC9\xADP\xB3s\xBDu\xA4\xA3\xA5\xBF\xB1`," "\xBD\xD0\xAA" "\xB1\xAE" "a\xAA`\xB7N!!";
constexpr std::size_t kPasswordMax = 16;

// A function-local static is built on the first call, so it does not depend on the order in which
// other globals are initialised.
std::unique_ptr<Tk_SetAutoPWDForm>& PwdOwner() {
  static std::unique_ptr<Tk_SetAutoPWDForm> owner;
  return owner;
}

void SetAutoPwdText(int x, int y, int lineStep, std::uint16_t colour, int style, const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = lineStep;
  // Ten pixels are allowed per byte of text: the 8 bytes of kFirstLabel give a width of 80.
  a.maxWidth = 10 * static_cast<int>(text.size());
  a.textColor = colour;
  a.style = style;
  Ui_TextOut(0, a, text);
}

}  // namespace

Tk_SetAutoPWDForm::Tk_SetAutoPWDForm() {
  SetWindowSlot(11);
  SetBorder(0);
  Left = 290;
  Top = 175;
  SetWidth(220);
  SetHeight(190);
  PicId = Ui_FindPicId("smallform2");
  framePic_ = Ui_FindPicId("Editorh");
  OkButton = new Twb_Button(this);
  // Counts from the right and bottom edges, so the size must be set first: 220 - 158 = 62 and 190
  // - 37 = 153.
  OkButton->SetBounds(Width - 158, Height - 37, 38, 22);
  OkButton->PicId = Ui_FindPicId("btn_yes1");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = new Twb_Button(this);
  CancelButton->SetBounds(Width - 95, Height - 37, 38, 22);
  CancelButton->PicId = Ui_FindPicId("btn_no1");
  CancelButton->OnClick = [this] { CancelClick(); };
  const int boxPic = Ui_FindPicId("cb3");
  for (int i = 0; i < 2; ++i) {
    auto* box = new Twb_PasswdEditor(this);
    box->SetBounds(103, 90 + 31 * i, 120, 22);
    box->SetMaxLength(10);
    box->PicId = boxPic;
    Boxes[static_cast<std::size_t>(i)] = box;
  }
  // Enter and Tab share a handler and only move the focus between the two boxes; submitting takes
  // a click on OkButton.
  Boxes[0]->OnEnter = Boxes[0]->OnTab = [this] { FocusConfirm(); };
  Boxes[1]->OnEnter = Boxes[1]->OnTab = [this] { FocusPassword(); };
}

Tk_SetAutoPWDForm::~Tk_SetAutoPWDForm() {
  // Cleared only while it still names this window, so a late destruction cannot blank a pointer to
  // another one.
  if (g_SetAutoPWDForm == this) g_SetAutoPWDForm = nullptr;
}

Tk_SetAutoPWDForm* Tk_SetAutoPWDForm::CreateGlobal() {
  OwnedForm_CreateManaged(PwdOwner(), g_SetAutoPWDForm);
  return g_SetAutoPWDForm;
}

void Tk_SetAutoPWDForm::Open() {
  ResetInput();
  if (g_MenuHandler) g_MenuHandler->SetFocus(Boxes[0], true);
  if (!Visible) SetVisible(true);
}

void Tk_SetAutoPWDForm::ResetInput() {
  for (Twb_PasswdEditor* box : Boxes) box->SetText({});
}

void Tk_SetAutoPWDForm::OkClick() {
  std::string first = Big5_UpperAscii(Boxes[0]->GetText());
  std::string second = Big5_UpperAscii(Boxes[1]->GetText());
  // A mismatch leaves the stored password and the armed state as they were.
  if (first != second) {
    ResetInput();
    PromptLine_Show(kDifferent, 0);
  } else {
    // Kept as typed: the two boxes are compared case-blind above, and the automatic login
    // upper-cases the password as the login window does, so the letters' case changes nothing.
    std::string typed = Big5_Cut(Boxes[0]->GetText(), kPasswordMax);
    Reconnect_SetPassword(typed);
    // The local copy is wiped after Reconnect_SetPassword has received it; the reverse order would
    // hand over a wiped string.
    Secret_Wipe(typed);
    // Armed after the password is set, so the flag does not go up while an earlier password is
    // still the one held.
    Reconnect_SetArmed(true);
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kArmedNotice, 20000, true);
    Close();
  }
  // Both branches reach these lines, so the upper-cased copies are wiped after a mismatch too.
  Secret_Wipe(first);
  Secret_Wipe(second);
}

void Tk_SetAutoPWDForm::CancelClick() {
  // This also takes back an arming from an earlier OK, not just the entry being typed.
  Reconnect_SetArmed(false);
  Close();
}

void Tk_SetAutoPWDForm::Close() {
  // The boxes keep no password once the window goes.
  ResetInput();
  // With a menu handler the modal state is released first and the hiding is queued; without one
  // there is no queue, so the window hides itself directly.
  if (g_MenuHandler) {
    g_MenuHandler->SetModal(false, this);
    g_MenuHandler->QueueHide(this);
  } else {
    SetVisible(false);
  }
}

void Tk_SetAutoPWDForm::FocusConfirm() {
  if (g_MenuHandler) g_MenuHandler->SetFocus(Boxes[1], true);
}

void Tk_SetAutoPWDForm::FocusPassword() {
  if (g_MenuHandler) g_MenuHandler->SetFocus(Boxes[0], true);
}

void Tk_SetAutoPWDForm::Draw() {
  Ui_DrawPic(PicId, Left, Top, true, 31);
  // Frames take their position from the boxes, so moving a box moves its frame. The captions below
  // use fixed offsets and have to be adjusted by hand.
  for (const Twb_PasswdEditor* box : Boxes) Ui_DrawPic(framePic_, Left + box->Left, Top + box->Top, true, 31);
  SetAutoPwdText(Left + 60, Top + 29, 14, 0xFC00, 1, kSetAutoPwdTitle);
  SetAutoPwdText(Left + 28, Top + 93, 12, 0x0841, 0, kFirstLabel);
  SetAutoPwdText(Left + 29, Top + 125, 12, 0x0841, 0, kSecondLabel);
}

void Tk_SetAutoPWDForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  Twb_Form::Update(handler);
}

void SetAutoPWD_Free() {
  // The boxes are gone after the free, so they have to be emptied before it. The test covers a run
  // in which the window was never made.
  if (g_SetAutoPWDForm) g_SetAutoPWDForm->ResetInput();
  OwnedForm_FreeManaged(PwdOwner(), g_SetAutoPWDForm);
}

}  // namespace qel
