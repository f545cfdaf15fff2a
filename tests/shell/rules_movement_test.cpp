#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "gamebase/movement_rules.h"
#include "pets/special_ride.h"
#include "render/ai_path.h"
#include "render/keo_mem8bit.h"
#include "render/role.h"
#include "render/walk_grid.h"
#include "support/scoped_global.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {
namespace {

class RulesMovement : public ::testing::Test {
 protected:
  void SetUp() override {
    MapGrids_Create();
    MapGrids_Clear();
  }
  void TearDown() override {
    MapGrids_Clear();
    Sprite_WadingDefault = 50;
  }
  // Blocks the walk-grid cell of a pixel with a value.
  static void Block(std::int32_t x, std::int32_t y, std::uint8_t value = 1) {
    g_WalkGrid->SetCell(x / 16, y / 16, value);
  }
};

TEST_F(RulesMovement, SpecialMapsAndWading) {
  g_SpecialWalkGrid->SetCell(10, 10, 4);
  struct Case {
    int map;
    int kind;
    std::int32_t x;
    std::int32_t y;
    bool blocked;
    std::int32_t wading;
  } cases[] = {
      {5112, 1, 0, 0, true, 35},      {5084, 1, 0, 0, true, 50},     {5113, 2, 0, 0, false, 35},
      {1201, 1, 160, 160, false, 50}, {1201, 2, 160, 160, true, 50}, {4801, 2, 160, 160, false, 50},
      {5401, 3, 160, 160, false, 50}, {5205, 3, 0, 0, true, 50},     {1201, 2, -5, 160, false, 50},
      {1201, 2, 40000, 160, false, 50},
  };
  for (const Case& c : cases) {
    Sprite_WadingDefault = 50;
    EXPECT_EQ(Map_CellBlocked(c.map, c.kind, c.x, c.y, 0), c.blocked) << c.map << "/" << c.kind;
    EXPECT_EQ(Sprite_WadingDefault, c.wading) << c.map;
  }
}

TEST_F(RulesMovement, FlyingKindTenSteedCrossesTheSpecialMap) {
  Tcs_Role role;
  test::ScopedGlobal<Tcs_Role> guard(g_Role, &role);
  role.Steed.level = 3;
  role.Steed.kind = 10;
  role.Riding = 3;
  EXPECT_FALSE(Map_CellBlocked(5205, 3, 0, 0, 1));
  EXPECT_TRUE(Map_CellBlocked(5205, 3, 0, 0, 0));  // not the own character
  EXPECT_TRUE(Map_CellBlocked(5205, 1, 0, 0, 1));  // kind 1 alone keeps the answer
  role.Steed.kind = 9;
  EXPECT_TRUE(Map_CellBlocked(5205, 3, 0, 0, 1));
}

TEST_F(RulesMovement, Quadrants) {
  const GeoPoint a{100, 100};
  struct Case {
    GeoPoint b;
    int quadrant;
  } cases[] = {{{100, 100}, 0}, {{150, 50}, 1}, {{100, 100 - 1}, 1}, {{150, 100}, 1}, {{150, 150}, 2},
               {{100, 101}, 2}, {{50, 100}, 3}, {{50, 150}, 3},       {{50, 50}, 4}};
  for (const Case& c : cases) EXPECT_EQ(Geo_Quadrant(a, c.b), c.quadrant) << c.b.x << "," << c.b.y;
}

TEST_F(RulesMovement, LineTests) {
  Block(200, 100);  // cell (12, 6): pixels 192..207 x 96..111
  struct Case {
    GeoPoint a;
    GeoPoint b;
    bool blocked;
  } cases[] = {
      {{100, 100}, {300, 100}, true},    // horizontal to the right crosses the cell
      {{300, 100}, {100, 100}, true},    // and to the left
      {{100, 100}, {191, 100}, false},   // stops just before it
      {{100, 100}, {192, 100}, true},    // the end point lies on it
      {{207, 100}, {300, 100}, false},   // the start point is not sampled
      {{200, 100}, {200, 100}, false},   // coinciding points
      {{100, 0}, {300, 200}, true},      // dx = dy through (200, 100)
      {{100, 20}, {300, 220}, false},    // the same diagonal 20 pixels lower misses it
      {{200, 0}, {200, 300}, true},      // vertical
      {{-50, 100}, {300, 100}, true},    // negative start x counts as 0
      {{190, 300}, {210, 0}, true},      // steep line leaning right
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Geo_LineSamples(c.a, c.b), c.blocked)
        << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
  }
  Block(200, 100, 4);  // only the value 1 blocks a line
  EXPECT_FALSE(Geo_LineSamples({100, 100}, {300, 100}));
}

