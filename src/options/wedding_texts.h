/*
 * Holds the wedding wording as Big5 byte strings, with the readable text beside each. A ceremony
 * step that names the couple or the date is cut into pieces a, b and c, and BuildLines puts the
 * values between them. The brackets around a value are split over two neighbouring pieces, so a
 * change to one piece has to fit the next.
 */
#pragma once
// The texts of the wedding notice card and the ceremony window.

namespace qel::wedding_text {

// A hex escape swallows all hex digits after it. Where the next byte is a plain letter such as B,
// the literal is closed and reopened, or xB1 and B would be read as one number.
inline constexpr const char kStep1[] = "\xBD\xD0\xA6U\xA6\xEC\xBB\xAB\xAB\xC8\xAA`\xB7N!\xB1" "B\xC2\xA7\xA7Y\xB1N\xB6}\xA9l\xC5o~";  // 請各位賓客注意!婚禮即將開始囉~
inline constexpr const char kStep2a[] = "\xB7s\xAD\xA6\xA9x<";  // 新郎官<
inline constexpr const char kStep2b[] = ">,\xB6\xAF\xA7\xA7\xAB\xC2\xAAZ,\xAD^\xABT\xAE\xBC\xA9\xDE! \xB7s\xAEQ<";  // >,雄壯威武,英俊挺拔! 新娘<
inline constexpr const char kStep2c[] = ">,\xA7\xAF\xBC" "b\xAC\xFC\xC4R,\xA8q\xA5~\xBCz\xA4\xA4!";  // >,妖嬌美麗,秀外慧中!
// Ends with an open bracket that kStep3b closes; month and day go between them.
inline constexpr const char kStep3a[] = "\xA4\xB5\xA4\xE9\xAB\xDC\xB0\xAA\xBF\xB3\xA8\xD3\xB0\xD1\xBBP\xB3o\xB9\xEF\xA4~\xA4l\xA8\xCE\xA4H\xAA\xBA\xB1" "B\xA8\xC6~ \xB2{\xA6" "b\xACO[";  // 今日很高興來參與這對才子佳人的婚事~ 現在是[
inline constexpr const char kStep3b[] = "],\xB4N\xC5\xFD\xA7\xDA\xAD\xCC\xA8\xD3\xA8\xA3\xC3\xD2\xB3o\xB9\xEF\xC4R\xA4H\xAA\xBA\xAF\xAB\xB8t\xA4@\xA8\xE8~~";  // ],就讓我們來見證這對麗人的神聖一刻~~
inline constexpr const char kStep4a[] = "\xB7s\xAD\xA6\xA9x<";  // 新郎官<
inline constexpr const char kStep4b[] = ">,\xBD\xD0\xB0\xDD\xA7" "A\xACO\xA7_\xC4@\xB7N\xAA\xEF\xB0\xF9\xB7s\xAEQ<";  // >,請問你是否願意迎娶新娘<
inline constexpr const char kStep4c[] = ">?";  // >?
// The order turns round here: the bride's name follows this piece and the groom's follows kStep5b,
// the reverse of step 4.
inline constexpr const char kStep5a[] = "\xA6n\xAA\xBA,\xA8\xBA~~\xB7s\xAEQ<";  // 好的,那~~新娘<
inline constexpr const char kStep5b[] = ">,\xBD\xD0\xB0\xDD\xA9p\xACO\xA7_\xC4@\xB7N\xB6\xF9\xB5\xB9\xB7s\xAD\xA6<";  // >,請問妳是否願意嫁給新郎<
inline constexpr const char kStep5c[] = ">\xAC\xB0\xA9" "d?";  // >為妻?
inline constexpr const char kStep6a[] = "\xA6n\xAA\xBA,\xA7\xDA\xB2{\xA6" "b\xA5\xBF\xA6\xA1\xAB\xC5\xA7G\xA7" "A\xAD\xCC\xA8\xE2\xA6\xA8\xAC\xB0\xA4\xD2\xA9" "d! \xA4\xB5\xA4\xE9,\xAB\xDC\xB0\xAA\xBF\xB3\xAF\xE0\xA4@\xA6P\xA8\xD3\xA4\xC0\xA8\xC9<";  // 好的,我現在正式宣佈你們兩成為夫妻! 今日,很高興能一同來分享<
inline constexpr const char kStep6b[] = ">\xBBP<";  // >與<
inline constexpr const char kStep6c[] = ">\xAA\xBA\xB3\xDF\xA8\xC6~\xC2\xA7\xA6\xA8~";  // >的喜事~禮成~
// Each sign follows its number, so month 5 and day 20 read 5月20日.
inline constexpr const char kMonth[] = "\xA4\xEB";  // 月
inline constexpr const char kDay[] = "\xA4\xE9";  // 日
// Sent as the player's own chat line when the vow button is clicked.
inline constexpr const char kVow[] = "\xA7\xDA\xC4@\xB7N";  // 我願意
inline constexpr const char kHallNotice[] = "\xC2\xA7\xB0\xF3\xA4\xBD\xA7i";  // 禮堂公告
inline constexpr const char kHallUser[] = "\xA8\xCF\xA5\xCE\xA4H: ";  // 使用人: 
inline constexpr const char kHallOfficiant[] = "\xA5" "D\xB1" "B\xA4H: ";  // 主婚人: 
inline constexpr const char kBanquetLeft[] = "\xB1" "B\xAE" "b\xB3\xD1\xBEl\xAE\xC9\xB6\xA1: ";  // 婚宴剩餘時間: 
inline constexpr const char kInviter[] = "\xB7q\xC1\xDC\xAA\xCC:";  // 敬邀者:
inline constexpr const char kBanquetBegins[] = "\xB1" "B\xAE" "b\xB6}\xA9l";  // 婚宴開始

}  // namespace qel::wedding_text
