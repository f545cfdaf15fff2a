/*
 * Turns an item's record and its slot numbers into Big5 text lines, then paints them on each
 * update while visible. ShowItemInfo rebuilds Lines from nothing and notes the 1-based DescEnd and
 * RefineLine along with the name flag; Draw reads those to repaint single lines over a base pass.
 * The order of the pushes is therefore the layout on screen, and DescEnd has to be taken before
 * the refinement line is added. Hiding is queued on the menu handler, either by a left press, by
 * the owner of the list, or by Update once the storage windows are gone.
 */
#include "gameui/bank_item_form.h"

#include <array>

#include "gamebase/item_texts.h"
#include "gamebase/obj_data.h"
#include "gameui/item_info_tables.h"
#include "panels/item_rede_form.h"
#include "trade/bank_forms.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

constexpr const char* kUses = "\xA8\xCF\xA5\xCE\xA6\xB8\xBC\xC6:";                   // 使用次數:
// The literal is split before C because a hex escape swallows all hex digits that follow it;
// joined, \xB9C would be read as one escape instead of two bytes.
constexpr const char* kDaysLeft = "\xB3\xD1\xBEl\xB9" "C\xC0\xB8\xA4\xD1\xBC\xC6";     // 剩餘遊戲天數
constexpr const char* kDay = "\xA4\xD1";                                                 // 天
constexpr const char* kProgress = "\xB6i\xAB\xD7:";                                      // 進度:
constexpr const char* kLevel50 = "\xAD\xAD\xB5\xA5\xAF\xC5" "50\xA5H\xA4W";               // 限等級50以上
constexpr const char* kDurability = "\xAD\x40\xA4[\xAB\xD7\xA1G";                       // 耐久度：
constexpr const char* kWeight = "\xAD\xAB\xB6q\xA1G";                                    // 重量：
constexpr const char* kLevel = "\xB5\xA5\xAF\xC5";                                       // 等級
constexpr const char* kOrBelow = "\xA5H\xA4U\xA8\xCF\xA5\xCE";                          // 以下使用
constexpr const char* kLoyalty = "\xA9\xBE\xB8\xDB";                                     // 忠誠
constexpr const char* kPlating = "\xC1\xE1\xBF\xC4:";                                    // 鍍融:
constexpr const char* kStar = "\xA1\xB9";                                                // ★
constexpr const char* kNoMorePlating = "\xA6\xB9\xC4_\xA5\xDB\xB5L\xAAk\xA6" "A\xC1\xE1\xBF\xC4";  // 此寶石無法再鍍融
constexpr const char* kTrue = "\xAFu";                                                    // 真
constexpr const char* kGeneralPrefix = "\xA5i\xA7I\xB4\xAB";                             // 可兌換
constexpr const char* kGeneralSuffix = "\xAF\xC5\xAAZ\xB1N";                             // 級武將

// A fixed extra line for one exact item id, added whatever the item's class is.
struct SpecialText {
  std::uint16_t id;
  const char* text;
};
constexpr SpecialText kSpecialTexts[] = {
    {65248, "\xA5i\xA7I\xB4\xAB\xBD\xD7\xBE\xC2\xC1p\xB7\xF9\xAAZ\xB1N"},  // 可兌換論壇聯盟武將
    {65249, "\xAB\xEC\xB4_\xAAZ\xB1NHP50%"},                                  // 恢復武將HP50%
    {65250, "\xAB\xEC\xB4_\xAAZ\xB1NHP100%"},                                 // 恢復武將HP100%
    {65251, "\xAB\xEC\xB4_\xAAZ\xB1NMP50%"},                                  // 恢復武將MP50%
    {65252, "\xAB\xEC\xB4_\xAAZ\xB1NMP100%"},                                 // 恢復武將MP100%
    {65253, "\xAB\xEC\xB4_\xAAZ\xB1NSP50%"},                                  // 恢復武將SP50%
    {65254, "\xAB\xEC\xB4_\xAAZ\xB1NSP100%"},                                 // 恢復武將SP100%
    {65255, "\xA6\xE6\xB0\xCA\xA4O\xAB\xEC\xB4_\xB3\xCC\xA4j\xAD\xC8"},       // 行動力恢復最大值
    {65256, "\xA8\xCF\xA5\xCE\xAB\xE1\xC0H\xBE\xF7\xB1o\xA8\xEC\xAC\xC3\xB6Q\xAA\xBA\xC4_\xAA\xAB"},  // 使用後隨機得到珍貴的寶物
};

