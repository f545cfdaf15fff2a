/*
 * Spells the message bytes out as hex escapes, so the strings keep their bytes whatever encoding
 * the source is saved in. A Chinese character takes two bytes here, and a second byte that is a
 * plain ASCII letter or sign is mostly written as itself. The constants are inline, so the source
 * files that include them share one definition, and the literals last for the whole program, so a
 * caller may keep the pointers.
 */
#pragma once
// The texts of the two store transfer windows and of the militia stores' answers to them.

namespace qel::transfer_text {

// Two characters make four bytes: a length taken from these strings counts bytes, not characters.
inline constexpr const char* kBankTitle = "\xBF\xFA\xB2\xF8";  // 錢莊
inline constexpr const char* kItemStoreTitle = "\xAA\xAB\xAB~\xAEw";  // 物品庫
inline constexpr const char* kMaterialTitle = "\xA7\xF7\xAE\xC6\xAEw";  // 材料庫
inline constexpr const char* kCloseOthers = "\xADn\xC3\xF6\xB1\xBC\xA8\xE4\xA5\xA6\xA4\xB6\xAD\xB1";  // 要關掉其它介面
inline constexpr const char* kNotForItemStore = "\xB8\xD3\xAA\xAB\xA4\xA3\xA5i\xA6s\xA9\xF1\xA9\xF3\xAA\xAB\xAB~\xAEw\xA4\xA4";  // 該物不可存放於物品庫中
inline constexpr const char* kNotForMaterial = "\xB8\xD3\xAA\xAB\xA4\xA3\xA5i\xA6s\xA9\xF1\xA9\xF3\xA7\xF7\xAE\xC6\xAEw\xA4\xA4";  // 該物不可存放於材料庫中
inline constexpr const char* kAtLimit = "\xA6\xB9\xAA\xAB\xAB~\xBC\xC6\xB6q\xA4w\xBA\xA1";  // 此物品數量已滿
// The literal is broken before the C because a hex escape takes in every hex digit after it: A1C
// would be read as one value too large for a char. The two halves are joined again once their
// escapes are read.
inline constexpr const char* kTypeNumber = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r\xA1" "C";  // 請輸入數字。
// F is a hex digit too, so the escape B9 must end its own literal. The w and s that follow other
// escapes are not hex digits and need no break.
inline constexpr const char* kStoreFull = "\xA4w\xB9" "F\xA6s\xA9\xF1\xBC\xC6\xB6q\xA4W\xAD\xAD";  // 已達存放數量上限
inline constexpr const char* kTonicFirst = "\xB8\xC9\xAB~\xC0u\xA5\xFD";  // 補品優先
inline constexpr const char* kFoodFirst = "\xAD\xB9\xA7\xF7\xC0u\xA5\xFD";  // 食材優先
inline constexpr const char* kMedicineFirst = "\xC3\xC4\xAB~\xC0u\xA5\xFD";  // 藥品優先
inline constexpr const char* kOreWoodFirst = "\xC4q\xA4\xEC\xC0u\xA5\xFD";  // 礦木優先
inline constexpr const char* kGeneralTonicFirst = "\xAAZ\xB1N\xB8\xC9\xAB~\xC0u\xA5\xFD";  // 武將補品優先
inline constexpr const char* kSynthesisFirst = "\xA6X\xA6\xA8\xAA\xAB\xB8\xEA\xC0u\xA5\xFD";  // 合成物資優先
inline constexpr const char* kLimited = "\xAD\xAD";  // 限
inline constexpr const char* kDays = "\xA4\xD1";  // 天
inline constexpr const char* kMaterialFull = "\xA7\xF7\xAE\xC6\xAEw\xAA\xAB\xAB~\xA4w\xBA\xA1";  // 材料庫物品已滿
inline constexpr const char* kUnreasonable = "\xAA\xAB\xAB~\xA9\xCE\xBC\xC6\xA5\xD8\xA4\xA3\xA6X\xB2z";  // 物品或數目不合理
inline constexpr const char* kBagFullNoTake = "\xA8\xAD\xA4W\xAA\xAB\xAB~\xA4w\xBA\xA1\xA1" "A\xB5L\xAAk\xBB\xE2\xA8\xFA";  // 身上物品已滿，無法領取
inline constexpr const char* kNoRight = "\xC5v\xAD\xAD\xA4\xA3\xA8\xAC";  // 權限不足
inline constexpr const char* kBankFullNoTake = "\xBF\xFA\xB2\xF8\xAA\xAB\xAB~\xA4w\xBA\xA1\xA1" "A\xB5L\xAAk\xBB\xE2\xA8\xFA";  // 錢莊物品已滿，無法領取
inline constexpr const char* kMaterialLevel = "\xA7\xF7\xAE\xC6\xAEw\xB5\xA5\xAF\xC5\xA4\xA3\xA8\xAC";  // 材料庫等級不足
inline constexpr const char* kItemStoreFull = "\xAA\xAB\xAB~\xAEw\xA4w\xBA\xA1";  // 物品庫已滿
// The 5C byte is the second half of a character and equals a backslash. Typed as a plain backslash
// it would start an escape sequence and change the text.
inline constexpr const char* kBankToMaterial = "\xBF\xFA\xB2\xF8\xAA\xAB\xAB~\xA6\xA8\xA5\x5C\xA6s\xA4J\xA7\xF7\xAE\xC6\xAEw";  // 錢莊物品成功存入材料庫
inline constexpr const char* kMaterialToBank = "\xA6\xA8\xA5\x5C\xA8\xFA\xA5X\xA7\xF7\xAE\xC6\xA6\xDC\xBF\xFA\xB2\xF8";  // 成功取出材料至錢莊
inline constexpr const char* kItemStoreToMaterial = "\xAA\xAB\xAB~\xAEw\xAA\xAB\xAB~\xA6\xA8\xA5\x5C\xA6s\xA4J\xA7\xF7\xAE\xC6\xAEw";  // 物品庫物品成功存入材料庫
inline constexpr const char* kMaterialToItemStore = "\xA6\xA8\xA5\x5C\xA8\xFA\xA5X\xA7\xF7\xAE\xC6\xA6\xDC\xAA\xAB\xAB~\xAEw";  // 成功取出材料至物品庫
// The paid entries' answer.
inline constexpr const char* kAreaFull = "\xB2{\xA6" "b\xA4H\xBC\xC6\xA4w\xBA\xA1,\xBD\xD0\xB5y\xAB\xE1\xA6" "b\xB6i\xA4J";  // 現在人數已滿,請稍後在進入

}  // namespace qel::transfer_text
