// The militia treasury's deposits and withdrawals from the function menu's stores page: the funds
// are asked for first, the amount prompt names the most that may move, and the amount is checked
// against the money carried, the treasury's cap and the personal cap before it is sent.
#include <charconv>
#include <string>

#include "common/errors.h"
#include "gameui/modal_menu_form.h"
#include "nation/function_form.h"
#include "nation/militia_commands.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "ui/message_form.h"
#include "world/role.h"

namespace qel {

namespace function_treasury {
namespace {

constexpr const char* kTreasuryFunds = "\xAA\xF7\xAEw\xADx\xB8\xEA";  // 金庫軍資
constexpr const char* kMay = "\xA5i";                                  // 可
constexpr const char* kDepositFunds = "\xA6s\xA4J\xADx\xB8\xEA";       // 存入軍資
constexpr const char* kWithdrawFunds = "\xB4\xA3\xBB\xE2\xADx\xB8\xEA";  // 提領軍資
constexpr const char* kNotANumber = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r\xA1" "C";  // 請輸入數字。
// 輸入金額超出所帶的資金 / 超過金庫可存入金額 / 提領金額超過個人資金上限: / 請輸入正數
constexpr const char* kAboveMoney = "\xBF\xE9\xA4J\xAA\xF7\xC3" "B\xB6W\xA5X\xA9\xD2\xB1" "a\xAA\xBA\xB8\xEA\xAA\xF7";
constexpr const char* kAboveCap = "\xB6W\xB9L\xAA\xF7\xAEw\xA5i\xA6s\xA4J\xAA\xF7\xC3" "B";
constexpr const char* kAbovePersonal = "\xB4\xA3\xBB\xE2\xAA\xF7\xC3" "B\xB6W\xB9L\xAD\xD3\xA4H\xB8\xEA\xAA\xF7\xA4W\xAD\xAD:";
constexpr const char* kNotPositive = "\xBD\xD0\xBF\xE9\xA4J\xA5\xBF\xBC\xC6";
constexpr int kTreasuryRow = 8;  // the row of the treasury's funds in the facility capacities
constexpr std::int64_t kPersonalMoney = 20000000;

std::int64_t Money() { return g_Role ? g_Role->Money : 0; }

void FunctionTreasuryRestorePrompt(Ti_ModalMenuForm& m) {
  m.BindOk([&m](int tag) { m.DefaultOk(tag); });
  m.BindCancel([&m](int tag) { m.Cancel(tag); });
}

}  // namespace
}  // namespace function_treasury

std::int64_t Function_TreasuryCap() {
  using namespace function_treasury;
  const int level = FacilityTable_Level(kFacilityTreasury);
  if (level < 0 || level > 20) throw RangeError("treasury level " + std::to_string(level));
  const std::int64_t units = level == 0 ? 1 : FacilityCapacities[kTreasuryRow][static_cast<std::size_t>(level + 1)];
  return units * 10000;
}

std::int64_t Function_PersonalMoneyCap() {
  using namespace function_treasury;
  return (g_Role ? g_Role->ExtraMoneyLimit : 0) + kPersonalMoney;
}

void Ti_FunctionForm::SetTreasuryFunds(std::int32_t value) {
  TreasuryFunds = value;
  if (!ReopenTreasuryPrompt) return;
  ReopenTreasuryPrompt = false;
  AskTreasuryAmount(treasuryMode_);
}

void Ti_FunctionForm::AskTreasuryAmount(int mode) {
  using namespace function_treasury;
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m || (mode != 1 && mode != 2)) return;
  const std::int64_t cap = Function_TreasuryCap(), personal = Function_PersonalMoneyCap(), money = Money();
  const std::int64_t limit = cap <= personal ? cap - money : personal - money;
  const std::int64_t most = mode == 1 ? std::min<std::int64_t>(money, cap - TreasuryFunds)
                                      : std::min<std::int64_t>(TreasuryFunds, limit);
  std::string text = std::string(kTreasuryFunds) + std::to_string(TreasuryFunds);
  if (text.size() < 15) text.append(15 - text.size(), ' ');
  const char* caption = mode == 1 ? kDepositFunds : kWithdrawFunds;
  text += std::string(kMay) + caption + "      0~" + std::to_string(most);
  m->Open(text, 5, 0, caption);
  m->PendingValue = static_cast<std::uint32_t>(mode);
  m->BindOk([this, mode](int) { TreasuryAmountEntered(mode); });
}

void Ti_FunctionForm::TreasuryAmountEntered(int mode) {
  using namespace function_treasury;
  Ti_ModalMenuForm* m = g_ModalMenuForm;
  if (!m) return;
  const std::string input = m->GetInputText();
  std::int64_t amount = 0;
  const auto [end, ec] = std::from_chars(input.data(), input.data() + input.size(), amount);
  const bool number = !input.empty() && ec == std::errc() && end == input.data() + input.size();
  const std::int64_t cap = Function_TreasuryCap(), personal = Function_PersonalMoneyCap(), money = Money();
  // Every rule is checked; the box ends with the last one that fails.
  const char* refusal = nullptr;
  std::string personalRefusal;
  if (!number) refusal = kNotANumber;
  if (number && mode == 1 && amount > money) refusal = kAboveMoney;
  if (number && mode == 1 && TreasuryFunds + amount > cap) refusal = kAboveCap;
  if (number && mode == 2 && money + amount > personal) {
    personalRefusal = kAbovePersonal + std::to_string(personal);
    refusal = personalRefusal.c_str();
  }
  if (number && amount < 1) refusal = kNotPositive;
  if (refusal && g_MessageForm) g_MessageForm->ShowText(refusal);
  FunctionTreasuryRestorePrompt(*m);
  m->PendingValue = 0;
  m->SetInputText("");
  m->Cancel(0);
  m->SetVisible(false);
  if (refusal) return;
  PendingAmount = static_cast<std::int32_t>(amount);
  if (g_MsgSender) g_MsgSender->SendTreasuryMoney(mode, amount);
}

void Ti_FunctionForm::ApplyTreasuryChange(int kind) {
  if (kind == 1) TreasuryFunds += PendingAmount;
  if (kind == 2) TreasuryFunds -= PendingAmount;
}

}  // namespace qel
