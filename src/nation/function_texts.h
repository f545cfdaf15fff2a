/*
 * Holds the Big5 byte strings that the city office and militia commands show, along with the lists
 * that turn a button and a page into a command's name. Many strings are fragments: the command
 * code joins them with fees, names and titles, so spaces and punctuation inside them are part of
 * the finished sentence. The page lists are positional, and the commands switch on the page
 * number, so an entry may be reworded but not moved. The inline definitions let several sources
 * include the header and share one object for each text.
 */
#pragma once
// The texts of the function menu's commands: refusals, prompts and the pages added by situation.
#include <string>
#include <vector>

namespace qel::function_text {

// The literal is split because a hex escape takes in as many hex digits as follow it: without the
// break, the A that is the second byte of the first character would be read as part of \xA7. The
// same split is needed wherever a digit or a letter from A to F comes after an escape.
inline constexpr const char* kNoActionPoints = "\xA7""A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC";  // 你的行動力不足
inline constexpr const char* kSettledOwn = "\xA4w\xA9w\xA9~\xA6""b\xA6\xDB\xA4w\xAA\xBA\xAB\xB0\xA6\xC0\xA4""F";  // 已定居在自已的城池了
inline constexpr const char* kLordCannotSettle = "\xAB\xB0\xA5""D\xA4\xA3\xAF\xE0\xA5\xF4\xB7N\xA9w\xA9~";  // 城主不能任意定居
// The fee is appended directly, so with a settle tax of 500 the line ends in 10500.
inline constexpr const char* kSettleMoney = "\xA8\xAD\xA4W\xAA\xF7\xBF\xFA\xA4\xA3\xA8\xAC\xA9w\xA9~\xB6O\xA5\xCE";  // 身上金錢不足定居費用
inline constexpr const char* kAlreadySettled = "\xA7""A\xA4w\xA9w\xA9~\xA6""b\xA6\xB9\xAB\xB0";  // 你已定居在此城
// Settle adds the fee, a space and kTael after it, for example "10500 兩".
inline constexpr const char* kSettleAsk = "\xA7""A\xBB\xDD\xC3\xBA\xA5\xE6\xA9w\xA9~\xB6O\xA5\xCE";  // 你需繳交定居費用
inline constexpr const char* kTael = "\xA8\xE2";  // 兩
inline constexpr const char* kSettleCaption = "\xA9w\xA9~";  // 定居
// Opens the station question, which is joined as this text, the fee, kStationAsk, the city's name
// and a question mark.
inline constexpr const char* kStationFee = "\xBEn\xB2\xCF\xB6O\xA5\xCE";  // 駐紮費用
// The leading space separates the text from the fee before it, and the last character runs
// straight into the city's name.
inline constexpr const char* kStationAsk = " \xB1N\xA5\xD1\xADx\xC0\xE7\xAA\xF7\xAEw\xA6\xA9\xB0\xA3\xA1""A\xBDT\xA9w\xADn\xBEn\xB2\xCF\xA9\xF3";  //  將由軍營金庫扣除，確定要駐紮於
inline constexpr const char* kStationCaption = "\xBEn\xB2\xCF\xC0\xE7\xA6""a";  // 駐紮營地
inline constexpr const char* kWeightFull = "\xADt\xAD\xAB\xA4w\xBA\xA1\xA1""A\xB5L\xAAk\xB0\xF5\xA6\xE6";  // 負重已滿，無法執行
inline constexpr const char* kNoSpace = "\xA8\xAD\xA4W\xAA\xC5\xB6\xA1\xA4\xA3\xA8\xAC";  // 身上空間不足
// Goes to the message box, while the neighbouring refusals about weight, bag space and the token
// go to the prompt line.
inline constexpr const char* kNoDisaster = "\xB2{\xA6""b\xA8S\xA6\xB3\xA4\xD1\xA8""a";  // 現在沒有天災
inline constexpr const char* kNoReliefToken = "\xA7""A\xA8\xAD\xA4W\xA8S\xA6\xB3\xB1\xCF\xA8""a\xA5O\xB5P";  // 你身上沒有救災令牌
inline constexpr const char* kFameShort = "\xA6W\xC1n\xA4\xA3\xA8\xAC\xB0Q\xA8\xFA\xA7\xF3\xB0\xAA\xC0Y\xBB\xCE";  // 名聲不足討取更高頭銜
inline constexpr const char* kTitleCaption = "\xB0Q\xA8\xFA\xC0Y\xBB\xCE";  // 討取頭銜
// Starts the title question. At title 0 the parts give the next title's name in these quotes, then
// 頭銜, 需要貢獻500兩 and ，名聲500.
inline constexpr const char* kQuoteOpen = "\xA1u";  // 「
inline constexpr const char* kQuoteClose = "\xA1v";  // 」
inline constexpr const char* kTitleWord = " \xC0Y\xBB\xCE ";  //  頭銜 
// The amount that follows this word is compared with the character's Money when OK is pressed; the
// one after kFame is the same figure, compared with Reputation beforehand.
inline constexpr const char* kContribution = "\xBB\xDD\xADn\xB0^\xC4m";  // 需要貢獻
inline constexpr const char* kComma = "\xA1""A";  // ，
inline constexpr const char* kFame = "\xA6W\xC1n";  // 名聲
inline constexpr const char* kTitleMoney = "\xAA\xF7\xBF\xFA\xA4\xA3\xA8\xAC\xA1""A\xB5L\xAAk\xB0Q\xA8\xFA\xC0Y\xBB\xCE\xA1""C";  // 金錢不足，無法討取頭銜。
inline constexpr const char* kNoSalaryTitle = "\xA6\xB9\xC0Y\xBB\xCE\xB4\xC2\xA7\xCA\xA4\xA3\xB5\xB9\xA5I\xAD\xC4\xB8S";  // 此頭銜朝廷不給付俸祿
inline constexpr const char* kNoFameHere = "\xA4\xA3\xACO\xA6\xFB\xBB\xE2\xB8\xD3\xAB\xB0\xAA\xBA\xB8q\xABi\xADx\xB5L\xAAk\xB0Q\xA8\xFA\xA6W\xC1n";  // 不是佔領該城的義勇軍無法討取名聲
inline constexpr const char* kCannotDissolve = "\xB5L\xAAk\xB8\xD1\xB4\xB2";  // 無法解散
// Chosen when the militia owns a city, because its cities go back to the NPCs as well;
// kDissolvePlain is the wording without that warning. The run of spaces is part of the text in
// both.
inline constexpr const char* kDissolveCities = "\xBDT\xA9w\xADn\xB8\xD1\xB4\xB2\xB8q\xABi\xADx\xB6\xDC\xA1H        \xBD\xD0\xAA`\xB7N\xB8\xD1\xB4\xB2\xAB\xE1\xA1""A\xA9\xD2\xBE\xD6\xA6\xB3\xAA\xBA\xAB\xB0\xA6\xC0\xB1N\xC2k\xA6^NPC\xA9\xD2\xA6\xB3\xA1""A\xA5""B\xA5\xFE\xB3\xA1\xB8q\xABi\xADx\xB8\xEA\xAE\xC6\xB1N\xB3Q\xB2M\xB0\xA3\xA1I";  // 確定要解散義勇軍嗎？        請注意解散後，所擁有的城池將歸回NPC所有，且全部義勇軍資料將被清除！
inline constexpr const char* kDissolvePlain = "\xBDT\xA9w\xADn\xB8\xD1\xB4\xB2\xB8q\xABi\xADx\xB6\xDC\xA1H        \xBD\xD0\xAA`\xB7N\xB8\xD1\xB4\xB2\xAB\xE1\xA1""A\xB8q\xABi\xADx\xB8\xEA\xAE\xC6\xB1N\xB3Q\xA5\xFE\xB3\xA1\xB2M\xB0\xA3\xA1I";  // 確定要解散義勇軍嗎？        請注意解散後，義勇軍資料將被全部清除！
inline constexpr const char* kDissolveCaption = "\xB8\xD1\xB4\xB2";  // 解散
// Asked when dissolving and, for position 1 in the faction, when abdicating; wording that fits
// only one of the two would be wrong for the other.
inline constexpr const char* kAskFactionSecret = "\xBD\xD0\xBF\xE9\xA4J\xB1z\xB6\xD5\xA4O\xAA\xBA\xB1K\xA5O";  // 請輸入您勢力的密令
inline constexpr const char* kEnterSecret = "\xBD\xD0\xBF\xE9\xA4J\xB1K\xA5O\xA1""C";  // 請輸入密令。
// Serves the first prompt of independence and the abdication of anyone who does not hold position
// 1.
inline constexpr const char* kAskOwnCode = "\xBD\xD0\xBF\xE9\xA4J\xA6\xDB\xA4v\xAA\xBA\xB7t\xBDX";  // 請輸入自己的暗碼
inline constexpr const char* kIndependenceCaption = "\xBFW\xA5\xDF";  // 獨立
// Used twice in the same Open call, as the question and as the caption of the second independence
// prompt.
inline constexpr const char* kFoundCaption = "\xA6\xA8\xA5\xDF\xB8q\xABi\xADx";  // 成立義勇軍
inline constexpr const char* kNoMilitiaName = "\xBD\xD0\xBF\xE9\xA4J\xB8q\xABi\xADx\xA6W\xBA\xD9";  // 請輸入義勇軍名稱
inline constexpr const char* kSameMilitiaName = "\xB7s\xB8q\xABi\xADx\xA6W\xBA\xD9\xA5\xB2\xB6\xB7\xA9M\xAD\xEC\xA6W\xA4\xA3\xA6P";  // 新義勇軍名稱必須和原名不同
inline constexpr const char* kNoCode = "\xA5\xBC\xBF\xE9\xA4J\xB7t\xB8\xB9";  // 未輸入暗號
inline constexpr const char* kCodeMismatch = "\xB2\xC4\xA4G\xA6\xB8\xB7t\xB8\xB9\xBF\xE9\xA4J\xA4\xA3\xB2\xC5";  // 第二次暗號輸入不符
// Names the limit of ten in words. It matches kPackedSecretLimit, where 12 leaves room for a
// length byte and ten bytes, so the two have to change together.
inline constexpr const char* kCodeTooLong = "\xB1K\xA5O\xAA\xF8\xAB\xD7\xB6W\xB9L\xA4Q\xAD\xD3\xA6r\xA4\xB8";  // 密令長度超過十個字元
inline constexpr const char* kAllianceWord = "\xA8\xD6\xB7\xF9";  // 併盟
// The cost of 30,000 is written into the text and is not computed, so it does not follow a change
// of the real price.
inline constexpr const char* kRecallAsk = "\xACO\xA7_\xAA\xE1\xB6O3\xB8U\xA8\xE2\xADx\xB8\xEA\xA5l\xB3\xEA\xB8q\xABi\xADx\xBDu\xA4W\xA6\xA8\xAD\xFB\xA6^\xC0\xE7?";  // 是否花費3萬兩軍資召喚義勇軍線上成員回營?
inline constexpr const char* kRecallCaption = "\xA5l\xA6^\xC0\xE7\xA6""a";  // 召回營地
inline constexpr const char* kAbdicateCaption = "\xC1I\xC5\xFD";  // 禪讓
inline constexpr const char* kNoHeirSet = "\xA7""A\xA9|\xA5\xBC\xB3]\xA9w\xC4~\xA9\xD3\xAA\xCC";  // 你尚未設定繼承者
// The heir's name, cut to 16 bytes, and then kQuestionMark follow this text.
inline constexpr const char* kAbdicateAsk = "\xBDT\xA9w\xADn\xC5\xFD\xA6\xEC\xB5\xB9";  // 確定要讓位給
inline constexpr const char* kQuestionMark = "\xA1H";  // ？
inline constexpr const char* kEnterName = "\xBD\xD0\xBF\xE9\xA4J\xA9m\xA6W";  // 請輸入姓名
inline constexpr const char* kNotSelf = "\xA4\xA3\xAF\xE0\xB3q\xBDr\xA6\xDB\xA4v";  // 不能通緝自己
inline constexpr const char* kEnterNumber = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r\xA1""C";  // 請輸入數字。
// The 10000 is fixed text and must be edited by hand if the limit in SendWanted moves. It stands
// in its own literal because its digits would otherwise extend the escape before it.
inline constexpr const char* kBountyLow = "\xC4""a\xBD\xE0\xAA\xF7\xC3""B\xA5\xB2\xB6\xB7\xB0\xAA\xA9\xF3""10000";  // 懸賞金額必須高於10000
inline constexpr const char* kBountyHigh = "\xC4""a\xBD\xE0\xBC\xFA\xAA\xF7\xB6W\xB9L\xB2\xD5\xC2\xB4\xB8\xEA\xAA\xF7\xA1""A\xB5L\xAAk\xB3q\xBDr";  // 懸賞獎金超過組織資金，無法通緝
inline constexpr const char* kNotEntitled = "\xA8\xAD\xA5\xF7\xA4\xA3\xA6X\xA1""A\xB5L\xAAk\xB0\xF5\xA6\xE6";  // 身份不合，無法執行
// The second byte of 功 is 0x5C, the backslash. It is written as an escape because a bare backslash
// would start an escape sequence of its own.
inline constexpr const char* kNoShortcutHere = "\xA6\xB9\xA5\x5C\xAF\xE0\xB5L\xAAk\xA9\xF1\xB8m\xB8q\xABi\xADx\xAB\xFC\xA5O\xA7\xD6\xB1\xB6";  // 此功能無法放置義勇軍指令快捷
inline constexpr const char* kRuleTitle = "\xB8q\xABi\xADx\xB3W\xB3\xB9";  // 義勇軍規章
// The same bytes appear as kCautionsWord in the command source and as page 4 of the second militia
// list. kNotices is repeated likewise as kNoticesWord and page 5, so a new wording has to be made
// in all three places.
inline constexpr const char* kCautions = "\xAA`\xB7N\xA8\xC6\xB6\xB5";  // 注意事項
inline constexpr const char* kNotices = "\xBC\xFA\xC3g\xA4\xBD\xA7i";  // 獎懲公告
inline constexpr const char* kSetWord = "\xADq\xA9w";  // 訂定
inline constexpr const char* kArmyCamp = "\xADx\xC0\xE7";  // 軍營
inline constexpr const char* kTrainingHall = "\xAD\xD7\xC3\xC0\xB3\xF5";  // 修藝場
// Title of the rule-edit window when it is opened for a name and a bounty.
inline constexpr const char* kCityWanted = "\xAB\xB0\xA6\xC0\xB3q\xBDr";  // 城池通緝
inline constexpr const char* kGeneralSearch = "\xAAZ\xB1N\xB7j\xB4M";  // 武將搜尋
inline constexpr const char* kCityGenerals = "\xAB\xB0\xB1N\xB1\xA1\xB3\xF8";  // 城將情報
inline constexpr const char* kRecallCount = "\xA5i\xA5l\xA6\xB8\xBC\xC6";  // 可召次數
inline constexpr const char* kAppointLord = "\xAB\xFC\xA9w\xAB\xB0\xA5""D";  // 指定城主
inline constexpr const char* kChangeHead = "\xB4\xAB\xADx\xC0Y\xA5\xD8";  // 換軍頭目

// The pages of the war menu's information button: 城池 勢力 資源 部將 商店, an empty page, 武將情報, an
// empty page.
inline const std::vector<std::string> kWarInfoPages{"\xAB\xB0\xA6\xC0", "\xB6\xD5\xA4O", "\xB8\xEA\xB7\xBD",
                                                    "\xB3\xA1\xB1N",    "\xB0\xD3\xA9\xB1", "",
                                                    "\xAAZ\xB1N\xB1\xA1\xB3\xF8", ""};

// The pages of the city office's buttons 1..5: 資金 糧食 礦石 木材 藥材 提昇民心 提昇商業; 墾荒種地 商業開發
// 照顧牲畜 礦能探索 鞏固城池 技術開發; 定居 駐紮; 防災 領救災 存救災; 討取頭銜 領取俸祿 討取名聲.
inline const std::vector<std::string> kPoliticsPages[5] = {
    {"\xB8\xEA\xAA\xF7", "\xC2\xB3\xAD\xB9", "\xC4q\xA5\xDB", "\xA4\xEC\xA7\xF7", "\xC3\xC4\xA7\xF7",
     "\xB4\xA3\xAA@\xA5\xC1\xA4\xDF", "\xB4\xA3\xAA@\xB0\xD3\xB7~"},
    {"\xBE\xC1\xAF\xEE\xBA\xD8\xA6""a",
     "\xB0\xD3\xB7~\xB6}\xB5o",
     "\xB7\xD3\xC5U\xAC\xB9\xAF""b",
     "\xC4q\xAF\xE0\xB1\xB4\xAF\xC1",
     "\xBE""d\xA9T\xAB\xB0\xA6\xC0",
     "\xA7\xDE\xB3N\xB6}\xB5o"},
    {"\xA9w\xA9~", "\xBEn\xB2\xCF"},
    {"\xA8\xBE\xA8""a",
     "\xBB\xE2\xB1\xCF\xA8""a",
     "\xA6s\xB1\xCF\xA8""a"},
    {"\xB0Q\xA8\xFA\xC0Y\xBB\xCE", "\xBB\xE2\xA8\xFA\xAD\xC4\xB8S", "\xB0Q\xA8\xFA\xA6W\xC1n"},
};
// The pages of the militia affairs' buttons 1..4: 給予封號 驅逐部將 討取俸祿; 階級管理 身份任免 訂定規章
// 注意事項 獎懲公告; 禪讓 繼承 解散 罷免 合併 獨立 驅逐 併盟 取消繼承 召回營地; 城池規章 城池法令 稅率
// 稅收營收 搜尋寶物 回報結果 俘虜管理 設施管理.
inline const std::vector<std::string> kMilitiaAffairsPages[4] = {
    {"\xB5\xB9\xA4\xA9\xAB\xCA\xB8\xB9", "\xC5X\xB3v\xB3\xA1\xB1N", "\xB0Q\xA8\xFA\xAD\xC4\xB8S"},
    {"\xB6\xA5\xAF\xC5\xBA\xDE\xB2z", "\xA8\xAD\xA5\xF7\xA5\xF4\xA7K", "\xADq\xA9w\xB3W\xB3\xB9",
     "\xAA`\xB7N\xA8\xC6\xB6\xB5", "\xBC\xFA\xC3g\xA4\xBD\xA7i"},
    {"\xC1I\xC5\xFD", "\xC4~\xA9\xD3", "\xB8\xD1\xB4\xB2", "\xBD}\xA7K", "\xA6X\xA8\xD6", "\xBFW\xA5\xDF",
     "\xC5X\xB3v", "\xA8\xD6\xB7\xF9", "\xA8\xFA\xAE\xF8\xC4~\xA9\xD3",
     "\xA5l\xA6^\xC0\xE7\xA6""a"},
    {"\xAB\xB0\xA6\xC0\xB3W\xB3\xB9", "\xAB\xB0\xA6\xC0\xAAk\xA5O", "\xB5|\xB2v",
     "\xB5|\xA6\xAC\xC0\xE7\xA6\xAC", "\xB7j\xB4M\xC4_\xAA\xAB", "\xA6^\xB3\xF8\xB5\xB2\xAAG",
     "\xABR\xB8\xB8\xBA\xDE\xB2z", "\xB3]\xACI\xBA\xDE\xB2z"},
};

}  // namespace qel::function_text
