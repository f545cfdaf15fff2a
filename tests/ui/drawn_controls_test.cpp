// What the controls leave on the back surface: animation frames of a strip picture, the pressed
// frame of a button with its own key colour, the memo's caret, a dragged button's copy and the
// picker's background.
#include <gtest/gtest.h>

#include <vector>

#include "support/fixture_values.h"
#include "support/headless_ui.h"
#include "support/ui_fixtures.h"
#include "ui/add_button.h"
#include "ui/b_animation.h"
#include "ui/b_button.h"
#include "ui/editor.h"
#include "ui/memo.h"
#include "ui/month_pop.h"

namespace qel::test {
namespace {

constexpr std::uint16_t kWhite = 0xFFFF, kGrey = 0x8410;

// Frames side by side, each w x h of one colour.
HeadlessUi::Picture Strip(const char* name, int w, int h, const std::vector<std::uint16_t>& colours) {
  const int n = static_cast<int>(colours.size());
  std::vector<std::uint16_t> px(static_cast<std::size_t>(w * n * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * n; ++x) px[static_cast<std::size_t>(y * w * n + x)] = colours[static_cast<std::size_t>(x / w)];
  return {name, w * n, h, px};
}

struct Drawn {
  Drawn() {
    ui.UsePictures({Strip("strip", 8, 8, {kRed, kGreen, kWhite, kGrey}), Strip("twoframes", 10, 10, {kRed, 0}),
                    {"cb3", 1, 18, Fill(1, 18, kGreen)}, {"MonthDn", 40, 220, Fill(40, 220, kGrey)}});
    ui.handler.AddForm(&window);
  }
  void Show() { window.SetVisible(true); }
  // A tick and a drawn frame on a back surface cleared to the background colour.
  void Step(std::uint16_t background = 0) {
    ui.Tick(20);
    ui.dxDraw.Surface().Fill(background);
    ui.Frame();
  }
  HeadlessUi ui;
  TestWindow window{nullptr, "w", 100, 100, 300, 300};
};

TEST(DrawnControlsTest, StripAnimationShowsOneFrameAfterAnother) {
  Drawn d;
  auto* anim = new TB_Animation(&d.window);
  anim->SetBounds(10, 10, 8, 8);
  anim->Setup(1, 4, 100);
  anim->PicIds[0] = d.ui.PicId("strip");
  d.Show();
  std::vector<std::uint16_t> seen;
  for (int i = 0; i < 25; ++i) {
    d.Step();
    std::uint16_t c = d.ui.Pixel(113, 113);
    if (seen.empty() || seen.back() != c) seen.push_back(c);
  }
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{kRed, kGreen, kWhite, kGrey, kRed}));
}

TEST(DrawnControlsTest, AddButtonShowsItsPressedFrameForItsOwnPeriodWithKeyColourZero) {
  Drawn d;
  auto* button = new Tcs_AddButton(&d.window);
  button->SetBounds(20, 20, 10, 10);
  button->PicId = d.ui.PicId("twoframes");
  button->PressedPeriod = 100;
  d.Show();
  d.Step(kWhite);
  EXPECT_EQ(d.ui.Pixel(125, 125), kRed);
  button->DoLeftButtonDown(0, 0, 0);
  d.Step(kWhite);
  EXPECT_EQ(d.ui.Pixel(125, 125), kWhite);  // frame 1 is all key colour 0: the background shows
  for (int i = 0; i < 5; ++i) {
    d.Step(kWhite);
  }
  EXPECT_EQ(d.ui.Pixel(125, 125), kRed);
}

TEST(DrawnControlsTest, MemoCaretBlinksAtTheTypingPosition) {
  Drawn d;
  auto* memo = new Ti_Memo(&d.window);
  memo->SetBounds(0, 0, 88, 58);
  memo->PicId = d.ui.PicId("cb3");
  d.Show();
  d.ui.handler.SetFocus(memo, false);
  memo->KeyPress('a');
  memo->KeyPress('b');
  // The caret column sits at text left + 2 x 8, one pixel above the text top.
  const int cx = 100 + 4 + 16, cy = 100 + 8 - 1 + 5;
  std::vector<bool> on;
  for (int i = 0; i < 40; ++i) {
    d.Step();
    bool lit = d.ui.Pixel(cx, cy) == kGreen;
    if (on.empty() || on.back() != lit) on.push_back(lit);
  }
  EXPECT_GE(on.size(), 3u);  // it blinks
  memo->ReadOnly = 1;
  for (int i = 0; i < 40; ++i) {
    d.Step();
    EXPECT_NE(d.ui.Pixel(cx, cy), kGreen);
  }
}

// A field whose window sets no caret picture still shows the usual one ("cb3"), blinking at the
// typing position.
TEST(DrawnControlsTest, EditorsShowTheUsualCaretUnlessTheirWindowSetsOne) {
  Drawn d;
  Twb_Editor* editors[] = {new Twb_Editor(&d.window), new Twb_PasswdEditor(&d.window)};
  d.Show();
  for (Twb_Editor* e : editors) {
    e->SetBounds(10, 10, 100, 20);
    d.ui.handler.SetFocus(e, false);
    e->KeyPress('a');
    e->KeyPress('b');
    // Text left 10 + 4, two cells of 8 on; text top 10 + (20 - 15) / 2.
    const int cx = 100 + 14 + 16, cy = 100 + 12 + 1;
    std::vector<bool> on;
    for (int i = 0; i < 40; ++i) {
      d.Step();
      const bool lit = d.ui.Pixel(cx, cy) == kGreen;
      if (on.empty() || on.back() != lit) on.push_back(lit);
    }
    EXPECT_GE(on.size(), 3u) << (e == editors[0] ? "editor" : "password editor");
    e->SetVisible(false);
  }
}

TEST(DrawnControlsTest, DraggedButtonCopyFollowsTheMouseFromItsGrabPoint) {
  Drawn d;
  auto* button = new TB_Button(&d.window);
  button->SetBounds(20, 20, 10, 10);
  button->PicId = d.ui.PicId("twoframes");
  button->Draggable = 1;
  d.Show();
  button->DoLeftButtonDown(0, 100 + 20 + 3, 100 + 20 + 4);  // grabbed 103, 104 from its x, y
  d.ui.Move(250, 260);
  d.ui.Frame();
  EXPECT_EQ(d.ui.Pixel(250 + 100 - 103, 260 + 100 - 104), kRed);
  EXPECT_EQ(d.ui.Pixel(125, 125), kRed);  // the button itself stays in place
}

TEST(DrawnControlsTest, MonthPickerDrawsItsBackgroundWithoutKey) {
  Drawn d;
  Twb_MonthPop month;
  d.ui.handler.AddForm(&month);
  Twb_PopForm::PopupAt(&month, 0, 0);
  d.ui.Tick();
  d.ui.Frame();
  EXPECT_EQ(d.ui.Pixel(561 + 2, 78 + 2), kGrey);
  EXPECT_EQ(d.ui.Pixel(561 + 39, 78 + 219), kGrey);
}

}  // namespace
}  // namespace qel::test
