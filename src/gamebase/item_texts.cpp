/*
 * Looks up display texts by item code, attribute code or steed skill in constant tables. Feature
 * and detail texts are found in two steps: a range table turns the code into an index, and the
 * index picks the string, so several codes can share one text. Lookups that return a string_view
 * point into static storage, so the result stays valid for the whole run, and an empty view means
 * there is nothing to show. The attribute and percentage functions build std::string values
 * instead. Nothing here keeps state between calls.
 */
#include "gamebase/item_texts.h"

#include <array>

namespace qel {
namespace {

// Attribute code n sits at index n - 1. The literals are split in places because a hex escape
// swallows every hex digit that follows it: without the break, \xB4 followed by the letter A would
// be read as one longer escape. Keep these breaks when editing a text. The array length is fixed
// at 25, so removing a name without lowering it would leave a null pointer at the end, from which
// Item_AttrText would then build a string.
constexpr std::array<const char*, 25> kAttrNames = {
    "\xAAZ\xBE\xB9\xB1j\xAB\xD7",  // 1 武器強度
    "\xB3N\xAAk\xA7\xF0\xC0\xBB\xA4O",  // 2 術法攻擊力
    "\xAA\xAB\xB2z\xB0j\xC1\xD7\xB2v",  // 3 物理迴避率
    "\xB3N\xAAk\xB0j\xC1\xD7\xB2v",  // 4 術法迴避率
    "\xAA\xAB\xB2z\xA8\xBE\xBFm\xA4O",  // 5 物理防禦力
    "\xB3N\xAAk\xA8\xBE\xBFm\xA4O",  // 6 術法防禦力
    "HP\xB3\xCC\xA4j\xAD\xC8",  // 7 HP最大值
    "MP\xB3\xCC\xA4j\xAD\xC8",  // 8 MP最大值
    "\xB0j\xC1\xD7\xB4" "A\xB4" "b\xB2v",  // 9 迴避媚惑率
    "\xB0j\xC1\xD7\xAB\xCA\xA9G\xB2v",  // 10 迴避封咒率
    "\xB0j\xC1\xD7\xA4\xA4\xA8\xB8\xB2v",  // 11 迴避中邪率
    "\xB0j\xC1\xD7\xC5\xDB\xACr\xB2v",  // 12 迴避蠱毒率
    "\xB0j\xC1\xD7\xBF\xF0\xBDw\xB2v",  // 13 迴避遲緩率
    "\xAAZ\xA4O",  // 14 武力
    "\xB1\xD3\xB1\xB6",  // 15 敏捷
    "\xC6" "F\xA4O",  // 16 靈力
    "\xB4\xBC\xA4O",  // 17 智力
    "\xBCW\xA5[\xB3\xCC\xA4j\xAD\x40\xA4[\xAB\xD7",  // 18 增加最大耐久度
    "\xAA\xAB\xB2z\xA7\xF0\xC0\xBB\xA4O",  // 19 物理攻擊力
    "\xAAZ\xBE\xB9\xA9R\xA4\xA4\xB2v",  // 20 武器命中率
    "hp\xA4W\xAD\xAD\xAD\xC8",  // 21 hp上限值
    "mp\xA4W\xAD\xAD\xAD\xC8",  // 22 mp上限值
    "\xB3N\xAAk\xA9R\xA4\xA4\xB2v",  // 23 術法命中率
    "\xAA\xAB\xB2z\xA8\xFC\xC0\xBB",  // 24 物理受擊
    "\xB3N\xAAk\xA8\xFC\xC0\xBB",  // 25 術法受擊
};

// Maps an inclusive range of item codes to an index into a text table. The row does not say which
// table: kFeatureCodes goes with kFeatureTexts and kDetailCodes with kDetailTexts, and the same
// index means a different text in each.
struct FeatureRange {
  std::int32_t first;
  std::int32_t last;
  std::size_t text;
};

// Feature texts of the item hint, and the codes that share each text. Only the codes whose text is
// known are here (73 of the table's 543); the others show no feature line rather than a made-up one.
constexpr std::string_view kFeatureTexts[] = {
    "\xA5i\xC1\xE1\xBF\xC4",  // 可鍍融
    "\xB1\xBE\xAA\xEC\xB6\xA5\xA7\xDE\xAF\xE0\xAE\xC9\xA1" "A\xB1N\xA6P\xAE\xC9\xA6\xDB\xB0\xCA\xC0x\xA6s\xAAZ\xA5\\\xB8g\xC5\xE7\xAD\xC8+3000",  // 掛初階技能時，將同時自動儲存武功經驗值+3000
    "\xAAZ\xA5\\\xB8g\xC5\xE7\xAD\xC8+3000",  // 武功經驗值+3000
    "\xA5[\xB0\xA8\xA4\xC7\xBF\xCB\xB1K\xAB\xD7" "100",  // 加馬匹親密度100
    "\xB4\xA3\xAA@\xAAZ\xB1N\xA8\xAB\xB8\xF4\xB3t\xAB\xD7" "3",  // 提昇武將走路速度3
    "\xB8q\xA4h\xC2\xBE\xB7~\xB1M\xA5\xCE",  // 義士職業專用
    "\xB4\xA3\xAA@\xC1\xE1\xBF\xC4\xA6\xA8\xA5\\\xB2v (\xA6\xDB\xB0\xCA\xA8\xCF\xA5\xCE)",  // 提昇鍍融成功率 (自動使用)
    "\xC2\xBE\xB7~\xB8g\xC5\xE7\xAD\xC8\xBCW\xA5[ 2\xAD\xBF\xA1" "A\xA6\xB3\xAE\xC4\xAE\xC9\xB6\xA1 6\xA4p\xAE\xC9",  // 職業經驗值增加 2倍，有效時間 6小時
    "\xC2I\xC0\xBB 2\xA6\xB8\xA7Y\xA5i\xC0H\xBE\xF7\xC0\xF2\xB1o\xAA\xAB\xAB~",  // 點擊 2次即可隨機獲得物品
    "\xADt\xAD\xAB\xA4W\xAD\xAD+100",  // 負重上限+100
    "\xB9" "C\xC0\xB8\xAE\xC9\xB6\xA1\xA4@\xA4\xD1\xA4\xBA\xB5o\xB8\xDC\xA4\xA3\xA6\xA9\xB6\xBC\xA4\xF4\xAB\xD7",  // 遊戲時間一天內發話不扣飲水度
    "\xA5i\xB6\xC7\xB0" "e\xA6\xDC\xAB\xFC\xA9w\xAB\xB0\xA6\xC0\xAA\xBA\xC5\xE6\xAF\xB8",  // 可傳送至指定城池的驛站
    "\xADt\xAD\xAB\xA4W\xAD\xAD+200",  // 負重上限+200
    "\xBF\xFA\xB2\xF8\xBA\xD8\xC3\xFE\xA4W\xAD\xAD+100\xB0\xEF\xC5|\xAA\xAB\xAB~\xA4W\xAD\xAD+1000",  // 錢莊種類上限+100堆疊物品上限+1000
    "\xC5\xE9\xA4O\xA4W\xAD\xAD+50",  // 體力上限+50
    "HP\xA1" "BMP\xA1" "BSP\xA5\xFE\xBA\xA1",  // HP、MP、SP全滿
    "\xA5i\xA7I\xB4\xAB" "10\xAF\xC5\xAAZ\xB1N",  // 可兌換10級武將
    "\xA6P\xC3\xFE\xAA\xAB\xAB~\xA5i\xA5H\xA7Q\xA5\xCE\xA9\xEC\xA6\xB2\xA4\xE8\xB0\xEF\xC5|\xBCW\xA5[\xA8\xCF\xA5\xCE\xA6\xB8\xBC\xC6->\xA5i\xB6\xC7\xB0" "e\xA6\xDC\xAB\xFC\xA9w\xAB\xB0\xA6\xC0\xAA\xBA\xC5\xE6\xAF\xB8",  // 同類物品可以利用拖曳方堆疊增加使用次數->可傳送至指定城池的驛站
    "\xC5\xDC\xA8\xAD\xB9" "D\xA8\xE3\xA1" "A\xA8\xCF\xA5\xCE\xAB\xE1\xBCW\xA5[\xB3N\xA7\xF0\xAB\xC2\xA4O10% \xAA\xAB\xB2z\xA8\xBE\xBFm10\xA4@\xA4p\xAE\xC9\xA4\xBA\xAD\xAB\xB5n\xA4\xA3\xB7|\xAB\xEC\xB4_\xAD\xEC\xAA\xAC",  // 變身道具，使用後增加術攻威力10% 物理防禦10一小時內重登不會恢復原狀
    "\xA8\xCF\xA5\xCE\xAB\xE1\xA6" "b\xA6P\xA4@\xB3\xF5\xB4\xBA\xAA\xBA\xAA\xB1\xAE" "a\xA5i\xC0\xF2\xB1o\xBE\xFA\xBDm\xA5P\xA4\xA6\xAE\xC4\xAAG\xA1" "A\xAE\xC9\xAE\xC4 1\xA4p\xAE\xC9\xA1]\xB6\xC8\xB2\xD6\xA5[\xBE\xFA\xBDm\xA5P\xA4\xA6\xAE\xC4\xAAG\xA1^\xA1" "C",  // 使用後在同一場景的玩家可獲得歷練仙丹效果，時效 1小時（僅累加歷練仙丹效果）。
    // the general-exchange items 65226..65234
    "\xA5i\xA7I\xB4\xAB" "20\xAF\xC5\xAAZ\xB1N",  // 可兌換20級武將
    "\xA5i\xA7I\xB4\xAB" "30\xAF\xC5\xAAZ\xB1N",  // 可兌換30級武將
    "\xA5i\xA7I\xB4\xAB" "40\xAF\xC5\xAAZ\xB1N",  // 可兌換40級武將
    "\xA5i\xA7I\xB4\xAB" "50\xAF\xC5\xAAZ\xB1N",  // 可兌換50級武將
    "\xA5i\xA7I\xB4\xAB" "60\xAF\xC5\xAAZ\xB1N",  // 可兌換60級武將
    "\xA5i\xA7I\xB4\xAB" "70\xAF\xC5\xAAZ\xB1N",  // 可兌換70級武將
    "\xA5i\xA7I\xB4\xAB" "80\xAF\xC5\xAAZ\xB1N",  // 可兌換80級武將
    "\xA5i\xA7I\xB4\xAB" "90\xAF\xC5\xAAZ\xB1N",  // 可兌換90級武將
    "\xA5i\xA7I\xB4\xAB" "100\xAF\xC5\xAAZ\xB1N",  // 可兌換100級武將
};
// Rows are ordered by text index and not by code (65329 stands before 65226), so the table has to
// be scanned and cannot be bisected. The indexes count positions in kFeatureTexts from 0, which
// means a text inserted in the middle shifts the later ones and these rows must follow. In the
// last nine rows code and index rise together: 65226 uses 20 and 65234 uses 28.
constexpr FeatureRange kFeatureCodes[] = {
    {25075, 25075, 0},
    {25077, 25077, 0},
    {25079, 25079, 0},
    {25081, 25081, 0},
    {25092, 25092, 0},
    {25137, 25137, 0},
    {25139, 25139, 0},
    {25140, 25140, 0},
    {25157, 25157, 0},
    {25158, 25158, 0},
    {25177, 25177, 0},
    {25178, 25178, 0},
    {25201, 25201, 0},
    {25202, 25202, 0},
    {25206, 25208, 0},
    {25501, 25504, 0},
    {25512, 25512, 0},
    {25801, 25801, 0},
    {25806, 25806, 0},
    {25808, 25808, 0},
    {25828, 25828, 0},
    {30001, 30001, 1},
    {30002, 30002, 2},
    {31501, 31501, 3},
    {65092, 65095, 3},
    {54801, 54801, 4},
    {56424, 56424, 5},
    {56433, 56433, 5},
    {56460, 56460, 5},
    {56469, 56469, 5},
    {56475, 56475, 5},
    {56605, 56605, 6},
    {57030, 57030, 7},
    {63017, 63017, 8},
    {64059, 64059, 8},
    {65002, 65002, 9},
    {65004, 65004, 10},
    {65096, 65098, 10},
    {65008, 65011, 11},
    {65103, 65106, 11},
    {65024, 65024, 12},
    {65027, 65027, 13},
    {65044, 65044, 14},
    {65159, 65159, 15},
    {65225, 65225, 16},
    {65235, 65235, 17},
    {65296, 65296, 18},
    {65329, 65329, 19},
    {65226, 65226, 20},
    {65227, 65227, 21},
    {65228, 65228, 22},
    {65229, 65229, 23},
    {65230, 65230, 24},
    {65231, 65231, 25},
    {65232, 65232, 26},
    {65233, 65233, 27},
    {65234, 65234, 28},
};
// Detail texts that replace the feature text on the list board.
constexpr std::string_view kDetailTexts[] = {
    "[\xBF\xC4\xA6X]\xAAZ\xBE\xB9\xB1j\xAB\xD7+25",  // [融合]武器強度+25
    "[\xBF\xC4\xA6X][\xB4U\xA4l\xA1" "A\xA6\xE7\xAA" "A\xA1" "A\xBE" "c\xA4l]\xAD@\xA4[\xA4W\xAD\xAD+30",  // [融合][帽子，衣服，鞋子]耐久上限+30
    "[\xB8\xCB\xB3\xC6]SP\xAF\xD3\xB7l-50",  // [裝備]SP耗損-50
    "\xAAZ\xA4O\xA7\xF0\xC0\xBB+20%",  // 武力攻擊+20%
    "[50\xA6\xB8]\xA5i\xAA\xBD\xB1\xB5\xB6\xC7\xB0" "e\xA6\xDC\xB0g\xAE" "c\xAC}\xA4" "f",  // [50次]可直接傳送至迷宮洞口
    "[25\xA6\xB8]\xA8\xCF\xA5\xCE\xA4\xA7\xAB\xE1\xA5\xDF\xA7Y\xB6\xC7\xA6^\xAD\xAB\xA5\xCD\xC2I",  // [25次]使用之後立即傳回重生點
};
// A code may stand here, in kFeatureCodes, or in both. 25075 is in both, so the list board shows
// its detail text and the hint its feature text; 32055 is only here, so the hint shows nothing for
// it.
constexpr FeatureRange kDetailCodes[] = {
    {25075, 25075, 0},
    {25512, 25512, 1},
    {32055, 32055, 2},
    {63018, 63018, 3},
    {65132, 65132, 3},
    {65013, 65013, 4},
    {65043, 65043, 5},
};
// Effect texts of the war-steed skills: kind 1..10 by slot 1..4; empty for none.
constexpr std::string_view kSteedSkillTexts[10][4] = {
    {"\xB1j\xA4O\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "\xB6W\xB1j\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "\xA6\xE6\xB0\xCA\xC5\xDC\xB1o\xBF\xF0\xBDw", ""},  // 強力物理攻擊 / 超強物理攻擊 / 行動變得遲緩 / -
    {"\xB6W\xB1j\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "\xB6W\xB1j\xB3N\xAAk\xA7\xF0\xC0\xBB", "\xA7\xF0\xC0\xBB\xA8\xC3\xAD\xB0\xA7" "C\xAAk\xA8\xBE", ""},  // 超強物理攻擊 / 超強術法攻擊 / 攻擊並降低法防 / -
    {"2~5\xA6\xB8\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "4~10\xA6\xB8\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "", "\xA7\xF0\xC0\xBB\xA8\xC3\xAD\xB0\xA7" "C\xAA\xAB\xB2z\xA9R"},  // 2~5次物理攻擊 / 4~10次物理攻擊 / - / 攻擊並降低物理命
    {"\xB6W\xB1j\xB3N\xAAk\xA7\xF0\xC0\xBB", "\xB7\xA5\xB1j\xB3N\xAAk\xA7\xF0\xC0\xBB", "", "\xB1j\xA4O\xA7\xF0\xC0\xBB"},  // 超強術法攻擊 / 極強術法攻擊 / - / 強力攻擊
    {"\xB6W\xB1j\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "\xB7\xA5\xB1j\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "\xA7\xF0\xC0\xBB\xA8\xC3\xAD\xB0\xA7" "C\xAA\xAB\xA7\xF0", "\xA7\xF0\xC0\xBB\xA8\xC3\xAD\xB0\xA7" "C\xB3N\xA7\xF0"},  // 超強物理攻擊 / 極強物理攻擊 / 攻擊並降低物攻 / 攻擊並降低術攻
    {"\xB6W\xB1j\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "\xB7\xA5\xB1j\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "\xA7\xF0\xC0\xBB\xA8\xC3\xAD\xB0\xA7" "C\xAA\xAB\xB0j", "\xA7\xF0\xC0\xBB\xA8\xC3\xAD\xB0\xA7" "C\xAA\xAB\xA8\xBE"},  // 超強物理攻擊 / 極強物理攻擊 / 攻擊並降低物迴 / 攻擊並降低物防
    {"\xB6W\xB1j\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "\xB7\xA5\xB1j\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "\xA7\xF0\xC0\xBB\xA8\xC3\xAD\xB0\xA7" "C\xAA\xAB\xB0j", "\xA7\xF0\xC0\xBB\xA8\xC3\xAD\xB0\xA7" "C\xB3N\xA7\xF0"},  // 超強物理攻擊 / 極強物理攻擊 / 攻擊並降低物迴 / 攻擊並降低術攻
    {"\xB6W\xB1j\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "\xB7\xA5\xB1j\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "\xA7\xF0\xC0\xBB\xA8\xC3\xAD\xB0\xA7" "C\xAA\xAB\xA7\xF0", "\xA7\xF0\xC0\xBB\xA8\xC3\xAD\xB0\xA7" "C\xAA\xAB\xA8\xBE"},  // 超強物理攻擊 / 極強物理攻擊 / 攻擊並降低物攻 / 攻擊並降低物防
    {"\xB6W\xB1j\xA7\xF0\xC0\xBB\xAA\xAB\xB2z", "\xB7\xA5\xB1j\xB3N\xAAk\xA7\xF0\xC0\xBB", "", "\xB1j\xA4O\xA7\xF0\xC0\xBB"},  // 超強攻擊物理 / 極強術法攻擊 / - / 強力攻擊
    {"\xB6W\xB1j\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "\xA7\xF0\xC0\xBB\xA8\xC3\xAD\xB0\xA7" "C\xAA\xAB\xA7\xF0", "\xB7\xA5\xB1j\xB3N\xAAk\xA7\xF0\xC0\xBB", ""},  // 超強物理攻擊 / 攻擊並降低物攻 / 極強術法攻擊 / -
};

// Both tables are taken as array references so that their lengths are deduced. N bounds the scan
// and M is the real number of texts, which lets the index be checked without a size passed by
// hand.
template <std::size_t N, std::size_t M>
std::string_view FindFeature(const FeatureRange (&codes)[N], const std::string_view (&texts)[M],
                             std::int32_t itemCode) {
  for (const FeatureRange& range : codes) {
    // An index beyond the text table does not count as a hit; the scan goes on to the next row
    // rather than reading past the array.
    if (itemCode >= range.first && itemCode <= range.last && range.text < M) return texts[range.text];
  }
  // The empty view carries a null data pointer, so test it with empty() or use its length rather
  // than treating data() as a C string.
  return {};
}

}  // namespace

// Mode 2 is the only value with a branch of its own; any other mode gives the plain feature text.
std::string_view Item_FeatureText(std::int32_t itemCode, int mode) {
  if (mode == 2) {
    std::string_view detail = FindFeature(kDetailCodes, kDetailTexts, itemCode);
    // Without a detail text the list board falls through to the feature text: 25077 in mode 2 has
    // no detail row and gives the same text as in mode 1.
    if (!detail.empty()) return detail;
  }
  return FindFeature(kFeatureCodes, kFeatureTexts, itemCode);
}

std::string_view Steed_SkillEffectText(int steedKind, int slot) {
  // Both numbers count from 1 and are checked before 1 is subtracted, as a kind or slot of 0 would
  // otherwise index before the table.
  if (steedKind < 1 || steedKind > 10 || slot < 1 || slot > 4) return {};
  // Kind 3, slot 2 reads row 2, column 1. Kind 3, slot 3 is a gap in the table and gives an empty
  // text, which the caller cannot tell from a number out of range.
  return kSteedSkillTexts[steedKind - 1][slot - 1];
}

ItemAttrText Item_AttrText(int code) {
  // Code 0 means no attribute and has to leave before the range test, so that it yields two empty
  // strings and not the error name.
  if (code == 0) return {};
  // Negative codes get the error name as well, which also keeps the index code - 1 below within 0
  // to 24.
  if (code < 0 || code > 25) return {"errkind", ""};
  // The last test needs no upper bound because codes above 25 have already left. Codes with
  // similar names can differ in unit: 7 has none, while 21 gets the percent sign.
  bool percent = (code >= 2 && code <= 4) || (code >= 9 && code <= 13) || code >= 19;
  return {kAttrNames[static_cast<std::size_t>(code - 1)], percent ? "%" : ""};
}

bool Item_PercentText(std::uint16_t itemId, int value, std::string& text) {
  switch (itemId) {
    case 30001:
    case 30005:
    case 30007:
      // The value counts what is used up, and the text shows what remains: 30 gives 70%. It is not
      // clamped here, so the caller's value has to lie within 0 to 100 for a sensible percentage.
      text = std::to_string(100 - value) + "%";
      return true;
    case 30002:
    case 30006:
    case 30008:
      // These items ignore the value and show the full percentage whatever is passed.
      text = "100%";
      return true;
    default:
      return false;
  }
}

}  // namespace qel
