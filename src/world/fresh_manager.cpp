// The effect table: slots, starting effects by kind and type, their sounds, the per-tick update and
// the two draw layers.
#include "world/fresh_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/errors.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/game_sets.h"
#include "pets/special_ride.h"
#include "render/up_obj.h"
#include "world/corpse.h"
#include "world/ground_item.h"
#include "world/man.h"
#include "world/npc.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

bool InIdRange(std::int32_t a, std::int32_t lo, std::int32_t hi) { return a >= lo && a <= hi; }

// Effect ids whose type-9 effects fly (phase 2) instead of bursting.
bool FliesWithType9(std::int32_t id) {
  static constexpr std::int32_t kIds[] = {42046, 81400, 81410, 81420, 81430, 81440, 81450};
  if (std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds)) return true;
  // Only the multiples of ten count here: 81110, 81120 and so on up to 81270. The range after it
  // takes every id.
  if (InIdRange(id, 81110, 81270) && id % 10 == 0) return true;
  return InIdRange(id, 81273, 81280);
}

// The frame interval of the effects of type 6 or kind 21 whose id has its own pace.
void PaceOverride(std::int32_t id, std::uint16_t& interval) {
  // Writes into the effect's 16-bit field because 500 would not fit the 8-bit interval argument of
  // the start methods. With 0 the frame advances at each draw for which the clock has moved. Other
  // ids keep the caller's interval.
  if (InIdRange(id, 70508, 70513) || id == 70532) interval = 250;
  else if (InIdRange(id, 81306, 81311)) interval = 500;
  else if (InIdRange(id, 81314, 81316)) interval = 0;
}

// A random scatter 0..29, negated when even.
std::int16_t Scatter() {
  // The result lies between -28 and 29: 7 stays 7, 8 becomes -8.
  const auto r = static_cast<std::int16_t>(GameRandom::Below(30));
  return r % 2 == 1 ? r : static_cast<std::int16_t>(-r);
}

// The point 30 pixels beyond the aim point on the line from the start through it; (0, 0) when the
// two coincide.
TFreshPoint Beyond(TFreshPoint start, std::int32_t x, std::int32_t y) {
  const double dx = x - start.X, dy = y - start.Y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Guards the divisions below, which have no direction to work with when the length is 0.
  if (length == 0) return {};
  // From (0, 0) through (30, 40) the length is 50, so 18 and 24 are added and the end point is
  // (48, 64).
  return {x + static_cast<std::int32_t>(std::lround(dx * 30 / length)),
          y + static_cast<std::int32_t>(std::lround(dy * 30 / length))};
}

// Without an own character there is no listener, so nothing is audible.
bool Audible(std::int32_t x, std::int32_t y) { return g_Role && g_Role->InHearingRange(x, y); }

void PlayNamedSound(const std::string& name) {
  if (g_GameSets && !name.empty()) g_GameSets->PlaySound(name);
}

// The common part of a start: every field but the kind's position and phase.
Tcs_Fresh& Prepare(Tcs_FreshManager& m, int slot, std::int32_t effectId, TObject* owner, std::uint8_t kind,
                   std::uint8_t type, std::uint8_t frameInterval, std::uint8_t drawVariant, std::uint16_t duration,
                   std::uint8_t drawMode) {
  auto& holder = m.Slots[static_cast<std::size_t>(slot)];
  // A new object replaces whatever the slot held, so no path, target or callback of an earlier
  // effect carries over.
  holder = std::make_unique<Tcs_Fresh>();
  Tcs_Fresh& e = *holder;
  const std::uint32_t now = GameClock::Now();
  e.Owner = owner;
  e.Visible = e.Alive = 1;
  e.EffectType = type;
  e.Kind = kind;
  e.EffectId = effectId;
  e.Frame = 0;
  // Taken once at the start: Update moves the effect along with its owner but does not turn it.
  e.Direction = MapObj_GetDirection(owner);
  e.FrameInterval = frameInterval;
  // Two clocks from one reading: Draw moves LastFrameTime on with each frame, while StartTime
  // stays and gives Update the age of the timed kinds.
  e.LastFrameTime = e.StartTime = now;
  e.DrawVariant = drawVariant;
  e.Duration = duration;
  e.DrawMode = drawMode;
  return e;
}

// The given point is only a fallback, used when there is no owner or the owner has no known
// position; otherwise it is ignored.
void PlaceOnOwner(Tcs_Fresh& e, std::int32_t x, std::int32_t y) {
  const TFreshPoint p = MapObj_GetPosition(e.Owner, x, y);
  e.X = p.X;
  e.Y = p.Y;
}

