// The window framework without the game's answers to its hooks: it routes input to its own windows,
// keeps to its own window rules and lets the cursor follow the controls, and knows nothing of
// stages, scenes or map objects.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/engine_hooks.h"
#include "support/headless_ui.h"
#include "support/ui_fixtures.h"
#include "ui/control_hooks.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/game_input.h"
#include "ui/game_windows.h"
#include "ui/mobile_form.h"

namespace qel::test {
namespace {

// Takes the game's answers away for a test; the game's installer puts them back after it.
struct WithoutTheGame {
  WithoutTheGame() {
    g_GameInput.Install(nullptr);
    g_GameWindows.Install(nullptr);
    g_CursorShapes.Install(nullptr);
    g_UiControlHooks.PlaySound = nullptr;
    g_UiControlHooks.WindowDragAllowed = nullptr;
  }
  ~WithoutTheGame() { EngineHooks_InstallUi(); }
};

TEST(FrameworkAlone, RoutesInputToItsWindowsOnly) {
  // With the game, this stage's first press or key would only end the splash.
  HeadlessUi ui(Tcs_StageCtrl::kSplash);
  WithoutTheGame alone;  // after the harness, which installs the game's hooks
  EventLog log;
  TestWindow window(&log, "win", 0, 0, 100, 100);
  auto* button = new TestControl(&window, &log, "btn", 10, 10, 20, 20);
  auto* editor = new Twb_Editor(&window);
  editor->SetBounds(0, 50, 100, 20);
  ui.handler.AddForm(&window);
  window.SetVisible(true);

  ui.ClickAt(15, 15);
  EXPECT_EQ(std::count(log.begin(), log.end(), "btn:down"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "btn:up"), 1);
  EXPECT_EQ(ui.handler.FocusedControl, button);
  ui.ClickAt(500, 500);  // nothing there: no scene, no map object, nothing happens
  EXPECT_EQ(ui.handler.FocusedControl, nullptr);
  ui.handler.SetFocus(editor, false);
  ui.Type("ab");
  EXPECT_EQ(editor->Text, "ab");
  EXPECT_EQ(ui.stage.CurrentStage, Tcs_StageCtrl::kSplash);

  // A movable window may always be dragged.
  Tk_MobileForm mobile;
  mobile.DoLeftButtonDown(0, 5, 5);
  EXPECT_EQ(mobile.Dragging, 1);
  // Kept on the screen, a window larger than the screen keeps to its top-left corner.
  mobile.SetWidth(900);
  mobile.SetHeight(700);
  ui.handler.MouseX = 400;
  ui.handler.MouseY = 300;
  mobile.FollowMouseOnScreen(ui.handler);
  EXPECT_EQ(mobile.Left, 0);
  EXPECT_EQ(mobile.Top, 0);

  // The cursor takes a control's shape and leaves it as it is over anything else.
  Twb_Cursor cursor;
  ScopedGlobal<Twb_Cursor> cursorGuard{g_Cursor, &cursor};
  button->HoverCursor = 13;
  ui.handler.UnderMouse = button;
  cursor.UpdateShape();
  EXPECT_EQ(cursor.Shape, 13);
  ui.handler.UnderMouse = nullptr;
  cursor.UpdateShape();
  EXPECT_EQ(cursor.Shape, 13);
}

TEST(FrameworkAlone, OnlyTheExclusivityTableDecidesWhichWindowsOpen) {
  HeadlessUi ui;
  Ui_OpenSlots[6] = 1;  // slot 7 open, which forbids slot 14
  EXPECT_TRUE(Ui_CanOpenWindow(14));  // the game: without an own character every window opens
  {
    WithoutTheGame alone;
    EXPECT_FALSE(Ui_CanOpenWindow(14));
    TestWindow chat(nullptr, "chat", 0, 0, 10, 10, 14);
    chat.SetVisible(true);
    EXPECT_FALSE(chat.Visible);
    EXPECT_EQ(Ui_OpenSlots[13], 0);
  }
  EXPECT_TRUE(Ui_CanOpenWindow(14));
}

}  // namespace
}  // namespace qel::test
