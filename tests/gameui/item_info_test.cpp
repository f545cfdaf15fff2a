// The equipment summary pop-up, the stored-item pop-up and their creation, with the list picker,
// when the game stage is entered.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gameui/bank_item_form.h"
#include "gameui/game_stage_forms.h"
#include "gameui/item_info_tables.h"
#include "gameui/modal_menu_form.h"
#include "gameui/select_queue_form.h"
#include "gameui/weapon_info_form.h"
#include "panels/item_form2.h"
#include "panels/item_rede_form.h"
#include "platform/text_codec.h"
#include "support/headless_ui.h"
#include "support/item_table.h"
#include "support/run_frames.h"
#include "support/ui_fixtures.h"
#include "trade/bank_forms.h"
#include "ui/combo_form.h"
#include "ui/owned_form.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel::test {
namespace {

// Literals in this source are UTF-8 while the forms compose their lines in Big5, so expected
// Chinese text passes through here before it is compared.
std::string B5(const char* utf8) { return Utf8ToBig5(utf8); }

// The own character with a bag, its activity object, the bag window and the settings.
struct Wearer {
  // Only one Wearer may be alive at a time, because the destructor sets g_ManOwn to null rather
  // than to an earlier value. The strength test therefore gives each of its three a block of its
  // own.
  Wearer() {
    role.Bag.resize(20);
    g_ManOwn = &own;
  }
  ~Wearer() { g_ManOwn = nullptr; }
  // Position is 1-based and must lie in 1 to 20: Wear(6, 601, 5, 1) notes id 601 and position 5 in
  // Equipment[6] and fills Bag[4]. The refinement index goes into the bag slot only.
  void Wear(int entry, std::uint16_t id, int position, std::uint8_t refine = 0) {
    own.Equipment[static_cast<std::size_t>(entry)] = {id, static_cast<std::uint16_t>(position)};
    role.Bag[static_cast<std::size_t>(position - 1)].ItemId = id;
    role.Bag[static_cast<std::size_t>(position - 1)].Flags = refine;
  }
  // Unlike Wear, this leaves own.Equipment alone. The set number is passed on 1-based, but
  // WeaponSetActive is indexed from 0, hence set - 1. Clearing the marks first leaves exactly one
  // set active.
  void ArmSet(int set, std::uint16_t id, int position, std::uint8_t refine = 0) {
    sets.SetWeaponSet(set, {id, static_cast<std::uint16_t>(position), 1, 0});
    role.Bag[static_cast<std::size_t>(position - 1)].ItemId = id;
    role.Bag[static_cast<std::size_t>(position - 1)].Flags = refine;
    bag.WeaponSetActive.fill(0);
    bag.WeaponSetActive[static_cast<std::size_t>(set - 1)] = 1;  // the server's answer marks it worn
  }
  HeadlessUi ui;
  ItemTable items;
  Tcs_Role role;
  // Each guard is declared after the object it points at, so it is undone while that object still
  // exists. Keep this order when adding members.
  ScopedGlobal<Tcs_Role> roleGuard{g_Role, &role};
  Tk_ManOwn own;
  Tk_ItemForm2 bag;
  ScopedGlobal<Tk_ItemForm2> bagGuard{g_ItemForm2, &bag};
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsGuard{g_GameSets, &sets};
  Ti_WeaponInfoForm info;
};

// Without a weapon that counts, the line is the bare label. With one, the number follows even when
// it is 0, so the two states can be told apart.
TEST(WeaponInfoTest, StrengthLineFollowsTheWeaponKind) {
  const std::string label = B5("武器強度：");
  {
    Wearer w;
    EXPECT_EQ(w.info.ComputeLines()[0], label);  // nothing armed, no fist item
    w.items.Add(19605, 30, 99, 7);
    w.Wear(1, 19605, 3);
    EXPECT_EQ(w.info.ComputeLines()[0], label + "7");
  }
  {
    Wearer w;
    w.items.Add(500, 5, 99, 0);  // a sword of strength 0
    w.ArmSet(2, 500, 4);
    EXPECT_EQ(w.info.ComputeLines()[0], label + "0");
  }
  {
    Wearer w;
    w.items.Add(600, 9, 99, 30);  // a bow
    w.items.Add(601, 49, 99, 5);  // arrows
    w.ArmSet(1, 600, 4);
    EXPECT_EQ(w.info.ComputeLines()[0], label);  // no arrows worn
    w.Wear(6, 601, 5, 1);                        // refine index 1: strength 25
    // The sum is 30 from the bow, 5 from the arrows and 25 from the arrows' refinement.
    EXPECT_EQ(w.info.ComputeLines()[0], label + "60");
  }
}

TEST(WeaponInfoTest, TimedEffectsCountUntilTheirEndAndBlessingsAddEvasion) {
  Wearer w;
  w.ui.clock.Set(100000);  // 1,000 tenths of a second
  auto& effect = w.role.TimedEffects[292];
  // The end is exclusive: with the clock at 1000 tenths an EndTime of 1000 no longer counts, while
  // 1001 still does and contributes the 6.
  effect = {1, 1000, 6};
  EXPECT_EQ(w.info.ComputeLines()[1], B5("物理防禦力："));
  effect.EndTime = 1001;
  EXPECT_EQ(w.info.ComputeLines()[1], B5("物理防禦力：6"));
  w.role.BlessingCode = 65298;
  const auto lines = w.info.ComputeLines();
  EXPECT_EQ(lines[2], B5("物理迴避率：10%"));
  EXPECT_EQ(lines[4], B5("術法迴避率：10%"));
}

// The two methods read the same refinements differently. The totals take nothing from 59 and 5
// from 45, giving 12 and 8; the lines take 6 from 59 and nothing from 45, giving 18 and 3.
TEST(WeaponInfoTest, DefenceTotalsUseTheirOwnRefinementList) {
  Wearer w;
  w.items.Add(700, 20, 9, 12);  // armour: physical defence 12
  w.items.Add(701, 21, 11, 3);  // magic defence 3
  w.Wear(2, 700, 1, 59);        // refine 59: physical defence 6 in the table
  w.Wear(3, 701, 2, 45);        // refine 45: intelligence in the table
  w.info.ComputeDefenceTotals();
  EXPECT_EQ(w.info.PhysDefenceTotal, 12);
  EXPECT_EQ(w.info.MagicDefenceTotal, 3 + 5);
  const auto lines = w.info.ComputeLines();
  EXPECT_EQ(lines[1], B5("物理防禦力：18"));
  EXPECT_EQ(lines[3], B5("術法防禦力：3"));
}

TEST(WeaponInfoTest, TheBagsSummaryButtonShowsThePopUpBesideTheBag) {
  Wearer w;
  ScopedGlobal<Ti_WeaponInfoForm> infoGuard(g_WeaponInfoForm, &w.info);
  w.ui.handler.AddForm(&w.info);
  w.bag.Left = 400;
  w.bag.Top = 100;
  w.bag.SetWidth(300);
  w.bag.ShowWeaponInfo();
  EXPECT_TRUE(w.info.Visible);
  EXPECT_EQ(w.info.Left, 400 + 300 - 150);
  EXPECT_EQ(w.info.Top, 100 + 55);
  w.bag.HideWeaponInfo();
  // The pop-up is checked after a tick, as the hide call alone is not expected to have taken
  // effect.
  w.ui.Tick();
  EXPECT_FALSE(w.info.Visible);
  w.ui.handler.DraggedIcon = &w.bag;  // not while an icon is dragged
  w.bag.ShowWeaponInfo();
  EXPECT_FALSE(w.info.Visible);
  // The handler lives in ui, the first member of Wearer and so the last destroyed. The pointer is
  // cleared here because it would otherwise outlast the bag.
  w.ui.handler.DraggedIcon = nullptr;
}

struct BankHarness {
  BankHarness() { ui.handler.AddForm(&popup); }
  // Opens the pop-up at the fixed point (300, 200) and returns its lines by value, so a test can
  // keep them across a later Show. The counts and the refinement must fit in a byte.
  std::vector<std::string> Show(std::uint16_t id, int current, int maximum, int refine = 0) {
    popup.ShowItemInfo(300, 200, id, static_cast<std::uint8_t>(current), static_cast<std::uint8_t>(maximum),
                       static_cast<std::uint8_t>(refine));
    return popup.Lines;
  }
  HeadlessUi ui;
  ItemTable items;
  Ti_BankItemForm popup;
};

TEST(BankItemTest, StateLineByItem) {
  BankHarness h;
  h.items.Add(30006, 34).name = "a";
  h.items.Add(800, 34).name = "b";
  h.items.Add(801, 34).equipmentKind = 15;
  h.items.Add(65236, 34);
  h.items.Add(65005, 34).pieceMark = 250;
  struct Case {
    std::uint16_t id;
    int current, maximum;
    std::string state;  // empty: no state line
  };
  // Item 800 appears three times because a zero in either count drops the durability line. The
  // other ids replace that line with their own wording or, for 65005, leave it out although both
  // counts are set.
  const Case cases[] = {
      {30006, 3, 9, B5("限等級50以上")}, {800, 3, 9, B5("耐久度：3/9")}, {800, 0, 9, ""},
      {800, 3, 0, ""},                    {801, 1, 5, B5("剩餘遊戲天數0天")}, {65236, 3, 9, B5("使用次數:3/9")},
      {65005, 3, 9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto lines = h.Show(c.id, c.current, c.maximum);
    // name, [state], weight, kind
    ASSERT_EQ(lines.size(), c.state.empty() ? 3u : 4u);
    if (!c.state.empty()) {
      EXPECT_EQ(lines[1], c.state);
    }
    EXPECT_EQ(lines.back(), B5("雜貨"));
  }
  // The pop-up stands up and to the left of the given point: 300 - 150 = 150 and 200 - 85 = 115.
  EXPECT_EQ(h.popup.Left, 300 - 150);
  EXPECT_EQ(h.popup.Top, 200 - 85);
}

TEST(BankItemTest, GemsShowTheirPlatingAndARedName) {
  BankHarness h;
  h.items.Add(56103, 39).name = "gem";
  h.items.Add(56197, 39);
  auto lines = h.Show(56103, 0, 0);
  EXPECT_EQ(lines[0], "<gem>");
  // The plating line is last but one only here, since a gem that cannot be plated further gets a
  // closing line after it. Item 56197 has two stars and ends with the plating line itself.
  EXPECT_EQ(lines[lines.size() - 2], B5("鍍融:★★★★★"));
  EXPECT_EQ(lines.back(), B5("此寶石無法再鍍融"));
  EXPECT_EQ(PreciousNameFlag, 1);
  lines = h.Show(56197, 0, 0);
  EXPECT_EQ(lines.back(), B5("鍍融:★★"));
  h.items.Add(56500, 39);
  // This item has the same kind, 39, as the gems, yet the flag must read 0 after it, so the kind
  // alone does not raise it.
  h.Show(56500, 0, 0);
  EXPECT_EQ(PreciousNameFlag, 0);
}

TEST(BankItemTest, RefinementLineAndItsColourLine) {
  BankHarness h;
  h.items.Add(900, 34);
  h.Show(900, 0, 0, 0);
  EXPECT_EQ(h.popup.RefineLine, 0);
  EXPECT_EQ(h.popup.DescEnd, 3);
  h.Show(900, 0, 0, 203);
  EXPECT_EQ(h.popup.Lines.size(), 3u);
  EXPECT_EQ(h.popup.RefineLine, h.popup.DescEnd);
  h.Show(900, 0, 0, 123);
  EXPECT_EQ(h.popup.Lines.back(), B5("*HP最大值500 MP最大值100"));
  EXPECT_EQ(h.popup.RefineLine, 4);
}

TEST(BankItemTest, EffectTextsStandAfterTheNameAndWarSteedItemsAppendThem) {
  BankHarness h;
  ObjDataRecord& armour = h.items.Add(950, 20, 9, 12);
  // The fourth effect belongs at index 4. With the name, first effect, state and weight at 0 to 3,
  // it lands just before the kind text, which stays last.
  armour.effects[3] = {11, 3};
  auto lines = h.Show(950, 3, 9);
  EXPECT_EQ(lines, (std::vector<std::string>{"<>", B5("物理防禦:+12"), B5("耐久度：3/9"), B5("重量：0"),
                                              B5("法術防禦:+3"), B5("防具")}));
  // Without a state line the fourth text's place lies past the end of the list: it is appended.
  lines = h.Show(950, 0, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"<>", B5("物理防禦:+12"), B5("重量：0"), B5("法術防禦:+3"),
                                              B5("防具")}));
  // For this kind the effect text comes after the weight instead of after the name, and the level
  // requirement follows it.
  ObjDataRecord& feed = h.items.Add(951, 223, 9, 12);
  feed.requirementKinds[0] = 15;
  feed.requirementLevels[0] = 30;
  lines = h.Show(951, 0, 0);
  EXPECT_EQ(lines, (std::vector<std::string>{"<>", B5("重量：0"), B5("物理防禦:+12"), B5("等級30以下使用"),
                                              B5("戰騎物品")}));
}

