/*
 * Handles every answer the server sends under message code 20, the results of using, discarding,
 * throwing, exchanging and drawing items. Rcv_ItemUse reads a sub-code byte, offers the message to
 * the ground-item handler, and then switches to a helper that reads the rest of the payload,
 * changes the own character's state and updates prompts, notices, chat lines or windows. The
 * Msg_Read calls take their values off the front of one shared string, so the order of reads is
 * the message layout and must not be changed. Most window and manager pointers are tested before
 * use because they may be null, whereas the helpers rely on the single g_Role test in Rcv_ItemUse.
 * An out-of-range table index or an impossible list length throws RangeError, which abandons the
 * message.
 */
#include "handlers/item_use_handlers.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/game_random.h"
#include "events/general_news_form.h"
#include "nation/list_board_form.h"
#include "gamebase/game_sets.h"
#include "gamebase/movement_rules.h"
#include "gamebase/obj_data.h"
#include "handlers/ground_items.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "items/repair_forms.h"
#include "items/rnd_get_item_form.h"
#include "maps/big_map.h"
#include "maps/map_levels.h"
#include "maps/zoom_map.h"
#include "nation/general_book_form.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "options/send_jump_form.h"
#include "panels/item_image.h"
#include "panels/my_status_form.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "pets/run_animal_form.h"
#include "pets/sega_form.h"
#include "render/map_view.h"
#include "render/role.h"
#include "ui/short_msg_form.h"
#include "trade/auction_form.h"
#include "trade/bank_main_form.h"
#include "trade/storage_grid_form.h"
#include "trade/lucky_bar.h"
#include "trade/lucky_bar_texts.h"
#include "trade/pet_trade.h"
#include "trade/player_trade.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace {

// These texts are raw double-byte codes in which the second byte may be a plain letter. A hex
// escape swallows every hex digit after it, so a literal is split where the next character is a
// digit or a letter from a to f, as in kItemBroken: "\xC3" "a". Joined together, that would be
// read as one oversized escape instead of two bytes. A second byte equal to the backslash is
// itself written as an escape.
constexpr const char* kCannotUse = "\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 無法使用
constexpr const char* kDiscarded = "\xA5\xE1\xB1\xF3\xB8\xCB\xB3\xC6";  // 丟棄裝備
constexpr const char* kCannotDiscard = "\xB5L\xAAk\xA5\xE1\xB1\xF3\xAA\xAB\xAB~";  // 無法丟棄物品
constexpr const char* kCannotGet = "\xB5L\xAAk\xB1o\xA8\xEC\xA6\xB9\xAA\xAB\xAB~";  // 無法得到此物品
// This text and the next end in an open parenthesis; Money appends the amount and the closing one.
constexpr const char* kMoneyGot = "\xB1o\xA8\xEC\xBB\xC8\xA8\xE2(";  // 得到銀兩(
constexpr const char* kMoneyTaken = "\xA6\xA9\xB0\xA3\xBB\xC8\xA8\xE2(";  // 扣除銀兩(
constexpr const char* kRevived = "\xC1\xD9\xBB\xEE\xA6\xA8\xA5\x5C";  // 還魂成功
constexpr const char* kBirthday = "\xAE\xA5\xB3\xDF\xB1z\xC0\xF2\xB1o\xA4@\xA5\xF7\xAF\xAB\xAF\xB5\xC2\xA7\xAA\xAB,\xA8\xC3\xAF\xAC\xB1z\xA5\xCD\xA4\xE9\xA7\xD6\xBC\xD6^^";  // 恭喜您獲得一份神秘禮物,並祝您生日快樂^^
constexpr const char* kUseFailed = "\xA8\xCF\xA5\xCE\xA5\xA2\xB1\xD1";  // 使用失敗
constexpr const char* kNoSuchItem = "\xB5L\xA6\xB9\xAA\xAB\xAB~";  // 無此物品
constexpr const char* kItemBroken = "\xAA\xAB\xAB~\xB7l\xC3" "a";  // 物品損壞
constexpr const char* kNoPetBeside = "\xA8S\xA6\xB3\xC3" "d\xAA\xAB\xA6" "b\xA8\xAD\xC3\xE4";  // 沒有寵物在身邊
constexpr const char* kTargetLoadFull = "\xB9\xEF\xA4\xE8\xADt\xAD\xAB\xA4w\xBA\xA1";  // 對方負重已滿
constexpr const char* kTargetBagFull = "\xB9\xEF\xA4\xE8\xAA\xAB\xAB~\xBC\xC6\xB6q\xA4w\xBA\xA1";  // 對方物品數量已滿
constexpr const char* kCritical = "\xC3z\xC0\xBB";  // 爆擊
constexpr const char* kImpact = "\xBD\xC4\xC0\xBB";  // 衝擊
constexpr const char* kWrongItemNo = "\xAA\xAB\xAB~\xBDs\xB8\xB9\xBF\xF9\xBB~";  // 物品編號錯誤
constexpr const char* kExpired = "\xAA\xAB\xAB~\xB9L\xB4\xC1(\xA8S\xA6\xB3\xABO\xA6s\xAB\xD7\xA4" "F)";  // 物品過期(沒有保存度了)
constexpr const char* kFakeItem = "\xA6" "b\xA7" "A\xA8\xAD\xA4W\xA7\xE4\xA4\xA3\xA8\xEC\xB3o\xAD\xD3\xAA\xAB\xAB~\xB0\xD5\xA1" "A\xA7" "A\xA5\xCE\xB0\xB2\xAA\xAB\xAB~\xAE@";  // 在你身上找不到這個物品啦，你用假物品哦
constexpr const char* kInUse = "\xA8\xCF\xA5\xCE\xA4\xA4\xA1" "A\xB5L\xAAk\xAD\xAB\xC2\xD0\xA8\xCF\xA5\xCE";  // 使用中，無法重覆使用
constexpr const char* kAutoPill = "\xA8t\xB2\xCE\xA6\xDB\xB0\xCA\xA8\xCF\xA5\xCE\xC1\xD9\xAF\xAB\xA4\xA6\xA6\xA8\xA5\x5C";  // 系統自動使用還神丹成功
constexpr const char* kAutoCharm = "\xA8t\xB2\xCE\xA6\xDB\xB0\xCA\xA8\xCF\xA5\xCE\xC5@\xAF\xAB\xB2\xC5\xA6\xA8\xA5\x5C";  // 系統自動使用護神符成功
constexpr const char* kRingOk = "\xA8\xCF\xA5\xCE\xB3\xEA\xC3~\xA7\xD9\xAB\xFC\xA6\xA8\xA5\x5C";  // 使用喚獸戒指成功
constexpr const char* kRingFailed = "\xA8\xCF\xA5\xCE\xB3\xEA\xC3~\xA7\xD9\xAB\xFC\xA5\xA2\xB1\xD1";  // 使用喚獸戒指失敗
constexpr const char* kExchanged = "\xA7I\xB4\xAB\xA6\xA8\xA5\x5C";  // 兌換成功
constexpr const char* kBadCityNumber = "\xAB\xB0\xA6\xC0\xBDs\xB8\xB9\xBF\xF9\xBB~";  // 城池編號錯誤
// 查詢情報狀態已結束
constexpr const char* kNewsInquiryOver = "\xAC" "d\xB8\xDF\xB1\xA1\xB3\xF8\xAA\xAC\xBA" "A\xA4w\xB5\xB2\xA7\xF4";
// Passed to ExchangeResult by sub 42 as its text for result 2; the other exchanges pass
// kCountShort instead.
constexpr const char* kCouponsShort = "\xA7I\xB4\xAB\xA8\xE9\xBC\xC6\xB6q\xA4\xA3\xA8\xAC";  // 兌換券數量不足
// 恭喜獲得[
constexpr const char* kSteedPrizeHead = "\xAE\xA5\xB3\xDF\xC0\xF2\xB1o[";
// ]請至獸醫師處領取
constexpr const char* kSteedPrizeTail = "]\xBD\xD0\xA6\xDC\xC3~\xC2\xE5\xAEv\xB3" "B\xBB\xE2\xA8\xFA";
// 身上戰騎已滿, 加戰騎失敗
constexpr std::array<const char*, 2> kSteedPrizeRefusals = {"\xA8\xAD\xA4W\xBE\xD4\xC3M\xA4w\xBA\xA1",
                                                            "\xA5[\xBE\xD4\xC3M\xA5\xA2\xB1\xD1"};
