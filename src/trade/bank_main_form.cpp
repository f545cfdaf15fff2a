/*
 * The counter window serves two modes with one set of buttons: mode 1 handles money and item
 * storage, mode 2 the post. A money action runs in steps: ButtonClick notes it in PendingAction
 * and asks for the balance, BalanceArrived opens the amount prompt and binds its OK, and
 * DepositMoney or WithdrawMoney checks the typed amount and sends it. Storage and post actions are
 * handed to g_BankForm and g_ExpressForm. Away and Anywhere record how the counter was opened;
 * Away must be set before SetMode, which lays out the buttons by it.
 */
#include "trade/bank_main_form.h"

#include <string>

#include "charset/cv_code.h"
#include "gamebase/place_info.h"
#include "gameui/modal_menu_form.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "trade/bank_forms.h"
#include "trade/bank_texts.h"
#include "ui/anim_button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "ui/text_input_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace {

constexpr int kCounterSlot = 4;
constexpr int kCounterCaptionColour = 21;

// The amount typed into the prompt; -1 when it is not a number that fits.
std::int64_t TypedAmount() {
  if (!g_ModalMenuForm) return -1;
  const std::string& text = g_ModalMenuForm->GetInputText();
  // Ten digits at most keep the value at or below 9,999,999,999, so the 64-bit sum below can't
  // overflow. "250" gives 250, while "25a", "-5" and an empty text give -1.
  if (text.empty() || text.size() > 10) return -1;
  std::int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// The prompt is shared, and BalanceArrived binds a handler that calls back into this counter.
// Putting DefaultOk back keeps a later, unrelated OK from running a deposit or a withdrawal.
void RestoreDefaultOk() {
  if (g_ModalMenuForm) g_ModalMenuForm->BindOk([](int tag) { g_ModalMenuForm->DefaultOk(tag); });
}

void CounterBox(const std::string& text) {
  if (g_MessageForm) g_MessageForm->ShowText(text);
}

// The last two digits of the map number decide: 2135 gives 35 and matches, 2140 gives 40 and does
// not. 4601 is compared whole, so other maps ending in 01 are not matched.
bool IsPostPlace(int map) {
  const int sub = map % 100;
  return sub == 15 || (sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69) || map == 4601;
}

}  // namespace

Ti_BankMainForm::Ti_BankMainForm() {
  SetBorder(0);
  SetWidth(220);
  SetHeight(300);
  Left = 290;
  Top = 150;
  SetWindowSlot(kCounterSlot);
  backPic_ = Ui_FindPicId("gmForm");
  auto label = [this](int x, int y, int w, int alignment, std::uint16_t colour) {
    auto* l = new Twb_FixedLabel(this);
    l->SetBounds(x, y, w, 20);
    l->SetAlignment(alignment);
    l->SetTextColor(colour);
    l->SetBackColor(0);
    l->SetVisible(true);
    return l;
  };
  Greeting = label(30, 30, 160, 1, 2113);
  MoneyValue = label(110, 70, 80, 2, kCounterCaptionColour);
  BalanceValue = label(110, 90, 80, 2, kCounterCaptionColour);
  for (int tag = 1; tag <= 8; ++tag) {
    // Buttons[5] therefore stays null, and code that walks the array has to leave tag 6 out, as
    // Update does with its explicit tag lists.
    if (tag == 6) continue;
    auto* b = new Ti_AnimButton(this);
    b->SetMode(1);
    b->ClickTag = tag;
    b->Tag = tag;
    b->SetEnabled(true);
    b->OnPress = [this](int t) { ButtonClick(t); };
    Buttons[static_cast<std::size_t>(tag - 1)] = b;
  }
  CloseButton = new Ti_AnimButton(this);
  CloseButton->SetMode(2);
  CloseButton->SetBounds(91, 245, 38, 22);
  CloseButton->SetPictureId(Ui_FindPicId("btn_no1"));
  CloseButton->SetEnabled(true);
  CloseButton->SetVisible(true);
  CloseButton->OnPress = [this](int) { CloseCounter(); };
  SetVisible(false);
}

