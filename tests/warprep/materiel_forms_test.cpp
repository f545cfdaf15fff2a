// The materiel windows: the stock window's tabs and pages, the fabricate window's attribute
// choice, the material choice with its budget and its request, and the production order window's
// steps, order and refill, driven from the answers' bytes as the running client gets them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "gameui/item_hint_form.h"
#include "handlers/militia_property_handlers.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/panel_fixtures.h"
#include "support/headless_ui.h"
#include "support/practice_world.h"
#include "support/scoped_global.h"
#include "shell/granary_stock.h"
#include "ui/b_h_stretch_bar.h"
#include "ui/b_label.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/static_text.h"
#include "warprep/deposite_form.h"
#include "warprep/execute_form.h"
#include "warprep/make_form.h"
#include "warprep/material_set_form.h"
#include "world/world_fixture.h"

namespace qel::materiel_forms_test {
namespace {

using test::Msg;

constexpr std::string_view kOverHours =
    "\xA6\xB9\xADx\xB3\xC6\xA4u\xAE\xC9\xA4w\xB8g\xB6W\xB9L,\xBD\xD0\xC0Y\xA5\xD8\xA9\xCE\xB0\xD1\xADx\xAB" "e\xA8\xD3"
    "\xB3" "B\xB2z";  // 此軍備工時已經超過,請頭目或參軍前來處理
constexpr std::string_view kRunOut = "\xA6\xB8\xBC\xC6\xA5\xCE\xBA\xC9";  // 次數用盡
constexpr std::string_view kUsePoints = "\xBB\xDD\xA7\xE2\xC2I\xBC\xC6\xA5\xCE\xA7\xB9";  // 需把點數用完
constexpr std::string_view kNoFunds = "\xADx\xB8\xEA\xA4\xA3\xA8\xAC";  // 軍資不足
constexpr std::string_view kMaterialShort = "\xA7\xF7\xAE\xC6\xA4\xA3\xA8\xAC";  // 材料不足
constexpr std::string_view kFit = "\xB8\xCB\xB3\xC6\xA9\xCA";  // 裝備性
constexpr std::string_view kOneTai = "1\xA5x";  // 1台

std::string S(std::string_view v) { return std::string(v); }
std::string W(int v) { return Msg({v & 0xFF, (v >> 8) & 0xFF}); }
std::string L(std::int64_t v) {
  return Msg({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF),
              static_cast<int>((v >> 24) & 0xFF)});
}
// One 14-byte order of the stock list.
std::string Order(int kind, int quantity, std::initializer_list<int> points, int done = 0, int fail = 0,
                  int money = 2804) {
  return W(kind) + W(quantity) + Msg(points) + Msg({done, fail}) + L(money);
}

class MaterielForms : public ::testing::Test {
 protected:
  MaterielForms() {
    MaterielState = {};
    w.role.MilitiaPost = 1;
    w.role.MilitiaNo = 4;
  }
  ~MaterielForms() override {
    MaterielForms_Free();
    MaterielState = {};
  }
  std::vector<std::string> Notices() {
    std::vector<std::string> n = notice.shown;
    notice.shown.clear();
    return n;
  }
  // The stock answer as the server sends it.
  void Stock(const std::string& list) { rcv.Dispatch(71, Msg({2}) + list); }
  // The captions of the shown columns' name labels.
  int ShownColumns() const {
    int n = 0;
    for (const auto& c : g_DepositeForm->Columns) n += c.Frame->Visible ? 1 : 0;
    return n;
  }

