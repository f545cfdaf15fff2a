/*
 * Runs the shared prompt window, which asks for a confirmation, a name, a number or a secret word
 * depending on its mode. Open resets the fields, applies one of four layouts, and lets
 * ApplyModeStep adjust controls and bind the OK and Cancel handlers for that mode. From then on
 * Update draws the window each frame and enforces which fields are visible. The handlers stay
 * bound until they are replaced, and Cancel puts the defaults back, so a new mode has to fit into
 * the layout lists, ApplyModeStep and, if it has fields, Update.
 */
#include "gameui/modal_menu_form.h"

#include <iterator>

#include "charset/cv_code.h"
#include "common/secret.h"
#include "gamebase/text_tables.h"
#include "gameui/modal_menu_texts.h"
#include "panels/running_form.h"
#include "trade/point_shop_form.h"
#include "trade/shop_carts.h"
#include "ui/anim_button.h"
#include "ui/editor.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace mt = modal_texts;

// One of the four layouts; positions relative to the prompt's top-left corner.
struct Ti_ModalMenuForm::Layout {
  int width;
  int height;
  const char* background;
  // False leaves the caption label where the previous layout put it.
  bool movesCaption;
  Twb_Rect caption;  // left, top, width, height
  Twb_Rect message;
  const char* okPicture;
  const char* cancelPicture;
  Twb_Rect ok;
  Twb_Rect cancel;
  bool hasMemo;
  bool movesSecretWord;
};

namespace {

using L = Ti_ModalMenuForm;

constexpr int kScreenCentreX = 400;
constexpr int kScreenCentreY = 300;
constexpr std::uint16_t kTextColour = 2113;
constexpr std::uint16_t kRed = 0xF800;
constexpr std::uint16_t kBlue = 31;
constexpr int kLineStep = 20;

bool InList(int mode, std::initializer_list<int> modes) {
  for (int m : modes)
    if (m == mode) return true;
  return false;
}

bool IsSmallLayout(int mode) {
  return InList(mode, {1, 5, 6, 8, 9, 10, 11, 14, 15, 16, 20, 21, 22, 25, 26, 27, 28, 32, 34});
}
// Modes that get the edit field picture behind the input line. Its place, 42,100, fits the field
// bounds 43,102 that Open sets, which modes 21 and 22 give to the secret word field instead.
bool IsFramedInput(int mode) { return InList(mode, {5, 6, 9, 10, 14, 15, 20, 21, 22}); }

// The glyph-size-0 text every line of the prompt is drawn with.
void DrawText(int x, int y, const std::string& text, std::uint16_t colour, int wrapWidth) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = kLineStep;
  a.maxWidth = wrapWidth;
  a.backColor = 0;
  a.textColor = colour;
  Ui_TextOut(0, a, text);
}

// Without a menu handler the control's own flag is the only source for the focus.
bool HasFocus(const Twb_GrBasic* control) {
  return g_MenuHandler ? g_MenuHandler->FocusedControl == control : control->Focused;
}

// The number word of a cart's line count; a count outside the word list has no word.
std::string NumberWord(int count) {
  if (count < 0 || count >= static_cast<int>(NumeralNamesZero.size())) return {};
  return std::string(NumeralNamesZero[static_cast<std::size_t>(count)]);
}

const L::Layout& SmallLayout() {
  static const L::Layout layout{220, 190, "smallform2", true, {30, 26, 160, 20}, {46, 55, 144, 16},
                                "btn_yes1", "btn_no1", {58, 150, 38, 22}, {124, 150, 38, 22}, false, true};
  return layout;
}
const L::Layout& MemoLayout() {
  static const L::Layout layout{300, 210, "chnl047", true, {70, 15, 160, 20}, {86, 55, 128, 16},
                                "btn_yes1", "btn_no1", {89, 168, 38, 22}, {173, 168, 38, 22}, true, true};
  return layout;
}
const L::Layout& StripLayout() {
  static const L::Layout layout{302, 32, "strip", false, {}, {6, 10, 240, 16},
                                "btn_yes5", "btn_no5", {245, 6, 25, 20}, {270, 6, 25, 20}, false, true};
  return layout;
}
const L::Layout& CartLayout() {
  static const L::Layout layout{182, 289, "form182_289", true, {11, 30, 160, 20}, {11, 70, 160, 16},
                                "btn_yes1", "btn_no1", {40, 249, 38, 22}, {105, 249, 38, 22}, false, false};
  return layout;
}

