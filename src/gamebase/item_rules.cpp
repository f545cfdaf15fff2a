/*
 * Answers questions about item codes from constant range tables, the item table and the live state
 * of the own character. The range tables are walked front to back, and both ends of a range count.
 * The bag questions read g_Role and g_ManOwn and answer false while a pointer they need is null,
 * whereas the level rule treats a missing character as level 0. Noting a gift pack is the step
 * that changes shared state: it raises GiftPackPending.
 */
#include "gamebase/item_rules.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "gamebase/obj_data.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {

namespace {

// Ranges of gift-pack item ids, both ends included.
constexpr std::pair<std::uint16_t, std::uint16_t> kGiftPackCodes[] = {
    {51018, 51018}, {51519, 51526}, {51617, 51626}, {51911, 51912}, {51965, 51967}, {52509, 52509},
    {56084, 56084}, {56621, 56625}, {56627, 56631}, {56633, 56634}, {56638, 56640}, {56649, 56650},
    {57020, 57029}, {63003, 63003}, {63017, 63017}, {63027, 63028}, {64012, 64015}, {64024, 64026},
    {64033, 64033}, {64058, 64060}, {64100, 64100}, {65247, 65247}, {65256, 65256}, {65324, 65328},
};

// One row of the category table. The bounds are 32 bits wide like the codes the point shop asks
// with, so a code above 65535 matches no row instead of wrapping into one.
struct CategoryRange {
  std::int32_t first;
  std::int32_t last;
  int category;
};

// Searched in order; the first range that holds a code decides.
constexpr CategoryRange kPointShopCategories[] = {
    // category 1
    {10502, 10510, 1}, {11502, 11510, 1}, {12502, 12510, 1}, {13502, 13510, 1}, {14502, 14510, 1},
    {15502, 15510, 1}, {65137, 65142, 1},
    // category 2
    {16801, 16808, 2}, {17801, 17808, 2}, {18801, 18808, 2}, {19801, 19808, 2}, {20801, 20808, 2},
    {21801, 21808, 2}, {22901, 22908, 2}, {23901, 23908, 2}, {24901, 24908, 2},
    // category 3
    {30001, 30008, 3}, {56179, 56185, 3}, {56408, 56409, 3}, {56605, 56605, 3}, {56621, 56621, 3},
    {56624, 56625, 3}, {56627, 56631, 3}, {56633, 56634, 3}, {56636, 56636, 3}, {56638, 56640, 3},
    {56644, 56644, 3}, {56649, 56650, 3}, {57020, 57029, 3}, {63004, 63004, 3}, {63044, 63046, 3},
    {65001, 65024, 3}, {65027, 65066, 3}, {65082, 65082, 3}, {65085, 65089, 3}, {65096, 65115, 3},
    {65120, 65127, 3}, {65129, 65131, 3}, {65144, 65145, 3}, {65154, 65155, 3}, {65162, 65164, 3},
    {65167, 65168, 3}, {65170, 65170, 3}, {65172, 65180, 3}, {65255, 65257, 3}, {65295, 65295, 3},
    {65312, 65312, 3},
    // category 4
    {56099, 56101, 4}, {65083, 65084, 4}, {65156, 65160, 4}, {65165, 65165, 4}, {65185, 65224, 4},
    {65258, 65292, 4},
    // category 5
    {54801, 54834, 5}, {65068, 65081, 5}, {65128, 65128, 5}, {65225, 65234, 5}, {65249, 65254, 5},
    // category 6
    {25001, 25011, 6}, {25053, 25063, 6}, {26004, 26005, 6}, {26007, 26007, 6}, {26010, 26010, 6},
    {26012, 26012, 6}, {26059, 26073, 6},
    // category 7
    {28513, 28513, 7}, {31226, 31226, 7}, {31501, 31501, 7}, {56098, 56098, 7}, {65025, 65025, 7},
    {65092, 65095, 7}, {65116, 65119, 7}, {65146, 65153, 7}, {65166, 65166, 7}, {65171, 65171, 7},
    {65181, 65184, 7},
    // category 8
    {25075, 25081, 8}, {25083, 25085, 8}, {25087, 25089, 8}, {25092, 25092, 8}, {25125, 25140, 8},
    {25158, 25158, 8}, {25178, 25178, 8}, {25201, 25208, 8}, {25501, 25504, 8}, {25512, 25512, 8},
    {25801, 25801, 8}, {25804, 25804, 8}, {25806, 25806, 8}, {25808, 25808, 8}, {25828, 25828, 8},
    {32049, 32049, 8}, {32055, 32055, 8}, {32116, 32116, 8}, {32231, 32231, 8}, {32501, 32512, 8},
    {63018, 63022, 8}, {65132, 65136, 8},
    // category 9
    {56660, 56665, 9}, {65300, 65306, 9},
};

// Items whose number is always a stack count once the item table lets it be one.
constexpr std::pair<std::uint16_t, std::uint16_t> kAlwaysCountCodes[] = {
    {31501, 31501}, {65004, 65023}, {65025, 65025}, {65031, 65043}, {65045, 65066}, {65068, 65073},
    {65085, 65089}, {65092, 65131}, {65242, 65242}, {65245, 65245},
};

template <typename Range, typename Code>
bool InRanges(const Range& ranges, Code code) {
  for (const auto& [first, last] : ranges) {
    if (code >= first && code <= last) return true;
  }
  return false;
}

}  // namespace

