// Buttons, close buttons, thumbs, labels and images on the headless back surface with a generated
// picture archive: per-pixel hit tests on key-colour pixels, draw order, timing and dragging.
#include <gtest/gtest.h>

#include "support/fixture_values.h"
#include "support/headless_ui.h"
#include "support/ui_fixtures.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/ensign_palette.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/scroll_button.h"

namespace qel::test {
namespace {

// Two 10 x 10 frames side by side: frame 0 has a key-coloured left half and a red right half,
// frame 1 is green.
HeadlessUi::Picture ButtonPicture() {
  // Rows are 20 pixels long, so x 0 to 4 is key colour, 5 to 9 red and 10 to 19 green. A button
  // placed at left 10 therefore has its see-through half at screen x 10 to 14 and its red half at
  // 15 to 19, which is why the tests probe x 12 and x 17.
  std::vector<std::uint16_t> px(200);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) px[static_cast<std::size_t>(y * 20 + x)] = x >= 10 ? kGreen : (x < 5 ? kKey : kRed);
  return {"btn", 20, 10, px};
}

// The window sits at (0, 0), so a control's bounds inside it are also its screen coordinates. The
// reference h is bound to a member of ui and back takes the address of log, so ui and log must
// stay declared ahead of them.
class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() {
    ui.UsePictures({ButtonPicture(), {"blue", 30, 30, Fill(30, 30, 0x001A)}, {"white", 30, 30, Fill(30, 30, 0xFFFF)}});
    h.AddForm(&back);
    back.SetVisible(true);
  }
  HeadlessUi ui;
  Twb_MenuHandler& h = ui.handler;
  EventLog log;
  TestWindow back{&log, "back", 0, 0, 200, 200};
};

TEST_F(ControlsTest, ButtonLetsTheMouseThroughItsKeyColouredPixels) {
  auto* b = new Twb_Button(&back);
  b->SetBounds(10, 10, 10, 10);
  b->PicId = ui.PicId("btn");
  back.SetVisible(true);
  ui.Move(12, 12);
  ui.Frame();
  EXPECT_EQ(h.UnderMouse, &back);
  EXPECT_EQ(ui.Pixel(12, 12), 0);     // the key colour was left out
  EXPECT_EQ(ui.Pixel(17, 12), kRed);  // frame 0 drawn
  ui.Move(17, 12);
  ui.Frame();
  EXPECT_EQ(h.UnderMouse, b);
  // With the pixel test off the whole rectangle takes the mouse, so the same point (12, 12) that
  // fell through to the window now hits the button.
  b->PixelHitTest = 0;
  ui.Move(12, 12);
  ui.Frame();
  EXPECT_EQ(h.UnderMouse, b);
}

TEST_F(ControlsTest, LaterWindowsDrawOverEarlierOnesAndWinTheMouse) {
  // The white image covers 20 to 49 on the screen and the blue one 10 to 39. The point (25, 25)
  // lies in both and shows which window is on top, while (15, 15) lies in the blue one alone.
  TestWindow front(&log, "front", 20, 20, 100, 100);
  auto* under = new Twb_Image(&back);
  under->SetBounds(10, 10, 30, 30);
  under->PicId = ui.PicId("blue");
  auto* over = new Twb_Image(&front);
  over->SetBounds(0, 0, 30, 30);
  over->PicId = ui.PicId("white");
  h.AddForm(&front);
  back.SetVisible(true);
  front.SetVisible(true);
  ui.Move(25, 25);
  ui.Frame();
  EXPECT_EQ(ui.Pixel(25, 25), 0xFFFF);
  EXPECT_EQ(ui.Pixel(15, 15), 0x001A);
  EXPECT_EQ(h.UnderMouse, over);
  // A press on the back window raises it: it is drawn last from then on.
  ui.ClickAt(15, 15);
  EXPECT_EQ(h.ZOrder.Last(), &back);
  ui.Frame();
  EXPECT_EQ(ui.Pixel(25, 25), 0x001A);
}

