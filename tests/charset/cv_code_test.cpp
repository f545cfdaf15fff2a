/*
 * Checks the conversion between Big5 and GB2312 text at three levels: single table entries, the
 * index and pair tests that guard the tables, and whole strings passed through the converters. The
 * table tests reach entries through two small helpers that split a code into lead and trail byte,
 * while the string tests compare exact output bytes. A separate fixture forces system locales and
 * checks how they are classed; that override is shared state, so it is dropped after each of its
 * tests.
 */
#include "charset/cv_code.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/locale.h"
#include "platform/text_codec.h"

namespace qel {
namespace {

// Takes ints so that byte values above 0x7F can be listed without a narrowing error; each is cut
// to one char, and a 0 byte would be kept because the length grows per push.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// The high byte of the code is the lead, the low byte the trail: 0xA4A4 looks up the pair A4 A4. A
// code that is no valid pair gives index -1, which turns into a huge size_t, so at() throws
// instead of reading outside the table.
std::uint16_t Big5Entry(int code) {
  int k = Big5_Index(static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code & 0xFF));
  return Big5ToGBTable.at(static_cast<std::size_t>(k));
}

std::uint16_t GBEntry(int code) {
  int k = GB_Index(static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code & 0xFF));
  return GBToBig5Table.at(static_cast<std::size_t>(k));
}

struct KnownEntry {
  bool toGB;
  int source;
  std::uint16_t entry;
  const char* what;
};

TEST(CvCode, KnownEntries) {
  const KnownEntry rows[] = {
      {true, 0xA140, 0x2020, "ideographic space"},
      {true, 0xA141, 0xA3AC, "full-width comma"},
      {true, 0xA14B, 0xA9A9, "ellipsis -> heavy dashed line"},
      {true, 0xA4A4, 0xD6D0, "zhong"},
      {true, 0xB0EA, 0xB9FA, "guo"},
      {true, 0xB56F, 0xB7A2, "fa (issue)"},
      {true, 0xBE76, 0xB7A2, "fa (hair) folds onto the same"},
      {true, 0xABE1, 0xE1E1, "hou (after) kept, GB2312 holds it"},
      {true, 0xA5ED, 0x2020, "fu (porter): no counterpart"},
      {true, 0xB5DB, 0xD7C5, "zhu -> zhe"},
      {true, 0xF9F9, 0xA9A5, "double line -> heavy line"},
      {true, 0xC47B, 0xCDC5, "tuan (dumpling): variant folds onto tuan (group)"},
      {true, 0xE745, 0xC6CC, "pu (shop): variant folds onto pu"},
      {true, 0xB5FD, 0xD6A4, "zheng (proof): variant folds onto zheng"},
      {false, 0xA1A1, 0x2020, "ideographic space"},
      {false, 0xB9FA, 0xB0EA, "guo"},
      {false, 0xB7A2, 0xB56F, "fa"},
      {false, 0xBAF3, 0xABE1, "hou -> after, not the queen"},
      {false, 0xCCA8, 0xBB4F, "tai -> terrace"},
      {false, 0xD7C5, 0xB5DB, "zhe -> zhu"},
      {false, 0xA9A5, 0xF9F9, "heavy line -> double line"},
      {false, 0xA9B3, 0xF9DD, "heavy corner -> double corner (extension code)"},
      {false, 0xA2A1, 0x2020, "empty position"},
      {false, 0xF7E1, 0xBBF2, "me: written as its variant"},
      {false, 0xE4BA, 0xC0D8, "bang (creek): as bin (shore)"},
      {false, 0xECD1, 0xB7DA, "duan (calcine): as xia"},
      {false, 0xECAE, 0xF674, "biao (whirlwind)"},
  };
  // Each row is checked twice, in the table and through the converter, so a failure shows whether
  // the data or the string walk is wrong.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::string source = DBCS_CodeToStr(static_cast<std::uint16_t>(row.source));
    if (row.toGB) {
      EXPECT_EQ(Big5Entry(row.source), row.entry);
      EXPECT_EQ(Big5_ToGB(source), DBCS_CodeToStr(row.entry));
    } else {
      EXPECT_EQ(GBEntry(row.source), row.entry);
      EXPECT_EQ(Big5_FromGB(source), DBCS_CodeToStr(row.entry));
    }
  }
}