TEST_F(RulesMovement, RoundingIsHalfToEven) {
  // From (0, 0) to (1, 2): steep, kx = 0.5; y = 1 samples x = round(0.5) = 0, y = 2 samples x = 1.
  Block(0, 16);  // cell (0, 1)
  EXPECT_TRUE(Geo_LineBlocked({0, 15}, {1, 17}));
  MapGrids_Clear();
  Block(16, 16);  // cell (1, 1)
  // From (15, 15) to (16, 17): y = 16 gives x = 15 + round(0.5) = 15 (cell 0), y = 17 gives x = 16.
  EXPECT_TRUE(Geo_LineBlocked({15, 15}, {16, 17}));
  EXPECT_FALSE(Geo_LineBlocked({15, 15}, {15, 17}));
}

TEST(RulesMovementHelpers, RingOffsetAndSearchLimit) {
  struct Ring {
    int a;
    int b;
    int offset;
    int step;
  } rings[] = {{6, 1, 3, 10}, {2, 3, 1, 0}, {3, 3, 0, 0}, {0, 7, 7, 10}, {7, 6, 7, 10}, {1, 0, 7, 10}, {0, 2, 2, 10}};
  for (const Ring& r : rings) {
    int step = -1;
    EXPECT_EQ(Dir_RingOffset(r.a, r.b, step), r.offset) << r.a << "," << r.b;
    EXPECT_EQ(step, r.step) << r.a << "," << r.b;
  }
  struct Limit {
    std::int64_t d2;
    int steps;
  } limits[] = {{0, 500}, {800, 500}, {801, 1000}, {1400, 1000}, {2000, 1500}, {4000, 2500}, {4001, 4000}};
  for (const Limit& l : limits) EXPECT_EQ(Path_SearchLimit(l.d2), l.steps) << l.d2;
  EXPECT_FALSE(Role_IsSpecialId(500));
  EXPECT_TRUE(Role_IsSpecialId(501));
  EXPECT_TRUE(Role_IsSpecialId(503));
  EXPECT_FALSE(Role_IsSpecialId(504));
}


class CountingSteed : public Tmo_SpecialRide {
 public:
  void CancelSkills() override { ++cancels; }
  int cancels = 0;
};

TEST(RulesMovementHelpers, ActionTarget) {
  Tcs_Role role;
  test::ScopedGlobal<Tcs_Role> guard(g_Role, &role);
  // A running steed attack shows whether the command was stopped (a stop resets it).
  auto running = [&] { return role.SteedCommand.NpcAttackState == 1; };
  role.SteedCommand.NpcAttackState = 1;
  Role_SetActionTarget(2, 1, 5);  // nothing stored: nothing happens
  EXPECT_TRUE(running());
  Role_SetActionTarget(1, 1, 5);
  EXPECT_EQ(role.ActionTargetKind, 1);
  EXPECT_EQ(role.ActionTargetId, 5);
  Role_SetActionTarget(2, 1, 5);  // the same target
  EXPECT_TRUE(running());
  EXPECT_EQ(role.ActionTargetId, 5);
  Role_SetActionTarget(2, 1, 6);
  EXPECT_FALSE(running());
  EXPECT_EQ(role.ActionTargetKind, 0);
  EXPECT_EQ(role.ActionTargetId, 0);

  // On the war steed the steed's skills are cancelled instead.
  Tcs_ManManager men;
  test::ScopedGlobal<Tcs_ManManager> menGuard(g_ManManager, &men);
  CountingSteed steed;
  Tcs_Man& own = *men.GetMan(men.AddMan(role.CharNo));
  own.WarSteed = &steed;
  role.Riding = 3;
  Role_SetActionTarget(1, 2, 7);
  Role_SetActionTarget(2, 3, 7);
  EXPECT_EQ(steed.cancels, 1);
  role.SteedCommand.NpcAttackState = 1;
  Role_SetActionTarget(1, 2, 8);
  Role_SetActionTarget(2, 3, 8);
  EXPECT_EQ(steed.cancels, 2);
  EXPECT_TRUE(running());  // the own command is not stopped while the steed is ridden
  EXPECT_EQ(role.ActionTargetKind, 0);
  own.WarSteed = nullptr;  // the steed is the test's
}

