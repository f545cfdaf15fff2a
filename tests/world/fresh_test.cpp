// The effect table: slot reuse and wrapping, the life rules by kind, projectile landings, the
// distance cull and frame callbacks.
#include <gtest/gtest.h>

#include <memory>

#include "pets/special_ride.h"
#include "world/corpse.h"
#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/npc.h"
#include "world/suite.h"
#include "world_fixture.h"

namespace qel {
namespace {

using test::Msg;

struct FreshTest : ::testing::Test {
  test::WorldScope w;
  Tcs_FreshManager effects;
  test::ScopedGlobal<Tcs_FreshManager> effectsScope{g_FreshManager, &effects};

  // An effect that lives as long as its owner (kind 3).
  int Lasting(TObject* owner, std::int32_t id = 41017) {
    return effects.StartEffect(id, owner, nullptr, 3, 0, 0, 0, 130, 0, 0, 1);
  }
};

TEST_F(FreshTest, TheTableReusesEndedSlotsAndWrapsWhenFull) {
  Tcs_Npc owner;
  for (int i = 0; i < Tcs_FreshManager::kSlots; ++i) ASSERT_EQ(Lasting(&owner), i);
  EXPECT_EQ(effects.Count, 1000);
  // The 1,001st replaces the effect of slot 0 and counting restarts there. The old effect is
  // freed (what its frame callback held is let go) and the slot holds a new one.
  auto heldByOldest = std::make_shared<int>(0);
  effects.At(0)->SetFrameCallback(2, 0, [heldByOldest](std::int32_t) {});
  EXPECT_EQ(Lasting(&owner, 50001), 0);
  EXPECT_EQ(effects.Count, 1);
  EXPECT_EQ(heldByOldest.use_count(), 1);
  EXPECT_FALSE(effects.At(0)->FrameCallback);
  EXPECT_EQ(effects.At(0)->EffectId, 50001);
  // Below the count an ended effect's slot is taken first; above it the count grows again and the
  // older effect there is freed.
  effects.At(0)->End();
  EXPECT_EQ(Lasting(&owner, 50002), 0);
  EXPECT_EQ(Lasting(&owner, 50003), 1);
  EXPECT_EQ(effects.Count, 2);
  EXPECT_EQ(effects.At(1)->EffectId, 50003);
  EXPECT_EQ(effects.At(999)->EffectId, 41017);  // not scanned until the count reaches it again
  effects.Clear();
  EXPECT_EQ(effects.Count, 0);
  EXPECT_EQ(effects.At(0), nullptr);
}

TEST_F(FreshTest, OwnersAndTargetsAreForgottenAndDetached) {
  auto npc = std::make_unique<Tcs_Npc>();
  Tcs_Npc other;
  const int aura = Lasting(npc.get());
  const int shot = effects.StartEffect(50001, &other, npc.get(), 1, 1, 100, 100, 130, 0, 0, 1);
  const int kept = Lasting(&other);
  effects.DetachOwner(1000, &other);
  effects.DetachOwner(-1, &other);
  effects.DetachOwner(kept, npc.get());  // not its owner: nothing
  EXPECT_EQ(effects.At(kept)->Owner, &other);
  npc.reset();  // the NPC's destructor tells the table
  EXPECT_EQ(effects.At(aura)->Owner, nullptr);
  EXPECT_EQ(effects.At(shot)->Target, nullptr);
  EXPECT_EQ(effects.At(shot)->Owner, &other);
  effects.DetachOwner(kept, &other);
  EXPECT_EQ(effects.At(kept)->Owner, nullptr);
  // So do followers and war steeds.
  auto follower = std::make_unique<Tcs_Suite>();
  auto steed = std::make_unique<Tmo_SpecialRide>();
  const int onFollower = Lasting(follower.get());
  const int atSteed = effects.StartEffect(50001, &other, steed.get(), 1, 1, 100, 100, 130, 0, 0, 1);
  follower.reset();
  steed.reset();
  EXPECT_EQ(effects.At(onFollower)->Owner, nullptr);
  EXPECT_EQ(effects.At(atSteed)->Target, nullptr);
  // A lasting effect without owner ends at its next update.
  effects.Update();
  EXPECT_EQ(effects.At(aura)->Alive, 0);
}

TEST_F(FreshTest, TimedKindsEndOnTheirClocks) {
  Tcs_Npc owner;
  owner.X = 300;
  owner.Y = 400;
  const int five = effects.StartEffect(81306, &owner, nullptr, 21, 5, 0, 0, 130, 0, 0, 1);
  const int none = effects.StartEffect(70001, &owner, nullptr, 21, 0, 0, 0, 130, 0, 0, 1);
  const int cast = effects.StartEffect(70002, &owner, nullptr, 2, 0, 0, 0, 130, 0, 1500, 1);
  EXPECT_EQ(effects.At(five)->FrameInterval, 500);  // its own pace
  EXPECT_EQ(effects.At(five)->X, 300);
  w.clock.Advance(20);
  effects.Update();
  EXPECT_EQ(effects.At(none)->Alive, 0);  // type 0: the first tick after the start
  EXPECT_EQ(effects.At(five)->Alive, 1);
  owner.X = 320;
  w.clock.Advance(1480);
  effects.Update();
  EXPECT_EQ(effects.At(cast)->Alive, 1);  // 1,500 ms have passed, not more
  EXPECT_EQ(effects.At(cast)->X, 320);    // it follows its owner
  w.clock.Advance(1);
  effects.Update();
  EXPECT_EQ(effects.At(cast)->Alive, 0);
  w.clock.Advance(3499);
  effects.Update();
  EXPECT_EQ(effects.At(five)->Alive, 1);  // exactly 5,000 ms
  w.clock.Advance(1);
  effects.Update();
  EXPECT_EQ(effects.At(five)->Alive, 0);
}

TEST_F(FreshTest, TheOwnTimedEffectEndsWithItsMagicStateAndCorpsesHoldTheirEffects) {
  Tcs_Man* own = w.men.GetMan(w.men.AddMan(w.role.CharNo));
  ASSERT_NE(own, nullptr);
  w.role.SkillMarks.MagicStates[2] = 1;
  const int timed = effects.StartEffect(81281, own, nullptr, 20, 0, 0, 0, 80, 0, 0, 1);
  Tcs_Corpse corpse;
  corpse.X = 640;
  corpse.Y = 480;
  const int onCorpse = effects.StartEffect(70001, &corpse, nullptr, 2, 0, 0, 0, 80, 0, 60000, 1);
  EXPECT_EQ(effects.At(onCorpse)->X, 640);
  EXPECT_EQ(effects.At(onCorpse)->Y, 480);
  w.clock.Advance(10000);
  effects.Update();
  EXPECT_EQ(effects.At(timed)->Alive, 1);
  EXPECT_EQ(w.role.SkillMarks.MagicStates[2], 1);
  w.clock.Advance(1);
  effects.Update();
  EXPECT_EQ(effects.At(timed)->Alive, 0);
  EXPECT_EQ(w.role.SkillMarks.MagicStates[2], 0);  // the own timed effect is over with it
}

TEST_F(FreshTest, KindZeroPhasesFollowTheOwnerAndEndAtTheLastFrame) {
  Tcs_Man* own = w.men.GetMan(w.men.AddMan(w.role.CharNo));
  ASSERT_NE(own, nullptr);
  own->X = 500;
  own->Y = 600;
  struct Case {
    std::uint8_t type;
    std::int32_t id;
    std::uint8_t phase;
  } cases[] = {{0, 70001, 1}, {2, 70001, 3}, {9, 81120, 2}, {9, 81121, 3}, {11, 70001, 1}, {7, 70001, 3}};
  for (const Case& c : cases) {
    const int slot = own->StartEffectGetSlot(c.id, 0, c.type);
    EXPECT_EQ(effects.At(slot)->Phase, c.phase) << int(c.type) << " " << c.id;
  }
  const int scattered = own->StartEffectGetSlot(70001, 0, 6);
  const Tcs_Fresh& s = *effects.At(scattered);
  EXPECT_LT(std::abs(s.OffsetX), 30);
  effects.Update();
  EXPECT_EQ(s.X, 500 + s.OffsetX);
  EXPECT_EQ(s.Y, 600 + s.OffsetY - 130);
  // A skill effect (type 4) on the own man frees the skill lock at its last frame.
  w.role.ActionLock[3] = 1;
  own->DrawEffectA = 1;
  Tcs_Fresh& skill = *effects.At(own->StartEffectGetSlot(70001, 0, 4));
  skill.FrameCount = 8;
  skill.Frame = 6;
  effects.Update();
  EXPECT_EQ(skill.Alive, 1);
  skill.Frame = 7;
  effects.Update();
  EXPECT_EQ(skill.Alive, 0);
  EXPECT_EQ(w.role.ActionLock[3], 0);
  EXPECT_EQ(own->DrawEffectA, 0);
  EXPECT_EQ(own->StartEffectGetSlot(0, 0, 0), -1);
}

TEST_F(FreshTest, TheOwnProjectileReportsWhatItHit) {
  Tcs_Man* own = w.men.GetMan(w.men.AddMan(w.role.CharNo));
  own->X = 100;
  own->Y = 100;
  own->CreateGeneral(4242, false, 0, "");
  const int slot = w.npcs.AddRandomNpc(0x0102, 0, 100, 0);
  Tcs_Npc* npc = w.npcs.GetNpc(slot);
  ASSERT_NE(npc, nullptr);
  w.role.ActionLock[1] = 1;
  // Aimed at (100, 190): the end lies 30 px beyond, at (100, 220); 60 px a tick.
  const int shot = effects.StartEffect(50001, own, npc, 1, 1, 100, 190, 130, 0, 0, 1);
  const Tcs_Fresh& e = *effects.At(shot);
  EXPECT_EQ(e.EndX, 100);
  EXPECT_EQ(e.EndY, 220);
  effects.Update();
  EXPECT_EQ(e.Y, 160);
  EXPECT_TRUE(w.link.Take().empty());
  effects.Update();
  EXPECT_EQ(e.Y, 220);
  EXPECT_EQ(e.Alive, 0);
  EXPECT_EQ(w.role.ActionLock[1], 0);
  // 52,6: NPC key, then the landing point.
  EXPECT_EQ(w.link.TakeOne(), Msg({52, 6, 0x02, 0x01, 100, 0, 220, 0}));
  EXPECT_EQ(own->General->Target, npc);  // the idle own general joins in
  // An NPC's missile lands without a report.
  w.npcs.ShowProjectile(0x0102, own, own->X, own->Y);
  const Tcs_Fresh* missile = effects.At(effects.Count - 1);
  EXPECT_EQ(missile->Owner, npc);
  EXPECT_EQ(missile->Target, own);
  for (int i = 0; i < 5; ++i) effects.Update();
  EXPECT_EQ(missile->Alive, 0);
  EXPECT_TRUE(w.link.Take().empty());
  // Aimed at its own start, a projectile heads for the map corner.
  const int lost = effects.StartEffect(50001, own, npc, 1, 1, 100, 100, 130, 0, 0, 1);
  EXPECT_EQ(effects.At(lost)->EndX, 0);
  EXPECT_EQ(effects.At(lost)->EndY, 0);
}

TEST_F(FreshTest, DrawingCullsFarEffectsAndFiresTheCallbackOnce) {
  w.role.PosX = 1000;
  w.role.PosY = 1000;
  const int near = effects.StartEffect(70001, nullptr, nullptr, 0, 10, 1100, 1100, 0, 0, 0, 1);
  const int far = effects.StartEffect(70001, nullptr, nullptr, 0, 10, 2200, 1000, 0, 0, 0, 1);
  int calls = 0, argument = 0;
  effects.At(near)->SetFrameCallback(2, 77, [&](std::int32_t a) {
    ++calls;
    argument = a;
  });
  for (int i = 0; i < 4; ++i) {
    w.clock.Advance(20);
    effects.DrawLayer(0, 0, 2);
    effects.At(near)->Frame = 1;  // every draw advances to the callback's frame
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(argument, 77);
  EXPECT_EQ(effects.At(near)->Alive, 1);
  EXPECT_EQ(effects.At(far)->Alive, 0);  // 1,200 px to the side
}

}  // namespace
}  // namespace qel
