// The bank counter's money: the balance answer opens the amount prompt, deposits and withdrawals
// are checked against the money carried, the balance and the personal limit before they are
// sent, and the money house's answers (code 16) move money and balance.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/byte_io.h"
#include "common/errors.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/bag_fixture.h"
#include "trade/bank_main_form.h"
#include "trade/bank_texts.h"
#include "ui/anim_button.h"
#include "ui/label.h"
#include "ui/message_form.h"

namespace qel {
namespace {

std::string Bank(int sub, std::int32_t value) {
  ByteWriter w;
  w.U8(static_cast<std::uint8_t>(sub));
  w.I32(value);
  return w.TakeString();
}

struct BankTest : ::testing::Test {
  BankTest() {
    world.role.Money = 1200;
    world.role.MapNo = 112;
    world.ui.handler.AddForm(&counter);
  }
  void Receive(const std::string& payload) { ctrl.Dispatch(16, payload); }
  // A money button, the balance answer, then the amount typed and OK.
  void Ask(int tag, std::int32_t balance, const std::string& typed) {
    counter.ButtonClick(tag);
    EXPECT_EQ(world.link.TakeOne(), TNetMessage(15, 2).Check(2).Bytes());
    Receive(Bank(9, balance));
    world.modal.SetInputText(typed);
    if (tag == 1) counter.DepositMoney();
    else counter.WithdrawMoney();
    world.modal.SetVisible(false);  // as the prompt's OK button closes it
  }

  test::BagWorld world;
  Twb_MessageForm box;
  test::ScopedGlobal<Twb_MessageForm> boxGuard{g_MessageForm, &box};
  Ti_BankMainForm counter;
  test::ScopedGlobal<Ti_BankMainForm> counterGuard{g_BankMainForm, &counter};
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(BankTest, DepositsAndWithdrawalsAreCheckedBeforeTheyGo) {
  Bank_OpenByClerk(1);
  EXPECT_TRUE(counter.Visible);
  EXPECT_EQ(world.LastPrompt(), bank_text::kBankPlace);
  world.link.Take();
  // The balance answer asks with the form of address of sub-scene 12.
  counter.ButtonClick(1);
  world.link.Take();
  Receive(Bank(9, 19999000));
  EXPECT_EQ(world.modal.Mode, 5);
  EXPECT_EQ(counter.BalanceValue->Caption, "19999000");
  counter.ButtonClick(2);  // ignored while the prompt is up
  EXPECT_TRUE(world.link.Take().empty());
  world.modal.SetVisible(false);

  struct Case {
    int tag;
    std::int32_t balance;
    const char* typed;
    std::string sent;      // the request, "" when none
    std::string refusal;   // the message box or prompt line text, "" when none
  };
  const Case cases[] = {
      {1, 19999000, "1000", TNetMessage(15, 1).Long(1000).Bytes(), ""},  // exactly 20,000,000
      {1, 19999001, "1000", "", bank_text::kOverDeposit},
      {1, 0, "1201", "", bank_text::kNoMoney},
      {1, 0, "12a", "", bank_text::kNotNumber},
      {2, 500, "600", "", bank_text::kBalanceShort},
      {2, 500, "400", TNetMessage(15, 3).Long(400).Bytes(), ""},
      {2, 19999999, "19998801", "", std::string(bank_text::kOverPersonal) + "20000000"},
      {1, 0, "0", TNetMessage(15, 1).Long(0).Bytes(), ""},  // the server answers an amount of 0
      {2, 500, "0", TNetMessage(15, 3).Long(0).Bytes(), ""},
  };
  for (const Case& c : cases) {
    box.Caption.clear();
    world.prompt.Lines.clear();
    Ask(c.tag, c.balance, c.typed);
    const std::vector<std::string> sent = world.link.Take();
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), c.sent) << c.typed;
    if (!c.refusal.empty()) {
      EXPECT_TRUE(box.Caption == c.refusal || world.LastPrompt() == c.refusal) << c.typed;
    }
  }

  // Away from the clerk: no cabinet buttons.
  counter.Away = true;
  counter.SetMode(1);
  counter.Update(world.ui.handler);
  EXPECT_FALSE(counter.Buttons[4]->Visible);
  EXPECT_TRUE(counter.Buttons[0]->Visible);

  // The anywhere flag of an item's opening outlives a clerk's opening; the counter's hide, which
  // the militia menu's post pages run, clears it.
  counter.Open(3);
  counter.Open(2);
  EXPECT_TRUE(counter.Anywhere);
  counter.PostButtonClick(2);
  EXPECT_FALSE(counter.Anywhere);
}

TEST_F(BankTest, AnswersMoveMoneyAndBalance) {
  counter.Balance = 100;
  Receive(Bank(2, 700));
  EXPECT_EQ(counter.Balance, 600);
  EXPECT_EQ(world.role.Money, 700);
  EXPECT_EQ(world.LastPrompt(), std::string(bank_text::kDeposited) + "500" + bank_text::kMoneyUnit);
  Receive(Bank(10, 900));
  EXPECT_EQ(world.role.Money, 900);
  EXPECT_EQ(counter.Balance, 600);  // a withdrawal answer leaves the balance as it was
  EXPECT_EQ(world.LastPrompt(), std::string(bank_text::kWithdrawn) + "200" + bank_text::kMoneyUnit);
  EXPECT_THROW(Receive(Bank(9, -1)), RangeError);
  EXPECT_THROW(Receive(std::string("\x0A\x01", 2)), ReadError);
  EXPECT_EQ(world.role.Money, 900);
}

TEST_F(BankTest, ADepositAnswerFarFromTheMoneyCarriedKeepsTheBalanceInItsField) {
  struct Case {
    std::int32_t carried, answered, balance;
    const char* deposited;
  } cases[] = {
      {INT32_MAX, INT32_MIN, INT32_MAX, "4294967295"},
      {INT32_MIN, INT32_MAX, INT32_MIN, "-4294967295"},
      {-5, 10, 85, "-15"},
  };
  for (const Case& c : cases) {
    counter.Balance = 100;
    world.role.Money = c.carried;
    Receive(Bank(2, c.answered));
    EXPECT_EQ(counter.Balance, c.balance) << c.deposited;
    EXPECT_EQ(world.role.Money, c.answered);
    EXPECT_EQ(world.LastPrompt(), std::string(bank_text::kDeposited) + c.deposited + bank_text::kMoneyUnit);
  }
}

}  // namespace
}  // namespace qel