// A map with the own character (number 10), another player (20) and an NPC (key 7).
class RulesFollow : public ::testing::Test {
 protected:
  void SetUp() override {
    role_.CharNo = 10;
    ownMan_ = men_.GetMan(men_.AddMan(10));
    other_ = men_.GetMan(men_.AddMan(20));
    other_->X = 300;
    other_->Y = 400;
    other_->Direction = 5;
    npc_ = npcs_.GetNpc(npcs_.AddOrUpdateNpc(0, 7, role_.MapNo, 0, 0, 0, 0));
    steed_.X = 310;
    steed_.Y = 420;
    steed_.Direction = 2;
  }
  // The steed is the test's, not the men's.
  void TearDown() override { ownMan_->WarSteed = other_->WarSteed = nullptr; }
  Tcs_Role role_;
  Tcs_ManManager men_;
  Tcs_NpcManager npcs_;
  test::ScopedGlobal<Tcs_Role> roleGuard_{g_Role, &role_};
  test::ScopedGlobal<Tcs_ManManager> menGuard_{g_ManManager, &men_};
  test::ScopedGlobal<Tcs_NpcManager> npcGuard_{g_NpcManager, &npcs_};
  Tcs_Man* ownMan_ = nullptr;
  Tcs_Man* other_ = nullptr;
  Tcs_Npc* npc_ = nullptr;
  Tmo_SpecialRide steed_;
};

TEST_F(RulesFollow, FollowTargets) {
  Man_SetFollowTarget(1, 10, 20, 0, 0);
  EXPECT_EQ(ownMan_->TetherKind, 1);
  EXPECT_EQ(ownMan_->TetherX, 300);
  EXPECT_EQ(ownMan_->TetherY, 400);
  EXPECT_EQ(ownMan_->TetherDir, 5);
  other_->WarSteed = &steed_;
  Man_SetFollowTarget(1, 10, 20, 0, 0);
  EXPECT_EQ(ownMan_->TetherKind, 2);
  EXPECT_EQ(ownMan_->TetherX, 310);
  EXPECT_EQ(ownMan_->TetherDir, 2);
  Man_SetFollowTarget(2, 10, 0, 55, 66);
  EXPECT_EQ(ownMan_->TetherKind, 3);
  EXPECT_EQ(ownMan_->TetherX, 55);
  EXPECT_EQ(ownMan_->TetherY, 66);
  EXPECT_EQ(ownMan_->TetherDir, 0);
  // Absent men and other modes change nothing.
  Man_SetFollowTarget(1, 10, 99, 0, 0);
  Man_SetFollowTarget(1, 10, 0, 0, 0);
  Man_SetFollowTarget(2, 0, 0, 1, 1);
  Man_SetFollowTarget(3, 10, 20, 1, 1);
  EXPECT_EQ(ownMan_->TetherKind, 3);
  EXPECT_EQ(ownMan_->TetherX, 55);
}

