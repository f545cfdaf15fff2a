// The festival's cross-hair: shown from its reset positions, the horizontal marker sweeps first and
// the serving clicks stop it, then the vertical one, judged by the centres drawn last (10 pixels off
// is a hit, 11 a miss) with the dish reported once; the cross follows a scrolling view.
#include <gtest/gtest.h>

#include "common/game_clock.h"
#include "minigames/crux.h"
#include "minigames/work_obj_sts_form.h"
#include "net/net_message.h"
#include "panels/bag_fixture.h"
#include "ui/short_msg_form.h"

namespace qel {
namespace {

struct CruxTest : ::testing::Test {
  CruxTest() {
    GameClock::Set(1000);
    TB_WorkObjStsForm::Open();
    TB_Crux::Open(300, 200);
  }
  ~CruxTest() override {
    TB_Crux::Close();
    TB_WorkObjStsForm::Close();
  }
  // Frames of 10 ms over `ms`, the cross drawn in each.
  void Run(std::uint32_t ms) {
    for (std::uint32_t t = 0; t < ms; t += 10) {
      GameClock::Set(GameClock::Now() + 10);
      g_Crux->Draw();
    }
  }
  test::BagWorld world;
  TShortMsgForm notices;
  test::ScopedGlobal<TShortMsgForm> noticesGuard{g_ShortMsgForm, &notices};
};

TEST_F(CruxTest, TheServingClicksStopTheMarkersAndJudgeByTheirCentres) {
  struct Case {
    std::uint32_t horizontalMs, verticalMs;
    bool hit;
  };
  // Both centres start 6 pixels in and move a whole pixel on each 10 ms frame (the vertical
  // marker's 0.8 rounds up); 26 is the centre.
  const Case cases[] = {{200, 250, true}, {100, 250, true}, {90, 250, false}, {200, 90, false}, {200, 100, true}, {350, 250, false}};
  std::uint16_t pot = 1;
  for (const Case& c : cases) {
    TB_WorkObjStsForm& work = *g_WorkObjStsForm;
    work.SetState(3);
    work.CarriedPot = pot;
    work.ServeClick();
    ASSERT_TRUE(g_Crux->Visible);
    EXPECT_EQ(work.State, 4);
    EXPECT_TRUE(g_Crux->Horizontal.Moving);
    EXPECT_FALSE(g_Crux->Vertical.Moving);
    g_Crux->Draw();
    EXPECT_EQ(g_Crux->HorizontalCentre.x, 6);
    Run(c.horizontalMs);
    work.ServeClick();
    EXPECT_FALSE(g_Crux->Horizontal.Moving);
    Run(c.verticalMs);
    EXPECT_EQ(g_Crux->HorizontalCentre.x, 6 + static_cast<int>(c.horizontalMs / 10)) << c.horizontalMs;
    world.link.Take();
    work.ServeClick();
    EXPECT_EQ(work.State, 1);
    EXPECT_EQ(world.link.Take(),
              std::vector<std::string>{TNetMessage(103, 1, static_cast<std::uint8_t>(c.hit ? 4 : 5)).Word(pot).Bytes()})
        << c.horizontalMs << " " << c.verticalMs;
    // Further clicks report nothing more.
    work.ServeClick();
    EXPECT_TRUE(world.link.Take().empty());
    ++pot;
  }
}

TEST_F(CruxTest, AStoppedMarkerStaysWhileTheCrossFollowsTheView) {
  g_Crux->SetShown(true);
  g_Crux->Vertical.SetMoving(false);
  Run(100);
  const Twb_Point vertical = g_Crux->VerticalCentre;
  g_Crux->Horizontal.SetMoving(false);
  const int hx = g_Crux->Horizontal.X, vy = g_Crux->Vertical.Y;
  g_Crux->MoveTo(280, 230);
  EXPECT_EQ(g_Crux->Left, 280);
  EXPECT_EQ(g_Crux->Horizontal.X, hx - 20);
  EXPECT_EQ(g_Crux->Vertical.Y, vy + 30);
  Run(100);
  EXPECT_EQ(g_Crux->VerticalCentre.y, vertical.y);  // both stand: the centres relative to the cross stay
  EXPECT_EQ(g_Crux->Horizontal.Path[0].x, 281);
  // Hiding and showing again starts both from their reset positions.
  g_Crux->SetShown(false);
  g_Crux->SetShown(true);
  g_Crux->Draw();
  EXPECT_EQ(g_Crux->HorizontalCentre.x, 6);
  EXPECT_EQ(g_Crux->VerticalCentre.y, 6);
}

}  // namespace
}  // namespace qel
