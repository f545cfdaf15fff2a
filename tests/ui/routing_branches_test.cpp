// More of the input routing: the world map, right presses by what lies under the mouse, cursor
// offsets, the wheel's windows, the hot keys the framework itself handles, movable windows, and
// a window raised during the window pass.
#include <gtest/gtest.h>

#include <algorithm>

#include "gamebase/game_sets.h"
#include "maps/big_map.h"
#include "nation/interior_manager.h"
#include "nation/tree_view_form.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "panels/affect_form.h"
#include "pets/special_ride.h"
#include "shell/scene_ctrl.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/ui_fixtures.h"
#include "ui/cursor.h"
#include "ui/mobile_form.h"
#include "ui/short_msg_form.h"
#include "world/ground_item.h"
#include "world/man.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel::test {
namespace {

// Sends mouse, wheel and key input through the window manager and checks which object receives it.
// Small subclasses override the handlers to write to an event log or count calls, and ScopedGlobal
// puts them behind the global pointers the routing reads. A frame decides what lies under the
// mouse, from the windows or from the MapDraw hook, so a test moves, runs a frame and only then
// presses. Several tests send the same input twice with one state changed, to show that this state
// decides the route.
struct Scene : Tcs_SceneCtrl {
  EventLog* log = nullptr;
  int lastY = 0;
  void LeftButtonDown(int, int, int y) override {
    log->push_back("scene:left");
    lastY = y;
  }
  void RightButtonDown(int, int, int) override { log->push_back("scene:right"); }
  void MouseMove(int, int x, int) override { log->push_back("scene:move" + std::to_string(x)); }
  void SaveScreenshot() override { log->push_back("scene:shot"); }
};

// Records the right press and nothing else; State keeps the base class's value until a test sets
// it.
struct Suite : Tcs_Suite {
  EventLog* log = nullptr;
  void OnRightPress(int, int, int) override { log->push_back("suite:right"); }
};

struct Steed : Tmo_SpecialRide {
  EventLog* log = nullptr;
  void OnRightPress(int, int, int) override { log->push_back("steed:right"); }
};

class RoutingTest : public ::testing::Test {
 protected:
  // The log is declared before scene, so it exists when its address is taken here and outlives the
  // scene that writes to it.
  RoutingTest() { scene.log = &log; }
  int Count(const std::string& e) const { return static_cast<int>(std::count(log.begin(), log.end(), e)); }
  // Presses with the object under the mouse, as the map drawing would have found it.
  void PressOn(TObject* object, int button) {
    ui.MapDraw = [object](Twb_MenuHandler& m) { m.UnderMouse = object; };
    ui.Move(400, 400);
    ui.Frame();
    ui.Press(button, 400, 400);
    ui.Release(button, 400, 400);
  }

