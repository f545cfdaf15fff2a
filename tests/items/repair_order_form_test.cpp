// The repair counter's order form: which pieces it takes, the order and counter requests with
// their checks, and the answers that take the handed pieces out of the bag or mend the piece.
#include <gtest/gtest.h>

#include <string>

#include "handlers/msg_rcv_ctrl.h"
#include "handlers/service_texts.h"
#include "items/repair_order_form.h"
#include "net/net_message.h"
#include "panels/running_form.h"
#include "support/bag_window_scope.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "trade/bank_forms.h"
#include "ui/editor.h"
#include "world/man_own.h"
#include "world/world_fixture.h"

namespace qel::repair_order_form_test {
namespace {

// Plays both ends of a repair order: the fixture fills a bag, lays pieces in the form, confirms
// and compares the bytes sent, then hands server answers to the receiver and looks at the bag, the
// money, the prompt and the form. Mode 0 sends an order with a level limit and a fee, while mode 1
// asks the server for the fee once the piece is put in. Pieces in the form are only reserved; an
// accepting answer is what takes them out of the bag. The form is opened before the pieces go in,
// and the receiver reaches it through a global.
constexpr const char* kNotAccepted = "\xA6\xB9\xAA\xAB\xAB\x7E\xA4\xA3\xB1\xB5\xA8\xFC\xAD\xD7\xB2\x7A";
constexpr const char* kNotEquipment = "\xAB\x44\xAA\x5A\xBE\xB9\xA9\xCE\xA8\xBE\xA8\xE3\xB5\x4C\xAA\x6B\xAD\xD7\xB2\x7A";
constexpr const char* kBeyondRepair = "\xA6\xB9\xAA\xAB\xAB\x7E\xA4\x77\xB8\x67\xB5\x4C\xAA\x6B\xAD\xD7\xB2\x7A";
constexpr const char* kDestroyed = "\xA6\xB9\xAA\xAB\xAB\x7E\xA4\x77\xA7\xB9\xA5\xFE\xB7\xB4\xC3\x61";
constexpr const char* kNoNeed = "\xA6\xB9\xAA\xAB\xAB\x7E\xA4\xA3\xBB\xDD\xAD\xD7\xB2\x7A";
constexpr const char* kMaxLevel = "\xB3\xCC\xB0\xAA\xBB\xDD\xA8\x44\x31\x30\x30\xAF\xC5";  // 最高需求100級
constexpr const char* kLevelAtLeast20 = "\xB5\xA5\xAF\xC5\xB3\xCC\xA7\x43\xBB\xDD\xAD\x6E" "20\xAF\xC5";
constexpr const char* kNoMoney = "\xAA\xF7\xC3\x42\xA4\xA3\xA8\xAC";  // 金額不足
constexpr const char* kMissingMaterials = "\xAD\xD7\xB2\x7A\xA7\xF7\xAE\xC6\xA4\xA3\xA8\xAC";  // 修理材料不足

// All four lie below 25000, the first id refused as non-equipment, so kPlain is turned down for
// its missing repair level alone.
constexpr std::uint16_t kSword = 1001, kPlain = 1002, kOre = 1003, kCloth = 1004;

class RepairOrderForm : public ::testing::Test, public test::BagWindowScope {
 public:
  RepairOrderForm() {
    w.role.BagCapacity = 20;
    w.role.Money = 1000;
    TaxValues.fill(0);
    items.Add(0);
    for (std::uint16_t id : {kSword, std::uint16_t{64115}, std::uint16_t{64116}, std::uint16_t{25000},
                             std::uint16_t{24999}}) {
      ObjDataRecord& r = items.Add(id, 5);
      r.stackMode = 0;
      // The level limit of an order is held against this entry: with 20 here a limit of 5 is
      // refused and 20 goes through.
      r.requirementLevels[2] = 20;
      // Ids and quantities pair by index: a repair takes 3 ore and 1 cloth, and the zero entries
      // ask for nothing.
      r.repairIds = {kOre, kCloth, 0, 0};
      r.repairQuantities = {3, 1, 0, 0};
    }
    items.Add(kPlain, 5).stackMode = 0;  // no repair level
    items.Add(kOre, 39).stackMode = 2;
    items.Add(kCloth, 39).stackMode = 0;
    g_MenuHandler->AddForm(&form);
  }
  ~RepairOrderForm() override {
    // The destructor body runs before the members are destroyed, so the form is still alive when
    // the handler lets go of it.
    g_MenuHandler->RemoveForm(&form);
    TaxValues.fill(0);
  }
  // Adds a piece and returns its number in the bag view, the first entry showing that id, or -1 if
  // none does. The two bytes hi and lo mean durability and maximum for equipment, but for a stack
  // they are the high and low byte of its quantity: 0, 10 is ten ore.
  int Carry(std::uint16_t id, std::uint8_t hi, std::uint8_t lo, int count = 1) {
    w.role.AddItems(id, hi, lo, 0, count);
    own.RefreshEquipment();
    for (int v = 0; v < own.ViewCount(); ++v)
      if (own.InventoryList[static_cast<std::size_t>(v)].ItemId == id) return v;
    return -1;
  }
  // The sword and its two materials laid in the form: 3 ore typed, 1 cloth.
  void LayOrder(int mode) {
    // The three view numbers are collected before anything is put in and used afterwards. That
    // works because a reserved piece leaves an entry with id 0 behind, so the others keep their
    // numbers.
    const int sword = Carry(kSword, 20, 50);
    const int ore = Carry(kOre, 0, 10, 10);
    const int cloth = Carry(kCloth, 1, 1);
    form.Open(mode);
    // Empties the link, so that a later Take counts only what the test itself causes to be sent.
    w.link.Take();
    form.PutEquipment(sword);
    form.PutMaterial(ore);
    form.QuantityAnswer(true, 3);
    form.PutMaterial(cloth);
  }

