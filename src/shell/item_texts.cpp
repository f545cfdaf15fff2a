/*
 * Turns item numbers into Big5 display text: attribute codes through a name table, percentage
 * items through a fixed set of ids.
 */
#include "shell/item_texts.h"

#include <array>

namespace qel {
namespace {

// The entry for a code sits at code - 1, so the order must stay. Some strings are split because a
// hex escape swallows following hex digits: without the break, the letter A after \xB4 would
// become part of the escape.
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

}  // namespace

// Code 4 reads entry 3 and gets "%"; code 5 reads entry 4 and gets no unit. Negative codes also
// give "errkind".
ItemAttrText Item_AttrText(int code) {
  if (code == 0) return {};
  if (code < 0 || code > 25) return {"errkind", ""};
  bool percent = (code >= 2 && code <= 4) || (code >= 9 && code <= 13) || code >= 19;
  return {kAttrNames[static_cast<std::size_t>(code - 1)], percent ? "%" : ""};
}

bool Item_PercentText(std::uint16_t itemId, int value, std::string& text) {
  switch (itemId) {
    case 30001:
    case 30005:
    case 30007:
      // The value is not clamped: 30 gives "70%", 120 gives "-20%".
      text = std::to_string(100 - value) + "%";
      return true;
    case 30002:
    case 30006:
    case 30008:
      text = "100%";
      return true;
    default:
      text.clear();
      return false;
  }
}

}  // namespace qel
