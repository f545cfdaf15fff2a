// The cities' shop prices and the city's budget plans: the price answer from byte fixtures (levels
// kept only when they are valid, an answer of empty lines refused), which prices a level shows, the
// sorting by a column, and the budget window's plans, its request and the function menu's pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "gamebase/city_names.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/city_info_form.h"
#include "nation/function_form.h"
#include "nation/list_board_form.h"
#include "nation/mil_market_form.h"
#include "nation/nation_tables.h"
#include "support/headless_ui.h"
#include "ui/anim_button.h"
#include "ui/checkbox.h"
#include "support/nation_scope.h"
#include "support/item_table.h"
#include "support/practice_city_budget.h"
#include "panels/running_form.h"
#include "ui/short_msg_form.h"
#include "ui/label.h"
#include "ui/message_form.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace city_budget_test {
namespace {

// 商情度不足，無法觀看 and 權限不足
const std::string kLevelTooLow = "\xB0\xD3\xB1\xA1\xAB\xD7\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xC6\x5B\xAC\xDD";
const std::string kNoRight = "\xC5v\xAD\xAD\xA4\xA3\xA8\xAC";

// A shop line whose item k costs prices[k] (item code 500 + k).
std::string ShopLine(const std::vector<std::uint32_t>& prices) {
  std::string line(1, '\x01');
  for (std::size_t k = 0; k < 20; ++k) {
    const std::uint32_t code = k < prices.size() ? 500 + static_cast<std::uint32_t>(k) : 0;
    const std::uint32_t price = k < prices.size() ? prices[k] : 0;
    line += {static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)};
    for (int i = 0; i < 4; ++i) line += static_cast<char>(price >> (8 * i) & 0xFF);
  }
  return line;
}

// A city group: its head and eight lines of the given prices (an empty list: the empty marker).
std::string Group(int city, int level, const std::vector<std::uint32_t>& prices) {
  std::string g{static_cast<char>(city), static_cast<char>(level)};
  for (int kind = 0; kind < 8; ++kind) g += prices.empty() ? std::string(1, '\x64') : ShopLine(prices);
  return g;
}

class CityBudgetTest : public ::testing::Test {
 protected:
  CityBudgetTest() {
    role.CharNo = 5000;
    role.MapNo = 2533;  // the camp: the city administration's rooms
    role.MilitiaNo = 4;
    role.MilitiaPost = 1;
    role.ActionPoints = 300;
    ui.handler.AddForm(&menu);
    ui.handler.AddForm(&info);
    ui.handler.AddForm(&budget);
    CityInfoLevels.fill(0);
    CityInfoShowOnArrival = 1;
    link.Take();
  }
  ~CityBudgetTest() override {
    CityInfoLevels.fill(0);
    CityInfoShowOnArrival = 0;
    CityInfoValid = 0;
    AlliedBarracksFlag = 0;
    GeneralsLabelMode = 1;
  }

  NationScope nation;
  HeadlessUi ui;
  WorldScope w;
  Tcs_Role& role = w.role;
  LinkCapture& link = w.link;
  Twb_MessageForm box;
  ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  Ti_FunctionForm menu;
  ScopedGlobal<Ti_FunctionForm> menuScope{g_FunctionForm, &menu};
  Ti_CityInfoForm info;
  ScopedGlobal<Ti_CityInfoForm> infoScope{g_CityInfoForm, &info};
  Ti_MilMarketForm budget;
  ScopedGlobal<Ti_MilMarketForm> budgetScope{g_MilMarketForm, &budget};
  Tcs_MsgRcvCtrl ctrl;
};

