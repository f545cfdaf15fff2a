// The mini-game controller and the smithing game: an event's action starts the game, the scene
// routes to it, and its result resumes the event; the smithing rules on a stepped clock.
#include <gtest/gtest.h>

#include "minigames/blend_game.h"

#include "mini_game_world.h"

namespace qel {
namespace {

TEST_F(MiniGameWorld, AVillagersTalkStartsSmithingAndTheWinResumesItsSuccessStep) {
  LoadVillager(1);
  scene.SceneType = 1;
  events.RunEvent(1, 1, 1);
  ASSERT_NE(g_BlendGame, nullptr);
  EXPECT_EQ(scene.SceneType, 5);
  EXPECT_EQ(scene.SavedSceneType, 1);
  EXPECT_FALSE(handler.OrdinaryWindows);
  EXPECT_TRUE(handler.IsOverlay(&notice));
  EXPECT_TRUE(notice.Visible);  // the help
  EXPECT_EQ(g_BlendGame->Level, 1);
  // Closing the help starts the smith at once; the scene draws the game.
  notice.Close();
  Run(400);
  EXPECT_EQ(g_BlendGame->StrikeWindow, 1);
  EXPECT_TRUE(g_BlendGame->Iron->Visible);
  // One strike short of the full bar; the player's strike in turn wins.
  g_BlendGame->Progress = 99;
  g_BlendGame->GoodStrikes = 1;
  g_BlendGame->Pause = 60000;
  const TRect iron = g_BlendGame->Iron->ScreenRect();
  scene.LeftButtonDown(0, iron.Left + 5, iron.Top + 5);
  Run(400);
  EXPECT_EQ(games.Result, 1);
  EXPECT_EQ(g_BlendGame->Progress, 100);
  ASSERT_FALSE(notice.Lines.empty());
  EXPECT_EQ(notice.Lines.front(), kSmallGameWon);
  EXPECT_EQ(LastPrompt(), "");  // not before the notice is closed
  notice.Close();
  EXPECT_EQ(g_BlendGame, nullptr);
  EXPECT_EQ(scene.SceneType, 1);
  EXPECT_TRUE(handler.OrdinaryWindows);
  EXPECT_FALSE(handler.IsOverlay(&notice));
  EXPECT_EQ(LastPrompt(), "You won!");
  // The result is given once: a second end resumes nothing more.
  prompt.Lines.clear();
  games.EndGame();
  EXPECT_EQ(LastPrompt(), "");
  Run(40);  // the freed game is dropped at the next frame
}

TEST_F(MiniGameWorld, TheControllerKeepsTheSceneItSavedAndResumesOnlyAResult) {
  LoadVillager(11);
  scene.SceneType = 2;
  events.RunEvent(1, 1, 1);
  ASSERT_NE(g_BlendGame, nullptr);
  EXPECT_EQ(g_BlendGame->Level, 2);
  TB_BlendGame* first = g_BlendGame;
  // A second start while a game runs saves scene 5 and makes the smithing game afresh.
  games.StartGame(1);
  games.SetResume(1, kWonKey, kLostKey, 1);
  EXPECT_NE(g_BlendGame, first);
  EXPECT_EQ(g_BlendGame->Level, 1);
  EXPECT_EQ(scene.SavedSceneType, 5);
  // An end with no result restores the scene (here 5) and resumes nothing.
  games.EndGame();
  EXPECT_EQ(g_BlendGame, nullptr);
  EXPECT_EQ(scene.SceneType, 5);
  EXPECT_EQ(LastPrompt(), "");
  Run(40);  // routed to no game
  // A type that names no game is not started from an event.
  LoadVillager(7);
  scene.SceneType = 1;
  events.RunEvent(1, 1, 1);
  EXPECT_EQ(scene.SceneType, 1);
  EXPECT_TRUE(handler.OrdinaryWindows);
  EXPECT_EQ(Tcs_SmallGameCtrl::ClassOfType(15), Tcs_SmallGameCtrl::ClassOfType(5));
  EXPECT_EQ(Tcs_SmallGameCtrl::ClassOfType(99), Tcs_SmallGameCtrl::kMagicBall);
  EXPECT_EQ(Tcs_SmallGameCtrl::ClassOfType(100), Tcs_SmallGameCtrl::kNoClass);
}

// The smithing rules: from a state, the smith's strikes (S), the player's strikes (P) and the
// ladle (L), each played out on the clock, to the progress, the iron's stage and the result.
TEST_F(MiniGameWorld, SmithingRulesAsATable) {
  struct Case {
    const char* name;
    int progress, good, stage;  // stage 0: the iron cold and hidden
    const char* moves;
    int wantProgress, wantStage, wantResult;
  };
  const Case cases[] = {
      {"two strikes in turn make a point", 10, 0, 0, "SPSP", 11, 4, 0},
      {"a strike out of turn loses a point", 5, 0, 0, "SPP", 4, 3, 0},
      {"progress does not go below zero", 0, 1, 0, "P", 0, 1, 0},
      {"the strike that overheats scores at once", 10, 0, 3, "SP", 11, 5, 0},
      {"a heat step on the overheated iron fails", 10, 0, 3, "SPS", 11, 5, 2},
      {"the ladle cools the overheated iron to stage four", 10, 0, 3, "SPL", 11, 4, 0},
      {"the ladle hides the cold iron", 10, 0, 1, "L", 10, 0, 0},
      {"the full bar wins on the strike that reaches it", 99, 1, 0, "SP", 100, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    games.StartGame(1);
    TB_BlendGame& g = *g_BlendGame;
    g.StartPlay();
    g.Pause = 60000;
    g_BlendPauseStart = GameClock::Now();
    g.Progress = static_cast<std::uint8_t>(c.progress);
    g.GoodStrikes = static_cast<std::uint8_t>(c.good);
    if (c.stage > 0) {
      g.Iron->Visible = 1;
      g.Iron->SetPicture("RedIron" + std::to_string(c.stage));
    }
    const TRect iron = g.Iron->ScreenRect();
    for (const char* m = c.moves; *m && games.Result == 0; ++m) {
      if (*m == 'S') {
        g.Pause = 0;
        Run(20);
        g.Pause = 60000;
      } else if (*m == 'P') {
        games.DoLeftButtonDown(0, iron.Left + 2, iron.Top + 2);
      } else {
        games.DoRightButtonDown(0, iron.Left + 2, iron.Top + 2);
      }
      Run(*m == 'L' ? 420 : 320);
    }
    EXPECT_EQ(g.Progress, c.wantProgress);
    const int stage = g.Iron->Visible ? g.Iron->PictureName.back() - '0' : 0;
    EXPECT_EQ(stage == 6 ? 5 : stage, c.wantStage);
    EXPECT_EQ(games.Result, c.wantResult);
    games.EndGame();
  }
  // The bar shows progress x 1.55 rows, halves to even.
  EXPECT_EQ(TB_BlendGame::BarRows(10), 16);  // 15.5
  EXPECT_EQ(TB_BlendGame::BarRows(30), 46);  // 46.5
  EXPECT_EQ(TB_BlendGame::BarRows(100), 155);
}

}  // namespace
}  // namespace qel
