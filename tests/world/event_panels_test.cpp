// The own character's event panels on the back surface: drawn from the four pictures ending at the
// gauge's picture only while their event runs (the survival game's only on its map), with the
// survival numbers centred in their gaps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_ui.h"
#include "world/role.h"
#include "world_fixture.h"

namespace qel {
namespace {

constexpr std::uint16_t kFirst = 0x1000, kSecond = 0x2000, kThird = 0x3000, kGauge = 0x4000;

test::HeadlessUi::Picture PanelPic(const std::string& name, std::uint16_t colour) {
  return {name, 30, 30, std::vector<std::uint16_t>(30 * 30, colour)};
}

struct EventPanelsTest : ::testing::Test {
  EventPanelsTest() {
    ui.UsePictures({PanelPic("gameplay1", kFirst), PanelPic("gameplay2", kSecond), PanelPic("gameplay3", kThird),
                    PanelPic("gameplay4", kGauge)});
    w.role.Reset();
    Clear();
  }
  void Clear() { ui.dxDraw.Surface().Fill(0); }
  // The pictures at the panel's three left places and its gauge place.
  std::vector<std::uint16_t> Places() {
    return {ui.Pixel(1, 1), ui.Pixel(1, 31), ui.Pixel(1, 61), ui.Pixel(36, 6)};
  }
  test::HeadlessUi ui;
  test::WorldScope w;
};

TEST_F(EventPanelsTest, EachPanelDrawsItsPicturesOnlyWhileItsEventRuns) {
  struct Case {
    int gauge;
    int map;
    std::vector<std::uint16_t> places;
  } cases[] = {
      {1, 4522, {kFirst, kThird, 0, kGauge}},
      {3, 4522, {kFirst, kThird, 0, kGauge}},
      {2, 5155, {kThird, kSecond, kFirst, kGauge}},
      {2, 4522, {0, 0, 0, 0}},  // the survival panel only on its map
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gauge);
    w.role.MapNo = c.map;
    Clear();
    auto draw = [&] {
      w.role.DrawChopEventPanel();
      w.role.DrawSurvivalPanel();
      w.role.DrawSteedContestPanel();
    };
    draw();
    EXPECT_EQ(Places(), (std::vector<std::uint16_t>{0, 0, 0, 0}));
    w.role.Gauges[static_cast<std::size_t>(c.gauge)].Shown = 1;
    draw();
    EXPECT_EQ(Places(), c.places);
    w.role.Gauges[static_cast<std::size_t>(c.gauge)].Shown = 0;
  }
}

TEST(EventPanelsNumbers, SurvivalNumbersAreCentredInTheirGap) {
  EXPECT_EQ(Role_SurvivalNumberX(7), 77 + 20);
  EXPECT_EQ(Role_SurvivalNumberX(60), 77 + 16);
  EXPECT_EQ(Role_SurvivalNumberX(12345), 77 + 4);
  EXPECT_EQ(Role_SurvivalNumberX(1234567), 77 - 4);  // division toward zero
}

}  // namespace
}  // namespace qel
