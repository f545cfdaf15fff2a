// The militia stores window: what each store takes, the deposit and withdrawal requests with the
// server's answers (a deposit leaves the bag at once and comes back on a refusal; a withdrawal
// leaves the bag alone until the answer brings the item), the typed quantities and their bounds,
// the category sorts and the content answer's checks.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "handlers/msg_rcv_ctrl.h"
#include "items/high_level_job.h"
#include "nation/militia_storage_form.h"
#include "nation/militia_storage_texts.h"
#include "nation/nation_tables.h"
#include "panels/bag_fixture.h"
#include "trade/storage_grid_form.h"
#include "ui/anim_button.h"
#include "ui/label.h"
#include "ui/message_form.h"

namespace qel {
namespace militia_storage_test {

using namespace militia_storage_text;

constexpr std::uint16_t kHerb = 701;     // class 36, stacks
constexpr std::uint16_t kTonic = 702;    // class 43, a single piece
constexpr std::uint16_t kSword = 703;    // class 5, a weapon of equipment kind 2: refused everywhere
constexpr std::uint16_t kGem = 704;      // class 47, equipment kind 13: the treasury's
constexpr std::uint16_t kOre = 705;      // class 32, stacks
constexpr std::uint16_t kPill = 706;     // class 42, stacks
constexpr std::uint16_t kStrange = 707;  // of class 0, as an item the table does not know

TItemRec5 Stack(std::uint16_t id, int n) {
  return {id, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n & 0xFF), 0};
}

std::string Records(std::initializer_list<TItemRec5> list) {
  std::string out;
  for (const TItemRec5& r : list) out += r.Wire();
  return out;
}

std::string Bytes(std::initializer_list<int> head, const std::string& tail = {}) {
  std::string out;
  for (int b : head) out += static_cast<char>(b);
  return out + tail;
}

// A content answer's counts and records (after the sub-code and its kind byte).
std::string Content(int count, int capacity, const std::string& records) {
  return Bytes({count & 0xFF, count >> 8, capacity & 0xFF, capacity >> 8}, records);
}

struct MilitiaStorageTest : ::testing::Test {
  MilitiaStorageTest() {
    world.role.MapNo = 433;  // a camp
    world.Fill({{kHerb, 0, 0, 50, 0, 2, 0, 36},
                {kTonic, 40, 50, 1, 0, 1, 0, 43},
                {kSword, 30, 30, 1, 0, 1, 2, 5},
                {kGem, 1, 1, 1, 0, 1, 13, 47},
                {kPill, 0, 0, 1, 0, 2, 0, 42}});
    for (std::uint16_t id : {kHerb, kTonic, kSword, kGem, kPill}) {
      ObjDataRecord& r = const_cast<ObjDataRecord&>(*ObjData_Find(id));
      r.equipmentKind = id == kSword ? 2 : id == kGem ? 13 : 0;
      r.unitWeight = 1;
    }
    ObjDataRecord& ore = world.items.Add(kOre, 32);
    ore.stackMode = 2;
    ore.name = "Ore";
    world.items.Add(kStrange, 0).name = "Strange";
    FacilityTable[kFacilityItemStore].Level = 2;
    FacilityTable[kFacilityMaterialStore].Level = 5;
    FacilityTable[kFacilityVault].Level = 1;
    world.ui.handler.AddForm(&form);
    world.link.Take();
  }
  ~MilitiaStorageTest() override {
    FacilityTable = {};
    MilitiaMaterialList.clear();
    g_MaterialStore = {};
  }

