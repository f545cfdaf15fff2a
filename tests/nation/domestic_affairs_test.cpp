// The domestic-affairs window (a job's amount, expense and refusals, the scales a speciality
// allows, the proposal's month, items and work numbers) and the schedule window (the running jobs
// of online workers, a row chosen and the assist request sent after the prompt's OK).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamebase/game_calendar.h"
#include "gameui/modal_menu_form.h"
#include "nation/interior_form.h"
#include "nation/interior_form_texts.h"
#include "nation/interior_manager.h"
#include "nation/nation_tables.h"
#include "nation/work_list.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "support/prompt_lines.h"
#include "ui/editor.h"
#include "ui/i_combo_box.h"
#include "ui/label.h"
#include "ui/message_form.h"
#include "ui/static_text.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace domestic_affairs {
namespace {

namespace tx = interior_form_texts;

class DomesticAffairsTest : public ::testing::Test {
 protected:
  DomesticAffairsTest() {
    role.MapNo = 1401;  // city 14's office
    role.MilitiaNo = 4;
    role.Money = 100000;
    role.ActionPoints = 50;
    ui.handler.AddForm(&prompt);
    ui.handler.AddForm(&form);
    ui.handler.AddForm(&schedule);
  }
  ~DomesticAffairsTest() override { g_GameCalendar = calendar; }
  std::vector<std::string> Sent(int category) {
    std::vector<std::string> out;
    for (const std::string& m : w.link.Take())
      if (!m.empty() && static_cast<std::uint8_t>(m[0]) == category) out.push_back(m);
    return out;
  }

