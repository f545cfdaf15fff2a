/*
 * Runs the window where the player sets up the automatic work, and the log window of that work.
 * The settings window edits its own copy of the saved bytes: LoadSettings fills it on
 * construction, Click changes it, Draw shows it and Confirm writes it all back. The reconnection
 * box stays outside that copy and is read live. ItemAt and Draw hold the same coordinates
 * separately, so a control that is moved must be moved in both. Each window has a function-level
 * static owner and a global pointer, which its destructor clears.
 */
#include "options/set_work_form.h"

#include <algorithm>
#include <memory>

#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"
#include "options/auto_reconnect.h"
#include "options/set_auto_pwd_form.h"
#include "ui/button.h"
#include "ui/ensign_palette.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/owned_form.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

// 工作區小屋休息, 存材料, 買工具, 賣工具, 自動續約, 自動連線
constexpr const char* kRestLabel = "\xA4u\xA7@\xB0\xCF\xA4p\xAB\xCE\xA5\xF0\xAE\xA7";
// The texts are Big5 bytes written as hex escapes. An escape swallows every hex digit after it, so
// a literal must be split before such a letter, as kReconnectQuestion is before its "b".
constexpr const char* kStoreLabel = "\xA6s\xA7\xF7\xAE\xC6";
constexpr const char* kBuyLabel = "\xB6R\xA4u\xA8\xE3";
constexpr const char* kSellLabel = "\xBD\xE6\xA4u\xA8\xE3";
constexpr const char* kRenewLabel = "\xA6\xDB\xB0\xCA\xC4\xF2\xAC\xF9";
constexpr const char* kReconnectLabel = "\xA6\xDB\xB0\xCA\xB3s\xBDu";
constexpr const char* kBankTag = "\xBF\xFA\xB2\xF8";    // 錢莊
constexpr const char* kMarketTag = "\xA5\xAB\xB6\xB0";  // 市集
// (無勾選為賣出)
constexpr const char* kUncheckedSells = "(\xB5L\xA4\xC4\xBF\xEF\xAC\xB0\xBD\xE6\xA5X)";
// 此選項將會把您的帳號及密碼暫存於電腦內,請您注意電腦的安全性並確定選擇!!
constexpr const char* kReconnectQuestion =
    "\xA6\xB9\xBF\xEF\xB6\xB5\xB1N\xB7|\xA7\xE2\xB1z\xAA\xBA\xB1"
    "b\xB8\xB9\xA4\xCE\xB1K\xBDX\xBC\xC8\xA6s\xA9\xF3"
    "\xB9q\xB8\xA3\xA4\xBA,\xBD\xD0\xB1z\xAA`"
    "\xB7N\xB9q\xB8\xA3\xAA\xBA\xA6w\xA5\xFE\xA9\xCA\xA8\xC3\xBDT\xA9w\xBF\xEF"
    "\xBE\xDC!!";
constexpr const char* kSetWorkSaved = "\xB3]\xA9w\xA7\xB9\xA6\xA8";  // 設定完成

std::unique_ptr<TJ_SetWorkForm>& SettingsOwner() {
  static std::unique_ptr<TJ_SetWorkForm> owner;
  return owner;
}
std::unique_ptr<TJ_InfoListForm>& LogOwner() {
  static std::unique_ptr<TJ_InfoListForm> owner;
  return owner;
}

void Text(int x, int y, std::uint16_t colour, const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = 16;
  a.maxWidth = 224;
  a.textColor = colour;
  a.style = 2;
  Ui_TextOut(0, a, text);
}

