// The practice world's mounted warrior as the client meets it: the chat line makes a riding
// warrior with the skills and the weapon, and the world's answers to the mounted skills keep the
// client's marks, icons and speeds for as long as the sprint, the shield, the charge and the stun
// last, with the in-use refusal of a skill used again while it runs. Also the refused chant of the
// practice world's spell items.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "handlers/msg_rcv_ctrl.h"
#include "panels/running_form.h"
#include "render/role.h"
#include "shell/scene_ctrl.h"
#include "support/practice_skills.h"
#include "support/practice_warrior.h"
#include "support/practice_world.h"
#include "support/world_wire.h"
#include "world/man.h"
#include "world/npc.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

using test::PracticeWarrior;
using test::PracticeWorld;
namespace item = test::practice_item;

class PracticeWarriorTest : public ::testing::Test {
 protected:
  PracticeWarriorTest() {
    w.clock.Set(5000);
    world.Join(1);
    world.Receive(1, std::string("\x07\x04", 2), 5000);
    Deliver();
    w.link.Take();
  }
  // The world's messages for client 1 through the client's dispatcher.
  void Deliver() {
    for (auto& [client, m] : world.TakeOutbox())
      if (client == 1) rcv.Dispatch(m.code, m.payload);
  }
  // What the client sent goes to the world, and the world's answers come back.
  void Exchange() {
    for (const std::string& m : w.link.Take()) world.Receive(1, m, w.clock.Milliseconds());
    Deliver();
  }
  void Say(const std::string& text) {
    world.Receive(1, std::string("\x02\x07", 2) + text, w.clock.Milliseconds());
    Deliver();
  }
  // The world and the client's clock move on together.
  void Pass(std::uint32_t ms) {
    for (std::uint32_t t = 0; t < ms; t += 100) {
      w.clock.Advance(100);
      world.Step(w.clock.Milliseconds());
      Deliver();
    }
  }
  std::string Prompts() {
    std::string s;
    for (const TPromptLine& l : running.Lines) s += l.Text + "|";
    running.Lines.clear();
    return s;
  }
  Tcs_Man& Own() { return *w.men.GetOwnMan(); }

  test::WorldScope w;
  test::ItemTableScope items{{item::kRidingSword, 1, 3, item::kRidingSwordClass, 8},
                             {item::kRidingBlade, 1, 3, item::kRidingBladeClass, 8}};
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Tcs_SceneCtrl scene;
  test::ScopedGlobal<Tcs_SceneCtrl> sceneScope{g_SceneCtrl, &scene};
  CRole mover;
  test::ScopedGlobal<CRole> moverScope{g_OwnMover, &mover};
  Tcs_MsgRcvCtrl rcv;
  PracticeWorld world;
};

// 疾奔使用中, 護盾使用中
const std::string kSprintInUse = "\xAF\x65\xA9\x62\xA8\xCF\xA5\xCE\xA4\xA4|";
const std::string kShieldInUse = "\xC5\x40\xAC\xDE\xA8\xCF\xA5\xCE\xA4\xA4|";

TEST_F(PracticeWarriorTest, TheChatLineMakesARidingWarrior) {
  ASSERT_EQ(w.role.Riding, 0);
  Say(PracticeWarrior::kWarriorWord);
  EXPECT_EQ(w.role.Riding, 1);
  const auto learned = [this] {
    std::vector<int> skills;
    for (int skill = 1; skill <= 9; ++skill)
      if (w.role.TestFlag(PracticeWarrior::kFirstSkillFlag + skill)) skills.push_back(skill);
    return skills;
  };
  EXPECT_EQ(learned(), (std::vector<int>{2, 3}));
  EXPECT_EQ(w.role.Sp, PracticeWarrior::kSpirit);
  EXPECT_EQ(w.role.Mp, PracticeWarrior::kSpirit);
  EXPECT_EQ(w.role.Equipment[8].ItemId, item::kRidingSword);
  Say(PracticeWarrior::kBladeWord);
  EXPECT_EQ(w.role.Equipment[8].ItemId, item::kRidingBlade);
  EXPECT_EQ(learned(), (std::vector<int>{4, 5}));
  EXPECT_EQ(w.role.Riding, 1);
}

