// The third widget family: animated buttons in their modes, drags and hints; slot images with
// their count and state numbers; static texts; check boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamebase/obj_data.h"
#include "gameui/i_image.h"
#include "nation/country_form.h"
#include "panels/panel_note.h"
#include "panels/short_form.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/run_frames.h"
#include "support/ui_fixtures.h"
#include "ui/anim_button.h"
#include "ui/checkbox.h"
#include "ui/static_text.h"
#include "world/role.h"

namespace qel::test {
namespace {

// A two-frame 20 x 10 picture: frame 0 in colour 100, frame 1 in colour 200.
HeadlessUi::Picture TwoFrames(const std::string& name) {
  // The rows are 40 pixels wide with both frames side by side, so x 0 to 19 belongs to frame 0 and
  // x 20 to 39 to frame 1. A test can tell the drawn frame from a single pixel.
  std::vector<std::uint16_t> px(40 * 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 40; ++x) px[static_cast<std::size_t>(y * 40 + x)] = x < 20 ? 100 : 200;
  return {name, 40, 10, px};
}

// One button in the given mode on a shown window, with its two callbacks recorded apart: presses
// collects the tags given to OnPress, clicks counts OnClick. ui is declared first because members
// are destroyed in reverse order, so it outlives the window and its button.
struct AnimHarness {
  explicit AnimHarness(int mode) {
    ui.UsePictures({TwoFrames("anim")});
    button->SetPictureId(ui.PicId("anim"));
    button->SetBounds(10, 10, 20, 10);
    button->SetMode(mode);
    button->ClickTag = 77;
    button->OnPress = [this](int tag) { presses.push_back(tag); };
    button->OnClick = [this] { ++clicks; };
    ui.handler.AddForm(&window);
    window.SetVisible(true);
  }
  // The window stands at 100, 100 and the button at 10, 10 inside it, so this is the button's top
  // left pixel: 100 means frame 0 is drawn, 200 means frame 1.
  std::uint16_t FramePixel() { return ui.Pixel(110, 110); }
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 100, 100, 200, 100};
  Ti_AnimButton* button = new Ti_AnimButton(&window);
  std::vector<int> presses;
  int clicks = 0;
};

// The press event and the click event are separate steps. OnPress runs inside DoLeftButtonDown,
// while OnClick and the hiding wait for the pressed frame to run out, which the two RunFrames
// calls bracket between 300 and 340.
TEST(AnimButtonTest, CloseModeReportsThePressAtOnceAndHidesItsWindowAfterThePressedFrame) {
  AnimHarness h(2);
  h.button->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(h.presses, std::vector<int>{77});
  EXPECT_EQ(h.clicks, 0);
  RunFrames(h.ui, 300);
  EXPECT_EQ(h.clicks, 0);
  EXPECT_TRUE(h.window.Visible);
  RunFrames(h.ui, 40);
  EXPECT_EQ(h.clicks, 1);
  EXPECT_FALSE(h.window.Visible);
}

TEST(AnimButtonTest, CheckModeShowsNoPressedFrameAndFollowsTheLitFlag) {
  AnimHarness h(0);
  h.button->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(h.presses, std::vector<int>{77});
  h.ui.Frame();
  // The press was reported but did not light the button: in this mode the owner has to set Lit
  // itself, and the drawn frame follows that field.
  EXPECT_EQ(h.FramePixel(), 100);
  h.button->Lit = 1;
  h.ui.Frame();
  EXPECT_EQ(h.FramePixel(), 200);
  // Press and hover change nothing in this mode.
  h.button->DoMouseLeave();
  h.ui.Frame();
  EXPECT_EQ(h.FramePixel(), 200);
}

TEST(AnimButtonTest, HoverModeFiresEveryFrameWhileTheMouseStays) {
  AnimHarness h(5);
  std::vector<int> hovers;
  h.button->OnHover = [&](int tag) { hovers.push_back(tag); };
  // The button covers 110 to 129 across and 110 to 119 down, so 115, 115 is on it, and three
  // frames give three hover events.
  h.ui.Move(115, 115);
  for (int i = 0; i < 3; ++i) h.ui.Frame();
  EXPECT_EQ(hovers.size(), 3u);
  EXPECT_EQ(h.FramePixel(), 200);
  // Still inside the window, which reaches to 299, 199, but off the button. The count must stay at
  // 3 and Lit must fall back to 0 by itself.
  h.ui.Move(250, 180);
  h.ui.Frame();
  h.ui.Frame();
  EXPECT_EQ(h.button->Lit, 0);
  EXPECT_EQ(h.FramePixel(), 100);
  EXPECT_EQ(hovers.size(), 3u);
}

// Level 4 and level 5 are the two sides of the limit. Both go through the same press and release,
// and the expected values are chosen by level.
TEST(AnimButtonTest, RightDragNeedsLevelFiveAndTheDropDisablesPressesForHalfASecond) {
  for (int level : {4, 5}) {
    SCOPED_TRACE(level);
    AnimHarness h(1);
    Tcs_Role role;
    role.Level = static_cast<std::uint8_t>(level);
    // role is declared before the guard that holds its address, so it is still alive when the
    // guard ends.
    ScopedGlobal<Tcs_Role> roleGuard(g_Role, &role);
    h.button->Draggable = 1;
    std::vector<TObject*> drops;
    h.button->OnDrop = [&](Ti_AnimButton*, TObject* t) { drops.push_back(t); };
    h.button->DoRightButtonDown(0, 0, 0);
    EXPECT_EQ(h.button->Dragging, level == 5 ? 1 : 0);
    EXPECT_EQ(h.ui.handler.DraggedIcon, level == 5 ? h.button : nullptr);
    h.button->DoRightButtonUp(0, 0, 0);
    EXPECT_EQ(drops.size(), level == 5 ? 1u : 0u);
    // At level 4 no drag began, so there is no drop whose after-effects could be checked.
    if (level == 4) continue;
    EXPECT_EQ(h.ui.handler.DraggedIcon, nullptr);
    EXPECT_FALSE(h.button->Enabled);
    h.button->DoLeftButtonDown(0, 0, 0);  // the press event still fires, the pressed frame does not
    EXPECT_EQ(h.button->State, 0);
    EXPECT_EQ(h.presses.size(), 1u);
    // 480 and then 40 more bracket the half second: still disabled at 480, enabled again by 520.
    RunFrames(h.ui, 480);
    EXPECT_FALSE(h.button->Enabled);
    RunFrames(h.ui, 40);
    EXPECT_TRUE(h.button->Enabled);
  }
}

// Stands in for the shortcut form and notes each hint instead of drawing it. The overridden method
// is const, so the list has to be mutable.
class HintRecorder : public Tk_ShortForm {
 public:
  void DrawShortcutHint(int code, int x, int y) const override { calls.push_back({code, x, y}); }
  mutable std::vector<std::vector<int>> calls;
};

TEST(AnimButtonTest, CommandButtonsShowTheirCommandHintAboveTheButton) {
  AnimHarness h(1);
  HintRecorder hints;
  ScopedGlobal<Tk_ShortForm> guard(g_ShortForm, &hints);
  h.button->Value = 350;
  h.button->DrawHint();
  h.button->Value = -5;
  h.button->DrawHint();
  h.button->Value = 100;  // a plain hint only with ShowHint set and a text
  h.button->DrawHint();
  // The button's corner is at 110, 110 on the screen. Both hints start 2 to the right of it, at
  // 112; code 350 is drawn 16 above the top edge (94) and code -5 is drawn 20 above it (90). Value
  // 100 adds no entry.
  EXPECT_EQ(hints.calls, (std::vector<std::vector<int>>{{350, 112, 94}, {-5, 112, 90}}));
}

TEST(AnimButtonTest, CommandPanelButtonsShowTheNoteOfThePanelsTabUnderTheMouse) {
  HeadlessUi ui;
  std::vector<std::vector<int>> notes;
  // The drawer is process-wide and the lambda set below refers to locals of this test. Being
  // declared after notes, this scope puts the old drawer back before notes is destroyed, so no
  // later test can call into a dead frame.
  struct DrawerScope {
    PanelNoteDrawer saved = Hint_PanelNoteDrawer();
    ~DrawerScope() { Hint_PanelNoteDrawer() = saved; }
  } drawerScope;
  Hint_PanelNoteDrawer() = [&](int kind, int tab, int tag, Twb_Point o) { notes.push_back({kind, tab, tag, o.x, o.y}); };
  Ti_CountryForm panel;
  panel.Left = 100;
  panel.Top = 100;
  panel.SetWidth(200);
  panel.SetHeight(100);
  panel.CurrentTab = 1;
  auto* button = new Ti_AnimButton(&panel);
  button->SetBounds(10, 10, 20, 10);
  button->ClickTag = 7;
  ui.handler.AddForm(&panel);
  panel.SetVisible(true);
  const Twb_Point o = panel.GetClientOrigin();
  ui.Move(o.x + 15, o.y + 15);
  // The range that shows a note is 300 to 389, both ends included. 299 and 390 are its outer
  // neighbours, so four frames give two notes, equal because Value is not passed on.
  for (int value : {299, 300, 389, 390}) {
    button->Value = value;
    ui.Frame();
  }
  EXPECT_EQ(notes, (std::vector<std::vector<int>>{{3, 1, 7, o.x, o.y}, {3, 1, 7, o.x, o.y}}));
  ui.Move(o.x + 150, o.y + 80);  // off the button: no note
  ui.Frame();
  EXPECT_EQ(notes.size(), 2u);
}

// Item records in the process-wide table while the scope lives.
TEST(SlotImageTest, StackingItemsKeepTheirCountInTheStateBytes) {
  HeadlessUi ui;
  ItemTable items;
  items.Add(700).stackMode = 2;
  items.Add(701);
  Ti_Image slot, other;
  // For a stacking item the count takes the place of the two state values: 300 = 1 * 256 + 44, so
  // State1 holds the high byte 1 and State2 the low byte 44, and the 9s passed in are dropped.
  slot.SetItem(700, 9, 9, 3, 300);
  EXPECT_EQ(slot.State1, 1);
  EXPECT_EQ(slot.State2, 44);
  EXPECT_EQ(slot.Caption, "300");
  // No stack mode is set for item 701, so the state values 30 and 40 are kept as given, and the
  // count of 1 gives no caption.
  other.SetItem(701, 30, 40, 5, 1);
  EXPECT_EQ(other.State1, 30);
  EXPECT_EQ(other.Caption, "");
  // A move, not a copy: the target gets item, states and attribute, and the source ends empty with
  // IconCode 0 and PicId -1. That is why the self-move below needs care, as emptying the source
  // would wipe the target too.
  slot.TakeItemFrom(other);
  EXPECT_EQ(slot.ItemId, 701);
  EXPECT_EQ(slot.State2, 40);
  EXPECT_EQ(slot.Attribute, 5);
  EXPECT_EQ(other.IconCode, 0u);
  EXPECT_EQ(other.PicId, -1);
  slot.TakeItemFrom(slot);  // taking from itself keeps the item
  EXPECT_EQ(slot.ItemId, 701);
}

// 3, 30 and 10 out of 40 are 7.5, 75 and 25 percent, and each gives another colour. The exact
// limits between the bands are not fixed by this test.
TEST(SlotImageTest, StateNumbersAreColouredByTheirWear) {
  EXPECT_EQ(Ti_Image::StateColour(3, 40), 0xF800);
  EXPECT_EQ(Ti_Image::StateColour(30, 40), 2016);
  EXPECT_EQ(Ti_Image::StateColour(10, 40), 44384);
}

TEST(SlotImageTest, RightDragReportsTheControlUnderTheMouse) {
  HeadlessUi ui;
  EventLog log;
  TestWindow window{nullptr, "w", 0, 0, 400, 300};
  auto* slot = new Ti_Image(&window);
  auto* target = new TestControl(&window, &log, "t", 200, 100, 50, 50);
  ui.handler.AddForm(&window);
  window.SetVisible(true);
  std::vector<TObject*> drops;
  slot->OnDrop = [&](Twb_Image*, TObject* t) { drops.push_back(t); };
  slot->DoRightButtonDown(0, 0, 0);
  EXPECT_EQ(slot->Dragging, 0);  // not draggable
  slot->Draggable = 1;
  slot->DoRightButtonDown(0, 0, 0);
  EXPECT_EQ(ui.handler.DraggedIcon, slot);
  ui.Move(210, 110);
  ui.Frame();
  // The release passes 0, 0, where the target is not. It is found through the mouse position 210,
  // 110, which lies in the target's area from 200, 100 to 249, 149.
  slot->DoRightButtonUp(0, 0, 0);
  EXPECT_EQ(drops, std::vector<TObject*>{target});
  EXPECT_EQ(ui.handler.DraggedIcon, nullptr);
}

TEST(StaticTextTest, HitRectangleGrowsByLinesOfCaption) {
  HeadlessUi ui;
  Ti_StaticText text;
  text.SetBounds(0, 0, 100, 20);
  text.SetCaption(std::string(20, 'a'));
  // At width 100 twenty characters need two lines of 16, so the height is 32, while the twelve
  // below fit in one. The height of 20 given to SetBounds plays no part.
  EXPECT_EQ(text.HitRect(), (Twb_Rect{0, 0, 100, 32}));
  text.SetCaption(std::string(12, 'a'));
  EXPECT_EQ(text.HitRect(), (Twb_Rect{0, 0, 100, 16}));
  text.SetWidth(7);  // narrower than a character: no hit rectangle instead of a division by zero
  EXPECT_EQ(text.HitRect(), (Twb_Rect{0, 0, 0, 0}));
}

TEST(StaticTextTest, EventsCarryTheClickTagAndHoverFiresOnceAfterARest) {
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 0, 0, 400, 300};
  auto* text = new Ti_StaticText(&window);
  ui.handler.AddForm(&window);
  window.SetVisible(true);
  std::vector<std::string> events;
  text->Setup("row", 12, true, 0xFFFF, [&](int t) { events.push_back("click" + std::to_string(t)); },
              [&](int t) { events.push_back("dbl" + std::to_string(t)); }, 0);
  text->OnHover = [&](int t) { events.push_back("hover" + std::to_string(t)); };
  text->OnRightDown = [&](int t) { events.push_back("right" + std::to_string(t)); };
  text->SetBounds(10, 10, 100, 20);
  ui.Move(20, 15);
  ui.Frame();
  ui.Frame();  // the hover step enters the label
  EXPECT_EQ(text->BackColor, 1344);
  // The pointer rests on the label for many frames here, yet the list below holds a single hover
  // event, ahead of the click.
  RunFrames(ui, 200);
  text->DoLeftButtonDown(0, 0, 0);
  text->DoDblClick();
  text->DoRightButtonDown(0, 0, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"hover12", "click12", "dbl12", "right12"}));
  ui.Move(300, 200);
  ui.Frame();
  EXPECT_EQ(text->BackColor, 0);
}

