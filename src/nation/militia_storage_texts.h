/*
 * Holds the captions, sort-button labels, prompts and result messages of the militia stores as
 * constant, zero-terminated strings. The bytes are Big5 written mostly as hex escapes, and the
 * trailing comment on each line gives the readable text, so an edit has to change both together.
 * Nothing here runs or keeps state; the texts are plain pointers for code that draws or joins Big5
 * strings, and mixing them with UTF-8 text would garble the result.
 */
#pragma once
// The texts of the militia stores window and its answers (Big5).

namespace qel::militia_storage_text {

// One caption for each pairing of the three stores with deposit and withdrawal. Within a store the
// two differ only in the last two characters, four bytes: the deposit form ends in \xA6s\xA9\xF1,
// the withdrawal form in \xB4\xA3\xBB\xE2.
inline constexpr const char* kItemStoreDeposit = "\xB8q\xABi\xADx\xAA\xAB\xAB~\xAEw\xA6s\xA9\xF1";  // 義勇軍物品庫存放
inline constexpr const char* kItemStoreWithdraw = "\xB8q\xABi\xADx\xAA\xAB\xAB~\xAEw\xB4\xA3\xBB\xE2";  // 義勇軍物品庫提領
inline constexpr const char* kMaterialDeposit = "\xB8q\xABi\xADx\xA7\xF7\xAE\xC6\xAEw\xA6s\xA9\xF1";  // 義勇軍材料庫存放
inline constexpr const char* kMaterialWithdraw = "\xB8q\xABi\xADx\xA7\xF7\xAE\xC6\xAEw\xB4\xA3\xBB\xE2";  // 義勇軍材料庫提領
inline constexpr const char* kTreasuryDeposit = "\xB8q\xABi\xADx\xC4_\xAEw\xA6s\xA9\xF1";  // 義勇軍寶庫存放
inline constexpr const char* kTreasuryWithdraw = "\xB8q\xABi\xADx\xC4_\xAEw\xB4\xA3\xBB\xE2";  // 義勇軍寶庫提領
// Names the store without a direction, because beside the synthesis window it is neither a deposit
// nor a withdrawal. Its 12 bytes are the same as the start of kMaterialDeposit.
inline constexpr const char* kMaterialForSynthesis = "\xB8q\xABi\xADx\xA7\xF7\xAE\xC6\xAEw";  // 義勇軍材料庫
inline constexpr const char* kKindSort = "\xBA\xD8\xC3\xFE\xBE\xE3\xB2z";  // 種類整理
// A Big5 character takes two bytes and the second may be a plain ASCII character, so this label is
// four characters but eight bytes: \xB8\xC9, \xAB~, \xC0u, \xA5\xFD. Measure and cut these strings
// by pairs of bytes, not by visible letters.
inline constexpr const char* kTonicFirst = "\xB8\xC9\xAB~\xC0u\xA5\xFD";  // 補品優先
inline constexpr const char* kTonicKind = "\xB8\xC9\xAB~\xBA\xD8\xC3\xFE";  // 補品種類
inline constexpr const char* kFoodFirst = "\xAD\xB9\xA7\xF7\xC0u\xA5\xFD";  // 食材優先
inline constexpr const char* kFoodKind = "\xAD\xB9\xA7\xF7\xBA\xD8\xC3\xFE";  // 食材種類
inline constexpr const char* kMedicineFirst = "\xC3\xC4\xAB~\xC0u\xA5\xFD";  // 藥品優先
inline constexpr const char* kMedicineKind = "\xC3\xC4\xAB~\xBA\xD8\xC3\xFE";  // 藥品種類
inline constexpr const char* kOreWoodFirst = "\xC4q\xA4\xEC\xC0u\xA5\xFD";  // 礦木優先
inline constexpr const char* kOreWoodKind = "\xC4q\xA4\xEC\xBA\xD8\xC3\xFE";  // 礦木種類
// The literal is split before the c because a hex escape takes every hex digit that follows:
// joined, \xBEc would be read as one oversized escape instead of the bytes BE 63. The same split
// is needed wherever the next plain character is 0-9, a-f or A-F.
inline constexpr const char* kJewelleryFirst = "\xC1\xE5\xA7\xD9\xBE" "c\xC3\xFE\xC0u\xA5\xFD";  // 鍊戒鞋類優先
// Here the second label simply drops the last two characters of the first, while kTonicKind and
// others put a different ending there. One label therefore can't be built from the other by a
// fixed replacement.
inline constexpr const char* kJewelleryKind = "\xC1\xE5\xA7\xD9\xBE" "c\xC3\xFE";  // 鍊戒鞋類
inline constexpr const char* kGeneralTonicFirst = "\xAAZ\xB1N\xB8\xC9\xAB~\xC0u\xA5\xFD";  // 武將補品優先
inline constexpr const char* kGeneralTonicKind = "\xAAZ\xB1N\xB8\xC9\xAB~";  // 武將補品
inline constexpr const char* kClothesFirst = "\xA6\xE7\xB4U\xC0u\xA5\xFD";  // 衣帽優先
inline constexpr const char* kClothesKind = "\xA6\xE7\xB4U\xBA\xD8\xC3\xFE";  // 衣帽種類
inline constexpr const char* kSynthesisFirst = "\xA6X\xA6\xA8\xAA\xAB\xB8\xEA\xC0u\xA5\xFD";  // 合成物資優先
inline constexpr const char* kSynthesisKind = "\xA6X\xA6\xA8\xAA\xAB\xB8\xEA";  // 合成物資
inline constexpr const char* kWeaponFirst = "\xAAZ\xBE\xB9\xC0u\xA5\xFD";  // 武器優先
inline constexpr const char* kWeaponKind = "\xAAZ\xBE\xB9\xBA\xD8\xC3\xFE";  // 武器種類
inline constexpr const char* kHideFirst = "\xB0\xCA\xAA\xAB\xA5\xD6\xC3\xFE\xC0u\xA5\xFD";  // 動物皮類優先
inline constexpr const char* kHideKind = "\xB0\xCA\xAA\xAB\xA5\xD6\xC3\xFE";  // 動物皮類
inline constexpr const char* kOreFirst = "\xA5\xB4\xB3y\xC4q\xA5\xDB\xC0u\xA5\xFD";  // 打造礦石優先
inline constexpr const char* kOreKind = "\xA5\xB4\xB3y\xC4q\xA5\xDB";  // 打造礦石
inline constexpr const char* kLightStoneFirst = "\xB7\xD3\xA9\xFA\xA5\xDB\xC0Y\xC0u\xA5\xFD";  // 照明石頭優先
inline constexpr const char* kLightStoneKind = "\xB7\xD3\xA9\xFA\xA5\xDB\xC0Y";  // 照明石頭
inline constexpr const char* kGemFirst = "\xC4_\xA5\xDB\xC0u\xA5\xFD";  // 寶石優先
inline constexpr const char* kGemKind = "\xC4_\xA5\xDB";  // 寶石
inline constexpr const char* kMilitiaItemFirst = "\xB8q\xADx\xAA\xAB\xAB~\xC0u\xA5\xFD";  // 義軍物品優先
inline constexpr const char* kMilitiaItemKind = "\xB8q\xADx\xAA\xAB\xAB~";  // 義軍物品
inline constexpr const char* kTreasureMapFirst = "\xC4_\xC2\xC3\xB9\xCF\xC0u\xA5\xFD";  // 寶藏圖優先
inline constexpr const char* kTreasureMapKind = "\xC4_\xC2\xC3\xB9\xCF";  // 寶藏圖
inline constexpr const char* kDeedFirst = "\xB8q\xC1|\xAA\xAB\xAB~\xC0u\xA5\xFD";  // 義舉物品優先
inline constexpr const char* kDeedKind = "\xB8q\xC1|\xAA\xAB\xAB~";  // 義舉物品
// Three separate refusals, since each names the store that does not take the item; pick by store
// kind.
inline constexpr const char* kNotForItemStore = "\xB8\xD3\xAA\xAB\xA4\xA3\xA5i\xA6s\xA9\xF1\xA9\xF3\xAA\xAB\xAB~\xAEw\xA4\xA4";  // 該物不可存放於物品庫中
inline constexpr const char* kNotForMaterialStore = "\xB8\xD3\xAA\xAB\xA4\xA3\xA5i\xA6s\xA9\xF1\xA9\xF3\xA7\xF7\xAE\xC6\xAEw\xA4\xA4";  // 該物不可存放於材料庫中
inline constexpr const char* kNotForTreasury = "\xB8\xD3\xAA\xAB\xA4\xA3\xA5i\xA6s\xA9\xF1\xA9\xF3\xC4_\xAEw\xA4\xA4";  // 該物不可存放於寶庫中
inline constexpr const char* kStoreLimit = "\xA4w\xB9" "F\xA6s\xA9\xF1\xBC\xC6\xB6q\xA4W\xAD\xAD";  // 已達存放數量上限
inline constexpr const char* kNoLoad = "\xADt\xAD\xAB\xA4\xA3\xA8\xAC";  // 負重不足
inline constexpr const char* kBagFull = "\xA8\xAD\xA4W\xAA\xAB\xAB~\xA4w\xBA\xA1\xA1" "A\xB5L\xAAk\xBB\xE2\xA8\xFA";  // 身上物品已滿，無法領取
inline constexpr const char* kTooHeavy = "\xB5L\xAAk\xBB\xE2\xA8\xFA\xA6\xB9\xAA\xAB\xAB~\xA1" "A\xAD\xAB\xB6q\xB9L\xAD\xAB";  // 無法領取此物品，重量過重
inline constexpr const char* kNotNumber = "\xBD\xD0\xBF\xE9\xA4J\xBC\xC6\xA6r\xA1" "C";  // 請輸入數字。
// The limits are part of the text, so they have to agree with kMostTyped in Ti_MilitiaStorageForm,
// which is 1000. Changing the constant alone would leave a wrong range on screen.
inline constexpr const char* kOutOfRange = "\xBC\xC6\xA6r\xB6W\xA5X\xBD" "d\xB3\xF2(1~1000)";  // 數字超出範圍(1~1000)
// Ends inside an open bracket: the largest count and the closing bracket have to be appended. With
// a limit of 25 the finished prompt ends in (1~25).
inline constexpr const char* kAskCount = "\xBD\xD0\xBF\xE9\xA4J\xAA\xAB\xAB~\xA4\xA7\xBC\xC6\xB6q(1~";  // 請輸入物品之數量(1~
inline constexpr const char* kItemStorePut = "\xAA\xAB\xAB~\xAEw\xA6s\xAA\xAB";  // 物品庫存物
inline constexpr const char* kMaterialPut = "\xA7\xF7\xAE\xC6\xAEw\xA6s\xAA\xAB";  // 材料庫存物
inline constexpr const char* kTreasuryPut = "\xC4_\xAEw\xA6s\xAA\xAB";  // 寶庫存物
inline constexpr const char* kItemStoreTake = "\xAA\xAB\xAB~\xAEw\xBB\xE2\xAA\xAB";  // 物品庫領物
inline constexpr const char* kMaterialTake = "\xA7\xF7\xAE\xC6\xAEw\xBB\xE2\xAA\xAB";  // 材料庫領物
inline constexpr const char* kTreasuryTake = "\xC4_\xAEw\xBB\xE2\xAA\xAB";  // 寶庫領物
inline constexpr const char* kItemCount = "\xAA\xAB\xAB~\xBC\xC6";  // 物品數
// A finished deposit names its store, so there are three texts; a finished withdrawal has the
// single text kTakenOut for all stores.
inline constexpr const char* kIntoItemStore = "\xA4w\xA6s\xA4J\xAA\xAB\xAB~\xAEw";  // 已存入物品庫
inline constexpr const char* kIntoMaterialStore = "\xA4w\xA6s\xA4J\xA7\xF7\xAE\xC6\xAEw";  // 已存入材料庫
inline constexpr const char* kIntoTreasury = "\xA4w\xA6s\xA4J\xC4_\xAEw";  // 已存入寶庫
inline constexpr const char* kTakenOut = "\xA4w\xBB\xE2\xA5X";  // 已領出
inline constexpr const char* kTreasuryFull = "\xC4_\xAEw\xAA\xAB\xAB~\xA4w\xBA\xA1";  // 寶庫物品已滿
inline constexpr const char* kUnreasonable = "\xAA\xAB\xAB~\xA9\xCE\xBC\xC6\xA5\xD8\xA4\xA3\xA6X\xB2z";  // 物品或數目不合理
inline constexpr const char* kNoRight = "\xC5v\xAD\xAD\xA4\xA3\xA8\xAC";  // 權限不足
inline constexpr const char* kCloseSynthesisFirst = "\xC3\xF6\xB3\xAC\xA6X\xA6\xA8\xA4\xB6\xAD\xB1\xA4~\xAF\xE0\xA8\xCF\xA5\xCE";  // 關閉合成介面才能使用

}  // namespace qel::militia_storage_text
