/*
 * Prompts for an amount of money and sends it as a donation to the city or the militia, depending
 * on the sub-scene the character stands in. Every opening builds a new form, and Confirm and
 * Cancel destroy it, so no amount carries over. CheckMoney_OpenForTreasury stands before the
 * prompt and turns the donor away while the treasury is full. Update closes the window once the
 * character leaves the scenes that take donations.
 */
#include "nation/check_money_form.h"

#include <memory>

#include "items/contribute_form.h"
#include "nation/function_form.h"
#include "nation/militia_commands.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "trade/trade_button.h"
#include "ui/anim_button.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace {

constexpr const char* kDonationMilitiaTitle = "\xA1m\xAE\xBD\xC4m\xADx\xB8\xEA\xA1n";  // 《捐獻軍資》
constexpr const char* kDonationCityTitle = "\xA1m\xAE\xBD\xC4m\xB8\xEA\xAA\xF7\xA1n";  // 《捐獻資金》
constexpr const char* kDonationNotNumber = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r\xA1" "C";  // 請輸入數字。
constexpr const char* kDonationNoMoney = "\xA8\xAD\xA4W\xAA\xF7\xBF\xFA\xA4\xA3\xA8\xAC";  // 身上金錢不足
constexpr const char* kDonationOutOfRange = "\xBC\xC6\xA6r\xB6W\xA5X\xBD" "d\xB3\xF2";     // 數字超出範圍
// 城資金，建設城池時，花費的資金，直接由此處支出。
constexpr const char* kDonationCityHelp =
    "\xAB\xB0\xB8\xEA\xAA\xF7\xA1" "A\xAB\xD8\xB3]\xAB\xB0\xA6\xC0\xAE\xC9\xA1" "A\xAA\xE1\xB6O\xAA\xBA\xB8\xEA\xAA\xF7\xA1"
    "A\xAA\xBD\xB1\xB5\xA5\xD1\xA6\xB9\xB3" "B\xA4\xE4\xA5X\xA1" "C";
// 軍資：領導者可以領取，為建設營地、製作軍備、維持勢力各種開銷用。
constexpr const char* kDonationMilitiaHelp =
    "\xADx\xB8\xEA\xA1G\xBB\xE2\xBE\xC9\xAA\xCC\xA5i\xA5H\xBB\xE2\xA8\xFA\xA1" "A\xAC\xB0\xAB\xD8\xB3]\xC0\xE7\xA6" "a\xA1"
    "B\xBBs\xA7@\xADx\xB3\xC6\xA1" "B\xBA\xFB\xAB\xF9\xB6\xD5\xA4O\xA6U\xBA\xD8\xB6}\xBEP\xA5\xCE\xA1" "C";
constexpr const char* kDonationEnterAmount = "\xBD\xD0\xBF\xE9\xA4J\xAE\xBD\xC4m\xAA\xF7\xC3" "B";   // 請輸入捐獻金額
constexpr const char* kDonationTreasuryFull = "\xAA\xF7\xAEw\xADx\xB8\xEA\xA4w\xB9" "F\xA4W\xAD\xAD";  // 金庫軍資已達上限
constexpr const char* kDonationRange = "(3000~50000)";

constexpr std::uint16_t kDonationTextColour = 0x0841;
constexpr int kDonationTreasuryRow = 8;

std::unique_ptr<TB_CheckMoneyForm> g_ownedCheckMoney;

// Without a role this gives -1, which matches no donation scene, so Update hides the form and
// Confirm finds no target.
int SubScene() { return g_Role ? MapSubScene(g_Role->MapNo) : -1; }
bool InMilitiaScene(int sub) { return (sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69); }

// Half of the space left over goes before the text: 80 wide text in a width of 112 starts 16 to
// the right of x.
void Centred(int x, int y, int width, const std::string& text) {
  Ui_TextArgs t;
  t.x = x + (width - Ui_TextWidth(0, text, 0)) / 2;
  t.y = y;
  t.keyed = true;
  t.maxWidth = width;
  t.textColor = kDonationTextColour;
  Ui_TextOut(0, t, text);
}

}  // namespace

// The capacity row is read one past the level, so level 3 takes entry 4. Level 0, or one above 20,
// counts as a single unit, a cap of 10000.
std::int64_t CheckMoney_TreasuryCap() {
  const int level = FacilityTable_Level(kFacilityTreasury);
  const auto& row = FacilityCapacities[kDonationTreasuryRow];
  const std::int64_t units = level >= 1 && level <= 20 ? row[static_cast<std::size_t>(level + 1)] : 1;
  return units * 10000;
}

