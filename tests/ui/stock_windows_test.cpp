// The stock windows: the notice box with its timing, the small input window, the pop-up list,
// the movable window's hint, and the month and day pickers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "support/headless_ui.h"
#include "support/run_frames.h"
#include "ui/info_and_input_form.h"
#include "ui/list_form.h"
#include "ui/month_pop.h"
#include "ui/short_msg_form.h"
#include "world/role.h"

namespace qel::test {
namespace {

TEST(ShortMsgFormTest, LineLengthNeverSplitsACharacter) {
  struct Case {
    std::string text;
    int n;
    int expected;
  };
  const std::string zh = "\xa4\xa4";
  const std::vector<Case> cases = {
      {"abc", 5, 3},
      {std::string(50, 'a'), 40, 40},
      {std::string(39, 'a') + zh + "b", 40, 39},   // the character would end at byte 41
      {std::string(38, 'a') + zh + "b", 40, 40},   // the character ends exactly at byte 40
      {"abc", 0, 0},
      {"abc", -3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortMsg_LineLength(c.text, c.n), c.expected) << c.text.size() << " " << c.n;
}

TEST(ShortMsgFormTest, LayoutOfLinesSizeAndPosition) {
  HeadlessUi ui;
  TShortMsgForm box;
  box.SetText(std::string(40, 'a') + std::string(10, 'b'), true);
  ASSERT_EQ(box.Lines.size(), 2u);
  EXPECT_EQ(box.Lines[0], std::string(40, 'a'));
  EXPECT_EQ(box.Lines[1], "    " + std::string(10, 'b'));
  EXPECT_EQ(box.Width, 360);
  EXPECT_EQ(box.Height, 80);
  EXPECT_EQ(box.Left, 220);
  EXPECT_EQ(box.Top, 110);

  // Each line is cut at byte 40 whatever falls there, a word or a space; a double-byte character
  // that would end at byte 41 goes whole to the next line.
  box.SetText(std::string(36, 'a') + " word here", false);
  EXPECT_EQ(box.Lines, (std::vector<std::string>{std::string(36, 'a') + " wor", "d here"}));
  box.SetText(std::string(39, 'a') + "\xa4\xa4" + "b", false);
  EXPECT_EQ(box.Lines, (std::vector<std::string>{std::string(39, 'a'), "\xa4\xa4" "b"}));
  EXPECT_EQ(box.Width, 352);

  box.SetText("a\rb", true);
  EXPECT_EQ(box.Lines, (std::vector<std::string>{"a", "b"}));
  box.SetText(std::string(40, 'x') + "y\rz", false);  // a CR at byte 42 splits first at 40
  EXPECT_EQ(box.Lines, (std::vector<std::string>{std::string(40, 'x'), "y", "z"}));
  box.SetText("", false);  // an empty text leaves everything
  EXPECT_EQ(box.Lines.size(), 3u);

  box.SetPosition(600, 30, true);
  box.SetText("pinned", false);
  EXPECT_EQ(box.Left, 600);
  EXPECT_EQ(box.Top, 30);
}

// A war's answer in the second box while the first still asks the player to wait: the later
// notice stands below the earlier one, and a notice alone opens at the centre again.
TEST(ShortMsgFormTest, TheTwoBoxesNeverCoverEachOther) {
  HeadlessUi ui;
  TShortMsgForm first, second;
  ui.handler.AddForm(&first);
  ui.handler.AddForm(&second);
  g_ShortMsgForm = &first;
  g_ShortMsgForm2 = &second;
  const auto apart = [](const TShortMsgForm& a, const TShortMsgForm& b) {
    return a.Left >= b.Left + b.Width || b.Left >= a.Left + a.Width || a.Top >= b.Top + b.Height ||
           b.Top >= a.Top + a.Height;
  };
  first.ShowMessage("\xBD\xD0\xB5\xA5\xAD\xD4\xA6\xF8\xAA" "A\xBE\xB9\xB1\xC6\xA4J\xB3\xF5\xA6\xB8", 5000, false);
  second.ShowMessage("\xAB\xC5\xBE\xD4\xA6\xA8\xA5\x5C", 2000, false);
  RunFrames(ui, 10);
  EXPECT_TRUE(first.Visible && second.Visible);
  EXPECT_TRUE(apart(first, second));
  EXPECT_EQ(first.Top, 120);                 // the earlier one keeps the centre
  EXPECT_GT(second.Top, first.Top);          // the later one below it

  second.ShowMessage(std::string(40, 'x') + std::string(40, 'y') + std::string(40, 'z') + std::string(40, 'w') +
                         std::string(40, 'v') + std::string(40, 'u') + std::string(40, 'u') + std::string(40, 't') +
                         std::string(40, 's') + std::string(40, 'r') + std::string(40, 'q') + std::string(40, 'p') +
                         std::string(40, 'o') + std::string(40, 'n') + std::string(40, 'm') + std::string(40, 'l') +
                         std::string(40, 'k') + std::string(40, 'j') + std::string(40, 'i') + std::string(40, 'h') +
                         std::string(40, 'g') + std::string(40, 'f'),
                     0, false);  // too tall to stand below: above, at the screen's top at worst
  EXPECT_LE(second.Top + second.Height, 600);
  EXPECT_GE(second.Top, 0);

  first.Close();
  second.ShowMessage("\xAB\xC5\xBE\xD4\xA6\xA8\xA5\x5C", 2000, false);
  EXPECT_EQ(second.Top, 120);                // alone: the centre of the upper screen
  second.SetPosition(600, 30, true);
  first.ShowMessage("a", 1000, false);       // a pinned box elsewhere moves nobody
  EXPECT_EQ(first.Top, 120);
  g_ShortMsgForm = nullptr;
  g_ShortMsgForm2 = nullptr;
}

TEST(ShortMsgFormTest, TimedNoticeCountsDownAndClosesOnce) {
  HeadlessUi ui;
  TShortMsgForm box;
  ui.handler.AddForm(&box);
  int closes = 0;
  box.ShowMessageEx("done", 3000, false, [&] { ++closes; });
  EXPECT_TRUE(box.Visible);
  // Height 60: four frames of growth, the stamp taken at the last one.
  for (int i = 0; i < 4; ++i) {
    ui.Tick(20);
    ui.Frame();
  }
  EXPECT_EQ(box.GrowthStep, 4);
  std::vector<int> shown;
  for (int t = 0; t < 3000 && box.Visible; t += 20) {
    ui.Tick(20);
    ui.Frame();
    if (box.Visible && (shown.empty() || shown.back() != box.RemainingSeconds)) shown.push_back(box.RemainingSeconds);
  }
  EXPECT_EQ(shown, (std::vector<int>{3, 2, 1}));
  EXPECT_FALSE(box.Visible);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(box.Left, 400);
  EXPECT_EQ(box.Top, 250);
  RunFrames(ui, 100);
  EXPECT_EQ(closes, 1);
}

TEST(ShortMsgFormTest, ClickClosesUnlessTheCallerSaysOtherwise) {
  HeadlessUi ui;
  TShortMsgForm box;
  ui.handler.AddForm(&box);
  box.ShowMessage("untimed", 0, false);
  RunFrames(ui, 5000);
  EXPECT_TRUE(box.Visible);
  box.DoLeftButtonDown(0, 0, 0);
  EXPECT_FALSE(box.Visible);

  box.ClickCloses = 0;
  box.OnClick = nullptr;
  box.ShowMessage("stays", 0, false);
  box.DoLeftButtonDown(0, 0, 0);
  EXPECT_TRUE(box.Visible);
  box.Close();
  EXPECT_EQ(box.ClickCloses, 1);
}

TEST(ShortMsgFormTest, DeadCharacterSeesOnlyTheLongNotice) {
  HeadlessUi ui;
  Tcs_Role role;
  role.State = Tcs_Role::kStateDead;
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  TShortMsgForm box;
  ui.handler.AddForm(&box);
  box.ShowMessage("ignored", 5000, false);
  EXPECT_FALSE(box.Visible);
  box.ShowMessage("shown", 300000, false);
  EXPECT_TRUE(box.Visible);
}

TEST(ShortMsgFormTest, OpeningHoldsTheTopAtTen) {
  HeadlessUi ui;
  TShortMsgForm box;
  ui.handler.AddForm(&box);
  box.ShowMessage("a\rb\rc", 0, false);  // 100 high
  box.SetPosition(300, 0, true);
  for (int i = 0; i < 6; ++i) ui.Frame();
  EXPECT_EQ(box.Top, 0);  // the growing box's top is still below 10
  ui.Frame();
  EXPECT_EQ(box.Top, 10);
  ui.Frame();
  EXPECT_EQ(box.Top, 10);
}

TEST(InfoAndInputFormTest, StaysOnScreenAndOkLeavesItOpen) {
  HeadlessUi ui;
  TInfoAndInputForm form;
  ui.handler.AddForm(&form);
  form.Left = 700;
  int oks = 0, cancels = 0;
  form.OnOk = [&] { ++oks; };
  form.OnCancel = [&] { ++cancels; };
  form.ShowModal();
  EXPECT_TRUE(ui.handler.Modal);
  EXPECT_EQ(ui.handler.FocusedControl, form.InputField);
  ui.Frame();
  EXPECT_EQ(form.Left, 580);
  form.BtnOk->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(oks, 1);
  EXPECT_TRUE(ui.handler.Modal);
  ui.Tick();
  EXPECT_TRUE(form.Visible);
  RunFrames(ui, 400);
  form.BtnCancel->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(cancels, 1);
  EXPECT_FALSE(ui.handler.Modal);
  ui.Tick();
  EXPECT_FALSE(form.Visible);

  // Showing the window shows its children again; a field hidden afterwards gets no focus.
  form.InputField->SetVisible(false);
  form.ShowModal();
  EXPECT_TRUE(form.InputField->Visible);
  EXPECT_EQ(ui.handler.FocusedControl, form.InputField);
}

// The window's picture reaches below its own height, to the OK and cancel row: the mouse between
// the two buttons is over the window, not over the window beneath it (whose hint would show).
TEST(InfoAndInputFormTest, ItsPictureBelowItsHeightCoversTheWindowBeneath) {
  HeadlessUi ui;
  ui.UsePictures({{"SmallForm2", 220, 190, std::vector<std::uint16_t>(220 * 190, 0x4208)}});
  Twb_Form beneath;
  beneath.SetWidth(800);
  beneath.SetHeight(600);
  ui.handler.AddForm(&beneath);
  beneath.SetVisible(true);
  TInfoAndInputForm form;
  ui.handler.AddForm(&form);
  form.Left = 100;
  form.Top = 100;
  form.ShowModal();
  for (const auto& [x, y, over] : {std::tuple{100 + 110, 100 + 60, true}, {100 + 110, 100 + 140, true},
                                   {100 + 110, 100 + 185, true}, {100 + 110, 100 + 195, false}}) {
    ui.Move(x, y);
    ui.Frame();
    EXPECT_EQ(ui.handler.UnderMouse == &form, over) << x << "," << y;
  }
}

TEST(ListFormTest, AClickPicksTheLineUnderItOnly) {
  HeadlessUi ui;
  Tcs_ListForm list;
  list.SetBounds(111, 334, 88, 120);
  list.Lines = {"abc", "de", "fghij"};
  list.SetVisible(true);
  std::vector<int> picked;
  list.OnSelect = [&](int i) { picked.push_back(i); };
  list.DoLeftButtonDown(0, 111 + 35, 334 + 12);  // past "abc" (30 pixels wide)
  EXPECT_TRUE(picked.empty());
  EXPECT_TRUE(list.Visible);
  list.DoLeftButtonDown(0, 111 + 29, 334 + 12);
  EXPECT_EQ(picked, std::vector<int>{0});
  EXPECT_FALSE(list.Visible);
  list.SetVisible(true);
  list.DoLeftButtonDown(0, 111 + 5, 334 + 40);  // line 2: rows 40..54
  EXPECT_EQ(picked, (std::vector<int>{0, 2}));
}

TEST(DatePickerTest, PicksOnlyInsideTheClickRectangles) {
  HeadlessUi ui;
  Twb_MonthPop month;
  Twb_DatePop day;
  EXPECT_EQ(month.Value, 1);
  EXPECT_EQ(day.Value, 1);
  // Month 3 covers x 573..588, y 118..132.
  month.DoLeftButtonDown(0, 561 + 12, 78 + 4 + 36);
  EXPECT_EQ(month.Value, 3);
  month.DoLeftButtonDown(0, 561 + 28, 78 + 4 + 18 * 5);  // the strip at x + 28 of month 6
  month.DoLeftButtonDown(0, 561 + 15, 78 + 4 + 15);      // the gap below month 1
  EXPECT_EQ(month.Value, 3);
  // Day 30: column 4, row 5.
  day.DoLeftButtonDown(0, 614 + 15 + 80, 78 + 17 + 100);
  EXPECT_EQ(day.Value, 30);
  day.DoLeftButtonDown(0, 614 + 15, 78 + 17 + 120);  // where day 31 would be
  EXPECT_EQ(day.Value, 30);
}

TEST(DatePickerTest, APressClosesThePickerAndTheValueSurvives) {
  HeadlessUi ui;
  Twb_MonthPop month;
  ui.handler.AddForm(&month);
  Twb_PopForm::PopupAt(&month, 0, 0);
  ui.Tick();
  EXPECT_TRUE(month.Visible);
  EXPECT_EQ(month.Left, 561);
  ui.Move(561 + 14, 78 + 4 + 18 + 3);
  ui.Frame();
  ui.Press(0, 561 + 14, 78 + 4 + 18 + 3);
  ui.Release(0, 561 + 14, 78 + 4 + 18 + 3);
  EXPECT_EQ(month.Value, 2);
  EXPECT_FALSE(month.Visible);
  Twb_PopForm::PopupAt(&month, 0, 0);
  ui.Tick();
  EXPECT_EQ(month.Value, 2);
}

}  // namespace
}  // namespace qel::test
