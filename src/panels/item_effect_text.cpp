/*
 * Builds the text for one effect line of an item's description. EffectText picks an effect from
 * the item's data record, formats its value and joins it to the label that FindLabel finds in a
 * fixed table. The table decides whether the value is shown and which unit follows it; the sign
 * and the duration kind are handled in EffectText itself. An index out of range, an empty effect
 * or a kind without a label gives an empty string.
 */
#include <array>
#include <string>

#include "gamebase/obj_data.h"
#include "panels/item_rede_form.h"

namespace qel {
namespace {

struct EffectLabel {
  int kind;
  // Big5 bytes, including any closing colon or minus sign, since EffectText puts nothing between
  // the label and the value.
  const char* text;
  const char* unit;
  // When false, the label is the whole line and the effect's value is not shown.
  bool withValue;
};

// Some literals are split, as in "\xAC" "F", because a hex escape takes in every hex digit after
// it; unsplit, the F would become part of the escape. Kinds 15 and 56 share a label but differ in
// unit: a value of 10 reads +10% for the first and +10 for the second. Numbers missing from the
// table have no label, and 59 is formatted in EffectText.
constexpr EffectLabel kEffectLabels[] = {
      {1, "\xAAZ\xA4O", "", true},  // 武力
      {2, "\xB1\xD3\xB1\xB6", "", true},  // 敏捷
      {3, "\xAC" "F\xAAv", "", true},  // 政治
      {4, "\xC6" "F\xA4O", "", true},  // 靈力
      {5, "\xB4\xBC\xA4O", "", true},  // 智力
      {6, "\xBEy\xA4O", "", true},  // 魅力
      {7, "\xAA\xAB\xA7\xF0\xAB\xC2\xA4O:", "%", true},  // 物攻威力:
      {8, "\xB3N\xA7\xF0\xAB\xC2\xA4O:", "%", true},  // 術攻威力:
      {9, "\xAA\xAB\xB2z\xA8\xBE\xBFm:", "", true},  // 物理防禦:
      {10, "\xAA\xAB\xB2z\xB0j\xC1\xD7:", "%", true},  // 物理迴避:
      {11, "\xAAk\xB3N\xA8\xBE\xBFm:", "", true},  // 法術防禦:
      {12, "\xAAk\xB3N\xB0j\xC1\xD7:", "%", true},  // 法術迴避:
      {13, "\xAAZ\xBE\xB9\xA9R\xA4\xA4\xB2v", "%", true},  // 武器命中率
      {14, "HP", "", true},  // HP
      {15, "HP\xA4W\xAD\xAD\xAD\xC8", "%", true},  // HP上限值
      {16, "MP", "", true},  // MP
      {17, "MP\xA4W\xAD\xAD\xAD\xC8", "%", true},  // MP上限值
      {18, "\xB6\xBC\xA4\xF4\xAB\xD7", "", true},  // 飲水度
      {19, "\xC5\xE9\xA4O", "", true},  // 體力
      {20, "\xC5\xE9\xA4O\xA4W\xAD\xAD\xAD\xC8", "", true},  // 體力上限值
      {21, "\xB3N\xAAk\xA9R\xA4\xA4\xB2v", "%", true},  // 術法命中率
      {22, "\xADt\xAD\xAB\xA4W\xAD\xAD\xAD\xC8", "", true},  // 負重上限值
      {23, "\xA4\xA4\xA8\xB8", "", true},  // 中邪
      {24, "\xAB\xCA\xA9G", "", true},  // 封咒
      {25, "\xB4" "A\xB4" "b", "", true},  // 媚惑
      {26, "\xC5\xDB\xACr", "", true},  // 蠱毒
      {27, "\xBF\xF0\xBDw", "", true},  // 遲緩
      {28, "\xB8\xD1\xB0\xA3\xA4\xA4\xA8\xB8", "", false},  // 解除中邪
      {29, "\xB8\xD1\xB0\xA3\xAB\xCA\xA9G", "", false},  // 解除封咒
      {30, "\xB8\xD1\xB0\xA3\xB4" "A\xB4" "b", "", false},  // 解除媚惑
      {31, "\xB8\xD1\xB0\xA3\xC5\xDB\xACr", "", false},  // 解除蠱毒
      {32, "\xB8\xD1\xB0\xA3\xBF\xF0\xBDw", "", false},  // 解除遲緩
      {33, "\xB8\xD1\xB0\xA3\xB2\xA7\xB1\x60\xAA\xAC\xBA" "A", "", false},  // 解除異常狀態
      {34, "\xB0j\xC1\xD7\xA4\xA4\xA8\xB8", "%", true},  // 迴避中邪
      {35, "\xB0j\xC1\xD7\xAB\xCA\xA9G", "%", true},  // 迴避封咒
      {36, "\xB0j\xC1\xD7\xB4" "A\xB4" "b", "%", true},  // 迴避媚惑
      {37, "\xB0j\xC1\xD7\xC5\xDB\xACr", "%", true},  // 迴避蠱毒
      {38, "\xB0j\xC1\xD7\xBF\xF0\xBDw", "%", true},  // 迴避遲緩
      {39, "\xB0j\xC1\xD7\xB2\xA7\xB1\x60\xAA\xAC\xBA" "A", "%", true},  // 迴避異常狀態
      {41, "\xAD\xB7\xC4\xDD\xA9\xCA", "%", true},  // 風屬性
      {42, "\xA6" "a\xC4\xDD\xA9\xCA", "%", true},  // 地屬性
      {43, "\xA4\xF4\xC4\xDD\xA9\xCA", "%", true},  // 水屬性
      {44, "\xA4\xF5\xC4\xDD\xA9\xCA", "%", true},  // 火屬性
      {45, "\xC0\xF2\xB1o\xB8g\xC5\xE7\xAA\xBD", "", true},  // 獲得經驗直
      {52, "\xAA\xAB\xB2z\xA8\xFC\xC0\xBB-", "%", true},  // 物理受擊-
      {53, "\xB3N\xAAk\xA8\xFC\xC0\xBB-", "%", true},  // 術法受擊-
      {56, "HP\xA4W\xAD\xAD\xAD\xC8", "", true},  // HP上限值
      {57, "MP\xA4W\xAD\xAD\xAD\xC8", "", true},  // MP上限值
      {58, "\xAD\x40\xA4[\xAB\xD7\xA4W\xAD\xAD", "", true},  // 耐久度上限
      {60, "\xBC\xC8\xAE\xC9\xB4\xA3\xAA\x40\xAA\xAB\xB2z\xA8\xBE\xBFm", "", false},  // 暫時提昇物理防禦
      {61, "\xBC\xC8\xAE\xC9\xB4\xA3\xAA\x40\xB3N\xAAk\xA8\xBE\xBFm", "", false},  // 暫時提昇術法防禦
      {62, "\xBC\xC8\xAE\xC9\xB4\xA3\xAA\x40\xAA\xAB\xB2z\xA7\xF0\xC0\xBB", "", false},  // 暫時提昇物理攻擊
      {63, "MP\xAE\xF8\xAF\xD3-", "%", true},  // MP消耗-
      {65, "\xC5\xE9\xA4O\xAE\xF8\xAF\xD3-", "%", true},  // 體力消耗-
      {99, "\xAAZ\xBE\xB9\xB1j\xAB\xD7:", "", true},  // 武器強度:
      {201, "\xBE\xC7\xB2\xDF\xA4O", "", true},  // 學習力
      {202, "\xC3z\xB5o\xA4O", "", true},  // 爆發力
      {203, "\xA9" "b\xB6]\xA4O", "", true},  // 奔跑力
      {204, "\xA7\xD4\xAD\x40\xA4O", "", true},  // 忍耐力
      {205, "\xC5\xE9\xA4O", "", true},  // 體力
      {206, "\xB9\xA1\xAD\xB9\xAB\xD7", "", true},  // 飽食度
      {207, "\xAFh\xB3\xD2\xAB\xD7", "", true},  // 疲勞度
      {208, "\xB8\xD1\xB0\xA3\xC0Y\xB7w", "", false},  // 解除頭暈
      {209, "\xB8\xD1\xB0\xA3\xC5\xE5\xC0\x7E", "", false},  // 解除驚嚇
      {210, "\xB8\xD1\xB0\xA3\xB0\xA9\xA7\xE9", "", false},  // 解除骨折
      {211, "\xB8\xD1\xB0\xA3\xACy\xA6\xE5", "", false},  // 解除流血
      {212, "\xB8\xD1\xB0\xA3\xA9\xFC\xB0g", "", false},  // 解除昏迷
      {213, "\xBF\xCB\xB1K\xAB\xD7", "", true},  // 親密度
      {214, "\xB1\xA1\xBA\xFC", "", true},  // 情緒
      {215, "\xB8\xD1\xB0\xA3\xB6\xC7\xACV\xAF" "f", "", false},  // 解除傳染病
      {216, "\xB8\xD1\xB0\xA3\xB0I\xAEz", "", false},  // 解除衰弱
      {217, "\xB8\xD1\xB0\xA3\xB0\xA8\xBD" "E", "", false},  // 解除馬瘟
      {218, "\xAB\xEC\xB4_\xA5\xCD\xA9R\xAD\xC8", "", true},  // 恢復生命值
      {219, "HP", "", true},  // HP
      {220, "MP", "", true},  // MP
      {222, "\xA9\xBE\xB8\xDB\xAB\xD7", "", true},  // 忠誠度
};

// Linear search by kind, since the kinds have gaps and cannot serve as an index. The result points
// into the constant table, so it stays valid and must not be freed; null means that the kind has
// no label.
const EffectLabel* FindLabel(int kind) {
  for (const EffectLabel& l : kEffectLabels)
    if (l.kind == kind) return &l;
  return nullptr;
}

}  // namespace

std::string Tk_ItemRedeForm::EffectText(int layout, int line, std::int32_t recordIndex) {
  const auto& records = ObjData_Table().records;
  // Negative indexes are refused before the casts to size_t below, which would turn them into huge
  // positions. The bounds on line also hold for the remapped effect, which stays within 0 to 3.
  if (recordIndex < 0 || recordIndex >= static_cast<std::int32_t>(records.size()) || line < 0 || line > 3) return {};
  const ObjDataRecord& record = records[static_cast<std::size_t>(recordIndex)];
  const int effect = (line == 1 && layout == 1) ? 3 : line;
  const ObjDataEffect& e = record.effects[static_cast<std::size_t>(effect)];
  if (e.kind == 0) return {};
  // The labels of these four kinds end in a minus sign, so a plus must not follow it: kind 52 with
  // value 5 ends in "-5%", not "-+5%".
  const bool plain = e.kind == 52 || e.kind == 53 || e.kind == 63 || e.kind == 65;
  // Zero counts as positive and reads "+0". A negative value gets its minus from to_string.
  const std::string value = (e.value >= 0 && !plain ? "+" : "") + std::to_string(e.value);
  // Must come before the table lookup, which has no entry for 59 and would give an empty line. The
  // division drops the remainder: a value of 50 shows 2, and one below 20 shows 0.
  if (e.kind == 59)
    return std::string("\xA8\xCF\xA5\xCE\xAE\xC9\xAE\xC4") + std::to_string(e.value / 20) + "\xAD\xD3\xAE\xC9\xA8\xB0";  // 使用時效 n 個時辰
  const EffectLabel* label = FindLabel(e.kind);
  if (!label) return {};
  if (!label->withValue) return label->text;
  // Kind 7 with value 5, for example, gives its label followed by "+5%".
  return std::string(label->text) + value + label->unit;
}

}  // namespace qel