// A mode in none of the lists yields null, and Open then keeps the size, background and button
// places of the request before it.
const L::Layout* LayoutOf(int mode) {
  if (IsSmallLayout(mode)) return &SmallLayout();
  if (InList(mode, {3, 7, 24})) return &MemoLayout();
  if (mode == 4) return &StripLayout();
  if (InList(mode, {30, 35})) return &CartLayout();
  return nullptr;
}

// The rectangle's right and bottom carry width and height here, as in the layout tables, not
// edges.
void PlaceButton(Ti_AnimButton& button, const char* picture, const Twb_Rect& r) {
  button.PicId = Ui_FindPicId(picture);
  button.SetBounds(r.left, r.top, r.right, r.bottom);
}

}  // namespace

Ti_ModalMenuForm::Ti_ModalMenuForm() {
  Enabled = true;
  Width = 300;
  Height = 210;
  Left = kScreenCentreX - Width / 2;
  Top = kScreenCentreY - Height / 2;
  backgroundPic_ = Ui_FindPicId("SmallForm300x210");
  editFieldPic_ = Ui_FindPicId("EditField");
  const int caretPic = Ui_FindPicId("cb3");

  CaptionLabel = new Twb_FixedLabel(this);
  CaptionLabel->SetTextColor(kTextColour);
  CaptionLabel->SetBackColor(0);
  CaptionLabel->SetAlignment(1);
  MessageLabel = new Twb_FixedLabel(this);
  MessageLabel->SetTextColor(kTextColour);
  MessageLabel->SetBackColor(0);
  MessageLabel->SetAlignment(1);

  Memo = new Ti_Memo(this);
  Memo->BackColor = 0;
  Memo->TextColor = kTextColour;
  Memo->ReadOnly = 1;

  InputField = new Twb_Editor(this);
  InputField->CaretPicId = caretPic;
  InputField->SetFontSize(0);
  InputField->BackColor = 0;
  InputField->TextColor = 0xFFFF;
  InputField->SetMaxLength(16);
  InputField->OnEnter = [this] { EnterPressed(); };

  SecretWordField = new Twb_PasswdEditor(this);
  SecretWordField->CaretPicId = caretPic;
  SecretWordField->BackColor = 0;
  SecretWordField->TextColor = 0xFFFF;
  SecretWordField->SetBounds(122, 72, 160, 20);
  SecretWordField->SetMaxLength(10);
  SecretWordField->OnEnter = [this] { EnterPressed(); };

  SecretWordAgainField = new Twb_PasswdEditor(this);
  SecretWordAgainField->CaretPicId = caretPic;
  SecretWordAgainField->BackColor = 0;
  SecretWordAgainField->TextColor = 0xFFFF;
  SecretWordAgainField->SetBounds(122, 102, 160, 20);
  // Unlike the other two fields this one gets no OnEnter here: Enter leads from the name to the
  // secret word to its repetition, and the chain ends there.
  SecretWordAgainField->SetMaxLength(10);

  OkButton = new Ti_AnimButton(this);
  OkButton->SetMode(kCloseMode);
  OkButton->PicId = Ui_FindPicId("btn_yes1");
  OkButton->SetBounds(89, 168, 38, 22);
  CancelButton = new Ti_AnimButton(this);
  CancelButton->SetMode(kCloseMode);
  CancelButton->PicId = Ui_FindPicId("btn_no1");
  CancelButton->SetBounds(173, 168, 38, 22);
  // The same pair of handlers that Cancel restores; modes that bind nothing of their own rely on
  // them.
  BindOk([this](int tag) { DefaultOk(tag); });
  BindCancel([this](int tag) { Cancel(tag); });
  // Hidden until the first request.
  SetVisible(false);
}

void Ti_ModalMenuForm::BindOk(Handler handler) { OkButton->OnPress = std::move(handler); }
void Ti_ModalMenuForm::BindCancel(Handler handler) { CancelButton->OnPress = std::move(handler); }

// ---- Open ----

