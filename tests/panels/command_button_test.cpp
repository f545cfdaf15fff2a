// The shared command and shortcut buttons: level gates, the pressed frames, right-button drags and
// their drops, the quick-item refusal while riding, the system button's pause after a drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels/command_button.h"
#include "panels/panel_fixtures.h"
#include "panels/short_form.h"
#include "support/fake_clock.h"
#include "support/scoped_global.h"
#include "ui/form.h"
#include "ui/menu_handler.h"
#include "world/role.h"

namespace qel {
namespace {

// Presses, releases and draws the buttons by calling their handlers directly, then checks their
// state, their callbacks and the menu handler's UnderMouse and DraggedIcon. Each test builds its
// own world, which puts a menu handler and a role into the globals for as long as the test runs
// and supplies a clock moved by hand. Controls added to one world share the same rectangle, so a
// test that needs a certain drop target sets UnderMouse itself before the release.
struct ButtonWorld {
  ButtonWorld() {
    panel.Visible = true;
    // One below the gate, so a test sees the refusal first and then raises the level to 5.
    role.Level = 4;
  }
  // A control of the panel at (10, 10), 32 x 32, with the mouse on it.
  template <typename T>
  T& Add(int tag) {
    auto* c = new T(&panel);
    c->Tag = tag;
    c->Left = c->Top = 10;
    c->Width = c->Height = 32;
    c->Visible = true;
    // Every Add puts the mouse back at (20, 20), so a test that wants it elsewhere must move it
    // after its last Add.
    menus.MouseX = menus.MouseY = 20;
    return *c;
  }
  // Whether an update of the control makes it the control under the mouse.
  bool Hit(Twb_GrBasic& c) {
    // Cleared first, so that a pointer left by an earlier update cannot pass for a hit.
    menus.UnderMouse = nullptr;
    c.Update(menus);
    return menus.UnderMouse == &c;
  }

  test::FakeClock clock;
  Twb_MenuHandler menus;
  test::ScopedGlobal<Twb_MenuHandler> menusScope{g_MenuHandler, &menus};
  Tcs_Role role;
  test::ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  // Declared last and therefore destroyed first, while the role, the menu handler and the globals
  // are still in place.
  Twb_Form panel;
};

TEST(CommandButtonsTest, SortingTabsWaitForLevelFive) {
  ButtonWorld w;
  Tk_TabButton& tab = w.Add<Tk_TabButton>(1005);
  tab.PixelHitTest = 0;
  std::vector<int> pressed;
  tab.OnPress = [&](int tag) { pressed.push_back(tag); };
  EXPECT_FALSE(w.Hit(tab));
  // The call does not go through the hit test, so the press has to check the level itself.
  tab.DoLeftButtonDown(0, 20, 20);
  EXPECT_TRUE(pressed.empty());
  w.role.Level = 5;
  EXPECT_TRUE(w.Hit(tab));
  tab.DoLeftButtonDown(0, 20, 20);
  EXPECT_EQ(pressed, std::vector<int>{1005});
  EXPECT_EQ(tab.State, 1);
  // Other tabs are there at any level.
  w.role.Level = 1;
  Tk_TabButton& channel = w.Add<Tk_TabButton>(1003);
  channel.PixelHitTest = 0;
  EXPECT_TRUE(w.Hit(channel));
}

TEST(CommandButtonsTest, CommandButtonShowsItsPressedFrameForThreeFrames) {
  ButtonWorld w;
  Tk_CommandButton& button = w.Add<Tk_CommandButton>(0);
  button.Column = 2;
  button.Row = 1;
  std::vector<int> clicks;
  // Row 1 and column 2 give 1 * 5 + 2 = 7; swapped arguments would give 11.
  button.OnCommand = [&](int column, int row) { clicks.push_back(row * 5 + column); };
  button.DoLeftButtonDown(0, 20, 20);
  EXPECT_EQ(clicks, std::vector<int>{7});
  std::vector<int> shown;
  for (int frame = 0; frame < 5; ++frame) {
    // Read before the update, so the first value is the state right after the press and the third
    // update is the one that ends it.
    shown.push_back(button.State);
    button.Update(w.menus);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 0, 0}));
}

