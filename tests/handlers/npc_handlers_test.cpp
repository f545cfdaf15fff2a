// The NPC and combat messages (codes 50 to 55) from byte fixtures.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/game_clock.h"
#include "maps/big_map.h"
#include "nation/militia_commands.h"
#include "panels/my_status_form.h"
#include "handlers/combat_fixture.h"
#include "world/fresh_manager.h"
#include "world/suite.h"
#include "render/role_arrays.h"

namespace qel {
namespace {

using test::CombatWire;
using test::CombatWorld;

// How many running effects of an id an object owns.
int EffectsOn(const Tcs_FreshManager& fx, const TObject* owner, std::int32_t effect) {
  int n = 0;
  for (const auto& e : fx.Slots) n += e && e->Owner == owner && e->EffectId == effect ? 1 : 0;
  return n;
}

TEST(NpcMessagesTest, FullListReplacesTheNpcsAndPlacesThemWithMovers) {
  CombatWorld c;
  c.AddNpc(1, 100, 100);
  CombatWire list;
  list.b(2);
  list.w(10).w(400).w(500).b(0).l(0).w(3);
  list.w(11).w(800).w(900).b(0).l(CombatWorld::kOwn).w(4);
  c.Send(50, list.str());
  EXPECT_EQ(c.w.npcs.NpcByKey(1), nullptr);
  ASSERT_EQ(c.w.npcs.Count, 2);
  const Tcs_Npc* ten = c.w.npcs.NpcByKey(10);
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(ten->Kind, 3);
  EXPECT_EQ(ten->TypeId, 3u);
  ASSERT_NE(ten->Mover(), nullptr);
  EXPECT_EQ(ten->Mover()->GetPos().x, 400);
  EXPECT_EQ(ten->Mover()->GetPos().y, 500);
  // An opponent above 0 engages the NPC with it.
  EXPECT_EQ(c.w.npcs.NpcByKey(11)->ChaseState, 2);
  EXPECT_EQ(c.npcMovers.FindByKey(1, 1), -1);

  // An empty full list leaves no NPC and no mover, not even a sprite no NPC owns.
  const int box = c.npcMovers.AddOrUpdate(nullptr, 900, 0, 4, 0, 0, 0, {50, 50}, 0, 1);
  ASSERT_NE(c.npcMovers.At(box), nullptr);
  c.Send(50, CombatWire().b(2).str());
  EXPECT_EQ(c.w.npcs.Count, 0);
  EXPECT_EQ(c.w.npcs.HighWater, 0);
  EXPECT_EQ(c.npcMovers.FindByKey(10, 1), -1);
  EXPECT_EQ(c.npcMovers.At(box), nullptr);
}

TEST(NpcMessagesTest, AppearingNpcsAreKeptOnTheMapAndLeave) {
  CombatWorld c;
  // Sub-code 3 pulls a point beyond the map 50 pixels inside it.
  c.Send(50, CombatWire().b(3).w(20).w(25000).w(300).w(1).w(21).w(200).w(30000).w(1).str());
  EXPECT_EQ(c.w.npcs.NpcByKey(20)->Home.X, 19150);
  EXPECT_EQ(c.w.npcs.NpcByKey(21)->Home.Y, 19150);
  // Sub-code 4 stops at a key of 0.
  c.Send(50, CombatWire().b(4).w(22).w(10).w(10).w(1).w(0).w(0).w(0).w(0).w(23).w(10).w(10).w(1).str());
  EXPECT_NE(c.w.npcs.NpcByKey(22), nullptr);
  EXPECT_EQ(c.w.npcs.NpcByKey(23), nullptr);
  // Server states, then two of the three leave.
  c.Send(50, CombatWire().b(6).w(20).b(9).w(99).b(1).str());
  EXPECT_EQ(c.w.npcs.NpcByKey(20)->ServerState, 9);
  c.Send(50, CombatWire().b(5).w(20).w(22).str());
  EXPECT_EQ(c.w.npcs.Count, 1);
  EXPECT_NE(c.w.npcs.NpcByKey(21), nullptr);
}

TEST(NpcMessagesTest, HitsFollowTheShownHitPointRuleAndDeathsRemove) {
  CombatWorld c;
  for (std::uint16_t key : {30, 31, 32, 33}) c.AddNpc(key, 600, 600);
  Tcs_Npc& npc = *c.w.npcs.NpcByKey(30);
  auto hit = [&](int hp) { c.Send(52, CombatWire().b(4).w(30).w(50).l(hp).l(1000).str()); };
  hit(500);
  EXPECT_EQ(npc.Hp, 500);
  EXPECT_EQ(npc.MaxHp, 1000);
  EXPECT_EQ(npc.HitValue, 50u);
  EXPECT_EQ(npc.HitShown, 1);
  EXPECT_EQ(npc.HpBarOn, 1);
  hit(450);
  EXPECT_EQ(npc.Hp, 450);
  hit(480);  // shown hit points do not climb...
  EXPECT_EQ(npc.Hp, 450);
  npc.Hp = 400;
  hit(600);  // ...unless they pass half of the maximum
  EXPECT_EQ(npc.Hp, 600);
  c.Send(52, CombatWire().b(6).w(30).str());
  EXPECT_EQ(npc.MissShown, 1);

  // Three keys of one death list kill three NPCs; an unknown key is skipped.
  c.Send(55, CombatWire().b(1).w(30).w(99).w(31).w(32).str());
  EXPECT_EQ(c.w.npcs.Count, 1);
  EXPECT_NE(c.w.npcs.NpcByKey(33), nullptr);
  EXPECT_EQ(c.npcMovers.FindByKey(31, 1), -1);
}

TEST(NpcMessagesTest, ChasesWalksAndPlacements) {
  CombatWorld c;
  Tcs_Npc& npc = c.AddNpc(40, 600, 600);
  c.AddMan(8000, 700, 700);
  // A staff target is answered with the contact request only.
  c.Send(51, CombatWire().b(1).w(40).l(300).str());
  EXPECT_EQ(c.w.link.Take(), (std::vector<std::string>{CombatWire().b(51).b(2).w(40).str()}));
  EXPECT_EQ(npc.ChaseTarget, nullptr);
  c.Send(51, CombatWire().b(1).w(40).l(CombatWorld::kOwn).str());
  EXPECT_EQ(npc.ChaseTarget, &c.w.role);
  EXPECT_EQ(npc.ActionState, 2);
  c.Send(51, CombatWire().b(2).w(40).l(CombatWorld::kOwn).str());
  EXPECT_EQ(npc.ChaseTarget, nullptr);
  c.Send(51, CombatWire().b(1).w(40).l(8000).str());
  EXPECT_EQ(npc.ChaseTarget, c.w.men.ManById(8000));
  // A walk ends the chase and starts the mover toward the point.
  c.Send(51, CombatWire().b(3).w(40).w(900).w(600).str());
  EXPECT_EQ(npc.ChaseTarget, nullptr);
  for (int i = 0; i < 600; ++i) npc.Mover()->Tick();
  EXPECT_NEAR(npc.Mover()->GetPos().x, 900, 16);
  c.Send(51, CombatWire().b(4).w(40).w(320).w(336).str());
  c.w.npcs.UpdateAll();
  EXPECT_EQ(npc.X, 320);
  EXPECT_EQ(npc.Y, 336);
}

// Every code and sub-code of the NPC and combat messages, with an empty payload and with a payload
// cut short, reads zeros: a spell or special skill read as 0 lies outside its range and ends the
// message with a range error; every other sub-code (unknown ones included) acts on the zeros.
TEST(NpcMessagesTest, EverySubCodeReadsShortPayloadsAsZeros) {
  const std::set<std::pair<int, int>> readsSpellOrSkill = {
      {53, 1},  {53, 2},  {53, 3},  {53, 4},  {53, 5},  {53, 6},  {53, 7},  {53, 8},  {53, 13}, {53, 14},
      {53, 16}, {53, 19}, {53, 21}, {53, 22}, {53, 23}, {53, 26}, {53, 27}, {53, 28}, {53, 29}, {54, 1},
      {54, 2},  {54, 3},  {54, 6},  {54, 10}, {54, 11}};
  const std::vector<std::pair<int, int>> lastSub = {{50, 16}, {51, 20}, {52, 14}, {53, 30}, {54, 12}, {55, 4}};
  for (const auto& [code, last] : lastSub) {
    for (int sub = 0; sub <= last; ++sub) {
      CombatWorld c;
      c.AddNpc(5, 600, 600);
      c.AddMan(8000, 700, 700);
      for (const std::string& rest : {std::string(), std::string(1, 0), std::string(3, 0)}) {
        const std::string payload = std::string(1, static_cast<char>(sub)) + rest;
        const std::string what = std::to_string(code) + "/" + std::to_string(sub) + " + " + std::to_string(rest.size());
        if (readsSpellOrSkill.count({code, sub}))
          EXPECT_THROW(c.Send(code, payload), RangeError) << what;
        else
          EXPECT_NO_THROW(c.Send(code, payload)) << what;
        EXPECT_NE(c.w.men.ManById(8000), nullptr) << what;
      }
    }
  }
}

// A negative character number (a character target of codes 8 and 51 too), a spell or skill outside
// its range is a range error that ends its own message: what was applied before stays, the next
// message is handled.
TEST(NpcMessagesTest, RangeErrorsEndOnlyTheirOwnMessage) {
  CombatWorld c;
  for (std::uint16_t key : {60, 61}) c.AddNpc(key, 600, 600);
  c.w.men.AddMan(8000);
  struct Case {
    int code;
    std::string payload;
  };
  const std::vector<Case> bad = {
      {51, CombatWire().b(13).w(60).l(-1).str()},
      {52, CombatWire().b(9).l(-5).b(1).str()},
      {53, CombatWire().b(2).l(8000).w(60).w(197).str()},
      {53, CombatWire().b(4).w(60).l(8000).w(0).str()},
      {54, CombatWire().b(1).l(8000).w(58).str()},
      {54, CombatWire().b(2).w(60).w(68).str()},
      {52, CombatWire().b(3).l(-2).w(1).w(1).w(1).str()},
      {52, CombatWire().b(7).w(60).l(-3).w(0).w(0).str()},
      {53, CombatWire().b(1).l(-1).l(8000).w(1).str()},
      {51, CombatWire().b(14).l(8000).w(0).w(0).b(2).l(-4).w(0).w(0).str()},
      {8, CombatWire().b(28).b(4).l(8000).b(4).l(-6).b(0).str()},
      {8, CombatWire().b(29).b(0).b(1).l(8000).b(1).l(-7).b(0).str()},
  };
  for (const Case& k : bad) EXPECT_THROW(c.Send(k.code, k.payload), RangeError) << k.code;
  // A departure list: the first entry leaves before the negative owner ends the message.
  Tcs_Man& owner = *c.w.men.ManById(8000);
  owner.General = new Tcs_Suite;
  owner.General->Code = 77;
  EXPECT_THROW(c.Send(55, CombatWire().b(3).l(8000).w(77).l(-1).w(0).str()), RangeError);
  EXPECT_EQ(owner.General, nullptr);
  // The next message is handled as usual.
  c.Send(55, CombatWire().b(1).w(60).str());
  EXPECT_EQ(c.w.npcs.NpcByKey(60), nullptr);
  EXPECT_NE(c.w.npcs.NpcByKey(61), nullptr);
}

// The server's reports of a general taking a target (code 51 sub-codes 8 and 10) engage it: it
// goes after the target at once. Only the own general's strike is asked of the server.
TEST(NpcMessagesTest, AGeneralTakingATargetEngagesIt) {
  CombatWorld c;
  CArrayFollowNpc followers;
  test::ScopedGlobal<CArrayFollowNpc> followersScope{g_ArrayFollowNpc, &followers};
  Tcs_Man& self = c.AddMan(CombatWorld::kOwn, 1000, 1000);
  Tcs_Man& other = c.AddMan(8000, 2000, 2000);
  Tcs_Man& victim = c.AddMan(8001, 1030, 1000);
  Tcs_Npc& npc = c.AddNpc(40, 2030, 2000);
  self.CreateGeneral(77, false, 3, "own");
  other.CreateGeneral(78, false, 3, "rival");
  Tcs_Suite& ownGeneral = *self.General;
  Tcs_Suite& rival = *other.General;
  c.w.link.Take();

  c.Send(51, CombatWire().b(8).w(77).w(1010).w(1000).l(8001).str());
  EXPECT_EQ(ownGeneral.Target, &victim);
  EXPECT_EQ(ownGeneral.Engagement, 2);
  EXPECT_EQ(ownGeneral.Action, 2);  // in reach: it strikes
  std::vector<std::string> sent = c.w.link.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), std::string({6, 6}));

