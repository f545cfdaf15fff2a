#include <gtest/gtest.h>

#include <vector>

#include "render/ai_path.h"
#include "render_fixture.h"
#include "world/role.h"

namespace qel {
namespace {

using test::GridsScope;
using Path = std::vector<TPathPoint>;

Path ResultOf(const TPathSearchCore& s) {
  Path p;
  for (int i = 0; i < s.ResultCount; ++i) p.push_back(s.Result(i));
  return p;
}

constexpr TPathParams Walk{299, 1, 1};

TEST(PathSearch, IsBlockedByWalkValueKindAndOccupancy) {
  GridsScope g;
  g.walk->SetCell(1, 0, 1);
  g.walk->SetCell(2, 0, 4);
  g.walk->SetCell(3, 0, 5);
  g.occupancy->SetCount(1, 4, 0, 1);  // an NPC alone
  g.occupancy->SetCount(1, 5, 0, 1);  // an NPC and a player
  g.occupancy->SetCount(2, 5, 0, 1);
  g.occupancy->SetCount(2, 6, 0, 1);  // a player alone
  struct Case {
    int x, kind;
    bool ignore, strict;
    int expected;
  } cases[] = {
      {-1, 0, true, false, 1}, {1200, 0, true, false, 1}, {0, 0, false, false, -1},
      {1, 0, true, true, 1},   {2, 0, true, false, 1},    {2, 0, true, true, -1},
      {3, 0, false, false, -1},  // other walk values do not block the search
      {4, 0, false, false, 1},  {4, 0, true, false, -1},  {5, 0, false, false, -1},
      {6, 0, false, false, -1}, {4, 2, false, false, 1},  {5, 2, false, false, 1},
      {6, 2, false, false, 1},  {0, 2, false, false, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CAIPath::IsBlocked(c.x, 0, c.kind, c.ignore, c.strict), c.expected)
        << c.x << " kind " << c.kind << " ignore " << c.ignore << " strict " << c.strict;
}

TEST(PathSearch, StraightLineIsTwoPointsAndADiagonalSlipsBetweenBlocks) {
  GridsScope g;
  CAIPath search;
  EXPECT_EQ(search.Search(Walk, 10, 10, 15, 10, 0, false), 1);
  EXPECT_EQ(search.m_nMoving, 6);
  EXPECT_EQ(ResultOf(search), (Path{{10, 10}, {15, 10}}));

  g.walk->SetCell(10, 9, 1);
  g.walk->SetCell(11, 10, 1);
  EXPECT_EQ(search.Search(Walk, 10, 10, 11, 9, 0, false), 1);
  EXPECT_EQ(ResultOf(search), (Path{{10, 10}, {11, 9}}));
}

TEST(PathSearch, AroundAWallTheCornersAreKept) {
  GridsScope g;
  g.Fill(20, 5, 20, 15);
  CAIPath search;
  ASSERT_EQ(search.Search(Walk, 15, 10, 25, 10, 0, false), 1);
  const Path path = ResultOf(search);
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.front(), (TPathPoint{15, 10}));
  EXPECT_EQ(path.back(), (TPathPoint{25, 10}));
  // North is tried before south at equal distance, so the way leads over the wall's top.
  bool passedAbove = false;
  for (const TPathPoint& p : path) {
    EXPECT_EQ(CAIPath::IsBlocked(p.x, p.y, 0, false, false), -1);
    passedAbove = passedAbove || p.y <= 4;
  }
  EXPECT_TRUE(passedAbove);
}

TEST(PathSearch, StartEqualsGoalRunsOutAndKeepsTheStart) {
  GridsScope g;
  CAIPath search;
  EXPECT_EQ(search.Search({5, 1, 1}, 10, 10, 10, 10, 0, false), 0);
  EXPECT_EQ(ResultOf(search), (Path{{10, 10}}));
}

TEST(PathSearch, EnclosedStartHasNoWayOrSpendsTheBudget) {
  GridsScope g;
  g.Fill(49, 49, 51, 51);
  g.walk->SetCell(50, 50, 0);
  CAIPath search;
  // Eight neighbours rejected, the start popped, then the empty stack.
  EXPECT_EQ(search.Search(Walk, 50, 50, 60, 50, 0, false), -1);
  EXPECT_EQ(search.m_nMoved, 9);
  EXPECT_EQ(search.Search({9, 1, 1}, 50, 50, 60, 50, 0, false), 0);
  EXPECT_EQ(ResultOf(search), (Path{{50, 50}}));
}

TEST(PathSearch, SpentBudgetLeadsToTheEntryBeforeTheNearest) {
  GridsScope g;
  g.Fill(18, 8, 22, 12);
  CAIPath search;
  // Passes 1..7 walk to (17, 10); pass 8 rejects (18, 10). (17, 10) is the nearest entry, so the
  // path ends one before it.
  EXPECT_EQ(search.Search({8, 1, 1}, 10, 10, 20, 10, 0, false), 0);
  EXPECT_EQ(search.m_nMoving, 7);
  EXPECT_EQ(ResultOf(search), (Path{{10, 10}, {16, 10}}));
}

TEST(PathSearch, TiesGoToTheEarlierDirectionAndTheTestModeKeepsTheStack) {
  GridsScope g;
  g.walk->SetCell(11, 9, 1);  // NE blocked: N and E are equally near (12, 8)
  okCAIPath search;
  std::int32_t stackSize = -5;
  EXPECT_EQ(search.Search(true, stackSize, {2, 1, 1}, 10, 10, 12, 8, 0, false), 0);
  EXPECT_EQ(stackSize, 2);
  EXPECT_EQ(search.Move_add(), 2);
  EXPECT_EQ(search.Stack(1), (TPathPoint{10, 9}));
  EXPECT_EQ(search.ResultCount, 0);

  EXPECT_EQ(search.Search(true, stackSize, {50, 1, 1}, 10, 10, 20, 10, 0, false), 1);
  EXPECT_EQ(stackSize, 11);
  EXPECT_EQ(search.ResultCount, 0);
}

TEST(PathSearch, TheMapEdgeBoundsTheSearch) {
  GridsScope g(160, 160, 100);  // cells 0..9
  CAIPath search;
  EXPECT_EQ(search.Search({20, 1, 1}, 5, 5, 12, 5, 0, false), 0);
  EXPECT_EQ(ResultOf(search).back(), (TPathPoint{8, 5}));  // (9, 5) nearest, the path ends before it
  for (int i = 0; i < search.m_nMoved; ++i) EXPECT_GE(search.Rejected(i).x, 10);
}

TEST(PathSearch, NpcsDoNotBlockThemselvesAndStrictWaterFollowsThePassage) {
  GridsScope g;
  CAIPath search;
  CAIPath::OccupyNpc(10, 10, 3);
  EXPECT_EQ(search.Search(Walk, 10, 10, 14, 10, 2, false), 1);
  EXPECT_EQ(g.occupancy->Count(1, 11, 10), 0);
  EXPECT_EQ(ResultOf(search), (Path{{10, 10}, {14, 10}}));

  // A player walks through cells where an NPC and a player stand together.
  CAIPath::OccupyNpc(20, 20, 3);
  CAIPath::OccupyCharacter(20, 20, 3);
  EXPECT_EQ(search.Search(Walk, 17, 20, 23, 20, 0, false), 1);
  EXPECT_EQ(ResultOf(search), (Path{{17, 20}, {23, 20}}));
  CAIPath::ReleaseCharacter(20, 20, 3);
  EXPECT_EQ(search.Search(Walk, 17, 20, 23, 20, 0, false), 1);
  EXPECT_GT(search.ResultCount, 2);

  // Water (4) across the way: crossed only with the passage.
  g.Fill(30, 0, 30, 100, 4);
  Tcs_Role role;
  test::ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  EXPECT_EQ(search.Search(Walk, 28, 50, 32, 50, 0, false), 0);
  role.PassageState[0] = 1;
  role.PassageState[1] = 10;
  role.PassageState[2] = 1;
  EXPECT_EQ(search.Search(Walk, 28, 50, 32, 50, 0, false), 1);
  EXPECT_EQ(ResultOf(search), (Path{{28, 50}, {32, 50}}));
  // Other kinds never cross.
  EXPECT_EQ(search.Search(Walk, 28, 50, 32, 50, 1, false), 0);
}

TEST(PathSearch, BlockCellsAndTheLargeSearchOverALongWay) {
  GridsScope g;
  CAIPath::BlockCells(0, 0, 3);
  EXPECT_EQ(g.walk->Cell(1, 1), 1);
  EXPECT_EQ(g.walk->Cell(2, 2), 0);

  // A long wall ending at row 900 between start and goal: the walk along it is longer than the
  // small budget and fits the large one.
  g.Fill(600, 0, 600, 900);
  CAIPath small;
  EXPECT_EQ(small.Search(Walk, 590, 500, 610, 1000, 0, false), 0);
  okCAIPath large;
  std::int32_t stackSize = 0;
  EXPECT_EQ(large.Search(false, stackSize, {4000, 1, 1}, 590, 500, 610, 1000, 0, false), 1);
  EXPECT_GT(stackSize, 300);
  const Path path = ResultOf(large);
  EXPECT_EQ(path.back(), (TPathPoint{610, 1000}));
  bool below = false;
  for (const TPathPoint& p : path) below = below || p.y > 900;
  EXPECT_TRUE(below);
}

TEST(PathSearch, StepMultipliesTheMoves) {
  GridsScope g;
  CAIPath search;
  EXPECT_EQ(search.Search({10, 2, 1}, 10, 10, 16, 10, 0, false), 1);
  EXPECT_EQ(search.m_nMoving, 4);
  EXPECT_EQ(search.Stack(1), (TPathPoint{12, 10}));
}

}  // namespace
}  // namespace qel