// A projectile leaves its owner's position (the map corner without one) for the end point.
void Launch(Tcs_Fresh& e, TObject* target, TFreshPoint end, std::uint8_t speed) {
  e.Target = target;
  e.Phase = Tcs_Fresh::kPhaseFlight;
  const TFreshPoint start = MapObj_GetPosition(e.Owner, 0, 0);
  e.X = start.X;
  e.Y = start.Y;
  e.EndX = end.X;
  e.EndY = end.Y;
  // For type 1 this is the distance covered per Update. At 60 with 100 to go, one update leaves
  // about 40, and the next, finding no more than 60 left, sets the end point exactly and lands.
  e.Speed = speed;
}

// The phase of a status effect (kind 22) by its type.
std::uint8_t StatusPhase(std::uint8_t type) {
  // Types other than 1 to 3 get phase 0, for which PlayEffectSound adds no phase sound.
  if (type == 1 || type == 2) return Tcs_Fresh::kPhaseBurst;
  return type == 3 ? Tcs_Fresh::kPhaseStart : 0;
}

}  // namespace

// ---- position helpers ----

TFreshPoint MapObj_GetPosition(const TObject* object, std::int32_t defaultX, std::int32_t defaultY) {
  // The default decides what an unplaced object means: FollowOwner passes the effect's own point,
  // so the effect stays put, while Launch passes the map corner.
  if (!object) return {defaultX, defaultY};
  if (const auto* r = dynamic_cast<const Tcs_Role*>(object)) return {r->PosX, r->PosY};
  if (const auto* m = dynamic_cast<const Tcs_Man*>(object)) return {m->X, m->Y};
  if (const auto* n = dynamic_cast<const Tcs_Npc*>(object)) return {n->X, n->Y};
  if (const auto* s = dynamic_cast<const Tcs_Suite*>(object)) return {s->X, s->Y};
  if (const auto* w = dynamic_cast<const Tmo_SpecialRide*>(object)) return {w->X, w->Y};
  if (const auto* g = dynamic_cast<const Tcs_GroundItem*>(object)) return {g->X, g->Y};
  if (const auto* c = dynamic_cast<const Tcs_Corpse*>(object)) return {c->X, c->Y};
  return {defaultX, defaultY};
}

// An object that none of these casts matches faces 0, the same as no object.
std::uint8_t MapObj_GetDirection(const TObject* object) {
  if (!object) return 0;
  if (const auto* r = dynamic_cast<const Tcs_Role*>(object)) return r->Direction;
  if (const auto* m = dynamic_cast<const Tcs_Man*>(object)) return m->GetDirection();
  if (const auto* n = dynamic_cast<const Tcs_Npc*>(object)) return n->GetDirection();
  if (const auto* w = dynamic_cast<const Tmo_SpecialRide*>(object)) return w->Direction;
  return 0;
}

// ---- Tcs_FreshManager ----

Tcs_FreshManager::Tcs_FreshManager() = default;
Tcs_FreshManager::~Tcs_FreshManager() = default;

// Count is the number of leading slots in use, so a free slot is looked for below it first. With
// three live effects and Count 3, the count becomes 4 and index 3 is returned.
int Tcs_FreshManager::AllocSlot() {
  for (int i = 0; i < Count; ++i) {
    auto& holder = Slots[static_cast<std::size_t>(i)];
    if (!holder) return i;
    if (holder->Alive == 0) {
      // Ended effects are destroyed here, not when they end. An end action that starts a new
      // effect can therefore destroy the very effect it runs in, and must copy what it still needs
      // beforehand.
      holder.reset();
      return i;
    }
  }
  ++Count;
  if (Count > kSlots) Count = 1;
  // After a wrap this is slot 0, whose effect is dropped even while it is alive.
  Slots[static_cast<std::size_t>(Count - 1)].reset();
  return Count - 1;
}