  // Opens a store in a mode and gives it its content.
  void Open(int kind, int mode, int capacity, const std::string& records) {
    MilitiaStorage_Open(kind, mode);
    const int count = static_cast<int>(records.size() / 5);
    if (kind == 1) ctrl.Dispatch(12, Bytes({33}, Content(count, capacity, records)));
    else ctrl.Dispatch(12, Bytes({kind == 2 ? 86 : 87, 1}, Content(count, capacity, records)));
    world.link.Take();
  }
  // The bag view index of an item.
  int View(std::uint16_t id) const {
    for (std::size_t i = 0; i < world.own.InventoryList.size(); ++i)
      if (world.own.InventoryList[i].ItemId == id) return static_cast<int>(i);
    return -1;
  }
  int BagCount(std::uint16_t id) const { return world.role.CountItem(id); }
  void Type(const std::string& text) {
    world.modal.SetInputText(text);
    world.modal.OkButton->OnPress(0);
  }
  void DragOut(int slot) { form.SlotDropped(form.Slots[static_cast<std::size_t>(slot)], &bagCell); }
  std::vector<std::string> Sent() { return world.link.Take(); }
  static std::string Request(int a, int b, const TItemRec5& r) { return TNetMessage(11, static_cast<std::uint8_t>(a)).Byte(b).Raw(r.Wire()).Bytes(); }
  static std::string ItemStoreRequest(int sub, const TItemRec5& r) { return TNetMessage(11, static_cast<std::uint8_t>(sub)).Raw(r.Wire()).Bytes(); }

