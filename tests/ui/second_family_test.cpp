// The second widget family: window drag limits, button drags and drops, animation frames, the
// scroll bar, list box and slider arithmetic, the item panel and flying pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameui/item_hint_form.h"
#include "panels/item_rede_form.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/run_frames.h"
#include "support/ui_fixtures.h"
#include "ui/b_animation.h"
#include "ui/b_button.h"
#include "ui/b_form.h"
#include "ui/b_h_stretch_bar.h"
#include "ui/b_label.h"
#include "ui/b_list_box.h"
#include "ui/b_scroll_bar.h"
#include "ui/fly_obj_ctrl.h"

namespace qel::test {
namespace {

// The press at (150, 110) grabs the form 50 pixels right of its corner and 10 below it, so a move
// to (x, y) asks for Left = x - 50 and Top = y - 10. A move past a limit is refused, not clamped:
// asking for 751 keeps the -150 of the move before instead of stopping at 750.
TEST(BFormTest, DragKeepsFiftyPixelsOnTheScreen) {
  HeadlessUi ui;
  TB_Form form;
  form.Movable = 1;
  form.Left = 100;
  form.Top = 100;
  form.SetWidth(200);
  form.SetHeight(100);
  form.DoLeftButtonDown(0, 150, 110);
  form.DoMouseMove(0, 150 - 260, 110);  // x would be -160: right edge at 40
  EXPECT_EQ(form.Left, 100);
  form.DoMouseMove(0, 150 - 250, 110);  // x -150
  EXPECT_EQ(form.Left, -150);
  form.DoMouseMove(0, 150 + 651, 110);  // x 751
  EXPECT_EQ(form.Left, -150);
  form.DoMouseMove(0, 150 + 650, 110 + 450);  // x 750, y 550
  EXPECT_EQ(form.Left, 750);
  EXPECT_EQ(form.Top, 550);
  form.DoMouseMove(0, 150 + 650, 110 + 451);
  EXPECT_EQ(form.Top, 550);
  form.DoLeftButtonUp(0, 0, 0);
  form.DoMouseMove(0, 150, 110);
  EXPECT_EQ(form.Left, 750);
}

struct ButtonHarness {
  ButtonHarness() {
    button->SetBounds(20, 20, 40, 20);
    target->Left = 200;
    ui.handler.AddForm(&window);
    window.SetVisible(true);
  }
  HeadlessUi ui;
  EventLog log;
  TestWindow window{nullptr, "w", 0, 0, 400, 300};
  TB_Button* button = new TB_Button(&window);
  TestControl* target = new TestControl(&window, &log, "target", 200, 100, 50, 50);
};

// Both modes put the button back at Left 20 on release; mode 1 also hands OnDrop the control under
// the mouse. A new harness for each mode keeps the first drag's state out of the second.
TEST(BButtonTest, LeftDragPutsTheButtonBackOrReportsTheDrop) {
  for (int dropMode : {0, 1}) {
    SCOPED_TRACE(dropMode);
    ButtonHarness h;
    h.button->Draggable = 1;
    h.button->DropMode = static_cast<std::uint8_t>(dropMode);
    std::vector<TObject*> drops;
    h.button->OnDrop = [&](TB_Button*, TObject* t) { drops.push_back(t); };
    h.button->DoLeftButtonDown(0, 30, 25);
    EXPECT_EQ(h.button->Dragging, 1);
    EXPECT_EQ(h.button->GrabX, 10);
    // The point lies inside target (200 to 250, 100 to 150). The frame must run before the
    // release, since it refreshes UnderMouse, and that has to be the target, not the button being
    // dragged.
    h.ui.Move(210, 110);
    h.ui.Frame();
    EXPECT_EQ(h.ui.handler.UnderMouse, h.target);
    h.button->DoLeftButtonUp(0, 210, 110);
    EXPECT_EQ(h.button->Dragging, 0);
    EXPECT_EQ(h.button->Left, 20);
    EXPECT_EQ(drops, dropMode ? std::vector<TObject*>{h.target} : std::vector<TObject*>{});
  }
}

TEST(BButtonTest, RightDragMakesTheButtonTheDraggedIcon) {
  ButtonHarness h;
  h.button->Draggable = 1;
  h.button->RightDrag = 1;
  h.button->DropMode = 1;
  std::vector<int> events;
  h.button->Value = 9;
  h.button->OnRightDown = [&](int v) { events.push_back(v); };
  TObject* dropped = nullptr;
  h.button->OnDrop = [&](TB_Button*, TObject* t) { dropped = t; };
  h.button->DoLeftButtonDown(0, 30, 25);  // no left drag with right-drag on
  EXPECT_EQ(h.button->Dragging, 0);
  h.button->DoRightButtonDown(0, 30, 25);
  EXPECT_EQ(h.ui.handler.DraggedIcon, h.button);
  h.ui.Move(500, 400);
  h.ui.Frame();
  h.button->DoRightButtonUp(0, 500, 400);
  EXPECT_EQ(h.ui.handler.DraggedIcon, nullptr);
  EXPECT_EQ(dropped, nullptr);  // over nothing the target is none
  EXPECT_EQ(events, std::vector<int>{9});
}

TEST(BAnimationTest, StripFramesChangeAfterTheFrameTimeAndNegativeIdsHide) {
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 0, 0, 400, 300};
  auto* anim = new TB_Animation(&window);
  anim->SetBounds(10, 10, 32, 32);
  anim->Setup(1, 4, 100);
  ASSERT_EQ(anim->PicIds.size(), 1u);
  anim->PicIds[0] = 7;
  window.SetVisible(true);
  std::vector<int> frames;
  // The clock moves 20 ms an update. Five updates make exactly 100 ms, which is not yet more than
  // the frame time, so the sixth changes the frame; 30 updates give five changes, and after frame
  // 4 the strip starts again at 1.
  for (int i = 0; i < 30; ++i) {
    ui.clock.Advance(20);
    anim->Update(ui.handler);
    if (frames.empty() || frames.back() != anim->CurrentFrame) frames.push_back(anim->CurrentFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 1, 2}));  // a change every sixth frame (more than 100 ms)

