// The monthly rating meeting: the quotas of the grades by camp level, the grade an officer moved
// down lands in, the order limit, the moves and orders of one meeting and the exact result it
// sends, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "gameui/modal_menu_form.h"
#include "nation/militia_rating_form.h"
#include "nation/nation_tables.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "support/prompt_lines.h"
#include "ui/anim_button.h"
#include "ui/i_combo_box.h"
#include "ui/message_form.h"
#include "ui/scroll_button.h"
#include "ui/static_text.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace rating_meeting {
namespace {

// One meeting entry as the server writes it: name, grade, merit, proposal, performance.
std::string Entry(const std::string& name, int grade, int merit, int proposal, int performance) {
  std::string s(1, static_cast<char>(name.size()));
  s += name + Msg({grade, merit & 0xFF, merit >> 8 & 0xFF, 0, 0, proposal, performance & 0xFF, performance >> 8});
  return s;
}

TEST(RatingRules, QuotasRoomBelowAndOrderLimit) {
  struct Quota {
    int grade, level, quota;
  };
  const Quota quotas[] = {{1, 0, 5},  {1, 1, 5},  {1, 2, 10}, {1, 5, 25}, {1, 9, 25}, {2, 0, 10}, {2, 2, 15},
                          {3, 1, 10}, {3, 3, 20}, {4, 2, 30}, {8, 0, 35}, {8, 4, 80}, {0, 5, 0},  {9, 5, 0}};
  for (const Quota& q : quotas)
    EXPECT_EQ(Ti_MilitiaRatingForm::Quota(q.grade, q.level), q.quota) << "grade " << q.grade << " level " << q.level;
  for (const auto& [base, limit] : {std::pair{0, 40}, {4, 85}, {5, 100}, {10, 160}})
    EXPECT_EQ(Ti_MilitiaRatingForm::OrderLimit(base), limit) << "base " << base;
}

class RatingMeetingTest : public ::testing::Test {
 protected:
  RatingMeetingTest() {
    role.MapNo = 2533;
    role.MilitiaNo = 4;
    ui.handler.AddForm(&prompt);
    ui.handler.AddForm(&rating);
    FacilityTable.at(1).Level = 1;  // quotas: 一品 5 .. 三品 10
    rating.LoadMeeting(Entry("Ann", 2, 500, 8, 40) + Entry("Bo", 3, 700, 0, 20) + Entry("Cy", 3, 300, 14, 70) +
                       Entry("Di", 0, 100, 0, 10) + Entry("Ed", 5, 900, 9, 30));
    rating.LoadOrders(Msg({4, 9, 2}) + "Ed");
    rating.SetPhase(1);
  }
  std::vector<std::string> Names(const std::vector<TRatingEntry>& list) {
    std::vector<std::string> out;
    for (const TRatingEntry& e : list) out.push_back(e.Name);
    return out;
  }
  int RowOf(const std::vector<TRatingEntry>& list, const std::vector<std::int32_t>& order, const std::string& name) {
    for (std::size_t at = 0; at < order.size(); ++at)
      if (list[static_cast<std::size_t>(order[at])].Name == name) return static_cast<int>(at);
    return -1;
  }

