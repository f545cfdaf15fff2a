// Code 41's official orders of disaster relief and code 71's rations, medicine and equipment
// reports, from byte fixtures through the dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/award_forms.h"
#include "nation/function_form.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "support/prompt_lines.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace orders_production {
namespace {

std::string Long(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

class Notices : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int ms, bool indent) override {
    shown.push_back(text + "@" + std::to_string(ms));
    allIndented = allIndented && indent;
  }
  std::vector<std::string> Take() { return std::exchange(shown, {}); }
  std::vector<std::string> shown;
  bool allIndented = true;
};

class OrdersProductionTest : public ::testing::Test {
 protected:
  OrdersProductionTest() {
    w.role.CharNo = 3;
    ui.handler.AddForm(&box);
  }
  std::string Box() { return std::exchange(box.Caption, {}); }

  NationScope nation;
  HeadlessUi ui;
  WorldScope w;
  Twb_MessageForm box;
  Tk_RunningForm running;
  Notices notices;
  Ti_OfficialForm official;
  Ti_FunctionForm menu;
  ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notices};
  ScopedGlobal<Ti_OfficialForm> officialScope{g_OfficialForm, &official};
  ScopedGlobal<Ti_FunctionForm> menuScope{g_FunctionForm, &menu};
  Tcs_MsgRcvCtrl rcv;
};

// The relief orders' refusals in a message box, the tool and the relief step stopping the own work,
// the order handed back opening the orders window in its second mode.
TEST_F(OrdersProductionTest, TheReliefOrdersAnswerEachKind) {
  Tcs_Man* own = w.men.GetMan(w.men.AddMan(3));
  rcv.Dispatch(41, std::string{1, 2});
  EXPECT_EQ(Box(), "\xA9x\xA5O\xBC\xC6\xA5\xD8\xA4\xA3\xA8\xAC");  // 官令數目不足
  rcv.Dispatch(41, std::string{1, 9});
  EXPECT_EQ(Box(), "");
  own->IsWorking = 1;
  rcv.Dispatch(41, std::string{3, 1});
  EXPECT_EQ(own->IsWorking, 0);
  own->IsWorking = 1;
  rcv.Dispatch(41, std::string{4});
  EXPECT_EQ(own->IsWorking, 0);
  EXPECT_EQ(TakePromptLines(running), (std::vector<std::string>{"\xA4u\xA8\xE3\xB7l\xB7\xB4",  // 工具損毀
                                                                 "\xA4w\xA7\xB9\xA6\xA8\xA5\xBB\xA6\xB8\xB1\xCF\xA8" "a\xB6i\xAB\xD7"}));
  rcv.Dispatch(41, std::string{7, 1});
  EXPECT_EQ(official.Mode, 2);
  rcv.Dispatch(41, std::string{7, 2});
  EXPECT_EQ(Box(), "\xB5L\xAAk\xC3\xBA\xA6^\xA9x\xA5O");  // 無法繳回官令
  rcv.Dispatch(41, std::string{8});
  EXPECT_EQ(Box(), "\xA8\xC3\xA5\xBC\xB1\xB5\xC0\xF2\xA5\xBB\xAB\xB0\xAA\xBA\xB1\xCF\xA8" "a\xA9x\xA5O");
}

// Rations and medicine: the stock kept, the gain reported with the work's bonus only at its
// thresholds; the material and rank refusals; an equipment purchase; a stock that fell or went negative told as
// it is.
TEST_F(OrdersProductionTest, RationsMedicineAndEquipmentReports) {
  constexpr char kBonus6[] = "\xC1Z\xAE\xC4+6\r";  // 績效+6
  w.role.AssignedWork = 21;
  for (auto [gain, bonus] : {std::pair{430u, true}, {429u, false}}) {
    rcv.Dispatch(71, std::string{8, 1} + Long(1000) + Long(1000 + gain));
    const std::vector<std::string> shown = notices.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].starts_with(kBonus6), bonus) << gain;
    EXPECT_NE(shown[0].find("\xB1o\xA8\xEC\xADx\xC2\xB3" + std::to_string(gain)), std::string::npos);  // 得到軍糧
    EXPECT_TRUE(shown[0].ends_with("@0"));
  }
  EXPECT_EQ(menu.Rations, 1429);
  // Medicine with the rations' work earns no bonus; a smaller stock after is told as it is.
  rcv.Dispatch(71, std::string{9, 1} + Long(10) + Long(20));
  EXPECT_EQ(menu.Medicine, 20);
  EXPECT_FALSE(notices.Take().at(0).starts_with("\xC1Z\xAE\xC4"));
  rcv.Dispatch(71, std::string{9, 1} + Long(30) + Long(20));
  EXPECT_EQ(menu.Medicine, 20);
  std::vector<std::string> shown = notices.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("\xB1o\xA8\xEC\xC3\xC4\xAB~-10\r"), std::string::npos);  // 得到藥品-10
  // A negative total after is the server's word too: kept and told.
  w.role.AssignedWork = 21;
  rcv.Dispatch(71, std::string{8, 1} + Long(5) + Long(0xFFFFFFFDu));
  EXPECT_EQ(menu.Rations, -3);
  shown = notices.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(shown[0].starts_with("\xC1Z\xAE\xC4"));
  EXPECT_NE(shown[0].find("\xB1o\xA8\xEC\xADx\xC2\xB3-8\r"), std::string::npos);  // 得到軍糧-8
  rcv.Dispatch(71, std::string{9, 2});
  rcv.Dispatch(71, std::string{10, 3});
  EXPECT_EQ(notices.Take(), (std::vector<std::string>{"\xA7\xF7\xAE\xC6\xBB\xDD\xADn" "100@3000",  // 材料需要100
                                                       "\xADx\xB8\xEA\xA4\xA3\xA8\xAC@3000"}));      // 軍資不足
  EXPECT_TRUE(notices.allIndented);  // as every notice of the militia's messages
}

// Reports cut short act on what is left: a stock of two bytes reads as 16 bits, missing values as 0;
// a finished code that reads as 0 is no materiel and ends the handling untold.
TEST_F(OrdersProductionTest, ShortReportsActOnWhatIsLeft) {
  rcv.Dispatch(71, std::string{8, 1} + Long(1000) + std::string{static_cast<char>(0xDC), 0x05});
  EXPECT_EQ(menu.Rations, 1500);
  EXPECT_NE(notices.Take().at(0).find("\xB1o\xA8\xEC\xADx\xC2\xB3" "500\r"), std::string::npos);  // 得到軍糧500
  rcv.Dispatch(71, std::string{9, 1});
  EXPECT_EQ(menu.Medicine, 0);
  EXPECT_NE(notices.Take().at(0).find("\xB1o\xA8\xEC\xC3\xC4\xAB~0\r"), std::string::npos);  // 得到藥品0
  rcv.Dispatch(71, std::string{10});
  EXPECT_TRUE(notices.Take().empty());
  EXPECT_THROW(rcv.Dispatch(71, std::string{3, 3}), RangeError);
  EXPECT_TRUE(notices.Take().empty());
}

}  // namespace
}  // namespace orders_production
}  // namespace qel::test
