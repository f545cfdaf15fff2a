// Dropping, deleting and merging bag items: the place and item checks, the quantity dialogs and
// questions, and the exact requests.
#include <gtest/gtest.h>

#include "gameui/i_image.h"
#include "items/high_level_job.h"
#include "items/select_skill_form.h"
#include "panels/bag_fixture.h"
#include "nation/nation_tables.h"
#include "ui/editor.h"
#include "world/own_work.h"

namespace qel::test {
namespace {

// The literal breaks before "a" because a \x escape takes in every hex digit after it, and "a" is
// one. Joined up, \xA6a would be read as a single escape, too large for a char. The breaks before
// "0" and "A" in the texts below are there for the same reason.
constexpr const char* kNoDropHere = "\xA6\xB9\xA6" "a\xA4\xA3\xA5i\xA5\xE1\xB1\xF3\xAA\xAB\xAB~";        // 此地不可丟棄物品
constexpr const char* kCannotDrop = "\xB5L\xAAk\xA5\xE1\xB1\xF3\xAA\xAB\xAB~";                       // 無法丟棄物品
constexpr const char* kHiddenNoDrop =
    "\xC1\xF4\xA8\xAD\xAA\xAC\xBA\x41\xA4\x55\xB5\x4C\xAA\x6B\xA5\xE1\xB1\xF3\xAA\xAB\xAB\x7E";  // 隱身狀態下無法丟棄物品
constexpr const char* kCityNoDrop = "\xA6\xB9\xAB\xB0\xA4\xA3\xA5\x69\xA5\xE1\xB1\xF3\xAA\xAB\xAB\x7E";  // 此城不可丟棄物品
constexpr const char* kNeverDropped = "\xA6\xB9\xAA\xAB\xA4\xA3\xAF\xE0\xA5\xE1\xB1\xF3";             // 此物不能丟棄
constexpr const char* kTimedNoDrop = "\xA6\xB9\xAA\xAB\xAB~\xA4\xA3\xAF\xE0\xA5\xE1\xB1\xF3";        // 此物品不能丟棄
constexpr const char* kTimedDaysLeft =
    "\xA6\xB9\xAA\xAB\xAB~\xB3\xD1\xBEl\xA4\xD1\xBC\xC6\xAC\xB0" "0\xA4\xD1\xAE\xC9,\xA4~\xAF\xE0\xA7R\xB0\xA3";  // 此物品剩餘天數為0天時,才能刪除
constexpr const char* kInUse = "\xA8\xCF\xA5\xCE\xA4\xA4\xB5L\xAAk\xA5\xE1\xB1\xF3";                 // 使用中無法丟棄
constexpr const char* kSureDelete = "\xA7" "A\xBDT\xA9w\xADn\xA7R\xB0\xA3";                          // 你確定要刪除
constexpr const char* kCannotMerge = "\xA6\xB9\xAA\xAB\xAB~\xB5L\xAAk\xB2\xD6\xBFn";                  // 此物品無法累積
constexpr const char* kMergeTooMany =
    "\xB2\xD6\xA5[\xBC\xC6\xA5\xD8\xA4j\xA9\xF3\xA8\xE4\xA4\xA4\xA4@\xBC\xCB\xB3\xCC\xA4j\xBC\xC6\xB6q";  // 累加數目大於其中一樣最大數量

// Each case drags the only bag item onto no target, which is the ground, and expects either a
// prompt and no request, or one request and no prompt.
TEST(BagDropTest, TheGroundChecksByPlaceAndItem) {
  struct Case {
    const char* name;
    TMapNumber map;
    std::uint16_t id;
    const char* prompt;  // "" = dropped
    std::uint8_t ownState = 0;
    std::uint8_t dropLaw = 0;  // the city law switch that allows drops (2: not allowed)
  };
  // Neighbouring rows differ in one value to show which one decides. Map 1200 is refused with law
  // 2 and dropped with law 1, while 1201 drops even with law 2, so the law does not reach that
  // sub-scene.
  const std::vector<Case> cases = {
      {"the arena map", 5155, 800, kNoDropHere},
      {"hidden", 101, 800, kHiddenNoDrop, 8},
      {"sneaking is not hiding", 101, 800, "", 3},
      {"a city's inner sub-scene", 1233, 800, kCannotDrop},
      {"sub-scene 47", 4447, 800, kCannotDrop},
      {"map 4640", 4640, 800, kCannotDrop},
      {"an outer city beyond 44", 4533, 800, ""},
      {"the city's outdoors where its law forbids drops", 1200, 800, kCityNoDrop, 0, 2},
      {"its work area, forbidden", 1273, 800, kCityNoDrop, 0, 2},
      {"its outdoors, allowed", 1200, 800, "", 0, 1},
      {"another sub-scene of that city", 1201, 800, "", 0, 2},
      {"a bound item", 101, 19603, kNeverDropped},
      {"a general's medicine", 101, 65250, kNeverDropped},
      {"an ordinary drop", 101, 800, ""},
  };
  for (const Case& c : cases) {
    // A new world for each case starts with an empty bag, prompt line and link, so nothing is left
    // over from the case before.
    BagWorld w;
    w.role.MapNo = c.map;
    // The work state and the city flags are globals outside BagWorld, so each case sets both, even
    // to 0.
    g_OwnWork.Special.Kind = c.ownState;
    CityActivityFlags[8] = c.dropLaw;
    w.Fill({{c.id, 7, 9, 1}});
    w.bag.OnBagItemDropped(w.bag.GridPicture(0, 0), nullptr);
    EXPECT_EQ(w.LastPrompt(), c.prompt) << c.name;
    const std::vector<std::string> sent = w.link.Take();
    if (std::string(c.prompt).empty())
      EXPECT_EQ(sent, (std::vector<std::string>{BagWorld::ItemAction(3, w.role.Bag[0].Item(), 1, 0)})) << c.name;
    else
      EXPECT_TRUE(sent.empty()) << c.name;
  }
  // EXPECT failures do not end the test, so these resets are still reached and later tests start
  // from 0.
  g_OwnWork.Special.Kind = 0;
  CityActivityFlags[8] = 0;

  // A working map figure drops nothing and says nothing.
  BagWorld w;
  w.Fill({{800, 7, 9, 1}});
  w.men.GetOwnMan()->SetWorking(true);
  // Called directly, since the figure's working state has to stop the drop here without any
  // prompt.
  w.bag.DropOnGround(0);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(w.LastPrompt(), "");
}

// The stack is bag index 0 and holds 5. Quantities 7 and 0 fall outside 1 to 5 and leave the
// dialog's item pending, so the 3 that follows is still accepted.
TEST(BagDropTest, AStackAsksTheQuantityPrefilledAndSendsOnlyAQuantityItHolds) {
  BagWorld w;
  w.Fill({{810, 0, 5, 5, 0, 2}});
  w.bag.DropOrDeleteItem(0, 0);
  EXPECT_EQ(w.input.Prompt, "\xBC\xC6\xB6q:1~5");  // 數量:1~5
  EXPECT_EQ(w.input.Field->Text, "5");
  EXPECT_EQ(w.bag.Pending, 0);
  w.input.OnNumber(true, 7);
  w.input.OnNumber(true, 0);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(w.bag.Pending, 0);
  w.input.OnNumber(true, 3);
  // The request carries the chosen 3 in place of the stack's 5, and position 1, which is bag index
  // 0 counted from one.
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{BagWorld::ItemAction(3, {810, 0, 3, 0}, 1, 0)}));
  // 255 means that nothing is pending; 0 could not, being a valid bag index.
  EXPECT_EQ(w.bag.Pending, 255);
}