// The same limit bounds the balance after a deposit and the carried money after a withdrawal.
std::int64_t Ti_BankMainForm::MoneyLimit() { return kMoneyCap + (g_Role ? g_Role->ExtraMoneyLimit : 0); }

void Ti_BankMainForm::Open(int kind) {
  // Only the counter's hide (PostButtonClick 2), which the militia menu's post pages run before
  // they open the counter, clears the anywhere flag.
  if (kind == 3) Anywhere = true;
  if (g_ItemForm2 && g_ItemForm2->Visible) g_ItemForm2->SetVisible(false);
  City_RequestInfo(kind == 1 ? 4 : 5);
  // Kinds 2 and 3 both end in mode 2; they differ only in the Anywhere flag set above.
  SetMode(kind == 1 ? 1 : 2);
  // Focusing with the show flag shows it; its own slot would refuse a second show.
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  if (!Visible) SetVisible(true);
}

void Ti_BankMainForm::SetMode(int mode) {
  Mode = mode;
  // Cleared before the balance query below, so that the answer only fills the labels and opens no
  // amount prompt.
  PendingAction = 0;
  // With the storage and cabinet buttons shown, the upper rows move up to make room. A button at
  // 175 is 22 high and would reach 197, over the row that starts at 179; at 147 it ends at 169.
  const bool bankPlaces = mode == 1 && !Away;
  const int y1 = bankPlaces ? 115 : 130, y2 = bankPlaces ? 147 : 175;
  const bool simplified = Locale_IsSimplifiedChinese();
  const auto place = [this](int tag, int x, int y, int w, const std::string& pic) {
    Ti_AnimButton* b = Buttons[static_cast<std::size_t>(tag - 1)];
    b->SetBounds(x, y, w, 22);
    b->SetPictureId(Ui_FindPicId(pic));
  };
  place(1, 45, y1, 38, "SaveMoney");
  place(2, 137, y1, 38, "DMoney");
  place(5, 30, 179, 69, std::string("okmcase_a4") + (simplified ? "gb" : ""));
  place(7, 30, 211, 69, std::string("okmcase_a6") + (simplified ? "gb" : ""));
  place(8, 122, 211, 69, std::string("okmcase_a7") + (simplified ? "gb" : ""));
  if (mode == 1) {
    place(3, 30, y2, 69, "SaveItem");
    place(4, 122, y2, 69, simplified ? "G_DItem" : "DItem");
    // Buttons 3 and 4 serve both modes, so each mode change must bind them anew; otherwise they
    // would keep running the other mode's actions.
    Buttons[2]->OnPress = [this](int t) { ButtonClick(t); };
    Buttons[3]->OnPress = [this](int t) { ButtonClick(t); };
    MoneyValue->SetCaption(std::to_string(g_Role ? g_Role->Money : 0));
    QueryBalance();
    Greeting->SetCaption(bank_text::kGreetBank);
  } else {
    place(3, 30, y2, 69, simplified ? "G_Expr" : "Expr");
    place(4, 122, y2, 69, simplified ? "G_DItem" : "DItem");
    Buttons[2]->OnPress = [this](int) { PostButtonClick(3); };
    Buttons[3]->OnPress = [this](int) { PostButtonClick(4); };
    MoneyValue->SetCaption("");
    BalanceValue->SetCaption("");
    Greeting->SetCaption(bank_text::kGreetPost);
  }
}

void Ti_BankMainForm::QueryBalance() {
  if (g_MsgSender) g_MsgSender->SendBankQuery();
}

