// The repair boxes: which pieces each box takes, the request naming the piece's view index, one
// request for two presses, the server's answer and a bag change closing the window.
#include <gtest/gtest.h>

#include <string>

#include "handlers/msg_rcv_ctrl.h"
#include "items/repair_forms.h"
#include "net/net_message.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "world/man_own.h"
#include "world/world_fixture.h"

namespace qel::repair_box_test {
namespace {

constexpr const char* kCannotMend = "\xA6\xB9\xAA\xAB\xAB\x7E\xB5L\xAAk\xAD\xD7\xC5\x40";  // 此物品無法修護
// The literal is split before the 3 because a hex escape takes in every hex digit that follows it:
// "\xB03" would be read as one escape. The same holds for the "b" in the next text.
constexpr const char* kMaxAtLeast3 =  // 最大耐久度最少為3以上
    "\xB3\xCC\xA4j\xAD\x40\xA4\x5B\xAB\xD7\xB3\xCC\xA4\xD6\xAC\xB0" "3\xA5H\xA4W";
constexpr const char* kAlreadyFull =  // 現在耐久度已是最大值
    "\xB2\x7B\xA6" "b\xAD\x40\xA4\x5B\xAB\xD7\xA4w\xACO\xB3\xCC\xA4j\xAD\xC8";
constexpr const char* kCannotRepair = "\xB5L\xAAk\xAD\xD7\xB4\x5F\xA6\xB9\xAA\xAB\xAB\x7E";  // 無法修復此物品
constexpr const char* kNoDayLimited =  // 不能修理天數限制的裝備跟武器
    "\xA4\xA3\xAF\xE0\xAD\xD7\xB2z\xA4\xD1\xBC\xC6\xAD\xAD\xA8\xEE\xAA\xBA\xB8\xCB\xB3\xC6\xB8\xF2\xAAZ\xBE\xB9";
constexpr const char* kNoPlain =  // 不能修理一般耐久限制的裝備跟武器
    "\xA4\xA3\xAF\xE0\xAD\xD7\xB2z\xA4\x40\xAF\xEB\xAD\x40\xA4\x5B\xAD\xAD\xA8\xEE\xAA\xBA\xB8\xCB\xB3\xC6\xB8\xF2\xAAZ\xBE\xB9";
constexpr const char* kNeedEquipment =  // 需放入裝備跟武器才能修護
    "\xBB\xDD\xA9\xF1\xA4J\xB8\xCB\xB3\xC6\xB8\xF2\xAAZ\xBE\xB9\xA4\x7E\xAF\xE0\xAD\xD7\xC5\x40";
constexpr const char* kMended = "\xAD\xD7\xC5\x40\xA6\xA8\xA5\x5C";  // 修護成功
constexpr const char* kBagChanged =  // 身上物品更動,執行介面關閉
    "\xA8\xAD\xA4W\xAA\xAB\xAB~\xA7\xF3\xB0\xCA,\xB0\xF5\xA6\xE6\xA4\xB6\xAD\xB1\xC3\xF6\xB3\xAC";

// The ids are free choices of this test; what a piece counts as comes from the records the fixture
// adds for them.
constexpr std::uint16_t kSword = 1001, kTimedSword = 1002, kGem = 1003, kCharm = 1004;
constexpr std::uint16_t kGemBox = 56406, kAnyBox = 56179, kPlainBox = 56182, kDayBox = 56409;

// Each scope comes after its object, so the global is released before the object is destroyed.
class RepairBoxes : public ::testing::Test {
 public:
  RepairBoxes() {
    w.role.BagCapacity = 20;
    items.Add(0);
    items.Add(kSword, 5).stackMode = 0;
    items.Add(kTimedSword, 5).stackMode = 0;
    // Kind 15 makes the sword day-limited. It is written to the last record of the table, so this
    // line must directly follow the Add of that sword; an item added in between would get the kind
    // instead.
    ObjData_Table().records.back().equipmentKind = 15;
    items.Add(kGem, 47).stackMode = 0;
    items.Add(kCharm, 40).stackMode = 0;
    for (std::uint16_t box : {kGemBox, kAnyBox, kPlainBox, kDayBox}) items.Add(box, 44);
    g_MenuHandler->AddForm(&gem);
    g_MenuHandler->AddForm(&equipment);
  }
  // The handler keeps pointers to both windows, so they are removed while they still exist.
  ~RepairBoxes() override {
    g_MenuHandler->RemoveForm(&gem);
    g_MenuHandler->RemoveForm(&equipment);
  }
  // Returns the view index of the piece just added, which relies on the refreshed view listing it
  // last. The view index is not the bag position; PositionOf turns one into the other.
  int Carry(std::uint16_t id, std::uint8_t durability, std::uint8_t maxDurability) {
    w.role.AddItems(id, durability, maxDurability, 0, 1);
    own.RefreshEquipment();
    return own.ViewCount() - 1;
  }
  int PositionOf(int view) const { return own.InventoryList[static_cast<std::size_t>(view)].Position; }
  // The box is used by its bag position, while PutItem below takes a view index.
  void UseBox(int view) { RepairBox_Use(w.role.BagSlot(PositionOf(view))->Item(), PositionOf(view)); }
  // Only the first Length bytes of the line's text count as the prompt. With no line yet the
  // result is "", which the cases use for "not refused".
  std::string LastPrompt() const {
    if (prompt.Lines.empty()) return "";
    return prompt.Lines.back().Text.substr(0, prompt.Lines.back().Length);
  }