// The tests that yield 0 come before the choice between 1 and 2, so a code in kAlwaysCountCodes
// still gives 0 when its item record rules a stack out.
int Item_StackKind(std::uint16_t itemId) {
  const ObjDataRecord* r = ObjData_Find(itemId);
  if (r == nullptr || r->id != itemId) return 0;  // no record of its own: a single piece
  if (r->classByte >= 101 && r->classByte <= 114) return 0;
  if (r->stackMode != 1) return 0;
  if (r->pieceMark >= 250) return 0;
  // Listed codes leave here before the equipment kind is looked at: 65004 with kind 15 gives 1,
  // while an unlisted item of kind 15 gives 2.
  if (InRanges(kAlwaysCountCodes, itemId)) return 1;
  return (r->equipmentKind == 15 || r->equipmentKind == 16) ? 2 : 1;
}

int PointShop_ItemCategory(std::int32_t itemCode) {
  // 65025 lies in the gap between 65024 and 65027 of category 3 and is found further down under
  // category 7; 65067 fits no row and gives -1.
  for (const CategoryRange& range : kPointShopCategories) {
    if (itemCode >= range.first && itemCode <= range.last) return range.category;
  }
  return -1;
}

bool Item_LevelTooLow(std::int32_t itemCode) {
  // This bound keeps the product below within 10 to 90; 65228, for example, needs level 30, so
  // level 29 is too low and level 30 is enough.
  if (itemCode < 65226 || itemCode > 65234) return false;
  const int level = g_Role != nullptr ? g_Role->Level : 0;
  return level < 10 * (itemCode - 65225);
}

bool ManOwn_ItemCount(std::uint16_t itemCode, std::int32_t& count) {
  // Set before the early return, so the caller reads 0 and not an old value whenever the answer is
  // false.
  count = 0;
  if (g_ManOwn == nullptr || g_Role == nullptr) return false;
  bool found = false;
  for (const TBagViewEntry& entry : g_ManOwn->InventoryList) {
    // The list entry supplies position and quantity, but the item id comes from the bag slot at
    // that position; an entry without a slot is passed over.
    const TBagSlotRec* slot = g_Role->BagSlot(entry.Position);
    if (slot == nullptr || slot->ItemId != itemCode) continue;
    found = true;
    count = entry.Quantity;
  }
  return found;
}

bool Role_HasBagRoom(std::int32_t slots, std::int32_t weight) {
  if (g_Role == nullptr) return false;
  // The sums are made in 64 bits because a large request added to the present count or load could
  // overflow 32 bits. Filling the bag exactly is allowed: 38 used plus 2 against a capacity of 40
  // fits.
  const std::int64_t bagAfter = std::int64_t{g_Role->BagCount} + slots;
  const std::int64_t weightAfter = std::int64_t{g_Role->Load} + weight;
  return bagAfter <= g_Role->BagCapacity && weightAfter <= g_Role->MaxLoad;
}

bool IsGiftPackCode(std::uint16_t itemId) {
  return InRanges(kGiftPackCodes, itemId);
}

void ItemUse_NoteGiftPack(std::uint16_t itemId) {
  // The limit test stops the counter at its maximum, since going one past it would be signed
  // overflow.
  if (IsGiftPackCode(itemId) && GiftPackPending < std::numeric_limits<std::int32_t>::max()) {
    ++GiftPackPending;
  }
}

}  // namespace qel