TEST_F(ControlsTest, ButtonClickFiresAtMostOncePer300Ms) {
  auto* b = new Twb_Button(&back);
  b->SetBounds(10, 10, 10, 10);
  b->PicId = ui.PicId("btn");
  int clicks = 0;
  b->OnClick = [&] { ++clicks; };
  // The press is handed straight to the button, so neither the mouse position nor the hit test
  // plays a part.
  b->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(b->State, 1);
  ui.clock.Advance(200);
  b->Draw();
  // Only 200 ms have passed since the first press, so this one is swallowed and the count stays at
  // 1.
  b->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(clicks, 1);
  ui.clock.Advance(150);  // 350 ms after the first press
  b->Draw();
  EXPECT_EQ(b->State, 0);
  b->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(clicks, 2);
  b->Enabled = false;
  // 400 ms is well past the 300 ms pause, so the press that follows can be refused only because
  // the button is disabled.
  ui.clock.Advance(400);
  b->Draw();
  b->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, CloseButtonHidesItsWindowAfterThePressedFrame) {
  auto* close = new Twb_DoCloseButton(&back);
  close->SetBounds(10, 10, 10, 10);
  close->PicId = ui.PicId("btn");
  bool queuedFirst = false;
  // Records whether the window was already waiting in the hide queue when the callback ran, which
  // pins the order: queue the hide first, then call OnClick.
  close->OnClick = [&] { queuedFirst = !h.HideQueue.empty(); };
  back.SetVisible(true);
  ui.ClickAt(17, 12);
  EXPECT_EQ(close->State, 1);
  ui.Frame();
  ui.Tick(300);
  ui.Frame();
  EXPECT_TRUE(back.Visible);
  EXPECT_FALSE(queuedFirst);
  // This takes the wait from 300 to 301 ms. The next frame queues the hide and runs the callback,
  // but the window stays visible until the tick after that works through the queue.
  ui.Tick(1);
  ui.Frame();
  EXPECT_TRUE(queuedFirst);
  EXPECT_TRUE(back.Visible);
  ui.Tick();
  EXPECT_FALSE(back.Visible);
}

TEST_F(ControlsTest, ThumbClampsAndDropsItsDragWhenTheMouseLeaves) {
  auto* thumb = new Twb_ScrollButton(&back);
  thumb->SetBounds(20, 100, 10, 10);
  thumb->SetMinPos(10);
  thumb->SetMaxPos(50);
  int moves = 0, releases = 0;
  thumb->OnMove = [&] { ++moves; };
  thumb->OnRelease = [&] { ++releases; };
  back.SetVisible(true);
  ui.Move(25, 105);
  ui.Frame();
  ui.Press(0, 25, 105);
  // The thumb was gripped 5 pixels from its left edge (25 - 20), so the mouse at 45 puts it at 40.
  ui.Move(45, 105);
  EXPECT_EQ(thumb->Left, 40);
  ui.Frame();
  // The wanted positions 90 and 91 are both cut to the maximum of 50. No frame may run before the
  // release: the mouse is now off the thumb, and a frame would end the drag, as the second half
  // shows, so the release would not count.
  ui.Move(95, 105);
  ui.Move(96, 105);
  EXPECT_EQ(thumb->Left, 50);
  EXPECT_EQ(moves, 3);  // also when clamping left the position unchanged
  ui.Release(0, 96, 105);
  EXPECT_EQ(releases, 1);

  // The thumb was left at 50 to 59, so the second drag has to start there and not at its first
  // place.
  ui.Move(55, 105);
  ui.Frame();
  ui.Press(0, 55, 105);
  ui.Move(55, 150);  // off the thumb: the next frame ends the drag without a release
  ui.Frame();
  EXPECT_EQ(thumb->Dragging, 0);
  ui.Release(0, 55, 150);
  EXPECT_EQ(releases, 1);
}