TB_CheckMoneyForm::TB_CheckMoneyForm() {
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 250;
  Top = 200;
  PicId = Ui_FindPicId("SmallForm2");
  OkButton = new Twb_Button(this);
  OkButton->SetBounds(58, 150, 38, 22);
  OkButton->PicId = Ui_FindPicId("btn_Yes1");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = new Twb_Button(this);
  CancelButton->SetBounds(124, 150, 38, 22);
  CancelButton->PicId = Ui_FindPicId("btn_No1");
  CancelButton->OnClick = [this] { Cancel(); };
  HelpButton = Trade_MakeButton(this, 1, kWidth - 45, 12, 16, 16, "caption", 0);
  HelpButton->OnPress = [this](int) { ShowHelp(); };
  AmountEditor = new Twb_Editor(this);
  AmountEditor->SetBounds(47, 99, 128, 16);
  AmountEditor->CaretPicId = Ui_FindPicId("cb3");
  AmountEditor->SetFontSize(0);
  // Five characters are enough for the 50000 that the range text names.
  AmountEditor->SetMaxLength(5);
  AmountEditor->OnEnter = [this] { Confirm(); };
  fieldPic_ = Ui_FindPicId("EditField");
}

// The former form is disposed of first, so there is never more than one, and g_CheckMoneyForm
// always points to the newest.
void TB_CheckMoneyForm::Open() {
  Dispose();
  g_ownedCheckMoney = std::make_unique<TB_CheckMoneyForm>();
  g_CheckMoneyForm = g_ownedCheckMoney.get();
  const int city = g_Role ? MapCity(g_Role->MapNo) : 0;
  const int sub = SubScene();
  // Elsewhere the title keeps its initial value.
  if (city >= 1 && city <= 44) {
    if (InMilitiaScene(sub)) g_CheckMoneyForm->Title = kDonationMilitiaTitle;
    else if (sub == 1) g_CheckMoneyForm->Title = kDonationCityTitle;
  }
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_CheckMoneyForm);
    g_MenuHandler->ShowForm(g_CheckMoneyForm, true);
    // The focus goes to the editor last, after the form has been added and shown, so that typing
    // can begin at once.
    g_MenuHandler->SetFocus(g_CheckMoneyForm->AmountEditor, false);
  } else {
    g_CheckMoneyForm->SetVisible(true);
  }
}

// The form leaves the handler's list before it is freed; otherwise the handler would keep a
// pointer to a dead window. A second call finds no owner and does nothing.
void TB_CheckMoneyForm::Dispose() {
  if (!g_ownedCheckMoney) return;
  if (g_MenuHandler) g_MenuHandler->RemoveForm(g_ownedCheckMoney.get());
  if (g_CheckMoneyForm == g_ownedCheckMoney.get()) g_CheckMoneyForm = nullptr;
  g_ownedCheckMoney.reset();
}

// The checks run from digits over money to range, and the first that fails gives the message.
// Someone with 1000 who types 2000 is told of too little money, not of the range. Refused or sent,
// the prompt closes afterwards.
void TB_CheckMoneyForm::Confirm() {
  const std::string& text = AmountEditor->GetText();
  std::int64_t amount = 0;
  bool number = !text.empty() && text.size() <= 9;
  for (char c : text) {
    if (c < '0' || c > '9') number = false;
    else amount = amount * 10 + (c - '0');
  }
  const int sub = SubScene();
  if (!number) PromptLine_Show(kDonationNotNumber);
  else if (!g_Role || amount > g_Role->Money) PromptLine_Show(kDonationNoMoney);
  else if (amount < kLeast || amount > kMost) PromptLine_Show(kDonationOutOfRange);
  else if (!g_ContributeHooks.mayDonate || g_ContributeHooks.mayDonate(0)) {
    // Target 1 is the city in sub-scene 1 and 2 the militia; 0 means the character stands in
    // neither, and nothing is sent.
    const int target = sub == 1 ? 1 : InMilitiaScene(sub) ? 2 : 0;
    if (target != 0 && g_MsgSender) g_MsgSender->SendMoneyContribution(target, amount);
  }
  // Has to stay the last step: it destroys this form together with the editor whose text is
  // referred to above.
  Dispose();
}

void TB_CheckMoneyForm::Cancel() { Dispose(); }

void TB_CheckMoneyForm::ShowHelp() {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(SubScene() == 1 ? kDonationCityHelp : kDonationMilitiaHelp, 0, true);
}

void TB_CheckMoneyForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  const int sub = SubScene();
  if (sub != 1 && !InMilitiaScene(sub)) {
    // Only hidden here, since this runs inside the window pass; the next opening, the function
    // menu's closing of its side prompts or the stage's end frees it.
    handler.QueueHide(this);
    return;
  }
  Ui_DrawPic(PicId, Left, Top, true, 31);
  // The field picture starts one pixel left of the editor and two above it, so the two positions
  // must be changed together.
  Ui_DrawPicRect(fieldPic_, Left + 46, Top + 97, Twb_Rect{0, 0, 128, 21}, true, 31);
  Centred(Left + (kWidth - 112) / 2, Top + 55, 112, kDonationEnterAmount);
  Trade_SmallText(Left + 62, Top + 20, 112, kDonationTextColour, Title);
  Centred(Left + (kWidth - 96) / 2, Top + 75, 96, kDonationRange);
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// Funds exactly at the cap already count as full. Without a function form the funds are not known
// here, and the prompt opens unchecked.
void CheckMoney_OpenForTreasury() {
  if (g_FunctionForm && g_FunctionForm->TreasuryFunds >= CheckMoney_TreasuryCap()) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kDonationTreasuryFull, 9000, true);
    return;
  }
  TB_CheckMoneyForm::Open();
}

}  // namespace qel
