// The window manager: queues, focus, modal mode, pop-up, the window pass with its hit test and
// draw order, and the automatic forgetting of freed objects.
#include <gtest/gtest.h>

#include <algorithm>

#include "maps/big_map.h"
#include "support/headless_ui.h"
#include "support/ui_fixtures.h"
#include "ui/mobile_form.h"
#include "ui/owned_form.h"
#include "ui/pop_form.h"
#include "world/npc.h"

namespace qel::test {
namespace {

// Exercises the window manager through a headless UI: tests register windows, move the mouse or
// turn the wheel, then run a tick or a frame and look at the manager's public state. A tick works
// off the show and hide queues, while a frame runs the map hook and then the window pass, which
// draws and settles what is under the mouse. Queued changes therefore need a tick, and UnderMouse
// needs a frame, before they can be checked. Test windows and controls write their events to the
// shared log as name and event, and Drawn turns that log into a draw order.
class MenuHandlerTest : public ::testing::Test {
 protected:
  HeadlessUi ui;
  EventLog log;
  // Bound to a member of ui, so it has to stay declared after it.
  Twb_MenuHandler& h = ui.handler;

  // Cuts the five characters of the draw suffix, so "pop:draw" gives "pop". The log keeps growing
  // across frames; a test that wants the order of one later frame clears it first.
  std::vector<std::string> Drawn() const {
    std::vector<std::string> out;
    for (const auto& e : log)
      if (e.size() > 5 && e.compare(e.size() - 5, 5, ":draw") == 0) out.push_back(e.substr(0, e.size() - 5));
    return out;
  }
};

TEST_F(MenuHandlerTest, HidesRunBeforeShowsOncePerPass) {
  TestWindow a(&log, "a", 0, 0, 10, 10), b(&log, "b", 0, 0, 10, 10);
  h.AddForm(&a);
  h.AddForm(&b);
  b.SetVisible(true);
  h.QueueShow(&a);
  h.QueueHide(&a);  // queued for both in one tick: ends up shown and focused
  h.QueueHide(&b);
  h.QueueHide(&b);
  // Queueing alone changes nothing; the window is still hidden until the tick.
  EXPECT_FALSE(a.Visible);
  ui.Tick();
  EXPECT_TRUE(a.Visible);
  EXPECT_TRUE(a.Focused);
  EXPECT_EQ(h.FocusedControl, &a);
  EXPECT_FALSE(b.Visible);
  EXPECT_TRUE(h.ShowQueue.empty());
  EXPECT_TRUE(h.HideQueue.empty());
}

// SetFocus returns the control that had the focus before. Its second argument decides whether the
// holding window is also shown, while raising happens either way.
TEST_F(MenuHandlerTest, SetFocusRaisesTheHoldingWindow) {
  TestWindow a(&log, "a", 0, 0, 10, 10), b(&log, "b", 0, 0, 10, 10);
  auto* field = new TestControl(&a, &log, "field", 0, 0, 5, 5);
  h.AddForm(&a);
  h.AddForm(&b);
  EXPECT_EQ(h.SetFocus(field, true), nullptr);
  EXPECT_EQ(h.ZOrder.Last(), &a);
  EXPECT_TRUE(a.Visible);
  EXPECT_TRUE(field->Focused);
  EXPECT_EQ(h.GetTopFocused(), field);
  EXPECT_EQ(h.SetFocus(&b, false), field);
  EXPECT_FALSE(field->Focused);
  EXPECT_FALSE(b.Visible);  // raised, not shown
  EXPECT_EQ(h.ZOrder.Last(), &b);
}

// Hiding the dialog directly leaves modal mode on; the hide worked off from the queue ends it.
TEST_F(MenuHandlerTest, ModalModeEndsOnlyThroughShowForm) {
  TestWindow dialog(&log, "dialog", 0, 0, 10, 10);
  h.AddForm(&dialog);
  dialog.SetVisible(true);
  h.SetModal(true, &dialog);
  dialog.SetVisible(false);
  EXPECT_TRUE(h.Modal);
  dialog.SetVisible(true);
  h.QueueHide(&dialog);
  ui.Tick();
  EXPECT_FALSE(h.Modal);
  EXPECT_EQ(h.ModalWindow, nullptr);
}

TEST_F(MenuHandlerTest, ModalModeClosesTheWorldMap) {
  TB_BigMap map;
  ScopedGlobal<TB_BigMap> mapGuard{g_BigMap, &map};
  TestWindow dialog(&log, "dialog", 0, 0, 10, 10);
  map.Visible = true;
  // With ordinary windows off the dialog would not be drawn, so entering modal mode has to turn
  // them back on as well as close the map.
  h.OrdinaryWindows = false;
  h.SetModal(true, &dialog);
  EXPECT_FALSE(map.Visible);
  EXPECT_TRUE(h.OrdinaryWindows);
  EXPECT_EQ(h.ModalWindow, &dialog);
}

// Front starts at 50,50 and its children cover the 20 by 20 pixels from there, so the mouse at
// 60,60 is inside both windows and both children. Each one drawn under the mouse takes UnderMouse
// over from the one before, which leaves the last drawn.
TEST_F(MenuHandlerTest, WindowPassDrawsInZOrderAndTheLastDrawnIsUnderTheMouse) {
  TestWindow back(&log, "back", 0, 0, 100, 100), front(&log, "front", 50, 50, 100, 100);
  auto* child0 = new TestControl(&front, &log, "child0", 0, 0, 20, 20);
  auto* child1 = new TestControl(&front, &log, "child1", 0, 0, 20, 20);
  h.AddForm(&back);
  h.AddForm(&front);
  back.SetVisible(true);
  front.SetVisible(true);
  ui.Move(60, 60);
  ui.Frame();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"back", "front", "child1", "child0"}));
  EXPECT_EQ(h.UnderMouse, child0);  // child 0 is drawn last and lies on top
  (void)child1;
  log.clear();
  ui.Move(10, 10);
  ui.Frame();
  EXPECT_EQ(h.UnderMouse, &back);
  // Hiding the window also takes its children out of the hit test, so the same point now finds the
  // window behind.
  front.SetVisible(false);
  ui.Move(60, 60);
  ui.Frame();
  EXPECT_EQ(h.UnderMouse, &back);
}