// 巨角牛 疾風狼 殘影豹 九尾狐 焰牙虎 霸王熊 嗜血獅 長牙象 聖麒麟 仙靈鶴
constexpr std::array<const char*, 10> kSteedPrizeNames = {
    "\xA5\xA8\xA8\xA4\xA4\xFB", "\xAF" "e\xAD\xB7\xAFT", "\xB4\xDD\xBCv\xB0\\", "\xA4" "E\xA7\xC0\xAA\xB0",
    "\xB5K\xA4\xFA\xAA\xEA", "\xC5Q\xA4\xFD\xBA\xB5", "\xB6\xDD\xA6\xE5\xB7\xE0", "\xAA\xF8\xA4\xFA\xB6H",
    "\xB8t\xC4Q\xC5\xEF", "\xA5P\xC6" "F\xC5" "b"};
constexpr const char* kExchangeLate = "\xA7I\xB4\xAB\xAE\xC9\xB6\xA1\xA4w\xB9L";  // 兌換時間已過
constexpr const char* kCountShort = "\xBC\xC6\xB6q\xA4\xA3\xA8\xAC";  // 數量不足
constexpr const char* kBookOk = "\xA8\xCF\xA5\xCE<\xA4\xDB\xA4\xC6\xC2\xE0\xAA@\xA5U>\xA6\xA8\xA5\x5C";  // 使用<幻化轉昇冊>成功
constexpr const char* kBookFailed = "\xA8\xCF\xA5\xCE<\xA4\xDB\xA4\xC6\xC2\xE0\xAA@\xA5U>\xA5\xA2\xB1\xD1";  // 使用<幻化轉昇冊>失敗
constexpr const char* kBookTooMany = "\xAA" "A\xA5\xCE\xB9L\xA6h\xA4\xDB\xA4\xC6\xC2\xE0\xAA@\xA5U\xA1" "A\xB9L\xACq\xAE\xC9\xA4\xE9\xA6" "A\xA5\xCE";  // 服用過多幻化轉昇冊，過段時日再用
constexpr const char* kSteedUp = "\xAE\xA5\xB3\xDF\xA1" "A\xBE\xD4\xC3M\xB5\xA5\xAF\xC5\xAE\xCA\xA4\xC9\xA4@\xAF\xC5\xA1I";  // 恭喜，戰騎等級晉升一級！
constexpr const char* kSteedBeside = "\xBB\xDD\xA6\xB3\xBE\xD4\xC3M\xA6" "b\xA5" "D\xA4H\xA8\xAD\xAE\xC7\xA1" "C";  // 需有戰騎在主人身旁。
constexpr const char* kSteedLevelLow = "\xA6\xB9\xBE\xD4\xC3M\xB5\xA5\xAF\xC5\xA5\xBC\xB9" "F\xBC\xD0\xB7\xC7\xA1" "C";  // 此戰騎等級未達標準。
constexpr const char* kSteedFailed = "\xAB\xDC\xA5i\xB1\xA4\xA1" "A\xBE\xD4\xC3M\xAA@\xB5\xD8\xA5\xA2\xB1\xD1\xA1" "C";  // 很可惜，戰騎昇華失敗。
constexpr const char* kSteedTop = "\xA6\xB9\xBE\xD4\xC3M\xB5\xA5\xAF\xC5\xA4w\xB9" "F\xA4W\xAD\xAD\xA1" "C";  // 此戰騎等級已達上限。
constexpr const char* kTruceOk = "\xA6\xA8\xA5\x5C\xA8\xCF\xA5\xCE\xA1u\xA7K\xBE\xD4\xA5O\xA1v";  // 成功使用「免戰令」
constexpr const char* kTruceMoral = "\xB5\xBD\xB4" "c\xAD\xC8\xA4p\xA9\xF3" "0\xA1" "A\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 善惡值小於0，無法使用
constexpr const char* kTruceYellow = "\xB6\xC0\xA4H\xAA\xAC\xBA" "A\xA1" "A\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 黃人狀態，無法使用
constexpr const char* kTruceWanted = "\xB3Q\xB3q\xBDr\xA4\xA4\xA1" "A\xB5L\xAAk\xA8\xCF\xA5\xCE";  // 被通緝中，無法使用
constexpr const char* kBagInOrder = "\xBB\xDD\xA8\xCC\xB6\xB6\xA7\xC7\xA8\xCF\xA5\xCE\xBCW\xA5[\xADt\xAD\xAB\xB3U";  // 需依順序使用增加負重袋
constexpr const char* kCannotBeSummoned = "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xB5L\xAAk\xB3Q\xA5l\xB3\xEA";  // 目前狀態無法被召喚
// The name of the summoning player goes between this head and the tail below, which closes the
// bracket.
constexpr const char* kSummonAskHead = "\xB1z\xACO\xA7_\xB1\xB5\xA8\xFC[";  // 您是否接受[
constexpr const char* kSummonAskTail = "]\xAA\xBA\xA5l\xB3\xEA";  // ]的召喚
constexpr const char* kSpouseAsk = "\xACO\xA7_\xA6^\xC0\xB3\xA7" "A\xAA\xBA\xA5t\xA4@\xA5" "b\xA5l\xB3\xEA";  // 是否回應你的另一半召喚
constexpr const char* kSwornOk = "\xA8\xCF\xA5\xCE\xB5\xB2\xB8q\xA8\xF7\xB6" "b\xA6\xA8\xA5\x5C";  // 使用結義卷軸成功
constexpr const char* kGiftSent = "\xC2\xA7\xAA\xF7\xB0" "e\xA5X";  // 禮金送出
constexpr const char* kNoMoney = "\xA8\xAD\xA4W\xAA\xF7\xBF\xFA\xA4\xA3\xA8\xAC";  // 身上金錢不足
constexpr const char* kNotSameScene = "\xA6\xB9\xA4H\xA4\xA3\xA6" "b\xA6P\xB3\xF5\xB4\xBA\xA4" "F";  // 此人不在同場景了
constexpr const char* kTargetOffline = "\xB9\xEF\xA4\xE8\xA4\xA3\xA6" "b\xBDu\xA4W";  // 對方不在線上
constexpr const char* kMoneyFull = "\xB9\xEF\xA4\xE8\xA8\xAD\xA4W\xAA\xF7\xBF\xFA\xA4w\xBA\xA1";  // 對方身上金錢已滿
constexpr const char* kThrowing = "\xA6" "b\xA5\xE1\xA7" "A";  // 在丟你
constexpr const char* kFarAway = "\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7";  // 距離太遠
constexpr const char* kThrowAgain = "\xA5\xE1\xAA\xAB\xAB~\xA4\xA4\xA1" "A\xB5L\xAAk\xAD\xAB\xC2\xD0\xA5\xE1\xC2Y";  // 丟物品中，無法重覆丟擲
constexpr const char* kThrownOffline = "\xB3Q\xA5\xE1\xAA\xB1\xAE" "a\xA4\xA3\xA6" "b\xBDu\xA4W";  // 被丟玩家不在線上
constexpr const char* kFaceOk = "\xA6\xA8\xA5\x5C\xAA\xBA\xA7\xEF\xC5\xDC\xAE" "e\xBB\xAA";  // 成功的改變容貌
constexpr const char* kLowerMultiplier = "\xA5\xBF\xA8\xCF\xA5\xCE\xB0\xAA\xAD\xBF\xBC\xC6\xAA\xAB\xAB~\xA4\xA4,\xB5L\xAAk\xA6" "A\xA8\xCF\xA5\xCE\xA7" "C\xAD\xBF\xBC\xC6";  // 正使用高倍數物品中,無法再使用低倍數
constexpr const char* kCheerHead = "\xAE\xA5\xB3\xDF";  // 恭喜
constexpr const char* kCheerTail = "\xAA\xB1\xAE" "a\xC0\xF2\xB1o\xB6W\xAD\xC8\xA6n\xC2\xA7\xA1" "A\xA4j\xAE" "a\xBD\xD0\xAC\xB0\xA5L\xB3\xDC\xAA\xF6\xA1I";  // 玩家獲得超值好禮，大家請為他喝采！
constexpr const char* kNeedMagicKey = " \xB1z\xA5\xB2\xBB\xDD\xBE\xD6\xA6\xB3\xA1u\xAF\xAB\xA9_\xA4\xA7\xC6_\xA1v\xA4~\xA5i\xB6}\xB1\xD2";  //  您必需擁有「神奇之鑰」才可開啟
constexpr const char* kWonHead = "\xAE\xA5\xB3\xDF\xB1z! \xA4\xA4<";  // 恭喜您! 中<
// Announce joins the three pieces as head, player name, middle, item name, tail. The spaces at
// their edges separate the names from the text.
constexpr const char* kAnnounceHead = "<\xAFS\xAE\xED\xA4\xBD\xA7i>\xAE\xA5\xB3\xDF ";  // <特殊公告>恭喜 
constexpr const char* kAnnounceMid = " \xAA\xB1\xAE" "a\xB6}\xB1\xD2 ";  //  玩家開啟 
constexpr const char* kAnnounceTail = " \xA8\xFA\xB1o\xAC\xC3\xB6Q\xAA\xAB\xAB~\xA1" "A\xBD\xD0\xAA\xB1\xAE" "a\xAD\xCC\xB5\xB9\xA4\xA9\xB4x\xC1n\xB9\xAA\xC0y\xB9\xAA\xC0y\xA1I";  //  取得珍貴物品，請玩家們給予掌聲鼓勵鼓勵！

