/*
 * Holds the shop windows' texts as Big5 byte strings, each with its reading beside it. Several are
 * fragments that the shop code joins with numbers or names, so their spaces and brackets matter.
 * Changing one means checking the place where it is joined.
 */
#pragma once
// Texts of the item shop, its category chooser and the coin shop.

namespace qel::prize_shop_text {

// A hex escape takes in every hex digit that follows it. Where the second byte of a character is a
// letter such as D, the literal is split so that the letter stays a character of its own.
inline constexpr const char* kChooserCaption = "\xC5w\xAA\xEF\xA5\xFA\xC1{!\xBD\xD0\xBF\xEF\xBE\xDC\xB1z\xBB\xDD\xA8" "D\xAA\xBA\xBA\xD8\xC3\xFE";  // 歡迎光臨!請選擇您需求的種類
inline constexpr const char* kSearchHint = "\xB7j\xB4M";  // 搜尋
inline constexpr const char* kTypeSearch = "\xBD\xD0\xBF\xE9\xA4J\xB1\xFD\xB7j\xB4M\xA6r\xA4\xB8";  // 請輸入欲搜尋字元
inline constexpr const char* kThanks = "\xC1\xC2\xC1\xC2\xA5\xFA\xC1{=^.^=";  // 謝謝光臨=^.^=
// The leading space parts the unit from the price: 50 gives a five-byte text, and that byte length
// sets where the tile draws it.
inline constexpr const char* kPointUnit = " \xC2I";  //  點
inline constexpr const char* kNoPointPrice = "-- \xC2I";  // -- 點
inline constexpr const char* kPointsLeftHint = "\xB3\xD1\xA4U\xC2I\xBC\xC6";  // 剩下點數
inline constexpr const char* kWeightHint = "\xADt\xAD\xAB";  // 負重
inline constexpr const char* kBagFullKeepOne = "\xA8\xAD\xA4W\xAA\xAB\xAB~\xC1`\xBC\xC6\xB9" "F\xA8\xEC\xA4W\xAD\xAD (\xB9w\xAF" "d\xAA\xC5\xB6\xA1\xA4@\xAD\xD3)";  // 身上物品總數達到上限 (預留空間一個)
inline constexpr const char* kOverItemCap = "\xC1\xCA\xB6R\xBC\xC6\xB6q\xB6W\xB9L\xA6\xB9\xAA\xAB\xAB~\xAA\xBA\xA4W\xAD\xAD";  // 購買數量超過此物品的上限
inline constexpr const char* kNoPoints = "\xC2I\xBC\xC6\xA4\xA3\xA8\xAC";  // 點數不足
inline constexpr const char* kOutOfRange = "\xC1\xCA\xB6R\xBC\xC6\xB6q\xB6W\xA5X\xBD" "d\xB3\xF2";  // 購買數量超出範圍
// Opens a bracket that UnitBought closes with ">" after the item name.
inline constexpr const char* kBoughtHead = "\xC1\xCA\xB6R<";  // 購買<
inline constexpr const char* kTotalHead = "\xC1`\xA6@\xC1\xCA\xB6R\xACO";  // 總共購買是
inline constexpr const char* kPointWord = "\xC2I";  // 點
inline constexpr const char* kCoinWord = "\xB4\xB9\xA8\xA9";  // 晶貝
inline constexpr const char* kNoCoins = "\xB4\xB9\xA8\xA9\xA4\xA3\xA8\xAC";  // 晶貝不足
inline constexpr const char* kNoCoinsHere = "\xA8\xAD\xA4W\xB4\xB9\xA8\xA9\xA4\xA3\xA8\xAC";  // 身上晶貝不足
inline constexpr const char* kNothingChosen = "\xB5L\xC1\xCA\xB6R\xBF\xEF\xB6\xB5";  // 無購買選項
inline constexpr const char* kPieces = "\xAD\xD3";  // 個
inline constexpr const char* kCoinShopName = "\xB6\xB3\xD4G\xB4M\xAC\xC3\xBB\xD5";  // 雲隼尋珍閣
inline constexpr const char* kMemberCoinsHint = "\xB6\xB3\xD4G\xB7|\xAD\xFB\xB1" "b\xB8\xB9\xB2\xD6\xBFn\xB4\xB9\xA8\xA9";  // 雲隼會員帳號累積晶貝
inline constexpr const char* kEventCoinsHint = "\xAC\xA1\xB0\xCA\xB4\xB9\xA8\xA9";  // 活動晶貝
inline constexpr const char* kNoMatch = "\xA7\xE4\xA4\xA3\xA8\xEC\xAC\xDB\xA6\xFC\xA6r\xA6\xEA\xAA\xBA\xAA\xAB\xAB~";  // 找不到相似字串的物品
inline constexpr const char* kBagNowFull = "\xA8t\xB2\xCE\xB4\xA3\xBF\xF4\xB1z:\xA8\xAD\xA4W\xC4\xE6\xA6\xEC\xADt\xAD\xAB\xA4w\xBA\xA1";  // 系統提醒您:身上欄位負重已滿

}  // namespace qel::prize_shop_text