TEST(CvCode, IndexesAndPairTests) {
  EXPECT_EQ(Big5_Index(0xA1, 0x40), 0);
  EXPECT_EQ(Big5_Index(0xA1, 0x7E), 62);
  // Trail bytes come in two runs, 0x40..0x7E (63 codes, indexes 0..62) and 0xA1..0xFE; the second
  // run follows on directly at 63, leaving no room for the gap between them.
  EXPECT_EQ(Big5_Index(0xA1, 0xA1), 63);
  EXPECT_EQ(Big5_Index(0xFE, 0xFE), kBig5TableSize - 1);
  // Lead 0xFF passes the pair test below, yet its first index is already one past the last entry.
  // Whoever indexes the table must therefore check the upper bound as well as the pair.
  EXPECT_EQ(Big5_Index(0xFF, 0x40), kBig5TableSize);
  EXPECT_EQ(Big5_Index(0xA4, 0x7F), -1);
  EXPECT_EQ(GB_Index(0xA1, 0xA1), 0);
  EXPECT_EQ(GB_Index(0xF7, 0xFE), kGBTableSize - 1);
  EXPECT_TRUE(Big5_IsPair(0xFF, 0x40));
  EXPECT_FALSE(Big5_IsPair(0xA0, 0x40));
  EXPECT_FALSE(Big5_IsPair(0xA4, 0xFF));
  EXPECT_FALSE(GB_IsPair(0xF8, 0xA1));
  EXPECT_FALSE(GB_IsPair(0xB0, 0x41));
  EXPECT_EQ(DBCS_CodeToStr(0xB9FA), Bytes({0xB9, 0xFA}));
  EXPECT_EQ(DBCS_CodeToStr(kNoCounterpart), "  ");
}

TEST(CvCode, FixedTwoSpaceAreas) {
  for (int b = 0xC0; b <= 0xFE; ++b) EXPECT_EQ(Big5Entry(0xA300 | b), kNoCounterpart) << std::hex << b;
  for (int lead : {0xC7, 0xC8, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE}) {
    for (int b = 0x40; b <= 0xFE; ++b) {
      // 0x7F..0xA0 are no trail bytes; without this skip the index would be -1 and the lookup
      // would throw.
      if (b > 0x7E && b < 0xA1) continue;
      EXPECT_EQ(Big5Entry((lead << 8) | b), kNoCounterpart) << std::hex << lead << ' ' << b;
    }
  }
  for (int lead : {0xA7, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF}) {
    for (int b = 0xA1; b <= 0xFE; ++b) EXPECT_EQ(GBEntry((lead << 8) | b), kNoCounterpart);
  }
}

// Every entry is two spaces or a pair the other converter's test accepts, and every entry that is
// not two spaces decodes as one character of the target set in iconv.
TEST(CvCode, EntriesAreCharactersOfTheTargetSet) {
  // Counts the real entries, since a table filled with two-space entries would otherwise skip
  // every check in the loop and pass.
  int mapped = 0;
  for (std::uint16_t entry : Big5ToGBTable) {
    if (entry == kNoCounterpart) continue;
    ++mapped;
    auto a = static_cast<std::uint8_t>(entry >> 8), b = static_cast<std::uint8_t>(entry & 0xFF);
    ASSERT_TRUE(GB_IsPair(a, b)) << std::hex << entry;
    std::string utf8 = Charset_Convert(DBCS_CodeToStr(entry), "EUC-CN", "UTF-8");
    // A character outside ASCII takes at least two bytes in UTF-8, so a shorter result, or one
    // holding a question mark, is counted as a failed decode.
    ASSERT_TRUE(utf8.size() >= 2 && utf8.find('?') == std::string::npos) << std::hex << entry;
  }
  EXPECT_GT(mapped, 6500);
  mapped = 0;
  for (std::uint16_t entry : GBToBig5Table) {
    if (entry == kNoCounterpart) continue;
    ++mapped;
    auto a = static_cast<std::uint8_t>(entry >> 8), b = static_cast<std::uint8_t>(entry & 0xFF);
    // The index bound is needed beside the pair test because that test also accepts lead 0xFF,
    // which has no place in the table.
    ASSERT_TRUE(Big5_IsPair(a, b) && Big5_Index(a, b) < kBig5TableSize) << std::hex << entry;
    std::string utf8 = Charset_Convert(DBCS_CodeToStr(entry), "CP950", "UTF-8");
    ASSERT_TRUE(utf8.size() >= 2 && utf8.find('?') == std::string::npos) << std::hex << entry;
  }
  EXPECT_GT(mapped, 6500);
}

struct ConvertCase {
  bool toGB;
  std::string source;
  std::string expected;
  const char* what;
};