void Ti_ModalMenuForm::ApplyLayout(const Layout& layout) {
  Width = layout.width;
  Height = layout.height;
  backgroundPic_ = Ui_FindPicId(layout.background);
  if (layout.movesCaption) {
    CaptionLabel->SetBounds(layout.caption.left, layout.caption.top, layout.caption.right, layout.caption.bottom);
    // The caption line was set before its box was placed; centre it in the box it now has.
    CaptionLabel->SetAlignment(1);
  }
  MessageLabel->SetBounds(layout.message.left, layout.message.top, layout.message.right, layout.message.bottom);
  PlaceButton(*OkButton, layout.okPicture, layout.ok);
  PlaceButton(*CancelButton, layout.cancelPicture, layout.cancel);
  // Centred in the new width, so Width must be set first: 300 wide puts the memo at 30 to 270.
  if (layout.hasMemo) Memo->SetBounds(Width / 2 - 120, 40, 240, 80);
  if (layout.movesSecretWord) SecretWordField->SetBounds(122, 72, 160, 20);
}

void Ti_ModalMenuForm::FocusInput() {
  if (g_MenuHandler) g_MenuHandler->SetFocus(InputField, false);
}

// The order matters: common defaults first, then the layout, then the mode's own step, which
// overrides bounds, limits, captions and visibility set before it. Focus and modal state come
// last, once the controls have their final form.
void Ti_ModalMenuForm::Open(const std::string& text, int mode, int value, const std::string& caption) {
  // Mode and value are kept as single bytes, so callers must stay within 0..255; a value of 256
  // would be stored as 0.
  Mode = static_cast<std::uint8_t>(mode);
  Value = static_cast<std::uint8_t>(value);
  // "Notice" becomes "<Notice>", while an empty caption stays empty instead of showing bare
  // brackets.
  CaptionLabel->SetCaption(caption.empty() ? std::string() : "<" + caption + ">");
  ClearSecretWords();
  // Modes 20, 21 and 22 shorten these limits to 8, so each request starts from the normal lengths
  // again.
  SecretWordField->SetMaxLength(10);
  InputField->SetMaxLength(16);
  editFieldPic_ = Ui_FindPicId("EditField");
  if (const Layout* layout = LayoutOf(mode)) ApplyLayout(*layout);
  // Centred after the layout has set the size: the 220 x 190 layout lands at 290, 205. Mode 4
  // moves itself afterwards.
  Left = kScreenCentreX - Width / 2;
  Top = kScreenCentreY - Height / 2;
  Memo->SetEnabled(false);
  InputField->SetBounds(43, 102, 136, 16);
  InputField->SetVisible(false);
  SecretWordField->SetVisible(false);
  SecretWordAgainField->SetVisible(false);
  MessageLabel->SetAlignment(1);
  MessageLabel->SetCaption(text);
  SetVisible(true);
  ApplyModeStep(mode, text);
  if (!g_MenuHandler) return;
  // Confirmations with nothing to type give the focus to the form itself, so keys do not go on to
  // a control focused earlier.
  if (InList(mode, {1, 3, 4, 30, 34, 35})) g_MenuHandler->SetFocus(this, true);
  // These requests hold the window manager in modal state; Cancel is what releases it here, so a
  // handler that ends such a request another way must release it too.
  if (mode == 14 || mode == 15 || (mode == 7 && value != 0)) g_MenuHandler->SetModal(true, this);
}

