#include <gtest/gtest.h>

#include <string>

#include "events/event_rows.h"
#include "pets/special_ride.h"
#include "render/ai_path.h"
#include "render/render_fixture.h"
#include "render/role_arrays.h"
#include "support/npc_rows.h"
#include "ui/menu_handler.h"
#include "world/fresh_manager.h"
#include "world/suite.h"
#include "world/world_fixture.h"
#include "world/world_stage.h"

namespace qel {
namespace {

// Owner 5 stands at cell (40, 40)'s centre; scene type 0 uses the short distances (37 beside).
class SuiteTest : public ::testing::Test {
 protected:
  SuiteTest() {
    PathSearch_Create();
    w.role.CharNo = 1;
    owner = w.men.GetMan(w.men.AddMan(5));
    owner->X = owner->Y = kOwnerXY;
  }
  // Ticks the followers' movers until they stand, reading them back.
  void WalkOut() {
    for (int i = 0; i < 400; ++i) {
      followers.TickAll();
      pets.TickAll();
      owner->UpdateFollowers(GameClock::Now());
    }
  }

  static constexpr std::int32_t kOwnerXY = 40 * 16 + 8;
  test::GridsScope grids;
  test::WorldScope w;
  CArrayFollowNpc followers;
  test::ScopedGlobal<CArrayFollowNpc> followersScope{g_ArrayFollowNpc, &followers};
  CArrayPet pets;
  test::ScopedGlobal<CArrayPet> petsScope{g_ArrayPet, &pets};
  Tcs_Man* owner = nullptr;
};

TEST_F(SuiteTest, PlacedBesideItsOwner) {
  struct Case {
    const char* name;
    std::uint8_t facing;
    bool blockAround;
    std::int32_t dx, dy;
    std::uint8_t moverFacing;
  } cases[] = {
      {"facing 8 takes the point, mover facing 4", 8, false, 0, 0, 4},
      {"facing 2 goes down-left", 2, false, -37, 37, 2},
      {"all eight spots blocked", 5, true, 0, 0, 5},
  };
  for (const Case& c : cases) {
    grids.Fill(36, 36, 44, 44, 0);
    if (c.blockAround) {
      grids.Fill(36, 36, 44, 44, 1);
      grids.Fill(40, 40, 40, 40, 0);
    }
    owner->Direction = c.facing;
    owner->CreateGeneral(77, false, 3, "gen");
    const Tcs_Suite& g = *owner->General;
    EXPECT_EQ(g.X, kOwnerXY + c.dx) << c.name;
    EXPECT_EQ(g.Y, kOwnerXY + c.dy) << c.name;
    ASSERT_NE(g.Mover(), nullptr) << c.name;
    EXPECT_EQ(g.Mover()->Direction, c.moverFacing) << c.name;
    EXPECT_EQ(g.Mover()->Key, 5) << c.name;
    EXPECT_EQ(g.Speed, 10);
    EXPECT_EQ(g.Engagement, 1);
    EXPECT_EQ(g.Mode, 2);  // not the own character's general
  }
  // A replaced general frees its mover: one mover for the man.
  int movers = 0;
  for (int i = 0; i < CArrayFollowNpc::kSlots; ++i) movers += followers.At(i) != nullptr;
  EXPECT_EQ(movers, 1);
}

TEST_F(SuiteTest, GeneralAndPetWalkAfterTheirOwner) {
  owner->Direction = 8;
  owner->CreateGeneral(77, false, 3, "gen");
  Tcs_Suite& g = *owner->General;
  // 79 pixels behind it stays, 81 it walks to the spot of the owner's facing.
  struct Case {
    std::uint8_t mode;
    std::int32_t distance;
    bool walks;
  } cases[] = {{2, 79, false}, {2, 81, true}, {4, 149, false}, {4, 151, true}};
  for (const Case& c : cases) {
    g.Mode = c.mode;
    g.PlaceAt(kOwnerXY, kOwnerXY + c.distance);
    g.Mover()->SetAction(0);
    g.FollowOwner(kOwnerXY, kOwnerXY, 4);
    EXPECT_EQ(g.Mover()->Action == 1, c.walks) << int(c.mode) << " " << c.distance;
  }
  // It walks to the spot of the owner's facing 4: 40 to the side, 80 back.
  g.Mode = 2;
  g.PlaceAt(kOwnerXY, kOwnerXY + 200, 900);
  EXPECT_EQ(g.Hp, 900);
  EXPECT_EQ(g.MaxHp, 900);
  g.FollowOwner(kOwnerXY, kOwnerXY, 4);
  WalkOut();
  EXPECT_NEAR(g.X, kOwnerXY + 40, 16);
  EXPECT_NEAR(g.Y, kOwnerXY - 80, 16);
  // The man's walk takes his general along; a challenger stays.
  owner->WalkTo(kOwnerXY + 300, kOwnerXY, 1);
  EXPECT_EQ(g.Mover()->Action, 1);
  WalkOut();
  g.IsChallenger = 1;
  const std::int32_t x = g.X;
  owner->WalkTo(kOwnerXY + 300, kOwnerXY, 1);
  WalkOut();
  EXPECT_EQ(g.X, x);

  // The pet: a small figure (div 10 = 0) keeps the short distance, 50 beside, raised by 40.
  owner->CreatePet(19001, 0, 1, 0, "", 10);
  Tcs_Suite& pet = *owner->Pet;
  ASSERT_NE(pet.Mover(), nullptr);
  pet.PlaceAt(kOwnerXY + 300, kOwnerXY);
  pet.PetFollowOwner(kOwnerXY, kOwnerXY, 7);
  WalkOut();
  EXPECT_NEAR(pet.X, kOwnerXY + 50, 16);
  EXPECT_NEAR(pet.Y, kOwnerXY - 40, 16);
  EXPECT_EQ(owner->GetMountDirection(), pet.Facing);
  // A wandering pet ignores its owner and is gone more than 6,000 ms after it set out.
  owner->SendPetAway();
  EXPECT_TRUE(owner->IsPetWandering());
  WalkOut();
  WalkOut();
  const std::int32_t px = pet.X, py = pet.Y;
  owner->WalkTo(kOwnerXY - 200, kOwnerXY, 1);
  w.clock.Advance(6000);
  WalkOut();
  ASSERT_NE(owner->Pet, nullptr);
  EXPECT_EQ(owner->Pet->X, px);
  EXPECT_EQ(owner->Pet->Y, py);
  w.clock.Advance(1);
  owner->UpdateFollowers(GameClock::Now());
  EXPECT_EQ(owner->Pet, nullptr);
  EXPECT_EQ(pets.At(0), nullptr);
  EXPECT_EQ(owner->GetMountDirection(), 0);
}

// A pet's rider layer and a follower are drawn with the owning player's class; a loitering
// general has no owner and keeps its own.
TEST_F(SuiteTest, MoverTakesTheOwnersLookClass) {
  struct WorldEvents {
    WorldEvents() { World_EnterGame(); }
    ~WorldEvents() { World_LeaveGame(); }
  } events;
  owner->LookCode = 13;
  owner->CreatePet(19001, 0, 1, 0, "", 10);
  owner->CreateGeneral(77, false, 3, "gen");
  ASSERT_NE(owner->Pet->Mover(), nullptr);
  ASSERT_NE(owner->General->Mover(), nullptr);
  EXPECT_EQ(owner->Pet->Mover()->LookClass, 13);
  EXPECT_EQ(owner->General->Mover()->LookClass, 13);
}

TEST_F(SuiteTest, AHitSetsTheGeneralsHitPoints) {
  owner->CreateGeneral(77, false, 3, "gen");
  Tcs_Suite& g = *owner->General;
  struct Case {
    std::int32_t hpBefore, damage, hp, hpAfter;
  } cases[] = {{80, 30, 50, 50}, {50, 10, 90, 90}, {80, 120, 0, 0}, {80, 120, 40, 0}, {0, 5, 0, 0}};
  for (const Case& c : cases) {
    g.Hp = c.hpBefore;
    g.DigitsOn = 0;
    g.ShowHit(c.damage, c.hp);
    EXPECT_EQ(g.Hp, c.hpAfter) << c.hpBefore << " " << c.damage << " " << c.hp;
    EXPECT_EQ(g.HitValue, static_cast<std::uint32_t>(c.damage));
    EXPECT_EQ(g.DigitPics.size(), std::to_string(c.damage).size());
    EXPECT_EQ(g.DigitsOn, 1);
  }
}

// A general attack reported for another man's general on another man puts the general at the
// general point; the own character's general, or a general attacking the own character, only
// turns and strikes. Either way the general is engaged and attacking.
TEST_F(SuiteTest, AGeneralAttackPlacesOnlyAnotherMansGeneral) {
  Tcs_Man& self = *w.men.GetMan(w.men.AddMan(1));
  self.X = self.Y = kOwnerXY;
  struct Case {
    Tcs_Man* man;
    std::int32_t target;
    bool placed;
  } cases[] = {{owner, 6, true}, {owner, 1, false}, {&self, 6, false}};
  for (const Case& c : cases) {
    c.man->CreateGeneral(77, false, 3, "gen");
    Tcs_Suite& g = *c.man->General;
    const std::int32_t x0 = g.X, y0 = g.Y;
    c.man->GeneralAttack(c.target, 300, 320, 340, 320);
    EXPECT_EQ(g.X, c.placed ? 300 : x0) << c.target;
    EXPECT_EQ(g.Y, c.placed ? 320 : y0) << c.target;
    EXPECT_EQ(g.Action, 2);
    EXPECT_EQ(g.Engagement, 2);
    c.man->FreeGeneral();
  }
  // Without a general nothing happens.
  owner->GeneralAttack(6, 300, 320, 340, 320);
  EXPECT_EQ(owner->General, nullptr);
}

TEST_F(SuiteTest, FreedWithEveryReferenceDropped) {
  Twb_MenuHandler handler;
  test::ScopedGlobal<Twb_MenuHandler> handlerScope{g_MenuHandler, &handler};
  Tcs_FreshManager fresh;
  test::ScopedGlobal<Tcs_FreshManager> freshScope{g_FreshManager, &fresh};
  owner->CreateGeneral(77, false, 3, "gen");
  owner->CreateFollower(12, 4, "companion");
  Tcs_Man& other = *w.men.GetMan(w.men.AddMan(6));
  other.CreateGeneral(78, false, 3, "rival");
  Tcs_Suite* g = owner->General;
  ASSERT_NE(owner->Follower->Mover(), nullptr);
  EXPECT_EQ(owner->Follower->Code, 12);
  // Everybody who may hold the general.
  handler.PendingContact = g;
  w.role.CurrentTarget = g;
  w.role.PendingAttack.Target = g;
  w.role.SpellTargetMan = g;
  other.General->Target = g;
  other.CbTarget = g;
  const int effect = fresh.StartEffect(1, g, nullptr, 3, 0, 0, 0, 80, 0, 0, 0);
  test::ScopedNpcRows rows(4);
  Tcs_Npc& npc = *w.npcs.GetNpc(w.npcs.AddOrUpdateNpc(0, 3, w.role.MapNo, 100, 100, 0, 0));
  npc.ChaseTarget = g;
  owner->FreeGeneral();
  EXPECT_EQ(handler.PendingContact, nullptr);
  EXPECT_EQ(w.role.CurrentTarget, nullptr);
  EXPECT_EQ(w.role.PendingAttack.Target, nullptr);
  EXPECT_EQ(w.role.SpellTargetMan, nullptr);
  EXPECT_EQ(other.General->Target, nullptr);
  EXPECT_EQ(other.CbTarget, nullptr);
  const Tcs_Fresh* e = fresh.At(effect);
  EXPECT_TRUE(!e || e->Owner == nullptr);
  EXPECT_EQ(npc.ChaseTarget, nullptr);
  EXPECT_EQ(followers.FindByKey(5, 7), -1);
  EXPECT_NE(followers.FindByKey(5, 9), -1);
  // A man that leaves takes his followers and their movers with him, and is forgotten as a target.
  other.General->Target = owner;
  w.men.RemoveMan(5);
  EXPECT_EQ(followers.FindByKey(5, 9), -1);
  EXPECT_EQ(other.General->Target, nullptr);
  // Every map object's mover drawn after this still finds a live owner.
  for (int i = 0; i < CArrayFollowNpc::kSlots; ++i) {
    const auto* m = followers.At(i);
    EXPECT_TRUE(!m || m->Owner == other.General) << i;
  }
}

TEST_F(SuiteTest, StoppingAManStandsHisWalkingFollower) {
  owner->CreateFollower(12, 4, "companion");
  CRole* m = owner->Follower->Mover();
  ASSERT_NE(m, nullptr);
  m->SetAction(1);
  owner->Follower->Action = 1;
  owner->StopMoving();
  EXPECT_EQ(m->Action, 0);
  EXPECT_EQ(owner->Follower->Action, 0);
}

}  // namespace
}  // namespace qel