  // Another player's general placed beside the own character strikes it without a request.
  c.w.role.PosX = c.w.role.PosY = 1000;
  c.Send(51, CombatWire().b(8).w(78).w(1010).w(1000).l(CombatWorld::kOwn).str());
  EXPECT_EQ(rival.Target, g_Role);
  EXPECT_EQ(rival.Engagement, 2);
  EXPECT_EQ(rival.Action, 2);
  EXPECT_TRUE(c.w.link.Take().empty());

  // An NPC target is gone after at once too: one that may not be fought is dropped there.
  rival.StopAction();
  c.Send(51, CombatWire().b(10).w(78).w(2010).w(2000).l(40).str());
  EXPECT_FALSE(npc.IsFightable());
  EXPECT_EQ(rival.Target, nullptr);
  EXPECT_EQ(rival.Engagement, 1);
}

// A general called back (50/13 by follower key, 50/15 by owner) stops and goes to the place the
// owner's direction 4 gives it, whichever way the owner faces.
TEST(NpcMessagesTest, AGeneralCalledBackGoesToItsPlaceForDirectionFour) {
  CombatWorld c;
  CArrayFollowNpc followers;
  test::ScopedGlobal<CArrayFollowNpc> followersScope{g_ArrayFollowNpc, &followers};
  Tcs_Man& owner = c.AddMan(8000, 2000, 2000);
  owner.Mover()->Direction = 0;
  owner.CreateGeneral(78, false, 3, "rival");
  Tcs_Suite& general = *owner.General;
  const std::string calls[] = {CombatWire().b(13).w(78).str(), CombatWire().b(15).l(8000).w(0).str()};
  for (const std::string& call : calls) {
    general.PlaceAt(2400, 2000);
    general.Action = 2;
    c.Send(50, call);
    const CRole& m = *general.Mover();
    ASSERT_GE(m.PathCount, 2) << int(call[0]);
    const TPathPoint goal = m.Path[static_cast<std::size_t>(m.PathCount - 1)];
    EXPECT_GT(goal.x, 2000) << int(call[0]);  // to the owner's right, 80 pixels up
    EXPECT_NEAR(goal.y, 1920, 8) << int(call[0]);
    EXPECT_NE(general.Action, 2) << int(call[0]);
  }
}

