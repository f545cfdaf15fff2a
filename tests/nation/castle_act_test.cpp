// The city's laws: the switch states in display order (entries 2 and 11 exchanged) and back on the
// wire, the rows a city may change, and the read-only summary.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/castle_act_form.h"
#include "nation/nation_tables.h"
#include "panels/bag_fixture.h"
#include "support/nation_scope.h"
#include "ui/checkbox.h"
#include "ui/memo.h"

namespace qel {
namespace castle_act_test {

struct CastleActTest : ::testing::Test {
  CastleActTest() {
    world.role.MapNo = 2533;  // the camp of city 25
    world.ui.handler.AddForm(&form);
    world.link.Take();
  }

  test::NationScope nation;
  test::BagWorld world;
  Ti_CastleActForm form;
  test::ScopedGlobal<Ti_CastleActForm> formGuard{g_CastleActForm, &form};
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(CastleActTest, TheStatesOpenTheSwitchPageAndGoBackInWireOrder) {
  form.WaitingForStates = true;
  // An empty answer and one of more than 50 switches end before the waiting window opens.
  ctrl.Dispatch(12, std::string{75});
  EXPECT_THROW(ctrl.Dispatch(12, std::string{75} + std::string(51, '\x01')), RangeError);
  EXPECT_FALSE(form.Visible);
  EXPECT_TRUE(form.WaitingForStates);
  // Wire entry 2 on, entry 11 off: display slot 2 shows the wire's entry 11.
  ctrl.Dispatch(12, std::string{75, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2});
  ASSERT_TRUE(form.Visible);
  EXPECT_EQ(form.LawMode, 1);
  EXPECT_FALSE(form.WaitingForStates);
  EXPECT_FALSE(form.Boxes[1]->IsChecked());
  // An unchanged OK sends entry 2 on again.
  form.SendLaws();
  std::string pairs;
  for (int n = 1; n <= 11; ++n) pairs += std::string{static_cast<char>(n), static_cast<char>(n == 2 ? 1 : 2)};
  EXPECT_EQ(world.link.Take(), (std::vector<std::string>{TNetMessage(11, 63).Raw(pairs).Bytes()}));
}

TEST_F(CastleActTest, ACityOpensOnlyTheRowsItsPlaceAllows) {
  struct Case {
    int city;
    std::array<bool, 9> open;  // slots 1..8
  };
  const Case cases[] = {
      {40, {false, false, true, false, false, false, false, false, true}},
      {25, {false, false, true, true, true, true, false, true, true}},
      {15, {false, false, true, true, false, false, false, true, true}},
  };
  for (const Case& c : cases) {
    world.role.MapNo = static_cast<TMapNumber>(c.city * 100 + 33);
    for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(Ti_CastleActForm::SlotOpen(slot), c.open[static_cast<std::size_t>(slot)]) << c.city << " " << slot;
  }
  // The training hall's row opens once the hall is built.
  FacilityTable[29].Level = 1;
  EXPECT_TRUE(Ti_CastleActForm::SlotOpen(1));
}

// The lord's own lines take white text, at most 60 bytes each.
TEST_F(CastleActTest, TheLordsLinesHoldSixtyBytesOfWhiteText) {
  form.Open(2, false);
  Ti_Memo& line = *form.Lines[0];
  ASSERT_TRUE(line.Visible);
  EXPECT_EQ(line.TextColor, 0xFFFF);
  for (int i = 0; i < 70; ++i) {
    line.KeyPress('a');
    world.ui.Frame();
  }
  EXPECT_EQ(line.WholeText, std::string(60, 'a'));
}

TEST_F(CastleActTest, TheSummaryListsTheLawsInForce) {
  world.role.MapNo = 2501;
  for (int slot = 1; slot <= 11; ++slot) CityActivityFlagsShown[static_cast<std::size_t>(slot)] = 2;
  form.Open(3, true);
  const std::vector<std::string> lines = form.SummaryLines();
  ASSERT_EQ(lines.size(), 3u);  // slots 2, 7 and 8, each with 不
  for (const std::string& line : lines) EXPECT_EQ(line.substr(0, 4), "##\xA4\xA3");
  // Read-only, it stays open outside the administration's scenes.
  form.Update(world.ui.handler);
  EXPECT_TRUE(form.Visible);
}

}  // namespace castle_act_test
}  // namespace qel