  HeadlessUi ui;
  Twb_MenuHandler& h = ui.handler;
  EventLog log;
  Scene scene;
  // Declared last and so destroyed first, while the scene it refers to still exists.
  ScopedGlobal<Tcs_SceneCtrl> sceneGuard{g_SceneCtrl, &scene};
};

TEST_F(RoutingTest, RightPressesByWhatLiesUnderTheMouse) {
  // The own character rides its horse: a right press on it asks to dismount.
  Tcs_Role role;
  role.Riding = 1;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderGuard{g_MsgSender, &sender};
  Suite suite;
  suite.log = &log;
  Steed steed;
  steed.log = &log;

  PressOn(&role, 1);
  // Exactly one message of two bytes must have gone out; the explicit length fixes the size of the
  // expected string.
  EXPECT_EQ(link.Take(), std::vector<std::string>{std::string("\x17\x02", 2)});
  PressOn(&steed, 1);
  EXPECT_EQ(Count("steed:right"), 1);
  EXPECT_TRUE(h.ClickHandled);
  PressOn(&suite, 1);  // a follower in any state but 1 lets the press go on to the scene
  EXPECT_EQ(Count("suite:right"), 1);
  EXPECT_EQ(Count("scene:right"), 1);
  suite.State = 1;
  PressOn(&suite, 1);
  // With State 1 the press ends at the follower, so the scene's count stays at the 1 from the
  // press before.
  EXPECT_EQ(Count("scene:right"), 1);
  role.MoverAction = 2;
  PressOn(&suite, 1);
  // Two presses came since this count was 1, one with State 1 alone and one with MoverAction 2 as
  // well, and just one of them reached the follower.
  EXPECT_EQ(Count("suite:right"), 2);

  struct Interior : TInteriorManager {
    int presses = 0;
    void OnRightPress(int, int, int) override { ++presses; }
  } interior;
  ScopedGlobal<TInteriorManager> interiorGuard{g_InteriorManager, &interior};
  // In an interior a right press on nothing goes to the interior manager in place of the scene,
  // whose count stays at 1.
  scene.SceneType = Tcs_SceneCtrl::kSceneInterior;
  PressOn(nullptr, 1);
  EXPECT_EQ(interior.presses, 1);
  EXPECT_EQ(Count("scene:right"), 1);
}

TEST_F(RoutingTest, RestingAutoWorkStopsPressesOffTheWindows) {
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  // The state sits in the role's own AutoWork object, so g_Role must be set for the routing to
  // find it.
  role.AutoWork->Step = TJ_AutoWork::kResting;
  TShortMsgForm notice;
  ScopedGlobal<TShortMsgForm> noticeGuard{g_ShortMsgForm, &notice};
  PressOn(nullptr, 0);
  EXPECT_EQ(Count("scene:left"), 0);
  // The press is answered with a notice instead: one line, timed, with a duration of 5000.
  EXPECT_EQ(notice.Duration, 5000);
  EXPECT_EQ(notice.Timed, 1);
  EXPECT_EQ(notice.Lines.size(), 1u);
}

TEST_F(RoutingTest, WorldMapTakesItsPressesUnlessBusy) {
  struct Map : TB_BigMap {
    EventLog* log = nullptr;
    // Claims the mouse by the map's bounds alone, so the test needs none of the map's own drawing.
    void Update(Twb_MenuHandler& m) override {
      if (Visible && MouseInside(m)) m.UnderMouse = this;
    }
    void DoLeftButtonDown(int, int, int) override { log->push_back("map:left"); }
    void DoLeftButtonUp(int, int, int) override { log->push_back("map:up"); }
  } map;
  map.log = &log;
  map.Width = map.Height = 800;
  ScopedGlobal<TB_BigMap> mapGuard{g_BigMap, &map};
  h.AddForm(&map);
  map.SetVisible(true);
  ui.ClickAt(100, 100);
  EXPECT_EQ(Count("map:left"), 1);
  EXPECT_EQ(Count("map:up"), 1);
  // While a travel answer is awaited every key and every press on the map is dropped.
  map.Waiting = 1;
  ui.Key('P', kAltSet);
  EXPECT_EQ(Count("scene:shot"), 0);
  ui.Press(0, 100, 100);
  EXPECT_EQ(Count("map:left"), 1);
  // The dropped press must not fall through to the scene behind the map either.
  EXPECT_EQ(Count("scene:left"), 0);
  ui.Release(0, 100, 100);
  map.Waiting = 0;
  // The same key now works, which shows that Waiting held it back before and not a missing key
  // binding.
  ui.Key('P', kAltSet);
  EXPECT_EQ(Count("scene:shot"), 1);
}

TEST_F(RoutingTest, CursorShapesMoveTheClickPoint) {
  Twb_Cursor cursor;
  ScopedGlobal<Twb_Cursor> cursorGuard{g_Cursor, &cursor};
  cursor.SetShape(37);
  ui.Press(0, 100, 100);
  // Shape 37 moves the click point 32 down: a press at y = 100 reaches the scene as 132.
  EXPECT_EQ(scene.lastY, 132);
  ui.Release(0, 100, 100);
  cursor.SetShape(3);
  ui.Move(100, 100);
  EXPECT_EQ(Count("scene:move110"), 1);
  // Shape 3 moves it 10 to the right, and the manager keeps the shifted 110 as its own mouse
  // position, not just in the event it passes on.
  EXPECT_EQ(h.MouseX, 110);
}

TEST_F(RoutingTest, WheelReachesTheEmotionPanelAndScrollsTheTree) {
  TestWindow panel(&log, "panel", 600, 400, 100, 100);
  struct Affect : Tk_AffectForm {
    int wheels = 0;
    void DoMouseWheelDown(int, Twb_Point, bool&) override { ++wheels; }
  } affect;
  // The panel is not added as a form. It is reached through its global, and its rectangle, 600 to
  // 700 by 400 to 500, holds the mouse at 650, 450 while UnderMouse is the tree.
  affect.Left = 600;
  affect.Top = 400;
  affect.Width = affect.Height = 100;
  affect.Visible = true;
  ScopedGlobal<Tk_AffectForm> affectGuard{g_AffectForm, &affect};
  struct Tree : Ti_TreeViewForm {
    int scrolled = 0;
    void ScrollBy(int d) override { scrolled = d; }
  } tree;
  ui.MapDraw = [&](Twb_MenuHandler& m) { m.UnderMouse = &tree; };
  ui.Move(650, 450);
  ui.Frame();
  ui.Wheel(-1);
  EXPECT_EQ(affect.wheels, 1);
  // A wheel step of -1 arrives as ScrollBy(2) and a step of 1 as ScrollBy(1), so the argument is
  // not the signed step.
  EXPECT_EQ(tree.scrolled, 2);
  ui.Wheel(1);
  EXPECT_EQ(tree.scrolled, 1);
  // Over one of the tree's own controls the tree scrolls all the same.
  ui.MapDraw = [&](Twb_MenuHandler& m) { m.UnderMouse = tree.CloseButton; };
  ui.Frame();
  ui.Wheel(-1);
  EXPECT_EQ(tree.scrolled, 2);
}

TEST_F(RoutingTest, HoverOffWhileF9IsHeldAndSpaceDropsAPick) {
  Tcs_GroundItemManager items;
  ScopedGlobal<Tcs_GroundItemManager> itemsGuard{g_GroundItemManager, &items};
  Twb_Cursor cursor;
  ScopedGlobal<Twb_Cursor> cursorGuard{g_Cursor, &cursor};
  RawInput in;
  in.kind = RawInput::Kind::KeyDown;
  // Virtual key 120 is F9. Press and release are sent apart so that the state between them can be
  // checked.
  in.vk = 120;
  ui.Raw(in);
  EXPECT_EQ(items.ShowCaptions, 1);
  in.kind = RawInput::Kind::KeyUp;
  ui.Raw(in);
  EXPECT_EQ(items.ShowCaptions, 0);
  cursor.BeginTargeting([](TObject*) {});
  // Any shape but 0 will do: the space key must both disarm the pick and set the shape back to 0.
  cursor.SetShape(6);
  ui.Key(32);
  EXPECT_FALSE(cursor.PickArmed);
  EXPECT_EQ(cursor.Shape, 0);
}

TEST_F(RoutingTest, AltQAsksBeforeQuitting) {
  // The question is answered with no, so it must be asked once and the stage must not be marked as
  // quitting.
  ui.env.messages.confirmAnswer = false;
  ui.Key('Q', kAltSet);
  EXPECT_EQ(ui.env.messages.asked.size(), 1u);
  EXPECT_FALSE(ui.stage.UserQuit);
}

TEST_F(RoutingTest, MovableWindowFollowsTheMouseOnlyWhenAllowed) {
  struct Movable : Tk_MobileForm {
    void Update(Twb_MenuHandler& m) override {
      if (!Visible) return;
      // Follows the mouse before the hit test, so that MouseInside already works with the new
      // position. The children come last and can take UnderMouse over from the window.
      FollowMouse(m);
      if (MouseInside(m)) m.UnderMouse = this;
      UpdateChildren(m);
    }
  } w;
  w.Left = 100;
  w.Top = 100;
  w.Width = w.Height = 50;
  int downs = 0;
  TObject* target = &w;
  w.OnMouseDown = [&] { ++downs; };
  w.OnDrop = [&](Tk_MobileForm*, TObject* t) { target = t; };
  h.AddForm(&w);
  w.SetVisible(true);
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};

