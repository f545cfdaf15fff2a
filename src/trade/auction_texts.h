/*
 * Holds the fixed message texts of the auction as byte strings, with the readable text beside
 * each. They are written as escapes so that the bytes do not depend on the encoding of the source
 * file. Texts named as a head and a tail enclose a value that is joined in at run time.
 */
#pragma once
// The texts of the auction channel.

namespace qel::auction_text {

// Some literals are split because a hex escape takes in every hex digit that follows: "\xA6b"
// would be read as one escape, while "\xA6" "b" gives two bytes. Keep the splits when editing.
inline constexpr char kWrongScene[] = "\xA9\xD2\xA6" "b\xB3\xF5\xB4\xBA\xA4\xA3\xB2\xC5";  // 所在場景不符
inline constexpr char kChannelFull[] = "\xB8\xD3\xC0W\xB9" "D\xAA\xAB\xAB~\xA4w\xBA\xA1";  // 該頻道物品已滿
inline constexpr char kReturnedHead[] = "\xA5\xE6\xA5I\xA9\xE7\xBD\xE6\xAA\xBA\xA1m";  // 交付拍賣的《
inline constexpr char kReturnedTail[] = "\xA1n\xA9\xE7\xBD\xE6\xA5\xA2\xB1\xD1";  // 》拍賣失敗
inline constexpr char kSoldGainHead[] = "\xAE\xA5\xB3\xDF\xA1" "A\xA6\xA9\xB1\xBC\xA6\xFE\xAA\xF7\xB1o\xA8\xEC\xAA\xF7\xBF\xFA ";  // 恭喜，扣掉佣金得到金錢 
inline constexpr char kSoldGainTail[] = " \xA8\xE2";  //  兩
// The \x5C is a backslash byte belonging to the text; typed plainly, it would start an escape.
inline constexpr char kSold[] = "\xA9\xE7\xBD\xE6\xA6\xA8\xA5\x5C";  // 拍賣成功
inline constexpr char kBoughtHead[] = "\xAE\xA5\xB3\xDF\xA1" "A\xA7" "A\xAA\xE1 ";  // 恭喜，你花 
inline constexpr char kBoughtTail[] = " \xA8\xE2\xB6R\xA8\xEC";  //  兩買到
inline constexpr char kListed[] = "\xA6\xA8\xA5\x5C\xB1N\xAA\xAB\xAB~\xA9\xF1\xA4J\xA9\xE7\xBD\xE6\xC0W\xB9" "D";  // 成功將物品放入拍賣頻道
inline constexpr char kBidTooLow[] = "\xB3\xDB\xBB\xF9\xA4\xD3\xA7" "C";  // 喊價太低
inline constexpr char kNoMoney[] = "\xA8\xAD\xA4W\xAA\xBA\xBF\xFA\xA4\xA3\xB0\xF7";  // 身上的錢不夠
inline constexpr char kBidTooHigh[] = "\xB3\xDB\xBB\xF9\xB6W\xB9L\xA4W\xAD\xAD";  // 喊價超過上限
inline constexpr char kChargeFailed[] = "\xA6\xA9\xB4\xDA\xA5\xA2\xB1\xD1";  // 扣款失敗
inline constexpr char kUnsold[] = "\xA9\xE7\xBD\xE6\xA5\xA2\xB1\xD1";  // 拍賣失敗
inline constexpr char kToBank[] = "\xB0" "e\xA6\xDC\xBF\xFA\xB2\xF8";  // 送至錢莊
inline constexpr char kToPost[] = "\xB0" "e\xA6\xDC\xC5\xE6\xAF\xB8";  // 送至驛站
inline constexpr char kSoldDropped[] = "\xA9\xE7\xBD\xE6\xA6\xA8\xA5\x5C,\xA7" "A\xAA\xBA\xAA\xAB\xAB~\xA4w\xB8g\xB1\xBC\xA6" "b\xA6" "a\xA4W";  // 拍賣成功,你的物品已經掉在地上
inline constexpr char kUnsoldYour[] = "\xA9\xE7\xBD\xE6\xA5\xA2\xB1\xD1,\xA7" "A\xAA\xBA";  // 拍賣失敗,你的
inline constexpr char kUnsoldDropped[] = "\xA9\xE7\xBD\xE6\xA5\xA2\xB1\xD1,\xA7" "A\xAA\xBA\xAA\xAB\xAB~\xA4w\xB8g\xB1\xBC\xA6" "b\xA6" "a\xA4W";  // 拍賣失敗,你的物品已經掉在地上
inline constexpr char kChannelCrowded[] = "\xA9\xE7\xBD\xE6\xC0W\xB9" "D\xA4H\xBC\xC6\xA4w\xBA\xA1\xA1" "A\xBD\xD0\xB5y\xAB\xE1\xA6" "A\xB8\xD5";  // 拍賣頻道人數已滿，請稍後再試
inline constexpr char kNotForSale[] = "\xA6\xB9\xAA\xAB\xAB~\xB5L\xAAk\xA9\xE7\xBD\xE6";  // 此物品無法拍賣
// SetLot puts the turn number, counted from 1, between this and the tail.
inline constexpr char kTurnHead[] = "\xB2\xC4";  // 第
inline constexpr char kTurnTail[] = "\xA6\xB8";  // 次

}  // namespace qel::auction_text
