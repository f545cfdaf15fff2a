// The horse ranch's betting game: stakes within the power, the runners' stops on a fake clock, and
// the notices of a finished run.
#include <gtest/gtest.h>

#include "common/game_random.h"
#include "pets/horse_form.h"
#include "support/headless_ui.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::Msg;

class HorseFormTest : public ::testing::Test {
 protected:
  HorseFormTest() { w.role.CharNo = 5000; }
  // Runs the frames until the runners stop (the red runner slows down for most of a minute).
  void RunToEnd() {
    std::uint32_t now = 1000;
    for (int frame = 0; frame < 200000 && form.ResultPending(); ++frame) form.StepRun(now += 20);
  }
  std::string TakeNotices() {
    std::string all;
    for (const std::string& l : notice.Lines) all += l;
    notice.Lines.clear();
    return all;
  }

  test::WorldScope w;
  TShortMsgForm notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Tok_horse_Form form;
};

TEST_F(HorseFormTest, StakesStayWithinThePower) {
  form.power = 12;
  form.selected = 0;
  form.BetEntered(true, 25);  // a stake above 10 becomes 10
  EXPECT_EQ(form.bets[0], 10);
  form.selected = 1;
  form.BetEntered(true, 3);  // 13 of 12: undone, the first stays
  EXPECT_EQ(form.bets[1], 0);
  EXPECT_EQ(form.bets[0], 10);
  EXPECT_FALSE(TakeNotices().empty());
  form.OkClick();
  form.OkClick();  // waiting: the second press sends nothing
  EXPECT_EQ(w.link.TakeOne(), Msg({33, 19, 10, 0, 0, 0, 0}));
}

TEST_F(HorseFormTest, TheRunnersStopOnTheirResultsKinds) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    GameRandom::Seed(seed);
    for (int second = 0; second <= 5; ++second) {
      form.points = 100;
      form.newPoints = 101;
      form.result1 = 1;  // always the single 1:12 cell
      form.result2 = static_cast<std::uint8_t>(second);
      form.runState = 0;
      form.StartRun();
      RunToEnd();
      EXPECT_FALSE(form.ResultPending());
      EXPECT_EQ(form.redStep % 16, 2);
      if (second != 0) {
        EXPECT_EQ(form.runState, 3);
        const int yellowCell = 15 - form.yellowStep % 16;
        static constexpr int kKinds[] = {0, 51, 31, 21, 41, 61};
        EXPECT_EQ(HorseBoard[static_cast<std::size_t>(yellowCell)].kind, kKinds[second]) << seed << " " << second;
      }
      TakeNotices();
    }
  }
}

TEST_F(HorseFormTest, AFinishedRunTellsTheGain) {
  // A gain names itself; none at the cap of 2000 says so ("...2000"); none below it, a miss.
  struct Case {
    std::int32_t points, newPoints;
    const char* shown;
  };
  for (const Case& c : {Case{100, 103, "3"}, Case{2000, 2000, "2000"}, Case{1999, 1999, "...."}}) {
    form.points = c.points;
    form.newPoints = c.newPoints;
    form.newFetal = 41;
    form.bets = {1, 2, 0, 0, 0};
    form.waiting = 1;
    form.FinishRun();
    const std::string text = TakeNotices();
    EXPECT_NE(text.find(c.shown), std::string::npos) << c.newPoints;
    EXPECT_EQ(form.points, c.newPoints);
    EXPECT_EQ(form.fetal, 41);
    EXPECT_FALSE(form.ResultPending());
    EXPECT_EQ(form.bets[1], 0);
    EXPECT_EQ(form.waiting, 0);
  }
}

// Hovering a bet field shows its odds on a tip box: a frame 3 px around the text and 18 px below
// its top, filled inside from 1 px around it down to 16 px below its top.
TEST_F(HorseFormTest, TheOddsTipHasAOnePixelInnerMargin) {
  test::HeadlessUi ui;
  ui.handler.AddForm(&form);
  ui.handler.ShowForm(&form, true);
  const int mx = form.Left + 50, my = form.Top + 279;  // over the first bet field
  form.OnMouseMove(0, mx, my);  // the game's mouse moves reach the shown ranch window
  ui.Move(mx, my);
  ui.Frame();
  ASSERT_EQ(form.hovered, 0);
  const int x = mx + 40, y = my + 28, w = 8 * 4;  // "1:12"
  const std::uint16_t frame = Ensign_PaletteColor(7), inside = Ensign_PaletteColor(32);
  const struct {
    int x, y;
    std::uint16_t colour;
  } pixels[] = {{x - 3, y - 3, frame},    {x - 2, y, frame},         {x - 1, y - 2, frame},
                {x - 1, y - 1, inside},   {x + w, y + 15, inside},   {x + w + 1, y + 5, frame},
                {x + w + 2, y + 17, frame}, {x + 5, y + 16, frame}};
  for (const auto& p : pixels) EXPECT_EQ(ui.Pixel(p.x, p.y), p.colour) << p.x - x << "," << p.y - y;
  ui.handler.RemoveForm(&form);
}

}  // namespace
}  // namespace qel
