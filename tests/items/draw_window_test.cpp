// The random draw: the spin through the candidates, the result asked after twenty steps, the
// slow-down onto the result and its acceptance; the answers of code 20/84 reaching the window; a
// bag change closing it without the acceptance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/game_clock.h"
#include "handlers/msg_rcv_ctrl.h"
#include "items/prize_tile.h"
#include "items/rnd_get_item_form.h"
#include "net/msg_sender.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "world/bag_slot.h"
#include "world/role.h"

namespace qel::draw_window_test {
namespace {

using test::HeadlessUi;
using test::LinkCapture;
using test::ScopedGlobal;

constexpr std::uint16_t kBox = 62151;

struct DrawWorld {
  DrawWorld() {
    GameClock::Set(10000);
    ui.handler.AddForm(&draw);
  }
  ~DrawWorld() { ui.handler.RemoveForm(&draw); }
  // The 20/84 answers as the server sends them (sub-code first).
  void Answer(const std::string& payload) {
    std::string p = payload;
    rcv.Dispatch(20, p);
  }
  // Moves the clock on by ms and runs one frame of the window.
  void After(std::uint32_t ms) {
    GameClock::Set(GameClock::Now() + ms);
    draw.Update(ui.handler);
  }
  std::string Request() {
    const auto sent = link.Take();
    return sent.empty() ? "" : sent.back();
  }

  HeadlessUi ui;
  LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderGuard{g_MsgSender, &sender};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptGuard{g_RunningForm, &prompt};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  Trnd_get_itemForm draw;
  ScopedGlobal<Trnd_get_itemForm> drawGuard{g_rnd_get_itemForm, &draw};
  Tcs_MsgRcvCtrl rcv;
};

// 20/84 kind 1 with eight candidates 101..108.
std::string EightCandidates() {
  std::string p("\x54\x01\xC7\xF2\x08", 5);
  for (int id = 101; id <= 108; ++id) p += {static_cast<char>(id), '\0'};
  return p;
}

TEST(DrawWindowTest, SpinsAsksAfterTwentyStepsSlowsDownAndAccepts) {
  DrawWorld w;
  w.Answer(EightCandidates());
  ASSERT_TRUE(w.draw.Visible);
  EXPECT_EQ(w.draw.Candidates.size(), 8u);
  EXPECT_EQ(w.draw.ShownItem, 101u);
  for (int step = 1; step <= 19; ++step) w.After(101);
  EXPECT_EQ(w.draw.ShownItem, 101u + 19 % 8);
  EXPECT_EQ(w.Request(), "");
  w.After(100);  // not more than the interval: no step
  w.After(1);
  EXPECT_EQ(w.draw.SpinCount, 20);
  EXPECT_EQ(w.Request(), std::string("\x13\x48\x02\xC7\xF2", 5));
  // The result: 105; the steps slow to 150, 250, 400 and 600 ms.
  w.Answer(std::string("\x54\x02\x00\x00\x69\x00", 6));
  for (std::uint32_t interval : {150u, 250u, 400u, 600u}) {
    w.After(Trnd_get_itemForm::kFirstInterval + 1);
    w.After(interval - Trnd_get_itemForm::kFirstInterval);
    EXPECT_EQ(w.draw.Interval, interval);
  }
  // The shown candidate is not the result: the result shows for 2.5 seconds, then is accepted.
  const std::uint32_t shownBefore = w.draw.ShownItem;
  ASSERT_NE(shownBefore, 105u);
  w.After(601);
  EXPECT_EQ(w.draw.ShownItem, 105u);
  EXPECT_EQ(w.draw.Tile->ItemCode, 105u);
  w.After(2500);
  EXPECT_TRUE(w.draw.Visible);
  EXPECT_EQ(w.Request(), "");
  w.After(1);
  EXPECT_EQ(w.Request(), std::string("\x13\x48\x03\xC7\xF2", 5));
  EXPECT_FALSE(w.draw.Visible);
  EXPECT_TRUE(w.draw.Candidates.empty());
}

TEST(DrawWindowTest, AResultAlreadyShownIsAcceptedAtOnce) {
  DrawWorld w;
  w.Answer(EightCandidates());
  for (int step = 0; step < 20; ++step) w.After(101);
  w.link.Take();
  // Twenty steps show 101 + 20 % 8 = 105; four slow steps land on 101.
  w.Answer(std::string("\x54\x02\x00\x00\x65\x00", 6));
  for (std::uint32_t interval : {100u, 150u, 250u, 400u}) w.After(interval + 1);
  ASSERT_EQ(w.draw.Interval, 600u);
  ASSERT_EQ(w.draw.ShownItem, 101u);
  w.After(601);
  EXPECT_EQ(w.Request(), std::string("\x13\x48\x03\xC7\xF2", 5));
  EXPECT_FALSE(w.draw.Visible);
}

TEST(DrawWindowTest, ALateListWaitsAndABagChangeClosesWithoutAccepting) {
  DrawWorld w;
  w.draw.Open(kBox, TItemRec5{}, 3);
  w.After(500);
  EXPECT_EQ(w.draw.SpinCount, 0);
  EXPECT_EQ(w.draw.ShownItem, 0u);
  w.draw.AddCandidate(201);
  EXPECT_EQ(w.draw.ShownItem, 201u);
  for (int i = 0; i < 150; ++i) w.draw.AddCandidate(300);
  EXPECT_EQ(w.draw.Candidates.size(), Trnd_get_itemForm::kMaxCandidates);
  BagChanged = true;
  w.After(10);
  EXPECT_FALSE(w.draw.Visible);
  EXPECT_EQ(w.Request(), "");
  ASSERT_FALSE(w.prompt.Lines.empty());
  EXPECT_EQ(w.prompt.Lines.back().Text.substr(0, w.prompt.Lines.back().Length),
            "\xA8\xAD\xA4W\xAA\xAB\xAB~\xA7\xF3\xB0\xCA,\xB0\xF5\xA6\xE6\xA4\xB6\xAD\xB1\xC3\xF6\xB3\xAC");
  BagChanged = false;
  // A list cut short is refused before the window changes.
  EXPECT_THROW(w.Answer(std::string("\x54\x01\xC7\xF2\x03\x65\x00", 7)), RangeError);
  EXPECT_FALSE(w.draw.Visible);
}

// The title strip is drawn in its two parts: the left 140 pixels, and at x 172 the strip's
// right end.
TEST(DrawWindowTest, TheTitleStripIsDrawnInItsTwoParts) {
  DrawWorld w;
  std::vector<std::uint16_t> strip(240 * 27);
  for (int y = 0; y < 27; ++y)
    for (int x = 0; x < 240; ++x) strip[static_cast<std::size_t>(y * 240 + x)] = x < 140 ? 0x1111 : x < 220 ? 0x2222 : 0x3333;
  w.ui.UsePictures({{"shortCutsFrame", 240, 27, strip}});
  Trnd_get_itemForm draw;
  draw.SetVisible(true);
  draw.Draw();
  EXPECT_EQ(w.ui.Pixel(draw.Left + 40, draw.Top + 25), 0x1111);
  EXPECT_EQ(w.ui.Pixel(draw.Left + 180, draw.Top + 25), 0x3333);
}

}  // namespace
}  // namespace qel::draw_window_test
