// The page checks of the window gallery, each shown failing on a window made to fail it.
#include <gtest/gtest.h>

#include <algorithm>

#include "gallery_checks.h"
#include "media/glyph_pixels.h"

namespace qel::gallery {
namespace {

// A 120 x 40 screen in black with a window at (10, 5)-(110, 35) that drew its frame picture (grey)
// and one white small text on it.
WindowDrawing GoodWindow() {
  WindowDrawing d;
  d.frame = d.area = TRect{10, 5, 110, 35};
  d.ownPicture = 7;
  d.before = Screen{120, 40, std::vector<std::uint16_t>(120 * 40, 0)};
  d.after = d.before;
  for (int y = 5; y < 35; ++y)
    for (int x = 10; x < 110; ++x) d.after.pixels[static_cast<std::size_t>(y * 120 + x)] = 0x8410;
  d.pictures.push_back({7, d.frame});
  TextSeen t;
  t.box = TRect{14, 10, 46, 26};
  t.text = "OK \xA4\x40";
  t.textColour = 0xFFFF;
  t.under = 0x8410;
  t.underKnown = true;
  t.widestLine = 4;
  d.texts.push_back(t);
  return d;
}

TEST(GalleryChecks, AGoodWindowHasNoProblem) { EXPECT_TRUE(WindowProblems(GoodWindow()).empty()); }

TEST(GalleryChecks, AWindowShownWithAnotherOverItFails) {
  WindowDrawing d = GoodWindow();
  d.others.push_back({"TOtherForm", TRect{100, 30, 150, 60}});
  d.others.push_back({"TFarForm", TRect{111, 0, 120, 40}});  // beside it: no problem
  EXPECT_EQ(WindowProblems(d), std::vector<std::string>{"overlapped-by:TOtherForm"});
}

TEST(GalleryChecks, AWindowWithOnlyItsFrameIsEmpty) {
  WindowDrawing d = GoodWindow();
  d.texts.clear();
  EXPECT_EQ(WindowProblems(d), std::vector<std::string>{"empty"});
  // A picture of its own inside its frame (a button, an icon) is content; so are pixels it drew
  // with no picture of the window's services.
  WindowDrawing button = d;
  button.pictures.push_back({9, TRect{20, 20, 30, 30}});
  EXPECT_TRUE(WindowProblems(button).empty());
  WindowDrawing composed = d;
  composed.pictures.clear();
  EXPECT_TRUE(WindowProblems(composed).empty());
  // Buttons with their captions and a title are no content of the window's own.
  WindowDrawing buttons = GoodWindow();
  buttons.controls.push_back({"Twb_Button", TRect{12, 8, 50, 28}, true});
  buttons.pictures.push_back({9, TRect{12, 8, 50, 28}});
  TextSeen title = buttons.texts[0];
  title.text = "TITLE";
  title.box = TRect{60, 5, 100, 21};
  buttons.texts.push_back(title);
  buttons.titleBar = TRect{10, 5, 110, 22};
  EXPECT_EQ(WindowProblems(buttons), std::vector<std::string>{"empty"});
}

TEST(GalleryChecks, AWindowThatDrawsNoBackFails) {
  // Only its button changed the screen: the rest of its frame shows the world.
  WindowDrawing d = GoodWindow();
  d.after = d.before;
  d.pictures = {{9, TRect{12, 8, 50, 28}}};
  d.controls.push_back({"Twb_Button", TRect{12, 8, 50, 28}, true});
  for (int y = 8; y < 28; ++y)
    for (int x = 12; x < 50; ++x) d.after.pixels[static_cast<std::size_t>(y * 120 + x)] = 0x8410;
  d.texts[0].box = TRect{14, 10, 46, 26};
  const std::vector<std::string> problems = WindowProblems(d);
  EXPECT_NE(std::find(problems.begin(), problems.end(), "no-back"), problems.end());
}

TEST(GalleryChecks, TextOverAFeatureOfItsBackFails) {
  WindowDrawing d = GoodWindow();
  d.texts[0].underShare = 0.6;  // a panel's edge takes two fifths of its box
  EXPECT_EQ(WindowProblems(d), std::vector<std::string>{"mixed-back:4F4B"});
  d.texts[0].underShare = 0.9;
  EXPECT_TRUE(WindowProblems(d).empty());
  // A count written over an item's icon labels the icon.
  d.texts[0].underShare = 0.6;
  d.pictures.push_back({12, TRect{14, 10, 46, 40}});
  EXPECT_TRUE(WindowProblems(d).empty());
}

TEST(GalleryChecks, TextThatALaterDrawingCoversFails) {
  // The text's glyphs as drawn, then half of them under a box drawn after it.
  WindowDrawing d = GoodWindow();
  TextSeen& t = d.texts[0];
  t.drawn = Screen{32, 16, std::vector<std::uint16_t>(32 * 16, 0x8410)};
  for (int x = 0; x < 32; x += 2) {
    t.drawn.pixels[static_cast<std::size_t>(8 * 32 + x)] = 0xFFFF;
    d.after.pixels[static_cast<std::size_t>(18 * 120 + 14 + x)] = 0xFFFF;
  }
  EXPECT_TRUE(WindowProblems(d).empty());
  for (int x = 16; x < 32; x += 2) d.after.pixels[static_cast<std::size_t>(18 * 120 + 14 + x)] = 0x0000;
  EXPECT_EQ(WindowProblems(d), std::vector<std::string>{"text-covered:4F4B"});
  // The same text written once more in its box, in another colour, recolours it: nothing covers it.
  TextSeen again = d.texts[0];
  again.textColour = 0x0000;
  again.drawn = Screen{};
  again.underKnown = false;
  d.texts.push_back(again);
  EXPECT_TRUE(WindowProblems(d).empty());
}

TEST(GalleryChecks, ControlsDrawnOverEachOtherFail) {
  WindowDrawing d = GoodWindow();
  d.controls = {{"TOk", TRect{50, 20, 80, 32}, true}, {"TNo", TRect{76, 22, 106, 34}, true}};
  EXPECT_EQ(WindowProblems(d), std::vector<std::string>{"controls-overlap:TOk/TNo"});
  d.controls[1].rect = TRect{79, 22, 109, 34};  // touching by a pixel: side by side
  EXPECT_TRUE(WindowProblems(d).empty());
  d.controls[1].rect = TRect{60, 22, 70, 30};  // inside the other: a part of it
  EXPECT_TRUE(WindowProblems(d).empty());
  d.controls[1] = {"TMemo", TRect{76, 22, 106, 34}, false, true};  // a close box on a text box's corner
  EXPECT_TRUE(WindowProblems(d).empty());
}

TEST(GalleryChecks, PagesShownTwiceOrNamedTwiceFail) {
  const std::vector<PageSeen> pages = {
      {"game.A", 1, 11}, {"game.B", 1, 12}, {"game.C", 2, 11}, {"game.D", 3, 13}, {"game.D", 4, 14}, {"minigame.1", 5, 0},
  };
  const std::vector<std::vector<std::string>> expected = {
      {}, {"identical-to:game.A"}, {"same-window-as:game.A"}, {}, {"name-twice"}, {},
  };
  EXPECT_EQ(PageListProblems(pages), expected);
}

TEST(GalleryChecks, DrawingOutsideTheWindowFails) {
  WindowDrawing d = GoodWindow();
  d.texts[0].box = TRect{100, 10, 132, 26};
  d.after.pixels[1 * 120 + 55] = 0xFFFF;
  EXPECT_EQ(WindowProblems(d), (std::vector<std::string>{"text-outside", "drawing-outside:0,4,0,0"}));
  // Within two pixels of the edge a glyph cell's overhang is taken.
  d = GoodWindow();
  d.after.pixels[3 * 120 + 9] = 0xFFFF;
  EXPECT_TRUE(WindowProblems(d).empty());
}

TEST(GalleryChecks, TextTooCloseToTheColourUnderItFails) {
  struct Case {
    std::uint16_t text, under;
    int style;
    std::uint16_t shade;
    bool fails;
    int copy = -1;  // the colour of a copy drawn one pixel off under the text
  } cases[] = {
      {0x0010, 0x0000, 0, 0, true},       // dark blue on black
      {0x0000, 0x4208, 0, 0, true},       // black on a dark bar
      {0xFFFF, 0xFFDF, 0, 0, true},       // white on near white
      {0xFFE0, 0x0000, 0, 0, false},      // yellow on black
      {0x0000, 0xC618, 0, 0, false},      // black on light grey
      {0xFFFF, 0xFFDF, 1, 0x0000, false}, // outlined in black on near white
      {0xFFFF, 0xDE75, 1, 0x8410, false}, // white with its grey ring and dark rim on a pale wall
      {0xFC00, 0xFFBD, 1, 0xAAA0, true},  // orange on pale paper: a ring that cannot be told from
                                          // the strokes only thickens them
      {0xFC00, 0x5AEB, 1, 0xAAA0, true},  // the same on a mid grey
      {0x0015, 0xFFBD, 1, 0x0015, false}, // dark blue in a ring of its own colour, on pale paper
      {0x7D3B, 0xEF18, 2, 0, true},       // grey-blue on pale paper: a one-pixel shadow carries nothing
      {0x7D3B, 0x0000, 2, 0, false},      // the same on black
      {0xA800, 0x8B89, 0, 0, true, 0xFFFA},   // dark red embossed on a light copy, on mid brown
      {0xFFFA, 0xFC00, 0, 0, true, 0x0841},   // pale yellow over a dark copy, on orange
  };
  for (const Case& c : cases) {
    WindowDrawing d = GoodWindow();
    d.texts[0].textColour = c.text;
    d.texts[0].under = c.under;
    d.texts[0].style = c.style;
    d.texts[0].shadeColour = c.shade;
    d.texts[0].copyShadow = c.copy >= 0;
    d.texts[0].copyShadowColour = static_cast<std::uint16_t>(std::max(c.copy, 0));
    EXPECT_EQ(!WindowProblems(d).empty(), c.fails) << std::hex << c.text << " on " << c.under;
  }
  EXPECT_NEAR(ContrastRatio(0xFFFF, 0x0000), 21.0, 0.01);
  // The colour under a text is what most of its box shows besides the text's colours.
  Screen s{4, 2, {0xFFFF, 0x1234, 0x1234, 0x0001, 0xFFFF, 0x1234, 0x0001, 0x0001}};
  std::uint16_t under = 0;
  ASSERT_TRUE(ColourUnder(s, TRect{0, 0, 4, 2}, {0xFFFF, 0x0001}, under));
  EXPECT_EQ(under, 0x1234);
  EXPECT_FALSE(ColourUnder(s, TRect{0, 0, 1, 1}, {0xFFFF}, under));
}

// A window whose text is one full-width glyph of seven strokes one pixel wide, a pixel apart (13 x
// 13 at (30, 10)), drawn by the renderer's own rule in a style on a pale page (0xEF18).
WindowDrawing GlyphWindow(int style, std::uint16_t text, std::uint16_t shade) {
  WindowDrawing d = GoodWindow();
  constexpr std::uint16_t kPage = 0xEF18;
  std::fill(d.after.pixels.begin(), d.after.pixels.end(), kPage);
  std::uint32_t rows[15] = {};
  for (int r = 0; r < 13; r += 2) rows[r] = 0x1FFF << 3;
  std::vector<std::uint16_t> cell(18 * 17);
  Glyph_RenderCell(cell.data(), 18, 17, rows, 16, 15, style, text, 0, shade, 0x1082);
  TextSeen& t = d.texts[0];
  t = TextSeen{};
  t.box = TRect{30, 10, 46, 26};
  t.text = "\xA4\x40";
  t.style = style;
  t.textColour = text;
  t.shadeColour = shade;
  t.under = kPage;
  t.underKnown = true;
  t.glyphs = {{TRect{30, 10, 48, 25}, true}};
  t.drawn = Screen{18, 16, std::vector<std::uint16_t>(18 * 16, kPage)};
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 18; ++x)
      if (const std::uint16_t c = cell[static_cast<std::size_t>(y * 18 + x)]; c != 0) {  // keyed
        t.drawn.pixels[static_cast<std::size_t>(y * 18 + x)] = c;
        d.after.pixels[static_cast<std::size_t>((10 + y) * 120 + 30 + x)] = c;
      }
  return d;
}

TEST(GalleryChecks, TextWhoseStrokesFillTheirBoxFails) {
  struct Case {
    int style;
    std::uint16_t text, shade;
    bool fails;
  } cases[] = {
      {0, 0x0015, 0, false},       // plain: the gaps between the strokes show
      {1, 0xFFFF, 0x8410, false},  // outlined in a grey ring that stands apart from the strokes
      {1, 0x0015, 0x0015, true},   // outlined in its own colour: every gap closes
      {1, 0xF800, 0xA800, true},   // a dark red ring that cannot be told from red strokes (1.9 : 1)
      {2, 0x0841, 0, true},        // dark strokes over a shadow as dark
  };
  for (const Case& c : cases) {
    const std::vector<std::string> problems = WindowProblems(GlyphWindow(c.style, c.text, c.shade));
    const bool dense = std::find(problems.begin(), problems.end(), "dense-ink:A440") != problems.end();
    EXPECT_EQ(dense, c.fails) << c.style << " " << std::hex << c.text;
  }
}

TEST(GalleryChecks, ALineThroughTheTextFails) {
  struct Case {
    int x0, x1;  // columns of a line from the window's top to its bottom
    int y;       // or a row across the window (-1: none)
    bool fails;
  } cases[] = {
      {36, 37, -1, true},   // a column's edge through the glyph
      {36, 38, -1, true},   // two pixels wide
      {34, 38, -1, false},  // a band four pixels wide: a feature of the back, not a line
      {50, 51, -1, false},  // beside the text
      {0, 0, 17, true},     // a frame's rim across the glyph rows
      {0, 0, 10, false},    // along the glyph's top row: on its rim, not through it
  };
  for (const Case& c : cases) {
    WindowDrawing d = GlyphWindow(0, 0x0015, 0);
    for (int y = 5; y < 35; ++y)
      for (int x = 10; x < 110; ++x)
        if ((x >= c.x0 && x < c.x1) || y == c.y) d.after.pixels[static_cast<std::size_t>(y * 120 + x)] = 0xFFFF;
    const std::vector<std::string> problems = WindowProblems(d);
    EXPECT_EQ(std::find(problems.begin(), problems.end(), "line-through:A440") != problems.end(), c.fails)
        << c.x0 << "-" << c.x1 << " " << c.y;
  }
}

TEST(GalleryChecks, AFieldOpenAtOneEndFails) {
  // A field 50 x 18 at (50, 12) with a brown rim on its four sides, dark inside; then without its
  // right or left end.
  for (const char side : {'-', 'r', 'l'}) {
    WindowDrawing d = GoodWindow();
    d.controls.push_back({"Twb_Editor", TRect{50, 12, 100, 30}, false, false, true});
    for (int y = 12; y < 30; ++y)
      for (int x = 50; x < 100; ++x) {
        const bool rim = y == 12 || y == 29 || (x == 50 && side != 'l') || (x == 99 && side != 'r');
        d.after.pixels[static_cast<std::size_t>(y * 120 + x)] = rim ? 0x8200 : 0x0000;
      }
    EXPECT_EQ(WindowProblems(d), side == '-' ? std::vector<std::string>{} : std::vector<std::string>{"open-box:Twb_Editor"})
        << side;
  }
}

TEST(GalleryChecks, ACharacterTheFontCannotDrawFails) {
  WindowDrawing d = GoodWindow();
  d.texts[0].text = "A\xA4\x40\x81\x40\xA4";  // a lead byte with no character, a lone lead at the end
  d.texts[0].blankGlyphs = {0x1234};
  EXPECT_EQ(WindowProblems(d), (std::vector<std::string>{"bad-glyph:8140", "bad-glyph:A4", "blank-glyph:1234"}));
  EXPECT_TRUE(BadPairs("plain \xA4\x40\xB0\xEA").empty());
}

TEST(GalleryChecks, TextWrappedAtTwoCharactersInAWiderWindowFails) {
  WindowDrawing d = GoodWindow();
  d.texts[0].text = "\xA4\x40\xA4\x41\xA4\x42";
  d.texts[0].lines = 3;
  d.texts[0].widestLine = 1;
  EXPECT_EQ(WindowProblems(d), std::vector<std::string>{"narrow-wrap:A440"});
  // Where the window leaves no room for more on a line the wrap is the window's width.
  d.texts[0].box.Left = 110 - 3 * 16 + 1;
  EXPECT_TRUE(WindowProblems(d).empty());
  // What counts is the box the text was laid out in: one a column wide (a tab's upright caption)
  // is its layout; any other box that breaks it after one or two characters is a narrow wrap.
  struct Case {
    int size, style, wrapWidth, widestLine;
    bool fails;
  } cases[] = {
      {0, 0, 16, 1, false},  // small, upright in a 16-pixel box
      {0, 0, 20, 1, false},  // and in a 20-pixel tab
      {1, 0, 20, 1, false},  // medium, a 20-pixel column
      {0, 1, 18, 1, false},  // outlined small: its characters are 18 pixels apart
      {0, 0, 40, 2, true},   // a 40-pixel box: two characters a line, not a column
      {0, 0, 0, 1, true},    // no box at all: a character a line by accident
      {0, 0, 12, 1, true},   // narrower than one character
      {1, 0, 16, 1, true},   // medium characters do not fit a 16-pixel column
      {0, 1, 16, 1, true},   // nor do outlined small ones
  };
  for (const Case& c : cases) {
    WindowDrawing w = GoodWindow();
    w.texts[0].text = "\xA4\x40\xA4\x41\xA4\x42";
    w.texts[0].size = c.size;
    w.texts[0].style = c.style;
    w.texts[0].wrapWidth = c.wrapWidth;
    w.texts[0].lines = 3;
    w.texts[0].widestLine = c.widestLine;
    EXPECT_EQ(WindowProblems(w), c.fails ? std::vector<std::string>{"narrow-wrap:A440"} : std::vector<std::string>{})
        << c.size << " " << c.style << " " << c.wrapWidth;
  }
}

TEST(GalleryChecks, WindowClassesAreFoundThroughEveryBase) {
  const std::vector<std::string> sources = {
      "class TAForm : public Twb_Form {\n};\nclass TBForm final : public TAForm, public THook {};\n",
      "struct TCForm : private qel::TBForm { int x; };\nclass TLabel : public Twb_GrBasic {};\nclass TDeclared;\n",
      // A head over two lines; a base named without its access; a head cut by a call is none.
      "class TDForm\n    : public TCForm {};\nstruct TEForm : TAForm {};\nclass TFForm : public Make(TAForm) {};\n",
  };
  EXPECT_EQ(DerivedClasses(sources, {"Twb_Form"}),
            (std::set<std::string>{"Twb_Form", "TAForm", "TBForm", "TCForm", "TDForm"}));
}

}  // namespace
}  // namespace qel::gallery