TEST_F(MenuHandlerTest, ControlWinsOverTheMapObjectFoundBeforeIt) {
  TestWindow w(&log, "w", 0, 0, 50, 50);
  h.AddForm(&w);
  w.SetVisible(true);
  Tcs_Npc npc;
  // The map hook runs before the window pass. At 10,10 the window then replaces the figure; at
  // 100,100 it lies outside the 50 by 50 window and the figure stays.
  ui.MapDraw = [&](Twb_MenuHandler& m) {
    m.UnderMouse = &npc;
    m.AddHit(&npc);
  };
  ui.Move(10, 10);
  ui.Frame();
  EXPECT_EQ(h.UnderMouse, &w);
  ui.Move(100, 100);
  ui.Frame();
  EXPECT_EQ(h.UnderMouse, &npc);
}

TEST_F(MenuHandlerTest, OverlaysAloneDrawWhileOrdinaryWindowsAreOff) {
  TestWindow plain(&log, "plain", 0, 0, 10, 10), overlay(&log, "overlay", 0, 0, 10, 10);
  h.AddForm(&plain);
  h.AddForm(&overlay);
  // The overlay is registered in both lists, yet it must be drawn just once.
  h.AddOverlayForm(&overlay);
  plain.SetVisible(true);
  overlay.SetVisible(true);
  h.OrdinaryWindows = false;
  ui.Frame();
  EXPECT_EQ(Drawn(), std::vector<std::string>{"overlay"});
}

TEST_F(MenuHandlerTest, HintAfterMoreThan100MsOfRest) {
  TestWindow w(&log, "w", 0, 0, 50, 50);
  w.ShowHint = true;
  h.AddForm(&w);
  w.SetVisible(true);
  ui.Move(10, 10);
  ui.Frame();
  // Exactly 100 ms is not enough; the one further millisecond below brings the hint.
  ui.clock.Advance(100);
  ui.Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "w:hint"), 0);
  ui.Move(10, 10);  // a move to the same point does not restart the wait
  ui.clock.Advance(1);
  ui.Frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "w:hint"), 1);
}

