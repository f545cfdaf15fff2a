// The own bag view: what other windows hold back and how a rebuild gives it back, the sorts and
// the weapon set that follows its weapon, and the server's wear on worn pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bag_fixture.h"
#include "world/bag_view_hooks.h"

namespace qel {
namespace {

using test::BagWorld;

// A reservation lowers the free quantity of its slot's entry, all of it hides the entry; gaps
// close one per call, and the rebuild after the window's reset lists the slots in full again.
TEST(BagViewTest, ReservationsHideWhatIsHeldAndARebuildReleasesThem) {
  BagWorld w;
  w.Fill({{801, 0, 6, 6, 0, 2}, {802, 0, 3, 3, 0, 2}, {803, 10, 20, 1}});
  struct Case {
    const char* what;
    int slot, amount;
    std::vector<std::uint16_t> ids;
    std::vector<std::uint16_t> free;
  } cases[] = {
      {"part of a stack", 0, 2, {801, 802, 803}, {4, 3, 1}},
      {"the rest of it", 0, 4, {0, 802, 803}, {4, 3, 1}},
      {"a slot not listed", 7, 1, {0, 802, 803}, {4, 3, 1}},
      {"more than is free", 1, 9, {0, 0, 803}, {4, 3, 1}},
  };
  for (const Case& c : cases) {
    w.own.ReserveQuantity(c.slot, c.amount);
    std::vector<std::uint16_t> ids, free;
    for (const TBagViewEntry& e : w.own.InventoryList) ids.push_back(e.ItemId), free.push_back(e.Quantity);
    EXPECT_EQ(ids, c.ids) << c.what;
    EXPECT_EQ(free, c.free) << c.what;
  }
  w.own.RemoveEmptyViewEntry();
  EXPECT_EQ(w.own.ViewCount(), 2);
  EXPECT_EQ(w.own.IndexOfSlotEntry(1), 0);  // slot 2's hidden entry is still there
  EXPECT_EQ(w.own.IndexOfSlotEntry(0), -1);
  w.own.RefreshEquipment();
  ASSERT_EQ(w.own.ViewCount(), 3);
  EXPECT_EQ(w.own.InventoryList[0].Quantity, 6);
  EXPECT_EQ(w.own.InventoryList[1].Quantity, 3);
  // Never more entries than the bag holds slots.
  w.role.BagCapacity = 2;
  w.own.RefreshEquipment();
  EXPECT_EQ(w.own.ViewCount(), 2);
}

// The sorts keep equal keys in order; the worn weapon moves with its slot and its weapon set
// follows it, and the view lists no worn piece.
TEST(BagViewTest, SortingMovesTheWornWeaponAndItsSetFollows) {
  BagWorld w;
  w.Fill({{905, 0, 3, 3, 0, 2}, {903, 0, 1, 1, 0, 2}, {904, 0, 2, 2, 0, 2}, {905, 0, 1, 1, 0, 2}, {902, 50, 50, 1, 8}});
  w.role.Bag[4].Worn = 1;
  w.sets.SetWeaponSet(1, {902, 5, 1, 50});
  w.own.SortBag(2);
  std::vector<std::pair<std::uint16_t, std::int32_t>> order;
  for (const TBagSlotRec& s : w.role.Bag) order.emplace_back(s.ItemId, s.Count);
  EXPECT_EQ(order, (std::vector<std::pair<std::uint16_t, std::int32_t>>{{903, 1}, {905, 1}, {902, 1}, {904, 2}, {905, 3}}));
  EXPECT_EQ(w.sets.WeaponSet(1).Position, 3);
  w.own.SortBag(0);
  order.clear();
  for (const TBagSlotRec& s : w.role.Bag) order.emplace_back(s.ItemId, s.Count);
  EXPECT_EQ(order, (std::vector<std::pair<std::uint16_t, std::int32_t>>{{902, 1}, {903, 1}, {904, 2}, {905, 1}, {905, 3}}));
  EXPECT_EQ(w.sets.WeaponSet(1).Position, 1);
  for (const TBagViewEntry& e : w.own.InventoryList) EXPECT_NE(e.ItemId, 902);
  EXPECT_EQ(w.own.ViewCount(), 4);
}

// The weapons of the sets stay out of the view; a worn weapon takes set 1 to its own slot, so a
// later slot that set 1 held before is listed again in the same rebuild.
TEST(BagViewTest, WeaponSetsHoldTheirSlotsOutOfTheView) {
  BagWorld w;
  w.Fill({{931, 50, 50, 1, 8}, {932, 50, 50, 1, 8}, {933, 50, 50, 1, 8}, {934, 50, 50, 1, 8}, {935, 0, 1, 1, 0, 2}});
  w.sets.SetWeaponSet(2, {932, 2, 0, 50});
  w.sets.SetWeaponSet(3, {934, 4, 0, 50});
  w.own.RefreshEquipment();
  std::vector<std::uint16_t> ids;
  for (const TBagViewEntry& e : w.own.InventoryList) ids.push_back(e.ItemId);
  EXPECT_EQ(ids, (std::vector<std::uint16_t>{931, 933, 935}));

  w.sets.SetWeaponSet(1, {933, 3, 0, 50});
  w.sets.SetWeaponSet(2, {});
  w.sets.SetWeaponSet(3, {});
  w.role.Bag[1].Worn = 1;  // 932, now worn: set 1 moves from slot 3 to slot 2
  w.own.RefreshEquipment();
  ids.clear();
  for (const TBagViewEntry& e : w.own.InventoryList) ids.push_back(e.ItemId);
  EXPECT_EQ(ids, (std::vector<std::uint16_t>{931, 933, 934, 935}));
  EXPECT_EQ(w.sets.WeaponSet(1).Position, 2);
}

// The server's wear of a worn piece: a warning when it is about to break, a worn stack of use
// kind 7 that runs out leaves its position and lightens the load, and a piece the client does not
// see worn there makes it ask for both lists again.
TEST(BagViewTest, WearOnWornPieces) {
  BagWorld w;
  w.Fill({{811, 10, 20, 1, 3}, {812, 0, 5, 5, 7, 2}});
  w.role.Bag[0].Worn = w.role.Bag[1].Worn = 1;
  w.role.Bag[1].UnitWeight = 4;
  w.role.Load = 100;
  w.role.Equipment[3] = w.role.Bag[0].Item();
  w.role.Equipment[7] = w.role.Bag[1].Item();
  w.own.RefreshEquipment();
  ASSERT_EQ(w.own.Equipment[6].ItemId, 812);
  w.link.Take();

  w.own.UpdateWornItem(3, 811, 5, 20, 0);
  EXPECT_EQ(w.LastPrompt(), "It811 \xA7Y\xB1N\xB7l\xC3" "a");  // "即將損壞"
  EXPECT_EQ(w.role.Bag[0].Hi, 5);
  w.own.UpdateWornItem(7, 812, 0, 2, 0);
  EXPECT_EQ(w.role.Bag[1].Count, 2);
  EXPECT_EQ(w.role.Load, 100 - 3 * 4);
  w.own.UpdateWornItem(7, 812, 0, 0, 0);
  EXPECT_EQ(w.own.Equipment[6].ItemId, 0);
  EXPECT_EQ(w.role.Equipment[7].ItemId, 0);
  EXPECT_EQ(w.role.BagCount, 1);  // the empty slot is compacted away
  EXPECT_EQ(w.role.Load, 100 - 5 * 4);
  EXPECT_TRUE(w.link.Take().empty());
  w.own.UpdateWornItem(3, 999, 5, 5, 0);
  const auto sent = w.link.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x13\x08", 2));
  EXPECT_EQ(sent[1].substr(0, 2), std::string("\x13\x07", 2));
}

// Two equal worn pieces of use kind 7 take positions 7 and 9, each marked with its position in
// the mark's last byte, and never both position 7.
TEST(BagViewTest, TwoEqualKind7PiecesTakeTwoPositions) {
  BagWorld w;
  w.Fill({{821, 10, 20, 1, 7}, {821, 10, 20, 1, 7}});
  w.role.Bag[0].Worn = w.role.Bag[1].Worn = 1;
  w.role.Equipment[7] = w.role.Bag[0].Item();
  w.role.Equipment[9] = w.role.Bag[1].Item();
  w.own.RefreshEquipment();
  EXPECT_EQ(w.own.Equipment[6].ItemId, 821);
  EXPECT_EQ(w.own.Equipment[6].Position, 1);
  EXPECT_EQ(w.own.Equipment[8].ItemId, 821);
  EXPECT_EQ(w.own.Equipment[8].Position, 2);
  EXPECT_EQ(w.own.ViewCount(), 0);
  w.role.WornMarks = {};
  EXPECT_EQ(w.own.ChooseKind7Slot(1), 7);
  EXPECT_EQ(w.own.ChooseKind7Slot(2), 9);
  EXPECT_EQ(w.role.WornMarks[1].ItemId, 821);
  EXPECT_EQ(w.role.WornMarks[1].Flags, 7);
  EXPECT_EQ(w.role.WornMarks[2].Flags, 9);
  EXPECT_EQ(w.role.WornMarks[2].Hi, 0);
}

// What the rebuild tells the overview map and the skill strip, recorded.
struct BagViewTold {
  static inline std::vector<std::string> calls;
  static inline bool allShown = false;
};

// A rebuild puts the items shown on skill-strip buttons on those buttons and leaves them out of the
// view, marks the bag's map items of the current map on the overview map, and turns on the
// every-marker flag for item 65001 once; a double click on a strip item asks for the first empty
// button, freeing the stale ones before it.
TEST(BagViewTest, StripButtonsAndOverviewMarks) {
  BagWorld w;
  const TBagViewHooks saved = g_BagViewHooks;
  BagViewTold::calls.clear();
  BagViewTold::allShown = false;
  g_BagViewHooks.OverviewExists = [] { return true; };
  g_BagViewHooks.ClearItemMarks = [] { BagViewTold::calls.push_back("clear"); };
  g_BagViewHooks.AddItemMark = [](std::uint16_t item, std::int16_t x, std::int16_t y) {
    BagViewTold::calls.push_back("mark " + std::to_string(item) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  g_BagViewHooks.AllMarksShown = [] { return BagViewTold::allShown; };
  g_BagViewHooks.ShowAllMarks = [] {
    BagViewTold::allShown = true;
    BagViewTold::calls.push_back("all");
  };
  g_BagViewHooks.SetStripButton = [](int button, std::uint16_t item) {
    BagViewTold::calls.push_back("strip " + std::to_string(button) + " " + std::to_string(item));
  };
  w.role.StripItems[2] = 805;
  w.role.Bag.resize(0);
  w.Fill({{804, 10, 20, 1, 0, 1, 0, '0'}, {805, 10, 20, 1, 10}, {806, 10, 20, 1, 10}, {65001}, {807, 10, 20, 1, 0, 1, 0, '0'}});
  w.role.Bag[0].Effects[0].Value = 101;  // a map item of this map
  w.role.Bag[0].Effects[1].Value = 50;
  w.role.Bag[0].Effects[2].Value = 60;
  w.role.Bag[4].Effects[0].Value = 102;  // of another map
  BagViewTold::calls.clear();
  BagViewTold::allShown = false;
  w.own.RefreshEquipment();
  EXPECT_EQ(BagViewTold::calls, (std::vector<std::string>{"clear", "mark 804 50,60", "strip 2 805", "all"}));
  std::vector<std::uint16_t> ids;
  for (const TBagViewEntry& e : w.own.InventoryList) ids.push_back(e.ItemId);
  EXPECT_EQ(ids, (std::vector<std::uint16_t>{804, 806, 65001, 807}));
  BagViewTold::calls.clear();
  w.own.RefreshEquipment();  // the flag stays on: no second redraw
  EXPECT_EQ(BagViewTold::calls.back(), "strip 2 805");
  // Button 1 shows an item no longer in the bag: it is freed, and button 3 is the first empty one
  // after button 2 (whose item is still held).
  w.role.StripItems[1] = 999;
  w.link.Take();
  w.bag.PlaceAutomatically(1);  // 806
  const std::vector<std::string> sent = w.link.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::string("\x23\x02\xE7\x03\x01", 5));
  EXPECT_EQ(sent[1], std::string("\x23\x01\x26\x03\x03\x03", 6));
  g_BagViewHooks = saved;
}

}  // namespace
}  // namespace qel
