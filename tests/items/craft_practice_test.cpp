// A refining, a fusion and a box repair at the practice world's smith, end to end: the smith's offers and
// results go through the client's dispatcher, the client's requests go back to the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "gamebase/obj_data.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/service_texts.h"
#include "items/craft_forms.h"
#include "items/general_gem_form.h"
#include "items/repair_forms.h"
#include "items/repair_order_form.h"
#include "items/repair_orders.h"
#include "items/select_skill_form.h"
#include "net/msg_sender.h"
#include "panels/item_rede_form.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/practice_items.h"
#include "support/practice_loot.h"
#include "support/practice_world.h"
#include "support/scoped_global.h"
#include "ui/editor.h"
#include "world/man_own.h"
#include "world/world_fixture.h"

namespace qel::test {
namespace {

using namespace craft_code;

constexpr const char* kRefined = "\xBA\xEB\xB7\xD2\xA6\xA8\xA5\\";  // 精煉成功
constexpr const char* kFused = "\xBF\xC4\xA6X\xA6\xA8\xA5\\";      // 融合成功
constexpr const char* kMended = "\xAD\xD7\xC5\x40\xA6\xA8\xA5\x5C";  // 修護成功

class SmithyRun : public ::testing::Test {
 public:
  SmithyRun() {
    w.role.CharNo = 1;
    w.role.BagCapacity = 20;
    ObjData_Table().Parse(PracticeWorld_ItemFiles().front().second);
    g_MenuHandler->AddForm(&refine);
    g_MenuHandler->AddForm(&fusion);
    g_MenuHandler->AddForm(&boxes);
    g_MenuHandler->AddForm(&counter);
    g_MenuHandler->AddForm(&gems);
  }
  ~SmithyRun() override {
    g_MenuHandler->RemoveForm(&refine);
    g_MenuHandler->RemoveForm(&fusion);
    g_MenuHandler->RemoveForm(&boxes);
    g_MenuHandler->RemoveForm(&counter);
    g_MenuHandler->RemoveForm(&gems);
    ObjData_Table().Clear();
  }
  // One round: the client's requests to the world, the world's step, and what it sends to the
  // client through the dispatcher (the bag, the smith's codes); the world's log lines are kept.
  void Round() {
    now += 100;
    for (const std::string& m : w.link.Take()) log += world.Receive(1, m, now) + "\n";
    world.Step(now);
    for (const auto& [client, m] : world.TakeOutbox()) {
      const bool bag = m.code == 6 && !m.payload.empty() && (m.payload[0] == 9 || m.payload[0] == 10);
      const bool boxAnswer = m.code == 20 && !m.payload.empty() && m.payload[0] == 46;
      if (client == 1 && (bag || boxAnswer || m.code == 9 || m.code == 21 || m.code == 27 || m.code == 29 || m.code == 74)) rcv.Dispatch(m.code, m.payload);
    }
  }
  // Runs rounds until the condition holds (at most 50).
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 50 && !done(); ++i) Round();
    return done();
  }
  // The view index of the n-th (0-based) entry holding the item; -1 when none.
  int ViewOf(std::uint16_t id, int n) const {
    for (int v = 0; v < own.ViewCount(); ++v)
      if (own.InventoryList[static_cast<std::size_t>(v)].ItemId == id && n-- == 0) return v;
    return -1;
  }
  // The records (id, durability bytes, flags) of an item in the world's whole-bag list, and in the
  // client's bag.
  using Records = std::multiset<std::tuple<int, int, int, int>>;
  Records Listed(std::uint16_t id) const {
    Records r;
    const std::string list = world.Bags().BagList(1);
    for (std::size_t at = 1; at + 5 <= list.size(); at += 5) {
      const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(list[at + k]); };
      if ((b(0) | b(1) << 8) == id) r.insert({id, b(2), b(3), b(4)});
    }
    return r;
  }
  Records Held(std::uint16_t id) const {
    Records r;
    for (const TBagSlotRec& slot : w.role.Bag)
      if (slot.Count > 0 && slot.ItemId == id) r.insert({id, slot.Hi, slot.Lo, slot.Flags});
    return r;
  }
  std::string LastPrompt() const {
    return prompt.Lines.empty() ? "" : prompt.Lines.back().Text.substr(0, prompt.Lines.back().Length);
  }
  // Both swords laid in the open refining window and confirmed: the smith's success closes it.
  void RefineTheTwoSwords() {
    const int swordA = ViewOf(kSword, 0), swordB = ViewOf(kSword, 1);
    refine.PutItem(0, swordA);
    refine.PutItem(1, swordB);
    refine.Confirm();
    ASSERT_TRUE(Until([&] { return !refine.Visible; })) << log;
    EXPECT_EQ(LastPrompt(), kRefined);
    EXPECT_EQ(w.role.CountItem(kSword), 1);
  }
  void AnswerYes() {
    ASSERT_FALSE(prompt.Questions.empty());
    const TK_AMessage q = prompt.Questions.front();
    prompt.Questions.pop_front();
    q.OnValue(true, q.Value);
  }

  HeadlessUi ui;
  WorldScope w;
  Tk_ManOwn own;
  ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &own};
  Tk_RunningForm prompt;
  ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  Tok_GemMergeForm refine;
  ScopedGlobal<Tok_GemMergeForm> refineScope{g_GemMergeForm, &refine};
  TJ_GemMergeForm fusion;
  ScopedGlobal<TJ_GemMergeForm> fusionScope{g_JGemMergeForm, &fusion};
  Tok_Gemchange2Form boxes;
  ScopedGlobal<Tok_Gemchange2Form> boxesScope{g_Gemchange2Form, &boxes};
  JW_AutForm counter;
  ScopedGlobal<JW_AutForm> counterScope{g_RepairAutForm, &counter};
  Tok_Gem_GeneralForm gems;
  ScopedGlobal<Tok_Gem_GeneralForm> gemsScope{g_GemGeneralForm, &gems};
  Tcs_MsgRcvCtrl rcv;
  PracticeWorld world;
  std::uint32_t now = 1000;
  std::string log;
};