int Tcs_FreshManager::StartEffect(std::int32_t effectId, TObject* owner, TObject* target, std::uint8_t kind,
                                  std::uint8_t type, std::int32_t x, std::int32_t y, std::uint8_t frameInterval,
                                  std::uint8_t drawVariant, std::uint16_t duration, std::uint8_t drawMode) {
  // Type 244 is type 4 with its sound taken from the special table. It must be replaced before
  // Prepare stores the type, since Update and the end actions test for 4.
  const bool special = type == 244;
  if (special) type = 4;
  const int slot = AllocSlot();
  Tcs_Fresh& e = Prepare(*this, slot, effectId, owner, kind, type, frameInterval, drawVariant, duration, drawMode);
  // Has to follow Prepare, which stores the caller's interval. The type test applies to effects of
  // every kind.
  if (type == 6 || kind == 21) PaceOverride(effectId, e.FrameInterval);
  switch (kind) {
    case 0:
      PlaceOnOwner(e, x, y);
      if (type == 0 || type == 1 || type == 4 || type > 10) {
        e.Phase = Tcs_Fresh::kPhaseStart;
      } else if (type == 6) {
        e.Phase = Tcs_Fresh::kPhaseBurst;
        // Kept as offsets rather than added to the position, because Update reads the owner's
        // point afresh each tick and adds them again.
        e.OffsetX = Scatter();
        e.OffsetY = Scatter();
      } else if (type == 9) {
        e.Phase = FliesWithType9(effectId) ? Tcs_Fresh::kPhaseFlight : Tcs_Fresh::kPhaseBurst;
      } else {
        e.Phase = Tcs_Fresh::kPhaseBurst;  // types 2, 3, 5, 7, 8 and 10
      }
      break;
    case 1:
      // The line starts at the owner's position, as the flight in Launch does, so the projectile
      // passes through the aim point and ends 30 pixels behind it. Only this kind keeps the
      // target.
      Launch(e, target, Beyond(MapObj_GetPosition(owner, 0, 0), x, y), 60);
      break;
    case 2:
    case 3:
    case 20:
    case 21:
      PlaceOnOwner(e, x, y);
      e.Phase = Tcs_Fresh::kPhaseBurst;
      break;
    case 22:
      PlaceOnOwner(e, x, y);
      e.Phase = StatusPhase(type);
      break;
    default:
      break;
  }
  // Comes after the switch because hearing is judged at the effect's start position; for a
  // projectile that is the launch point, not the aim.
  if (Audible(e.X, e.Y)) {
    if (special) PlaySpecialSound(effectId);
    else PlayEffectSound(effectId, e.Phase);
  }
  return slot;
}

// Unlike StartEffect, the caller chooses the sound and its phase independently of the picture's
// phase, and neither the pace overrides nor the special sounds apply.
int Tcs_FreshManager::StartEffectWithSound(std::int32_t effectId, TObject* owner, TObject* target,
                                           std::int32_t soundId, std::uint8_t soundPhase, std::uint8_t kind,
                                           std::uint8_t type, std::int32_t x, std::int32_t y,
                                           std::uint8_t frameInterval, std::uint8_t drawVariant,
                                           std::uint16_t duration, std::uint8_t drawMode) {
  const int slot = AllocSlot();
  Tcs_Fresh& e = Prepare(*this, slot, effectId, owner, kind, type, frameInterval, drawVariant, duration, drawMode);
  switch (kind) {
    case 0:
      PlaceOnOwner(e, x, y);
      // The burst types differ from StartEffect's: types 6, 8, 9 and 10 use the start phase here.
      e.Phase = type == 2 || type == 3 || type == 5 || type == 7 ? Tcs_Fresh::kPhaseBurst : Tcs_Fresh::kPhaseStart;
      break;
    case 1:
      // Flies to exactly the given point, at a quarter of the speed used by StartEffect.
      Launch(e, target, {x, y}, 15);
      break;
    case 2:
      PlaceOnOwner(e, x, y);
      e.Phase = type == 6 ? Tcs_Fresh::kPhaseStart : Tcs_Fresh::kPhaseBurst;
      break;
    case 20:
      PlaceOnOwner(e, x, y);
      e.Phase = Tcs_Fresh::kPhaseStart;
      break;
    case 22:
      PlaceOnOwner(e, x, y);
      e.Phase = StatusPhase(type);
      // Replaces whatever interval the caller passed.
      if (type == 1) e.FrameInterval = 50;
      break;
    default:
      break;
  }
  if (Audible(e.X, e.Y)) PlayEffectSound(soundId, soundPhase);
  return slot;
}

int Tcs_FreshManager::StartPathEffect(std::int32_t effectId, TObject* owner, TObject* target,
                                      const std::vector<std::int32_t>& xs, const std::vector<std::int32_t>& ys,
                                      std::uint8_t kind, std::uint8_t type, std::uint8_t frameInterval) {
  // Checked before a slot is taken, so a bad call leaves the table as it was. The code below
  // relies on it: front and back need at least one point, and the loop reads both lists by one
  // index.
  if (xs.empty() || xs.size() != ys.size()) throw RangeError("path effect without matching points");
  const int slot = AllocSlot();
  Tcs_Fresh& e = Prepare(*this, slot, effectId, owner, kind, type, frameInterval, 0, 0, 2);
  e.Target = target;
  for (std::size_t i = 0; i < xs.size(); ++i) e.Path.push_back({xs[i], ys[i]});
  // The first point is the start position, so it is not counted. With four points this is 3, and
  // Update takes indices 1, 2 and 3 by subtracting it from the path's size. A single point gives 0
  // and lands on the first update.
  e.PathLeft = static_cast<std::int32_t>(xs.size()) - 1;
  e.X = xs.front();
  e.Y = ys.front();
  e.EndX = xs.back();
  e.EndY = ys.back();
  e.Phase = Tcs_Fresh::kPhaseFlight;
  e.Speed = 60;
  return slot;
}

