// The militia's resources list and its caps, the facility upgrade's cost lists and checks, and the
// money donation's bounds and requests.
#include <gtest/gtest.h>

#include "gameui/modal_menu_form.h"
#include "handlers/msg_rcv_ctrl.h"
#include "nation/build_facility_form.h"
#include "nation/check_money_form.h"
#include "nation/function_form.h"
#include "nation/militia_depos_form.h"
#include "nation/nation_tables.h"
#include "nation/prop_page.h"
#include "panels/bag_fixture.h"
#include "ui/anim_button.h"
#include "ui/editor.h"
#include "ui/message_form.h"

namespace qel {
namespace militia_facilities_test {

std::string Resource(std::uint16_t id, std::int32_t amount) {
  const auto a = static_cast<std::uint32_t>(amount);
  return {static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), static_cast<char>(a & 0xFF),
          static_cast<char>(a >> 8 & 0xFF), static_cast<char>(a >> 16 & 0xFF), static_cast<char>(a >> 24 & 0xFF)};
}

std::string I32(std::int32_t v) {
  const auto a = static_cast<std::uint32_t>(v);
  return {static_cast<char>(a & 0xFF), static_cast<char>(a >> 8 & 0xFF), static_cast<char>(a >> 16 & 0xFF),
          static_cast<char>(a >> 24 & 0xFF)};
}

// The finances part of the militia page as the server sends it: two texts, N0 (the treasury),
// N1 (the fodder), soldiers, a fourth value, N4 (the herbs), a word, four bytes, horses and one more.
std::string FinancesPart(std::int32_t treasury, std::int32_t fodder, std::int32_t herbs) {
  return std::string("\x01" "A" "\x01" "B") + I32(treasury) + I32(fodder) + I32(300) + I32(0) + I32(herbs) +
         std::string("\x07\x00\x09\x01\x02\x03", 6) + I32(40) + I32(0);
}

struct MilitiaFacilitiesTest : ::testing::Test {
  MilitiaFacilitiesTest() {
    world.role.MapNo = 433;  // a camp
    world.ui.handler.AddForm(&depos);
    world.ui.handler.AddForm(&build);
    world.link.Take();
  }
  ~MilitiaFacilitiesTest() override {
    FacilityTable = {};
    TB_CheckMoneyForm::Dispose();
  }
  std::vector<std::string> Sent() { return world.link.Take(); }

