// What the server reports that men do to each other and to NPCs: strikes, spells, special moves,
// item effects and state changes, by character number; the reports of the movers of generals and
// war steeds; and the two services of the skill that ferries the souls of dead players.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/big5_text.h"
#include "common/checked.h"
#include "common/errors.h"
#include "gamebase/obj_data.h"
#include "net/msg_sender.h"
#include "pets/special_ride.h"
#include "render/map_view.h"
#include "render/role_arrays.h"
#include "shell/scene_ctrl.h"
#include "ui/prompt_line.h"
#include "world/fresh_manager.h"
#include "world/man_effects.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"
#include "world/sender_rules.h"
#include "world/spell_rules.h"
#include "world/suite.h"

namespace qel {

namespace {

// "無此玩家", "距離過遠", "善惡屬性不合無法超渡"
constexpr std::string_view kNoSuchPlayer = "\xB5\x4C\xA6\xB9\xAA\xB1\xAE\x61";
constexpr std::string_view kTooFarAway = "\xB6\x5A\xC2\xF7\xB9\x4C\xBB\xB7";
constexpr std::string_view kAlignmentMismatch =
    "\xB5\xBD\xB4\x63\xC4\xDD\xA9\xCA\xA4\xA3\xA6\x58\xB5\x4C\xAA\x6B\xB6\x57\xB4\xE7";
// The job skill's sub-code that ferries a soul.
constexpr int kFerrySoulSkill = 4;
// A soul is ferried from at most this far on each axis.
constexpr std::int32_t kFerryReach = 500;
// Each dead player's name takes this many bytes of the list.
constexpr int kDeadNameWidth = 16;
// A spell's flight leaves the caster's hand at this frame of his strike.
constexpr std::uint8_t kSpellPathFrame = 3;

// The Act_ calls and FaceMan take signed numbers, while the men and NPCs carry unsigned ones.
// Character numbers and NPC keys both pass through here, so the change of type goes through
// checked_cast and not a bare cast.
std::int32_t Actor(std::uint32_t number) { return checked_cast<std::int32_t>(number); }

// False while there is no own character. A true result therefore also proves that g_Role exists,
// and callers use it after this test without checking it again.
bool IsOwnNumber(std::uint32_t number) { return g_Role && number == g_Role->CharNo; }

// The effect codes that share one sound, as (first, last, sound) ranges; every other code is its
// own sound.
struct TSoundRange {
  // Both bounds belong to the range; a single code is written with First equal to Last.
  std::int32_t First, Last, Sound;
};
// The ranges do not overlap, so their order carries no meaning today. EffectSoundId takes the
// first match, so a new range that overlaps an old one would make the order count.
constexpr TSoundRange kEffectSounds[] = {
    {42001, 42001, 22102}, {70129, 70130, 22102}, {42025, 42025, 22103}, {56014, 56014, 22103},
    {70132, 70132, 22103}, {70145, 70145, 22201}, {70206, 70206, 22202}, {70243, 70243, 22203},
    {70125, 70125, 25202}, {70162, 70162, 25202}, {42044, 42044, 26202}, {70128, 70128, 26202},
    {70127, 70127, 26203}, {41016, 41016, 26230}, {70110, 70112, 30505}, {70151, 70151, 30505},
    {70119, 70121, 30512}, {70202, 70202, 30512}, {70122, 70124, 30513}, {70147, 70147, 30513},
    {70175, 70187, 30513}, {70135, 70135, 30516}, {70101, 70103, 30517}, {70148, 70148, 30517},
    {70230, 70230, 30519}, {70042, 70042, 36102}, {70170, 70170, 40003}, {70154, 70154, 40004},
    {70220, 70221, 40004}, {70107, 70109, 40005}, {70150, 70150, 40005}, {70146, 70146, 40013},
    {70203, 70203, 40014}, {70174, 70174, 40016}, {70231, 70231, 40021}, {70527, 70527, 40024},
    {70153, 70153, 40026}, {41007, 41007, 40037}, {70143, 70143, 40037}, {70144, 70144, 40039},
    {70126, 70126, 40041}, {70158, 70158, 41001}, {70156, 70156, 41002}, {70159, 70159, 41003},
    {70161, 70161, 41004}, {70164, 70164, 41004}, {42029, 42029, 41005}, {70157, 70157, 41005},
    {42030, 42030, 41006}, {70211, 70211, 41006}, {70217, 70217, 41007}, {43013, 43013, 41008},
    {70134, 70134, 41008}, {70526, 70526, 41008}, {70104, 70106, 41012}, {70149, 70149, 41012},
    {70171, 70171, 41017}, {70210, 70210, 41018}, {70155, 70155, 41019}, {70219, 70219, 41020},
    {70208, 70208, 41021}, {70173, 70173, 41022}, {70215, 70215, 42023}, {40002, 40002, 42026},
    {70222, 70228, 42043}, {70136, 70136, 50023}, {70207, 70207, 50031}, {70214, 70214, 50032},
    {70168, 70168, 55005}, {70172, 70172, 55020}, {70213, 70213, 55032}, {70113, 70113, 60508},
    {70139, 70139, 60508}, {70201, 70201, 60508}, {32303, 32303, 77001}, {33301, 33301, 77003},
    {35303, 35303, 77005}, {70026, 70026, 77007}, {35301, 35301, 77009}, {70047, 70047, 77011},
};

// A name in exactly width bytes: cut on a character boundary, then padded with spaces.
std::string PaddedName(const std::string& name, int width) {
  // A negative width has to become 0 before the cast, since -1 as a size_t would ask for an
  // enormous padding. When a two-byte character would straddle the last byte it is dropped whole:
  // with width 16 and a cut after 15 bytes, one space fills the rest.
  return Big5_PadTo(name, static_cast<std::size_t>(width < 0 ? 0 : width));
}

// Whether the own alignment refuses to ferry a soul of a name class.
bool AlignmentRefuses(int own, int nameClass) {
  // Alignments 1 to 3 refuse the high name classes and 4 to 7 the low ones. Own alignment 2
  // accepts class 4 and refuses 5; own alignment 5 refuses class 2 and accepts 3. An alignment
  // outside 1..7 refuses nobody.
  switch (own) {
    case 1: return nameClass >= 4;
    case 2: return nameClass >= 5;
    case 3: return nameClass >= 6;
    case 4: return nameClass <= 1;
    case 5: return nameClass <= 2;
    case 6:
    case 7: return nameClass <= 3;
    default: return false;
  }
}

}  // namespace

// Searches the table from the top and falls back to the code itself. Effect 70111 lies in
// 70110..70112 and gives 30505, 70113 gives 60508, and 70114 is in no range and stays 70114.
std::int32_t Tcs_ManManager::EffectSoundId(std::int32_t effect) {
  for (const TSoundRange& r : kEffectSounds)
    if (effect >= r.First && effect <= r.Last) return r.Sound;
  return effect;
}

// ---- Actions ----

void Tcs_ManManager::ManActsInPlace(std::uint32_t number) { Act_RoleInPlace(Actor(number), 0, 0, true); }

void Tcs_ManManager::PlayCast(std::uint32_t number) { Act_RoleInPlace(Actor(number), 1, 0, false); }

// Null when no man has the number, and also when the man is there but has no mover yet, for
// instance because the role container was full. Callers have to test the result.
CRole* Tcs_ManManager::FigureOf(std::uint32_t number) const {
  const Tcs_Man* man = ManById(number);
  // The own character's figure is the own main mover.
  return !man ? nullptr : man->IsOwn() ? g_OwnMover : man->Mover();
}

void Tcs_ManManager::FaceMan(std::int32_t number, std::int32_t target) {
  // The check comes before the casts below, because -1 would turn into 4294967295 and be looked up
  // as an ordinary number. A bad number throws, while a number that merely is not on the map does
  // nothing.
  if (number < 0 || target < 0) throw RangeError("negative character number");
  CRole* mover = FigureOf(static_cast<std::uint32_t>(number));
  const CRole* aim = FigureOf(static_cast<std::uint32_t>(target));
  if (!mover || !aim) return;
  // The target point is read from the mover, which is ahead of the man's own X and Y: those are
  // copied from it only once a frame.
  const TPathPoint p = aim->GetPos();
  Act_MoverToPoint(mover, p.x, p.y, 0, true, 0);
}

void Tcs_ManManager::FaceNpc(std::int32_t number, std::int32_t npcKey) {
  if (number < 0 || npcKey < 0) throw RangeError("negative character number or NPC key");
  CRole* mover = FigureOf(static_cast<std::uint32_t>(number));
  const Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(static_cast<std::uint32_t>(npcKey)) : nullptr;
  if (!mover || !npc) return;
  const CNpc* npcMover = npc->Mover();
  // An NPC without a mover still has a map point and can be faced there. This differs from
  // FaceMan, where a target without a figure ends the call.
  const TPathPoint p = npcMover ? npcMover->GetPos() : TPathPoint{npc->X, npc->Y};
  Act_MoverToPoint(mover, p.x, p.y, 0, true, 0);
}

// Chooses the way to face by the target's real type; a null target matches no branch and nothing
// happens. The own character can arrive as a man or as the role object, and both lead to FaceMan
// by number, so either way the own main mover is the figure aimed at.
void Tcs_ManManager::FaceGeneral(std::int32_t number, const TObject* target) {
  if (number < 0) throw RangeError("negative character number");
  if (const auto* man = dynamic_cast<const Tcs_Man*>(target)) {
    FaceMan(number, Actor(man->CharId));
  } else if (const auto* own = dynamic_cast<const Tcs_Role*>(target)) {
    FaceMan(number, Actor(own->CharNo));
  } else if (const auto* npc = dynamic_cast<const Tcs_Npc*>(target)) {
    FaceNpc(number, Actor(npc->Key));
  } else if (target) {
    // Any other kind of object has no number or key to look up, so its map position is asked for
    // directly.
    const TFreshPoint p = MapObj_GetPosition(target, 0, 0);
    Act_MoverToPoint(FigureOf(static_cast<std::uint32_t>(number)), p.X, p.Y, 0, true, 0);
  }
}

void Tcs_ManManager::GeneralActsOnNpc(std::uint32_t number, std::uint16_t npcKey) {
  Act_FollowerToNpc(Actor(number), npcKey, 0, true, 0);
}

void Tcs_ManManager::ManActsOnNpc(std::uint32_t number, std::uint32_t npcKey) {
  Act_RoleToNpc(Actor(number), Actor(npcKey), 0, true, 0);
}

void Tcs_ManManager::ArmWeaponShot(std::uint32_t number, TObject* target, std::int32_t x, std::int32_t y) {
  Tcs_Man* man = ManById(number);
  if (!man || !target) return;
  // The shot leaves at the frame where the drawn figure releases it, and the first matching case
  // wins. A man with LookUnits 3 fires at frame 9, but at 7 when he also has a BodyPic and an
  // NpcLook; with none of these he fires at 12. The own man without a costume goes through the
  // same later tests.
  std::uint8_t frame = 12;
  if (man->IsOwn() && g_Role && g_Role->Costume != 0)
    frame = 7;
  else if (man->BodyPic != 0 && (CurrentSceneType() == 3 || man->NpcLook != 0))
    frame = 7;
  else if (man->LookUnits == 3)
    frame = 9;
  // The target sits between the two coordinates in this call: x comes back as CbValue1 and y as
  // CbValue2. The callback captures nothing and reads the target from the man when it fires,
  // because ForgetObject can clear that field if the target goes away in between; a captured
  // pointer would dangle. A man holds one pending callback, so arming another replaces it.
  man->ArmStrikeCallback(frame, x, target, y,
                         [](Tcs_Man& m) { m.ShootWeaponProjectile(m.CbTarget, m.CbValue1, m.CbValue2); });
}

void Tcs_ManManager::ArmSpellPath(std::uint16_t effect, std::uint32_t number, std::int32_t x, std::int32_t y,
                                  TObject* target) {
  Tcs_Man* man = ManById(number);
  if (!man || !target) return;
  // Uses the same single callback slot as ArmWeaponShot, so a spell armed before a shot has fired
  // takes its place. The effect code travels with it for the flight.
  man->ArmSpellCallback(kSpellPathFrame, effect, target, x, y,
                        [](Tcs_Man& m) { m.LaunchSpellPath(m.CbTarget, m.CbValue1, m.CbValue2); });
}

// The coordinates arrive with y first and are put back in x, y order for ArmSpellPath. The item
// number serves as the effect code of the flight. If the target number is unknown the lookup gives
// null and ArmSpellPath arms nothing.
void Tcs_ManManager::ThrowItem(std::uint16_t itemId, std::uint32_t thrower, std::int32_t y, std::int32_t x,
                              std::uint32_t target) {
  ArmSpellPath(itemId, thrower, x, y, ManById(target));
}

void Tcs_ManManager::LeaveCorpseOfMan(std::uint32_t number) {
  if (Tcs_Man* m = ManById(number)) m->LeaveCorpse();
}

// ---- Spells and moves ----

void Tcs_ManManager::ApplySpellEffect(std::uint32_t number, int spell, int mode) {
  Tcs_Man* man = ManById(number);
  if (!man) return;
  const TSpellRec& s = Spell_Row(spell);
  const auto effect = static_cast<std::int32_t>(s.HitEffect);
  // Mode 2 starts the effect as type 7, every other mode as type 3.
  Fresh_StartSoundOnObject(man, effect, 0, mode == 2 ? 7 : 3, effect, s.HitSoundArg, 1);
}

void Tcs_ManManager::ApplySpellEffectOnGeneral(std::uint16_t generalKey, int spell, int mode) {
  // The key belongs to the general, so the man who owns it is searched first and the effect is
  // then put on his general, not on him.
  Tcs_Man* man = GetMan(FindManBySuiteKey(generalKey));
  if (!man || !man->General) return;
  const TSpellRec& s = Spell_Row(spell);
  const auto effect = static_cast<std::int32_t>(s.HitEffect);
  Fresh_StartOnObject(man->General, effect, effect, s.HitSoundArg, 0, mode == 2 ? 7 : 3, s.HitVariant);
}

void Tcs_ManManager::ShowSpellHitOnMan(std::uint32_t number, int spell, std::int16_t damage) {
  Tcs_Man* man = ManById(number);
  if (!man) return;
  // Only the damage is known here, so hit points and maximum are passed as 0. The false keeps
  // those zeros from being written into the own character's hit points.
  man->ShowHit(2, damage, 0, 0, false);
  const TSpellRec& s = Spell_Row(spell);
  const auto effect = static_cast<std::int32_t>(s.HitEffect);
  Fresh_StartSoundOnObject(man, effect, ObjData_GetEffect3Kind(s.ItemId), 3, effect, s.HitSoundArg, 1);
}

// Shows the same hit effect as ShowSpellHitOnMan but no number, and with a fixed 0 where that one
// asks for the kind of the spell's item.
void Tcs_ManManager::ShowSpellMarkOnMan(std::uint32_t number, int spell) {
  Tcs_Man* man = ManById(number);
  if (!man) return;
  const TSpellRec& s = Spell_Row(spell);
  const auto effect = static_cast<std::int32_t>(s.HitEffect);
  Fresh_StartSoundOnObject(man, effect, 0, 3, effect, s.HitSoundArg, 1);
}

void Tcs_ManManager::ShowSpellFromObject(std::uint32_t number, int spell, TObject* object) {
  Tcs_Man* man = ManById(number);
  if (!man) return;
  const TSpellRec& s = Spell_Row(spell);
  const auto effect = static_cast<std::int32_t>(s.HitEffect);
  Fresh_StartProjectileWithSound(man, effect, object, 0, s.HitSoundArg, EffectSoundId(effect), s.HitVariant);
}

void Tcs_ManManager::StartMoveOnMan(std::uint32_t number, int move) {
  const bool own = IsOwnNumber(number);
  if (own) {
    g_Role->ActionLock[3] = 1;
    // The position goes out before the target is cleared and the figure starts the move, so the
    // server learns where the own character was when the move interrupted him.
    if (g_Role->MoverAction == 1 && g_MsgSender) g_MsgSender->SendWalkStep(g_Role->PosX, g_Role->PosY, true);
    g_Role->ClearTarget();
  }
  const auto effect = static_cast<std::int32_t>(Move_Row(move).Effect);
  Act_RoleInPlace(Actor(number), 1, 0, true);
  // Stays -1 when the man is not on the map or the move has no effect to start; the impact is
  // armed with that value all the same.
  int slot = -1;
  if (Tcs_Man* man = ManById(number)) {
    slot = man->StartEffectWithSound(effect, 0, 4, EffectSoundId(effect));
    man->DrawEffectA = 1;
  }
  // Has to follow the start of the effect, whose slot it needs. Only the own character's move arms
  // an impact; for other men the call ends with the picture.
  if (own) g_Role->ArmMoveImpact(move, slot);
}

void Tcs_ManManager::StartMoveOfGeneral(std::uint32_t number, int move) {
  const auto effect = static_cast<std::int32_t>(Move_Row(move).Effect);
  Act_FollowerToPoint(Actor(number), 0, 0, 0, false, 0);
  int slot = -1;
  if (Tcs_Man* man = ManById(number)) slot = Fresh_StartPlain(man->General, effect, 0, 19);
  // The general's counterpart of ArmMoveImpact, again only for the own character and only after
  // the effect's slot is known.
  if (IsOwnNumber(number)) g_Role->ArmGeneralMoveImpact(move, slot);
}

void Tcs_ManManager::ShowMoveHitOnMan(std::uint32_t number, int move, std::int16_t damage) {
  Tcs_Man* man = ManById(number);
  if (!man) return;
  man->StartEffectGetSlot(static_cast<std::int32_t>(Move_Row(move).SecondEffect), 0, 7);
  // As with a spell hit, the zeros stand for unknown hit points and the false keeps them away from
  // the own character.
  man->ShowHit(2, damage, 0, 0, false);
}

// ---- Effects and states ----

void Tcs_ManManager::StartEffectOnMan(std::uint32_t number, std::int32_t effect, std::uint8_t variant,
                                      std::uint8_t type) {
  if (Tcs_Man* m = ManById(number)) m->StartEffect(effect, variant, type);
}

void Tcs_ManManager::StartEffectKindOnMan(std::uint32_t number, std::int32_t effect, std::uint8_t variant,
                                          std::uint8_t kind, std::uint8_t type) {
  if (Tcs_Man* m = ManById(number)) m->StartEffectKindMode(effect, variant, kind, type);
}

void Tcs_ManManager::StartEffectOptOnMan(std::uint32_t number, std::int32_t effect, std::uint8_t variant,
                                         std::uint8_t kind, std::uint8_t type, std::int32_t extra) {
  if (Tcs_Man* m = ManById(number)) m->StartEffectKind(effect, variant, kind, type, extra);
}

void Tcs_ManManager::StartEffectOnGeneral(std::uint32_t number, std::int32_t effect, std::uint8_t variant) {
  if (Tcs_Man* m = ManById(number)) m->StartGeneralEffect(effect, variant);
}

// Despite the general name, the effect goes to the man's war steed when he has one, and to the man
// himself otherwise.
void Tcs_ManManager::ApplyEffectToMan(std::uint32_t number, std::int32_t effect, std::uint8_t variant) {
  if (Tcs_Man* m = ManById(number)) m->StartSteedEffect(effect, variant);
}

void Tcs_ManManager::ShowItemClassEffect(std::uint32_t number, std::uint16_t itemId) {
  Tcs_Man* m = ManById(number);
  if (!m) return;
  std::int32_t first = 0, second = 0;
  Effect_ForWeaponClass(itemId, first, second);
  // The item class yields two effects and only the second is used here. The call is worth making
  // even when that is 0, since it also makes the man's next hit show as a strong one.
  m->StartHitEffect(second, 0);
}

void Tcs_ManManager::ChangeEquipmentOfMan(std::uint32_t number, std::uint8_t change, std::uint16_t itemId) {
  if (Tcs_Man* m = ManById(number)) m->ChangeEquipment(change, itemId);
}

void Tcs_ManManager::SetManHidden(std::uint32_t number, std::uint8_t on) {
  if (Tcs_Man* m = ManById(number)) m->SetHidden(on);
}

// ---- Mover reports ----

void Tcs_ManManager::StepSuite(std::uint32_t number) {
  if (Tcs_Man* m = ManById(number); m && m->General) m->General->Pursue();
}

void Tcs_ManManager::SteedStepReached(std::uint32_t number, std::int32_t x, std::int32_t y) {
  Tcs_Man* m = ManById(number);
  if (!m) return;
  // Only the own steed's steps are reported, and only while the sender rules let it move. The
  // steed goes on with its command below whether or not a report was sent.
  if (IsOwnNumber(number) && g_MsgSender && sender::SteedMayMove(1)) g_MsgSender->SendWarMountMove(x, y);
  if (m->WarSteed) m->WarSteed->ContinueCommand();
}

void Tcs_ManManager::SteedHitLands(std::uint32_t number, int frameFlag) {
  // Only a frame flag of 1 lets the waiting hit show; other reports of the mover are ignored.
  if (Tcs_Man* m = ManById(number); frameFlag == 1 && m && m->WarSteed) m->WarSteed->ShowPendingHit();
}

// ---- Dead players ----

std::string Tcs_ManManager::ListDeadPlayerNames() const {
  // The names follow each other without separators, so a reader finds them by position alone: with
  // three dead players the list is 48 bytes long and the third name starts at byte 32.
  std::string list;
  for (int i = 0; i < HighWater; ++i)
    if (const Tcs_Man* m = GetMan(i); m && !m->IsOwn() && m->State == 16) list += PaddedName(m->Name, kDeadNameWidth);
  return list;
}

// The tests run from existence over distance to alignment, and the first that fails shows its own
// message and ends the call. The server is asked only when all of them pass.
bool Tcs_ManManager::FerrySoulByName(std::string_view name) {
  const Tcs_Man* m = GetMan(FindManByName(name));
  if (!m) {
    PromptLine_Show(kNoSuchPlayer);
    return false;
  }
  if (!g_Role) return false;
  // Each axis is tested by itself, so the reach is a square and its edge still counts: offsets of
  // 500 and 500 pass, while 501 and 0 are too far.
  if (std::abs(m->X - g_Role->PosX) > kFerryReach || std::abs(m->Y - g_Role->PosY) > kFerryReach) {
    PromptLine_Show(kTooFarAway);
    return false;
  }
  if (AlignmentRefuses(g_Role->Alignment, m->NameClass)) {
    PromptLine_Show(kAlignmentMismatch);
    return false;
  }
  // The request names the soul by character number; the typed name serves only to find him on the
  // map.
  if (g_MsgSender) g_MsgSender->SendSkillOnPlayer(kFerrySoulSkill, m->CharId);
  return false;
}

}  // namespace qel