  test::BagWorld world;
  Twb_MessageForm box;
  test::ScopedGlobal<Twb_MessageForm> boxGuard{g_MessageForm, &box};
  Ti_MilitiaStorageForm form;
  test::ScopedGlobal<Ti_MilitiaStorageForm> formGuard{g_MilitiaStorageForm, &form};
  Tk_ItemImage bagCell;
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(MilitiaStorageTest, OpeningAsksForTheStoreAndTheAnswerShowsIt) {
  struct Case {
    int kind, mode;
    std::string query;
    const char* caption;
  };
  const Case cases[] = {
      {1, 1, TNetMessage(11, 27).Bytes(), kItemStoreDeposit},
      {2, 2, TNetMessage(11, 71, 1).Bytes(), kMaterialWithdraw},
      {3, 1, TNetMessage(11, 72, 1).Bytes(), kTreasuryDeposit},
  };
  for (const Case& c : cases) {
    MilitiaStorage_Open(c.kind, c.mode);
    EXPECT_EQ(Sent(), (std::vector<std::string>{TNetMessage(19, 7).Bytes(), c.query})) << c.kind;
    EXPECT_EQ(form.Caption->Caption, c.caption);
  }
  EXPECT_FALSE(form.Visible);  // shown only when the content arrives
  ctrl.Dispatch(12, Bytes({87, 1}, Content(1, 20, Records({TItemRec5{kGem, 1, 1, 0}}))));
  EXPECT_TRUE(form.Visible);
  EXPECT_EQ(form.StoredCount, 1);
  EXPECT_EQ(form.Capacity, 20);
  EXPECT_EQ(form.StackCap, 1000);  // vault level 1
  EXPECT_EQ(form.Left, 400 - Ti_MilitiaStorageForm::kWidth / 2);
  // A content answer that counts more records than it holds is refused whole.
  EXPECT_THROW(form.LoadContent(Content(2, 20, Records({Stack(kHerb, 1)}))), ReadError);
  EXPECT_EQ(form.StoredCount, 1);
}

TEST_F(MilitiaStorageTest, EachStoreTakesOnlyItsItems) {
  struct Case {
    int kind;
    std::uint16_t id;
    const char* refusal;  // null: taken
  };
  const Case cases[] = {
      {1, kTonic, nullptr},  {1, kSword, kNotForItemStore},     {1, kGem, kNotForItemStore},
      {2, kTonic, nullptr},  {2, kSword, kNotForMaterialStore}, {2, kGem, kNotForMaterialStore},
      {3, kGem, nullptr},    {3, kTonic, kNotForTreasury},      {3, kSword, kNotForTreasury},
  };
  for (const Case& c : cases) {
    Open(c.kind, 1, 30, "");
    world.prompt.Lines.clear();
    const int before = BagCount(c.id);
    form.DepositFromBag(View(c.id));
    const std::vector<std::string> sent = Sent();
    if (c.refusal) {
      EXPECT_EQ(world.LastPrompt(), c.refusal) << c.kind << " " << c.id;
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(BagCount(c.id), before);
      EXPECT_FALSE(form.Busy);
    } else {
      EXPECT_EQ(sent.size(), 1u) << c.kind << " " << c.id;
      EXPECT_EQ(BagCount(c.id), before - 1);
      // The refusal puts the piece back into the bag and out of the store.
      if (c.kind == 1) ctrl.Dispatch(12, Bytes({35}));
      else ctrl.Dispatch(12, Bytes({c.kind == 2 ? 86 : 87, 4, 1}));
      EXPECT_EQ(BagCount(c.id), before);
      EXPECT_EQ(form.StoredCount, 0);
      EXPECT_FALSE(form.Busy);
    }
  }
}

TEST_F(MilitiaStorageTest, APieceIsDepositedAndConfirmed) {
  Open(1, 1, 30, Records({Stack(kHerb, 5)}));
  form.DepositFromBag(View(kTonic));
  EXPECT_EQ(Sent(), (std::vector<std::string>{ItemStoreRequest(28, TItemRec5{kTonic, 40, 50, 0})}));
  EXPECT_EQ(form.StoredCount, 2);
  EXPECT_EQ(BagCount(kTonic), 0);
  EXPECT_TRUE(form.Busy);
  // While the answer is awaited a second deposit does nothing.
  form.DepositFromBag(View(kGem));
  EXPECT_TRUE(Sent().empty());
  ctrl.Dispatch(12, Bytes({34, kTonic & 0xFF, kTonic >> 8}));
  EXPECT_EQ(world.LastPrompt(), "It702" + std::string(kIntoItemStore));
  EXPECT_FALSE(form.Busy);
  // A confirmed deposit has nothing left to roll back.
  form.RollBackRequest();
  EXPECT_EQ(BagCount(kTonic), 0);
}

TEST_F(MilitiaStorageTest, AStackDepositIsBoundByTheStackCap) {
  FacilityTable[kFacilityMaterialStore].Level = 5;  // 5,000 of an item
  world.role.Bag[0].Count = 1000;
  Open(2, 1, 30, Records({Stack(kHerb, 4500)}));
  form.DepositFromBag(View(kHerb));
  EXPECT_TRUE(world.modal.Visible);
  EXPECT_EQ(world.modal.GetInputText(), "500");  // at most the cap less what is stored
  Type("1000");
  EXPECT_EQ(Sent(), (std::vector<std::string>{Request(71, 2, Stack(kHerb, 500))}));
  EXPECT_EQ(form.Record(0).Count(), 5000);
  EXPECT_EQ(BagCount(kHerb), 500);
  // The store is full for this item now.
  ctrl.Dispatch(12, Bytes({86, 2, kHerb & 0xFF, kHerb >> 8}));
  form.DepositFromBag(View(kHerb));
  EXPECT_EQ(world.LastPrompt(), kStoreLimit);
  EXPECT_TRUE(Sent().empty());
  // A single piece of a stacking item goes without the prompt; a facility at level 0 takes nothing.
  FacilityTable[kFacilityMaterialStore].Level = 0;
  Open(2, 1, 30, "");
  form.DepositFromBag(View(kPill));
  EXPECT_EQ(world.LastPrompt(), kStoreLimit);
  FacilityTable[kFacilityMaterialStore].Level = 1;
  Open(2, 1, 30, "");
  form.DepositFromBag(View(kPill));
  EXPECT_EQ(Sent(), (std::vector<std::string>{Request(71, 2, Stack(kPill, 1))}));
}

TEST_F(MilitiaStorageTest, TypedQuantitiesOutsideTheirBoundsChangeNothing) {
  world.role.Bag[0].Count = 50;
  Open(2, 1, 30, "");
  for (const auto& [typed, text] : {std::pair{"abc", kNotNumber}, std::pair{"0", kOutOfRange}, std::pair{"1001", kOutOfRange}}) {
    form.DepositFromBag(View(kHerb));
    Type(typed);
    EXPECT_EQ(box.Caption, text) << typed;
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(BagCount(kHerb), 50);
    EXPECT_EQ(form.RecordCount(), 0);
    EXPECT_FALSE(form.Busy);
  }
}

TEST_F(MilitiaStorageTest, AWithdrawalLeavesTheBagAloneUntilTheAnswer) {
  Open(2, 2, 30, Records({Stack(kHerb, 300), TItemRec5{kTonic, 5, 5, 0}}));
  // Slot 0 holds the tonic (the largest id first after the content's sort of the withdraw mode).
  form.SortByCategory(0);
  ASSERT_EQ(form.Record(0).ItemId, kTonic);
  const int herbs = BagCount(kHerb);
  DragOut(1);
  EXPECT_TRUE(world.modal.Visible);
  Type("100");
  EXPECT_EQ(Sent(), (std::vector<std::string>{Request(71, 3, Stack(kHerb, 100))}));
  EXPECT_EQ(form.Record(1).Count(), 200);
  EXPECT_EQ(BagCount(kHerb), herbs);
  // A second drag while the answer is awaited sends nothing.
  DragOut(0);
  EXPECT_TRUE(Sent().empty());
  ctrl.Dispatch(12, Bytes({86, 3}, Stack(kHerb, 100).Wire()));
  EXPECT_EQ(BagCount(kHerb), herbs + 100);
  EXPECT_EQ(world.LastPrompt(), std::string(kTakenOut) + "It701");
  // A refused withdrawal asks for the store again and leaves the bag as it is.
  DragOut(0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Request(71, 3, TItemRec5{kTonic, 5, 5, 0})}));
  EXPECT_EQ(form.StoredCount, 1);
  const int tonics = BagCount(kTonic);
  ctrl.Dispatch(12, Bytes({86, 4, 3}));
  EXPECT_EQ(BagCount(kTonic), tonics);
  EXPECT_EQ(Sent(), (std::vector<std::string>{TNetMessage(11, 71, 1).Bytes()}));
  EXPECT_FALSE(form.Busy);
}

