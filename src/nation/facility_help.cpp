// The help texts of the militia page's facility tab: one line per level of a facility, what that
// level allows.
#include "nation/prop_page.h"

#include <array>
#include <string>

namespace qel {
namespace facility_help {
namespace {

// The bytes are Big5, with the readable text in each trailing comment. This piece carries the
// colon that follows the level number on each line, while kGrade is the same character without it.
constexpr const char* kLevel = "\xAF\xC5:";  // 級:
constexpr const char* kCampLine = "\xA6U\xB3]\xACI\xB3\xCC\xB0\xAA\xA5i\xA4\xC9\xA6\xDC";  // 各設施最高可升至
constexpr const char* kGrade = "\xAF\xC5";  // 級
constexpr const char* kTreasuryLine = "\xA5i\xA6s\xADx\xB8\xEA\xA4W\xAD\xAD\xAC\xB0";  // 可存軍資上限為
// The literal is split because d is a hex digit: written in one piece, the escape would swallow it
// and change the character.
constexpr const char* kThousandTenThousand = "\xA4" "d\xB8U";  // 千萬
constexpr const char* kHundredMillion = "\xBB\xF5";  // 億
constexpr const char* kTenThousand = "\xB8U";  // 萬
// The byte 5C is the backslash. As the second half of a Big5 character it has to be written as a
// hex escape, or the compiler would take it as the start of one.
constexpr const char* kDeposit = "\xA6\xB3\xA6s\xBF\xFA\xBB\xE2\xBF\xFA\xA5\x5C\xAF\xE0";  // 有存錢領錢功能
constexpr const char* kBankStore = "\xA6\xB3\xBF\xFA\xB2\xF8\xA6s\xAA\xAB\xA5\x5C\xAF\xE0";  // 有錢莊存物功能
constexpr const char* kBankTake = "\xA6\xB3\xBF\xFA\xB2\xF8\xBB\xE2\xAA\xAB\xA5\x5C\xAF\xE0";  // 有錢莊領物功能
constexpr const char* kCabinetStore = "\xA6\xB3\xAC\xC3\xC2\xC3\xC2" "d\xA6s\xAA\xAB\xA5\x5C\xAF\xE0";  // 有珍藏櫃存物功能
constexpr const char* kCabinetTake = "\xA6\xB3\xAC\xC3\xC2\xC3\xC2" "d\xBB\xE2\xAA\xAB\xA5\x5C\xAF\xE0";  // 有珍藏櫃領物功能
constexpr const char* kGranaryFodder = "\xA5i\xA6s\xC2\xB3\xAF\xB0\xA4W\xAD\xAD";  // 可存糧秣上限
constexpr const char* kGranaryRations = ",\xADx\xC2\xB3\xA4W\xAD\xAD";  // ,軍糧上限
constexpr const char* kDormitory = "\xB8q\xADx\xA5i\xA6\xB3\xB3\xA1\xB1N\xA4W\xAD\xAD";  // 義軍可有部將上限
constexpr const char* kPersons = "\xA6W";  // 名
constexpr const char* kGuestRoom = "\xA6\xB3\xAB\xC8\xA9\xD0\xA5\x5C\xAF\xE0";  // 有客房功能
constexpr const char* kTeaRoom = "\xA6\xB3\xB3\xDC\xAF\xF9\xA5\xCE\xBF\xAF\xA5\x5C\xAF\xE0";  // 有喝茶用膳功能
constexpr const char* kRestRoom = "\xA6\xB3\xA5\xF0\xAE\xA7\xA5\x5C\xAF\xE0";  // 有休息功能
constexpr const char* kTreasureKinds = "\xA5i\xA6s\xC4_\xAA\xAB";  // 可存寶物
constexpr const char* kTreasureStack = "\xBA\xD8,\xC4_\xAA\xAB\xB0\xEF\xC5|\xA4W\xAD\xAD";  // 種,寶物堆疊上限
constexpr const char* kPieces = "\xAD\xD3";  // 個
constexpr const char* kBarracksSoldiers = "\xA5i\xA6\xB3\xA4h\xA7L\xA4W\xAD\xAD";  // 可有士兵上限
constexpr const char* kBarracksHorses = ",\xBE\xD4\xB0\xA8\xA4W\xAD\xAD";  // ,戰馬上限
constexpr const char* kItemKinds = "\xA5i\xA6s\xAA\xAB\xAB~";  // 可存物品
constexpr const char* kItemStack = "\xBA\xD8,\xA6U\xAA\xAB\xAB~\xB0\xEF\xC5|\xA4W\xAD\xAD ";  // 種,各物品堆疊上限 
constexpr const char* kAuction = "\xA6\xB3\xA9\xE7\xBD\xE6\xA5\x5C\xAF\xE0";  // 有拍賣功能
constexpr const char* kResources = "\xA5i\xA6s\xB8\xEA\xB7\xBD\xA4W\xAD\xAD";  // 可存資源上限
constexpr const char* kHerbs = ",\xC3\xC4\xA7\xF7\xA4W\xAD\xAD";  // ,藥材上限
constexpr const char* kMedicines = ",\xC3\xC4\xAB~\xA4W\xAD\xAD";  // ,藥品上限
constexpr const char* kMaterialKinds = "\xA5i\xA6s\xA7\xF7\xAE\xC6";  // 可存材料
constexpr const char* kMaterialStack = "\xBA\xD8,\xA7\xF7\xAE\xC6\xB0\xEF\xC5|\xA4W\xAD\xAD";  // 種,材料堆疊上限
constexpr const char* kArmamentKinds = "\xA5i\xA6s\xADx\xB3\xC6";  // 可存軍備
constexpr const char* kKinds = "\xBA\xD8";  // 種
constexpr const char* kPostTake = "\xA6\xB3\xC5\xE6\xAF\xB8\xA8\xFA\xAA\xAB\xA5\x5C\xAF\xE0";  // 有驛站取物功能
constexpr const char* kPostSend = "\xA6\xB3\xC5\xE6\xAF\xB8\xB1H\xAA\xAB\xA5\x5C\xAF\xE0";  // 有驛站寄物功能
constexpr const char* kRepairBook = "\xA6\xB3\xB9w\xAC\xF9\xAD\xD7\xB2z\xA5\x5C\xAF\xE0";  // 有預約修理功能
constexpr const char* kRepairLook = "\xA6\xB3\xAC" "d\xAC\xDD\xAD\xD7\xB2z\xA5\x5C\xAF\xE0";  // 有查看修理功能
constexpr const char* kIntelFront = "\xB0\xD3\xB1\xA1\xB1\xA1\xB3\xF8\xAB\xD7";  // 商情情報度
constexpr const char* kIntelBack = "\xA5H\xA4W\xB4N\xA5i\xA5H\xAC\xDD\xAAZ\xB1N\xB1\xA1\xB3\xF8";  // 以上就可以看武將情報
// Entry 0 belongs to barracks level 3 and entry 7 to level 10; the order is the order of the
// levels.
constexpr const char* kBarracksExtras[8] = {
    "\xA6\xB3\xB9" "C\xC0\xB8\xAB\xC7\xA5\x5C\xAF\xE0",  // 有遊戲室功能
    "\xA6\xB3\xAD\xB5\xBC\xD6\xAB\xC7\xA5\x5C\xAF\xE0",  // 有音樂室功能
    "\xA6\xB3\xBBs\xA7@\xAD\xB9\xAA\xAB\xA5\x5C\xAF\xE0",  // 有製作食物功能
    "\xA6\xB3\xBBs\xA7@\xC3\xC4\xAA\xAB\xA5\x5C\xAF\xE0",  // 有製作藥物功能
    "\xA6\xB3\xAAZ\xB1N\xB1\xA1\xB3\xF8\xA5\x5C\xAF\xE0",  // 有武將情報功能
    "\xA6\xB3\xBBs\xA7@\xBD" "b\xAAK\xA5\x5C\xAF\xE0",  // 有製作箭枝功能
    "\xAAZ\xB1N\xB1\xA1\xB3\xF8\xAB\xE1\xA4\xE8\xA8q\xAAZ\xB1N\xB5\xA5\xAF\xC5\xB1\xA1\xB3\xF8\xA5\x5C\xAF\xE0",  // 武將情報後方秀武將等級情報功能
    "\xAAZ\xB1N\xB1\xA1\xB3\xF8\xAB\xE1\xA4\xE8\xA8q\xAAZ\xB1N\xB5\xA5\xAF\xC5\xA4\xCE\xAAZ\xA7\xF7\xB1\xA1\xB3\xF8\xA5\x5C\xAF\xE0",  // 武將情報後方秀武將等級及武材情報功能
};
// Entries 0 to 3 belong to material store levels 9 to 12.
constexpr const char* kMaterialExtras[4] = {
    "\xAA\xB1\xAE" "a\xBF\xFA\xB2\xF8\xAD\xD3\xA4H\xB8\xEA\xB7\xBD\xC2\xE0\xB2\xBE\xA6\xDC\xB8q\xADx\xA7\xF7\xAE\xC6\xAEw",  // 玩家錢莊個人資源轉移至義軍材料庫
    "\xB8q\xADx\xA7\xF7\xAE\xC6\xAEw\xB8\xEA\xB7\xBD\xA5i\xB2\xBE\xC2\xE0\xA6\xDC\xAA\xB1\xAE" "a\xBF\xFA\xB2\xF8-\xBB\xDD\xA6\xB3\xC5v\xAD\xAD",  // 義軍材料庫資源可移轉至玩家錢莊-需有權限
    "\xB6}\xA9\xF1\xAA\xAB\xAB~\xAEw\xB8\xEA\xB7\xBD\xA5i\xAA\xBD\xB1\xB5\xB2\xBE\xC2\xE0\xA6\xDC\xA7\xF7\xAE\xC6\xAEw",  // 開放物品庫資源可直接移轉至材料庫
    "\xB6}\xA9\xF1\xA7\xF7\xAE\xC6\xAEw\xB8\xEA\xB7\xBD\xA5i\xAA\xBD\xB1\xB5\xB2\xBE\xC2\xE0\xA6\xDC\xAA\xAB\xAB~\xAEw",  // 開放材料庫資源可直接移轉至物品庫
};

// A level as the help lines write it: two places, a blank before 1..9.
std::string FacilityHelpLevel(int n) { return (n < 10 ? " " : "") + std::to_string(n); }

// Amounts in units of ten thousand written as 千萬 and 億.
std::string Myriads(int tenThousands) {
  // 12000 splits into 1 and 2000 and reads 1億2千萬; 10000 reads 1億, and 5000 reads 5千萬.
  const int hundredMillions = tenThousands / 10000, rest = tenThousands % 10000;
  std::string s;
  if (hundredMillions != 0) s = std::to_string(hundredMillions) + kHundredMillion;
  // Amounts have to be multiples of 1000, since the division drops anything smaller. Zero gives an
  // empty string.
  if (rest != 0) s += std::to_string(rest / 1000) + kThousandTenThousand;
  return s;
}

// Calls line with the levels 1 to count and puts the padded level number before each result. The
// callback therefore gets a level counted from 1 and must subtract 1 before indexing a table.
std::string Lines(int count, const auto& line) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    // The separator goes between lines only, so the text has no trailing break and a count of 0
    // gives an empty text.
    if (n > 1) text += '\r';
    text += FacilityHelpLevel(n) + kLevel + line(n);
  }
  return text;
}

// A null extra means the level adds no function, and the line stays without a trailing comma.
std::string With(std::string line, const char* extra) { return extra ? line + "," + extra : line; }

}  // namespace
}  // namespace facility_help

