/*
 * Decides whether the own character may use a menu page, names and prices that page, and words the
 * effects of a facility upgrade. Rows keyed by kind and button are either searched directly, as
 * for the names, or spread once into the three-dimensional mask and cost arrays. The permission
 * check starts from the mask, then lets militia rights, headship, place and facility levels widen
 * or narrow the result, reading the shared role, rights and facility state at the moment of the
 * call. Two further functions set the notice board NPC's mode and take a matching item from the
 * bag.
 */
#include "nation/militia_commands.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "gamebase/obj_data.h"
#include "nation/nation_tables.h"
#include "world/role.h"

namespace qel {

namespace militia_commands {
namespace {

// One menu button's page names in page order, the first string being page 1. The backing array of
// the list lives as long as the table, because the rows are initialized directly from braces; a
// row copied into longer-lived storage would still point at the original array.
struct TCommandNames {
  int kind, button;
  std::initializer_list<const char*> pages;
};
// The position inside a row is the page number, so a name inserted in the middle renumbers all
// that follow. Some literals are broken in two, as in "\xA5" "D", because a hex escape takes every
// hex digit after it, and the unbroken form would be read as one oversized value.
const TCommandNames kCommandNames[] = {
    {2, 1, {"\xB5\xB9\xA4\xA9\xAB\xCA\xB8\xB9", "\xC5X\xB3v\xB3\xA1\xB1N", "\xB0Q\xA8\xFA\xAD\xC4\xB8S"}},
    {2, 2, {"\xB6\xA5\xAF\xC5\xBA\xDE\xB2z", "\xA8\xAD\xA5\xF7\xA5\xF4\xA7K", "\xADq\xA9w\xB3W\xB3\xB9", "\xAA`\xB7N\xA8\xC6\xB6\xB5", "\xBC\xFA\xC3g\xA4\xBD\xA7i", "\xAB\xFC\xA9w\xAB\xB0\xA5" "D", "\xB4\xAB\xADx\xC0Y\xA5\xD8", "\xBE" "E\xB2\xBE\xAD\xBA\xB3\xA3"}},
    {2, 3, {"\xC1I\xC5\xFD", "\xC4~\xA9\xD3", "\xB8\xD1\xB4\xB2", "\xBD}\xA7K", "\xA6X\xA8\xD6", "\xBFW\xA5\xDF", "\xC5X\xB3v", "\xA8\xD6\xB7\xF9", "\xA8\xFA\xAE\xF8\xC4~\xA9\xD3", "\xA5l\xA6^\xC0\xE7\xA6" "a"}},
    {2, 4, {"\xAB\xB0\xA6\xC0\xB3W\xB3\xB9", "\xAB\xB0\xA6\xC0\xAAk\xA5O", "\xB5|\xB2v", "\xB5|\xA6\xAC\xC0\xE7\xA6\xAC", "\xB7j\xB4M\xC4_\xAA\xAB", "\xA6^\xB3\xF8\xB5\xB2\xAAG", "\xABR\xB8\xB8\xBA\xDE\xB2z", "\xB3]\xACI\xBA\xDE\xB2z", "\xAB\xB0\xA6\xC0\xB3q\xBDr", "\xAAZ\xB1N\xB7j\xB4M"}},
    {3, 1, {"\xAB\xC5\xBE\xD4", "\xB3\xF5\xA6\xB8", "\xB0}\xAE" "e", "\xA5X\xBE\xD4", "\xBDs\xB2\xD5", "\xBE\xFA\xA5v\xBE\xD4\xA7\xD0"}},
    {3, 2, {"\xB0V\xBDm"}},
    {3, 3, {"\xAB\xB0\xA6\xC0\xB1\xA1\xB3\xF8", "\xB6\xD5\xA4O\xB1\xA1\xB3\xF8", "\xB8\xEA\xB7\xBD\xB1\xA1\xB3\xF8", "\xB3\xA1\xB1N\xB1\xA1\xB3\xF8", "\xB0\xD3\xA9\xB1\xB1\xA1\xB3\xF8", "\xAB\xB0\xB1N\xB1\xA1\xB3\xF8", "\xAAZ\xB1N\xB1\xA1\xB3\xF8", "\xA5i\xA5l\xA6\xB8\xBC\xC6"}},
    {3, 4, {"\xB0\xD3\xB1\xA1\xA6\xAC\xB6\xB0"}},
    {3, 5, {"\xB0\xD3\xB1\xA1\xBA\xFB\xC5@", "\xB3]\xACI\xB8g\xB6O", "\xB0V\xBDm\xB8g\xB6O"}},
    {3, 6, {"\xAC\xF9\xBE\xD4", "\xB7\xF9\xBE\xD4\xAA\xED", "\xB0\xD1\xBE\xD4", "\xC6[\xBE\xD4"}},
    {4, 1, {"\xA4\xC9\xAF\xC5\xC0\xE7\xA6" "a", "\xA4\xC9\xAF\xC5\xAA\xF7\xAEw", "\xA4\xC9\xAF\xC5\xC2\xB3\xAD\xDC", "\xA4\xC9\xAF\xC5\xB1J\xAA\xD9", "\xA4\xC9\xAF\xC5\xA7L\xC0\xE7", "\xA4\xC9\xAF\xC5\xB8\xEA\xB7\xBD\xAEw", "\xA4\xC9\xAF\xC5\xAA\xAB\xAB~\xAEw", "\xA4\xC9\xAF\xC5\xADx\xB3\xC6\xAEw", "\xA4\xC9\xAF\xC5\xA7\xF7\xAE\xC6\xAEw", "\xA4\xC9\xAF\xC5\xC4_\xAEw", "\xA4\xC9\xAF\xC5\xAD\xD7\xC3\xC0\xB3\xF5"}},
    {4, 2, {"\xBA\xCA\xB7\xFE\xC0\xE7\xA6" "a", "\xBA\xCA\xB7\xFE\xAA\xF7\xAEw", "\xBA\xCA\xB7\xFE\xC2\xB3\xAD\xDC", "\xBA\xCA\xB7\xFE\xB1J\xAA\xD9", "\xBA\xCA\xB7\xFE\xA7L\xC0\xE7", "\xBA\xCA\xB7\xFE\xB8\xEA\xB7\xBD\xAEw", "\xBA\xCA\xB7\xFE\xAA\xAB\xAB~\xAEw", "\xBA\xCA\xB7\xFE\xADx\xB3\xC6\xAEw", "\xBA\xCA\xB7\xFE\xA7\xF7\xAE\xC6\xAEw", "\xBA\xCA\xB7\xFE\xC4_\xAEw", "\xBA\xCA\xB7\xFE\xAD\xD7\xC3\xC0\xB3\xF5"}},
    {4, 3, {"\xAA\xAB\xAB~\xAEw\xA6s\xA9\xF1", "\xAA\xAB\xAB~\xAEw\xBB\xE2\xA8\xFA", "\xAA\xAB\xAB~\xAEw\xB8\xEA\xB7\xBD\xB6\xD7\xA5X", "\xAA\xAB\xAB~\xAEw\xB8\xEA\xB7\xBD\xB6\xD7\xA4J"}},
    {4, 4, {"\xADx\xB3\xC6\xAEw\xAC" "d\xB8\xDF", "\xADx\xB3\xC6\xAEw\xA7R\xB0\xA3", "\xADx\xB3\xC6\xAEw\xA6X\xA8\xD6"}},
    {4, 5, {"\xAA\xF7\xAEw\xA6s\xA4J", "\xAA\xF7\xAEw\xBB\xE2\xA5X"}},
    {4, 6, {"\xA9\xE7\xBD\xE6", "\xA6s\xBF\xFA", "\xB4\xA3\xB4\xDA", "\xBF\xFA\xB2\xF8\xA6s\xAA\xAB\xAB~", "\xBF\xFA\xB2\xF8\xBB\xE2\xAA\xAB\xAB~", "\xC5\xE6\xAF\xB8\xB1H\xAA\xAB\xAB~", "\xC5\xE6\xAF\xB8\xA8\xFA\xAA\xAB\xAB~", "\xA6s\xAC\xC3\xC2\xC3\xC2" "d", "\xBB\xE2\xAC\xC3\xC2\xC3\xC2" "d"}},
    {4, 7, {"\xA7\xF7\xAE\xC6\xAEw\xA6s\xA9\xF1", "\xA7\xF7\xAE\xC6\xAEw\xBB\xE2\xA8\xFA", "\xA7\xF7\xAE\xC6\xAEw\xBCp\xA9\xD0", "\xA7\xF7\xAE\xC6\xAEw\xC3\xC4\xA9\xD0", "\xA7\xF7\xAE\xC6\xAEw\xB8\xEA\xB7\xBD\xC2\xE0\xA4J", "\xA7\xF7\xAE\xC6\xAEw\xB8\xEA\xB7\xBD\xC2\xE0\xA5X", "\xA7\xF7\xAE\xC6\xAEw\xC4_\xA5\xDB\xA6X\xA6\xA8", "\xA7\xF7\xAE\xC6\xAEw\xC4_\xAA\xAB\xA6X\xA6\xA8"}},
    {4, 8, {"\xC4_\xAEw\xA6s\xA9\xF1", "\xC4_\xAEw\xBB\xE2\xA8\xFA"}},
    {5, 1, {"\xAE\xBD\xC3\xD8\xADx\xB8\xEA", "\xAE\xBD\xC3\xD8\xC2\xB3\xAF\xB0", "\xAE\xBD\xC3\xD8\xC4q\xA5\xDB", "\xAE\xBD\xC3\xD8\xA4\xEC\xA7\xF7", "\xAE\xBD\xC3\xD8\xC3\xC4\xA7\xF7"}},
    {5, 2, {"\xA9\xDB\xB6\xD2\xA4h\xA7L", "\xC1\xCA\xB6R\xADx\xB0\xA8", "\xA7L\xBE\xB9\xB6}\xB3\xE6", "\xA8\xF8\xA5\xD2\xC2k\xA5\xD0", "\xA6\xAC\xBDs\xB8q\xADx"}},
    {6, 1, {"\xB9" "C\xC0\xB8\xAB\xC7\xBF\xC4\xA6X", "\xB9" "C\xC0\xB8\xAB\xC7\xB6}\xC2\xEA", "\xB9" "C\xC0\xB8\xAB\xC7\xC5\xD1\xC5\xA5", "\xB9" "C\xC0\xB8\xAB\xC7\xBC\xE7\xA6\xE6", "\xB9" "C\xC0\xB8\xAB\xC7\xB6W\xB4\xE7", "\xB9" "C\xC0\xB8\xAB\xC7\xB3z\xB5\xF8", "\xB9" "C\xC0\xB8\xAB\xC7\xB0\xDD\xB5\xAA"}},
    {6, 2, {"\xAD\xB5\xBC\xD6\xAB\xC7\xA5X\xA9\xBA\xA7\xC7", "\xAD\xB5\xBC\xD6\xAB\xC7\xA7\xD6\xB7N\xA6\xE6", "\xAD\xB5\xBC\xD6\xAB\xC7\xBC\xE7\xC0s\xA5\xF1\xC2\xC3", "\xAD\xB5\xBC\xD6\xAB\xC7\xC5\xBA\xB6\xA7\xB3\xCD\xBAq"}},
    {6, 3, {"\xBBs\xA7@\xAD\xB9\xAA\xAB", "\xBBs\xA7@\xA4\xA6\xC3\xC4", "\xB9w\xAC\xF9\xAD\xD7\xB2z", "\xAC" "d\xAC\xDD\xAD\xD7\xB2z", "\xB3\xDC\xAF\xF9", "\xA5\xCE\xBF\xAF", "\xA5\xF0\xAE\xA7", "\xAB\xC8\xA9\xD0", "\xBBs\xA7@\xBD" "b\xA4\xE4"}},
};

// A function that a facility gains on reaching the given level. No pair of facility and level
// occurs twice, so the upgrade text can stop at the first match.
struct TAddedFunction {
  int facility, level;
  const char* text;
};
// Entry n describes row n of FacilityCapacities, so the two tables must be extended and reordered
// together. With the size fixed at 14, an entry left off the end would be a null pointer when the
// text is appended.
constexpr const char* kEffectTexts[14] = {
    "\xBB\xDD\xA7\xB9\xA6\xA8\xAFS\xA9w\xB1\xF8\xA5\xF3\xA4~\xA5i\xB6i\xA6\xE6\xA4\xC9\xAF\xC5\xA1" "A\xA8" "C\xB4\xA3\xAA@\xA4@\xAF\xC5\xC0\xE7\xA6" "a\xB3W\xBC\xD2\xA1" "A\xA6U\xB3]\xACI\xA5i\xA5H\xBCW\xA5[\xA8\xE2\xAF\xC5\xAA\xBA\xB3W\xBC\xD2\xA1" "C",  // 需完成特定條件才可進行升級，每提昇一級營地規模，各設施可以增加兩級的規模。
    "\xA4\xC9\xAF\xC5\xAB\xE1\xBCW\xA5[\xC2\xB3\xAF\xB0\xA6s\xA9\xF1\xA4W\xAD\xAD",  // 升級後增加糧秣存放上限
    "\xBCW\xA5[\xADx\xC2\xB3\xA6s\xA9\xF1\xA4W\xAD\xAD",  // 增加軍糧存放上限
    "\xA4\xC9\xAF\xC5\xAB\xE1\xBCW\xA5[\xA4h\xA7L\xA4H\xBC\xC6\xA4W\xAD\xAD",  // 升級後增加士兵人數上限
    "\xB0\xA8\xA4\xC7\xBC\xC6\xB6q\xA4W\xAD\xAD",  // 馬匹數量上限
    "\xA4\xC9\xAF\xC5\xAB\xE1\xBCW\xA5[\xB8\xEA\xB7\xBD\xA6s\xA9\xF1\xA4W\xAD\xAD",  // 升級後增加資源存放上限
    "\xBCW\xA5[\xC3\xC4\xA7\xF7\xA6s\xA9\xF1\xA4W\xAD\xAD",  // 增加藥材存放上限
    "\xBCW\xA5[\xC3\xC4\xAB~\xA6s\xA9\xF1\xA4W\xAD\xAD",  // 增加藥品存放上限
    "\xA4\xC9\xAF\xC5\xAB\xE1\xBCW\xA5[\xADx\xB8\xEA\xA6s\xA9\xF1\xA4W\xAD\xAD",  // 升級後增加軍資存放上限
    "\xA4\xC9\xAF\xC5\xAB\xE1\xBCW\xA5[\xB3\xA1\xB1N\xA4H\xBC\xC6\xA4W\xAD\xAD",  // 升級後增加部將人數上限
    "\xA4\xC9\xAF\xC5\xAB\xE1\xBCW\xA5[\xAA\xAB\xAB~\xA6s\xA9\xF1\xA4W\xAD\xAD",  // 升級後增加物品存放上限
    "\xA5i\xB0\xEF\xC5|\xAA\xAB\xAB~\xA4W\xAD\xAD",  // 可堆疊物品上限
    "\xA4\xC9\xAF\xC5\xAB\xE1\xBCW\xA5[\xB0\xEA\xBE\xD4\xB8\xCB\xB3\xC6\xA6s\xA9\xF1\xA4W\xAD\xAD",  // 升級後增加國戰裝備存放上限
    "\xA4\xC9\xAF\xC5\xAB\xE1\xBCW\xA5[\xB8\xCB\xB3\xC6\xA6s\xA9\xF1\xA4W\xAD\xAD",  // 升級後增加裝備存放上限
};
constexpr TAddedFunction kAddedFunctions[] = {
    {1, 3, "\xB1`\xC3\xD1\xA4j\xA6\xD2\xC5\xE7"},  // 常識大考驗
    {5, 2, "\xBF\xFA\xB2\xF8\xA6s\xBF\xFA\xBB\xE2\xBF\xFA"},  // 錢莊存錢領錢
    {5, 3, "\xBF\xFA\xB2\xF8\xA6s\xAA\xAB"},  // 錢莊存物
    {5, 4, "\xBF\xFA\xB2\xF8\xBB\xE2\xAA\xAB"},  // 錢莊領物
    {6, 5, "\xB3\xDC\xAF\xF9\xA5\xCE\xBF\xAF"},  // 喝茶用膳
    {6, 6, "\xAB\xC8\xA9\xD0\xA6\xED\xB1J"},  // 客房住宿
    {3, 3, "\xB9" "C\xC0\xB8\xAB\xC7"},  // 遊戲室
    {3, 4, "\xAD\xB5\xBC\xD6\xAB\xC7"},  // 音樂室
    {3, 5, "\xBCp\xA9\xD0<\xBBs\xA7@\xAD\xB9\xAA\xAB>"},  // 廚房<製作食物>
    {3, 6, "\xC3\xC4\xA9\xD0<\xBBs\xA7@\xA4\xA6\xC3\xC4>"},  // 藥房<製作丹藥>
    {7, 2, "\xB6}\xB1\xD2\xA9\xE7\xBD\xE6\xC0W\xB9" "D"},  // 開啟拍賣頻道
    {7, 5, "\xAB\xC8\xA9\xD0\xAB\xC8\xA4H<\xB4\xAB\xA5\xD5\xAA\xF7\xB0\xF2\xA5\xBB\xA4u\xA8\xE3>"},  // 客房客人<換白金基本工具>
    {7, 6, "\xAB\xC8\xA9\xD0\xAB\xC8\xA4H<\xA7I\xB4\xAB\xA5\xD5\xAA\xF7\xB6i\xB6\xA5\xA4u\xA8\xE3>"},  // 客房客人<兌換白金進階工具>
    {4, 5, "\xAB\xC8\xA9\xD0\xAB\xC8\xA4H<\xA7I\xB4\xAB\xC4\xDD\xA9\xCA\xA5\xDB>"},  // 客房客人<兌換屬性石>
    {8, 3, "\xC5\xE6\xAF\xB8\xA8\xFA\xAA\xAB"},  // 驛站取物
    {8, 4, "\xC5\xE6\xAF\xB8\xB1H\xAA\xAB"},  // 驛站寄物
    {8, 5, "\xB9w\xAC\xF9\xAD\xD7\xB2z"},  // 預約修理
    {8, 6, "\xAC" "d\xAC\xDD\xAD\xD7\xB2z"},  // 查看修理
};

constexpr const char* kTenThousands = "\xB8U";                            // 萬
constexpr const char* kMilitiaCommandsPieces = "\xAD\xD3";                               // 個
constexpr const char* kArrow = "\xA1\xF7";                                // →
// The \x5C is the second byte of a two-byte character and equals the ASCII backslash; given as a
// hex escape it stays a plain byte and cannot start an escape sequence of its own.
constexpr const char* kNewFunction = "\xB7s\xBCW\xAA\xFE\xA5[\xA5\x5C\xAF\xE0";  // 新增附加功能
constexpr const char* kUpgradeDone = "\xA4\xC9\xAF\xC5\xA7\xB9\xA6\xA8\xA1" "A";  // 升級完成，

// A button's masks in page order. Pages left off the end of a row keep mask 0, so no rank opens
// them by itself and they need a grant.
struct TMaskRow {
  int kind, button;
  std::initializer_list<std::uint16_t> pages;
};

// Permission bit b is tested at bit 7 - b of a mask: 0x20 lets in bit 2 alone, 0x30 bits 2 and 3,
// 0xDF all of 0..7 but bit 2, and 0xFE all but bit 7. The rows are local, so building the table
// does not depend on the initialization order of other globals.
TPageRankMask BuildRankMasks() {
  const TMaskRow rows[] = {
      {2, 1, {0x30, 0x28, 0xDF}},
      {2, 2, {0x20, 0x20, 0x28, 0x24, 0x28, 0x20}},
      {2, 3, {0x20, 0x20, 0x00, 0x10}},
      {2, 4, {0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}},
      {3, 1, {0x20, 0xFF, 0xFE, 0xFF, 0xFE, 0xFF}},
      {3, 2, {0xFF, 0x00, 0x20, 0x20}},
      {3, 3, {0xFF, 0xFE, 0xFE, 0xFE, 0xFE, 0x00, 0xFF}},
      {3, 4, {0xFF}},
      {3, 5, {0x20, 0x20, 0x20, 0x20}},
      {3, 6, {0x20, 0xFF, 0xFF, 0xFF}},
      {4, 1, {0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x00, 0x30}},
      {4, 2, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {4, 3, {0xFE, 0x22, 0x22, 0x22}},
      {4, 4, {0xFE, 0xFE, 0xFE}},
      {4, 5, {0x20, 0x20}},
      {4, 6, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {4, 7, {0xFE, 0xE2, 0x60, 0xA0, 0xFE, 0xE2, 0x22, 0x22}},
      {4, 8, {0xFE, 0x22}},
      {5, 1, {0xDF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {5, 2, {0xFE, 0xFE, 0xFE, 0x20, 0xFF}},
      {5, 3, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {5, 4, {0xFF, 0xFF, 0xFF}},
      {5, 5, {0xFF, 0xFF, 0xFF, 0xFF}},
      {6, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {6, 2, {0xFF, 0xFF, 0xFF, 0xFF}},
      {6, 3, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {7, 1, {0xFF}},
      {7, 2, {0xFF, 0xFF, 0xFF}},
      {7, 3, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {7, 4, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {7, 5, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  // The empty braces zero all cells, which is what keeps the pages closed that no row names.
  TPageRankMask t{};
  for (const TMaskRow& r : rows) {
    // Counting restarts at 1 for each row because index 0 is unused. A row of more than 12 pages
    // would write past its part of the array.
    int page = 1;
    for (std::uint16_t m : r.pages) t[static_cast<std::size_t>(r.kind)][static_cast<std::size_t>(r.button)][static_cast<std::size_t>(page++)] = m;
  }
  return t;
}

// Costs in page order. A listed 0 and a missing page both read as free, and a value must fit the
// eight bits of the cell.
struct TCostRow {
  int kind, button;
  std::initializer_list<std::uint8_t> pages;
};

// Fills its array as BuildRankMasks does, but this one ends at kind 6, so a row for kind 7 would
// land outside it. Buttons without a row, such as kind 2 button 1, cost 0.
TPageActionCost BuildActionCosts() {
  const TCostRow rows[] = {
      {1, 1, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
      {1, 2, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
      {1, 3, {50, 100}},
      {1, 4, {50, 10}},
      {1, 5, {50}},
      {2, 2, {30, 20, 0, 0, 0, 100, 100, 10}},
      {2, 3, {30, 50, 0, 0, 50, 100, 100, 50, 20}},
      {2, 4, {0, 100, 10, 0, 0, 0, 0, 100}},
      {3, 2, {10}},
      {3, 4, {10}},
      {3, 5, {5, 5, 5}},
      {4, 1, {100, 50, 50, 50, 50, 50, 50, 100, 50, 50}},
      {4, 2, {10, 5, 5, 5, 5, 5, 5, 10, 5, 5}},
      {5, 1, {5, 5, 5, 5, 5}},
      {5, 2, {10, 10, 10, 10, 30}},
  };
  TPageActionCost t{};
  for (const TCostRow& r : rows) {
    int page = 1;
    for (std::uint8_t c : r.pages) t[static_cast<std::size_t>(r.kind)][static_cast<std::size_t>(r.button)][static_cast<std::size_t>(page++)] = c;
  }
  return t;
}

// Guards the array subscripts: lastKind is 7 for the masks and 6 for the costs, matching first
// dimensions of 8 and 7. Index 0 is refused although the cell exists.
bool InTable(int kind, int button, int page, int lastKind) {
  return kind >= 1 && kind <= lastKind && button >= 1 && button <= 15 && page >= 1 && page <= 12;
}

int Level(int facility) { return FacilityTable_Level(facility); }
// Numbers outside 1..kFacilityCount count as not upgrading and never reach the table.
bool Upgrading(int facility) {
  return facility >= 1 && facility <= kFacilityCount && FacilityTable[static_cast<std::size_t>(facility)].Upgrading != 0;
}

// The command rules count the rights from 1 (entry 1 is row 0, item storage; entry 18 is row 17,
// treasure storage), as the rights window lists them; MilitiaRights is held by row.
int RightRow(int entry) { return MilitiaRights[static_cast<std::size_t>(entry - 1)]; }

// A right passes for the own grade g: everyone at 10, the grades 1..n at n, nobody at 0.
bool MilitiaCommandsRightPasses(int entry, int grade) {
  // With the right at 4, grade 3 passes and grade 5 does not: the smaller grade number reaches
  // further. Values outside 1..10 let nobody through.
  const int v = RightRow(entry);
  return v == 10 || (v >= 1 && v <= 9 && grade <= v);
}
// The same, but only in the own camp or barracks below 10.
bool RightPassesAtHome(int entry, int grade) {
  const int v = RightRow(entry);
  const int place = Nation_OwnPlaceKind();
  return v == 10 || (v >= 1 && v <= 9 && v >= grade && (place == 2 || place == 3));
}

}  // namespace
}  // namespace militia_commands

// Filled when this unit's globals are initialized; an initializer in another unit that read it
// earlier could find only zeros, which permit no rank.
const TPageRankMask PageRankMask = militia_commands::BuildRankMasks();
const TPageActionCost PageActionCost = militia_commands::BuildActionCosts();

// Level n sits in column n + 1, behind the facility number and the unit flag: facility 2 at level
// 3 reads column 4 of its first row, 1400, and flag 1 makes that 1400 ten-thousands. A facility
// can have several rows, as facility 4 has three, and their order is the order of the lines in the
// upgrade text. Facility 10 has no row.
const std::array<std::array<std::int32_t, 22>, 14> FacilityCapacities = {{
    {1, 0, 50, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60},
    {2, 1, 1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400, 2700, 3000, 3200, 3400, 3600, 3800, 4000, 4200, 4400, 4600, 4800, 5000},
    {2, 1, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800, 850, 900, 950, 1000, 1100},
    {3, 1, 60, 80, 100, 120, 140, 160, 180, 200, 220, 250, 280, 310, 340, 370, 400, 430, 460, 490, 520, 550},
    {3, 1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300},
    {4, 0, 10000, 15000, 20000, 25000, 30000, 35000, 40000, 45000, 50000, 55000, 60000, 65000, 70000, 75000, 80000, 85000, 90000, 95000, 100000, 105000},
    {4, 0, 300000, 320000, 340000, 360000, 380000, 400000, 420000, 440000, 470000, 500000, 550000, 600000, 650000, 700000, 750000, 800000, 850000, 900000, 950000, 1000000},
    {4, 0, 3600, 4200, 4800, 5400, 6000, 6600, 7200, 7800, 8400, 9000, 10000, 11000, 12000, 13000, 14000, 15000, 16000, 17000, 18000, 19000},
    {5, 1, 5000, 6000, 7000, 8000, 9000, 10000, 12000, 14000, 17000, 20000, 25000, 30000, 35000, 40000, 45000, 50000, 55000, 60000, 65000, 70000},
    {6, 0, 200, 210, 220, 230, 240, 250, 260, 270, 285, 300, 310, 320, 330, 340, 350, 360, 370, 380, 390, 400},
    {7, 0, 115, 130, 145, 160, 175, 190, 205, 220, 235, 250, 255, 260, 265, 270, 275, 280, 285, 290, 295, 300},
    {7, 0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 11000, 12000, 13000, 14000, 15000, 16000, 17000, 18000, 19000, 20000},
    {8, 0, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 220, 240, 260, 280, 300, 320, 340, 360, 380, 400},
    {9, 0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320, 340, 360, 380, 400},
}};

// Four results are gathered and joined at the end: permit from the rank mask or assigned work,
// grant mostly from a militia right or headship, ready for faction, city and camp conditions,
// built for facility states. Permit and grant are alternatives, while ready and built can each
// refuse the page alone. Though it reads like a query, the call can change the role's post. Kind 1
// passes the range check but has neither mask nor rule, so it is refused.
bool Militia_CommandAllowed(int kind, int button, int page) {
  using namespace militia_commands;
  if (!g_Role || !InTable(kind, button, page, 7)) return false;
  Tcs_Role& role = *g_Role;
  // Has to come before rank is read, so that the mask and the headship test below both see the
  // changed post.
  if (role.MilitiaPost == 1 && role.OfficeRank != 0) role.MilitiaPost = 0;
  const int rank = role.MilitiaPost, grade = role.OfficeRank;
  const std::uint16_t mask =
      PageRankMask[static_cast<std::size_t>(kind)][static_cast<std::size_t>(button)][static_cast<std::size_t>(page)];
  // If the rank's permission bit is 2, the mask is shifted by 5, so 0x20 yields 1 and 0x10 yields
  // 0. The bit may not exceed 7, or the shift count would be negative.
  bool permit = (mask >> (7 - Militia_RankPermissionBit(rank))) & 1;
  // These defaults stand for a page without a rule of its own, where the mask alone decides.
  bool grant = false, ready = true, built = true;
  // Kind 4, button 3, page 1 becomes 40301. After the range check buttons and pages are below 100,
  // so no two addresses share a code.
  const int code = kind * 10000 + button * 100 + page;
  switch (code) {
    case 40301: grant = MilitiaCommandsRightPasses(1, grade); break;
    case 30303: grant = MilitiaCommandsRightPasses(6, grade); break;
    case 30305: grant = MilitiaCommandsRightPasses(7, grade); break;
    case 40401: grant = MilitiaCommandsRightPasses(8, grade); break;
    case 50201:
    case 50202:
      grant = MilitiaCommandsRightPasses(page == 1 ? 9 : 10, grade);
      // Assigned work 18 opens page 1 and 19 opens page 2, whatever the rank mask and the right
      // say.
      if (role.AssignedWork == 17 + page) permit = true;
      break;
    // The war pages 4 and 5 by rights 14 and 15 here; the function menu's page enabling opens page
    // 5 by right 14 and page 3 by right 13. Each rule stays as its table gives it: a page runs only
    // where the menu shows it enabled and this check grants it.
    case 30104: grant = MilitiaCommandsRightPasses(14, grade); break;
    case 30105: grant = MilitiaCommandsRightPasses(15, grade); break;
    case 40701:
    case 40705: grant = RightPassesAtHome(17, grade); break;
    case 40801: grant = RightPassesAtHome(18, grade); break;
    default: break;
  }
  const bool head = rank == 1;
  // Position 1 without a faction does not count as heading one.
  const bool factionHead = OwnFactionPosition == 1 && OwnFaction != 0;
  const int place = Nation_OwnPlaceKind();
  // Grant is assigned outright here, so a code present in both switches would lose its right-based
  // grant; the war pages avoid this by setting only built. The head-only pages of this switch have
  // mask 0, which makes headship the sole way in, except 20206, whose mask 0x20 also lets a rank
  // through.
  switch (code) {
    case 20206: case 20207: case 20208: case 20305: case 20307:
      grant = head, ready = factionHead;
      break;
    // The opposite of the faction head's pages: the militia must belong to a faction without
    // leading it.
    case 20306: grant = head, ready = OwnFaction != 0 && OwnFactionPosition != 1; break;
    case 20308: grant = head, ready = Nation_IsFactionHeadOrFree(role.MilitiaNo); break;
    case 20309: grant = head; break;
    case 20310: grant = head, ready = Level(kFacilityCamp) > 0; break;
    case 20409: case 20410: grant = head, ready = Nation_CityOfMilitia(role.MilitiaNo) != 0; break;
    case 30101: case 30102: case 30104: case 30105:
      // All three facilities must stand at level 1 or more. Pages 3 and 6 of the same button carry
      // no such condition.
      built = Level(kFacilityArmoury) >= 1 && Level(kFacilityGranary) >= 1 && Level(kFacilityBarracks) >= 1;
      break;
    case 30306: grant = head, ready = factionHead; break;
    // Place and camp level are folded into grant instead of ready. The result is the same, because
    // this page's mask is 0 and grant is the only way in.
    case 30308: grant = head && (place == 2 || place == 3) && Level(kFacilityCamp) > 0; break;
    default: break;
  }
  // Buttons 1 and 2 exclude each other: for one facility the first is open while no upgrade runs,
  // the second only while one does. A facility number outside the table counts as not upgrading,
  // so it passes the first test and fails the second.
  if (kind == 4 && button == 1) built = !Upgrading(Facility_FromMenuCode(page));
  if (kind == 4 && button == 2) built = Upgrading(Facility_FromMenuCode(page));
  // Pages 1 and 2 depend on the item store, pages 3 and 4 on levels 11 and 12 of the material
  // store. Later pages keep built as it was, true.
  if (kind == 4 && button == 3) built = page <= 2 ? Level(kFacilityItemStore) >= 1 : page == 3 ? Level(kFacilityMaterialStore) >= 11 : page == 4 ? Level(kFacilityMaterialStore) >= 12 : built;
  if (kind == 4 && button == 4) built = Level(kFacilityArmoury) >= 1;
  if (kind == 4 && button == 6) {
    // Indexed by page, so row 0 only fills the gap. Each pair is a facility and its least level:
    // page 4 needs the treasury at 3, page 5 needs it at 4.
    static constexpr int kNeed[10][2] = {{0, 0}, {kFacilityItemStore, 2}, {kFacilityTreasury, 2}, {kFacilityTreasury, 2},
                                         {kFacilityTreasury, 3}, {kFacilityTreasury, 4}, {kFacilityArmoury, 4},
                                         {kFacilityArmoury, 3}, {kFacilityTreasury, 11}, {kFacilityTreasury, 12}};
    // The bound keeps the subscript inside the ten rows; pages 10 to 12 carry no facility
    // condition.
    if (page <= 9) built = Level(kNeed[page][0]) >= kNeed[page][1];
  }
  // Separate tests and not a chain: page 3 is touched by the first two, while pages 7 and 8 are
  // touched by none and keep built true.
  if (kind == 4 && button == 7) {
    if (page <= 4) built = Level(kFacilityMaterialStore) > 0;
    // Gives ranks 6 and 7 a way in beside the mask. It does not lift the condition above, so the
    // material store must still have a level.
    if ((page == 3 || page == 4) && Level(kFacilityCamp) >= 5 && (rank == 6 || rank == 7) && (place == 2 || place == 3))
      grant = true;
    if (page == 5) built = Level(kFacilityMaterialStore) >= 9;
    if (page == 6) built = Level(kFacilityMaterialStore) >= 10;
  }
  if (kind == 4 && button == 8) built = Level(kFacilityVault) > 0;
  if (kind == 6 && button == 1) built = Level(kFacilityBarracks) >= 3;
  if (kind == 6 && button == 2) built = Level(kFacilityBarracks) >= 4;
  // The levels are minimums and each page names its own facility, so a high barracks level opens
  // nothing that hangs on the armoury or the dormitory.
  if (kind == 6 && button == 3) {
    switch (page) {
      case 1: built = Level(kFacilityBarracks) >= 5; break;
      case 2: built = Level(kFacilityBarracks) >= 6; break;
      case 3: built = Level(kFacilityArmoury) >= 5; break;
      case 4: built = Level(kFacilityArmoury) >= 6; break;
      case 5: case 6: built = Level(kFacilityDormitory) >= 5; break;
      case 7: built = Level(kFacilityDormitory) >= 6; break;
      case 8: built = Level(kFacilityCamp) >= 3; break;
      case 9:
        // The mask row for this button stops at page 8, so page 9 has mask 0 and the barracks
        // level must supply the grant too. Setting built alone would keep the page shut for
        // everyone.
        built = Level(kFacilityBarracks) >= 8;
        if (built) grant = true;
        break;
      default: break;
    }
  }
  return (permit || grant) && ready && built;
}

// Finds the row of this kind and button and counts into it from page 1: kind 4, button 5, page 2
// returns the second string of that row. The bytes come back in the table's own double-byte
// encoding, unconverted.
std::string Militia_CommandName(int kind, int button, int page) {
  using namespace militia_commands;
  for (const TCommandNames& row : kCommandNames) {
    if (row.kind != kind || row.button != button) continue;
    // Rows differ in length, so the page is checked against this row and not against 12; otherwise
    // the pointer below could leave the list.
    if (page < 1 || page > static_cast<int>(row.pages.size())) return {};
    return *(row.pages.begin() + (page - 1));
  }
  return {};
}

// The cost table is held by kind, then button, as its rows name them and as the function menu
// reads its cost digits; a shortcut's cost reads the same cell, so a page costs one amount
// wherever it is used (read by button first, the camp's upgrade, kind 4 button 1, would take the
// 50 of kind 1 button 4 in place of its 100). Addresses outside kinds 1..6, buttons 1..15 or
// pages 1..12 cost nothing.
int Militia_CommandCost(int kind, int button, int page) {
  // The limit is 6 because the cost array has no kind 7, although the masks do; those pages return
  // 0 before a subscript is used.
  if (!militia_commands::InTable(kind, button, page, 6)) return 0;
  return PageActionCost[static_cast<std::size_t>(kind)][static_cast<std::size_t>(button)][static_cast<std::size_t>(page)];
}

// Both forms draw on the capacity rows. The completion notice takes the effect of the first
// matching row, while the detailed text writes a line for each row and then the function the next
// level adds. A carriage return separates lines, and a number outside 1..kMilitiaFacilities gives
// an empty text.
std::string Facility_UpgradeText(int facility, bool detailed) {
  using namespace militia_commands;
  if (facility < 1 || facility > kMilitiaFacilities) return {};
  if (!detailed) {
    std::string text = Facility_Name(facility) + kUpgradeDone + "\r";
    // Returns at the first match, so facility 4 shows one effect out of its three rows. Facility
    // 10 matches nothing and gets the notice alone.
    for (std::size_t row = 0; row < FacilityCapacities.size(); ++row)
      if (FacilityCapacities[row][0] == facility) return text + kEffectTexts[row];
    return text;
  }
  // The detailed text looks forward from the level held now. Built after the table has taken the
  // new level, it would describe the step after that one.
  const int level = Level(facility);
  std::string text;
  for (std::size_t row = 0; row < FacilityCapacities.size(); ++row) {
    const auto& r = FacilityCapacities[row];
    if (r[0] != facility) continue;
    const std::string unit = r[1] == 1 ? kTenThousands : kMilitiaCommandsPieces;
    // Turns a level into its column, l + 1. The clamp to 1..20 keeps the two leading columns from
    // being read as amounts and the subscript inside the row.
    const auto value = [&r](int l) { return std::to_string(r[static_cast<std::size_t>(std::clamp(l, 1, 20) + 1)]); };
    text += kEffectTexts[row];
    // Applies only once the camp has a level. At level 0 the next branch is taken and shows 0
    // going to 50.
    if (facility == 1 && level >= 1) {
      // The camp's own effect is said in words.
    } else if (level == 0) {
      // Level 0 has no column, so its 0 is written out; value(0) would be clamped and show the
      // level 1 figure.
      text += "0" + unit + kArrow + value(1) + unit;
    } else if (level >= 20) {
      text += value(20) + unit;  // the highest level: nothing further
    } else {
      // For facility 2 at level 3 the first row gives 1400 and 1600, each followed by the unit.
      text += value(level) + unit + kArrow + value(level + 1) + unit;
    }
    text += "\r";
  }
  // Looks one level ahead: facility 3 at level 4 picks the {3, 5} row. When no function belongs to
  // the next level, nothing is added.
  for (const TAddedFunction& f : kAddedFunctions) {
    if (f.facility != facility || f.level != level + 1) continue;
    text += std::string(kNewFunction) + ":\r" + f.text;
    break;
  }
  return text;
}

// Derives the mode from the kind and the parity of the place. Even places turn kind 1 into mode 1
// and kind 2 into mode 3; odd places turn them into 2 and 0. Another kind leaves the mode as it
// was.
void Bulletin_SetNpcState(int place, int kind) {
  // Stored ahead of the range check, so an index outside 0..29 is kept while the mode stays
  // untouched.
  BoardNpcIndex = place;
  if (place < 0 || place > 29) return;
  if (place % 2 == 0)
    BoardNpcMode = kind == 1 ? 1 : kind == 2 ? 3 : BoardNpcMode;
  else
    BoardNpcMode = kind == 1 ? 2 : kind == 2 ? 0 : BoardNpcMode;
}

// Walks the bag in slot order, acts on the first fit and stops; without a role or a match nothing
// happens. The role is handed the slot counted from 1, and the slot's own flags in place of kind,
// which for a stack may differ.
void Inv_TakeMatchingItem(std::uint16_t id, std::uint8_t byte1, std::uint8_t byte2, std::uint8_t kind) {
  if (!g_Role) return;
  Tcs_Role& role = *g_Role;
  const bool stacks = ObjData_GetStackMode(id) == 2;
  for (std::size_t i = 0; i < role.Bag.size(); ++i) {
    const TBagSlotRec& s = role.Bag[i];
    if (s.ItemId != id || s.Count <= 0) continue;
    // Only pieces are compared byte by byte. For a stack, byte1 and byte2 carry the quantity to
    // take, so comparing them with the slot's fields would reject slots that do hold the item.
    if (!stacks && (s.Hi != byte1 || s.Lo != byte2 || s.Flags != kind)) continue;
    // A stack gives up the quantity (the role clamps it to what the slot holds), a piece itself.
    role.TakeItem(id, byte1, byte2, s.Flags, static_cast<int>(i) + 1);
    return;
  }
}

}  // namespace qel
