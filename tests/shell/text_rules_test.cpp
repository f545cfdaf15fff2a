// The shared text rules (banned words, filter, wrapping, digits, names) and the geometry helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamebase/geometry.h"
#include "gamebase/text_rules.h"
#include "platform/text_codec.h"
#include "support/temp_install.h"

namespace qel {
namespace {

std::string B5(const char* utf8) { return Utf8ToBig5(utf8); }

// A banned-word file of records (length byte, 40 bytes).
std::string BadWordFile(const std::vector<std::pair<int, std::string>>& records) {
  std::string out;
  for (const auto& [len, word] : records) {
    std::string rec(41, '.');
    rec[0] = static_cast<char>(len);
    rec.replace(1, std::min<std::size_t>(word.size(), 40), word.substr(0, 40));
    out += rec;
  }
  return out;
}

class BadWords : public ::testing::Test {
 protected:
  void TearDown() override { BadWordList.clear(); }
  void Load(const std::string& file) {
    install.Write("dat/database.dat", file);
    BadWords_Load();
  }
  test::TempInstall install;
};

TEST_F(BadWords, RecordsEndAtLengthZeroAndAShortTailIsIgnored) {
  Load(BadWordFile({{2, "bc"}, {3, "xyz"}}) + std::string(18, 'q'));  // 100 bytes: 2 records
  EXPECT_EQ(BadWordList, (std::vector<std::string>{"bc", "xyz"}));
  Load(BadWordFile({{2, "bc"}, {0, ""}, {3, "xyz"}}));
  EXPECT_EQ(BadWordList, (std::vector<std::string>{"bc"}));
  install.Write("dat/database.dat", "");
  BadWords_Load();
  EXPECT_EQ(BadWordCount(), 0);
}

TEST_F(BadWords, LengthByteAboveTheFieldKeepsTheRecordsOwnBytes) {
  Load(BadWordFile({{200, std::string(40, 'w')}, {1, "z"}}));
  ASSERT_EQ(BadWordCount(), 2);
  EXPECT_EQ(BadWordList[0], std::string(40, 'w'));
  EXPECT_EQ(BadWordList[1], "z");
}

TEST_F(BadWords, FilterMasksEveryOccurrenceKeepingTheLength) {
  Load(BadWordFile({{2, "bc"}}));
  EXPECT_EQ(Chat_FilterWords("abcabc"), "a**a**");
  // Byte-wise: a word that sits across the bytes of a two-byte character is masked all the same.
  const std::string text = B5("文中");  // A4 E5 A4 A4
  Load(BadWordFile({{2, text.substr(1, 2)}}));
  EXPECT_EQ(Chat_FilterWords(text), text.substr(0, 1) + "**" + text.substr(3));
}

TEST_F(BadWords, LaterWordsFirstAndAsteriskOnlyWordsArePassedOver) {
  Load(BadWordFile({{1, "a"}, {2, "**"}, {3, "abc"}, {2, "b*"}}));
  // "b*" first: "xb*" -> "x**"; then "abc" -> "***"; "**" is never applied (it would loop).
  EXPECT_EQ(Chat_FilterWords("abc xb* a"), "*** x** *");
  EXPECT_EQ(Str_ReplaceFirst("one two two", "two", "2"), "one 2 two");
  EXPECT_EQ(Str_ReplaceFirst("one", "xyz", "2"), "one");
}

TEST(TextRules, WrapKeepsCharactersWhole) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::size_t> lines;
  };
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += B5("字");
  const std::vector<Case> cases = {
      {std::string(60, 'a'), 30, {29, 29, 2}},
      {std::string(30, 'a'), 30, {30}},
      {wide, 30, {30, 10}},
      {"abc" + B5("字"), 4, {3, 2}},
      // Words go whole to the next line (the space a break falls on stays behind), and a closing
      // mark takes the character before it along.
      {"aaaa bbbb cccc", 8, {5, 5, 4}},
      {"aaaaaa" + B5("字") + B5("。"), 9, {6, 4}},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    Big5_WrapText(text, c.width);
    std::vector<std::size_t> lengths;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == '\r') {
        lengths.push_back(i - start);
        start = i + 1;
      }
    }
    EXPECT_EQ(lengths, c.lines) << c.text.size() << " bytes at width " << c.width;
  }
}

TEST(TextRules, Digits) {
  EXPECT_TRUE(Str_IsDigits("0123456789"));
  EXPECT_FALSE(Str_IsDigits(""));
  EXPECT_FALSE(Str_IsDigits("12a"));
  EXPECT_TRUE(Str_IsDigits(std::string(255, '7')));
  EXPECT_FALSE(Str_IsDigits(std::string(256, '7')));
}

