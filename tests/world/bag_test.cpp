#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "events/event_manager.h"
#include "items/bag_items.h"
#include "world/man_own.h"
#include "support/scoped_global.h"
#include "world/ground_item.h"
#include "world/map_rules.h"
#include "world/role.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::ItemSpec;
using test::ItemTableScope;

constexpr std::uint16_t kSword = 100;   // one piece per slot, weight 5, equipment
constexpr std::uint16_t kArrows = 200;  // a stack, weight 1
constexpr std::uint16_t kPotion = 300;  // one piece per slot, weight 2
constexpr std::uint16_t kOdd = 400;     // stack mode 3: no place of its own

class BagTest : public ::testing::Test {
 protected:
  BagTest() { role.BagCapacity = 10; }
  // The counts of the slots in order.
  std::vector<std::int32_t> Counts() const {
    std::vector<std::int32_t> c;
    for (const TBagSlotRec& s : role.Bag) c.push_back(s.Count);
    return c;
  }
  ItemTableScope items{{.id = 1, .name = "first"},
                       {.id = kSword, .weight = 5, .classByte = '1', .useKind = 8},
                       {.id = kArrows, .stackMode = 2, .weight = 1},
                       {.id = kPotion, .weight = 2},
                       {.id = kOdd, .stackMode = 3}};
  test::WorldScope w;
  Tcs_Role& role = w.role;
};

TEST_F(BagTest, AddingFillsFreeSlotsAndStopsWhenFull) {
  struct Case {
    const char* what;
    std::uint16_t id;
    std::uint8_t hi, lo;
    int count;
    std::uint16_t capacity;
    std::vector<std::int32_t> counts;
    int load;
  } cases[] = {
      {"five single pieces, room for three", kPotion, 40, 40, 5, 3, {1, 1, 1}, 6},
      {"a stack takes one slot", kArrows, 1, 244, 9, 3, {500}, 500},
      {"a higher stack mode adds nothing", kOdd, 0, 9, 2, 3, {}, 0},
  };
  for (const Case& c : cases) {
    role.ClearBag();
    role.Load = 0;
    role.BagCapacity = c.capacity;
    BagChanged = false;
    role.AddItems(c.id, c.hi, c.lo, 0, c.count);
    EXPECT_EQ(Counts(), c.counts) << c.what;
    EXPECT_EQ(role.BagCount, c.counts.size()) << c.what;
    EXPECT_EQ(role.Load, c.load) << c.what;
    EXPECT_TRUE(BagChanged) << c.what;
  }
}

TEST_F(BagTest, StacksSumTheirCountWhileTheBytesKeepTheLastAmount) {
  role.AddItems(kArrows, 2, 188, 0, 1);  // 700
  role.AddItems(kArrows, 1, 244, 0, 1);  // 500 more
  ASSERT_EQ(role.BagCount, 1);
  EXPECT_EQ(role.Bag[0].Count, 1200);
  EXPECT_EQ(role.Bag[0].Item().Count(), 500);
  role.TakeItem(kArrows, 0, 200, 0, 1);
  EXPECT_EQ(role.Bag[0].Count, 1000);
  EXPECT_EQ(role.Bag[0].Item().Count(), 1000);
  // A take never removes more than the slot holds; the empty slot goes.
  role.TakeItem(kArrows, 255, 255, 0, 1);
  EXPECT_EQ(role.BagCount, 0);
  EXPECT_EQ(role.Load, 0);
}

