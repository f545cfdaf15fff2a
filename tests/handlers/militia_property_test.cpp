// The militia property pages (code 36) from byte fixtures: the facility levels, the refusals and
// the stock figures a waiting query takes.
#include <gtest/gtest.h>

#include <string>

#include "handlers/militia_property_handlers.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/nation_tables.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/message_form.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::Msg;

class MilitiaPropertyTest : public ::testing::Test {
 protected:
  ~MilitiaPropertyTest() override {
    FacilityTable = {};
    g_MilitiaStockTake = saved_;
  }
  test::HeadlessUi ui;
  test::WorldScope w;
  Twb_MessageForm box;
  test::ScopedGlobal<Twb_MessageForm> boxScope{g_MessageForm, &box};
  Tcs_MsgRcvCtrl rcv;
  MilitiaStockTakeFn saved_ = g_MilitiaStockTake;
};

TEST_F(MilitiaPropertyTest, FacilityLevelsAndRefusals) {
  FacilityTable[4].Upgrading = 1;
  FacilityTable[10].Level = 9;
  // Ten (level, completion) pairs; a short list leaves the facilities it does not reach at 0.
  rcv.Dispatch(36, Msg({8, 3, 50, 1, 0, 4, 0, 2, 75}));
  EXPECT_EQ(FacilityTable_Level(1), 3);
  EXPECT_EQ(FacilityTable[1].Completion, 50);
  EXPECT_EQ(FacilityTable_Level(3), 4);
  EXPECT_EQ(FacilityTable_Level(4), 2);
  EXPECT_EQ(FacilityTable[4].Completion, 75);
  EXPECT_EQ(FacilityTable[4].Upgrading, 0);
  EXPECT_EQ(FacilityTable_Level(10), 0);
  EXPECT_TRUE(w.link.Take().empty());  // not in the own city: no facility request

  rcv.Dispatch(36, Msg({18}));
  EXPECT_EQ(box.Caption, "\xA6\xB9\xAB\xB0\xA4\xA3\xC4\xDD\xA9\xF3\xA5\xF4\xA6\xF3\xB8\x71\xAB\x69\xAD\x78");  // 此城不屬於任何義勇軍
  rcv.Dispatch(36, Msg({19}));
  EXPECT_EQ(box.Caption, "\xC5\x76\xAD\xAD\xA4\xA3\xA8\xAC\xA1\x41\xB5\x4C\xAA\x6B\xAC\x64\xB8\xDF");  // 權限不足，無法查詢
}

TEST_F(MilitiaPropertyTest, StockFiguresGoToTheWaitingQuery) {
  static std::string taken;
  g_MilitiaStockTake = [](const std::string& data) {
    taken = data;
    return true;
  };
  for (int kind : {3, 14}) {
    taken.clear();
    rcv.Dispatch(36, Msg({kind, 1, 2, 3}));
    EXPECT_EQ(taken, Msg({1, 2, 3})) << kind;
  }
  taken.clear();
  rcv.Dispatch(36, Msg({4, 1, 2, 3}));  // the militia page's third part: no query reads it
  EXPECT_TRUE(taken.empty());
}

}  // namespace
}  // namespace qel