void Ti_BankMainForm::ButtonClick(int tag) {
  // While the prompt is open, clicks are dropped, so PendingAction can't change underneath it.
  if (g_ModalMenuForm && g_ModalMenuForm->Visible) return;
  // Stored for each tag, not just 1 and 2. Pressing another button before the balance arrives thus
  // replaces a waiting deposit or withdrawal, and BalanceArrived opens no prompt for it.
  PendingAction = tag;
  switch (tag) {
    case 1:
    case 2:
      // The balance answer opens the amount prompt.
      QueryBalance();
      break;
    case 3:
      // The grid is shown once the fresh bag list it asks for has arrived.
      BagListPending = 1;
      if (g_BankForm) {
        g_BankForm->SetMode(1);
        g_BankForm->StoreConfirmed(nullptr);
        g_BankForm->SetVisible(true);
        if (g_MenuHandler) g_MenuHandler->SetFocus(g_BankForm, true);
        g_BankForm->ShowModeControls();
      }
      break;
    case 4:
      if (g_ItemForm2) g_ItemForm2->SetVisible(true);
      // The grid is only switched to its take mode here, not shown as in case 3.
      if (g_BankForm) g_BankForm->SetMode(2);
      if (g_MsgSender) g_MsgSender->SendBankOpen();
      break;
    case 5:
      if (g_ModalMenuForm) g_ModalMenuForm->Open(bank_text::kCabinetBuy, 20, 0, bank_text::kCabinetBuyCaption);
      break;
    case 7:
      if (g_ModalMenuForm) g_ModalMenuForm->Open(bank_text::kCabinetPassword, 21, 0, bank_text::kCabinetStore);
      break;
    case 8:
      if (g_ModalMenuForm) g_ModalMenuForm->Open(bank_text::kCabinetPassword, 22, 0, bank_text::kCabinetTake);
      break;
    default:
      break;
  }
}

void Ti_BankMainForm::BalanceArrived(std::int32_t balance) {
  // Stored before the prompt opens, because the checks in DepositMoney and WithdrawMoney compare
  // the typed amount with it.
  Balance = balance;
  if (g_ModalMenuForm && (PendingAction == 1 || PendingAction == 2)) {
    const int sub = g_Role ? g_Role->MapNo % 100 : 0;
    // The form of address follows the last two digits of the map: 12 gives kGuest, 33 to 37 give
    // kSir, and other places get none.
    const std::string address = sub == 12 ? bank_text::kGuest : (sub >= 33 && sub <= 37) ? bank_text::kSir : "";
    const bool deposit = PendingAction == 1;
    g_ModalMenuForm->Open(address + (deposit ? bank_text::kAskDeposit : bank_text::kAskWithdraw) + std::to_string(balance), 5, 0,
                          deposit ? bank_text::kCaptionDeposit : bank_text::kCaptionWithdraw);
    // The choice is captured by value, so the OK action stays the one the prompt's text asked
    // about even if PendingAction changes later.
    g_ModalMenuForm->BindOk([this, deposit](int) { deposit ? DepositMoney() : WithdrawMoney(); });
  }
  ShowValues();
}

void Ti_BankMainForm::ShowValues() {
  MoneyValue->SetCaption(std::to_string(g_Role ? g_Role->Money : 0));
  BalanceValue->SetCaption(std::to_string(Balance));
}

void Ti_BankMainForm::DepositMoney() {
  const std::int64_t amount = TypedAmount();
  if (amount < 0) return CounterBox(bank_text::kNotNumber);
  Amount = amount;
  if (amount > (g_Role ? g_Role->Money : 0)) return PromptLine_Show(bank_text::kNoMoney, 0);
  RestoreDefaultOk();
  // The sum is taken in 64 bits. With no extra capacity and a balance of 19,500,000, a deposit of
  // 500,000 lands exactly on the limit and passes, while 600,000 is refused.
  if (amount + Balance > MoneyLimit()) return CounterBox(bank_text::kOverDeposit);
  if (g_ModalMenuForm) g_ModalMenuForm->SetInputText("");
  if (g_MsgSender) g_MsgSender->SendBankMoneyIn(amount);
}

void Ti_BankMainForm::WithdrawMoney() {
  // The text has to be read before the prompt is emptied two lines below.
  const std::int64_t amount = TypedAmount();
  RestoreDefaultOk();
  if (g_ModalMenuForm) g_ModalMenuForm->SetInputText("");
  if (amount < 0) return CounterBox(bank_text::kNotNumber);
  Amount = amount;
  const std::int64_t carried = g_Role ? g_Role->Money : 0;
  // Carrying 15,000,000 with no extra capacity, a withdrawal of 6,000,000 would make 21,000,000
  // and is refused, with the limit added to the message.
  if (carried + amount > MoneyLimit()) return CounterBox(bank_text::kOverPersonal + std::to_string(MoneyLimit()));
  if (amount > Balance) return PromptLine_Show(bank_text::kBalanceShort, 0);
  if (g_MsgSender) g_MsgSender->SendBankMoneyOut(amount);
  // Only the label runs ahead of the server's answer. Balance itself is left alone until
  // BalanceArrived stores the new figure.
  BalanceValue->SetCaption(std::to_string(Balance - amount));
}

