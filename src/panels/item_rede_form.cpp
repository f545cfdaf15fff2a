/*
 * Turns an item number and the item's own value bytes into the texts of a description pop-up and
 * paints them. Compose makes the decisions: it looks the item up, fills the line list and the
 * separate kind, fusion, repair, refusal and prize strings, and sets the flags that Draw reads.
 * ShowItemHint places the window, calls Compose and hands the form to the window manager, after
 * which Update repaints it while it is visible. Draw knows the name line and the use-count line by
 * their position alone, so the order in which Compose appends lines matters.
 */
#include "panels/item_rede_form.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/big5_text.h"
#include "gamebase/item_rules.h"
#include "gamebase/item_texts.h"
#include "gamebase/obj_data.h"
#include "gameui/item_info_tables.h"
#include "media/dx_sur_item_db.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "ui/ui_draw.h"
#include "warprep/dispatch_amy_form.h"
#include "world/role.h"

namespace qel {
namespace {

// Which effect lines a class lists: none, the first three, all four, the weapon's three (first,
// fourth, third), the mount weapon's two (first, fourth), or all four without the second and third
// for a weapon of use kind 8.
enum class EffectRows { kNone, kThree, kFour, kWeapon, kMountWeapon, kCampaign };
// Which requirement and repair lines follow.
enum class ReqLines { kNone, kUsableLevel, kLevelLimit, kSteedItem };

// Both bounds are inclusive. FindClassRow takes the first row that contains the class, so with
// overlapping ranges the earlier row would win.
struct ClassRow {
  int first;
  int last;
  const char* kind;
  EffectRows effects;
  ReqLines req;
  bool repairText;
};

// The rows need no sorting, since the search is linear. The texts are Big5 bytes, and a literal is
// split wherever the character after a hex escape is itself a hex digit, as in "\xB3" "f"; joined
// together, the escape would swallow that letter.
constexpr ClassRow kClassRows[] = {
    {1, 18, "\xAAZ\xBE\xB9", EffectRows::kWeapon, ReqLines::kUsableLevel, true},  // 武器
    {49, 49, "\xAAZ\xBE\xB9", EffectRows::kWeapon, ReqLines::kUsableLevel, true},  // 武器
    {19, 31, "\xA8\xBE\xA8\xE3", EffectRows::kFour, ReqLines::kLevelLimit, true},  // 防具
    {32, 32, "\xC4q\xA5\xDB\xB8\xEA\xB7\xBD", EffectRows::kFour, ReqLines::kNone, false},  // 礦石資源
    {33, 33, "\xA6\xD7\xC3\xFE\xB8\xEA\xB7\xBD", EffectRows::kFour, ReqLines::kNone, false},  // 肉類資源
    {34, 34, "\xC2\xF8\xB3" "f", EffectRows::kFour, ReqLines::kNone, false},  // 雜貨
    {35, 35, "\xB3\xBD\xC3\xFE\xB8\xEA\xB7\xBD", EffectRows::kFour, ReqLines::kNone, false},  // 魚類資源
    {36, 36, "\xC3\xC4\xA7\xF7\xB8\xEA\xB7\xBD", EffectRows::kFour, ReqLines::kNone, false},  // 藥材資源
    {37, 37, "\xA4\xEC\xA7\xF7\xB8\xEA\xB7\xBD", EffectRows::kFour, ReqLines::kNone, false},  // 木材資源
    {38, 38, "\xB5\xE6\xC3\xFE\xB8\xEA\xB7\xBD", EffectRows::kFour, ReqLines::kNone, false},  // 菜類資源
    {53, 53, "\xA6X\xA6\xA8\xAA\xAB\xB8\xEA", EffectRows::kFour, ReqLines::kNone, false},  // 合成物資
    {39, 39, "\xBF\xC4\xA6X\xA7\xF7\xAE\xC6", EffectRows::kFour, ReqLines::kNone, false},  // 融合材料
    {40, 40, "\xA4u\xA8\xE3", EffectRows::kFour, ReqLines::kNone, false},  // 工具
    {41, 41, "\xADx\xBB\xDD", EffectRows::kFour, ReqLines::kNone, false},  // 軍需
    {42, 42, "\xC3\xC4\xAB~", EffectRows::kFour, ReqLines::kNone, false},  // 藥品
    {43, 43, "\xAD\xB9\xAA\xAB", EffectRows::kFour, ReqLines::kNone, false},  // 食物
    {44, 44, "\xA5\xF4\xB0\xC8\xB9" "D\xA8\xE3", EffectRows::kFour, ReqLines::kNone, false},  // 任務道具
    {52, 52, "\xB8q\xC1|\xAA\xAB\xAB~", EffectRows::kFour, ReqLines::kNone, false},  // 義舉物品
    {45, 45, "\xB3N\xAAk\xAE\xD1", EffectRows::kNone, ReqLines::kLevelLimit, false},  // 術法書
    {47, 47, "\xAFS\xAE\xED", EffectRows::kFour, ReqLines::kLevelLimit, false},  // 特殊
    {48, 48, "\xA5j\xA6" "a\xB9\xCF", EffectRows::kNone, ReqLines::kNone, false},  // 古地圖
    {50, 50, "\xA6\xAC\xC2\xC3\xAB~", EffectRows::kNone, ReqLines::kNone, false},  // 收藏品
    {54, 54, "\xC5\xDC\xA8\xAD\xB9" "D\xA8\xE3", EffectRows::kNone, ReqLines::kNone, false},  // 變身道具
    {55, 55, "\xC2\xA7\xAB~", EffectRows::kNone, ReqLines::kNone, false},  // 禮品
    {221, 221, "\xAAZ\xB1N\xC4_\xA5\xDB", EffectRows::kNone, ReqLines::kNone, false},  // 武將寶石
    {51, 51, "\xBE\xD4\xA7\xD0\xB1M\xA5\xCE", EffectRows::kCampaign, ReqLines::kUsableLevel, true},  // 戰役專用
    {101, 101, "\xB0\xEA\xBE\xD4\xB8\xCB\xB3\xC6(\xA4M\xC3\xFE)", EffectRows::kNone, ReqLines::kNone, false},  // 國戰裝備(刀類)
    {102, 102, "\xB0\xEA\xBE\xD4\xB8\xCB\xB3\xC6(\xBC" "C\xC3\xFE)", EffectRows::kNone, ReqLines::kNone, false},  // 國戰裝備(劍類)
    {103, 103, "\xB0\xEA\xBE\xD4\xB8\xCB\xB3\xC6(\xBAj\xC3\xFE)", EffectRows::kNone, ReqLines::kNone, false},  // 國戰裝備(槍類)
    {104, 104, "\xB0\xEA\xBE\xD4\xB8\xCB\xB3\xC6(\xA4}\xC3\xFE)", EffectRows::kNone, ReqLines::kNone, false},  // 國戰裝備(弓類)
    {105, 105, "\xB0\xEA\xBE\xD4\xB8\xCB\xB3\xC6(\xB2\xEE\xC3\xFE)", EffectRows::kNone, ReqLines::kNone, false},  // 國戰裝備(船類)
    {106, 106, "\xB0\xEA\xBE\xD4\xB8\xCB\xB3\xC6(\xA7\xF0\xAB\xB0\xC3\xFE)", EffectRows::kNone, ReqLines::kNone, false},  // 國戰裝備(攻城類)
    {107, 107, "\xB0\xEA\xBE\xD4\xB8\xCB\xB3\xC6(\xB9" "B\xBF\xE9\xC3\xFE)", EffectRows::kNone, ReqLines::kNone, false},  // 國戰裝備(運輸類)
    {108, 108, "\xB0\xEA\xBE\xD4\xB8\xCB\xB3\xC6(\xB2\xAF\xA5\xD2\xC3\xFE)", EffectRows::kNone, ReqLines::kNone, false},  // 國戰裝備(盔甲類)
    {109, 109, "\xB0\xEA\xBE\xD4\xB8\xCB\xB3\xC6(\xAC\xDE\xB5P\xC3\xFE)", EffectRows::kNone, ReqLines::kNone, false},  // 國戰裝備(盾牌類)
    {110, 110, "\xB0\xEA\xBE\xD4\xB8\xCB\xB3\xC6(\xB0\xA8\xB8\xCB\xC3\xFE)", EffectRows::kNone, ReqLines::kNone, false},  // 國戰裝備(馬裝類)
    {111, 111, "\xB0\xEA\xBE\xD4\xAA\xAB\xB8\xEA(\xBD" "b\xA5\xDA\xC3\xFE)", EffectRows::kNone, ReqLines::kNone, false},  // 國戰物資(箭矢類)
    {112, 112, "\xB0\xEA\xBE\xD4\xAA\xAB\xB8\xEA(\xADx\xC2\xB3)", EffectRows::kNone, ReqLines::kNone, false},  // 國戰物資(軍糧)
    {113, 113, "\xB0\xEA\xBE\xD4\xB8\xCB\xB3\xC6(\xC3\xC4\xAB~)", EffectRows::kNone, ReqLines::kNone, false},  // 國戰裝備(藥品)
    {114, 114, "\xB0\xEA\xBE\xD4\xB8\xCB\xB3\xC6(\xAD\xAB\xB8\xCB\xC3\xFE)", EffectRows::kNone, ReqLines::kNone, false},  // 國戰裝備(重裝類)
    {201, 201, "\xAEy\xC3M\xB9}\xAE\xC6", EffectRows::kThree, ReqLines::kNone, false},  // 座騎飼料
    {202, 202, "\xAEy\xC3M\xC2\xA7\xAA\xAB", EffectRows::kThree, ReqLines::kNone, false},  // 座騎禮物
    {203, 203, "\xAEy\xC3M\xB0V\xBDm", EffectRows::kThree, ReqLines::kNone, false},  // 座騎訓練
    {204, 204, "\xAEy\xC3M\xC2\xE5\xC0\xF8", EffectRows::kThree, ReqLines::kNone, false},  // 座騎醫療
    {222, 222, "\xAAZ\xB1N\xAA\xAB\xAB~", EffectRows::kThree, ReqLines::kNone, false},  // 武將物品
    {223, 223, "\xBE\xD4\xC3M\xAA\xAB\xAB~", EffectRows::kThree, ReqLines::kSteedItem, false},  // 戰騎物品
    {205, 209, "\xAEy\xC3M\xAAZ\xBE\xB9", EffectRows::kMountWeapon, ReqLines::kUsableLevel, true},  // 座騎武器
    {250, 250, "\xC4_\xAA\xAB", EffectRows::kNone, ReqLines::kLevelLimit, false},  // 寶物
};

// Indexed directly by the record's valueK. Compose accepts 1..10 before indexing, so entry 0 is
// not shown, and a longer table needs that upper bound raised with it.
constexpr std::array<const char*, 11> kFusionTargets{
    "", "(\xAAZ)", "(\xA8\xAD)", "(\xC0Y)", "(\xB8})", "(\xA8\xAD,\xC0Y)", "(\xA8\xAD,\xB8})", "(\xC0Y,\xB8})",  // (武) (身) (頭) (腳) (身,頭) (身,腳) (頭,腳)
    "(\xA8\xAD,\xC0Y,\xB8})", "(\xAAZ,\xA8\xAD)", "(\xAAZ,\xA8\xAD,\xC0Y,\xB8})"};  // (身,頭,腳) (武,身) (武,身,頭,腳)

constexpr const char* kSpecialKind = "\xAFS\xAE\xED";  // 特殊
constexpr const char* kUsableLevel = "\xBE" "A\xA5\xCE\xB5\xA5\xAF\xC5:";  // 適用等級:
constexpr const char* kLevelLimit = "\xB5\xA5\xAF\xC5\xAD\xAD\xA8\xEE:";  // 等級限制:
constexpr const char* kNotRepairable = "\xA4\xA3\xA5i\xAD\xD7\xB4_";  // 不可修復
constexpr const char* kLevel = "\xB5\xA5\xAF\xC5";  // 等級
constexpr const char* kLoyalty = "\xA9\xBE\xB8\xDB";  // 忠誠
constexpr const char* kOrBelow = "\xA5H\xA4U\xA8\xCF\xA5\xCE";  // 以下使用
constexpr const char* kUses = "\xA8\xCF\xA5\xCE\xA6\xB8\xBC\xC6:";  // 使用次數:
constexpr const char* kDurability = "\xAD@\xA4[\xAB\xD7:";  // 耐久度:
// Used when the current value is negative, so that no minus sign reaches the player.
constexpr const char* kNoDurability = "\xAD@\xA4[\xAB\xD7:--/--";  // 耐久度:--/--
constexpr const char* kDaysLeft = "\xB3\xD1\xBEl\xB9" "C\xC0\xB8\xA4\xD1\xBC\xC6";  // 剩餘遊戲天數
constexpr const char* kDay = "\xA4\xD1";  // 天
constexpr const char* kNoDaysLeft = "\xB3\xD1\xBEl\xB9" "C\xC0\xB8\xA4\xD1\xBC\xC6:\xB5L";  // 剩餘遊戲天數:無
// The order matches the indices Compose picks: 30001 takes entry 0, 30005 entry 1 and 30007 entry
// 2.
constexpr std::array<const char*, 3> kBookSizes{"\xA4\xBA\xAE" "e:\xA4p\xA5\xBB", "\xA4\xBA\xAE" "e:\xA4\xA4\xA5\xBB", "\xA4\xBA\xAE" "e:\xA4j\xA5\xBB"};  // 內容:小本 內容:中本 內容:大本
constexpr const char* kProgress = "\xB6i\xAB\xD7:";  // 進度:
// Begins with a space because it is appended straight after the percent sign of the progress line.
constexpr const char* kNotFull = " \xA5\xBC\xC0x\xBA\xA1";  //  未儲滿
constexpr const char* kLevel50 = "\xAD\xAD\xB5\xA5\xAF\xC5" "50\xA5H\xA4W";  // 限等級50以上
constexpr const char* kWeight = "\xAD\xAB\xB6q:";  // 重量:
constexpr const char* kCannotEquip = "\xB5L\xAAk\xB8\xCB\xB3\xC6\xA6\xB9\xAA\xAB\xAB~";  // 無法裝備此物品
constexpr const char* kCannotUse = "\xB5L\xAAk\xA8\xCF\xA5\xCE\xA6\xB9\xAA\xAB\xAB~";  // 無法使用此物品
constexpr const char* kUsesAllowed = "\xA5i\xA8\xCF\xA5\xCE\xA6\xB8\xBC\xC6\xA1G";  // 可使用次數：

// How many times an item of limited use may be used; 0 for every other item.
int Item_UseLimit(int itemId) {
  struct Limit {
    int first, last, uses;
  };
  static constexpr Limit kLimits[] = {
      {56635, 56637, 1}, {56641, 56641, 10}, {56642, 56642, 5}, {56643, 56643, 20}, {56644, 56644, 4},
      {56645, 56645, 3}, {56646, 56646, 19}, {56647, 56647, 30}, {56648, 56648, 5}, {63004, 63004, 3},
      {63044, 63046, 1}, {65003, 65003, 1},  {65024, 65024, 1},  {65027, 65028, 1},  {65044, 65044, 1},
      {65154, 65154, 1}, {65155, 65155, 3},  {65162, 65164, 1},
  };
  // The first range that contains the id decides. Item 56636 lies in 56635..56637 and gives 1,
  // while 56649 lies in none and falls through to 0.
  for (const Limit& l : kLimits)
    if (itemId >= l.first && itemId <= l.last) return l.uses;
  return 0;
}
constexpr const char* kPlating = "\xC1\xE1\xBF\xC4:";  // 鍍融:
// Repeated once for each plating level, so level 3 gives three stars after the heading.
constexpr const char* kStar = "\xA1\xB9";  // ★
constexpr const char* kNoMorePlating = "\xA6\xB9\xC4_\xA5\xDB\xB5L\xAAk\xA6" "A\xC1\xE1\xBF\xC4";  // 此寶石無法再鍍融
constexpr const char* kPrizeCount = "\xBC\xFA\xAB~\xBC\xC6\xB6q\xA1G";  // 獎品數量：
// One Big5 character, which is two bytes. The prefix test at the end of Compose compares exactly
// two bytes, so a longer text here needs that count changed too.
constexpr const char* kTrueName = "\xAFu";  // 真

// An entry stands for two neighbouring ids, first and first + 1: the entry 64101 also covers
// 64102.
struct ClassLimit {
  std::uint16_t first;
  const char* text;
};
// The texts begin with a space because they are appended to the kind text, on the same row.
constexpr std::array<ClassLimit, 6> kClassLimits{{{64101, " \xAD\xAD\xB2r\xB1N"},  //  限猛將
                                                  {64103, " \xAD\xAD\xA4k\xB1N"},  //  限女將
                                                  {64105, " \xAD\xAD\xBD\xD1\xB8\xAF"},  //  限諸葛
                                                  {64107, " \xAD\xAD\xA7\xAF\xAEV"},  //  限妖姬
                                                  {64109, " \xAD\xAD\xB8t\xA7g"},  //  限聖君
                                                  {64111, " \xAD\xAD\xB8t\xA4k"}}};  //  限聖女

// Returns a pointer into the static table, or null for a class in a gap, such as 46. Compose then
// leaves the kind text empty and adds no effect or requirement lines.
const ClassRow* FindClassRow(int cls) {
  for (const ClassRow& row : kClassRows)
    if (cls >= row.first && cls <= row.last) return &row;
  return nullptr;
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Items whose value bytes count uses instead of durability.
bool CountsUses(std::uint16_t id) {
  static constexpr std::array<std::uint16_t, 6> kSingles{31501, 56408, 56409, 65025, 65242, 65245};
  // The bounds are inclusive and the gaps between them count. Item 65010 holding 3 of 5 shows
  // "3/5" under the uses label, while 65067 lies between two ranges and is judged by the
  // durability rules.
  return InRange(id, 65004, 65023) || InRange(id, 65031, 65043) || InRange(id, 56182, 56185) ||
         InRange(id, 65045, 65066) || InRange(id, 65068, 65073) || InRange(id, 65085, 65089) ||
         InRange(id, 65092, 65131) || std::find(kSingles.begin(), kSingles.end(), id) != kSingles.end();
}

// For these classes Compose leaves out the value, weight and attribute lines and asks
// AddWarEquipmentFigures for lines instead.
bool WarClass(int cls) { return InRange(cls, 101, 114); }

// The three figures of war equipment while the troop dispatch window's troop editor shows its
// materiel (its slot hints), read from the slot of the edited troop: weapons (classes 101..104) and
// arrows (111) attack, siege and handling; armour (108), shields and horse gear (109, 110)
// defence, evasion and handling.
void AddWarEquipmentFigures(std::vector<std::string>& lines, int cls) {
  const TSe_DispatchAmyForm* dispatch = g_DispatchAmyForm;
  // Without the dispatch window, or while its slot hint is off, there is no troop to read from and
  // the pop-up gets no figures.
  if (!dispatch || !dispatch->SlotHint) return;
  int slot = 0;
  bool attack = true;
  if (InRange(cls, 101, 104)) {
    slot = 0;
  } else if (cls == 108) {
    slot = 1;
    attack = false;
  } else if (cls == 109 || cls == 110) {
    slot = 2;
    attack = false;
  } else if (cls == 111) {
    // Arrows read the same slot as shields and horse gear but keep the attack names, because the
    // attack flag stays true here.
    slot = 2;
  } else {
    // The remaining war classes, such as 105..107, have no slot here and add no lines.
    return;
  }
  constexpr std::string_view kAttack = "\xA7\xF0\xC0\xBB\xA4O", kSiege = "\xA7\xF0\xAB\xB0\xA4O",  // 攻擊力 攻城力
      kDefence = "\xA8\xBE\xBFm\xA4O", kEvasion = "\xB0j\xC1\xD7\xB2v",                             // 防禦力 迴避率
      kHandling = "\xB8\xCB\xB3\xC6\xA9\xCA";                                                        // 裝備性
  const std::string_view names[3] = {attack ? kAttack : kDefence, attack ? kSiege : kEvasion, kHandling};
  // Attribute numbers paired with the names above by position. The second name goes with attribute
  // 3 and the third with attribute 2, so reordering one array without the other would put figures
  // under wrong names.
  const int values[3] = {1, 3, 2};
  for (int i = 0; i < 3; ++i)
    lines.push_back(std::string(names[i]) + ": " + std::to_string(dispatch->SlotAttr(slot, values[i])));
}

// Appends between zero and four lines, so callers must not count on a fixed number of them. The
// layout passed to EffectText decides which effect a line number stands for.
void AddEffects(std::vector<std::string>& lines, EffectRows rows, std::int32_t record, std::uint8_t useKind) {
  auto add = [&](int layout, int number) {
    std::string text = Tk_ItemRedeForm::EffectText(layout, number, record);
    // Empty text means that the item has no such effect; dropping it keeps blank rows out of the
    // list.
    if (!text.empty()) lines.push_back(std::move(text));
  };
  switch (rows) {
    case EffectRows::kNone: break;
    case EffectRows::kThree:
      for (int n = 0; n < 3; ++n) add(0, n);
      break;
    case EffectRows::kFour:
      for (int n = 0; n < 4; ++n) add(0, n);
      break;
    case EffectRows::kWeapon:
      for (int n = 0; n < 3; ++n) add(1, n);
      break;
    case EffectRows::kMountWeapon:
      for (int n = 0; n < 2; ++n) add(1, n);
      break;
    case EffectRows::kCampaign:
      for (int n = 0; n < 4; ++n)
        if (useKind != 8 || n == 0 || n == 3) add(0, n);
      break;
  }
}

// The line step of 16 equals the row spacing in Draw. A back colour other than 0 is passed just
// for the highlighted name.
void DrawLine(int x, int y, const std::string& text, std::uint16_t colour, int style, int wrap,
              std::uint16_t back = 0) {
  Ui_TextArgs a;
  a.backColor = back;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = 16;
  a.maxWidth = wrap;
  a.textColor = colour;
  a.style = style;
  Ui_TextOut(0, a, text);
}

}  // namespace

Tk_ItemRedeForm::Tk_ItemRedeForm() {
  Enabled = true;
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  // The picture ids are looked up once here, so that Draw can use them on each repaint without a
  // search by name.
  backPic_ = Ui_FindPicId("ItRef1");
  platePic_ = Ui_FindPicId("MilName");
}

// The form is reused from item to item, so the old texts are cleared first and the flags are set
// again on the way through. An id that is not in the table is composed from a default record
// instead of stopping, so the name line is present in any case.
void Tk_ItemRedeForm::Compose(std::uint16_t itemId, int prizeCount, int current, int maximum, int attributeIndex) {
  ItemId = itemId;
  Lines.clear();
  KindText.clear();
  FusionText.clear();
  RepairText.clear();
  RefusalText.clear();
  PrizeText.clear();
  const ObjDataRecord* record = ObjData_Find(itemId);
  const std::int32_t index = ObjData_IndexOf(itemId);
  // Declared at function level because r may refer to it until the end of Compose.
  const ObjDataRecord empty;
  const ObjDataRecord& r = record ? *record : empty;
  const int cls = r.classByte;
  std::string name = r.name;
  // The cut keeps whole Big5 characters within 15 bytes. With the two brackets the name line has
  // at most 17 bytes, or 136 pixels at 8 a byte, which fits the 144 pixel width given in Draw.
  name.resize(Big5_FitLength(name, 15));
  Lines.push_back("<" + name + ">");

  // Kind, effects, requirements.
  const bool specialWeapon = (itemId == 62150 || itemId == 56402) && (InRange(cls, 1, 18) || cls == 49);
  // These two ids get a fixed kind text when they are of a weapon class. Taking this branch skips
  // the class row, and with it the effect, requirement and repair texts.
  if (specialWeapon) {
    KindText = kSpecialKind;
  } else if (const ClassRow* row = FindClassRow(cls)) {
    KindText = row->kind;
    AddEffects(Lines, row->effects, index, r.useKind);
    const int kind1 = r.requirementKinds[0];
    const int value1 = r.requirementLevels[0];
    // Both level lines ask for requirement kind 7 in the first slot; the class row only chooses
    // the wording. With any other kind there the line is left out.
    if (row->req == ReqLines::kUsableLevel && kind1 == 7) Lines.push_back(kUsableLevel + std::to_string(value1));
    if (row->req == ReqLines::kLevelLimit && kind1 == 7) Lines.push_back(kLevelLimit + std::to_string(value1));
    if (row->req == ReqLines::kSteedItem) {
      if (kind1 == 15) Lines.push_back(kLevel + std::to_string(value1) + kOrBelow);
      // The second requirement slot is read apart from the first, so a steed item may show the
      // level line, the loyalty line, both or neither.
      if (r.requirementKinds[1] == 17) Lines.push_back(kLoyalty + std::to_string(r.requirementLevels[1]) + kOrBelow);
    }
    // A zero in the third requirement slot marks the item as not repairable, and the class row
    // decides whether that is said at all.
    if (row->repairText && r.requirementKinds[2] == 0) RepairText = kNotRepairable;
    if (cls == 39 && r.valueK >= 1 && r.valueK <= 10) FusionText = kFusionTargets[r.valueK];
  }

  // Value lines, weight and the attribute line.
  if (!WarClass(cls)) {
    // Tested before the stack mode, so these ids show a use count whatever their record says. The
    // branches below run from special ids to the general durability line, and the first match
    // wins.
    if (InRange(itemId, 65235, 65246) || itemId == 56605 || itemId == 56606) {
      Lines.push_back(kUses + std::to_string(current) + "/" + std::to_string(maximum));
    } else if (r.stackMode == 1 && r.pieceMark <= 249) {
      if (CountsUses(itemId)) {
        Lines.push_back(kUses + std::to_string(current) + "/" + std::to_string(maximum));
      } else if (current < 0) {
        // A negative current value has no figures to show. The two id ranges get no value line at
        // all, and other items get the dashes.
        if (!InRange(itemId, 51510, 51515) && !InRange(itemId, 54013, 54018)) Lines.push_back(kNoDurability);
      } else if (r.equipmentKind == 15 || r.equipmentKind == 16) {
        // The stored value is one more than the days shown: 8 gives 7 days, 1 gives 0 days, and 0
        // gives the "none" text.
        Lines.push_back(current > 0 ? kDaysLeft + std::to_string(current - 1) + kDay : std::string(kNoDaysLeft));
      } else if (itemId == 30001 || itemId == 30005 || itemId == 30007) {
        Lines.push_back(kBookSizes[itemId == 30001 ? 0 : itemId == 30005 ? 1 : 2]);
        // The stored value counts what is still missing, so a current value of 30 is shown as 70%.
        Lines.push_back(kProgress + std::to_string(100 - current) + "%" + kNotFull);
      } else if (itemId == 30006 || itemId == 30008) {
        Lines.push_back(kLevel50);
      } else if (itemId != 30002) {
        // The general case, current over maximum. Item 30002 is kept out by the test above and
        // gets no value line when it comes this far.
        Lines.push_back(kDurability + std::to_string(current) + "/" + std::to_string(maximum));
      }
    }
    Lines.push_back(kWeight + std::to_string(r.unitWeight));
    AttributeLine = attributeIndex >= 1 ? 1 : 0;
    if (attributeIndex >= 1 && attributeIndex <= 202) {
      std::string line = "*";
      bool first = true;
      for (const RefinePair& pair : Refine_Entry(attributeIndex).Pairs) {
        // Code 0 marks an unused pair. The first flag, not the loop position, decides on the
        // space, so a skipped leading pair leaves no gap after the star.
        if (pair.Code == 0) continue;
        const ItemAttrText attr = Item_AttrText(pair.Code);
        line += (first ? "" : " ") + attr.name + std::to_string(pair.Value) + attr.unit;
        first = false;
      }
      Lines.push_back(line);
    }
  } else {
    AttributeLine = 0;
    AddWarEquipmentFigures(Lines, cls);
  }

  // Refusal.
  const int kindCode = g_Role ? g_Role->Kind : 0;
  // Just these classes are checked against the character's kind, which counts as 0 when there is
  // no role.
  if ((InRange(cls, 1, 31) || cls == 45 || cls == 47) && !ObjData_AllowsClass(kindCode, itemId))
    RefusalText = kCannotEquip;
  // In class 49 these two ids are refused whatever the character's kind, even if the test above
  // let them through.
  if (cls == 49 && (itemId == 62150 || itemId == 56402)) RefusalText = kCannotEquip;
  if (cls == 250 && InRange(itemId, 65226, 65234) && Item_LevelTooLow(itemId)) RefusalText = kCannotUse;

  // Class limit.
  for (const ClassLimit& limit : kClassLimits)
    if (itemId == limit.first || itemId == limit.first + 1) KindText += limit.text;

  // Description, cut into lines of at most 16 bytes that never split a character.
  std::string_view feature = Item_FeatureText(itemId, 1);
  while (!feature.empty()) {
    std::size_t n = Big5_FitLength(feature, 16);
    // A fit length of 0 would leave the text as long as before and loop for ever. Taking up to two
    // bytes makes every pass shorten it.
    if (n == 0) n = std::min<std::size_t>(feature.size(), 2);
    Lines.emplace_back(feature.substr(0, n));
    feature.remove_prefix(n);
  }
  // Use count: how often the item may be used, in red. The count already used is not shown: nothing
  // tells the client the own character's item-use counters.
  UseCountLines = 0;
  // Draw paints the last UseCountLines lines red, so nothing may follow this line. The plating
  // lines are appended later, but their ids 56103..56395 have no entry in the use limits, so the
  // two cannot meet.
  if (const int uses = Item_UseLimit(itemId); uses > 0) {
    Lines.push_back(std::string(kUsesAllowed) + std::to_string(uses));
    UseCountLines = 1;
  }

  // Plating.
  PreciousNameFlag = 0;
  if (InRange(itemId, 56103, 56395)) {
    // Level 0 means no plating and adds nothing. Level 5 is the top: its five stars are followed
    // by the line saying that no more is possible.
    if (const int level = Gem_PlatingLevel(itemId)) {
      PreciousNameFlag = 1;
      std::string stars = kPlating;
      for (int i = 0; i < level; ++i) stars += kStar;
      Lines.push_back(stars);
      if (level == 5) Lines.push_back(kNoMorePlating);
    }
  }

  // Prize.
  PrizeShown = prizeCount != 0 ? 1 : 0;
  if (prizeCount != 0) PrizeText = kPrizeCount + std::to_string(prizeCount);

  // Reads the name in the record, since the first line already begins with a bracket. Weapons,
  // armour and mount weapons whose name starts with this character get the highlighted name as
  // well.
  if (r.name.compare(0, 2, kTrueName) == 0 && (InRange(cls, 1, 31) || cls == 49 || InRange(cls, 205, 209)))
    PreciousNameFlag = 1;
}

void Tk_ItemRedeForm::ShowItemHint(std::uint16_t itemId, int x, int y, int prizeCount, int current, int maximum,
                                   int attributeIndex) {
  // No pop-up while the player types into the input window or drags an icon; whatever was composed
  // before stays as it is.
  if ((g_TextInputForm && g_TextInputForm->Visible) || (g_MenuHandler && g_MenuHandler->DraggedIcon)) return;
  // Centred on the point, then held 20 pixels inside an 800 x 600 screen. For x = 100 the centred
  // left edge would be -32 and becomes 20; the largest left edge is 516 and the largest top 420.
  Left = std::clamp(x - kWidth / 2, 20, 780 - kWidth);
  Top = std::clamp(y - kHeight / 2, 20, 580 - kHeight);
  Compose(itemId, prizeCount, current, maximum, attributeIndex);
  if (!g_MenuHandler) return;
  // The focused editor is remembered before the focus is dropped for the pop-up and gets it back
  // afterwards, so typing can go on. Focus on any other control is not given back.
  Twb_GrBasic* editor = dynamic_cast<Twb_Editor*>(g_MenuHandler->FocusedAsControl());
  g_MenuHandler->SetFocus(nullptr, false);
  g_MenuHandler->SetPopup(this);
  if (editor) g_MenuHandler->SetFocus(editor, false);
}

void Tk_ItemRedeForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (g_DXSurItemDB) g_DXSurItemDB->DrawItemIcon(Left + 14, Top + 13, ItemId, true, -1, -1, 1);
  const int count = static_cast<int>(Lines.size());
  for (int i = 0; i < count; ++i) {
    const std::string& line = Lines[static_cast<std::size_t>(i)];
    const int y = Top + 13 + 16 * i;
    if (i == 0) {
      // Centres the name in 128 pixels at 8 a byte: 10 bytes give a shift of 24, and the longest
      // name of 17 bytes gives -4.
      const int shift = (128 - 8 * static_cast<int>(line.size())) / 2;
      if (PreciousNameFlag)
        DrawLine(Left + 113 + shift, y, line, 0xF800, 0, 144, 0xFFE0);
      else
        DrawLine(Left + 113 + shift, y, line, 0xFFFF, 1, 144);
      continue;
    }
    std::uint16_t colour = 0xFFE0;
    if (AttributeLine && i == count - 1) colour = 0xFD55;
    // Set after the other colours, so red wins for the use-count line.
    if (UseCountLines && i >= count - UseCountLines) colour = 0xF800;
    DrawLine(Left + 113, y, line, colour, 1, 144);
  }
  if (PrizeShown && !PrizeText.empty()) {
    // The plate starts at Top + 160, which is the form's full height, so it hangs below the lower
    // edge.
    Ui_DrawPic(platePic_, Left, Top + 160, true, 31);
    DrawLine(Left + 85, Top + 178, PrizeText, 0x07E0, 1, 144);
  }
  DrawLine(Left + 80, Top + 138, RefusalText, 0xF800, 1, 136);
  DrawLine(Left + 15, Top + 118, KindText, 0x07FF, 2, 144);
  // Fusion and repair texts share one position. They cannot both be filled, because fusion belongs
  // to class 39, whose row has the repair text switched off.
  DrawLine(Left + 15, Top + 138, FusionText, 0x07FF, 2, 144);
  // In the shadow style too, 8 pixels a byte: "不可修復" ends where the refusal begins (x 80).
  DrawLine(Left + 15, Top + 138, RepairText, 0xFC00, 2, 144);
}

void Tk_ItemRedeForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  // The pop-up lies over the picture that opened it and never takes the mouse: the picture stays
  // under the mouse, or its leave would close the pop-up at once.
  UpdateChildren(handler);
}

}  // namespace qel
