// The skill-effect message (code 62) from byte fixtures: auras, area spells, magic states and
// their requests, refusals, the warrior skills, and range errors that end only their message.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "handlers/combat_fixture.h"
#include "handlers/skill_effect_texts.h"
#include "handlers/skill_effects.h"
#include "panels/my_status_form.h"
#include "world/fresh_manager.h"

namespace qel::test {
namespace {

using namespace skill_text;
// The own number is the one CombatWorld already uses, so a message naming it reaches the role as
// well as a man, while one naming kBo reaches another man.
constexpr std::uint32_t kOwn = CombatWorld::kOwn;
constexpr std::uint32_t kBo = 9000;

// A combat world with an effect manager and a status form added and put behind their globals, so
// one message can be followed to its effects, its icons, its marks and its prompt lines. Marks
// live in two places: marks() reads those of the role, while own->SkillMarks and bo->SkillMarks
// belong to the men on the map.
struct SkillWorld : CombatWorld {
  SkillWorld() {
    // The own man came with the own character number.
    own = w.men.ManById(kOwn);
    // The mover is created before it is placed. The own man ends at (1000, 1000) and Bo 100
    // further along x, the coordinates the fixtures use for them.
    own->CreateMover();
    own->PlaceMover(1000, 1000);
    bo = &AddMan(kBo, 1100, 1000);
  }
  void Skill(const std::string& body) { Send(62, body); }
  // The prompt lines since the last call, joined with "|".
  std::string Prompts() {
    // Reading also empties the list, so a second call in the same check sees just the lines added
    // in between. Each text is cut to its Length, and each line ends with a bar, the last one too.
    std::string all;
    for (const TPromptLine& l : running.Lines) all += l.Text.substr(0, l.Length) + "|";
    running.Lines.clear();
    return all;
  }
  // How many running (alive) effects of this number the object owns.
  int Effects(const TObject* owner, std::int32_t effect) const {
    int n = 0;
    // Empty slots are passed over before anything is read from them. The whole condition is
    // evaluated before the addition, so a slot adds 1 or 0.
    for (const auto& e : fx.Slots) n += e && e->Alive && e->Owner == owner && e->EffectId == effect ? 1 : 0;
    return n;
  }
  TRoleSkillMarks& marks() { return w.role.SkillMarks; }
  std::vector<int> icons() const { return status.IconCodes(); }

