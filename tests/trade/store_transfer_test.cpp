// The store transfer windows: a move goes out at once as one record and both lists change while
// the answer is awaited; the material store's and the stores' per-item limits cap what a move
// offers; the militia stores' answers (code 12) re-sort, free the lists or reload both.
#include <gtest/gtest.h>

#include "gameui/bank_item_form.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/function_form.h"
#include "nation/militia_storage_form.h"
#include "nation/nation_tables.h"
#include "panels/bag_fixture.h"
#include "trade/bank_forms.h"
#include "trade/storage_texts.h"
#include "trade/store_transfer_form.h"
#include "trade/stored_list.h"
#include "trade/transfer_texts.h"
#include "ui/message_form.h"
#include "ui/static_text.h"

namespace qel {
namespace transfer_test {

constexpr std::uint16_t kHerb = 601;    // class 36, stacks by count
constexpr std::uint16_t kOre = 602;     // class 32, stacks by count
constexpr std::uint16_t kSword = 603;   // class 49: not for the material store
constexpr std::uint16_t kTonic = 604;   // class 43, a single piece with its bytes
constexpr std::uint16_t kFood = 605;    // class 33, stacks, equipment kind 15: refused
constexpr std::uint16_t kPiece = 606;   // class 36, a single piece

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

// The material store's answer: entries, capacity, records.
std::string MaterialAnswer(int entries, int capacity, const std::string& records) {
  return Bytes({86, 1, entries & 0xFF, entries >> 8, capacity & 0xFF, capacity >> 8}, records);
}

struct StoreTransferTest : ::testing::Test {
  StoreTransferTest() {
    const auto add = [&](std::uint16_t id, std::uint8_t cls, std::uint8_t stack, std::uint8_t kind = 0) {
      ObjDataRecord& r = world.items.Add(id, cls);
      r.stackMode = stack;
      r.equipmentKind = kind;
      r.name = "It" + std::to_string(id);
    };
    add(kHerb, 36, 2);
    add(kOre, 32, 2);
    add(kSword, 49, 1);
    add(kTonic, 43, 1);
    add(kFood, 33, 2, 15);
    add(kPiece, 36, 1);
    FacilityTable[kFacilityMaterialStore].Level = 1;  // 1,000 of an item
    FacilityTable[kFacilityItemStore].Level = 2;      // 2,000 of an item
    world.ui.handler.AddForm(&bank);
    world.ui.handler.AddForm(&items);
    world.link.Take();
  }
  ~StoreTransferTest() override { FacilityTable = {}; }

  // Opens the bank's window in a direction and fills both lists.
  void OpenBank(int direction, const std::string& bankRecords, const std::string& material, int capacity = 50) {
    ASSERT_TRUE(bank.Open(direction));
    ctrl.Dispatch(16, Bytes({16, 0, 0, 0, 0}, bankRecords));
    ctrl.Dispatch(12, MaterialAnswer(static_cast<int>(material.size() / 5), capacity, material));
    world.link.Take();
  }
  std::vector<std::string> Sent() { return world.link.Take(); }
  static std::string Move(int kind, const TItemRec5& r) { return TNetMessage(11, 71, static_cast<std::uint8_t>(kind)).Raw(r.Wire()).Bytes(); }
  void Type(const std::string& text) {
    world.modal.SetInputText(text);
    world.modal.OkButton->OnPress(0);
  }