void Ti_BankMainForm::PostButtonClick(int kind) {
  if (kind == 2) {
    SetVisible(false);
    Anywhere = false;
    return;
  }
  // Sending and collecting need a post map under the role unless Anywhere is set; without a role
  // and without the flag nothing happens.
  if (!Anywhere && !(g_Role && IsPostPlace(g_Role->MapNo))) return;
  Ti_ExpressForm* post = g_ExpressForm;
  if (kind == 3) {
    BagListPending = 2;
    if (g_ItemForm2) g_ItemForm2->SetVisible(true);
    if (!post) return;
    post->SetMode(1);
    // Set at each opening, because the post form's Update puts Fee back to 0 while the form is
    // hidden.
    post->Fee = Ti_ExpressForm::EntryFee();
    post->SetVisible(true);
    if (g_MenuHandler) g_MenuHandler->SetFocus(post, true);
    return;
  }
  if (kind != 4) return;
  if (g_MsgSender) g_MsgSender->SendDeliveryQuery();
  // Collecting only prepares the form's mode and asks for the deliveries; the form is not made
  // visible here.
  if (post) post->SetMode(2);
}

// The window is not hidden here. Clearing PendingAction keeps a late balance answer from opening a
// prompt, and the step sent goes to the role's own position.
void Ti_BankMainForm::CloseCounter() {
  PendingAction = 0;
  if (g_Role && g_MsgSender) g_MsgSender->SendWalkStep(g_Role->PosX, g_Role->PosY, true);
}

void Ti_BankMainForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (Mode != 1) return;
  Ui_TextArgs t;
  t.keyed = true;
  t.maxWidth = 80;
  t.textColor = kCounterCaptionColour;
  t.x = Left + 30;
  t.y = Top + 70;
  Ui_TextOut(0, t, bank_text::kCarried);
  t.y = Top + 90;
  Ui_TextOut(0, t, bank_text::kBalance);
  // Read from the role on each draw, so the carried money follows changes made elsewhere; the
  // balance label does not.
  MoneyValue->SetCaption(std::to_string(g_Role ? g_Role->Money : 0));
}

void Ti_BankMainForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  for (int tag : {1, 2}) Buttons[static_cast<std::size_t>(tag - 1)]->SetVisible(Mode == 1);
  for (int tag : {3, 4}) Buttons[static_cast<std::size_t>(tag - 1)]->SetVisible(true);
  // The same condition as bankPlaces in SetMode. The two must stay in step, or these buttons would
  // appear over rows that were not moved up.
  for (int tag : {5, 7, 8}) Buttons[static_cast<std::size_t>(tag - 1)]->SetVisible(Mode == 1 && !Away);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void Bank_OpenByClerk(int kind) {
  if (!g_BankMainForm) return;
  // Must come before Open, whose SetMode lays out the buttons by this flag.
  g_BankMainForm->Away = false;
  g_BankMainForm->Open(kind);
  PromptLine_Show(kind == 1 ? bank_text::kBankPlace : bank_text::kPostPlace, 0);
}

void Bank_OpenByItem(int kind) {
  Ti_BankMainForm* counter = g_BankMainForm;
  if (!counter) return;
  counter->Away = true;
  // Only kind 3 goes through Open. The money house path below skips it, so it neither hides the
  // bag window nor requests the city's information.
  if (kind == 3) return counter->Open(3);
  counter->SetMode(1);
  // Focusing with the show flag shows it; its own slot would refuse a second show.
  if (g_MenuHandler) g_MenuHandler->SetFocus(counter, true);
  if (!counter->Visible) counter->SetVisible(true);
}

}  // namespace qel