TEST(BankItemTest, HidesAtItsFirstFrameWithoutAStorageWindow) {
  for (bool storageOpen : {false, true}) {
    SCOPED_TRACE(storageOpen);
    BankHarness h;
    okTi_BankForm2 storage;
    ScopedGlobal<okTi_BankForm2> guard(g_okBankForm2, &storage);
    // The global pointer is set in both runs, so it is the window's Visible flag that decides, and
    // only once frames run: right after Show the pop-up is visible either way.
    storage.Visible = storageOpen;
    h.items.Add(900, 34);
    h.Show(900, 0, 0);
    EXPECT_TRUE(h.popup.Visible);
    RunFrames(h.ui, 40);
    EXPECT_EQ(h.popup.Visible, storageOpen);
  }
}

TEST(GameStageFormsTest, EnteringTheGameStageCreatesAndRegistersTheWindows) {
  HeadlessUi ui(Tcs_StageCtrl::kCreate);
  ui.stage.PendingStage = Tcs_StageCtrl::kGame;
  ui.stage.NextStage();
  ASSERT_NE(g_SelectQueueForm, nullptr);
  ASSERT_NE(g_WeaponInfoForm, nullptr);
  ASSERT_NE(g_ComboForm, nullptr);
  ASSERT_NE(g_BankItemForm, nullptr);
  EXPECT_GE(ui.handler.ZOrder.IndexOf(g_SelectQueueForm), 0);
  EXPECT_GE(ui.handler.ZOrder.IndexOf(g_BankItemForm), 0);
  ui.stage.NextStage();  // leaving the game stage frees them
  EXPECT_EQ(g_SelectQueueForm, nullptr);
  EXPECT_EQ(g_ComboForm, nullptr);
  EXPECT_EQ(ui.handler.ZOrder.IndexOf(g_WeaponInfoForm), -1);
}

