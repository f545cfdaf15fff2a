/*
 * These constants hold the texts of the bank counter, and the storage and post code borrows some
 * of them. They are Big5 byte strings written with hex escapes, each followed by its readable
 * form. Several are only the head of a message, to which the caller appends a number.
 */
#pragma once
// The bank counter's texts.

namespace qel::bank_text {

// A hex escape takes in as many hex digits as follow it. "\xA1" and "A" are therefore separate
// literals: joined, they would read as the single escape \xA1A, too large for a char. Letters such
// as w are no hex digits and need no split.
inline constexpr const char* kGreetBank = "\xC5w\xAA\xEF\xA5\xFA\xC1{\xA1" "A\xAB\xC8\xAD\xBE\xA8\xD3\xA5\xBB\xBF\xFA\xB2\xF8\xA6\xB3\xA4\xB0\xBB\xF2\xBB\xDD\xADn\xB6\xDC\xA1H";  // 歡迎光臨，客倌來本錢莊有什麼需要嗎？
inline constexpr const char* kGreetPost = "\xC5w\xAA\xEF\xA5\xFA\xC1{\xA1" "A\xAB\xC8\xAD\xBE\xA8\xD3\xA5\xBB\xC5\xE6\xAF\xB8\xA6\xB3\xA4\xB0\xBB\xF2\xBB\xDD\xADn\xB6\xDC\xA1H";  // 歡迎光臨，客倌來本驛站有什麼需要嗎？
inline constexpr const char* kCarried = "\xA8\xAD\xA4W\xAA\xF7\xBF\xFA\xA1G";  // 身上金錢：
inline constexpr const char* kBalance = "\xA6s\xB4\xDA\xBEl\xC3" "B\xA1G";  // 存款餘額：
// Also the answer to an amount of more than ten digits, since TypedAmount returns -1 for it.
inline constexpr const char* kNotNumber = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r\xA1" "C";  // 請輸入數字。
inline constexpr const char* kNoMoney = "\xA8\xAD\xA4W\xAA\xF7\xBF\xFA\xA4\xA3\xA8\xAC";  // 身上金錢不足
inline constexpr const char* kOverDeposit = "\xB6W\xB9L\xA5i\xA6s\xA4J\xAA\xF7\xC3" "B";  // 超過可存入金額
// WithdrawMoney appends the limit after the colon, for example 20000000.
inline constexpr const char* kOverPersonal = "\xB4\xA3\xBB\xE2\xAA\xF7\xC3" "B\xB6W\xB9L\xAD\xD3\xA4H\xB8\xEA\xAA\xF7\xA4W\xAD\xAD:";  // 提領金額超過個人資金上限:
inline constexpr const char* kBalanceShort = "\xA6s\xB4\xDA\xA4\xA3\xA8\xAC";  // 存款不足
inline constexpr const char* kDeposited = "\xA6s\xA4J";  // 存入
inline constexpr const char* kWithdrawn = "\xB4\xA3\xB4\xDA";  // 提款
inline constexpr const char* kMoneyUnit = "\xA8\xE2";  // 兩
inline constexpr const char* kDepositCap = "\xA6s\xB4\xDA\xA4w\xB6W\xB9L\xA4W\xAD\xAD";  // 存款已超過上限
inline constexpr const char* kNoSuchPerson = "\xAC" "d\xB5L\xA6\xB9\xA4H\xA1" "A\xB6\xD7\xB4\xDA\xA5\xA2\xB1\xD1";  // 查無此人，匯款失敗
inline constexpr const char* kSentYou = "\xB6\xD7\xB4\xDA\xB5\xB9\xA7" "A";  // 匯款給你
inline constexpr const char* kPartnerFull = "\xB9\xEF\xA4\xE8\xA6s\xB4\xDA\xB6W\xB9L\xA4W\xAD\xAD";  // 對方存款超過上限
inline constexpr const char* kBankEmpty = "\xBF\xFA\xB2\xF8\xA8S\xA6\xB3\xA5\xF4\xA6\xF3\xAA\xAB\xAB~";  // 錢莊沒有任何物品
inline constexpr const char* kTooMany = "\xA8\xAD\xA4W\xAA\xAB\xAB~\xA4\xD3\xA6h\xA1" "A\xB5L\xAAk\xBB\xE2\xA8\xFA";  // 身上物品太多，無法領取
// The text ends in a colon because BalanceArrived appends the balance to it, and puts the form of
// address, if there is one, in front.
inline constexpr const char* kAskDeposit = "\xB7Q\xADn\xA6s\xA6h\xA4\xD6\xBF\xFA\xA9O\xA1H           \xA6s\xB4\xDA\xBEl\xC3" "B:";  // 想要存多少錢呢？           存款餘額:
inline constexpr const char* kAskWithdraw = "\xB7Q\xADn\xB4\xA3\xA6h\xA4\xD6\xBF\xFA\xA9O\xA1H           \xA6s\xB4\xDA\xBEl\xC3" "B:";  // 想要提多少錢呢？           存款餘額:
inline constexpr const char* kCaptionDeposit = "\xA6s\xB4\xDA";  // 存款
inline constexpr const char* kCaptionWithdraw = "\xB4\xA3\xB4\xDA";  // 提款
inline constexpr const char* kGuest = "\xAB\xC8\xA9x";  // 客官
inline constexpr const char* kSir = "\xA4j\xA4H";  // 大人
// The split before 888 is needed too, as 8 is a hex digit.
inline constexpr const char* kCabinetBuy = "\xA5\xD3\xBD\xD0\xBB\xDD\xA5\xC8\xB3\xAE\xB9\xF4" "888\xB8U,\xBD\xD0\xBF\xE9\xA4J\xB1K\xBDX\xA4K\xBDX\xAB\xE1\xA8\xC3\xAB\xF6\xBDT\xBB{\xA7Y\xA5i";  // 申請需玄陵幣888萬,請輸入密碼八碼後並按確認即可
inline constexpr const char* kCabinetBuyCaption = "\xAC\xC3\xC2\xC3\xA5\xD3\xBD\xD0";  // 珍藏申請
// Asked both for storing and for taking; the caption tells the two prompts apart.
inline constexpr const char* kCabinetPassword = "\xBD\xD0\xBF\xE9\xA4J\xB1K\xBDX\xA8\xC3\xBDT\xBB{";  // 請輸入密碼並確認
inline constexpr const char* kCabinetStore = "\xA6s\xA9\xF1\xAC\xC3\xC2\xC3\xAA\xAB\xAB~";  // 存放珍藏物品
inline constexpr const char* kCabinetTake = "\xBB\xE2\xA8\xFA\xAC\xC3\xC2\xC3\xAA\xAB\xAB~";  // 領取珍藏物品
inline constexpr const char* kTaken = "\xA8\xFA\xA6^";  // 取回
inline constexpr const char* kBankPlace = "\xBF\xFA\xB2\xF8";  // 錢莊
inline constexpr const char* kPostPlace = "\xC5\xE6\xAF\xB8";  // 驛站

}  // namespace qel::bank_text