  test::HeadlessUi ui;
  test::WorldScope w;
  test::ItemTable items;
  Tk_ManOwn own;
  test::ScopedGlobal<Tk_ManOwn> ownScope{g_ManOwn, &own};
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  Tok_GemchangeForm gem;
  test::ScopedGlobal<Tok_GemchangeForm> gemScope{g_GemchangeForm, &gem};
  Tok_Gemchange2Form equipment;
  test::ScopedGlobal<Tok_Gemchange2Form> equipmentScope{g_Gemchange2Form, &equipment};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(RepairBoxes, EachBoxTakesItsOwnPieces) {
  // The cases also fix the order of the tests. A gem at 5 of 2 is both full and below the least
  // maximum of 3, and the maximum is what gets reported. A day-limited sword in the gem box is
  // refused as the wrong piece, before its day limit matters.
  struct Case {
    const char* what;
    std::uint16_t box, item;
    std::uint8_t durability, maxDurability;
    const char* refusal;  // "" accepted
  } cases[] = {
      {"a worn gem", kGemBox, kGem, 2, 5, ""},
      {"a whole gem", kGemBox, kGem, 5, 5, kAlreadyFull},
      {"the gem's maximum is tested first", kGemBox, kGem, 5, 2, kMaxAtLeast3},
      {"a sword in the gem box", kGemBox, kSword, 2, 5, kCannotMend},
      {"a day-limited sword in the gem box", kGemBox, kTimedSword, 2, 5, kCannotMend},
      {"day-limited, day box", kDayBox, kTimedSword, 2, 50, ""},
      {"day-limited, plain box", kPlainBox, kTimedSword, 2, 50, kNoDayLimited},
      {"day-limited, any box", kAnyBox, kTimedSword, 2, 50, ""},
      {"plain, day box", kDayBox, kSword, 2, 50, kNoPlain},
      {"plain, plain box", kPlainBox, kSword, 2, 50, ""},
      {"a whole sword", kAnyBox, kSword, 50, 50, kAlreadyFull},
      {"not equipment", kAnyBox, kCharm, 2, 50, kCannotRepair},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The bag and the prompts are emptied for each case, so the view indexes start again and an
    // old refusal cannot pass for a new one.
    w.role.ClearBag();
    prompt.Lines.clear();
    const int boxView = Carry(c.box, 0, 1);
    const int view = Carry(c.item, c.durability, c.maxDurability);
    UseBox(boxView);
    // Opening must be silent; otherwise the prompt checked after PutItem could come from the box
    // itself.
    EXPECT_EQ(LastPrompt(), "") << "opening the box";
    // The two windows are different types, so one arm is cast to the shared base to give the
    // conditional a common type. The reference then reaches the window the box opened.
    TRepairBoxForm& form = RepairBox_IsGemBox(c.box) ? static_cast<TRepairBoxForm&>(gem) : equipment;
    ASSERT_TRUE(form.Visible);
    form.PutItem(0, view);
    EXPECT_EQ(LastPrompt(), c.refusal);
    // A refused piece leaves the socket at id 0, so nothing can be confirmed with it.
    EXPECT_EQ(form.Info.A.ItemId, *c.refusal ? 0 : c.item);
    form.Close();
  }
  // An item that is no repair box is reported as not handled.
  EXPECT_FALSE(RepairBox_Use({kCharm, 0, 0, 0}, 1));
}

TEST_F(RepairBoxes, OkSendsTheBoxAndThePiecesViewIndexOnceAndTheAnswerCloses) {
  const int box = Carry(kAnyBox, 0, 1);
  const int sword = Carry(kSword, 20, 50);
  UseBox(box);
  // Confirming an empty socket only prompts; the single request taken below belongs to the later
  // presses.
  equipment.Confirm();
  EXPECT_EQ(LastPrompt(), kNeedEquipment);
  equipment.PutItem(0, sword);
  equipment.PutItem(0, sword);  // the socket is filled
  equipment.Confirm();
  equipment.Confirm();
  // The request names the two items differently: the box by its bag position, the sword by its
  // view index. The bytes between are the values each was carried with, 0, 1, 0 for the box and
  // 20, 50, 0 for the sword.
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 36).Word(kAnyBox).Byte(0).Byte(1).Byte(0).Byte(PositionOf(box))
                                  .Word(kSword).Byte(20).Byte(50).Byte(0).Byte(sword).Bytes());
  // The second press must send nothing while the first is still unanswered.
  EXPECT_TRUE(w.link.Take().empty());
  // The braces keep the zero bytes, which a plain text literal would end at.
  rcv.Dispatch(20, std::string{46, 0, 0, 1});
  EXPECT_EQ(LastPrompt(), kMended);
  EXPECT_FALSE(equipment.Visible);
  EXPECT_EQ(equipment.Info.A.ItemId, 0);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(19, 7).Bytes());  // the bag is asked for again
}

TEST_F(RepairBoxes, BagChangeClosesTheOpenBoxAndGivesThePieceBack) {
  // The gem is carried before the box, so its view index is taken while it is the last piece.
  const int gemView = Carry(kGem, 1, 5);
  UseBox(Carry(kGemBox, 0, 1));
  gem.PutItem(0, gemView);
  // A frame without a bag change leaves the window open, which shows that placing the piece does
  // not itself count as one.
  ui.Frame();
  EXPECT_TRUE(gem.Visible);
  // Adding a piece through the role is enough to mark the bag as changed; the window notices it on
  // the next frame.
  w.role.AddItems(kSword, 1, 1, 0, 1);
  ui.Frame();
  EXPECT_FALSE(gem.Visible);
  EXPECT_EQ(LastPrompt(), kBagChanged);
  // The socket is emptied, so the gem is no longer held by the closed window.
  EXPECT_EQ(gem.Info.A.ItemId, 0);
}

}  // namespace
}  // namespace qel::repair_box_test