TEST_F(SmithyRun, TwoSwordsBecomeOneAndTheStoneIsFusedIn) {
  world.Join(1);
  world.TakeOutbox();
  world.Receive(1, std::string("\x07\x04", 2), now);
  ASSERT_TRUE(Until([&] { return w.role.CountItem(kSword) == 2 && w.role.CountItem(kFireStone) == 1; }));
  // Up to the anvil: the smith offers to refine.
  g_MsgSender->SendMoveTo(PracticeCraft::kSmithX, PracticeCraft::kSmithY + 10, 0);
  ASSERT_TRUE(Until([&] { return !prompt.Questions.empty(); }));
  AnswerYes();
  ASSERT_TRUE(refine.Visible);
  ASSERT_TRUE(Until([&] { return log.find("refining accepted") != std::string::npos; }));
  const int slotA = own.InventoryList[static_cast<std::size_t>(ViewOf(kSword, 0))].Position - 1;
  ASSERT_NO_FATAL_FAILURE(RefineTheTwoSwords());
  EXPECT_EQ(w.role.Bag[static_cast<std::size_t>(slotA)].Lo, PracticeCraft_RefinedMax(kSwordA[1], kSwordB[1]));

  // Then the fusion offer: the refined sword takes the fire stone.
  ASSERT_TRUE(Until([&] { return !prompt.Questions.empty(); })) << log;
  AnswerYes();
  ASSERT_TRUE(fusion.Visible);
  own.RefreshEquipment();
  fusion.PutItem(ViewOf(kSword, 0));
  fusion.PutItem(ViewOf(kFireStone, 0));
  fusion.Confirm();
  ASSERT_TRUE(Until([&] { return !fusion.Visible; })) << log;
  EXPECT_EQ(LastPrompt(), kFused);
  EXPECT_EQ(w.role.CountItem(kFireStone), 0);
  EXPECT_EQ(w.role.Bag[static_cast<std::size_t>(slotA)].Flags, 1);
  // The world's whole-bag list agrees: the stone is gone, the sword carries its new bytes.
  for (std::uint16_t id : {kSword, kFireStone}) EXPECT_EQ(Listed(id), Held(id)) << id;
  EXPECT_EQ(world.Bags().Pieces(1, kFireStone), 0);
}