// Changes only what differs from the state Open has just set up. A mode without bindings here,
// such as 3, 4, 5, 14 or 15, runs with whatever handlers are bound at the time.
void Ti_ModalMenuForm::ApplyModeStep(int mode, const std::string& text) {
  switch (mode) {
    case 3:
      Memo->SetEnabled(true);
      Memo->SetText(text, 0);
      // The memo shows the text, so the label is emptied to avoid drawing it twice.
      MessageLabel->SetCaption({});
      break;
    case 4:
      Width = 302;
      Height = 32;
      Left = 0;
      // The strip sits directly on top of the running form, its own height of 32 above it. Without
      // that form it keeps the centred top, 300 - 16 = 284.
      if (g_RunningForm) Top = g_RunningForm->Top - 32;
      break;
    case 5:
    case 14:
    case 15:
      FocusInput();
      break;
    case 6:
      // The text passed to Open is replaced by a fixed question in this mode.
      MessageLabel->SetCaption(mt::kDonationAsk);
      BindOk([this](int tag) { OkDonation(tag); });
      FocusInput();
      break;
    case 7:
      // Lines the name up with the two secret word fields at 72 and 102, making three rows 30
      // apart that DrawMilitiaRows frames.
      InputField->SetBounds(122, 42, 136, 16);
      FocusInput();
      SecretWordField->SetVisible(true);
      SecretWordAgainField->SetVisible(true);
      MessageLabel->SetVisible(false);
      // With value 1 there is no way to cancel: OK stands alone in the middle, at (300 - 38) / 2 =
      // 131, and is switched to push mode until Cancel sets close mode again.
      if (Value == 1) {
        CancelButton->SetVisible(false);
        OkButton->SetLeft((Width - 38) / 2);
        BindOk([this](int tag) { OkRenameMilitia(tag); });
        OkButton->SetMode(kPushMode);
      }
      break;
    case 8:
      Memo->SetBounds(Width / 2 - 100, 50, 200, 64);
      Memo->SetEnabled(true);
      Memo->SetText(text, 0);
      MessageLabel->SetCaption({});
      break;
    case 9:
      BindOk([this](int tag) { OkExpelFromAlliance(tag); });
      BindCancel([this](int tag) { CancelExpelFromAlliance(tag); });
      FocusInput();
      break;
    case 10:
      BindOk([this](int tag) { OkChangeHead(tag); });
      BindCancel([this](int tag) { CancelChangeHead(tag); });
      FocusInput();
      break;
    case 11:
      BindOk([this](int tag) { OkHistoricBattle(tag); });
      BindCancel([this](int tag) { CancelHistoricBattle(tag); });
      FocusInput();
      // Update hides the field on each frame for mode 11 as well, but not for mode 16, which
      // depends on the same line in its own step.
      InputField->SetVisible(false);
      break;
    case 16:
      BindOk([this](int tag) { OkRecallMembers(tag); });
      BindCancel([this](int tag) { CloseRequest(tag); });
      FocusInput();
      InputField->SetVisible(false);
      break;
    case 20:
      MessageLabel->SetBounds(Width / 2 - 70, 48, 144, 16);
      InputField->SetMaxLength(8);
      BindOk([this](int tag) { OkCabinetPassword(tag); });
      BindCancel([this](int tag) { CloseRequest(tag); });
      FocusInput();
      break;
    case 21:
    case 22:
      MessageLabel->SetBounds(40, 65, 144, 16);
      SecretWordField->SetMaxLength(8);
      // The secret word takes the place of the plain input line, so the frame drawn for modes 5, 6
      // and the like fits it too. The next Open with a small, memo or strip layout moves it back.
      SecretWordField->SetBounds(43, 102, 136, 16);
      SecretWordField->SetVisible(true);
      InputField->SetVisible(false);
      BindOk([this](int tag) { OkCabinetPassword(tag); });
      BindCancel([this](int tag) { CloseRequest(tag); });
      break;
    case 24:
      BindOk([this](int tag) { OkWarMountPk(tag); });
      BindCancel([this](int tag) { CloseRequest(tag); });
      break;
    case 25:
      BindOk([this](int tag) { OkWarMountRestore(tag); });
      BindCancel([this](int tag) { CancelWarMountRestore(tag); });
      break;
    case 26:
      BindOk([this](int tag) { OkVirtualItemBuy(tag); });
      BindCancel([this](int tag) { CloseRequest(tag); });
      break;
    case 27:
      BindOk([this](int tag) { OkItemAdd(tag); });
      BindCancel([this](int tag) { CloseRequest(tag); });
      break;
    case 28:
      BindOk([this](int tag) { OkEventExchange(tag); });
      BindCancel([this](int tag) { CloseRequest(tag); });
      break;
    case 30:
    case 35:
      // Both carts share window and buttons; the mode decides which shop's order OK sends off and
      // which totals DrawCartTotals reads.
      if (mode == 30)
        BindOk([this](int tag) { OkPointShopBuy(tag); });
      else
        BindOk([this](int tag) { OkCoinShopBuy(tag); });
      BindCancel([this](int tag) { CloseRequest(tag); });
      OkButton->SetLeft(40);
      OkButton->SetTop(Height - 40);
      CancelButton->SetLeft(105);
      CancelButton->SetTop(Height - 40);
      break;
    case 32:
      BindOk([this](int tag) { OkItemExchange(tag); });
      BindCancel([this](int tag) { CloseRequest(tag); });
      break;
    case 34:
      BindOk([this](int tag) { OkFusionCharm(tag); });
      BindCancel([this](int tag) { CancelFusionCharm(tag); });
      break;
    default:
      break;
  }
}

// ---- Closing, fields ----