TEST_F(MenuHandlerTest, PopupIsShownByTheQueueAndDrawnLast) {
  // Not registered with AddForm, so the window pass reaches it only as the manager's Popup. It has
  // to check its own visibility and do its own hit test.
  struct Pop : Twb_PopForm {
    EventLog* log;
    void Update(Twb_MenuHandler& m) override {
      if (!Visible) return;
      log->push_back("pop:draw");
      if (MouseInside(m)) m.UnderMouse = this;
    }
  } pop;
  pop.log = &log;
  pop.Width = pop.Height = 30;
  TestWindow w(&log, "w", 0, 0, 100, 100);
  h.AddForm(&w);
  w.SetVisible(true);
  Twb_PopForm::PopupAt(&pop, 0, 40);  // a zero coordinate leaves the window where it is
  EXPECT_EQ(pop.Top, 0);
  EXPECT_EQ(h.Popup, &pop);
  EXPECT_FALSE(pop.Visible);
  ui.Tick();
  EXPECT_TRUE(pop.Visible);
  EXPECT_EQ(h.FocusedControl, &pop);  // unregistered: focused, not raised
  ui.Move(5, 5);
  ui.Frame();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"w", "pop"}));
  EXPECT_EQ(h.UnderMouse, &pop);
  // A right press on the pop-up closes it and reaches nothing.
  ui.Press(1, 5, 5);
  EXPECT_FALSE(pop.Visible);
  EXPECT_EQ(h.Popup, nullptr);
  EXPECT_TRUE(h.ClickHandled);
  EXPECT_EQ(std::count(log.begin(), log.end(), "w:rdown"), 0);
}

// A registered window shown as the pop-up (the item description) is drawn once, after every
// window, though the queued show raised it among them.
TEST_F(MenuHandlerTest, ARegisteredPopupIsDrawnOnceAndLast) {
  // Registered first, so only the raise by the queued show can put it at the end of the z-order.
  TestWindow pop(&log, "pop", 0, 0, 30, 30);
  TestWindow w(&log, "w", 0, 0, 100, 100);
  h.AddForm(&pop);
  h.AddForm(&w);
  w.SetVisible(true);
  h.SetPopup(&pop);
  ui.Tick();
  ASSERT_TRUE(pop.Visible);
  EXPECT_EQ(h.ZOrder.Last(), &pop);
  log.clear();
  ui.Frame();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"w", "pop"}));
}

// Places the window and its child in the lists, queues, focus, modal and mouse references, then
// frees the window once. The tick and frame that follow would run into any pointer left behind.
TEST_F(MenuHandlerTest, FreedObjectsLeaveEveryReference) {
  auto* w = new TestWindow(&log, "w", 0, 0, 50, 50);
  auto* child = new TestControl(w, &log, "child", 0, 0, 10, 10);
  h.AddForm(w);
  h.AddOverlayForm(w);
  w->SetVisible(true);
  h.SetFocus(child, true);
  h.QueueShow(w);
  h.QueueHide(w);
  h.SetModal(true, w);
  h.PrevUnderMouse = child;
  h.UnderMouse = w;
  delete w;
  EXPECT_EQ(h.WindowCount, 0);
  EXPECT_EQ(h.OverlayCount, 0);
  EXPECT_EQ(h.FocusedControl, nullptr);
  EXPECT_EQ(h.UnderMouse, nullptr);
  EXPECT_EQ(h.PrevUnderMouse, nullptr);
  EXPECT_TRUE(h.ShowQueue.empty());
  EXPECT_TRUE(h.HideQueue.empty());
  EXPECT_FALSE(h.Modal);
  ui.Tick();
  ui.Frame();

  // Map objects are held in other places than windows: the pending contact and the hit list.
  auto* npc = new Tcs_Npc;
  h.UnderMouse = npc;
  h.PendingContact = npc;
  h.AddHit(npc);
  delete npc;
  EXPECT_EQ(h.UnderMouse, nullptr);
  EXPECT_EQ(h.PendingContact, nullptr);
  EXPECT_EQ(h.HitCount, 0);
}