TEST_F(ControlsTest, ImageDragReportsTheControlItIsDroppedOn) {
  auto* icon = new Twb_Image(&back);
  icon->SetBounds(10, 10, 30, 30);
  icon->PicId = ui.PicId("white");
  icon->Draggable = 1;
  auto* target = new TestControl(&back, &log, "target", 100, 100, 20, 20);
  // Starts as a value that neither drop should report, so the first check cannot pass unless the
  // callback ran.
  TObject* dropped = &back;
  int drops = 0;
  icon->OnDrop = [&](Twb_Image*, TObject* t) {
    dropped = t;
    ++drops;
  };
  back.SetVisible(true);
  ui.Move(15, 15);
  ui.Frame();
  // Button 1 starts the drag; button 0 is the left one, which cancels it further down.
  ui.Press(1, 15, 15);
  EXPECT_EQ(h.DraggedIcon, icon);
  ui.Move(110, 110);
  ui.Frame();
  ui.Release(1, 110, 110);
  EXPECT_EQ(dropped, target);
  EXPECT_EQ(h.DraggedIcon, nullptr);

  ui.Move(15, 15);
  ui.Frame();
  ui.Press(1, 15, 15);
  // This point is outside the 200 x 200 window. Letting go over nothing still counts as a drop,
  // reported with a null target.
  ui.Move(500, 500);
  ui.Frame();
  ui.Release(1, 500, 500);
  EXPECT_EQ(dropped, nullptr);
  EXPECT_EQ(drops, 2);

  // A left press during a drag cancels it and leaves no dragged icon behind.
  ui.Move(15, 15);
  ui.Frame();
  ui.Press(1, 15, 15);
  ui.Move(110, 110);
  ui.Frame();
  ui.Press(0, 110, 110);
  EXPECT_EQ(icon->Dragging, 0);
  EXPECT_EQ(h.DraggedIcon, nullptr);
  // Both buttons are let go after the cancel, and neither release may report a drop, so the count
  // stays at 2.
  ui.Release(0, 110, 110);
  ui.Release(1, 110, 110);
  EXPECT_EQ(drops, 2);

  // So does a double click: the release that follows is not swallowed by a stale dragged icon.
  ui.Move(15, 15);
  ui.Frame();
  ui.Press(1, 15, 15);
  icon->DoDblClick();
  EXPECT_EQ(icon->Dragging, 0);
  EXPECT_EQ(h.DraggedIcon, nullptr);
  ui.Release(1, 15, 15);
  EXPECT_EQ(drops, 2);

  // Draggable is still 1, so it is the blank state that keeps the press below from starting a
  // drag.
  icon->SetBlank(true);
  ui.Move(15, 15);
  ui.Frame();
  EXPECT_EQ(h.UnderMouse, icon);  // a blank image is still hit-tested by its picture
  ui.Press(1, 15, 15);
  EXPECT_EQ(h.DraggedIcon, nullptr);
}

TEST_F(ControlsTest, AnImageKeepsItsMetricsForAnUnknownSizeClass) {
  Twb_Image image(&back);
  // Class 2 sets the 12 x 24 metrics first, so that class 7 has known values to leave alone. Class
  // 7 itself is still stored, and class 1 afterwards shows that the metrics can change again.
  image.SetFontSize(2);
  image.SetFontSize(7);
  EXPECT_EQ(image.SizeClass, 7);
  EXPECT_EQ(image.CharWidth, 12);
  EXPECT_EQ(image.LineHeight, 24);
  image.SetFontSize(1);
  EXPECT_EQ(image.CharWidth, 10);
  EXPECT_EQ(image.LineHeight, 19);
}