// The smith answers every refining request: one accepted and then brought from a few steps away is
// refined (and the world's bag follows it), one he never asked for is refused and closes the window.
TEST_F(SmithyRun, TheSmithAnswersEveryRefiningRequest) {
  world.Join(1);
  world.TakeOutbox();
  world.Receive(1, std::string("\x07\x04", 2), now);
  ASSERT_TRUE(Until([&] { return w.role.CountItem(kSword) == 2; }));
  g_MsgSender->SendMoveTo(PracticeCraft::kSmithX, PracticeCraft::kSmithY + 10, 0);
  ASSERT_TRUE(Until([&] { return !prompt.Questions.empty(); }));
  AnswerYes();
  ASSERT_TRUE(Until([&] { return log.find("refining accepted") != std::string::npos; }));
  g_MsgSender->SendMoveTo(PracticeCraft::kSmithX - 400, PracticeCraft::kSmithY + 10, 0);
  for (int i = 0; i < 5; ++i) Round();
  ASSERT_FALSE(world.Craft().Find(1)->near);
  ASSERT_TRUE(refine.Visible);
  ASSERT_NO_FATAL_FAILURE(RefineTheTwoSwords());
  EXPECT_EQ(world.Bags().Pieces(1, kSword), 1);

  // A window the smith did not ask for: the client's yes is refused, and the window closes.
  refine.OpenForPartner(3, static_cast<std::int32_t>(kSmithNumber));
  AnswerYes();
  ASSERT_TRUE(refine.Visible);
  ASSERT_TRUE(Until([&] { return !refine.Visible; })) << log;
  EXPECT_EQ(LastPrompt(), service_rcv::texts::kCommission4);
}

TEST_F(SmithyRun, TheRepairBoxMendsTheWornArmour) {
  world.Join(1);
  world.TakeOutbox();
  world.Receive(1, std::string("\x07\x04", 2), now);
  ASSERT_TRUE(Until([&] { return w.role.CountItem(kArmour) == 1 && w.role.CountItem(kRepairBox) == 1; }));
  const int box = ViewOf(kRepairBox, 0);
  const int position = own.InventoryList[static_cast<std::size_t>(box)].Position;
  ASSERT_TRUE(RepairBox_Use(w.role.BagSlot(position)->Item(), position));
  ASSERT_TRUE(boxes.Visible);
  boxes.PutItem(0, ViewOf(kArmour, 0));
  boxes.Confirm();
  ASSERT_TRUE(Until([&] { return !boxes.Visible; })) << log;
  EXPECT_EQ(LastPrompt(), kMended) << log;
  ASSERT_TRUE(Until([&] { return w.role.CountItem(kRepairBox) == 0; })) << log;
  own.RefreshEquipment();
  const int armour = ViewOf(kArmour, 0);
  ASSERT_GE(armour, 0);
  EXPECT_EQ(w.role.BagSlot(own.InventoryList[static_cast<std::size_t>(armour)].Position)->Hi, kArmourWorn[1]);
  EXPECT_EQ(w.role.CountItem(kArmour), 1);
}

