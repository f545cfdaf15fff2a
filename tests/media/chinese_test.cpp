#include "media/chinese.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "common/errors.h"
#include "common/settings.h"
#include "platform/locale.h"
#include "support/font_writer.h"
#include "support/headless.h"

namespace qel {
namespace {

using test::FontWriter;

constexpr std::uint16_t kWhite = 0xFFFF;
constexpr std::uint16_t kBlue = 0x001F;
const std::string kBig5Char = "\xA4\xA4";  // 中, glyph 66

// 'A' is one pixel at its top-left corner; 'B' fills its whole 8 x 15 box; the large 'A' fills its
// left 12 columns; glyph 66 (中) has its top-left and bottom-right pixels set.
Twb_FontData MakeFonts() {
  FontWriter small(FontWriter::kSmall), large(FontWriter::kLarge);
  small.Half('A', {"#"});
  small.Half('B', test::GlyphRows(15, "########"));
  small.Half('?', {"#"});
  small.Half(0x07, {"", "", "", "", "", "", "", "", "", "", "", "", "", "", ".......#"});
  small.Full(66, {"#", "", "", "", "", "", "", "", "", "", "", "", "", "", "...............#"});
  small.Full(kBuiltInGlyph, {"################"});
  large.Half('A', test::GlyphRows(24, "############"));
  large.Full(kBuiltInGlyph, {"#"});
  return Font_FromFiles(small.Build(), large.Build(), false, GetSettings().fontScrambleKey);
}

class ChineseTest : public ::testing::Test {
 protected:
  Twb_FontData fonts = MakeFonts();
  Twb_Chinese chinese{fonts, 0, false};
  Twb_PlainPic pic{64, 64};

