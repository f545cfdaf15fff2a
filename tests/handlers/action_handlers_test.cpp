// Actions and hits (code 8) from byte fixtures.
#include <gtest/gtest.h>

#include <string>

#include "common/errors.h"
#include "gamebase/assisted_practice.h"
#include "handlers/combat_fixture.h"
#include "pets/special_ride.h"
#include "world/suite.h"
#include "ui/short_msg_form.h"

namespace qel {
namespace {

using test::CombatWire;
using test::CombatWorld;

TEST(ActionMessagesTest, CharacterHitsUpdateTheManAndTheOwnCharacter) {
  CombatWorld c;
  Tcs_Man& other = c.AddMan(8000, 700, 700);
  // Without an attacker only the hit shows.
  c.Send(8, CombatWire().b(1).l(8000).w(30).w(170).w(200).str());
  EXPECT_EQ(other.HitValue, 30u);
  EXPECT_EQ(other.HP, 170);
  EXPECT_EQ(other.MaxHP, 200);
  EXPECT_EQ(other.HitOn, 1);
  // A hit on the own character changes its hit points.
  c.Send(8, CombatWire().b(1).l(CombatWorld::kOwn).w(12).w(88).w(100).b(1).l(8000).str());
  EXPECT_EQ(c.w.role.Hp, 88);
  EXPECT_EQ(c.w.role.MaxHp, 100);
  // A busy attacker only shows the hit: its action is not restarted.
  other.Mover()->Action = 3;
  c.Send(8, CombatWire().b(1).l(CombatWorld::kOwn).w(1).w(87).w(100).b(1).l(8000).str());
  EXPECT_EQ(other.Mover()->Action, 3);
  EXPECT_EQ(c.w.role.Hp, 87);
  // An idle attacker strikes.
  other.Mover()->Action = 0;
  c.Send(8, CombatWire().b(1).l(CombatWorld::kOwn).w(1).w(86).w(100).b(1).l(8000).str());
  EXPECT_EQ(other.Mover()->Action, 2);
  // A negative attacker is a range error after the hit was shown.
  EXPECT_THROW(c.Send(8, CombatWire().b(1).l(8000).w(5).w(60).w(200).b(1).l(-3).str()), RangeError);
  EXPECT_EQ(other.HP, 60);
}

TEST(ActionMessagesTest, ASkillHitOnTheOwnCharacterTriesTheSteedsHealingPotion) {
  CombatWorld c;
  c.AddMan(8000, 700, 700);
  c.w.role.Steed.level = 5;
  c.w.role.Steed.hpMax = 100;
  c.w.role.Steed.hp = 40;
  c.w.role.Bag.resize(1);
  c.w.role.BagCount = 1;
  c.w.role.Bag[0].ItemId = 28501;
  AssistedPracticeOn = true;
  SteedPotionNote = {};
  // A character's skill on another man leaves the steed alone; on the own character it reaches
  // for the potion.
  c.Send(8, CombatWire().b(28).b(4).l(CombatWorld::kOwn).b(4).l(8000).str());
  EXPECT_EQ(SteedPotionNote.Flag, 0);
  c.Send(8, CombatWire().b(28).b(4).l(8000).b(4).l(CombatWorld::kOwn).str());
  EXPECT_EQ(SteedPotionNote.Flag, 1);
  AssistedPracticeOn = false;
  SteedPotionNote = {};
}

TEST(ActionMessagesTest, AnAreaHitOnACharacterWithHisSteedBesideShowsOnTheSteed) {
  CombatWorld c;
  Tcs_Man& actor = c.AddMan(8000, 700, 700);
  Tcs_Man& rider = c.AddMan(8001, 760, 700);
  Tcs_Man& walker = c.AddMan(8002, 820, 700);
  rider.WarSteed = new Tmo_SpecialRide;
  rider.WarSteed->X = 760;
  rider.WarSteed->Y = 700;
  const auto hits = [](int damage) { return CombatWire().b(1).w(damage).l(50).l(100).str(); };
  c.Send(8, CombatWire().b(28).b(4).l(8000).b(4).l(8001).str() + hits(17));
  ASSERT_EQ(rider.WarSteed->SplashHits.size(), 1u);
  EXPECT_EQ(rider.WarSteed->SplashHits[0].Value, 17);
  EXPECT_EQ(rider.WarSteed->SplashShown, 1);
  EXPECT_EQ(rider.MultiOn, 0);  // the steed shows the numbers instead of its owner
  // The actor on foot strikes at a man with his steed beside him, but not at one on foot.
  EXPECT_EQ(actor.Mover()->Action, 2);
  actor.Mover()->SetAction(0);
  c.Send(8, CombatWire().b(28).b(4).l(8000).b(4).l(8002).str() + hits(9));
  EXPECT_EQ(actor.Mover()->Action, 0);
  EXPECT_EQ(walker.MultiOn, 1);
  ASSERT_EQ(walker.MultiHits.size(), 1u);
  EXPECT_EQ(walker.MultiHits[0].Damage, 9);
}

// A character's skill on an NPC turns him toward it and plays his strike where he stands: the own
// character tells the server no step. The NPC's hit list follows.
TEST(ActionMessagesTest, ASkillOnAnNpcTurnsTheActorWithoutAStep) {
  CombatWorld c;
  Tcs_Man& own = *c.w.men.ManById(CombatWorld::kOwn);
  Tcs_Man& other = c.AddMan(8000, 700, 1000);
  Tcs_Npc& npc = c.AddNpc(40, 850, 700);
  for (Tcs_Man* actor : {&own, &other}) {
    CRole& m = actor == &own ? c.ownMover : *actor->Mover();
    const TPathPoint before = m.GetPos();
    CRole probe;
    probe.PlaceAt(static_cast<std::uint16_t>(before.x), static_cast<std::uint16_t>(before.y));
    probe.ChgDir(850, 700);
    ASSERT_NE(probe.Direction, m.Direction);
    c.w.link.Take();
    npc.MultiShown = 0;
    c.Send(8, CombatWire().b(28).b(1).l(actor->CharId).b(2).l(40).b(1).w(12).l(88).l(100).str());
    EXPECT_EQ(m.Direction, probe.Direction) << actor->CharId;
    EXPECT_EQ(m.Action, 2) << actor->CharId;
    EXPECT_EQ(m.GetPos(), before) << actor->CharId;
    EXPECT_TRUE(c.w.link.Take().empty()) << actor->CharId;
    EXPECT_EQ(npc.MultiShown, 1) << actor->CharId;
  }
  // An NPC key beyond the signed range is a range error.
  EXPECT_THROW(c.Send(8, CombatWire().b(28).b(1).l(8000).b(2).l(-1).str()), RangeError);
}

TEST(ActionMessagesTest, NpcHitsApplyOnlyToNpcsOnTheMap) {
  CombatWorld c;
  Tcs_Npc& npc = c.AddNpc(40, 600, 600);
  Tcs_Man& other = c.AddMan(8000, 650, 600);
  c.Send(8, CombatWire().b(2).w(40).w(25).l(75).l(100).b(1).l(8000).str());
  EXPECT_EQ(npc.Hp, 75);
  EXPECT_EQ(npc.MaxHp, 100);
  EXPECT_EQ(npc.HitValue, 25u);
  EXPECT_EQ(other.Mover()->Action, 2);  // the attacker strikes at the NPC
  // A key not on the map does nothing, even with attacker fields that would not read.
  c.Send(8, CombatWire().b(2).w(41).w(25).l(10).l(100).b(1).l(-1).str());
  EXPECT_EQ(npc.Hp, 75);
  // The area hit and the hit list of a mode-1 skill.
  c.Send(8, CombatWire().b(27).w(40).w(5).l(70).l(100).str());
  EXPECT_EQ(npc.SplashValue, 5u);
  EXPECT_EQ(npc.Hp, 70);
  c.Send(8, CombatWire().b(29).b(1).b(1).l(8000).b(2).l(40).b(0).w(9).l(61).l(100).str());
  EXPECT_EQ(npc.Hp, 61);
  EXPECT_THROW(c.Send(8, CombatWire().b(29).b(1).b(1).l(8000).b(2).l(40).b(0).w(9).l(-1).l(100).str()), RangeError);
}

TEST(ActionMessagesTest, ActionsMissesStopsAndStuns) {
  CombatWorld c;
  Tcs_Man& actor = c.AddMan(8000, 700, 700);
  Tcs_Man& target = c.AddMan(8001, 760, 700);
  // An action on a target not on the map still plays the actor's action, the one its code names.
  c.Send(8, CombatWire().b(11).l(8000).w(3).l(9999).str());
  EXPECT_EQ(actor.Mover()->Action, 3);
  c.Send(8, CombatWire().b(11).l(8000).w(2).l(8001).str());
  EXPECT_EQ(actor.Mover()->Action, 2);
  EXPECT_EQ(target.ShakePending, 1);
  c.Send(8, CombatWire().b(11).l(8000).w(300).l(8001).str());  // no action of the figure
  EXPECT_EQ(actor.Mover()->Action, 2);
  c.Send(8, CombatWire().b(9).l(8001).str());
  EXPECT_EQ(target.MissOn, 1);
  // The offender list: an empty list does nothing, then the mark on and off by number; a marked
  // man shows pose variant 4 and gets his own variant back when the mark is cleared.
  c.AddMan(CombatWorld::kOwn, 1000, 1000);
  actor.Mover()->LookColour = 11;
  target.Mover()->LookColour = 5;
  c.Send(8, CombatWire().b(25).str());
  EXPECT_EQ(actor.Offender, 0);
  c.Send(8, CombatWire().b(25).l(8000).b(1).l(8001).b(1).l(9999).b(1).l(CombatWorld::kOwn).b(1).str());
  EXPECT_EQ(actor.Offender, 1);
  EXPECT_EQ(target.Offender, 1);
  EXPECT_EQ(actor.Mover()->LookColour, 14);
  EXPECT_EQ(target.Mover()->LookColour, 4);
  EXPECT_EQ(c.w.role.Offender, 1);
  c.Send(8, CombatWire().b(25).l(8001).b(0).l(CombatWorld::kOwn).b(0).str());
  EXPECT_EQ(target.Offender, 0);
  EXPECT_EQ(target.Mover()->LookColour, 5);
  EXPECT_EQ(actor.Offender, 1);
  EXPECT_EQ(c.w.role.Offender, 0);
}

// A general's attack on an NPC as the server reports it (by owner, sub-code 31): the general's
// point is taken, the NPC put on its point, the general engaged; the own general's pending plain
// attack is answered; an NPC not on the map ends it after the general's point.
TEST(ActionMessagesTest, AGeneralsReportedAttackPlacesTheNpcAndEngages) {
  CombatWorld c;
  Tcs_Npc& npc = c.AddNpc(40, 600, 600);
  c.AddMan(CombatWorld::kOwn, 500, 500);
  Tcs_Man& own = *c.w.men.ManById(CombatWorld::kOwn);
  own.General = new Tcs_Suite;
  Tcs_Suite& general = *own.General;
  general.Kind = Tcs_Suite::kGeneral;
  general.Owner = &own;
  c.w.role.GeneralEngaged = 1;
  c.w.role.GeneralEngagedTime = 1234;
  const auto report = [](std::uint16_t key) {
    return CombatWire().b(31).l(CombatWorld::kOwn).w(0).w(520).w(530).w(key).w(640).w(610).str();
  };
  c.Send(8, report(41));
  EXPECT_EQ(general.X, 520);
  EXPECT_EQ(general.Engagement, 0);
  EXPECT_EQ(c.w.role.GeneralEngaged, 1);
  c.Send(8, report(40));
  EXPECT_EQ(npc.X, 640);
  EXPECT_EQ(npc.Y, 610);
  EXPECT_EQ(general.Action, 2);
  EXPECT_EQ(general.Engagement, 2);
  EXPECT_EQ(c.w.role.GeneralEngaged, 0);
  EXPECT_EQ(c.w.role.GeneralEngagedTime, 0u);
}

TEST(ActionMessagesTest, ProtectedVictimStopsTheOwnCharacterWithANotice) {
  struct Notice : TShortMsgForm {
    void ShowMessage(const std::string& text, int durationMs, bool indent) override {
      shown += text + "|" + std::to_string(durationMs) + (indent ? "|indent" : "");
    }
    std::string shown;
  };
  CombatWorld c;
  Notice notice;
  test::ScopedGlobal<TShortMsgForm> noticeScope{g_ShortMsgForm, &notice};
  c.Send(8, CombatWire().b(15).str());
  EXPECT_NE(notice.shown.find("\xA4\xAD\xAF\xC5"), std::string::npos);  // 五級
  EXPECT_NE(notice.shown.find("|2000|indent"), std::string::npos);
}

// Every sub-code with an empty payload and with a payload cut short reads zeros and acts on them;
// sub-codes 0, 13, 14 and above 34 do nothing.
TEST(ActionMessagesTest, EverySubCodeReadsShortPayloadsAsZeros) {
  for (int sub = 0; sub <= 36; ++sub) {
    CombatWorld c;
    Tcs_Npc& npc = c.AddNpc(5, 600, 600);
    c.AddMan(8000, 700, 700);
    for (const std::string& rest : {std::string(), std::string(1, 0), std::string(5, 0)}) {
      EXPECT_NO_THROW(c.Send(8, std::string(1, static_cast<char>(sub)) + rest)) << sub << " + " << rest.size();
      EXPECT_EQ(npc.Hp, 0) << sub;
    }
  }
}

}  // namespace
}  // namespace qel