  NationScope nation;
  HeadlessUi ui;
  WorldScope w;
  Tcs_Role& role = w.role;
  Ti_ModalMenuForm prompt;
  Twb_MessageForm box;
  Tk_RunningForm running;
  Ti_MilitiaRatingForm rating;
  ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
};

// Grade rating: the lists of 三品, a promotion within the quota, the quota full, and a move down
// that keeps the starting grade; the work phase's orders; the result sent once with the exact
// bytes.
TEST_F(RatingMeetingTest, AMeetingSendsItsGradesAndOrdersOnce) {
  EXPECT_EQ(rating.OrderBase, 4);
  EXPECT_EQ(rating.OrdersGiven, 1);
  rating.ChooseItem(3);
  EXPECT_EQ(Names(rating.LeftList), (std::vector<std::string>{"Ed"}));  // grades below 三品, none without
  EXPECT_EQ(Names(rating.RightList), (std::vector<std::string>{"Bo", "Cy"}));
  rating.SelectRow(Ti_MilitiaRatingForm::kLeftRowTag + RowOf(rating.LeftList, rating.LeftOrder, "Ed"));
  rating.MoveRight();
  EXPECT_EQ(Names(rating.RightList), (std::vector<std::string>{"Bo", "Cy", "Ed"}));
  EXPECT_EQ(rating.GradeCount, 3);
  // 二品 at camp level 1 holds 10: room for Bo; 一品 holds 5.
  rating.ChooseItem(1);
  EXPECT_EQ(Names(rating.LeftList), (std::vector<std::string>{"Ann", "Bo", "Cy", "Ed"}));
  for (int k = 0; k < 5; ++k) {
    rating.SelectRow(Ti_MilitiaRatingForm::kLeftRowTag);
    rating.MoveRight();
  }
  EXPECT_EQ(rating.GradeCount, 4);
  // Ann back down: camp level 1 leaves room in 二品 (cap 10) below her new 一品.
  rating.SelectRow(Ti_MilitiaRatingForm::kRightRowTag + RowOf(rating.RightList, rating.RightOrder, "Ann"));
  rating.MoveLeft();
  EXPECT_EQ(rating.Meeting[0].A, 2);
  EXPECT_EQ(rating.Meeting[0].B, 2);  // her starting grade stays recorded
  // Work: item 9 (徵兵, work 18) for Cy; Di (no grade) may not take the first item; 取消 clears Ed's.
  rating.SetPhase(2);
  rating.ChooseItem(9);
  rating.AssignWork(RowOf(rating.LeftList, rating.LeftOrder, "Cy"));
  EXPECT_EQ(rating.Meeting[2].WorkOrder, 18);
  EXPECT_EQ(rating.Meeting[2].Match, 2);
  rating.ChooseItem(1);
  rating.AssignWork(RowOf(rating.LeftList, rating.LeftOrder, "Di"));
  EXPECT_EQ(rating.Meeting[3].WorkOrder, 0);
  rating.ChooseItem(static_cast<int>(rating.Combo->Items.size()));  // 取消, the last item
  rating.AssignWork(RowOf(rating.LeftList, rating.LeftOrder, "Ed"));
  EXPECT_EQ(rating.Meeting[4].WorkOrder, 0);
  EXPECT_EQ(rating.Meeting[4].Match, 2);
  EXPECT_EQ(rating.Combo->Items.size(), 14u);  // no city of the own militia: 13 works and 取消

  rating.SetVisible(true);
  rating.AskEnd();
  ASSERT_TRUE(prompt.Visible);
  prompt.OkButton->OnPress(0);
  // Grades of every officer whose grade changed, in meeting order; then the orders.
  const std::vector<std::string> result{
      Msg({32, 3, 2, 3}) + "Ann" + Msg({1, 2}) + "Bo" + Msg({1, 2}) + "Cy" + Msg({1, 2}) + "Ed",
      Msg({32, 4, 18, 2}) + "Cy"};
  EXPECT_EQ(w.link.Take(), result);
  EXPECT_FALSE(rating.Visible);
  // A second press while the server has not answered sends nothing.
  rating.SendResult();
  rating.AskEnd();
  EXPECT_TRUE(w.link.Take().empty());
  // The next meeting may send again.
  rating.LoadMeeting(Entry("Ann", 2, 500, 8, 40));
  rating.SendResult();
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{Msg({32, 3}), Msg({32, 4})}));
}