  void SetUp() override { std::fill_n(pic.Pixels(), 64 * 64, std::uint16_t{0x1234}); }
  std::uint16_t At(int x, int y) const { return pic.GetPixel(x, y); }
};

TEST(GlyphNumberTest, MapsEveryRangeOfLeadAndTrailBytes) {
  struct Case {
    std::uint8_t lead, trail;
    int number;
  };
  const Case cases[] = {
      {0x41, 0x42, kGlyphSingleByte}, {0x80, 0x40, kGlyphInvalid}, {0xA0, 0xA1, kGlyphInvalid},
      {0xA1, 0x40, 13094},            {0xA3, 0xFE, 13564},         {0xA1, 0x30, kGlyphInvalid},
      {0xA4, 0x40, 0},                {0xA4, 0xA1, 63},            {0xA4, 0x80, kGlyphInvalid},
      {0xC6, 0x7E, 5400},             {0xC6, 0xA0, kGlyphInvalid}, {0xC6, 0xA1, 13502},
      {0xC7, 0x00, 13435},            {0xC8, 0xFF, 13784},         {0xC9, 0x40, 5401},
      {0xE3, 0xED, kBuiltInGlyph},    {0xF9, 0xFE, 13093},         {0xFA, 0x40, 13910},
      {0xFE, 0xFE, 14694},            {0xFF, 0x40, kGlyphInvalid},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Twb_Chinese::GlyphNumber(c.lead, c.trail), c.number) << std::hex << int(c.lead) << " " << int(c.trail);
}

TEST_F(ChineseTest, MeasuresHalfAndFullWidthCharacters) {
  struct Case {
    std::string text;
    int small0, small1, medium0, large1;
  };
  const Case cases[] = {
      {"", 0, 0, 0, 0},
      {"AB", 16, 18, 20, 26},
      {kBig5Char, 16, 18, 20, 26},
      {"A\xA4", 16, 18, 20, 26},     // a lead byte at the end stands alone
      {"\xA1\x30", 16, 18, 20, 26},  // invalid pair: "?" then "0"
      {"\xFA\x40", 16, 18, 20, 26},  // user-defined lead: two half-width glyphs
      {"x" + kBig5Char + "y", 32, 36, 40, 52},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chinese.TextWidthSmall(c.text, 0), c.small0) << c.text;
    EXPECT_EQ(chinese.TextWidthSmall(c.text, 2), c.small0) << c.text;
    EXPECT_EQ(chinese.TextWidthSmall(c.text, 1), c.small1) << c.text;
    EXPECT_EQ(chinese.TextWidthMedium(c.text, 0), c.medium0) << c.text;
    EXPECT_EQ(chinese.TextWidthLarge(c.text, 1), c.large1) << c.text;
  }
}

TEST_F(ChineseTest, WrapsWithoutSplittingCharacters) {
  // Each 'B' is a full 8 x 15 block, so the glyphs' places show in the picture.
  struct Case {
    std::string text;
    int maxWidth;
    int returnedY;                                  // from y = 0 with line step 20
    std::vector<std::pair<int, int>> blockCorners;  // top-left corners of the 'B's
  };
  const Case cases[] = {
      {"", 100, 20, {}},
      {"BBB", 16, 40, {{0, 0}, {8, 0}, {0, 20}}},
      {"BB", 4, 60, {{0, 20}, {0, 40}}},  // narrower than one advance: y grows first
      {"B" + kBig5Char, 20, 40, {{0, 0}}},  // the character moves whole to the next line
      // The break falls before the first character that does not fit, inside a word or not, and
      // a space there is drawn at the start of the next line like any other character.
      {"B BB", 24, 40, {{0, 0}, {16, 0}, {0, 20}}},
      {"BB BB", 16, 60, {{0, 0}, {8, 0}, {8, 20}, {0, 40}}},
      {"BBBB", 16, 40, {{0, 0}, {8, 0}, {0, 20}, {8, 20}}},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_EQ(chinese.TextOutSmallToPic(0, 0, 0, kWhite, 0, c.maxWidth, 20, c.text, pic, false), c.returnedY);
    for (auto [x, y] : c.blockCorners) {
      EXPECT_EQ(At(x, y), kWhite) << c.text << " " << x << "," << y;
      EXPECT_EQ(At(x + 7, y + 14), kWhite) << c.text << " " << x << "," << y;
    }
  }
  EXPECT_EQ(At(0, 20), kWhite);  // the last case's character, on the second line
  EXPECT_EQ(At(15, 34), kWhite);
}

TEST_F(ChineseTest, DrawsEachStylePixelByPixel) {
  const std::uint16_t shade = 0x8410, shadow = Twb_Chinese::kShadowColour, key = 0x1234;
  struct Case {
    int style;
    std::uint16_t back;
    std::vector<std::vector<std::uint16_t>> topLeft;  // 3 x 3 pixels from the glyph's corner
    int drawnWidth;
  };
  const Case cases[] = {
      {0, kBlue, {{kWhite, kBlue, kBlue}, {kBlue, kBlue, kBlue}, {kBlue, kBlue, kBlue}}, 8},
      {1, 0, {{kWhite, shade, shadow}, {shade, shade, shadow}, {shadow, shadow, shadow}}, 9},
      {1, kBlue, {{kWhite, shade, kBlue}, {shade, shade, kBlue}, {kBlue, kBlue, kBlue}}, 9},
      {2, kBlue, {{kWhite, 0, 0}, {0, shadow, 0}, {0, 0, 0}}, 8},
  };
  for (const Case& c : cases) {
    SetUp();
    chinese.TextOutSmallToPic(10, 10, c.style, kWhite, c.back, 100, 20, "A", pic, false);
    for (int r = 0; r < 3; ++r)
      for (int col = 0; col < 3; ++col)
        EXPECT_EQ(At(10 + col, 10 + r), c.topLeft[r][col]) << "style " << c.style << " at " << r << "," << col;
    EXPECT_NE(At(10 + c.drawnWidth - 1, 10), key) << "style " << c.style;
    EXPECT_EQ(At(10 + c.drawnWidth, 10), key) << "style " << c.style;
    EXPECT_EQ(At(10, 25), key) << "style " << c.style;  // 15 rows drawn
  }
}

TEST_F(ChineseTest, KeyedDrawLeavesTheBackColourOutOfPictures) {
  chinese.TextOutSmallToPic(0, 0, 0, kWhite, kBlue, 100, 20, "A", pic, true);
  EXPECT_EQ(At(0, 0), kWhite);
  EXPECT_EQ(At(1, 0), 0x1234);
}

TEST_F(ChineseTest, OutlineShadeFollowsTheTextColour) {
  chinese.TextOutSmallToPic(0, 0, 1, 0x4208, 0, 100, 20, "A", pic, false);
  EXPECT_EQ(At(1, 0), 0x4208);
  EXPECT_EQ(At(2, 0), Twb_Chinese::kShadowColour);
  // The call's colours are undone afterwards.
  EXPECT_EQ(chinese.TextColour(), 0xFFFF);
  EXPECT_EQ(chinese.ShadeColour(), 0x8410);
  EXPECT_EQ(chinese.Style(), 0);
}

TEST_F(ChineseTest, SetColorsClampsAndDerivesTheShade) {
  const std::pair<int, std::uint16_t> cases[] = {{0xFFFF, 0x8410}, {0xF800, 0xA800}, {0x8410, 0x528A},
                                                 {0x1234, 0x1234}, {-1, 0x8410},     {0x10000, 0x8410}};
  for (auto [text, shade] : cases) {
    chinese.SetColors(text, -5);
    EXPECT_EQ(chinese.ShadeColour(), shade) << text;
    EXPECT_EQ(chinese.BackColour(), 0xFFFF);
  }
}

TEST_F(ChineseTest, FullWidthGlyphsAndTheBuiltInBitmap) {
  chinese.TextOutSmallToPic(0, 0, 0, kWhite, 0, 100, 20, kBig5Char, pic, false);
  EXPECT_EQ(At(0, 0), kWhite);
  EXPECT_EQ(At(15, 14), kWhite);
  EXPECT_EQ(At(1, 0), 0);
  // Glyph 9,622 of the small size is the renderer's own bitmap, not the font's full first row.
  SetUp();
  chinese.TextOutSmallToPic(0, 0, 0, kWhite, 0, 100, 20, "\xE3\xED", pic, false);
  EXPECT_EQ(At(0, 0), 0);
  EXPECT_EQ(At(14, 1), kWhite);  // row 1 is 00 02
  EXPECT_EQ(At(7, 2), kWhite);   // row 2 is 01 FE
  // The large size takes the font's glyph.
  SetUp();
  chinese.TextOutLargeToPic(0, 0, 0, kWhite, 0, 100, 30, "\xE3\xED", pic, false);
  EXPECT_EQ(At(0, 0), kWhite);
  EXPECT_EQ(At(1, 0), 0);
}

TEST_F(ChineseTest, MediumGlyphsAreScaledAndLargeHalfGlyphsShowTwelveColumns) {
  TDirectDrawSurface surface;
  surface.SetSize(64, 64);
  chinese.TextOutMedium(0, 0, 0, kWhite, 0, 100, 20, "\x07", surface, false);
  // Source bit (14, 7) lands at target row 18, column 9 only.
  EXPECT_EQ(surface.PixelAt(9, 18), kWhite);
  EXPECT_EQ(surface.PixelAt(8, 18), 0);
  EXPECT_EQ(surface.PixelAt(9, 16), 0);
  // An outlined large half-width glyph is 13 pixels wide on every draw.
  for (int pass = 0; pass < 2; ++pass) {
    SetUp();
    EXPECT_EQ(chinese.TextOutLargeToPic(0, 0, 1, kWhite, 0, 100, 30, "AA", pic, false), 30);
    EXPECT_EQ(At(11, 0), kWhite);
    EXPECT_EQ(At(12, 0), chinese.ShadeColour());
    EXPECT_EQ(At(13, 0), kWhite);  // the second glyph
    EXPECT_EQ(At(26, 0), 0x1234);
  }
}

// Text scaled into a pixel buffer by its cell height: a cell below the medium size is reduced from
// the small font keeping its one-pixel strokes (column 3 of 16 and row 4 of 15, which a nearest
// pick would drop, land in column 2 and row 3 of 12), a half-width character takes half a cell, a
// larger cell is enlarged from the large font, and what falls outside the picture is left out.
TEST(ScaledTextTest, GlyphsTakeTheCellHeightAndAreClipped) {
  test::GlyphRows cross(15, "...#");
  cross[4] = std::string(16, '#');
  const Twb_FontData fonts =
      Font_FromFiles(FontWriter(FontWriter::kSmall).Full(66, cross).Half('A', test::GlyphRows(15, "########")).Build(),
                     FontWriter(FontWriter::kLarge).Half('A', test::GlyphRows(24, "############")).Build(), false,
                     GetSettings().fontScrambleKey);
  const Twb_Chinese chinese(fonts, 0, false);
  constexpr int kSide = 40;
  std::vector<std::uint16_t> pixels(kSide * kSide, 0);
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * kSide + x)]; };
  const auto white = [&] { return std::count(pixels.begin(), pixels.end(), kWhite); };
  EXPECT_EQ(chinese.TextOutScaledToPixels(2, 3, 12, kWhite, kBig5Char + "A", pixels, kSide, kSide), 2 + 12 + 6);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(at(2 + i, 3 + 3), kWhite) << i;  // the row stroke
    EXPECT_EQ(at(2 + 2, 3 + i), kWhite) << i;  // the column stroke
  }
  EXPECT_EQ(at(2 + 3, 3 + 4), 0);
  EXPECT_EQ(at(14, 14), kWhite);  // 'A' fills its 6 x 12 cell
  EXPECT_EQ(at(19, 3), kWhite);
  EXPECT_EQ(at(20, 3), 0);
  EXPECT_EQ(white(), 23 + 72);
  std::fill(pixels.begin(), pixels.end(), 0);
  chinese.TextOutScaledToPixels(0, 0, 36, kWhite, "A", pixels, kSide, kSide);
  EXPECT_EQ(white(), 18 * 36);
  EXPECT_EQ(at(17, 35), kWhite);
  std::fill(pixels.begin(), pixels.end(), 0);
  chinese.TextOutScaledToPixels(-10, 30, 36, kWhite, "AAA", pixels, kSide, kSide);
  EXPECT_EQ(white(), kSide * 10);  // columns -10..43 and rows 30..65 cut to the picture
  EXPECT_THROW(chinese.TextOutScaledToPixels(0, 0, 12, kWhite, "A", std::span(pixels).first(kSide), kSide, kSide), RangeError);
}