TEST(BagDropTest, DeletingAsksTheQuantityThenConfirms) {
  BagWorld w;
  w.Fill({{820, 0, 5, 5, 0, 2}, {821, 7, 9, 1}});
  w.bag.SelectSlot(0, 0);
  w.bag.OnTabClick(1006);
  // Unlike the drop dialog, which offers the whole stack, deletion starts with an empty field.
  EXPECT_EQ(w.input.Field->Text, "");
  w.input.OnNumber(true, 3);
  EXPECT_EQ(w.question.Question, std::string(kSureDelete) + "3\xAD\xD3" + "It820");  // 你確定要刪除3個It820
  w.question.OnAnswer(false, w.question.A);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(w.bag.Selected, -1);
  EXPECT_EQ(w.bag.Pending, 255);

  // The refusal cleared the selection, so the slot has to be selected again before the second try.
  w.bag.SelectSlot(0, 0);
  w.bag.OnTabClick(1006);
  w.input.OnNumber(true, 3);
  w.question.OnAnswer(true, w.question.A);
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{BagWorld::ItemAction(6, {820, 0, 3, 0}, 1, 0)}));

  // A single piece asks at once, with its bag position as the question's value.
  w.bag.SelectSlot(0, 1);
  w.bag.OnTabClick(1006);
  EXPECT_EQ(w.question.Question, std::string(kSureDelete) + "It821");
  w.question.OnAnswer(true, w.question.A);
  EXPECT_EQ(w.link.Take(), (std::vector<std::string>{BagWorld::ItemAction(6, w.role.Bag[1].Item(), 2, 0)}));
}