  JW_AutForm form;
  // Declared after the form and therefore destroyed before it.
  test::ScopedGlobal<JW_AutForm> formScope{g_RepairAutForm, &form};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(RepairOrderForm, TakesOnlyWornRepairablePieces) {
  struct Case {
    const char* what;
    std::uint16_t id;
    std::uint8_t durability, maxDurability;
    const char* refusal;  // "" taken
  } cases[] = {
      {"a worn sword", kSword, 20, 50, ""},
      {"the last special id", 64115, 20, 50, ""},
      {"past the special ids", 64116, 20, 50, kNotEquipment},
      {"the first non-equipment id", 25000, 20, 50, kNotEquipment},
      {"just below it", 24999, 20, 50, ""},
      {"no repair level", kPlain, 20, 50, kNotAccepted},
      {"maximum 9 is tested before the broken piece", kSword, 0, 9, kBeyondRepair},
      {"broken", kSword, 0, 10, kDestroyed},
      {"whole", kSword, 50, 50, kNoNeed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The sword id returns in several cases and Carry takes the first match, so a sword left from
    // an earlier case could be picked instead of the new one.
    w.role.ClearBag();
    prompt.Lines.clear();
    const int view = Carry(c.id, c.durability, c.maxDurability);
    form.Open(0);
    form.PutEquipment(view);
    EXPECT_EQ(LastPrompt(), c.refusal);
    EXPECT_EQ(form.Equipment.ItemId, *c.refusal ? 0 : c.id);
    EXPECT_EQ(own.InventoryList[static_cast<std::size_t>(view)].ItemId, *c.refusal ? c.id : 0);  // reserved
    form.Close();
  }
}

TEST_F(RepairOrderForm, OrderChecksLevelAndMoneyThenSendsThePieces) {
  LayOrder(0);
  TaxValues[1] = 10;  // the repair tax
  // The level is tested before the fee. A limit of 0 stands for no limit: it passes although the
  // sword needs 20, and the fee decides. With 1000 money the highest fee accepted is 965, which
  // leaves 35 aside, more than the tax of 10 alone.
  struct Case {
    const char* level;
    const char* fee;
    const char* refusal;
    bool sent;
  } cases[] = {
      {"abc", "100", "", false},  // the level becomes "0", nothing else
      {"101", "100", kMaxLevel, false},
      {"5", "100", kLevelAtLeast20, false},
      {"0", "966", kNoMoney, false},
      {"0", "x", "\xBF\xE9\xA4\x4A\xBF\xF9\xBB\x7E", false},  // 輸入錯誤
      {"20", "965", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " / " + c.fee);
    prompt.Lines.clear();
    form.LevelEditor->SetText(c.level);
    form.FeeEditor->SetText(c.fee);
    form.Confirm();
    EXPECT_EQ(LastPrompt(), c.refusal);
    const auto sent = w.link.Take();
    EXPECT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (std::string(c.level) == "abc") {
      EXPECT_EQ(form.LevelEditor->GetText(), "0");
    }
    if (!c.sent) continue;
    const std::uint8_t swordAt = static_cast<std::uint8_t>(form.Equipment.BagPosition);
    // Every piece takes six bytes: id, two state bytes, a 0 and its bag position. The fee and the
    // level stand between the sword and the materials. The ore goes out as 0, 3, the quantity
    // typed, not the ten of its stack.
    EXPECT_EQ(sent[0], TNetMessage(20, 3)
                           .Word(kSword).Byte(20).Byte(50).Byte(0).Byte(swordAt)
                           .Long(965).Byte(20)
                           .Word(kOre).Byte(0).Byte(3).Byte(0).Byte(form.Materials[0].BagPosition)
                           .Word(kCloth).Byte(1).Byte(1).Byte(0).Byte(form.Materials[1].BagPosition)
                           .Bytes());
  }
  EXPECT_TRUE(form.Visible);  // the answer closes it

  // Accepted: the pieces leave the bag, each once even with an order byte of 0 ahead of a higher
  // one; the fee counts the city's repair tax.
  const std::uint8_t swordAt = static_cast<std::uint8_t>(form.Equipment.BagPosition);
  // After the 7 come the sword, the new money low byte first (0x20, 3, 0, 0 is 0x320, or 800), the
  // fee and the materials. The prompt's 15 is this fee of 5 plus the tax of 10; the 965 typed
  // earlier plays no part. A braced list keeps the zero bytes at which a plain literal would end.
  rcv.Dispatch(21, std::string{7, static_cast<char>(kSword & 0xFF), static_cast<char>(kSword >> 8), 20, 50, 0,
                               static_cast<char>(swordAt), 0x20, 3, 0, 0, 5,
                               static_cast<char>(kOre & 0xFF), static_cast<char>(kOre >> 8), 0, 3, 0, 0,
                               static_cast<char>(kCloth & 0xFF), static_cast<char>(kCloth >> 8), 1, 1, 0, 3});
  EXPECT_EQ(w.role.CountItem(kSword), 0);
  EXPECT_EQ(w.role.CountItem(kCloth), 0);
  // Only the three ore handed over leave the stack of ten.
  EXPECT_EQ(w.role.CountItem(kOre), 7);
  EXPECT_EQ(w.role.Money, 0x320);
  EXPECT_EQ(LastPrompt(), std::string(service_rcv::texts::kRepairFee) + "15" + service_rcv::texts::kTaels);
  EXPECT_FALSE(form.Visible);
}

TEST_F(RepairOrderForm, CounterRepairAsksTheFeeWantsExactMaterialsAndMendsThePiece) {
  const int sword = Carry(kSword, 20, 50);
  const int ore = Carry(kOre, 0, 10, 10);
  const int cloth = Carry(kCloth, 1, 1);
  form.Open(1);
  EXPECT_FALSE(form.LevelEditor->Visible);
  form.PutEquipment(sword);
  // Putting the piece in is enough to send this question; in mode 0 the same step sends nothing.
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(20, 6).Word(kSword).Byte(20).Byte(50).Byte(0).Bytes());
  // The fee arrives low byte first: 0x2C, 1, 0, 0 is 0x12C, or 300.
  rcv.Dispatch(21, std::string{10, 0x2C, 1, 0, 0});
  EXPECT_EQ(form.FeeEditor->GetText(), "300");

  form.PutMaterial(ore);
  form.QuantityAnswer(true, 4);  // the piece needs 3: the entry goes without a word
  EXPECT_EQ(form.MaterialCount, 0);
  form.PutMaterial(cloth);
  form.Confirm();
  EXPECT_EQ(LastPrompt(), kMissingMaterials);
  EXPECT_TRUE(w.link.Take().empty());
  // The same view number serves again, since the refused quantity left the ore in the bag.
  form.PutMaterial(ore);
  form.QuantityAnswer(true, 3);
  form.Confirm();
  const auto sent = w.link.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), TNetMessage(20, 5).Bytes());
  EXPECT_EQ(sent[0].size(), 2u + 6 * 3);  // no fee block at the counter