TEST_F(BagTest, TakingAndRemoving) {
  role.AddItems(kPotion, 0, 0, 0, 2);
  role.AddItems(kSword, 30, 40, 0, 1);
  // A single piece ignores the quantity; slot 0 does nothing at all; another item's slot is kept.
  BagChanged = false;
  role.TakeItem(kPotion, 0, 0, 0, 0);
  EXPECT_FALSE(BagChanged);
  role.TakeItem(kPotion, 9, 9, 0, 3);  // slot 3 holds the sword
  EXPECT_EQ(Counts(), (std::vector<std::int32_t>{1, 1, 1}));
  role.TakeItem(kPotion, 9, 9, 0, 1);
  EXPECT_EQ(Counts(), (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(role.Bag[1].ItemId, kSword);
  // A removal list: a matching piece, one that is not there (skipped), and a load that stays >= 0.
  role.Load = 1;
  const TItemRec5 list[] = {{kSword, 30, 40, 0}, {kSword, 1, 1, 0}};
  role.RemoveItemList(list, 1);
  EXPECT_EQ(Counts(), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(role.Load, 0);
}

TEST_F(BagTest, CompactionKeepsTheOrderOfTheSlotsLeft) {
  role.Bag.resize(4);
  const std::int32_t counts[] = {3, 0, 0, 5};
  for (int i = 0; i < 4; ++i) role.Bag[static_cast<std::size_t>(i)].Count = counts[i];
  role.Bag[3].ItemId = 77;
  role.BagCount = 4;
  role.CompactBag();
  EXPECT_EQ(Counts(), (std::vector<std::int32_t>{3, 5}));
  EXPECT_EQ(role.Bag[1].ItemId, 77);
  EXPECT_EQ(role.BagCount, 2);
}

TEST_F(BagTest, RebuildMarksOnlyTheFirstEqualPieceWorn) {
  role.Equipment[8] = {kSword, 30, 40, 0};
  role.BagList[0] = {kPotion, 0, 0, 0};
  role.BagList[1] = {kSword, 30, 40, 0};
  role.BagList[2] = {kSword, 30, 40, 0};
  role.BagList[3] = {kSword, 10, 40, 0};
  role.RebuildBag();
  ASSERT_EQ(role.BagCount, 4);
  EXPECT_EQ(role.Bag[0].Worn, 0);
  EXPECT_EQ(role.Bag[1].Worn, 1);
  EXPECT_EQ(role.Bag[2].Worn, 0);
  EXPECT_EQ(role.Bag[3].Worn, 0);
  EXPECT_EQ(role.Load, 0);  // the rebuild adds no weight
}

TEST_F(BagTest, WearAndPieceBytes) {
  Tk_ManOwn own;
  test::ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &own};
  static int refreshes;
  role.AddItems(kSword, 30, 40, 0, 2);
  role.Bag[0].Worn = 1;
  {
    refreshes = 0;
    test::ScopedGlobal<void()> refreshedScope{ManOwn_BagRefreshed, [] { ++refreshes; }};
    // The named slot one point above: it takes the new bytes, and the bag view is rebuilt.
    role.WearDownPiece(1, kSword, 29, 40, 7);
    EXPECT_EQ(role.Bag[1].Hi, 29);
    EXPECT_EQ(role.Bag[1].Flags, 7);
    EXPECT_EQ(refreshes, 1);
    // Another slot: the last piece one point above is found instead and updated the same way.
    role.WearDownPiece(1, kSword, 29, 40, 0);
    EXPECT_EQ(role.Bag[0].Hi, 29);
    EXPECT_EQ(refreshes, 2);
  }
  // Nothing matches: nothing changes; a slot outside the bag is refused.
  role.WearDownPiece(0, kSword, 5, 40, 0);
  EXPECT_EQ(role.Bag[0].Hi, 29);
  EXPECT_THROW(role.WearDownPiece(2, kSword, 1, 1, 0), RangeError);
  // New bytes go to the last unworn piece with the bytes.
  role.SetPieceBytes(kSword, 40, 9, 29, 12);
  EXPECT_EQ(role.Bag[1].Hi, 12);
  EXPECT_EQ(role.Bag[1].Flags, 9);
  EXPECT_EQ(role.Bag[0].Hi, 29);
}

TEST_F(BagTest, GainedAndConsumedMessages) {
  std::string gained = test::Msg({kArrows & 0xFF, kArrows >> 8, 0, 30, 0});
  role.ItemGained(gained);
  std::string potions = test::Msg({kPotion & 0xFF, kPotion >> 8, 5, 5, 0, 3, 0});
  role.ItemGained(potions);
  EXPECT_EQ(Counts(), (std::vector<std::int32_t>{30, 1, 1, 1}));
  std::string used = test::Msg({kPotion & 0xFF, kPotion >> 8, 5, 5, 0, 2, 0});
  role.ItemsConsumed(used);
  EXPECT_EQ(Counts(), (std::vector<std::int32_t>{30, 1}));
  // The gained item 10904 on map 5010 says so in the speech channel.
  role.MapNo = 5010;
  std::string lucky = test::Msg({10904 & 0xFF, 10904 >> 8, 1, 0, 0, 1, 0});
  w.link.Take();
  role.ItemGained(lucky);
  const auto sent = w.link.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x02\x02", 2));
  // An item of a higher stack mode adds nothing, but a pending pickup is still answered and ends.
  Tcs_GroundItemManager ground;
  test::ScopedGlobal<Tcs_GroundItemManager> groundScope{g_GroundItemManager, &ground};
  ground.PickupPending = 1;
  const std::vector<std::int32_t> before = Counts();
  std::string odd = test::Msg({kOdd & 0xFF, kOdd >> 8, 0, 1, 0});
  role.ItemGained(odd);
  EXPECT_EQ(ground.PickupPending, 0);
  EXPECT_EQ(Counts(), before);
}

TEST_F(BagTest, RemovalListsTakeTheLastUnwornPieceFirstAndStacksNeverFromAWornSlot) {
  role.AddItems(kSword, 30, 40, 0, 3);
  role.AddItems(kArrows, 0, 50, 0, 1);
  role.AddItems(kPotion, 0, 0, 0, 1);
  role.AddItems(kArrows, 0, 20, 0, 1);  // joins the stack: 70
  role.Bag[0].Worn = 1;
  role.Bag[1].Hi = 31;   // another piece of the sword
  role.Bag[3].Worn = 1;  // the stack is worn (ammunition)
  const TItemRec5 first[] = {{kSword, 30, 40, 0}};
  role.RemoveItemList(first, 0);
  ASSERT_EQ(role.BagCount, 4);  // slot 2 went: the last unworn piece with the bytes
  EXPECT_EQ(role.Bag[0].Worn, 1);
  EXPECT_EQ(role.Bag[1].Hi, 31);
  // Then the worn piece (no unworn one is left), then nothing; the worn stack stays whole.
  const TItemRec5 rest[] = {{kSword, 30, 40, 0}, {kSword, 30, 40, 0}, {kArrows, 0, 10, 0}};
  role.RemoveItemList(rest, 2);
  ASSERT_EQ(role.BagCount, 3);
  EXPECT_EQ(role.Bag[0].Hi, 31);
  EXPECT_EQ(role.Bag[1].ItemId, kArrows);
  EXPECT_EQ(role.Bag[1].Count, 70);
}

TEST_F(BagTest, TakenPiecesComeByTheirBytesElseFromTheLastUnwornSlot) {
  role.AddItems(kSword, 30, 40, 0, 2);
  role.AddItems(kSword, 31, 40, 5, 1);
  role.AddItems(kPotion, 0, 0, 0, 1);
  role.Bag[0].Worn = 1;
  role.Load = 100;
  auto ids = [&] {
    std::vector<std::uint8_t> his;
    for (const TBagSlotRec& s : role.Bag) his.push_back(s.ItemId == kSword ? s.Hi : 0);
    return his;
  };
  role.TakePieces(kSword, {{kSword, 30, 40, 0}});  // the last slot with the bytes
  EXPECT_EQ(ids(), (std::vector<std::uint8_t>{30, 31, 0}));
  role.TakePieces(kSword, {{kSword, 31, 40, 9}, {kSword, 30, 40, 0}});  // flags differ: the last unworn
  EXPECT_EQ(ids(), (std::vector<std::uint8_t>{0}));
  EXPECT_EQ(role.Load, 85);
  BagChanged = false;
  role.TakePieces(kSword, {{kSword, 1, 1, 0}});  // nothing left to take
  EXPECT_FALSE(BagChanged);
  // A long list of pieces the bag does not hold takes every unworn piece; the worn one stays.
  role.BagCapacity = 65535;
  role.AddItems(kSword, 30, 40, 0, 60000);
  role.Bag[1].Worn = 1;
  role.TakePieces(kSword, std::vector<TItemRec5>(65535, TItemRec5{kSword, 0, 0, 0}));
  ASSERT_EQ(role.BagCount, 2);
  EXPECT_EQ(role.Bag[1].Worn, 1);
  // Two slots with the same bytes: the piece comes from the one whose flags agree, not the last.
  role.ClearBag();
  role.AddItems(kSword, 30, 40, 0, 1);
  role.AddItems(kSword, 30, 40, 5, 1);
  role.TakePieces(kSword, {{kSword, 30, 40, 0}});
  ASSERT_EQ(role.BagCount, 1);
  EXPECT_EQ(role.Bag[0].Flags, 5);
}

TEST_F(BagTest, EveryPieceOfALongGainedListHasItsSlotAndALongConsumedListTakesThemAll) {
  // The largest bag and list a message can declare: 65,535 pieces of a worn piece's item.
  role.BagCapacity = 65535;
  role.Equipment[8] = {kSword, 30, 40, 0};
  std::string gained = test::Msg({kSword & 0xFF, kSword >> 8, 30, 40, 0, 0xFF, 0xFF});
  role.ItemGained(gained);
  ASSERT_EQ(role.BagCount, 65535);
  EXPECT_EQ(role.Bag[0].Worn, 1);
  EXPECT_EQ(role.Bag[1].Worn, 0);
  EXPECT_EQ(role.Bag[65534].Count, 1);
  // A full bag takes nothing more; a list of bytes no piece has takes nothing away.
  std::string more = test::Msg({kPotion & 0xFF, kPotion >> 8, 0, 0, 0, 0xFF, 0xFF});
  role.ItemGained(more);
  std::string other = test::Msg({kSword & 0xFF, kSword >> 8, 1, 1, 0, 0xFF, 0xFF});
  role.ItemsConsumed(other);
  EXPECT_EQ(role.BagCount, 65535);
  std::string used = test::Msg({kSword & 0xFF, kSword >> 8, 30, 40, 0, 0xFE, 0xFF});
  role.ItemsConsumed(used);
  ASSERT_EQ(role.BagCount, 1);
  EXPECT_EQ(role.Bag[0].Worn, 1);  // the worn piece goes last
}

// A gained slot keeps what the item-table readers answer for its item, field by field: an item
// with every field of its record set, and an id no record claims (which reads the first record).
TEST_F(BagTest, GainedSlotsCopyWhatTheItemReadersAnswer) {
  ObjDataRecord& r = ObjData_Table().records[3];  // kPotion
  r.name = "a name longer than fourteen";
  r.valueA = -2;
  r.valueB = 70000;
  r.valueC = 80000;
  for (std::size_t i = 0; i < 4; ++i) r.effects[i] = {static_cast<std::uint8_t>(10 + i), static_cast<std::int16_t>(-100 - i)};
  r.requirementKinds = {1, 2, 3};
  r.requirementLevels = {4, 5, 6};
  r.valueD = 11, r.valueE = 12, r.valueF = 13, r.valueG = 14, r.valueH = 15, r.valueK = 16;
  r.classPermissions = {0x81, 0x42, 0x24};
  r.equipmentKind = 17;
  r.repairIds = {21, 22, 23, 24};
  r.repairQuantities = {-1, 2, -3, 4};
  r.valueI = 31;
  r.valueJ = 32;
  for (const std::uint16_t id : {kPotion, std::uint16_t{999}}) {
    role.ClearBag();
    std::string gained = test::Msg({static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8), 5, 6, 7, 2, 0});
    role.ItemGained(gained);
    ASSERT_EQ(role.Bag.size(), 2u) << id;
    const TBagSlotRec& s = role.Bag[1];
    EXPECT_EQ(s.Name, ObjData_GetName(id).substr(0, 14)) << id;
    EXPECT_EQ(s.Class, ObjData_GetClass(id));
    EXPECT_EQ(s.Picture, ObjData_GetPicture(id));
    EXPECT_EQ(s.Value1, ObjData_GetValue1(id));
    EXPECT_EQ(s.Value2, ObjData_GetValue2(id));
    EXPECT_EQ(s.UnitWeight, ObjData_GetWeight(id));
    std::array<TItemEffect, 6> effects{};
    ObjData_GetEffects(id, effects);
    for (std::size_t i = 0; i < effects.size(); ++i) {
      EXPECT_EQ(s.Effects[i].Kind, effects[i].Kind) << id << " effect " << i;
      EXPECT_EQ(s.Effects[i].Value, effects[i].Value) << id << " effect " << i;
    }
    std::array<TItemRequirement, 3> requirements{};
    ObjData_GetSkillReqs(id, requirements);
    for (std::size_t i = 0; i < requirements.size(); ++i) {
      EXPECT_EQ(s.Requirements[i].Kind, requirements[i].Kind);
      EXPECT_EQ(s.Requirements[i].Level, requirements[i].Level);
    }
    std::array<std::uint8_t, 3> permissions{};
    ObjData_GetPermissionBytes(id, permissions);
    EXPECT_EQ(s.Permissions, permissions);
    std::array<TRepairMaterial, 4> repair{};
    ObjData_GetRepairMaterials(id, repair);
    for (std::size_t i = 0; i < repair.size(); ++i) {
      EXPECT_EQ(s.RepairMaterials[i].ItemId, repair[i].ItemId);
      EXPECT_EQ(s.RepairMaterials[i].Quantity, repair[i].Quantity);
    }
    EXPECT_EQ(std::vector<int>({s.Extra1, s.Extra2, s.Extra3, s.Extra4, s.Extra5, s.EquipKind, s.UseKind, s.FusionKind,
                                s.StackMode, s.LookOnFoot, s.LookRiding}),
              std::vector<int>({ObjData_GetExtra1(id), ObjData_GetExtra2(id), ObjData_GetExtra3(id),
                                ObjData_GetExtra4(id), ObjData_GetExtra5(id), ObjData_GetEquipKind(id),
                                ObjData_GetUseKind(id), ObjData_GetFusionKind(id), ObjData_GetStackMode(id),
                                ObjData_GetLookOnFoot(id), ObjData_GetLookRiding(id)}))
        << id;
    EXPECT_EQ(s.Hi, 5);
    EXPECT_EQ(s.Lo, 6);
    EXPECT_EQ(s.Flags, 7);
  }
  EXPECT_EQ(role.Bag[1].Name, "first");
}

TEST_F(BagTest, PlaceSearchModes) {
  role.AddItems(kArrows, 0, 50, 0, 1);
  role.AddItems(kPotion, 1, 2, 0, 1);
  role.AddItems(kPotion, 0, 60, 0, 1);
  role.Bag[2].ItemId = kArrows;  // a second, bigger stack of the arrows
  role.Bag[2].Count = 60;
  int out = -1;
  EXPECT_EQ(role.FindItem(kArrows, out, 0), 1);
  EXPECT_EQ(out, 0);  // the first stack, not the bigger one
  EXPECT_EQ(role.FindItem(kArrows, out, 3), 0);
  EXPECT_EQ(out, 2);  // the other modes search from the last slot
  EXPECT_EQ(role.FindItem(kPotion, out, 4, 1, 2), 0);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(role.FindItem(kPotion, out, 4, 1, 3), -1);
  role.BagCapacity = role.BagCount;
  EXPECT_EQ(role.FindItem(kPotion, out, 0), -2);
  EXPECT_EQ(role.FindItem(999, out, 0), -2);
}

// The searches from the last slot: the worn piece in slot 3 is skipped by modes 1 and 2 only;
// the byte searches tell the flags apart or not; a miss leaves out as it was. A full bag has no
// place: -2 for a single piece, -1 for a stack, out 0.
TEST_F(BagTest, SearchesFromTheLastSlotAsATable) {
  role.Bag.assign(4, TBagSlotRec{});
  const std::uint8_t bytes[4][3] = {{1, 2, 0}, {1, 2, 7}, {1, 2, 0}, {3, 3, 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    TBagSlotRec& slot = role.Bag[i];
    slot.ItemId = kPotion, slot.Count = 1, slot.Hi = bytes[i][0], slot.Lo = bytes[i][1], slot.Flags = bytes[i][2];
  }
  role.Bag[2].Worn = 1;
  role.BagCount = 4;
  struct Case {
    const char* what;
    std::function<int(int&)> search;
    int result, out;
  } cases[] = {
      {"mode 1", [&](int& o) { return role.FindItem(kPotion, o, 1); }, 0, 3},
      {"mode 2 skips the worn piece", [&](int& o) { return role.FindItem(kPotion, o, 2, 1, 2); }, 0, 1},
      {"mode 4 does not", [&](int& o) { return role.FindItem(kPotion, o, 4, 1, 2); }, 0, 2},
      {"mode 3, another item", [&](int& o) { return role.FindItem(kArrows, o, 3); }, -1, 9},
      {"mode 7", [&](int& o) { return role.FindItem(kPotion, o, 7); }, 0, 9},
      {"exact piece with flags", [&](int& o) { return role.FindExactPiece(kPotion, o, 1, 2, 7); }, 0, 1},
      {"exact piece without", [&](int& o) { return role.FindExactPiece(kPotion, o, 1, 2, 0); }, 0, 2},
      {"by bytes", [&](int& o) { return role.FindPieceByBytes(kPotion, o, 3, 3); }, 0, 3},
      {"by bytes, none", [&](int& o) { return role.FindPieceByBytes(kPotion, o, 3, 4); }, -1, 9},
  };
  for (const Case& c : cases) {
    int out = 9;
    EXPECT_EQ(c.search(out), c.result) << c.what;
    EXPECT_EQ(out, c.out) << c.what;
  }
  role.BagCapacity = 4;
  int out = 9;
  EXPECT_EQ(role.FindItem(kPotion, out, 0), -2);
  EXPECT_EQ(out, 0);
  out = 9;
  EXPECT_EQ(role.FindItem(kArrows, out, 0), -1);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(role.BagCount, 4);
}

TEST_F(BagTest, CountingAnItemForTheIconsAndTheEventTests) {
  role.AddItems(kArrows, 0, 50, 0, 1);
  role.AddItems(kArrows, 0, 30, 0, 1);  // the slot's bytes now say 30, its count 80
  role.AddItems(kPotion, 5, 5, 0, 1);   // durability 5 of 5
  role.AddItems(kSword, 9, 9, 0, 1);
  struct Case {
    std::uint16_t id;
    std::int32_t count;
  } cases[] = {{kArrows, 80}, {kPotion, 1}, {kSword, 1}, {kOdd, 0}, {0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(role.CountItem(c.id), c.count) << c.id;
    EXPECT_EQ(Bag_ItemCount(c.id), c.count) << c.id;
    EXPECT_TRUE(Tok_eventManager::HasItemCount(c.id, c.count)) << c.id;
    EXPECT_FALSE(Tok_eventManager::HasItemCount(c.id, c.count + 1)) << c.id;
  }
  // Single pieces add up over their slots; a stack counts only its first slot.
  role.AddItems(kPotion, 3, 5, 0, 2);
  EXPECT_EQ(role.CountItem(kPotion), 3);
  EXPECT_EQ(Bag_ItemCount(kPotion), 1);  // the icons show the first slot's count
  role.Bag.push_back(role.Bag[0]);
  role.Bag.back().Count = 60;
  role.BagCount = static_cast<std::uint16_t>(role.Bag.size());
  EXPECT_EQ(role.CountItem(kArrows), 80);
  // The event tests count every slot of the item.
  EXPECT_TRUE(Tok_eventManager::HasItemCount(kArrows, 140));
  EXPECT_FALSE(Tok_eventManager::HasItemCount(kArrows, 141));
}

TEST(ItemReadersTest, FieldsOfTheRecordOrTheFirstRecord) {
  ItemTableScope items{{.id = 1, .stackMode = 0, .weight = 7, .name = "first"},
                       {.id = 5, .stackMode = 2, .weight = 3, .useKind = 7, .name = "arrows"}};
  EXPECT_EQ(ObjData_GetName(5), "arrows");
  EXPECT_EQ(ObjData_GetUseKind(5), 7);
  // An id that no record claims reads the first record.
  EXPECT_EQ(ObjData_GetName(6), "first");
  EXPECT_EQ(ObjData_GetWeight(6), 7);
  EXPECT_EQ(ObjData_GetLookOnFoot(0), 0);
  // The permission bits: bit (occupation - 1) * 4 + tier, any other kind code bit 24.
  ObjData_Table().records[1].classPermissions = {0x80, 0x00, 0x01};
  EXPECT_TRUE(ObjData_AllowsClass(11, 5));
  EXPECT_FALSE(ObjData_AllowsClass(21, 5));
  EXPECT_TRUE(ObjData_AllowsClass(46, 5));
  EXPECT_TRUE(ObjData_AllowsClass(50, 5));
  // Multi-field readers fill what the table holds; permission bytes beyond it become 0.
  std::array<TItemEffect, 6> effects{};
  effects[4] = {9, 9};
  ObjData_GetEffects(5, effects);
  EXPECT_EQ(effects[4].Kind, 9);
  std::array<std::uint8_t, 4> perms{1, 1, 1, 1};
  ObjData_GetPermissionBytes(5, perms);
  EXPECT_EQ(perms, (std::array<std::uint8_t, 4>{0x80, 0, 1, 0}));
  // An empty table answers the fallbacks.
  ObjData_Table().Clear();
  EXPECT_EQ(ObjData_GetName(5), "");
  EXPECT_FALSE(ObjData_AllowsClass(11, 5));
  ObjData_GetPermissionBytes(5, perms);
  EXPECT_EQ(perms, (std::array<std::uint8_t, 4>{}));
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

TEST(MapRulesTest, PetsSteedsAndGeneralsByMap) {
  struct Case {
    int map;
    bool pets, steeds, generals;
  } cases[] = {
      {107, true, false, true},  {4414, true, true, true},    {4515, true, false, false},
      {1214, true, true, true},  {1215, false, false, true},  {173, false, false, true},
      {5400, false, true, true}, {4640, false, true, false},  {4641, false, false, false},
      {455, false, true, false},  {0, true, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Map_AllowsPets(c.map), c.pets) << c.map;
    EXPECT_EQ(Map_AllowsSpecialRide(c.map), c.steeds) << c.map;
    EXPECT_EQ(Map_AllowsGenerals(c.map), c.generals) << c.map;
  }
}

}  // namespace
}  // namespace qel
