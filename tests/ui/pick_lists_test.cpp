// The two drop-down pick lists (opening, picking, scrolling arithmetic and the edit field) and the
// list picker window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_ui.h"
#include "support/run_frames.h"
#include "support/ui_fixtures.h"
#include "ui/combo_box.h"
#include "ui/combo_box2.h"
#include "ui/combo_form.h"

namespace qel::test {
namespace {

// Tests two drop-down lists and the picker window built around a third. Most tests call a
// control's press handlers directly with screen coordinates and read its fields back, so no hit
// test comes between. Both lists count items from 0, and the scrolling one adds its first visible
// item to the row pressed. Where the outcome depends on drawing or updating, such as the visible
// scroll parts, a test runs that step before it looks.
TEST(ComboBoxTest, ButtonTogglesAndAnItemClickSelectsAndCloses) {
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 100, 100, 300, 300};
  auto* box = new Tk_ComboBox(&window);
  box->SetBounds(10, 10, 20, 20);      // button on the screen at 110..130
  box->SetListBounds(40, 10, 100, 80);  // list at 140, 110
  box->Items = {"one", "two", "three"};
  int clicks = 0;
  box->OnClick = [&] { ++clicks; };
  box->DoLeftButtonDown(0, 115, 115);
  EXPECT_EQ(box->Open, 1);
  EXPECT_EQ(clicks, 1);
  box->DoLeftButtonDown(0, 115, 115);  // still showing pressed: ignored
  EXPECT_EQ(box->Open, 1);
  ui.clock.Advance(301);
  box->Draw();
  // Item 1 ("two", 3 bytes) covers x 150..183, y 135..149.
  box->DoLeftButtonDown(0, 151, 136);
  EXPECT_EQ(box->SelectedIndex, 1);
  EXPECT_EQ(box->Open, 0);
  // Choosing an item does not call OnClick; the one call came from the button press that opened
  // the list.
  EXPECT_EQ(clicks, 1);
}

TEST(ComboBoxTest, ASelectionLeftBehindByRefilledItemsShowsNothing) {
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 0, 0, 300, 300};
  auto* box = new Tk_ComboBox(&window);
  box->PicId = 5;
  box->ListPicId = 6;
  box->Items = {"a", "b", "c"};
  box->SelectedIndex = 2;
  box->Open = 1;
  // Only the items go; SelectedIndex was set to 2 and the list is still open, so the update meets
  // an index with nothing behind it.
  box->Items.clear();
  window.SetVisible(true);
  box->Update(ui.handler);
  EXPECT_EQ(box->Selected(), -1);
  EXPECT_TRUE(box->Caption.empty());
  box->Items = {"x"};
  box->Update(ui.handler);
  // One new item does not bring the old choice back: index 2 is past it, and the caption must not
  // fall to "x".
  EXPECT_TRUE(box->Caption.empty());
}

struct Combo2Harness {
  explicit Combo2Harness(int height, bool field = false) {
    // Set before SetBounds, so that the box is laid out with the field's setting already known.
    box->EditFieldOn = field ? 1 : 0;
    box->SetBounds(20, 30, 160, height);
  }
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 100, 100, 400, 400};
  // Built after ui and window because it is declared after them, and ready before the constructor
  // body uses it.
  Tk_ComboBox2* box = new Tk_ComboBox2(&window);
};

TEST(ComboBox2Test, ThumbAndArrowsScrollTenItemsInSixRows) {
  Combo2Harness h(112);  // (112 - 16) / 16 = 6 rows
  ASSERT_EQ(h.box->VisibleRows, 6);
  for (int i = 0; i < 6; ++i) h.box->AddItem("item" + std::to_string(i));
  // Six items just fill the six rows, so scrolling stays off until more are added.
  EXPECT_EQ(h.box->ScrollOn, 0);
  for (int i = 6; i < 10; ++i) h.box->AddItem("item" + std::to_string(i));
  ASSERT_EQ(h.box->ScrollOn, 1);
  EXPECT_EQ(h.box->Thumb->MinPos, 30 + 26);
  EXPECT_EQ(h.box->Thumb->MaxPos, 30 + 112 - 20);
  EXPECT_EQ(h.box->Thumb->Top, 56);
  h.box->Thumb->Dragging = 1;
  // With no grab offset the position asked for is the thumb's own top, so 500 is cut to MaxPos, 30
  // + 112 - 20 = 122.
  h.box->Thumb->GrabOffset = 0;
  h.box->Thumb->MoveTo(500);  // past the bottom: clamped to the maximum
  // Ten items in six rows leave 10 - 6 = 4 as the highest first item, reached at the lower end of
  // the track.
  EXPECT_EQ(h.box->FirstItem, 4);
  h.box->FirstItem = 0;
  // Six steps for a range of four: the last two must change nothing, and the same holds on the way
  // up.
  for (int i = 0; i < 6; ++i) h.box->ScrollDown();
  EXPECT_EQ(h.box->FirstItem, 4);
  EXPECT_EQ(h.box->Thumb->Top, 122);
  for (int i = 0; i < 6; ++i) h.box->ScrollUp();
  EXPECT_EQ(h.box->FirstItem, 0);
  EXPECT_EQ(h.box->Thumb->Top, 56);
}

