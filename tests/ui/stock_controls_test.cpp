// The stock controls: proportional thumb arithmetic, the marquee, the item icon and the latching
// button.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "gamebase/obj_data.h"
#include "gameui/item_image.h"
#include "items/auto_item_form.h"
#include "panels/item_rede_form.h"
#include "support/headless_ui.h"
#include "support/run_frames.h"
#include "support/ui_fixtures.h"
#include "ui/do_tag_button.h"
#include "ui/running_label.h"
#include "ui/se_scroll_button.h"
#include "world/role.h"

namespace qel::test {
namespace {

TEST(SeScrollButtonTest, WorkedExampleOfLengthPositionAndRow) {
  HeadlessUi ui;
  TSe_ScrollButton thumb;
  thumb.Orientation = 0;
  thumb.SetBounds(71, 5, 9, 9);
  thumb.SetMinPos(71);
  thumb.TrackLength = 202;
  // The thumb is the page's share of the track, 202 * 9 / 27 = 67. MaxPos, read after Draw(), is
  // 71 + 202 - 67 = 206, so the thumb has 135 pixels of travel for 18 row steps.
  thumb.SetRange(9, 27);
  EXPECT_EQ(thumb.Width, 67);
  EXPECT_EQ(thumb.Height, 9);
  thumb.Draw();
  EXPECT_EQ(thumb.MaxPos, 206);
  EXPECT_TRUE(thumb.Enabled);
  thumb.FirstRow = 9;
  EXPECT_EQ(thumb.PlaceThumb(), 139);  // 71 + rnd(67.5)
  // FirstRow goes back to 0 without moving the thumb, so the 9 has to come from the thumb's
  // position: 68 * 18 / 135 = 9.07.
  thumb.FirstRow = 0;
  EXPECT_EQ(thumb.RowFromThumb(), 9);
}

TEST(SeScrollButtonTest, RowStepsStopAtTheEndsAndFireNoMove) {
  HeadlessUi ui;
  TSe_ScrollButton thumb;
  thumb.Orientation = 1;
  thumb.SetBounds(0, 10, 9, 9);
  thumb.SetMinPos(10);
  thumb.TrackLength = 100;
  thumb.SetRange(5, 8);
  thumb.Draw();
  int moves = 0, wheels = 0;
  thumb.OnMove = [&] { ++moves; };
  thumb.OnWheelDown = [&] { ++wheels; };
  bool handled = false;
  // Eight rows with five shown leave 3 as the highest FirstRow. Two of the five wheel turns move
  // nothing yet still reach OnWheelDown; OnMove stays silent for the wheel and for ScrollUp()
  // alike.
  for (int i = 0; i < 5; ++i) thumb.DoMouseWheelDown(0, {}, handled);
  EXPECT_EQ(thumb.FirstRow, 3);
  EXPECT_EQ(thumb.Top, thumb.MaxPos);
  EXPECT_EQ(wheels, 5);
  for (int i = 0; i < 5; ++i) thumb.ScrollUp();
  EXPECT_EQ(thumb.FirstRow, 0);
  EXPECT_EQ(thumb.Top, 10);
  EXPECT_EQ(moves, 0);
}

TEST(SeScrollButtonTest, NothingToScrollNeitherDividesByZeroNorMoves) {
  HeadlessUi ui;
  TSe_ScrollButton thumb;
  thumb.Orientation = 1;
  thumb.SetBounds(0, 10, 9, 9);
  thumb.SetMinPos(10);
  thumb.TrackLength = 100;
  thumb.SetRange(10, 0);  // no rows: the thumb spans the track
  EXPECT_EQ(thumb.Height, 100);
  thumb.Draw();
  EXPECT_EQ(thumb.MaxPos, 10);
  EXPECT_FALSE(thumb.Enabled);  // no room: presses start no drag
  thumb.DoLeftButtonDown(0, 0, 15);
  EXPECT_EQ(thumb.Dragging, 0);
  // All six rows fit, so there are 0 row steps to spread over 0 pixels of travel; both conversions
  // must answer with the start instead of dividing.
  thumb.SetRange(6, 6);
  EXPECT_EQ(thumb.PlaceThumb(), 10);
  EXPECT_EQ(thumb.RowFromThumb(), 0);
  // A page of more rows than the list holds: the thumb is the whole track and stays in it.
  thumb.SetRange(10, 4);
  EXPECT_EQ(thumb.Height, 100);
  thumb.Draw();
  EXPECT_EQ(thumb.MaxPos, 10);
  EXPECT_EQ(thumb.PlaceThumb(), 10);
}

// The label passed in needs a StepInterval of 150, so that one advance of the clock makes Draw()
// take one step. The text window is 30 bytes and a step feeds two at its right end, so substr(28)
// is the piece just fed; it would throw on a text shorter than 28.
std::vector<std::string> Pieces(TRunning_label& label, FakeClock& clock, int steps) {
  std::vector<std::string> out;
  for (int i = 0; i < steps; ++i) {
    clock.Advance(150);
    label.Draw();
    out.push_back(label.WindowText.substr(28));
  }
  return out;
}

TEST(RunningLabelTest, LoopFeedsTwoBytesAStepAndDropsTheOddLastByte) {
  HeadlessUi ui;
  TRunning_label label;
  label.StepInterval = 150;
  label.SourceText = "ABCD";
  EXPECT_EQ(Pieces(label, ui.clock, 5), (std::vector<std::string>{"AB", "CD", "AB", "CD", "AB"}));
  TRunning_label odd;
  odd.StepInterval = 150;
  odd.SourceText = "ABC";
  EXPECT_EQ(Pieces(odd, ui.clock, 3), (std::vector<std::string>{"AB", "AB", "AB"}));
}

TEST(RunningLabelTest, OnceSlidesInThenBlinks) {
  HeadlessUi ui;
  TRunning_label label;
  label.StepInterval = 150;
  label.Mode = 1;
  label.BlinkColor = 0xF800;
  label.SourceText = "abcdefghijkl";
  int steps = 0;
  while (!label.Blink && steps < 100) {
    ui.clock.Advance(150);
    label.Draw();
    ++steps;
  }
  // Twelve bytes go in two at a time in 6 steps, 9 more carry the text across the other 18 bytes
  // of the 30-byte window, and one last step starts the blinking.
  EXPECT_EQ(steps, 6 + 9 + 1);
  EXPECT_EQ(label.Position, 31);
  EXPECT_EQ(label.Caption.substr(0, 12), "abcdefghijkl");
}

TEST(RunningLabelTest, NoCharacterIsShownCutInHalf) {
  HeadlessUi ui;
  TRunning_label label;
  label.StepInterval = 150;
  const std::string zhong = "\xa4\xa4", wen = "\xa4\xe5";
  // The label feeds byte pairs, so a step can end between the halves of a character; Caption shows
  // a space for the lead byte until its partner arrives. In the third step the text starts over,
  // so the lead byte of wen never gets its partner and stays a space before the new "a".
  label.SourceText = "a" + zhong + wen;  // five bytes: the last one is never fed
  ui.clock.Advance(150);
  label.Draw();
  EXPECT_EQ(label.Caption, std::string(28, ' ') + "a ");
  ui.clock.Advance(150);
  label.Draw();
  EXPECT_EQ(label.Caption, std::string(26, ' ') + "a" + zhong + " ");
  ui.clock.Advance(150);
  label.Draw();
  EXPECT_EQ(label.Caption, std::string(24, ' ') + "a" + zhong + " a ");
}

// One item record in the process-wide table while it lives.
class ItemRecordScope {
 public:
  ItemRecordScope(std::uint16_t id, std::uint8_t stackMode, const std::string& name) {
    ObjDataRecord r;
    r.id = id;
    r.stackMode = stackMode;
    r.name = name;
    ObjData_Table().records.push_back(r);
    ObjData_Table().idToIndex[id] = static_cast<std::int32_t>(ObjData_Table().records.size() - 1);
  }
  // Clear() empties the whole table, not just this record: with two scopes alive, the first to end
  // takes the other's record too.
  ~ItemRecordScope() { ObjData_Table().Clear(); }
};

TEST(ItemImageTest, CountCaptionFollowsTheStackMode) {
  HeadlessUi ui;
  ItemRecordScope stack(700, 2, "arrows");
  ItemRecordScope single(701, 1, "sword");
  TestWindow window{nullptr, "w", 0, 0, 100, 100};
  auto* icon = new TItemImage(&window);
  icon->SetItem(700, 0, 0, 0, 5, false);
  icon->Draw();
  EXPECT_EQ(icon->Caption, "5");
  icon->SetItem(700, 0, 0, 0, 0, false);
  icon->Draw();
  EXPECT_EQ(icon->Caption, "");
  // The old caption is planted to show that Draw() clears it for stack mode 1, even with a count
  // of 3.
  icon->Caption = "x";
  icon->SetItem(701, 10, 20, 0, 3, false);
  icon->Draw();
  EXPECT_EQ(icon->Caption, "");
}

TEST(ItemImageTest, WhileTheAutoItemWindowIsShownTheIconFollowsTheBag) {
  HeadlessUi ui;
  ItemRecordScope stack(700, 2, "arrows");
  ItemRecordScope single(701, 1, "sword");
  Tcs_Role role;
  TBagSlotRec arrows;
  arrows.ItemId = 700;
  arrows.StackMode = 2;
  // 258 does not fit in a byte and differs from the 30 in Lo, so the caption can only come out
  // right when read from Count. For the sword, Hi and Lo are the present and the greatest
  // durability, and they replace the 1 and 2 given to SetItem().
  arrows.Count = 258;
  arrows.Lo = 30;  // the bytes keep the last amount added to the stack
  TBagSlotRec sword;
  sword.ItemId = 701;
  sword.Count = 1;
  sword.Hi = 40;
  sword.Lo = 90;
  role.Bag = {TBagSlotRec{}, arrows, sword};
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  RAV_AutoItemForm autoItems;
  ScopedGlobal<RAV_AutoItemForm> autoGuard{g_AutoItemForm, &autoItems};
  TItemImage icon(nullptr);
  icon.SetItem(700, 0, 0, 0, 5, false);
  icon.Draw();
  EXPECT_EQ(icon.Caption, "5");  // the window is hidden
  autoItems.Visible = true;
  icon.Draw();
  EXPECT_EQ(icon.Caption, "258");
  icon.SetItem(701, 1, 2, 0, 1, false);
  icon.Draw();
  EXPECT_EQ(icon.Durability, 40);
  EXPECT_EQ(icon.MaxDurability, 90);
}

TEST(ItemImageTest, DescriptionShowsOnceAfterHalfASecondAndLeavingClosesIt) {
  HeadlessUi ui;
  ItemRecordScope single(701, 1, "sword");
  Tk_ItemRedeForm hint;
  ScopedGlobal<Tk_ItemRedeForm> hintGuard{g_ItemRedeForm, &hint};
  TestWindow window{nullptr, "w", 10, 20, 100, 100};
  auto* icon = new TItemImage(&window);
  icon->SetBounds(5, 6, 32, 32);
  icon->SetItem(701, 10, 20, 3, 1, true);
  ui.handler.AddForm(&window);
  window.SetVisible(true);
  int starts = 0, ends = 0;
  icon->OnHoverStart = [&] { ++starts; };
  icon->OnHoverEnd = [&] { ++ends; };
  ui.Move(20, 30);
  ui.Frame();
  ui.Frame();  // the hover step sees the icon under the mouse
  EXPECT_EQ(starts, 1);
  RunFrames(ui, 500);
  EXPECT_EQ(ui.handler.Popup, nullptr);
  RunFrames(ui, 20);
  EXPECT_EQ(ui.handler.Popup, &hint);
  EXPECT_EQ(hint.ItemId, 701);
  EXPECT_EQ(hint.Left, 20);  // centred on (10 + 5 + 114, ...) and kept on the screen
  EXPECT_NE(std::find(hint.Lines.begin(), hint.Lines.end(), "\xAD@\xA4[\xAB\xD7:10/20"), hint.Lines.end());  // 耐久度:10/20
  // Zero serves as a marker: had the description opened again during the next 1000 ms, 701 would
  // be back in ItemId.
  hint.ItemId = 0;
  RunFrames(ui, 1000);
  EXPECT_EQ(hint.ItemId, 0);  // once per hover
  ui.Move(300, 300);
  ui.Frame();
  ui.Frame();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(ui.handler.Popup, nullptr);
}

TEST(DoTagButtonTest, LatchHoldsUntilTheWindowReleasesIt) {
  HeadlessUi ui;
  Twb_DoTagButton button;
  int clicks = 0;
  button.OnClick = [&] { ++clicks; };
  // The first press latches the button, so the second one calls nothing. Draw() shows the latch as
  // State 1, and it holds until the owner clears Latched; after that a press counts again.
  button.DoLeftButtonDown(0, 0, 0);
  button.DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(clicks, 1);
  button.Draw();
  EXPECT_EQ(button.State, 1);
  button.Latched = 0;
  button.SetEnabled(true);
  button.Draw();
  EXPECT_EQ(button.State, 0);
  button.DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace qel::test
