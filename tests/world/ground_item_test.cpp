// Ground items: the server's lists, picking up by double click (or walking up to the item), the
// automatic pickup around the own character with its load and bag refusals, and the items' place
// in the depth-sorted map pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamebase/assisted_practice.h"
#include "handlers/ground_items.h"
#include "panels/running_form.h"
#include "pets/special_ride.h"
#include "render/ai_path.h"
#include "render/render_fixture.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/up_obj.h"
#include "world/fresh_manager.h"
#include "world/ground_item.h"
#include "world_fixture.h"

namespace qel {
namespace {

using test::Msg;

std::string Word(std::int32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }

// "單項物品剩餘空間不足", "物品欄位空間不足", "負重不足"
const std::string kStackFull = "\xB3\xE6\xB6\xB5\xAA\xAB\xAB~\xB3\xD1\xBEl\xAA\xC5\xB6\xA1\xA4\xA3\xA8\xAC";
const std::string kBagFull = "\xAA\xAB\xAB~\xC4\xE6\xA6\xEC\xAA\xC5\xB6\xA1\xA4\xA3\xA8\xAC";
const std::string kLoadFull = "\xADt\xAD\xAB\xA4\xA3\xA8\xAC";

class GroundItemTest : public ::testing::Test {
 protected:
  GroundItemTest() {
    PathSearch_Create();
    w.role.CharNo = 1;
    w.role.Speed = 10;
    w.role.MaxLoad = 100;
    w.role.BagCapacity = 100;
    Tcs_Man& own = *w.men.GetMan(w.men.AddMan(1));
    own.X = own.Y = 16 * 40 + 7;
    own.CreateMover();
    w.role.PosX = w.role.PosY = own.X;
    AssistedPracticeOn = false;
    w.link.Take();
  }
  ~GroundItemTest() override { AssistedPracticeOn = false; }

  // A bag of n used slots, the first holding `first` pieces of item 700 (a stack).
  void FillBag(int n, std::int32_t first = 1) {
    w.role.Bag.assign(static_cast<std::size_t>(n), TBagSlotRec{});
    for (TBagSlotRec& slot : w.role.Bag) slot.ItemId = 9, slot.Count = 1;
    if (n > 0) w.role.Bag[0].ItemId = 700, w.role.Bag[0].Count = first, w.role.Bag[0].StackMode = 2;
    w.role.BagCount = static_cast<std::uint16_t>(n);
  }
  std::string Shown() {
    std::string out;
    for (const TPromptLine& l : running.Lines) out += l.Text + "|";
    running.Lines.clear();
    return out;
  }
  // The pickup requests sent since the last call, as their item ids.
  std::vector<int> Pickups() {
    std::vector<int> ids;
    for (const std::string& m : w.link.Take())
      if (m.size() >= 4 && m[0] == 19 && m[1] == 4) ids.push_back(static_cast<std::uint8_t>(m[2]) | static_cast<std::uint8_t>(m[3]) << 8);
    return ids;
  }

