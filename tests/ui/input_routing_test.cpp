// The mouse ladder, clicks, wheel, keys and characters, fed through the platform's input adapter.
#include <gtest/gtest.h>

#include <algorithm>

#include "events/event_manager.h"
#include "shell/scene_ctrl.h"
#include "support/headless_ui.h"
#include "support/ui_fixtures.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "world/npc.h"
#include "world/role.h"

namespace qel::test {
namespace {

// Writes each mouse event that reaches the scene to the log and does nothing else. The log pointer
// must be set before the first event, since it is used unchecked.
struct RecordingScene : Tcs_SceneCtrl {
  EventLog* log = nullptr;
  void LeftButtonDown(int, int x, int y) override { log->push_back("scene:left"); }
  void RightButtonDown(int, int, int) override { log->push_back("scene:right"); }
  void LeftButtonUp(int, int, int) override { log->push_back("scene:leftup"); }
  void MouseMove(int, int, int) override { log->push_back("scene:move"); }
  void Click() override { log->push_back("scene:click"); }
  void DoubleClick() override { log->push_back("scene:dbl"); }
};

// Talks the NPCs of the routing tests open.
int g_talks = 0;

// A window with one button in the top-left corner, an NPC on the map and open ground elsewhere.
// The tests click (15, 15) for the button, (310, 310) for the NPC and (500, 500) for the ground.
// The order of the members matters: h refers to ui, and the guards take the address of objects
// declared before them.
class InputRoutingTest : public ::testing::Test {
 protected:
  InputRoutingTest() {
    scene.log = &log;
    // The own character stands on the NPC, so a press that reaches the NPC opens its talk.
    role.SetCharNo(7000);
    // The counter is shared by all tests of this file, so each one starts it again.
    g_talks = 0;
    g_NpcTalkHooks.start = [](std::int32_t, std::uint32_t) { ++g_talks; };
    h.AddForm(&window);
    window.SetVisible(true);
    // The NPC stands at (300..340, 300..340) on the map.
    ui.MapDraw = [this](Twb_MenuHandler& m) {
      // The right and bottom edges are outside: 339 still hits the NPC, 340 does not.
      if (m.MouseX >= 300 && m.MouseX < 340 && m.MouseY >= 300 && m.MouseY < 340) {
        m.UnderMouse = &npc;
        m.AddHit(&npc);
      }
    };
  }
  // The talk hooks are global and would otherwise go on counting for later tests.
  ~InputRoutingTest() override { g_NpcTalkHooks = savedTalk; }
  int Count(const std::string& e) const { return static_cast<int>(std::count(log.begin(), log.end(), e)); }

