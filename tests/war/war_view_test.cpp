// The war map's view: it centres on the commander's focus point while his follow flag is set, an
// edge scroll stops the following, and the war command windows keep the edges from scrolling. A
// war map opened with the mouse at an edge shows the own army until the mouse leaves the edges.
#include <gtest/gtest.h>

#include "render/map_load.h"
#include "render/map_size.h"
#include "render/map_view.h"
#include "war/combat_cmd_form.h"
#include "war/war_fixture.h"

namespace qel {
namespace {

struct WarView : Commander {
  TMapState savedState = Map_State();
  TMapSize savedSize = Map_Size();
  TMapViewState savedView = Map_ViewState();
  WarView() {
    Map_State().MapReady = -1;
    Map_Size() = TMapSize{};
    Map_ViewState() = TMapViewState{};
    Click(400, 300);
  }
  ~WarView() {
    Map_State() = savedState;
    Map_Size() = savedSize;
    Map_ViewState() = savedView;
  }
};

TEST(WarView, TheViewCentresOnTheFocusWhileFollowingAndAnEdgeStopsIt) {
  WarView t;
  Tcs_SelfWarUnit& u = *t.commander.Unit(1);
  u.X = 3010;
  u.Y = 2006;
  t.commander.FollowCamera = true;
  Map_WarTick();
  // (3010 - 400, 2006 - 320) on the 16-pixel grid.
  EXPECT_EQ(View_GetOrigin().x, 2608);
  EXPECT_EQ(View_GetOrigin().y, 1680);
  u.X = 3330;
  Map_WarTick();
  EXPECT_EQ(View_GetOrigin().x, 2928);

  // Over the command window the edge does nothing.
  TSe_CombatCmdForm form;
  t.handler.UnderMouse = &form;
  t.Click(5, 300);
  Map_WarTick();
  EXPECT_TRUE(t.commander.FollowCamera);
  EXPECT_EQ(View_GetOrigin().x, 2928);

  // The left edge scrolls 20 pixels and stops the following: the unit's moves no longer pull it.
  t.handler.UnderMouse = nullptr;
  Map_WarTick();
  EXPECT_FALSE(t.commander.FollowCamera);
  EXPECT_EQ(View_GetOrigin().x, 2896);  // 2908 on the grid
  t.Click(400, 300);
  u.X = 6000;
  Map_WarTick();
  EXPECT_EQ(View_GetOrigin().x, 2896);
}

TEST(WarView, AMapOpenedWithTheMouseAtAnEdgeShowsTheOwnArmyFirst) {
  WarView t;
  Tcs_SelfWarUnit& u = *t.commander.Unit(1);
  u.X = 3010;
  u.Y = 2006;
  t.commander.FollowCamera = true;
  View_HoldWarEdgeScroll();
  t.Click(400, 580);  // on the chat bar, where the war's chat word was typed
  for (int i = 0; i < 5; ++i) Map_WarTick();
  EXPECT_TRUE(t.commander.FollowCamera);
  EXPECT_EQ(View_GetOrigin().y, 1680);
  // Once the mouse has been inside, the bottom edge scrolls again.
  t.Click(400, 300);
  Map_WarTick();
  t.Click(400, 580);
  Map_WarTick();
  EXPECT_FALSE(t.commander.FollowCamera);
  EXPECT_EQ(View_GetOrigin().y, 1696);
}

}  // namespace
}  // namespace qel
