/*
 * Holds the fixed Traditional Chinese wording for a mailbox, a letter sheet, letter export and
 * wedding invitations as Big5 byte strings. The bytes are written as hex escapes, so the result
 * does not depend on the encoding the source is saved in. Some entries are whole messages; others
 * are heads, units or sentence parts meant to be joined with other text. As inline constexpr
 * arrays they can be included in many source files, and sizeof on one counts bytes with the
 * closing zero, not characters.
 */
#pragma once
// The texts of the mailbox, the letter sheet and the wedding letters.

namespace qel::letter_text {

// A hex escape takes in every hex digit that follows it, so a literal is cut where the next byte
// is written as such a digit. Here "\xA7" "A" gives the two bytes A7 41; joined together it would
// be one escape too large for a char.
inline constexpr const char kNewLetterFrom[] = "\xA7" "A\xA6\xB3\xB7s\xABH\xA5\xF3\xA1" "A\xB1H\xA6\xDB";  // 你有新信件，寄自
inline constexpr const char kTooManyLetters[] = "\xABH\xA5\xF3\xBC\xC6\xA4w\xB6W\xB9L\xA4Q\xAB\xCA\xA1" "A\xABH\xA5\xF3\xA7X\xA5u\xAF\xE0\xA6s\xA4G\xA4Q\xAB\xCA\xA1" "C";  // 信件數已超過十封，信件匣只能存二十封。
inline constexpr const char kGmCentre[] = "GM\xA4\xA4\xA4\xDF:GM";  // GM中心:GM
inline constexpr const char kSubjectHead[] = "\xA5" "D\xC3" "D\xA1G";  // 主題：
inline constexpr const char kSenderHead[] = "\xB1H\xA6\xDB\xA1G";  // 寄自：
inline constexpr const char kUnread[] = "\xA5\xBC";  // 未
inline constexpr const char kRead[] = "\xA4w";  // 已
inline constexpr const char kReplied[] = "\xA6^";  // 回
inline constexpr const char kNoReplyPick[] = "\xA5\xBC\xBF\xEF\xBE\xDC\xADn\xA6^\xC2\xD0\xAA\xBA\xABH\xA5\xF3";  // 未選擇要回覆的信件
inline constexpr const char kNoDeletePick[] = "\xA5\xBC\xBF\xEF\xBE\xDC\xADn\xA7R\xB0\xA3\xAA\xBA\xABH\xA5\xF3";  // 未選擇要刪除的信件
inline constexpr const char kNoKeepPick[] = "\xA5\xBC\xBF\xEF\xBE\xDC\xADn\xABO\xAF" "d\xAA\xBA\xABH\xA5\xF3";  // 未選擇要保留的信件
inline constexpr const char kDeleteAsk[] = "\xBDT\xA9w\xADn\xA7R\xB0\xA3\xA1H";  // 確定要刪除？
inline constexpr const char kDeleteCaption[] = "\xA7R\xB0\xA3\xB6l\xA5\xF3";  // 刪除郵件
// The export heads use a one-byte ASCII colon, unlike kSubjectHead with its two-byte full-width
// one, so code that looks for a head must use the matching constant.
inline constexpr const char kExportSender[] = "\xB1H\xA5\xF3\xA4H: ";  // 寄件人: 
inline constexpr const char kExportSubject[] = "\xA5" "D\xC3" "D: ";  // 主題: 
inline constexpr const char kExportBody[] = "\xA4\xBA\xA4\xE5:";  // 內文:
inline constexpr const char kExportDone[] = "\xABH\xA5\xF3\xA4w\xABO\xAF" "d\xA1G";  // 信件已保留：
// A letter that could not be kept (a full disk, a folder that cannot be made), with the file's name.
inline constexpr const char kExportFailed[] = "\xABH\xA5\xF3\xABO\xAF" "d\xA5\xA2\xB1\xD1\xA1G";  // 信件保留失敗：
inline constexpr const char kSameReceiver[] = "\xA6\xAC\xABH\xA4H\xA9m\xA6W\xBBP\xB1H\xABH\xA4H\xAC\xDB\xA6P";  // 收信人姓名與寄信人相同
inline constexpr const char kNoReceiver[] = "\xA5\xBC\xBF\xE9\xA4J\xA6\xAC\xA5\xF3\xA4H\xA9m\xA6W";  // 未輸入收件人姓名
inline constexpr const char kNoSubject[] = "\xA5\xBC\xBF\xE9\xA4J\xABH\xA5\xF3\xA5" "D\xC3" "D";  // 未輸入信件主題
inline constexpr const char kGmHead[] = "GM\xA4\xA4\xA4\xDF";  // GM中心
// The colon is the full-width A1 47, so the mark is four bytes long and a search for an ASCII
// "Re:" does not find it.
inline constexpr const char kReplyMark[] = "Re\xA1G";  // Re：
inline constexpr const char kMonth[] = "\xA4\xEB";  // 月
inline constexpr const char kDay[] = "\xA4\xE9";  // 日
inline constexpr const char kHeadSubjectSender[] = "\xA5" "D\xC3" "D\xBBP\xB1H\xA5\xF3\xA4H";  // 主題與寄件人
inline constexpr const char kHeadTime[] = "\xAE\xC9\xB6\xA1";  // 時間
inline constexpr const char kHeadRead[] = "\xC5\xAA";  // 讀
inline constexpr const char kHeadFrom[] = "\xB1H\xA5\xF3\xA4H";  // 寄件人
inline constexpr const char kHeadTo[] = "\xA6\xAC\xA5\xF3\xA4H";  // 收件人
inline constexpr const char kHeadListSend[] = "\xA6W\xB3\xE6\xB1H\xA5X";  // 名單寄出
inline constexpr const char kVersionDate[] = "TW \xAA\xA9\xA5\xBB\xA4\xE9\xB4\xC1:3\xA4\xEB" "04\xA4\xE9";  // TW 版本日期:3月04日
inline constexpr const char kHeadSubject[] = "\xABH\xA5\xF3\xA5" "D\xC3" "D";  // 信件主題
inline constexpr const char kReceivedTime[] = "\xA6\xAC\xA8\xEC\xAE\xC9\xB6\xA1";  // 收到時間
inline constexpr const char kWelcomeBody[] = "\xC5w\xAA\xEF\xA7" "A\xA1" "A\xB7s\xAA" "B\xA4\xCD\xA1I\xA6\xB3\xA8\xC6\xA5i\xA6^\xABH\xB5\xB9\xA7\xDA\xA1" "C";  // 歡迎你，新朋友！有事可回信給我。
inline constexpr const char kWelcomeSender[] = "\xC5\xE6\xAF\xB8\xAA\xF8";  // 驛站長
inline constexpr const char kWelcomeSubject[] = "\xC5w\xAA\xEF\xB7s\xAA" "B\xA4\xCD";  // 歡迎新朋友
inline constexpr const char kGroupFriends[] = "\xA6n\xAA" "B\xA4\xCD";  // 好朋友
inline constexpr const char kGroupSworn[] = "\xB8q\xA5S\xA7\xCC";  // 義兄弟
inline constexpr const char kGroupMilitia[] = "\xB8q\xABi\xADx";  // 義勇軍
inline constexpr const char kInvHead[] = "\xB3\xDF\xA9\xAB!!";  // 喜帖!!
inline constexpr const char kWillBe[] = "\xB1N\xA6" "b";  // 將在
inline constexpr const char kHour[] = "\xAE\xC9";  // 時
inline constexpr const char kAt[] = "\xA9\xF3";  // 於
// The byte | occurs here as the second half of a character, as in \xC1|, so splitting the text at
// ASCII signs can cut a character in two. This part ends in a comma and runs on into kInvText2.
inline constexpr const char kInvText1[] = "\xC1|\xA6\xE6\xB6\xA9\xAD\xAB\xA1" "B\xB2\xB1\xA4j\xAA\xBA\xB1" "B\xC2\xA7\xA1" "A\xAC\xDF\xB1\xE6\xA6U\xA6\xEC\xBF\xCB\xAA" "B\xA6n\xA4\xCD\xBD\xE0\xA5\xFA\xBBY\xC1{\xA1" "B\xA6@\xC1\xB8\xB2\xB1\xC1|\xA1" "A";  // 舉行隆重、盛大的婚禮，盼望各位親朋好友賞光蒞臨、共襄盛舉，
inline constexpr const char kInvText2[] = "\xA9\xA1\xAE\xC9\xB1N\xBA\xDC\xB8\xDB\xC5w\xAA\xEF\xA1" "A\xBA\xC9\xA8\xE4\xA5" "D\xAB\xC8\xA4\xA7\xBB\xF6\xA1" "C";  // 屆時將竭誠歡迎，盡其主客之儀。
inline constexpr const char kInvText3[] = "\xAE\xA5\xAA\xEF\xA6U\xA6\xEC\xA4j\xBEr\xA5\xFA\xC1{\xA1" "C";  // 恭迎各位大駕光臨。
// Seven two-byte characters with no separator: character i, counted from 0, starts at byte 2 * i,
// so index 3 is bytes 6 and 7. The first one stands again at the end, so index 6 gives the same
// text as index 0.
inline constexpr const char kPeriods[] = "\xA4l\xB1G\xA8\xB0\xA4\xC8\xA5\xD3\xA6\xA6\xA4l";  // 子寅辰午申戌子
inline constexpr const char kInvSubject[] = "\xB3\xDF\xA9\xAB";  // 喜帖
inline constexpr const char kInvUnit[] = "\xAB\xCA";  // 封
inline constexpr const char kRingGone[] = "\xA4\xA3\xAF\xE0\xA8\xFA\xAE\xF8\xB9w\xAC\xF9\xA1" "A\xA7\xD9\xAB\xFC\xA4w\xB0" "e\xA5X";  // 不能取消預約，戒指已送出
inline constexpr const char kCardsGone[] = "\xA4\xA3\xAF\xE0\xA8\xFA\xAE\xF8\xB9w\xAC\xF9\xA1" "A\xB3\xDF\xA9\xAB\xA4w\xB5o\xA5X";  // 不能取消預約，喜帖已發出

}  // namespace qel::letter_text