// Another character taking a character as target (51/14, kind 2) walks up to him; a reported
// point of (0, 0) is the target's own.
TEST(NpcMessagesTest, ACharacterTargetingAnotherWalksUpToHim) {
  CombatWorld c;
  Tcs_Man& actor = c.AddMan(8000, 700, 1000);
  c.AddMan(8001, 900, 1000);
  actor.IsNew = 0;  // a man already on the map queues the step
  c.Send(51, CombatWire().b(14).l(8000).w(0).w(0).b(2).l(8001).w(0).w(0).str());
  const CRole& m = *actor.Mover();
  ASSERT_EQ(m.QueueIndex, 0);
  EXPECT_EQ(m.StepQueue[0], (TPathPoint{900, 1000}));

  // Stopping another character's mount command stops him and clears his three steed-fight bytes.
  actor.SteedFightStates = {2, 2, 2};
  c.Send(51, CombatWire().b(15).l(8000).str());
  EXPECT_EQ(actor.SteedFightStates, (std::array<std::uint8_t, 3>{}));
}

// The own chant: the figure stands and faces its target; a character following someone stops
// following and tells the server where it stands.
TEST(NpcMessagesTest, OwnChantStandsFacesTheTargetAndEndsFollowing) {
  CombatWorld c;
  c.AddMan(CombatWorld::kOwn, 1000, 1000);
  Tcs_Npc& npc = c.AddNpc(40, 1000, 600);
  CRole probe;
  probe.PlaceAt(1000, 1000);
  const std::uint8_t facing = probe.ChgDir(npc.X, npc.Y);
  ASSERT_NE(facing, c.ownMover.GetDir());
  c.w.role.CurrentTarget = &npc;
  c.w.role.FollowedMan = 8000;
  c.ownMover.SetAction(1);
  c.w.link.Take();
  c.Send(53, CombatWire().b(8).l(CombatWorld::kOwn).w(5).str());
  EXPECT_EQ(c.ownMover.Action, 0);
  EXPECT_EQ(c.ownMover.GetDir(), facing);
  EXPECT_EQ(c.w.role.FollowedMan, -1);
  const std::vector<std::string> sent = c.w.link.Take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), std::string({4, 2}));
  // Not following: nothing is told.
  c.Send(53, CombatWire().b(8).l(CombatWorld::kOwn).w(5).str());
  EXPECT_TRUE(c.w.link.Take().empty());
}

