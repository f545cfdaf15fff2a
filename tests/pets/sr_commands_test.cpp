// The steed's skills and commands from its pages: stamina costs, cooldowns on the game clock, the
// shortcut hints, and the saddlebag transfer requests.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "gamebase/assisted_practice.h"
#include "handlers/war_steed.h"
#include "maps/big_map.h"
#include "pets/special_ride.h"
#include "pets/sr_commands.h"
#include "pets/sr_forms.h"
#include "pets/sr_main_forms.h"
#include "pets/sr_texts.h"
#include "panels/running_form.h"
#include "shell/scene_ctrl.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::Msg;

class SteedCommandsTest : public ::testing::Test {
 protected:
  SteedCommandsTest() {
    w.role.CharNo = 500;
    own = w.men.GetMan(w.men.AddMan(500));
    own->RideKind = 3;  // riding the steed
    Tmo_SRData& r = w.role.Steed;
    r.level = 20;
    r.kind = 3;
    r.SkillLevel(30) = 1;
    r.BattleLevel(1) = 10;
    r.mp = 100;
  }

  test::WorldScope w;
  Tcs_Man* own = nullptr;
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
};

TEST_F(SteedCommandsTest, CommonSkillsCostStaminaByTheirRowAndLevel) {
  Tmo_SRMainForm02 page;
  w.role.Steed.sp = 39;  // skill 30 at level 1: 2 x 2 x 10
  page.UseSkill(30);
  EXPECT_TRUE(w.link.Take().empty());
  w.role.Steed.sp = 40;
  page.UseSkill(30);
  EXPECT_EQ(w.link.TakeOne(), Msg({73, 4, 2, 30}));
  // A switchable skill in effect goes off even without stamina; skill 21 never asks for it.
  w.role.Steed.sp = 0;
  w.role.Steed.SkillLevel(9) = 1;
  w.role.Steed.SkillActive(9) = 1;
  page.UseSkill(9);
  EXPECT_EQ(w.link.TakeOne(), Msg({73, 4, 3, 9}));
  page.UseSkill(21);
  EXPECT_EQ(w.link.TakeOne(), Msg({73, 7, 1}));
}

TEST_F(SteedCommandsTest, TheFlightPicksItsCityOnTheWorldMap) {
  TB_BigMap map;
  test::ScopedGlobal<TB_BigMap> mapScope{g_BigMap, &map};
  w.role.Steed.SkillLevel(7) = 1;
  w.role.Steed.sp = 100;
  Tmo_SRMainForm02 page;
  page.UseSkill(7);
  EXPECT_TRUE(map.Visible);
  EXPECT_EQ(map.ViewState, TB_BigMap::kPicking);
  EXPECT_EQ(map.PickMode, TB_BigMap::kPickFlight);
}

TEST_F(SteedCommandsTest, BattleSkillsWaitTheirKindsCooldown) {
  Tmo_SRMainForm03 page;
  w.clock.Set(10000);
  w.role.Steed.CooldownStamp(1) = 10000;  // a kind-3 steed waits 2,000 ms
  w.clock.Set(11999);
  page.RunCommand(13);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(w.role.SteedCommand.PendingSteedSkill, 0);
  w.clock.Set(12000);
  page.RunCommand(13);
  EXPECT_EQ(w.role.SteedCommand.PendingSteedSkill, 13);  // armed for a target pick
  // Another kind's skill, and the kind's passive one.
  w.role.SteedCommand.PendingSteedSkill = 0;
  page.RunCommand(7);
  page.RunCommand(18);
  EXPECT_EQ(w.role.SteedCommand.PendingSteedSkill, 0);
}