  anim->PicIds[0] = -1;
  ui.Move(20, 20);
  // (20, 20) is inside the animation, which covers 10 to 42 both ways. UnderMouse is emptied by
  // hand so that a claim by Update() would show; with picture id -1 there must be none.
  ui.handler.UnderMouse = nullptr;
  anim->Update(ui.handler);
  EXPECT_EQ(ui.handler.UnderMouse, nullptr);

  TB_Animation unset(nullptr);
  unset.Visible = true;
  unset.Setup(0, 0, 10);  // no frames: nothing to draw, no out-of-range read
  unset.Update(ui.handler);
  EXPECT_EQ(unset.CurrentPicture(), -1);
}

// Disabling a TB_Label silences presses but not moves: the press at 13 is missing from the log
// while the move at 14 arrives. TB_WordLabel differs and reports a click even when disabled.
TEST(BLabelTest, EventsCarryTheValueAndDisabledLabelsStayQuiet) {
  HeadlessUi ui;
  TB_Label label(nullptr);
  label.Value = 4;
  std::vector<std::string> log;
  label.OnLeftDown = [&](int v, int x) { log.push_back("down" + std::to_string(v) + "," + std::to_string(x)); };
  label.OnMouseMove = [&](int v, int x) { log.push_back("move" + std::to_string(v) + "," + std::to_string(x)); };
  label.DoLeftButtonDown(0, 12, 0);
  label.Enabled = false;
  label.DoLeftButtonDown(0, 13, 0);
  label.DoMouseMove(0, 14, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"down4,12", "move4,14"}));
  TB_WordLabel word(nullptr);
  int clicks = 0;
  word.OnClick = [&](int, int) { ++clicks; };
  word.Enabled = false;
  word.DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(clicks, 1);
}

