// The see-through game: the shuffle keeps the plates a permutation of the slots and follows the
// silver, the choice decides the result, and no choice in ten seconds loses.
#include <gtest/gtest.h>

#include <algorithm>

#include "minigames/penetrate.h"

#include "mini_game_world.h"

namespace qel {
namespace {

TEST_F(MiniGameWorld, SeeThroughChoicesAsATable) {
  struct Case {
    const char* name;
    int type;
    int choice;  // 0 the silver's slot, 1 another slot, 2 none
    int wantResult;
  };
  const Case cases[] = {
      {"the silver's plate wins", 6, 0, 1},
      {"another plate loses", 16, 1, 2},
      {"no choice in ten seconds loses", 6, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    games.StartGame(static_cast<std::uint8_t>(c.type));
    Tk_penetrate& g = *g_Penetrate;
    EXPECT_EQ(g.ShuffleSteps, c.type == 16 ? 38 : 30);
    scene.LeftButtonDown(0, 100, 300);  // clicks before the shuffle are ignored
    notice.Close();
    ASSERT_EQ(g.Phase, 1);
    const std::uint8_t silver = g.SilverPlate;
    // The bowls rise and sink, the plates wait, then the shuffle runs its moves.
    for (int frame = 0; frame < 20000 && !(g.MovesDone >= g.ShuffleSteps && g.PhaseTime >= 0); ++frame) {
      if (g.Shuffling && g.NeedMove) {
        const int slot = g.AnswerSlot();
        Run(20);
        EXPECT_GE(g.MoveIndex, 2 * slot);
        EXPECT_LE(g.MoveIndex, 17 + 2 * slot);
      } else {
        Run(20);
      }
    }
    ASSERT_EQ(g.MovesDone, g.ShuffleSteps);
    EXPECT_EQ(g.SilverPlate, silver);
    std::array<std::uint8_t, 3> sorted = g.SlotPlate;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<std::uint8_t, 3>{0, 1, 2}));
    for (int n = 0; n < 3; ++n) EXPECT_EQ(g.PlateY[static_cast<std::size_t>(n)], 280);
    EXPECT_EQ(g.Countdown, 10);
    const int answer = g.AnswerSlot();
    if (c.choice < 2) {
      const int slot = c.choice == 0 ? answer : (answer + 1) % 3;
      scene.LeftButtonDown(0, 80 + 250 * slot, 290);
      scene.LeftButtonDown(0, 80 + 250 * ((slot + 1) % 3), 290);  // a second click is ignored
      EXPECT_EQ(g.Chosen, slot);
    } else {
      Run(10020);
      EXPECT_EQ(g.Phase, 2);
    }
    Run(5100);
    EXPECT_EQ(g_Penetrate, nullptr);
    EXPECT_EQ(games.Result, c.wantResult);
  }
}

}  // namespace
}  // namespace qel