void Ti_ModalMenuForm::Cancel(int) {
  // The defaults return first, so that a later request whose mode binds nothing cannot run the
  // handler of the one given up.
  BindCancel([this](int tag) { Cancel(tag); });
  BindOk([this](int tag) { DefaultOk(tag); });
  OkButton->SetMode(kCloseMode);
  // The field may hold a secret word typed for the request given up: it is wiped, not just emptied.
  WipeInput();
  ClearSecretWords();
  PendingValue = 0;
  EnteredName.clear();
  // Releases the modal state Open may have set; harmless to repeat for requests that were not
  // modal.
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
}

// The typed text is gone after this, so whoever needs it must read it before OK's default runs.
void Ti_ModalMenuForm::DefaultOk(int) { InputField->Clear(); }

void Ti_ModalMenuForm::WipeInput() {
  // Both strings of the field are wiped before Clear, while they still hold the characters; once
  // emptied there would be nothing left to overwrite.
  Secret_Wipe(InputField->Text);
  Secret_Wipe(InputField->VisibleText);
  InputField->Clear();
}

void Ti_ModalMenuForm::ClearSecretWords() {
  SecretWordField->Clear();
  SecretWordAgainField->Clear();
}

const std::string& Ti_ModalMenuForm::GetInputText() const { return InputField->GetText(); }

void Ti_ModalMenuForm::SetInputText(const std::string& text) { InputField->SetText(text); }

// Builds a length byte followed by the word: "abc" becomes 3, 'a', 'b', 'c', and an empty word a
// single 0. The length is taken after the conversion, since that is the text sent along. The field
// limit of 10 or 8 keeps it well within one byte.
std::string Ti_ModalMenuForm::PackSecretWord() {
  if (Locale_IsSimplifiedChinese()) {
    SecretText converted{Big5_FromGB(SecretWordField->GetText())};
    // The converted word is written back into the field but not into the repetition, so
    // SecretWordsMatch has to be asked before packing, and a second call would convert the
    // converted text again.
    SecretWordField->SetText(converted.text);
  }
  const std::string& word = SecretWordField->GetText();
  std::string packed;
  packed.reserve(word.size() + 1);
  packed.push_back(static_cast<char>(static_cast<std::uint8_t>(word.size())));
  packed += word;
  return packed;
}

bool Ti_ModalMenuForm::IsSecretWordEmpty() const { return SecretWordField->GetText().empty(); }

// Two empty fields count as a match; IsSecretWordEmpty has to be asked separately.
bool Ti_ModalMenuForm::SecretWordsMatch() const {
  return SecretWordField->GetText() == SecretWordAgainField->GetText();
}

// Enter in the input line moves on to the secret word when one is asked for, and otherwise acts as
// a click on OK, running whichever handler and button mode are bound.
void Ti_ModalMenuForm::EnterPressed() {
  if (HasFocus(InputField)) {
    if (SecretWordField->Visible) {
      if (g_MenuHandler) g_MenuHandler->SetFocus(SecretWordField, false);
    } else {
      OkButton->DoLeftButtonDown(0, 0, 0);
    }
  } else if (HasFocus(SecretWordField)) {
    if (g_MenuHandler) g_MenuHandler->SetFocus(SecretWordAgainField, false);
  }
}

// ---- Frame ----

void Ti_ModalMenuForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) {
    // Emptied on each frame while hidden, so text does not carry over to the next request; a
    // handler must read the input before the form is hidden.
    InputField->Clear();
    return;
  }
  // The background is drawn before UpdateChildren so that the controls appear on top of it.
  Draw();
  // Repeated each frame, so a field shown by other code in between is hidden again; only mode 7
  // keeps the visibility its own step chose.
  if (InList(Mode, {1, 3, 4, 11, 21, 22})) InputField->SetVisible(false);
  if (Mode == 21 || Mode == 22) {
    SecretWordField->SetVisible(true);
    SecretWordAgainField->SetVisible(false);
  } else if (Mode != 7) {
    SecretWordField->SetVisible(false);
    SecretWordAgainField->SetVisible(false);
  }
  // The form claims the mouse before its children are updated, which lets a control under the
  // mouse take the claim over.
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY))
    handler.UnderMouse = this;
  UpdateChildren(handler);
}