  test::HeadlessUi ui;
  test::WorldScope w;
  test::RecordingNotice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(MaterielForms, StockWindowTabsAndPages) {
  // The stock answer makes the window, which asks for the cost grade and the funds.
  Stock(Order(1, 3000, {1, 1, 1, 1}) + Order(71, 5000, {1, 0, 0, 0}));
  ASSERT_NE(g_DepositeForm, nullptr);
  EXPECT_TRUE(g_DepositeForm->Visible);
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{Msg({34, 7}), Msg({34, 3})}));
  EXPECT_TRUE(MaterielState.AwaitCostGrade);
  EXPECT_TRUE(MaterielState.AwaitFunds);
  // Blades and arrows: tabs 1 and 8 clickable; the opening choice is tab 10, which has no orders,
  // so no column is filled.
  TB_DepositeForm& f = *g_DepositeForm;
  EXPECT_EQ(f.Tabs[0]->TextColor, 0xFFFA);
  EXPECT_EQ(f.Tabs[7]->TextColor, 0xFFFA);
  EXPECT_EQ(f.Tabs[1]->TextColor, 0x8410);
  EXPECT_EQ(f.CurrentTab, 0);
  EXPECT_EQ(ShownColumns(), 0);
  f.Tabs[7]->OnClick(8);
  EXPECT_EQ(f.CurrentTab, 8);
  EXPECT_EQ(ShownColumns(), 1);
  EXPECT_EQ(f.Tabs[7]->TextColor, 0xF800);
  EXPECT_EQ(MaterielState.LastStockTab, 8);

  // Five orders of one class and one of the next: four, then the fifth alone; back to the tab's
  // start and not into the class before.
  std::string list = Order(11, 3000, {1, 0, 0, 0});
  for (int i = 0; i < 5; ++i) list += Order(21, 3000, {1, 0, 0, 0});
  f.CurrentTab = 0;
  f.LoadStock(list);
  f.SelectTab(3);
  EXPECT_EQ(f.Position, 1);
  EXPECT_EQ(ShownColumns(), 4);
  f.PageForward();
  EXPECT_EQ(f.Position, 5);
  EXPECT_EQ(ShownColumns(), 1);
  f.PageForward();
  EXPECT_EQ(f.Position, 5);
  f.PageBack();
  EXPECT_EQ(f.Position, 1);
  f.PageBack();
  EXPECT_EQ(f.Position, 1);
  // A list of a class beyond the table ends the reading and keeps the shown orders.
  EXPECT_THROW(f.LoadStock(Order(111, 1, {0, 0, 0, 0})), RangeError);
  EXPECT_EQ(f.Records.size(), 6u);
}

