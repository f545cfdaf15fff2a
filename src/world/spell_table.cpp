/*
 * Holds the fixed data of the spells, moves and stratagems and turns it into the record tables a
 * role works from. The compact rows are expanded once into a shared constant set, on the first
 * call that asks for it, and the role's Init methods copy that set into its own tables. Lookups
 * then read the role's copy, so they need the matching Init method to have run. Spell numbers,
 * move numbers and stratagem numbers are used directly as table slots, with slot 0 left unfilled.
 * A spell is also tied to an item id, and a worn charm item can change its reach and targets.
 */
#include <cstddef>

#include "world/role.h"

namespace qel {

namespace {

// The rows as written; the fields every row shares follow from the rules in InitSpellTable.
struct SpellRow {
  // Big5 bytes written as hex escapes. A literal is split where the next character would read as a
  // hex digit, as in spell 1, because the escape would otherwise swallow it. A second byte that
  // equals the backslash is written as an escaped backslash, as in spell 104. Keep both habits
  // when adding a name.
  const char* name;
  // The lowest level that may cast: CheckSpellLevelAndClass refuses only a level below it, so
  // level 10 can cast a level 10 spell.
  std::uint8_t level;
  // StartSpell refuses the cast when either value of the caster is below the cost. SP is 0 except
  // for the spells 56, 61, 64 and 97 to 100; spell 56, for example, costs 1 MP and 10 SP.
  std::uint16_t mp, sp;
  std::uint8_t classes;  // bits for the classes 3, 4, 5, 6, written left to right
  // Element runs from 0 to 4. In the rows with a charm it goes together with the charm item: 1
  // with 32302, 2 with 32303, 3 with 32304 and 4 with 32301, while element 0 has 32305 for target
  // kind 1 and 32306 for kind 2. Change the two together to keep this pairing.
  std::uint32_t strength, element;
  // Kind 1 may be cast on NPCs and is the only one whose area search collects them. Kinds 2, 3 and
  // 4 are refused on an NPC by CanSpellTarget. Kind 2 counts the caster among the men of an area,
  // and so does kind 4 without a charm. Kind 4 belongs to spell 43 alone.
  std::uint8_t kind;
  // Item id of the charm that strengthens the spell, or 0 for a spell without one; BuildSpellTable
  // then leaves the charm fields of the record untouched.
  std::uint16_t charm;
  // Target limit while the charm is worn, in place of the usual limit. It runs from 3 to 14 in the
  // rows with a charm and means nothing in the others.
  std::uint8_t charmTargets;
  // Copied into both delay fields of the record, and for a spell with a charm into the two charm
  // delays as well, so wearing the charm does not change the delay.
  std::uint16_t delay;
  std::uint32_t hit;
  // Goes with the target kind: 41017 for kind 1, 41018 for kind 3, 41021 for kind 4, and 41021 or
  // 41022 for kind 2.
  std::uint16_t cast;
  std::uint8_t variant;
};

// Spells 1..196 in order.
// name, level, MP, SP, classes 3456, strength, element, target kind, charm, charm targets, delay, hit
// effect, cast effect, hit variant
constexpr SpellRow kSpellRows[kSpellTableSize] = {
    {"\xA6" "a\xA4\xA7\xB3N(\xA4p)(\xA4p)",  10,   5,  0, 0b1110,  12, 1, 1, 32302,  3,  500, 70101, 41017, 2},  // 1 地之術(小)(小)
    {"\xA6" "a\xA4\xA7\xB3N(\xA4p)(\xA4\xA4)",  25,  15,  0, 0b1110,  30, 1, 1, 32302,  4,  750, 70102, 41017, 2},  // 2 地之術(小)(中)
    {"\xA6" "a\xA4\xA7\xB3N(\xA4p)(\xA4j)",  40,  30,  0, 0b0110,  50, 1, 1, 32302,  5, 1000, 70148, 41017, 2},  // 3 地之術(小)(大)
    {"\xA4\xF4\xA4\xA7\xB3N(\xA4p)(\xA4p)",  10,   5,  0, 0b1110,  12, 2, 1, 32303,  3,  500, 70104, 41017, 2},  // 4 水之術(小)(小)
    {"\xA4\xF4\xA4\xA7\xB3N(\xA4p)(\xA4\xA4)",  25,  15,  0, 0b1110,  30, 2, 1, 32303,  4,  750, 70105, 41017, 2},  // 5 水之術(小)(中)
    {"\xA4\xF4\xA4\xA7\xB3N(\xA4p)(\xA4j)",  40,  30,  0, 0b0110,  50, 2, 1, 32303,  5, 1000, 70106, 41017, 2},  // 6 水之術(小)(大)
    {"\xA4\xF5\xA4\xA7\xB3N(\xA4p)(\xA4p)",  10,   5,  0, 0b1110,  12, 3, 1, 32304,  3,  500, 70107, 41017, 2},  // 7 火之術(小)(小)
    {"\xA4\xF5\xA4\xA7\xB3N(\xA4p)(\xA4\xA4)",  25,  15,  0, 0b1110,  30, 3, 1, 32304,  4,  750, 70108, 41017, 2},  // 8 火之術(小)(中)
    {"\xA4\xF5\xA4\xA7\xB3N(\xA4p)(\xA4j)",  40,  30,  0, 0b0110,  50, 3, 1, 32304,  5, 1000, 70109, 41017, 2},  // 9 火之術(小)(大)
    {"\xAD\xB7\xA4\xA7\xB3N(\xA4p)(\xA4p)",  10,   5,  0, 0b1110,  12, 4, 1, 32301,  3,  500, 70110, 41017, 2},  // 10 風之術(小)(小)
    {"\xAD\xB7\xA4\xA7\xB3N(\xA4p)(\xA4\xA4)",  25,  15,  0, 0b1110,  30, 4, 1, 32301,  4,  750, 70111, 41017, 2},  // 11 風之術(小)(中)
    {"\xAD\xB7\xA4\xA7\xB3N(\xA4p)(\xA4j)",  40,  30,  0, 0b0110,  50, 4, 1, 32301,  5, 1000, 70112, 41017, 2},  // 12 風之術(小)(大)
    {"\xB8\xAD\xA4\xA7\xB3N(\xA4p)(\xA4p)",   5,   3,  0, 0b1111,   6, 0, 1, 32305,  3,  500, 60508, 41017, 2},  // 13 葉之術(小)(小)
    {"\xB8\xAD\xA4\xA7\xB3N(\xA4p)(\xA4\xA4)",  20,  12,  0, 0b1111,  22, 0, 1, 32305,  4,  750, 70114, 41017, 2},  // 14 葉之術(小)(中)
    {"\xB8\xAD\xA4\xA7\xB3N(\xA4p)(\xA4j)",  35,  25,  0, 0b0111,  40, 0, 1, 32305,  5, 1000, 70115, 41017, 2},  // 15 葉之術(小)(大)
    {"\xB0w\xA4\xA7\xB3N(\xA4p)",  10,   5,  0, 0b1111,   9, 0, 1, 32305,  3,  500, 70116, 41017, 2},  // 16 針之術(小)
    {"\xB0w\xA4\xA7\xB3N(\xA4\xA4)",  25,  14,  0, 0b1111,  25, 0, 1, 32305,  4,  750, 70117, 41017, 2},  // 17 針之術(中)
    {"\xB0w\xA4\xA7\xB3N(\xA4j)",  40,  27,  0, 0b0111,  43, 0, 1, 32305,  5, 1000, 70118, 41017, 2},  // 18 針之術(大)
    {"\xB6\xB3\xA4\xA7\xB3N(\xA4p)",  15,   7,  0, 0b0111,  12, 0, 1, 32305,  3,  500, 70119, 41017, 2},  // 19 雲之術(小)
    {"\xB6\xB3\xA4\xA7\xB3N(\xA4\xA4)",  30,  16,  0, 0b0111,  28, 0, 1, 32305,  4,  750, 70120, 41017, 2},  // 20 雲之術(中)
    {"\xB6\xB3\xA4\xA7\xB3N(\xA4j)",  45,  29,  0, 0b0110,  46, 0, 1, 32305,  5, 1000, 70121, 41017, 2},  // 21 雲之術(大)
    {"\xA5\xCD\xA4\xA7\xB3N(\xA4p)",   5,   4,  0, 0b0001,  10, 0, 2, 32306,  3,  150, 70122, 41022, 1},  // 22 生之術(小)
    {"\xA5\xCD\xA4\xA7\xB3N(\xA4\xA4)",  20,  12,  0, 0b0001,  25, 0, 2, 32306,  4,  200, 70123, 41022, 1},  // 23 生之術(中)
    {"\xA5\xCD\xA4\xA7\xB3N(\xA4j)",  35,  25,  0, 0b0001,  40, 0, 2, 32306,  5,  250, 70124, 41022, 1},  // 24 生之術(大)
    {"\xA4\xA4\xA8\xB8\xB3N",  35,  30,  0, 0b0100,   0, 0, 3,     0,  0, 1000, 70125, 41018, 1},  // 25 中邪術
    {"\xAB\xCA\xA9G\xB3N",  40,  30,  0, 0b0100,   0, 0, 3,     0,  0, 1000, 70126, 41018, 1},  // 26 封咒術
    {"\xB9@\xA8\xB8\xB3N",  30,  20,  0, 0b1001,   0, 0, 2,     0,  0,  200, 70127, 41021, 1},  // 27 辟邪術
    {"\xB8\xD1\xA9G\xB3N",  40,  25,  0, 0b1001,   0, 0, 2,     0,  0,  200, 70128, 41021, 1},  // 28 解咒術
    {"\xC5@\xA5\xD2\xB3N",  15,  10,  0, 0b1001,   0, 0, 2,     0,  0,  200, 70129, 41021, 1},  // 29 護甲術
    {"\xAA\xF7\xA5\xD2\xB3N",  35,  25,  0, 0b1001,   0, 0, 2,     0,  0,  200, 70130, 41021, 1},  // 30 金甲術
    {"\xC5@\xC3\xE8\xB3N",  20,  12,  0, 0b1001,   0, 0, 2,     0,  0,  200, 70131, 41021, 1},  // 31 護鏡術
    {"\xA5\xFA\xC3\xE8\xB3N",  40,  28,  0, 0b1001,   0, 0, 2,     0,  0,  200, 70132, 41021, 1},  // 32 光鏡術
    {"\xBB" "E\xA4O\xB3N",  25,  15,  0, 0b1001,   0, 0, 2,     0,  0,  200, 70133, 41021, 1},  // 33 聚力術
    {"\xB1j\xA4O\xB3N",  45,  30,  0, 0b1001,   0, 0, 2,     0,  0,  200, 70134, 41021, 1},  // 34 強力術
    {"\xA7\xD6\xB3t\xB3N",  30,  20,  0, 0b1111,   0, 0, 2,     0,  0,  200, 70135, 41021, 1},  // 35 快速術
    {"\xC1\xD9\xAD\xEC\xB3N",  50,  35,  0, 0b0100,   0, 0, 3,     0,  0, 1000, 70136, 41018, 1},  // 36 還原術
    {"\xA5\xFA\xBD\xF7\xB3N",  10,   1,  0, 0b1111,   0, 0, 2,     0,  0,  150, 43013, 41021, 1},  // 37 光輝術
    {"\xA5\xFA\xA9\xFA\xB3N",  30,  10,  0, 0b1111,   0, 0, 2,     0,  0,  150, 70138, 41021, 1},  // 38 光明術
    {"\xB8\xAD\xA4\xA7\xB3N(\xAFS)",  50,  40,  0, 0b1111,  60, 0, 1, 32305,  6, 1200, 70139, 41017, 2},  // 39 葉之術(特)
    {"\xB0w\xA4\xA7\xB3N(\xAFS)",  50,  40,  0, 0b0111,  64, 0, 1, 32305,  6, 1200, 70140, 41017, 2},  // 40 針之術(特)
    {"\xB8t\xF1Z\xB3N",  60,  45,  0, 0b1001,   0, 0, 2,     0,  0,  200, 70141, 41021, 1},  // 41 聖鎧術
    {"\xA5P\xC3\xE8\xB3N",  60,  45,  0, 0b1001,   0, 0, 2,     0,  0,  200, 70142, 41021, 1},  // 42 仙鏡術
    {"\xAF\xAB\xA4O\xB3N",  45,  30,  0, 0b0110,   0, 0, 4,     0,  0,  200, 41007, 41021, 1},  // 43 神力術
    {"\xC0\xE9\xC4\xEA\xB3N",  55,  30,  0, 0b1111,   0, 0, 2,     0,  0,  150, 70144, 41021, 1},  // 44 燦爛術
    {"\xB4" "A\xB4" "b\xB3N",  50,  30,  0, 0b0100,   0, 0, 3,     0,  0, 1000, 70145, 41018, 1},  // 45 媚惑術
    {"\xB8\xD1\xB4" "b\xB3N",  50,  25,  0, 0b1001,   0, 0, 2,     0,  0,  200, 70146, 41021, 1},  // 46 解惑術
    {"\xA5\xCD\xA4\xA7\xB3N(\xAFS)",  50,  40,  0, 0b0001,  60, 0, 2, 32306,  6,  300, 70147, 41022, 1},  // 47 生之術(特)
    {"\xA6" "a\xA4\xA7\xB3N(\xAFS)",  55,  45,  0, 0b0110,  70, 1, 1, 32302,  6, 1200, 70148, 41017, 2},  // 48 地之術(特)
    {"\xA4\xF4\xA4\xA7\xB3N(\xAFS)",  55,  45,  0, 0b0110,  70, 2, 1, 32303,  6, 1200, 70149, 41017, 2},  // 49 水之術(特)
    {"\xA4\xF5\xA4\xA7\xB3N(\xAFS)",  55,  45,  0, 0b0110,  70, 3, 1, 32304,  6, 1200, 70150, 41017, 2},  // 50 火之術(特)
    {"\xAD\xB7\xA4\xA7\xB3N(\xAFS)",  55,  45,  0, 0b0110,  70, 4, 1, 32301,  6, 1200, 70151, 41017, 2},  // 51 風之術(特)
    {"\xB6\xB3\xA4\xA7\xB3N(\xAFS)",  55,  45,  0, 0b0110,  72, 0, 1, 32305,  6, 1200, 70152, 41017, 2},  // 52 雲之術(特)
    {"\xAF\xAC\xBA\xD6\xB3N",  55,  40,  0, 0b1001,   0, 0, 2,     0,  0,  200, 70153, 41021, 1},  // 53 祝福術
    {"\xAE\xF0\xBE_\xB3N",  45,  35,  0, 0b1110,  55, 0, 1,     0,  0, 1000, 70154, 41017, 1},  // 54 氣震術
    {"\xB4\xFD\xA8P\xB3N",  55,  40,  0, 0b0100,   0, 0, 3,     0,  0, 1000, 70155, 41018, 1},  // 55 渾沌術
    {"\xB9\xDC\xAF\xE0\xB3N",  60,   1, 10, 0b1111,   0, 0, 3,     0,  0, 1000, 70156, 41018, 1},  // 56 奪能術
    {"\xB0{\xB9q\xB3N",  60,  50,  0, 0b0110,  75, 0, 1,     0,  0, 1000, 70157, 41017, 1},  // 57 閃電術
    {"\xA7l\xBB\xEE\xB3N",  65,  55,  0, 0b0100,  70, 0, 1,     0,  0, 1000, 70158, 41017, 1},  // 58 吸魂術
    {"\xC5\xDB\xACr\xB3N",  55,  40,  0, 0b0100,   0, 0, 3,     0,  0, 1000, 70159, 41018, 1},  // 59 蠱毒術
    {"\xB8\xD1\xACr\xB3N",  30,  15,  0, 0b1001,   0, 0, 2,     0,  0,  200, 70160, 41021, 1},  // 60 解毒術
    {"\xAD\xB8\xAA@\xB3N",  65,  40, 50, 0b1111,   0, 0, 2,     0,  0,  200, 70161, 41021, 1},  // 61 飛昇術
    {"\xA7\xAF\xAA\xB0\xB3N",  70,  60,  0, 0b0100,  85, 0, 1,     0,  0, 1000, 70162, 41017, 1},  // 62 妖狐術
    {"\xC5" "F\xB9p\xB3N",  75,  65,  0, 0b0010,  95, 0, 1,     0,  0, 1000, 70163, 41017, 1},  // 63 轟雷術
    {"\xAD\xB8\xC5" "D\xB3N",  50,  30, 30, 0b1111,   0, 0, 2,     0,  0,  200, 70164, 41021, 1},  // 64 飛躍術
    {"\xA4\xC0\xC2\xF7\xB3N",  10,  12,  0, 0b1110,  21, 0, 1,     0,  0,  600, 40002, 41017, 1},  // 65 分離術
    {"\xA5\xDB\xC0@\xB3N",  20,  20,  0, 0b1110,  35, 0, 1,     0,  0,  700, 70166, 41017, 1},  // 66 石錐術
    {"\xA7Q\xC0@\xB3N",  30,  30,  0, 0b0110,  50, 0, 1,     0,  0,  800, 70167, 41017, 1},  // 67 利錐術
    {"\xB8\xA8\xA5\xDB\xB3N",  40,  40,  0, 0b0110,  66, 0, 1,     0,  0,  900, 70168, 41017, 1},  // 68 落石術
    {"\xA6" "B\xC0@\xB3N",  50,  50,  0, 0b0110,  82, 0, 1,     0,  0, 1000, 70169, 41017, 1},  // 69 冰錐術
    {"\xAF\xF0\xB4\xC6\xB3N",  60,  60,  0, 0b0110, 100, 0, 1,     0,  0, 1100, 70170, 41017, 1},  // 70 荊棘術
    {"\xA6" "B\xB4P\xB3N",  70,  75,  0, 0b0110, 120, 0, 1,     0,  0, 1200, 70171, 41017, 1},  // 71 冰嵐術
    {"\xB5\xF5\xA6" "a\xB3N",  80,  90,  0, 0b0110, 145, 0, 1,     0,  0, 1300, 70172, 41017, 1},  // 72 裂地術
    {"\xB4H\xA6" "B\xB3N",  90, 105,  0, 0b0110, 170, 0, 1,     0,  0, 1400, 70173, 41017, 1},  // 73 寒冰術
    {"\xACy\xACP\xB3N",  99, 120,  0, 0b0110, 200, 0, 1,     0,  0, 1500, 70174, 41017, 1},  // 74 流星術
    {"\xA4@\xAF\xC5\xAB\xEC\xB4_\xB3N",  10,  12,  0, 0b0001,  25, 0, 2,     0,  0,  200, 70175, 41022, 1},  // 75 一級恢復術
    {"\xA4G\xAF\xC5\xAB\xEC\xB4_\xB3N",  19,  20,  0, 0b0001,  50, 0, 2,     0,  0,  200, 70176, 41022, 1},  // 76 二級恢復術
    {"\xA4T\xAF\xC5\xAB\xEC\xB4_\xB3N",  28,  28,  0, 0b0001,  75, 0, 2,     0,  0,  200, 70177, 41022, 1},  // 77 三級恢復術
    {"\xA5|\xAF\xC5\xAB\xEC\xB4_\xB3N",  37,  36,  0, 0b0001, 100, 0, 2,     0,  0,  200, 70178, 41022, 1},  // 78 四級恢復術
    {"\xA4\xAD\xAF\xC5\xAB\xEC\xB4_\xB3N",  46,  44,  0, 0b0001, 125, 0, 2,     0,  0,  200, 70179, 41022, 1},  // 79 五級恢復術
    {"\xA4\xBB\xAF\xC5\xAB\xEC\xB4_\xB3N",  55,  52,  0, 0b0001, 150, 0, 2,     0,  0,  200, 70180, 41022, 1},  // 80 六級恢復術
    {"\xA4" "C\xAF\xC5\xAB\xEC\xB4_\xB3N",  64,  60,  0, 0b0001, 175, 0, 2,     0,  0,  200, 70181, 41022, 1},  // 81 七級恢復術
    {"\xA4K\xAF\xC5\xAB\xEC\xB4_\xB3N",  73,  68,  0, 0b0001, 200, 0, 2,     0,  0,  200, 70182, 41022, 1},  // 82 八級恢復術
    {"\xA4" "E\xAF\xC5\xAB\xEC\xB4_\xB3N",  82,  76,  0, 0b0001, 225, 0, 2,     0,  0,  200, 70183, 41022, 1},  // 83 九級恢復術
    {"\xA4Q\xAF\xC5\xAB\xEC\xB4_\xB3N",  91,  84,  0, 0b0001, 250, 0, 2,     0,  0,  200, 70184, 41022, 1},  // 84 十級恢復術
    {"\xA5P\xC5S\xB3N",  65,  60,  0, 0b0001,  87, 0, 2, 32306,  5,  750, 70185, 41022, 1},  // 85 仙露術
    {"\xAF\xAB\xAE\xA6\xB3N",  75,  70,  0, 0b0001, 110, 0, 2,     0,  0,  750, 70186, 41022, 1},  // 86 神恩術
    {"\xA6^\xACK\xB3N",  70,  65,  0, 0b0001,  95, 0, 2, 32306,  6,  750, 70187, 41022, 1},  // 87 回春術
    {"\xAA\xEC\xAF\xC5\xC2\xC5\xA5\xFA\xB3N",  20,  10,  0, 0b1111,   0, 0, 2,     0,  0,  200, 70188, 41021, 1},  // 88 初級藍光術
    {"\xA4\xA4\xAF\xC5\xC2\xC5\xA5\xFA\xB3N",  45,  20,  0, 0b1111,   0, 0, 2,     0,  0,  200, 70189, 41021, 1},  // 89 中級藍光術
    {"\xB0\xAA\xAF\xC5\xC2\xC5\xA5\xFA\xB3N",  70,  35,  0, 0b1111,   0, 0, 2,     0,  0,  200, 70190, 41021, 1},  // 90 高級藍光術
    {"\xAA\xEC\xAF\xC5\xBA\xF1\xA5\xFA\xB3N",  20,  10,  0, 0b1111,   0, 0, 2,     0,  0,  200, 70191, 41021, 1},  // 91 初級綠光術
    {"\xA4\xA4\xAF\xC5\xBA\xF1\xA5\xFA\xB3N",  45,  20,  0, 0b1111,   0, 0, 2,     0,  0,  200, 70192, 41021, 1},  // 92 中級綠光術
    {"\xB0\xAA\xAF\xC5\xBA\xF1\xA5\xFA\xB3N",  70,  35,  0, 0b1111,   0, 0, 2,     0,  0,  200, 70193, 41021, 1},  // 93 高級綠光術
    {"\xAA\xEC\xAF\xC5\xAC\xF5\xA5\xFA\xB3N",  20,  10,  0, 0b1111,   0, 0, 2,     0,  0,  200, 70194, 41021, 1},  // 94 初級紅光術
    {"\xA4\xA4\xAF\xC5\xAC\xF5\xA5\xFA\xB3N",  45,  20,  0, 0b1111,   0, 0, 2,     0,  0,  200, 70195, 41021, 1},  // 95 中級紅光術
    {"\xB0\xAA\xAF\xC5\xAC\xF5\xA5\xFA\xB3N",  70,  35,  0, 0b1111,   0, 0, 2,     0,  0,  200, 70196, 41021, 1},  // 96 高級紅光術
    {"\xA4\xC6\xB3\xC0\xB3N",  20, 100, 50, 0b0100,   0, 0, 2,     0,  0,  500, 70197, 41021, 1},  // 97 化鹿術
    {"\xA4\xC6\xA4\xFB\xB3N",  30, 100, 50, 0b0100,   0, 0, 2,     0,  0,  500, 70198, 41021, 1},  // 98 化牛術
    {"\xA4\xC6\xAA\xEA\xB3N",  40, 100, 50, 0b0100,   0, 0, 2,     0,  0,  500, 70199, 41021, 1},  // 99 化虎術
    {"\xA4\xC6\xBA\xB5\xB3N",  50, 100, 50, 0b0100,   0, 0, 2,     0,  0,  500, 70200, 41021, 1},  // 100 化熊術
    {"\xB8\xA8\xB8\xAD\xB3N",  60,  60,  0, 0b0100,  82, 0, 1, 32305,  6, 1500, 41015, 41017, 1},  // 101 落葉術
    {"\xA7\xAF\xB6\xB3\xB3N",  62,  62,  0, 0b0100,  88, 0, 1, 32305,  6, 1500, 70202, 41017, 1},  // 102 妖雲術
    {"\xBB\xEE\xAD\xB8\xB3N",  64,  64,  0, 0b0100,  94, 0, 1, 32305,  6, 1500, 70203, 41017, 1},  // 103 魂飛術
    {"\xBEu\xC5\\\xB3N",  66,  66,  0, 0b0100, 100, 0, 1, 32305,  6, 1500, 70204, 41017, 1},  // 104 骷髏術
    {"\xA8\xEB\xC3\xC3\xB3N",  68,  68,  0, 0b0110, 106, 1, 1, 32302,  6, 1500, 70205, 41017, 1},  // 105 刺藤術
    {"\xAAw\xAAj\xB3N",  68,  68,  0, 0b0110, 106, 2, 1, 32303,  6, 1500, 70206, 41017, 1},  // 106 泡沫術
    {"\xAFP\xA4\xF5\xB3N",  68,  68,  0, 0b0110, 106, 3, 1, 32304,  6, 1500, 70207, 41017, 1},  // 107 烈火術
    {"\xB1\xDB\xAD\xB7\xB3N",  68,  68,  0, 0b0110, 106, 4, 1, 32301,  6, 1500, 70208, 41017, 1},  // 108 旋風術
    {"\xB7\xCF\xAAi\xB3N",  70,  70,  0, 0b1110, 112, 0, 1, 32305,  6, 1500, 70209, 41017, 1},  // 109 煙波術
    {"\xB2\xA7\xAF\xE0\xB3N",  72,  72,  0, 0b1110, 118, 0, 1, 32305,  6, 1500, 70210, 41017, 1},  // 110 異能術
    {"\xB5\xB5\xB9q\xB3N",  74,  74,  0, 0b1110, 124, 0, 1, 32305,  6, 1500, 70211, 41017, 1},  // 111 紫電術
    {"\xA6" "a\xC5\xDC\xB3N",  78,  78,  0, 0b0110, 136, 1, 1, 32302,  6, 1500, 70212, 41017, 1},  // 112 地變術
    {"\xBAx\xB4\xF5\xB3N",  78,  78,  0, 0b0110, 136, 2, 1, 32303,  6, 1500, 70213, 41017, 1},  // 113 漩渦術
    {"\xAFP\xB5K\xB3N",  78,  78,  0, 0b0110, 136, 3, 1, 32304,  6, 1500, 70214, 41017, 1},  // 114 烈焰術
    {"\xBC\xC9\xAD\xB7\xB3N",  78,  78,  0, 0b0110, 136, 4, 1, 32301,  6, 1500, 70215, 41017, 1},  // 115 暴風術
    {"\xA9" "b\xB9p\xB3N",  80,  80,  0, 0b1110, 142, 0, 1, 32305,  6, 1500, 70216, 41017, 1},  // 116 奔雷術
    {"\xB7\xB4\xB7\xC0\xB3N",  85,  85,  0, 0b1110, 157, 0, 1, 32305,  6, 1500, 70217, 41017, 1},  // 117 毀滅術
    {"\xB2\xA7\xC5\xDC\xB3N",  85,  85,  0, 0b1110, 157, 0, 1, 32305,  6, 1500, 70218, 41017, 1},  // 118 異變術
    {"\xBD\xBA\xB6\xC3\xB3N",  60,  60,  0, 0b1111,  64, 0, 1, 32305,  5, 1500, 70219, 41017, 2},  // 119 蝶亂術
    {"\xBFM\xA5\xFA\xB3N",  88,  88,  0, 0b1110, 166, 0, 1, 32305,  6, 1500, 70220, 41017, 1},  // 120 燐光術
    {"\xB0w\xC3z\xB3N",  90,  90,  0, 0b1110, 172, 0, 1, 32305,  6, 1500, 70221, 41017, 1},  // 121 針爆術
    {"\xC0\xF8\xB6\xCB\xB3N",  60,  50,  0, 0b0001,  90, 0, 2, 32306,  6,  800, 70222, 41022, 1},  // 122 療傷術
    {"\xAC\xA1\xA4\xC6\xB3N",  65,  60,  0, 0b0001, 105, 0, 2, 32306,  6,  800, 70223, 41022, 1},  // 123 活化術
    {"\xB4_\xAD\xEC\xB3N",  70,  70,  0, 0b0001, 120, 0, 2, 32306,  6,  800, 70224, 41022, 1},  // 124 復原術
    {"\xAAv\xC2\xA1\xB3N",  75,  80,  0, 0b0001, 135, 0, 2, 32306,  6,  800, 70225, 41022, 1},  // 125 治癒術
    {"\xB8t\xC0\xF8\xB3N",  80,  90,  0, 0b0001, 150, 0, 2, 32306,  6,  800, 70226, 41022, 1},  // 126 聖療術
    {"\xA6^\xACK\xB3N",  85, 100,  0, 0b0001, 165, 0, 2, 32306,  6,  800, 70227, 41022, 1},  // 127 回春術
    {"\xAF\xAB\xA5\xFA\xB3N",  90, 110,  0, 0b0001, 180, 0, 2, 32306,  6,  800, 70228, 41022, 1},  // 128 神光術
    {"\xA9\xE0\xAA\xE1\xAD\xB8\xAEg\xB3N", 101,  90,  0, 0b0100, 160, 0, 1, 32305,  8, 1500, 41015, 41017, 0},  // 129 拈花飛射術
    {"\xB0\xAD\xC3\xFA\xB3N", 101,  93,  0, 0b0010, 167, 0, 1, 32305,  8, 1500, 42044, 41017, 0},  // 130 鬼霧術
    {"\xC6" "F\xB4\xB2\xB3N", 102,  96,  0, 0b1000, 174, 0, 1, 32305,  8, 1500, 70174, 41017, 0},  // 131 靈散術
    {"\xC3S\xC3R\xB3N", 103,  99,  0, 0b0001, 181, 0, 1, 32305,  8, 1500, 40002, 41017, 0},  // 132 魍魎術
    {"\xAF\xF0\xB4\xC6\xBF\xA3\xB1\xFE\xB3N", 104, 102,  0, 0b0110, 188, 1, 1, 32302,  8, 1500, 41015, 41017, 0},  // 133 荊棘縛殺術
    {"\xAAi\xC4i\xB7\xC0\xA8\xB8\xB3N", 105, 105,  0, 0b0110, 195, 2, 1, 32303,  9, 1500, 42044, 41017, 0},  // 134 波瀾滅邪術
    {"\xC0" "F\xA4\xF5\xB3N", 106, 108,  0, 0b0110, 202, 3, 1, 32304,  9, 1500, 70174, 41017, 0},  // 135 閻火術
    {"\xAD\xB7\xA4\xC6\xA4" "b\xB3N", 107, 111,  0, 0b0110, 209, 4, 1, 32301,  9, 1500, 40002, 41017, 0},  // 136 風化刃術
    {"\xAD\xB8\xB9\xD0\xB3N", 108, 114,  0, 0b0100, 216, 0, 1, 32305,  9, 1500, 41015, 41017, 0},  // 137 飛塵術
    {"\xA7\xCE\xB2\xA7\xB3N", 108, 117,  0, 0b0010, 223, 0, 1, 32305,  9, 1500, 42044, 41017, 0},  // 138 形異術
    {"\xBEW\xAA\\\xB9q\xDD\xFB\xB3N", 109, 120,  0, 0b1000, 230, 0, 1, 32305, 10, 1500, 70174, 41017, 0},  // 139 鋒歿電殛術
    {"\xB1Y\xC3" "a\xB3N", 110, 123,  0, 0b0110, 237, 1, 1, 32302, 10, 1500, 40002, 41017, 0},  // 140 崩壞術
    {"\xA4\xF4\xC2r\xC6" "F\xBCS\xB3N", 111, 126,  0, 0b0110, 244, 2, 1, 32303, 10, 1500, 41015, 41017, 0},  // 141 水瀑靈嘯術
    {"\xA8g\xAA\xA2\xB3N", 112, 129,  0, 0b0110, 251, 3, 1, 32304, 10, 1500, 42044, 41017, 0},  // 142 狂炎術
    {"\xAF" "e\xC1\xFC\xB3N", 113, 132,  0, 0b0110, 258, 4, 1, 32301, 10, 1500, 70174, 41017, 0},  // 143 疾颶術
    {"\xB9p\xBE_\xB3N", 114, 135,  0, 0b0001, 265, 0, 1, 32305, 11, 1500, 40002, 41017, 0},  // 144 雷震術
    {"\xB8U\xA7T\xB3N", 115, 138,  0, 0b0100, 272, 0, 1, 32305, 11, 1500, 41015, 41017, 0},  // 145 萬劫術
    {"\xB8\xDE\xB0\xEC\xB3N", 116, 150,  0, 0b0010, 275, 0, 1, 32305, 12, 1500, 42044, 41017, 0},  // 146 詭域術
    {"\xB0g\xBD\xBA\xA7\xAF\xBEy\xB3N", 117, 144,  0, 0b1000, 286, 0, 1, 32305, 11, 1500, 70174, 41017, 0},  // 147 迷蝶妖魅術
    {"\xB7\xD3\xA4\xE9\xB3N", 118, 147,  0, 0b0001, 293, 0, 1, 32305, 11, 1500, 40002, 41017, 0},  // 148 照日術
    {"\xBA\xA9\xA4\xD1\xB8\xA8\xB0w\xB3N", 119, 150,  0, 0b0100, 300, 0, 1, 32305, 12, 1500, 41015, 41017, 0},  // 149 漫天落針術
    {"\xB5L\xB6q\xC2\xA1\xB3N", 105, 120,  0, 0b0001, 180, 0, 2, 32306,  8,  900, 70228, 41022, 0},  // 150 無量癒術
    {"\xAF\xC0\xC3" "C\xB3N", 110, 140,  0, 0b0001, 210, 0, 2, 32306, 10,  900, 70228, 41022, 0},  // 151 素顏術
    {"\xA4\xD1\xA5\xFA\xB2" "b\xB3N", 115, 160,  0, 0b0001, 240, 0, 2, 32306, 12,  900, 70228, 41022, 0},  // 152 天光淨術
    {"\xA4" "d\xB8\xAD\xB8\xA8\xC2_\xB3N", 118, 155,  0, 0b0100, 280, 0, 1, 32305, 12, 1500, 42044, 41017, 0},  // 153 千葉落斷術
    {"\xB5\xEA\xAA\xC5\xB1I\xB7\xC0\xB3N", 118, 157,  0, 0b0010, 284, 0, 1, 32305, 12, 1500, 41015, 41017, 0},  // 154 虛空寂滅術
    {"\xBB\xEE\xC2u\xEF\xFB\xC6" "F\xB3N", 119, 159,  0, 0b1000, 288, 0, 1, 32305, 12, 1500, 70174, 41017, 0},  // 155 魂燼燹靈術
    {"\xA7\xAF\xB0\xAD\xB6\xC3\xA5@\xB3N", 119, 161,  0, 0b0001, 292, 0, 1, 32305, 12, 1500, 40002, 41017, 0},  // 156 妖鬼亂世術
    {"\xA6" "a\xB7\xD9\xBE\xBD\xA6\xE5\xB3N", 120, 163,  0, 0b0110, 296, 1, 1, 32302, 12, 1500, 42044, 41017, 0},  // 157 地煞噬血術
    {"\xBBk\xBBG\xA4\xC6\xA4\xDB\xB3N", 121, 165,  0, 0b0110, 300, 2, 1, 32303, 12, 1500, 41015, 41017, 0},  // 158 蝕腐化幻術
    {"\xAA\xA2\xC2\xB4\xA4\xF5\xB3N", 121, 167,  0, 0b0110, 304, 3, 1, 32304, 12, 1500, 70174, 41017, 0},  // 159 炎織火術
    {"\xB0j\xAD\xB7\xA4" "d\xA4" "b\xB3N", 122, 169,  0, 0b0110, 308, 4, 1, 32301, 12, 1500, 40002, 41017, 0},  // 160 迴風千刃術
    {"\xB4H\xAE\xF0\xA6\xE5\xBCv\xB3N", 123, 171,  0, 0b0100, 312, 0, 1, 32305, 12, 1500, 42044, 41017, 0},  // 161 寒氣血影術
    {"\xAA\xC6\xBB" "a\xA5\xC8\xB3N", 123, 173,  0, 0b0010, 316, 0, 1, 32305, 12, 1500, 41015, 41017, 0},  // 162 穹蒼玄術
    {"\xC0\xBA\xA4\xD1\xDD\xFB\xB3\xBB\xB3N", 124, 175,  0, 0b1000, 320, 0, 1, 32305, 13, 1500, 70174, 41017, 0},  // 163 擎天殛頂術
    {"\xA4\xD1\xA5\xDB\xE2" "f\xB8\xA8\xB3N", 125, 177,  0, 0b0110, 324, 1, 1, 32302, 13, 1500, 40002, 41017, 0},  // 164 天石殞落術
    {"\xBC\xE9\xAB\xE3\xB3" "e\xA4\xE9\xB3N", 125, 179,  0, 0b0110, 328, 2, 1, 32303, 13, 1500, 42044, 41017, 0},  // 165 潮怒貫日術
    {"\xC0s\xA4\xF5\xB5I\xBA\xBB\xB3N", 126, 181,  0, 0b0110, 332, 3, 1, 32304, 13, 1500, 41015, 41017, 0},  // 166 龍火焚獄術
    {"\xAD\xB7\xB9p\xB0{\xC0\xBB\xB3N", 127, 183,  0, 0b0110, 336, 4, 1, 32301, 13, 1500, 70174, 41017, 0},  // 167 風雷閃擊術
    {"\xA4" "E\xA4\xD1\xC5" "F\xB9p\xB3N", 127, 185,  0, 0b0001, 340, 0, 1, 32305, 13, 1500, 40002, 41017, 0},  // 168 九天轟雷術
    {"\xB4\xFD\xA4\xD1\xA6" "a\xA8P\xB3N", 128, 187,  0, 0b0100, 344, 0, 1, 32305, 13, 1500, 42044, 41017, 0},  // 169 渾天地沌術
    {"\xA7]\xAE\xC9\xA4\xA7\xEE\xEE\xB3N", 129, 200,  0, 0b0010, 365, 0, 1, 32305, 14, 1500, 42044, 41017, 0},  // 170 吞時之闇術
    {"\xB6\xC3\xA4\xDF\xC2\xF7\xB7\xC0\xB3N", 129, 191,  0, 0b1000, 352, 0, 1, 32305, 13, 1500, 70174, 41017, 0},  // 171 亂心離滅術
    {"\xA4j\xAB\xC2\xC6" "F\xA5\xFA\xB3N", 129, 193,  0, 0b0001, 356, 0, 1, 32305, 13, 1500, 40002, 41017, 0},  // 172 大威靈光術
    {"\xBC\xC9\xAB" "B\xAD\xB8\xB0w\xB3N", 129, 195,  0, 0b0100, 360, 0, 1, 32305, 14, 1500, 42044, 41017, 0},  // 173 暴雨飛針術
    {"\xC2k\xA4\xB8\xA4\xEB\xB2" "b\xB3N", 120, 170,  0, 0b0001, 280, 0, 2, 32306, 12, 1000, 70228, 41022, 0},  // 174 歸元月淨術
    {"\xAA\xF0\xB5\xA3\xAF\xC0\xB3N", 125, 185,  0, 0b0001, 310, 0, 2, 32306, 13, 1000, 70228, 41022, 0},  // 175 返童素術
    {"\xC4\xC0\xB4L\xA6\xF2\xA5\xFA\xB3N", 129, 200,  0, 0b0001, 340, 0, 2, 32306, 14, 1000, 70228, 41022, 0},  // 176 釋尊佛光術
    {"\xA7\xCE\xB1\xFE\xA4\xA7\xB3N", 103, 115,  0, 0b1111, 220, 0, 1,     0,  0, 1550, 40002, 41017, 0},  // 177 形殺之術
    {"\xA6" "a\xA5\xDB\xAF}\xA4\xE9\xB3N", 104, 120,  0, 0b1111, 235, 0, 1,     0,  0, 1570, 70174, 41017, 0},  // 178 地石破日術
    {"\xA6" "a\xA4\xFA\xB3" "e\xC0\xBB\xB3N", 106, 125,  0, 0b1111, 249, 0, 1,     0,  0, 1590, 40002, 41017, 0},  // 179 地牙貫擊術
    {"\xA4\xD1\xB1Y\xB8\xA8\xC0\xBB\xB3N", 107, 130,  0, 0b1111, 264, 0, 1,     0,  0, 1620, 70174, 41017, 0},  // 180 天崩落擊術
    {"\xA6" "B\xAB\xCA\xB3N", 108, 135,  0, 0b1111, 279, 0, 1,     0,  0, 1640, 40002, 41017, 0},  // 181 冰封術
    {"\xC3\xC3\xB5\xB1\xB3N", 110, 140,  0, 0b1111, 294, 0, 1,     0,  0, 1660, 70174, 41017, 0},  // 182 藤絞術
    {"\xA6" "B\xB4P\xAB\xE3\xBC\xE9\xB3N", 111, 145,  0, 0b1111, 308, 0, 1,     0,  0, 1690, 40002, 41017, 0},  // 183 冰嵐怒潮術
    {"\xB0\xAE\xA9[\xA6" "a\xB8H\xB3N", 113, 150,  0, 0b1111, 323, 0, 1,     0,  0, 1710, 70174, 41017, 0},  // 184 乾坤地碎術
    {"\xB4H\xA6" "B\xC0\xFE\xB1\xFE\xB3N", 114, 155,  0, 0b1111, 338, 0, 1,     0,  0, 1730, 40002, 41017, 0},  // 185 寒冰瞬殺術
    {"\xA4" "d\xBCv\xACy\xACP\xB3N", 115, 160,  0, 0b1111, 353, 0, 1,     0,  0, 1760, 70174, 41017, 0},  // 186 千影流星術
    {"\xC2\xF7\xB5\xB4\xC2_\xBB\xEE\xB3N", 117, 165,  0, 0b1111, 367, 0, 1,     0,  0, 1780, 40002, 41017, 0},  // 187 離絕斷魂術
    {"\xAB\xE3\xA5\xDB\xC5\xE5\xA4\xD1\xB3N", 118, 170,  0, 0b1111, 382, 0, 1,     0,  0, 1810, 70174, 41017, 0},  // 188 怒石驚天術
    {"\xBDL\xA5j\xA4\xA7\xA4\xFA\xB3N", 119, 175,  0, 0b1111, 397, 0, 1,     0,  0, 1830, 40002, 41017, 0},  // 189 盤古之牙術
    {"\xB6\xC3\xA5\xDB\xAF" "e\xB7\xC0\xB3N", 121, 180,  0, 0b1111, 412, 0, 1,     0,  0, 1850, 70174, 41017, 0},  // 190 亂石疾滅術
    {"\xA4\xD1\xA6" "a\xAD\xE1\xB3Z\xB3N", 122, 185,  0, 0b1111, 426, 0, 1,     0,  0, 1880, 40002, 41017, 0},  // 191 天地凍訣術
    {"\xA8\xEB\xB4\xC6\xAA_\xA6\xE5\xB3N", 124, 190,  0, 0b1111, 441, 0, 1,     0,  0, 1900, 70174, 41017, 0},  // 192 刺棘泣血術
    {"\xB4H\xA8\xE6\xA4\xA7\xAA\xA2\xB3N", 125, 195,  0, 0b1111, 456, 0, 1,     0,  0, 1920, 40002, 41017, 0},  // 193 寒冽之炎術
    {"\xA8g\xBE_\xA6" "a\xB1\xFE\xB3N", 126, 200,  0, 0b1111, 471, 0, 1,     0,  0, 1950, 70174, 41017, 0},  // 194 狂震地殺術
    {"\xBB\xFE\xA8\xE6\xA8g\xC5\xA7\xB3N", 128, 205,  0, 0b1111, 485, 0, 1,     0,  0, 1970, 40002, 41017, 0},  // 195 凜冽狂襲術
    {"\xACP\xC2\xF7\xAD\xD1\xB5I\xB3N", 129, 210,  0, 0b1111, 500, 0, 1,     0,  0, 2000, 70174, 41017, 0},  // 196 星離俱焚術
};

// One move as written. Unlike a spell row it carries its own number, because the move numbers have
// gaps and the place in the array does not give the slot.
struct MoveRow {
  // The slot in the move table, used as an index without a range check, so it must stay within
  // 1..57. The groups begin at 1, 11, 21, 31, 41 and 51 and take seven numbers each, which leaves
  // 8 to 10, 18 to 20 and so on unfilled.
  std::uint16_t id;
  const char* name;
  // Each group has one weapon class, from 3 for the first to 18 for the last in steps of 3. Inside
  // every group the levels are 20, 30, 40, 50, 60, 80 and 100.
  std::uint8_t level, weaponClass;
  std::uint16_t powerBonus;
  // Bonus and factor are both 0 for the moves 24, 35, 45 and 55, so code that uses the factor must
  // not divide by it or take 0 for a missing row.
  float powerFactor;
  // Follows the level: 5 targets up to level 40, 7 from level 50 to 80, and 8 at level 100.
  std::uint8_t targets;
  // The interval follows the level too: 1200 at level 20, 1500 at level 30 and 2000 from level 40
  // on. The radius has no such rule and lies between 100 and 180.
  std::uint16_t mp, sp, radius, interval;
  std::uint32_t effect;
  std::uint8_t impactFrame;
};

// The six groups of seven moves; the slots between the groups stay empty.
// slot, name, level, weapon class, power bonus, power factor, targets, MP, SP, radius, interval,
// effect, impact frame
constexpr MoveRow kMoveRows[] = {
    { 1, "\xB8U\xA8\xBD\xC6N\xB5\xBE",  20,  3,  0, 1.25f, 5, 10,  20, 100, 1200, 61101, 2},  // 萬里鷹翔
    { 2, "\xA4j\xC4P\xAEi\xAF\xCD",  30,  3,  5, 1.5f , 5, 20,  30, 120, 1500, 31103, 2},  // 大鵬展翅
    { 3, "\xA4O\xA9\xDE\xA4s\xAA" "e",  40,  3, 10, 1.75f, 5, 25,  40, 150, 2000, 33103, 2},  // 力拔山河
    { 4, "\xBB\xF1\xC1l\xA4\xD1\xB5\xBE",  50,  3, 15, 2.0f , 7, 35,  50, 150, 2000, 31204, 3},  // 鳳翼天翔
    { 5, "\xC0\xBA\xA4\xD1\xA4@\xC0\xBB",  60,  3, 20, 2.4f , 7, 45,  65, 110, 2000, 31025, 3},  // 擎天一擊
    { 6, "\xA5\xC8\xA6" "B\xC4Q\xC5\xEF",  80,  3, 25, 2.5f , 7, 60,  80, 125, 2000, 32303, 3},  // 玄冰麒麟
    { 7, "\xA6" "B\xAB\xCA\xA4T\xA4\xD8", 100,  3, 50, 3.0f , 8, 75, 100, 140, 2000, 31302, 3},  // 冰封三尺
    {11, "\xAA\xEA\xBCS\xC0s\xA7u",  20,  6,  0, 1.25f, 5, 10,  20, 100, 1200, 31102, 2},  // 虎嘯龍吟
    {12, "\xAA\xF7\xC0\xF4\xB5\xF5\xA6" "a",  30,  6,  5, 1.5f , 5, 20,  30, 110, 1500, 32101, 2},  // 金環裂地
    {13, "\xC3\xE8\xAA\xE1\xA4\xF4\xA4\xEB",  40,  6, 10, 1.75f, 5, 25,  40, 110, 2000, 32103, 2},  // 鏡花水月
    {14, "\xA4\xD1\xA4\xF5\xBFR\xAD\xEC",  50,  6, 15, 2.0f , 7, 35,  50, 100, 2000, 34205, 3},  // 天火燎原
    {15, "\xAFP\xA4\xF5\xC4\xCB\xB6\xB3",  60,  6, 20, 2.4f , 7, 45,  65, 150, 2000, 32204, 3},  // 烈火騰雲
    {16, "\xBE\xEE\xB1\xBD\xA4" "d\xADx",  80,  6, 25, 2.55f, 7, 60,  80, 135, 2000, 33301, 2},  // 橫掃千軍
    {17, "\xAE\xF0\xBE_\xA4s\xAA" "e", 100,  6, 50, 3.05f, 8, 75, 100, 150, 2000, 32302, 3},  // 氣震山河
    {21, "\xA4\xD1\xB9" "D\xB4`\xC0\xF4",  20,  9,  0, 1.1f , 5, 15,  20, 110, 1200, 32102, 2},  // 天道循環
    {22, "\xA6R\xA4\xF5\xC3\xB9\xBBy",  30,  9,  5, 1.35f, 5, 20,  30, 125, 1500, 33102, 2},  // 吐火羅語
    {23, "\xA4T\xA4\xC0\xA4\xD1\xA4U",  40,  9, 10, 1.6f , 5, 25,  40, 160, 2000, 33101, 2},  // 三分天下
    {24, "\xAA\xD7\xC0s\xAB\xF4\xA4\xEB",  50,  9,  0, 0.0f , 7, 40,  50, 180, 2000, 33204, 3},  // 臥龍拜月
    {25, "\xB8U\xBD" "b\xAC\xEF\xA4\xDF",  60,  9, 20, 2.25f, 7, 45,  65, 130, 2000, 33205, 3},  // 萬箭穿心
    {26, "\xB0l\xB6\xB3\xAF}\xC0\xAE",  80,  9, 30, 2.45f, 7, 60,  80, 110, 2000, 35303, 2},  // 追雲破嶽
    {27, "\xACy\xACP\xBB\xB0\xA4\xEB", 100,  9, 50, 2.95f, 8, 75, 100, 125, 2000, 33302, 3},  // 流星趕月
    {31, "\xB4\xDD\xBFO\xACM\xAC\xF5",  20, 12,  0, 1.25f, 5, 15,  20, 140, 1200, 34101, 2},  // 殘燈映紅
    {32, "\xC1x\xC5\xB8\xA4\xDF\xC5\xE5",  30, 12,  5, 1.5f , 5, 20,  30, 145, 1500, 34102, 2},  // 膽顫心驚
    {33, "\xB0\xAD\xAD\xFA\xAF\xAB\xB8\xB9",  40, 12, 10, 1.75f, 5, 25,  40, 150, 2000, 34103, 2},  // 鬼哭神號
    {34, "\xC3\xB9\xAB" "b\xAF\xC1\xA9R",  50, 12, 15, 2.0f , 7, 35,  50, 100, 2000, 31205, 3},  // 羅剎索命
    {35, "\xAF\xC1\xBB\xEE\xB9\xDC\xBEz",  60, 12,  0, 0.0f , 7, 50,  65, 150, 2000, 34204, 3},  // 索魂奪魄
    {36, "\xB8s\xC5]\xB6\xC3\xBBR",  80, 12, 30, 2.6f , 7, 60,  80, 110, 2000, 70026, 2},  // 群魔亂舞
    {37, "\xA4\xD1\xB8\xDD\xA6" "a\xB7\xC0", 100, 12, 60, 3.1f , 8, 75, 100, 125, 2000, 34303, 3},  // 天誅地滅
    {41, "\xB5\xEA\xB5L\xC4\xC6\xB4\xF9",  20, 15,  0, 1.25f, 5, 15,  20, 125, 1200, 35103, 2},  // 虛無飄渺
    {42, "\xA6p\xA4\xDB\xA6\xFC\xAFu",  30, 15,  5, 1.5f , 5, 20,  30, 150, 1500, 35101, 2},  // 如幻似真
    {43, "\xAF\xAB\xB9" "C\xA4\xD3\xB5\xEA",  40, 15, 10, 1.75f, 5, 25,  40, 160, 2000, 35102, 2},  // 神遊太虛
    {44, "\xBA\xA1\xA4\xD1\xAA\xE1\xAB" "B",  50, 15, 15, 2.0f , 7, 35,  50, 180, 2000, 32205, 3},  // 滿天花雨
    {45, "\xB9p\xBE_\xA4" "E\xBE]",  60, 15,  0, 0.0f , 7, 50,  65, 175, 2000, 35205, 3},  // 雷震九霄
    {46, "\xA9_\xAA\xF9\xB9P\xA5\xD2",  80, 15, 30, 2.6f , 7, 60,  80, 135, 2000, 35301, 2},  // 奇門遁甲
    {47, "\xAF}\xB8H\xB5\xEA\xAA\xC5", 100, 15, 60, 3.1f , 8, 75, 100, 150, 2000, 35302, 3},  // 破碎虛空
    {51, "\xAF\xBA\xBC\xB7\xA9\xB6\xA8" "B",  20, 18,  0, 1.25f, 5, 15,  20, 115, 1200, 36101, 2},  // 笑撥弦步
    {52, "\xAAQ\xA6\xCB\xC5\xA5\xAB" "B",  30, 18,  5, 1.5f , 5, 20,  30, 120, 1500, 70042, 2},  // 松竹聽雨
    {53, "\xAD\xB8\xAA\xE1\xC2I\xBB" "A",  40, 18, 10, 1.75f, 5, 25,  40, 130, 2000, 36103, 2},  // 飛花點翠
    {54, "\xA5\xDB\xE9o\xAE\xD1\xC1n",  50, 18, 15, 2.0f , 7, 35,  50, 140, 2000, 36204, 3},  // 石廩書聲
    {55, "\xB6\xC0\xC5" "a\xA5X\xA8\xA6",  60, 18,  0, 0.0f , 7, 50,  65, 100, 2000, 36205, 3},  // 黃鶯出谷
    {56, "\xAC\xA5\xAF\xAB\xAD\xE2\xAAi",  80, 18, 30, 2.6f , 7, 60,  80, 100, 2000, 70047, 2},  // 洛神凌波
    {57, "\xA4\xD1\xA4k\xB4\xB2\xAA\xE1", 100, 18, 60, 3.1f , 8, 75, 100, 120, 2000, 36301, 3},  // 天女散花
};

// One stratagem as written. It has no level, weapon class, SP cost, target limit or impact frame,
// although it ends up in the same record type as a move.
struct StratagemRow {
  // The slot in the stratagem table, used as an index without a range check. The rows fill 1..10
  // without a gap.
  std::uint16_t id;
  const char* name;
  std::uint16_t powerBonus;
  float powerFactor;
  // MP is 10 in every row. Radius never falls and interval rises with the number, from 300 and
  // 1000 for the first stratagem to 700 and 2400 for the tenth.
  std::uint16_t mp, radius, interval;
  // The second effect has a field of its own in the record, which only the stratagem builder
  // fills; the move builder leaves it alone.
  std::uint32_t effect, secondEffect;
};

// number, name, power bonus, power factor, MP, radius, interval, effect, second effect
constexpr StratagemRow kStratagemRows[kStratagemTableSize] = {
    { 1, "\xBF" "f\xA4\xD1\xB9L\xAE\xFC",  5, 1.25f, 10, 300, 1000, 34102, 70155},  // 瞞天過海
    { 2, "\xB3\xF2\xC3Q\xB1\xCF\xBB\xAF", 10, 1.5f , 10, 300, 1200, 70011, 40004},  // 圍魏救趙
    { 3, "\xAD\xC9\xA4M\xB1\xFE\xA4H", 10, 1.75f, 10, 400, 1400, 32204, 55020},  // 借刀殺人
    { 4, "\xA5H\xB6h\xAB\xDD\xB3\xD2", 20, 2.0f , 10, 400, 1600, 32101, 30519},  // 以逸待勞
    { 5, "\xB6X\xA4\xF5\xA5\xB4\xA7T", 25, 2.4f , 10, 500, 1800, 31302, 42032},  // 趁火打劫
    { 6, "\xC1n\xAA" "F\xC0\xBB\xA6\xE8", 30, 2.8f , 10, 500, 2000, 32302, 70154},  // 聲東擊西
    { 7, "\xB5L\xA4\xA4\xA5\xCD\xA6\xB3", 35, 3.2f , 10, 600, 2100, 33102, 42021},  // 無中生有
    { 8, "\xB7t\xB4\xE7\xB3\xAF\xAD\xDC", 40, 3.4f , 10, 600, 2200, 33103, 56006},  // 暗渡陳倉
    { 9, "\xB9j\xA9\xA4\xC6[\xA4\xF5", 45, 3.6f , 10, 700, 2300, 33101, 70190},  // 隔岸觀火
    {10, "\xAF\xBA\xB8\xCC\xC2\xC3\xA4M", 50, 4.0f , 10, 700, 2400, 35302, 70220},  // 笑裡藏刀
};

// Shared by all spells when no charm is worn. It lies above the 200 from which Spell_Kind lets a
// hostile spell fly, so lowering it below 200 would make spells of target kind 1 show on the
// target instead.
constexpr std::uint16_t kSpellRange = 500;
// Replaces the range of 500 in InSpellRange while the charm is worn: the caster must stand closer,
// and in return the spell gets a radius and a higher target limit. A target 450 away is in range
// without the charm and out of range with it.
constexpr std::uint16_t kCharmRange = 400;
// Without a charm the radius is 0, so this is the only radius above 0 that the spell builder sets.
constexpr std::uint16_t kCharmRadius = 100;
// The one spell that gets more than a single target without its charm. Its row also names 5 as the
// charm limit, so the charm adds a radius here but no targets.
constexpr int kSpellWithFiveTargets = 119;
// The one spell given cast mode 2. StartSpell sends it at once around the caster's own position
// instead of arming the cursor, and Spell_Kind shows it on the caster.
constexpr int kSpellCastAround = 43;
// Worn positions where a spell's charm counts.
constexpr int kCharmPositions[] = {7, 9, 10};

// Moves the bit of one class to the lowest place and masks the rest off. The shift is 3 for class
// 3 and 0 for class 6: 0b1110 gives 1 for class 3, as 14 >> 3 is 1, and 0 for class 6, as 14 & 1
// is 0. The class must be within 3..6, since class 7 would make the shift negative.
std::uint8_t ClassBit(std::uint8_t classes, int cls) { return static_cast<std::uint8_t>(classes >> (6 - cls) & 1); }

// Expands the rows into full records and adds the values that all spells share. It does not touch
// slot 0, nor the charm fields of spells without a charm, so the table handed in must start out
// empty.
void BuildSpellTable(TSpellTable& spells) {
  for (int n = 1; n <= kSpellTableSize; ++n) {
    // Rows count from 0 and spells from 1: row 0 is spell 1 and row 195 is spell 196. The number
    // comes from the order alone, so inserting or moving a row renumbers every spell behind it,
    // along with its item id and its place in the lists of hostile and healing spells.
    const SpellRow& r = kSpellRows[n - 1];
    TSpellRec& s = spells[static_cast<std::size_t>(n)];
    s.Name = r.name;
    s.Level = r.level;
    s.MpCost = r.mp;
    s.SpCost = r.sp;
    // CheckSpellLevelAndClass reads these four flags in the order 3 to 6 and takes any value other
    // than 0 as permission.
    s.AllowClass3 = ClassBit(r.classes, 3);
    s.AllowClass4 = ClassBit(r.classes, 4);
    s.AllowClass5 = ClassBit(r.classes, 5);
    s.AllowClass6 = ClassBit(r.classes, 6);
    s.Strength = r.strength;
    s.Element = r.element;
    // Spell_FindByItemId turns this around by subtracting the same base, so the two must change
    // together. Spell 1 has item 30501 and spell 196 item 30696, both small enough for the signed
    // 16-bit SpellItemId.
    s.ItemId = static_cast<std::uint16_t>(kSpellItemBase + n);
    s.TargetKind = r.kind;
    // Mode 2 sends StartSpell straight to CastAreaSpell; with mode 1 the player picks a target
    // first.
    s.CastMode = n == kSpellCastAround ? 2 : 1;
    s.Range = kSpellRange;
    // CastAreaSpell uses this radius when no charm is worn.
    s.Radius = 0;
    s.MaxTargets = n == kSpellWithFiveTargets ? 5 : 1;
    s.CastEffect = r.cast;
    s.CastDelay = s.DelayCopy = r.delay;
    s.HitEffect = r.hit;
    // The same for every spell, which is why the rows have no column for it.
    s.HitSoundArg = 3;
    s.HitVariant = r.variant;
    // HasSpellCharm takes CharmItemId 0 to mean that a spell has no charm, so these fields are
    // filled only for a row that names one. Spell 1 gets charm 32302 with range 400, radius 100, 3
    // targets and a delay of 500.
    if (r.charm != 0) {
      s.CharmItemId = r.charm;
      s.CharmRange = kCharmRange;
      s.CharmRadius = kCharmRadius;
      s.CharmMaxTargets = r.charmTargets;
      s.CharmCastDelay = s.CharmDelayCopy = r.delay;
    }
  }
}

// Copies each row field by field into the slot its number names. Slots without a row, such as 0
// and 8, are not written and keep what the caller's table holds, which is why TCombatTables hands
// in an empty one.
void BuildMoveTable(TMoveTable& moves) {
  for (const MoveRow& r : kMoveRows) {
    // Two rows with the same number would write the same slot, and the later one would win without
    // any error.
    TMoveRec& m = moves[r.id];
    m.Id = r.id;
    m.Level = r.level;
    m.WeaponClass = r.weaponClass;
    m.PowerBonus = r.powerBonus;
    m.PowerFactor = r.powerFactor;
    m.MaxTargets = r.targets;
    m.MpCost = r.mp;
    m.SpCost = r.sp;
    m.Radius = r.radius;
    m.IntervalValue = r.interval;
    m.Effect = r.effect;
    m.Name = r.name;
    m.ImpactFrame = r.impactFrame;
  }
}

// Fills the same record type as BuildMoveTable. Level, weapon class, SP cost, target limit and
// impact frame are not written and stay as they were in the empty record, so readers must not take
// them for data of the stratagem.
void BuildStratagemTable(TStratagemTable& stratagems) {
  for (const StratagemRow& r : kStratagemRows) {
    TMoveRec& m = stratagems[r.id];
    m.Id = r.id;
    m.PowerBonus = r.powerBonus;
    m.PowerFactor = r.powerFactor;
    m.MpCost = r.mp;
    m.Radius = r.radius;
    m.IntervalValue = r.interval;
    m.Effect = r.effect;
    m.Name = r.name;
    m.SecondEffect = r.secondEffect;
  }
}

// The three tables are the same for every role and every reset: built from the rows once, on the
// first use, and copied from there (a copy of the finished rows costs a fraction of building them).
struct TCombatTables {
  // The three members are already initialised when the body runs, so the builders write into empty
  // records. They do not read each other's tables, and their order is free.
  TCombatTables() {
    BuildSpellTable(Spells);
    BuildMoveTable(Moves);
    BuildStratagemTable(Stratagems);
  }
  // The braces matter: the builders skip unused slots and the charm fields of many spells, and
  // without a defined starting value those could hold anything.
  TSpellTable Spells{};
  TMoveTable Moves{};
  TStratagemTable Stratagems{};
};

// Gives the one shared set of finished tables. The local static is built on the first call, which
// the language guarantees to happen once even with several threads, and stays for the rest of the
// program. Being built on demand, it does not depend on the order in which globals of other source
// files are set up.
const TCombatTables& CombatTables() {
  static const TCombatTables tables;
  return tables;
}

}  // namespace

// A reference to the shared table, not to a role's copy. It stays valid until the program ends,
// and it does not show changes made to the Spells of a role.
const TSpellTable& SpellTable_Built() { return CombatTables().Spells; }

// Shared and constant like the spell table. Asking for it first builds all three tables, because
// they sit in one object.
const TMoveTable& MoveTable_Built() { return CombatTables().Moves; }

// Slots 1 to 10 are filled from the rows; slot 0 is not.
const TStratagemTable& StratagemTable_Built() { return CombatTables().Stratagems; }

// Overwrites the whole table of this role, so any change made to its spell records since the last
// call is lost. Until it has run, Spell hands out records that were not filled from the rows.
void Tcs_Role::InitSpellTable() { Spells = SpellTable_Built(); }

// Replaces all slots, the unfilled ones between the groups included, so nothing from before the
// call remains in them.
void Tcs_Role::InitMoveTable() { Moves = MoveTable_Built(); }

// Works on Stratagems alone; the moves are kept apart from it even though both tables use the same
// record type.
void Tcs_Role::InitStratagemTable() { Stratagems = StratagemTable_Built(); }

// Puts all three tables back to their built state. The calls are independent of each other and may
// be repeated, each time giving the same result.
void Tcs_Role::InitCombatTables() {
  InitSpellTable();
  InitMoveTable();
  InitStratagemTable();
}

// The bounds-checked way into the role's own table. It gives null for any number outside 1..196,
// including the 0 that Spell_FindByItemId returns for an item that is no spell, so callers must
// test the result. Spell_Row, in contrast, throws for such a number. The pointer leads into the
// role itself and must not outlive it.
const TSpellRec* Tcs_Role::Spell(int spell) const {
  if (spell < 1 || spell > kSpellTableSize) return nullptr;
  return &Spells[static_cast<std::size_t>(spell)];
}

// Tells whether the role wears the charm item that belongs to the spell, by comparing ids at the
// three charm positions; one match is enough. CastAreaSpell and InSpellRange ask it to choose
// between the plain and the charm values. For a number without a row the answer is false.
bool Tcs_Role::HasSpellCharm(int spell) const {
  const TSpellRec* s = Spell(spell);
  // The test for 0 keeps a spell without a charm from matching a worn position whose item id is 0,
  // which would turn on charm values that were never filled in.
  if (!s || s->CharmItemId == 0) return false;
  for (int position : kCharmPositions)
    if (Equipment[static_cast<std::size_t>(position)].ItemId == s->CharmItemId) return true;
  return false;
}

// Turns an item id into a spell number, or 0 when the item is no spell. Item 30543 gives 43; 30500
// gives 0 and 30697 gives 197, which is past the end and so becomes 0 too.
int Spell_FindByItemId(std::int16_t itemId) {
  // Every row's item id is 30500 + its number.
  const int n = static_cast<std::uint16_t>(itemId) - kSpellItemBase;
  // The value 0 is never a spell number, and Spell answers it with null, so callers can store the
  // result first and check it later.
  return n >= 1 && n <= kSpellTableSize ? n : 0;
}

// The plain opposite of IsHostileSpell, without a range check: a number that is no spell, such as
// 0 or 197, is in none of the hostile ranges and so counts as friendly.
bool Tcs_Role::IsFriendlySpell(int spell) { return !IsHostileSpell(spell); }

// A fixed list of numbers, separate from the rows, so a renumbered spell must be changed here as
// well. CastAreaSpell uses it when the charm is worn: a listed spell that is not hostile may then
// search for men even where players cannot be attacked. Spell 22 is listed; spell 75 is not and
// would search only where they can.
bool Tcs_Role::IsAreaHealingSpell(int spell) {
  return (spell >= 22 && spell <= 24) || spell == 47 || spell == 87 || (spell >= 122 && spell <= 128) ||
         (spell >= 150 && spell <= 152) || (spell >= 174 && spell <= 176);
}

// Reads the role's own move table, so InitMoveTable must have run. Move 1 gives 100 and move 24
// gives 180, while a number outside 1..57 gives 0 instead of the error Move_Row throws. A number
// in a gap, such as 8, passes the check and gives the radius of an unfilled record.
std::uint16_t Tcs_Role::GetMoveRadius(int move) const {
  if (move < 1 || move > kMoveTableSize) return 0;
  return Moves[static_cast<std::size_t>(move)].Radius;
}

}  // namespace qel
