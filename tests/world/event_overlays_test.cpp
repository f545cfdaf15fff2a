// The own character's event overlays: where the guide's arrows go for targets in and out of the
// view, and the level-up mark's time.
#include <gtest/gtest.h>

#include "world/role.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

TEST(GuideArrowTest, TheArrowSitsAtTheTargetOrWhereTheLineLeavesTheView) {
  struct Case {
    const char* what;
    std::int32_t ownX, ownY, x, y, viewX, viewY;
    int height;
    int angle, sector, left, top;
  } cases[] = {
      // In view: at the target, moved by its sector's offset.
      {"in view up-left", 1000, 500, 900, 400, 600, 200, 460, 45, 1, 300, 200},
      {"in view down-right", 1000, 500, 1100, 600, 600, 200, 460, 225, 5, 460, 360},
      // Straight left off the view: the left edge at the own screen row, 16 up.
      {"left edge", 1000, 500, 100, 500, 600, 200, 460, 0, 0, 2, 284},
      {"right edge", 1000, 500, 1900, 500, 600, 200, 460, 180, 4, 753, 284},
      {"top edge", 1000, 500, 1000, 100, 600, 200, 460, 90, 2, 384, 2},
      // Straight down: the bottom edge follows the lower panels' outline (463 at x 400), or stays
      // at the full view's bottom.
      {"bottom over the panels", 400, 300, 400, 5000, 0, 0, 460, 270, 6, 384, 416},
      {"bottom of the full view", 400, 300, 400, 5000, 0, 0, 572, 270, 6, 384, 525},
      // Down-right, leaving through the bottom at x 480.
      {"down-right via the bottom", 400, 300, 1400, 2300, 0, 0, 460, 243, 5, 440, 423},
      // Up-left, leaving through the left edge: t = 400 x 100 / 1000 = 40 above the own row.
      {"up-left via the left edge", 400, 300, -600, 200, 0, 0, 460, 6, 0, 2, 244},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TGuideArrowPlace p = GuideArrow_Place(c.ownX, c.ownY, c.x, c.y, c.viewX, c.viewY, c.height);
    EXPECT_EQ(p.angle, c.angle);
    EXPECT_EQ(p.sector, c.sector);
    EXPECT_EQ(p.x, c.left);
    EXPECT_EQ(p.y, c.top);
  }
}

TEST(LevelUpMarkTest, TheMarkGoesOnTheFirstFrameAfterItsTime) {
  test::WorldScope w;
  w.role.LevelUpMarkOn = 1;
  w.role.LevelUpMarkDuration = 1000;
  w.role.LevelUpMarkStamp = GameClock::Now();
  w.clock.Advance(1000);
  w.role.DrawLevelUpMark(0, 0);
  EXPECT_EQ(w.role.LevelUpMarkOn, 1);
  w.clock.Advance(1);
  w.role.DrawLevelUpMark(0, 0);
  EXPECT_EQ(w.role.LevelUpMarkOn, 0);
}

}  // namespace
}  // namespace qel
