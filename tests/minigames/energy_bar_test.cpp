// The festival's energy bar fills from the bottom by its unclamped value, and the pot's meter
// pulses from empty to full and back once a second on the game clock.
#include <gtest/gtest.h>

#include "common/game_clock.h"
#include "minigames/energy_bar.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/menu_handler.h"

namespace qel {
namespace {

TEST(EnergyBarTest, TheFillFollowsTheValueAboveTheMaximumToo) {
  Twb_Form window;
  auto* bar = new TB_EnergyBar(&window);
  bar->SetFill(-1, 2, 3, 6, 40);
  struct Case {
    std::int32_t v, value;
    std::uint16_t length;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{5, 5, 20}, Case{10, 10, 40}, Case{15, 10, 60}, Case{1, 1, 4}}) {
    bar->SetValue(c.v);
    EXPECT_EQ(bar->Value, c.value) << c.v;
    EXPECT_EQ(bar->FillLength, c.length) << c.v;
  }
  bar->SetRange(0, 8);
  bar->SetFill(-1, 0, 0, 6, 5);
  bar->SetValue(1);  // 0.625 rounds to 1
  EXPECT_EQ(bar->FillLength, 1);
  bar->SetValue(4);  // 2.5 rounds to even
  EXPECT_EQ(bar->FillLength, 2);
}

TEST(EnergyBarTest, TheMeterPulsesOnceASecond) {
  Twb_Form window;
  Twb_MenuHandler handler;
  auto* meter = new TB_EnergyBarAnm(&window);
  meter->SetPosition(100, 50);
  EXPECT_EQ(meter->Segments[9]->Left, 126);
  EXPECT_EQ(meter->Segments[9]->Top, 51);
  GameClock::Set(10000);
  meter->Restart();
  std::vector<int> shown;
  for (int t = 25; t <= 1025; t += 50) {
    GameClock::Set(10000 + static_cast<std::uint32_t>(t));
    meter->Update(handler);
    shown.push_back(meter->Shown);
    int visible = 0;
    for (Twb_Image* s : meter->Segments) visible += s->Visible ? 1 : 0;
    EXPECT_EQ(visible, meter->Shown);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(meter->StartTime, 11025u);  // the pulse starts again
  // A frame skipped for longer than a pulse restarts it.
  GameClock::Set(15000);
  meter->Update(handler);
  EXPECT_EQ(meter->Shown, 0);
  EXPECT_EQ(meter->StartTime, 15000u);
}

}  // namespace
}  // namespace qel