// Left and top edges count as inside, right and bottom do not: a box from 20 to 36 takes 20..35.
bool Inside(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

// The item under a press point (relative to the window), 1..22, or 0.
int ItemAt(int x, int y) {
  // Four option boxes, 20 apart: i = 3 covers x 20..35 and y 60..75.
  for (int i = 1; i <= 4; ++i)
    if (Inside(x, y, 20, 20 + 20 * (i - 1), 36, 36 + 20 * (i - 1))) return i;
  for (int j = 1; j <= 3; ++j)
    if (Inside(x, y, 65 + 50 * (j - 1), 105, 97 + 50 * (j - 1), 126)) return 4 + j;
  // The second line of work names begins at y 125, which the first line still covers; the loop
  // above runs first, so a press at y 125 picks from the first line.
  for (int j = 1; j <= 3; ++j)
    if (Inside(x, y, 65 + 50 * (j - 1), 125, 97 + 50 * (j - 1), 146)) return 7 + j;
  for (int l = 1; l <= 5; ++l)
    if (Inside(x, y, 20, 140 + 25 * l, 36, 156 + 25 * l)) return 10 + l;
  // The right column carries on the numbering of the left: 11..15 are materials 1..5 and 16..20
  // are materials 6..10.
  for (int l = 1; l <= 5; ++l)
    if (Inside(x, y, 120, 140 + 25 * l, 136, 156 + 25 * l)) return 15 + l;
  if (Inside(x, y, 120, 60, 136, 76)) return 21;
  if (Inside(x, y, 120, 80, 136, 96)) return 22;
  return 0;
}

// The dragged window follows the mouse and stays within reach.
void Drag(Tk_MobileForm& form, const Twb_MenuHandler& handler, int maxLeft, int maxTop) {
  if (!form.Dragging) return;
  form.FollowMouse(handler);
  // At least 20 pixels stay reachable at the left edge: a window 220 wide may go to -200 but no
  // further. The top is not allowed above 0.
  form.Left = std::min(std::max(form.Left, 20 - form.Width), maxLeft);
  form.Top = std::min(std::max(form.Top, 0), maxTop);
}

}  // namespace

TJ_SetWorkForm::TJ_SetWorkForm() {
  SetBorder(0);
  Left = 290;
  Top = 150;
  SetWidth(220);
  SetHeight(300);
  PicId = Ui_FindPicId("gmForm");
  checkPic_ = Ui_FindPicId("Check1");
  ConfirmButton = new Twb_Button(this);
  ConfirmButton->SetBounds(194, 10, 16, 16);
  ConfirmButton->PicId = Ui_FindPicId("tsb3");
  ConfirmButton->OnClick = [this] { Confirm(); };
  LoadSettings();
}

TJ_SetWorkForm::~TJ_SetWorkForm() {
  // Only the window the global points to clears it, so the end of a replaced window leaves its
  // successor's pointer alone.
  if (g_SetWorkForm == this) g_SetWorkForm = nullptr;
}

// The flags lie row after row behind the seven option bytes: row 2, material 3 is byte 7 + 10 + 2
// = 19, and row 6, material 10 is byte 66, the last one. A place outside the table reads as sell.
std::uint8_t TJ_SetWorkForm::MaterialFlag(int row, int material) const {
  if (row < 1 || row > 6 || material < 1 || material > 10) return 1;
  return Settings[kMaterialFlags + static_cast<std::size_t>((row - 1) * 10 + material - 1)];
}

void TJ_SetWorkForm::SetMaterialFlag(int row, int material, std::uint8_t v) {
  if (row < 1 || row > 6 || material < 1 || material > 10) return;
  Settings[kMaterialFlags + static_cast<std::size_t>((row - 1) * 10 + material - 1)] = v;
}

// A nonzero marker byte means the character has saved settings, which are copied in; otherwise the
// defaults are every option on and, from the fill with 0, every material stored. The work kind
// shown starts at 1 in both cases, whatever was saved.
void TJ_SetWorkForm::LoadSettings() {
  Settings.fill(0);
  if (g_GameSets && g_GameSets->Byte(kSettingsOffset + static_cast<std::size_t>(kSettingsValid)) != 0) {
    for (std::size_t i = 0; i < kSettingsBytes; ++i) Settings[i] = g_GameSets->Byte(kSettingsOffset + i);
    Settings[kSelectedKind] = 1;
    const bool anyOption = Settings[kRestAtHut] || Settings[kStoreMaterials] || Settings[kBuyTools] ||
                           Settings[kSellTools] || Settings[kAutoRenew];
    // A saved block with all five options off is taken as not set up: the options go on and the
    // materials go back to store. This changes the window's copy only, until Confirm.
    if (!anyOption) {
      for (std::size_t i = kRestAtHut; i <= kAutoRenew; ++i) Settings[i] = 1;
      for (std::size_t i = kMaterialFlags; i < kSettingsBytes; ++i) Settings[i] = 0;
    }
    return;
  }
  for (std::size_t i = kRestAtHut; i <= kAutoRenew; ++i) Settings[i] = 1;
  Settings[kSelectedKind] = 1;
  // The window's copy is valid too: Confirm writes all of it back, and a copy marked invalid would
  // make the next login discard the choices confirmed now.
  Settings[kSettingsValid] = 1;
  // Only the marker goes into the character's settings here. If the player never confirms, a later
  // load finds the marker set, and where the options are still zero the branch above gives the
  // same defaults.
  if (g_GameSets) g_GameSets->SetByte(kSettingsOffset + static_cast<std::size_t>(kSettingsValid), 1);
}

