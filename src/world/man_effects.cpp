// Effects started on a man and his companions: they follow their owner, last their animation and
// end by their type; and the pending strike callback a man holds.
#include "world/man_effects.h"

#include <utility>

#include "gamebase/obj_data.h"
#include "pets/special_ride.h"
#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/suite.h"

namespace qel {

namespace {

// Every effect on a man follows him at this frame interval.
constexpr std::uint8_t kEffectFrameMs = 130;

// Effects whose sound plays with the burst.
bool BurstSound(std::int32_t effect) { return effect == 32303 || effect == 33301 || effect == 35303; }

int StartOn(TObject* owner, std::int32_t effect, std::uint8_t variant, std::uint8_t kind, std::uint8_t type,
            std::uint8_t drawMode) {
  if (effect <= 0 || !g_FreshManager) return -1;
  return g_FreshManager->StartEffect(effect, owner, nullptr, kind, type, 0, 0, kEffectFrameMs, variant, 0, drawMode);
}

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
  first = (11 + (itemClass - 1) / 3) * 1000 + 100 + itemClass;
  second = 41010;
}

// ---- Tcs_Man ----

int Tcs_Man::StartEffectGetSlot(std::int32_t effect, std::uint8_t drawVariant, std::uint8_t type) {
  return StartOn(this, effect, drawVariant, 0, type, 1);
}

void Tcs_Man::StartHitEffect(std::int32_t effect, std::uint8_t variant) {
  StartOn(this, effect, variant, 0, 7, 1);
  StrongHit = 1;
}

void Tcs_Man::StartEffectKind(std::int32_t effect, std::uint8_t variant, std::uint8_t kind, std::uint8_t type,
                              std::int32_t) {
  StartOn(this, effect, variant, kind, type, 1);
}

void Tcs_Man::StartEffectKindMode(std::int32_t effect, std::uint8_t variant, std::uint8_t kind, std::uint8_t type) {
  StartOn(this, effect, variant, kind, type, type);
}

void Tcs_Man::StartGeneralEffect(std::int32_t effect, std::uint8_t variant) {
  if (General) StartOn(General, effect, variant, 0, 5, 1);
}

void Tcs_Man::StartSteedEffect(std::int32_t effect, std::uint8_t variant) {
  TObject* owner = WarSteed ? static_cast<TObject*>(WarSteed) : this;
  StartOn(owner, effect, variant, 0, 9, 1);
}

int Tcs_Man::StartEffectWithSound(std::int32_t effect, std::uint8_t variant, std::uint8_t type, std::int32_t soundId) {
  return StartWithSound(this, nullptr, effect, soundId, BurstSound(effect) ? 3 : 1, variant, 0, type, 1);
}

void Tcs_Man::ArmStrikeCallback(std::uint8_t frame, std::int32_t value1, TObject* target, std::int32_t value2,
                                std::function<void(Tcs_Man&)> callback) {
  CbFrame = frame;
  Callback = std::move(callback);
  CbValue1 = value1;
  CbValue2 = value2;
  CbTarget = target;
  CbMode = 1;
}

void Tcs_Man::ArmSpellCallback(std::uint8_t frame, std::uint16_t effect, TObject* target, std::int32_t value1,
                               std::int32_t value2, std::function<void(Tcs_Man&)> callback) {
  ArmStrikeCallback(frame, value1, target, value2, std::move(callback));
  CbEffect = effect;
  CbMode = 2;
}

}  // namespace qel
