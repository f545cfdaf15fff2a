/*
 * Turns the server's merge, alliance, appointment, independence and expulsion answers into message
 * boxes, notices, rumours, militia chat and picker windows. One dispatcher takes the kind, strips
 * the sub-code byte and either handles the rest itself or passes it to a helper; numeric results
 * select a row in a fixed text table, counted from 1. Three values outlive a single answer:
 * AllianceTargetCity, AllianceAskedName and AllianceBusy. Announcements are built from the first
 * two, so these must be read before the success path or the end of the answer wipes them.
 */
#include "handlers/militia_merge_handlers.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "gamebase/city_names.h"
#include "gamebase/text_tables.h"
#include "gameui/modal_menu_form.h"
#include "handlers/handler_util.h"
#include "nation/coach_form.h"
#include "nation/function_form.h"
#include "nation/militia_members_form.h"
#include "nation/militia_rights.h"
#include "nation/nation_tables.h"
#include "nation/weapon_form.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "panels/npc_message_form.h"
#include "ui/message_form.h"
#include "ui/prompt_line.h"
#include "warprep/war_materiel.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {
namespace militia_merge {
namespace {

// Row n holds the text of result code n + 1, so repeated texts must keep their rows or later codes
// shift. The bytes are Big5, and a literal is split, as in "\xA6" "b", where the next character is
// a hex digit that the escape would otherwise swallow. The rows for codes 8 to 13 end in a space
// because MergeAnswer appends the code number there.
constexpr const char* kMergeResults[] = {
    "\xA6X\xA8\xD6\xA6\xA8\xA5\x5C",  // 合併成功
    "\xB9\xEF\xA4\xE8\xA9\xDA\xB5\xB4\xA6X\xA8\xD6",  // 對方拒絕合併
    "Server\xA8\xFA\xAE\xF8\xA6X\xA8\xD6",  // Server取消合併
    "\xA6X\xA8\xD6\xA5\xA2\xB1\xD1",  // 合併失敗
    "\xB9\xEF\xA4\xE8\xC0Y\xA5\xD8\xA4\xA3\xA6" "b\xBDu\xA4W",  // 對方頭目不在線上
    "\xA6X\xA8\xD6\xB8q\xABi\xADx\xBC\xC6\xA5\xD8\xA4w\xBA\xA1\xA1" "A\xB5L\xAAk\xA6X\xA8\xD6",  // 合併義勇軍數目已滿，無法合併
    "Server\xA8\xFA\xAE\xF8\xA6X\xA8\xD6",  // Server取消合併
    "\xB6\xD5\xA4O\xB8\xEA\xAE\xC6\xA4\xA3\xA5\xBF\xBDT\xA1" "A\xB5L\xAAk\xA6X\xA8\xD6 ",  // 勢力資料不正確，無法合併 
    "\xB6\xD5\xA4O\xB8\xEA\xAE\xC6\xA4\xA3\xA5\xBF\xBDT\xA1" "A\xB5L\xAAk\xA6X\xA8\xD6 ",  // 勢力資料不正確，無法合併 
    "\xA6X\xA8\xD6\xA5\xA2\xB1\xD1 ",  // 合併失敗 
    "\xA6X\xA8\xD6\xA5\xA2\xB1\xD1 ",  // 合併失敗 
    "\xA9|\xA6\xB3\xB0\xEA\xBE\xD4\xA5\xBC\xB6i\xA6\xE6\xA1" "A\xB5L\xAAk\xA6X\xA8\xD6 ",  // 尚有國戰未進行，無法合併 
    "\xA9|\xA6\xB3\xB0\xEA\xBE\xD4\xA5\xBC\xB6i\xA6\xE6\xA1" "A\xB5L\xAAk\xA6X\xA8\xD6 ",  // 尚有國戰未進行，無法合併 
    "\xBF\xE9\xA4J\xB1K\xA5O\xBF\xF9\xBB~",  // 輸入密令錯誤
    "\xB9\xEF\xA4\xE8\xC0Y\xA5\xD8\xA4\xA3\xA6" "b\xC0\xE7\xA6" "a",  // 對方頭目不在營地
    "\xA7" "A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC",  // 你的行動力不足
    "\xA4w\xB9\xEF\xB8\xD3\xB8q\xABi\xADx\xB4\xA3\xA5X\xA6X\xA8\xD6\xADn\xA8" "D\xA1" "A\xA4\xA3\xB1o\xAD\xAB\xC2\xD0\xB4\xA3\xA5X",  // 已對該義勇軍提出合併要求，不得重覆提出
    "\xB9\xEF\xA4\xE8\xB2{\xA5\xBF\xBBP\xA8\xE4\xA5L\xB2\xD5\xC2\xB4\xB6i\xA6\xE6\xA6X\xA8\xD6\xA4\xA4",  // 對方現正與其他組織進行合併中
    "\xA8\xAD\xA5\xF7\xA4\xA3\xA6X\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 身份不合，無法執行
    "\xB5o\xB0_\xA6X\xA8\xD6\xAA\xBA\xB8q\xABi\xADx\xA9|\xA6\xB3\xB7\xF9\xBE\xD4\xA5\xBC\xB6i\xA6\xE6",  // 發起合併的義勇軍尚有盟戰未進行
    "\xB3Q\xA6X\xA8\xD6\xAA\xBA\xB8q\xABi\xADx\xA9|\xA6\xB3\xB7\xF9\xBE\xD4\xA5\xBC\xB6i\xA6\xE6",  // 被合併的義勇軍尚有盟戰未進行
};
// Replaces the merge table's first row when an alliance succeeds; the other alliance results share
// the merge texts.
constexpr const char* kAllianceDone = "\xA8\xD6\xB7\xF9\xA6\xA8\xA5\x5C";  // 併盟成功
// Has no success row: it is read only after a refusal, by the city-lord candidate list (kind 4)
// and by the city's officers (kind 5).
constexpr const char* kLordCandidates[] = {
    "\xA4\xA3\xA6" "b\xC0\xE7\xA6" "a\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 不在營地，無法執行
    "\xA8\xAD\xA5\xF7\xA4\xA3\xA6X\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 身份不合，無法執行
    "\xA6\xB9\xAB\xB0\xA4\xA3\xC4\xDD\xA9\xF3\xA6P\xA4@\xADx\xB9\xCE",  // 此城不屬於同一軍團
    "\xAC" "d\xB8\xDF\xA5\xA2\xB1\xD1",  // 查詢失敗
    "\xA6\xB9\xAB\xB0\xB5L\xB6\xD5\xA4O",  // 此城無勢力
    "\xAB" "D\xB2\xC4\xA4@\xADx\xB9\xCE\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 非第一軍團，無法執行
    "\xB5L\xA6\xB9\xAB\xB0\xA6\xC0",  // 無此城池
    "\xA7" "A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC",  // 你的行動力不足
    "\xA6" "b\xB0\xEA\xBE\xD4\xB4\xC1\xB6\xA1\xB5L\xAAk\xB6i\xA6\xE6",  // 在國戰期間無法進行
};
// Code 1 is the success here, and CityLords tests for that same code before it announces the
// appointment in chat.
constexpr const char* kLordAppointment[] = {
    "\xAB\xFC\xA9w\xA6\xA8\xA5\x5C",  // 指定成功
    "\xA8\xAD\xA5\xF7\xA4\xA3\xA6X\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 身份不合，無法執行
    "\xA6\xB9\xAB\xB0\xA4\xA3\xC4\xDD\xA9\xF3\xA6P\xA4@\xADx\xB9\xCE",  // 此城不屬於同一軍團
    "\xAB\xFC\xA9w\xA5\xA2\xB1\xD1",  // 指定失敗
    "\xA6\xB9\xAB\xB0\xB5L\xB6\xD5\xA4O",  // 此城無勢力
    "\xAB" "D\xB2\xC4\xA4@\xADx\xB9\xCE\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 非第一軍團，無法執行
    "\xB5L\xA6\xB9\xAB\xB0\xA6\xC0",  // 無此城池
    "\xA7" "A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC",  // 你的行動力不足
    "\xA6" "b\xB0\xEA\xBE\xD4\xB4\xC1\xB6\xA1\xB5L\xAAk\xB6i\xA6\xE6",  // 在國戰期間無法進行
    "\xA4\xA3\xA6" "b\xC0\xE7\xA6" "a\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 不在營地，無法執行
    "\xA7" "A\xA4\xA3\xAC\xB0\xA5\xF4\xA6\xF3\xB6\xD5\xA4O\xA6\xA8\xAD\xFB",  // 你不為任何勢力成員
    "\xC0Y\xBB\xCE\xA4\xA3\xA8\xAC",  // 頭銜不足
    "\xA8\xAD\xA5\xF7\xA4\xA3\xA6X\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 身份不合，無法執行
    "\xBF\xE9\xA4J\xB1K\xA5O\xBF\xF9\xBB~",  // 輸入密令錯誤
};
// Fifteen rows for codes 1 to 15. Codes 4, 9 and 10 give the player the same text but remain
// separate codes, so none of these rows can be merged away.
constexpr const char* kIndependence[] = {
    "\xBFW\xA5\xDF\xA6\xA8\xA5\x5C",  // 獨立成功
    "\xBFW\xA5\xDF\xA5\xA2\xB1\xD1",  // 獨立失敗
    "\xA4\xA3\xA6" "b\xC0\xE7\xA6" "a\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 不在營地，無法執行
    "\xA8\xAD\xA5\xF7\xA4\xA3\xA6X\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 身份不合，無法執行
    "\xC0Y\xBB\xCE\xA4\xA3\xA8\xAC",  // 頭銜不足
    "\xA7" "A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC",  // 你的行動力不足
    "\xB8q\xABi\xADx\xA6\xA8\xAD\xFB\xA5\xBC\xB6W\xB9L25\xA4H\xA1" "A\xB5L\xAAk\xB6i\xA6\xE6\xBFW\xA5\xDF",  // 義勇軍成員未超過25人，無法進行獨立
    "\xA6" "b\xB0\xEA\xBE\xD4\xB4\xC1\xB6\xA1\xB5L\xAAk\xB6i\xA6\xE6",  // 在國戰期間無法進行
    "\xA8\xAD\xA5\xF7\xA4\xA3\xA6X\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 身份不合，無法執行
    "\xA8\xAD\xA5\xF7\xA4\xA3\xA6X\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 身份不合，無法執行
    "\xBF\xE9\xA4J\xB1K\xA5O\xBF\xF9\xBB~",  // 輸入密令錯誤
    "\xA4\xA3\xC4\xDD\xA9\xF3\xA5\xF4\xA6\xF3\xADx\xB9\xCE",  // 不屬於任何軍團
    "\xB2\xC4\xA4@\xADx\xB9\xCE\xB5L\xAAk\xBFW\xA5\xDF",  // 第一軍團無法獨立
    "\xA6W\xBA\xD9\xAD\xAB\xC2\xD0",  // 名稱重覆
    "\xA9|\xA6\xB3\xB7\xF9\xBE\xD4\xA5\xBC\xB6i\xA6\xE6",  // 尚有盟戰未進行
};
// Eleven rows. Code 1 is the success that also triggers the chat line about the expelled legion.
constexpr const char* kExpulsion[] = {
    "\xC5X\xB3v\xA6\xA8\xA5\x5C",  // 驅逐成功
    "\xC5X\xB3v\xA5\xA2\xB1\xD1",  // 驅逐失敗
    "\xA4\xA3\xA6" "b\xC0\xE7\xA6" "a\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 不在營地，無法執行
    "\xA8\xAD\xA5\xF7\xA4\xA3\xA6X\xA1" "A\xB5L\xAAk\xB0\xF5\xA6\xE6",  // 身份不合，無法執行
    "\xC0Y\xBB\xCE\xA4\xA3\xA8\xAC",  // 頭銜不足
    "\xA7" "A\xAA\xBA\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC",  // 你的行動力不足
    "\xB8\xD3\xAB\xB0\xADx\xB9\xCE\xA6\xA8\xAD\xFB\xBC\xC6\xA7" "C\xA9\xF3" "25\xA4H\xA1" "A\xB5L\xAAk\xC5X\xB3v",  // 該城軍團成員數低於25人，無法驅逐
    "\xA6" "b\xB0\xEA\xBE\xD4\xB4\xC1\xB6\xA1\xB5L\xAAk\xB6i\xA6\xE6",  // 在國戰期間無法進行
    "\xA9|\xA6\xB3\xB7\xF9\xBE\xD4\xA5\xBC\xB6i\xA6\xE6",  // 尚有盟戰未進行
    "\xBF\xE9\xA4J\xB1K\xA5O\xBF\xF9\xBB~",  // 輸入密令錯誤
    "\xA8\xE2\xAD\xD3\xA4S\xA4\xA3\xACO\xA6P\xADx\xB9\xCE",  // 兩個又不是同軍團
};
// Reasons why the head candidates are not listed. There is no success row, since a successful
// inquiry opens the picker instead.
constexpr const char* kChiefInquiry[] = {
    "\xA4\xA3\xA6" "b\xC0\xE7\xA6" "a",  // 不在營地
    "\xAB" "D\xA7g\xA5" "D",  // 非君主
    "\xB8q\xABi\xADx\xA4\xA3\xC4\xDD\xA9\xF3\xA6\xDB\xA4v\xB6\xD5\xA4O",  // 義勇軍不屬於自己勢力
    "\xAC" "d\xB8\xDF\xA5\xA2\xB1\xD1",  // 查詢失敗
    "\xB5L\xADx\xB9\xCE",  // 無軍團
    "\xAB" "D\xB2\xC4\xA4@\xADx\xB9\xCE",  // 非第一軍團
    "\xB5L\xA6\xB9\xB8q\xABi\xADx",  // 無此義勇軍
    "\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC",  // 行動力不足
    "\xB8q\xABi\xADx\xA6" "b\xB0\xEA\xBE\xD4\xA4\xA4\xA4\xA3\xA5i\xAB\xFC\xA9w",  // 義勇軍在國戰中不可指定
    "\xB7\xF9\xBE\xD4\xA4\xA4\xA4\xA3\xA5i\xAB\xFC\xA9w",  // 盟戰中不可指定
};
// Unlike the inquiry table above, this one starts with the success text, so the same reason sits
// under different codes: too few action points is 8 in both, but a failure is 4 here and 4 there,
// while "no legion" is 5 in both and "not a member" exists only here, as 11.
constexpr const char* kChiefAppointment[] = {
    "\xAB\xFC\xA9w\xC0Y\xA5\xD8\xA6\xA8\xA5\x5C",  // 指定頭目成功
    "\xAB" "D\xA7g\xA5" "D",  // 非君主
    "\xB8q\xABi\xADx\xA4\xA3\xC4\xDD\xA9\xF3\xA6\xDB\xA4v\xB6\xD5\xA4O",  // 義勇軍不屬於自己勢力
    "\xAB\xFC\xA9w\xA5\xA2\xB1\xD1",  // 指定失敗
    "\xB5L\xADx\xB9\xCE",  // 無軍團
    "\xAB" "D\xB2\xC4\xA4@\xADx\xB9\xCE",  // 非第一軍團
    "\xB5L\xA6\xB9\xB8q\xABi\xADx",  // 無此義勇軍
    "\xA6\xE6\xB0\xCA\xA4O\xA4\xA3\xA8\xAC",  // 行動力不足
    "\xB8q\xABi\xADx\xA6" "b\xB0\xEA\xBE\xD4\xA4\xA4\xA4\xA3\xA5i\xAB\xFC\xA9w",  // 義勇軍在國戰中不可指定
    "\xB8q\xABi\xADx\xA6" "b\xB0\xEA\xBE\xD4\xA4\xA4\xA4\xA3\xA5i\xAB\xFC\xA9w",  // 義勇軍在國戰中不可指定
    "\xAB" "D\xB8q\xABi\xADx\xA6\xA8\xAD\xFB",  // 非義勇軍成員
    "\xA9x\xBB\xCE\xA4\xA3\xA8\xAC",  // 官銜不足
    "\xA8\xAD\xA5\xF7\xA4\xA3\xA8\xAC",  // 身份不足
    "\xB1K\xBDX\xBF\xF9\xBB~",  // 密碼錯誤
};
// The constants from here on are sentence pieces and fixed warnings. The pieces are joined without
// spaces, so the order in which a caller appends them makes the grammar.
constexpr const char* kJoinsLegion = "\xB6\xD5\xA4O\xA5[\xA4J\xADx\xB9\xCE";  // 勢力加入軍團
constexpr const char* kFrom = "\xA6\xDB";  // 自
constexpr const char* kLegion = "\xADx\xB9\xCE";  // 軍團
constexpr const char* kIndependent = "\xBFW\xA5\xDF";  // 獨立
constexpr const char* kNumberPrefix = "\xB2\xC4";  // 第
// Begins with the character for "legion", so it must directly follow the number: prefix, numeral,
// then this piece read as one sentence, "the n-th legion has been expelled".
constexpr const char* kLegionExpelled = "\xADx\xA4w\xB3Q\xC5X\xB3v";  // 軍已被驅逐
constexpr const char* kExpels = "\xC5X\xB3v";  // 驅逐
constexpr const char* kFewOnline = "\xB8q\xABi\xADx\xA4W\xBDu\xA6\xA8\xAD\xFB\xA4\xA3\xA8\xAC\xA1" "A\xBD\xD0\xA6U\xA6\xA8\xAD\xFB\xAA`\xB7N\xA1I";  // 義勇軍上線成員不足，請各成員注意！
constexpr const char* kDisbanded = "\xA4w\xB3Q\xA8t\xB2\xCE\xB8\xD1\xB4\xB2";  // 已被系統解散
constexpr const char* kHeadAway = "\xB8q\xABi\xADx\xC0Y\xA5\xD8" "30\xA4\xD1\xA5\xBC\xA4W\xBDu\xA1" "A\xBD\xD0\xA6U\xA6\xA8\xAD\xFB\xAA`\xB7N\xA1I";  // 義勇軍頭目30天未上線，請各成員注意！
constexpr const char* kBothShort = "\xB8q\xABi\xADx\xA8\xE2\xB6\xB5\xC4\xF2\xA6s\xB1\xF8\xA5\xF3\xA4\xA3\xA8\xAC\xA1y\xB8q\xABi\xADx\xC0Y\xA5\xD8" "30\xA4\xD1\xA4\xBA\xA5\xBC\xA4W\xBDu\xA1z\xA1" "B\xA1y\xB8q\xABi\xADx\xA6\xA8\xAD\xFB\xA8\xE2\xACP\xB4\xC1\xA4\xBA\xA4W\xBDu\xA5\xBC\xBA\xA1\xA4\xAD\xA4H\xA1z\xA1" "A\xBD\xD0\xA6U\xA6\xA8\xAD\xFB\xAA`\xB7N\xA1I";  // 義勇軍兩項續存條件不足『義勇軍頭目30天內未上線』、『義勇軍成員兩星期內上線未滿五人』，請各成員注意！
constexpr const char* kPersons = "\xA4H";  // 人
constexpr const char* kJoined = "\xA5[\xA4J\xB8q\xABi\xADx";  // 加入義勇軍
constexpr const char* kLeft = "\xC2\xF7\xB6}\xB8q\xABi\xADx";  // 離開義勇軍
constexpr const char* kLeading = "\xB2v\xBB\xE2\xB3\xA1\xB6\xA4:";  // 率領部隊:
constexpr const char* kReturning = "\xC3\xBA\xA6^\xB3\xA1\xB6\xA4:";  // 繳回部隊:
constexpr const char* kNoCandidate = "\xA8S\xA6\xB3\xBE" "A\xA6X\xAA\xBA\xA4H\xBF\xEF";  // 沒有適合的人選
constexpr const char* kLordDone = "\xAB\xB0\xA5" "D\xAC\xA3\xA5\xF4\xA7\xB9\xA6\xA8";  // 城主派任完成

constexpr int kMilitiaMergeMilitiaChannel = 5;
// Bytes of one troop record: one skipped byte, one kind byte, a two-byte soldier count, then three
// goods of a two-byte code and four skipped bytes each, 1 + 1 + 2 + 3 * 6 = 22.
constexpr std::size_t kTroopRecord = 22;

// Shows row `index` of a table counted from 1. The array's size is deduced from the argument, so
// the bound follows the table when rows are added; 0 or a code past the end shows nothing.
template <std::size_t N>
void BoxFrom(const char* const (&table)[N], int index) {
  if (index >= 1 && index <= static_cast<int>(N) && g_MessageForm) g_MessageForm->ShowText(table[index - 1]);
}

void MilitiaMergeMilitiaChat(const std::string& text) {
  if (g_MsgSender) g_MsgSender->SendChat(kMilitiaMergeMilitiaChannel, text);
}

// The own militia's head of the faction's first legion speaks for it.
bool HeadOfFirstLegion() { return g_Role && g_Role->MilitiaPost == 1 && OwnFactionPosition == 1; }

// A city outside 1 to kNationCities gives an empty name, which also covers 0, the value
// AllianceTargetCity holds when no city is picked.
std::string CityName(int city) { return city >= 1 && city <= kNationCities ? City_Name(city) : std::string(); }

// The merge and alliance answers: the result's text (codes 8 to 13 with the code behind it).
void MergeAnswer(int code, bool alliance) {
  // Stays empty for a code outside the table, and then no box appears, though the busy flag and
  // the target city are still reset below.
  std::string text;
  if (code == 1 && alliance) text = kAllianceDone;
  else if (code >= 1 && code <= static_cast<int>(std::size(kMergeResults))) text = kMergeResults[code - 1];
  // Tells apart results that share a text: code 8 ends in "8" and code 9 in "9" behind the same
  // sentence.
  if (code >= 8 && code <= 13) text += std::to_string(code);
  if (!text.empty() && g_MessageForm) g_MessageForm->ShowText(text);
  if (code == 1) {
    // The merge's joining line names the city picked for it, the alliance's the militia it was
    // asked with.
    if (HeadOfFirstLegion() && !alliance && AllianceTargetCity != 0)
      MilitiaMergeMilitiaChat(CityName(AllianceTargetCity) + kJoinsLegion);
    // The asked name is used here and cleared just below, so a later success cannot announce it
    // again.
    if (HeadOfFirstLegion() && alliance && !AllianceAskedName.empty())
      MilitiaMergeMilitiaChat(AllianceAskedName + kJoinsLegion);
    if (alliance) AllianceAskedName.clear();
    // Sent after a merge and after an alliance alike, and by each client that gets the success,
    // not just the one that speaks in chat.
    if (g_MsgSender) g_MsgSender->SendMergeCmd(1, 1);
  }
  // Reached for every code, success or not. The target city may be zeroed only now, since the chat
  // line above names it.
  AllianceBusy = false;
  AllianceTargetCity = 0;
}

// A member joined (1) or left (2) with the troops he leads.
void MemberReport(int sub, std::string& payload) {
  const std::int32_t number = Msg_ReadLong(payload);
  Msg_ReadByte(payload);
  const int troops = Msg_ReadByte(payload);
  std::string lines;
  // A troop count larger than the data is harmless to the loop: once the payload is used up, the
  // records are empty, read as kind 0 and are skipped.
  for (int t = 0; t < troops; ++t) {
    // A record cut short reads its missing fields as 0.
    std::string record = payload.substr(0, kTroopRecord);
    // The whole record leaves the payload before its fields are looked at, so skipping one below
    // keeps the next record aligned.
    payload.erase(0, record.size());
    Msg_ReadByte(record);
    int kind = Msg_ReadByte(record);
    // Folds some kinds onto others before the name lookup: 11 to 14 become 6 to 9 and 16 becomes
    // 5, so 12 is shown with the name of 7. Kind 15 stays as it is.
    if (kind >= 11 && kind <= 14) kind -= 5;
    else if (kind == 16) kind = 5;
    if (kind == 0) continue;
    // An unknown kind drops the entire report, including the line that the member joined or left,
    // because the name table is indexed with kind - 1.
    if (kind > 15) return;
    const int soldiers = Msg_ReadWord(record);
    std::uint16_t goods[3];
    for (std::uint16_t& g : goods) {
      g = Msg_ReadWord(record);
      // Passes over the four bytes behind each goods code, or whatever is left of a short record.
      record.erase(0, std::min<std::size_t>(4, record.size()));
    }
    std::string line = "[" + std::string(MaterielTroopNamesShort[static_cast<std::size_t>(kind - 1)]) + "] " +
                       std::to_string(soldiers) + kPersons + "(";
    for (int g = 0; g < 3; ++g) {
      if (goods[g] == 0) continue;
      line += MaterielKindName(goods[g]);
      if (g < 2) line += "/";
    }
    lines += line + ")\r";
  }
  // The sign is tested before the cast below, which would turn a negative number into a large
  // valid-looking id.
  if (number < 0 || !g_PlayerManager) return;
  const int index = g_PlayerManager->FindPlayerById(static_cast<std::uint32_t>(number));
  const Tcs_Player* player = index > 0 ? g_PlayerManager->GetPlayer(index) : nullptr;  // index 0 is no player
  if (!player) return;
  std::string text = "[" + player->GetName() + "] " + (sub == 1 ? kJoined : kLeft) + "\r";
  if (!lines.empty()) {
    // The troops are headed as handed back only when the member left and right 15 is set; in the
    // other cases the heading says he leads them.
    const bool returned = sub == 2 && Militia_Right(15) != 0;
    text += std::string("\r") + (returned ? kReturning : kLeading) + "\r" + lines;
  }
  Rcv_Notice(text, 0);
}

void CityLords(int sub, std::string& payload) {
  // Remains set while the candidates are on offer. An empty list, a refusal and the appointment's
  // result each clear it.
  AllianceBusy = true;
  if (sub == 1) {
    const int result = Msg_ReadByte(payload);
    if (result == 1) {
      const std::uint8_t count = Msg_ReadByte(payload);
      if (count == 0) {
        AllianceBusy = false;
        if (g_MessageForm) g_MessageForm->ShowText(kNoCandidate);
        return payload.clear();
      }
      // The count and the candidates go to the list window's city-lord mode.
      if (g_WeaponForm) g_WeaponForm->Open(4, static_cast<char>(count) + payload);
      return payload.clear();
    }
    if (result == 2) {
      BoxFrom(kLordCandidates, Msg_ReadByte(payload));
      AllianceBusy = false;
    }
    return;
  }
  if (sub == 2) {
    const int index = Msg_ReadByte(payload);
    // Must run before the target city is zeroed below, or the announcement would lose the city's
    // name.
    if (index == 1 && HeadOfFirstLegion()) MilitiaMergeMilitiaChat(CityName(AllianceTargetCity) + kLordDone);
    BoxFrom(kLordAppointment, index);
    AllianceTargetCity = 0;
    AllianceBusy = false;
  }
}

// Numbers 0 to 10 come from the numeral table, larger ones are written in digits: 10 gives the
// table's entry, 11 gives "11".
std::string LegionNumber(std::uint32_t n) {
  return n <= 10 ? std::string(NumeralNamesZero[n]) : std::to_string(n);
}

}  // namespace
}  // namespace militia_merge