TEST_F(RulesFollow, NpcFollowsHowThePlayerRides) {
  // No target: point at the steed the player sits on.
  other_->WarSteed = &steed_;
  Npc_CheckRideAccess(7, 20);
  EXPECT_EQ(npc_->ChaseTarget, &steed_);
  EXPECT_EQ(npc_->TargetKind, 22);
  EXPECT_EQ(npc_->TargetNumber, 20u);
  // The player dismounts but keeps mount kind 3: back to the man.
  other_->WarSteed = nullptr;
  other_->RideKind = 3;
  Npc_CheckRideAccess(7, 20);
  EXPECT_EQ(npc_->ChaseTarget, other_);
  EXPECT_EQ(npc_->TargetKind, 21);
  // A fitting target stays.
  other_->RideKind = 0;
  Npc_CheckRideAccess(7, 20);
  EXPECT_EQ(npc_->ChaseTarget, other_);
  // Target kind 1 on that player: retargeted, but on foot without a steed nothing is chosen.
  npc_->SetTarget(other_, 1, 20);
  Npc_CheckRideAccess(7, 20);
  EXPECT_EQ(npc_->TargetKind, 1);
  // The own character riding its steed while the NPC points at the own character.
  role_.Steed.level = 1;
  role_.Riding = 3;
  ownMan_->WarSteed = &steed_;
  npc_->SetTarget(&role_, 21, 10);
  Npc_CheckRideAccess(7, 10);
  EXPECT_EQ(npc_->ChaseTarget, &steed_);
  EXPECT_EQ(npc_->TargetKind, 22);
  // The own character on foot (mount kind 3) while the NPC points at the steed: the own object.
  role_.Riding = 0;
  ownMan_->WarSteed = nullptr;
  ownMan_->RideKind = 3;
  Npc_CheckRideAccess(7, 10);
  EXPECT_EQ(npc_->ChaseTarget, &role_);
  EXPECT_EQ(npc_->TargetKind, 21);
  // An unknown NPC or man changes nothing.
  Npc_CheckRideAccess(8, 10);
  npc_->SetTarget(&role_, 21, 10);
  Npc_RetargetRider(7, 99);
  EXPECT_EQ(npc_->ChaseTarget, &role_);
}

TEST_F(RulesFollow, FlyingOwnCharacterJumpsToItsCarrier) {
  MapGrids_Create();
  MapGrids_Clear();
  role_.Steed.level = 2;
  role_.Steed.kind = 10;
  role_.Steed.SkillActive(31) = 1;
  role_.PosX = 100;
  role_.PosY = 400;
  // The own cell is free: nothing moves.
  Role_FollowCarrier(20, 3);
  EXPECT_EQ(role_.PosX, 100);
  g_WalkGrid->SetCell(100 / 16, 400 / 16, 4);
  // 199 pixels away: nothing moves.
  other_->X = 299;
  Role_FollowCarrier(20, 3);
  EXPECT_EQ(role_.PosX, 100);
  // 200 pixels away: onto the player, and onto his steed for kind 1. The own figure stands there
  // too, facing as before.
  CRole ownFigure;
  ownFigure.SetPos({100, 400}, 6, 2);
  test::ScopedGlobal<CRole> ownFigureScope{g_OwnMover, &ownFigure};
  other_->X = 300;
  Role_FollowCarrier(20, 3);
  EXPECT_EQ(role_.PosX, 300);
  EXPECT_EQ(role_.MoverTargetX, 300);
  EXPECT_EQ(role_.MoverTargetY, 400);
  EXPECT_EQ(ownFigure.GetPos(), (TPathPoint{300, 400}));
  EXPECT_EQ(ownFigure.Direction, 6);
  role_.PosX = 100;
  other_->WarSteed = &steed_;
  Role_FollowCarrier(20, 1);
  EXPECT_EQ(role_.PosX, 310);
  EXPECT_EQ(role_.PosY, 420);
  // An NPC by key; a carrier at (0, 0), an absent one, a key beyond 16 bits or a steed that does
  // not fly move nothing.
  role_.PosX = 100;
  role_.PosY = 400;
  npc_->X = 700;
  npc_->Y = 400;
  Role_FollowCarrier(7, 2);
  EXPECT_EQ(role_.PosX, 700);
  role_.PosX = 100;
  npc_->X = 0;
  npc_->Y = 0;
  Role_FollowCarrier(7, 2);
  Role_FollowCarrier(65543, 2);
  Role_FollowCarrier(99, 3);
  role_.Steed.SkillActive(31) = 0;
  Role_FollowCarrier(20, 1);
  EXPECT_EQ(role_.PosX, 100);
  // The own character outside the grid stays where it is.
  role_.Steed.kind = 10;
  role_.Steed.SkillActive(31) = 1;
  role_.PosX = -40;
  Role_FollowCarrier(20, 1);
  EXPECT_EQ(role_.PosX, -40);
  MapGrids_Clear();
}

}  // namespace
}  // namespace qel