// The chant holds the spell lock from the server's word; a refusal releases it at once, and
// another character's refusal leaves it. Neither word touches the spell the player has chosen.
TEST(NpcMessagesTest, OwnChantHoldsTheSpellLockUntilRefused) {
  CombatWorld c;
  c.AddMan(CombatWorld::kOwn, 1000, 1000);
  c.w.role.SpellNo = 7;  // chosen again while the chant of spell 5 was under way
  c.w.clock.Advance(700);
  c.Send(53, CombatWire().b(8).l(CombatWorld::kOwn).w(5).str());
  EXPECT_EQ(c.w.role.ActionLock[2], 1);
  EXPECT_EQ(c.w.role.SpellLockStamp, GameClock::Now());
  c.Send(53, CombatWire().b(17).l(8000).b(1).str());
  EXPECT_EQ(c.w.role.ActionLock[2], 1);
  c.Send(53, CombatWire().b(17).l(CombatWorld::kOwn).b(3).str());
  EXPECT_EQ(c.w.role.ActionLock[2], 0);
  EXPECT_EQ(c.w.role.SpellLockStamp, 0u);
  EXPECT_EQ(c.w.role.SpellNo, 7);
}

TEST(NpcMessagesTest, SpellsByAndOnNpcsShowTheTablesHitEffect) {
  CombatWorld c;
  Tcs_FreshManager fx;
  test::ScopedGlobal<Tcs_FreshManager> fxScope{g_FreshManager, &fx};
  auto effects = [&fx](const TObject* owner, std::int32_t effect) { return EffectsOn(fx, owner, effect); };
  // Spell 30 shows on its target, 31 on the caster, 32 flies from afar.
  struct Row {
    int spell, targetKind, range;
    std::uint32_t effect;
  } rows[] = {{30, 1, 50, 41005}, {31, 4, 0, 42030}, {32, 1, 300, 43011}};
  for (const Row& r : rows) {
    TSpellRec& s = c.w.role.Spells[static_cast<std::size_t>(r.spell)];
    s.TargetKind = static_cast<std::uint8_t>(r.targetKind);
    s.Range = static_cast<std::uint16_t>(r.range);
    s.HitEffect = r.effect;
  }
  const Tcs_Man& caster = c.AddMan(8000, 900, 900);
  const Tcs_Npc& first = c.AddNpc(60, 1000, 900);
  const Tcs_Npc& second = c.AddNpc(61, 1100, 900);
  c.Send(53, CombatWire().b(2).l(8000).w(60).w(30).str());  // a man's spell on an NPC
  EXPECT_EQ(effects(&first, 41005), 1);
  c.Send(53, CombatWire().b(5).w(61).w(60).w(31).str());  // an NPC's spell on itself
  EXPECT_EQ(effects(&second, 42030), 1);
  c.Send(53, CombatWire().b(4).w(61).l(8000).w(32).str());  // an NPC's flying spell on a man
  EXPECT_EQ(effects(&second, 43011), 1);
  c.Send(53, CombatWire().b(4).w(60).l(8000).w(30).str());  // an NPC's spell on a man
  EXPECT_EQ(effects(&caster, 41005), 1);
  for (const auto& e : fx.Slots) EXPECT_FALSE(e && e->EffectId >= 30 && e->EffectId <= 32) << e->EffectId;
}

