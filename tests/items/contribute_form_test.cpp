// The resource store donation: which materials are listed where, moving quantities, the worth
// needed, the request, and the repeat of the last donation.
#include <gtest/gtest.h>

#include <string>

#include "items/contribute_form.h"
#include "net/net_message.h"
#include "panels/running_form.h"
#include "support/bag_window_scope.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "ui/editor.h"
#include "ui/scroll_button.h"
#include "world/man_own.h"
#include "world/world_fixture.h"

namespace qel::contribute_form_test {
namespace {

constexpr const char* kBelow100 = "\xC2\xE0\xB4\xAB\xC1\x60\xB6\x71\xBB\xDD\xA4\x6A\xA9\xF3\xB5\xA5\xA9\xF3\x31\x30\x30";
constexpr const char* kWholeNumber = "\xBD\xD0\xBF\xE9\xA4\x4A\xBE\xE3\xBC\xC6";  // 請輸入整數
constexpr const char* kLacking = "\xB8\xEA\xB7\xBD\xA4\xA3\xA8\xAC";  // 資源不足
constexpr std::uint16_t kStone = 25001, kIron = 25002, kSnakeBile = 25022, kChicken = 25012;

class Contribute : public ::testing::Test, public test::BagWindowScope {
 public:
  Contribute() {
    w.role.BagCapacity = 20;
    w.role.MapNo = 1401;  // a city hall
    items.Add(0);
    for (std::uint16_t id : {kStone, kIron, kSnakeBile, kChicken}) items.Add(id, 39).stackMode = 2;
    TB_ContributeForm::LastDonation = {};
  }
  ~Contribute() override { Contribute_FreeWindows(); }
  void Carry(std::uint16_t id, int count) { w.role.AddItems(id, 0, static_cast<std::uint8_t>(count), 0, count); }

};

TEST_F(Contribute, TheRareMaterialIsListedOnlyInACamp) {
  Carry(kChicken, 5);
  Carry(kSnakeBile, 1);
  TB_ContributeForm::Open(1);
  ASSERT_NE(g_ContributeForm, nullptr);
  ASSERT_EQ(g_ContributeForm->Rows.size(), 1u);
  EXPECT_EQ(g_ContributeForm->ItemOf(g_ContributeForm->Rows[0]), kChicken);
  w.role.MapNo = 1433;  // a militia camp
  TB_ContributeForm::Open(1);
  ASSERT_EQ(g_ContributeForm->Rows.size(), 2u);
  EXPECT_EQ(g_ContributeForm->ItemOf(g_ContributeForm->Rows[1]), kSnakeBile);
  EXPECT_EQ(g_ContributeForm->WorthOf(g_ContributeForm->Rows[1]), 100);
}

std::int64_t g_foodRoom = 0;

// In a militia camp the store's figures decide: what it cannot take is not listed, and food worth
// more than ten times its room left is refused with its text, the window staying open.
TEST_F(Contribute, TheCampsStoreTakesNoMoreThanItsRoom) {
  const TContributeHooks saved = g_ContributeHooks;
  g_ContributeHooks.militiaCanStore = [](int kind, std::uint16_t id) { return kind == 1 && id != kChicken; };
  g_ContributeHooks.militiaRoom = [](int kind) { return kind == 1 ? g_foodRoom : std::int64_t{0}; };
  w.role.MapNo = 1433;  // a militia camp
  Carry(kChicken, 5);
  Carry(kSnakeBile, 1);
  TB_ContributeForm::Open(1);
  ASSERT_NE(g_ContributeForm, nullptr);
  ASSERT_EQ(g_ContributeForm->Rows.size(), 1u);
  EXPECT_EQ(g_ContributeForm->ItemOf(g_ContributeForm->Rows[0]), kSnakeBile);
  g_ContributeForm->MoveAll(0);
  g_foodRoom = 999;
  g_ContributeForm->Donate();
  EXPECT_EQ(LastPrompt(), "\xA9\xD2\xAE\xBD\xC3\xD8\xAA\xAB\xB8\xEA\xB6\x57\xB9\x4C\xB0\xEF\xC5\x7C\xA4\x57\xAD\xAD");
  ASSERT_NE(g_ContributeForm, nullptr);
  EXPECT_TRUE(w.link.Take().empty());
  g_foodRoom = 1000;
  g_ContributeForm->Donate();
  EXPECT_EQ(w.link.Take().size(), 5u);
  g_ContributeHooks = saved;
}

// The quantity question answers for the row pressed, though the list scrolled meanwhile.
TEST_F(Contribute, TheQuestionMovesTheRowItWasAskedOf) {
  Carry(kStone, 100);
  Carry(kIron, 10);
  TB_ContributeForm::Open(2);
  TB_ContributeForm* form = g_ContributeForm;
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->Rows.size(), 2u);
  // A press on a row's text asks as its cell does: taking back in the given column, giving in
  // the carried one.
  ui.ClickAt(form->Left + 264 + 100, form->Top + 50 + 16);
  EXPECT_NE(dynamic_cast<TB_ContributeGetBackForm*>(g_ContributeQuestion), nullptr);
  ContributeQuestion_Close();
  ui.ClickAt(form->Left + 70 + 100, form->Top + 50 + 16);
  ASSERT_NE(dynamic_cast<TB_ContributeInputForm*>(g_ContributeQuestion), nullptr);
  form->ScrollDown();    // the iron now stands in that cell
  ASSERT_EQ(form->Position, 2);
  g_ContributeQuestion->Field->SetText("5");
  g_ContributeQuestion->Confirm();
  EXPECT_EQ(form->Rows[0].Donate, 5);
  EXPECT_EQ(form->Rows[1].Donate, 0);
  EXPECT_EQ(g_ContributeQuestion, nullptr);
}

// Typed into the question the player opened by pressing a carried cell: leading zeros count for
// nothing, a value above 65,535 moves nothing however it is written.
TEST_F(Contribute, TheQuestionReadsLeadingZerosAsTheNumber) {
  Carry(kStone, 200);
  TB_ContributeForm::Open(2);
  TB_ContributeForm* form = g_ContributeForm;
  ASSERT_NE(form, nullptr);
  const struct {
    const char* typed;
    int moved;
  } cases[] = {{"000100", 100}, {"0000070000", 0}, {"00", 0}, {"0000000000000000000000000000000000012", 12}};
  for (const auto& c : cases) {
    ui.ClickAt(form->Left + 38 + 16, form->Top + 50 + 16);  // the stones' carried cell
    ASSERT_NE(g_ContributeQuestion, nullptr) << c.typed;
    ui.Type(c.typed);
    ui.Key(13);  // Enter
    EXPECT_EQ(form->Rows[0].Donate, c.moved) << c.typed;
    form->MoveAll(5);  // back to the carried column
    ContributeQuestion_Close();
  }
}

int g_refreshMarks = 0;

TEST_F(Contribute, WorthDecidesAndTheRequestLeavesOutEmptyRows) {
  const TContributeHooks saved = g_ContributeHooks;
  g_refreshMarks = 0;
  g_ContributeHooks.markResourcesRefresh = [] { ++g_refreshMarks; };
  Carry(kStone, 100);
  Carry(kIron, 10);
  TB_ContributeForm::Open(2);
  TB_ContributeForm* form = g_ContributeForm;
  ASSERT_NE(form, nullptr);
  form->MoveTyped(0, true, "30");
  form->MoveAll(6);  // the iron's donate cell: nothing to take back yet
  form->AskQuantity(1);  // the iron's carried cell asks how many
  ASSERT_NE(g_ContributeQuestion, nullptr);
  EXPECT_TRUE(g_ContributeQuestion->Donating);
  g_ContributeQuestion->Field->SetText("12a");
  g_ContributeQuestion->Confirm();
  EXPECT_EQ(LastPrompt(), kWholeNumber);
  ASSERT_NE(g_ContributeQuestion, nullptr);  // a wrong answer keeps the question
  form->MoveTyped(1, true, "70000");  // too large: nothing
  form->MoveTyped(1, true, "10");
  EXPECT_EQ(form->TotalText, "40/100");
  form->Donate();
  EXPECT_EQ(LastPrompt(), kBelow100);
  EXPECT_EQ(g_ContributeForm, nullptr);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(g_refreshMarks, 0);

  TB_ContributeForm::Open(2);
  g_ContributeForm->MoveAll(0);  // all 100 stones
  EXPECT_EQ(g_ContributeForm->TotalText, "100/100");
  g_ContributeForm->Donate();
  const auto sent = w.link.Take();
  ASSERT_EQ(sent.size(), 5u);  // the donation, then the property pages 5, 2, 3 and 4
  EXPECT_EQ(sent[0], TNetMessage(30, 3, 1).Word(kStone).Word(100).Bytes());
  EXPECT_EQ(TB_ContributeForm::LastDonation.Kind, 3);
  // The resources window is told to take those pages in without showing itself.
  EXPECT_EQ(g_refreshMarks, 1);
  g_ContributeHooks = saved;

  // The same bag again: the repeat restores the quantities; without the stones it cannot.
  TB_ContributeForm::Open(2);
  g_ContributeForm->Repeat();
  EXPECT_EQ(g_ContributeForm->Rows[0].Donate, 100);
  EXPECT_EQ(g_ContributeForm->Rows[0].Available, 0);
  w.role.TakeItem(kStone, 0, 50, 0, 1);
  TB_ContributeForm::Open(2);
  g_ContributeForm->Repeat();
  EXPECT_EQ(LastPrompt(), kLacking);
}

TEST_F(Contribute, TheThumbFollowsTheArrowsAndChoosesWhenDragged) {
  items.Add(25003, 39).stackMode = 2;
  Carry(kStone, 5);
  Carry(kIron, 5);
  Carry(25003, 5);
  TB_ContributeForm::Open(2);
  TB_ContributeForm* form = g_ContributeForm;
  ASSERT_EQ(form->Rows.size(), 3u);
  form->ScrollDown();
  EXPECT_EQ(form->Position, 2);
  EXPECT_EQ(form->Thumb->Top, 62 + 135 / 2);
  form->ScrollUp();
  form->ScrollUp();  // already at the top
  EXPECT_EQ(form->Position, 1);
  form->Thumb->Top = 62 + 135;
  form->Thumb->OnMove();
  EXPECT_EQ(form->Position, 3);
}

}  // namespace
}  // namespace qel::contribute_form_test