// Sprint and shield: each is marked in use while it lasts (a second use says so and asks nothing),
// the shield comes down after its time and the sprint gives the riding speed back after its own.
TEST_F(PracticeWarriorTest, SprintAndShieldLastAndRefuseASecondUse) {
  Say(PracticeWarrior::kWarriorWord);
  const std::uint8_t riding = static_cast<std::uint8_t>(w.role.Speed);
  w.role.UseRideSkill(982);
  Exchange();
  EXPECT_EQ(w.role.RideSkillInUse[Tcs_Role::kSprintSkill], 1u);
  EXPECT_EQ(Own().SkillMarks.Sprinting, 1);
  EXPECT_EQ(w.role.Speed, PracticeWarrior::kSprintSpeed);
  Prompts();
  w.role.UseRideSkill(982);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(Prompts(), kSprintInUse);

  w.role.UseRideSkill(983);
  Exchange();
  EXPECT_EQ(w.role.RideSkillInUse[Tcs_Role::kShieldSkill], 1u);
  EXPECT_EQ(Own().ShieldOn, 1);
  Prompts();
  w.role.UseRideSkill(983);
  EXPECT_TRUE(w.link.Take().empty());
  EXPECT_EQ(Prompts(), kShieldInUse);

  Pass(PracticeWarrior::kShieldTime);
  EXPECT_EQ(w.role.RideSkillInUse[Tcs_Role::kShieldSkill], 0u);
  EXPECT_EQ(Own().ShieldOn, 0);
  EXPECT_EQ(w.role.RideSkillInUse[Tcs_Role::kSprintSkill], 1u);
  Pass(PracticeWarrior::kSprintTime - PracticeWarrior::kShieldTime);
  EXPECT_EQ(w.role.RideSkillInUse[Tcs_Role::kSprintSkill], 0u);
  EXPECT_EQ(Own().SkillMarks.Sprinting, 0);
  EXPECT_EQ(w.role.Speed, riding);
}

// The stun holds a monster in place and marks it stunned on the client; the charge fills, and its
// release strikes the monster, which neither chases nor strikes back until the stun ends.
TEST_F(PracticeWarriorTest, TheStunHoldsAMonsterAndTheChargeStrikesIt) {
  Say(PracticeWarrior::kBladeWord);
  const PracticeWorld::Monster& m = world.Monsters().front();  // beside the start
  Tcs_Npc* npc = w.npcs.NpcByKey(m.key);
  ASSERT_NE(npc, nullptr);
  // A stun on a character or on a monster out of reach is not carried out.
  w.sender.SendRideValue(5, 1, w.role.CharNo);
  const auto& all = world.Monsters();
  const auto last =
      std::find_if(all.rbegin(), all.rend(), [](const auto& m) { return m.map == test::DemoMapInfo::kMapNumber; });
  ASSERT_NE(last, all.rend());
  w.sender.SendRideValue(5, 2, last->key);
  Exchange();
  EXPECT_EQ(npc->Slowed, 0);

  w.sender.SendRideValue(5, 2, m.key);
  Exchange();
  EXPECT_EQ(npc->Slowed, 1);
  const PracticeWorld::Point at = m.at;
  Pass(PracticeWarrior::kStunTime - 10000);
  EXPECT_EQ(m.at, at);

  // The charge on the monster as the client asks for it once the target passed its checks.
  w.role.ChosenRideSkill = w.role.ChosenRideSkill2 = 4;
  w.role.SendRideSkillOn(2, m.key);
  Exchange();
  EXPECT_EQ(Own().SkillMarks.Charging, 1);
  ASSERT_NE(w.role.AutoSkillDue, 0u);
  w.clock.Advance(4200);
  w.role.Update();
  Exchange();
  EXPECT_EQ(Own().SkillMarks.Charging, 0);
  ASSERT_TRUE(m.alive);
  EXPECT_LT(m.hp, m.maxHp);
  EXPECT_EQ(npc->Hp, static_cast<std::int32_t>(m.hp));

  const std::uint32_t hp = world.FindPlayer(1)->hp;
  Pass(4000);
  EXPECT_EQ(m.at, at);
  EXPECT_EQ(world.FindPlayer(1)->hp, hp);
  Pass(20000);
  EXPECT_LT(world.FindPlayer(1)->hp, hp);
}

// The practice world's spell items, and their chant refused as failed: the spell lock the cast
// took is released at once, and the refusal is told.
TEST_F(PracticeWarriorTest, TheLeafSpellsChantIsRefusedAndFreesTheCaster) {
  Say(test::PracticeSkills::kScrollWord);
  EXPECT_EQ(w.role.CountItem(item::kLeafSpell), test::PracticeSkills::kScrolls);
  // The cast on a picked target: the lock, then the chant asked for.
  w.role.ActionLock[2] = 1;
  w.role.SpellLockStamp = w.clock.Milliseconds();
  Prompts();
  w.sender.SendSpellStart(13, {false, w.role.PosX, w.role.PosY});
  Exchange();
  EXPECT_EQ(w.role.ActionLock[2], 0);
  EXPECT_EQ(w.role.SpellLockStamp, 0u);
  EXPECT_EQ(Prompts(), "\xA5\xA2\xB1\xD1|");  // 失敗
}

}  // namespace
}  // namespace qel
