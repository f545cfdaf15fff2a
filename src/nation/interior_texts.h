/*
 * Keeps the interior work's messages, labels and list marks as Big5 byte strings whose non-ASCII
 * bytes are all escaped, so their content does not depend on the encoding the compiler assumes for
 * the source. Only the trailing comments carry the readable characters, and both must be changed
 * together. Texts that end in a colon or a plus sign are prefixes for a value; the others stand as
 * they are or are joined with a neighbour. Being inline, the constants have one definition however
 * many sources include them.
 */
#pragma once
// The interior work's texts (Big5).

namespace qel::interior_texts {

// The literal is broken before the letter a because \x takes every hex digit that follows: \xA6a
// would be one escape too large for a char. The two halves join to the bytes A6 61, a single
// character. The same break is needed before the letters a to f in either case and before digits.
inline constexpr const char kNoVenue[] = "\xA8S\xA6\xB3\xB3\xF5\xA6" "a\xA5i\xB6i\xA6\xE6";  // 沒有場地可進行
inline constexpr const char kNoResources[] = "\xB5L\xA8\xAC\xB0\xF7\xB8\xEA\xB7\xBD\xB0\xF5\xA6\xE6\xA4\xBA\xAC" "F";  // 無足夠資源執行內政
inline constexpr const char kEnoughHands[] = "\xA6\xB9\xB3\xF5\xA6" "a\xA4H\xA4\xE2\xA4w\xB8g\xA8\xAC\xB0\xF7";  // 此場地人手已經足夠
// The 20 is plain ASCII inside the text, so another percentage needs another string. The break
// keeps the digits out of the escape before them.
inline constexpr const char kTwentyPercent[] = "\xA4w\xB8g\xA7\xB9\xA6\xA8\xA6\xB9\xB0\xCF\xB6\xF4\xAA\xBA\xA6\xCA\xA4\xC0\xA4\xA7" "20";  // 已經完成此區塊的百分之20
// The last byte, 5C, is the second half of a character but has the code of a backslash. Code that
// scans these texts byte by byte for a backslash or a path separator would cut the character in
// two; several texts below hold the same byte.
inline constexpr const char kTravellerWon[] = "\xB9" "C\xAB\xC8\xBB\xA1\xAA" "A\xA6\xA8\xA5\x5C";  // 遊客說服成功
inline constexpr const char kTravellerDone[] = "\xA6\xB9\xAE\xC8\xA4H\xA4w\xB8g\xB6R\xA7\xB9\xAA" "F\xA6\xE8";  // 此旅人已經買完東西
inline constexpr const char kGoodsBought[] = "\xA6\xA8\xA5\x5C\xB6R\xA8\xEC\xAA\xAB\xAB~";  // 成功買到物品
inline constexpr const char kGoodsMismatch[] = "\xB3" "c\xBD\xE6\xAA\xBA\xAA\xAB\xAB~\xBA\xD8\xC3\xFE\xBBP\xAA\xAB\xAB~\xB2M\xB3\xE6\xA4\xA3\xB2\xC5";  // 販賣的物品種類與物品清單不符
inline constexpr const char kTravellerServed[] = "\xA6\xA8\xA5\x5C\xA7\xB9\xA6\xA8\xB8\xD3\xAE\xC8\xA4H\xB0U\xA5I\xA4\xA7\xA5\xF4\xB0\xC8";  // 成功完成該旅人託付之任務
inline constexpr const char kGoodsMissing[] = "\xAA\xAB\xAB~\xA9|\xA5\xBC\xA7\xB9\xA5\xFE\xB6R\xA8\xEC";  // 物品尚未完全買到
inline constexpr const char kCityShort[] = "\xAB\xB0\xA6\xC0\xB8\xEA\xB7\xBD\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xB6i\xA6\xE6\xA4\xBA\xAC" "F\xA4u\xA7@";  // 城池資源不足，無法進行內政工作
inline constexpr const char kTooFarToTill[] = "\xB6Z\xC2\xF7\xB9L\xBB\xB7\xA1" "A\xB5L\xAAk\xB6}\xBE\xC1";  // 距離過遠，無法開墾
inline constexpr const char kTooFar[] = "\xB6Z\xC2\xF7\xB9L\xBB\xB7";  // 距離過遠
inline constexpr const char kFieldDone[] = "\xA4w\xB6}\xBE\xC1\xAF\xD1\xBA\xD8\xA7\xB9\xB2\xA6";  // 已開墾耕種完畢
inline constexpr const char kOreDone[] = "\xB3o\xC4q\xC2I\xB1\xB4\xB0\xC9\xA7\xB9\xA6\xA8";  // 這礦點探勘完成
inline constexpr const char kTooFarToTalk[] = "\xB6Z\xC2\xF7\xB9L\xBB\xB7\xA1" "A\xB5L\xAAk\xA5\xE6\xBD\xCD";  // 距離過遠，無法交談
inline constexpr const char kNoStraw[] = "\xA7" "A\xA8S\xBD_\xAF\xF3\xC5o\xA1I";  // 你沒稻草囉！
inline constexpr const char kNoStone[] = "\xA7" "A\xA8\xAD\xA4W\xA8S\xA5\xDB\xA7\xF7\xA1I";  // 你身上沒石材！
inline constexpr const char kNoWood[] = "\xA7" "A\xA8\xAD\xA4W\xA8S\xA4\xEC\xA7\xF7\xA1I";  // 你身上沒木材！
// Differs from kNoWood only in the particle before the exclamation mark, so the two are separate
// texts and not duplicates to be merged.
inline constexpr const char kNoWood2[] = "\xA7" "A\xA8\xAD\xA4W\xA8S\xA4\xEC\xA7\xF7\xAD" "C\xA1I";  // 你身上沒木材耶！
inline constexpr const char kHorseFed[] = "\xAC\xDD\xA8\xD3\xB3o\xA4\xC7\xB0\xA8\xA4w\xB8g\xC1\xFD\xB9\xA1\xC5o\xA1I";  // 看來這匹馬已經餵飽囉！
inline constexpr const char kWallDone[] = "\xB3o\xC3\xE4\xA4w\xB8g\xA6n\xC5o";  // 這邊已經好囉
inline constexpr const char kFurnaceFull[] = "\xB6\xE2\xA1" "A\xB3o\xA5\xB4\xC5K\xC4l\xA7\xF7\xA4\xF5\xB0\xF7\xC5o\xA1I";  // 嗯，這打鐵爐材火夠囉！
inline constexpr const char kTookStraw[] = "\xAE\xB3\xA4" "F\xA4@\xA5\xF7\xBD_\xAF\xF3";  // 拿了一份稻草
inline constexpr const char kTookStone[] = "\xB7h\xA4" "F\xA4@\xA5\xF7\xA5\xDB\xA7\xF7";  // 搬了一份石材
inline constexpr const char kTookWood[] = "\xB7h\xA4" "F\xA4@\xA5\xF7\xA4\xEC\xA7\xF7";  // 搬了一份木材
// Same meaning as kTookWood with another verb, the one kTookStraw uses.
inline constexpr const char kTookWood2[] = "\xAE\xB3\xA4" "F\xA4@\xA5\xF7\xA4\xEC\xA7\xF7";  // 拿了一份木材
inline constexpr const char kUseMaterialFirst[] = "\xA5\xFD\xA7\xE2\xA8\xAD\xA4W\xA7\xF7\xAE\xC6\xA5\xCE\xB1\xBC\xA7" "a\xA1I";  // 先把身上材料用掉吧！
inline constexpr const char kGiveToFirst[] = "\xBD\xD0\xA5\xFD\xA7\xE2\xAA\xAB\xAB~\xA5\xE6\xB5\xB9\xAD\xEC\xA9" "e\xB0U\xAA\xBA\xAE\xC8\xA4H";  // 請先把物品交給原委託的旅人
inline constexpr const char kBuyFirst[] = "\xA5\xFD\xA7\xE2\xAE\xC8\xA4H\xAA\xBA\xAA\xAB\xAB~\xB6R\xA7\xB9\xA7" "a";  // 先把旅人的物品買完吧
inline constexpr const char kNoSuchGoods[] = "\xB9\xEF\xA4\xA3\xB0_\xA1" "A\xB3o\xB8\xCC\xA8S\xA6\xB3\xA7" "A\xADn\xAA\xBA\xB0\xD3\xAB~";  // 對不起，這裡沒有你要的商品
inline constexpr const char kThanks[] = "\xC1\xC2\xC1\xC2\xA7" "A\xAA\xBA\xA5\xFA\xC5U";  // 謝謝你的光顧
// First half of a question that kLeaveArea completes. Neither half reads as a sentence alone, so a
// change to one has to fit the other.
inline constexpr const char kLeaveAsk[] = "\xADn\xC2\xF7\xB6}";  // 要離開
inline constexpr const char kLeaveArea[] = "\xA4u\xA7@\xB0\xCF\xB6\xDC?";  // 工作區嗎?
// Ends in the full-width colon, bytes A1 47. No break is needed there, since G is not a hex digit.
inline constexpr const char kRefund[] = "\xB0h\xB4\xDA\xA1G";  // 退款：
// The plus sign is part of the text, so the number put after it should carry no sign of its own: 5
// gives +5, but -5 would give +-5.
inline constexpr const char kPolitics[] = "\xAC" "F\xAAv\xA1G+";  // 政治：+
// This word and the next three have no colon or plus sign, unlike the labels around them; whatever
// joins them to a value has to supply the punctuation.
inline constexpr const char kCity[] = "\xAB\xB0\xA6\xC0";  // 城池
inline constexpr const char kAttribute[] = "\xC4\xDD\xA9\xCA";  // 屬性
inline constexpr const char kSpeciality[] = "\xB1M\xAA\xF8";  // 專長
inline constexpr const char kExperience[] = "\xB8g\xC5\xE7\xAD\xC8";  // 經驗值
inline constexpr const char kPerformance[] = "\xC1Z\xAE\xC4\xA1G+";  // 績效：+
inline constexpr const char kFame[] = "\xA6W\xC1n\xA1G+";  // 名聲：+
inline constexpr const char kWallMended[] = "\xAB\xB0\xC0\xF0\xAD\xD7\xB8\xC9\xA7\xB9\xA6\xA8";  // 城牆修補完成
inline constexpr const char kFenceBuilt[] = "\xAC]\xC4\xE6\xAD\xD7\xBFv\xA7\xB9\xA6\xA8";  // 柵欄修築完成
inline constexpr const char kTilling[] = "\xB6}\xBE\xC1\xA4\xA4...";  // 開墾中...
inline constexpr const char kReadyToSow[] = "\xA5i\xA5H\xAF\xD1\xBA\xD8\xA4" "F...";  // 可以耕種了...
inline constexpr const char kFirstFruits[] = "\xA9I\xA9I\xA1" "A\xA6\xB3\xA6\xA8\xAAG\xA4" "F";  // 呼呼，有成果了
inline constexpr const char kTilled[] = "\xB6}\xBE\xC1\xA7\xB9\xA6\xA8\xA4" "F";  // 開墾完成了
inline constexpr const char kPanting[] = "\xA9I\xA9I..";  // 呼呼..
inline constexpr const char kCaredFor[] = "\xB3o\xB8\xCC\xB7\xD3\xC5U\xA6n\xC5o\xA1I";  // 這裡照顧好囉！
inline constexpr const char kProspecting[] = "\xB1\xB4\xAF\xC1\xC4q\xB2\xA3\xA4\xA4";  // 探索礦產中
inline constexpr const char kOreFound[] = "\xABz\xA1I\xB5o\xB2{\xC4q\xB2\xA3\xA4" "F\xA1I";  // 哇！發現礦產了！
inline constexpr const char kAddedFuel[] = "\xB2K\xA4" "F\xA4@\xA8\xC7\xA7\xF7\xA4\xF5";  // 添了一些材火
inline constexpr const char kTimeLeft[] = "\xA4u\xA7@\xB3\xD1\xBEl\xAE\xC9\xB6\xA1\xA1G";  // 工作剩餘時間：
inline constexpr const char kCompletion[] = "\xC1`\xA7\xB9\xA6\xA8\xAB\xD7\xA1G";  // 總完成度：
// The two leading blanks indent the title; with the two characters it takes six bytes.
inline constexpr const char kMenuTitle[] = "  \xB5\xE6\xB3\xE6";  //   菜單
// This mark and kOpenMark are both three bytes, a two-byte square and a blank, so a goods name
// starts in the same column whether it is bought or not.
inline constexpr const char kBoughtMark[] = "\xA1\xBD ";  // ■ 
inline constexpr const char kOpenMark[] = "\xA1\xBC ";  // □ 
// Six words of four bytes each with no separators, in trade order, so the word of trade n starts
// at byte 4 * (n - 1): trade 4 starts at byte 12. A replacement must also be exactly two
// characters, or every later word shifts.
inline constexpr const char kAttributeWords[] = "\xB6}\xBE\xC1\xB0\xD3\xB7~\xB9}\xA8|\xB1\xB4\xC4q\xAD\xD7\xBFv\xA4u\xC3\xC0";  // 開墾商業飼育探礦修築工藝

// Disaster prevention and the facility upgrade progress.
inline constexpr const char kNoActionPoints[] = "\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC";  // 行動力不足
inline constexpr const char kPreventionFull[] = "\xA8\xBE\xA8" "a\xA4w\xB9" "F\xA4W\xAD\xAD";  // 防災已達上限
inline constexpr const char kTakenTwice[] = "\xAD\xAB\xC2\xD0\xBB\xE2\xA8\xFA";  // 重覆領取
inline constexpr const char kBagFull[] = "\xA8\xAD\xA4W\xAA\xAB\xAB~\xA4w\xBA\xA1";  // 身上物品已滿
inline constexpr const char kNoToken[] = "\xB5L\xA8\xBE\xA8" "a\xA5O\xB5P";  // 無防災令牌
// Ends in an ASCII colon, so the current value has to follow it.
inline constexpr const char kPrevented[] = "\xA8\xBE\xA8" "a\xA6\xA8\xA5\x5C!\xA5\xD8\xAB" "e\xA8\xBE\xA8" "a\xAD\xC8\xACO:";  // 防災成功!目前防災值是:
// The gain of 1 is written into the text; a different gain would need a prefix such as kBonus.
inline constexpr const char kPoliticalExp[] = "\xAC" "F\xAAv\xB8g\xC5\xE7+1";  // 政治經驗+1
// Not the same bytes as kPerformance, which has a full-width colon before the plus sign.
inline constexpr const char kBonus[] = "\xC1Z\xAE\xC4+";  // 績效+
inline constexpr const char kMerit[] = "\xA5\x5C\xC1Z+";  // 功績+
inline constexpr const char kRate[] = "\xB9" "F\xA6\xA8\xB2v";  // 達成率
inline constexpr const char kDone[] = "\xA7\xB9\xA6\xA8\xAB\xD7";  // 完成度
inline constexpr const char kActionPoints[] = "\xA6\xE6\xB0\xCA\xA4O";  // 行動力

}  // namespace qel::interior_texts