TEST_F(ControlsTest, HintBoxesAreFramedAndKeptOnTheScreen) {
  Ui_DrawHintBox(100, 100, "ab", true, 0xFFFF, kRed, kGreen);
  // 20 x 19 box centred on (110, 90): top-left (100, 81).
  EXPECT_EQ(ui.Pixel(97, 78), kRed);
  EXPECT_EQ(ui.Pixel(118, 98), kRed);
  // The frames are not centred round the box. The red one begins 3 pixels and the green one 1
  // pixel before (100, 81), yet at the far end they stop short of (120, 100), so (119, 99) stays
  // empty.
  EXPECT_EQ(ui.Pixel(99, 80), kGreen);
  EXPECT_EQ(ui.Pixel(116, 96), kGreen);
  EXPECT_EQ(ui.Pixel(119, 99), 0);
  Ui_DrawHintBox(300, 300, "ab", false, 0xFFFF, kRed, kGreen);
  EXPECT_EQ(ui.Pixel(300, 281), 0);

  auto* b = new Twb_Button(&back);
  // The hint would run off the right edge from here, so its left edge is held at 790 - 36 = 754.
  // The pixel at 751 is 3 before that edge, the same offset as the outer frame above, and 755 is
  // just inside it.
  b->SetBounds(790, 0, 10, 10);
  b->Hint = "abcd";
  back.SetVisible(true);
  b->DrawHint();
  // 36 pixels wide, kept within x <= 790 - 36 and y >= 0.
  EXPECT_EQ(ui.Pixel(751, 0), Ensign_PaletteColor(7));
  EXPECT_EQ(ui.Pixel(755, 1), Ensign_PaletteColor(32));
}

TEST_F(ControlsTest, EditorCaretBlinksAtItsColumn) {
  // The caret picture is one pixel wide and 15 high, so it must fill its column from TextY to
  // TextY + 14 and leave the next column empty.
  ui.UsePictures({{"cb3", 1, 15, Fill(1, 15, kGreen)}});
  Twb_Editor e(&back);
  e.SetBounds(100, 100, 86, 20);
  e.CaretPicId = ui.PicId("cb3");
  e.SetText("abc");
  back.SetVisible(true);
  e.Focused = true;
  ui.clock.Advance(301);
  e.Draw();
  // The caret stands behind the three characters, at 8 pixels each.
  int x = e.TextX + 3 * 8;
  EXPECT_EQ(e.CaretPhase, 1);
  EXPECT_EQ(ui.Pixel(x, e.TextY), kGreen);
  EXPECT_EQ(ui.Pixel(x, e.TextY + 14), kGreen);
  EXPECT_EQ(ui.Pixel(x + 1, e.TextY), 0);
}

TEST(Labels, BlinkColoursAndAlignment) {
  HeadlessUi ui;
  // Read as 5-6-5 pixels, red and blue change places and green loses its lowest bit: white's green
  // goes from 63 to 62, giving 0xFFDF, and pure red becomes pure blue.
  EXPECT_EQ(Ui_BlinkColour(0xFFFF), 0xFFDF);
  EXPECT_EQ(Ui_BlinkColour(0xF800), 0x001F);
  EXPECT_EQ(Ui_BlinkColour(0x0000), 0x0000);

  Twb_FixedLabel label;
  label.SetTextColor(0xFFFF);
  label.Blink = 1;
  // Stamping the current time makes the first draw fall at 0 ms, so the phase must still be 0; 301
  // ms later it flips.
  label.BlinkStamp = GameClock::Now();
  label.Draw();
  EXPECT_EQ(label.BlinkPhase, 0);
  ui.clock.Advance(301);
  label.Draw();
  EXPECT_EQ(label.BlinkPhase, 1);
  EXPECT_EQ(label.BlinkColor, 0xFFDF);

  label.SetBounds(0, 0, 40, 20);
  label.SetCaption("abc");
  // The caption is 3 x 8 = 24 pixels wide in a box of 40: centred it starts at (40 - 24) / 2 = 8,
  // and right-aligned at 40 - 24 = 16.
  label.SetAlignment(1);
  EXPECT_EQ(label.CaptionX, 8);
  EXPECT_EQ(label.CaptionY, 2);
  label.SetAlignment(2);
  EXPECT_EQ(label.CaptionX, 16);
  label.SetCaption("abcdefghij");  // wider than the box
  // Ten characters take 80 pixels, so centring would give -20 and right alignment -40. Both are
  // held at 0, which keeps the start of the text in view.
  for (int a : {0, 1, 2}) {
    label.SetAlignment(a);
    EXPECT_EQ(label.CaptionX, 0);
  }
}

}  // namespace
}  // namespace qel::test