TEST(CheckboxTest, ClicksOnBoxOrLabelToggleAndEveryClickReportsTheTag) {
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 100, 50, 300, 200};
  auto* box = new Ti_Checkbox(&window);
  box->SetBounds(10, 10, 120, 30);
  box->SetTag(9);
  EXPECT_EQ(box->Box->Left, 110);
  // Child positions are screen positions: window top 50, plus 10, plus half the height of 30,
  // minus 8 to centre the box, gives 67. The label starts 20 right of the box and is 20 narrower
  // than the whole control, 120 - 20 = 100.
  EXPECT_EQ(box->Box->Top, 50 + 10 + 15 - 8);
  EXPECT_EQ(box->Label->Left, 130);
  EXPECT_EQ(box->Label->Width, 100);
  std::vector<int> clicks;
  box->OnClick = [&](int tag) { clicks.push_back(tag); };
  box->DoLeftButtonDown(0, 140, 70);  // on the label
  EXPECT_TRUE(box->IsChecked());
  box->DoLeftButtonDown(0, 112, 70);  // on the box
  EXPECT_FALSE(box->IsChecked());
  // Within the control, which spans 60 to 89 down, but below the small box and left of the label
  // at 130, so the state does not change.
  box->DoLeftButtonDown(0, 112, 85);  // elsewhere in the check box
  EXPECT_FALSE(box->IsChecked());
  box->ReadOnly = 1;
  box->DoLeftButtonDown(0, 140, 70);
  EXPECT_FALSE(box->IsChecked());
  // Four presses were made above and three of them are reported.
  EXPECT_EQ(clicks, (std::vector<int>{9, 9, 9}));
  EXPECT_EQ(box->GetCaption(), "Box1");
}

}  // namespace
}  // namespace qel::test