// The practice items' descriptions say what the world does with them: the leather armour that the
// repair box mends is not called unrepairable, and the long sword of the knights (its line
// 義士職業專用) is worn by a knight and by no one else.
TEST_F(SmithyRun, ThePracticeItemsAreWhatTheirDescriptionsSay) {
  Tk_ItemRedeForm hint;
  hint.Compose(kArmour, 0, kArmourWorn[0], kArmourWorn[1], 0);
  EXPECT_EQ(hint.RepairText, "");
  const std::uint16_t longSword = practice_item::kPackageChoices[0];
  EXPECT_TRUE(ObjData_AllowsClass(11, longSword));
  EXPECT_TRUE(ObjData_AllowsClass(41, longSword));
  for (int kind : {12, 13, 16, 23})
    EXPECT_FALSE(ObjData_AllowsClass(kind, longSword)) << kind;
  EXPECT_TRUE(ObjData_AllowsClass(13, practice_item::kPackageChoices[1]));
  // The smith's swords and armour and the sword on the road are pieces of their own: their
  // descriptions show their durability, so the better of the two swords can be told.
  struct Piece {
    std::uint16_t id;
    int current, maximum;
  };
  for (const Piece& p : {Piece{kSword, kSwordA[0], kSwordA[1]}, Piece{kSword, kSwordB[0], kSwordB[1]},
                         Piece{kArmour, kArmourWorn[0], kArmourWorn[1]}, Piece{loot_item::kSword, 30, 30}}) {
    hint.Compose(p.id, 0, p.current, p.maximum, 0);
    const std::string line = "\xAD@\xA4[\xAB\xD7:" + std::to_string(p.current) + "/" + std::to_string(p.maximum);  // 耐久度:
    EXPECT_NE(std::find(hint.Lines.begin(), hint.Lines.end(), line), hint.Lines.end()) << p.id;
  }
  // The long sword's description refuses it in red to everyone but a knight.
  for (const auto& [kind, refused] : {std::pair{11, false}, std::pair{21, false}, std::pair{12, true}, std::pair{16, true}}) {
    w.role.Kind = static_cast<std::uint8_t>(kind);
    hint.Compose(longSword, 0, 50, 50, 0);
    EXPECT_EQ(hint.RefusalText.empty(), !refused) << kind;
  }
}

TEST_F(SmithyRun, TheRepairCounterMendsTheHelmetWithItsOre) {
  world.Join(1);
  world.TakeOutbox();
  world.Receive(1, std::string("\x07\x04", 2), now);
  ASSERT_TRUE(Until([&] { return w.role.CountItem(kArmour) == 1; }));
  w.role.Money = 500;
  // Up to the anvil: the smith hands over the worn helmet and its ore.
  g_MsgSender->SendMoveTo(PracticeCraft::kSmithX, PracticeCraft::kSmithY + 10, 0);
  ASSERT_TRUE(Until([&] { return w.role.CountItem(kHelmet) == 1 && w.role.CountItem(kIronOre) == kOreGiven; }));
  counter.Open(1);  // the repairer's counter choice
  own.RefreshEquipment();
  counter.PutEquipment(ViewOf(kHelmet, 0));
  ASSERT_TRUE(Until([&] { return counter.FeeEditor->GetText() == std::to_string(kCounterFee); })) << log;
  counter.PutMaterial(ViewOf(kIronOre, 0));
  counter.QuantityAnswer(true, kHelmetOre);
  counter.Confirm();
  ASSERT_TRUE(Until([&] { return !counter.Visible; })) << log;
  int slot = -1;
  ASSERT_EQ(w.role.FindItem(kHelmet, slot, 2, kHelmetWorn[1], kHelmetWorn[1]), 0) << log;
  EXPECT_EQ(w.role.CountItem(kIronOre), kOreGiven - kHelmetOre);
  EXPECT_EQ(w.role.Money, static_cast<std::int32_t>(trade_code::kStartMoney - kCounterFee));
}