  test::BagWorld world;
  Twb_MessageForm box;
  test::ScopedGlobal<Twb_MessageForm> boxGuard{g_MessageForm, &box};
  Ti_FunctionForm menu;
  test::ScopedGlobal<Ti_FunctionForm> menuGuard{g_FunctionForm, &menu};
  Ti_MilitiaDeposForm depos;
  test::ScopedGlobal<Ti_MilitiaDeposForm> deposGuard{g_MilitiaDeposForm, &depos};
  Ti_BuildFacilityForm build;
  test::ScopedGlobal<Ti_BuildFacilityForm> buildGuard{g_BuildFacilityForm, &build};
  Ti_MilitiaPropPage page;
  test::ScopedGlobal<Ti_MilitiaPropPage> pageGuard{g_PropPageMilitia, &page};
  Tcs_MsgRcvCtrl ctrl;
};

TEST_F(MilitiaFacilitiesTest, TheResourcesListKeepsFodderAndHerbsFirstAndShowsOnRequest) {
  depos.SetBaseAmounts(700, 80);
  // Page 5 refreshes silently; page 15 shows the window.
  ctrl.Dispatch(36, std::string(1, '\x05') + Resource(25001, 900) + Resource(25002, 30) + "\x01\x02");
  ASSERT_EQ(depos.Entries.size(), 4u);
  EXPECT_EQ(depos.GetAmount(Ti_MilitiaDeposForm::kFodderId), 700);
  EXPECT_EQ(depos.GetAmount(Ti_MilitiaDeposForm::kHerbsId), 80);
  EXPECT_EQ(depos.GetAmount(25001), 900);
  EXPECT_EQ(depos.GetAmount(25099), 0);
  EXPECT_FALSE(depos.Visible);
  // A list that begins with the two keeps the server's amounts.
  ctrl.Dispatch(36, std::string(1, '\x0F') + Resource(1, 5) + Resource(2, 6) + Resource(25001, 7));
  EXPECT_TRUE(depos.Visible);
  EXPECT_EQ(depos.Entries.size(), 3u);
  EXPECT_EQ(depos.GetAmount(1), 5);
  EXPECT_EQ(depos.Mode, 4);
  // Again while shown: hidden and shown anew, still shown once the frame's queues have run. The
  // plain stock list (kind 5) leaves the page mode alone.
  ctrl.Dispatch(36, std::string(1, '\x0F') + Resource(1, 5) + Resource(2, 6) + Resource(25001, 7));
  g_MenuHandler->RunQueues();
  EXPECT_TRUE(depos.Visible);
  depos.SetMode(1);
  ctrl.Dispatch(36, std::string(1, '\x05') + Resource(1, 5) + Resource(2, 6) + Resource(25001, 7));
  EXPECT_EQ(depos.Mode, 1);
  // The amount sort goes largest first, then smallest first.
  depos.Sort(2);
  EXPECT_EQ(depos.GetAmount(25001), 7);
  EXPECT_EQ(depos.Entries.front(), Resource(25001, 7));
  depos.Sort(2);
  EXPECT_EQ(depos.Entries.front(), Resource(1, 5));
  // Fifteen entries or fewer do not scroll.
  depos.ScrollBy(1);
  EXPECT_EQ(depos.TopRow, 0);
}

TEST_F(MilitiaFacilitiesTest, ContributionsFitUnderTheGranaryAndResourceStoreCaps) {
  struct Case {
    int granary, resources, kind;
    std::int32_t fodder, herbs, material;
    bool accepted;
  };
  const Case cases[] = {
      {3, 0, 1, 13999999, 0, 0, true},  {3, 0, 1, 14000000, 0, 0, false}, {0, 0, 1, 0, 0, 0, false},
      {0, 0, 2, 0, 0, 0, false},         {0, 0, 4, 0, 0, 0, false},         {0, 2, 3, 0, 0, 14999, true},
      {0, 2, 2, 0, 0, 15000, false},     {0, 10, 4, 0, 499999, 0, true},    {0, 10, 4, 0, 500000, 0, false},
  };
  for (const Case& c : cases) {
    FacilityTable[kFacilityGranary].Level = static_cast<std::uint8_t>(c.granary);
    FacilityTable[kFacilityResourceStore].Level = static_cast<std::uint8_t>(c.resources);
    depos.Entries.clear();
    depos.SetBaseAmounts(c.fodder, c.herbs);
    depos.Entries.push_back(Resource(25001, c.material));
    EXPECT_EQ(depos.CanAccept(c.kind, 25001), c.accepted)
        << "granary " << c.granary << " resources " << c.resources << " kind " << c.kind;
  }
  // The room a camp donation of fodder or herbs may fill.
  FacilityTable[kFacilityGranary].Level = 3;
  FacilityTable[kFacilityResourceStore].Level = 10;
  depos.SetBaseAmounts(13999990, 499000);
  EXPECT_EQ(depos.RoomLeft(1), 10);
  EXPECT_EQ(depos.RoomLeft(4), 1000);
}

TEST_F(MilitiaFacilitiesTest, UpgradeListsFollowTheLevel) {
  build.Open(6, 1);  // the camp to level 6
  ASSERT_TRUE(build.Visible);
  EXPECT_EQ(build.Need(0).Needed, 1200000);
  EXPECT_EQ(build.Need(1).Resource, 2);
  EXPECT_EQ(build.Need(1).Needed, 6000000);
  EXPECT_EQ(build.Need(2).Resource, 4);
  EXPECT_EQ(build.Need(2).Needed, 3000000);
  EXPECT_EQ(build.Need(3).Resource, 25001);
  EXPECT_EQ(build.Need(3).Needed, 30000);
  // The material store lists fodder and rations from level 11 on.
  build.Open(10, 9);
  EXPECT_EQ(build.LineCount(), 7);
  build.Open(11, 9);
  EXPECT_EQ(build.LineCount(), 9);
  // The training hall's list does not depend on the level.
  build.Open(1, 11);
  EXPECT_EQ(build.LineCount(), 23);
  EXPECT_EQ(build.Need(2).Resource, 3);
  EXPECT_EQ(build.Need(2).Needed, 15000);
  // A level beyond the tables opens nothing.
  build.SetVisible(false);
  build.Open(21, 2);
  EXPECT_FALSE(build.Visible);
  EXPECT_EQ(Ti_BuildFacilityForm::StackLimit(10), 9999);
  EXPECT_EQ(Ti_BuildFacilityForm::StackLimit(11), 11000);
  EXPECT_EQ(Ti_BuildFacilityForm::StoreCapacity(11), 255);
}

TEST_F(MilitiaFacilitiesTest, AnUpgradeIsRefusedWhileAnythingIsShort) {
  // The treasury (code 2) to level 3: 150,000 money and the materials times 3.
  struct Case {
    std::int32_t money;
    std::int32_t shortBy;  // how much 25058 (the last material) lacks
    const char* text;      // null: the question is asked
  };
  const std::string moneyShort = std::string("\xADx\xB8\xEA\xA4\xA3\xA8\xAC") + "\xA1" "A\xB5L\xAAk\xA4\xC9\xAF\xC5\xB3]\xACI\xA1" "C";
  const std::string resourceShort = "\xB8\xEA\xB7\xBD\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xA4\xC9\xAF\xC5\xB3]\xACI\xA1" "C";
  const Case cases[] = {{149999, 0, moneyShort.c_str()}, {150000, 1, resourceShort.c_str()}, {150000, 0, nullptr}};
  for (const Case& c : cases) {
    depos.Entries.clear();
    ctrl.Dispatch(36, "\x03" + FinancesPart(c.money, 0, 0));
    for (const auto& [id, amount] : {std::pair{25001, 6000}, {25053, 6000}, {25002, 3000}, {25054, 3000}, {25006, 1500}})
      depos.Entries.push_back(Resource(static_cast<std::uint16_t>(id), amount));
    depos.Entries.push_back(Resource(25058, 1500 - c.shortBy));
    world.prompt.Lines.clear();
    world.modal.SetVisible(false);
    build.Open(3, 2);
    build.CheckAndConfirm();
    if (c.text) {
      EXPECT_EQ(world.LastPrompt(), c.text) << c.money << " " << c.shortBy;
      EXPECT_FALSE(world.modal.Visible);
      continue;
    }
    ASSERT_TRUE(world.modal.Visible);
    world.modal.OkButton->OnPress(0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{TNetMessage(31, 1).Byte(kFacilityTreasury).Bytes(),
                                                TNetMessage(34, 3).Bytes(), TNetMessage(34, 5).Bytes()}));
  }
}