void Tcs_FreshManager::PlayEffectSound(std::int32_t id, std::uint8_t phase) {
  static constexpr const char* kSuffix[] = {"S", "F", "E"};
  const bool phased = phase >= 1 && phase <= 3;
  if (!InIdRange(id, 77001, 77011)) {
    // Id 70530 in phase 3 plays "70530E"; a phase outside 1 to 3 plays nothing.
    if (phased) PlayNamedSound(std::to_string(id) + kSuffix[phase - 1]);
    return;
  }
  PlayNamedSound(std::to_string(id));
  if (!phased) return;
  static constexpr std::int32_t kMapped[] = {41004, 50031, 40024, 40028, 35204, 22101};
  // Odd ids pick from the table: 77003 gives index 1, 50031, and 77011 gives index 5, the last
  // entry. The mapped sound is played in addition to the one named by the bare id.
  const std::int32_t mapped = id % 2 == 1 ? kMapped[(id - 77001) / 2] : 0;
  PlayNamedSound(std::to_string(mapped) + kSuffix[phase - 1]);
}

// The table holds complete sound names, so no phase suffix is added; an id without a row stays
// silent.
void Tcs_FreshManager::PlaySpecialSound(std::int32_t id) {
  struct Row {
    std::int32_t id;
    const char* sound;
  };
  static constexpr Row kTable[] = {{31302, "22102E"}, {32101, "78310"},  {32204, "80030E"}, {32302, "78304"},
                                   {33101, "40028S"}, {33102, "40037E"}, {33103, "55034E"}, {34102, "78305"},
                                   {35302, "78309"},  {70011, "35204S"}};
  for (const Row& r : kTable)
    if (r.id == id) PlayNamedSound(r.sound);
}

void Tcs_FreshManager::Update() {
  for (int i = 0; i < Count; ++i) {
    // An end action may start effects; the slot is read afresh each time.
    Tcs_Fresh* e = Slots[static_cast<std::size_t>(i)].get();
    // Do not use the pointer after this call, as an end action may have freed the effect. Count is
    // read again on each pass, so an effect started in a later slot is updated in this same tick,
    // one in an earlier slot in the next.
    if (e && e->Alive) e->Update();
  }
}

void Tcs_FreshManager::DrawLayer(std::int32_t viewX, std::int32_t viewY, int layer) {
  for (int i = 0; i < Count; ++i) {
    Tcs_Fresh* e = Slots[static_cast<std::size_t>(i)].get();
    if (!e || !e->Visible) continue;
    // Layer 1 draws the effects of kind 3 and any other layer number draws all the rest.
    if ((layer == 1) == (e->Kind == 3)) e->Draw(viewX, viewY);
  }
}

void Tcs_FreshManager::QueueDraw() {
  if (!g_UpObj) return;
  for (int i = 0; i < Count; ++i) {
    const Tcs_Fresh* e = Slots[static_cast<std::size_t>(i)].get();
    // Queues the slot number, not a pointer, for the same kind that DrawLayer puts in layer 1.
    if (e && e->Visible && e->Kind == 3) g_UpObj->AddSort_Effect(i);
  }
}

void Tcs_FreshManager::DrawSorted(std::int32_t viewX, std::int32_t viewY, Tcs_Fresh* effect) {
  if (effect && effect->Visible) effect->Draw(viewX, viewY);
}

void Tcs_FreshManager::Clear() {
  for (int i = 0; i < Count; ++i) Slots[static_cast<std::size_t>(i)].reset();
  // From 0 the next AllocSlot has nothing to search and hands out slot 0.
  Count = 0;
}

void Tcs_FreshManager::ForgetObject(const TObject* object) {
  if (!object) return;
  for (auto& holder : Slots) {
    if (!holder) continue;
    // Losing its owner ends an effect of kind 3, 20, 21 or 22, and one of kind 0 unless its type
    // is 10, at its next update. A type 1 projectile flies on, but sends no hit when it lands.
    if (holder->Owner == object) holder->Owner = nullptr;
    if (holder->Target == object) holder->Target = nullptr;
  }
}

void Tcs_FreshManager::DetachOwner(int slot, const TObject* object) {
  Tcs_Fresh* e = At(slot);
  // The slot may have been reused since the caller noted its number; the owner test keeps another
  // object's effect from being detached.
  if (!e || e->Owner != object) return;
  e->Owner = nullptr;
  e->Target = nullptr;
}

// Null for an empty slot as well as for a number out of range, so callers need just one test.
Tcs_Fresh* Tcs_FreshManager::At(int slot) const {
  if (slot < 0 || slot >= kSlots) return nullptr;
  return Slots[static_cast<std::size_t>(slot)].get();
}

}  // namespace qel