TEST_F(MaterielForms, FabricateChoosesAnAttributeAndSendsTheMaterials) {
  Stock(Order(1, 3000, {0, 0, 0, 0}) + Order(11, 3000, {0, 2, 0, 1}, 50, 4));
  TB_DepositeForm& f = *g_DepositeForm;
  f.SelectTab(1);
  // An order with all its points spent offers the refill and cannot be fabricated.
  EXPECT_TRUE(f.Columns[0].Refill->Visible);
  f.OnFabricate(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{S(kOverHours) + "@0"});
  EXPECT_EQ(g_ExecuteForm, nullptr);

  f.SelectTab(2);
  EXPECT_FALSE(f.Columns[0].Refill->Visible);
  w.link.Take();
  f.OnFabricate(0);
  ASSERT_NE(g_ExecuteForm, nullptr);
  EXPECT_EQ(g_DepositeForm, nullptr);
  TB_ExecuteForm& e = *g_ExecuteForm;
  EXPECT_EQ(e.Progress->PicId, Ui_FindPicId("b_WeaponFabricate3"));
  EXPECT_EQ(e.DoneBar->Width, 30);
  // Points 0, 2, 0, 1: the first is used up; the second is chosen; the fourth takes its place and
  // gives the second its point back.
  e.ChooseAttribute(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{S(kRunOut) + "@5000"});
  e.ChooseAttribute(1);
  EXPECT_EQ(e.Points[1]->Caption, "1");
  EXPECT_TRUE(e.Chosen->Visible);
  e.ChooseAttribute(3);
  EXPECT_EQ(e.Points[1]->Caption, "2");
  EXPECT_EQ(e.Points[3]->Caption, "0");
  EXPECT_EQ(MaterielState.ChosenAttribute, 3);
  e.UnchooseAttribute();
  EXPECT_FALSE(e.TryStartMaterials());
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(Notices().size(), 1u);
  e.ChooseAttribute(1);

  // The material choice asks for the stored materials and takes their answer.
  e.StartMaterials();
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({34, 5})});
  ASSERT_NE(g_MaterialSetForm, nullptr);
  rcv.Dispatch(36, Msg({5}) + W(25011) + L(100) + W(25007) + L(2) + W(25053) + L(500));
  EXPECT_EQ(g_MaterialSetForm->Owned(25011), 100);
  TB_MaterialSetForm& m = *g_MaterialSetForm;
  // Tier 11 (300 points) alone: 0..3; tier 1 beside it: 1000 - 900 left, 100 of the 500 owned.
  m.PickMaterial(0, 2, 10);
  EXPECT_EQ(m.Slots[0].Bar->Maximum, 3);
  EXPECT_EQ(m.Slots[0].Amount->GetText(), "3");
  m.PickMaterial(1, 1, 0);
  EXPECT_EQ(m.Slots[1].Bar->Maximum, 100);
  // Tier 7 (25 points) beside 900 points would give 4, but the militia owns 2.
  m.PickMaterial(2, 2, 6);
  EXPECT_EQ(m.Slots[2].Bar->Maximum, 0);
  m.Slots[1].Amount->SetText("90");
  m.PickMaterial(2, 2, 6);
  EXPECT_EQ(m.Slots[2].Bar->Maximum, 0);
  m.Slots[1].Amount->SetText("50");
  m.PickMaterial(2, 2, 6);
  EXPECT_EQ(m.Slots[2].Bar->Maximum, 2);

  // More than the militia owns is refused with the slot's number; nothing is sent.
  m.Slots[2].Amount->SetText("3");
  m.OnConfirm();
  EXPECT_EQ(Notices(), std::vector<std::string>{"\xB2\xC4" "3\xBC\xCB" + S(kMaterialShort) + "@5000"});  // 第3樣材料不足
  m.Slots[2].Amount->SetText("0");
  m.OnConfirm();
  // Order 2 of kind 11, attribute 2, the pairs of the slots in use.
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({45, 3, 2}) + W(11) + Msg({2}) + W(25011) + W(3) + W(25053) +
                                                    W(50)});
  EXPECT_EQ(g_MaterialSetForm, nullptr);
  EXPECT_EQ(g_ExecuteForm, nullptr);
  EXPECT_EQ(MaterielState.LastMaterialIds[0], 25011);
  EXPECT_EQ(MaterielState.LastMaterialAmounts[1], 50);
}

TEST_F(MaterielForms, MaterialHintByTheBestCraftSkill) {
  // The panel's lines, then the point cost as its second text.
  const auto hint = [](int category, int row) {
    return TB_MaterialSelectForm::MaterialHintLines(category, row) +
           TB_MaterialSelectForm::MaterialHintTail(category, row);
  };
  MaterielState.OrderKind = 1;
  MaterielState.ChosenAttribute = 1;
  // No craft skill: no bonus lines.
  EXPECT_EQ(hint(1, 0), "(1\xC2I)");
  w.role.JobSkills[8].Level = 2;
  w.role.JobSkills[9].Level = 2;
  w.role.JobSkills[8].Experience = 5;
  EXPECT_EQ(hint(1, 0), S(kFit) + "+5(1\xC2I)");
  // 彩虹鑽石 by skill 9 (row 0): a blade's fitting nothing, its attack +230; completion +8,
  // failure +3 either way.
  w.role.JobSkills[9].Experience = 9;
  EXPECT_EQ(hint(2, 10), "\xA7\xB9\xA6\xA8\xAB\xD7+8\r\xA5\xA2\xB1\xD1\xB2v+3(300\xC2I)");
  MaterielState.ChosenAttribute = 0;
  EXPECT_EQ(hint(2, 10),
            "\xA7\xF0\xC0\xBB\xA4O+230\r\xA7\xB9\xA6\xA8\xAB\xD7+8\r\xA5\xA2\xB1\xD1\xB2v+3(300\xC2I)");
}

