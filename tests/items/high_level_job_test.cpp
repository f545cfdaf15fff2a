// Advanced crafting: the count of products the materials allow, the pace and stamina of a run,
// and one recipe crafted step by step to its exact requests against the server's answers.
#include <gtest/gtest.h>

#include <string>

#include "handlers/msg_rcv_ctrl.h"
#include "items/high_level_job.h"
#include "net/net_message.h"
#include "panels/running_form.h"
#include "ui/text_input_form.h"
#include "support/bag_window_scope.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "world/man_own.h"
#include "world/world_fixture.h"

namespace qel::high_level_job_test {
namespace {

constexpr const char* kCookLow = "\xBC\x70\xC3\xC0\xB5\xA5\xAF\xC5\xA4\xA3\xA8\xAC";  // 廚藝等級不足
constexpr const char* kToolBroken = "\xA4\x75\xA8\xE3\xB7\x6C\xC3\x61";              // 工具損壞
constexpr std::uint16_t kPan = 26005, kRice = 25071, kFish = 25031, kDish = 43001, kFeast = 43002;

TItemMaterial Line(std::uint16_t id, int needed, int held) {
  return {id, "", static_cast<std::int16_t>(needed), static_cast<std::uint16_t>(held)};
}

TEST(HighLevelJobRules, TheMaterialsBoundTheCount) {
  struct Case {
    const char* what;
    std::array<TItemMaterial, 4> lines;
    bool carpentry;
    int measure, expected;
  } cases[] = {
      {"the scarcest line decides", {Line(1, 2, 9), Line(2, 1, 3), Line(3, 0, 0), Line(0, 0, 0)}, false, 0, 3},
      {"no first material, no product", {Line(1, 1, 0), Line(2, 1, 500), {}, {}}, false, 0, 0},
      {"carpentry stops at 60 with the held measure", {Line(1, 1, 500), {}, {}, {}}, true, 3, 57},
      {"a full carpentry stack allows none", {Line(1, 1, 500), {}, {}, {}}, true, 60, 0},
      {"large stocks count at once", {Line(1, 1, 65535), Line(2, 3, 65535), {}, {}}, false, 0, 21845},
      {"a recipe that asks for nothing makes nothing", {Line(1, 0, 5), Line(2, -2, 5), {}, {}}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HighLvJob_CountMaximum(c.lines, c.carpentry, c.measure), c.expected);
  }
  struct Pace {
    int d, interval, stamina;
  } paces[] = {{0, 2200, 8}, {8, 600, 0}, {9, 400, 1}, {10, 200, 1}, {25, 200, 1}};
  for (const Pace& p : paces) {
    EXPECT_EQ(HighLvJob_StepInterval(p.d), p.interval) << p.d;
    EXPECT_EQ(HighLvJob_StaminaCost(p.d), p.stamina) << p.d;
  }
}

class HighLevelJob : public ::testing::Test, public test::BagWindowScope {
 public:
  HighLevelJob() {
    w.role.BagCapacity = 20;
    w.role.Sp = 100;
    items.Add(0);
    items.Add(kPan, 6).stackMode = 0;
    items.Add(kRice, 39).stackMode = 2;
    items.Add(kFish, 39).stackMode = 2;
    Recipe(kDish, 10, {kRice, kFish}, {2, 1});
    Recipe(kFeast, 60, {kRice, 0}, {5, 0});  // above the own cooking level: not listed
    g_MenuHandler->AddForm(&form);
    g_MaterialStore = {};
  }
  ~HighLevelJob() override { g_MenuHandler->RemoveForm(&form); }
  void Recipe(std::uint16_t id, int level, std::array<std::uint16_t, 2> ids, std::array<int, 2> quantities) {
    ObjDataRecord& r = items.Add(id, 43);
    r.requirementKinds[2] = 11;
    r.requirementLevels[2] = static_cast<std::uint8_t>(level);
    r.repairIds = {ids[0], ids[1], 0, 0};
    r.repairQuantities = {static_cast<std::int16_t>(quantities[0]), static_cast<std::int16_t>(quantities[1]), 0, 0};
  }
  void Skills(int fishing, int cooking) {
    w.role.JobSkills[2].Level = static_cast<std::uint8_t>(fishing);
    w.role.JobSkills[4].Level = static_cast<std::uint8_t>(cooking);
  }
  // A left click on quantity box i (0 one, 1 the maximum, 2 a typed number) of the shown window.
  void ClickBox(int i) {
    ui.ClickAt(form.Left + 13 + 75 * i + 8, form.Top + 350 + 8);
    ui.Frame();
  }
  // The number dialog's answer typed and confirmed.
  void AnswerNumber(const std::string& typed) {
    input.Field->SetText(typed);
    input.OkButton->DoLeftButtonDown(0, 0, 0);
  }
  std::string Step(int toolSlot) const {
    return TNetMessage(8, 6).Byte(4).Word(kPan).Byte(40).Byte(50).Byte(0).Byte(toolSlot).Word(kDish).Check(1).Bytes();
  }

