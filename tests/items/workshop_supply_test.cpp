// The workshop's requests with their checks, the further-work menu's buttons by the skills, and the
// supply window's bar and materials.
#include <gtest/gtest.h>

#include <string>

#include "items/further_work.h"
#include "items/workshop.h"
#include "net/net_message.h"
#include "panels/running_form.h"
#include "support/bag_window_scope.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "trade/bank_forms.h"
#include "world/man_own.h"
#include "world/world_fixture.h"

namespace qel::workshop_supply_test {
namespace {

// Drives the workshop requests, the supply window and the further-work menu from one fixture
// standing in city 19's workshop. Workshop_Request either sends a message or prompts a refusal,
// depending on map, money, skills, stamina and what g_Workshop remembers from earlier calls. The
// steps of the renting test therefore build on each other and cannot be reordered freely, and the
// fixture clears the shared tax table and workshop state before and after each test.
constexpr const char* kNoMoney = "\xA8\xAD\xA4\x57\xAA\xF7\xBF\xFA\xA4\xA3\xA8\xAC";  // 身上金錢不足
constexpr const char* kRenewed = "\xA7\xB9\xA6\xA8\xC4\xF2\xAC\xF9";                  // 完成續約
constexpr const char* kOverLimit =
    "\xA6\xB9\xA7\xDE\xAF\xE0\xB6\x57\xB9\x4C\xAB\xB0\xA6\xC0\xB5\xA5\xAF\xC5\xAD\xAD\xA8\xEE\xB5\x4C\xAA\x6B\xAD\xD7\xBD\x6D";
constexpr const char* kNotLearnt = "\xA7\x41\xA9\x7C\xA5\xBC\xA8\xFA\xB1\x6F\xA6\xB9\xB6\xB5\xA7\xDE\xAF\xE0";
constexpr const char* kTooTired = "\xC5\xE9\xA4\x4F\xA4\xA3\xA8\xAC\xA1\x41\xB5\x4C\xAA\x6B\xAD\xD7\xBD\x6D";
constexpr const char* kFoodOnly = "\xBD\xD0\xA9\xF1\xA4\x4A\xA6\xD7\xC3\xFE\x2C\xB5\xE6\xC3\xFE\x2C\xB3\xBD\xC3\xFE\xA7\xF7\xAE\xC6";

class WorkshopAndSupply : public ::testing::Test, public test::BagWindowScope {
 public:
  WorkshopAndSupply() {
    w.role.BagCapacity = 20;
    w.role.MapNo = 1970;  // city 19's workshop
    TaxValues.fill(0);
    // City 19's tax sits at index 20, one above the city number.
    TaxValues[20] = 40;
    g_Workshop = {};
  }
  ~WorkshopAndSupply() override {
    TaxValues.fill(0);
    g_Workshop = {};
  }
  void Skill(int k, int level) { w.role.JobSkills[static_cast<std::size_t>(k)].Level = static_cast<std::uint8_t>(level); }

};

TEST_F(WorkshopAndSupply, RentingAndPractisingFollowMoneySkillsAndStamina) {
  w.role.Money = 639;  // the fee is 600 and the city's 40
  Workshop_Request(2, 0);
  EXPECT_EQ(LastPrompt(), kNoMoney);
  EXPECT_TRUE(w.link.Take().empty());
  w.role.Money = 640;
  Workshop_Request(2, 0);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(8, 13).Bytes());
  // The money would still cover the fee, but the request made before is remembered: a prompt comes
  // and no second message.
  Workshop_Request(2, 0);
  EXPECT_EQ(LastPrompt(), kRenewed);
  EXPECT_TRUE(w.link.Take().empty());

  // Alchemy is skill 11. Skill 7 at 50 is set beside it so that the level limit, not a missing
  // gathering skill, decides the next requests.
  Skill(7, 50);
  Skill(11, 100);
  Workshop_Request(3, 11);  // alchemy at 100 reached city 19's limit
  EXPECT_EQ(LastPrompt(), kOverLimit);
  Skill(11, 99);
  w.role.Sp = 10;
  Workshop_Request(3, 11);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(8, 12).Byte(11).Bytes());