// The item description comes up through the game's item pop-up, with the item's own durability.
TEST(BLabelTest, AnItemLabelShowsItsItemsDescriptionAfterHalfASecond) {
  HeadlessUi ui;
  ItemTable items;
  items.Add(701).durability = 60;
  Tk_ItemRedeForm hint;
  ScopedGlobal<Tk_ItemRedeForm> hintGuard{g_ItemRedeForm, &hint};
  TestWindow window{nullptr, "w", 10, 20, 100, 100};
  auto* label = new TB_Label(&window);
  label->SetBounds(5, 6, 32, 32);
  label->ItemFlag = 1;
  label->PicId = 701;
  ui.handler.AddForm(&window);
  window.SetVisible(true);
  // The label covers x 15 to 47 and y 26 to 58 on the screen, the window's corner plus its own
  // offset, so this point is over it.
  ui.Move(20, 30);
  ui.Frame();
  ui.Frame();  // the hover step sees the label under the mouse
  RunFrames(ui, 500);
  EXPECT_EQ(ui.handler.Popup, nullptr);
  RunFrames(ui, 20);
  ASSERT_EQ(ui.handler.Popup, &hint);
  EXPECT_EQ(hint.ItemId, 701);
  EXPECT_NE(std::find(hint.Lines.begin(), hint.Lines.end(), "\xAD@\xA4[\xAB\xD7:60/60"), hint.Lines.end());  // 耐久度:60/60
}

struct ScrollBarHarness {
  // Presses and mouse positions are screen coordinates, while Ball->Left and BallLow() count from
  // the window, hence the 50 added to x in the tests.
  ScrollBarHarness() {
    window.Left = 50;
    window.Top = 40;
    bar->SetBounds(10, 20, 187, 18);
  }
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 50, 40, 400, 300};
  TB_ScrollBar* bar = new TB_ScrollBar(&window);
};

TEST(BScrollBarTest, WorkedExampleAndRailPresses) {
  ScrollBarHarness h;
  h.bar->SetRange(0, 100);
  EXPECT_EQ(h.bar->LargeStep, 20);
  EXPECT_EQ(h.bar->BallLow(), 10 + 13);
  EXPECT_EQ(h.bar->TrackLength(), 151);
  h.bar->SetValue(50);
  EXPECT_EQ(h.bar->Ball->Left, 23 + 76);  // 75.5 rounds to the even 76
  // Screen x 250 is 200 in the window, right of the ball at 99, so the value rises by LargeStep
  // from 50 to 70; the press at 80 below falls left of the ball and takes off 20.
  h.bar->DoLeftButtonDown(0, 50 + 200, 0);
  EXPECT_EQ(h.bar->Value, 70);
  h.bar->SetValue(50);
  h.bar->DoLeftButtonDown(0, 50 + 30, 0);
  EXPECT_EQ(h.bar->Value, 30);
  h.bar->SetValue(500);
  EXPECT_EQ(h.bar->Value, 100);
  h.bar->SetValue(-5);
  EXPECT_EQ(h.bar->Value, 0);
}

TEST(BScrollBarTest, DraggingTheBallSetsTheValueEveryFrame) {
  ScrollBarHarness h;
  h.bar->SetRange(0, 100);
  h.ui.handler.AddForm(&h.window);
  h.window.SetVisible(true);
  std::vector<int> changes;
  h.bar->OnChange = [&](int v) { changes.push_back(v); };
  // The ball stands at screen x 73. The grab offset of 2 is kept through the drag: mouse x 226
  // gives 226 - 50 - 2 = 174, the end of the track, hence value 100.
  h.bar->Ball->DoLeftButtonDown(0, 50 + 25, 0);  // grabbed 2 pixels into the ball
  h.ui.Move(50 + 25 + 151, 30);
  h.ui.Frame();
  EXPECT_EQ(h.bar->Value, 100);
  // The ball stops at 174, yet OnChange is called again with the same 100, so a handler must bear
  // repeated values during a drag.
  h.ui.Move(50 + 25 + 1000, 30);
  h.ui.Frame();
  EXPECT_EQ(h.bar->Ball->Left, 23 + 151);
  h.bar->Ball->DoLeftButtonUp(0, 0, 0);
  h.ui.Move(50, 30);
  h.ui.Frame();
  EXPECT_EQ(h.bar->Value, 100);
  EXPECT_EQ(changes, (std::vector<int>{100, 100}));
}

