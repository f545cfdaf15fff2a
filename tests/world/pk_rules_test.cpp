/*
 * Checks when the own character may attack a player or a steed, when it may assist a player, and
 * how the rings of remembered player numbers are kept. The fixture puts its own settings, team and
 * message forms behind the globals, so that a rule called on w.role reads prepared state and
 * leaves its text where Shown() can collect it. The two table tests call Base() before each case,
 * let the case change a few fields, then compare both the verdict and the text. Shown() empties
 * the forms as it reads them, so it has to run after the call under test and before the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gamebase/contact_tables.h"
#include "gamebase/game_sets.h"
#include "panels/running_form.h"
#include "pets/special_ride.h"
#include "ui/ok_cancel_form.h"
#include "ui/short_msg_form.h"
#include "world/npc.h"
#include "world/team.h"
#include "world/world_fixture.h"

namespace qel {
namespace {

// Texts as shown, Big5.
const std::string kLevelSix =
    "\xAC\xB0\xAB\x4F\xC5\x40\xAA\xB1\xAE\x61\xA1\x41\xA4\xBB\xAF\xC5\xA5\x48\xA4\x57\xA4\x7E\xAF\xE0\xA7\xF0\xC0\xBB"
    "\xA8\xE4\xA5\x4C\xAA\xB1\xAE\x61";
const std::string kShield = "\xC5\x40\xAC\xDE\xA8\xCF\xA5\xCE\xA4\xA4\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB";
const std::string kSameSide = "\xA4\xA3\xA5\x69\xA7\xF0\xC0\xBB\xA6\x50\xB0\x7D\xC0\xE7\xAA\xB1\xAE\x61";
const std::string kContestOnly =
    "\xB0\xD1\xC1\xC9\xB4\xC1\xB6\xA1\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB\xA4\x40\xAF\xEB\xAA\xB1\xAE\x61";
const std::string kEnemiesOnly = "\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB\xBC\xC4\xB9\xEF\xA5\x48\xA5\x7E\xA4\xA7\xAA\xB1\xAE\x61";
const std::string kObserver = "\xAB\x44\xB0\xD1\xC1\xC9\xAA\xCC\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB";
// The refusal puts the target's name in front of this text, so the case expects "Bo" followed by
// it.
const std::string kEntrant = "\xAC\xB0\xB0\xD1\xC1\xC9\xAA\xCC\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB";
const std::string kNotHere = "\xA6\xB9\xA6\x61\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB\xAA\xB1\xAE\x61";
const std::string kSameTeam = "\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB\xA6\x50\xB6\xA4\xAA\xB1\xAE\x61";
const std::string kDead = "\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB\xA4\x77\xA6\xBA\xA4\x60\xAA\xBA\xAA\xB1\xAE\x61";
const std::string kAvoidAll = "\x50\x4B\xBD\x64\xB3\xF2\xB3\x5D\xA9\x77\xC1\xD7\xB6\x7D\xA9\xD2\xA6\xB3\xAA\xB1\xAE\x61";
const std::string kAvoidSworn = "\x50\x4B\xBD\x64\xB3\xF2\xB3\x5D\xA9\x77\xC1\xD7\xB6\x7D\xB5\xB2\xAB\xF4\xA5\x53\xA7\xCC";
const std::string kAvoidTeam = "\x50\x4B\xBD\x64\xB3\xF2\xB3\x5D\xA9\x77\xC1\xD7\xB6\x7D\xB6\xA4\xA5\xEE\xA6\xA8\xAD\xFB";
const std::string kAvoidLegion =
    "\x50\x4B\xBD\x64\xB3\xF2\xB3\x5D\xA9\x77\xAC\xB0\xC1\xD7\xB6\x7D\xAD\x78\xB9\xCE\xA6\xA8\xAD\xFB";
const std::string kToken =
    "\xAB\xF9\xAB\x4F\xC5\x40\xA5\x4F\xB5\x50\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB\xA8\xE4\xA5\x4C\xAA\xB1\xAE\x61";
const std::string kWarning =
    "\xC4\xB5\xA7\x69\x21\x21\xA6\xB9\xB0\xCA\xA7\x40\xB1\x4E\xB7\x7C\xBC\x76\xC5\x54\xB1\x7A\xAA\xBA\xB5\xBD\xB4\x63"
    "\xAD\xC8\x2C\xBD\x54\xA9\x77\xAC\x4F\xA7\x5F\xC4\x7E\xC4\xF2\xA7\xF0\xC0\xBB";
const std::string kNoSteed = "\xB5\x4C\xBE\xD4\xC3\x4D\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB";
const std::string kSteedSwitch = "\xA5\xBC\xA5\xB4\xB6\x7D\x3C\xBE\xD4\xC3\x4D\x70\x6B\xA5\x5C\xAF\xE0\x3E";
const std::string kSteedWarningShort =
    "\xC4\xB5\xA7\x69\x21\x21\xBD\x54\xA9\x77\xAC\x4F\xA7\x5F\xA7\xF0\xC0\xBB\xA6\xB9\xBE\xD4\xC3\x4D";
const std::string kAssistNobody =
    "\xA8\x7D\xA6\x6E\xAE\xC4\xAA\x47\xB3\x5D\xA9\x77\xAC\xB0\xA4\xA3\xA8\xF3\xA7\x55\xA8\xE4\xA5\x4C\xAA\xB1\xAE\x61"
    "\xA1\x49";
const std::string kNotListed =
    "\xB8\xD3\xAA\xB1\xAE\x61\xA4\xA3\xA6\x62\xA7\x41\xB3\x5D\xA9\x77\xAA\xBA\xA8\xF3\xA7\x55\xA6\x57\xB3\xE6\xA4\xA4"
    "\xA1\x49";

constexpr std::uint32_t kOwnNo = 1;
constexpr std::uint32_t kTargetNo = 1000;

// An own character of level 30 in city 12, neutral, no team; the target a neutral player.
class PkRulesTest : public ::testing::Test {
 public:
  PkRulesTest() {
    // The list points at the fixture's own mate. With MemberCount 0 he does not count; a case
    // makes the target a team member by setting the leader, the count and mate.Number.
    team.Members = {&mate};
    Base();
  }
  // Brings back the neutral starting point, since the cases of a table share one fixture. A field
  // of the role, the settings or the team that a new case changes must be reset here or in that
  // test's loop, or it leaks into the cases after it.
  void Base() {
    w.role.CharNo = kOwnNo;
    w.role.Level = 30;
    w.role.MapNo = 1207;
    w.role.Alignment = 4;
    w.role.Offender = 0;
    w.role.LastConfirmedTarget = 0;
    w.role.Riding = 0;
    w.role.ShieldEnd = 0;
    w.role.ContestSides = {};
    w.role.AllianceMode = 0;
    w.role.OwnLegionNo = 0;
    w.role.Bag.clear();
    w.role.BagCount = 0;
    // The men are rebuilt instead of reset field by field, so State, CharId, TeamNo, InContest and
    // the like start as in a new man. Pointers from before the clearing are stale, which is why
    // own and target are fetched again.
    w.men.ClearMen();
    own = w.men.GetMan(w.men.AddMan(kOwnNo));
    target = w.men.GetMan(w.men.AddMan(kTargetNo));
    target->Name = "Bo";
    target->NameClass = 4;
    // Going by the cases, the setting is made of bits: 1 spares sworn brothers, 2 the team, 4 the
    // legion or militia and 8 everybody. 16 spares nobody, so the other rules show through.
    SetRange(16);
    sets.SetByte(Tcs_GameSets::kAssistRange, 0);
    // Entry 4 is the one that the range 3 case fills with the target's name.
    AddSwornBrother(4, "");
    team.LeaderNo = 0;
    team.MemberCount = 0;
  }
  void SetRange(int v) { sets.SetByte(Tcs_GameSets::kAttackRange, static_cast<std::uint8_t>(v)); }
  // Puts a name in the sworn-brother list entry.
  void AddSwornBrother(int entry, const std::string& name) { ContactTables::SetName(sets, kContactSworn, entry, name); }
  // What the last rule showed: the notice or prompt text, or "ask:" and the question.
  std::string Shown() {
    // Texts are joined without a separator, notices first, then prompts, then the question, so a
    // rule that showed two of them would fail the comparison with a single text.
    std::string s;
    for (const std::string& l : notice.Lines) s += l;
    for (const TPromptLine& l : running.Lines) s += l.Text;
    // A set callback is the sign of an open question; the question text itself is not cleared
    // below.
    if (ask.OnAnswer) s += "ask:" + ask.Question;
    notice.Lines.clear();
    running.Lines.clear();
    ask.OnAnswer = nullptr;
    return s;
  }

  test::WorldScope w;
  Tcs_Man* own = nullptr;
  Tcs_Man* target = nullptr;
  Tcs_GameSets sets;
  // Each scope is declared after the object it publishes. Members are destroyed in reverse order,
  // so the scope ends while its object still exists.
  test::ScopedGlobal<Tcs_GameSets> setsScope{g_GameSets, &sets};
  TSe_Team team;
  Tse_TeamMember mate;
  test::ScopedGlobal<TSe_Team> teamScope{g_Team, &team};
  TShortMsgForm notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  Tk_RunningForm running;
  test::ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Twb_OKCancelForm ask;
  test::ScopedGlobal<Twb_OKCancelForm> askScope{g_OKCancelForm, &ask};
};

TEST_F(PkRulesTest, AttackOnAPlayerRefusesLetsGoOrAsks) {
  struct Case {
    const char* name;
    std::function<void(PkRulesTest&)> setup;
    bool allowed;
    // An empty text together with a refusal means that the rule refuses silently, as for the staff
    // target.
    std::string shown;
  } cases[] = {
      {"neutral target asks the warning", [](PkRulesTest&) {}, false, "ask:" + kWarning},
      {"confirmed target", [](PkRulesTest& t) { t.w.role.LastConfirmedTarget = kTargetNo; }, true, ""},
      {"evil target", [](PkRulesTest& t) { t.target->NameClass = 3; }, true, ""},
      {"offender target", [](PkRulesTest& t) { t.target->Offender = 1; }, true, ""},
      {"level 5 on 4640", [](PkRulesTest& t) { t.w.role.Level = 5, t.w.role.MapNo = 4640; }, true, ""},
      {"level 5 on 4641", [](PkRulesTest& t) { t.w.role.Level = 5, t.w.role.MapNo = 4641; }, false, kLevelSix},
      {"level 5 in city 12", [](PkRulesTest& t) { t.w.role.Level = 5, t.target->NameClass = 3; }, true, ""},
      {"shield while riding", [](PkRulesTest& t) { t.w.role.ShieldEnd = 5, t.w.role.Riding = 1; }, false, kShield},
      {"staff target", [](PkRulesTest& t) { t.target->CharId = 300; }, false, ""},
      {"special number", [](PkRulesTest& t) { t.target->CharId = 502; }, false, ""},
      {"event map, same side", [](PkRulesTest& t) { t.w.role.MapNo = 4504; }, false, kSameSide},
      {"event map, other side", [](PkRulesTest& t) { t.w.role.MapNo = 4504, t.target->EventSide = 2; }, true, ""},
      {"contest, outsider", [](PkRulesTest& t) { t.w.role.ContestSides[1] = 1; }, false, kContestOnly},
      {"contest, entrant without warning",
       [](PkRulesTest& t) { t.w.role.ContestSides[1] = 1, t.target->InContest = 1; }, true, ""},
      {"alliance side 1, friend", [](PkRulesTest& t) { t.w.role.AllianceMode = 1, t.target->AllianceSide = 1; }, false,
       kEnemiesOnly},
      {"alliance side 1, enemy", [](PkRulesTest& t) { t.w.role.AllianceMode = 1, t.target->AllianceSide = 2; }, true, ""},
      {"alliance observer", [](PkRulesTest& t) { t.w.role.AllianceMode = 3; }, false, kObserver},
      {"protection token",
       [](PkRulesTest& t) {
         t.w.role.Bag.resize(2);
         t.w.role.BagCount = 2;
         // The token lies in the last of two places, so the search has to go through the whole bag
         // and not just its first entry.
         t.w.role.Bag[1].ItemId = 64002;
       },
       false, kToken},
      {"target in a contest", [](PkRulesTest& t) { t.target->InContest = 1; }, false, "Bo" + kEntrant},
      {"no players here", [](PkRulesTest& t) { t.w.role.MapNo = 4501; }, false, kNotHere},
      {"same team", [](PkRulesTest& t) { t.own->TeamNo = 7, t.target->TeamNo = 7; }, false, kSameTeam},
      {"other team skips the rest",
       [](PkRulesTest& t) { t.own->TeamNo = 7, t.target->TeamNo = 5, t.target->State = 16; }, true, ""},
      {"dead target", [](PkRulesTest& t) { t.target->State = 16; }, false, kDead},
      {"range avoids all", [](PkRulesTest& t) { t.SetRange(8); }, false, kAvoidAll},
      {"range 3: sworn brother before team",
       [](PkRulesTest& t) {
         // 3 is 1 + 2, and the target is made both a sworn brother and a team member. The expected
         // text shows that the brothers are tested first.
         t.SetRange(3);
         t.AddSwornBrother(4, "Bo");
         // Membership comes from the team's list here. The TeamNo of both men stays untouched, so
         // this is not the rule that answers with kSameTeam.
         t.team.LeaderNo = kOwnNo, t.team.MemberCount = 1, t.mate.Number = kTargetNo;
       },
       false, kAvoidSworn},
      {"range 2: team member",
       [](PkRulesTest& t) {
         t.SetRange(2);
         t.team.LeaderNo = kOwnNo, t.team.MemberCount = 1, t.mate.Number = kTargetNo;
       },
       false, kAvoidTeam},
      {"range 4: legion", [](PkRulesTest& t) { t.SetRange(4), t.w.role.OwnLegionNo = 9, t.target->LegionNo = 9; }, false,
       kAvoidLegion},
      {"range 4: no militia on either side", [](PkRulesTest& t) { t.SetRange(4), t.target->NameClass = 3; }, true, ""},
      {"warning waived on 4648", [](PkRulesTest& t) { t.w.role.MapNo = 4648; }, true, ""},
  };
  for (const Case& c : cases) {
    PkRulesTest& t = *this;
    // Base() must come before the setup, because it replaces the target that the setup writes to.
    Base();
    c.setup(t);
    EXPECT_EQ(w.role.CanAttackPlayer(target), c.allowed) << c.name;
    EXPECT_EQ(Shown(), c.shown) << c.name;
  }
}

TEST_F(PkRulesTest, SteedAttackRulesAndItsWarning) {
  // No steed, then a low steed with its switch off.
  EXPECT_FALSE(w.role.CanSteedAttack(target));
  EXPECT_EQ(Shown(), kNoSteed);
  w.role.Steed.level = 10;
  EXPECT_FALSE(w.role.CanSteedAttack(target));
  EXPECT_EQ(Shown(), kSteedSwitch);
  // In the arena anything goes.
  w.role.MapNo = 5110;
  // The steed's switch is still off, so the map alone turns the refusal just seen into a
  // permission.
  EXPECT_TRUE(w.role.CanSteedAttack(target));
  // A new neutral opponent asks the steed warning; yes remembers him and the next attack goes.
  w.role.MapNo = 4648;
  // CanAttackPlayer waives its own warning on map 4648, so the question that appears next can only
  // be the steed's.
  w.role.Steed.pkEnabled = 1;
  EXPECT_FALSE(w.role.CanSteedAttack(target));
  ASSERT_TRUE(ask.OnAnswer);
  // The answer has to be given before Shown(), which drops the callback.
  ask.OnAnswer(true, ask.A);
  EXPECT_EQ(Shown(), "ask:" + kSteedWarningShort);
  // The first number goes to index 1, not 0; the ring test below ends at the same place after a
  // bad write position.
  EXPECT_EQ(w.role.ConfirmedTargets[1], static_cast<std::int32_t>(kTargetNo));
  EXPECT_TRUE(w.role.CanSteedAttack(target));
  // A war steed is judged by its owner; the own one always may.
  Tmo_SpecialRide steed;
  steed.Owner = target;
  // The steed itself has no such state. The refusal with the text for a dead player shows that the
  // rules are applied to its owner.
  target->State = 16;
  EXPECT_FALSE(w.role.CanSteedAttack(&steed));
  EXPECT_EQ(Shown(), kDead);
  steed.Owner = own;
  EXPECT_TRUE(w.role.CanSteedAttack(&steed));
  Tcs_Npc npc;
  EXPECT_TRUE(w.role.CanSteedAttack(&npc));
}

TEST_F(PkRulesTest, RingsMoveANumberToTheNewestPlace) {
  for (int i = 0; i < 10; ++i) w.role.RecentAttackers[static_cast<std::size_t>(i)] = 101 + i;
  // The position counts from 1 and names the entry written last, so 10 means a full ring whose
  // next write goes to index 0, over the 101.
  w.role.RecentAttackersPos = 10;
  w.role.RememberAttacker(200);  // wraps to entry 1
  EXPECT_EQ(w.role.RecentAttackers[0], 200);
  EXPECT_EQ(w.role.RecentAttackersPos, 1);
  // The position moves on from 1 to 2. 104 is found at index 3 and trades places with the 102 at
  // index 1, so the ring holds no duplicate and loses no number.
  w.role.RememberAttacker(104);  // at entry 4: moves to entry 2, which goes to entry 4
  EXPECT_EQ(w.role.RecentAttackers[1], 104);
  EXPECT_EQ(w.role.RecentAttackers[3], 102);
  EXPECT_FALSE(w.role.IsNewOpponent(104));
  // Not the own number, and not in the arena.
  w.role.RememberAttacker(kOwnNo);
  w.role.MapNo = 4601;
  w.role.RememberAttacker(300);
  // Still 2 after both calls: neither the own number nor the one met on map 4601 moved the ring
  // on.
  EXPECT_EQ(w.role.RecentAttackersPos, 2);
  EXPECT_TRUE(w.role.IsNewOpponent(300));
  // A write position out of range is brought back first.
  w.role.ConfirmedTargetsPos = -5;
  // Leaves the arena map, where a number was just ignored, so that the next one is recorded.
  w.role.MapNo = 1207;
  // The position -5 is first set to 1, and the write then goes to the entry after it, which is
  // index 1.
  w.role.RememberConfirmedTarget(77);
  EXPECT_EQ(w.role.ConfirmedTargets[1], 77);
}

// The options use the same bits as the attack range, but two players without a militia count as
// fellows here, while the attack rule with range 4 does not spare them. On the event map the sides
// outweigh the option: nobody (16) still allows the same side, and everybody (8) still refuses the
// other.
TEST_F(PkRulesTest, AssistanceOptions) {
  struct Case {
    const char* name;
    int option;
    std::function<void(PkRulesTest&)> setup;
    bool allowed;
    std::string shown;
  } cases[] = {
      {"everybody", 8, [](PkRulesTest&) {}, true, ""},
      {"nobody", 16, [](PkRulesTest&) {}, false, kAssistNobody},
      {"militia, neither has one", 4, [](PkRulesTest&) {}, true, ""},
      {"militia, another one", 4, [](PkRulesTest& t) { t.target->MilitiaNo = 3; }, false, kNotListed},
      {"militia as observer", 4, [](PkRulesTest& t) { t.w.role.AllianceMode = 3; }, false, ""},
      {"sworn brother", 1, [](PkRulesTest& t) { t.AddSwornBrother(0, "Bo"); }, true, ""},
      {"team member", 2,
       [](PkRulesTest& t) { t.team.LeaderNo = kOwnNo, t.team.MemberCount = 1, t.mate.Number = kTargetNo; }, true, ""},
      {"team option, no team", 2, [](PkRulesTest&) {}, false, kNotListed},
      {"event map, same side", 16, [](PkRulesTest& t) { t.w.role.MapNo = 4504; }, true, ""},
      {"event map, other side", 8, [](PkRulesTest& t) { t.w.role.MapNo = 4504, t.target->EventSide = 1; }, false, ""},
  };
  for (const Case& c : cases) {
    Base();
    // Base() resets entry 4 only, while the sworn brother case of this table uses entry 0.
    AddSwornBrother(0, "");
    // Set after Base(), which writes 0 to this option.
    sets.SetByte(Tcs_GameSets::kAssistRange, static_cast<std::uint8_t>(c.option));
    c.setup(*this);
    EXPECT_EQ(w.role.MayAssist(target, false), c.allowed) << c.name;
    // The false argument asks for the verdict without notices, so even a refusal must leave the
    // forms empty. Both calls must agree on the verdict.
    EXPECT_EQ(Shown(), "") << c.name;
    EXPECT_EQ(w.role.MayAssist(target, true), c.allowed) << c.name;
    std::string shown = Shown();
    // The notices of the second call.
    EXPECT_EQ(shown, c.shown) << c.name;
  }
}

}  // namespace
}  // namespace qel