// Code 12 sub-code 54 and code 36 kind 13 carry one answer: a refusal tells its text when the
// window was asked for; the groups fill the table and the levels, a group head out of range keeps
// its row but not its level, and an answer of empty lines is refused but keeps its levels.
TEST_F(CityBudgetTest, ThePriceAnswerFillsTheTableAndTheLevels) {
  ctrl.Dispatch(12, std::string{54, 1});
  EXPECT_EQ(box.Caption, kNoRight);
  EXPECT_EQ(CityInfoValid, 0);
  ctrl.Dispatch(36, std::string{13, 2});
  EXPECT_EQ(box.Caption, kLevelTooLow);

  box.Caption.clear();
  ctrl.Dispatch(12, std::string{54, 3} + Group(25, 100, {10, 20}) + Group(45, 90, {30}) + Group(3, 101, {5}));
  EXPECT_EQ(CityInfoValid, 1);
  EXPECT_TRUE(info.Visible);
  EXPECT_EQ(info.RowCount, 3);
  EXPECT_EQ(CityInfoLevels[25], 100);
  EXPECT_EQ(CityInfoLevels[3], 0);
  EXPECT_EQ(info.GroupCity(1), 45);
  EXPECT_EQ(info.ItemPrice(0, 1, 1), 20);  // the first line carries the group's head before it
  EXPECT_EQ(info.ItemPrice(0, 2, 1), 20);
  EXPECT_EQ(info.ItemCode(2, 8, 0), 500);

  info.SetVisible(false);
  CityInfoShowOnArrival = 0;
  ctrl.Dispatch(12, std::string{54, 3} + Group(7, 40, {}));
  EXPECT_EQ(CityInfoLevels[7], 40);
  EXPECT_EQ(info.RowCount, 0);
  EXPECT_EQ(box.Caption, "");  // asked silently
  CityInfoShowOnArrival = 1;
  ctrl.Dispatch(12, std::string{54, 3} + Group(7, 41, {}));
  EXPECT_EQ(box.Caption, kLevelTooLow);
  EXPECT_FALSE(info.Visible);
  // A line cut short is refused whole.
  EXPECT_THROW(ctrl.Dispatch(12, std::string{54, 3} + Group(25, 100, {1}).substr(0, 60)), ReadError);
}

// Which columns a level shows: the inn and the pharmacy from level 80, the other shops from 70 at
// half the pace; a shown price of 0 reads "--" too.
TEST_F(CityBudgetTest, TheLevelDecidesWhichPricesShow) {
  struct Case {
    int kind, level, lastShown;  // -1: none
  };
  // The halving truncates toward zero: level 69 still shows the first column, 68 none.
  const Case cases[] = {{1, 79, -1}, {1, 80, 0}, {2, 99, 19}, {1, 100, 19}, {3, 68, -1},
                        {3, 69, 0},  {3, 70, 0}, {8, 71, 0},  {4, 72, 1},   {5, 100, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " level " + std::to_string(c.level));
    for (int k = 0; k < 20; ++k) EXPECT_EQ(Ti_CityInfoForm::PriceVisible(c.kind, c.level, k), k <= c.lastShown) << k;
  }
  ctrl.Dispatch(12, std::string{54, 3} + Group(25, 81, {0, 20, 30}));
  EXPECT_EQ(info.PriceText(0, 0), "--");
  EXPECT_EQ(info.PriceText(0, 1), "20");
  EXPECT_EQ(info.PriceText(0, 2), "--");  // the inn at 81 shows two columns
  info.SelectKind(3);
  EXPECT_EQ(info.PriceText(0, 2), "30");
}

// The first click on a caption sorts ascending, the next descending; fewer rows than a page do
// not scroll down.
TEST_F(CityBudgetTest, CaptionsSortAndShortTablesDoNotScroll) {
  ctrl.Dispatch(12, std::string{54, 3} + Group(25, 90, {300}) + Group(14, 100, {100}) + Group(3, 95, {200}));
  const auto order = [&] { return std::vector<int>(info.RowOrder.begin(), info.RowOrder.end()); };
  info.HeaderClick(1);
  EXPECT_EQ(order(), (std::vector<int>{0, 2, 1}));
  info.HeaderClick(1);
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
  info.HeaderClick(0);
  EXPECT_EQ(order(), (std::vector<int>{2, 1, 0}));
  info.HeaderClick(3);  // the price of the first item column, descending
  EXPECT_EQ(order(), (std::vector<int>{0, 2, 1}));
  info.ScrollBy(2);
  EXPECT_EQ(info.FirstRow, 0);
  info.ScrollBy(4);
  EXPECT_EQ(info.FirstColumn, 1);
  // Out of the administration's rooms the window closes at the next frame.
  role.MapNo = 2501;
  ui.handler.HideQueue.clear();
  info.Update(ui.handler);
  EXPECT_EQ(ui.handler.HideQueue, (std::vector<Twb_GrBasic*>{&info}));
}