  // Each object is declared before the scope that publishes it. Members are destroyed in reverse
  // order, so the scope ends while the object its global points to still exists.
  Tcs_FreshManager fx;
  ScopedGlobal<Tcs_FreshManager> fxScope{g_FreshManager, &fx};
  TSe_MyStatusForm status;
  ScopedGlobal<TSe_MyStatusForm> statusScope{g_MyStatusForm, &status};
  Tcs_Man* own = nullptr;
  Tcs_Man* bo = nullptr;
};

// Builds one expected line with the closing bar that Prompts() adds. Two expected lines are
// therefore written as Text(a) + Text(b).
std::string Text(std::string_view a, std::string_view b = {}) { return std::string(a) + std::string(b) + "|"; }

TEST(SkillEffectTest, MessagesFromByteFixtures) {
  // One row of the table: setup changes the fresh world, the messages are sent in order, then
  // check looks at the result. A check may send more messages or advance the clock when the state
  // in between matters too.
  struct Case {
    const char* what;
    std::function<void(SkillWorld&)> setup;
    std::vector<std::string> messages;
    std::function<void(SkillWorld&)> check;
  };
  const auto none = [](SkillWorld&) {};
  const std::vector<Case> cases = {
      {"an aura of kind 3 starts its effect in variant 8", none, {CombatWire().b(1).l(kOwn).l(3).str()},
       [](SkillWorld& t) {
         EXPECT_EQ(t.own->SkillMarks.AuraKind, 3);
         ASSERT_GE(t.own->AuraEffect, 0);
         const Tcs_Fresh* aura = t.fx.At(t.own->AuraEffect);
         ASSERT_NE(aura, nullptr);
         EXPECT_EQ(aura->EffectId, 45001);
         EXPECT_EQ(aura->DrawVariant, 8);
         // The icon follows the aura kind: kind 3 gives 793 here, and kind 2 gives 792 in a case
         // below.
         EXPECT_EQ(t.icons(), std::vector<int>{793});
       }},
      {"an own aura kind at the top of its 32-bit range shows no icon and marks the low byte", none,
       {CombatWire().b(1).l(kOwn).l(0x7FFFFFFF).str()},
       [](SkillWorld& t) {
         // The mark keeps one byte of the 32-bit kind: 0x7FFFFFFF & 0xFF is 0xFF. The icon is
         // decided separately, and this kind has none.
         EXPECT_EQ(t.own->SkillMarks.AuraKind, 0xFF);
         EXPECT_TRUE(t.icons().empty());
       }},
      {"an aura switched off without an effect keeps the own icon", none,
       {CombatWire().b(2).l(kOwn).b(2).b(0).l(kBo).b(4).b(1).str()},
       [](SkillWorld& t) {
         // The message holds two records, each a number, a kind and a switch byte. The own record
         // has switch 0 and still gives icon 792; Bo's has switch 1 and starts the effect.
         EXPECT_EQ(t.icons(), std::vector<int>{792});
         EXPECT_EQ(t.bo->SkillMarks.AuraKind, 4);
         EXPECT_EQ(t.Effects(t.bo, 45001), 1);
       }},
      {"spell kind 3 reaches only the caster", none,
       {CombatWire().b(3).l(kBo).b(3).b(2).b(0).l(kOwn).l(kBo).str()},
       [](SkillWorld& t) {
         // Bo is both the caster and one of the two listed targets, yet he gets a single effect,
         // and the own character, though listed, gets none.
         EXPECT_EQ(t.Effects(t.bo, 56013), 1);
         EXPECT_EQ(t.Effects(t.own, 56013), 0);
       }},
      {"spell kind 4 slows a listed own character", none, {CombatWire().b(3).l(kBo).b(4).b(1).b(0).l(kOwn).str()},
       [](SkillWorld& t) {
         EXPECT_EQ(t.marks().SlowValue, 1000);
         EXPECT_EQ(t.icons(), std::vector<int>{790});
         EXPECT_EQ(t.Effects(t.own, 30519), 1);
       }},
      {"morality values and their grades", none,
       {CombatWire().b(5).l(kOwn).w(static_cast<std::uint16_t>(-9000)).l(kBo).w(16001).str()},
       [](SkillWorld& t) {
         // The value travels as 16 bits and is read back signed: -9000 is sent as 56536 and must
         // not arrive as a large positive number.
         EXPECT_EQ(t.w.role.MoralValue, -9000);
         EXPECT_EQ(t.w.role.Alignment, 2);
         // The grade is kept on the man as well as on the role, and the two must agree for the own
         // character. Bo's 16001 falls in grade 7.
         EXPECT_EQ(t.own->SkillMarks.MoralGrade, 2);
         EXPECT_EQ(t.bo->SkillMarks.MoralGrade, 7);
       }},
      {"haste above speed 18 is the pill", [](SkillWorld& t) { t.marks().MagicStates[1] = 1; },
       {CombatWire().b(6).b(1).l(kOwn).b(4).b(20).str()},
       [](SkillWorld& t) {
         // Speed 20 is above 18, so the icon is the pill's 1109; at exactly 18 the next case gets
         // the spell's 1104.
         EXPECT_EQ(t.icons(), std::vector<int>{1109});
         // Setup had state 1 switched on; starting state 4 clears it, so the two do not stay on
         // together.
         EXPECT_EQ(t.marks().MagicStates[1], 0);
         EXPECT_EQ(t.marks().MagicStates[4], 1);
         EXPECT_EQ(t.w.role.Speed, 20);
         EXPECT_EQ(t.own->HasteOn, 1);
         // The after-image trails behind; no second effect of it is started.
         EXPECT_EQ(t.own->TrailSprite, 81470);
         EXPECT_EQ(t.Effects(t.own, 81470), 0);
       }},
      {"haste at speed 18 is the spell", none, {CombatWire().b(6).b(1).l(kOwn).b(4).b(18).str()},
       [](SkillWorld& t) { EXPECT_EQ(t.icons(), std::vector<int>{1104}); }},
      {"the pill's end is told as the pill's", none,
       {CombatWire().b(6).b(1).l(kOwn).b(4).b(20).str(), CombatWire().b(6).b(3).l(kOwn).b(4).str()},
       [](SkillWorld& t) {
         // The ending message is the same for pill and spell, so the wording depends on what was
         // remembered from the start at speed 20.
         EXPECT_EQ(t.Prompts(), Text(kPillGone));
         EXPECT_TRUE(t.icons().empty());
         // This ending message carries no speed byte, and the role is left at 15 instead of
         // keeping the 20.
         EXPECT_EQ(t.w.role.Speed, 15);
       }},
      {"the spell's end is told by name", none,
       {CombatWire().b(6).b(1).l(kOwn).b(4).b(18).str(), CombatWire().b(6).b(3).l(kOwn).b(4).b(10).str()},
       [](SkillWorld& t) { EXPECT_EQ(t.Prompts(), Text(kStateNames[4], kGone)); }},
      {"a refusal drops the oldest pending request",
       [](SkillWorld& t) {
         // Both states are waiting for an answer, and the lower value is the older request: 5 goes
         // before 7. The refusal names no state, so this order alone decides which one is dropped.
         t.marks().MagicStates[3] = 5;
         t.marks().MagicStates[1] = 7;
       },
       {CombatWire().b(6).b(2).b(2).str()},
       [](SkillWorld& t) {
         EXPECT_EQ(t.marks().MagicStates[3], 0);
         EXPECT_EQ(t.marks().MagicStates[1], 7);
         EXPECT_EQ(t.Prompts(), Text(kNoStamina));
       }},
      {"a refusal with nothing pending still tells", none, {CombatWire().b(6).b(2).b(3).str()},
       [](SkillWorld& t) { EXPECT_EQ(t.Prompts(), Text(kNoMana)); }},
      {"a skill refusal beyond the texts releases the lock",
       [](SkillWorld& t) {
         // The lock and state 2 stand for the skill that is refused. Reason 5 has no text, so the
         // case shows that they are released even when nothing is told.
         t.w.role.ActionLock[3] = 1;
         t.marks().MagicStates[2] = 4;
         // A critical strike waiting for its answer ends with the refusal.
         t.w.role.SkillMarks.MagicStates[5] = 5;
         t.w.role.AutoSkillKind = 2;
         t.w.role.AutoSkillTarget = 40001;
       },
       {CombatWire().b(7).b(2).b(5).str()},
       [](SkillWorld& t) {
         EXPECT_EQ(t.Prompts(), "");
         EXPECT_EQ(t.w.role.ActionLock[3], 0);
         EXPECT_EQ(t.marks().MagicStates[2], 0);
         EXPECT_EQ(t.marks().MagicStates[5], 0);
         EXPECT_EQ(t.w.role.AutoSkillKind, 0);
         EXPECT_EQ(t.w.role.AutoSkillTarget, 0);
       }},
      {"a sprint without speeds runs at 18 and ends at 36", none,
       {CombatWire().b(8).b(2).l(kOwn).str()},
       [](SkillWorld& t) {
         EXPECT_EQ(t.w.role.Speed, 18);
         EXPECT_EQ(t.w.role.RideSkillInUse[2], 1u);
         EXPECT_EQ(t.own->SkillMarks.Sprinting, 1);
         EXPECT_EQ(t.icons(), std::vector<int>{1132});
         // The end is sent from inside the check because the start values must be seen first; a
         // second entry in the message list would have overwritten them.
         t.Skill(CombatWire().b(8).b(3).l(kOwn).str());
         EXPECT_EQ(t.w.role.RideSkillInUse[2], 0u);  // the mounted sprint may be used again
         EXPECT_EQ(t.w.role.Speed, 36);
         EXPECT_TRUE(t.icons().empty());
         EXPECT_EQ(t.Prompts(), Text(kSprintGone));
       }},
      {"a shield lasts four seconds", none, {CombatWire().b(8).b(4).l(kOwn).str()},
       [](SkillWorld& t) {
         EXPECT_EQ(t.own->ShieldOn, 1);
         // The clock moves only when the test advances it, so the end time can be compared
         // exactly.
         EXPECT_EQ(t.w.role.ShieldEnd, GameClock::Now() + 4000);  // what the attack rules ask
         EXPECT_EQ(t.w.role.RideSkillInUse[3], 1u);               // and the mounted shield's
         EXPECT_EQ(t.icons(), std::vector<int>{1133});
         EXPECT_EQ(t.w.role.RideSkillReadyAt[3], GameClock::Now() + 10000);
         EXPECT_EQ(t.Prompts(), Text(kShieldUp));
         // This goes one millisecond past the 4000 of the shield, still well inside the 10000
         // before it is ready again.
         t.w.clock.Advance(4001);
         t.w.role.Update();  // the tick's order: the own character, then the men
         t.own->Update();
         EXPECT_EQ(t.own->ShieldOn, 0);
         EXPECT_EQ(t.w.role.ShieldEnd, 0u);
         EXPECT_EQ(t.w.role.RideSkillInUse[3], 0u);
         EXPECT_TRUE(t.icons().empty());
         EXPECT_EQ(t.Prompts(), Text(kShieldGone));  // said once
         t.Skill(CombatWire().b(8).b(5).l(kOwn).str());  // the server's word comes late
         EXPECT_EQ(t.Prompts(), "");
       }},
      {"a shield the server ends first is not ended again by the ticks", none,
       {CombatWire().b(8).b(4).l(kOwn).str(), CombatWire().b(8).b(5).l(kOwn).str()},
       [](SkillWorld& t) {
         // The server's end clears both the man's shield and the role's end time. With ShieldEnd
         // at 0 the later ticks find nothing to end, so the notice is not repeated.
         EXPECT_EQ(t.own->ShieldOn, 0);
         EXPECT_EQ(t.w.role.ShieldEnd, 0u);
         EXPECT_TRUE(t.icons().empty());
         EXPECT_EQ(t.Prompts(), Text(kShieldUp) + Text(kShieldGone));
         t.w.clock.Advance(4001);
         t.w.role.Update();
         t.own->Update();
         EXPECT_EQ(t.Prompts(), "");
       }},
      {"a critical charge shows its gauge icon until the blow", none,
       {CombatWire().b(8).b(6).b(1).l(kOwn).str()},
       [](SkillWorld& t) {
         // The gauge and the automatic strike have separate times, both set to 4100 milliseconds
         // from now.
         EXPECT_EQ(t.marks().ChargeEnd, GameClock::Now() + 4100);
         EXPECT_EQ(t.w.role.AutoSkillDue, GameClock::Now() + 4100);
         EXPECT_EQ(t.own->SkillMarks.Charging, 1);
         EXPECT_EQ(t.icons(), std::vector<int>{1134});
         // The repeated strike on the NPC goes when the charge is full, not before.
         t.w.role.ChosenRideSkill2 = 99;
         t.w.role.AutoSkillKind = 2;
         t.w.role.AutoSkillTarget = 40001;
         // Taking the sent messages here empties the link, so what is read below was sent by the
         // updates.
         t.w.link.Take();
         // At exactly 4100 the strike is still held back; it goes one millisecond later. The due
         // time itself is therefore not yet late enough.
         t.w.clock.Advance(4100);
         t.w.role.Update();
         EXPECT_TRUE(t.w.link.Take().empty());
         t.w.clock.Advance(1);
         t.w.role.Update();
         // The last four bytes are the target number in little-endian order: 40001 is 0x9C41, sent
         // as 41 9C 00 00. The due time drops to 0, so the strike is not due again.
         EXPECT_EQ(t.w.link.Take(), std::vector<std::string>{Msg({56, 2, 5, 2, 2, 0x41, 0x9C, 0, 0})});
         EXPECT_EQ(t.w.role.AutoSkillDue, 0u);
         // The blow is the second stage of the same skill. It ends the charge mark and the icon,
         // which sending the strike alone does not do.
         t.Skill(CombatWire().b(8).b(6).b(2).l(kOwn).b(1).l(kBo).w(1100).w(1000).str());
         EXPECT_EQ(t.marks().ChargeEnd, 0u);
         EXPECT_EQ(t.own->SkillMarks.Charging, 0);
         EXPECT_EQ(t.own->SkillMarks.SkillAction, 1);
         EXPECT_TRUE(t.icons().empty());
       }},
      {"a stunned NPC without a speed keeps its own", none,
       {CombatWire().b(8).b(7).b(1).l(kOwn).b(2).l(40001).w(1200).w(1000).b(0).str()},
       [](SkillWorld& t) {
         Tcs_Npc* npc = t.w.npcs.NpcByKey(40001);
         ASSERT_NE(npc, nullptr);
         EXPECT_EQ(npc->Slowed, 1);
         EXPECT_EQ(npc->SlowUntil, GameClock::Now() + 60000);
         // The speed byte in the message is 0, which leaves the 7 given to the NPC before the
         // message. The slowing itself is still marked, for 60000 milliseconds.
         EXPECT_EQ(npc->Speed, 7);
         EXPECT_EQ(t.w.role.RideSkillReadyAt[5], GameClock::Now() + 30000);
         EXPECT_EQ(t.Prompts(), Text(kStunLanded));
       }},
      {"a stunned own character shows the icon until it ends", none,
       {CombatWire().b(8).b(7).b(1).l(kBo).b(1).l(kOwn).w(1000).w(1000).str()},
       [](SkillWorld& t) {
         EXPECT_EQ(t.own->Stunned, 1);
         // The starting message has no speed byte and the man gets 18; the ending message gives 9,
         // which is taken over.
         EXPECT_EQ(t.own->Speed, 18);
         EXPECT_EQ(t.icons(), std::vector<int>{1135});
         t.Skill(CombatWire().b(8).b(7).b(2).l(kOwn).b(9).str());
         EXPECT_EQ(t.own->Stunned, 0);
         EXPECT_EQ(t.own->Speed, 9);
         EXPECT_TRUE(t.icons().empty());
       }},
  };
  // Each case gets its own world, so marks, icons and clock changes do not carry over. The NPC is
  // added before setup because some cases name 40001 as their target.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkillWorld t;
    t.AddNpc(40001, 1200, 1000).Speed = 7;
    c.setup(t);
    for (const std::string& m : c.messages) t.Skill(m);
    c.check(t);
  }
}

// The stun, shield and charge effects stay on their bearer while its mark holds, through any
// number of effect updates, and end at the first update after the mark is cleared.
TEST(SkillEffectTest, MarkedEffectsLastWhileTheirMarkHolds) {
  // One row: the message that starts the effect, the action that clears the mark, and whether the
  // effect hangs on the NPC or on Bo.
  struct Case {
    const char* what;
    std::int32_t effect;
    std::string start;
    std::function<void(SkillWorld&)> end;
    bool onNpc;
  };
  const std::vector<Case> cases = {
      {"a stunned man", 81335, CombatWire().b(8).b(7).b(1).l(kOwn).b(1).l(kBo).w(1100).w(1000).b(5).str(),
       [](SkillWorld& t) { t.Skill(CombatWire().b(8).b(7).b(2).l(kBo).b(18).str()); }, false},
      {"a man's shield ended by the server", 22102, CombatWire().b(8).b(4).l(kBo).str(),
       [](SkillWorld& t) { t.Skill(CombatWire().b(8).b(5).l(kBo).str()); }, false},
      {"a man's shield at its end time", 22102, CombatWire().b(8).b(4).l(kBo).str(),
       [](SkillWorld& t) {
         // The loop below has already advanced 3000 milliseconds, so 1001 more makes 4001, just
         // past the shield's 4000. Updating Bo is enough here, as the shield is not the own
         // character's.
         t.w.clock.Advance(1001);
         t.bo->Update();
       },
       false},
      {"a man's charge ended by the blow", 55023, CombatWire().b(8).b(6).b(1).l(kBo).str(),
       [](SkillWorld& t) { t.Skill(CombatWire().b(8).b(6).b(2).l(kBo).b(1).l(kOwn).w(1000).w(1000).str()); }, false},
      {"a stunned NPC a minute later", 81335,
       CombatWire().b(8).b(7).b(1).l(kOwn).b(2).l(40001).w(1200).w(1000).b(3).str(),
       [](SkillWorld& t) {
         // Again 3000 have passed: 57001 more gives 60001, one past the minute the slowing lasts.
         t.w.clock.Advance(57001);
         t.w.npcs.NpcByKey(40001)->Update();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SkillWorld t;
    Tcs_Npc& npc = t.AddNpc(40001, 1200, 1000);
    // The two branches are pointers to different classes, so one is cast to the common base for
    // the conditional to compile.
    const TObject* bearer = c.onNpc ? static_cast<const TObject*>(&npc) : t.bo;
    t.Skill(c.start);
    // Three steps of 1000 stay below the shortest limit in the table, the shield's 4000, so the
    // mark holds throughout. Exactly one effect is expected each time, neither ended nor doubled.
    for (int i = 0; i < 3; ++i) {
      t.w.clock.Advance(1000);
      t.fx.Update();
      ASSERT_EQ(t.Effects(bearer, c.effect), 1) << "update " << i;
    }
    c.end(t);
    // Clearing the mark does not have to remove the effect at once; the manager notices it at its
    // next update, which is why one is run before counting.
    t.fx.Update();
    EXPECT_EQ(t.Effects(bearer, c.effect), 0);
  }
}

// A warrior skill on an NPC (a strike, a stun) turns its actor toward the NPC and plays the strike
// once; the own actor tells the server its position.
TEST(SkillEffectTest, ASkillOnAnNpcStrikesOnceTowardIt) {
  using Message = std::string (*)(std::uint32_t actor);
  const Message messages[] = {
      [](std::uint32_t actor) { return CombatWire().b(8).b(1).l(actor).b(0).b(2).l(40001).w(1200).w(1000).str(); },
      [](std::uint32_t actor) { return CombatWire().b(8).b(7).b(1).l(actor).b(2).l(40001).w(1200).w(1000).b(0).str(); },
  };
  for (const std::uint32_t number : {kOwn, kBo}) {
    for (const Message message : messages) {
      // The second byte tells the skills apart, 1 for the strike and 7 for the stun. The cast
      // makes it print as a number instead of a control character.
      SCOPED_TRACE(testing::Message() << number << " skill " << int(message(number)[1]));
      SkillWorld t;
      // The NPC stands at (1000, 800) while the messages say (1200, 1000), so the expected turn is
      // toward where it really is.
      t.AddNpc(40001, 1000, 800);
      const bool own = number == kOwn;
      CRole& actor = own ? t.ownMover : *t.bo->Mover();
      // A separate role at the actor's position works out the expected direction, so the test need
      // not fix a direction number.
      CRole probe;
      probe.PlaceAt(actor.GetPos().x, actor.GetPos().y);
      probe.ChgDir(1000, 800);
      // The actor starts facing the opposite way: four steps on among eight directions, wrapped by
      // the mask, so 6 becomes 10 & 7 = 2. Without this, a missing turn could pass unnoticed.
      actor.Direction = static_cast<std::uint8_t>((probe.Direction + 4) & 7);
      // Set to 1 beforehand so that the 0 expected below proves the strike plays once.
      actor.LoopFlag = 1;
      t.w.link.Take();
      t.Skill(message(number));
      EXPECT_EQ(actor.Direction, probe.Direction);
      EXPECT_EQ(actor.Action, 2);
      EXPECT_EQ(actor.LoopFlag, 0);
      int steps = 0;
      // Just messages beginning with the bytes 4 and 2 are counted, so anything else sent by the
      // skill does not disturb the result. One is expected from the own actor and none from Bo.
      for (const std::string& sent : t.w.link.Take()) steps += sent.substr(0, 2) == std::string({4, 2}) ? 1 : 0;
      EXPECT_EQ(steps, own ? 1 : 0);
    }
  }
}

TEST(SkillEffectTest, RangeErrorsEndTheMessageAndKeepWhatWasApplied) {
  SkillWorld t;
  // A strike whose second target number is negative: the first target's effect stays.
  std::string strike = CombatWire().b(8).b(1).l(kOwn).b(0).b(1).l(kBo).w(1100).w(1000).b(1).l(-5).w(0).w(0).str();
  // Targets are applied as they are read, so Bo's effect is already running when the -5 is
  // reached, and the throw does not take it back.
  EXPECT_THROW(RcvSkillEffect(strike), RangeError);
  EXPECT_EQ(t.Effects(t.bo, 41005), 1);
  // Reason 0 lies below the texts and throws, unlike reason 5 above, which lies beyond them and is
  // passed over in silence.
  std::string refusal = CombatWire().b(7).b(2).b(0).str();
  EXPECT_THROW(RcvSkillEffect(refusal), RangeError);
  EXPECT_EQ(t.w.role.ActionLock[3], 0);
}

}  // namespace
}  // namespace qel::test