TEST_F(MaterielForms, AMaterialRowUnderTheMouseShowsTheItemPanelBesideTheList) {
  TB_ItemHintForm::CreateGlobal();
  MaterialSetForm_Open();
  TB_MaterialSelectForm& picker = *g_MaterialSelectForm;
  picker.ForTag = 21;  // stone, first slot
  picker.Left = 300;
  picker.Top = 100;
  picker.SetVisible(true);
  ui.handler.MouseX = 310;
  ui.handler.MouseY = 100 + 18 * 10 + 5;  // the eleventh material
  picker.Update(ui.handler);
  ASSERT_TRUE(g_ItemHintForm->Visible);
  EXPECT_EQ(g_ItemHintForm->ItemId, 25011);
  EXPECT_EQ(g_ItemHintForm->SecondText, TB_MaterialSelectForm::MaterialHintTail(2, 10));
  EXPECT_EQ(g_ItemHintForm->Left, 384);  // the row's right edge
  EXPECT_EQ(g_ItemHintForm->Top, 280);
  // The cancel row hides it, and so does a pick.
  ui.handler.MouseY = 100 + 18 * 11 + 5;
  picker.Update(ui.handler);
  EXPECT_FALSE(g_ItemHintForm->Visible);
  ui.handler.MouseY = 100 + 5;
  picker.Update(ui.handler);
  EXPECT_TRUE(g_ItemHintForm->Visible);
  picker.OnPick(0);
  EXPECT_FALSE(g_ItemHintForm->Visible);
  // Hidden by a press outside it, the list takes its panel away at its next frame.
  picker.SetVisible(true);
  picker.Update(ui.handler);
  ASSERT_TRUE(g_ItemHintForm->Visible);
  picker.SetVisible(false);
  picker.Update(ui.handler);
  EXPECT_FALSE(g_ItemHintForm->Visible);
  TB_ItemHintForm::FreeGlobal();
}

TEST_F(MaterielForms, OrderWindowStepsOrderAndRefill) {
  MaterielState.MilitiaFunds = 1000000;
  w.role.Politics = 1;
  TB_MakeForm& f = MakeForm_Open();
  // The classes run past the boats both ways.
  f.SetClass(7);
  for (int expected : {8, 10, 0}) {
    f.NextClass();
    EXPECT_EQ(f.Class, expected);
  }
  for (int expected : {10, 8, 7}) {
    f.PrevClass();
    EXPECT_EQ(f.Class, expected);
  }
  // A siege tower: one piece, priced at once; its quantity has no picker.
  f.SetClass(6);
  f.OnLock(1);
  EXPECT_EQ(f.QuantityText->Caption, S(kOneTai));
  EXPECT_EQ(f.MoneyShown, 24335);
  f.OnUnlock(1);

  // Bows, 5000 at 140 %: twenty points to place before the order goes.
  f.SetClass(3);
  f.OnLock(1);
  f.PickQuantity(1);
  f.PickMoney(4);
  EXPECT_EQ(f.MoneyShown, f.Money[4]);
  f.PickQuantity(1);
  EXPECT_EQ(f.MoneyChoice, 0);
  f.PickMoney(4);
  f.OnLock(2);
  EXPECT_EQ(f.Pool, 20);
  f.OnPlaceOrder();
  f.OnLock(3);
  EXPECT_EQ(Notices(), (std::vector<std::string>{S(kUsePoints) + "@3000", S(kUsePoints) + "@3000"}));
  for (int i = 0; i < 20; ++i) f.OnAddPoint(i % 4);
  f.OnAddPoint(0);
  EXPECT_EQ(f.Counts[0], 5);
  f.OnLock(3);
  const std::uint32_t money = f.Money[4];
  w.link.Take();
  f.OnPlaceOrder();
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({45, 1}) + W(31) + W(5000) + Msg({5, 5, 5, 5}) + L(money)});
  EXPECT_EQ(g_MakeForm, nullptr);
  EXPECT_EQ(MaterielState.LastQuantity, 5000);

  // Without the funds the second step is refused.
  MaterielState.MilitiaFunds = 10;
  TB_MakeForm& g = MakeForm_Open();
  g.OnLock(1);
  g.PickQuantity(0);
  g.OnLock(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{S(kNoFunds) + "@3000"});
  EXPECT_TRUE(g.Locks[1]->Visible);

  // A refill of an order placed for 10,000: 4000 for four points, sent with the order's number.
  MaterielState.MilitiaFunds = 1000000;
  MaterielState.OrderIndex = 1;
  MaterielState.OrderKind = 41;
  TMaterielOrderRec r;
  r.Seq = 2;
  r.Kind = 41;
  r.Quantity = 3000;
  r.Money = 10000;
  TB_MakeForm& h = MakeForm_Open();
  h.StartRefill(r);
  EXPECT_EQ(h.MoneyShown, 4000);
  EXPECT_EQ(h.Pool, 4);
  EXPECT_TRUE(ui.handler.Modal);
  for (int i = 0; i < 4; ++i) h.OnAddPoint(2);
  h.OnLock(3);
  h.OnPlaceOrder();
  EXPECT_EQ(w.link.Take(), std::vector<std::string>{Msg({45, 5, 2}) + W(41) + L(4000) + Msg({0, 0, 4, 0})});
  EXPECT_FALSE(ui.handler.Modal);
}

