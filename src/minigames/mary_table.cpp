/*
 * Holds the prize table of the lottery wheel, builds the ring of 24 cells around the prize already
 * decided, and tests whether the bag can take rewards. The table has to be loaded and MaryResult
 * filled before the wheel is arranged, because the arrangement reads both and writes its outcome
 * to MaryWheel. Look-ups by key scan the same table. The weighted pick serves both drawing prizes
 * for the ring and shuffling their places. The room checks stand apart from the wheel and read
 * only item data and the player's role and bag.
 */
#include "minigames/mary_table.h"

#include <algorithm>
#include <string>

#include "common/game_random.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_rules.h"
#include "items/bag_items.h"
#include "panels/running_form.h"
#include "platform/paths.h"
#include "ui/short_msg_form.h"
#include "world/role.h"

namespace qel {

std::vector<TMaryPrizeRec> MaryTable;
std::array<TMaryPrizeRec, 24> MaryWheel{};
TMaryResult MaryResult;

namespace {

// Big5 bytes. This text and kMaryStackFull are joined around the item's name, so the three parts
// read as one sentence.
constexpr const char* kMaryCheck = "\xBD\xD0\xC0\xCB\xAC\x64";  // 請檢查
constexpr const char* kMaryStackFull =  // 該物品可堆疊數量不足無法兌換禮物
    "\xB8\xD3\xAA\xAB\xAB\x7E\xA5\x69\xB0\xEF\xC5\x7C\xBC\xC6\xB6\x71\xA4\xA3\xA8\xAC\xB5\x4C\xAA\x6B\xA7\x49\xB4\xAB\xC2\xA7\xAA\xAB";
constexpr const char* kMarySlotsShort =  // 物品欄位不足無法兌換物品
    "\xAA\xAB\xAB\x7E\xC4\xE6\xA6\xEC\xA4\xA3\xA8\xAC\xB5\x4C\xAA\x6B\xA7\x49\xB4\xAB\xAA\xAB\xAB\x7E";
constexpr const char* kMaryWeightShort =  // 負重不足無法兌換物品
    "\xAD\x74\xAD\xAB\xA4\xA3\xA8\xAC\xB5\x4C\xAA\x6B\xA7\x49\xB4\xAB\xAA\xAB\xAB\x7E";

}  // namespace

// Built once, on the first call, and shared by later callers as a const reference.
const std::vector<TMaryPrizeRec>& MaryTable_BuiltIn() {
  static const std::vector<TMaryPrizeRec> table = [] {
    struct Row {
      std::uint16_t item;
      std::uint32_t weight;
      std::uint8_t kind;
      std::uint16_t count;
    };
    static constexpr Row rows[] = {
        {65002, 30, 1, 1},   {65162, 30, 1, 1},   {65003, 10, 1, 1},   {65024, 10, 1, 1},   {56418, 37, 1, 1},
        {56419, 37, 1, 1},   {56422, 36, 1, 1},   {65145, 30, 1, 1},   {65027, 19, 1, 1},   {56406, 44, 2, 1},
        {65028, 20, 2, 1},   {56421, 37, 2, 1},   {56420, 34, 2, 1},   {56423, 33, 2, 1},   {56611, 31, 2, 1},
        {65259, 32, 2, 1},   {56154, 27, 2, 1},   {31917, 33, 2, 1},   {31923, 33, 2, 1},   {31929, 33, 2, 1},
        {56156, 21, 2, 1},   {56155, 20, 2, 1},   {56153, 23, 2, 1},   {65144, 221, 2, 1},  {65030, 221, 2, 1},
        {65171, 221, 2, 1},  {30007, 221, 2, 1},  {65274, 221, 2, 3},  {65278, 221, 2, 3},  {65266, 221, 2, 3},
        {65270, 221, 2, 3},  {65229, 156, 3, 1},  {65211, 236, 3, 100}, {65217, 236, 3, 100}, {65214, 236, 3, 100},
        {65263, 221, 2, 3},  {65290, 221, 2, 3},  {56610, 221, 3, 1},  {31916, 221, 3, 1},  {31922, 221, 3, 1},
        {31928, 221, 3, 1},  {56413, 116, 3, 1},  {65170, 165, 3, 2},  {56181, 161, 3, 1},  {65309, 273, 2, 1},
        {65310, 273, 2, 1},  {65311, 273, 2, 1},  {65188, 273, 4, 1},  {54828, 322, 4, 1},  {56412, 322, 4, 1},
        {56100, 322, 4, 3},  {65210, 322, 4, 100}, {65085, 322, 4, 1},  {65075, 288, 4, 1},  {65017, 322, 4, 1},
        {65063, 322, 4, 1},  {65042, 294, 4, 1},  {56409, 322, 4, 1},  {65282, 257, 4, 3},  {65286, 257, 4, 3},
        {56606, 257, 4, 1},  {31915, 257, 4, 1},  {31921, 257, 4, 1},  {31927, 271, 4, 1},  {65177, 580, 4, 1},
        {65148, 961, 4, 1},  {65081, 732, 4, 1},  {65249, 961, 4, 100}, {54805, 677, 4, 1},  {65219, 535, 4, 5},
        {65185, 957, 4, 1},  {65029, 961, 4, 1},  {65167, 961, 4, 1},  {65083, 827, 4, 1},  {65084, 827, 4, 1},
        {65186, 961, 4, 1},  {65312, 961, 4, 3},
    };
    std::vector<TMaryPrizeRec> out;
    std::uint16_t key = 0;
    // Keys are not stored in the rows but follow their order from 1: item 65002 gets key 1, item
    // 65162 key 2. Inserting or moving a row therefore renumbers the prizes after it.
    for (const Row& r : rows) out.push_back({++key, r.item, r.weight, r.kind, r.count});
    return out;
  }();
  return table;
}

std::vector<TMaryPrizeRec> MaryTable_Parse(std::span<const std::uint8_t> bytes) {
  // Whole records only: a trailing part of one is ignored. A kind outside 1..4 is kept as it
  // stands: such an entry joins none of the wheel's kind lists.
  std::vector<TMaryPrizeRec> out;
  ByteReader r(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // The division rounds down, so 25 bytes give two records and the last three bytes are left
  // unread. Fields are read one by one because the packed record is 11 bytes, which the padded
  // struct in memory does not match.
  for (std::size_t i = 0; i < bytes.size() / TMaryPrizeRec::kSize; ++i) {
    TMaryPrizeRec rec;
    rec.Key = r.U16();
    rec.ItemId = r.U16();
    rec.Weight = r.U32();
    rec.Kind = r.U8();
    rec.Count = r.U16();
    out.push_back(rec);
  }
  return out;
}

void MaryTable_Load() {
  MaryTable.clear();
  if (!File_Exists(kMaryTablePath)) {
    MaryTable = MaryTable_BuiltIn();
    return;
  }
  // The file's records as they stand, none when it holds no whole record. A file that cannot be
  // read leaves the table empty: zero-filled records in its place would name no item and weigh
  // nothing, so the wheel's draws would pass over them alike.
  if (const std::optional<Bytes> bytes = File_Read(kMaryTablePath)) MaryTable = MaryTable_Parse(*bytes);
}

namespace {
// First match wins if a key occurs twice. The pointer refers into MaryTable and is invalid once
// the table is loaded again, so use it at once.
const TMaryPrizeRec* FindKey(std::uint16_t key) {
  for (const TMaryPrizeRec& r : MaryTable)
    if (r.Key == key) return &r;
  return nullptr;
}
}  // namespace

std::uint8_t MaryTable_KindOf(std::uint16_t key) {
  const TMaryPrizeRec* r = FindKey(key);
  return r ? r->Kind : 0;
}
// An unknown key counts as one piece, whereas the kind and item look-ups answer 0 for it.
std::uint16_t MaryTable_CountOf(std::uint16_t key) {
  const TMaryPrizeRec* r = FindKey(key);
  return r ? r->Count : 1;
}
std::uint16_t MaryTable_ItemOf(std::uint16_t key) {
  const TMaryPrizeRec* r = FindKey(key);
  return r ? r->ItemId : 0;
}

// Draws a number below the sum of the weights and walks the list, subtracting each weight until
// the remainder falls inside an entry. With weights 30, 0, 10 and a draw of 35, the first leaves
// 5, the second is passed over and the third is taken. An entry of weight 0 can never be picked,
// which callers use to strike out entries already drawn.
void Mary_PickWeighted(std::span<const TMaryPrizeRec> list, int last, TMaryPrizeRec& out) {
  // An empty list passed with last = -1 gives end 0, hence a total of 0 and an untouched out.
  const int end = std::min(last + 1, static_cast<int>(list.size()));
  std::uint64_t total = 0;
  for (int i = 0; i < end; ++i) total += list[static_cast<std::size_t>(i)].Weight;
  if (total == 0) return;
  std::uint64_t r = GameRandom::Below(static_cast<std::uint32_t>(std::min<std::uint64_t>(total, 0xFFFFFFFFu)));
  for (int i = 0; i < end; ++i) {
    const TMaryPrizeRec& e = list[static_cast<std::size_t>(i)];
    if (e.Weight > r) {
      out = e;
      return;
    }
    r -= e.Weight;
  }
}

// Each row adds up to 24, the size of the ring; keep that when changing the numbers. Rolls 1..10,
// 11..30 and 31..100 give the three layouts odds of 10, 20 and 70 percent.
std::array<int, 4> Mary_KindCells(int roll) {
  if (roll <= 10) return {1, 4, 3, 16};
  if (roll <= 30) return {2, 2, 3, 17};
  return {1, 3, 2, 18};
}

// Works in two passes: first it draws the prizes kind by kind into a local ring, then it deals
// them to random cells of MaryWheel, leaving the server's prize in its own cell.
void Mary_ArrangeWheel() {
  std::array<TMaryPrizeRec, 24> local{};
  std::array<int, 4> cells = Mary_KindCells(1 + static_cast<int>(GameRandom::Below(100)));
  // Clamped before use as an index, so a cell of 0 becomes 1 and one above 24 becomes 24.
  const int c = std::clamp<int>(MaryResult.Cell, 1, 24) - 1;
  local[static_cast<std::size_t>(c)].Key = MaryWheel[static_cast<std::size_t>(c)].Key = MaryResult.Key;
  local[static_cast<std::size_t>(c)].ItemId = MaryWheel[static_cast<std::size_t>(c)].ItemId = MaryResult.ItemId;
  // These are copies, so the weight changes below last for one arrangement and leave MaryTable as
  // it was.
  std::array<std::vector<TMaryPrizeRec>, 4> lists;
  for (const TMaryPrizeRec& r : MaryTable)
    if (r.Kind >= 1 && r.Kind <= 4) lists[static_cast<std::size_t>(r.Kind - 1)].push_back(r);
  for (TMaryPrizeRec& r : lists[1])
    if (r.ItemId == 56635 || (r.ItemId >= 56154 && r.ItemId <= 56156)) r.Weight = 100;
  // Strikes out the server's prize so it is not drawn a second time. This must follow the weight
  // change above, which could otherwise give it a weight again.
  for (auto& list : lists)
    for (TMaryPrizeRec& r : list)
      if (r.Key == MaryResult.Key) {
        r.Weight = 0;
        break;
      }
  const std::uint8_t resultKind = MaryTable_KindOf(MaryResult.Key);
  // The server's prize already fills one cell of its kind. With {1, 3, 2, 18} and a prize of kind
  // 4, 17 cells of that kind remain, 23 draws in all.
  if (resultKind >= 1 && resultKind <= 4) --cells[static_cast<std::size_t>(resultKind - 1)];
  for (std::size_t k = 0; k < 4; ++k)
    for (int n = 0; n < cells[k]; ++n) {
      auto empty = std::find_if(local.begin(), local.end(), [](const TMaryPrizeRec& r) { return r.ItemId == 0; });
      // When the prize's key is not in the table nothing was subtracted, so 24 draws meet 23 free
      // cells; the surplus draw ends here.
      if (empty == local.end()) break;
      Mary_PickWeighted(lists[k], static_cast<int>(lists[k].size()) - 1, *empty);
      for (TMaryPrizeRec& r : lists[k])
        if (r.Key == empty->Key) r.Weight = 0;
    }
  // Until now the ring is filled in order of kind. Equal weights turn the next picks into an even
  // shuffle, and weight 0 keeps the server's prize from being dealt to another cell.
  for (std::size_t j = 0; j < local.size(); ++j) local[j].Weight = static_cast<int>(j) == c ? 0 : 1;
  for (std::size_t j = 0; j < MaryWheel.size(); ++j) {
    if (static_cast<int>(j) == c) continue;
    Mary_PickWeighted(local, 23, MaryWheel[j]);
    for (TMaryPrizeRec& r : local)
      if (r.Key == MaryWheel[j].Key) r.Weight = 0;
  }
}

// Adds up the slots and weight of rewards 0..last and hands the sums to Mary_CheckRoom. Items of a
// stack mode other than 1 or 2 add nothing to either sum.
bool Mary_CheckRewardRoom(std::span<const TMaryReward> rewards, int last) {
  std::int32_t slots = 0, weight = 0;
  const int end = std::min(last + 1, static_cast<int>(rewards.size()));
  for (int i = 0; i < end; ++i) {
    const TMaryReward& r = rewards[static_cast<std::size_t>(i)];
    const std::uint8_t mode = ObjData_GetStackMode(r.ItemId);
    const std::int32_t unit = ObjData_GetWeight(r.ItemId);
    // Mode 1 takes a slot for every piece, so a count of 3 needs three slots.
    if (mode == 1) {
      slots += r.Count;
      weight += unit * r.Count;
    } else if (mode == 2) {
      const std::int32_t held = Bag_ItemCount(r.ItemId);
      // A stack already held needs no new slot but must stay within its limit: 950 held plus 60
      // makes 1010, refused at a limit of 1000, while exactly 1000 passes. The first overflow ends
      // the check with its own message.
      if (held != 0) {
        const std::uint8_t cls = ObjData_GetClass(r.ItemId);
        const std::int32_t limit = cls == '*' || cls == '1' || cls == 250 ? 3000 : 1000;
        if (r.Count + held > limit) {
          std::string text = std::string(kMaryCheck) + ObjData_GetName(r.ItemId) + kMaryStackFull;
          Big5_WrapText(text, 30);
          if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 0, false);
          return false;
        }
      } else {
        ++slots;
      }
      weight += unit * r.Count;
    }
  }
  return Mary_CheckRoom(slots, weight);
}

// Both tests run even if the first fails, so the player can be told of lacking slots and excess
// weight in one call. Filling the bag or the load exactly to its maximum passes, and without a
// role neither test applies.
bool Mary_CheckRoom(std::int32_t slots, std::int32_t weight) {
  bool ok = true;
  if (g_Role && g_Role->BagCount + slots > g_Role->BagCapacity) {
    if (g_RunningForm) g_RunningForm->ShowMessage(kMarySlotsShort, 0);
    ok = false;
  }
  if (g_Role && g_Role->Load + weight > g_Role->MaxLoad) {
    if (g_RunningForm) g_RunningForm->ShowMessage(kMaryWeightShort, 0);
    ok = false;
  }
  return ok;
}

}  // namespace qel