  test::ItemTableScope items{{.id = 700, .stackMode = 2, .weight = 0, .name = "Gel"},
                             {.id = 701, .weight = 9, .name = "Axe"},
                             {.id = 55555, .stackMode = 2}};
  test::GridsScope grids;
  test::WorldScope w;
  CRole mover;
  test::ScopedGlobal<CRole> moverScope{g_OwnMover, &mover};
  Tcs_GroundItemManager ground;
  test::ScopedGlobal<Tcs_GroundItemManager> groundScope{g_GroundItemManager, &ground};
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
};

// A double click on an item: the distance to the item's point + (10, 10), then the stack, bag and
// load checks, each refusal on the prompt line with nothing sent.
TEST_F(GroundItemTest, ADoubleClickPicksUpWalksUpOrRefuses) {
  struct Case {
    const char* what;
    std::uint16_t id;
    int count;  // a stack's count, else 1
    int d;      // distance of the item's point + (10, 10) from the own character
    int bagSlots;
    std::int32_t held;  // pieces of the stack 700 held in the first slot
    int load;
    const char* result;  // "sent", "walk", or the prompt text
  } cases[] = {
      {"in reach", 700, 5, 79, 1, 1, 0, "sent"},
      {"at 80 pixels", 700, 5, 80, 1, 1, 0, "walk"},
      {"a stack over 3,000", 700, 2000, 40, 1, 1001, 0, kStackFull.c_str()},
      {"a stack up to 3,000", 700, 1000, 40, 1, 1001, 0, "sent"},
      {"55555 into a full bag", 55555, 3, 40, 100, 1, 0, "sent"},
      {"99 slots used", 701, 1, 40, 99, 1, 0, "sent"},
      {"100 slots used", 701, 1, 40, 100, 1, 0, kBagFull.c_str()},
      {"too heavy", 701, 1, 40, 1, 1, 92, kLoadFull.c_str()},
  };
  for (const Case& c : cases) {
    FillBag(c.bagSlots, c.held);
    w.role.Load = static_cast<std::uint16_t>(c.load);
    w.men.WalkCount = 0;
    ground.Clear();
    ground.AddItem(c.id, static_cast<std::uint8_t>(c.count >> 8), static_cast<std::uint8_t>(c.count & 0xFF), 7,
                   static_cast<std::uint16_t>(w.role.PosX + c.d - 10), static_cast<std::uint16_t>(w.role.PosY - 10));
    Tcs_GroundItem& item = *ground.Items.front();
    item.OnDblClick();
    const std::string result = c.result;
    const std::vector<int> sent = Pickups();
    if (result == "sent") {
      EXPECT_EQ(sent, std::vector<int>{c.id}) << c.what;
      EXPECT_EQ(Shown(), "") << c.what;
      EXPECT_EQ(ground.PickupPending, 1) << c.what;
    } else if (result == "walk") {
      EXPECT_TRUE(sent.empty()) << c.what;
      EXPECT_GT(w.men.WalkCount, 0) << c.what;
      EXPECT_EQ(ground.PendingId, c.id) << c.what;
      EXPECT_EQ(ground.PendingX, item.X) << c.what;
    } else {
      EXPECT_TRUE(sent.empty()) << c.what;
      EXPECT_EQ(Shown(), result + "|") << c.what;
    }
    ground.PickupPending = 0;
    ground.PendingId = 0;
  }
  // A dead character picks up nothing and says nothing.
  FillBag(1);
  w.role.Load = 0;
  w.role.State = Tcs_Role::kStateDead;
  ground.Items.front()->OnDblClick();
  EXPECT_TRUE(Pickups().empty());
  EXPECT_EQ(Shown(), "");
}

// The automatic pickup takes every item within 80 pixels that load and bag allow, in list order,
// and tells each kind of refusal once; with nothing taken, mode 1 walks to an item within 200.
TEST_F(GroundItemTest, TheAutomaticPickupTakesWhatItMayAndWalksToTheNextItem) {
  FillBag(1);
  const auto at = [&](int dx) { return static_cast<std::uint16_t>(w.role.PosX + dx); };
  const auto y = static_cast<std::uint16_t>(w.role.PosY - 10);
  // Three items in reach: all three, in list order.
  ground.AddItem(701, 1, 1, 0, at(-20), y);
  ground.AddItem(700, 0, 2, 0, at(10), y);
  ground.AddItem(701, 2, 2, 0, at(30), y);
  ground.AddItem(701, 3, 3, 0, at(150), y);  // beyond 80
  w.role.PickUpNearbyItems(1);
  EXPECT_EQ(Pickups(), (std::vector<int>{701, 700, 701}));
  EXPECT_EQ(w.men.WalkCount, 0);
  // A full load: the ordinary item is refused once, 55555 is still taken.
  ground.Clear();
  w.role.Load = w.role.MaxLoad = 100;
  ground.AddItem(701, 1, 1, 0, at(-20), y);
  ground.AddItem(701, 2, 2, 0, at(-30), y);
  ground.AddItem(55555, 0, 1, 0, at(20), y);
  w.role.PickUpNearbyItems(1);
  EXPECT_EQ(Pickups(), std::vector<int>{55555});
  EXPECT_EQ(Shown(), kLoadFull + "|");
  // Nothing in reach: mode 2 stays, mode 1 walks to the item at 150 pixels as an item walk.
  ground.Clear();
  w.role.Load = 0;
  ground.AddItem(701, 1, 1, 0, at(150), y);
  w.role.PickUpNearbyItems(2);
  EXPECT_EQ(w.men.WalkCount, 0);
  EXPECT_EQ(ground.ItemWalk, 0);
  w.role.PickUpNearbyItems(1);
  EXPECT_GT(w.men.WalkCount, 0);
  EXPECT_EQ(ground.ItemWalk, 1);
  EXPECT_TRUE(Pickups().empty());
  // A full bag refuses with its own text.
  ground.Clear();
  w.men.WalkCount = 0;
  w.role.BagCapacity = w.role.BagCount;
  ground.AddItem(701, 1, 1, 0, at(20), y);
  w.role.PickUpNearbyItems(1);
  EXPECT_TRUE(Pickups().empty());
  EXPECT_EQ(Shown(), kBagFull + "|");
  EXPECT_EQ(w.men.WalkCount, 0);
}

// The steed's gathering skill takes one item a frame within 10 pixels a level plus 50 of the own
// character, passing over what load or bag refuse.
TEST_F(GroundItemTest, TheSteedGathersOneItemAFrameAroundTheOwnCharacter) {
  FillBag(1);
  mover.PlaceAt(w.role.PosX, w.role.PosY);
  const auto at = [&](int dx) { return static_cast<std::uint16_t>(w.role.PosX + dx); };
  const auto y = static_cast<std::uint16_t>(w.role.PosY);
  w.role.Steed.level = 10;
  w.role.Steed.SkillLevel(9) = 3;  // radius 80
  ground.AddItem(701, 1, 1, 0, at(80), y);
  w.role.Update();
  EXPECT_TRUE(Pickups().empty());  // the skill is not in effect
  w.role.Steed.SkillActive(9) = 1;
  w.role.Update();
  EXPECT_TRUE(Pickups().empty());  // 80 pixels lie outside
  ground.AddItem(701, 2, 2, 0, at(-79), y);
  ground.AddItem(700, 0, 2, 0, at(10), y);
  w.role.Update();
  EXPECT_EQ(Pickups(), std::vector<int>{701});
  // A full load passes over the ordinary items to the money.
  ground.Clear();
  w.role.Load = w.role.MaxLoad = 100;
  ground.AddItem(701, 1, 1, 0, at(20), y);
  ground.AddItem(55555, 0, 1, 0, at(30), y);
  w.role.Update();
  EXPECT_EQ(Pickups(), std::vector<int>{55555});
  EXPECT_EQ(Shown(), kLoadFull + "|");
}

// With the steed walking beside its owner the gathering is the steed's own: it walks up to an item
// out of its reach and asks for it once within reach, and the owner does not ask as well.
TEST_F(GroundItemTest, TheSteedBesideItsOwnerFetchesTheItemsItself) {
  FillBag(1);
  mover.PlaceAt(w.role.PosX, w.role.PosY);
  CArraySR rides;
  test::ScopedGlobal<CArraySR> ridesScope{g_ArraySR, &rides};
  Tcs_Man& own = *w.men.GetOwnMan();
  own.WarSteed = new Tmo_SpecialRide;
  own.WarSteed->Owner = &own;
  own.WarSteed->SpriteSlot = rides.AddOrUpdate(nullptr, 1, 10, 0, 0, 4, 0, {w.role.PosX, w.role.PosY}, 4, 5000);
  ASSERT_NE(own.WarSteed->Sprite(), nullptr);
  w.role.Steed.level = 10;
  w.role.Steed.SkillLevel(9) = 10;  // radius 150
  w.role.Steed.SkillActive(9) = 1;
  const auto x = static_cast<std::uint16_t>(w.role.PosX + 120), y = static_cast<std::uint16_t>(w.role.PosY);
  ground.AddItem(701, 1, 1, 0, x, y);
  w.role.Update();
  own.WarSteed->Update();
  EXPECT_TRUE(Pickups().empty());
  EXPECT_EQ(ground.PendingId, 701);
  EXPECT_EQ(own.WarSteed->GatherX, x - 20);
  EXPECT_EQ(own.WarSteed->GatherY, y);
  // Arrived beside the item, the steed asks for it.
  own.WarSteed->PlaceAt(x - 20, y);
  own.WarSteed->Update();
  w.role.Update();
  EXPECT_EQ(Pickups(), std::vector<int>{701});
  EXPECT_EQ(ground.PendingId, 0);
}

// In assist mode a new item near the own character draws him to it and is picked up at once.
TEST_F(GroundItemTest, AssistModePicksUpANewItemNearby) {
  FillBag(1);
  AssistedPracticeOn = true;
  ground.AddItem(701, 1, 1, 0, static_cast<std::uint16_t>(w.role.PosX + 30), static_cast<std::uint16_t>(w.role.PosY));
  EXPECT_EQ(Pickups(), std::vector<int>{701});
  EXPECT_EQ(ground.ItemWalk, 1);
}

// The server's lists: 7 adds, 5 removes the first item of that id, bytes and point whatever its
// third byte, 8 replaces the whole list (a cut-off last record is dropped).
TEST_F(GroundItemTest, TheServerListsAddRemoveAndReplaceTheItems) {
  auto record = [](int id, int b1, int b2, int b3, int x, int y) {
    return Word(id) + Msg({b1, b2, b3}) + Word(x) + Word(y);
  };
  std::string m = record(700, 0, 5, 1, 300, 400);
  EXPECT_TRUE(Rcv_GroundItems(7, m));
  m = record(701, 9, 9, 0, 320, 400);
  Rcv_GroundItems(7, m);
  ASSERT_EQ(ground.Count(), 2);
  m = record(700, 0, 5, 3, 300, 400);
  Rcv_GroundItems(5, m);
  ASSERT_EQ(ground.Count(), 1);
  EXPECT_EQ(ground.Items[0]->ItemId, 701);
  m = record(701, 9, 8, 0, 320, 400);  // another second byte: no match
  Rcv_GroundItems(5, m);
  EXPECT_EQ(ground.Count(), 1);
  m = record(700, 0, 1, 0, 10, 20) + record(700, 0, 7, 0, 30, 40) + std::string("\x01\x02\x03", 3);
  Rcv_GroundItems(8, m);
  ASSERT_EQ(ground.Count(), 2);
  EXPECT_EQ(ground.Items[1]->X, 30);
  EXPECT_EQ(ground.Items[1]->Y, 40);
  m = "";
  EXPECT_FALSE(Rcv_GroundItems(4, m));
  // Captions: a stack of one shows the name alone.
  EXPECT_EQ(ground.Items[0]->Caption(), "Gel");
  EXPECT_EQ(ground.Items[1]->Caption(), "Gel(7)");
  EXPECT_EQ(Tcs_GroundItem(701, 9, 9, 0, 0, 0).Caption(), "Axe");
}

// Ground items and effects enter the depth-sorted list at line 0, before every figure whatever
// its map line; a freed item leaves no effect that names it.
TEST_F(GroundItemTest, ItemsAndEffectsSortAtLineZero) {
  Tcs_FreshManager effects;
  test::ScopedGlobal<Tcs_FreshManager> effectsScope{g_FreshManager, &effects};
  CUpObj up(nullptr, nullptr);
  test::ScopedGlobal<CUpObj> upScope{g_UpObj, &up};
  ground.AddItem(701, 1, 1, 0, 900, 900);
  const int slot = effects.StartEffect(41017, ground.Items[0].get(), nullptr, 3, 0, 900, 900, 130, 0, 0, 1);
  effects.At(slot)->Visible = 1;
  effects.At(slot)->Y = 900;
  CRole figure;
  figure.SetPos({100, 20}, 4, 0);
  up.BuildSortList(0, 0);
  up.AddSort_Npc(&figure);
  ground.QueueDraw();
  effects.QueueDraw();
  up.SortByLine();
  ASSERT_EQ(up.SortCount(), 3);
  EXPECT_EQ(up.SortedEntry(0).Kind, CUpObj::kSortGround);
  EXPECT_EQ(up.SortedEntry(0).Other, ground.Items[0].get());
  EXPECT_EQ(up.SortedEntry(1).Kind, CUpObj::kSortEffect);
  EXPECT_EQ(up.SortedEntry(1).SortLine, 0);
  EXPECT_EQ(up.SortedEntry(2).Kind, CUpObj::kSortNpc);
  ground.Clear();
  EXPECT_TRUE(effects.At(slot) == nullptr || effects.At(slot)->Owner == nullptr || !effects.At(slot)->Alive);
}

}  // namespace
}  // namespace qel