TEST(CvCode, ConverterByteCases) {
  const ConvertCase cases[] = {
      {true, "", "", "empty"},
      {true, Bytes({0xA4}), Bytes({0xA4}), "one byte copied"},
      {true, Bytes({0xA4, 0xA4, 0xA4, 0xE5}), Bytes({0xD6, 0xD0, 0xCE, 0xC4}), "zhongwen"},
      {true, "Hello, world 123", "Hello, world 123", "ASCII unchanged"},
      {true, Bytes({'a', 0xA4, 0xA4, 'b', 0xA4, 0xE5, 'c'}), Bytes({'a', 0xD6, 0xD0, 'b', 0xCE, 0xC4, 'c'}),
       "ASCII kept in place"},
      {true, Bytes({0xA4, 0x41}), DBCS_CodeToStr(Big5ToGBTable[static_cast<std::size_t>(Big5_Index(0xA4, 0x41))]),
       "lead byte and ASCII letter are one pair"},
      {true, Bytes({0xA4, 0x7F}), Bytes({0xA4, 0x7F}), "0x7F is no trail byte"},
      {true, Bytes({0xA5, 0xED, 'x'}), "  x", "no counterpart: two spaces"},
      {true, Bytes({0xA4, 0xA4, 0xA4}), Bytes({0xD6, 0xD0, 0xA4}), "last lone lead byte copied"},
      {true, Bytes({0xFF, 0xA4, 0xA4}), Bytes({0xFF, 0xD6, 0xD0}), "lead 0xFF copied, resumes at the next byte"},
      {true, Bytes({0xA4, 0xFF, 0xA4, 0xA4}), Bytes({0xA4, 0xFF, 0xD6, 0xD0}), "invalid trail re-examined"},
      {false, Bytes({0xB9, 0xFA}), Bytes({0xB0, 0xEA}), "guo"},
      {false, Bytes({0xB0, 0x41}), Bytes({0xB0, 0x41}), "GB lead and ASCII copied"},
      {false, Bytes({'o', 'k', 0xB9}), Bytes({'o', 'k', 0xB9}), "GB lone last lead kept"},
      {false, Bytes({0xF8, 0xA1, 0xA1}), Bytes({0xF8, 0x20, 0x20}), "lead above 0xF7 copied"},
  };
  // A byte that starts no convertible pair is copied alone and the walk moves on by one, not two.
  // Thus A4 FF A4 A4 copies A4, then copies FF, and only then converts A4 A4 to D6 D0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string result = c.toGB ? Big5_ToGB(c.source) : Big5_FromGB(c.source);
    EXPECT_EQ(result, c.expected);
  }
}

// Two Big5 codes, B56F and BE76, share the GB code B7A2, and the way back can name just one of
// them. BE76 therefore returns as B56F, so text must not be converted to GB and back in the hope
// of getting the same bytes.
TEST(CvCode, ConversionsAreNotInverse) {
  std::string hair = Bytes({0xBE, 0x76});
  std::string gb = Big5_ToGB(hair);
  EXPECT_EQ(gb, Bytes({0xB7, 0xA2}));
  EXPECT_EQ(Big5_FromGB(gb), Bytes({0xB5, 0x6F}));
}

// Length holds because a pair becomes another pair or two spaces, and whatever is not converted is
// copied byte for byte. Random bytes bring in broken pairs and lone lead bytes as well.
TEST(CvCode, LengthIsAlwaysKept) {
  // The fixed seed makes every run use the same texts, so a failure can be repeated.
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat after short periods.
    return static_cast<char>(seed >> 24);
  };
  for (int n = 0; n < 500; ++n) {
    // Lengths run from 0 to 36 and start over, so empty, odd and even lengths all occur many
    // times.
    std::string text(static_cast<std::size_t>(n % 37), '\0');
    for (auto& c : text) c = next();
    EXPECT_EQ(Big5_ToGB(text).size(), text.size());
    EXPECT_EQ(Big5_FromGB(text).size(), text.size());
  }
}

class LocaleTest : public ::testing::Test {
 protected:
  // Runs even when a check in the test has failed, so a forced locale does not leak into later
  // tests.
  void TearDown() override { Locale_Override(std::nullopt); }
};

TEST_F(LocaleTest, KindsOfLocales) {
  struct Case {
    SystemLocale locale;
    bool simplified;
    int kind;
  };
  // Both numbers count: sub 2 is simplified only with primary 4, while 0x11 with sub 2 falls back
  // to kind 1 although subs 0 and 1 give kind 3.
  const Case cases[] = {
      {{4, 2}, true, 2},  {{4, 1}, false, 1}, {{4, 3}, false, 1}, {{0x11, 1}, false, 3},
      {{0x11, 0}, false, 3}, {{0x11, 2}, false, 1}, {{9, 1}, false, 1}, {{9, 2}, false, 1},
  };
  for (const auto& c : cases) {
    Locale_Override(c.locale);
    EXPECT_EQ(Locale_IsSimplifiedChinese(), c.simplified) << c.locale.primary << '/' << c.locale.sub;
    EXPECT_EQ(Locale_GetKind(), c.kind) << c.locale.primary << '/' << c.locale.sub;
  }
}

}  // namespace
}  // namespace qel