TEST_F(ChineseTest, DrawsOnSurfacesThroughTheWorkSurface) {
  TDirectDrawSurface surface;
  surface.SetSize(64, 64);
  surface.Fill(0x1234);
  chinese.TextOutSmall(4, 4, 0, kWhite, kBlue, 100, 20, "A", surface, true);
  EXPECT_EQ(surface.PixelAt(4, 4), kWhite);
  EXPECT_EQ(surface.PixelAt(5, 4), kBlue);  // a back colour other than 0 shows as a box
  chinese.TextOutSmall(20, 4, 0, kWhite, 0, 100, 20, "A", surface, true);
  EXPECT_EQ(surface.PixelAt(21, 4), 0x1234);
  // 5-5-5 work surfaces hold converted pixels.
  Twb_Chinese chinese555(fonts, 0, true);
  chinese555.TextOutSmall(40, 4, 0, 0xF81F, 0, 100, 20, "A", surface, false);
  EXPECT_EQ(surface.PixelAt(40, 4), 0x7C1F);
}

// A text drawn once goes glyph by glyph; drawn again on one line it is kept and copied whole. Every
// draw must leave the same pixels, wherever the text lands and however it is drawn.
TEST_F(ChineseTest, KeptTextsDrawAsTheirGlyphsDo) {
  struct Case {
    int size, style;
    std::uint16_t text, back;
    bool keyed;
    int x, y;
  };
  const Case cases[] = {
      {0, 0, kWhite, 0, true, 4, 4},       {0, 0, kWhite, kBlue, true, -5, 50},  {0, 1, 0xF800, 0, true, 70, -3},
      {0, 2, 0xFFE0, 0, false, 30, 20},    {1, 0, kWhite, kBlue, false, 10, 30}, {1, 1, 0x07E0, 0, true, -12, 8},
      {2, 0, kWhite, 0, true, 50, 40},     {2, 2, kWhite, kBlue, false, 60, 55}, {2, 1, 0xF81F, 0, true, 0, 0},
  };
  // Glyphs with single pixels in their corners, whole boxes and blanks; and a text with nothing
  // but the back colour.
  const std::string texts[] = {"AB" + kBig5Char + "?\x07\xA1\x30" + "\xE3\xED" + "A", "   "};
  auto drawn = [&](Twb_Chinese& renderer, const Case& c, const std::string& text) {
    TDirectDrawSurface surface;
    surface.SetSize(96, 64);
    surface.Fill(0x1234);
    const int below = c.size == 0   ? renderer.TextOutSmall(c.x, c.y, c.style, c.text, c.back, 400, 17, text, surface, c.keyed)
                      : c.size == 1 ? renderer.TextOutMedium(c.x, c.y, c.style, c.text, c.back, 400, 17, text, surface, c.keyed)
                                    : renderer.TextOutLarge(c.x, c.y, c.style, c.text, c.back, 400, 17, text, surface, c.keyed);
    EXPECT_EQ(below, c.y + 17);
    return std::vector<std::uint16_t>(surface.Pixels(), surface.Pixels() + 96 * 64);
  };
  for (const bool display555 : {false, true}) {
    Twb_Chinese renderer(fonts, 0, display555);
    for (const std::string& text : texts)
      for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " style " << c.style << " at " << c.x << "," << c.y
                                        << " text of " << text.size());
        const int kept = renderer.KeptTextCount();
        const auto byGlyphs = drawn(renderer, c, text);
        EXPECT_EQ(renderer.KeptTextCount(), kept);
        EXPECT_EQ(drawn(renderer, c, text), byGlyphs);  // kept now
        EXPECT_EQ(renderer.KeptTextCount(), kept + 1);
        EXPECT_EQ(drawn(renderer, c, text), byGlyphs);  // from the kept picture
      }
  }

  // A text that wraps is not kept; forgetting the glyphs forgets the kept texts.
  TDirectDrawSurface surface;
  surface.SetSize(64, 64);
  for (int i = 0; i < 3; ++i) chinese.TextOutSmall(0, 0, 0, kWhite, 0, 20, 20, "ABAB", surface, true);
  EXPECT_EQ(chinese.KeptTextCount(), 0);
  chinese.TextOutSmall(0, 0, 0, kWhite, 0, 100, 20, "AB", surface, true);
  chinese.TextOutSmall(0, 0, 0, kWhite, 0, 100, 20, "AB", surface, true);
  EXPECT_EQ(chinese.KeptTextCount(), 1);
  chinese.ForgetGlyphs();
  EXPECT_EQ(chinese.KeptTextCount(), 0);
}

