// The act-toward helpers that involve the character table: a player acting on another (on foot,
// toward a rider, from a war steed) and a general acting on an NPC.
#include <gtest/gtest.h>

#include "pets/special_ride.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "support/scoped_global.h"
#include "world/act_toward.h"
#include "world/man.h"
#include "world/man_own.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

// The facing a mover at `from` takes toward `to`.
std::uint8_t FacingToward(TPathPoint from, TPathPoint to) {
  CRole probe;
  probe.SetPos(from, 4, 0);
  return probe.ChgDir(to.x, to.y);
}

struct ActTowardWorld {
  test::WorldScope w;
  CArrayRole roles;
  test::ScopedGlobal<CArrayRole> rolesScope{g_ArrayRole, &roles};
  CArraySR rides;
  test::ScopedGlobal<CArraySR> ridesScope{g_ArraySR, &rides};
  CArrayFollowNpc followers;
  test::ScopedGlobal<CArrayFollowNpc> followersScope{g_ArrayFollowNpc, &followers};
  CArrayNpc npcs;
  test::ScopedGlobal<CArrayNpc> npcsScope{g_ArrayNpc, &npcs};

  Tcs_Man& Man(std::uint32_t number, std::int32_t x, std::int32_t y) {
    Tcs_Man& m = *w.men.GetMan(w.men.AddMan(number));
    m.X = x;
    m.Y = y;
    m.CreateMover();
    return m;
  }
};

TEST(ActToward, APlayerActsOnAnotherOnFootOrFromHisSteed) {
  ActTowardWorld t;
  t.w.role.CharNo = 1;
  Tcs_Man& a = t.Man(21, 160, 160);
  Tcs_Man& b = t.Man(22, 400, 160);
  CRole& am = *t.roles.At(a.MoverSlot);

  // On foot toward a player who stands in state 3: a follows him, turns and strikes (value 0).
  b.State = 3;
  Act_ManToMan(21, 22, 9);
  EXPECT_EQ(a.TetherKind, 1);
  EXPECT_EQ(am.Action, 2);
  EXPECT_EQ(am.LoopFlag, 0);  // the strike plays once
  EXPECT_EQ(am.Direction, FacingToward({160, 160}, {400, 160}));

  // Another state: nothing happens; a rider is acted on at his steed.
  am.SetAction(0);
  b.State = 0;
  Act_ManToMan(21, 22, 9);
  EXPECT_EQ(am.Action, 0);
  b.WarSteed = new Tmo_SpecialRide;
  b.WarSteed->X = 160;
  b.WarSteed->Y = 480;
  Act_ManToMan(21, 22, 9);
  EXPECT_EQ(am.Action, 2);
  EXPECT_EQ(am.Direction, FacingToward({160, 160}, {160, 480}));

  // From a steed without a mover nothing happens; with one, the steed turns and strikes with the value.
  am.SetAction(0);
  a.WarSteed = new Tmo_SpecialRide;
  Act_ManToMan(21, 22, 9);
  EXPECT_EQ(am.Action, 0);
  const int slot = t.rides.AddOrUpdate(nullptr, 21, 10, 0, 0, 4, 0, {100, 100}, 4, 5000);
  ASSERT_GE(slot, 0);
  a.WarSteed->SpriteSlot = slot;
  CRole& steed = *t.rides.At(slot);
  Act_ManToMan(21, 22, 9);
  EXPECT_EQ(am.Action, 0);
  EXPECT_EQ(steed.Action, 2);
  EXPECT_EQ(steed.LoopFlag, 9);  // it repeats
  EXPECT_EQ(steed.Direction, FacingToward({100, 100}, {160, 480}));

  // Unknown players: only the follow request is made.
  Act_ManToMan(21, 99, 9);
  Act_ManToMan(99, 22, 9);
}

TEST(ActToward, AGeneralActsOnAnNpc) {
  ActTowardWorld t;
  const int general = t.followers.AddOrUpdate(nullptr, 30, 7, 0, 4, 0, {200, 200}, 4, 3001);
  t.npcs.AddOrUpdate(nullptr, 8, 0, 1, 0, 4, 0, {200, 40}, 4, 20200);
  CRole& g = *t.followers.At(general);
  Act_FollowerToNpc(30, 8, 1, true, 4);
  EXPECT_EQ(g.Action, 3);
  EXPECT_EQ(g.LoopFlag, 4);
  EXPECT_EQ(g.Direction, FacingToward({200, 200}, {200, 40}));
  g.SetAction(0);
  Act_FollowerToNpc(30, 9, 1, true, 4);  // no such NPC
  Act_FollowerToNpc(31, 8, 1, true, 4);  // no such general
  EXPECT_EQ(g.Action, 0);
}

// The own character turning on another player reports its place with a walk step, unless it is
// busy with an activity (a training pair turning to each other must not step the partner away).
TEST(ActToward, TheOwnTurnOnAPlayerIsReportedUnlessAnActivityRuns) {
  ActTowardWorld t;
  t.w.role.CharNo = 1;
  CRole own;
  own.SetPos({160, 160}, 4, 0);
  test::ScopedGlobal<CRole> ownScope{g_OwnMover, &own};
  Tk_ManOwn manOwn;
  test::ScopedGlobal<Tk_ManOwn> manOwnScope{g_ManOwn, &manOwn};
  t.Man(22, 400, 160);
  t.w.link.Take();
  const auto walkSteps = [&] {
    int n = 0;
    for (const std::string& m : t.w.link.Take()) n += m.size() >= 2 && m[0] == 4 && m[1] == 2;
    return n;
  };
  for (const std::uint8_t activity : {0, 1, 4}) {
    manOwn.ActivityMode = activity;
    own.SetAction(0);
    Act_RoleToRole(1, 22, 0, true, 0);
    EXPECT_EQ(own.Action, 2) << int(activity);
    EXPECT_EQ(own.Direction, FacingToward({160, 160}, {400, 160}));
    EXPECT_EQ(walkSteps(), activity == 0 ? 1 : 0) << int(activity);
  }
}

}  // namespace
}  // namespace qel