// The fodder and rations an upgrade past level 10 needs come from the militia page's finances part
// and its rations part; the same finances give the resources list its fodder for the granary's cap.
TEST_F(MilitiaFacilitiesTest, FodderFromTheFinancesPartReachesTheUpgradeAndTheGranaryCap) {
  FacilityTable[kFacilityGranary].Level = 10;
  const std::string resourceShort = "\xB8\xEA\xB7\xBD\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xA4\xC9\xAF\xC5\xB3]\xACI\xA1" "C";
  std::string list(1, '\x05');
  for (const auto& [id, amount] : {std::pair{25001, 22000}, {25053, 27500}, {25003, 11000}, {25055, 11000}, {25007, 5500}, {25059, 5500}})
    list += Resource(static_cast<std::uint16_t>(id), amount);
  ctrl.Dispatch(36, list);
  ctrl.Dispatch(12, std::string("\x3C\x01", 2) + I32(1100000));  // the rations
  for (const std::int32_t fodder : {2199999, 2200000}) {
    ctrl.Dispatch(36, "\x03" + FinancesPart(550000, fodder, 70));
    EXPECT_EQ(menu.Fodder, fodder);
    world.prompt.Lines.clear();
    build.Open(11, 3);  // the granary to level 11
    build.CheckAndConfirm();
    if (fodder < 2200000) {
      EXPECT_EQ(world.LastPrompt(), resourceShort);
      EXPECT_FALSE(world.modal.Visible);
      continue;
    }
    ASSERT_TRUE(world.modal.Visible);
    world.modal.OkButton->OnPress(0);
    EXPECT_EQ(Sent().front(), TNetMessage(31, 1).Byte(kFacilityGranary).Bytes());
  }
  EXPECT_EQ(menu.TreasuryFunds, 550000);
  EXPECT_EQ(menu.Rations, 1100000);
  EXPECT_EQ(depos.HerbsAmount, 70);
  // A granary at level 3 holds 14,000,000 fodder: the finances decide whether more fits.
  FacilityTable[kFacilityGranary].Level = 3;
  depos.Entries.clear();
  ctrl.Dispatch(36, "\x03" + FinancesPart(0, 14000000, 0));
  EXPECT_FALSE(depos.CanAccept(1, 0));
  ctrl.Dispatch(36, "\x03" + FinancesPart(0, 13999999, 0));
  EXPECT_TRUE(depos.CanAccept(1, 0));
  // A negative fodder ends the message before anything goes on.
  ctrl.Dispatch(36, "\x03" + FinancesPart(5, -1, 0));
  EXPECT_EQ(menu.Fodder, 13999999);
  EXPECT_EQ(menu.TreasuryFunds, 0);
}