// A repairer asking for the counter's open orders where it serves gets the helmets other players
// left, each with its ore: the order window opens with them.
TEST_F(SmithyRun, ARepairerIsListedTheOpenOrders) {
  world.Join(1);
  world.TakeOutbox();
  world.Receive(1, std::string("\x07\x04", 2), now);
  ASSERT_TRUE(Until([&] { return w.role.CountItem(kArmour) == 1; }));
  w.role.MapNo = 2533;  // a militia camp
  JW_MainForm orders;
  ScopedGlobal<JW_MainForm> scope{g_RepairMainForm, &orders};
  g_MenuHandler->AddForm(&orders);
  g_MsgSender->SendRepairCmd(1, {});
  ASSERT_TRUE(Until([&] { return orders.Visible; })) << log;
  for (int n : {1, 2, 3, 4}) {
    EXPECT_FALSE(orders.Order(n).Owner.empty());
    EXPECT_EQ(orders.Order(n).Equipment.ItemId, kHelmet);
    EXPECT_EQ(orders.Order(n).Materials[0].ItemId, kIronOre);
    EXPECT_EQ(orders.Order(n).Materials[0].Quantity, kHelmetOre);
  }
  EXPECT_EQ(orders.Order(5).Equipment.ItemId, 0);
  g_MenuHandler->RemoveForm(&orders);
}

TEST_F(SmithyRun, ARecruitedGeneralsGemsGoIntoHisTreasure) {
  using namespace general_gem_code;
  world.Join(1);
  world.TakeOutbox();
  world.Receive(1, std::string("\x07\x04", 2), now);
  ASSERT_TRUE(Until([&] { return w.role.CountItem(kArmour) == 1; }));
  g_MsgSender->SendMoveTo(PracticeGenerals::kLoiterX - 50, PracticeGenerals::kLoiterY, 0);
  Round();
  g_MsgSender->SendGeneralValue(9, PracticeGenerals::kGeneralId);
  ASSERT_TRUE(Until([&] { return w.role.CountItem(kTroopGem) == 1; })) << log;
  gems.OpenForPlayer(1, static_cast<std::int32_t>(w.role.CharNo));
  own.RefreshEquipment();
  gems.PutItem(0, ViewOf(kDragonGem, 0));
  ASSERT_TRUE(Until([&] { return gems.GemInfo.Gems[0].ItemId == kDragonGem; })) << log;
  EXPECT_EQ(w.role.CountItem(kDragonGem), 0);
  // Socket 3 has no check of its own: the world refuses the second gem of property 1.
  own.RefreshEquipment();
  gems.PutItem(2, ViewOf(kTortoiseGem, 0));
  ASSERT_TRUE(Until([&] { return log.find("property is set already") != std::string::npos; })) << log;
  EXPECT_EQ(gems.GemInfo.Gems[2].ItemId, 0);
  gems.PutItem(1, ViewOf(kTroopGem, 0));
  ASSERT_TRUE(Until([&] { return gems.HasTroopGem(); })) << log;
}

TEST_F(SmithyRun, TheSmithsFiveGemsMakeTheRainbowGem) {
  world.Join(1);
  world.TakeOutbox();
  world.Receive(1, std::string("\x07\x04", 2), now);
  ASSERT_TRUE(Until([&] { return w.role.CountItem(kArmour) == 1; }));
  w.role.MapNo = 1401;
  w.role.MaxLoad = 500;
  g_MsgSender->SendMoveTo(PracticeCraft::kSmithX, PracticeCraft::kSmithY + 10, 0);
  ASSERT_TRUE(Until([&] { return w.role.CountItem(kSynthesisGems[4]) == 1; }));
  Tmo_SynthesizeForm synthesis;
  ScopedGlobal<Tmo_SynthesizeForm> scope{g_SynthesizeForm, &synthesis};
  synthesis.SetMode(1, 1);  // cooking
  synthesis.SetVisible(true);
  for (std::uint16_t gem : kSynthesisGems) {
    own.RefreshEquipment();
    synthesis.DropMaterial(ViewOf(gem, 0));
  }
  EXPECT_EQ(synthesis.Filled, 5);
  synthesis.Confirm();
  ASSERT_TRUE(Until([&] { return w.role.CountItem(kRainbowGem) == 1; })) << log;
  for (std::uint16_t gem : kSynthesisGems) EXPECT_EQ(w.role.CountItem(gem), 0) << gem;
  EXPECT_NE(log.find("rainbow gem"), std::string::npos);
}

}  // namespace
}  // namespace qel::test
