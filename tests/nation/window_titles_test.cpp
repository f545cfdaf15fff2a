// The titles of the large administration windows: each stands centred on the title plate in the
// large (12 x 24) letters.
#include <gtest/gtest.h>

#include <string>

#include "nation/castle_act_form.h"
#include "nation/city_info_form.h"
#include "nation/interior_form.h"
#include "nation/militia_info_form.h"
#include "nation/militia_members_form.h"
#include "nation/militia_rating_form.h"
#include "nation/militia_rule_form.h"
#include "nation/militia_select_form.h"
#include "support/headless_ui.h"
#include "support/nation_scope.h"
#include "ui/label.h"

namespace qel::test {
namespace {

// SCOPED_TRACE puts the window's name into a failure message, since the checks in the loop are the
// same for each row. A null label ends the test at that row, because the code after it
// dereferences the pointer.
TEST(AdministrationTitles, StandCentredInTheLargeLetters) {
  NationScope nation;
  HeadlessUi ui;
  Ti_CastleActForm laws;
  Ti_CityInfoForm cityInfo;
  Ti_MilitiaInfoForm militiaInfo;
  Ti_MilitiaMembersForm members;
  Ti_MilitiaRatingForm rating;
  Ti_MilitiaRuleForm rules;
  Ti_MilitiaSelectForm rights;
  Ti_ScheduleForm schedule;
  // The rule window is given its caption here, because the loop requires a non-empty caption.
  rules.SetTitle("rules");
  const struct {
    const char* window;
    const Twb_FixedLabel* title;
  } cases[] = {
      {"city laws", laws.Title},
      {"city information", cityInfo.TitleLabel},
      {"militia information", militiaInfo.TitleLabel},
      {"members", members.TitleLabel},
      {"rating", rating.TitleLabel},
      {"rules", rules.TitleLabel},
      {"rights", rights.TitleLabel},
      {"schedule", schedule.TitleLabel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    ASSERT_NE(c.title, nullptr);
    const Twb_FixedLabel& t = *c.title;
    EXPECT_FALSE(t.Caption.empty());
    EXPECT_EQ(t.SizeClass, 2);
    EXPECT_EQ(t.CharWidth, 12);
    EXPECT_EQ(t.Alignment, 1);
    // A letter takes 12 pixels, so a 5-letter caption on a 200-pixel label starts at (200 - 60) /
    // 2 = 70. The cast keeps the subtraction signed when a caption is wider than its label.
    EXPECT_EQ(t.CaptionX, (t.Width - static_cast<int>(t.Caption.size()) * 12) / 2);
  }
}

}  // namespace
}  // namespace qel::test