TEST(ComboBox2Test, ATrackWithoutLengthDoesNotDivideByZero) {
  Combo2Harness h(46);  // one row; the track runs from y + 26 to y + 26
  h.box->AddItem("a");
  h.box->AddItem("b");
  ASSERT_EQ(h.box->ScrollOn, 1);
  // Two items in one row allow 0 or 1. Starting from 1 makes a wrong reset to 0 visible.
  h.box->FirstItem = 1;
  h.box->Thumb->MoveTo(100);
  EXPECT_EQ(h.box->FirstItem, 1);  // the step is abandoned: the first visible item keeps its value
}

TEST(ComboBox2Test, PickFillsTheFieldAndReportsTheItemIndex) {
  Combo2Harness h(112, true);
  ASSERT_NE(h.box->EditField(), nullptr);
  EXPECT_EQ(h.box->EditField()->MaxLength, 20);  // 2 x (160 / 16)
  for (int i = 0; i < 10; ++i) h.box->AddItem("item" + std::to_string(i));
  std::vector<int> picked;
  h.box->OnSelect = [&](int i) { picked.push_back(i); };
  h.box->FirstItem = 3;
  Twb_Rect row1 = h.box->RowRect(1);
  h.box->DoLeftButtonDown(0, row1.left + 5, row1.top + 3);  // closed: nothing
  EXPECT_TRUE(picked.empty());
  h.box->DropButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(h.box->Open, 1);
  h.box->DoLeftButtonDown(0, row1.left + 5, row1.top + 3);
  // The row pressed is added to the first visible item: 3 + 1 = 4. The press on the closed list
  // reported nothing, so this is the only entry.
  EXPECT_EQ(picked, std::vector<int>{4});
  EXPECT_EQ(h.box->EditField()->GetText(), "item4");
  EXPECT_EQ(h.box->Open, 0);
}

TEST(ComboBox2Test, WithoutTheFieldThePickBecomesTheCaptionAndPastTheItemsNothingHappens) {
  Combo2Harness h(112);
  EXPECT_EQ(h.box->EditField(), nullptr);
  h.box->AddItem("only");
  h.box->Open = 1;
  Twb_Rect row2 = h.box->RowRect(2);
  h.box->DoLeftButtonDown(0, row2.left + 1, row2.top + 1);
  // Row 2 is on the list but has no item, so the press neither chooses nor closes.
  EXPECT_EQ(h.box->Open, 1);
  Twb_Rect row0 = h.box->RowRect(0);
  h.box->DoLeftButtonDown(0, row0.left + 1, row0.top + 1);
  EXPECT_EQ(h.box->Caption, "only");
  EXPECT_EQ(h.box->Open, 0);
}

TEST(ComboBox2Test, ScrollPartsShowOnlyWhileOpen) {
  Combo2Harness h(112);
  for (int i = 0; i < 10; ++i) h.box->AddItem("i");
  h.ui.handler.AddForm(&h.window);
  h.window.SetVisible(true);
  h.ui.Frame();
  // Ten items need scrolling, yet the thumb stays hidden while the list is closed. Visible is
  // renewed by a frame, which is why one runs before each check.
  EXPECT_FALSE(h.box->Thumb->Visible);
  h.box->Open = 1;
  h.ui.Frame();
  EXPECT_TRUE(h.box->Thumb->Visible);
  EXPECT_TRUE(h.box->UpButton->Visible);
}

TEST(ComboFormTest, PickerShowsTheFirstTextAndCancelEndsAnyModalMode) {
  HeadlessUi ui;
  Ti_ComboForm picker;
  ui.handler.AddForm(&picker);
  picker.ShowPicker("who", {});
  EXPECT_TRUE(picker.Visible);
  // A picker without texts still holds one blank item, so GetText has something to return.
  EXPECT_EQ(picker.ComboBox->Items.size(), 1u);
  EXPECT_EQ(picker.GetText(), "");
  picker.ShowPicker("who", {"alpha", "beta"});
  EXPECT_EQ(picker.GetText(), "alpha");
  EXPECT_EQ(picker.CaptionLabel->Caption, "who");
  TestWindow other{nullptr, "o", 0, 0, 10, 10};
  // The modal mode belongs to another window, not to the picker, and Cancel must end it all the
  // same.
  ui.handler.SetModal(true, &other);
  std::vector<std::string> got;
  picker.OkButton->OnPress = [&](int) { got.push_back(picker.GetText()); };
  picker.OkButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(got, std::vector<std::string>{"alpha"});
  picker.CancelButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_FALSE(ui.handler.Modal);
  // The modal mode is off as soon as Cancel is pressed, but the picker is only expected to be
  // hidden after these frames.
  RunFrames(ui, 360);
  EXPECT_FALSE(picker.Visible);
}

}  // namespace
}  // namespace qel::test