  Skill(4, 1);  // cooking without a gathering skill at 50
  Workshop_Request(3, 4);
  EXPECT_EQ(LastPrompt(), kNotLearnt);
  // The course is stored even though the request was refused.
  EXPECT_EQ(g_Workshop.Course, 4);
  EXPECT_TRUE(w.link.Take().empty());

  w.role.Sp = 0;
  Workshop_Request(3, 11);
  Workshop_Request(3, 11);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(8, 9).Bytes());  // one rest request
  // With the state cleared, the same lack of stamina brings a refusal where it brought a rest
  // request before.
  g_Workshop = {};
  Workshop_Request(3, 11);
  EXPECT_EQ(LastPrompt(), kTooTired);

  w.role.MapNo = 1901;  // outside the workshop only leaving and paying do anything
  // The money is still 640 and the state was cleared, so inside the workshop this request would go
  // out as the first one did; only the map holds it back.
  Workshop_Request(2, 0);
  Workshop_Request(6, 0);
  EXPECT_TRUE(w.link.Take().empty());
  Workshop_Request(0, 0);
  EXPECT_EQ(w.link.TakeOne(), TNetMessage(8, 10).Bytes());
}

TEST_F(WorkshopAndSupply, TheSupplyBarAndItsMaterials) {
  TJ_SupplyForm::Open();
  ASSERT_NE(g_SupplyForm, nullptr);
  struct Case {
    // A full bar is 103 long: 37 of 50 gives 103 * 37 / 50 = 76.22, so 76. The percentage fits the
    // bar, not the supply: 76 of 103 is 73.8, cut to 73, where 37 of 50 would be 74. One of 200
    // still shows 1, and 90 of 50 stops at the full bar.
    int current, capacity, fill, percent;
  } cases[] = {{37, 50, 76, 73}, {1, 200, 1, 1}, {0, 50, 0, 0}, {50, 50, 103, 100}, {90, 50, 103, 100}};
  for (const Case& c : cases) {
    g_SupplyForm->SetLevel(c.current, c.capacity);
    EXPECT_EQ(g_SupplyForm->Fill, c.fill) << c.current << "/" << c.capacity;
    EXPECT_EQ(g_SupplyForm->Percent(), c.percent) << c.current << "/" << c.capacity;
  }
  // The 103 expected below is left over from the last case, so it depends on the order of the
  // table.
  g_SupplyForm->SetLevel(5, 0);  // no capacity: unchanged
  EXPECT_EQ(g_SupplyForm->Fill, 103);

  w.role.CharNo = 2000;
  w.men.AddMan(2000);
  // The kind of work decides which materials the window takes; iron ore is refused for cooking.
  w.men.GetOwnMan()->WorkKind = 7;  // cooking
  items.Add(0);
  items.Add(25002, 39).stackMode = 2;  // iron ore
  w.role.AddItems(25002, 0, 8, 0, 8);
  own.RefreshEquipment();
  g_SupplyForm->DropMaterial(0);
  EXPECT_EQ(LastPrompt(), kFoodOnly);
  TJ_SupplyForm::Close();
  EXPECT_EQ(g_SupplyForm, nullptr);
  FurtherWork_FreeWindows();
}

TEST_F(WorkshopAndSupply, TheMenuOffersWhatTheSkillsAllow) {
  // The argument is a kind of work, not a skill number: cooking is kind 7 but skill 4. It needs
  // both the skill itself and a gathering skill such as 2 at 50.
  EXPECT_FALSE(FurtherWork_Allowed(7));  // cooking 0
  Skill(4, 1);
  EXPECT_FALSE(FurtherWork_Allowed(7));
  Skill(2, 50);
  EXPECT_TRUE(FurtherWork_Allowed(7));
  Skill(6, 50);
  Skill(9, 1);
  // Buttons that are not offered are left null, so each must be tested before use. The supply
  // button is there even for a kind of work without the skills.
  TB_FurtherWorkForm smith(8);
  EXPECT_NE(smith.StudyButton, nullptr);
  EXPECT_EQ(smith.SynthesizeButton, nullptr);
  TB_FurtherWorkForm cook(7);
  EXPECT_NE(cook.SynthesizeButton, nullptr);
  TB_FurtherWorkForm untrained(11);
  EXPECT_EQ(untrained.StudyButton, nullptr);
  EXPECT_NE(untrained.SupplyButton, nullptr);
}

}  // namespace
}  // namespace qel::workshop_supply_test