// Once the kept texts fill their room they are all forgotten and kept again as they are drawn: a
// text drawn after that is the same as before.
TEST_F(ChineseTest, KeptTextsStartAgainWhenFull) {
  TDirectDrawSurface surface;
  surface.SetSize(800, 32);
  auto line = [](int i) { return std::string(40, 'A') + std::to_string(i); };
  auto draw = [&](const std::string& s) {
    surface.Fill(0x1234);
    chinese.TextOutSmall(3, 5, 1, kWhite, kBlue, 800, 20, s, surface, true);
    return std::vector<std::uint16_t>(surface.Pixels(), surface.Pixels() + 800 * 32);
  };
  const auto first = draw(line(0));
  int most = 0;
  for (int i = 0; i < 400; ++i) {
    draw(line(i));
    draw(line(i));
    most = std::max(most, chinese.KeptTextCount());
  }
  EXPECT_LT(chinese.KeptTextCount(), most);  // the sheet of the small size filled and started again
  EXPECT_EQ(draw(line(0)), first);
  EXPECT_EQ(draw(line(0)), first);
  EXPECT_EQ(draw(line(0)), first);
}

TEST_F(ChineseTest, GlyphCachesAreRingsKeyedByColours) {
  chinese.TextOutSmallToPic(0, 0, 0, kWhite, 0, 100, 20, "AA", pic, false);
  chinese.TextOutSmallToPic(0, 0, 0, 0xFFE0, 0, 100, 20, "A", pic, false);
  EXPECT_EQ(chinese.RenderCount(), 2);
  chinese.TextOutSmallToPic(0, 0, 0, 0xFFE0, 0, 100, 20, "A", pic, false);
  chinese.TextOutSmallToPic(0, 0, 1, 0xFFE0, 0, 100, 20, "A", pic, false);
  EXPECT_EQ(chinese.RenderCount(), 3);

  // Class 0 holds 360 small full-width glyphs: the 361st replaces the first, however often it is used.
  const int slots = chinese.SlotCount(Twb_Chinese::kFullSmall);
  ASSERT_EQ(slots, 360);
  auto glyphText = [](int g) {
    const int lead = 0xA4 + g / 157, rest = g % 157;
    const int trail = rest < 63 ? 0x40 + rest : 0xA1 + rest - 63;
    return std::string{static_cast<char>(lead), static_cast<char>(trail)};
  };
  for (int g = 0; g < slots; ++g) chinese.TextOutSmallToPic(0, 0, 0, kWhite, 0, 100, 20, glyphText(g), pic, false);
  const long before = chinese.RenderCount();
  chinese.TextOutSmallToPic(0, 0, 0, kWhite, 0, 100, 20, glyphText(0), pic, false);
  EXPECT_EQ(chinese.RenderCount(), before);
  chinese.TextOutSmallToPic(0, 0, 0, kWhite, 0, 100, 20, glyphText(slots), pic, false);
  EXPECT_EQ(chinese.Slot(Twb_Chinese::kFullSmall, 0).code, slots);
  chinese.TextOutSmallToPic(0, 0, 0, kWhite, 0, 100, 20, glyphText(0), pic, false);
  EXPECT_EQ(chinese.RenderCount(), before + 2);

  // Forgotten glyphs render again, into the ring from its first slot.
  chinese.ForgetGlyphs();
  chinese.TextOutSmallToPic(0, 0, 0, kWhite, 0, 100, 20, glyphText(5), pic, false);
  EXPECT_EQ(chinese.RenderCount(), before + 3);
  EXPECT_EQ(chinese.Slot(Twb_Chinese::kFullSmall, 0).code, 5);
  EXPECT_EQ(chinese.Slot(Twb_Chinese::kFullSmall, 1).code, kEmptyGlyph);
}