  // The lock stops the movement only: the press is still reported, and Left stays at 100.
  sets.WindowLock = 1;
  ui.Move(110, 110);
  ui.Frame();
  ui.Press(0, 110, 110);
  ui.Move(300, 300);
  ui.Frame();
  ui.Release(0, 300, 300);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(w.Left, 100);

  sets.WindowLock = 0;
  ui.Move(110, 110);
  ui.Frame();
  ui.Press(0, 110, 110);
  ui.Move(500, 400);
  ui.Frame();
  // The press at 110 took hold 10 pixels inside a window at 100, and that distance is kept: 500 -
  // 10 = 490 and 400 - 10 = 390.
  EXPECT_EQ(w.Left, 490);
  EXPECT_EQ(w.Top, 390);
  ui.Release(0, 500, 400);
  EXPECT_EQ(target, &w);  // the window itself lies under the mouse at the release
  EXPECT_EQ(w.Dragging, 0);
}

TEST_F(RoutingTest, AWindowRaisedDuringThePassIsDrawnOnce) {
  TestWindow a(&log, "a", 0, 0, 10, 10), b(&log, "b", 0, 0, 10, 10);
  a.OnMouseEnter = [] {};
  struct Raiser : TestWindow {
    using TestWindow::TestWindow;
    Twb_GrBasic* other = nullptr;
    void Update(Twb_MenuHandler& m) override {
      TestWindow::Update(m);
      // Walking the live list by index would go wrong here: a, r, b becomes r, b, a while r is at
      // index 1, so index 2 would draw a again and b would be missed.
      m.SetFocus(other, false);  // raises the other window to the top in the middle of the pass
    }
  } raiser(&log, "r", 0, 0, 10, 10);
  raiser.other = &a;
  h.AddForm(&a);
  h.AddForm(&raiser);
  h.AddForm(&b);
  // The casts give the list one element type, since raiser's address is a Raiser pointer and the
  // type could not be deduced from a mix.
  for (TestWindow* w : {static_cast<TestWindow*>(&a), static_cast<TestWindow*>(&raiser), &b}) w->SetVisible(true);
  h.SetFocus(&b, false);
  ui.Frame();
  EXPECT_EQ(Count("a:draw"), 1);
  EXPECT_EQ(Count("b:draw"), 1);
  EXPECT_EQ(Count("r:draw"), 1);
}

}  // namespace
}  // namespace qel::test