// A window shown again shows all its controls; the order window's steps keep theirs as they were
// (the first step has no attribute icons or counts, one of each lock pair, no order button).
TEST_F(MaterielForms, OrderWindowShownAgainKeepsItsStep) {
  TB_MakeForm& f = MakeForm_Open();
  const auto shown = [&f] {
    std::vector<bool> v;
    for (const auto* c : f.AttrIcons) v.push_back(c->Visible);
    for (const auto* c : f.CountTexts) v.push_back(c->Visible);
    for (std::size_t i = 0; i < 3; ++i) v.push_back(f.Locks[i]->Visible), v.push_back(f.Unlocks[i]->Visible);
    v.push_back(f.PlaceButton->Visible);
    v.push_back(f.RestartButton->Visible);
    return v;
  };
  f.Update(ui.handler);
  const std::vector<bool> first = shown();
  EXPECT_EQ(first, (std::vector<bool>{false, false, false, false, false, false, false, false, true, false, false,
                                      true, false, true, false, true}));
  f.SetVisible(false);
  f.SetVisible(true);
  f.Update(ui.handler);
  EXPECT_EQ(shown(), first);
  // So too in the points step.
  MaterielState.MilitiaFunds = 1000000;
  f.SetClass(3);
  f.OnLock(1);
  f.PickQuantity(1);
  f.OnLock(2);
  f.Update(ui.handler);
  const std::vector<bool> points = shown();
  EXPECT_TRUE(points[0] && points[4]);
  f.SetVisible(false);
  f.SetVisible(true);
  f.Update(ui.handler);
  EXPECT_EQ(shown(), points);
  f.Close();
}

// The quantity picker's rows are 22 high, 20 apart: the last one, "取消", reaches 2 pixels past
// the others' pitch, and a press there picks nothing; a press in the lower part of a row is the row.
TEST_F(MaterielForms, QuantityPickerRowsByPress) {
  MakeForm_OpenFromMenu();
  MaterielState.MilitiaFunds = 1000000;
  TB_MakeForm& f = *g_MakeForm;
  f.SetClass(3);
  f.OnLock(1);
  TB_MakeFormNumSelect& picker = *g_MakeFormNumSelect;
  EXPECT_EQ(picker.Height, 102);
  // Rows 22 high every 20 pixels: where two overlap, the upper one is pressed; the last row's foot
  // is still "cancel", which keeps the quantity.
  const struct {
    int dy, quantity;
  } presses[] = {{0, 3000}, {21, 3000}, {22, 5000}, {81, 10000}, {82, -1}, {101, -1}};
  for (const auto& p : presses) {
    f.Quantity = 1;
    f.ShowQuantityPicker();
    picker.DoLeftButtonDown(0, picker.Left + 5, picker.Top + p.dy);
    EXPECT_FALSE(picker.Visible) << p.dy;
    EXPECT_EQ(f.Quantity, p.quantity < 0 ? 1 : p.quantity) << p.dy;
  }
}