void Ti_ModalMenuForm::Draw() {
  const int x = Left;
  const int y = Top;
  Ui_DrawPic(backgroundPic_, x, y, true, 31);
  if (IsFramedInput(Mode)) Ui_DrawPicRect(editFieldPic_, x + 42, y + 100, Twb_Rect{0, 0, 136, 20}, true, 31);
  if (Mode == 7) DrawMilitiaRows(x, y);
  if (Mode == 24) {
    const struct {
      const char* text;
      std::uint16_t colour;
    } lines[] = {{mt::kPk1, kTextColour}, {mt::kPk2, kTextColour}, {mt::kPk3, kTextColour},
                 {mt::kPk4, kRed},        {mt::kPk5, kRed},        {mt::kPk6, kTextColour}};
    for (int i = 0; i < 6; ++i) DrawText(x + 56, y + 24 + 20 * i, lines[i].text, lines[i].colour, 200);
  }
  if (Mode == 30 || Mode == 35) DrawCartTotals(x, y);
}

void Ti_ModalMenuForm::DrawMilitiaRows(int x, int y) {
  static const char* const kRows[4] = {mt::kRowMilitiaName, mt::kRowSecretWord, mt::kRowSecretAgain,
                                       mt::kRowCampFee};
  for (int i = 0; i < 3; ++i) {
    // Each frame is pieced together from one picture: 128 wide from x + 120, then its part from
    // column 96 on at x + 240, overlapping by 8. Together they make room for the 160 wide secret
    // word fields.
    Ui_DrawPicRect(editFieldPic_, x + 120, y + 40 + 30 * i, Twb_Rect{0, 0, 128, 21}, true, 31);
    Ui_DrawPicRect(editFieldPic_, x + 240, y + 40 + 30 * i, Twb_Rect{96, 0, 136, 21}, true, 31);
  }
  for (int i = 0; i < 4; ++i) {
    // The fourth row, the fee, belongs to value 0 only; its amount is drawn just below.
    if (i == 3 && Value != 0) break;
    DrawText(x + 15, y + 40 + 30 * i, kRows[i], kTextColour, 100);
  }
  if (Value == 0) DrawText(x + 120, y + 130, mt::kCampFee, kTextColour, 100);
  if (Value == 1 || Value == 2) {
    // Values 1 and 2 are valid only in sub-scenes 33..37 and 65..69, tested on each draw, so
    // leaving them ends the request. Without a role the scene counts as 0, which is outside both
    // ranges.
    const int scene = g_Role ? MapSubScene(g_Role->MapNo) : 0;
    const bool inCamp = (scene >= 33 && scene <= 37) || (scene >= 65 && scene <= 69);
    if (!inCamp) {
      Cancel(0);
      // Cancel resets the request but does not hide the form, so that is asked for separately.
      if (g_MenuHandler) g_MenuHandler->QueueHide(this);
    }
  }
  // Brings the button back for other values after a request with value 1 has hidden it.
  CancelButton->SetVisible(Value != 1);
}

// ---- Cart totals (modes 30 and 35) ----

void Ti_ModalMenuForm::DrawCartTotals(int x, int y) {
  DrawText(x + 26, y + 27, mt::kCartBuyThese, kRed, 250);
  int lines = 0;
  if (Mode == 30) {
    // A shop window that does not exist counts as an empty order: total 0 and no lines.
    const std::string p = std::to_string(g_okB_MainForm ? g_okB_MainForm->OrderTotal : 0);
    if (g_okB_MainForm) lines = g_okB_MainForm->OrderCount;
    DrawText(x + 34, y + 45, std::string(mt::kCartPointsHead) + p + mt::kCartPointsTail, kBlue, 250);
    // The number is drawn a second time in red over its place in the blue sentence. The offset
    // assumes the head text is 80 wide (34 + 80 = 114), so a changed head text needs a new offset.
    DrawText(x + 114, y + 45, p, kRed, 250);
  } else {
    const std::string c = std::to_string(g_cPhone_Form ? g_cPhone_Form->OrderTotal : 0);
    if (g_cPhone_Form) lines = g_cPhone_Form->OrderCount;
    DrawText(x + 34, y + 45, std::string(mt::kCartTotalHead) + c + mt::kCartCoinsTail, kBlue, 250);
    // Same overlay with a 48 wide head: 34 + 48 = 82, and 36 + 48 = 84 for the number word below.
    DrawText(x + 82, y + 45, c, kRed, 250);
  }
  // A count beyond the word list gives an empty word, and the sentence is drawn without a number.
  const std::string w = NumberWord(lines);
  DrawText(x + 36, y + 225, std::string(mt::kCartTotalHead) + w + mt::kCartItemsTail, kBlue, 250);
  DrawText(x + 84, y + 225, w, kRed, 50);
}


}  // namespace qel
