// The quick-item strip: its buttons show what the bag binds to them, a click uses the item as a
// command, a drop on the bag takes it out of its slot, and its layout follows the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamebase/game_sets.h"
#include "items/repair_order_form.h"
#include "net/msg_sender.h"
#include "panels/command_button.h"
#include "panels/item_image.h"
#include "panels/magic_cut_form.h"
#include "panels/main_ctrl_handle.h"
#include "panels/short_form.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel::test {
namespace quick_strip_cases {

struct StripWorld {
  struct RecordingCommands : Tk_ShortForm {
    void RunCommand(int code) override { codes.push_back(code); }
    std::vector<int> codes;
  };
  StripWorld() {
    role.StripItems[1] = 30501;
    role.StripItems[3] = 1200;
  }
  HeadlessUi ui;
  LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderGuard{g_MsgSender, &sender};
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  Tk_ManOwn own;
  ScopedGlobal<Tk_ManOwn> ownGuard{g_ManOwn, &own};
  RecordingCommands commands;
  ScopedGlobal<Tk_ShortForm> commandsGuard{g_ShortForm, &commands};
};

TEST(QuickStripTest, ButtonsShowWhatTheBagBindsAndAClickUsesTheItem) {
  StripWorld w;
  w.own.ShortcutPage = 4;
  Tk_MagicCutForm strip;
  EXPECT_EQ(w.own.ShortcutPage, 1);
  EXPECT_EQ(strip.Caption, "1");
  for (const Tk_MagicShortButton* b : strip.Buttons) EXPECT_EQ(b->ItemId, 0);  // made blank
  strip.SetButtonItem(1, 30501);
  strip.SetButtonItem(3, 1200);
  strip.SetButtonItem(7, 99);  // no such button
  EXPECT_EQ(strip.Buttons[0]->ItemId, 30501);
  EXPECT_EQ(strip.Buttons[1]->ItemId, 0);
  EXPECT_EQ(strip.Buttons[2]->ItemId, 1200);
  strip.Buttons[0]->DoLeftButtonDown(0, 0, 0);
  strip.Buttons[1]->DoLeftButtonDown(0, 0, 0);  // empty: nothing
  EXPECT_EQ(w.commands.codes, std::vector<int>{30501});
  // A frame leaves the buttons to the bag's binding: a slot filled without it shows nothing yet.
  w.role.StripItems[2] = 1201;
  w.ui.handler.AddForm(&strip);
  strip.SetVisible(true);
  strip.Update(w.ui.handler);
  EXPECT_EQ(strip.Buttons[1]->ItemId, 0);
  w.ui.handler.RemoveForm(&strip);
}

TEST(QuickStripTest, ADropOnTheBagEmptiesTheSlotAndAnyOtherTargetKeepsIt) {
  StripWorld w;
  Tk_MagicCutForm strip;
  strip.SetButtonItem(1, 30501);
  strip.SetButtonItem(3, 1200);
  Tk_ItemImage bagCell;
  Twb_Image otherControl;
  strip.DropItem(strip.Buttons[2], &otherControl);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(w.role.StripItems[3], 1200);
  strip.DropItem(strip.Buttons[2], &bagCell);
  EXPECT_EQ(w.link.TakeOne(), std::string("\x23\x02\xB0\x04\x03", 5));
  EXPECT_EQ(w.role.StripItems[3], 0);
  EXPECT_EQ(strip.Buttons[2]->ItemId, 0);
  // Dropped on nothing it goes too.
  strip.DropItem(strip.Buttons[0], nullptr);
  EXPECT_EQ(w.link.TakeOne(), std::string("\x23\x02\x25\x77\x01", 5));
  // While the repair-service order window is open the strip keeps its items.
  strip.SetButtonItem(1, 30501);
  JW_AutForm order;
  ScopedGlobal<JW_AutForm> orderGuard{g_RepairAutForm, &order};
  order.Visible = true;
  strip.DropItem(strip.Buttons[0], &bagCell);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(strip.Buttons[0]->ItemId, 30501);
}

TEST(QuickStripTest, FixedWindowsKeepTheStripHorizontalAtItsSavedPlace) {
  StripWorld w;
  w.sets.SetByte(HudSets::kMovableWindows, 0);
  w.sets.SetByte(HudSets::kQuickStripHorizontal, 0);
  w.sets.SetInt32(HudSets::kQuickStripX, 563);
  w.sets.SetInt32(HudSets::kQuickStripY, 0);
  Tk_MagicCutForm strip;
  strip.DoRightButtonDown(0, 0, 0);
  EXPECT_EQ(w.sets.Byte(HudSets::kQuickStripHorizontal), 0);  // no turning by hand
  strip.SetVisible(true);
  strip.Left = 100;
  strip.Update(w.ui.handler);
  EXPECT_EQ(w.sets.Byte(HudSets::kQuickStripHorizontal), 1);
  EXPECT_EQ(strip.Left, 563);
  EXPECT_EQ(strip.Width, 230);
  EXPECT_EQ(strip.Height, 44);
  // With movable windows a right press turns it and it keeps to the screen.
  w.sets.SetByte(HudSets::kMovableWindows, 1);
  strip.DoRightButtonDown(0, 0, 0);
  strip.Left = 790;
  strip.Update(w.ui.handler);
  EXPECT_EQ(w.sets.Byte(HudSets::kQuickStripHorizontal), 0);
  EXPECT_EQ(strip.Width, 44);
  EXPECT_EQ(strip.Left, 756);
  EXPECT_EQ(w.sets.Int32(HudSets::kQuickStripX), 756);
}

TEST(QuickStripTest, TheDefaultLayoutTurnsAVerticalStripWithItsPicture) {
  StripWorld w;
  w.ui.UsePictures({{"MagicScroll_H", 230, 44, std::vector<std::uint16_t>(230 * 44, 1)},
                    {"MagicScroll_V", 44, 230, std::vector<std::uint16_t>(44 * 230, 1)}});
  w.sets.SetByte(HudSets::kMovableWindows, 1);
  w.sets.SetByte(HudSets::kQuickStripHorizontal, 0);
  Tk_MagicCutForm strip;
  ScopedGlobal<Tk_MagicCutForm> stripGuard{g_MagicCutForm, &strip};
  EXPECT_EQ(strip.Picture, w.ui.PicId("MagicScroll_V"));
  GameSets_DefaultPanelPositions(0);
  EXPECT_EQ(w.sets.Byte(HudSets::kQuickStripHorizontal), 1);
  EXPECT_EQ(strip.Picture, w.ui.PicId("MagicScroll_H"));
}

}  // namespace quick_strip_cases
}  // namespace qel::test