// A refused stack deposit gives the pieces back with the attribute the request carried; a
// stack's withdrawal names attribute 0 whatever byte the store keeps with it.
TEST_F(MilitiaStorageTest, StackAttributesOfARefusedDepositAndAWithdrawal) {
  world.role.Bag[0].Count = 5;
  world.role.Bag[0].Flags = 3;
  Open(2, 1, 30, "");
  form.DepositFromBag(View(kHerb));
  Type("5");
  EXPECT_EQ(Sent(), (std::vector<std::string>{Request(71, 2, TItemRec5{kHerb, 0, 5, 3})}));
  EXPECT_EQ(BagCount(kHerb), 0);
  ctrl.Dispatch(12, Bytes({86, 4, 1}));
  EXPECT_EQ(BagCount(kHerb), 5);
  for (const TBagSlotRec& slot : world.role.Bag)
    if (slot.ItemId == kHerb) EXPECT_EQ(slot.Flags, 3);

  Open(2, 2, 30, Records({TItemRec5{kHerb, 0, 9, 7}}));
  EXPECT_EQ(form.Slots[0]->ItemId, kHerb);
  DragOut(0);
  Type("2");
  EXPECT_EQ(Sent(), (std::vector<std::string>{Request(71, 3, Stack(kHerb, 2))}));
  EXPECT_EQ(form.Record(0).Count(), 7);
}