  test::BagWorld world;
  Twb_MessageForm box;
  test::ScopedGlobal<Twb_MessageForm> boxGuard{g_MessageForm, &box};
  okTi_BankForm bank;
  test::ScopedGlobal<okTi_BankForm> bankGuard{g_okBankForm, &bank};
  okTi_BankForm2 items;
  test::ScopedGlobal<okTi_BankForm2> itemsGuard{g_okBankForm2, &items};
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(StoreTransferTest, OpeningAsksForBothContentsAndTheAnswersFillTheLists) {
  ASSERT_TRUE(bank.Open(1));
  EXPECT_EQ(Sent(), (std::vector<std::string>{TNetMessage(15, 7).Check(2).Bytes(), TNetMessage(11, 71, 1).Bytes()}));
  // While the window is up the bank's list is the window's, and nothing else of code 16 is taken.
  ctrl.Dispatch(16, Bytes({16, 1, 0, 1, 0}, Records({Stack(kHerb, 5), TItemRec5{kTonic, 40, 50, 3}})));
  ctrl.Dispatch(16, Bytes({2}, std::string(4, '\0')));
  EXPECT_EQ(bank.Store.Entries, 2);
  EXPECT_EQ(bank.CapacityFlags, (std::array<std::uint8_t, 4>{1, 0, 1, 0}));
  EXPECT_EQ(StoredList_Record(bank.Store.Content, 0).ItemId, kTonic);  // sorted by id, highest first
  // The material store reports 1 entry of a capacity of 30; a cut record at the end is left out.
  ctrl.Dispatch(12, MaterialAnswer(1, 30, Records({Stack(kOre, 7)}) + "\x01\x02"));
  EXPECT_EQ(bank.Material.Entries, 1);
  EXPECT_EQ(bank.MaterialCapacity, 30);
  EXPECT_EQ(bank.MaterialLimit, 1000);
  EXPECT_TRUE(bank.Visible);
  // The item store's content belongs to the other window, which is hidden.
  std::string itemStore = Bytes({33, 0, 0, 0, 0}, Records({Stack(kHerb, 1)}));
  ctrl.Dispatch(12, itemStore);
  EXPECT_EQ(items.Store.Entries, 0);
}

TEST_F(StoreTransferTest, BankLimitFollowsTheCapacityFlags) {
  struct Case {
    std::array<std::uint8_t, 4> flags;
    int limit;
  };
  for (const Case& c : {Case{{0, 0, 0, 0}, 2000}, Case{{1, 0, 0, 0}, 3000}, Case{{0, 9, 0, 0}, 4000},
                        Case{{0, 0, 1, 1}, 4000}, Case{{1, 1, 1, 1}, 7000}})
    EXPECT_EQ(okTi_BankForm::BankLimit(c.flags), c.limit);
}

TEST_F(StoreTransferTest, StoreRowsMoveIntoTheMaterialStoreWithinItsLimits) {
  OpenBank(1, Records({TItemRec5{kTonic, 40, 50, 3}, Stack(kHerb, 700), Stack(kOre, 300), TItemRec5{kSword, 1, 1, 0}, Stack(kFood, 2)}),
           Records({Stack(kHerb, 400), Stack(kOre, 1000)}));
  // Store rows, sorted by id: 0 food, 1 tonic, 2 sword, 3 ore, 4 herb.
  struct Refusal {
    int row;
    const char* text;
  };
  for (const Refusal& r : {Refusal{0, transfer_text::kNotForMaterial}, Refusal{2, transfer_text::kNotForMaterial},
                           Refusal{3, transfer_text::kAtLimit}}) {
    world.prompt.Lines.clear();
    bank.ClickStoreRow(r.row);
    EXPECT_EQ(world.LastPrompt(), r.text) << r.row;
    EXPECT_FALSE(bank.Store.Busy);
    EXPECT_TRUE(Sent().empty());
  }
  // A single piece moves without a prompt, with its own bytes.
  bank.ClickStoreRow(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{Move(4, {kTonic, 40, 50, 3})});
  EXPECT_EQ(bank.Store.Entries, 4);
  EXPECT_EQ(bank.Material.Entries, 3);
  // The herb: 400 of 1,000 are held, so the prompt offers 600; a second click meanwhile does nothing.
  bank.SetStoreBusy(false);
  bank.ClickStoreRow(3);
  EXPECT_EQ(world.modal.GetInputText(), "600");
  bank.ClickStoreRow(0);
  EXPECT_TRUE(Sent().empty());
  Type("600");
  EXPECT_EQ(Sent(), std::vector<std::string>{Move(4, Stack(kHerb, 600))});
  int at = -1;
  EXPECT_EQ(StoredList_Held(bank.Store.Content, kHerb, at), 100);
  EXPECT_EQ(StoredList_Held(bank.Material.Content, kHerb, at), 1000);
  // The answer re-sorts the material list and frees the store list.
  ctrl.Dispatch(12, Bytes({86, 5}));
  EXPECT_FALSE(bank.Store.Busy);
  EXPECT_EQ(world.LastPrompt(), transfer_text::kBankToMaterial);
}

TEST_F(StoreTransferTest, QuantitiesAreCheckedAndAMoveToAFullStoreStillGoesOut) {
  OpenBank(1, Records({Stack(kHerb, 50), TItemRec5{kPiece, 1, 2, 0}}), Records({Stack(kOre, 10)}), 1);
  // Rows: 0 the piece, 1 the herb.
  struct Typed {
    const char* text;
    const char* box;
    bool sent;
  };
  for (const Typed& t : {Typed{"abc", transfer_text::kTypeNumber, false}, Typed{"0", storage_text::kOutOfRange, false},
                         Typed{"65536", storage_text::kOutOfRange, false}, Typed{"80", "", true}}) {
    box.Caption.clear();
    bank.ClickStoreRow(1);
    Type(t.text);
    EXPECT_EQ(box.Caption, t.box) << t.text;
    EXPECT_EQ(Sent().size(), t.sent ? 1u : 0u) << t.text;
    EXPECT_EQ(bank.Store.Busy, t.sent) << t.text;
  }
  // 80 is more than the 50 stored: sent as typed, the stored record stays, and the material store
  // (1 entry of a capacity of 1) is full.
  EXPECT_EQ(bank.Store.Entries, 2);
  EXPECT_EQ(world.LastPrompt(), transfer_text::kStoreFull);
  EXPECT_EQ(bank.Material.Entries, 1);
  // The server refuses: both contents are asked for again.
  ctrl.Dispatch(12, Bytes({86, 4, 1}));
  EXPECT_EQ(Sent(), (std::vector<std::string>{TNetMessage(15, 7).Check(2).Bytes(), TNetMessage(11, 71, 1).Bytes()}));
}

// A refused material-store deposit with only the item store shown: the item store asks again, and
// the militia storage window gives its deposit back and stops waiting.
TEST_F(StoreTransferTest, ARefusalWithOnlyTheItemStoreShownEndsTheStoragesWait) {
  ASSERT_TRUE(items.Open(2));
  Sent();
  Ti_MilitiaStorageForm storage;
  test::ScopedGlobal<Ti_MilitiaStorageForm> storageGuard{g_MilitiaStorageForm, &storage};
  storage.SetBusy(true);
  ctrl.Dispatch(12, Bytes({86, 4, 1}));
  EXPECT_EQ(world.LastPrompt(), transfer_text::kMaterialFull);
  EXPECT_EQ(Sent(), (std::vector<std::string>{TNetMessage(11, 27).Bytes(), TNetMessage(11, 71, 1).Bytes()}));
  EXPECT_FALSE(storage.Busy);
}

TEST_F(StoreTransferTest, MaterialRowsMoveIntoTheItemStoreWithItsChecks) {
  ASSERT_TRUE(items.Open(2));
  EXPECT_EQ(Sent(), (std::vector<std::string>{TNetMessage(11, 27).Bytes(), TNetMessage(11, 71, 1).Bytes()}));
  ctrl.Dispatch(12, Bytes({33, 9, 9, 9, 9}, Records({Stack(kHerb, 1990)})));
  ctrl.Dispatch(12, MaterialAnswer(3, 50, Records({Stack(kHerb, 40), Stack(kFood, 5), TItemRec5{kPiece, 3, 4, 1}})));
  EXPECT_EQ(items.ItemStoreLimit, 2000);
  // Material rows by id: 0 the piece, 1 the food, 2 the herb.
  world.prompt.Lines.clear();
  items.ClickMaterialRow(1);
  EXPECT_EQ(world.LastPrompt(), transfer_text::kNotForItemStore);
  items.ClickMaterialRow(2);  // 1,990 of 2,000 held: 10 are offered
  EXPECT_EQ(world.modal.GetInputText(), "10");
  Type("2001");  // the bound is the item store's limit, not the offer
  EXPECT_EQ(box.Caption, storage_text::kOutOfRange);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(items.Material.Busy);
  items.ClickMaterialRow(2);
  Type("10");
  EXPECT_EQ(Sent(), std::vector<std::string>{Move(7, Stack(kHerb, 10))});
  int at = -1;
  EXPECT_EQ(StoredList_Held(items.Store.Content, kHerb, at), 1990);  // beyond the material bound: left as it was
  // Direction 2 leaves store rows alone.
  items.ClickStoreRow(0);
  EXPECT_TRUE(Sent().empty());
  ctrl.Dispatch(12, Bytes({86, 8}));
  EXPECT_FALSE(items.Material.Busy);
}

TEST_F(StoreTransferTest, DirectionDecidesTheSidesOfTheLists) {
  OpenBank(2, "", "");
  EXPECT_EQ(bank.Material.Rows[0]->Left, 61);
  EXPECT_EQ(bank.Store.Rows[0]->Left, 325);
  EXPECT_EQ(bank.Material.SortButtons[7]->Left, 99 + 22 * 5);
  EXPECT_EQ(bank.Store.Up->Left, 496);
  EXPECT_EQ(bank.CloseButton->Left, bank.Width / 2 - 28);
  // A material row showing "1" moves into the bank at once, the first click.
  ctrl.Dispatch(12, MaterialAnswer(1, 50, Records({TItemRec5{kPiece, 3, 4, 1}})));
  bank.ClickMaterialRow(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Move(5, {kPiece, 3, 4, 1})});
  EXPECT_EQ(bank.Store.Entries, 1);
}

TEST_F(StoreTransferTest, GroupSortsAndScrolling) {
  std::string many;
  for (int i = 0; i < 25; ++i) many += Stack(i % 2 ? kHerb : kOre, i + 1).Wire();
  OpenBank(1, many, "");
  bank.ScrollStoreList(2);
  EXPECT_EQ(bank.Store.TopRow, 5);
  bank.SortStore(3);  // no tonic: the whole list by id, shown from the top
  EXPECT_EQ(bank.Store.TopRow, 0);
  EXPECT_EQ(StoredList_Record(bank.Store.Content, 0).ItemId, kOre);
  bank.SortStore(5);  // medicine (the herbs) first
  EXPECT_EQ(StoredList_Record(bank.Store.Content, 0).ItemId, kHerb);
  EXPECT_EQ(StoredList_Record(bank.Store.Content, 12).ItemId, kOre);
  bank.SortStore(2);
  EXPECT_EQ(StoredList_Record(bank.Store.Content, 0).Count(), 25);
  // Twenty entries or fewer do not scroll.
  bank.ScrollMaterialList(2);
  EXPECT_EQ(bank.Material.TopRow, 0);
}

TEST_F(StoreTransferTest, LeavingARowPutsTheItemPopUpAway) {
  Ti_BankItemForm popup;
  test::ScopedGlobal<Ti_BankItemForm> popupGuard{g_BankItemForm, &popup};
  world.ui.handler.AddForm(&popup);
  OpenBank(1, Records({TItemRec5{kTonic, 40, 50, 3}}), "");
  bank.Store.Rows[0]->OnHover(0);
  ASSERT_TRUE(popup.Visible);
  bank.Store.Rows[0]->DoMouseLeave();
  world.ui.Tick();
  EXPECT_FALSE(popup.Visible);
  world.ui.handler.RemoveForm(&popup);
}

TEST_F(StoreTransferTest, AnEmptyRecordKeepsItsPlaceInTheCountColumn) {
  OpenBank(1, Records({Stack(kHerb, 50), TItemRec5{0, 0, 1, 0}, Stack(kOre, 0)}), "");
  bank.SortStore(2);  // by quantity: the empty record (counting 1) lands between the two stacks
  bank.Draw();
  EXPECT_EQ(bank.Store.Counts, (std::vector<std::string>{"50", "", "0"}));
}

TEST_F(StoreTransferTest, HiddenWhileABagListIsAwaitedAndOpenedFromTheFunctionMenu) {
  world.link.Take();
  // The stores menu's item store, page 4 (資源匯入): the way out of the material store.
  Ti_FunctionForm menu;
  menu.OpenMenu(4);
  menu.RunCommand(4, 3, 4);
  EXPECT_TRUE(items.Visible);
  EXPECT_EQ(items.Direction, 2);
  // The material store, page 5 (資源轉入): into the material store.
  menu.RunCommand(4, 7, 5);
  EXPECT_TRUE(bank.Visible);
  EXPECT_EQ(bank.Direction, 1);
  bank.SetVisible(false);
  BagListPending = 1;
  world.ui.handler.UnderMouse = nullptr;
  world.ui.handler.MouseX = items.Left + 10;
  world.ui.handler.MouseY = items.Top + 10;
  items.Update(world.ui.handler);
  EXPECT_EQ(world.ui.handler.UnderMouse, nullptr);
  BagListPending = 0;
}

}  // namespace transfer_test
}  // namespace qel
