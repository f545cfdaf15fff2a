/*
 * Collects the fixed texts as Big5 byte strings, with the readable characters in the comment
 * behind each line. Being inline constexpr arrays, they can be included by several source files
 * and still have one definition. The bytes are written as escapes, so they do not depend on the
 * encoding of the source file, and they must reach a Big5 display unchanged.
 */
#pragma once
// The texts of the titles-and-events message (code 40).
namespace qel::titles_text {

// The closing \x5C is the second byte of the last character, not a separator. It equals an ASCII
// backslash, so it is written as an escape, and cutting it off would leave half a character.
inline constexpr char kNicknameSet[] = "\xAD\xD7\xA7\xEF\xA5~\xB8\xB9\xA6\xA8\xA5\x5C";  // 修改外號成功
inline constexpr char kRespawnSet[] = "\xAD\xAB\xA5\xCD\xC2I\xB3]\xB8m\xA6\xA8\xA5\x5C";  // 重生點設置成功
inline constexpr char kSettledIn[] = "\xA9w\xA9~\xA9\xF3";  // 定居於
inline constexpr char kSettleFailed[] = "\xA9w\xA9~\xA5\xA2\xB1\xD1";  // 定居失敗
inline constexpr char kSetDone[] = "\xB3]\xA9w\xA6\xA8\xA5\x5C";  // 設定成功
inline constexpr char kWeaponDropped[] = "\xA4w\xA9\xF1\xB1\xF3\xC1\xEB\xC1\xE5\xA6\xB9\xA7\xE2\xAAZ\xBE\xB9";  // 已放棄鍛鍊此把武器
inline constexpr char kSalaryTaken[] = "\xBB\xE2\xA8\xFA\xA5\xBB\xA4\xEB\xAD\xC4\xB8S";  // 領取本月俸祿
inline constexpr char kTael[] = "\xA8\xE2";  // 兩
inline constexpr char kSalaryAlready[] = "\xA5\xBB\xA4\xEB\xA4w\xB8g\xBB\xE2\xA8\xFA\xB9L";  // 本月已經領取過
inline constexpr char kTitleTooLow[] = "\xC0Y\xBB\xCE\xA4\xA3\xA8\xAC";  // 頭銜不足
// The literal is split because a hex escape takes every hex digit that follows: "\xC3B" would be
// read as one oversized value. Ending the piece after \xC3 keeps B as the second byte of its
// character.
inline constexpr char kDonationTotal[] = "\xB2\xD6\xBFn\xAE\xBD\xC4m\xAA\xF7\xC3" "B\xA1G";  // 累積捐獻金額：
inline constexpr char kYouDonated[] = "\xA7" "A\xAE\xBD\xA5X";  // 你捐出
inline constexpr char kExchangeDone[] = "\xA7I\xBC\xFA\xA6\xA8\xA5\x5C  \xC1\xC2\xC1\xC2\xB1z\xAA\xBA\xA8\xCF\xA5\xCE";  // 兌獎成功  謝謝您的使用
inline constexpr char kExchangeFailed[] = "\xA7I\xBC\xFA\xA5\xA2\xB1\xD1";  // 兌獎失敗
// The second bytes here include | and }, so a search for such ASCII signs must step by whole
// characters.
inline constexpr char kEventNotStarted[] = "\xAC\xA1\xB0\xCA\xA9|\xA5\xBC\xB6}\xA9l";  // 活動尚未開始
inline constexpr char kCardDone[] = "[\xAC\xD3]\xA6r\xA5" "d\xB4\xAB\xA5" "d\xA6\xA8\xA5\x5C";  // [皇]字卡換卡成功
inline constexpr char kCardFailed[] = "\xB4\xAB\xA5" "d\xA5\xA2\xB1\xD1";  // 換卡失敗
inline constexpr char kPoints0[] = "\xC2I\xBC\xC6\xA7I\xB4\xAB\xA6\xA8\xA5\x5C";  // 點數兌換成功
inline constexpr char kPoints1[] = "\xC2I\xBC\xC6\xA4\xA3\xB0\xF7";  // 點數不夠
inline constexpr char kPoints2[] = "\xB8\xD3\xAA\xAB\xAB~\xA4w\xB0\xE2\xA7\xB9";  // 該物品已售完
inline constexpr char kPoints3[] = "\xA4\xA3\xA6" "b\xA7I\xB4\xAB\xAE\xC9\xB6\xA1";  // 不在兌換時間
inline constexpr char kPoints4[] = "\xA8\xAD\xA4W\xAA\xAB\xAB~\xAA\xC5\xB6\xA1\xA4\xA3\xA8\xAC";  // 身上物品空間不足
inline constexpr char kVote0[] = "\xB7P\xC1\xC2\xB1z\xAA\xBA\xA7\xEB\xB2\xBC,\xAC\xF5\xA5]\xA4w\xB0" "e\xA4J\xBF\xFA\xB2\xF8";  // 感謝您的投票,紅包已送入錢莊
inline constexpr char kVote1[] = "\xA4w\xC3h\xA9\xC0\xB9L\xA1" "A\xB5L\xAAk\xA6" "A\xC3h\xA9\xC0";  // 已懷念過，無法再懷念
inline constexpr char kVote2[] = "\xAC\xA1\xB0\xCA\xA4w\xB5\xB2\xA7\xF4";  // 活動已結束
inline constexpr char kVote3[] = "\xA6\xD1\xA4\xCD\xA4\xA3\xA6s\xA6" "b";  // 老友不存在
inline constexpr char kVote4[] = "\xB1\xF8\xA5\xF3\xA4\xA3\xB2\xC5\xA6X";  // 條件不符合
inline constexpr char kClaim1[] = "\xBB\xE2\xA8\xFA\xA6\xA8\xA5\x5C";  // 領取成功
inline constexpr char kClaim3[] = "\xA5\xC1\xA4\xDF\xA4\xA3\xA8\xAC";  // 民心不足
inline constexpr char kRankingOff[] = "\xC3\xF6\xB3\xAC\xB1\xC6\xA6\xE6";  // 關閉排行
inline constexpr char kRankingOn[] = "\xA5\xB4\xB6}\xB1\xC6\xA6\xE6";  // 打開排行

}  // namespace qel::titles_text