  TGameCalendar calendar = g_GameCalendar;
  NationScope nation;
  HeadlessUi ui;
  WorldScope w;
  Tcs_Role& role = w.role;
  Ti_ModalMenuForm prompt;
  Twb_MessageForm box;
  Tk_RunningForm running;
  TInteriorManager interior;
  Ti_InteriorForm form;
  Ti_ScheduleForm schedule;
  ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  ScopedGlobal<TInteriorManager> interiorScope{g_InteriorManager, &interior};
};

// Mode 1: the total follows amount x rate; too little money, a number above 2000 and a non-number
// are refused; a job the character can pay is planned and asked for with its trade and scale.
TEST_F(DomesticAffairsTest, AJobIsPricedCheckedAndAskedFor) {
  form.OpenForTrade(1);
  EXPECT_EQ(form.TitleLabel->Caption, tx::kTrade1);
  EXPECT_EQ(form.AmountEditor->TextColor, 2047);  // on back colour 0
  EXPECT_EQ(form.AmountEditor->BackColor, 0);
  form.Combo->SelectItem(2);  // 中: rate 15
  form.OnScaleChange();
  EXPECT_EQ(form.RateLabel->Caption, "15");
  form.AmountEditor->SetText("150");
  form.Recalc();
  EXPECT_EQ(form.TotalLabel->Caption, "2250");
  role.Money = 2249;
  form.Confirm();
  EXPECT_EQ(box.Caption, tx::kNoMoney);
  EXPECT_TRUE(Sent(24).empty());

  form.AmountEditor->SetText("2001");
  form.Recalc();
  form.AmountEditor->SetText("1x");
  form.Recalc();
  EXPECT_EQ(TakePromptLines(running), (std::vector<std::string>{tx::kOverTwoThousand, tx::kNotNumber}));
  EXPECT_EQ(form.AmountEditor->GetText(), "");
  EXPECT_EQ(form.TotalLabel->Caption, "0");

  role.Money = 2250;
  role.ActionPoints = 19;
  form.AmountEditor->SetText("150");
  form.Recalc();
  form.Confirm();
  EXPECT_EQ(TakePromptLines(running), (std::vector<std::string>{tx::kNoActionPoints}));
  EXPECT_TRUE(Sent(24).empty());
  role.ActionPoints = 20;
  form.Confirm();
  const std::vector<std::string> sent = Sent(24);
  ASSERT_EQ(sent.size(), 1u);
  // Trade, scale, four bytes of 0, then the planned sites (fifteen of a medium cultivation job).
  EXPECT_EQ(sent[0].substr(0, 8), std::string("\x18\x01\x01\x02\0\0\0\0", 8));
  EXPECT_EQ(sent[0].size(), 8u + static_cast<std::size_t>(TInteriorManager::SiteCount(1, 2)));
}

// The large scale needs speciality level 4; the cost hint names the scale's money and materials.
TEST_F(DomesticAffairsTest, TheScalesFollowTheSpecialityAndTheHintTheScale) {
  role.Specialties[3].Level = 3;
  form.OpenForTrade(3);
  EXPECT_EQ(form.Combo->Items, (std::vector<std::string>{tx::kSmall, tx::kMedium}));
  role.Specialties[3].Level = 4;
  form.SetTrade(3);
  EXPECT_EQ(form.Combo->Items.size(), 3u);
  EXPECT_EQ(Ti_InteriorForm::CostHint(3, 2), std::string(tx::kHint3) + "20000" + tx::kGrain + "15000" + tx::kPortions);
  EXPECT_EQ(Ti_InteriorForm::CostHint(5, 1), std::string(tx::kHint5) + "10000" + tx::kOre + "4" + tx::kPortions);
}

// Mode 2: the month after the game month, the current work, the items of a city the militia does
// not hold, the current proposal preselected and the chosen work sent.
TEST_F(DomesticAffairsTest, TheProposalShowsNextMonthAndSendsTheChosenWork) {
  for (auto [month, shown] : {std::pair{11, "12"}, {12, "1"}}) {
    g_GameCalendar.Month = static_cast<std::uint8_t>(month);
    form.OpenProposal(0);
    EXPECT_EQ(form.RateLabel->Caption, std::string(shown) + tx::kMonth);
  }
  EXPECT_EQ(form.TotalLabel->Caption, tx::kNone);
  EXPECT_EQ(form.Combo->ItemCount, Ti_InteriorForm::kProposalItems - Ti_InteriorForm::kCityTradeItems);
  role.AssignedWork = 16;
  form.OpenProposal(16);
  EXPECT_EQ(form.Combo->Selected, 8);
  EXPECT_EQ(form.TotalLabel->Caption, Nation_WorkName(16));
  form.Confirm();
  EXPECT_EQ(Sent(32), (std::vector<std::string>{std::string{32, 1, 16}}));
  // In a city of the own militia the trades come too; work 13 (鑄造) is item 18.
  CityTable[14].OwnerMilitia = 4;
  form.OpenProposal(13);
  EXPECT_EQ(form.Combo->ItemCount, Ti_InteriorForm::kProposalItems);
  EXPECT_EQ(form.Combo->Selected, 18);
  for (int item = 1; item <= Ti_InteriorForm::kProposalItems; ++item)
    EXPECT_EQ(Ti_InteriorForm::ItemOfWork(Ti_InteriorForm::WorkOfItem(item)), item) << item;
}

// The schedule shows the jobs of online workers in order; a row clicked is highlighted and, after
// the prompt's OK, its worker's job is joined.
TEST_F(DomesticAffairsTest, TheScheduleListsOnlineWorkersAndJoinsTheChosenJob) {
  w.players.SetPlayer("Bo", 21);
  w.players.SetPlayer("Cy", 22);
  auto& entries = interior.Schedules[2].Entries;
  entries[0] = {20, 100, 1, 3, 9};  // Al, offline
  entries[1] = {21, 150, 2, 4, 10};
  entries[3] = {22, 400, 3, 2, 11};
  schedule.Open();
  // The title stands centred in its label.
  const Twb_FixedLabel& title = *schedule.TitleLabel;
  EXPECT_EQ(2 * title.CaptionX + static_cast<int>(title.Caption.size()) * title.CharWidth, title.Width);
  schedule.TradeCombo->SelectItem(2);
  schedule.FillRows();
  const auto row = [&](int r) {
    std::vector<std::string> cells;
    for (Ti_StaticText* t : schedule.Grid[static_cast<std::size_t>(r)]) cells.push_back(t->Caption);
    return cells;
  };
  EXPECT_EQ(row(1), (std::vector<std::string>{"Bo", tx::kMedium, "150", "4", "10"}));
  EXPECT_EQ(row(2), (std::vector<std::string>{"Cy", tx::kLarge, "400", "2", "11"}));
  EXPECT_EQ(row(3), std::vector<std::string>(5));
  schedule.OnRowClick(Ti_ScheduleForm::kRowTag + 3);  // an empty row: nothing
  EXPECT_EQ(schedule.SelectedRow, 0);
  schedule.OnRowClick(Ti_ScheduleForm::kRowTag + 2);
  schedule.UpdateHighlight();
  EXPECT_EQ(schedule.Grid[2][0]->NormalBackColor, 0xFC00);
  EXPECT_EQ(schedule.Grid[1][0]->NormalBackColor, 0);
  EXPECT_TRUE(prompt.Visible);
  EXPECT_EQ(prompt.MessageLabel->Caption, tx::kAssistQuestion);
  EXPECT_TRUE(Sent(24).empty());
  schedule.OnConfirm();
  EXPECT_EQ(Sent(24), (std::vector<std::string>{std::string("\x18\x03\x02\x16\0\0\0", 7)}));
  // The thumb follows the scrolling within 0..2.
  for (int i = 0; i < 4; ++i) schedule.Scroll(2);
  EXPECT_EQ(schedule.TopRow, 2);
  EXPECT_EQ(schedule.Thumb->Top, Ti_ScheduleForm::kTrackEnd);
}

}  // namespace
}  // namespace domestic_affairs
}  // namespace qel::test