// The own character's spell on a man (53/1) or an NPC (53/2), and an area spell shown on its
// targets (53/3), turn the own figure toward the (first) target and play its strike where it
// stands: no step is told to the server. An area spell's first character goes before its NPCs.
TEST(NpcMessagesTest, TheOwnCastTurnsTheFigureWithoutAStep) {
  CombatWorld c;
  Tcs_FreshManager fx;
  test::ScopedGlobal<Tcs_FreshManager> fxScope{g_FreshManager, &fx};
  TSpellRec& spell = c.w.role.Spells[30];
  spell.TargetKind = 1;
  spell.Range = 50;
  spell.HitEffect = 41005;
  c.AddMan(8001, 1000, 800);  // straight up
  c.AddNpc(60, 1200, 1000);   // to the right
  const std::string casts[] = {CombatWire().b(1).l(CombatWorld::kOwn).l(8001).w(30).str(),
                               CombatWire().b(2).l(CombatWorld::kOwn).w(60).w(30).str(),
                               CombatWire().b(3).l(CombatWorld::kOwn).w(30).b(0).b(1).w(60).str(),
                               CombatWire().b(3).l(CombatWorld::kOwn).w(30).b(1).b(1).l(8001).w(60).str()};
  const TPathPoint aims[] = {{1000, 800}, {1200, 1000}, {1200, 1000}, {1000, 800}};
  for (int i = 0; i < 4; ++i) {
    CRole probe;
    probe.PlaceAt(1000, 1000);
    probe.ChgDir(aims[i].x, aims[i].y);
    c.ownMover.Direction = static_cast<std::uint8_t>((probe.Direction + 4) & 7);
    c.ownMover.SetAction(0);
    c.w.link.Take();
    c.Send(53, casts[i]);
    EXPECT_EQ(c.ownMover.Direction, probe.Direction) << i;
    EXPECT_EQ(c.ownMover.Action, 2) << i;
    EXPECT_EQ(c.ownMover.GetPos(), (TPathPoint{1000, 1000})) << i;
    EXPECT_TRUE(c.w.link.Take().empty()) << i;
  }
}

