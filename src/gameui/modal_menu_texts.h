/*
 * Holds fixed wording as narrow strings of escaped Big5 bytes, so the result does not depend on
 * the encoding of the source file. The prompt's handlers pass some of these texts to the prompt
 * line and others to the question window. Only the bytes take effect; the readable text behind
 * each line has to be updated by hand along with them.
 */
#pragma once
// The texts the shared modal prompt draws and reports itself, as Big5 bytes.
namespace qel::modal_texts {

inline constexpr char kRowMilitiaName[] = "\xB8q\xABi\xADx\xA6W\xB8\xB9";  // 義勇軍名號
inline constexpr char kRowSecretWord[] = "\xB8q\xABi\xADx\xB7t\xB8\xB9";  // 義勇軍暗號
inline constexpr char kRowSecretAgain[] = "\xAD\xAB\xB7s\xBF\xE9\xA4J\xB7t\xB8\xB9";  // 重新輸入暗號
// The literal is split because a hex escape takes in every hex digit that follows: "\xA6a" would
// be read as one oversized escape instead of the byte A6 and the letter a. Keep such splits
// wherever the next character is 0-9, a-f or A-F.
inline constexpr char kRowCampFee[] = "\xC0\xE7\xA6" "a\xC4w\xAB\xD8\xB6O";  // 營地籌建費
// kPk1 to kPk5 are one running notice cut in mid-phrase, so they make sense only in this order:
// kPk4 ends with the first character of 戰騎 and kPk5 begins with the second.
inline constexpr char kPk1[] = "\xB7\xED\xA7" "A\xAB\xF6\xA4U\xA1iPK\xA1j\xAB\xF6\xC1\xE4\xA4\xA7\xAB\xE1\xA1" "A";  // 當你按下【PK】按鍵之後，
inline constexpr char kPk2[] = "\xA7Y\xA5i\xB6}\xB1\xD2\xA5\xBB\xBE\xD4\xC3M PK \xA5\x5C\xAF\xE0";  // 即可開啟本戰騎 PK 功能
inline constexpr char kPk3[] = "\xA1" "A\xA6\xD3\xA4\xA3\xB1o\xC3\xF6\xB3\xAC\xA1" "C";  // ，而不得關閉。
inline constexpr char kPk4[] = "30\xAF\xC5\xA5H\xA4W\xBE\xD4\xC3M\xB1N\xA6\xDB\xB0\xCA\xB6}\xB1\xD2\xBE\xD4";  // 30級以上戰騎將自動開啟戰
inline constexpr char kPk5[] = "\xC3M PK \xA5\x5C\xAF\xE0\xA1" "C";  // 騎 PK 功能。
inline constexpr char kPk6[] = "\xBDT\xA9w\xACO\xA7_\xB6}\xB1\xD2\xA5\xBB\xBE\xD4\xC3MPK\xA5\x5C\xAF\xE0";  // 確定是否開啟本戰騎PK功能
inline constexpr char kCartBuyThese[] = "\xACO\xA7_\xC1\xCA\xB6R\xA5H\xA4U\xAA\xAB\xAB~";  // 是否購買以下物品
inline constexpr char kCartPointsHead[] = "\xC1`\xA6@\xC1\xCA\xB6R\xACO";  // 總共購買是
inline constexpr char kCartPointsTail[] = "\xC2I";  // 點
inline constexpr char kCartTotalHead[] = "\xC1`\xA6@\xACO";  // 總共是
inline constexpr char kCartCoinsTail[] = "\xB4\xB9\xA8\xA9";  // 晶貝
inline constexpr char kCartItemsTail[] = "\xB6\xB5\xAA\xAB\xAB~";  // 項物品
inline constexpr char kDonationAsk[] = "\xBD\xD0\xBF\xE9\xA4J\xAE\xBD\xC4m\xAA\xF7\xC3" "B";  // 請輸入捐獻金額
inline constexpr char kEnterNumber[] = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r";  // 請輸入數字
inline constexpr char kNotEnoughMoney[] = "\xA8\xAD\xA4W\xAA\xF7\xBF\xFA\xA4\xA3\xA8\xAC";  // 身上金錢不足
inline constexpr char kEnterMilitiaName[] = "\xBD\xD0\xBF\xE9\xA4J\xB8q\xABi\xADx\xA6W\xBA\xD9";  // 請輸入義勇軍名稱
inline constexpr char kNameMustDiffer[] = "\xB7s\xB8q\xABi\xADx\xA6W\xBA\xD9\xA5\xB2\xB6\xB7\xA9M\xAD\xEC\xA6W\xA4\xA3\xA6P";  // 新義勇軍名稱必須和原名不同
inline constexpr char kNoSecretWord[] = "\xA5\xBC\xBF\xE9\xA4J\xB7t\xB8\xB9";  // 未輸入暗號
inline constexpr char kSecretWordsDiffer[] = "\xB2\xC4\xA4G\xA6\xB8\xB7t\xB8\xB9\xBF\xE9\xA4J\xA4\xA3\xB2\xC5";  // 第二次暗號輸入不符
// OkRenameMilitia counts bytes, not characters: with two bytes to a Chinese character in Big5,
// five of them already fill the ten.
inline constexpr char kSecretWordTooLong[] = "\xB1K\xA5O\xAA\xF8\xAB\xD7\xB6W\xB9L\xA4Q\xAD\xD3\xA6r\xA4\xB8";  // 密令長度超過十個字元
inline constexpr char kEnterSecretOrder[] = "\xBD\xD0\xBF\xE9\xA4J\xB1K\xA5O\xA1" "C";  // 請輸入密令。
inline constexpr char kPasswordEight[] = "\xB1K\xBDX\xBB\xDD\xA4K\xBDX\xB2\xD5\xA6\xA8";  // 密碼需八碼組成
inline constexpr char kPasswordChars[] = "\xAD\xAD" "0~9\xA9\xCE" "A~Z\xB5\xA5\xB2\xC5\xB8\xB9";  // 限0~9或A~Z等符號
inline constexpr char kNeedWarSteed[] = "\xBB\xDD\xA6\xB3\xBE\xD4\xC3M";  // 需有戰騎
inline constexpr char kBoostCharmAsk[] = "   \xACO\xA7_\xA6P\xB7N\xA8\xCF\xA5\xCE\xA5[\xAB\xF9\xA9G     (\xB4\xA3\xAA@\xC1\xE1\xBF\xC4\xA6\xA8\xA5\x5C\xB2v+20%)";  //    是否同意使用加持咒     (提昇鍍融成功率+20%)
// AskAllianceQuestion replaces the first "&&" with the other faction's name and then puts the name
// in front as well. The replacement has to come first, or a name containing "&&" would be hit
// instead of this marker.
inline constexpr char kMergeText[] = "\xB4\xA3\xA5X\xA6X\xA8\xD6\xA1" "A\xBD\xD0\xAA`\xB7N\xA6X\xA8\xD6\xAB\xE1\xA1" "A\xA7\xDA\xA4\xE8\xAC\xB0\xB3Q\xA6X\xA8\xD6\xB6\xD5\xA4O\xA1" "A  &&  \xB1N\xA6\xA8\xAC\xB0\xC4\xF2\xA6s\xB6\xD5\xA4O\xA1I\xBDT\xA9w\xADn\xB6i\xA6\xE6\xA6X\xA8\xD6\xB6\xDC\xA1H";  // 提出合併，請注意合併後，我方為被合併勢力，  &&  將成為續存勢力！確定要進行合併嗎？
inline constexpr char kMergeCaption[] = "\xA6X\xA8\xD6";  // 合併
inline constexpr char kAllianceCaption[] = "\xA8\xD6\xB7\xF9";  // 併盟
inline constexpr char kAskSecretOrder[] = "\xBD\xD0\xBF\xE9\xA4J\xB1z\xB6\xD5\xA4O\xAA\xBA\xB1K\xA5O";  // 請輸入您勢力的密令
inline constexpr char kCampFee[] = "200,000";

}  // namespace qel::modal_texts