// A move shows the meeting's new salaries total in the salaries label; the salary label keeps the
// chosen grade's salary.
TEST_F(RatingMeetingTest, AMoveShowsTheNewSalariesTotal) {
  rating.SetGradeCounts(std::string{0, 1, 2, 0, 1});
  std::string salaries;
  for (int g = 1; g <= 9; ++g) salaries += Msg({g * 10, 0, 0, 0});  // grade g earns 10g
  rating.SetSalaries(salaries);
  EXPECT_EQ(rating.SalariesLabel->Caption, "130");  // 20 + 2 x 30 + 50
  rating.ChooseItem(1);
  EXPECT_EQ(rating.SalaryLabel->Caption, "10");
  rating.SelectRow(Ti_MilitiaRatingForm::kLeftRowTag + RowOf(rating.LeftList, rating.LeftOrder, "Ed"));
  rating.MoveRightButton->OnPress(0);
  // Ann 20, Bo 30, Cy 30, Ed now 10; Di without a grade earns nothing.
  EXPECT_EQ(rating.SalariesLabel->Caption, "90");
  EXPECT_EQ(rating.SalaryLabel->Caption, "10");
  rating.SelectRow(Ti_MilitiaRatingForm::kRightRowTag + RowOf(rating.RightList, rating.RightOrder, "Ed"));
  rating.MoveLeftButton->OnPress(0);
  EXPECT_EQ(rating.Meeting[4].A, 2);  // room in 二品
  EXPECT_EQ(rating.SalariesLabel->Caption, "100");
  EXPECT_EQ(rating.SalaryLabel->Caption, "10");
}

// A full grade refuses the move: 一品 holds 5 at camp level 1.
TEST_F(RatingMeetingTest, AFullGradeRefusesTheMove) {
  for (int k = 0; k < 6; ++k) rating.Meeting.push_back({"N" + std::to_string(k), 6, 0, 0, 0, 0, 0, 0});
  rating.ChooseItem(1);
  for (int k = 0; k < 6; ++k) {
    rating.SelectRow(Ti_MilitiaRatingForm::kLeftRowTag);
    rating.MoveRight();
  }
  EXPECT_EQ(rating.GradeCount, 5);
  EXPECT_EQ(box.Caption, "\xA4H\xBC\xC6\xA4w\xBA\xA1\xA1" "C");  // 人數已滿。
  EXPECT_EQ(rating.LeftList.size(), 5u);  // the newcomers the grade had no room for
}

// The left list's thumb follows its arrows and sets its top when dragged; a short list stays at
// its first entry. A sort of the right list lasts until its rows are rebuilt.
TEST_F(RatingMeetingTest, TheThumbsScrollTheListsAndTheRightSortEndsWithARebuild) {
  for (int k = 0; k < 20; ++k) rating.Meeting.push_back({"N" + std::to_string(k), 6, 0, k, 0, 0, 0, 0});
  rating.ChooseItem(1);
  const int count = static_cast<int>(rating.LeftList.size());
  ASSERT_EQ(count, 24);
  Twb_ScrollButton& thumb = *rating.Thumbs[0];
  for (int k = 0; k < 4; ++k) rating.ScrollButtons[1]->OnPress(0);
  EXPECT_EQ(rating.LeftTop, 4);
  EXPECT_EQ(thumb.Top, 148 + 208 * 4 / (count - 12));
  thumb.GrabOffset = 0;
  thumb.MoveTo(356);
  EXPECT_EQ(rating.LeftTop, count - 12);
  thumb.MoveTo(148 + 104);
  EXPECT_EQ(rating.LeftTop, (count - 12) * 104 / 208);
  // The right list (一品's officers) is shorter than its rows: its thumb goes back to the top.
  Twb_ScrollButton& right = *rating.Thumbs[1];
  right.GrabOffset = 0;
  right.MoveTo(300);
  EXPECT_EQ(rating.RightTop, 0);
  EXPECT_EQ(right.Top, 148);
  // The work phase moves the left controls to the right edge, a pixel higher.
  rating.SetPhase(2);
  EXPECT_EQ(thumb.Left, 601);
  EXPECT_EQ(thumb.Top, 147);
  EXPECT_FALSE(right.Visible);
  EXPECT_EQ(rating.LeftRows[0]->ShadowStyle, 2);
  rating.SetPhase(1);
  EXPECT_EQ(rating.LeftRows[0]->ShadowStyle, 0);

  rating.ChooseItem(3);
  ASSERT_EQ(Names(rating.RightList), (std::vector<std::string>{"Bo", "Cy"}));
  rating.SortBy(262);  // merit: Cy (300) before Bo (700)
  EXPECT_EQ(rating.RightOrder, (std::vector<std::int32_t>{1, 0}));
  rating.ChooseItem(3);
  EXPECT_EQ(rating.RightOrder, (std::vector<std::int32_t>{0, 1}));
}