// A host that keeps the two list pickers and the shared prompt for the run lends them: the game
// stage takes each where it would make its own (the first picker under its own slot) and lets go
// of the pickers, unfreed, when it is left; the controller keeps the prompt to its own end.
TEST(GameStageFormsTest, TheLentPickersAndPromptAreTakenAndLetGoOf) {
  // These are static so that the lambdas below can use them without capturing anything.
  static Ti_ComboForm* first = nullptr;
  static Ti_ComboForm* second = nullptr;
  static Ti_ModalMenuForm* prompt = nullptr;
  struct Lenders {
    Lenders() {
      FormLender<Ti_ComboForm, FirstListPicker>::lend = [] { return first; };
      FormLender<Ti_ComboForm>::lend = [] { return second; };
      FormLender<Ti_ModalMenuForm>::lend = [] { return prompt; };
    }
    // The hooks and globals outlive the test, so they are cleared in a destructor, which also runs
    // if the body throws. Later tests then get forms of their own.
    ~Lenders() {
      FormLender<Ti_ComboForm, FirstListPicker>::lend = nullptr;
      FormLender<Ti_ComboForm, FirstListPicker>::lent = nullptr;
      FormLender<Ti_ComboForm>::lend = nullptr;
      FormLender<Ti_ComboForm>::lent = nullptr;
      FormLender<Ti_ModalMenuForm>::lend = nullptr;
      FormLender<Ti_ModalMenuForm>::lent = nullptr;
      g_ComboForm = nullptr;
      g_ModalMenuForm = nullptr;
    }
  } lenders;
  // The kept forms are declared outside the inner block so that they outlive ui and its stage
  // controller, which still refers to the prompt until it ends.
  Ti_ComboForm keptFirst, keptSecond;
  Ti_ModalMenuForm keptPrompt;
  // The hooks read these pointers when called, so they must be set before the stage is entered.
  first = &keptFirst, second = &keptSecond, prompt = &keptPrompt;
  {
    HeadlessUi ui(Tcs_StageCtrl::kCreate);
    ui.stage.PendingStage = Tcs_StageCtrl::kGame;
    ui.stage.NextStage();
    EXPECT_EQ(g_ComboForm, &keptSecond);
    EXPECT_GE(ui.handler.ZOrder.IndexOf(&keptFirst), 0);
    EXPECT_GE(ui.handler.ZOrder.IndexOf(&keptSecond), 0);
    EXPECT_EQ(g_ModalMenuForm, &keptPrompt);
    // Focus is put inside a lent picker on purpose: the picker is not freed, so leaving the stage
    // has to take the focus away explicitly.
    ui.handler.SetFocus(keptFirst.ComboBox, true);
    ui.stage.NextStage();
    EXPECT_EQ(g_ComboForm, nullptr);
    EXPECT_EQ(FormLender<Ti_ComboForm>::lent, nullptr);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((FormLender<Ti_ComboForm, FirstListPicker>::lent), nullptr);
    EXPECT_LT(ui.handler.ZOrder.IndexOf(&keptFirst), 0);
    EXPECT_LT(ui.handler.ZOrder.IndexOf(&keptSecond), 0);
    EXPECT_EQ(ui.handler.FocusedControl, nullptr);
    EXPECT_EQ(g_ModalMenuForm, &keptPrompt);
    EXPECT_EQ(keptFirst.Children.Count(), 4);
  }
  // The Lenders destructor has not run yet, so this null comes from the end of the controller.
  EXPECT_EQ(g_ModalMenuForm, nullptr);
  EXPECT_EQ(FormLender<Ti_ModalMenuForm>::lent, nullptr);
}

}  // namespace
}  // namespace qel::test
