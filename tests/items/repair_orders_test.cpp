// The repairer's window: the order list as it arrives (repair scenes only, at most 32 orders),
// who may repair what, the stamina and material tests in front of the repair request, and paging.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/byte_io.h"
#include "gameui/item_image.h"
#include "handlers/msg_rcv_ctrl.h"
#include "items/repair_orders.h"
#include "net/net_message.h"
#include "platform/locale.h"
#include "panels/running_form.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "ui/scroll_button.h"
#include "world/world_fixture.h"

namespace qel::repair_orders_test {
namespace {

constexpr const char* kNoStamina =  // 體力不足，無法修理
    "\xC5\xE9\xA4O\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xAD\xD7\xB2z";
constexpr const char* kNoMaterials = "\xA8\xAD\xA4W\xA7\xF7\xAE\xC6\xA4\xA3\xA8\xAC";  // 身上材料不足

constexpr std::uint16_t kMail = 1001, kIngot = 1002;

class RepairOrders : public ::testing::Test {
 public:
  RepairOrders() {
    w.role.BagCapacity = 20;
    w.role.MapNo = 111;  // sub-scene 11: a repair scene
    w.role.JobSkills[10].Level = 40;  // repair
    w.role.JobSkills[6].Level = 50;   // mining
    items.Add(0);
    ObjDataRecord& mail = items.Add(kMail, 19);
    mail.stackMode = 0;
    mail.requirementLevels[2] = 40;
    mail.repairIds[0] = kIngot;
    mail.repairQuantities[0] = 5;
    items.Add(kIngot, 39).stackMode = 2;
    g_MenuHandler->AddForm(&form);
  }
  ~RepairOrders() override { g_MenuHandler->RemoveForm(&form); }

  // One order of the list: owner, the mail (durability 37 of 100), fee, no limit, the ingots.
  static void AddOrder(ByteWriter& o, int ingots) {
    o.U8(3);
    for (char ch : std::string("Kai")) o.U8(static_cast<std::uint8_t>(ch));
    o.U16(kMail);
    o.U8(37);
    o.U8(100);
    o.U8(0);
    o.U32(500);
    o.U8(0);
    o.U8(ingots ? 1 : 0);
    if (ingots) {
      o.U16(kIngot);
      o.U8(0);
      o.U8(static_cast<std::uint8_t>(ingots));
      o.U8(0);
    }
  }
  void SendList(int orders, int ingots) {
    ByteWriter o;
    o.U8(8);
    for (int i = 0; i < orders; ++i) AddOrder(o, ingots);
    rcv.Dispatch(21, o.TakeString());
  }
  std::string LastPrompt() const {
    return prompt.Lines.empty() ? "" : prompt.Lines.back().Text.substr(0, prompt.Lines.back().Length);
  }