struct ListHarness {
  explicit ListHarness(int items) {
    for (int i = 0; i < items; ++i) list->AddItem("item" + std::to_string(i));
  }
  // A press on row r of the list (window at 0, 0).
  void Click(int r) { list->DoLeftButtonDown(0, 10, 2 + 16 * r + 5); }
  std::vector<int> Selected() const {
    std::vector<int> out;
    for (int i = 0; i < list->ItemCount; ++i)
      if (list->IsSelected(i)) out.push_back(i);
    return out;
  }
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 0, 0, 400, 300};
  TB_ListBox* list = new TB_ListBox(&window);
};

TEST(BListBoxTest, ScrollingStopsWithTheLastItemInTheFirstRow) {
  ListHarness h(12);
  ASSERT_EQ(h.list->Rows.size(), 10u);
  EXPECT_EQ(h.list->Rows[0], (Twb_Rect{2, 2, 156, 18}));
  // Twelve items in ten rows could stop at top 2 with the rows still full; the list scrolls on to
  // ItemCount - 1 = 11, which leaves nine rows empty.
  for (int i = 0; i < 11; ++i) h.list->ScrollDown();
  EXPECT_EQ(h.list->TopIndex, 11);
  EXPECT_EQ(h.list->Thumb->Top, 164 - 10);
  h.list->ScrollDown();
  EXPECT_EQ(h.list->TopIndex, 11);
  h.list->SetTop(0);
  EXPECT_EQ(h.list->Thumb->Top, 14);
}

// A plain click replaces the selection, or empties it when the item was the one selected; Ctrl
// adds the item and keeps the others. Shift adds the span between Anchor and the clicked item, in
// either direction: 4 back to 2 joins 2, 3 and 4 to the 0 already there, and the anchor moves to
// 2.
TEST(BListBoxTest, SingleToggleAndRangeSelection) {
  ListHarness h(6);
  h.Click(1);
  h.Click(3);
  EXPECT_EQ(h.Selected(), std::vector<int>{3});
  h.Click(3);
  EXPECT_EQ(h.Selected(), std::vector<int>{});
  std::uint16_t key = 17;
  h.list->DoKeyDown(key, 4);  // Ctrl held
  h.Click(0);
  h.Click(4);
  EXPECT_EQ(h.Selected(), (std::vector<int>{0, 4}));
  h.list->DoKeyUp(key, 4);
  // key still holds 17 here; the second argument sets the mode, 4 for Ctrl and 1 for Shift.
  h.list->DoKeyDown(key, 1);  // Shift held: from the last clicked item
  h.Click(2);
  EXPECT_EQ(h.Selected(), (std::vector<int>{0, 2, 3, 4}));
  EXPECT_EQ(h.list->Anchor, 2);
}

TEST(BListBoxTest, ClearingKeepsTheViewAndTheAnchor) {
  ListHarness h(30);
  h.list->SetTop(20);
  h.Click(5);
  ASSERT_EQ(h.list->Anchor, 25);
  h.list->Clear();
  EXPECT_EQ(h.list->Anchor, 25);
  EXPECT_EQ(h.list->TopIndex, 20);
  EXPECT_FALSE(h.list->IsSelected(0));
  // The list now holds items 0 to 23, and row 1 under the kept top of 20 is item 21. The anchor 25
  // lies beyond the end, so the range starts from 23 instead.
  for (int i = 0; i < 24; ++i) h.list->AddItem("n" + std::to_string(i));
  std::uint16_t key = 16;
  h.list->DoKeyDown(key, 1);
  h.Click(1);  // a range from an anchor past the refilled list runs from its last item
  EXPECT_EQ(h.Selected(), (std::vector<int>{21, 22, 23}));
  h.list->SetTop(0);
  h.list->Clear();
  h.list->AddItem("a");
  h.list->AddItem("b");
  int clicks = 0;
  h.list->OnClick = [&] { ++clicks; };
  h.Click(7);  // no item there: OnClick all the same
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(h.list->ItemHit, 0);

  ListHarness fresh(2);
  fresh.list->DoKeyDown(key, 1);
  fresh.Click(1);  // a range with no anchor selects nothing
  EXPECT_EQ(fresh.Selected(), std::vector<int>{});
  // The press before selected nothing but did set the anchor to 1, so this one, with Shift still
  // held, selects 0 to 1.
  fresh.Click(0);
  EXPECT_EQ(fresh.Selected(), (std::vector<int>{0, 1}));
}

