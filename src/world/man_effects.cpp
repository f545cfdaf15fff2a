// Effects started on a man and his companions: they follow their owner, last their animation and
// end by their type; and the pending strike callback a man holds.
#include "world/man_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "gamebase/geometry.h"
#include "gamebase/obj_data.h"
#include "pets/special_ride.h"
#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/npc.h"
#include "world/role.h"
#include "world/spell_rules.h"
#include "world/suite.h"

namespace qel {

namespace {

// Every effect on a man follows him at this frame interval.
constexpr std::uint8_t kEffectFrameMs = 130;

// Effects whose sound plays with the burst.
bool BurstSound(std::int32_t effect) { return effect == 32303 || effect == 33301 || effect == 35303; }

// Shared by the starters without a sound. An id of 0 or less, or a missing manager, gives -1, so
// callers may pass an unset effect code unchecked. The two zeros before the frame time sit where
// ShootWeaponProjectile passes its aim point.
int StartOn(TObject* owner, std::int32_t effect, std::uint8_t variant, std::uint8_t kind, std::uint8_t type,
            std::uint8_t drawMode) {
  if (effect <= 0 || !g_FreshManager) return -1;
  return g_FreshManager->StartEffect(effect, owner, nullptr, kind, type, 0, 0, kEffectFrameMs, variant, 0, drawMode);
}

// The same guard as StartOn. Phase and variant are neighbours of one type here and the wrappers
// below list them in differing orders, so a swapped pair compiles without complaint.
int StartWithSound(TObject* owner, TObject* target, std::int32_t effect, std::int32_t soundId,
                   std::uint8_t phase, std::uint8_t variant, std::uint8_t kind, std::uint8_t type,
                   std::uint8_t drawMode) {
  if (effect <= 0 || !g_FreshManager) return -1;
  return g_FreshManager->StartEffectWithSound(effect, owner, target, soundId, phase, kind, type, 0, 0, kEffectFrameMs,
                                              variant, 0, drawMode);
}

}  // namespace

int Fresh_StartSoundOnObject(TObject* object, std::int32_t effect, std::uint8_t variant, std::uint8_t type,
                             std::int32_t soundId, std::uint8_t phase, std::uint8_t drawMode) {
  return StartWithSound(object, nullptr, effect, soundId, phase, variant, 0, type, drawMode);
}

int Fresh_StartProjectileWithSound(TObject* owner, std::int32_t effect, TObject* target,
                                   std::uint8_t variant, std::uint8_t phase, std::int32_t soundId,
                                   std::uint8_t drawMode) {
  return StartWithSound(owner, target, effect, soundId, phase, variant, 1, 2, drawMode);
}

void Fresh_StartOnObject(TObject* object, std::int32_t effect, std::int32_t soundId, std::uint8_t phase,
                         std::uint8_t variant, std::uint8_t type, std::uint8_t drawMode) {
  StartWithSound(object, nullptr, effect, soundId, phase, variant, 0, type, drawMode);
}

int Fresh_StartPlain(TObject* object, std::int32_t effect, std::uint8_t variant, std::uint8_t type) {
  return StartOn(object, effect, variant, 0, type, 1);
}

void Effect_ForWeaponClass(std::uint16_t itemId, std::int32_t& first, std::int32_t& second) {
  const int itemClass = ObjData_GetClass(itemId);
  if (itemClass < 1 || itemClass > 18) return;
  // Classes 1..3 name their codes; 4..18 are the class family (hundreds) and the class.
  constexpr std::int32_t kFirstThree[3][2] = {{11101, 41010}, {11102, 41010}, {11103, 50005}};
  if (itemClass <= 3) {
    first = kFirstThree[itemClass - 1][0];
    second = kFirstThree[itemClass - 1][1];
    return;
  }
  // The integer division groups the classes by three: class 4 gives (11 + 1) * 1000 + 100 + 4 =
  // 12104, class 6 still 12106, class 7 moves on to 13107 and class 18 ends at 16118.
  first = (11 + (itemClass - 1) / 3) * 1000 + 100 + itemClass;
  second = 41010;
}

void Effect_ForHitClass(std::uint16_t itemId, std::int32_t& effect) {
  // A 0 here means that the class throws nothing, so the caller's value stays;
  // ShootWeaponProjectile relies on this by starting from 0.
  const std::int32_t code = Tcs_Man::ProjectileOfClass(static_cast<std::uint8_t>(ObjData_GetClass(itemId)));
  if (code != 0) effect = code;
}

std::int32_t Effect_ForThrownItem(std::uint16_t code) { return code == 51905 ? 70425 : 70426; }

// ---- Tcs_Man ----

int Tcs_Man::StartEffectGetSlot(std::int32_t effect, std::uint8_t drawVariant, std::uint8_t type) {
  return StartOn(this, effect, drawVariant, 0, type, 1);
}

void Tcs_Man::StartHitEffect(std::int32_t effect, std::uint8_t variant) {
  StartOn(this, effect, variant, 0, 7, 1);
  // Set even when no effect could start, so the mark depends neither on the effect id nor on the
  // manager.
  StrongHit = 1;
}

void Tcs_Man::StartEffectKind(std::int32_t effect, std::uint8_t variant, std::uint8_t kind, std::uint8_t type,
                              std::int32_t) {
  StartOn(this, effect, variant, kind, type, 1);
}

void Tcs_Man::StartEffectKindMode(std::int32_t effect, std::uint8_t variant, std::uint8_t kind, std::uint8_t type) {
  // The type is passed twice and so also picks the draw mode: type 3 is drawn in mode 3, where
  // StartEffectKind keeps mode 1.
  StartOn(this, effect, variant, kind, type, type);
}

void Tcs_Man::StartGeneralEffect(std::int32_t effect, std::uint8_t variant) {
  if (General) StartOn(General, effect, variant, 0, 5, 1);
}

void Tcs_Man::StartSteedEffect(std::int32_t effect, std::uint8_t variant) {
  // Without a war steed the effect falls on the man himself, whereas StartGeneralEffect does
  // nothing without a general.
  TObject* owner = WarSteed ? static_cast<TObject*>(WarSteed) : this;
  StartOn(owner, effect, variant, 0, 9, 1);
}

void Tcs_Man::StartSpellEffect(int spell) {
  // The row is read before SpellNo changes, so a number outside the table, which is a RangeError,
  // leaves the man as he was.
  const TSpellRec& s = Spell_Row(spell);
  SpellNo = static_cast<std::int16_t>(spell);
  constexpr std::int32_t kChantSound = 50079;
  std::int32_t duration = s.CastDelay;
  // The slow state the skill effects lay on the own character lengthens its chant.
  if (IsOwn()) duration += g_Role->SkillMarks.SlowValue;
  // The length goes out in 16 bits, so the sum is clamped first: 70000 becomes 65535 instead of
  // wrapping round to 4464, and a negative sum becomes 0.
  if (g_FreshManager)
    g_FreshManager->StartEffectWithSound(s.CastEffect, this, nullptr, kChantSound, s.HitSoundArg, 2, 8, 0, 0,
                                         kEffectFrameMs, 0, static_cast<std::uint16_t>(std::clamp(duration, 0, 65535)),
                                         1);
}

int Tcs_Man::StartEffectWithSound(std::int32_t effect, std::uint8_t variant, std::uint8_t type, std::int32_t soundId) {
  return StartWithSound(this, nullptr, effect, soundId, BurstSound(effect) ? 3 : 1, variant, 0, type, 1);
}

// Strikes and spells share one callback slot, so arming replaces whatever was pending. A null
// target is accepted here, but RunArrivalCallback then drops the callback without running it.
void Tcs_Man::ArmStrikeCallback(std::uint8_t frame, std::int32_t value1, TObject* target, std::int32_t value2,
                                std::function<void(Tcs_Man&)> callback) {
  // A flight replaced before it left never lands: the own throw it carried is over.
  if (CbMode == 2 && IsOwn()) EndOwnThrow();
  CbFrame = frame;
  Callback = std::move(callback);
  CbValue1 = value1;
  CbValue2 = value2;
  CbTarget = target;
  CbMode = 1;
}

void Tcs_Man::ArmSpellCallback(std::uint8_t frame, std::uint16_t effect, TObject* target, std::int32_t value1,
                               std::int32_t value2, std::function<void(Tcs_Man&)> callback) {
  // The shared arming must come first: it looks at the old mode to end a replaced throw and then
  // sets mode 1, which would overwrite a 2 set any earlier.
  ArmStrikeCallback(frame, value1, target, value2, std::move(callback));
  CbEffect = effect;
  CbMode = 2;
}

namespace {
constexpr std::uint8_t kProjectileFrameMs = 200;
constexpr std::uint8_t kSpellPathFrameMs = 250;
}  // namespace

std::int32_t Tcs_Man::ProjectileOfClass(std::uint8_t itemClass) {
  switch (itemClass) {
    case 9: return 50016;
    case 12: return 50001;
    case 15: return 50018;
    case 18: return 50005;
    default: return 0;
  }
}

// Longer flights get more points and, below 300, a lower arc. At d = 150 the height is 3.0 - 50 /
// 100.0 = 2.5 and the points are 50 / 20 + 10 = 12, the division dropping the rest. No branch
// gives more than 20 points, which fits the arrays of 30 in LaunchSpellPath.
Tcs_Man::SpellArc Tcs_Man::SpellArcFor(int d) {
  if (d < 100) return {3.0, 10};
  if (d < 200) return {3.0 - (d - 100) / 100.0, (d - 100) / 20 + 10};
  if (d < 300) return {2.0 - (d - 200) / 100.0, (d - 200) / 20 + 15};
  return {1.5, 20};
}

void Tcs_Man::RunArrivalCallback(std::uint8_t frame) {
  if (CbMode == 0 || frame != CbFrame || !Callback) return;
  // Disarmed before the call, so one arming runs at most once even if its frame comes again. A
  // std::exception from the callback is swallowed and the arming is not restored.
  CbMode = 0;
  if (!CbTarget) return;
  try {
    Callback(*this);
  } catch (const std::exception&) {
  }
}

void Tcs_Man::ShootWeaponProjectile(TObject* target, std::int32_t x, std::int32_t y) {
  // A weapon of another class throws nothing.
  std::int32_t effect = 0;
  Effect_ForHitClass(static_cast<std::uint16_t>(WeaponItem), effect);
  if (effect == 0 || !g_FreshManager) return;
  // The shift is 50 for an NPC and 25 otherwise, so y = 300 becomes 350 or 325; a null target
  // makes the cast give null and takes 25.
  const std::int32_t aimY = y + (dynamic_cast<const Tcs_Npc*>(target) ? 50 : 25);
  g_FreshManager->StartEffect(effect, this, target, 1, 1, x, aimY, kProjectileFrameMs, 0, 0, 1);
}

void Tcs_Man::EndOwnThrow() {
  if (g_Role) g_Role->ThrowFlag = 0;
}

void Tcs_Man::LaunchSpellPath(TObject* target, std::int32_t x, std::int32_t y) {
  // However the launch goes, the own throw in flight is over and the next one may leave.
  struct ThrowEnds {
    ~ThrowEnds() { EndOwnThrow(); }
  } throwEnds;
  const int d = static_cast<int>(std::lround(std::hypot(double(x - X), double(y - Y))));
  const SpellArc arc = SpellArcFor(d);
  // The spell flies the war engine's missile curve (its points after the start).
  std::array<std::int32_t, 30> arcX{}, arcY{};
  // The arrays start at zero and the copies below take just the first arc.Points entries; passing
  // all 30 could add trailing points at 0, 0 to the flight.
  ArcPath(X, Y, x, y, arc.Points, static_cast<float>(arc.Height), arcX, arcY);
  const auto points = static_cast<std::ptrdiff_t>(arc.Points);
  const std::vector<std::int32_t> xs(arcX.begin(), arcX.begin() + points), ys(arcY.begin(), arcY.begin() + points);
  if (g_FreshManager) g_FreshManager->StartPathEffect(Effect_ForThrownItem(CbEffect), this, target, xs, ys, 1, 2, kSpellPathFrameMs);
}

}  // namespace qel