// The kind is not the index of the facility table: that table has the granary at 2 and the
// treasury at 5, while here 2 is the treasury, 3 the granary and 5 the vault. A caller holding a
// table index must translate it first. Each case hands Lines a callback that builds the text of
// one level.
std::string Ti_MilitiaPropPage::FacilityHelpText(int kind) {
  using namespace facility_help;
  const auto n = [](int v) { return std::to_string(v); };
  switch (kind) {
    case 1:
      // The camp's own level caps the other facilities at twice its value, so level 7 reads 14,
      // the last level most of the other cases list.
      return Lines(7, [](int l) { return kCampLine + FacilityHelpLevel(2 * l) + kGrade; });
    case 2: {
      // In units of ten thousand, as Myriads expects. The table needs one entry per line: a
      // missing one would be zero and print no amount.
      static constexpr std::array<int, 14> kFunds = {5000, 6000, 7000, 8000, 9000, 10000, 12000,
                                                     14000, 17000, 20000, 25000, 30000, 35000, 40000};
      return Lines(14, [](int l) {
        // Only the levels that bring something new get an extra: 2, 3, 4, 11 and 12.
        const char* extra = l == 2 ? kDeposit : l == 3 ? kBankStore : l == 4 ? kBankTake : l == 11 ? kCabinetStore
                            : l == 12 ? kCabinetTake : nullptr;
        return With(kTreasuryLine + Myriads(kFunds[static_cast<std::size_t>(l - 1)]), extra);
      });
    }
    case 3: {
      static constexpr std::array<int, 14> kFodder = {1000, 1200, 1400, 1600, 1800, 2000, 2200,
                                                      2400, 2700, 3000, 3200, 3400, 3600, 3800};
      return Lines(14, [n](int l) {
        // Fodder comes from the table and rations rise evenly, from 100 at level 1 to 750 at level
        // 14, both followed by the ten-thousand sign.
        return kGranaryFodder + n(kFodder[static_cast<std::size_t>(l - 1)]) + kTenThousand + kGranaryRations +
               n(100 + 50 * (l - 1)) + kTenThousand;
      });
    }
    case 4: {
      // The steps are 10 except around level 9, where they are 15 (270, 285, 300), hence a table
      // and not a formula.
      static constexpr std::array<int, 14> kOfficers = {200, 210, 220, 230, 240, 250, 260, 270, 285, 300, 310, 320, 330, 340};
      return Lines(14, [n](int l) {
        const char* extra = l == 4 ? kGuestRoom : l == 5 ? kTeaRoom : l == 6 ? kRestRoom : nullptr;
        return With(kDormitory + n(kOfficers[static_cast<std::size_t>(l - 1)]) + kPersons, extra);
      });
    }
    case 5:
      return Lines(14, [n](int l) {
        // Level 3 reads 145 kinds and stacks of 3000. StoreKinds is called without a captured
        // object, so it has to stay static.
        return kTreasureKinds + n(StoreKinds(l)) + kTreasureStack + n(1000 * l) + kPieces;
      });
    case 6: {
      static constexpr std::array<int, 14> kSoldiers = {60, 80, 100, 120, 140, 160, 180, 200, 220, 250, 280, 310, 340, 370};
      return Lines(14, [n](int l) {
        // The step doubles after level 10: 100 horses there, 120 at level 11, 180 at level 14.
        const int horses = l <= 10 ? 10 * l : 100 + 20 * (l - 10);
        std::string line = kBarracksSoldiers + n(kSoldiers[static_cast<std::size_t>(l - 1)]) + kTenThousand +
                           kBarracksHorses + n(horses) + kTenThousand;
        // This range must match the length of kBarracksExtras, as the index is not checked.
        if (l >= 3 && l <= 10) return With(line, kBarracksExtras[static_cast<std::size_t>(l - 3)]);
        // From level 11 the line names a falling threshold instead of a new function: 75, 70, 65,
        // then 60 at level 14.
        if (l >= 11) return line + "," + kIntelFront + n(75 - 5 * (l - 11)) + kIntelBack;
        return line;
      });
    }
    case 7:
      return Lines(14, [n](int l) {
        return With(kItemKinds + n(StoreKinds(l)) + kItemStack + n(1000 * l), l == 2 ? kAuction : nullptr);
      });
    case 8: {
      static constexpr std::array<int, 6> kHerbsAbove = {47, 50, 55, 60, 65, 70};
      return Lines(14, [n](int l) {
        // The formula ends with 44 at level 8; the table takes over with 47 at level 9 and 70 at
        // level 14.
        const int herbs = l <= 8 ? 28 + 2 * l : kHerbsAbove[static_cast<std::size_t>(l - 9)];
        // Level 10 gives 9000 and level 11 gives 10000, after which each level adds 1000.
        const int medicines = l <= 10 ? 3000 + 600 * l : 10000 + 1000 * (l - 11);
        // Only the herbs are counted in ten thousands; resources and medicines are written as
        // plain numbers.
        return kResources + n(5000 + 5000 * l) + kHerbs + n(herbs) + kTenThousand + kMedicines + n(medicines);
      });
    }
    case 9:
      return Lines(14, [n](int l) {
        const std::string line = kMaterialKinds + n(StoreKinds(l)) + kMaterialStack + n(1000 * l) + kPieces;
        // The range check keeps the index within the four extras; the other levels pass null.
        return With(line, l >= 9 && l <= 12 ? kMaterialExtras[static_cast<std::size_t>(l - 9)] : nullptr);
      });
    case 10:
      // This list stops at level 10, where the formula below reaches 200 kinds.
      return Lines(10, [n](int l) {
        const char* extra = l == 3 ? kPostTake : l == 4 ? kPostSend : l == 5 ? kRepairBook : l == 6 ? kRepairLook : nullptr;
        return With(kArmamentKinds + n(100 + 10 * l) + kKinds, extra);
      });
    // An unknown kind yields an empty text.
    default:
      return {};
  }
}

// Shared by the vault, the item store and the material store. Both branches meet at 250 for level
// 10; beyond it a level adds 5 instead of 15, so level 14 holds 270.
int Ti_MilitiaPropPage::StoreKinds(int level) { return level <= 10 ? 100 + 15 * level : 250 + 5 * (level - 10); }

}  // namespace qel