// Attack, assist and the battle skills are refused only where neither NPCs nor players may be
// fought: a map open only to fights between players takes them.
TEST_F(SteedCommandsTest, FightCommandsNeedAMapWhereSomethingMayBeFought) {
  struct Case {
    const char* what;
    int map;
    std::uint8_t sceneType;
    bool allowed;
  } cases[] = {
      {"NPCs and players", 4640, 0, true},
      {"players only", 4667, 1, true},
      {"neither", 5001, 1, false},
  };
  Tk_RunningForm prompt;
  test::ScopedGlobal<Tk_RunningForm> promptScope{g_RunningForm, &prompt};
  const auto lastPrompt = [&prompt] {
    return prompt.Lines.empty() ? std::string() : prompt.Lines.back().Text.substr(0, prompt.Lines.back().Length);
  };
  for (const Case& c : cases) {
    w.role.MapNo = c.map;
    scene.SetSceneFromMap(c.map);
    scene.SceneType = c.sceneType;
    ASSERT_EQ(Scene_CanAttackNpcs() || Scene_CanAttackPlayers(), c.allowed) << c.what;
    w.role.SteedCommand = {};
    prompt.Lines.clear();
    Tmo_SRMainForm03 page;
    page.RunCommand(103);
    EXPECT_EQ(lastPrompt() == sr_text::kNoAttackScene, !c.allowed) << c.what;
    page.RunCommand(13);
    EXPECT_EQ(w.role.SteedCommand.PendingSteedSkill, c.allowed ? 13 : 0) << c.what;
    EXPECT_EQ(lastPrompt() == sr_text::kNoSkillScene, !c.allowed) << c.what;
  }
}

TEST_F(SteedCommandsTest, ShortcutHintsReadTheSkillLevels) {
  w.role.Steed.SkillLevel(2) = 3;
  w.role.Steed.SkillLevel(31) = 4;
  w.role.Steed.BattleLevel(2) = 1;
  EXPECT_EQ(SRCommand_HintText(802), "SP 32");  // row 2, level 3: 2 x 2 x 8
  EXPECT_EQ(SRCommand_HintText(821), "SP 0");
  EXPECT_EQ(SRCommand_HintText(371), "SP 42");
  EXPECT_EQ(SRCommand_HintText(842), "MP 80");  // slot 2 at level 1, eight a level
  EXPECT_EQ(SRCommand_HintText(846), "Level 0");
  w.role.Steed.BattleLevel(4) = 2;
  EXPECT_EQ(SRCommand_HintText(862), "MP 0");  // the skill's own cost: none at any level
  EXPECT_EQ(SRCommand_HintText(340), "Level 20");
  EXPECT_EQ(SRCommand_HintText(500), "");
}

TEST_F(SteedCommandsTest, SaddlebagTransfersGoOutAsOneRequestWithTheChosenAmounts) {
  test::ItemTableScope items{{.id = 1001, .stackMode = 2, .weight = 1, .classByte = 0},
                             {.id = 1002, .stackMode = 0, .weight = 5}};
  ObjData_Table().records[0].equipmentKind = 9;
  ObjData_Table().records[1].equipmentKind = 1;
  w.role.Bag.resize(3);
  w.role.BagCount = 3;
  w.role.BagCapacity = 3;
  const auto slot = [&](int k, std::uint16_t id, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags, int count,
                        std::uint8_t weight) {
    TBagSlotRec& s = w.role.Bag[static_cast<std::size_t>(k)];
    s.ItemId = id, s.Hi = hi, s.Lo = lo, s.Flags = flags, s.Count = count, s.UnitWeight = weight;
  };
  slot(0, 1001, 0, 7, 0, 7, 1);
  slot(1, 1002, 50, 60, 3, 1, 5);
  slot(2, 1002, 0, 0, 0, 1, 5);
  SteedSaddlebag = TSaddlebag{};
  SteedSaddlebag.Capacity = 5;
  SteedSaddlebag.LoadLimit = 100;
  SteedSaddlebag.Free = 5;
  SteedSaddlebag.UsableSlots = 5;
  Tmo_SRMainForm05 page;
  page.ToggleBagItem(0);
  page.ToggleBagItem(1);
  page.ToggleBagItem(2);  // item byte 1 is 0: not carriable
  page.Transfer(2);
  EXPECT_EQ(w.link.TakeOne(), Msg({73, 7, 2, 2, 0xE9, 3, 0, 7, 0, 0xEA, 3, 50, 60, 3}));
  EXPECT_TRUE(SteedSaddlebag.Waiting);
  page.Transfer(2);  // waits for the answer
  EXPECT_TRUE(w.link.Take().empty());

  // Taking out: the saddlebag's stack of three.
  SteedSaddlebag = TSaddlebag{};
  SteedSaddlebag.Count = 1;
  SteedSaddlebag.UsableSlots = 5;
  SteedSaddlebag.Items[0] = TItemRec5{1001, 0, 3, 0};
  w.role.MaxLoad = 100;
  page.Open();
  page.ToggleSlot(0);
  page.Transfer(1);
  EXPECT_EQ(w.link.TakeOne(), Msg({73, 7, 3, 1, 0xE9, 3, 0, 3, 0}));
}

