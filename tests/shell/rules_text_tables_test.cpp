#include <gtest/gtest.h>

#include <string>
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
  // The work results the gathering stops on come first, in their order.
  EXPECT_EQ(WorkMessages[0], "\xB8\xEA\xB7\xBD\xAF\xD3\xBA\xC9");  // 資源耗盡
  EXPECT_EQ(WorkMessages[1], "\xA8\xAD\xA4W\xADt\xAD\xAB\xB9L\xAD\xAB");  // 身上負重過重
  EXPECT_EQ(WorkMessages[2], "\xA8\xAD\xA4W\xAA\xC5\xB6\xA1\xA4\xA3\xA8\xAC");  // 身上空間不足
  EXPECT_EQ(WorkMessages[work_text::kToolBroken], "\xA4u\xA8\xE3\xB7l\xC3" "a");  // 工具損壞
  EXPECT_TRUE(AllWholeBig5(WorkMessages));
  for (std::string_view s : WorkMessages) EXPECT_FALSE(s.empty());
  // The display settings' option lists, each led by the option the first box shows.
  const struct {
    std::size_t size, expected;
    std::string_view first, expectedFirst;
  } optionLists[] = {
      {OptionMutualNames.size(), 6, OptionMutualNames[0], "\xA6w\xA5\xFE\xA5\xE6\xA9\xF6"},  // 安全交易
      {OptionAssistNames.size(), 5, OptionAssistNames[0], "\xA8\xF3\xA7U\xB5\xB2\xAB\xF4\xA5S\xA7\xCC"},  // 協助結拜兄弟
      {OptionAttackNames.size(), 5, OptionAttackNames[0], "\xC1\xD7\xB6}\xB5\xB2\xAB\xF4\xA5S\xA7\xCC"},  // 避開結拜兄弟
      {OptionTitleNames.size(), 7, OptionTitleNames[0], "\xAD\xD3\xA4H\xA5~\xB8\xB9"},  // 個人外號
      {OptionNumberNames.size(), 5, OptionNumberNames[0], "\xC2\xC2\xA6\xA1\xC5\xE3\xA5\xDC\xA7\xF0\xC0\xBB\xBC\xC6\xA6r"},  // 舊式顯示攻擊數字
      {OptionColourNames.size(), 6, OptionColourNames[0], "\xB9w\xB3]"},  // 預設
  };
  for (const auto& list : optionLists) {
    EXPECT_EQ(list.size, list.expected);
    EXPECT_EQ(list.first, list.expectedFirst);
  }
  EXPECT_TRUE(AllWholeBig5(OptionHeadings));
  EXPECT_TRUE(AllWholeBig5(EquipStatLabels));
  ASSERT_EQ(ReservedNameWords.size(), 6u);
  EXPECT_EQ(ReservedNameWords[4], "\xA8t\xB2\xCE\xBA\xDE\xB2z\xAD\xFB");  // 系統管理員
}

