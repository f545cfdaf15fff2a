// The NPC side of the server's fight reports: hits, misses and death.
#include <string>

#include "common/checked.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gamebase/shell_globals.h"
#include "net/msg_fields.h"
#include "panels/stalk_form2.h"
#include "render/map_view.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"
#include "shell/scene_ctrl.h"
#include "world/corpse.h"
#include "world/fresh_manager.h"
#include "world/man_effects.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/npc_readers.h"
#include "world/role.h"
#include "world/spell_rules.h"
#include "world/spell_table.h"

namespace qel {

namespace {

// The five effects of a hit reaction and of a death, and whether each is blended.
constexpr std::uint32_t kHitEffects[5] = {50005, 50038, 50035, 55004, 56011};
// Runs parallel to kHitEffects, so both tables must keep the same order and length: index 0 is
// 50005 unblended, index 1 is 50038 blended.
constexpr std::uint8_t kHitEffectBlended[5] = {0, 1, 1, 1, 1};
// The frame pace of the effects started on NPCs.
constexpr std::uint8_t kNpcEffectFrameMs = 130;

}  // namespace

// ---- Tcs_Npc ----

void Tcs_Npc::StartHitReaction() {
  // One draw of 0..4 indexes both tables, which keeps the effect and its blend flag a pair. A new
  // hit during a running reaction restarts it from frame 0 with a fresh pick.
  const std::uint32_t pick = GameRandom::Below(5);
  ReactionOn = 1;
  ReactionEffect = kHitEffects[pick];
  ReactionBlend = kHitEffectBlended[pick];
  ReactionFrame = 0;
  ReactionMode = 3;
  // The direction is copied at the moment of the hit, so later turns of the NPC leave this field
  // alone; an NPC without a mover gives 0.
  ReactionFacing = GetDirection();
  ReactionStamp = GameClock::Now();
}

// Reads the NPC's own position and hands the NPC itself to the corpse manager, so it has to run
// while the NPC still exists; KillNpc calls it before RemoveNpc.
void Tcs_Npc::PlayDeath() {
  if (g_CorpseManager) g_CorpseManager->AddCorpse(this);
  // Without an owner the burst stays where the NPC fell (type 10) until its last frame.
  const auto effect = static_cast<std::int32_t>(kHitEffects[GameRandom::Below(5)]);
  if (g_FreshManager) g_FreshManager->StartEffect(effect, nullptr, nullptr, 0, 10, X, Y, kNpcEffectFrameMs, 0, 0, 1);
}

// The option is cut to 8 bits on its way to the effect manager, so callers must stay within
// 0..255; the 244 of the stratagems still fits.
void Tcs_Npc::StartEffect(std::int32_t effect, std::int32_t option, bool keepStyle) {
  if (effect <= 0) return;
  if (g_FreshManager)
    g_FreshManager->StartEffect(effect, this, nullptr, 0, 7, 0, 0, kNpcEffectFrameMs, static_cast<std::uint8_t>(option), 0, 1);
  // Reached even without an effect manager, but not for an effect id of 0 or below, which leaves
  // the flag as it was.
  if (!keepStyle) NextHitEmphasised = 1;
}

// A spell row without a cast effect shows nothing. The row's hit effect and sound argument go
// along in the same call, and CastDelay is passed as the duration.
void Tcs_Npc::StartChant(int spell) {
  const TSpellRec& s = Spell_Row(spell);
  if (s.CastEffect == 0 || !g_FreshManager) return;
  g_FreshManager->StartEffectWithSound(s.CastEffect, this, nullptr, static_cast<std::int32_t>(s.HitEffect), s.HitSoundArg,
                                       2, 8, 0, 0, kNpcEffectFrameMs, 0, s.CastDelay, 1);
}

// ---- Tcs_NpcManager ----

void Tcs_NpcManager::ShowHitOnNpc(std::uint32_t key, std::uint16_t damage, std::int32_t hp, std::int32_t maxHp) {
  if (Tcs_Npc* n = NpcByKey(key)) n->ShowHit(2, damage, hp, maxHp, true);
}

void Tcs_NpcManager::ShowMissOnNpc(std::uint32_t key) {
  if (Tcs_Npc* n = NpcByKey(key)) n->ShowMiss();
}

void Tcs_NpcManager::ShowSpellOn(std::uint32_t key, int spell, int mode) {
  const TSpellRec& s = Spell_Row(spell);
  Tcs_Npc* npc = NpcByKey(key);
  if (!npc) return;
  const auto effect = static_cast<std::int32_t>(s.HitEffect);
  Fresh_StartSoundOnObject(npc, effect, 0, mode == 2 ? 7 : 3, effect, s.HitSoundArg, 1);
}

// The NPC turns and plays its action, then the move's or stratagem's effect shows on it.
void Tcs_NpcManager::ShowUseEffect(std::uint32_t key, const TMoveRec& row, int option) {
  Tcs_Npc* npc = NpcByKey(key);
  if (!npc) return;
  // Comes before the effect and runs even when the row's effect id is 0, in which case StartEffect
  // returns without showing one.
  Act_NpcToPoint(static_cast<std::int32_t>(key), 0, 0, 1, false, 0);
  npc->StartEffect(static_cast<std::int32_t>(row.Effect), option, true);
}

void Tcs_NpcManager::ShowMoveEffect(std::uint32_t key, int move) { ShowUseEffect(key, Move_Row(move), 4); }

void Tcs_NpcManager::ShowStratagemEffect(std::uint32_t key, int stratagem) {
  ShowUseEffect(key, Stratagem_Row(stratagem), 244);
}

void Tcs_NpcManager::ShowMoveHit(std::uint32_t key, const TMoveRec& move, std::uint16_t damage) {
  Tcs_Npc* npc = NpcByKey(key);
  if (!npc) return;
  npc->StartEffect(static_cast<std::int32_t>(move.SecondEffect), 7, true);
  // The report carries damage only: the two zeros are fillers, and the false tells ShowHit that no
  // hit points were given.
  npc->ShowHit(2, damage, 0, 0, false);
}

void Tcs_NpcManager::ShowSpellFrom(std::uint32_t key, int spell, TObject* source) {
  const TSpellRec& s = Spell_Row(spell);
  Tcs_Npc* npc = NpcByKey(key);
  if (!npc || !source) return;
  const auto effect = static_cast<std::int32_t>(s.HitEffect);
  Fresh_StartProjectileWithSound(source, effect, npc, 0, s.HitSoundArg, Tcs_ManManager::EffectSoundId(effect),
                                 s.HitVariant);
}

void Tcs_NpcManager::ShowSpellHit(std::uint32_t key, int spell, std::uint16_t damage) {
  const TSpellRec& s = Spell_Row(spell);
  Tcs_Npc* npc = NpcByKey(key);
  if (!npc) return;
  // Uses ShowDamage rather than ShowHit, so the number appears without the hit-point bar; the 0 is
  // not taken as hit points because the last argument is false.
  npc->ShowDamage(damage, 0, false);
  const auto effect = static_cast<std::int32_t>(s.HitEffect);
  Fresh_StartSoundOnObject(npc, effect, ObjData_GetEffect3Kind(s.ItemId), 3, effect, s.HitSoundArg, 1);
}

void Tcs_NpcManager::KillNpc(std::uint32_t key) {
  Tcs_Npc* npc = NpcByKey(key);
  if (!npc) return;
  npc->PlayDeath();
  if (Shell().ContentLevel >= 3 && g_Role && g_GameSets && g_Role->InHearingRange(npc->X, npc->Y))
    // "-d": a dash and a random digit 0..2, as every death cue is named.
    g_GameSets->PlaySound(std::to_string(npc->Appearance) + "-" + std::to_string(GameRandom::Below(3)));
  // Must stay last: the corpse, the burst and the sound name all read the NPC, and the npc pointer
  // may not be used after this call.
  RemoveNpc(key);
}

}  // namespace qel
