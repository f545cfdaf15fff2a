// The cart-crossing game: the keys move the figure, a cart's hit rectangle stops it, the gate wins,
// the clock runs out, and Shift+K leaves without a result.
#include <gtest/gtest.h>

#include "minigames/game4_car.h"

#include "mini_game_world.h"

namespace qel {
namespace {

TEST_F(MiniGameWorld, CartCrossingOutcomesAsATable) {
  struct Case {
    const char* name;
    int type;
    char how;  // 'g' walk into the gate, 'c' a cart on the figure, 't' the time, 'q' Shift+K
    int wantResult;
  };
  const Case cases[] = {
      {"reaching the gate wins", 4, 'g', 1},
      {"a cart's hit rectangle loses", 14, 'c', 2},
      {"sixty seconds run out", 4, 't', 2},
      {"Shift+K leaves without a result", 4, 'q', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadVillager(c.type);
    scene.SceneType = 1;
    events.RunEvent(1, 1, 1);
    ASSERT_NE(g_Game4Car, nullptr);
    Tok_game4_car& g = *g_Game4Car;
    EXPECT_EQ(g.Level, c.type == 14 ? 2 : 1);
    notice.Close();
    EXPECT_EQ(g.LaneSpeed, c.type == 14 ? (std::array<std::int32_t, 4>{3, 3, 2, 4}) : (std::array<std::int32_t, 4>{2, 2, 1, 3}));
    std::uint16_t up = Tok_game4_car::kUp, k = Tok_game4_car::kQuit;
    switch (c.how) {
      case 'g':
        for (auto& lane : g.CartPos)
          for (auto& cart : lane) cart[1] = 5000;  // the road clear
        g.PlayerY = 40;
        games.DoKeyDown(up, 0);
        break;
      case 'c':
        g.LaneLeft[0] = 1;
        g.CartPos[0][0] = {g.PlayerX - 8 + g.LaneSpeed[0], g.PlayerY - 43};
        break;
      case 't':
        env.clock.Advance(61000);
        Run(60 * 20);
        EXPECT_EQ(g.TimeLeft, 0);
        break;
      case 'q':
        games.DoKeyDown(k, 1);
        break;
    }
    if (c.how != 'q') {
      Run(40);
      EXPECT_EQ(games.Result, c.wantResult);
      EXPECT_EQ(g.Hit, c.how == 'c' ? 1 : 0);
      Run(1500);
    }
    EXPECT_EQ(g_Game4Car, nullptr);
    EXPECT_EQ(games.Result, c.wantResult);
    EXPECT_EQ(scene.SceneType, 1);
    EXPECT_EQ(LastPrompt(), c.wantResult == 1 ? "You won!" : c.wantResult == 2 ? "You lost." : "");
    prompt.Lines.clear();
  }
}

TEST_F(MiniGameWorld, CartCrossingFigureStaysInItsAreaAndCartsComeBackBehindTheirLane) {
  games.StartGame(4);
  Tok_game4_car& g = *g_Game4Car;
  std::uint16_t left = Tok_game4_car::kLeft, right = Tok_game4_car::kRight, down = Tok_game4_car::kDown;
  g.Started = 1;  // play without the carts in the way
  for (auto& lane : g.CartPos)
    for (auto& cart : lane) cart = {5000, 5000};
  games.DoKeyDown(left, 0);
  games.DoKeyDown(right, 0);
  Run(100);
  EXPECT_EQ(g.PlayerX, 350);  // both ways at once go nowhere
  games.DoKeyUp(right, 0);
  games.DoKeyDown(down, 0);
  Run(2000);
  EXPECT_EQ(g.PlayerX, -40);
  EXPECT_EQ(g.PlayerY, 500);
  // A cart that leaves on its lane's side comes back behind the last one.
  g.LaneLeft[2] = 1;
  for (int j = 0; j < Tok_game4_car::kCarts; ++j) g.CartPos[2][static_cast<std::size_t>(j)] = {100 * j, 273};
  g.CartPos[2][0][0] = -600;
  g.Respawn(2, 0);
  EXPECT_GE(g.CartPos[2][0][0], 1300 + Tok_game4_car::kSpacing[2]);
  EXPECT_LE(g.CartPos[2][0][0], 1300 + Tok_game4_car::kSpacing[2] + 100);
  games.EndGame();
}

}  // namespace
}  // namespace qel