TEST_F(MilitiaStorageTest, ItemStoreAndTreasuryWithdrawalsAndTheirRefusals) {
  Open(1, 2, 30, Records({TItemRec5{kTonic, 7, 9, 2}}));
  DragOut(0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{ItemStoreRequest(29, TItemRec5{kTonic, 7, 9, 2})}));
  EXPECT_EQ(form.StoredCount, 0);
  EXPECT_EQ(BagCount(kTonic), 1);
  ctrl.Dispatch(12, Bytes({36}, TItemRec5{kTonic, 7, 9, 2}.Wire()));
  EXPECT_EQ(BagCount(kTonic), 2);
  // The treasury's refusals name their reason.
  const char* const reasons[] = {kTreasuryFull, kUnreasonable, kBagFull, kNoRight};
  for (int r = 1; r <= 4; ++r) {
    ctrl.Dispatch(12, Bytes({87, 4, r}));
    EXPECT_EQ(world.LastPrompt(), reasons[r - 1]);
  }
  // An overloaded character takes nothing out.
  Open(3, 2, 20, Records({TItemRec5{kGem, 1, 1, 0}}));
  world.role.Load = world.role.MaxLoad;
  DragOut(0);
  EXPECT_EQ(world.LastPrompt(), kNoLoad);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MilitiaStorageTest, SortButtonsPickTheirClasses) {
  const std::string records = Records({Stack(kOre, 1), Stack(kHerb, 2), TItemRec5{kStrange, 0, 0, 0}, Stack(kPill, 3), TItemRec5{kTonic, 1, 1, 0}});
  Open(1, 2, 30, records);
  // 藥品 (classes 36 and 42) in withdraw mode: only those, the largest id first.
  form.SortByCategory(3);
  EXPECT_EQ(form.ShownCount, 2);
  EXPECT_EQ(form.Record(0).ItemId, kPill);
  EXPECT_EQ(form.Record(1).ItemId, kHerb);
  EXPECT_EQ(form.Slots[2]->ItemId, 0);
  // 種類整理: every known class by id, the unknown item after them.
  form.SortByCategory(0);
  EXPECT_EQ(form.ShownCount, 4);
  EXPECT_EQ(form.Record(0).ItemId, kPill);
  EXPECT_EQ(form.Record(4).ItemId, kStrange);
  // A category without records shows nothing in withdraw mode.
  form.SortByCategory(7);
  EXPECT_EQ(form.ShownCount, 0);
  EXPECT_EQ(form.Slots[0]->ItemId, 0);
  // In deposit mode the category comes first and the rest keep their order.
  form.SetMode(1);
  form.SortByCategory(4);  // 礦木: class 32
  EXPECT_EQ(form.Record(0).ItemId, kOre);
  EXPECT_EQ(form.Slots[4]->ItemId, form.Record(4).ItemId);
}

TEST_F(MilitiaStorageTest, TheMaterialStoreIsTheCraftingSource) {
  MilitiaStorage_OpenForCraft(7);
  EXPECT_EQ(Sent(), (std::vector<std::string>{TNetMessage(11, 71, 1).Bytes()}));
  EXPECT_EQ(OpenCraftOnStoreLoad, 1);
  ctrl.Dispatch(12, Bytes({86, 1}, Content(2, 40, Records({Stack(kHerb, 30), TItemRec5{kTonic, 1, 1, 4}}))));
  EXPECT_EQ(OpenCraftOnStoreLoad, 0);
  ASSERT_EQ(MilitiaMaterialList.size(), 2u);
  EXPECT_EQ(MilitiaMaterialList[0].Quantity, 30);
  EXPECT_EQ(g_MaterialStore.StoreKind, 2);
  EXPECT_EQ(g_MaterialStore.StoredCount(kHerb), 30);
  EXPECT_EQ(g_MaterialStore.StackLimit, 5000);
  EXPECT_EQ(g_MaterialStore.Capacity, 40);
  // An empty store's answer keeps the list it had.
  ctrl.Dispatch(12, Bytes({86, 1}, Content(0, 40, "")));
  EXPECT_EQ(MilitiaMaterialList.size(), 2u);
  // A synthesis uses a piece.
  form.ConsumeMaterial(kHerb);
  EXPECT_EQ(MilitiaMaterialList[0].Quantity, 29);
}

}  // namespace militia_storage_test
}  // namespace qel