TEST(BagDropTest, TimedItemsAndThePackHaveTheirOwnRules) {
  BagWorld w;
  w.Fill({{830, 2, 30, 1, 0, 1, 15}, {831, 0, 30, 1, 0, 1, 16}});
  w.bag.DropOrDeleteItem(0, 0);
  EXPECT_EQ(w.LastPrompt(), kTimedNoDrop);
  // The second argument picks the action: 0 drops, 2 deletes. Item 830 has a first value of 2 and
  // is refused both ways; 831 has 0, so it cannot be dropped but its deletion is asked.
  w.bag.DropOrDeleteItem(0, 2);
  EXPECT_EQ(w.LastPrompt(), kTimedDaysLeft);
  w.bag.DropOrDeleteItem(1, 0);
  EXPECT_TRUE(w.link.Take().empty());
  w.bag.DropOrDeleteItem(1, 2);
  EXPECT_EQ(w.question.Question, std::string(kSureDelete) + "It831");

  // The pack cannot be dropped while it is the only one and less than 100 load is free.
  BagWorld p;
  // With a maximum load of 1000, this leaves 50 free, below the 100 needed.
  p.role.Load = 950;
  p.Fill({{65002, 9, 9, 1}});
  p.bag.DropOrDeleteItem(0, 0);
  EXPECT_EQ(p.LastPrompt(), kInUse);
  EXPECT_TRUE(p.link.Take().empty());
  // Fill appends, so the bag now holds two packs. The load is still 950, so the second pack alone
  // lifts the refusal.
  p.Fill({{65002, 9, 9, 1}});
  p.bag.DropOrDeleteItem(0, 0);
  EXPECT_EQ(p.link.Take().size(), 1u);
}

TEST(BagDropTest, MergingAsksForTwoItemsOfOneGroupWhoseCountsFit) {
  BagWorld w;
  // Group 5: 65036, 65037; group 7: 65074.
  w.Fill({{65036, 3, 10, 1}, {65037, 4, 6, 1}, {65074, 1, 10, 1}, {65038, 9, 10, 1}});
  w.bag.OnBagItemDropped(w.bag.GridPicture(0, 0), w.bag.GridPicture(0, 2));
  EXPECT_EQ(w.LastPrompt(), kCannotMerge);
  // The counts 9 and 4 make 13, more than either maximum, 10 or 6.
  w.bag.OnBagItemDropped(w.bag.GridPicture(0, 3), w.bag.GridPicture(0, 1));
  EXPECT_EQ(w.LastPrompt(), kMergeTooMany);
  EXPECT_TRUE(w.bag.ItemAddText.empty());

  // 3 and 4 make 7, which is over the target's maximum of 6 but within the source's 10, and the
  // merge is accepted.
  w.bag.OnBagItemDropped(w.bag.GridPicture(0, 0), w.bag.GridPicture(0, 1));
  // The entry with the smaller maximum first: the target (maximum 6), then the source.
  const std::string expected{'\x0D', '\xFE', 4, 6, 0, 1, '\x0C', '\xFE', 3, 10, 0, 0};
  // Each entry takes six bytes: the id with its low byte first (0x0D 0xFE is 65037), the count,
  // the maximum, a zero and the bag index.
  EXPECT_EQ(w.bag.ItemAddText, expected);
  EXPECT_EQ(w.modal.Mode, 27);
  // The drop only prepares the text and the modal window; no request has gone out at this point.
  EXPECT_TRUE(w.link.Take().empty());
}

// The militia synthesis window takes its gems from the militia store only: a gem dragged from the
// bag onto it is refused as the wrong material, and no slot is filled.
TEST(BagDropTest, ABagGemOnTheMilitiaSynthesisWindowIsRefused) {
  BagWorld w;
  w.Fill({{.id = 52047, .hi = 0, .lo = 0, .count = 3, .stackMode = 2}});
  Tok_SynthesizeForm form;
  ScopedGlobal<Tok_SynthesizeForm> scope{g_MilitiaSynthesizeForm, &form};
  // The store holds the same gem, so the refusal comes from where the gem was dragged from, not
  // from its id.
  g_MaterialStore.Records = {{52047, 9}};
  form.SetMode(2, 2);
  form.SetVisible(true);
  w.bag.OnBagItemDropped(w.bag.GridPicture(0, 0), &form);
  EXPECT_EQ(form.Filled, 0);
  EXPECT_EQ(w.LastPrompt(), "\xA7\x41\xBF\xEF\xA8\xEC\xBF\xF9\xBB\x7E\xAA\xBA\xA6\x58\xA6\xA8\xA7\xF7\xAE\xC6\xC5\x6F");  // 你選到錯誤的合成材料囉
  EXPECT_EQ(w.role.CountItem(52047), 3);
  // The store is a global that no guard restores, so it is emptied by hand for the tests that
  // follow.
  g_MaterialStore = {};
}

}  // namespace
}  // namespace qel::test