TEST(FontFilesTest, SizesAreChecked) {
  const std::uint8_t key = GetSettings().fontScrambleKey;
  const Bytes small = FontWriter(FontWriter::kSmall).Half('A', {"#"}).Build();
  const Bytes large = FontWriter(FontWriter::kLarge).Build();
  EXPECT_THROW(Font_FromFiles(small, Bytes(large.begin(), large.end() - 1), false, key), ReadError);
  EXPECT_THROW(Font_FromFiles(Bytes(small.begin(), small.end() - 1), large, false, key), ReadError);
  // A simplified small font may be shorter (missing glyphs are blank) or longer (the rest is
  // ignored) than its buffer.
  const Twb_FontData shortSet = Font_FromFiles(Bytes(small.begin(), small.begin() + 1000), large, true, key);
  EXPECT_EQ(shortSet.small.size(), static_cast<std::size_t>(kSmallFontBytes));
  EXPECT_EQ(shortSet.small[15 * 'A'], 0x80);
  EXPECT_EQ(shortSet.small[2000], 0);
  EXPECT_EQ(shortSet.fontSet, 1);
  const Bytes longSmall = FontWriter(FontWriter::kSmall).Build(kSmallFontBytes + 5000);
  EXPECT_EQ(Font_FromFiles(longSmall, large, true, key).small.size(), static_cast<std::size_t>(kSmallFontBytes));
}