// Sub 22 kind 1: why a summons failed.
constexpr std::array<const char*, 20> kSummonReasons = {
    "\xA5l\xB3\xEA\xAA\xB1\xAE" "a\xA4\xA3\xA6" "b\xBDu\xA4W",  // 召喚玩家不在線上
    "\xA5l\xB3\xEA\xAA\xB1\xAE" "a\xA9\xD2\xA6" "b\xB3\xF5\xB4\xBA\xA4\xA3\xAF\xE0\xA5l\xB3\xEA",  // 召喚玩家所在場景不能召喚
    "\xAA\xB1\xAE" "a\xA9\xDA\xB5\xB4\xA5l\xB3\xEA",  // 玩家拒絕召喚
    "\xB5L\xAA\xB1\xAE" "a\xA5l\xB3\xEA\xA7" "A",  // 無玩家召喚你
    "\xA5l\xB3\xEA\xA7" "A\xAA\xBA\xAA\xB1\xAE" "a\xA4w\xA4U\xBDu",  // 召喚你的玩家已下線
    "\xB3Q\xA5l\xB3\xEA\xAA\xB1\xAE" "a\xA9\xD2\xA6" "b\xB3\xF5\xB4\xBA\xA4\xA3\xAF\xE0\xA5l\xB3\xEA",  // 被召喚玩家所在場景不能召喚
    "\xB5L\xA6\xB9\xAA\xB1\xAE" "a",  // 無此玩家
    "\xB8\xD3\xAA\xB1\xAE" "a\xA5\xBF\xB3Q\xA5l\xB3\xEA\xA4\xA4",  // 該玩家正被召喚中
    "\xB8\xD3\xAA\xB1\xAE" "a\xA6w\xA5\xE6\xA4\xA4\xB5L\xAAk\xA5l\xB3\xEA",  // 該玩家安交中無法召喚
    "\xB8\xD3\xAA\xB1\xAE" "a\xBC\xC8\xAE\xC9\xA6\xBA\xA4`\xA4\xA4\xA1" "A\xB5L\xAAk\xA5l\xB3\xEA",  // 該玩家暫時死亡中，無法召喚
    "\xB8\xD3\xAA\xB1\xAE" "a\xA6w\xA5\xFE\xA5\xE6\xA9\xF6\xA4\xA4\xA1" "A\xB5L\xAAk\xB3Q\xA5l\xB3\xEA",  // 該玩家安全交易中，無法被召喚
    "\xB8\xD3\xAA\xB1\xAE" "a\xBC\xC8\xAE\xC9\xA6\xBA\xA4`\xA4\xA4\xA1" "A\xB5L\xAAk\xB3Q\xA5l\xB3\xEA",  // 該玩家暫時死亡中，無法被召喚
    "\xB8\xD3\xAA\xB1\xAE" "a\xB5n\xA5\xCE\xAAZ\xB1N\xA4\xA4\xA1" "A\xB5L\xAAk\xB3Q\xA5l\xB3\xEA",  // 該玩家登用武將中，無法被召喚
    "\xA9\xD2\xA6" "b\xB3\xF5\xB4\xBA\xB8T\xA4\xEE\xB3Q\xA5l\xB3\xEA\xAA\xB1\xAE" "a\xB6i\xA4J",  // 所在場景禁止被召喚玩家進入
    "\xB6\xC0\xA4H\xAA\xAC\xBA" "A\xB5L\xAAk\xB3Q\xA5l\xB3\xEA",  // 黃人狀態無法被召喚
    "\xB8\xD3\xAA\xB1\xAE" "a\xACO\xB6\xC0\xA4H\xB5L\xAAk\xB3Q\xA5l\xB3\xEA",  // 該玩家是黃人無法被召喚
    "\xAD\xBC\xAB\xC8\xB5L\xAAk\xA5l\xB3\xEA\xA5L\xA4H",  // 乘客無法召喚他人
    "\xAD\xBC\xAB\xC8\xB5L\xAAk\xB3Q\xA5l\xB3\xEA",  // 乘客無法被召喚
    "\xB9\xEF\xBD\xE4\xA4\xA4\xA1" "A\xA4\xA3\xB1o\xB3Q\xA5l\xB3\xEA",  // 對賭中，不得被召喚
    "\xA6@\xBD\xE4\xA4\xA4\xA1" "A\xA4\xA3\xB1o\xB3Q\xA5l\xB3\xEA",  // 共賭中，不得被召喚
};
// Sub 36 kind 1: the spouse's summons.
constexpr std::array<const char*, 8> kSpouseReasons = {
    "\xB5L\xB0t\xB0\xB8",  // 無配偶
    "\xB0t\xB0\xB8\xA4\xA3\xA6" "b\xBDu\xA4W",  // 配偶不在線上
    "\xA9\xD2\xA6" "b\xB3\xF5\xB4\xBA\xA4\xA3\xB1o\xB3Q\xA5l\xB3\xEA",  // 所在場景不得被召喚
    "\xA9\xD2\xA6" "b\xB3\xF5\xB4\xBA\xA4\xA3\xB1o\xA5l\xB3\xEA\xB0t\xB0\xB8",  // 所在場景不得召喚配偶
    "\xC5\xE9\xA4O\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xA5l\xB3\xEA",  // 體力不足，無法召喚
    "\xB0t\xB0\xB8\xA8S\xA6\xB3\xA5l\xB3\xEA",  // 配偶沒有召喚
    "\xB0t\xB0\xB8\xA9\xDA\xB5\xB4\xA5l\xB3\xEA",  // 配偶拒絕召喚
    "\xA5\xD8\xAB" "e\xAA\xAC\xBA" "A\xA4\xA3\xB1o\xB3Q\xA5l\xB3\xEA",  // 目前狀態不得被召喚
};
// Sub 45 kind 1: the sworn-brother scroll.
constexpr std::array<const char*, 20> kSwornReasons = {
    "\xB5\xB2\xB8q\xAA\xB1\xAE" "a\xA4\xA3\xA6" "b\xBDu\xA4W",  // 結義玩家不在線上
    "\xAA\xB1\xAE" "a\xA9\xD2\xA6" "b\xB3\xF5\xB4\xBA\xA4\xA3\xAF\xE0\xA8\xCF\xA5\xCE",  // 玩家所在場景不能使用
    "\xAA\xB1\xAE" "a\xA9\xDA\xB5\xB4\xA5l\xB3\xEA",  // 玩家拒絕召喚
    "\xB5L\xAA\xB1\xAE" "a\xA5l\xB3\xEA\xA7" "A",  // 無玩家召喚你
    "\xA5l\xB3\xEA\xA7" "A\xAA\xBA\xAA\xB1\xAE" "a\xA4w\xA4U\xBDu",  // 召喚你的玩家已下線
    "\xB5\xB2\xB8q\xAA\xB1\xAE" "a\xA9\xD2\xA6" "b\xB3\xF5\xB4\xBA\xA4\xA3\xAF\xE0\xA8\xCF\xA5\xCE",  // 結義玩家所在場景不能使用
    "\xB5L\xA6\xB9\xAA\xB1\xAE" "a",  // 無此玩家
    "\xAA\xB1\xAE" "a\xA6" "b\xA5l\xB3\xEA\xA4\xA4\xA1" "A\xB5L\xAAk\xA8\xCF\xA5\xCE",  // 玩家在召喚中，無法使用
    "\xAA\xB1\xAE" "a\xA6w\xA5\xE6\xA4\xA4\xB5L\xAAk\xA8\xCF\xA5\xCE",  // 玩家安交中無法使用
    "\xAA\xB1\xAE" "a\xBC\xC8\xAE\xC9\xA6\xBA\xA4`\xA4\xA4\xA1" "A\xB5L\xAAk\xA8\xCF\xA5\xCE",  // 玩家暫時死亡中，無法使用
    "\xA6w\xA5\xFE\xA5\xE6\xA9\xF6\xA4\xA4\xA1" "A\xB5L\xAAk\xB3Q\xA5l\xB3\xEA",  // 安全交易中，無法被召喚
    "\xBC\xC8\xAE\xC9\xA6\xBA\xA4`\xA4\xA4\xA1" "A\xB5L\xAAk\xB3Q\xA5l\xB3\xEA",  // 暫時死亡中，無法被召喚
    "\xB5n\xA5\xCE\xAAZ\xB1N\xA4\xA4\xA1" "A\xB5L\xAAk\xA8\xCF\xA5\xCE",  // 登用武將中，無法使用
    "\xB5\xB2\xB8q\xA5S\xA7\xCC\xA9\xD2\xA6" "b\xB3\xF5\xB4\xBA\xB8T\xA4\xEE\xAA\xB1\xAE" "a\xB6i\xA4J",  // 結義兄弟所在場景禁止玩家進入
    "\xB6\xC0\xA4H\xAA\xAC\xBA" "A\xB5L\xAAk\xB3Q\xA5l\xB3\xEA",  // 黃人狀態無法被召喚
    "\xB8\xD3\xAA\xB1\xAE" "a\xACO\xB6\xC0\xA4H\xB5L\xAAk\xB3Q\xA5l\xB3\xEA",  // 該玩家是黃人無法被召喚
    "\xAD\xBC\xAB\xC8\xB5L\xAAk\xA8\xCF\xA5\xCE\xA8\xF7\xB6" "b",  // 乘客無法使用卷軸
    "\xA6@\xAD\xBC\xA9\xCE\xB8\xDF\xB0\xDD\xA6@\xAD\xBC\xA4\xA4\xB5L\xAAk\xA8\xCF\xA5\xCE",  // 共乘或詢問共乘中無法使用
    "\xB9\xEF\xBD\xE4\xA4\xA4\xA1" "A\xA4\xA3\xB1o\xA8\xCF\xA5\xCE",  // 對賭中，不得使用
    "\xA6@\xBD\xE4\xA4\xA4\xA1" "A\xA4\xA3\xB1o\xA8\xCF\xA5\xCE",  // 共賭中，不得使用
};
// Sub 35 kinds 2 and 3: the teleport scroll.
constexpr std::array<const char*, 8> kJumpResults = {
    "\xA6\xA8\xA5\x5C",  // 成功
    "\xA5\xA2\xB1\xD1",  // 失敗
    "\xB5L\xA6\xB9\xAA\xAB\xAB~",  // 無此物品
    "\xAA\xAB\xAB~\xBDs\xB8\xB9\xBF\xF9\xBB~",  // 物品編號錯誤
    "\xAA\xAB\xAB~\xB9L\xB4\xC1",  // 物品過期
    "\xB8\xD3\xB3\xF5\xB4\xBA\xB5L\xAAk\xA8\xCF\xA5\xCE",  // 該場景無法使用
    "\xB6\xC0\xA4H\xAA\xAC\xBA" "A\xB5L\xAAk\xA8\xCF\xA5\xCE",  // 黃人狀態無法使用
    "\xAC\xF5\xA4H\xB5L\xAAk\xB6i\xA4J\xB8\xD3\xB3\xF5\xB4\xBA",  // 紅人無法進入該場景
};