  test::HeadlessUi ui;
  test::WorldScope w;
  test::ItemTable items;
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  JW_MainForm form;
  test::ScopedGlobal<JW_MainForm> formScope{g_RepairMainForm, &form};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(RepairOrders, StaminaIsAFifthOfTheMissingDurabilityRounded) {
  struct Case {
    int durability, maxDurability, sp;
  } cases[] = {{37, 100, 13}, {38, 100, 12}, {100, 100, 0}, {0, 50, 10}, {99, 100, 0}, {97, 100, 1}};
  for (const Case& c : cases) EXPECT_EQ(Repair_StaminaNeeded(c.durability, c.maxDurability), c.sp) << c.durability;
}

TEST_F(RepairOrders, TheListShowsInRepairScenesOnlyAndHolds32) {
  w.role.MapNo = 112;
  SendList(1, 2);
  EXPECT_FALSE(form.Visible);
  w.role.MapNo = 135;
  // A 33rd order, or an order with a fifth material, ends the handling: nothing is shown.
  EXPECT_THROW(SendList(33, 2), RangeError);
  EXPECT_FALSE(form.Visible);
  ByteWriter five;
  five.U8(8);
  AddOrder(five, 0);
  std::string list = five.TakeString();
  list.back() = 5;
  for (int m = 0; m < 5; ++m) list += std::string("\x02\x01\x00\x01\x00", 5);
  EXPECT_THROW(rcv.Dispatch(21, list), RangeError);
  EXPECT_FALSE(form.Visible);
  SendList(32, 2);
  ASSERT_TRUE(form.Visible);
  EXPECT_EQ(form.Order(32).Equipment.ItemId, kMail);
  EXPECT_EQ(form.Order(1).Owner, "Kai");
  // A bad list changes nothing the repairer sees: the open window keeps the list it showed.
  EXPECT_THROW(SendList(33, 3), RangeError);
  EXPECT_EQ(form.Order(32).Equipment.ItemId, kMail);
  EXPECT_EQ(form.Order(1).Materials[0].Quantity, 2);
  EXPECT_FALSE(form.Order(1).MaterialsText.empty());
  EXPECT_EQ(form.Order(1).Materials[0].Quantity, 2);
  EXPECT_EQ(form.Order(1).LevelText, "40");
  EXPECT_THROW(form.Order(33), RangeError);
  // Repair level 40 with mining 50 may repair; mining 49 may not.
  EXPECT_TRUE(form.CanRepair(1));
  w.role.JobSkills[6].Level = 49;
  form.UpdateRequirements();
  EXPECT_FALSE(form.CanRepair(1));
}

TEST_F(RepairOrders, RepairNeedsStaminaAndTheMaterialsWithThoseAttached) {
  w.role.AddItems(kIngot, 0, 3, 0, 1);  // three ingots of the five the mail needs
  struct Case {
    const char* what;
    int attached;
    std::uint16_t sp;
    const char* refusal;  // "" the request goes out
  } cases[] = {
      {"two attached make five", 2, 13, ""},
      {"one attached is too few", 1, 13, kNoMaterials},
      {"none attached", 0, 13, kNoMaterials},
      {"12 stamina of 13", 2, 12, kNoStamina},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prompt.Lines.clear();
    w.link.Take();
    w.role.Sp = c.sp;
    SendList(1, c.attached);
    form.RepairRow(1);
    EXPECT_EQ(LastPrompt(), c.refusal);
    const auto sent = w.link.Take();
    const std::vector<std::string> expected =
        *c.refusal ? std::vector<std::string>{} : std::vector<std::string>{TNetMessage(20, 4).Byte(1).Bytes()};
    EXPECT_EQ(sent, expected);
  }
}

TEST_F(RepairOrders, PagingStopsAtTheLastPageAndTheSelectionStaysOnItsPage) {
  SendList(32, 2);
  form.SelectRow(2);
  EXPECT_EQ(form.Selected, 2);
  for (int i = 0; i < 10; ++i) form.PageDown();
  EXPECT_EQ(form.TopPage, JW_MainForm::kLastTopPage);
  form.SelectRow(4);
  EXPECT_EQ(form.Selected, 32);
  form.SelectRow(4);  // the same order again clears the selection
  EXPECT_EQ(form.Selected, 0);
  form.PageUp();
  EXPECT_EQ(form.TopPage, 6);
  // The thumb follows the page on y 38..369, and the page a dragged thumb.
  EXPECT_EQ(form.Thumb->Top, 38 + 331 * 6 / 7);
  form.Thumb->MoveTo(38 + 331 * 2 / 7 + 1);
  EXPECT_EQ(form.TopPage, 2);
  form.Thumb->MoveTo(500);
  EXPECT_EQ(form.TopPage, JW_MainForm::kLastTopPage);
  // A new list clears the selection but stays on the page shown.
  form.SelectRow(1);
  SendList(32, 2);
  EXPECT_EQ(form.TopPage, JW_MainForm::kLastTopPage);
  EXPECT_EQ(form.Selected, 0);
  form.CloseButton();
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(20, 2).Bytes());
}

// The order picture carries the materials text as its caption; a simplified-Chinese system marks
// every row with its own picture.
TEST_F(RepairOrders, TheOrderPictureCarriesItsMaterialsAndSimplifiedRowsTheirMark) {
  SendList(1, 2);
  TItemImage* first = nullptr;
  for (int i = 0; i < form.Children.Count(); ++i) {
    auto* image = dynamic_cast<TItemImage*>(form.Children.Get(i));
    if (image && image->Left == 36 && image->Top == 55) first = image;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(form.Order(1).MaterialsText.empty());
  EXPECT_EQ(first->Caption, form.Order(1).MaterialsText);

  ui.UsePictures({{"precontract02-c", 2, 2, std::vector<std::uint16_t>(4, 0x1234)}});
  Locale_Override(SystemLocale{4, 2});
  JW_MainForm simplified;
  Locale_Override(std::nullopt);
  simplified.Draw();
  for (int y : {90, 182, 274, 366}) EXPECT_EQ(ui.Pixel(165 + 196, 40 + y), 0x1234) << y;
}

}  // namespace
}  // namespace qel::repair_orders_test
