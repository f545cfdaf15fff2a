/*
 * Stores window wording as null-terminated Big5 byte arrays. Hex escapes fix the bytes, so the
 * encoding of the source file cannot alter them, and the comment beside each entry shows how it
 * reads. Some entries are whole notices; others, such as units and ordinals, are pieces that make
 * sense only joined to a number.
 */
#pragma once
// The texts the materiel stock, order, fabricate and material windows show.

namespace qel::materiel_text {

inline constexpr char kCloseWindow[] = "\xC3\xF6\xB3\xAC\xB5\xF8\xB5\xA1";  // 關閉視窗
inline constexpr char kRankOnly[] = "\xA6\xB9\xA4u\xA7@\xA5u\xAF\xE0\xACO\xA6\xB3\xA8\xAD\xA5\xF7\xAA\xBA\xA4H\xB0\xF5\xA6\xE6";  // 此工作只能是有身份的人執行
inline constexpr char kNoFunds[] = "\xADx\xB8\xEA\xA4\xA3\xA8\xAC";  // 軍資不足
inline constexpr char kUsePoints[] = "\xBB\xDD\xA7\xE2\xC2I\xBC\xC6\xA5\xCE\xA7\xB9";  // 需把點數用完
inline constexpr char kEnterQuantity[] = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xB6q";  // 請輸入數量
// The literal is broken before e and B because both are hex digits and would be drawn into the
// escape before them. They are the second bytes of 前 (AB 65) and 處 (B3 42).
inline constexpr char kOverHours[] = "\xA6\xB9\xADx\xB3\xC6\xA4u\xAE\xC9\xA4w\xB8g\xB6W\xB9L,\xBD\xD0\xC0Y\xA5\xD8\xA9\xCE\xB0\xD1\xADx\xAB" "e\xA8\xD3\xB3" "B\xB2z";  // 此軍備工時已經超過,請頭目或參軍前來處理
inline constexpr char kRefillOffice[] = "\xA5u\xA6\xB3\xC0Y\xA5\xD8\xA9\xCE\xB0\xD1\xADx\xA4~\xAF\xE0\xB8\xC9\xB5\xB9";  // 只有頭目或參軍才能補給
inline constexpr char kRunOut[] = "\xA6\xB8\xBC\xC6\xA5\xCE\xBA\xC9";  // 次數用盡
inline constexpr char kChooseAttribute[] = "\xBD\xD0\xBF\xEF\xBE\xDC\xB1\xFD\xBBs\xA7@\xAA\xBA\xC4\xDD\xA9\xCA";  // 請選擇欲製作的屬性
inline constexpr char kOneMaterial[] = "\xA6\xDC\xA4\xD6\xBB\xDD\xA8\xCF\xA5\xCE\xA4@\xBC\xCB\xA7\xF7\xAE\xC6";  // 至少需使用一樣材料
inline constexpr char kMaterialShort[] = "\xA7\xF7\xAE\xC6\xA4\xA3\xA8\xAC";  // 材料不足
// The sentence ends open, so a limit has to follow it; kPointsWord reads as the unit after that
// number.
inline constexpr char kPointsOver[] = "\xA8\xCF\xA5\xCE\xC2I\xBC\xC6\xA4\xA3\xA5i\xB6W\xB9L";  // 使用點數不可超過
inline constexpr char kPointsWord[] = "\xC2I";  // 點
// Second bytes of Big5 characters can be plain ASCII, here O, _, T and R, so a bytewise search for
// such a letter can hit the middle of a character.
inline constexpr char kAskDelete[] = "\xACO\xA7_\xBDT\xA9w\xADn\xA7R\xB0\xA3\xA6\xB9\xADx\xB3\xC6";  // 是否確定要刪除此軍備
inline constexpr char kOneWagon[] = "\xBD\xFD\xAD\xAB\xA8\xAE\xA9\xCE\xBD\xC4\xA8\xAE,\xA5u\xAF\xE0\xB6}\xB3\xE6\xA4@\xA5x";  // 輜重車或衝車,只能開單一台
// No split is needed before 3000, since } is not a hex digit and ends the escape. The number is
// part of the text and does not follow a limit changed elsewhere.
inline constexpr char kAtLeast3000[] = "\xA6\xDC\xA4\xD6\xB6}3000\xAD\xD3";  // 至少開3000個
inline constexpr char kOverMax[] = "\xB6W\xB9L\xB3\xCC\xA4j\xAD\xC8";  // 超過最大值
inline constexpr char kUnderMin[] = "\xB6W\xB9L\xB3\xCC\xA4p\xAD\xC8";  // 超過最小值
inline constexpr char kEnterDigits[] = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r";  // 請輸入數字
inline constexpr char kCancel[] = "\xA8\xFA\xAE\xF8";  // 取消
inline constexpr char kLock[] = "\xC2\xEA\xA9w";  // 鎖定
inline constexpr char kUnlock[] = "\xB8\xD1\xB0\xA3\xC2\xEA\xA9w";  // 解除鎖定
inline constexpr char kPlaceOrder[] = "\xB6}\xB3\xE6";  // 開單
inline constexpr char kRestart[] = "\xAD\xAB\xB7s\xB3]\xA9w";  // 重新設定
inline constexpr char kRepeatRes[] = "\xAD\xAB\xC2\xD0\xB8\xEA\xB7\xBD";  // 重覆資源
inline constexpr char kConfirm[] = "\xBDT\xA9w";  // 確定
inline constexpr char kClearSlots[] = "\xA8\xFA\xAE\xF8\xB3]\xA9w";  // 取消設定
inline constexpr char kMakeThis[] = "\xBBs\xA7@\xA6\xB9\xC4\xDD\xA9\xCA";  // 製作此屬性
// Prefix and suffix for a number between them, as in 第2樣.
inline constexpr char kOrdinalFirst[] = "\xB2\xC4";  // 第
inline constexpr char kOrdinalKind[] = "\xBC\xCB";  // 樣
// The count is already in this text and the next; kTai holds the unit alone.
inline constexpr char kOneTai[] = "1\xA5x";  // 1台
inline constexpr char kOneSou[] = "1\xBF\xB4";  // 1艘
inline constexpr char kTai[] = "\xA5x";  // 台
inline constexpr char kTong[] = "\xB5\xA9";  // 筒
inline constexpr char kFu[] = "\xB0\xC6";  // 副
inline constexpr char kGe[] = "\xAD\xD3";  // 個
inline constexpr char kZhang[] = "\xB1i";  // 張
inline constexpr char kBa[] = "\xA7\xE2";  // 把
inline constexpr char kZhi[] = "\xAAK";  // 枝
// The attribute names from here to kAttrFail are three characters each, which is six bytes, or
// seven by sizeof with the closing zero.
inline constexpr char kAttrAttack[] = "\xA7\xF0\xC0\xBB\xA4O";  // 攻擊力
inline constexpr char kAttrSiege[] = "\xA7\xF0\xAB\xB0\xA4O";  // 攻城力
inline constexpr char kAttrFit[] = "\xB8\xCB\xB3\xC6\xA9\xCA";  // 裝備性
inline constexpr char kAttrWear[] = "\xB7l\xAF\xD3\xAB\xD7";  // 損耗度
inline constexpr char kAttrDefence[] = "\xA8\xBE\xBFm\xA4O";  // 防禦力
inline constexpr char kAttrEvade[] = "\xB0j\xC1\xD7\xB2v";  // 迴避率
inline constexpr char kAttrDone[] = "\xA7\xB9\xA6\xA8\xAB\xD7";  // 完成度
inline constexpr char kAttrFail[] = "\xA5\xA2\xB1\xD1\xB2v";  // 失敗率
inline constexpr char kRefill[] = "\xB8\xC9\xA5R\xB6s";  // 補充鈕
inline constexpr char kDelete[] = "\xA7R\xB0\xA3\xB6s";  // 刪除鈕
inline constexpr char kRepeat[] = "\xAD\xAB\xC2\xD0";  // 重覆

}  // namespace qel::materiel_text