TEST(BListBoxTest, RowTextNeverSplitsACharacter) {
  EXPECT_EQ(TB_ListBox::RowText(std::string(30, 'x'), 19), std::string(18, 'x'));
  std::string mixed = "a";
  for (int i = 0; i < 12; ++i) mixed += "\xa4\xa4";
  // A cut after 18 bytes, as in the plain text above, would leave the lead byte of the ninth pair
  // alone ("a" plus eight pairs is 17), so the cut moves to 19 and keeps the character whole.
  EXPECT_EQ(TB_ListBox::RowText(mixed, 19).size(), 19u);
  EXPECT_EQ(TB_ListBox::RowText("short", 19), "short");
}

struct SliderHarness {
  SliderHarness() {
    window.Left = 30;
    bar->SetBounds(40, 50, 123, 16);
    bar->SetRange(0, 10);
  }
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 30, 0, 400, 300};
  TB_H_StretchBar* bar = new TB_H_StretchBar(&window);
};

TEST(BStretchBarTest, ValueSetsTheFillAndOutOfRangeMovesNothing) {
  SliderHarness h;
  EXPECT_EQ(h.bar->TrackLeft, 45);
  EXPECT_EQ(h.bar->TrackRight, 142);
  std::vector<int> changes;
  h.bar->OnChange = [&](int v) { changes.push_back(v); };
  h.bar->SetValue(3);
  EXPECT_EQ(h.bar->Fill->Width, 29);
  EXPECT_EQ(h.bar->Handle->Left, 45 + 29);
  // 11 is past the maximum of 10: the number is stored, but the fill stays and OnChange is not
  // called, so Value alone does not tell what the bar shows. The scroll bar clamps instead.
  h.bar->SetValue(11);
  EXPECT_EQ(h.bar->Value, 11);
  EXPECT_EQ(h.bar->Fill->Width, 29);
  EXPECT_EQ(changes, std::vector<int>{3});
}

TEST(BStretchBarTest, DraggingTheHandleToBothEnds) {
  SliderHarness h;
  h.bar->SetVisible(true);
  h.bar->SetValue(3);
  std::vector<int> changes, releases;
  h.bar->OnChange = [&](int v) { changes.push_back(v); };
  h.bar->OnRelease = [&](int v) { releases.push_back(v); };
  h.bar->Handle->DoLeftButtonDown(0, 30 + 74 + 5, 0);
  // The harness never adds its window to the handler, so MouseX is written directly and Update()
  // called by hand. Mouse x 0 is left of the track and gives value 0; 700 is right of it and gives
  // 10.
  h.ui.handler.MouseX = 0;
  h.bar->Update(h.ui.handler);
  EXPECT_EQ(h.bar->Value, 0);
  EXPECT_EQ(h.ui.handler.UnderMouse, h.bar->Handle);
  h.ui.handler.MouseX = 700;
  h.bar->Update(h.ui.handler);
  EXPECT_EQ(h.bar->Value, 10);
  EXPECT_EQ(h.bar->Fill->Width, 97);
  h.bar->Handle->DoLeftButtonUp(0, 0, 0);
  h.bar->Update(h.ui.handler);
  EXPECT_EQ(changes, (std::vector<int>{0, 10}));
  EXPECT_EQ(releases, std::vector<int>{10});
}

