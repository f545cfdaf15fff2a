// The two timed-state strips: the row of icons, the hover, the time left, the hint texts, hiding,
// dragging and the saved place; and the state tables opening them.
#include <gtest/gtest.h>

#include <string>

#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "minigames/betting_form.h"
#include "panels/state_panels.h"
#include "shell/timed_states.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/control_hooks.h"
#include "world/own_state_tables.h"
#include "world/role.h"

namespace qel::test {
namespace state_strip_cases {

struct StripWorld {
  StripWorld() {
    OwnStateTable = {};
    SteedStateTable = {};
    GameClock::Set(1000000);
  }
  ~StripWorld() {
    TB_ok_state_Form::Close();
    TB_ok_sr_state_Form::Close();
    OwnStateTable = {};
    SteedStateTable = {};
  }
  // Starts an effect the way the own-status handler does, for a number of seconds.
  void Start(int effect, int value, std::uint32_t seconds) { OwnState_Update(1, effect, value, seconds * 10); }
  void Frame(TSe_MobileForm& strip, int mouseX = 0, int mouseY = 0) {
    ui.handler.MouseX = mouseX;
    ui.handler.MouseY = mouseY;
    strip.Update(ui.handler);
  }

  HeadlessUi ui;
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
};

TEST(StatePanelsTest, IconsFillTheRowInEffectOrderAndTheHoverFindsThem) {
  StripWorld w;
  for (int effect : {9, 2, 5}) w.Start(effect, 3, 600);
  ASSERT_NE(g_ok_state_Form, nullptr);
  TB_ok_state_Form& strip = *g_ok_state_Form;
  EXPECT_TRUE(strip.Visible);
  EXPECT_EQ(strip.Left, 350);
  EXPECT_EQ(strip.Top, 1);
  w.Frame(strip);
  EXPECT_EQ(OwnStateTable.States[2].Slot, 1);
  EXPECT_EQ(OwnStateTable.States[5].Slot, 2);
  EXPECT_EQ(OwnStateTable.States[9].Slot, 3);
  EXPECT_EQ(state_row::IconOffset(0), 12);
  EXPECT_EQ(state_row::IconOffset(1), 41);
  EXPECT_EQ(state_row::IconOffset(2), 71);
  const int x = strip.Left, y = strip.Top;
  EXPECT_EQ(strip.ItemAt(x + 45, y + 5), 5);
  EXPECT_EQ(strip.ItemAt(x + 14, y + 5), 2);
  EXPECT_EQ(strip.ItemAt(x + 13, y + 5), 0);  // on the handle's edge
  EXPECT_EQ(strip.ItemAt(x + 45, y + 30), 0);
  EXPECT_EQ(strip.ItemAt(x + 13 + 90, y + 5), 0);  // past the row
}

TEST(StatePanelsTest, TimeLeftShowsDaysHoursOrMinutesInTheirColours) {
  struct Row {
    std::uint32_t seconds;
    const char* text;
    std::uint16_t colour;
  };
  const Row rows[] = {{59, "1m", 0xF800},     {60, "1m", 0xF800},      {61, "2m", 0xFFE0},
                      {3600, "60m", 0xFFE0},  {3601, "2h", 0xFFFF},    {86400, "24h", 0xFFFF},
                      {86401, "1D", 0xFFFF},  {100 * 86400 + 1, "100D", 0xFFFF}};
  for (const Row& r : rows) {
    std::uint16_t colour = 0;
    EXPECT_EQ(state_row::TimeLeftText(r.seconds * 10, colour), r.text) << r.seconds;
    EXPECT_EQ(colour, r.colour) << r.seconds;
  }
}

TEST(StatePanelsTest, HintsNameTheStateAndItsEffect) {
  StripWorld w;
  w.Start(5, 300, 61);
  // 元氣丹 (2分鐘) / 提升HP上限300
  EXPECT_EQ(TB_ok_state_Form::HintLines(5)[0], "\xA4\xB8\xAE\xF0\xA4\xA6 (2\xA4\xC0\xC4\xC1)");
  EXPECT_EQ(TB_ok_state_Form::HintLines(5)[1], "\xB4\xA3\xA4\xC9HP\xA4W\xAD\xAD" "300");
  w.Start(1, 2, 10);
  // 歷練仙丹 (1分鐘) / 職業經驗值2倍
  EXPECT_EQ(TB_ok_state_Form::HintLines(1)[0], "\xBE\xFA\xBDm\xA5P\xA4\xA6 (1\xA4\xC0\xC4\xC1)");
  EXPECT_EQ(TB_ok_state_Form::HintLines(1)[1], "\xC2\xBE\xB7~\xB8g\xC5\xE7\xAD\xC8" "2\xAD\xBF");
  EXPECT_EQ(TB_ok_state_Form::HintLines(19)[1], "");
  SteedState_Update(1, 4);
  SteedState_Update(1, 6);
  // 狀態:[擾亂][混屯] / 物理攻擊力降低
  EXPECT_EQ(TB_ok_sr_state_Form::HintLines(4)[0], "\xAA\xAC\xBA" "A:[\xC2Z\xB6\xC3][\xB2V\xA4\xD9]");
  EXPECT_EQ(TB_ok_sr_state_Form::HintLines(4)[1], "\xAA\xAB\xB2z\xA7\xF0\xC0\xBB\xA4O\xAD\xB0\xA7" "C");
}

TEST(StatePanelsTest, StripHidesWithNothingActiveAndKeepsItsDraggedPlace) {
  StripWorld w;
  SteedState_Update(1, 2);
  ASSERT_NE(g_ok_sr_state_Form, nullptr);
  TB_ok_sr_state_Form& strip = *g_ok_sr_state_Form;
  // Held by its handle it follows the mouse, also with the windows fixed in place.
  const auto dragHook = g_UiControlHooks.WindowDragAllowed;
  g_UiControlHooks.WindowDragAllowed = [] { return false; };
  strip.DoLeftButtonDown(0, strip.Left, strip.Top);
  g_UiControlHooks.WindowDragAllowed = dragHook;
  w.Frame(strip, 10, 0);
  EXPECT_EQ(strip.Left, 0);
  EXPECT_EQ(strip.Top, 0);
  EXPECT_EQ(SteedStateTable.GroupSlot[2], 1);
  strip.DoLeftButtonUp(0, 10, 0);
  w.Frame(strip, 300, 300);
  EXPECT_EQ(strip.Left, 0);
  // The dice table hides the row: no slot is given out and the handle takes no mouse.
  {
    Tk_BettingForm table;
    ScopedGlobal<Tk_BettingForm> tableGuard{g_BettingForm, &table};
    table.Visible = true;
    SteedStateTable.GroupSlot.fill(0);
    w.ui.handler.UnderMouse = nullptr;
    w.Frame(strip, 5, 5);
    EXPECT_EQ(SteedStateTable.GroupSlot[2], 0);
    EXPECT_EQ(w.ui.handler.UnderMouse, nullptr);
  }
  // (0, 0) is kept as (0, 1), so a new strip finds a saved place.
  SteedState_Update(1, 3);
  ASSERT_NE(g_ok_sr_state_Form, nullptr);
  EXPECT_EQ(g_ok_sr_state_Form->Left, 0);
  EXPECT_EQ(g_ok_sr_state_Form->Top, 1);
  // Every state gone by itself: the strip hides at its next frame.
  SteedStateTable.GroupIcon.fill(0);
  w.Frame(*g_ok_sr_state_Form);
  EXPECT_FALSE(g_ok_sr_state_Form->Visible);
  // The last state ending through the table closes it.
  SteedState_Update(1, 3);
  SteedState_Update(2, 2);
  SteedState_Update(2, 3);
  EXPECT_EQ(g_ok_sr_state_Form, nullptr);
}

}  // namespace state_strip_cases
}  // namespace qel::test