// Moving down with camp level 0: every cap is 0, the officer lands in 九品. Out-of-range values
// from the server are refused.
TEST_F(RatingMeetingTest, CampLevelZeroAndBadBytes) {
  FacilityTable.at(1).Level = 0;
  EXPECT_EQ(rating.RoomBelow(2), 9);
  EXPECT_EQ(rating.RoomBelow(8), 9);
  FacilityTable.at(1).Level = 1;
  EXPECT_EQ(rating.RoomBelow(2), 3);
  EXPECT_THROW(rating.LoadMeeting(Entry("Bad", 10, 0, 0, 0)), ReadError);
  EXPECT_THROW(rating.LoadMeeting(Entry("Bad", 1, 0, 23, 0)), ReadError);
  EXPECT_THROW(rating.LoadOrders(Msg({30, 2}) + "Ed"), ReadError);
  EXPECT_EQ(rating.Meeting.size(), 5u);
}


// The money fields (68 x 18) and the salary and count fields (48 x 18) are boxes drawn from the
// field picture that close with its own right end and its own foot, not cuts of its top-left corner.
TEST_F(RatingMeetingTest, TheFieldBoxesCloseAtTheirRightEndAndFoot) {
  constexpr std::uint16_t kBox = 0x8410, kEnd = 0x07E0, kFoot = 0xF800, kBack = 0x4208;
  HeadlessUi::Picture field{"EditField", 160, 22, std::vector<std::uint16_t>(160 * 22, kBox)};
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 160; ++x)
      if (y >= 20) field.pixels[static_cast<std::size_t>(y * 160 + x)] = kFoot;
      else if (x >= 154) field.pixels[static_cast<std::size_t>(y * 160 + x)] = kEnd;
  ui.UsePictures({field, {"b_662x462Form", 662, 462, std::vector<std::uint16_t>(662 * 462, kBack)}});
  Ti_MilitiaRatingForm form;
  form.SetPhase(1);
  form.Draw();
  const Twb_Point at = form.ScreenPos();
  struct Box {
    int x, y, w;
  };
  for (const Box& b : {Box{529, 37, 68}, Box{529, 58, 68}, Box{529, 79, 68}, Box{263, 79, 48}, Box{418, 79, 48}}) {
    const int x = at.x + b.x, y = at.y + b.y;
    EXPECT_EQ(ui.Pixel(x + b.w - 7, y + 5), kBox) << b.x << " " << b.y;
    EXPECT_EQ(ui.Pixel(x + b.w - 1, y + 5), kEnd) << b.x << " " << b.y;
    EXPECT_EQ(ui.Pixel(x + b.w, y + 5), kBack) << b.x << " " << b.y;
    EXPECT_EQ(ui.Pixel(x + 5, y + 15), kBox) << b.x << " " << b.y;
    EXPECT_EQ(ui.Pixel(x + 5, y + 17), kFoot) << b.x << " " << b.y;
    EXPECT_EQ(ui.Pixel(x + 5, y + 18), kBack) << b.x << " " << b.y;
  }
}

}  // namespace
}  // namespace rating_meeting
}  // namespace qel::test
