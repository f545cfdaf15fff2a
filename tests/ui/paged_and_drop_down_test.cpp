// The paged button's tab strip and the third family's drop-down box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/headless_ui.h"
#include "support/run_frames.h"
#include "support/ui_fixtures.h"
#include "ui/ex_button.h"
#include "ui/i_combo_box.h"

namespace qel::test {
namespace {

// Tests a button whose page tabs unfold to its left and a drop-down box, both inside a headless
// window. Plain makes pictures of one non-zero colour, so a pixel read back tells whether a
// control was drawn. Each harness registers its pictures, puts the control in a shown window and
// counts the callbacks. The tests then either call the control's handlers directly with screen
// coordinates, or move the mouse and run a frame, which is what renews the control under the mouse
// and the folding of the strip.
HeadlessUi::Picture Plain(const std::string& name, int w, int h) {
  return {name, w, h, std::vector<std::uint16_t>(static_cast<std::size_t>(w * h), 500)};
}

struct ExHarness {
  ExHarness() {
    ui.UsePictures({Plain("Cover01", 41, 88), Plain("Page01", 38, 88), Plain("Page02", 38, 88)});
    button = new Ti_ExButton(&window);
    button->SetBounds(500, 20, 41, 83);
    // The callbacks capture this, so a harness has to stay where it was built and must not be
    // copied or moved.
    button->OnPageClick = [this](int page) { pages.push_back(page); };
    button->OnPress = [this](int) { ++presses; };
    ui.handler.AddForm(&window);
    window.SetVisible(true);
  }
  HeadlessUi ui;
  // At 0, 0 the button's own coordinates equal screen coordinates. Declared after ui, the window
  // is destroyed before the manager it was added to.
  TestWindow window{nullptr, "w", 0, 0, 800, 300};
  Ti_ExButton* button = nullptr;
  std::vector<int> pages;
  int presses = 0;
};

TEST(ExButtonTest, PageTextsRoundTheTabCountUpToEvenAndStopAtTwelve) {
  ExHarness h;
  h.button->SetPageTexts({"a", "b", "c"});
  EXPECT_EQ(h.button->PageCount, 4);
  EXPECT_EQ(h.button->TextCount, 3);
  h.button->SetPageTexts(std::vector<std::string>(14, "x"));  // the page table holds twelve
  EXPECT_EQ(h.button->PageCount, 12);
  EXPECT_EQ(h.button->TextCount, 12);
  Ti_ExButton fresh;
  EXPECT_TRUE(fresh.AddPage("p", 3, true));
  // Page 3 is already there, and 13 is past the twelve pages, so both calls are refused and leave
  // the mask alone.
  EXPECT_FALSE(fresh.AddPage("q", 3, true));
  EXPECT_FALSE(fresh.AddPage("q", 13, true));
  // Page n owns bit n - 1: page 3 gives 1 << 2 = 4.
  EXPECT_EQ(fresh.EnabledPages, 4);
}


// Added pages may land on bits the rank table or a rule already set: the mask must
// keep every other page as it was, never carry into the next one.
TEST(ExButtonTest, AddedPagesSetTheirBitWithoutDisturbingTheMask) {
  struct Case {
    std::uint16_t before;
    std::vector<int> added;
    std::uint16_t after;
  };
  // Bits must be set with OR, not added. With 0x0080 page 8 is already on, and adding its bit once
  // more would carry into page 9 and give 0x0100. From 0x0000, pages 9 and 10 give 0x0100 | 0x0200
  // = 0x0300.
  const Case cases[] = {
      {0x0000, {9, 10}, 0x0300},
      {0x034E, {9, 10}, 0x034E},  // the city button of a leader in his own city
      {0x0100, {9}, 0x0100},
      {0x0200, {10, 11}, 0x0600},
      {0x0080, {8}, 0x0080},
      {0x0400, {11}, 0x0400},
      {0x0001, {12}, 0x0801},
  };
  for (const Case& c : cases) {
    Ti_ExButton b;
    // Eight texts come first, so pages 9 to 12 are added behind pages that exist, while page 8 is
    // one of them.
    b.SetPageTexts({"a", "b", "c", "d", "e", "f", "g", "h"});
    b.EnabledPages = c.before;
    for (int page : c.added) b.AddPage("x", page, true);
    EXPECT_EQ(b.EnabledPages, c.after) << std::hex << c.before;
  }
}
TEST(ExButtonTest, AnInactiveButtonIsNeitherDrawnNorHit) {
  ExHarness h;
  h.ui.Move(510, 40);
  h.ui.Frame();
  EXPECT_EQ(h.ui.handler.UnderMouse, &h.window);
  EXPECT_EQ(h.ui.Pixel(510, 40), 0);
  h.button->SetActive(true);
  // The mouse has not moved since the first frame; a new frame alone finds the button now that it
  // is active.
  h.ui.Frame();
  EXPECT_EQ(h.ui.handler.UnderMouse, h.button);
  EXPECT_EQ(h.ui.Pixel(510, 40), 500);
}

TEST(ExButtonTest, EnabledTabsReportTheirPageAndDisabledOnesOnlyFoldTheStrip) {
  ExHarness h;
  h.button->SetActive(true);
  h.button->SetPageTexts({"a", "b", "c", "d"});
  h.button->EnabledPages = 0b0101;  // pages 1 and 3
  h.button->DoLeftButtonDown(0, 510, 40);  // unfold
  EXPECT_TRUE(h.button->Expanded);
  // The cover (41), another 41 and four tabs of 38 make 234. The width is right straight after the
  // press, without a frame.
  EXPECT_EQ(h.button->Width, 41 + 41 + 38 * 4);
  EXPECT_EQ(h.presses, 1);
  // Tabs count leftwards from the cover at x = 500: page 1 covers 462 to 500 and page 2 covers 424
  // to 462, so 457 hits page 2, whose bit is clear in 0b0101.
  h.button->DoLeftButtonDown(0, 500 - 38 - 5, 40);  // page 2: disabled
  EXPECT_FALSE(h.button->Expanded);
  EXPECT_TRUE(h.pages.empty());
  EXPECT_EQ(h.presses, 1);
  h.button->DoLeftButtonDown(0, 510, 40);
  h.button->DoLeftButtonDown(0, 500 - 2 * 38 - 5, 40);  // page 3
  EXPECT_EQ(h.pages, std::vector<int>{3});
  // Two presses on the cover unfolded the strip, and the press on page 3 counts too: an enabled
  // tab calls OnPress besides OnPageClick, a disabled one calls neither.
  EXPECT_EQ(h.presses, 3);
}

TEST(ExButtonTest, TheStripFoldsTwoTabsPerFrameBackToTheCover) {
  ExHarness h;
  h.button->SetActive(true);
  h.button->SetPageTexts({"a", "b", "c", "d", "e", "f"});
  h.button->DoLeftButtonDown(0, 510, 40);
  h.ui.Frame();
  EXPECT_EQ(h.button->ShownPages, 6);
  h.button->DoLeftButtonDown(0, 510, 40);  // on the cover: fold
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    h.ui.Tick(20);
    h.ui.Frame();
    shown.push_back(h.button->ShownPages);
  }
  // Two tabs go per frame, 6 to 4 to 2 to 0, and the fourth frame shows that the count stops at
  // zero.
  EXPECT_EQ(shown, (std::vector<int>{4, 2, 0, 0}));
  EXPECT_EQ(h.button->Width, 41);
  EXPECT_EQ(h.button->Left, 500);
}

struct ComboHarness {
  explicit ComboHarness(int items) {
    ui.UsePictures({Plain("EditField", 150, 22), Plain("Btn_d", 40, 20), Plain("Btn_U", 40, 20),
                    Plain("b_Scr", 14, 14)});
    box = new Ti_ComboBox(&window);
    box->SetBounds(20, 30, 180, 22);
    std::vector<std::string> texts;
    for (int i = 1; i <= items; ++i) texts.push_back("item" + std::to_string(i));
    box->SetItemsArray(texts);
    box->OnChange = [this] { ++changes; };
    box->OnSelect = [this](int) { ++selects; };
    ui.handler.AddForm(&window);
    window.SetVisible(true);
  }
  HeadlessUi ui;
  // With the window at 100, 100 and the box at 20, 30, the box starts at 120, 130 on the screen.
  TestWindow window{nullptr, "w", 100, 100, 300, 300};
  Ti_ComboBox* box = nullptr;
  int changes = 0;
  int selects = 0;
};

TEST(DropDownBoxTest, ScrollControlsShowOnlyForMoreItemsThanRows) {
  for (int items : {3, 7}) {
    SCOPED_TRACE(items);
    ComboHarness h(items);
    EXPECT_EQ(h.box->GetText(), "item1");
    h.box->SetDropped(true);
    // Puts the mouse over the box before the frame, since a frame with the mouse off the list
    // closes it.
    h.ui.Move(130, 140);
    h.ui.Frame();
    // The field and each row take 20 pixels: 3 items give 20 + 3 * 20 = 80, while 7 items stop at
    // five rows, 20 + 5 * 20 = 120.
    EXPECT_EQ(h.box->Height, items == 3 ? 80 : 120);
    EXPECT_EQ(h.box->UpButton->Visible, items == 7);
    EXPECT_EQ(h.box->Thumb->Visible, items == 7);
  }
}

TEST(DropDownBoxTest, ArrowKeysStepTheSelectionAndStopAtTheEnds) {
  ComboHarness h(3);
  h.box->KeyPressed(40);
  h.box->KeyPressed(40);
  h.box->KeyPressed(40);  // on the last item: kept, reported again
  // Selected counts from 1 and starts on the first item, so three steps down go 2, 3, 3.
  EXPECT_EQ(h.box->Selected, 3);
  EXPECT_EQ(h.box->GetText(), "item3");
  EXPECT_EQ(h.changes, 3);
  EXPECT_EQ(h.selects, 3);
  h.box->KeyPressed(38);
  EXPECT_EQ(h.box->GetText(), "item2");
  std::uint16_t key = 40;
  h.box->Editor->DoKeyDown(key, 0);  // through the editor
  EXPECT_EQ(h.box->Selected, 3);
}

TEST(DropDownBoxTest, PicksARowAndClosesWhenTheMouseLeavesTheList) {
  ComboHarness h(3);
  h.box->SetDropped(true);
  h.ui.Move(130, 175);
  h.ui.Frame();
  h.box->DoLeftButtonDown(0, 130, 130 + 2 * 20 + 5);  // row 2
  EXPECT_EQ(h.box->Selected, 2);
  EXPECT_EQ(h.box->GetText(), "item2");
  EXPECT_FALSE(h.box->Dropped());
  h.box->SetDropped(true);
  h.ui.Frame();
  // Row n starts at 130 + 20 * n, so y = 215 falls in row 4, though the list has only three items.
  h.box->DoLeftButtonDown(0, 130, 130 + 4 * 20 + 5);  // below the last item: nothing
  EXPECT_EQ(h.box->Selected, 2);
  h.ui.Move(130, 260);
  h.ui.Frame();
  EXPECT_FALSE(h.box->Dropped());
  EXPECT_EQ(h.box->Selected, 2);
}

TEST(DropDownBoxTest, AddingBeyondTheCountAddsNothingAndScrollingNeedsARange) {
  ComboHarness h(7);
  // Positions count from 1, so with seven items position 9 would leave a gap and the item is
  // refused.
  h.box->AddItem("x", 9);
  EXPECT_EQ(h.box->Items.size(), 7u);
  h.box->AddItem("first", 1);
  EXPECT_EQ(h.box->Items.front(), "first");
  h.box->ScrollBy(1);
  h.box->ScrollBy(1);
  EXPECT_EQ(h.box->TopIndex, 2);
  // Eight items in five rows leave a range of 3. At TopIndex 2 the thumb has gone 47 * 2 / 3 = 31
  // pixels in whole numbers, from 170 to 201.
  EXPECT_EQ(h.box->Thumb->Top, 130 + 40 + 47 * 2 / 3);
  h.box->ScrollBy(1);
  h.box->ScrollBy(1);
  EXPECT_EQ(h.box->TopIndex, 3);
  h.box->SetItemCount(5);  // nothing left to scroll: no division by zero
  h.box->ScrollBy(1);
  EXPECT_EQ(h.box->TopIndex, 0);
  // Moving the thumb works with the same range, now zero, and must leave the list at its top.
  h.box->ThumbMoved();
  EXPECT_EQ(h.box->TopIndex, 0);
  Ti_ComboBox empty;
  empty.SetItemsArray({});
  // An empty array still leaves one blank item, so there is always a first item to select.
  EXPECT_EQ(empty.Items.size(), 1u);
  EXPECT_EQ(empty.GetText(), "");
}

}  // namespace
}  // namespace qel::test