// A window that goes, freed or let go of while it stays made, takes every control in it out of every
// window manager's lists and references at once, deep ones and one registered as a window of its
// own included, and leaves the other windows' entries and the map objects where they were.
TEST_F(MenuHandlerTest, AWindowThatGoesLeavesEveryReferenceToItsControlsAndKeepsTheOthers) {
  for (const bool freed : {false, true}) {
    SCOPED_TRACE(freed ? "freed" : "let go of");
    // A second manager, which never runs a frame, shows that the removal is not limited to the one
    // in use.
    Twb_MenuHandler other;
    TestWindow kept(&log, "kept", 0, 0, 50, 50);
    auto* keptField = new TestControl(&kept, &log, "keptField", 5, 5, 10, 10);
    auto* gone = new TestWindow(&log, "gone", 100, 100, 200, 200);
    auto* field = new TestControl(gone, &log, "field", 10, 10, 20, 20);
    auto* panel = new TestControl(gone, &log, "panel", 50, 10, 100, 100);
    auto* button = new TestControl(panel, &log, "button", 5, 5, 20, 20);
    // A control of the window that is also a window of its own (a drop-down list).
    auto* inner = new TestControl(gone, &log, "inner", 10, 120, 50, 50);
    Tcs_Npc npc;
    h.AddForm(&kept);
    h.AddForm(gone);
    h.AddForm(inner);
    h.AddOverlayForm(&kept);
    h.AddOverlayForm(inner);
    other.AddForm(inner);
    other.AddHit(button);
    kept.SetVisible(true);
    gone->SetVisible(true);
    // The hits are added in a mixed order, so that the check below also proves that the remaining
    // two keep their order.
    ui.MapDraw = [&](Twb_MenuHandler& m) {
      m.AddHit(&npc);
      m.AddHit(field);
      m.AddHit(keptField);
      m.AddHit(button);
    };
    // The mouse rested on the panel, then on the field.
    const Twb_Point p = panel->ScreenPos(), f = field->ScreenPos();
    ui.Move(p.x + 1, p.y + 1);
    ui.Frame();
    ui.Move(f.x + 1, f.y + 1);
    ui.Frame();
    // The hook refers to controls that are about to go; left in place, the frame at the end of
    // this pass would add freed objects to the hit list.
    ui.MapDraw = nullptr;
    ASSERT_EQ(h.UnderMouse, field);
    ASSERT_EQ(h.PrevUnderMouse, panel);
    // From here on, entries of the departing window stand next to entries of the kept one in the
    // show queue, so removing too much would be noticed as well as too little.
    h.SetFocus(button, true);
    h.QueueShow(inner);
    h.QueueShow(&kept);
    h.QueueHide(panel);
    h.QueueHide(gone);
    h.SetModal(true, inner);
    ASSERT_EQ(h.FocusedControl, button);
    ASSERT_EQ(h.HitCount, 4);

    // When only let go of, the window still exists and is deleted further down.
    if (freed) delete gone;
    else OwnedForm_TellGone(*gone);

    EXPECT_EQ(h.ZOrder.Items(), std::vector<Twb_GrBasic*>{&kept});
    EXPECT_EQ(h.Overlays.Items(), std::vector<Twb_GrBasic*>{&kept});
    EXPECT_EQ(h.WindowCount, 1);
    EXPECT_EQ(h.OverlayCount, 1);
    EXPECT_EQ(h.FocusedControl, nullptr);
    EXPECT_EQ(h.UnderMouse, nullptr);
    EXPECT_EQ(h.PrevUnderMouse, nullptr);
    EXPECT_FALSE(h.Modal);
    EXPECT_EQ(h.ModalWindow, nullptr);
    EXPECT_EQ(h.ShowQueue, std::vector<Twb_GrBasic*>{&kept});
    EXPECT_TRUE(h.HideQueue.empty());
    EXPECT_EQ(h.HitList, (std::vector<TObject*>{&npc, keptField}));
    EXPECT_EQ(h.HitCount, 2);
    EXPECT_EQ(other.WindowCount, 0);
    EXPECT_EQ(other.HitCount, 0);
    if (!freed) {
      // Listed nowhere now, the window's controls are answered at once by the lists' look-ups.
      EXPECT_EQ(gone->ManagerListings, 0u);
      EXPECT_EQ(inner->ManagerListings, 0u);
      // Made again for the next stage, the window is listed as a new one would be.
      h.AddForm(gone);
      EXPECT_EQ(h.ZOrder.Items(), (std::vector<Twb_GrBasic*>{&kept, gone}));
      delete gone;
      EXPECT_EQ(h.WindowCount, 1);
    }
    // One listing as a window and one as an overlay. The show still waiting in the queue is not
    // counted.
    EXPECT_EQ(kept.ManagerListings, 2u);
    ui.Tick();
    ui.Frame();
    // The queued show of the kept window survived the removal and gives it the focus in this tick.
    EXPECT_EQ(h.FocusedControl, &kept);
    // The manager belongs to the fixture and serves both passes of the loop, while this window
    // ends with the pass.
    h.RemoveForm(&kept);
    h.RemoveOverlayForm(&kept);
  }
}

// The killer is registered first and so is updated before its victim, which disappears from the
// z-order while the pass is still walking it.
TEST_F(MenuHandlerTest, AWindowFreedDuringTheWindowPassIsNotDrawn) {
  struct Killer : TestWindow {
    using TestWindow::TestWindow;
    TestWindow* victim = nullptr;
    void Update(Twb_MenuHandler& m) override {
      TestWindow::Update(m);
      delete victim;
      // Cleared so that a later update does not delete the window twice.
      victim = nullptr;
    }
  } killer(&log, "killer", 0, 0, 10, 10);
  auto* victim = new TestWindow(&log, "victim", 0, 0, 10, 10);
  killer.victim = victim;
  h.AddForm(&killer);
  h.AddForm(victim);
  killer.SetVisible(true);
  victim->SetVisible(true);
  ui.Frame();
  EXPECT_EQ(Drawn(), std::vector<std::string>{"killer"});
  EXPECT_EQ(h.WindowCount, 1);
}

