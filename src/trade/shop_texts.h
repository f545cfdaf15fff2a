/*
 * Holds the messages and prompts of the shop window as constant byte strings in Big5, each with
 * its readable form beside it. They are written as escapes so that the source file's own encoding
 * cannot change the bytes.
 */
#pragma once
// The NPC shop's texts.

namespace qel::shop_text {

inline constexpr const char* kSoldOut = "\xA4w\xB0\xE2\xA7\xB9";  // 已售完
inline constexpr const char* kNoPrice = "-- \xA8\xE2";  // -- 兩
inline constexpr const char* kMoneyUnit = " \xA8\xE2";  //  兩
// The literal is split before "10" because a hex escape takes in every hex digit that follows it;
// joined, the digits would become part of the escape.
inline constexpr const char* kTenKinds = "\xB3\xCC\xA6h\xBD\xC6\xBF\xEF" "10\xBA\xD8\xAA\xAB\xAB~";  // 最多複選10種物品
// Ends after the lower bound, so the upper bound and the closing bracket have to be appended.
inline constexpr const char* kAskQuantity = "     \xA1m\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xB6q\xA1n            \xBD" "d\xB3\xF2 (1-";  //      《請輸入數量》            範圍 (1-
inline constexpr const char* kAskSoldOut = "     \xA1m\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xB6q\xA1n            \xA6\xB9\xAA\xAB\xAB~\xA4w\xB0\xE2\xA7\xB9";  //      《請輸入數量》            此物品已售完
inline constexpr const char* kBagFull = "\xA8\xAD\xA4W\xAA\xAB\xAB~\xC1`\xBC\xC6\xB9" "F\xA8\xEC\xA4W\xAD\xAD";  // 身上物品總數達到上限
inline constexpr const char* kItemAtLimit = "\xA6\xB9\xAA\xAB\xAB~\xA4w\xB8g\xB9" "F\xA8\xEC\xA4W\xAD\xAD";  // 此物品已經達到上限
inline constexpr const char* kNoLoad = "\xA8\xAD\xA4W\xADt\xAD\xAB\xA4\xA3\xA8\xAC";  // 身上負重不足
inline constexpr const char* kNoMoney = "\xA8\xAD\xA4W\xAA\xF7\xBF\xFA\xA4\xA3\xA8\xAC";  // 身上金錢不足
inline constexpr const char* kWrongPlace = "\xA9\xD2\xA6" "b\xA6\xEC\xB8m\xA4\xA3\xB9\xEF";  // 所在位置不對
inline constexpr const char* kNotThisShop = "\xB6\xC7\xA8\xD3\xAA\xBA\xAA\xAB\xAB~\xBBP\xB0\xD3\xA9\xB1\xA4\xA3\xB2\xC5";  // 傳來的物品與商店不符
inline constexpr const char* kCannotSell = "\xB5L\xAAk\xBD\xE6\xA5X\xA6\xB9\xAA\xAB\xAB~";  // 無法賣出此物品
inline constexpr const char* kBagShort = "\xA8\xAD\xA4W\xAA\xAB\xAB~\xBC\xC6\xB6q\xA4\xA3\xA8\xAC";  // 身上物品數量不足
inline constexpr const char* kItemShort = "\xA6\xB9\xAA\xAB\xAB~\xBC\xC6\xB6q\xA4\xA3\xA8\xAC";  // 此物品數量不足

}  // namespace qel::shop_text
