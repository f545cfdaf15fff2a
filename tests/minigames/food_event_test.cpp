// The festival's cooking: gathering at the stalls (twenty clicks, a new stall starts over, a hidden
// marker only hides the bar, the walk lock), the pots (a new pot's number awaited, only numbered
// pots marked once one has a number, an ingredient not added twice, a full pot cooks), cooking in
// time with the meter, and taking the cooked pot to the serving spot; every step's request on the
// link.
#include <gtest/gtest.h>

#include <memory>

#include "common/game_clock.h"
#include "minigames/crux.h"
#include "minigames/energy_bar.h"
#include "minigames/game_status_form.h"
#include "minigames/work_obj_sts_form.h"
#include "net/net_message.h"
#include "panels/bag_fixture.h"
#include "ui/b_animation.h"
#include "ui/short_msg_form.h"
#include "world/work_obj.h"

namespace qel {
namespace {

struct FoodEventTest : ::testing::Test {
  FoodEventTest() {
    GameClock::Set(1000);
    world.role.MapNo = 4711;
    // The sites of map 4711: six stalls (41..46), the pot area (47) and the serving spot (48).
    for (int kind = 41; kind <= 48; ++kind)
      sites.WorkObjs.push_back(std::make_unique<Tcs_WorkObj>(kind, "fs.bmp", static_cast<std::uint8_t>(kind)));
    FoodEvent_MapChanged(100, 4711);
    world.link.Take();
  }
  ~FoodEventTest() override { FoodEvent_MapChanged(4711, 100); }

  TB_WorkObjStsForm& Work() { return *g_WorkObjStsForm; }
  Tcs_WorkObj* Site(int kind) { return sites.WorkObjs[static_cast<std::size_t>(kind - 41 + 2)].get(); }
  void Stall(int kind, int clicks = 1) {
    for (int i = 0; i < clicks; ++i) Work().SelectWorkObj(Site(kind));
  }
  // A click on the pot area at a map point inside pot k of map 4711.
  void Pot(int k) {
    static constexpr Twb_Point kInside[4] = {{450, 150}, {500, 270}, {300, 300}, {200, 400}};
    Work().ClickPoint = kInside[k];
    Work().SelectWorkObj(Site(47));
  }
  // The server's recipe (sub-code 1) as the handler applies it.
  void Recipe(std::initializer_list<std::uint8_t> codes) {
    g_GameStatusForm->ClearRecipe();
    Work().ClearIngredients();
    for (std::uint8_t c : codes) {
      g_GameStatusForm->AddRecipeItem(c);
      Work().SetIngredientAvailable(c);
    }
  }

  test::BagWorld world;
  TShortMsgForm notices;
  test::ScopedGlobal<TShortMsgForm> noticesGuard{g_ShortMsgForm, &notices};
  Tcs_WorkObjManager sites;
  test::ScopedGlobal<Tcs_WorkObjManager> sitesGuard{g_WorkObjManager, &sites};
};

TEST_F(FoodEventTest, TwentyClicksOnAMarkedStallGatherItsIngredient) {
  TB_WorkObjStsForm& work = Work();
  // The first recipe marks the stalls of the codes 1, 2, 3 and 5.
  for (int s = 0; s < 6; ++s) EXPECT_EQ(work.MarkerShown(s), s != 3 && s != 5) << s;
  // A stall whose marker is hidden only hides the bar.
  Stall(44);
  EXPECT_FALSE(work.GatherBar->Visible);
  EXPECT_EQ(work.State, 0);
  // Another marked stall in between starts over at 5.
  Stall(41, 7);
  EXPECT_EQ(work.GatherBar->Value, 35);
  EXPECT_EQ(work.BusyFlag, 1);  // from the second click on the character stays
  Stall(42);
  EXPECT_EQ(work.GatherBar->Value, 5);
  Stall(42, 18);
  EXPECT_EQ(work.State, 1);
  EXPECT_TRUE(world.link.Take().empty());
  Stall(42);
  EXPECT_EQ(work.State, 2);
  EXPECT_EQ(work.SavedIngredient, 1);
  EXPECT_FALSE(work.GatherBar->Visible);
  EXPECT_EQ(work.BusyFlag, 0);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(103, 1, 1).Byte(2).Bytes()});
  // The stalls' markers go; with no pot numbered yet every pot is marked.
  for (int s = 0; s < 6; ++s) EXPECT_FALSE(work.MarkerShown(s));
  for (int s = 6; s < 10; ++s) EXPECT_TRUE(work.MarkerShown(s));
  // Further clicks on the stall send nothing more.
  Stall(42, 3);
  EXPECT_TRUE(world.link.Take().empty());
}

