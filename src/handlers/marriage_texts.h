/*
 * Stores fixed Big5 byte strings, some of them whole sentences and others fragments that a caller
 * joins around names and numbers. Lead bytes are written as hex escapes, while a trail byte that
 * is a printable character often stands as that character. A literal is split in two where an
 * escape is followed by a hex digit, because the escape would otherwise swallow it. Nothing here
 * converts or formats, so the bytes have to reach code that reads them as Big5.
 */
#pragma once
// The texts of the marriage and team-battle messages.

namespace qel::marriage_text {

// The last character is the pair A5 5C, whose second byte is also the code of a backslash. It is
// spelled \x5C because a bare backslash would start an escape sequence.
inline constexpr const char kBooked[] = "\xB9w\xAC\xF9\xA6\xA8\xA5\x5C";  // 預約成功
// The split after \xAB keeps the pair AB 65 intact: written together, \xABe would be read as the
// single value 0xABE, which does not fit a char.
inline constexpr const char kHallFree[] = "\xA5\xD8\xAB" "e\xB5\xB2\xB1" "B\xB3\xF5\xA6" "a\xA5i\xA8\xCF\xA5\xCE";  // 目前結婚場地可使用
inline constexpr const char kSpouseNews[] = "\xB1z\xAA\xBA\xA5t\xA4@\xA5" "b\xA6\xB3\xB7s\xAA\xBA\xB0T\xAE\xA7";  // 您的另一半有新的訊息
inline constexpr const char kSpouseOffline[] = "\xB0t\xB0\xB8\xA4\xA3\xA6" "b\xBDu\xA4W";  // 配偶不在線上
inline constexpr const char kNoSpouse[] = "\xB5L\xB0t\xB0\xB8";  // 無配偶
inline constexpr const char kNotHallUser[] = "\xAB" "D\xB1" "B\xC2\xA7\xA8\xCF\xA5\xCE\xA4H\xA1" "A\xA4\xA3\xA5i\xA8\xCF\xA5\xCE\xB3\xDF\xA9\xAB\xA5\x5C\xAF\xE0";  // 非婚禮使用人，不可使用喜帖功能
// The square bracket opened here is closed at the start of kProposalAsk2, so the two belong around
// one inserted text.
inline constexpr const char kProposalAsk1[] = "\xACO\xA7_\xC4@\xB7N\xB1\xB5\xA8\xFC[";  // 是否願意接受[
inline constexpr const char kProposalAsk2[] = "]\xA6V\xA7" "A\xA8" "D\xB1" "B";  // ]向你求婚
// Number 1 is the acceptance, and 2 to 11 are the reasons why a proposal did not succeed.
inline constexpr const char kProposal1[] = "\xB9\xEF\xA4\xE8\xB5\xAA\xC0\xB3\xA4" "F\xA7" "A\xAA\xBA\xA8" "D\xB1" "B";  // 對方答應了你的求婚
inline constexpr const char kProposal2[] = "\xB9\xEF\xA4\xE8\xA9\xDA\xB5\xB4";  // 對方拒絕
inline constexpr const char kProposal3[] = "\xB9\xEF\xA4\xE8\xA4w\xB5\xB2\xB1" "B";  // 對方已結婚
inline constexpr const char kProposal4[] = "\xB9\xEF\xB6H\xA9\xCA\xA7O\xA4\xA3\xB2\xC5";  // 對象性別不符
inline constexpr const char kProposal5[] = "\xAB" "D\xC2\xA7\xB0\xF3\xA8\xCF\xA5\xCE\xAA\xCC";  // 非禮堂使用者
inline constexpr const char kProposal6[] = "\xB9\xEF\xA4\xE8\xA4\xA3\xA6" "b\xBDu\xA4W";  // 對方不在線上
inline constexpr const char kProposal7[] = "\xB5L\xA6\xB9\xAA\xB1\xAE" "a";  // 無此玩家
inline constexpr const char kProposal8[] = "\xA4\xA3\xA6" "b\xA6P\xB3\xF5\xB4\xBA";  // 不在同場景
inline constexpr const char kProposal9[] = "\xA6\xB3\xA4H\xA5\xBC\xAC\xEF\xC2\xA7\xAA" "A";  // 有人未穿禮服
inline constexpr const char kProposal10[] = "\xA8k\xA4\xE8\xB5L\xA8k\xA4\xE8\xB1s\xBD\xE7\xA8\xE7";  // 男方無男方御賜函
inline constexpr const char kProposal11[] = "\xA4k\xA4\xE8\xB5L\xA4k\xA4\xE8\xB1s\xBD\xE7\xA8\xE7";  // 女方無女方御賜函
inline constexpr const char kHallBusy[] = "\xB1" "B\xC2\xA7\xC2\xA7\xB0\xF3\xA6\xB3\xA4H\xA8\xCF\xA5\xCE\xA4\xA4\xA1" "A\xA4\xA3\xB1o\xB9w\xAC\xF9";  // 婚禮禮堂有人使用中，不得預約
inline constexpr const char kMarried[] = "\xA4w\xB5\xB2\xB1" "B\xA1" "A\xA4\xA3\xB1o\xB9w\xAC\xF9\xC2\xA7\xB0\xF3";  // 已結婚，不得預約禮堂
// The leading > closes a bracket that the caller must have opened before the text in front, and
// the trailing [ is closed by kBookedHall2.
inline constexpr const char kBookedHall1[] = ">\xA6\xA8\xA5\x5C\xB9w\xAC\xF9\xB5\xB2\xB1" "B\xC2\xA7\xB0\xF3\xA1" "A\xA8\xC3\xBD\xD0\xA8\xD3[";  // >成功預約結婚禮堂，並請來[
inline constexpr const char kBookedHall2[] = "]\xAC\xB0\xA5L\xC3\xD2\xB1" "B\xA1" "C";  // ]為他證婚。
inline constexpr const char kBookedPlain[] = ">\xB9w\xAC\xF9\xA4" "F\xB5\xB2\xB1" "B\xC2\xA7\xB0\xF3";  // >預約了結婚禮堂
inline constexpr const char kCancelledBooking[] = ">\xA8\xFA\xAE\xF8\xB5\xB2\xB1" "B\xB9w\xAC\xF9";  // >取消結婚預約
inline constexpr const char kBanquetOver[] = ">\xB1" "B\xAE" "b\xB5\xB2\xA7\xF4";  // >婚宴結束
inline constexpr const char kCongratulate[] = "\xAE\xA5\xB3\xDF";  // 恭喜
// Closes one name and opens the next, so a line reads <first>與<second> and kBond supplies the last
// >. kCongratulate has no bracket of its own, so the first < has to be added between it and the
// name.
inline constexpr const char kWith[] = ">\xBBP<";  // >與<
inline constexpr const char kBond[] = ">\xBDl\xB5\xB2\xA8}\xBDt";  // >締結良緣
inline constexpr const char kDivorce[] = ">\xC2\xF7\xB1" "B!!";  // >離婚!!
inline constexpr const char kYouEnded[] = "\xA7" "A\xA4w\xB5\xB2\xA7\xF4\xBBP\xA5t\xA4@\xA5" "b\xAA\xBA\xAB\xC3\xBDt";  // 你已結束與另一半的姻緣
inline constexpr const char kSpouseLeft[] = "\xA7" "A\xAA\xBA\xA5t\xA4@\xA5" "b\xB1\xD9\xC2_\xB1\xA1\xB5\xB7\xC2\xF7\xA7" "A\xA6\xD3\xA5h";  // 你的另一半斬斷情絲離你而去
inline constexpr const char kOfficiantA[] = "\xA4\xEB\xA4U\xA6\xD1\xA4H";  // 月下老人
inline constexpr const char kOfficiantB[] = "\xAC\xF5\xAEQ";  // 紅娘

inline constexpr const char kSignedUp[] = "\xB3\xF8\xA6W\xA6\xA8\xA5\x5C";  // 報名成功
inline constexpr const char kJobMismatch[] = "\xB6\xA4\xA5\xEE\xA6\xA8\xAD\xFB\xC2\xBE\xB7~\xA4\xA3\xB2\xC5";  // 隊伍成員職業不符
inline constexpr const char kLevelMismatch[] = "\xB6\xA4\xA5\xEE\xA6\xA8\xAD\xFB\xB5\xA5\xAF\xC5\xA4\xA3\xB2\xC5";  // 隊伍成員等級不符
inline constexpr const char kTwice[] = "\xB6\xA4\xA5\xEE\xA6\xA8\xAD\xFB\xAD\xAB\xBD\xC6\xB0\xD1\xA5[";  // 隊伍成員重複參加
inline constexpr const char kCancelDone[] = "\xA8\xFA\xAE\xF8\xA6\xA8\xA5\x5C";  // 取消成功
inline constexpr const char kNotLeader[] = "\xAB" "D\xB0\xD1\xC1\xC9\xB6\xA4\xAA\xF8\xA4\xA3\xB1o\xA8\xFA\xAE\xF8";  // 非參賽隊長不得取消
inline constexpr const char kTopThreeHead[] = "<\xAB" "e\xA4T\xA6W\xB0\xD1\xC1\xC9\xB6\xA4\xA5\xEE>";  // <前三名參賽隊伍>
// The trailing space here and the leading space of kPlaceLed set off the place number that goes
// between them.
inline constexpr const char kPlaceNow[] = "\xA5\xD8\xAB" "e\xB2\xC4 ";  // 目前第 
inline constexpr const char kPlaceLed[] = " \xA6W\xACO\xA5\xD1:";  //  名是由:
// The parenthesis opened here is closed by kTeamTail.
inline constexpr const char kLedTeam[] = "\xA9\xD2\xB2v\xBB\xE2\xAA\xBA(";  // 所率領的(
inline constexpr const char kTeamTail[] = ")\xB6\xA4\xA5\xEE..";  // )隊伍..
inline constexpr const char kScore[] = "\xB1o\xA4\xC0: ";  // 得分: 
inline constexpr const char kNoAttack[] = "\xAC\xB0\xB0\xD1\xC1\xC9\xAA\xCC\xB5L\xAAk\xA7\xF0\xC0\xBB";  // 為參賽者無法攻擊
inline constexpr const char kResultHead[] = "\xA1m\xA4\xF1\xC1\xC9\xA6\xA8\xC1Z\xA4\xBD\xA7i\xA1n";  // 《比賽成績公告》
// The leading spaces are part of the text and indent the line.
inline constexpr const char kPlace[] = "    \xA6W\xA6\xB8:";  //     名次:
inline constexpr const char kTeamNo[] = "\xB6\xA4\xA5\xEE\xBDs\xB8\xB9:";  // 隊伍編號:
inline constexpr const char kTotal[] = "  \xC1`\xB1o\xA4\xC0:";  //   總得分:
inline constexpr const char kMembers[] = "\xB6\xA4\xA5\xEE\xA6\xA8\xAD\xFB:";  // 隊伍成員:
inline constexpr const char kEventOver[] = "\xAC\xD3\xADx\xC1`\xB0\xCA\xAD\xFB\xAC\xA1\xB0\xCA\xB5\xB2\xA7\xF4,\xA6\xA8\xC1Z\xADp\xBA\xE2\xA4\xA4\xB5y\xAB\xE1\xA9\xF3\xB1\xD0\xB3\xF5\xA4\xBD\xA7G\xAA\xED\xB4\xAD,\xC1\xC2\xC1\xC2\xA6U\xA6\xEC\xAA\xBA\xB0\xD1\xA5[,\xA4U\xA6^\xA6" "A\xA8\xA3^^Y";  // 皇軍總動員活動結束,成績計算中稍後於教場公佈表揚,謝謝各位的參加,下回再見^^Y

}  // namespace qel::marriage_text