TEST(CommandButtonsTest, DragsNeedLevelFiveExceptForItemShortcuts) {
  ButtonWorld w;
  Tk_CommandButton& command = w.Add<Tk_CommandButton>(0);
  command.DoRightButtonDown(0, 20, 20);
  EXPECT_EQ(command.Dragging, 0);
  EXPECT_EQ(w.menus.DraggedIcon, nullptr);

  Tk_DoShortButton& skill = w.Add<Tk_DoShortButton>(1);
  skill.Code = 601;
  skill.DoRightButtonDown(0, 20, 20);
  EXPECT_EQ(skill.Dragging, 0);
  Tk_DoShortButton& item = w.Add<Tk_DoShortButton>(2);
  item.Code = 1500;
  TObject* droppedOn = nullptr;
  // The target is kept only if the callback names the dragged button itself, so the later check
  // covers both arguments.
  item.OnDrop = [&](Tk_DoShortButton* b, TObject* target) { droppedOn = b == &item ? target : nullptr; };
  item.DoRightButtonDown(0, 20, 20);
  EXPECT_EQ(item.Dragging, 1);
  EXPECT_EQ(w.menus.DraggedIcon, &item);
  // The drop goes to whatever UnderMouse holds at the release.
  w.menus.UnderMouse = &skill;
  item.DoRightButtonUp(0, 20, 20);
  EXPECT_EQ(item.Dragging, 0);
  EXPECT_EQ(w.menus.DraggedIcon, nullptr);
  EXPECT_EQ(droppedOn, &skill);
  // A locked button is never dragged; at level 5 a command is.
  item.Locked = 1;
  item.DoRightButtonDown(0, 20, 20);
  EXPECT_EQ(item.Dragging, 0);
  w.role.Level = 5;
  command.DoRightButtonDown(0, 20, 20);
  EXPECT_EQ(command.Dragging, 1);
}

TEST(CommandButtonsTest, QuickItemIsRefusedOnAWarSteed) {
  ButtonWorld w;
  test::RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Tk_MagicShortButton& quick = w.Add<Tk_MagicShortButton>(0);
  std::vector<int> used;
  quick.OnUse = [&](std::uint16_t id) { used.push_back(id); };
  quick.DoLeftButtonDown(0, 20, 20);  // empty: nothing
  quick.SetItem(2301);
  w.role.Riding = 3;
  quick.DoLeftButtonDown(0, 20, 20);
  EXPECT_TRUE(used.empty());
  // Exactly one notice: the press on the empty button must not have raised one.
  EXPECT_EQ(notice.shown, std::vector<std::string>{"\xC3M\xAD\xBC\xAE\xC9\xA4\xA3\xA5i\xA7\xF0\xC0\xBB@5000"});
  w.role.Riding = 0;
  // The refusal leaves the item in place, so the press works without another SetItem.
  quick.DoLeftButtonDown(0, 20, 20);
  EXPECT_EQ(used, std::vector<int>{2301});
  EXPECT_EQ(quick.Flash, 1);
  // The flash ends 500 ms after the press.
  w.clock.Advance(501);
  quick.Draw();
  EXPECT_EQ(quick.Flash, 0);
}

TEST(CommandButtonsTest, SystemButtonRestsHalfASecondAfterADrop) {
  ButtonWorld w;
  // With panel tag 1 the page's own button is 1 + 900 = 901, which makes 902 a button of another
  // page.
  w.panel.Tag = 1;
  Tk_systemButton& button = w.Add<Tk_systemButton>(902);
  Twb_Form bar;
  TObject* droppedOn = nullptr;
  button.OnDrop = [&](Tk_systemButton*, TObject* target) { droppedOn = target; };
  button.DoRightButtonDown(0, 20, 20);
  EXPECT_EQ(w.menus.DraggedIcon, &button);
  w.menus.UnderMouse = &bar;
  button.DoRightButtonUp(0, 20, 20);
  EXPECT_EQ(droppedOn, &bar);
  EXPECT_FALSE(button.Enabled);
  // The limit is exclusive: a draw at exactly 500 ms leaves the button disabled, one at 501 ms
  // enables it.
  w.clock.Advance(500);
  button.Draw();
  EXPECT_FALSE(button.Enabled);
  w.clock.Advance(1);
  button.Draw();
  EXPECT_TRUE(button.Enabled);
  // The current page's own button (tag = panel tag + 900) is hit in a widened rectangle.
  Tk_systemButton& own = w.Add<Tk_systemButton>(901);
  // Five pixels outside the corner at (10, 10), which both buttons share, so only the tag can make
  // the difference.
  w.menus.MouseX = w.menus.MouseY = 5;
  EXPECT_TRUE(w.Hit(own));
  EXPECT_FALSE(w.Hit(button));
}

TEST(CommandButtonsTest, PictureLabelSelectsItsFrameAndReportsPresses) {
  ButtonWorld w;
  Tk_WugonLabel2& label = *w.Add<Tk_WugonLabel2>(3).SetSelected(true);
  EXPECT_EQ(label.Selected, 1);
  std::vector<int> events;
  label.PressArgument = 9;
  // Tag 3 with argument 9 gives 39 and the release gives -3, so one list shows the values and
  // their order.
  label.OnPress = [&](int tag, int argument) { events.push_back(tag * 10 + argument); };
  label.OnRelease = [&](int tag, int) { events.push_back(-tag); };
  label.DoLeftButtonDown(0, 20, 20);
  label.DoLeftButtonUp(0, 20, 20);
  EXPECT_EQ(events, (std::vector<int>{39, -3}));
  EXPECT_EQ(label.State, 0);  // no pressed frame
}

}  // namespace
}  // namespace qel
