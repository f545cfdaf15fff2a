#include <gtest/gtest.h>

#include <limits>

#include "common/big5_text.h"
#include "common/byte_io.h"
#include "common/checked.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "support/fake_clock.h"

namespace qel {
namespace {

TEST(ByteIo, RoundTripsLittleEndianFieldsAndStopsAtTheEnd) {
  ByteWriter w;
  w.U8(0xAB);
  w.U16(0x1234);
  w.U32(0xDEADBEEF);
  w.I16(-2);
  w.I32(-70000);
  w.Append(std::string_view("xyz"));
  w.PatchU16(1, 0x5678);
  const Bytes bytes = w.Take();
  EXPECT_EQ(bytes[1], 0x78);
  EXPECT_EQ(bytes[2], 0x56);

  ByteReader r(bytes);
  EXPECT_EQ(r.U8(), 0xAB);
  EXPECT_EQ(r.U16(), 0x5678);
  EXPECT_EQ(r.U32(), 0xDEADBEEFu);
  EXPECT_EQ(r.I16(), -2);
  EXPECT_EQ(r.I32(), -70000);
  EXPECT_EQ(r.Remaining(), 3u);
  EXPECT_THROW(r.U32(), ReadError);
  EXPECT_EQ(r.Pos(), 13u) << "a failed read consumes nothing";
  EXPECT_EQ(r.Str(3), "xyz");
  EXPECT_THROW(r.U8(), ReadError);
  EXPECT_THROW(r.Seek(17), ReadError);
  EXPECT_THROW(r.Span(std::numeric_limits<size_t>::max()), ReadError);
  EXPECT_THROW(w.PatchU32(0, 1), RangeError);
}

TEST(Checked, NarrowingAndIndexesThrowWhenOutOfRange) {
  EXPECT_EQ(checked_cast<std::uint8_t>(255), 255);
  EXPECT_THROW(checked_cast<std::uint8_t>(256), RangeError);
  EXPECT_THROW(checked_cast<std::uint16_t>(-1), RangeError);
  EXPECT_EQ(checked_cast<std::int16_t>(-32768), -32768);
  EXPECT_THROW(checked_add<std::int32_t>(std::numeric_limits<std::int32_t>::max(), 1), RangeError);
  EXPECT_THROW(checked_mul<std::uint32_t>(0x10000u, 0x10000u), RangeError);
  int table[3] = {1, 2, 3};
  EXPECT_EQ(checked_at(table, 2), 3);
  EXPECT_THROW(checked_at(table, 3), RangeError);
  EXPECT_THROW(checked_at(table, -1), RangeError);
}

TEST(Big5Text, NeverSplitsACharacter) {
  // "中文" = A4 A4 A4 E5; a lead byte that ends the text counts as one byte.
  const std::string text = "a\xA4\xA4" "b\xA4\xE5";
  struct Case {
    long long n;
    std::size_t fit;
  } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 4}, {5, 4}, {6, 6}, {100, 6}};
  for (const auto& c : cases) {
    EXPECT_EQ(Big5_FitLength(text, c.n), c.fit) << "n=" << c.n;
    EXPECT_EQ(Big5_Cut(text, c.n).size(), c.fit);
  }
  EXPECT_EQ(Big5_FitLength("ab\xA4", 3), 2u) << "a lone final lead byte still needs two bytes";
  EXPECT_EQ(Big5_PadTo(text, 5), std::string("a\xA4\xA4" "b ", 5));
  EXPECT_EQ(Big5_PadTo("ab", 4), "ab  ");
  EXPECT_TRUE(Big5_IsCharStart(text, 1));
  EXPECT_FALSE(Big5_IsCharStart(text, 2));
  EXPECT_FALSE(Big5_IsCharStart(text, 6));
}

TEST(Big5Text, LineEndsKeepWordsNumbersAndClosingMarksWhole) {
  const std::string ji = "\xA4\xE9", yue = "\xA4\xEB", stop = "\xA1\x43", bang = "\xA1\x49";  // 日 月 。 ！
  const std::string quote = "\xA1\x75";                                                              // 「
  struct Case {
    std::string text;
    std::size_t fit, end;
  } cases[] = {
      {"MET AT THE VILLAGE WELL", 20, 19},        // the word goes whole to the next line
      {"MET AT THE VILLAGE WELL", 18, 18},        // a break before a space is a break between words
      {"3" + yue + "12" + ji, 4, 3},              // "3月1|2日": the number stays whole
      {"AB" + ji + ji + stop, 6, 4},              // "。" takes the character before it along
      {ji + ji + "?", 4, 2},                      // so does an ASCII "?"
      {"+1%" + ji, 2, 2},                         // fit that splits the run but no earlier place: fit
      {ji + quote + ji, 4, 2},                    // an opening quote does not end a line
      {"ABCDEFGHIJ", 5, 5},                       // one long word is cut where the width cuts it
      {"    ABCDEFGH", 6, 6},                     // nor is a line left holding only its indent
      {ji + ji + bang, 6, 6},                     // the text ends at fit: nothing to move
      {"AB CD", 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Big5_LineEnd(c.text, c.fit), c.end) << c.text << " fit " << c.fit;
  EXPECT_EQ(Big5_SpacesAt("AB  CD", 2), 2u);
  EXPECT_EQ(Big5_SpacesAt("AB", 2), 0u);
}

TEST(Big5Text, UpperCasesAsciiButNotTrailBytes) {
  // The trail byte 0x61 ('a') of A4 61 must stay as it is.
  EXPECT_EQ(Big5_UpperAscii("mask1.\xA4" "a" "bmp"), "MASK1.\xA4" "aBMP");
  EXPECT_EQ(Big5_UpperAscii(""), "");
}

TEST(GameClock, ComparesStampsByUnsignedDifferenceAcrossTheWrap) {
  test::FakeClock clock(0xFFFFFF00u);
  const std::uint32_t stamp = GameClock::Now();
  clock.Advance(0x200);
  EXPECT_EQ(GameClock::Now(), 0x100u);
  EXPECT_EQ(GameClock::Since(stamp), 0x200u);
}

TEST(GameRandom, SameSeedGivesSameSequenceWithinRange) {
  GameRandom::Seed(12345);
  std::uint32_t first[8];
  for (auto& v : first) v = GameRandom::Below(255);
  GameRandom::Seed(12345);
  for (auto v : first) {
    EXPECT_EQ(GameRandom::Below(255), v);
    EXPECT_LT(v, 255u);
  }
  EXPECT_EQ(GameRandom::Below(0), 0u);
  double u = GameRandom::Unit();
  EXPECT_GE(u, 0.0);
  EXPECT_LT(u, 1.0);
}

}  // namespace
}  // namespace qel