void TJ_SetWorkForm::DoLeftButtonDown(int shift, int x, int y) {
  Tk_MobileForm::DoLeftButtonDown(shift, x, y);
  // Click works with window coordinates: with the window at 290, 150, a press at 315, 175 becomes
  // 25, 25, which is item 1.
  Click(x - Left, y - Top);
}

// Changes take effect in Settings at once, and so for readers of Option and MaterialFlag, but they
// reach the character's settings only through Confirm.
void TJ_SetWorkForm::Click(int x, int y) {
  const int item = ItemAt(x, y);
  if (item >= 1 && item <= 4) {
    // Items 1..4 rely on the option bytes kRestAtHut..kSellTools being consecutive and in the
    // order of the boxes.
    std::uint8_t& option = Settings[kRestAtHut + static_cast<std::size_t>(item - 1)];
    option = option ? 0 : 1;
    // With storing off, every material of all six rows becomes sell. Turning storing on again does
    // not bring the earlier choices back; the materials must be checked anew.
    if (Settings[kStoreMaterials] == 0)
      for (std::size_t i = kMaterialFlags; i < kSettingsBytes; ++i) Settings[i] = 1;
  } else if (item >= 5 && item <= 10) {
    Settings[kSelectedKind] = static_cast<std::uint8_t>(item - 4);
  } else if (item >= 11 && item <= 20) {
    // Material boxes are locked while storing is off, which keeps all flags at sell.
    if (!Settings[kStoreMaterials]) return;
    // The remainder gives the material number: 17 becomes 7, while 20 leaves 0 and has to become
    // 10.
    const int material = item % 10 == 0 ? 10 : item % 10;
    const int row = Settings[kSelectedKind];
    SetMaterialFlag(row, material, MaterialFlag(row, material) == 0 ? 1 : 0);
  } else if (item == 21) {
    Settings[kAutoRenew] = Settings[kAutoRenew] ? 0 : 1;
  } else if (item == 22) {
    // Turning reconnection off needs no question, and the stored password is emptied with it.
    if (Reconnect_Armed()) {
      Reconnect_SetArmed(false);
      Reconnect_SetPassword({});
      return;
    }
    // The press that opens the question must not leave this window following the mouse.
    Dragging = 0;
    if (g_OKCancelForm) {
      g_OKCancelForm->Ask(0, kReconnectQuestion, [this](bool yes, int) { ReconnectAnswer(yes); });
    }
  }
}

// A yes does not arm reconnection itself; it only opens the password window, so the box stays
// unchecked until Reconnect_Armed reports true.
void TJ_SetWorkForm::ReconnectAnswer(bool yes) {
  if (!yes) {
    Reconnect_SetArmed(false);
    return;
  }
  if (Tk_SetAutoPWDForm* form = g_SetAutoPWDForm ? g_SetAutoPWDForm : Tk_SetAutoPWDForm::CreateGlobal())
    form->Open();
}

void TJ_SetWorkForm::Confirm() {
  // All the bytes go back, including the marker, so the next LoadSettings accepts them.
  if (g_GameSets)
    for (std::size_t i = 0; i < kSettingsBytes; ++i) g_GameSets->SetByte(kSettingsOffset + i, Settings[i]);
  SetVisible(false);
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kSetWorkSaved, 5000, true);
}

