// A window picture that no archive holds: a placeholder of the control's size is drawn where the
// picture would be, it takes the mouse as a picture would, the name is noted once, and the texts
// drawn are told to the text sink with the box they cover.
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "media/chinese.h"
#include "media/direct_draw_surface.h"
#include "media/missing_pictures.h"
#include "support/fixture_values.h"
#include "support/headless_ui.h"
#include "support/ui_fixtures.h"
#include "ui/button.h"
#include "ui/ui_draw.h"

namespace qel::test {
namespace {

std::vector<std::string> g_placeholders;
void NotePlaceholder(MissingPictureKind, std::string_view name) { g_placeholders.emplace_back(name); }

class MissingPictureTest : public ::testing::Test {
 protected:
  MissingPictureTest() {
    MissingPictures_Forget();
    g_placeholders.clear();
    previous_ = MissingPicture_SetDrawSink(&NotePlaceholder);
    ui.UsePictures({{"blue", 30, 30, Fill(30, 30, 0x001A)}});
    h.AddForm(&back);
    back.SetVisible(true);
  }
  ~MissingPictureTest() override {
    MissingPicture_SetDrawSink(previous_);
    MissingPictures_Forget();
  }
  HeadlessUi ui;
  Twb_MenuHandler& h = ui.handler;
  EventLog log;
  TestWindow back{&log, "back", 0, 0, 200, 200};
  MissingPictureSink previous_ = nullptr;
};

TEST_F(MissingPictureTest, AMissingButtonPictureDrawsAPlaceholderOfTheButtonsSizeAndTakesTheMouse) {
  EXPECT_EQ(Ui_FindPicId("blue"), ui.PicId("blue"));
  const int id = Ui_FindPicId("btn_Gone1");
  EXPECT_LT(id, -1);
  EXPECT_EQ(Ui_FindPicId("BTN_GONE1"), id);  // one placeholder a name, whatever the case
  EXPECT_EQ(Ui_PlaceholderName(id), "btn_Gone1");
  EXPECT_FALSE(Ui_HasPicture("btn_Gone1"));
  EXPECT_TRUE(Ui_HasPicture("blue"));
  EXPECT_EQ(MissingPictures(), std::vector<std::string>{"window:btn_Gone1"});

  auto* b = new Twb_Button(&back);
  b->SetBounds(40, 30, 50, 20);
  b->PicId = id;
  back.SetVisible(true);
  ui.Move(60, 40);
  ui.Frame();
  EXPECT_EQ(h.UnderMouse, b);
  // The placeholder covers the button: its frame and checker, in colours no text hides.
  std::vector<std::uint16_t> seen;
  for (int y = 30; y < 50; ++y)
    for (int x = 40; x < 90; ++x) {
      EXPECT_EQ(ui.Pixel(x, y), MissingPicture_PixelAt(x - 40, y - 30, 50, 20)) << x << "," << y;
      if (HasFailure()) return;
    }
  EXPECT_EQ(ui.Pixel(39, 35), ui.Pixel(95, 35));  // nothing beside it
  EXPECT_NE(MissingPicture_PixelAt(10, 5, 50, 20), MissingPicture_PixelAt(14, 5, 50, 20));
  ASSERT_FALSE(g_placeholders.empty());
  EXPECT_EQ(g_placeholders.front(), "btn_Gone1");
  // Noted once a run however often it is drawn.
  ui.Frame();
  EXPECT_EQ(MissingPictures().size(), 1u);
}

TEST_F(MissingPictureTest, APlaceholderAwayFromTheControlsCornerIsDrawnAtItsDefaultSize) {
  const int id = Ui_FindPicId("icon_gone");
  Ui_DrawPic(id, 100, 100, true, 31);
  EXPECT_EQ(ui.Pixel(100, 100), MissingPicture_PixelAt(0, 0, 32, 32));
  EXPECT_EQ(ui.Pixel(131, 131), MissingPicture_PixelAt(31, 31, 32, 32));
  EXPECT_TRUE(Ui_IsOpaqueAt(id, 31, 31, 31));
  EXPECT_FALSE(Ui_IsOpaqueAt(id, 32, 0, 31));
  // A part of it asked for is drawn at the part's size.
  Ui_DrawPicRect(id, 10, 150, Twb_Rect{0, 0, 12, 9}, true, 31);
  EXPECT_EQ(ui.Pixel(21, 158), MissingPicture_PixelAt(11, 8, 12, 9));
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// A placeholder of one size is made once and copied: drawn again, elsewhere and cut by every edge
// of the surface, each pixel is still the placeholder's own at that point.
TEST(MissingPictureDraw, AKeptPlaceholderIsCutAtEveryEdgeOfTheSurface) {
  TDirectDrawSurface surface;
  surface.SetSize(60, 40);
  struct Place { int x, y, w, h; };
  for (const Place p : {Place{5, 5, 30, 20}, Place{-7, -3, 30, 20}, Place{45, 30, 30, 20}, Place{-2, 4, 3, 3}}) {
    surface.Fill(0x1234);
    MissingPicture_Draw(surface, p.x, p.y, p.w, p.h);
    const int w = std::max(p.w, 8), h = std::max(p.h, 8);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) {
        const bool inside = x >= p.x && x < p.x + w && y >= p.y && y < p.y + h;
        const std::uint16_t want = inside ? MissingPicture_PixelAt(x - p.x, y - p.y, w, h) : 0x1234;
        ASSERT_EQ(surface.PixelAt(x, y), want) << p.x << "," << p.y << " at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// A name is reported once a run whatever its case, once for each kind, and again after the list
// is forgotten (a gallery page starts from an empty list).
TEST(MissingPictureReport, OnceANameAndKindUntilForgotten) {
  MissingPictures_Forget();
  struct Ask {
    MissingPictureKind kind;
    const char* name;
    bool reported;
  };
  for (const Ask& ask : {Ask{MissingPictureKind::kWindow, "btn_Gone", true}, Ask{MissingPictureKind::kWindow, "btn_Gone", false},
                         Ask{MissingPictureKind::kWindow, "BTN_GONE", false}, Ask{MissingPictureKind::kFace, "btn_Gone", true},
                         Ask{MissingPictureKind::kFace, "btn_gone", false}})
    EXPECT_EQ(MissingPicture_Report(ask.kind, ask.name), ask.reported) << ask.name;
  EXPECT_EQ(MissingPictures(), (std::vector<std::string>{"face:btn_Gone", "window:btn_Gone"}));
  MissingPictures_Forget();
  EXPECT_TRUE(MissingPictures().empty());
  EXPECT_TRUE(MissingPicture_Report(MissingPictureKind::kWindow, "BTN_GONE"));
  EXPECT_FALSE(MissingPicture_Report(MissingPictureKind::kWindow, "btn_Gone"));
  EXPECT_EQ(MissingPictures(), std::vector<std::string>{"window:BTN_GONE"});
  MissingPictures_Forget();
}

}  // namespace
}  // namespace qel::test
