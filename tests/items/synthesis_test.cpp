// Gem synthesis: which slot a gem takes, which skills the chooser offers, the personal window
// giving its gems back, and the militia window's repeat driven by the server's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gamebase/text_tables.h"
#include "gameui/i_image.h"
#include "handlers/msg_rcv_ctrl.h"
#include "items/high_level_job.h"
#include "items/select_skill_form.h"
#include "nation/militia_storage_form.h"
#include "panels/item_form2.h"
#include "net/net_message.h"
#include "panels/running_form.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/text_input_form.h"
#include "support/bag_window_scope.h"
#include "support/item_table.h"
#include "support/scoped_global.h"
#include "world/man_own.h"
#include "world/world_fixture.h"

namespace qel::synthesis_test {
namespace {

TEST(SynthesisRules, EachGemHasItsSlot) {
  using Slots = std::array<std::uint16_t, 5>;
  struct Case {
    const char* what;
    int mode, choice;
    std::uint16_t gem;
    Slots slots;
    int expected;
  } cases[] = {
      {"smelting puts 52039 first", 1, 3, 52039, {}, 0},
      {"a second 52039 is ignored", 1, 3, 52039, {52039, 0, 0, 0, 0}, -1},
      {"52044 is cooking's own", 1, 1, 52044, {}, 2},
      {"52044 for alchemy", 1, 2, 52044, {}, 3},
      {"52051 always last", 1, 5, 52051, {}, 4},
      {"a master gem in a gem synthesis", 1, 1, 52046, {}, -2},
      {"alchemy's own master gem first", 2, 2, 52047, {}, 0},
      {"the next one into the first free slot", 2, 2, 52047, {52047, 0, 0, 0, 0}, 1},
      {"another master gem never takes slot 0", 2, 2, 52046, {0, 52046, 0, 0, 0}, 2},
      {"no room left", 2, 2, 52048, {52047, 1, 1, 1, 1}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Synthesis_SlotFor(c.mode, c.choice, c.gem, c.slots), c.expected) << c.what;
  EXPECT_EQ(Synthesis_SkillNumber(1), 4);
  EXPECT_EQ(Synthesis_SkillNumber(5), 8);
}

class Synthesis : public ::testing::Test, public test::BagWindowScope {
 public:
  Synthesis() {
    w.role.BagCapacity = 20;
    w.role.MapNo = 1401;
    w.role.MaxLoad = 500;
    items.Add(0);
    for (std::uint16_t id = 52035; id <= 52051; ++id) items.Add(id, 47).stackMode = id == 52047 ? 2 : 0;
    g_MaterialStore = {};
  }
  ~Synthesis() override { g_MaterialStore = {}; }
  void Skill(int k, int level) { w.role.JobSkills[static_cast<std::size_t>(k)].Level = static_cast<std::uint8_t>(level); }
  // A left press on a window's OK button, released at (x, y) of the screen.
  static void PressOkReleaseAt(Twb_Button* ok, int x, int y) {
    ok->DoLeftButtonDown(0, x, y);
    ok->DoLeftButtonUp(0, x, y);
    ok->State = 0;
  }
  static void ClickOk(Twb_Button* ok) {
    const Twb_Point p = ok->ScreenPos();
    PressOkReleaseAt(ok, p.x + 5, p.y + 5);
  }

  Tcs_MsgRcvCtrl rcv;
  Twb_TextInputForm input;
  test::ScopedGlobal<Twb_TextInputForm> inputScope{g_TextInputForm, &input};
};

TEST_F(Synthesis, TheChooserOffersWhatTheSkillsAllow) {
  struct Case {
    int skill, level, cooking;
    bool cookingOffered;
  } cases[] = {{2, 100, 0, true}, {3, 100, 19, false}, {3, 100, 20, true}, {1, 99, 50, false}};
  for (const Case& c : cases) {
    w.role.JobSkills = {};
    Skill(c.skill, c.level);
    Skill(4, c.cooking);
    EXPECT_EQ(Synthesis_ChoiceEnabled(1), c.cookingOffered) << c.skill << " at " << c.level;
  }
  Tmo_SelectSkillForm chooser;
  chooser.SetMode(1);
  chooser.UpdateChoices();
  chooser.Confirm();  // nothing without a choice
  EXPECT_EQ(g_SynthesizeForm, nullptr);
}

TEST_F(Synthesis, ThePersonalWindowGivesItsGemsBackWhenClosed) {
  Tmo_SynthesizeForm form;
  test::ScopedGlobal<Tmo_SynthesizeForm> scope{g_SynthesizeForm, &form};
  form.SetMode(1, 3);
  form.SetVisible(true);
  for (std::uint16_t id : {std::uint16_t{52039}, std::uint16_t{52041}, std::uint16_t{52051}}) w.role.AddItems(id, 1, 1, 0, 1);
  own.RefreshEquipment();
  for (int v = own.ViewCount() - 1; v >= 0; --v) form.DropMaterial(v);
  EXPECT_EQ(form.Filled, 3);
  EXPECT_EQ(w.role.CountItem(52039), 0);
  form.Confirm();
  EXPECT_TRUE(w.link.Take().empty());  // five gems needed
  form.Close();
  for (std::uint16_t id : {std::uint16_t{52039}, std::uint16_t{52041}, std::uint16_t{52051}}) EXPECT_EQ(w.role.CountItem(id), 1) << id;
  EXPECT_EQ(form.Filled, 0);
}

// A gem dragged from a stack in the bag takes one piece of it; dragged back or given back on
// closing, that one piece returns to the stack.
TEST_F(Synthesis, AGemDraggedFromAStackTakesOnePiece) {
  Tmo_SynthesizeForm form;
  test::ScopedGlobal<Tmo_SynthesizeForm> scope{g_SynthesizeForm, &form};
  Tk_ItemForm2 bag;
  test::ScopedGlobal<Tk_ItemForm2> bagScope{g_ItemForm2, &bag};
  // The master synthesis opened as the player does: alchemy ticked in the chooser, then its OK.
  // Alchemy's 52047 goes first, then to the next free slots.
  Skill(7, 100);
  Skill(11, 20);
  ui.handler.AddForm(&form);
  Tmo_SelectSkillForm chooser;
  chooser.SetMode(2);
  chooser.UpdateChoices();
  chooser.SetVisible(true);
  chooser.Boxes[1]->DoLeftButtonDown(0, 0, 0);  // the alchemy box
  // OK acts on the release over it; pressed and let go elsewhere it does nothing.
  const Twb_Point ok = chooser.OkButton->ScreenPos();
  PressOkReleaseAt(chooser.OkButton, ok.x + 5, ok.y + 40);
  EXPECT_FALSE(form.Visible);
  ClickOk(chooser.OkButton);
  ASSERT_EQ(g_SynthesizeForm, &form);
  ASSERT_EQ(form.Mode, 2);
  ASSERT_EQ(form.Choice, 2);
  ASSERT_TRUE(form.Visible);
  w.role.AddItems(52047, 0, 5, 0, 1);  // one stack of five
  own.RefreshEquipment();
  Tk_ItemImage* stack = bag.GridPicture(0, 0);
  bag.OnBagItemDropped(stack, &form);
  bag.OnBagItemDropped(stack, &form);
  EXPECT_EQ(form.Filled, 2);
  EXPECT_EQ(form.Slots[1]->ItemId, 52047);
  EXPECT_EQ(w.role.CountItem(52047), 3);
  form.Slots[1]->OnDrop(form.Slots[1], stack);  // dragged back onto the bag
  EXPECT_EQ(form.Filled, 1);
  EXPECT_EQ(w.role.CountItem(52047), 4);
  form.Close();
  EXPECT_EQ(w.role.CountItem(52047), 5);
}

TEST_F(Synthesis, TheMilitiaWindowRepeatsAsTheAnswersCome) {
  Tok_SynthesizeForm form;
  test::ScopedGlobal<Tok_SynthesizeForm> scope{g_MilitiaSynthesizeForm, &form};
  g_MaterialStore.Records = {{52047, 9}};
  form.SetMode(2, 2);
  form.SetVisible(true);
  form.DropMaterial(52047);
  form.DropMaterial(52047);
  EXPECT_EQ(form.Maximum, 4);  // nine stored, two named
  // The third repeat box clicked asks for the number; more than the gems allow is cut down.
  ui.handler.AddForm(&form);
  const auto clickBox = [&](int i) {
    ui.ClickAt(form.Left + 43 + 75 * i + 8, form.Top + 280 + 8);
    ui.Frame();
  };
  const auto answer = [&](const std::string& typed) {
    input.Field->SetText(typed);
    input.OkButton->DoLeftButtonDown(0, 0, 0);
  };
  clickBox(2);
  EXPECT_EQ(form.RepeatMode, 3);
  ASSERT_EQ(ui.handler.ModalWindow, &input);
  answer("9");
  EXPECT_EQ(form.Typed, 4);
  clickBox(2);
  answer("3");
  EXPECT_EQ(form.Typed, 3);
  ClickOk(form.OkButton);
  clickBox(0);
  EXPECT_EQ(form.RepeatMode, 3);  // not while the repeat runs
  ui.handler.RemoveForm(&form);
  const std::string request = TNetMessage(8, 16).Byte(4).Byte(11).Word(52047).Word(52047).Word(0).Word(0).Word(0).Bytes();
  EXPECT_EQ(w.link.TakeOne(), request);
  for (int answer = 1; answer <= 3; ++answer) {
    w.clock.Advance(Tok_SynthesizeForm::kRepeatGap + 1);
    form.RepeatStep();
    if (answer > 1) {
      EXPECT_EQ(w.link.TakeOne(), request);
    }
    EXPECT_TRUE(w.link.Take().empty()) << "waits for answer " << answer;
    rcv.Dispatch(9, std::string{25, 4, 1, '\x4F', '\xCB', 1});  // made one
  }
  w.clock.Advance(Tok_SynthesizeForm::kRepeatGap + 1);
  form.RepeatStep();
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_FALSE(form.Repeating);
  EXPECT_EQ(g_MaterialStore.Records[0].Quantity, 3);

  // Materials run short: the shown window closes and says so; without the window nothing is said.
  form.SetVisible(true);
  prompt.Lines.clear();
  rcv.Dispatch(9, std::string{25, 3, 3, '\x4F', '\xCB'});
  EXPECT_FALSE(form.Visible);
  EXPECT_EQ(LastPrompt(), WorkMessages[work_text::kNoMoreMaterials]);
  {
    test::ScopedGlobal<Tok_SynthesizeForm> none{g_MilitiaSynthesizeForm, nullptr};
    prompt.Lines.clear();
    rcv.Dispatch(9, std::string{25, 3, 3, '\x4F', '\xCB'});
    EXPECT_EQ(LastPrompt(), "");
  }

  // Closing takes the militia store shown beside it away as well.
  Ti_MilitiaStorageForm store;
  test::ScopedGlobal<Ti_MilitiaStorageForm> storeScope{g_MilitiaStorageForm, &store};
  store.SetVisible(true);
  form.Close();
  EXPECT_NE(std::find(ui.handler.HideQueue.begin(), ui.handler.HideQueue.end(), &store), ui.handler.HideQueue.end());
}

TEST_F(Synthesis, MilitiaMaximumOfAGemSynthesisIsItsScarcestGem) {
  Tok_SynthesizeForm form;
  g_MaterialStore.Records = {{52035, 12}, {52039, 7}, {52041, 30}, {52044, 5}, {52051, 9}};
  for (auto& r : g_MaterialStore.Records) items.Add(r.ItemId, 47).stackMode = 2;
  form.SetMode(1, 1);
  for (const auto& r : g_MaterialStore.Records) form.DropMaterial(r.ItemId);
  EXPECT_EQ(form.Filled, 5);
  EXPECT_EQ(form.Maximum, 5);
}

}  // namespace
}  // namespace qel::synthesis_test