// Each kind reads a second byte, the sub-code, whose meaning depends on the kind: often 1 carries
// data or a request and 2 a result, but kinds 6 and 7 have the result in 1 and the public notice
// in 2.
void Rcv_MilitiaMergeAnswers(int kind, std::string& payload) {
  using namespace militia_merge;
  // Without a sub-code nothing is done, and the busy flag keeps its value.
  if (payload.empty()) return;
  const int sub = Msg_ReadByte(payload);
  switch (kind) {
    case 2:
      if (sub == 1 && g_ModalMenuForm) g_ModalMenuForm->AskMerge(payload);
      if (sub == 2) MergeAnswer(Msg_ReadByte(payload), false);
      break;
    case 3:
      if (sub == 1 || sub == 2) MemberReport(sub, payload);
      break;
    case 4:
      CityLords(sub, payload);
      break;
    case 5:
      // The officers of the city asked for, or why they may not be seen.
      if (sub == 1 && g_MilitiaMembersForm) g_MilitiaMembersForm->LoadCityOfficers(payload);
      if (sub == 2) BoxFrom(kLordCandidates, Msg_ReadByte(payload));
      break;
    case 6:
      // Cleared ahead of the sub-code test, so both the result and the public notice end the
      // waiting state.
      AllianceBusy = false;
      if (sub == 1) {
        const int index = Msg_ReadByte(payload);
        if (index <= 15) BoxFrom(kIndependence, index);
      } else if (sub == 2) {
        const std::string legion = Msg_ReadStr(payload, 1);
        const std::string militia = Msg_ReadStr(payload, 1);
        // The legion's name arrives first but is spoken second: the sentence reads "militia, from
        // legion, independent".
        const std::string text = militia + kFrom + legion + kLegion + kIndependent;
        if (g_NpcMessageForm) g_NpcMessageForm->AddRumour(text, 0);
        Rcv_Notice(text, 0);
        if (g_MsgSender) g_MsgSender->SendMergeCmd(1, 2);
      }
      break;
    case 7:
      AllianceBusy = false;
      if (sub == 1) {
        const int index = Msg_ReadByte(payload);
        // Leaves the switch without a box or a chat line; the payload is still cleared at the end.
        if (index == 0) break;
        if (index == 1 && HeadOfFirstLegion())
          MilitiaMergeMilitiaChat(std::string(kNumberPrefix) + LegionNumber(ExpelTargetPosition) +
                                  kLegionExpelled);
        BoxFrom(kExpulsion, index);
      } else if (sub == 2) {
        const std::string a = Msg_ReadStr(payload, 1);
        const std::string b = Msg_ReadStr(payload, 1);
        Rcv_Notice(a + kExpels + b, 0);
      }
      break;
    case 8:
      if (sub == 1) PromptLine_Show(kFewOnline);
      // The name is all that remains of the payload, taken without a string read, so any bytes
      // left behind it would show up in the rumour.
      if (sub == 2 && g_NpcMessageForm) g_NpcMessageForm->AddRumour(payload + kDisbanded, 2);
      if (sub == 3) PromptLine_Show(kHeadAway);
      if (sub == 4) PromptLine_Show(kBothShort);
      break;
    case 9:
      // The militias that may merge go to the list picker.
      if (sub == 1 && g_CoachForm) g_CoachForm->LoadMergeList(payload);
      if (sub == 2 && g_ModalMenuForm) g_ModalMenuForm->AskAlliance(payload);
      if (sub == 3) MergeAnswer(Msg_ReadByte(payload), true);
      break;
    case 12:
      if (sub == 1) {
        // The head candidates (second byte 1) go to the list picker.
        const int kind = Msg_ReadByte(payload);
        if (kind == 1 && g_CoachForm) g_CoachForm->LoadHeadCandidates(payload);
        // This inner `kind` hides the function's parameter: 1 is the candidate list and 2 a
        // refusal with its reason code.
        if (kind == 2) {
          const int index = Msg_ReadByte(payload);
          if (index <= 10) BoxFrom(kChiefInquiry, index);
          AllianceBusy = false;
        }
      } else if (sub == 2) {
        const int index = Msg_ReadByte(payload);
        if (index <= 14) BoxFrom(kChiefAppointment, index);
      }
      break;
    default:
      break;
  }
  // Discards what the branch left unread, since several of them pass the payload on or stop early.
  payload.clear();
}

}  // namespace qel