  // Mended: the piece takes its new bytes, the materials go.
  rcv.Dispatch(21, std::string{11, static_cast<char>(kSword & 0xFF), static_cast<char>(kSword >> 8), 50, 50, 0, 1,
                               0x64, 2, 0, 0, static_cast<char>(kOre & 0xFF), static_cast<char>(kOre >> 8), 0, 3, 0, 2,
                               static_cast<char>(kCloth & 0xFF), static_cast<char>(kCloth >> 8), 1, 1, 0, 3});
  int slot = -1;
  ASSERT_EQ(w.role.FindItem(kSword, slot, 2, 50, 50), 0);
  EXPECT_EQ(w.role.CountItem(kOre), 7);
  EXPECT_EQ(w.role.CountItem(kCloth), 0);
  // The money is taken from the answer, 0x64, 2, 0, 0 read low byte first, which is 612.
  EXPECT_EQ(w.role.Money, 0x264);
  EXPECT_EQ(LastPrompt(), service_rcv::texts::kRepairFinished);
  EXPECT_FALSE(form.Visible);
}

TEST_F(RepairOrderForm, AFifthMaterialIsIgnoredAndRefusalsOfTheServerClose) {
  LayOrder(0);
  // Cloth does not stack, so this adds three pieces. With the ore and cloth already laid that
  // offers five materials, one more than the form holds.
  w.role.AddItems(kCloth, 1, 1, 0, 3);
  for (int v = 0; v < own.ViewCount(); ++v)
    if (own.InventoryList[static_cast<std::size_t>(v)].ItemId == kCloth) form.PutMaterial(v);
  EXPECT_EQ(form.MaterialCount, 4);
  form.FeeEditor->SetText("1");
  form.Confirm();
  EXPECT_EQ(w.link.Take().size(), 1u);
  rcv.Dispatch(21, std::string{1, 1});  // level too low: the form stays
  EXPECT_TRUE(form.Visible);
  rcv.Dispatch(21, std::string{1, 3});  // no repair needed: it closes
  EXPECT_FALSE(form.Visible);
}

}  // namespace
}  // namespace qel::repair_order_form_test
