// The alliance-war schedule from the server's bytes: the top lines of the booked slots, the matches
// asked for once per line and filled in with their results, the tree's line numbers and scrolling,
// and the close button that frees the window and empties the tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/tree_view_form.h"
#include "support/headless_ui.h"
#include "support/practice_war_schedule.h"
#include "ui/button.h"
#include "ui/scroll_button.h"
#include "ui/static_text.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace alliance_schedule {
namespace {

class AllianceScheduleTest : public ::testing::Test {
 protected:
  ~AllianceScheduleTest() override { Ti_TreeViewForm::FreeWindow(); }

  HeadlessUi ui;
  WorldScope w;
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(AllianceScheduleTest, BookedSlotsMakeLinesWhoseMatchesAreAskedForOnce) {
  rcv.Dispatch(107, PracticeWarSchedule_Schedule());
  ASSERT_NE(g_TreeViewForm, nullptr);
  EXPECT_TRUE(g_TreeViewForm->Visible);
  // A slot booked with no match makes no line.
  ASSERT_EQ(AllianceWarScheduleCount, war_schedule_code::kScheduleLines);
  EXPECT_EQ(AllianceWarScheduleCodes[0], 1011);
  EXPECT_EQ(AllianceWarScheduleCodes[2], 1024);
  EXPECT_EQ(AllianceWarSchedule[1], " 6\xA4\xEB" "12\xA4\xE9  1830  \xA4v\xB1\xC6\xA9w\xB3\xF5\xA6\xB8" "2\xB3\xF5");
  EXPECT_EQ(AllianceWarSchedule[13].substr(0, 14), " 6\xA4\xEB" "13\xA4\xE9  2130");
  EXPECT_EQ(g_TreeViewForm->TotalLines, 4);

  Ti_TreeViewForm& tree = *g_TreeViewForm;
  tree.ToggleLine(3);
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{std::string{106, 1, 4, 1, 2, 4}}));
  EXPECT_EQ(tree.TotalLines, 9);  // four lines and five spare before any match came
  tree.ToggleLine(3);
  tree.ToggleLine(3);
  EXPECT_TRUE(w.link.Take().empty());

  rcv.Dispatch(107, PracticeWarSchedule_Matches(1, 2, 4));
  const std::string& won = AllianceWarSchedule[6 * 2 + 2];
  const std::string& cancelled = AllianceWarSchedule[6 * 2 + 3];
  EXPECT_EQ(won.substr(0, 8), "  \xAE\xE7\xAA\xE1\xB6\xE9");
  EXPECT_NE(won.find(" 12vs7  \xA7\xF0\xA4\xE8\xB3\xD3\xA7Q"), std::string::npos);
  EXPECT_NE(cancelled.find("        Server\xA8\xFA\xAE\xF8"), std::string::npos);  // no scores
  EXPECT_TRUE(AllianceWarSchedule[6 * 2 + 4].empty());
  EXPECT_TRUE(AllianceWarSchedule[6 * 0 + 2].empty());  // another slot's line keeps none
  // A result whose tens are none of 1..3 (below 10, or 40 on) is unknown and shows no scores.
  for (const char result : {9, 40, 95}) {
    rcv.Dispatch(107, std::string{1, 4, 1, 2, 4, 0, 0x3B, 0x12, 1, 'A', 3, 1, 'B', 4, 0, result});
    EXPECT_EQ(won.substr(won.size() - 18), std::string(8, ' ') + "\xA5\xBC\xAA\xBE" + std::string(6, ' '))
        << int{result};  // 未知
  }
  // A match called off after its result was decided keeps its scores beside the word for it.
  rcv.Dispatch(107, std::string{1, 4, 1, 2, 4, 0, 0x3B, 0x12, 1, 'A', 3, 1, 'B', 4, 6, 20});
  EXPECT_EQ(won.substr(won.size() - 18), "  3vs4  Server\xA8\xFA\xAE\xF8");
  // Line 3 is folded out: its two matches come before line 4.
  EXPECT_EQ(tree.LineNumber(3, 0), 3);
  EXPECT_EQ(tree.LineNumber(3, 2), 5);
  EXPECT_EQ(tree.LineNumber(4, 0), 6);
  tree.ToggleLine(3);
  EXPECT_EQ(tree.LineNumber(4, 0), 4);

  // The close button frees the window and empties the schedule.
  tree.CloseButton->OnClick();
  EXPECT_EQ(g_TreeViewForm, nullptr);
  EXPECT_EQ(AllianceWarScheduleCount, 0);
  EXPECT_TRUE(AllianceWarSchedule[1].empty());
}

TEST_F(AllianceScheduleTest, TheTreeScrollsOnlyPastAPageAndACutScheduleIsRefused) {
  // Ten booked slots: no scrolling before a line is first opened, then two lines (the spare five).
  std::string schedule{1, 3, 1, 1, 1, 1, 6, 12, 10};
  for (int slot = 1; slot <= 10; ++slot) schedule += std::string{static_cast<char>(slot), 1};
  rcv.Dispatch(107, schedule);
  ASSERT_EQ(AllianceWarScheduleCount, 10);
  Ti_TreeViewForm& tree = *g_TreeViewForm;
  tree.ScrollBy(2);
  EXPECT_EQ(tree.FirstLine, 0);
  tree.ToggleLine(1);
  for (int i = 0; i < 4; ++i) tree.ScrollBy(2);
  EXPECT_EQ(tree.FirstLine, 2);
  tree.ScrollBy(1);
  EXPECT_EQ(tree.FirstLine, 1);
  // The thumb dragged along its track: the first line follows, within the two lines.
  Twb_ScrollButton& thumb = *tree.Thumb;
  const auto drag = [&thumb](int by) {
    const int y = thumb.ScreenPos().y + 5;
    thumb.DoLeftButtonDown(0, 0, y);
    thumb.DoMouseMove(0, 0, y + by);
    thumb.DoLeftButtonUp(0, 0, y + by);
  };
  drag(-400);
  EXPECT_EQ(thumb.Top, Ti_TreeViewForm::kThumbTop);
  EXPECT_EQ(tree.FirstLine, 0);
  drag((Ti_TreeViewForm::kThumbBottom - Ti_TreeViewForm::kThumbTop) / 2);
  EXPECT_EQ(tree.FirstLine, 1);
  drag(400);
  EXPECT_EQ(thumb.Top, Ti_TreeViewForm::kThumbBottom);
  EXPECT_EQ(tree.FirstLine, 2);
  // The arrows take the thumb with them.
  tree.ScrollBy(1);
  tree.ScrollBy(1);
  EXPECT_EQ(thumb.Top, Ti_TreeViewForm::kThumbTop);
  // A new schedule replaces the window.
  rcv.Dispatch(107, schedule);
  EXPECT_NE(g_TreeViewForm, &tree);
  EXPECT_EQ(g_TreeViewForm->FirstLine, 0);
  // Within a page the thumb moves nothing.
  g_TreeViewForm->Thumb->DoLeftButtonDown(0, 0, 0);
  g_TreeViewForm->Thumb->DoMouseMove(0, 0, 200);
  EXPECT_EQ(g_TreeViewForm->FirstLine, 0);
  EXPECT_THROW(rcv.Dispatch(107, std::string{1, 3, 1, 1, 2, 1, 6}), ReadError);
  EXPECT_THROW(rcv.Dispatch(107, std::string{1, 4, 1, 1, 1, 0, 0x3B, 0x12, 9, 'x'}), ReadError);
}

}  // namespace
}  // namespace alliance_schedule
}  // namespace qel::test