void TJ_SetWorkForm::Draw() {
  Ui_DrawPic(PicId, Left, Top, true, 31);
  // The check picture holds two 16 by 16 images side by side, unchecked at the left and checked at
  // the right.
  const auto box = [this](int x, int y, bool checked) {
    Ui_DrawPicRect(checkPic_, Left + x, Top + y, Twb_Rect{checked ? 16 : 0, 0, checked ? 32 : 16, 16}, true,
                   31);
  };
  box(20, 20, Settings[kRestAtHut]);
  box(20, 40, Settings[kStoreMaterials]);
  box(20, 60, Settings[kBuyTools]);
  box(20, 80, Settings[kSellTools]);
  box(120, 60, Settings[kAutoRenew]);
  box(120, 80, Reconnect_Armed());
  const int row = Settings[kSelectedKind];
  for (int k = 1; k <= 5; ++k) {
    // A checked box means the material is stored, so the flag is compared the other way round: 0
    // draws the check and 1 leaves it empty.
    box(20, 140 + 25 * k, MaterialFlag(row, k) != 1);
    box(120, 140 + 25 * k, MaterialFlag(row, k + 5) != 1);
  }
  const std::uint16_t label = Ensign_PaletteColor(49);
  Text(Left + 38, Top + 20, label, kRestLabel);
  Text(Left + 38, Top + 40, label, kStoreLabel);
  Text(Left + 38, Top + 60, label, kBuyLabel);
  Text(Left + 38, Top + 80, label, kSellLabel);
  Text(Left + 138, Top + 60, label, kRenewLabel);
  Text(Left + 138, Top + 80, label, kReconnectLabel);
  // The boxed tag: where the checked materials go. A hint box is placed around a point 10 right of
  // and 10 above its anchor, so the tag stands left of the first row of work names.
  Ui_DrawHintBox(Left + 30, Top + 125, Settings[kStoreMaterials] ? kBankTag : kMarketTag, true, 0xFFFA, 0x6E7E,
                 0x01AE);
  for (int r = 1; r <= 6; ++r) {
    // Six names in two lines of three: r = 5 gives x = 115 and y = 125, the place where ItemAt
    // returns 9 and Click selects kind 5.
    const int x = 65 + 50 * ((r - 1) % 3);
    const int y = r <= 3 ? 105 : 125;
    Text(Left + x, Top + y, Ensign_PaletteColor(r == row ? 16 : 6),
         std::string(GatherJobNames[static_cast<std::size_t>(r - 1)]));
  }
  Text(Left + 86, Top + 40, Ensign_PaletteColor(15), kUncheckedSells);
  Text(Left + 20, Top + 145, Ensign_PaletteColor(15), kUncheckedSells);
  if (row >= 1 && row <= 6) {
    const auto name = [row](int k) {
      // Ten names follow each other for each work kind: row 3, k = 7 reads entry 26.
      return std::string(ProduceNames[static_cast<std::size_t>(10 * (row - 1) + k - 1)]);
    };
    for (int k = 1; k <= 5; ++k) {
      Text(Left + 38, Top + 140 + 25 * k, Ensign_PaletteColor(8), name(k));
      Text(Left + 138, Top + 140 + 25 * k, Ensign_PaletteColor(8), name(k + 5));
    }
  }
}

void TJ_SetWorkForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // The drag comes before Draw so that the picture is drawn at this frame's position.
  Drag(*this, handler, 780, 580);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  Tk_MobileForm::Update(handler);
}

TJ_InfoListForm::TJ_InfoListForm() {
  SetBorder(0);
  Left = 272;
  Top = 153;
  SetWidth(256);
  SetHeight(294);
  PicId = Ui_FindPicId("Tbk");
  Memo = new Ti_Memo(this);
  Memo->SetBounds(10, 15, 240, 272);
  Memo->SetTextColor(Ensign_PaletteColor(49));
  Memo->SetEnabled(true);
  Memo->ReadOnly = 1;
  CloseButton = new Twb_Button(this);
  CloseButton->SetBounds(234, 5, 16, 16);
  CloseButton->PicId = Ui_FindPicId("tsb3");
  CloseButton->OnClick = [this] { CloseClick(); };
}

TJ_InfoListForm::~TJ_InfoListForm() {
  if (g_InfoListForm == this) g_InfoListForm = nullptr;
}

void TJ_InfoListForm::CreateGlobal() {
  // The old log must go first, so that its owner is empty and the global null when the new one is
  // made.
  InfoList_Free();
  OwnedForm_CreateManaged(LogOwner(), g_InfoListForm);
}

void TJ_InfoListForm::AddLine(const std::string& text) {
  Memo->AddLine(text);
  // The line is already in the memo when a hidden log appears; a log that is open is not shown
  // again.
  if (!Visible) SetVisible(true);
}

// The window object stays alive, so the next AddLine brings it back with that line alone.
void TJ_InfoListForm::CloseClick() {
  Memo->Clear(false);
  SetVisible(false);
}

void TJ_InfoListForm::Draw() {
  Ui_DrawPic(PicId, Left, Top, true, 31);
}

void TJ_InfoListForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // For this 256 by 294 window the limits work out as left -236..1044 and top 0..286.
  Drag(*this, handler, 1300 - Width, 580 - Height);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  Tk_MobileForm::Update(handler);
}

void SetWork_CreateForm() {
  // Registration and hiding depend on a window having been returned; a null result leaves the
  // window manager untouched.
  if (TJ_SetWorkForm* made = OwnedForm_Create(SettingsOwner(), g_SetWorkForm)) {
    if (g_MenuHandler) g_MenuHandler->AddForm(made);
    made->SetVisible(false);
  }
}

void SetWork_FreeForm() {
  OwnedForm_FreeManaged(SettingsOwner(), g_SetWorkForm);
}

void InfoList_Free() {
  OwnedForm_FreeManaged(LogOwner(), g_InfoListForm);
}

}  // namespace qel