// The road of one production against the practice world, through the windows: the order window
// prices with the militia's funds and cost grade and places the order; the workshop's list opens
// the stock window; the fabricate and material windows send a fabrication, which the world answers.
TEST_F(MaterielForms, OrderedAndFabricatedInThePracticeWorld) {
  // The game installs the reader of the militia's finances.
  const MilitiaStockTakeFn savedTake = g_MilitiaStockTake;
  g_MilitiaStockTake = MilitiaStock_TakeAnswer;
  struct Restore {
    MilitiaStockTakeFn saved;
    ~Restore() { g_MilitiaStockTake = saved; }
  } restore{savedTake};
  test::PracticeWorld world;
  world.Join(1);
  world.Receive(1, std::string("\x07\x04", 2), 1000);  // the map is loaded
  world.TakeOutbox();
  const auto exchange = [&] {
    for (int round = 0; round < 3; ++round) {
      for (const std::string& m : w.link.Take()) world.Receive(1, m, 2000);
      for (auto& [client, m] : world.TakeOutbox())
        if (client == 1) rcv.Dispatch(m.code, m.payload);
    }
  };
  // The practice militia's leader, whose material store answers the material list.
  w.sender.SendChat(0, "/militia");
  exchange();
  Notices();
  MakeForm_OpenFromMenu();
  exchange();
  EXPECT_EQ(MaterielState.MilitiaFunds, static_cast<std::int32_t>(test::PracticeWarPrep::kMilitiaFunds));
  EXPECT_EQ(MaterielState.CostGrade, test::PracticeWarPrep::kCostGrade);
  ASSERT_NE(g_MakeForm, nullptr);
  TB_MakeForm& f = *g_MakeForm;
  f.OnLock(1);
  f.PickQuantity(0);
  f.OnLock(2);
  for (int i = 0; i < 12; ++i) f.OnAddPoint(i % 2);
  f.OnLock(3);
  f.OnPlaceOrder();
  exchange();
  EXPECT_EQ(Notices(), std::vector<std::string>{"\xB6}\xB3\xE6\xA6\xA8\xA5\\@3000"});  // 開單成功

  // The workshop asks for the orders in production; their list opens the stock window.
  w.sender.SendWarSupplyCmd(2);
  exchange();
  ASSERT_NE(g_DepositeForm, nullptr);
  g_DepositeForm->SelectTab(1);
  g_DepositeForm->OnFabricate(0);
  ASSERT_NE(g_ExecuteForm, nullptr);
  EXPECT_EQ(g_ExecuteForm->Points[0]->Caption, "6");
  g_ExecuteForm->ChooseAttribute(0);
  g_ExecuteForm->StartMaterials();
  exchange();
  ASSERT_NE(g_MaterialSetForm, nullptr);
  EXPECT_GT(g_MaterialSetForm->Owned(25001), 0);
  g_MaterialSetForm->PickMaterial(0, 2, 0);
  EXPECT_EQ(g_MaterialSetForm->Slots[0].Amount->GetText(), "1000");
  g_MaterialSetForm->OnConfirm();
  exchange();
  EXPECT_EQ(g_MaterialSetForm, nullptr);
  const std::vector<std::string> shown = Notices();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].substr(0, 12), "\xBBs\xA7@\xA7L\xBE\xB9\xA6\xA8\xA5\\");  // 製作兵器成功
  // The next list shows the point spent and the completion reached.
  w.sender.SendWarSupplyCmd(2);
  exchange();
  ASSERT_EQ(MaterielState.Orders.size(), 1u);
  EXPECT_EQ(MaterielState.Orders[0].Points[0], 5);
  EXPECT_EQ(MaterielState.Orders[0].Completion, 40);
}

}  // namespace
}  // namespace qel::materiel_forms_test