// A text of a 1-based table; an index outside it ends the message.
template <std::size_t N>
const char* ItemUseTableText(const std::array<const char*, N>& table, int index) {
  // The lower bound is tested first so that the cast to an unsigned type never sees a negative
  // index. With a table of 8 texts, 1 to 8 are accepted, while 0 and 9 throw and nothing after the
  // call runs.
  if (index < 1 || static_cast<std::size_t>(index) > N) throw RangeError("text index " + std::to_string(index));
  // Server codes start at 1 and the array at 0, so code 8 reads element 7.
  return table[static_cast<std::size_t>(index - 1)];
}

void UsePrompt(const std::string& text) { Rcv_Prompt(text); }

// The war-steed prizes: a steed won (1), refused (2), or drawn in the exchange window (3).
void SteedPrize(std::string& payload) {
  // Kinds 1 and 3 carry a steed index and kind 2 a refusal reason. Another kind is ignored with
  // the rest of the message unread.
  const int kind = Msg_ReadByte(payload);
  if (kind == 2) {
    // A refusal byte without a text still closes the prize window.
    const int reason = Msg_ReadByte(payload);
    // The range is tested here because ItemUseTableText would throw on an unknown reason, and the
    // window below would then stay open.
    if (reason >= 1 && static_cast<std::size_t>(reason) <= kSteedPrizeRefusals.size())
      UsePrompt(ItemUseTableText(kSteedPrizeRefusals, reason));
    if (g_RunAnimal) g_RunAnimal->Close();
    return;
  }
  if (kind != 1 && kind != 3) return;
  const int index = Msg_ReadByte(payload);
  // The name is looked up before the window is touched, so an index outside 1 to 10 throws without
  // showing a draw result.
  const std::string name = ItemUseTableText(kSteedPrizeNames, index);
  if (kind == 3 && g_RunAnimal) g_RunAnimal->ShowDrawResult(index);
  Rcv_Notice(kSteedPrizeHead + name + kSteedPrizeTail, 0);
}

// The line is dropped when the chat form does not exist. The kind is handed on unchanged: this
// file uses 8 for cheers, 15 for throw warnings and 23 for announcements.
void NoticeLine(int kind, const std::string& text) {
  if (g_STalkForm2) g_STalkForm2->AddNoticeLine(kind, text, true);
}

void Sound(const char* name) {
  if (g_GameSets) g_GameSets->PlaySound(name);
}

// Resolves the character number to a player entry and returns a copy of its name. An empty string
// alone does not tell an unknown player from a nameless one, so callers that care must look at
// found, which is set on every path.
std::string PlayerName(std::uint32_t number, bool& found) {
  found = false;
  if (!g_PlayerManager) return {};
  const Tcs_Player* p = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(number));
  found = p != nullptr;
  return p ? p->Name : std::string();
}

// An item takes five bytes: a two-byte id, then Hi, Lo and Flags. The same layout heads the low
// sub-codes and repeats in the whole-bag list.
TItemRec5 ReadItem(std::string& payload) {
  TItemRec5 item;
  item.ItemId = Msg_ReadWord(payload);
  item.Hi = Msg_ReadByte(payload);
  item.Lo = Msg_ReadByte(payload);
  item.Flags = Msg_ReadByte(payload);
  return item;
}

void AskBag() {
  if (g_MsgSender) g_MsgSender->SendItemListQuery(7);
}