  Twb_TextInputForm input;
  test::ScopedGlobal<Twb_TextInputForm> inputScope{g_TextInputForm, &input};
  TJ_HighLvJobFrom form;
  test::ScopedGlobal<TJ_HighLvJobFrom> formScope{g_HighLvJobForm, &form};
  Tcs_MsgRcvCtrl rcv;
};

TEST_F(HighLevelJob, WithoutToolOrSkillNothingOpens) {
  Skills(50, 20);
  EXPECT_FALSE(HighLvJob_OpenWithTool(7));
  EXPECT_EQ(LastPrompt(), "\xA8\xAD\xA4\x57\xA8\x53\xA6\xB3\xA4\x75\xA8\xE3");  // 身上沒有工具
  w.role.AddItems(kPan, 40, 50, 0, 1);
  Skills(49, 20);
  EXPECT_TRUE(HighLvJob_OpenWithTool(7));
  EXPECT_EQ(LastPrompt(), kCookLow);
  EXPECT_FALSE(form.Visible);
}

TEST_F(HighLevelJob, ARecipeIsCraftedStepByStepAsTheAnswersCome) {
  Skills(50, 20);
  w.role.AddItems(kRice, 0, 9, 0, 9);
  w.role.AddItems(kFish, 0, 3, 0, 3);
  w.role.AddItems(kPan, 40, 50, 0, 1);
  const int toolSlot = 2;
  ASSERT_TRUE(HighLvJob_OpenWithTool(7));
  ASSERT_TRUE(form.Visible);
  ASSERT_EQ(form.Recipes.size(), 1u);  // the feast needs cooking 60
  form.SelectRecipe(1);
  EXPECT_EQ(form.Data.Materials[0].Held, 9);
  EXPECT_EQ(form.Data.Maximum, 3);  // three fish
  ClickBox(2);
  EXPECT_EQ(form.Settings[1].Mode, 3);
  ASSERT_EQ(ui.handler.ModalWindow, &input);
  EXPECT_EQ(input.Field->GetText(), "1");  // the remembered typed quantity
  AnswerNumber("0");                       // out of range: asked again
  ASSERT_EQ(ui.handler.ModalWindow, &input);
  AnswerNumber("2");
  EXPECT_EQ(form.Settings[1].Quantity, 2);
  form.Start();
  ASSERT_TRUE(form.Running);
  const int pause = HighLvJob_StepInterval(10);  // cooking 20 for a recipe of 10
  form.RunStep();
  EXPECT_TRUE(w.link.Take().empty());  // the first request waits for the pause too
  w.clock.Advance(static_cast<std::uint32_t>(pause + 1));
  form.RunStep();
  EXPECT_EQ(w.link.TakeOne(), Step(toolSlot));
  w.clock.Advance(static_cast<std::uint32_t>(pause + 1));
  form.RunStep();
  EXPECT_TRUE(w.link.Take().empty());  // no answer yet
  rcv.Dispatch(9, std::string{11, static_cast<char>(kDish & 0xFF), static_cast<char>(kDish >> 8)});
  form.RunStep();
  EXPECT_EQ(w.link.TakeOne(), Step(toolSlot));
  EXPECT_EQ(form.Data.Remaining, 0);
  rcv.Dispatch(9, std::string{11, static_cast<char>(kDish & 0xFF), static_cast<char>(kDish >> 8)});
  w.clock.Advance(1101);
  form.RunStep();
  EXPECT_FALSE(form.Running);
  EXPECT_FALSE(form.Visible);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(form.Settings[1].LastProduct, kDish);  // remembered for the next opening
}

TEST_F(HighLevelJob, ALostToolOrASilentServerEndsTheRun) {
  Skills(50, 20);
  w.role.AddItems(kRice, 0, 9, 0, 9);
  w.role.AddItems(kFish, 0, 3, 0, 3);
  w.role.AddItems(kPan, 40, 50, 0, 1);
  ASSERT_TRUE(HighLvJob_OpenWithTool(7));
  form.SelectRecipe(1);
  ClickBox(1);
  EXPECT_EQ(form.Settings[1].Mode, 2);
  EXPECT_EQ(ui.handler.ModalWindow, nullptr);
  form.Start();
  ClickBox(0);
  EXPECT_EQ(form.Settings[1].Mode, 2);  // not while the run goes on
  w.clock.Advance(TJ_HighLvJobFrom::kAnswerWait);
  form.RunStep();
  EXPECT_FALSE(form.Running);  // no answer for 30 s
  ASSERT_TRUE(HighLvJob_OpenWithTool(7));
  form.SelectRecipe(1);
  form.Start();
  ASSERT_TRUE(form.Running);
  w.role.TakeItem(kPan, 40, 50, 0, 3);
  form.RunStep();
  EXPECT_FALSE(form.Running);
  EXPECT_EQ(LastPrompt(), kToolBroken);
}

// Choosing a carpentry recipe measures its product in the bag even when no material is held, so
// the bag's stack-limit notice speaks of the recipe chosen, not the one before.
TEST_F(HighLevelJob, ACarpentryRecipeMeasuresItsOwnProduct) {
  w.role.AddItems(kDish, 0, 10, 0, 10);
  form.Job = 3;
  form.Recipes = {{0, kDish}};
  form.Data.HeldMeasure = 60;  // the last product's stack was full
  form.SelectRecipe(1);
  EXPECT_EQ(form.Data.HeldMeasure, 1);
  EXPECT_EQ(form.Data.Maximum, 0);
  form.Start();
  EXPECT_EQ(LastPrompt(), "");
}

}  // namespace
}  // namespace qel::high_level_job_test