TEST(FontFilesTest, LargeGlyphsPastTheEndOfTheFontAreBlank) {
  const Twb_FontData fonts = MakeFonts();
  Twb_Chinese chinese(fonts, 0, false);
  const TGlyphBits bits = chinese.GlyphBits(Twb_Chinese::kFullLarge, kMaxFullGlyph);
  EXPECT_EQ(bits.w, 24);
  for (int r = 0; r < 24; ++r) EXPECT_EQ(bits.rows[r], 0u);
}

TEST(FontFilesTest, FontCreateReadsTheSetOfTheSystem) {
  test::Headless headless;
  Locale_Override(SystemLocale{4, 1});
  headless.install.Write(test::FontFileName(FontWriter::kLarge, false), FontWriter(FontWriter::kLarge).Build());
  EXPECT_THROW(Font_Create(), ReadError);
  ASSERT_EQ(headless.messages.asked.size(), 1u);
  EXPECT_EQ(headless.messages.asked[0], "Font_Create():\\not font find:=font\\tatpc1.twn");

  headless.install.Write(test::FontFileName(FontWriter::kSmall, false),
                         FontWriter(FontWriter::kSmall).Half('A', {"#"}).Build());
  Font_Create();
  ASSERT_NE(Font_Data(), nullptr);
  EXPECT_EQ(Font_Data()->fontSet, 0);
  EXPECT_EQ(Font_Data()->small[15 * 'A'], 0x80);
  // The renderer's caches follow the display class the shell hands over.
  Font_SetupSurfaces(nullptr, false, 1);
  ASSERT_NE(Chinese(), nullptr);
  EXPECT_EQ(Chinese()->SlotCount(Twb_Chinese::kFullSmall), 500);
  EXPECT_EQ(Chinese()->SlotCount(Twb_Chinese::kHalfLarge), 60);
  Font_FreeSurfaces();

  // A traditional small font cut short is named with its path.
  headless.install.Write(test::FontFileName(FontWriter::kSmall, false), FontWriter(FontWriter::kSmall).Build(1000));
  try {
    Font_Create();
    ADD_FAILURE() << "a short font was taken";
  } catch (const InstallFileError& e) {
    EXPECT_FALSE(e.Shown());
    EXPECT_NE(std::string(e.what()).find("font\\tatpc1.twn"), std::string::npos) << e.what();
  }

  Locale_Override(SystemLocale{4, 2});
  EXPECT_THROW(Font_Create(), ReadError);
  EXPECT_EQ(headless.messages.asked.back(), "Font_Create():\\not font find:=font\\tatpc2.jpc");
  Locale_Override(std::nullopt);
  Font_Install(nullptr);
}

}  // namespace
}  // namespace qel
