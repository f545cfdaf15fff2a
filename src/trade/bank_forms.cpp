/*
 * These two storage windows fill in the hooks of TStorageGridForm: which item kinds are refused,
 * whether another item may enter, and which message carries a deposit or a take. The bank grid
 * keeps a running FeeTotal, raised and lowered as slots are taken and freed, and tests the carried
 * money against it before admitting more. The cabinet grid has no such test and sends its password
 * with each message instead. Storage_TakeFromBag leads a bag item to the open window that matches
 * the slot kind.
 */
#include "trade/bank_forms.h"

#include <string>
#include <vector>

#include "charset/cv_code.h"
#include "net/msg_sender.h"
#include "trade/bank_texts.h"
#include "trade/storage_texts.h"
#include "ui/anim_button.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace {

constexpr int kStorageWindowSlot = 200;

bool BankFormsOneOf(int v, std::initializer_list<int> set) {
  for (int k : set)
    if (v == k) return true;
  return false;
}

}  // namespace

// ---- The money house's item storage ----

Ti_BankForm::Ti_BankForm() : TStorageGridForm(kStorageWindowSlot, kSlotKindBank) {
  OkButton->SetBounds(54, 390, 56, 30);
  CloseButton->SetBounds(138, 390, 56, 30);
  KindSort->SetBounds(30, 392, 16, 16);
  CountSort->SetBounds(50, 392, 16, 16);
  // In other locales the id stays -1, which DrawOverBackground takes as nothing to draw.
  if (Locale_IsSimplifiedChinese()) takePatchPic_ = Ui_FindPicId("G_Bk3");
}

void Ti_BankForm::DrawOverBackground() {
  if (Mode == 2 && takePatchPic_ >= 0) Ui_DrawPic(takePatchPic_, Left + 32, Top + 28, true, 31);
}

// Kind 17 is refused here but not by the cabinet; the two sets are otherwise equal.
bool Ti_BankForm::RefusesKind(int kind) const { return BankFormsOneOf(kind, {4, 7, 8, 11, 12, 15, 16, 17}); }

std::string Ti_BankForm::RefusalText() const { return storage_text::kNoBankKind; }

// FeeTotal covers the slots already filled, so the rest must pay for one more. With a slot fee of
// 15 and 100 carried, six slots make 90 and the remaining 10 refuses a seventh.
bool Ti_BankForm::AdmitsItem() {
  const std::int64_t money = g_Role ? g_Role->Money : 0;
  if (money - FeeTotal >= SlotFee()) return true;
  PromptLine_Show(bank_text::kNoMoney, 0);
  return false;
}

void Ti_BankForm::SendDeposit(std::span<const TItemRec5> records) {
  std::string data;
  for (const TItemRec5& r : records) data += r.Wire();
  if (g_MsgSender) g_MsgSender->SendBankDeposit(data);
}

void Ti_BankForm::SendTake(const TItemRec5& record) {
  if (g_MsgSender) g_MsgSender->SendBankTake(record.Wire());
}

std::string Ti_BankForm::DepositGreeting() const {
  return storage_text::kBankGreetingHead + std::to_string(SlotFee()) + storage_text::kBankGreetingTail;
}

// ---- The collection cabinet ----

ok_BankFormbak::ok_BankFormbak() : TStorageGridForm(kStorageWindowSlot, kSlotKindCabinet) {}

ok_BankFormbak::~ok_BankFormbak() {
  // This global points at the password keeper, not at the window, and differs from g_okBankFormbak
  // by one underscore. It is cleared only while it still points at this window's own keeper.
  if (g_ok_BankFormbak == &PasswordKeeper) g_ok_BankFormbak = nullptr;
}

bool ok_BankFormbak::RefusesKind(int kind) const { return BankFormsOneOf(kind, {4, 7, 8, 11, 12, 15, 16}); }

std::string ok_BankFormbak::RefusalText() const { return storage_text::kNoCabinetKind; }

void ok_BankFormbak::SendDeposit(std::span<const TItemRec5> records) {
  if (g_MsgSender) g_MsgSender->SendCabinetCmd(4, Password(), records);
  // The deposit ends the visit: the password is not kept once it has gone out.
  ForgetPassword();
}

void ok_BankFormbak::SendTake(const TItemRec5& record) {
  // The password is kept after a take, so further takes in the same visit can send it again.
  if (g_MsgSender) g_MsgSender->SendCabinetCmd(5, Password(), std::span<const TItemRec5>(&record, 1));
}

std::string ok_BankFormbak::DepositGreeting() const { return storage_text::kCabinetGreeting; }

// ---- The bag's drop routing ----

bool Storage_TakeFromBag(int windowKind, int viewIndex) {
  switch (windowKind) {
    case kSlotKindBank:
      if (!g_BankForm || !g_BankForm->Visible) return false;
      if (g_BankForm->Mode != 2) g_BankForm->AddFromBag(viewIndex);
      return true;
    case kSlotKindCabinet:
      if (!g_okBankFormbak || !g_okBankFormbak->Visible) return false;
      if (g_okBankFormbak->Mode != 2) g_okBankFormbak->AddFromBag(viewIndex);
      return true;
    // Both post kinds lead to the one post form, which takes bag items in mode 1 alone.
    case kSlotKindPostSend:
    case kSlotKindPostCollect:
      if (!g_ExpressForm || !g_ExpressForm->Visible) return false;
      if (g_ExpressForm->Mode == 1) g_ExpressForm->AddFromBag(viewIndex);
      return true;
    default:
      return false;
  }
}

}  // namespace qel