TEST(TextRules, IllegalNameCharacters) {
  struct Case {
    std::string name;
    bool illegal;
  };
  const std::vector<Case> cases = {
      {"Abcd", false},
      {B5("張三豐"), false},
      {"Abc1", true},
      {"Ab cd", true},
      {B5("張") + "\xA4", true},      // a lone lead byte at the end
      {B5("，"), true},               // a symbol of the A1 row
      {"\xC7\x40", true},             // the Japanese kana rows
      {"\xFA\x40", true},             // user-defined characters
      {"\xFF" "Ab", false},           // 0xFF is passed over
      {"\x85" "Ab", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Name_HasIllegalChars(c.name), c.illegal) << Big5ToUtf8(c.name);
}

TEST(TextRules, AcceptableNames) {
  struct Case {
    std::string name;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"Hero", true},
      {B5("張三豐"), true},
      {"", false},
      {" ", false},
      {B5("　"), false},
      {B5("張　三"), false},
      {"ab\tcd", false},
      {"gm7", false},                 // upper-cased: GM
      {"G.M.", false},                // the full stops are dropped before the test
      {"gxn", true},
      {"g-n", false},                 // the hyphen is a forbidden character anyway
      {B5("Ｇｍ王"), false},
      {B5("我是客服中心"), false},
      {B5("系統管理員"), false},
      {"qelfan", false},              // a forbidden word, after upper-casing
      {B5("小") + std::string(NameForbiddenWords[13]), false},
  };
  for (const auto& c : cases) EXPECT_EQ(Name_IsAcceptable(c.name), c.ok) << Big5ToUtf8(c.name);
}

TEST(Geometry, Directions) {
  struct Case {
    GeoPoint to;
    int dir;
  };
  const std::vector<Case> cases = {{{10, 1}, 2}, {{10, 2}, 3}, {{1, 10}, 4}, {{0, -5}, 0}, {{0, 5}, 4},
                                   {{-10, 1}, 6}, {{-10, -2}, 7}, {{10, -2}, 1}, {{-10, 2}, 5}, {{1, -10}, 0}};
  for (const auto& c : cases) EXPECT_EQ(Geo_Direction8({0, 0}, c.to), c.dir) << c.to.x << "," << c.to.y;
}

TEST(Geometry, PointsAlongALine) {
  const GeoPoint base{100, 200}, target{150, 200};
  EXPECT_EQ(Geo_PointToward(target, base, 30), (GeoPoint{130, 200}));
  EXPECT_EQ(Geo_PointToward(target, base, 50), (GeoPoint{140, 200}));
  EXPECT_EQ(Geo_PointToward(target, base, 80), (GeoPoint{170, 200}));
  EXPECT_EQ(Geo_PointToward(base, base, 5), base);
  EXPECT_EQ(Geo_PointAway(target, base, 20), (GeoPoint{80, 200}));
  EXPECT_EQ(Geo_PointAway(base, base, 20), (GeoPoint{0, 0}));
  EXPECT_EQ(Geo_StepToward(base, {103, 204}, 5), (GeoPoint{103, 204}));
  EXPECT_EQ(Geo_StepToward(base, {130, 240}, 10), (GeoPoint{106, 208}));
  EXPECT_EQ(Geo_SquaredDistance({0, 0}, {3, 4}), 25);
  EXPECT_TRUE(Geo_InRadius({0, 0}, {3, 4}, 6));
  EXPECT_FALSE(Geo_InRadius({0, 0}, {3, 4}, 5));
  std::int64_t d2 = -1;
  EXPECT_FALSE(Geo_InRadiusDist2({0, 0}, {3, 4}, 5, d2));
  EXPECT_EQ(d2, -1);
  EXPECT_TRUE(Geo_InRadiusDist2({0, 0}, {3, 4}, 9, d2));
  EXPECT_EQ(d2, 25);
  EXPECT_TRUE(Geo_InSquare({10, 10}, {14, 6}, 5));
  EXPECT_FALSE(Geo_InSquare({10, 10}, {15, 10}, 5));
  EXPECT_EQ(Math_Gcd(640, 480), 160);
  EXPECT_EQ(Math_Gcd(7, 5), 1);
}

TEST(Geometry, NameCharacters) {
  EXPECT_TRUE(Name_CharsAllowed(""));
  EXPECT_TRUE(Name_CharsAllowed("Ab9\"*@^|"));
  EXPECT_FALSE(Name_CharsAllowed("a-b"));
  EXPECT_FALSE(Name_CharsAllowed(std::string("a\0b", 3)));
  EXPECT_FALSE(Name_CharsAllowed("ab\xA1\x40"));
  EXPECT_TRUE(Name_CharsAllowed("ab\xA1"));  // a lone lead byte at the end
  EXPECT_FALSE(Name_CharsAllowed("\xFD\x74"));
  EXPECT_TRUE(Name_CharsAllowed(B5("張三")));
  EXPECT_TRUE(Byte_InList('c', "abc"));
  EXPECT_FALSE(Byte_InList('d', "abc"));
}

}  // namespace
}  // namespace qel