// The practice world's price answer reads whole, its level-40 city refused line by line.
TEST_F(CityBudgetTest, ThePracticeWorldsPricesRead) {
  info.LoadInfo(PracticeCityBudget::PriceGroups());
  EXPECT_EQ(info.RowCount, 4);
  for (const auto& c : city_budget::kPriceCities) EXPECT_EQ(CityInfoLevels[c.city], c.level);
  EXPECT_EQ(info.ItemPrice(0, 5, 2), PracticeCityBudget::Price(25, 5, 2));
  EXPECT_EQ(info.PriceText(3, 0), "--");
}

// The budget window: the function menu sets the kind and asks (not below 5 action points); the
// answer shows this month's plan (0 read as 1) and preselects one (out of range read as 1); OK
// sends the chosen plan.
TEST_F(CityBudgetTest, TheBudgetPlansAreShownAndSent) {
  role.ActionPoints = 4;
  menu.RunCommand(3, 5, 2);
  EXPECT_TRUE(link.Take().empty());
  role.ActionPoints = 300;
  menu.RunCommand(3, 5, 2);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 46})}));
  EXPECT_EQ(budget.BudgetKind, 2);
  // 每月2 萬：設施達成率每日提昇50
  EXPECT_EQ(budget.PlanBoxes[1]->GetCaption(),
            "\xA8" "C\xA4\xEB" "2 \xB8U\xA1G\xB3\x5D\xACI\xB9" "F\xA6\xA8\xB2v\xA8" "C\xA4\xE9\xB4\xA3\xAA\x40" "50");
  struct Case {
    std::string pairs;
    std::string label;
    int preselected;
  };
  const std::string head = "\xA5\xBB\xA4\xEB\xB3\x5D\xA9w\xA1G\xA4\xE8\xAE\xD7 ";  // 本月設定：方案
  const std::string stop = "\xA1" "C";                                             // 。
  const Case cases[] = {{std::string{1, 1, 0, 0, 3, 3}, head + "1" + stop, 1},
                        {std::string{1, 1, 3, 4, 3, 3}, head + "3" + stop, 1},
                        {std::string{1, 1, 2, 3, 1, 1}, head + "2" + stop, 3}};
  for (const Case& c : cases) {
    budget.SetVisible(false);
    ctrl.Dispatch(12, std::string(1, '\x37') + c.pairs);
    EXPECT_TRUE(budget.Visible);
    EXPECT_EQ(budget.PlanLabel->Caption, c.label);
    EXPECT_EQ(budget.ChosenPlan, c.preselected);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(budget.PlanBoxes[static_cast<std::size_t>(i)]->IsChecked(), i + 1 == c.preselected);
  }
  budget.OkButton->OnPress(0);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 44, 2, 3})}));
  // A click on the second plan's box, as the player gives it, chooses that plan alone.
  ui.Frame();
  const Twb_Point box = budget.PlanBoxes[1]->Box->ScreenPos();
  ui.ClickAt(box.x + 4, box.y + 4);
  EXPECT_EQ(budget.ChosenPlan, 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(budget.PlanBoxes[static_cast<std::size_t>(i)]->IsChecked(), i == 1);
  budget.OkButton->OnPress(0);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 44, 2, 2})}));
}

// The information pages: page 5 asks for the prices to show them, page 7 only for the levels and
// sets the generals' label mode by the barracks; an allied barracks asks its property page.
TEST_F(CityBudgetTest, TheInformationPagesAskForThePrices) {
  menu.RunCommand(3, 3, 5);
  EXPECT_EQ(CityInfoShowOnArrival, 1);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 45})}));
  FacilityTable.at(kFacilityBarracks).Level = 9;
  menu.RunCommand(3, 3, 7);
  EXPECT_EQ(CityInfoShowOnArrival, 0);
  EXPECT_EQ(GeneralsLabelMode, 2);
  const auto sent = link.Take();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], Msg({11, 45}));
  AlliedBarracksFlag = 1;
  menu.RunCommand(3, 3, 5);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({34, 13})}));
}