TEST_F(SteedCommandsTest, AnsweredTransfersTakeFromTheFirstHoldingPositionAndEveryAnswerEndsTheWait) {
  test::ItemTableScope items{{.id = 1001, .stackMode = 2, .weight = 1}, {.id = 1002, .stackMode = 0, .weight = 5}};
  w.role.Bag.resize(4);
  w.role.BagCount = 4;
  w.role.BagCapacity = 10;
  const auto slot = [&](int k, std::uint16_t id, std::uint8_t hi, std::uint8_t lo, int count, bool worn = false) {
    TBagSlotRec& s = w.role.Bag[static_cast<std::size_t>(k)];
    s.ItemId = id, s.Hi = hi, s.Lo = lo, s.Count = count, s.UnitWeight = 1, s.Worn = worn;
    s.StackMode = ObjData_GetStackMode(id);
  };
  slot(0, 1002, 50, 60, 1, true);  // the same piece, worn: never offered by the page
  slot(1, 1001, 0, 7, 7);
  slot(2, 1002, 50, 60, 1);
  slot(3, 1001, 0, 5, 5);
  auto answer = [](std::initializer_list<int> bytes) {
    std::string p = Msg({7});
    for (int b : bytes) p.push_back(static_cast<char>(b));
    TWarSteedRcv::RcvWarSteed(p);
  };
  // Put in: three of the stack and the piece.
  SteedSaddlebag.Waiting = true;
  answer({2, 2, 0xE9, 3, 0, 3, 0, 0xEA, 3, 50, 60, 0});
  EXPECT_FALSE(SteedSaddlebag.Waiting);
  ASSERT_EQ(w.role.Bag.size(), 3u);  // the carried piece left; the bag closes up
  EXPECT_TRUE(w.role.Bag[0].Worn);
  EXPECT_EQ(w.role.Bag[1].Count, 4);  // the first stack of the item gives
  EXPECT_EQ(w.role.Bag[2].Count, 5);
  EXPECT_EQ(w.link.TakeOne(), Msg({73, 7, 1}));  // the contents are asked again
  // A refusal the client cannot read still ends the wait.
  SteedSaddlebag.Waiting = true;
  EXPECT_THROW(answer({4, 13}), RangeError);
  EXPECT_FALSE(SteedSaddlebag.Waiting);
}

TEST_F(SteedCommandsTest, StoppingTheSteedWithdrawsTheRequestOrEndsTheFightAndAssistingOutsideAssistedPractice) {
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Tmo_SpecialRide steed;
  steed.Owner = own;
  TSteedCommand& c = w.role.SteedCommand;
  struct Case {
    const char* what;
    std::uint8_t npcState, manState, steedFlag;
    std::vector<std::string> sent;
  };
  for (const Case& k : {Case{"request out", 1, 0, 0, {Msg({51, 13})}}, Case{"attack asked", 0, 2, 0, {Msg({73, 6, 3})}},
                        Case{"steed fighting", 0, 0, 2, {Msg({73, 6, 3})}}, Case{"idle", 0, 0, 0, {}}}) {
    c.NpcAttackState = k.npcState;
    c.ManAttackState = k.manState;
    steed.ActionFlags[0] = k.steedFlag;
    steed.CancelSkills();
    EXPECT_EQ(w.link.Take(), k.sent) << k.what;
    EXPECT_EQ(c.NpcAttackState + c.ManAttackState + steed.ActionFlags[0], 0) << k.what;
  }
  // Assisting goes on while assisted practice runs; otherwise it ends, and the player is told.
  c.SteedFollowsTarget = 1;
  AssistedPracticeOn = true;
  steed.CancelSkills();
  AssistedPracticeOn = false;
  EXPECT_EQ(c.SteedFollowsTarget, 1);
  EXPECT_TRUE(running.Lines.empty());
  steed.CancelSkills();
  EXPECT_EQ(c.SteedFollowsTarget, 0);
  ASSERT_FALSE(running.Lines.empty());
  EXPECT_EQ(running.Lines.back().Text.substr(0, running.Lines.back().Length), "\xBE\xD4\xC3M\xB0\xB1\xA4\xEE\xA8\xF3\xC0\xBB");  // the steed stops assisting
}

}  // namespace
}  // namespace qel