// Sub-codes 0, 1, 3, 4: the bag position the answer names, looked up again when its slot no longer
// holds the item; 0 when the bag was asked for instead.
int AnsweredPosition(std::string& payload, const TItemRec5& item) {
  // The reference is taken without a test, so this may run only after Rcv_ItemUse has found g_Role
  // set.
  Tcs_Role& role = *g_Role;
  int p = Msg_ReadByte(payload);
  const int count = static_cast<int>(role.Bag.size());
  // Bag positions run from 1 to count. One beyond the end gives 0 at once, without a lookup and
  // without asking for the bag; the caller then ignores the message.
  if (p > count) return 0;
  // Finds the item by its record instead of by the position sent. Without g_ManOwn it yields 0,
  // which leads to the bag query below.
  auto lookUp = [&] { return g_ManOwn ? g_ManOwn->FindStackSlot(item) : 0; };
  if (const TBagSlotRec* slot = role.BagSlot(p)) {
    // A different id means that the position no longer fits. With the same id, Hi and Flags must
    // also agree unless the item's stack mode is 2, where the id alone is enough. Lo is not
    // compared, so a difference in Lo keeps the position.
    if (slot->ItemId != item.ItemId) p = lookUp();
    else if (ObjData_GetStackMode(item.ItemId) != 2 && (slot->Hi != item.Hi || slot->Flags != item.Flags)) p = lookUp();
  } else {
    p = lookUp();
  }
  // The lookup found nothing usable, so the local bag disagrees with the server. The list is
  // requested again and 0 tells the caller to change nothing.
  if (p <= 0 || p > count) {
    AskBag();
    return 0;
  }
  return p;
}

// "兌換成功" and the refusals of the exchanges (sub 42 and its kin).
void ExchangeResult(std::string& payload, const char* shortText) {
  // Result 1 is success, 2 is too few of what is exchanged, in the caller's wording, and 3 is too
  // late. Other results show nothing.
  const int r = Msg_ReadByte(payload);
  if (r == 1) {
    const std::uint16_t id = Msg_ReadWord(payload);
    std::string text = kExchanged;
    // The count byte is optional. If the message ends after the item id, only the success text
    // appears; with a count of 3, the item's name and "3" follow it.
    if (!payload.empty()) text += ObjData_GetName(id) + std::to_string(Msg_ReadByte(payload));
    UsePrompt(text);
  } else if (r == 2) {
    UsePrompt(shortText);
  } else if (r == 3) {
    UsePrompt(kExchangeLate);
  }
}

// Shows the refusals shared by several item answers. Result 1 shows nothing here because callers
// with something to do on success test for it first. Codes 3 and 5 share one text, and codes
// outside 2 to 5 are silent.
void CommonResult(int r) {
  if (r == 2) UsePrompt(kUseFailed);
  else if (r == 3 || r == 5) UsePrompt(kNoSuchItem);
  else if (r == 4) UsePrompt(kItemBroken);
}

void PlayHitSound() {
  static constexpr std::array<const char*, 3> kHits = {"b023", "b024", "b025"};
  // The remainder keeps the index within the three sounds: a roll of 29 gives 2 and plays "b025".
  Sound(kHits[static_cast<std::size_t>(GameRandom::Below(30) % 3)]);
}

// Sub 29: the effect an item starts on a character.
void ItemEffectOnMan(std::string& payload) {
  // The character number precedes the item id in the message, so it has to be read first.
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const int id = Msg_ReadWord(payload);
  static constexpr std::array<std::pair<int, std::int32_t>, 12> kEffects = {{{53020, 81314}, {53021, 81315},
      {53022, 81316}, {64049, 70508}, {64050, 70509}, {64051, 70510}, {64052, 70511}, {64053, 70512},
      {64054, 70513}, {64055, 70532}, {64056, 70515}, {64057, 70516}}};
  // The effect number is normally the item id less 8500, and the table replaces it for the listed
  // items. Item 51501, which is not listed, gives 43001, the one effect with its own sound below;
  // item 53021 would give 44521 but the table makes it 81315.
  std::int32_t effect = id - 8500;
  for (const auto& [item, e] : kEffects)
    if (item == id) effect = e;
  if (g_ManManager) {
    // These three items are also in the table above. They start through the variant with extra
    // options, so adding a similar item means changing both the table and this range.
    if (id >= 53020 && id <= 53022) g_ManManager->StartEffectOptOnMan(number, effect, 0, 2, 21, 0);
    else g_ManManager->StartEffectOnMan(number, effect, 0, 6);
  }
  // Returning here keeps the random hit sound from playing on top. The sound does not depend on
  // g_ManManager, so it plays even when no effect could be started.
  if (effect == 43001) return Sound("b027");
  PlayHitSound();
}

// Sub 22 kind 2 and sub 36 kind 2: a summons refused at once while the character cannot follow: busy
// with a trade, the auction or the pet window, and for a player's summons also dead. The spouse's
// summons still asks a dead character; whether he may follow is the server's to say.
bool SummonRefusedAtOnce(bool refuseTheDead) {
  if (refuseTheDead && g_Role && g_Role->State == 16) return true;
  // A pet trade counts as busy only while its handle has a window; the handle may exist without
  // one.
  if (g_PetTradeHandle && g_PetTradeHandle->Window()) return true;
  if (g_PetTradeHandleSR && g_PetTradeHandleSR->Window()) return true;
  // For these two forms existence is enough to count as busy, while the player trade form below
  // must also be visible.
  if (g_AuctionForm || g_SegaForm) return true;
  return g_PlayerTradeItemForm && g_PlayerTradeItemForm->Visible;
}

// The own character may not be summoned while it is held as an offender (the server's action list
// marks it after it harmed another player): that mark is both the character's status code 2 and
// its no-summon flag.
bool MayNotBeSummoned() { return g_Role && g_Role->Offender != 0; }

void Summons(std::string& payload) {
  const int kind = Msg_ReadByte(payload);
  // A reason outside 1 to 20 throws from the table lookup instead of showing an empty prompt.
  if (kind == 1) return UsePrompt(ItemUseTableText(kSummonReasons, Msg_ReadByte(payload)));
  if (kind != 2) return;
  const std::string name = Msg_ReadStr(payload, 1);
  // This test comes before the question is built, so a busy or dead character sends answer 2
  // without the player being asked.
  if (SummonRefusedAtOnce(true)) {
    if (g_MsgSender) g_MsgSender->SendSummonAnswer(17, 2);
    return;
  }
  if (MayNotBeSummoned()) return Rcv_Notice(kCannotBeSummoned, 1000);
  // The answer is sent later, from the callback, once the player has chosen. The callback captures
  // nothing, so it holds no reference to this message, and Rcv_AnswerSummon tests the offender
  // mark again because it may have changed while the question was open.
  if (g_RunningForm)
    g_RunningForm->AskWithValue(std::string(kSummonAskHead) + name + kSummonAskTail, 0,
                                [](bool yes, std::int32_t) { Rcv_AnswerSummon(yes); }, 0);
}

void SpouseSummons(std::string& payload) {
  const int kind = Msg_ReadByte(payload);
  if (kind == 1) return UsePrompt(ItemUseTableText(kSpouseReasons, Msg_ReadByte(payload)));
  if (kind != 2) return;
  // False lets a dead character through to the question; the trade, auction and pet window tests
  // still apply.
  if (SummonRefusedAtOnce(false)) {
    if (g_MsgSender) g_MsgSender->SendSummonAnswer(29, 2);
    return;
  }
  // The player sees the reason and the server gets answer 2 under code 29, so no question is
  // opened.
  if (MayNotBeSummoned()) {
    Rcv_Notice(kCannotBeSummoned, 1000);
    if (g_MsgSender) g_MsgSender->SendSummonAnswer(29, 2);
    return;
  }
  if (g_RunningForm)
    g_RunningForm->AskWithValue(kSpouseAsk, 0, [](bool yes, std::int32_t) { Rcv_AnswerSpouseSummon(yes); }, 0);
}

// Serves sub 32, the critical hit, and sub 33, the impact. Both share result codes, so only the
// state, the icon and the success text depend on the sub-code.
void Strike(int sub, int r) {
  static constexpr std::array<const char*, 5> kRefusals = {kUseFailed, kWrongItemNo, kExpired, kFakeItem, kInUse};
  if (r == 1) {
    // The strike items start the critical-hit and impact states that the own status message ends.
    if (sub == 32) g_Role->CriticalState = 1;
    else g_Role->ImpactState = 1;
    // The icon number follows the state just set, 801 for critical and 802 for impact. The state
    // is set even when the status form does not exist.
    if (g_MyStatusForm) g_MyStatusForm->AddEffectIcon(sub == 32 ? 801 : 802);
    return UsePrompt(sub == 32 ? kCritical : kImpact);
  }
  // Result 1 was handled above, so refusals start at 2 and the index is shifted by two: result 4
  // reads element 2, the expired text. Results outside 2 to 6 show nothing.
  if (r >= 2 && r <= 6) UsePrompt(kRefusals[static_cast<std::size_t>(r - 2)]);
}