// One row covers the classes first..last, both ends included. effectTexts is how many effect
// slots, counted from 0, are asked for; 0 means the kind text stands without effects.
struct KindLine {
  int first;
  int last;
  int effectTexts;
  const char* text;
};
// The ranges do not overlap, so a class matches at most one row. A class without a row, such as 46
// or 51, gets neither effect texts nor a kind line.
constexpr KindLine kKindLines[] = {
    {1, 18, 3, "\xAAZ\xBE\xB9"},  // 武器
    {49, 49, 3, "\xAAZ\xBE\xB9"},  // 武器
    {19, 31, 4, "\xA8\xBE\xA8\xE3"},  // 防具
    {32, 32, 0, "\xC4q\xA5\xDB\xB8\xEA\xB7\xBD"},  // 礦石資源
    {33, 33, 0, "\xA6\xD7\xC3\xFE\xB8\xEA\xB7\xBD"},  // 肉類資源
    {34, 34, 0, "\xC2\xF8\xB3" "f"},  // 雜貨
    {35, 35, 0, "\xB3\xBD\xC3\xFE\xB8\xEA\xB7\xBD"},  // 魚類資源
    {36, 36, 0, "\xC3\xC4\xA7\xF7\xB8\xEA\xB7\xBD"},  // 藥材資源
    {37, 37, 0, "\xA4\xEC\xA7\xF7\xB8\xEA\xB7\xBD"},  // 木材資源
    {38, 38, 0, "\xB5\xE6\xC3\xFE\xB8\xEA\xB7\xBD"},  // 菜類資源
    {39, 39, 4, "\xBF\xC4\xA6X\xA7\xF7\xAE\xC6"},  // 融合材料
    {40, 40, 0, "\xA4u\xA8\xE3"},  // 工具
    {41, 41, 0, "\xADx\xBB\xDD"},  // 軍需
    {42, 42, 4, "\xC3\xC4\xAB\x7E"},  // 藥品
    {43, 43, 4, "\xAD\xB9\xAA\xAB"},  // 食物
    {44, 44, 0, "\xA5\xF4\xB0\xC8\xB9" "D\xA8\xE3"},  // 任務道具
    {45, 45, 0, "\xB3N\xAAk\xAE\xD1"},  // 術法書
    {47, 47, 3, "\xAFS\xAE\xED"},  // 特殊
    {48, 48, 0, "\xA5j\xA6" "a\xB9\xCF"},  // 古地圖
    {50, 50, 0, "\xA6\xAC\xC2\xC3\xAB\x7E"},  // 收藏品
    {52, 52, 0, "\xB8q\xC1\x7C\xAA\xAB\xAB\x7E"},  // 義舉物品
    {201, 201, 3, "\xAEy\xC3M\xB9\x7D\xAE\xC6"},  // 座騎飼料
    {202, 202, 3, "\xAEy\xC3M\xC2\xA7\xAA\xAB"},  // 座騎禮物
    {203, 203, 3, "\xAEy\xC3M\xB0V\xBDm"},  // 座騎訓練
    {204, 204, 3, "\xAEy\xC3M\xC2\xE5\xC0\xF8"},  // 座騎醫療
    {222, 222, 4, "\xAAZ\xB1N\xAA\xAB\xAB\x7E"},  // 武將物品
    {223, 223, 3, "\xBE\xD4\xC3M\xAA\xAB\xAB\x7E"},  // 戰騎物品
    {250, 250, 0, "\xC4_\xAA\xAB"},  // 寶物
};

// Items whose uses line does not depend on the kind.
bool CountsUses(std::uint16_t id) {
  return (id >= 65004 && id <= 65023) || (id >= 65031 && id <= 65043) || id == 65066 || (id >= 65068 && id <= 65073) ||
         (id >= 65085 && id <= 65089) || (id >= 65092 && id <= 65131) || id == 65242 || id == 65245 || id == 31501;
}

// Selects effect layout 1; the ranges match the rows of kKindLines that carry the weapon text, so
// both need changing together.
bool WeaponLayout(int cls) { return (cls >= 1 && cls <= 18) || cls == 49; }

