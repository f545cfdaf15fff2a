// The automatic work's option windows: the menu's switches with the market and bank windows it
// shows, and the two material windows' pages, which keep each other's marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamebase/auto_work_options.h"
#include "gamebase/game_sets.h"
#include "gamebase/work_materials.h"
#include "options/auto_work_forms.h"
#include "panels/panel_fixtures.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "ui/b_label.h"
#include "ui/checkbox.h"

namespace qel::test {
namespace {

class AutoWorkForms : public ::testing::Test {
 public:
  AutoWorkForms() {
    AutoWork_SetDefaults(sets);
    AutoWorkForms_Open();
  }
  ~AutoWorkForms() override { AutoWorkForms_Free(); }
  // A click on a check box: its tick turns over and its window hears of it.
  static void Click(Ti_Checkbox& box) {
    box.SetChecked(!box.IsChecked());
    if (box.OnClick) box.OnClick(box.Box->ClickTag);
  }
  static std::uint8_t Mark(int row, int entry) {
    return g_GameSets->Byte(Tcs_GameSets::kPorterChoices + static_cast<std::size_t>(row * 10 + entry));
  }

  HeadlessUi ui;
  RecordingNotice notice;
  ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notice};
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  ItemTable items;
};

TEST_F(AutoWorkForms, MenuFollowsTheSwitchesAndShowsTheMaterialWindows) {
  ASSERT_NE(g_AutoWorkMenu, nullptr);
  ASSERT_NE(g_AutoStore, nullptr);
  ASSERT_NE(g_AutoBank, nullptr);
  EXPECT_FALSE(g_AutoWorkMenu->Visible);
  TB_AutoWorkMenu& menu = *g_AutoWorkMenu;
  std::vector<bool> checked;
  for (Ti_Checkbox* box : menu.Boxes) checked.push_back(box->IsChecked());
  EXPECT_EQ(checked, (std::vector<bool>{true, true, false, true, true}));

  Click(*menu.Boxes[2]);
  EXPECT_TRUE(g_AutoBank->Visible);
  Click(*menu.Boxes[1]);
  EXPECT_FALSE(g_AutoStore->Visible);
  menu.Apply();
  EXPECT_FALSE(AutoWork_SwitchOn(AutoWorkSwitch::kSellMaterials));
  EXPECT_TRUE(AutoWork_SwitchOn(AutoWorkSwitch::kDepositMaterials));

  Click(*menu.Boxes[3]);
  menu.Cancel();
  EXPECT_TRUE(menu.Boxes[3]->IsChecked());
  EXPECT_TRUE(AutoWork_SwitchOn(AutoWorkSwitch::kBuyTool));
}

// The bank marks what it keeps; an unchecked box clears a bank mark but leaves the market's.
TEST_F(AutoWorkForms, MaterialPagesWriteTheirRowAndKeepTheOtherWindowsMarks) {
  const int row = Porter_RowOfKind(6);  // logging, label 4
  items.Add(WorkMaterials[static_cast<std::size_t>(row)][0].code).name = "Wood";  // not the caption
  TB_AutoBank& bank = *g_AutoBank;
  EXPECT_EQ(bank.Page, 1);  // made on the farming page, its boxes named
  EXPECT_EQ(bank.KindLabels[0]->BackColor, 2016);
  bank.LabelClicked(4);
  EXPECT_EQ(bank.Page, 6);
  EXPECT_EQ(bank.Boxes[0]->GetCaption(), "\xA4\xEC\xC0Y");  // 木頭
  EXPECT_EQ(bank.KindLabels[static_cast<std::size_t>(row)]->BackColor, 2016);
  for (Ti_Checkbox* box : bank.Boxes) EXPECT_FALSE(box->IsChecked());  // every default goes to the market

  sets.SetByte(Tcs_GameSets::kPorterChoices + static_cast<std::size_t>(row * 10 + 2), 2);
  bank.ShowPage(6);
  EXPECT_TRUE(bank.Boxes[2]->IsChecked());
  bank.Boxes[0]->SetChecked(true);
  bank.Boxes[2]->SetChecked(false);
  g_AutoStore->ShowPage(6);
  bank.Apply();
  EXPECT_EQ(Mark(row, 0), 2);
  EXPECT_EQ(Mark(row, 1), 1);
  EXPECT_EQ(Mark(row, 2), 0);
  EXPECT_FALSE(g_AutoStore->Boxes[0]->IsChecked());  // the market's page was read again
  EXPECT_EQ(notice.shown, std::vector<std::string>{"\xB3]\xA9w\xA7\xB9\xA6\xA8@5000"});  // 設定完成
  EXPECT_FALSE(bank.Visible);

  bank.Boxes[1]->SetChecked(true);
  bank.Cancel();
  EXPECT_FALSE(bank.Boxes[1]->IsChecked());
  EXPECT_EQ(Mark(row, 1), 1);
}

// The market window shown by the menu's sell box: a click on a work-kind label names the ten boxes
// after the row's materials, the herb label the herbs' row.
TEST_F(AutoWorkForms, TheLabelClickedNamesTheBoxesAfterItsMaterials) {
  Click(*g_AutoWorkMenu->Boxes[1]);
  Click(*g_AutoWorkMenu->Boxes[1]);
  TB_AutoStore& market = *g_AutoStore;
  ASSERT_TRUE(market.Visible);
  EXPECT_EQ(market.Boxes[0]->GetCaption(), "\xBF\xBB\xC3\xC5");  // 蕃藷
  const auto clickLabel = [&](int tag) {
    ui.ClickAt(market.Left + 30 + 60 * (tag % 3) + 25, market.Top + 40 + 30 * (tag / 3) + 10);
  };
  clickLabel(5);
  EXPECT_EQ(market.Page, 5);
  EXPECT_EQ(market.Boxes[0]->GetCaption(), "\xABw\xC2\xD7\xAF\xF3");  // 咸豐草
  EXPECT_EQ(market.Boxes[9]->GetCaption(), "\xA5\xD5\xB3\xB7\xA6" "B\xC3\xCA");  // 白雪冰蟾
  clickLabel(4);
  EXPECT_EQ(market.Page, 6);
  EXPECT_EQ(market.Boxes[6]->GetCaption(), "\xA6\xCA\xA6~\xA5P\xC0\xCC");  // 百年仙檜
}

}  // namespace
}  // namespace qel::test