TEST_F(FoodEventTest, APotTakesTheRecipeCooksInTimeWithItsMeterAndIsServed) {
  TB_WorkObjStsForm& work = Work();
  Recipe({1, 3});
  ASSERT_TRUE(work.MarkerShown(0));
  ASSERT_TRUE(work.MarkerShown(2));
  ASSERT_FALSE(work.MarkerShown(1));
  // The first ingredient into pot 2 asks for a new pot.
  Stall(41, 20);
  world.link.Take();
  Pot(2);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(103, 1, 2).Byte(1).Byte(1).Bytes()});
  EXPECT_EQ(work.State, 1);
  EXPECT_EQ(work.PendingPots[2], 1);
  EXPECT_TRUE(work.PotIcons[2][0]->Visible);
  EXPECT_EQ(g_GameStatusForm->PotGrid[2][0].Code, 1);
  // The number comes for the pot clicked last; a second number finds nothing waiting.
  work.SetPotNumber(77);
  EXPECT_EQ(work.PotNumbers[2], 77);
  work.SetPotNumber(78);
  EXPECT_EQ(work.PotNumbers[2], 77);
  // Now only the numbered pot is marked; a pot without a marker does not take the ingredient.
  Stall(41, 20);
  world.link.Take();
  EXPECT_TRUE(work.MarkerShown(8));
  EXPECT_FALSE(work.MarkerShown(6));
  Pot(0);
  EXPECT_TRUE(world.link.Take().empty());
  EXPECT_EQ(work.State, 2);
  EXPECT_EQ(g_GameStatusForm->PotGrid[0][0].Code, 0);
  // The same ingredient twice goes in once: the pot is not full yet.
  Pot(2);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(103, 1, 2).Byte(2).Word(77).Byte(1).Bytes()});
  EXPECT_EQ(work.PotStates[2], 0);
  Stall(43, 20);
  world.link.Take();
  Pot(2);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(103, 1, 2).Byte(2).Word(77).Byte(3).Bytes()});
  // Full: it cooks. A click shows the meter, the next scores the segments it shows.
  ASSERT_EQ(work.PotStates[2], 1);
  EXPECT_TRUE(work.PotBars[2]->Visible);
  Pot(2);
  TB_EnergyBarAnm& meter = *work.Meters[2];
  EXPECT_TRUE(meter.Visible);
  EXPECT_EQ(work.BusyFlag, 1);
  int scored = 0;
  while (work.PotStates[2] == 1 && scored < 40) {
    GameClock::Set(GameClock::Now() + 450);
    meter.Update(world.ui.handler);
    ASSERT_EQ(meter.Shown, 9);
    Pot(2);  // scores 9 and stops the pulse
    EXPECT_FALSE(meter.Running);
    Pot(2);  // restarts it
    ++scored;
  }
  EXPECT_EQ(scored, 12);  // 12 x 9 reaches 100
  // The click after the last score found the pot cooked: it is taken and empty again.
  EXPECT_EQ(work.PotStates[2], 0);
  EXPECT_EQ(work.State, 3);
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(103, 1, 3).Word(77).Bytes()});
  EXPECT_EQ(work.CarriedPot, 77);
  EXPECT_EQ(work.BusyFlag, 0);
  EXPECT_TRUE(work.MarkerShown(TB_WorkObjStsForm::kServingSpot));
  EXPECT_EQ(g_GameStatusForm->PotGrid[2][0].Code, 0);
  // A stall while carrying does nothing; the serving spot starts the cross.
  Stall(41, 3);
  EXPECT_EQ(work.State, 3);
  ASSERT_NE(g_Crux, nullptr);
  work.SelectWorkObj(Site(48));
  EXPECT_EQ(work.State, 4);
  EXPECT_TRUE(g_Crux->Visible);
  // Leaving the cross for a pot keeps the cooked pot; serving again starts it anew.
  Pot(1);
  EXPECT_EQ(work.State, 3);
  EXPECT_FALSE(g_Crux->Visible);
  work.SelectWorkObj(Site(48));
  g_Crux->Draw();
  work.SelectWorkObj(Site(48));
  work.SelectWorkObj(Site(48));  // both markers stopped at once: far off the centre
  EXPECT_EQ(world.link.Take(), std::vector<std::string>{TNetMessage(103, 1, 5).Word(77).Bytes()});
  EXPECT_EQ(work.State, 1);
  EXPECT_FALSE(work.MarkerShown(TB_WorkObjStsForm::kServingSpot));
  EXPECT_TRUE(work.MarkerShown(0));
  EXPECT_TRUE(work.MarkerShown(2));
}

TEST_F(FoodEventTest, ASiteNoLongerOnTheMapIsNotWorked) {
  Tcs_WorkObj stray(41, "fs.bmp", 41);
  Work().SelectWorkObj(&stray);
  EXPECT_FALSE(Work().GatherBar->Visible);
  EXPECT_EQ(Work().State, 0);
}

}  // namespace
}  // namespace qel