// Classes whose name may be highlighted when it begins with kTrue.
bool PreciousClass(int cls) { return (cls >= 1 && cls <= 31) || cls == 49 || (cls >= 205 && cls <= 209); }

}  // namespace

Ti_BankItemForm::Ti_BankItemForm() {
  PicId = Ui_FindPicId("ItRef1");
  SetWidth(150);
  SetHeight(170);
  // Starts centred on the point 400, 300, which gives Left 325 and Top 215; ShowItemInfo replaces
  // both.
  Left = 400 - 150 / 2;
  Top = 300 - 170 / 2;
}

void Ti_BankItemForm::ShowItemInfo(int x, int y, std::uint16_t id, std::uint8_t current, std::uint8_t maximum,
                                   std::uint8_t refineIndex) {
  // The right edge lands on x and the middle on y: with the size set in the constructor, y = 300
  // gives Top 215.
  Left = x - Width;
  Top = y - Height / 2;
  Lines.clear();
  DescEnd = 0;
  RefineLine = 0;
  const ObjDataRecord* found = ObjData_Find(id);
  const ObjDataRecord empty;
  // The id is compared again, so a record found under another id is not used. Both choices are
  // const objects, so r refers to one of them without a copy, and empty has to live as long as r
  // does.
  const ObjDataRecord& r = found && found->id == id ? *found : empty;
  const std::int32_t recordIndex = found && found->id == id ? ObjData_IndexOf(id) : -1;
  const auto uses = [&] { return kUses + std::to_string(current) + "/" + std::to_string(maximum); };
  Lines.push_back("<" + r.name + ">");
  // If either state number is zero, the item gets no uses, days, progress or durability line.
  if (current != 0 && maximum != 0) {
    if (id >= 65235 && id <= 65246) {
      Lines.push_back(uses());
    } else if (r.stackMode == 1 && r.pieceMark < 250) {
      // The first match wins, so the listed ids come before the equipment kinds, and durability is
      // what remains, except for 30002, which shows nothing. A current of 8 reads as 7 days left,
      // and a current of 30 as 70% progress.
      if (CountsUses(id))
        Lines.push_back(uses());
      else if (r.equipmentKind == 15 || r.equipmentKind == 16)
        Lines.push_back(kDaysLeft + std::to_string(current - 1) + kDay);
      else if (id == 30001 || id == 30005 || id == 30007)
        Lines.push_back(kProgress + std::to_string(100 - current) + "%");
      else if (id == 30006 || id == 30008)
        Lines.push_back(kLevel50);
      else if (id != 30002)
        Lines.push_back(kDurability + std::to_string(current) + "/" + std::to_string(maximum));
    }
  }
  Lines.push_back(kWeight + std::to_string(r.unitWeight));
  const int cls = r.classByte;
  for (const KindLine& k : kKindLines) {
    if (cls < k.first || cls > k.last) continue;
    const int layout = WeaponLayout(cls) ? 1 : 0;
    for (int e = 0; e < k.effectTexts; ++e) {
      const std::string text = Tk_ItemRedeForm::EffectText(layout, e, recordIndex);
      if (text.empty()) continue;
      // Effects go in right under the name by slot number, pushing the state and weight lines
      // down; class 223 appends them instead. The cap keeps the position inside the list when
      // earlier slots were empty: with name and weight alone, slot 2 goes to index 2, not 3.
      if (cls == 223)
        Lines.push_back(text);
      else
        Lines.insert(Lines.begin() + std::min<std::ptrdiff_t>(e + 1, static_cast<std::ptrdiff_t>(Lines.size())), text);
    }
    // These limits follow the effects and precede the kind text. The first requirement slot is
    // tested for kind 15 and the second for 17, so a match in the other slot adds nothing.
    if (cls == 223) {
      if (r.requirementKinds[0] == 15) Lines.push_back(kLevel + std::to_string(r.requirementLevels[0]) + kOrBelow);
      if (r.requirementKinds[1] == 17) Lines.push_back(kLoyalty + std::to_string(r.requirementLevels[1]) + kOrBelow);
    }
    Lines.push_back(k.text);
    break;
  }
  // The form is reused, so the flag of the previous item has to be cleared before the two tests
  // below can set it.
  PreciousNameFlag = 0;
  if (id >= 56103 && id <= 56395) {
    // Level 0 adds nothing and leaves the name plain. Level 3 adds one line with three stars;
    // level 5 adds a further line after its stars.
    if (const int level = Gem_PlatingLevel(id)) {
      PreciousNameFlag = 1;
      std::string stars = kPlating;
      for (int i = 0; i < level; ++i) stars += kStar;
      Lines.push_back(stars);
      if (level == 5) Lines.push_back(kNoMorePlating);
    }
  }
  // Steps of ten: 65225 gives 10 and 65234 gives 100.
  if (id >= 65225 && id <= 65234) Lines.push_back(kGeneralPrefix + std::to_string(10 * (id - 65224)) + kGeneralSuffix);
  for (const SpecialText& s : kSpecialTexts)
    if (s.id == id) Lines.push_back(s.text);
  // Two bytes are one Big5 character. Comparing from position 0 is valid even for an empty name.
  if (r.name.compare(0, 2, kTrue) == 0 && PreciousClass(cls)) PreciousNameFlag = 1;
  // Marks the last line so far; name and weight are always present, so this is at least 2.
  DescEnd = static_cast<std::uint16_t>(Lines.size());
  if (refineIndex != 0) {
    if (refineIndex <= 202) {
      std::string line = "*";
      bool first = true;
      // Pairs whose code has no attribute name are skipped, and first keeps a space from following
      // the star, so two named pairs are parted by a single space.
      for (const RefinePair& pair : Refine_Entry(refineIndex).Pairs) {
        const ItemAttrText attr = Item_AttrText(pair.Code);
        if (attr.name.empty()) continue;
        if (!first) line += " ";
        line += attr.name + std::to_string(pair.Value) + attr.unit;
        first = false;
      }
      Lines.push_back(line);
    }
    RefineLine = static_cast<std::uint16_t>(Lines.size());
  }
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

void Ti_BankItemForm::DrawLine(std::size_t i, std::uint16_t colour, std::uint16_t back, int style) const {
  // An index past the end is ignored, so callers need not check it against the list.
  if (i >= Lines.size()) return;
  Ui_TextArgs a;
  a.x = Left + 20;
  a.y = Top + 10 + 16 * static_cast<int>(i);
  a.keyed = true;
  a.lineStep = 16;
  a.maxWidth = 136;
  a.backColor = back;
  a.textColor = colour;
  a.style = style;
  Ui_TextOut(0, a, Lines[i]);
}

void Ti_BankItemForm::Draw() {
  Ui_DrawPicRect(PicId, Left + 6, Top, Twb_Rect{114, 0, 264, 158}, true, 31);
  Ui_DrawPicRect(PicId, Left, Top, Twb_Rect{0, 0, 11, 158}, true, 31);
  // The base pass paints all lines; the calls below paint over chosen ones, so they must come
  // after it.
  for (std::size_t i = 0; i < Lines.size(); ++i) DrawLine(i, 0xFFE0, 0, 1);
  if (PreciousNameFlag == 0) {
    DrawLine(0, 0xFFFF, 0, 1);
  } else if (PreciousNameFlag == 1) {
    // The highlighted name is drawn twice in the same place, first with back colour 0, then with
    // 0xFFE0.
    DrawLine(0, 0xF800, 0, 1);
    DrawLine(0, 0xF800, 0xFFE0, 1);
  }
  // The positions are 1-based with 0 for none, so the test must precede the subtraction, which
  // would otherwise wrap.
  if (DescEnd != 0) DrawLine(DescEnd - 1u, 0x07FF, 0, 1);
  if (RefineLine != 0) DrawLine(RefineLine - 1u, 0xFD55, 0, 1);
}

void Ti_BankItemForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // Checked before drawing, so the pop-up is not painted in the update that queues its hiding.
  if (!Bank_AnyStorageVisible()) {
    handler.QueueHide(this);
    return;
  }
  Draw();
}

// The press position does not matter.
void Ti_BankItemForm::DoLeftButtonDown(int, int, int) { HideItemInfo(); }

void Ti_BankItemForm::HideItemInfo() {
  if (g_MenuHandler) g_MenuHandler->QueueHide(this);
}

}  // namespace qel
