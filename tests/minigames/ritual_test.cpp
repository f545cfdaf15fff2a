// The ritual game: the tools, the soul's drift and the guards on a stepped clock, to the result.
#include <gtest/gtest.h>

#include "minigames/ritual.h"

#include "mini_game_world.h"

namespace qel {
namespace {

TEST_F(MiniGameWorld, RitualRulesAsATable) {
  struct Case {
    const char* name;
    int type;
    int counter;  // the play counter at the start of play
    int playMs;
    int wantResult;
  };
  const Case cases[] = {
      {"a soul left alone rises off the screen", 5, 0, 40000, 2},
      {"sixty-one counts with the soul kept win", 15, 60, 2100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    games.StartGame(static_cast<std::uint8_t>(c.type));
    Ti_Ritual& g = *g_Ritual;
    scene.LeftButtonDown(0, 20, 420);  // nothing before the help closes
    EXPECT_FALSE(g.Charm->Armed);
    notice.Close();
    EXPECT_EQ(g.State, Ti_Ritual::kPlaying);
    g.PlayCounter = static_cast<std::uint8_t>(c.counter);
    for (int t = 0; t < c.playMs && g.State == Ti_Ritual::kPlaying; t += 100) Run(100);
    Run(40);
    EXPECT_EQ(g.State, c.wantResult == 1 ? Ti_Ritual::kWon : Ti_Ritual::kLost);
    EXPECT_TRUE(notice.Visible);
    notice.Close();
    EXPECT_EQ(g_Ritual, nullptr);
    EXPECT_EQ(games.Result, c.wantResult);
    Run(20);  // the game is let go after the call that ended it
    EXPECT_EQ(SmallGame_CursorShape(), 1);
  }
}

TEST_F(MiniGameWorld, RitualToolsActOnlyOnTheirTargets) {
  games.StartGame(5);
  Ti_Ritual& g = *g_Ritual;
  notice.Close();
  Run(20);
  const auto at = [](const Ti_Ghost& s) { return std::pair{s.X + s.Width() / 2, s.Y + s.Height() / 2}; };
  // Without the charm the soul takes no push.
  auto [sx, sy] = at(*g.Soul);
  scene.LeftButtonDown(0, sx, sy);
  EXPECT_EQ(g.Soul->Force, -1);
  // The charm, held, follows the mouse and pushes the soul down.
  scene.LeftButtonDown(0, 15, 415);
  EXPECT_TRUE(g.Charm->Armed);
  std::tie(sx, sy) = at(*g.Soul);
  scene.MouseMove(0, sx, sy);
  EXPECT_EQ(g.Charm->X, sx);
  scene.LeftButtonDown(0, sx, sy);
  EXPECT_EQ(g.Soul->Force, 2);
  Run(1000);
  EXPECT_EQ(g.Soul->Force, 1);  // each step spends a push
  // The sword replaces the charm, which goes back to its place; a guard takes the blow.
  scene.LeftButtonDown(0, 675, 415);
  EXPECT_TRUE(g.Sword->Armed);
  EXPECT_FALSE(g.Charm->Armed);
  EXPECT_EQ(g.Charm->X, 10);
  g.WhiteGuard->SetPos(500, 100);
  scene.MouseMove(0, 510, 110);
  scene.LeftButtonDown(0, 510, 110);
  EXPECT_EQ(g.WhiteGuard->Force, 10);
  EXPECT_TRUE(g.WhiteGuard->Armed);
  // A struck guard that leaves the screen comes back from a lane of its own side.
  g.WhiteGuard->SetPos(2000, 2000);
  g.WhiteGuard->LastStep -= 1000;
  g.WhiteGuard->Update();
  EXPECT_LT(g.WhiteGuard->Lane, 5);
  EXPECT_EQ(g.WhiteGuard->X, Ti_Ghost::kLanes[g.WhiteGuard->Lane][0]);
  games.EndGame();
}

}  // namespace
}  // namespace qel