// The hit effect of the last throw seen, started when its hit lands.
std::int32_t PendingThrowHitEffect = 0;

// Sub 34: an item thrown at a character (1), where it lands (2), or why it cannot be thrown (3).
// Sub 15 names a character: for the own number the world map's marker sets out on the travel the
// server confirmed and the own figure takes the locate mark; another character on this map gets the
// locate mark on its figure.
void Locate(std::uint32_t number) {
  if (Rcv_IsOwn(number)) {
    // Without the world map no travel is started, and the locate mark is set directly on the own
    // figure.
    if (g_BigMap) {
      g_BigMap->StartTravel();
      g_BigMap->LocateOwn();
    } else if (g_OwnMover) {
      g_OwnMover->LocateMark = 1;
    }
    return;
  }
  if (Tcs_Man* man = Rcv_FindMan(number))
    if (CRole* sprite = man->Mover()) sprite->LocateMark = 1;
}

void ThrownItem(std::string& payload) {
  const int kind = Msg_ReadByte(payload);
  if (kind == 1) {
    const std::uint16_t id = Msg_ReadWord(payload);
    const std::uint32_t thrower = Rcv_ReadCharNo(payload);
    const std::uint32_t target = Rcv_ReadCharNo(payload);
    const Tcs_Man* aim = Rcv_FindMan(target);
    // The target's position is needed to aim the throw. When the target is not known here, the
    // message ends before the pending hit effect is replaced.
    if (!aim) return;
    // Items 53014 to 53018 map in order to effects 81307 to 81311, so 53016 gives 81309. Any other
    // item stores 0, which also clears the effect left by an earlier throw.
    PendingThrowHitEffect = id >= 53014 && id <= 53018 ? 81307 + (id - 53014) : 0;
    Act_RoleToPoint(static_cast<std::int32_t>(thrower), aim->X, aim->Y, 0, true, 1);
    if (Rcv_IsOwn(thrower)) {
      // An own throw is already marked as running, so a second one is not started. The return also
      // skips the warning line below. The flag is set just after this test, before the item flies.
      if (g_Role->ThrowFlag) return;
      g_Role->ThrowFlag = 1;
    }
    if (g_ManManager) g_ManManager->ThrowItem(id, thrower, aim->Y, aim->X, target);
    // Only the target of the throw is warned, and only if warnings are not switched off. When the
    // thrower is not known here, the line appears without a name.
    if (Rcv_IsOwn(target) && !g_Role->CancelWarnings) {
      const Tcs_Man* from = Rcv_FindMan(thrower);
      NoticeLine(15, (from ? from->Name : std::string()) + kThrowing);
    }
    return;
  }
  if (kind == 2) {
    // On a map where this test reports a block, the landing is ignored with its data unread.
    if (Map_CellBlocked(static_cast<int>(g_Role->MapNo), 1, 0, 0, 0)) return;
    const std::uint32_t target = Rcv_ReadCharNo(payload);
    const int result = Msg_ReadByte(payload);
    Tcs_Man* man = Rcv_FindMan(target);
    if (!man) return;
    // Result 2 is a miss and carries nothing more. Only result 1, a hit, is followed by the
    // expression byte read below.
    if (result == 2) return man->ShowMiss();
    if (result != 1) return;
    const int expression = Msg_ReadByte(payload);
    // The effect stored by the last throw starts only for expressions 0 and 5, and only if that
    // throw's item had one. It is not cleared afterwards; the next throw seen overwrites it.
    if ((expression == 0 || expression == 5) && PendingThrowHitEffect > 0 && g_ManManager) {
      g_ManManager->StartEffectOnMan(target, PendingThrowHitEffect, 0, 10);
      PlayHitSound();
    }
    // The hit face: 42005..42009 for expressions 1..5, none otherwise.
    if (CRole* sprite = man->Mover()) sprite->EffectSprite = expression >= 1 && expression <= 5 ? 42004 + expression : 0;
    return;
  }
  if (kind == 3) {
    static constexpr std::array<const char*, 3> kThrowRefusals = {kFarAway, kThrowAgain, kThrownOffline};
    const int r = Msg_ReadByte(payload);
    // Codes 1 to 3 pick the text; any other code is ignored without an error.
    if (r >= 1 && r <= 3) UsePrompt(kThrowRefusals[static_cast<std::size_t>(r - 1)]);
  }
}

// Sub 87 and sub 84 kind 4: a lucky player for everybody to cheer.
// Code 20/84 kind 1: the draw item and the items it may yield; read whole before the window opens.
void OpenDrawList(std::string& payload) {
  const std::uint16_t item = Msg_ReadWord(payload);
  const int count = Msg_ReadByte(payload);
  // Each candidate takes two bytes, so a count of 5 needs at least 10 more. Testing this first
  // means that a short message throws before anything is read into the list or shown.
  if (payload.size() < 2 * static_cast<std::size_t>(count)) throw RangeError("draw list of " + std::to_string(count));
  std::vector<std::uint16_t> candidates;
  candidates.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) candidates.push_back(Msg_ReadWord(payload));
  Trnd_get_itemForm* window = g_rnd_get_itemForm;
  // Without the window the list is dropped, though by now it has been read off the payload.
  if (!window) return;
  // Open must come before the candidates are added and EndList after them. The zeroed item record
  // is a placeholder argument, as the message carries only the item's id.
  window->Open(item, TItemRec5{}, 0);
  for (std::uint16_t id : candidates) window->AddCandidate(id);
  window->EndList();
}

void Announce(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const std::uint16_t id = Msg_ReadWord(payload);
  bool found = false;
  const std::string name = PlayerName(number, found);
  const std::string text = std::string(kAnnounceHead) + name + kAnnounceMid + ObjData_GetName(id) + kAnnounceTail;
  // The notice needs a known player. The chat line below is written either way, with an empty name
  // when the number is unknown.
  if (found) Rcv_Notice(text, 20000);
  NoticeLine(23, text);
}

void Money(std::string& payload) {
  const std::int32_t value = Msg_ReadLong(payload);
  Tcs_Role& role = *g_Role;
  // The message carries the new total, not the change, so the change is worked out here. It is
  // computed in 64 bits because the difference of two 32-bit amounts, or its negation, may not fit
  // in 32. Holding 500, a total of 800 announces 300 gained and a total of 200 announces 300
  // taken; an equal total shows nothing.
  const std::int64_t diff = std::int64_t{value} - role.Money;
  if (diff > 0) UsePrompt(kMoneyGot + std::to_string(diff) + ")");
  else if (diff < 0) UsePrompt(kMoneyTaken + std::to_string(-diff) + ")");
  // The total is stored last, since the difference above needs the old amount.
  role.Money = value;
}

void WholeBag(std::string& payload) {
  std::vector<TItemRec5> items;
  // The list has no count of its own: five-byte records follow one another until the payload is
  // used up.
  while (!payload.empty()) {
    // Tested before each read, so exactly 150 records pass and data for one more throws. The
    // records are gathered in a local list first, so the bag has not been touched by then.
    if (items.size() == Tcs_Role::kBagListSize) throw RangeError("bag list of more than 150 items");
    items.push_back(ReadItem(payload));
  }
  Tcs_Role& role = *g_Role;
  // The list is the whole bag: emptying it drops the carried weight to nothing and the list's items
  // add theirs, so a list sent again leaves the weight as it was.
  role.ClearBag();
  // The second argument is the index of the last item, not the count: three items pass 2. The
  // empty case is left out because it would pass -1; the bag then simply stays cleared.
  if (!items.empty()) role.AddItemList(items.data(), static_cast<int>(items.size()) - 1, false, true);
  role.SortInventory(0);
  // The storage and post windows waiting for this list show themselves again.
  BagListPending = 0;
  ItemUse_AutoWorkStep(9);
}