TEST(ItemHintFormTest, DescriptionLinesAndTheGlobalPanel) {
  HeadlessUi ui;
  TB_ItemHintForm panel;
  // A CR splits the text into lines, but one at the very end, with nothing after it, stays in its
  // line.
  panel.SetItem(5, "A\rB", "x");
  EXPECT_EQ(panel.Lines, (std::vector<std::string>{"A", "B"}));
  panel.SetItem(5, "A\r", "x");
  EXPECT_EQ(panel.Lines, (std::vector<std::string>{"A\r"}));
  panel.SetItem(5, "", "x");
  EXPECT_TRUE(panel.Lines.empty());
  EXPECT_EQ(panel.ItemName, "");  // no record for the id

  // The new window is registered with the handler but hidden, and a second call adds none.
  // FreeGlobal() takes it out of the handler and nulls the pointer.
  TB_ItemHintForm::CreateGlobal();
  TB_ItemHintForm* first = g_ItemHintForm;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ui.handler.WindowCount, 1);
  EXPECT_FALSE(first->Visible);
  TB_ItemHintForm::CreateGlobal();
  EXPECT_EQ(ui.handler.WindowCount, 1);
  TB_ItemHintForm::FreeGlobal();
  EXPECT_EQ(g_ItemHintForm, nullptr);
  EXPECT_EQ(ui.handler.WindowCount, 0);
}

TEST(FlyObjTest, StepsByWholeUnitsAndAccumulatesSlowTime) {
  HeadlessUi ui;
  TB_FlyObj fly;
  fly.Path = {{0, 0}, {300, 400}};
  fly.SetRect(0, 0, 8, 8);
  fly.SetMoving(false);
  fly.SetSegment(1);
  EXPECT_EQ(fly.Quadrant, 2);
  fly.SetMoving(true);
  ui.clock.Advance(40);  // speed 500: t = 20 units of (0.6, 0.8)
  fly.Step();
  EXPECT_EQ(fly.X, 12);
  EXPECT_EQ(fly.Y, 16);

  TB_FlyObj slow;
  slow.Path = {{0, 0}, {10, 0}};
  slow.Speed = 20;
  slow.SetSegment(1);
  slow.SetMoving(true);
  // If a step of zero units moved the stamp, steps of 20 ms at this speed would keep rounding 0.4
  // to 0 and the picture would never start. As the stamp stays, the second step measures 40 ms.
  ui.clock.Advance(20);
  slow.Step();  // t = rnd(0.4) = 0: nothing, the stamp stays
  EXPECT_EQ(slow.X, 0);
  ui.clock.Advance(20);
  slow.Step();  // t = rnd(0.8) = 1
  EXPECT_EQ(slow.X, 1);
}

TEST(FlyObjTest, PathEndsWithTheArrivalOrLoopsAround) {
  HeadlessUi ui;
  TB_FlyObj fly;
  fly.Path = {{10, 10}, {10, 50}, {30, 50}};
  fly.SetRect(10, 10, 8, 8);
  fly.ArriveValue = 77;
  std::vector<std::uint32_t> arrivals;
  fly.OnArrive = [&](std::uint32_t v) { arrivals.push_back(v); };
  fly.SetSegment(1);
  EXPECT_EQ(fly.Quadrant, 2);  // straight down
  fly.SetMoving(true);
  std::vector<Twb_Point> points;
  // Ten units a step make four steps over the 40 down and two over the 20 across. Finished ends
  // the loop; the 20 is a cap in case the picture does not arrive.
  for (int i = 0; i < 20 && !fly.Finished; ++i) {
    ui.clock.Advance(20);  // ten units a step
    fly.Step();
    points.push_back({fly.X, fly.Y});
  }
  EXPECT_EQ(points, (std::vector<Twb_Point>{{10, 20}, {10, 30}, {10, 40}, {10, 50}, {20, 50}, {30, 50}}));
  EXPECT_EQ(arrivals, std::vector<std::uint32_t>{77});
  EXPECT_EQ(fly.Moving, 0);

  TB_FlyObj loop;
  loop.Path = {{0, 0}, {20, 0}};
  loop.Loop = 1;
  loop.SetSegment(1);
  loop.SetMoving(true);
  // Two steps carry the picture to x 20 and two more bring it back to 0, where segment 1 begins
  // again with its heading to the right.
  for (int i = 0; i < 4; ++i) {
    ui.clock.Advance(20);
    loop.Step();
  }
  EXPECT_EQ(loop.X, 0);  // there and back again, then out once more
  EXPECT_EQ(loop.Segment, 1);
  EXPECT_EQ(loop.Quadrant, 1);
  EXPECT_EQ(loop.Finished, 0);
}