// Sets the references directly, without a frame. Removing the window clears those to its child but
// keeps the map figure, which is not part of it.
TEST_F(MenuHandlerTest, RemoveFormDropsItsReferences) {
  TestWindow w(&log, "w", 0, 0, 50, 50);
  auto* child = new TestControl(&w, &log, "child", 0, 0, 10, 10);
  Tcs_Npc npc;
  h.AddForm(&w);
  h.FocusedControl = child;
  h.UnderMouse = &npc;
  h.PrevUnderMouse = child;
  h.RemoveForm(&w);
  EXPECT_EQ(h.WindowCount, 0);
  EXPECT_EQ(h.FocusedControl, nullptr);
  EXPECT_EQ(h.UnderMouse, &npc);
  EXPECT_EQ(h.PrevUnderMouse, nullptr);
  EXPECT_EQ(h.GetTopFocused(), nullptr);
}

// The last constructor argument is the window's slot: 16 is closed, while 14 and a window with
// slot 0 stay open.
TEST_F(MenuHandlerTest, CloseOrdinaryWindowsKeepsTheListedSlots) {
  TestWindow bag(&log, "bag", 0, 0, 10, 10, 16), chat(&log, "chat", 0, 0, 10, 10, 14),
      free(&log, "free", 0, 0, 10, 10, 0);
  for (TestWindow* w : {&bag, &chat, &free}) {
    h.AddForm(w);
    w->SetVisible(true);
  }
  h.CloseOrdinaryWindows();
  EXPECT_FALSE(bag.Visible);
  EXPECT_TRUE(chat.Visible);
  EXPECT_TRUE(free.Visible);
  // The table is indexed by slot minus one, so slot 16 is entry 15.
  EXPECT_EQ(Ui_OpenSlots[15], 0);
}

// Depth counts back from the last hit. With a, b and c listed, depth 0 gives c, depth 1 gives b
// and depth 2 gives a; a turn takes effect at the next frame.
TEST_F(MenuHandlerTest, WheelDepthPicksAFigureBehindAnother) {
  Tcs_Npc a, b, c;
  ui.MapDraw = [&](Twb_MenuHandler& m) {
    for (Tcs_Npc* n : {&a, &b, &c}) {
      m.UnderMouse = n;
      m.AddHit(n);
    }
  };
  ui.Frame();
  EXPECT_EQ(h.UnderMouse, &c);
  // Twelve turns stop at the upper bound of 10.
  for (int i = 0; i < 12; ++i) ui.Wheel(-1);
  EXPECT_EQ(h.WheelDepth, 10);
  ui.Frame();  // depth 10 is past the list: back to the top
  EXPECT_EQ(h.WheelDepth, 0);
  EXPECT_EQ(h.UnderMouse, &c);
  ui.Wheel(-1);
  ui.Frame();
  EXPECT_EQ(h.UnderMouse, &b);
  ui.Wheel(-1);
  ui.Frame();
  EXPECT_EQ(h.UnderMouse, &a);
  // Three turns back from depth 2 stop at 0 rather than going negative.
  ui.Wheel(1);
  ui.Wheel(1);
  ui.Wheel(1);
  EXPECT_EQ(h.WheelDepth, 0);
  EXPECT_EQ(h.GetHit(-1), nullptr);
  // Four frames have added three figures each, and index 3 is still empty: the hit list starts
  // anew every frame.
  EXPECT_EQ(h.GetHit(3), nullptr);
}

// The picture of a digit sits at family * 10 + digit. Position 1 of "45" is the 5, so family 3
// reads entry 35 and gets 77. A position past the text, a family out of range or a character that
// is no digit gives -1.
TEST(DigitPictures, FamilyPositionAndText) {
  Ui_Shared().digitPics[3 * 10 + 5] = 77;
  EXPECT_EQ(Ui_DigitPicture(3, 2, "45"), -1);
  EXPECT_EQ(Ui_DigitPicture(3, 1, "45"), 77);
  EXPECT_EQ(Ui_DigitPicture(34, 0, "1"), -1);
  EXPECT_EQ(Ui_DigitPicture(3, 0, "x"), -1);
  EXPECT_EQ(std::string(Ui_DigitFamilyPrefix[3]), "yn");
  EXPECT_EQ(std::string(Ui_DigitFamilyPrefix[17]), "smallnum");
}

}  // namespace
}  // namespace qel::test