// The album of generals' answers: 17 a card put in, 18 the whole list of cards in the album,
// 19 a card taken out. The list is kept even while the album does not exist.
void GeneralBookAnswer(int sub, std::string& payload) {
  Tok_general_book_Form* book = g_general_book_Form;
  if (sub == 18) {
    // The first word of the list message is read only to step over it.
    Msg_ReadWord(payload);
    // The new list replaces the old one entirely, and places beyond the cards received stay 0.
    CollectedGenerals.fill(0);
    for (std::size_t n = 0; payload.size() >= 2; ++n) {
      const std::uint16_t id = Msg_ReadWord(payload);
      // Cards beyond the array's size are still read off the payload but not stored.
      if (n < CollectedGenerals.size()) CollectedGenerals[n] = id;
    }
    if (book) book->FillPage();
    return;
  }
  // The card's id comes first; the word after it is read and ignored.
  const std::uint16_t id = Msg_ReadWord(payload);
  Msg_ReadWord(payload);
  // 19 is the card taken out of the album, as the album itself describes its answers, rather
  // than a general merely shown.
  if (sub == 19) {
    // With the album present, the removal is left to it; without one, the shared list is changed
    // directly, so the list stays right until an album exists.
    if (book) return book->CardTakenOut(id);
    return Tok_general_book_Form::RemoveCollected(id);
  }
  // The card goes into the shared list before the album is tested for, so it is recorded even
  // without one. The result says whether it was added, and only then is the card shown as put in.
  const bool placed = GeneralBook_AddCollected(id);
  if (!book) return;
  book->FillPage();
  if (placed) book->ShowPutCard();
}

}  // namespace

// Called from the question that Summons opens. Answer 1 accepts and 2 refuses. A "yes" from a
// character marked as an offender in the meantime becomes 2, with a prompt to explain it.
void Rcv_AnswerSummon(bool yes) {
  int answer = yes ? 1 : 2;
  if (yes && MayNotBeSummoned()) {
    UsePrompt(kCannotBeSummoned);
    answer = 2;
  }
  if (g_MsgSender) g_MsgSender->SendSummonAnswer(17, answer);
}

// Follows the same rule as Rcv_AnswerSummon, but sends under code 29, so the server can tell the
// spouse's summons from a player's.
void Rcv_AnswerSpouseSummon(bool yes) {
  int answer = yes ? 1 : 2;
  if (yes && MayNotBeSummoned()) {
    UsePrompt(kCannotBeSummoned);
    answer = 2;
  }
  if (g_MsgSender) g_MsgSender->SendSummonAnswer(29, answer);
}

