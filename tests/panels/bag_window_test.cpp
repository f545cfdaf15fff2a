// The bag window's grid: the bag view's entries by scroll row, scrolling and selection.
#include <gtest/gtest.h>

#include "panels/item_form2.h"
#include "panels/short_form.h"
#include "support/headless_ui.h"
#include "support/scoped_global.h"
#include "ui/item_image.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel::test {
namespace {

struct BagHarness {
  BagHarness() {
    role.Bag.resize(30);
    for (int i = 0; i < 30; ++i) {
      TBagSlotRec& slot = role.Bag[static_cast<std::size_t>(i)];
      slot.ItemId = static_cast<std::uint16_t>(1000 + i);
      slot.Lo = 3;
      slot.Count = 1;
      own.InventoryList.push_back({i + 1, 3});
    }
    ui.handler.AddForm(&bag);
  }
  HeadlessUi ui;
  // The background, so that the window takes the mouse (and the wheel) where it is drawn.
  bool pictures = (ui.UsePictures({{"multiFunc2Form", 238, 363, std::vector<std::uint16_t>(238 * 363, 1)}}), true);
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  Tk_ManOwn own;
  ScopedGlobal<Tk_ManOwn> ownGuard{g_ManOwn, &own};
  Tk_ItemForm2 bag;
  ScopedGlobal<Tk_ItemForm2> bagGuard{g_ItemForm2, &bag};
  Tk_ShortForm commands;
};

TEST(BagWindowTest, OpensWithCommand904AndShowsTheViewByScrollRow) {
  BagHarness h;
  h.commands.RunCommand(904);
  ASSERT_TRUE(h.bag.Visible);
  h.ui.Frame();
  EXPECT_EQ(h.bag.GridPicture(0, 0)->ItemId, 1000u);
  EXPECT_EQ(h.bag.GridPicture(2, 4)->ItemId, 1014u);
  EXPECT_EQ(h.bag.GridPicture(1, 2)->Count, 3u);

  for (int i = 0; i < 4; ++i) h.bag.ScrollDown();
  h.ui.Frame();
  EXPECT_EQ(h.bag.GridPicture(0, 0)->ItemId, 1020u);
  EXPECT_EQ(h.bag.GridPicture(2, 0)->ItemId, 0u);  // past the end of the view
  EXPECT_TRUE(h.bag.GridPicture(2, 0)->Blank);
  h.bag.SelectSlot(1, 3);
  EXPECT_EQ(h.bag.Selected, 28);

  // Scrolling stops at both ends and places the thumb on the track.
  for (int i = 0; i < 30; ++i) h.bag.ScrollDown();
  EXPECT_EQ(h.bag.ScrollRow, Tk_ItemForm2::kMaxScrollRow);
  EXPECT_EQ(h.bag.PlaceThumb(), Tk_ItemForm2::kThumbBottom);
  for (int i = 0; i < 30; ++i) h.bag.ScrollUp();
  EXPECT_EQ(h.bag.ScrollRow, 0);
  EXPECT_EQ(h.bag.PlaceThumb(), Tk_ItemForm2::kThumbTop);

  h.commands.RunCommand(904);
  EXPECT_FALSE(h.bag.Visible);
  EXPECT_EQ(h.bag.Selected, -1);
  EXPECT_EQ(h.bag.Pending, 255);
}

TEST(BagWindowTest, TheWheelScrollsAndAPressOnAGridPictureSelectsIt) {
  BagHarness h;
  h.commands.RunCommand(904);
  h.ui.Frame();
  h.ui.Move(h.bag.Left + 10, h.bag.Top + 200);
  h.ui.Frame();
  h.ui.Wheel(-1);
  h.ui.Frame();
  EXPECT_EQ(h.bag.ScrollRow, 1);
  h.ui.ClickAt(h.bag.Left + 24 + 36 * 2 + 5, h.bag.Top + 47 + 5);
  EXPECT_EQ(h.bag.Selected, 7);
}

}  // namespace
}  // namespace qel::test