TEST(FlyObjTest, TheListDropsFinishedPicturesAtTheEndOfTheDrawPass) {
  HeadlessUi ui;
  TB_FlyObjCtrl list;
  ScopedGlobal<TB_FlyObjCtrl> listGuard{g_FlyObjCtrl, &list};
  TB_FlyObj a, b;
  a.Path = {{0, 0}, {10, 0}};
  a.SetSegment(1);
  a.SetMoving(true);
  b.Path = {{0, 0}, {1000, 0}};
  b.SetSegment(1);
  b.SetMoving(true);
  list.Add(&a);
  list.Add(&b);
  // 40 ms are 20 units at the default speed, enough for a's path of 10 but not for b's 1000. The
  // list still holds a after the frame in which it arrives; the next frame removes it.
  ui.Tick(40);
  ui.Frame();  // a arrives
  EXPECT_EQ(a.Finished, 1);
  EXPECT_EQ(list.Items.size(), 2u);
  ui.Tick(20);
  ui.Frame();
  EXPECT_EQ(list.Items, std::vector<TB_FlyObj*>{&b});
  EXPECT_GT(b.X, 0);
  // Index 5 is out of range and changes nothing; index 0 then takes out b.
  list.Remove(5);
  list.Remove(0);
  EXPECT_TRUE(list.Items.empty());
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// Parts squeezed until the thumb or handle has no room: the value stays at the minimum.
TEST(ZeroTrackTest, ThumbsAndSlidersWithoutRoomStayAtTheMinimum) {
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 0, 0, 400, 300};
  window.SetVisible(true);

  auto* bar = new TB_ScrollBar(&window);
  bar->SetBounds(0, 0, 187, 18);
  bar->SetRange(0, 100);
  // With the right button against the ball the track has length 0, where turning a position into a
  // value would divide by zero. The value must stay at 0 even with the mouse at 300.
  bar->RightButton->Left = bar->BallLow() + bar->Ball->Width;  // no track left
  bar->Visible = true;
  bar->Ball->DoLeftButtonDown(0, bar->Ball->Left, 0);
  ui.handler.MouseX = 300;
  bar->Update(ui.handler);
  EXPECT_EQ(bar->Value, 0);

  auto* list = new TB_ListBox(&window);
  list->SetThumb("312ball01", 159, 14, 10, 150);  // the thumb fills the whole travel
  for (int i = 0; i < 5; ++i) list->AddItem("x");
  list->TopFromThumb();
  EXPECT_EQ(list->TopIndex, 0);

  auto* slider = new TB_H_StretchBar(&window);
  slider->SetFill("827RedBar1", 5, 0, 0, 16);
  slider->SetVisible(true);
  slider->Handle->DoLeftButtonDown(0, 10, 0);
  ui.handler.MouseX = 200;
  slider->Update(ui.handler);
  EXPECT_EQ(slider->Value, 0);
  // Here the range itself is a single value: maximum minus minimum is 0, so no share of the track
  // can be worked out and the fill keeps width 0.
  slider->SetRange(4, 4);
  slider->SetValue(4);
  EXPECT_EQ(slider->Fill->Width, 0);
}

}  // namespace
}  // namespace qel::test