// Entry point for message code 20. The steps before the switch are ordered: ground items first,
// then the g_Role test on which every helper depends, then the item record shared by the low
// sub-codes.
void Rcv_ItemUse(std::string& payload) {
  const std::uint8_t sub = Msg_ReadByte(payload);
  // Sub-codes 5, 7 and 8 are the items lying on the ground.
  if (Rcv_GroundItems(sub, payload)) return;
  if (!g_Role) return;
  // Answered before the item record is read, because this refusal needs nothing more from the
  // message.
  if (sub == 2) return UsePrompt(kCannotUse);
  TItemRec5 item;
  // Sub-codes below 8 carry the five-byte record right after the sub-code. From 8 on, each case
  // reads its own layout, and item keeps its initial value.
  if (sub < 8) item = ReadItem(payload);
  int position = 0;
  // These answers name a bag position, which is checked against the local bag before use; 0 means
  // that nothing may be applied. Sub 0 has no case in the switch, so for it the only effect is a
  // possible bag query.
  if (sub == 0 || sub == 1 || sub == 3 || sub == 4) {
    position = AnsweredPosition(payload, item);
    if (position == 0) return;
  }
  switch (sub) {
    case 1:
      return Tk_ItemImage::ApplyUseResult(item.ItemId, item.Hi, position, item.Flags, item.Lo);
    case 3: return ItemUse_Equipped(item, position, payload);
    case 4:
      // A map item of this map takes its mark off the overview as it leaves the bag.
      if (const TBagSlotRec* slot = g_Role->BagSlot(position); slot && Bag_TargetsMap(*slot, g_Role->MapNo) && g_ZoomMap)
        g_ZoomMap->RemoveQuestTarget(slot->ItemId);
      // The mark is removed before this call because slot points at the bag entry that is about to
      // be taken away.
      g_Role->TakeItem(item.ItemId, item.Hi, item.Lo, item.Flags, position);
      ItemUse_AutoWorkStep(4);
      return UsePrompt(kDiscarded);
    case 6: return UsePrompt(kCannotDiscard);
    case 9: return WholeBag(payload);
    case 10: return ItemUse_WornEquipment(payload);
    case 11: return UsePrompt(kCannotGet);
    case 12: return Money(payload);
    case 13: {
      const std::uint32_t user = Rcv_ReadCharNo(payload);
      const std::uint32_t target = Rcv_ReadCharNo(payload);
      const std::uint16_t id = Msg_ReadWord(payload);
      // Only items 54010 to 54013 send a text after the id; reading one for another item would run
      // past its message.
      const std::string text = id >= 54010 && id <= 54013 ? Msg_ReadStr(payload, 1) : std::string();
      return Tk_ItemImage::ApplyGiftResult(id, user, text, target);
    }
    case 15: return Locate(Rcv_ReadCharNo(payload));
    case 14: return UsePrompt("k_str0097");
    case 16: return Rcv_Notice(kRevived, 5000);
    case 20: return Rcv_Notice(kBirthday, 10000);
    case 22: return Summons(payload);
    case 21: return Bank_OpenByItem(1);
    case 23: {
      const int r = Msg_ReadByte(payload);
      // The same bank entry as sub 21 but with 3 instead of 1, and only after the server reports
      // success.
      if (r == 1) return Bank_OpenByItem(3);
      return CommonResult(r);
    }
    case 24: {
      const int r = Msg_ReadByte(payload);
      if (r == 1) {
        if (g_ManManager) g_ManManager->StartEffectOnMan(g_Role->CharNo, 43007, 0, 5);
        return Sound("50080E");
      }
      return CommonResult(r);
    }
    case 25: {
      const int r = Msg_ReadByte(payload);
      if (r == 1) return ItemUse_CityInquiry();
      return CommonResult(r);
    }
    case 26: {
      // An area map used: the overview opens for the area of the own map.
      if (Msg_ReadByte(payload) != 1) return;
      // The byte before this one must be 1 for a result to follow; otherwise the message was
      // already dropped.
      const int r = Msg_ReadByte(payload);
      if (r == 1) {
        if (g_ZoomMap) g_ZoomMap->OpenForArea(static_cast<std::uint16_t>(g_Role->MapNo));
        return;
      }
      return CommonResult(r);
    }
    case 27: {
      // The generals in the city: kind 2 lists them on the overview.
      const int kind = Msg_ReadByte(payload);
      if (kind == 1) return CommonResult(Msg_ReadByte(payload));
      // The rest of the payload is handed over whole, and the overview reads the list itself.
      if (kind == 2 && g_ZoomMap) g_ZoomMap->SetGenerals(payload);
      return;
    }
    case 28: {
      // The city information board: opened by the item, or the server's answers to its requests.
      const int kind = Msg_ReadByte(payload);
      if (kind == 1) {
        const int r = Msg_ReadByte(payload);
        if (r == 1) return TK_GeneralNewsform::ShowBoard();
        return CommonResult(r);
      }
      if (kind != 2) return;
      const int q = Msg_ReadByte(payload);
      // Without the list board the answer is ignored: the condition fails and the next branch
      // expects 2.
      if (q == 1 && g_ListBoardForm) {
        // A city's generals, with the arrows that step to the next city.
        GeneralsLabelMode = 3;
        g_ListBoardForm->ShowCityGenerals(payload, true);
        // Drops whatever the board left unread, since the list was the last part of the message.
        payload.clear();
      } else if (q == 2) {
        const int r = Msg_ReadByte(payload);
        if (r == 1) UsePrompt(kBadCityNumber);
        if (r == 2) UsePrompt(kNewsInquiryOver);
      }
      return;
    }
    case 29: return ItemEffectOnMan(payload);
    case 30: {
      static constexpr std::array<const char*, 3> kGiveRefusals = {kNoPetBeside, kTargetLoadFull, kTargetBagFull};
      const int r = Msg_ReadByte(payload);
      // This answer carries refusals only: codes 1 to 3 prompt and all others are silent.
      if (r >= 1 && r <= 3) UsePrompt(kGiveRefusals[static_cast<std::size_t>(r - 1)]);
      return;
    }
    case 31: {
      const int kind = Msg_ReadByte(payload);
      // Kind 2 is handed on with the rest of the payload; kind 1 is the result of the own attempt,
      // read below.
      if (kind == 2) return ItemUse_Appearance(payload);
      if (kind != 1) return;
      const int r = Msg_ReadByte(payload);
      if (r == 1) UsePrompt(kFaceOk);
      else if (r == 2) UsePrompt(kUseFailed);
      else if (r == 3) UsePrompt(kNoSuchItem);
      return;
    }
    case 32:
    case 33: return Strike(sub, Msg_ReadByte(payload));
    case 34: return ThrownItem(payload);
    case 35: {
      const int kind = Msg_ReadByte(payload);
      if (kind == 1 && g_SendJumpform) g_SendJumpform->SetBookmarks(payload);
      // Both kinds use the same table, whose first entry is the success text, so success is
      // prompted here too. A code outside 1 to 8 throws.
      if (kind == 2 || kind == 3) UsePrompt(ItemUseTableText(kJumpResults, Msg_ReadByte(payload)));
      return;
    }
    case 36: return SpouseSummons(payload);
    case 37: {
      const int kind = Msg_ReadByte(payload);
      if (kind == 1) return UsePrompt(kGiftSent);
      if (kind == 2) {
        static constexpr std::array<const char*, 4> kRefusals = {kNoMoney, kNotSameScene, kTargetOffline, kMoneyFull};
        const int r = Msg_ReadByte(payload);
        if (r >= 1 && r <= 4) UsePrompt(kRefusals[static_cast<std::size_t>(r - 1)]);
        return;
      }
      if (kind == 3) {
        const std::string name = Msg_ReadStr(payload, 1);
        // The name precedes the amount in the message, while the chat form takes the amount first.
        const std::int32_t amount = Msg_ReadLong(payload);
        if (g_STalkForm2) g_STalkForm2->AddLoveLine(22, amount, name, 0);
      }
      return;
    }
    case 38: return SteedPrize(payload);
    case 17:
    case 18:
    case 19: return GeneralBookAnswer(sub, payload);
    case 39:
    case 40: {
      // The two sub-codes differ only in this text, which goes both to a prompt and to the chat as
      // a system line.
      const char* text = sub == 39 ? kAutoPill : kAutoCharm;
      UsePrompt(text);
      if (g_STalkForm2) g_STalkForm2->AddGmLine(text, 19);
      return;
    }
    case 41: {
      static constexpr std::array<const char*, 5> kRing = {kRingOk, kRingFailed, kWrongItemNo, kExpired, kFakeItem};
      const int r = Msg_ReadByte(payload);
      if (r >= 1 && r <= 5) UsePrompt(kRing[static_cast<std::size_t>(r - 1)]);
      return;
    }
    case 42: return ExchangeResult(payload, kCouponsShort);
    case 44: {
      // A voucher's draw: a symbol for each machine shown, the first machine's before the second's.
      for (TLuckyBarCycle* machine : {static_cast<TLuckyBarCycle*>(g_LuckyBar), static_cast<TLuckyBarCycle*>(g_LuckyBar2)}) {
        // A hidden machine is skipped without reading, so the message must hold one word per
        // visible machine. If only the second is shown, it takes the first word.
        if (!machine || !machine->Visible) continue;
        const std::uint16_t symbol = Msg_ReadWord(payload);
        // Set before TakeResult, the same order as for the free draw in sub 81.
        machine->ResultArrived = true;
        machine->TakeResult(symbol, 1, machine->PointsLeft);
      }
      return;
    }
    case 46: return RepairBox_Answer(payload);
    case 45: {
      const int kind = Msg_ReadByte(payload);
      if (kind == 1) return UsePrompt(ItemUseTableText(kSwornReasons, Msg_ReadByte(payload)));
      // The number is read only for kind 2, since the left test stops the evaluation for other
      // kinds. Success is prompted only when the number is the own character's.
      if (kind == 2 && Rcv_IsOwn(Rcv_ReadCharNo(payload))) UsePrompt(kSwornOk);
      return;
    }
    case 57: {
      static constexpr std::array<const char*, 4> kBook = {kBookOk, kBookFailed, kNoSuchItem, kBookTooMany};
      const int r = Msg_ReadByte(payload);
      if (r >= 1 && r <= 4) UsePrompt(kBook[static_cast<std::size_t>(r - 1)]);
      return;
    }
    case 81: {
      // A free draw of the prize machine.
      TB_ok_LUCKY_BAR2* machine = g_LuckyBar2;
      // When the machine is missing or hidden, the draw is ignored before the symbol and count are
      // read.
      if (!machine || !machine->Visible) return;
      const std::uint16_t symbol = Msg_ReadWord(payload);
      const std::uint8_t count = Msg_ReadByte(payload);
      machine->ResultArrived = true;
      machine->TakeResult(symbol, count, machine->PointsLeft);
      return UsePrompt(slot_text::kFreeSpin);
    }
    case 82: {
      // Result 3 has no text, so its place holds a null pointer to keep the later codes aligned: 4
      // is a level too low, 5 a failure and 6 the top level. The test below must reject the null
      // before it reaches UsePrompt.
      static constexpr std::array<const char*, 6> kSteed = {kSteedUp, kSteedBeside, nullptr, kSteedLevelLow,
                                                           kSteedFailed, kSteedTop};
      const int r = Msg_ReadByte(payload);
      if (r >= 1 && r <= 6 && kSteed[static_cast<std::size_t>(r - 1)]) UsePrompt(kSteed[static_cast<std::size_t>(r - 1)]);
      return;
    }
    case 83: {
      static constexpr std::array<const char*, 4> kTruce = {kTruceOk, kTruceMoral, kTruceYellow, kTruceWanted};
      const int r = Msg_ReadByte(payload);
      if (r >= 1 && r <= 4) UsePrompt(kTruce[static_cast<std::size_t>(r - 1)]);
      return;
    }
    case 84: {
      const int kind = Msg_ReadByte(payload);
      if (kind == 1) return OpenDrawList(payload);
      if (kind == 2) {
        // The first word of the draw result is stepped over; the second is the item that was
        // drawn.
        Msg_ReadWord(payload);
        const std::uint16_t result = Msg_ReadWord(payload);
        if (g_rnd_get_itemForm) g_rnd_get_itemForm->SetResult(result);
        return;
      }
      // For kind 3 only result 2 has a text. Any other result falls past the remaining tests and
      // ends silently.
      if (kind == 3 && Msg_ReadByte(payload) == 2) return UsePrompt(kNeedMagicKey);
      if (kind == 4) return Announce(payload);
      if (kind == 5) {
        // The name of the item closes the bracket opened in the head text, and the count with its
        // measure word follows. A count of 2 ends the notice with ">2" and that word.
        const std::uint16_t id = Msg_ReadWord(payload);
        const std::uint16_t count = Msg_ReadWord(payload);
        Rcv_Notice(std::string(kWonHead) + ObjData_GetName(id) + ">" + std::to_string(count) + "\xAD\xD3", 0);  // 個
      }
      return;
    }
    case 85: {
      const int kind = Msg_ReadByte(payload);
      // Kind 4 is a plain refusal and is settled here; every other kind goes on with its payload.
      if (kind == 4) return UsePrompt(kLowerMultiplier);
      return ItemUse_ExperienceItem(kind, payload);
    }
    case 59: return ItemUse_SpellBook(payload);
    case 86: return UsePrompt(kBagInOrder);
    case 87: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      bool found = false;
      const std::string name = PlayerName(number, found);
      // An unknown player gives no line at all, unlike Announce, which still writes to the chat.
      if (found) NoticeLine(8, std::string(kCheerHead) + name + kCheerTail);
      return;
    }
    default:
      // These exchange answers share one layout and one shortage text. Sub 57 is left out of the
      // range because it has its own case, as has 59. A sub-code matching neither a case nor these
      // ranges is ignored.
      if ((sub >= 47 && sub <= 56) || sub == 58 || (sub >= 62 && sub <= 65)) return ExchangeResult(payload, kCountShort);
      return;
  }
}

// Must be called with the message controller before code 20 can reach Rcv_ItemUse. The number here
// is the message code, while the sub-codes above are the first byte of its payload.
void InstallItemUseHandlers(Tcs_MsgRcvCtrl& ctrl) { ctrl.SetHandler(20, Rcv_ItemUse); }

}  // namespace qel
