// The lock-picking game: keys, doors, presses and the open-door cursor on a stepped clock, to the
// result it writes and the step of the event it resumes.
#include <gtest/gtest.h>

#include "minigames/un_lock_game.h"

#include "mini_game_world.h"

namespace qel {
namespace {

TEST_F(MiniGameWorld, LockPickingRulesAsATable) {
  struct Case {
    const char* name;
    bool rightKey;
    const char* doors;  // the doors pressed, in order: 'R' the right one, 'W' a wrong one
    bool open;          // the open-door cursor, then a left press
    int waitMs;         // time played before opening
    int wantResult;
  };
  const Case cases[] = {
      {"the right key on the right door wins after one press", true, "R", true, 0, 1},
      {"a wrong key loses", false, "R", true, 0, 2},
      {"a wrong door loses", true, "W", true, 0, 2},
      {"the last door pressed counts", true, "WR", true, 0, 1},
      {"no door chosen loses", true, "", true, 0, 2},
      {"sixty seconds without opening run out", true, "R", false, 60000, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    games.StartGame(2);
    Tj_UnLockGame& g = *g_UnLockGame;
    EXPECT_GE(g.PressesNeeded, 250);
    EXPECT_LT(g.PressesNeeded, 300);
    notice.Close();  // the help: play starts
    EXPECT_EQ(g.State, Tj_UnLockGame::kPlaying);
    Run(20);
    EXPECT_GE(g.SecondsLeft, 59);
    const int key = c.rightKey ? g.RightKey : 1 - g.RightKey;
    scene.LeftButtonDown(0, g.KeyRect[static_cast<std::size_t>(key)].Left + 1, 400);
    EXPECT_EQ(g.ChosenKey, key);
    for (const char* d = c.doors; *d; ++d) {
      const int door = *d == 'R' ? g.RightDoor : (g.RightDoor + 1) % 3;
      const TRect& r = g.DoorRect[static_cast<std::size_t>(door)];
      scene.LeftButtonDown(0, r.Left + 2, r.Top + 2);
    }
    env.clock.Advance(static_cast<std::uint32_t>(c.waitMs));
    if (c.open) {
      scene.RightButtonUp(0, 0, 0);
      scene.LeftButtonDown(0, 400, 10);
    }
    Run(40);
    EXPECT_EQ(games.Result, c.wantResult);
    EXPECT_EQ(g.State, Tj_UnLockGame::kResultShown);
    ASSERT_TRUE(notice.Visible);
    notice.Close();  // the result notice ends the game
    EXPECT_EQ(g_UnLockGame, nullptr);
    EXPECT_EQ(SmallGame_CursorShape(), Tj_UnLockGame::kDefaultCursor);
    Run(20);
  }
}

TEST_F(MiniGameWorld, LockPickingPressesFillTheBarAndWrapAround) {
  LoadVillager(12);
  events.RunEvent(1, 1, 1);
  ASSERT_NE(g_UnLockGame, nullptr);
  Tj_UnLockGame& g = *g_UnLockGame;
  EXPECT_GE(g.PressesNeeded, 300);
  EXPECT_LT(g.PressesNeeded, 350);
  // A key may be chosen while the help shows; doors only count in play.
  scene.LeftButtonDown(0, 25, 360);
  EXPECT_EQ(g.ChosenKey, 0);
  scene.LeftButtonDown(0, 150, 300);
  EXPECT_EQ(g.Presses, 0);
  notice.Close();
  const auto press = [&](int door) {
    const TRect& r = g.DoorRect[static_cast<std::size_t>(door)];
    scene.LeftButtonDown(0, r.Left + 1, r.Top + 1);
  };
  for (int i = 0; i < g.PressesNeeded; ++i) press(1);
  EXPECT_EQ(g.Presses, g.PressesNeeded);
  EXPECT_EQ(g.EmptyRows, 22);
  press(1);  // one more starts again
  EXPECT_EQ(g.Presses, 1);
  press(2);  // another door restarts the count
  EXPECT_EQ(g.Presses, 1);
  EXPECT_EQ(g.DoorSelected, (std::array<std::uint8_t, 3>{0, 0, 1}));
  // The judged result resumes the villager's event.
  g.RightKey = 0, g.RightDoor = 2;
  scene.RightButtonUp(0, 0, 0);
  scene.LeftButtonDown(0, 0, 0);
  Run(20);
  notice.Close();
  EXPECT_EQ(LastPrompt(), "You won!");
  EXPECT_EQ(scene.SceneType, 0);
}

}  // namespace
}  // namespace qel