class OrderNotice : public TShortMsgForm {
 public:
  void ShowMessage(const std::string& text, int ms, bool) override {
    shown.push_back(text);
    lastMs = ms;
  }
  std::vector<std::string> shown;
  int lastMs = 0;
};

// The market order: the menu hands in the order the bag holds; a refusal keeps it and says so on
// the prompt line; the answer tells what it earned (the performance gain only when it rose), takes
// the order out of the bag and keeps the new performance; a second answer takes nothing more, and
// a level past 100 is refused.
TEST_F(CityBudgetTest, AMarketOrderHandedInComesBackWithItsNotice) {
  ItemTable items;
  items.Add(city_budget::kOrderItem).durability = 0;
  items.Add(31001).stackMode = 2;
  OrderNotice notice;
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  const auto lastPrompt = [&] {
    return prompt.Lines.empty() ? std::string() : prompt.Lines.back().Text.substr(0, prompt.Lines.back().Length);
  };
  role.BagCapacity = 20;
  role.AddItems(31001, 0, 3, 0, 3);
  role.AddItems(city_budget::kOrderItem, 0, 0, 0, 1);
  const auto orders = [&] {
    int n = 0;
    for (const TBagSlotRec& s : role.Bag)
      if (s.ItemId == city_budget::kOrderItem) n += s.Count;
    return n;
  };
  role.Performance = 4;
  menu.RunCommand(3, 4, 1);
  EXPECT_EQ(link.Take(), (std::vector<std::string>{Msg({11, 43, city_budget::kOrderItem & 0xFF, city_budget::kOrderItem >> 8})}));

  ctrl.Dispatch(12, std::string{53, 2});
  EXPECT_EQ(lastPrompt(), "\xB5L\xAAk\xC3\xBA\xA6^\xB0\xD3\xB1\xA1\xA6\xAC\xB6\xB0\xA5O\xA1" "C");  // 無法繳回商情收集令。
  EXPECT_EQ(orders(), 1);
  EXPECT_TRUE(notice.shown.empty());

  // 繳回商情收集令。 交易專長經驗值+1 政治經驗值+1 功績+5 績效+3 (city 7) 現在情報度：45
  const std::string head =
      "\xC3\xBA\xA6^\xB0\xD3\xB1\xA1\xA6\xAC\xB6\xB0\xA5O\xA1" "C\r\xA5\xE6\xA9\xF6\xB1M\xAA\xF8\xB8g\xC5\xE7\xAD\xC8+1\r"
      "\xAC" "F\xAAv\xB8g\xC5\xE7\xAD\xC8+1\r\xA5\x5C\xC1Z+5\r";
  const std::string level = "\xB2{\xA6" "b\xB1\xA1\xB3\xF8\xAB\xD7\xA1G";
  ctrl.Dispatch(12, std::string{53, 1, 7, 0, 45});
  ASSERT_EQ(notice.shown.size(), 1u);
  EXPECT_EQ(notice.shown[0], head + "\xC1Z\xAE\xC4+3\r" + City_Name(city_budget::kOrderCity) + level + "45");
  EXPECT_EQ(notice.lastMs, 5000);
  EXPECT_EQ(role.Performance, 7);
  EXPECT_EQ(orders(), 0);
  EXPECT_EQ(menu.MarketOrderItem, 0);

  // An answer nothing was handed in for: no gain line when the performance did not rise, no city.
  role.AddItems(city_budget::kOrderItem, 0, 0, 0, 1);
  ASSERT_EQ(orders(), 1);
  ctrl.Dispatch(12, std::string{53, 1, 7, 0, 50});
  EXPECT_EQ(notice.shown.back(), head + level + "50");
  EXPECT_EQ(orders(), 1);
  EXPECT_THROW(ctrl.Dispatch(12, std::string{53, 1, 7, 0, 101}), RangeError);
}

}  // namespace
}  // namespace city_budget_test
}  // namespace qel::test
