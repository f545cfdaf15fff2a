#include <gtest/gtest.h>

#include <string_view>

#include "common/big5_text.h"
#include "gamebase/text_tables.h"

namespace qel {
namespace {

// Every entry of a table is whole Big5 characters (no lead byte left at the end).
template <typename Table>
bool AllWholeBig5(const Table& table) {
  for (std::string_view s : table) {
    std::size_t pos = 0;
    while (pos < s.size()) {
      if (Big5_IsLeadByte(static_cast<std::uint8_t>(s[pos])) && pos + 1 >= s.size()) return false;
      pos += Big5_CharLength(s, pos);
    }
  }
  return true;
}

TEST(RulesTextTables, SizesAndOrderOfTheSystemVocabulary) {
  EXPECT_EQ(DoubleHourNames.size(), 12u);
  EXPECT_EQ(DoubleHourNames[0], "\xA4l");     // 子
  EXPECT_EQ(DoubleHourNames[11], "\xA5\xE8");  // 亥
  EXPECT_EQ(SceneMusicNames.size(), 20u);
  EXPECT_EQ(SceneMusicNamesLate.size(), 21u);
  for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(SceneMusicNames[i], SceneMusicNamesLate[i]) << i;
  EXPECT_EQ(SceneMusicNames[14], "bem04");
  EXPECT_EQ(SceneMusicNames[19], "bgm09");
  EXPECT_EQ(SceneMusicNamesLate[20], "bgm15");
  EXPECT_EQ(SceneEntrySounds[0], "CWS001");
  EXPECT_EQ(MapMarkPictures[5], "b_Mark05");
  EXPECT_EQ(WorkPictureNames.size(), JobNames.size());
  EXPECT_EQ(WorkPictureNames[10], "B_PillWork");
  EXPECT_EQ(ChatPrefixes[7], "/S");
  EXPECT_EQ(AutoSupplyPercentages[0], "10%");
  EXPECT_EQ(AutoSupplyPercentages[8], "90%");
  EXPECT_EQ(QuantityWords[2], "    \xAD\xD3");  // "    個"
  EXPECT_EQ(DisasterNames.size(), 8u);
  EXPECT_EQ(DisasterAndWeatherWords.size(), 16u);
  EXPECT_EQ(DisasterAndWeatherWords[2], DisasterNames[1]);
  EXPECT_EQ(DisasterAndWeatherWords[8], DisasterNames[7]);
  EXPECT_EQ(CityDisasterNotices.size(), 7u);
  EXPECT_EQ(OfficialGrades[8], "\xA4" "E\xAB~");  // 九品
  EXPECT_EQ(MapLoadMessages[0].substr(0, 4), ".map");
}

TEST(RulesTextTables, EmoteTablesRunParallel) {
  EXPECT_EQ(EmoteSoundLabels.size(), EmoteSoundPictures.size());
  EXPECT_EQ(EmoteSoundPictures.size(), EmoteSoundBubbles.size());
  EXPECT_EQ(EmoteActionPictures.size(), EmoteActionBubbles.size());
  EXPECT_EQ(EmoteGreetingPictures.size(), EmoteGreetingBubbles.size());
  EXPECT_EQ(EmoteFeelingPictures.size(), EmoteFeelingBubbles.size());
  EXPECT_EQ(EmoteExtraPictures.size(), 16u);
  EXPECT_EQ(EmoteExtraBubbles[0], "b1581");
  EXPECT_EQ(EmoteExtraBubbles[15], "b1731");
  EXPECT_EQ(EmoteButtonPictures.size(), 30u);
  EXPECT_EQ(EmoteButtonPictures[8], "Ksbtn051");
  EXPECT_EQ(EmoteButtonPictures[29], "Ksbtn157");
}

TEST(RulesTextTables, TextsAreWholeBig5AndTheReservedWordsAreTheNameCheckList) {
  EXPECT_TRUE(AllWholeBig5(DoubleHourNames));
  EXPECT_TRUE(AllWholeBig5(CityDisasterNotices));
  EXPECT_TRUE(AllWholeBig5(MapLoadMessages));
  EXPECT_TRUE(AllWholeBig5(SkillFailMessages));
  EXPECT_TRUE(AllWholeBig5(AwayStatusNames));
  EXPECT_TRUE(AllWholeBig5(WarTacticNames));
  EXPECT_TRUE(AllWholeBig5(PorterAccountLines));
  EXPECT_EQ(WarTacticNames[5], "\xB3\xB4\xA8\xC0");  // 陷阱
  ASSERT_EQ(ReservedNameWords.size(), 6u);
  EXPECT_EQ(ReservedNameWords[4], "\xA8t\xB2\xCE\xBA\xDE\xB2z\xAD\xFB");  // 系統管理員
}

}  // namespace
}  // namespace qel