// Tables that readers index in step with one another.
TEST(RulesTextTables, ParallelTablesKeepTheirOrder) {
  // Each emote group: a label and a picture word per emote, five lines per emote; the window's
  // button pictures cover the first four groups in creation order.
  EXPECT_EQ(EmoteFeelingLabels.size(), EmoteFeelingPictures.size());
  EXPECT_EQ(EmoteGreetingLabels.size(), EmoteGreetingPictures.size());
  EXPECT_EQ(EmoteActionLabels.size(), EmoteActionPictures.size());
  EXPECT_EQ(EmoteExtraLabels.size(), EmoteExtraPictures.size());
  EXPECT_EQ(EmoteFeelingLines.size(), 5 * EmoteFeelingBubbles.size());
  EXPECT_EQ(EmoteGreetingLines.size(), 5 * EmoteGreetingBubbles.size());
  EXPECT_EQ(EmoteSoundLines.size(), 5 * EmoteSoundBubbles.size());
  EXPECT_EQ(EmoteActionLines.size(), 5 * EmoteActionBubbles.size());
  EXPECT_EQ(EmoteExtraLines.size(), 5 * EmoteExtraBubbles.size());
  EXPECT_EQ(EmoteButtonPictures.size(), EmoteFeelingPictures.size() + EmoteGreetingPictures.size() +
                                            EmoteSoundPictures.size() + EmoteActionPictures.size());
  EXPECT_EQ(EmoteButtonPictures[EmoteFeelingPictures.size()], "Ksbtn051");
  // The first line of every emote is the actor's own; the fourth speaks to the reader ("你").
  EXPECT_EQ(EmoteFeelingLines[0].substr(0, 2), "\xA7" "A");
  EXPECT_NE(EmoteFeelingLines[3].find("\xA7" "A"), std::string_view::npos);
  EXPECT_EQ(EmoteFeelingLines[2].substr(0, 6), "player");

  // The six tactics lead the whole list; the untitled list is the titled one less "無頭銜".
  for (std::size_t i = 0; i < WarTacticNames.size(); ++i)
    EXPECT_EQ(WarTacticNamesAll[i], WarTacticNames[i]) << i;
  ASSERT_EQ(ImperialTitlesNoNone.size() + 1, ImperialTitles.size());
  for (std::size_t i = 0; i < ImperialTitlesNoNone.size(); ++i)
    EXPECT_EQ(ImperialTitlesNoNone[i], ImperialTitles[i + 1]) << i;

  // Ten products per gathering job; every gathering and craft job is a job.
  EXPECT_EQ(ProduceNames.size(), 10 * GatherJobNames.size());
  EXPECT_EQ(ProduceNames[59], "\xA5\xD5\xB3\xB7\xA6" "B\xC3\xCA");  // 白雪冰蟾, the last herb
  const auto isJob = [](std::string_view name) {
    for (std::string_view job : JobNames)
      if (job == name) return true;
    return false;
  };
  for (std::string_view name : GatherJobNames) EXPECT_TRUE(isJob(name));
  for (std::string_view name : CraftJobNames) EXPECT_TRUE(isJob(name));

  // Each special skill's success and failure lines begin with its name (the fifth, release, is
  // named 超渡 in its lines).
  for (std::size_t k = 0; k < SpecialSkillNames.size(); ++k) {
    const std::string_view name = k == 4 ? std::string_view("\xB6W\xB4\xE7") : SpecialSkillNames[k];
    EXPECT_EQ(SpecialSkillMessages[kSkillSucceeded + k].substr(0, name.size()), name) << k;
    EXPECT_EQ(SpecialSkillMessages[kSkillFailed + k].substr(0, name.size()), name) << k;
    EXPECT_NE(SpecialSkillMessages[kSkillSucceeded + k], SpecialSkillMessages[kSkillFailed + k]) << k;
  }
  EXPECT_TRUE(AllWholeBig5(SpecialSkillMessages));

  // The gathered materials: a picture and a name each, eleven a list, the pictures numbered 1..11
  // after the list's word; the ten common ones share the work products' order.
  static constexpr std::string_view kProduceWords[] = {"b_farm", "b_fish", "b_hunt", "b_mine", "b_lumber", "b_herb"};
  for (std::size_t list = 0; list < 6; ++list)
    for (std::size_t e = 0; e < 11; ++e) {
      const std::size_t at = (list * 11 + e) * 2;
      EXPECT_EQ(ProducePictures[at], std::string(kProduceWords[list]) + std::to_string(e + 1)) << at;
      EXPECT_FALSE(ProducePictures[at + 1].empty()) << at;
    }
  EXPECT_EQ(ProducePictures[2 * 10 + 1], "\xA5P\xAE\xE7");  // 仙桃, the rare crop
  EXPECT_EQ(ProducePictures[(5 * 11 + 9) * 2 + 1], ProduceNames[59]);  // 白雪冰蟾
  EXPECT_TRUE(AllWholeBig5(ProducePictures));

  // Each job's seven battle skills carry their costs after the name; the household table's city
  // entries are the cities' map numbers in order after the thirteen regions.
  for (std::size_t k = 0; k < StanceSkillCosts.size(); ++k)
    EXPECT_NE(StanceSkillCosts[k].find("\xA1\x47<\xA6\xA9\xC5\xE9\xA4O"), std::string_view::npos) << k;  // ：<扣體力
  EXPECT_EQ(StanceSkillCosts[0], "\xB8U\xA8\xBD\xC6N\xB5\xBE\xA1\x47<\xA6\xA9\xC5\xE9\xA4O" "20\xA1\x42\xAA\x6B\xA4O" "10>");
  for (int city = 1; city <= 43; ++city) {
    const std::size_t at = static_cast<std::size_t>(12 + city) * 2;
    EXPECT_EQ(std::stoi(std::string(CityCodeTable[at])), city * 100) << city;
    EXPECT_EQ(CityCodeTable[at].size(), 4u) << city;
    EXPECT_FALSE(CityCodeTable[at + 1].empty()) << city;
  }
  EXPECT_EQ(CityCodeTable[24], "13");
  // The regions carry their province names, as the world map names a region.
  for (std::size_t region = 0; region < 13; ++region)
    EXPECT_EQ(CityCodeTable[region * 2 + 1], ProvinceNames[region]) << region + 1;
  EXPECT_TRUE(AllWholeBig5(CityCodeTable));

  // The disaster words of the world-map inquiry and the city information run in the same order.
  for (std::size_t code = 1; code < DisasterNames.size(); ++code)
    if (code != 6) EXPECT_EQ(DisasterAndWeatherWords[code + 1], DisasterNames[code]) << code;
  EXPECT_TRUE(AllWholeBig5(EmoteExtraLines));
  EXPECT_TRUE(AllWholeBig5(PlaceKindNames));
}

}  // namespace
}  // namespace qel