  HeadlessUi ui;
  Twb_MenuHandler& h = ui.handler;
  EventLog log;
  RecordingScene scene;
  ScopedGlobal<Tcs_SceneCtrl> sceneGuard{g_SceneCtrl, &scene};
  Tcs_Npc npc;
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  // Copied while the members are initialised, which is before the constructor's body replaces the
  // start hook.
  const TNpcTalkHooks savedTalk = g_NpcTalkHooks;
  TestWindow window{&log, "win", 0, 0, 100, 100};
  TestControl* button = new TestControl(&window, &log, "btn", 10, 10, 20, 20);
};

// ClickHandled is how a press tells the following click that it has been dealt with; that is why
// the scene sees neither of the two.
TEST_F(InputRoutingTest, PressOnAControlIsTakenAndItsClickSwallowed) {
  ui.ClickAt(15, 15);
  EXPECT_EQ(Count("btn:down"), 1);
  EXPECT_EQ(Count("btn:up"), 1);
  EXPECT_EQ(h.FocusedControl, button);
  EXPECT_TRUE(h.ClickHandled);
  EXPECT_EQ(Count("scene:click"), 0);
  EXPECT_EQ(Count("scene:left"), 0);
}

// The button is given the focus first, so that the press has something to take away.
TEST_F(InputRoutingTest, PressOnOpenGroundReachesTheSceneAndTakesTheFocus) {
  h.SetFocus(button, false);
  ui.ClickAt(500, 500);
  EXPECT_EQ(h.FocusedControl, nullptr);
  EXPECT_FALSE(button->Focused);
  EXPECT_EQ(Count("scene:left"), 1);
  EXPECT_EQ(Count("scene:click"), 1);
  EXPECT_EQ(Count("scene:leftup"), 1);
}

TEST_F(InputRoutingTest, PressOnAnNpcTalksUnlessTheEventEngineIsBusy) {
  ui.ClickAt(310, 310);
  EXPECT_EQ(g_talks, 1);
  EXPECT_EQ(h.PendingContact, nullptr);  // talking at once leaves nothing for a walk's end
  EXPECT_EQ(Count("scene:left"), 0);
  EXPECT_EQ(Count("scene:click"), 0);  // a click on an NPC does nothing more

  Tok_eventManager events;
  events.runningFlag = 1;
  ScopedGlobal<Tok_eventManager> eventsGuard{g_EventManager, &events};
  // Set by hand to show that the press clears it even when the busy event engine keeps the talk
  // from opening.
  h.PendingContact = &npc;
  ui.ClickAt(310, 310);
  EXPECT_EQ(g_talks, 1);
  EXPECT_EQ(h.PendingContact, nullptr);  // every press clears it
}

// Modal mode blocks only the other controls. The press on the button is lost and marked as
// handled, the dialog still gets its own, and the ground and the NPC react as usual.
TEST_F(InputRoutingTest, ModalWindowSwallowsPressesOnOtherControlsButNotTheMap) {
  TestWindow dialog(&log, "dialog", 200, 0, 50, 50);
  h.AddForm(&dialog);
  dialog.SetVisible(true);
  h.SetModal(true, &dialog);
  ui.ClickAt(15, 15);
  EXPECT_EQ(Count("btn:down"), 0);
  EXPECT_TRUE(h.ClickHandled);
  ui.ClickAt(210, 10);
  EXPECT_EQ(Count("dialog:down"), 1);
  ui.ClickAt(500, 500);
  EXPECT_EQ(Count("scene:left"), 1);
  ui.ClickAt(310, 310);
  EXPECT_EQ(g_talks, 1);
}

// From press to release, moves go to the pressed button even at (400, 400), far outside it, and
// the scene gets none. After the release the scene gets them again. The second enter at the end
// shows that the hover had left the button in the meantime.
TEST_F(InputRoutingTest, HeldLeftButtonCapturesMovesAndFreezesHover) {
  ui.Move(15, 15);
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(Count("btn:enter"), 1);
  // Earlier moves may have reached the scene, so the later checks compare with this count.
  int sceneMoves = Count("scene:move");
  ui.Press(0, 15, 15);
  ui.Move(400, 400);
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(Count("btn:move"), 1);
  EXPECT_EQ(Count("btn:leave"), 0);  // no leave while the capture is held
  EXPECT_EQ(Count("scene:move"), sceneMoves);
  ui.Release(0, 400, 400);
  ui.Frame();
  ui.Move(450, 450);
  EXPECT_EQ(Count("btn:move"), 1);
  EXPECT_EQ(Count("scene:move"), sceneMoves + 1);
  ui.Move(15, 15);
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(Count("btn:enter"), 2);
}

TEST_F(InputRoutingTest, BusyCursorIgnoresPressesAndLeavesTheClickFlag) {
  Twb_Cursor cursor;
  ScopedGlobal<Twb_Cursor> cursorGuard{g_Cursor, &cursor};
  // Shape 1 is the busy cursor.
  cursor.SetShape(1);
  // Starts as true so that the test can see it being cleared. Left standing, it would also keep
  // the click from the scene.
  h.ClickHandled = true;
  ui.ClickAt(15, 15);
  EXPECT_EQ(Count("btn:down"), 0);
  EXPECT_FALSE(h.ClickHandled);
  EXPECT_EQ(Count("scene:click"), 1);  // the click itself is not stopped by the busy shape
}

// While a pick is armed, the press is held back from the scene and the click that follows carries
// the pick out. A pick works once: afterwards it is disarmed and the shape is back to 0.
TEST_F(InputRoutingTest, ArmedPickWaitsForTheClick) {
  Twb_Cursor cursor;
  ScopedGlobal<Twb_Cursor> cursorGuard{g_Cursor, &cursor};
  int picks = 0;
  cursor.BeginTargeting([&](TObject*) { ++picks; });
  cursor.SetShape(6);
  ui.ClickAt(500, 500);
  EXPECT_EQ(Count("scene:left"), 0);
  EXPECT_EQ(picks, 1);
  EXPECT_FALSE(cursor.PickArmed);
  EXPECT_EQ(cursor.Shape, 0);
  // A right press drops an armed pick.
  cursor.BeginTargeting([&](TObject*) { ++picks; });
  cursor.SetShape(6);
  ui.Press(1, 500, 500);
  EXPECT_FALSE(cursor.PickArmed);
  // Still 1 from the first pick: dropping a pick does not run its callback.
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(cursor.Shape, 0);
  // The click hands the pick what lies under the mouse: the NPC on the map.
  TObject* picked = nullptr;
  cursor.BeginTargeting([&](TObject* o) { picked = o; });
  ui.ClickAt(320, 320);
  EXPECT_EQ(picked, &npc);
}

// The right button is still held when the left one goes down, so the control gets no left press,
// and the flag is set to swallow the click as well.
TEST_F(InputRoutingTest, ButtonsBlockEachOther) {
  ui.Move(15, 15);
  ui.Frame();
  ui.Press(1, 15, 15);
  EXPECT_EQ(Count("btn:rdown"), 1);
  ui.Press(0, 15, 15);
  EXPECT_EQ(Count("btn:down"), 0);
  EXPECT_TRUE(h.ClickHandled);
}

// Leaving the splash makes the pending stage the current one. A press that does this is marked as
// handled, so its click does nothing in the new stage.
TEST_F(InputRoutingTest, SplashEndsOnAnyKeyOrPress) {
  ui.stage.CurrentStage = Tcs_StageCtrl::kSplash;
  ui.stage.PendingStage = Tcs_StageCtrl::kLogin;
  ui.Key('A');
  EXPECT_EQ(ui.stage.CurrentStage, Tcs_StageCtrl::kLogin);
  // The key has already moved the stage on, so both values are set again for the press.
  ui.stage.CurrentStage = Tcs_StageCtrl::kSplash;
  ui.stage.PendingStage = Tcs_StageCtrl::kLogin;
  ui.Press(0, 500, 500);
  EXPECT_EQ(ui.stage.CurrentStage, Tcs_StageCtrl::kLogin);
  EXPECT_TRUE(h.ClickHandled);
}

TEST_F(InputRoutingTest, KeysReachOnlyTheFocusedEditorOrTheModalWindow) {
  auto* editor = new Twb_Editor(&window);
  editor->SetBounds(0, 50, 100, 20);
  h.SetFocus(button, false);
  ui.Key('A');
  // 65 is 'A'. A focused control that is no editor gets no keys outside modal mode.
  EXPECT_EQ(Count("btn:key65"), 0);
  h.SetFocus(editor, false);
  ui.Key(36);  // Home: reaches the editor
  ui.Type("ab");
  // The three UTF-8 bytes reach the editor as the two bytes of the Big5 form, which is what its
  // text holds.
  ui.Type("\xE4\xB8\xAD");  // 中, typed through the input method
  EXPECT_EQ(editor->Text, "ab\xA4\xA4");
  ui.Type("c", kCtrlSet);  // text typed with Ctrl held is dropped
  EXPECT_EQ(editor->Text, "ab\xA4\xA4");
  ui.Key(8);  // Backspace: removes the whole character
  EXPECT_EQ(editor->Text, "ab");

  TestWindow dialog(&log, "dialog", 200, 0, 50, 50);
  h.AddForm(&dialog);
  dialog.SetVisible(true);
  h.SetModal(true, &dialog);
  h.SetFocus(&dialog, false);
  ui.Key('A');
  // The dialog is no editor either, but as the modal window it does get the key.
  EXPECT_EQ(Count("dialog:key65"), 1);
}

// The handler is called directly, without the input adapter. With no stage controller the press is
// still marked as handled, but nothing reaches a control or the scene.
TEST_F(InputRoutingTest, EventsBeforeTheStageControllerAreDropped) {
  ScopedGlobal<Tcs_StageCtrl> none{g_StageCtrl, nullptr};
  h.ClickHandled = false;
  h.MouseDown(0, 0, 15, 15);
  EXPECT_TRUE(h.ClickHandled);
  std::uint16_t key = 'A';
  h.KeyDown(key, 0);
  h.Click(nullptr);
  EXPECT_TRUE(log.empty());
}

// The second press comes 100 after the first click, close enough to count as a double click.
// Unlike a single click on a control, it is not swallowed: the button and the scene each get it
// once.
TEST_F(InputRoutingTest, DoubleClickGoesToTheFocusedControlThenTheScene) {
  ui.ClickAt(15, 15);
  ui.clock.Advance(100);
  ui.Press(0, 15, 15);
  ui.Release(0, 15, 15);
  EXPECT_EQ(Count("btn:dbl"), 1);
  EXPECT_EQ(Count("scene:dbl"), 1);
}

}  // namespace
}  // namespace qel::test
