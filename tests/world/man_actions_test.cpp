// The server's spell, move and effect reports on characters, from byte fixtures, and the services of
// the soul-ferrying skill.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "handlers/combat_fixture.h"
#include "world/fresh_manager.h"
#include "world/suite.h"

namespace qel {
namespace {

using test::CombatWire;
using test::CombatWorld;

struct ActionWorld : CombatWorld {
  ActionWorld() {
    // Spell 5 (hostile), spell 22 (helpful) and move 3 with the codes the reports show.
    w.role.Spells[5] = spellRow(70107, 2);
    w.role.Spells[22] = spellRow(70122, 1);
    w.role.Moves[3].Effect = 70110;
    w.role.Moves[3].SecondEffect = 70148;
  }
  static TSpellRec spellRow(std::uint32_t hitEffect, std::uint8_t variant) {
    TSpellRec r;
    r.HitEffect = hitEffect;
    r.HitSoundArg = 3;
    r.HitVariant = variant;
    r.ItemId = 30505;
    return r;
  }
  // (effect id, type) of every effect an owner has, oldest first.
  std::vector<std::pair<std::int32_t, std::int32_t>> EffectsOn(const TObject* owner) const {
    std::vector<std::pair<std::int32_t, std::int32_t>> found;
    for (int i = 0; i < effects.Count; ++i)
      if (const Tcs_Fresh* e = effects.At(i); e && e->Owner == owner) found.emplace_back(e->EffectId, e->EffectType);
    return found;
  }
  // The last text of the prompt line.
  std::string Prompted() const {
    if (running.Lines.empty()) return {};
    const TPromptLine& l = running.Lines.back();
    return l.Text.substr(0, l.Length);
  }
  Tcs_FreshManager effects;
  test::ScopedGlobal<Tcs_FreshManager> effectsScope{g_FreshManager, &effects};
};

using Effects = std::vector<std::pair<std::int32_t, std::int32_t>>;

TEST(ManActionsTest, SpellReportsStartTheHitEffectsOnTheMen) {
  ActionWorld c;
  Tcs_Man& caster = c.AddMan(8001, 500, 500);
  Tcs_Man& target = c.AddMan(8002, 560, 500);
  // A spell's effect on a man: mode 2 in the hit style (type 7), other modes type 3.
  c.w.men.ApplySpellEffect(8002, 5, 2);
  c.w.men.ApplySpellEffect(8002, 22, 1);
  EXPECT_EQ(c.EffectsOn(&target), (Effects{{70107, 7}, {70122, 3}}));
  EXPECT_TRUE(c.EffectsOn(&caster).empty());
  // 53/7: the damage list shows the numbers and the spell's hit effect (type 3).
  c.Send(53, CombatWire().b(7).w(5).b(1).b(0).l(8002).w(45).str());
  EXPECT_EQ(target.HitValue, 45u);
  EXPECT_EQ(target.HitOn, 1);
  EXPECT_EQ(c.EffectsOn(&target).back(), (std::pair<std::int32_t, std::int32_t>{70107, 3}));
  // 53/13: healing marks the healed man without numbers.
  target.HitOn = 0;
  c.Send(53, CombatWire().b(13).l(8001).l(8002).w(22).w(0).str());
  EXPECT_EQ(c.EffectsOn(&target).back(), (std::pair<std::int32_t, std::int32_t>{70122, 3}));
  EXPECT_EQ(target.HitOn, 0);
  // 53/23: a spell on a general shows on him with the general's hit.
  caster.CreateGeneral(4100, false, 1, "Gen");
  ASSERT_NE(caster.General, nullptr);
  c.Send(53, CombatWire().b(23).w(5).w(4100).w(30).w(70).str());
  EXPECT_EQ(c.EffectsOn(caster.General), (Effects{{70107, 7}}));
  // A spell outside the table ends its message where the table is read.
  const std::size_t before = c.EffectsOn(&target).size();
  EXPECT_THROW(c.w.men.ShowSpellMarkOnMan(8002, 197), RangeError);
  EXPECT_EQ(c.EffectsOn(&target).size(), before);
}

TEST(ManActionsTest, MoveReportsPlayOnTheUserAndTheHitMen) {
  ActionWorld c;
  Tcs_Man& user = c.AddMan(8001, 500, 500);
  Tcs_Man& hit = c.AddMan(8002, 560, 500);
  // 54/1: the move's effect on its user (type 4), drawn with him.
  c.Send(54, CombatWire().b(1).l(8001).w(3).str());
  EXPECT_EQ(c.EffectsOn(&user), (Effects{{70110, 4}}));
  EXPECT_EQ(user.DrawEffectA, 1);
  // 54/3: each man hit shows the move's second effect (type 7) and the damage.
  c.Send(54, CombatWire().b(3).w(3).b(1).b(0).l(8002).w(77).str());
  EXPECT_EQ(c.EffectsOn(&hit), (Effects{{70148, 7}}));
  EXPECT_EQ(hit.HitValue, 77u);
  // The own character's move locks its actions.
  c.Send(54, CombatWire().b(1).l(CombatWorld::kOwn).w(3).str());
  EXPECT_EQ(c.w.role.ActionLock[3], 1);
}

TEST(ManActionsTest, WeaponShotWaitsForTheFrameTheStrikeShowsIt) {
  struct Case {
    bool own;
    std::uint16_t costume;
    std::int32_t bodyPic, npcLook;
    std::uint8_t lookUnits;
    std::uint8_t frame;
  };
  const Case cases[] = {
      {true, 5, 0, 0, 0, 7},    // the own man in a costume
      {false, 5, 3, 1, 0, 7},   // a special body drawn as an NPC look
      {false, 0, 3, 0, 3, 9},   // a special body without an NPC look: by the look's units
      {false, 0, 0, 0, 3, 9},
      {true, 0, 0, 0, 1, 12},
  };
  for (const Case& k : cases) {
    ActionWorld c;
    c.w.role.Costume = k.costume;
    Tcs_Man& target = c.AddMan(8005, 700, 700);
    Tcs_Man& man = k.own ? *c.w.men.GetOwnMan() : c.AddMan(8006, 600, 600);
    man.BodyPic = k.bodyPic;
    man.NpcLook = k.npcLook;
    man.LookUnits = k.lookUnits;
    c.w.men.ArmWeaponShot(man.CharId, &target, 700, 700);
    EXPECT_EQ(man.CbMode, 1);
    EXPECT_EQ(man.CbFrame, k.frame) << "own " << k.own << " units " << int(k.lookUnits);
    EXPECT_EQ(man.CbTarget, &target);
    // Without a target nothing is armed.
    man.CbMode = 0;
    c.w.men.ArmWeaponShot(man.CharId, nullptr, 700, 700);
    EXPECT_EQ(man.CbMode, 0);
  }
}

TEST(ManActionsTest, AnOwnAttackOnAnNpcHandsItToTheIdleOwnGeneral) {
  ActionWorld c;
  Tcs_Man& own = *c.w.men.GetOwnMan();
  own.CreateGeneral(4200, false, 1, "Gen");
  ASSERT_NE(own.General, nullptr);
  Tcs_Npc& npc = c.AddNpc(90, 1040, 1000);
  c.Send(8, CombatWire().b(4).l(CombatWorld::kOwn).w(90).w(1000).w(1000).str());
  EXPECT_EQ(own.General->Target, &npc);
  // A general that already fights keeps its target.
  c.AddNpc(91, 1060, 1000);
  c.Send(8, CombatWire().b(4).l(CombatWorld::kOwn).w(91).w(1000).w(1000).str());
  EXPECT_EQ(own.General->Target, &npc);
}

TEST(ManActionsTest, EffectSoundsAndTheDeadPlayerServices) {
  EXPECT_EQ(Tcs_ManManager::EffectSoundId(70107), 40005);
  EXPECT_EQ(Tcs_ManManager::EffectSoundId(70180), 30513);
  EXPECT_EQ(Tcs_ManManager::EffectSoundId(70140), 70140);

  ActionWorld c;
  Tcs_Man& shortName = c.AddMan(8001, 1500, 1500);
  shortName.Name = "Abel";
  shortName.State = 16;
  Tcs_Man& longName = c.AddMan(8002, 1501, 1000);
  longName.Name = "ABCDEFGHIJKLMNOPQRST";
  longName.State = 16;
  c.AddMan(8003, 1000, 1000).Name = "Alive";
  EXPECT_EQ(c.w.men.ListDeadPlayerNames(), std::string("Abel            ") + "ABCDEFGHIJKLMNOP");

  // Ferrying: 500 pixels away on both axes is in reach, 501 is not; the alignment rule refuses.
  c.w.link.Take();
  EXPECT_FALSE(c.w.men.FerrySoulByName("Abel"));
  EXPECT_EQ(c.w.link.Take(), std::vector<std::string>{CombatWire().b(28).b(4).l(8001).str()});
  EXPECT_FALSE(c.w.men.FerrySoulByName("ABCDEFGHIJKLMNOPQRST"));
  EXPECT_EQ(c.Prompted(), "\xB6\x5A\xC2\xF7\xB9\x4C\xBB\xB7");
  c.w.role.Alignment = 4;
  shortName.NameClass = 1;
  EXPECT_FALSE(c.w.men.FerrySoulByName("Abel"));
  EXPECT_TRUE(c.w.link.Take().empty());
  EXPECT_FALSE(c.w.men.FerrySoulByName("Nobody"));
  EXPECT_EQ(c.Prompted(), "\xB5\x4C\xA6\xB9\xAA\xB1\xAE\x61");
}

}  // namespace
}  // namespace qel
