// The ball-dropping duel's board rules on small boards: landing, groups and bursts, stones for the
// other board, the top-row end, the down key, and the computer player's choice of column.
#include <gtest/gtest.h>

#include <string>

#include "minigames/magic_ball.h"

#include "mini_game_world.h"

namespace qel {
namespace {

// Rows from the bottom up, one character a column: '.' empty, '1'..'7' a ball, 'S' a stone.
void Lay(Tcs_MagicBall& g, int p, const std::vector<std::string>& rowsFromBottom) {
  for (int r = 0; r < Tcs_MagicBall::kRows; ++r)
    for (int c = 0; c < Tcs_MagicBall::kCols; ++c) {
      Tcs_Ball& b = g.Cell(p, r, c);
      b.Occupied = b.Shown = 0;
      b.FrameState = 2;
      b.Colour = 1;
    }
  for (std::size_t i = 0; i < rowsFromBottom.size(); ++i)
    for (int c = 0; c < Tcs_MagicBall::kCols; ++c) {
      const char ch = rowsFromBottom[i][static_cast<std::size_t>(c)];
      if (ch == '.') continue;
      Tcs_Ball& b = g.Cell(p, Tcs_MagicBall::kRows - 1 - static_cast<int>(i), c);
      b.Occupied = b.Shown = 1;
      b.FrameState = 1;
      b.Colour = ch == 'S' ? Tcs_MagicBall::kStone : static_cast<std::uint8_t>(ch - '0');
    }
}

std::string Row(const Tcs_MagicBall& g, int p, int fromBottom) {
  std::string s;
  for (int c = 0; c < Tcs_MagicBall::kCols; ++c) {
    const Tcs_Ball& b = g.Cell(p, Tcs_MagicBall::kRows - 1 - fromBottom, c);
    s += !b.Present() ? '.' : b.Colour == Tcs_MagicBall::kStone ? 'S' : static_cast<char>('0' + b.Colour);
  }
  return s;
}

TEST_F(MiniGameWorld, BallDuelBoardRulesAsATable) {
  struct Case {
    const char* name;
    std::vector<std::string> board;  // the left board, from the bottom
    int col, colour;                 // the ball dropped
    bool burst;
    int score;
    std::vector<std::string> after;  // the left board from the bottom
    std::string otherBottom;         // the right board's bottom row after
  };
  const Case cases[] = {
      {"an empty column lands on the floor", {}, 2, 3, false, 0, {"..3....."}, "........"},
      {"a square of four bursts and the column drops", {"33......", "3......."}, 1, 3, true, 300, {"........"}, "........"},
      {"a group of five bursts and the balls above drop", {"222.....", "2.......", "1.4....."}, 1, 2, true, 500,
       {"1.......", "..4....."}, "........"},
      {"a block of six pushes six stones under the other board", {"444.....", "44......"}, 2, 4, true, 9, {"........"}, "SSSSSS.."},
      {"stones never join a group", {"SSS.....", "S......."}, 1, 10, false, 0, {"SSS.....", "SS......"}, "........"},
      {"three of a kind only blink", {"55......"}, 2, 5, false, 0, {"555....."}, "........"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    games.StartGame(99);
    Tcs_MagicBall& g = *g_MagicBall;
    EXPECT_EQ(g.ComputerOpponent, 1);
    g.ComputerOpponent = 0;
    Lay(g, 0, c.board);
    Lay(g, 1, {});
    g.Column[0] = static_cast<std::uint8_t>(c.col);
    g.Falling[0].Colour = static_cast<std::uint8_t>(c.colour);
    g.Offset[0] = Tcs_MagicBall::kLowest;
    g.Offset[1] = 0;
    g.Land(0);
    EXPECT_EQ(g.Phase[0], c.burst ? 2 : 3);
    EXPECT_EQ(g.Score[0], c.score);
    for (std::size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(Row(g, 0, static_cast<int>(i)), c.after[i]) << "row " << i;
    EXPECT_EQ(Row(g, 1, 0), c.otherBottom);
    games.EndGame();
    Run(20);
  }
}

TEST_F(MiniGameWorld, BallDuelEndsAtTheTopRowAndResumesNothing) {
  LoadVillager(99);
  events.RunEvent(1, 1, 1);
  Tcs_MagicBall& g = *g_MagicBall;
  // Thirty-five presses of the down key take a fresh ball to the floor and give 35 points.
  for (int i = 0; i < 40; ++i) {
    std::uint16_t down = 40;
    games.DoKeyDown(down, 0);
  }
  EXPECT_EQ(g.Offset[0], 350);
  EXPECT_EQ(g.Score[0], 35);
  // A column full to row 1 blocks a sideways move once the ball is below its top.
  std::vector<std::string> full(14, "....1...");
  Lay(g, 0, full);
  g.Column[0] = 3;
  std::uint16_t right = 39;
  games.DoKeyDown(right, 0);
  EXPECT_EQ(g.Column[0], 3);
  // A ball in the top row of the left board: the player lost; 31 ticks later the game ends.
  g.Cell(0, 0, 5).Occupied = g.Cell(0, 0, 5).Shown = 1;
  Run(20);
  EXPECT_EQ(g.State, Tcs_MagicBall::kOver);
  EXPECT_EQ(g.ResultCode, 0);
  Run(40 * 20);
  EXPECT_EQ(g_MagicBall, nullptr);
  EXPECT_EQ(games.Result, 0);
  EXPECT_EQ(LastPrompt(), "");
  EXPECT_EQ(scene.SceneType, 0);
}

TEST_F(MiniGameWorld, BallDuelComputerAimsBetweenTwoOfItsColour) {
  games.StartGame(99);
  Tcs_MagicBall& g = *g_MagicBall;
  Lay(g, 1, {"...3.3.."});
  g.Falling[1].Colour = 3;
  g.Column[1] = 7;
  g.Offset[1] = 0;
  g.DecisionStamp = GameClock::Now() - 1000;
  g.ComputerStep();
  EXPECT_EQ(g.TargetColumn, 4);
  EXPECT_EQ(g.Column[1], 6);  // one column a decision
  // Nothing of its colour: the lowest free cell from the left.
  Lay(g, 1, {"12......"});
  g.Falling[1].Colour = 5;
  g.DecisionStamp = GameClock::Now() - 1000;
  g.ComputerStep();
  EXPECT_EQ(g.TargetColumn, 2);
  games.EndGame();
}

}  // namespace
}  // namespace qel