TEST_F(MilitiaFacilitiesTest, TheUpgradePageChecksBeforeItOpens) {
  FacilityTable[kFacilityCamp].Level = 2;
  FacilityTable[kFacilityGranary].Level = 4;
  FacilityTable[kFacilityItemStore].Level = 1;
  world.role.ActionPoints = 60;
  world.role.Title = 30;
  struct Case {
    int page;
    bool opens;
  };
  // Granary (page 3) at twice the camp's level: 營地規模不足; the item store (page 7) opens at level 2;
  // the armoury (page 8) needs 100 action points.
  for (const Case& c : {Case{3, false}, Case{7, true}, Case{8, false}}) {
    build.SetVisible(false);
    BuildFacility_FromMenu(c.page);
    EXPECT_EQ(build.Visible, c.opens) << c.page;
    if (c.opens) {
      EXPECT_EQ(build.UpgradeLevel, 2);
    }
  }
}

TEST_F(MilitiaFacilitiesTest, DonationsWithinTheirBoundsGoToThePlacesFunds) {
  world.role.Money = 40000;
  world.role.ActionPoints = 20;
  struct Case {
    int map;
    const char* typed;
    bool sent;
  };
  const Case cases[] = {{433, "3000", true}, {433, "2999", false}, {433, "50001", false}, {433, "45000", false},
                        {433, "abc", false}, {101, "3000", true},  {433, "40000", true}};
  for (const Case& c : cases) {
    world.role.MapNo = static_cast<TMapNumber>(c.map);
    if (c.typed == std::string("40000")) world.role.Money = 60000;
    TB_CheckMoneyForm::Open();
    ASSERT_NE(g_CheckMoneyForm, nullptr);
    g_CheckMoneyForm->AmountEditor->SetText(c.typed);
    g_CheckMoneyForm->Confirm();
    EXPECT_EQ(g_CheckMoneyForm, nullptr);  // closed either way
    const std::vector<std::string> sent = Sent();
    if (!c.sent) {
      EXPECT_TRUE(sent.empty()) << c.typed;
      continue;
    }
    const int target = c.map % 100 == 1 ? 1 : 2;
    EXPECT_EQ(sent, (std::vector<std::string>{TNetMessage(30, 1).Byte(target).Long(std::stoll(c.typed)).Bytes()})) << c.typed;
  }
}

}  // namespace militia_facilities_test
}  // namespace qel