// The direction a figure at `from` takes when it faces `to`.
std::uint8_t DirectionToward(TPathPoint from, TPathPoint to) {
  CRole probe;
  probe.PlaceAt(from.x, from.y);
  probe.ChgDir(to.x, to.y);
  return probe.Direction;
}

// A general's spell (53/21 by follower key, 53/27 by owner) turns its owner where he stands toward
// the general's target, a character or the own one, and he strikes there; the own owner tells the
// server no step.
TEST(NpcMessagesTest, AGeneralsSpellTurnsItsOwnerTowardTheTarget) {
  CombatWorld c;
  Tcs_FreshManager fx;
  test::ScopedGlobal<Tcs_FreshManager> fxScope{g_FreshManager, &fx};
  CArrayFollowNpc followers;
  test::ScopedGlobal<CArrayFollowNpc> followersScope{g_ArrayFollowNpc, &followers};
  Tcs_Man& self = *c.w.men.ManById(CombatWorld::kOwn);  // the own man came with the own number
  Tcs_Man& other = c.AddMan(8000, 2000, 2000);
  c.AddMan(8001, 2000, 1800);
  self.CreateGeneral(77, false, 3, "own");
  other.CreateGeneral(78, false, 3, "rival");
  struct Case {
    std::string body;
    CRole* owner;
    TPathPoint at, aim;
  };
  const Case cases[] = {
      {CombatWire().b(21).w(78).w(2050).w(2000).l(8001).w(30).str(), other.Mover(), {2000, 2000}, {2000, 1800}},
      {CombatWire().b(27).l(8000).w(0).w(2050).w(2000).l(CombatWorld::kOwn).w(30).str(), other.Mover(),
       {2000, 2000}, {1000, 1000}},
      {CombatWire().b(21).w(77).w(1050).w(1000).l(8001).w(30).str(), &c.ownMover, {1000, 1000}, {2000, 1800}},
      {CombatWire().b(27).l(CombatWorld::kOwn).w(0).w(1050).w(1000).l(8001).w(30).str(), &c.ownMover,
       {1000, 1000}, {2000, 1800}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(&k - cases);
    const std::uint8_t toward = DirectionToward(k.at, k.aim);
    k.owner->Direction = static_cast<std::uint8_t>((toward + 4) & 7);
    k.owner->SetAction(0);
    c.w.link.Take();
    c.Send(53, k.body);
    EXPECT_EQ(k.owner->Direction, toward);
    EXPECT_EQ(k.owner->Action, 2);
    EXPECT_EQ(k.owner->GetPos(), k.at);
    EXPECT_TRUE(c.w.link.Take().empty());
  }
}

// An area spell shown on its caster (53/3, kind 1) and a special skill (54/1) play the casting
// action facing as the caster stands: another player does not turn toward the map's corner. The
// own area spell tells the server no step.
TEST(NpcMessagesTest, ACastInPlaceDoesNotTurnTheCaster) {
  CombatWorld c;
  Tcs_FreshManager fx;
  test::ScopedGlobal<Tcs_FreshManager> fxScope{g_FreshManager, &fx};
  c.w.role.Spells[30].TargetKind = 4;
  c.w.role.Moves[3].Effect = 61003;
  Tcs_Man& other = c.AddMan(8000, 2000, 2000);
  struct Case {
    int code;
    std::string body;
    CRole* caster;
  };
  const Case cases[] = {
      {53, CombatWire().b(3).l(8000).w(30).b(0).b(0).str(), other.Mover()},
      {53, CombatWire().b(3).l(CombatWorld::kOwn).w(30).b(0).b(0).str(), &c.ownMover},
      {54, CombatWire().b(1).l(8000).w(3).str(), other.Mover()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(&k - cases);
    CRole& m = *k.caster;
    const std::uint8_t facing = static_cast<std::uint8_t>((DirectionToward(m.GetPos(), {0, 0}) + 4) & 7);
    m.Direction = facing;
    m.SetAction(0);
    c.w.link.Take();
    c.Send(k.code, k.body);
    EXPECT_EQ(m.Direction, facing);
    EXPECT_EQ(m.Action, 3);
    EXPECT_TRUE(c.w.link.Take().empty());
  }
}

// An NPC's special skills show on it: a move's effect (skills 1..57), a stratagem's (the NPCs' ten
// skills 58..67, and the ten of its special strike); the hits of a stratagem show its second effect
// on every NPC and character hit.
TEST(NpcMessagesTest, NpcSkillsShowTheirMoveAndStratagemEffects) {
  CombatWorld c;
  Tcs_FreshManager fx;
  test::ScopedGlobal<Tcs_FreshManager> fxScope{g_FreshManager, &fx};
  auto effects = [&fx](const TObject* owner, std::int32_t effect) { return EffectsOn(fx, owner, effect); };
  c.w.role.Moves[3].Effect = 61003;
  c.w.role.Stratagems[2].Effect = 62002;
  c.w.role.Stratagems[2].SecondEffect = 62102;
  c.w.role.Stratagems[4].Effect = 62004;
  const Tcs_Npc& npc = c.AddNpc(60, 1000, 900);
  const Tcs_Npc& hit = c.AddNpc(61, 1100, 900);
  const Tcs_Man& man = c.AddMan(8000, 900, 900);
  c.Send(54, CombatWire().b(2).w(60).w(3).str());
  EXPECT_EQ(effects(&npc, 61003), 1);
  c.Send(54, CombatWire().b(2).w(60).w(57 + 2).str());
  EXPECT_EQ(effects(&npc, 62002), 1);
  c.Send(54, CombatWire().b(3).w(57 + 2).b(1).b(1).l(8000).w(40).w(61).w(30).str());
  EXPECT_EQ(effects(&hit, 62102), 1);
  EXPECT_EQ(hit.HitValue, 30u);
  EXPECT_EQ(effects(&man, 62102), 1);
  c.Send(54, CombatWire().b(10).w(60).w(1000).w(900).b(4).b(0).str());
  EXPECT_EQ(effects(&npc, 62004), 1);
  EXPECT_THROW(c.Send(54, CombatWire().b(2).w(60).w(68).str()), RangeError);
}

// A spell's damage list shows the spell's hit effect on each NPC it names.
TEST(NpcMessagesTest, ASpellsDamageListShowsItsHitEffectOnTheNpc) {
  CombatWorld c;
  Tcs_FreshManager fx;
  test::ScopedGlobal<Tcs_FreshManager> fxScope{g_FreshManager, &fx};
  c.w.role.Spells[30].HitEffect = 41005;
  const Tcs_Npc& npc = c.AddNpc(60, 1000, 900);
  c.Send(53, CombatWire().b(7).w(30).b(0).b(1).w(60).w(25).str());
  EXPECT_EQ(npc.HitValue, 25u);
  EXPECT_EQ(EffectsOn(fx, &npc, 41005), 1);
}

// A chanting man shows the spell's cast effect for its delay; the own chant's end sends the spell on
// the target picked for it and frees the spell lock.
TEST(NpcMessagesTest, TheOwnChantEndsBySendingTheSpellOnItsTarget) {
  CombatWorld c;
  Tcs_FreshManager fx;
  test::ScopedGlobal<Tcs_FreshManager> fxScope{g_FreshManager, &fx};
  TSpellRec& spell = c.w.role.Spells[30];
  spell.CastEffect = 41017;
  spell.CastDelay = 800;
  c.Send(62, CombatWire().b(4).b(4).b(1).str());  // the own character is slowed
  Tcs_Man& target = c.AddMan(8000, 1100, 1000);
  // The cast chose the spell and its target, and locked.
  c.w.role.SpellNo = 30;
  c.w.role.SpellTargetMan = &target;
  c.w.role.ActionLock[2] = 1;
  c.Send(53, CombatWire().b(8).l(CombatWorld::kOwn).w(30).str());
  c.Send(53, CombatWire().b(8).l(8000).w(30).str());
  ASSERT_EQ(fx.Count, 2);
  const Tcs_Fresh& own = *fx.At(0);
  const Tcs_Fresh& other = *fx.At(1);
  EXPECT_EQ(own.Owner, c.w.men.GetOwnMan());
  EXPECT_EQ(own.EffectId, 41017);
  EXPECT_EQ(own.Kind, 2);
  EXPECT_EQ(own.EffectType, 8);
  EXPECT_EQ(own.Duration, 1800);  // the slowed own chant waits a second longer
  EXPECT_EQ(other.Owner, &target);
  EXPECT_EQ(other.Duration, 800);
  EXPECT_EQ(target.SpellNo, 30);
  c.w.link.Take();
  c.w.clock.Advance(801);
  fx.Update();
  EXPECT_EQ(other.Alive, 0);
  EXPECT_TRUE(c.w.link.Take().empty());  // another man's chant sends nothing
  c.w.clock.Advance(1000);
  fx.Update();
  EXPECT_EQ(own.Alive, 0);
  EXPECT_EQ(c.w.link.TakeOne(), test::Msg({53, 1, 0x40, 0x1F, 0, 0, 0x4C, 0x04, 0xE8, 0x03, 30, 0}));
  EXPECT_EQ(c.w.role.ActionLock[2], 0);
}

// The own spell states (53/11 and 53/12) put their icons on the status panel and take them off;
// a state of a shared family replaces its kin in place.
TEST(NpcMessagesTest, OwnSpellStatesShowTheirIconsOnTheStatusPanel) {
  CombatWorld c;
  TSe_MyStatusForm status;
  test::ScopedGlobal<TSe_MyStatusForm> statusScope{g_MyStatusForm, &status};
  for (int state : {29, 53, 31}) c.Send(53, CombatWire().b(11).w(state).str());
  EXPECT_EQ(status.IconCodes(), (std::vector<int>{29, 53, 31}));
  c.Send(53, CombatWire().b(11).w(41).str());  // 聖鎧術 takes 護甲術's place
  EXPECT_EQ(status.IconCodes(), (std::vector<int>{41, 53, 31}));
  c.Send(53, CombatWire().b(12).w(53).str());
  EXPECT_EQ(status.IconCodes(), (std::vector<int>{41, 31}));
  c.Send(53, CombatWire().b(12).w(29).str());  // no longer shown: nothing changes
  EXPECT_EQ(status.IconCodes(), (std::vector<int>{41, 31}));
}

// Attack starts: another player's attack makes its victim his target; one on the own character
// puts the world map of a travel pick away; an NPC's attack on a character engages it; the full
// NPC list forgets the campaign board NPC met before.
TEST(NpcMessagesTest, AttackStartsSetTargetsAndEngage) {
  CombatWorld c;
  Tcs_Man& attacker = c.AddMan(8000, 900, 900);
  Tcs_Man& other = c.AddMan(8001, 950, 950);
  Tcs_Npc& npc = c.AddNpc(60, 600, 600);
  c.Send(52, CombatWire().b(1).l(8000).l(8001).w(950).w(950).str());
  EXPECT_EQ(attacker.AttackTarget, &other);
  c.Send(52, CombatWire().b(2).l(8001).w(60).w(600).w(600).str());
  EXPECT_EQ(other.AttackTarget, &npc);
  c.w.men.ForgetObject(&npc);
  EXPECT_EQ(other.AttackTarget, nullptr);

  TB_BigMap map;
  test::ScopedGlobal<TB_BigMap> mapScope{g_BigMap, &map};
  for (const std::uint8_t mode : {TB_BigMap::kPickTravel, TB_BigMap::kPickFlight, TB_BigMap::kPickTeleport}) {
    map.Visible = true;
    map.ViewState = TB_BigMap::kViewing;
    map.PickMode = mode;
    c.Send(52, CombatWire().b(1).l(8000).l(CombatWorld::kOwn).w(1000).w(1000).str());
    EXPECT_EQ(map.Visible, mode == TB_BigMap::kPickTeleport) << int(mode);
  }

  Tcs_Npc& striker = c.AddNpc(61, 700, 700);
  c.Send(52, CombatWire().b(7).w(61).l(8000).w(900).w(900).str());
  EXPECT_EQ(striker.ChaseState, 2);

  BoardNpcIndex = 7;
  BoardNpcMode = 2;
  c.Send(50, CombatWire().b(2).str());
  EXPECT_EQ(BoardNpcIndex, 0);
  EXPECT_EQ(BoardNpcMode, 0);
}

// An NPC's chant (53/26) stands it on the reported point and plays the spell's cast effect on it.
TEST(NpcMessagesTest, AnNpcsChantShowsTheSpellsCastEffect) {
  CombatWorld c;
  Tcs_FreshManager fx;
  test::ScopedGlobal<Tcs_FreshManager> fxScope{g_FreshManager, &fx};
  c.w.role.Spells[12].CastEffect = 41017;
  c.w.role.Spells[12].CastDelay = 900;
  Tcs_Npc& npc = c.AddNpc(60, 600, 600);
  c.Send(53, CombatWire().b(26).w(60).w(640).w(620).w(12).str());
  EXPECT_EQ(npc.ChaseInterval, 12);
  EXPECT_EQ(npc.Mover()->Action, 0);
  EXPECT_EQ(EffectsOn(fx, &npc, 41017), 1);
}

}  // namespace
}  // namespace qel
