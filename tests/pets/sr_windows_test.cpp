// The war steed's pictured pages and windows: the status page's hints and renaming, the saddlebag
// page's slots, the attribute and reset windows' requests, and the skill learning window's rows and
// refusals.
#include <gtest/gtest.h>

#include <map>

#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "gameui/modal_menu_form.h"
#include "net/msg_sender.h"
#include "panels/main_ctrl_handle.h"
#include "panels/running_form.h"
#include "pets/sr_forms.h"
#include "pets/sr_main_forms.h"
#include "pets/sr_texts.h"
#include "support/headless_ui.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "panels/command_button.h"
#include "ui/anim_button.h"
#include "ui/editor.h"
#include "ui/info_and_input_form.h"
#include "ui/short_msg_form.h"
#include "world/role.h"

namespace qel::test {
namespace {

namespace st = sr_text;

std::string SrwBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class SteedWindowsTest : public ::testing::Test {
 protected:
  SteedWindowsTest() {
    ui.handler.AddForm(&running);
    Tmo_SRData& r = role.Steed;
    r.level = 20;
    r.kind = 1;
    r.name = "Red";
  }
  ~SteedWindowsTest() override {
    SRReset_Free();
    SteedSaddlebag = TSaddlebag{};
  }
  // The prompt-line lines since the last call, joined.
  std::string Said() {
    std::string out;
    for (const TPromptLine& l : running.Lines) out += l.Text + ";";
    running.ShowMessage("--", 0);
    running.Lines.clear();
    return out;
  }
  std::string Noticed() {
    std::string out;
    for (const std::string& l : notice.Lines) out += l + ";";
    notice.Lines.clear();
    return out;
  }

  HeadlessUi ui;
  LinkCapture link;
  Tcs_MsgSender sender;
  Tcs_Role role;
  Tk_RunningForm running;
  TShortMsgForm notice;
  ScopedGlobal<Tcs_MsgSender> senderScope{g_MsgSender, &sender};
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
};

TEST(SteedStatusValues, ExperienceHintAndSpeed) {
  struct Hint {
    int level;
    std::uint64_t experience;
    std::string shown;
  };
  // The percentage is cut after two decimals, not rounded.
  const Hint hints[] = {{1, 45, "49.45%"},   {2, 91, "0.00%"},   {1, 0, "0.00%"},  {5, 100, "Error"},
                        {0, 10, "Error"},    {100, 151131420, st::kTopLevel}, {3, 866 - 1, "99.79%"}};
  for (const Hint& h : hints) EXPECT_EQ(SRStatus_ExperienceHint(h.level, h.experience), h.shown) << h.level;
  EXPECT_EQ(SRStatus_ShownSpeed(40, 1, 5), 15);
  EXPECT_EQ(SRStatus_ShownSpeed(40, 2, 5), 28);  // 27.5 goes to the even 28
  EXPECT_EQ(SRStatus_ShownSpeed(20, 1, 0), 12);  // 12.5 goes to the even 12
  EXPECT_EQ(SRStatus_ShownSpeed(20, 2, 0), 18);  // 17.5
}

TEST(SteedAttributeTexts, CostAndRefundFollowTheBase) {
  struct Row {
    int base;
    const char* cost;
    const char* refund;
  };
  const Row rows[] = {{0, st::kAttributeCostTexts[0], st::kAttributeRefundTexts[0]},
                      {25, st::kAttributeCostTexts[1], st::kAttributeRefundTexts[0]},
                      {26, st::kAttributeCostTexts[1], st::kAttributeRefundTexts[1]},
                      {75, st::kAttributeCostTexts[3], st::kAttributeRefundTexts[2]},
                      {100, st::kAttributeCostTexts[4], st::kAttributeRefundTexts[3]}};
  for (const Row& r : rows) {
    EXPECT_EQ(SRAttribute_CostText(r.base), r.cost) << r.base;
    EXPECT_EQ(SRAttribute_RefundText(r.base), r.refund) << r.base;
  }
  EXPECT_THROW(SRAttribute_CostText(101), RangeError);
}

TEST_F(SteedWindowsTest, RenamingChecksTheLengthBeforeSending) {
  TInfoAndInputForm box;
  ScopedGlobal<TInfoAndInputForm> boxScope{g_InfoAndInputForm, &box};
  ui.handler.AddForm(&box);
  Tmo_SRMainForm01 page;
  page.NameClick();
  page.RenameConfirmed();  // empty: nothing
  box.InputField->SetText("ABCDEFGHIJK");
  page.RenameConfirmed();
  EXPECT_EQ(Noticed(), std::string(st::kNameTooLong) + ";");
  EXPECT_TRUE(link.Take().empty());
  box.InputField->SetText("ABCDEFGHIJ");
  page.RenameConfirmed();
  EXPECT_EQ(link.TakeOne(), SrwBytes({73, 4, 5, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'}));
  EXPECT_EQ(box.InputField->GetText(), "");
  EXPECT_EQ(role.Steed.name, "Red");  // the record waits for the server's update
}

TEST_F(SteedWindowsTest, TheSaddlebagPageShowsTheCarriedSlotsOnly) {
  ObjDataTable& t = ObjData_Table();
  t.Clear();
  ObjDataRecord stack;
  stack.id = 1001;
  stack.stackMode = 2;
  t.idToIndex[1001] = 0;
  t.records.push_back(stack);
  role.Steed.SkillLevel(21) = 3;
  SteedSaddlebag.Load = 12;
  SteedSaddlebag.LoadLimit = 80;
  SteedSaddlebag.Count = 2;
  SteedSaddlebag.Items[0] = TItemRec5{1001, 1, 44, 0};
  SteedSaddlebag.Items[1] = TItemRec5{1001, 0, 2, 0};
  Tmo_SRMainForm04 page;
  page.SetContents();
  EXPECT_EQ(page.Slots[0]->amount, 300);
  EXPECT_EQ(page.Slots[0]->Caption, "300");
  EXPECT_EQ(page.Slots[1]->iconCode, 1001);
  EXPECT_EQ(page.Slots[2]->iconCode, 0);
  for (int k = 3; k < 10; ++k) EXPECT_EQ(page.Slots[static_cast<std::size_t>(k)]->iconCode, -1) << k;
  EXPECT_EQ(page.bagWeight, 12);
  // Fewer entries leave the slots after them empty; a forbidden slot still reports its press.
  SteedSaddlebag.Count = 1;
  page.SetContents();
  EXPECT_EQ(page.Slots[1]->iconCode, 0);
  int pressed = -1;
  page.Slots[5]->OnLeftDown = [&](int tag) { pressed = tag; };
  page.Slots[5]->DoLeftButtonDown(0, 0, 0);
  EXPECT_EQ(pressed, 5);
  // Without the carrying skill every slot is forbidden and the page says why.
  role.Steed.SkillLevel(21) = 0;
  page.Refresh();
  EXPECT_EQ(page.Slots[0]->iconCode, -1);
  EXPECT_EQ(Said(), std::string(st::kNoCarrying) + ";");
  EXPECT_TRUE(link.Take().empty());
  t.Clear();
}

TEST_F(SteedWindowsTest, AttributeRaisesAndResetsCheckTheirLimits) {
  Tmo_SRMainForm01_1 window;
  role.Steed.beastBody = 100;
  window.PlusClick(2);  // no points, even at the top
  EXPECT_EQ(Said(), std::string(st::kNoPointsToRaise) + ";");
  role.Steed.attributePoints = 2;
  window.PlusClick(2);
  EXPECT_EQ(Noticed(), std::string(st::kAttrTop) + ";");
  window.PlusClick(3);
  EXPECT_EQ(link.TakeOne(), SrwBytes({73, 5, 1, 1, 3}));

  Ti_ModalMenuForm prompt;
  ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  SRReset_Open();
  ASSERT_NE(g_SRResetForm, nullptr);
  EXPECT_TRUE(g_SRResetForm->Visible);
  SRReset_Open();  // a reset is pending
  EXPECT_EQ(Said(), std::string(st::kWindowOpen) + ";");
  g_SRResetForm->ResetClick(1);  // power 0
  EXPECT_EQ(Noticed(), std::string(st::kAttrBottom) + ";");
  role.Steed.beastSpirit = 25;
  g_SRResetForm->ResetClick(3);
  EXPECT_EQ(SRResetAttribute, 3);
  EXPECT_FALSE(g_SRResetForm->Visible);
  EXPECT_EQ(prompt.Mode, 25);
  prompt.CancelWarMountRestore(0);
  EXPECT_EQ(SRResetOpen, 0);
  SRReset_Open();  // usable again
  EXPECT_TRUE(g_SRResetForm->Visible);
  EXPECT_TRUE(link.Take().empty());
}

TEST_F(SteedWindowsTest, TheLearningWindowFillsByKindAndBlock) {
  Tmo_SRMainForm02_1 window;
  auto hints = [&] {
    std::string out;
    for (int i = 0; i < 4; ++i) out += std::to_string(window.RowSkill(i)) + ":" + window.LearnButtons[static_cast<std::size_t>(i)]->Hint + ";";
    return out;
  };
  auto cost = [](int n) { return std::string(st::kCostHead) + std::to_string(n) + st::kCostTail; };
  role.Steed.kind = 2;
  window.Fill(1, 2);  // button 2 shows block 2, which kind 2 favours
  EXPECT_EQ(hints(), "5:" + cost(3) + ";6:" + cost(6) + ";7:" + cost(12) + ";8:" + cost(24) + ";");
  role.Steed.kind = 1;
  window.Fill(1, 2);
  EXPECT_EQ(hints(), "5:" + cost(9) + ";6:" + cost(18) + ";7:" + cost(36) + ";0:;");
  window.LearnClick(window.RowSkill(3));
  window.Fill(1, 7);  // block 7 belongs to kind 9: forbidden, yet its requests still go out
  EXPECT_EQ(hints(), "25:;26:;27:;28:;");
  window.Fill(2, 3);  // kind 1's third battle group: slots 1 and 2
  EXPECT_EQ(hints(), "1:" + cost(3) + ";2:" + cost(5) + ";0:;0:;");
  EXPECT_TRUE(link.Take().empty());
}

// The learning window's battle groups describe each kind's own skills: every one of the sixty has
// a line, two skills of different names never share one, and the wolf's 療傷 speaks of healing.
TEST_F(SteedWindowsTest, EveryBattleSkillHasItsOwnDescription) {
  Tmo_SRMainForm02_1 window;
  std::map<int, std::string> described;
  for (int kind = 1; kind <= 10; ++kind) {
    role.Steed.kind = static_cast<std::uint8_t>(kind);
    for (int group = 1; group <= 3; ++group) {
      window.Fill(2, group);
      for (int i = 0; i < 4; ++i)
        if (const int b = window.RowSkill(i); b > 0) described[b] = window.Descriptions[static_cast<std::size_t>(i)]->Caption;
    }
  }
  ASSERT_EQ(described.size(), 60u);
  for (const auto& [b, line] : described) {
    EXPECT_FALSE(line.empty()) << b;
    for (const auto& [other, otherLine] : described)
      if (other > b && SteedSkillNames[static_cast<std::size_t>(b - 1)] != SteedSkillNames[static_cast<std::size_t>(other - 1)])
        EXPECT_NE(line, otherLine) << b << " and " << other;
  }
  const std::string heal = described[9];  // kind 2, slot 3
  EXPECT_EQ(SteedSkillNames[8], "\xC0\xF8\xB6\xCB");                    // 療傷
  EXPECT_NE(heal.find("\xAB\xEC\xB4_"), std::string::npos) << heal;  // 恢復
  EXPECT_EQ(described[13], st::kBattleSkillDescs[12]);  // the rapid attacks of kind 3 keep their lines
}

TEST_F(SteedWindowsTest, LearningRefusesWithoutPointsOrTheSkillBefore) {
  Tmo_SRMainForm02_1 window;
  Tmo_SRData& r = role.Steed;
  window.Fill(1, 5);  // block 1: skills 1..4
  window.LearnClick(2);
  EXPECT_EQ(Said(), std::string(st::kNoPointsToRaise) + ";");
  r.skillPoints = 4;
  r.SkillLevel(1) = 9;
  window.LearnClick(2);
  EXPECT_EQ(Said(), std::string("\xBB\xDD<") + std::string(SteedSkillNamesCommon[0]) + ">\xA4Q\xAF\xC5;");
  window.LearnClick(1);
  EXPECT_EQ(link.TakeOne(), SrwBytes({73, 5, 2, 1, 1}));
  r.SkillLevel(1) = 10;
  window.LearnClick(1);
  EXPECT_EQ(Said(), std::string(st::kLevelCapped) + ";");

  window.Fill(2, 3);
  r.battlePoints = 3;
  r.BattleLevel(1) = 5;
  r.BattleLevel(2) = 5;
  window.LearnClick(2);
  EXPECT_EQ(Said(), std::string("<") + std::string(SteedSkillNames[0]) + ">" + st::kLevelShort + ";");
  r.BattleLevel(1) = 6;
  window.LearnClick(2);
  EXPECT_EQ(link.TakeOne(), SrwBytes({73, 5, 3, 1, 2}));
  r.BattleLevel(1) = 4;
  window.LearnClick(2);
  EXPECT_EQ(Said(), std::string("\xBB\xDD<") + std::string(SteedSkillNames[0]) + ">\xA4\xAD\xAF\xC5;");
}

// The pages share one position, kept in the character's settings: a page made later (or after a
// restart) stands where the last one was dragged.
TEST_F(SteedWindowsTest, ThePagesPositionIsKeptInTheSettings) {
  Tcs_GameSets sets;
  ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  sets.SetInt32(HudSets::kPetX, 497);
  sets.SetInt32(HudSets::kPetY, 35);
  {
    Tmo_SRMainForm02 page;
    EXPECT_EQ(page.Left, 497);
    page.Dragging = 1;
    page.GrabX = page.GrabY = 0;
    ui.handler.MouseX = 300;
    ui.handler.MouseY = 100;
    page.FollowSharedPosition(ui.handler);
  }
  EXPECT_EQ(sets.Int32(HudSets::kPetX), 300);
  EXPECT_EQ(sets.Int32(HudSets::kPetY), 100);
  Tmo_SRMainForm02 later;
  EXPECT_EQ(later.Left, 300);
  EXPECT_EQ(later.Top, 100);
}

TEST_F(SteedWindowsTest, TheSkillsPageShowsLearnedSkillsInOrderAndOpensABlock) {
  Tmo_SRMainForm01 status;
  Tmo_SRMainForm02_1 learning;
  ui.handler.AddForm(&learning);
  status.ThirdPage = &learning;
  ScopedGlobal<Tmo_SRMainForm01> statusScope{g_SRMainForm01, &status};
  Tmo_SRMainForm02 page;
  page.Refresh();
  EXPECT_TRUE(page.Icons.empty());
  for (int n : {31, 2, 21}) role.Steed.SkillLevel(n) = 1;
  page.Refresh();
  EXPECT_EQ(page.Icons, (std::vector<int>{2, 21, 31}));
  EXPECT_EQ(page.IconButtons[0]->Tag, 802);
  EXPECT_EQ(page.IconButtons[2]->Tag, 371);
  EXPECT_EQ(page.IconButtons[3]->Tag, 0);
  // More learned skills than places: the fifteenth is the last shown.
  for (int n = 1; n <= 32; ++n) role.Steed.SkillLevel(n) = 1;
  page.Refresh();
  ASSERT_EQ(page.Icons.size(), 15u);
  EXPECT_EQ(page.Icons.back(), 15);
  // A block button fills and shows the learning window; pressed again, it hides it.
  page.GroupClick(5);
  EXPECT_TRUE(learning.Visible);
  EXPECT_EQ(learning.RowSkill(0), 1);
  EXPECT_TRUE(page.BlockButtons[4]->Selected);
  page.GroupClick(5);
  EXPECT_FALSE(learning.Visible);
  EXPECT_FALSE(page.BlockButtons[4]->Selected);
}

TEST_F(SteedWindowsTest, TheCommandPageOffersItsCommandsAndLearnedBattleSkills) {
  Tmo_SRMainForm01 status;
  Tmo_SRMainForm02_1 learning;
  ui.handler.AddForm(&learning);
  status.ThirdPage = &learning;
  ScopedGlobal<Tmo_SRMainForm01> statusScope{g_SRMainForm01, &status};
  Tmo_SRMainForm03 page;
  Tmo_SRData& r = role.Steed;
  r.kind = 10;
  r.level = 29;
  r.BattleLevel(2) = 1;
  r.BattleLevel(6) = 3;
  page.Refresh();
  EXPECT_EQ(page.Commands, (std::vector<int>{101, 102, 103, 104, 105, 56, 60, 0, 0, 0, 0, 0, 0, 107, 106}));
  EXPECT_EQ(page.CommandButtons[0]->Tag, 831);
  EXPECT_EQ(page.CommandButtons[5]->Tag, 896);
  EXPECT_EQ(page.CommandButtons[6]->Tag, 340);  // 900 would be out of the steed codes
  EXPECT_EQ(page.CommandButtons[13]->Tag, 837);
  page.HidePkButton();
  EXPECT_EQ(page.Commands[13], 0);
  r.level = 30;
  page.Refresh();
  EXPECT_EQ(page.Commands[13], 0);
  page.OnLearnButton(3);
  EXPECT_TRUE(learning.Visible);
  EXPECT_EQ(learning.RowSkill(0), 55);  // a crane's third group: slots 1, 2 and 3
  page.Close();
  EXPECT_FALSE(learning.Visible);
}

TEST_F(SteedWindowsTest, TheTransferPageChoosesAmountsAndScrollsTheBag) {
  ObjDataTable& t = ObjData_Table();
  t.Clear();
  ObjDataRecord stack;
  stack.id = 1001;
  stack.stackMode = 2;
  stack.equipmentKind = 9;
  t.idToIndex[1001] = 0;
  t.records.push_back(stack);
  role.Bag.resize(40);
  role.BagCount = 40;
  for (int p = 0; p < 40; ++p) {
    TBagSlotRec& s = role.Bag[static_cast<std::size_t>(p)];
    s.ItemId = 1001, s.Count = 7, s.UnitWeight = 1;
  }
  role.Steed.SkillLevel(21) = 2;
  SteedSaddlebag = TSaddlebag{};
  SteedSaddlebag.Count = 1;
  SteedSaddlebag.UsableSlots = 2;
  SteedSaddlebag.Items[0] = TItemRec5{1001, 0, 5, 0};
  Ti_ModalMenuForm prompt;
  ScopedGlobal<Ti_ModalMenuForm> promptScope{g_ModalMenuForm, &prompt};
  Tmo_SRMainForm05 page;
  page.Open();
  EXPECT_EQ(page.BagIcons[29]->spare, 29);  // thirty bag positions shown
  EXPECT_EQ(page.SlotIcons[0]->amount, 5);
  EXPECT_EQ(page.SlotIcons[1]->iconCode, 0);
  EXPECT_EQ(page.SlotIcons[2]->iconCode, -1);  // beyond the carrying skill
  // A stack's amount: the typed number, the most for an empty input, nothing for 0.
  page.OnBagItemAmount(3);
  EXPECT_EQ(prompt.Mode, 5);
  EXPECT_EQ(prompt.GetInputText(), "7");
  prompt.SetInputText("4");
  prompt.OkButton->DoLeftButtonDown(0, 0, 0);
  EXPECT_FALSE(prompt.Visible);
  EXPECT_EQ(page.Chosen[3], 4);
  EXPECT_EQ(page.BagIcons[3]->subNumber, 4);
  EXPECT_TRUE(page.BagIcons[3]->selected);
  page.AmountEntered("");
  EXPECT_EQ(page.Chosen[3], 7);
  page.AmountEntered("0");
  EXPECT_EQ(page.Chosen[3], 7);
  page.OnSlotAmount(0);
  EXPECT_TRUE(prompt.Visible);
  page.AmountEntered("9");
  EXPECT_EQ(page.SlotAmount[0], 5);
  // Scrolling moves by rows of five and stops at the last row.
  for (int k = 0; k < 20; ++k) page.Scroll(2);
  EXPECT_EQ(page.TopRow, Tmo_SRMainForm05::kLastRow);
  EXPECT_EQ(page.Thumb->Top, Tmo_SRMainForm05::kTrackBottom);
  page.Thumb->Top = (Tmo_SRMainForm05::kTrackTop + Tmo_SRMainForm05::kTrackBottom) / 2;  // dragged halfway
  page.Thumb->OnMove();
  EXPECT_EQ(page.TopRow, 6);
  page.Open();
  page.Scroll(2);
  EXPECT_EQ(page.BagIcons[0]->spare, 5);
  page.Scroll(1);
  page.Scroll(1);
  EXPECT_EQ(page.TopRow, 0);
  // A worn piece and an item bound to the quick-item strip are not listed.
  role.Bag[0].Worn = 1;
  role.Bag[1].UseKind = 10;
  role.StripItems[3] = 1001;
  page.Open();
  EXPECT_EQ(page.BagIcons[0]->spare, 2);
  t.Clear();
}

}  // namespace
}  // namespace qel::test
