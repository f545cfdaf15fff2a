/*
 * Keeps the fires of the war map, picks their look by age and draws them. War_LoadFirePictures
 * fills one shared picture table that all fires read when they animate and draw. The manager maps
 * a server id to a slot in one of two sets; Animate steps the frames of both, after which the
 * sorted set is handed to the map's draw list and the top set is drawn directly by DrawTop. Passes
 * over the fires guard each one separately, so a failing fire does not stop the rest.
 */
#include "war/war_fires.h"

#include <exception>
#include <string>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "render/area_light.h"
#include "render/up_obj.h"
#include "render/up_obj_file.h"
#include "war/war_guard.h"
#include "war/war_unit.h"

namespace qel {

namespace {

// A fire picture of the up-object catalogue: its map picture index, its source rectangle (one
// frame) and the frame count of its animation (0 for a still picture).
struct FirePicture {
  // Stays kNoPicture until a lookup succeeds, and DrawLayer skips a picture in that state.
  std::uint16_t index = CUpObjFile::kNoPicture;
  TRect rect{};
  std::uint8_t frames = 0;
};

struct FirePictures {
  FirePicture ground, smoke, smoke2;
};

FirePictures& Pictures() {
  static FirePictures pictures;
  return pictures;
}

// A failure inside the guard leaves the fields not yet set at their defaults, so the result can
// always be stored.
FirePicture Resolve(const char* stem) {
  FirePicture p;
  if (!g_UpObj) return p;
  War_Guarded([&] {
    CUpObjFile& file = g_UpObj->File();
    const std::string name = std::string(stem) + ".bmp";
    p.index = file.FindPicIndex(name);
    p.rect = file.SizeRectByName(name);
    const int id = file.Count() > 0 ? file.FindId(name) : -1;
    // The record counts only if its name is exactly the one asked for; otherwise frames stays 0
    // and the picture is treated as still. The frame count is the low seven bits of Frames.
    if (id >= 0 && file.Record(id).PicName == name) p.frames = static_cast<std::uint8_t>(file.Record(id).Frames & 0x7F);
  });
  return p;
}

// A frame counter bound: a still picture has one frame.
std::uint8_t Bound(const FirePicture& p) { return p.frames > 0 ? p.frames : 1; }

constexpr std::int32_t kFlameSprite = 55026;

// A frame counter steps once its interval has passed.
void Step(std::uint8_t& frame, std::uint32_t& time, std::uint16_t interval, std::uint8_t bound, std::uint32_t now) {
  // The step needs strictly more than the interval: with time 1000 and interval 100 the frame
  // holds at 1100 and moves at 1101. At most one frame is taken per call, however long the gap
  // was.
  if (time + interval >= now) return;
  ++frame;
  // With a bound of 1 the counter returns to 0 at once, so a still picture never leaves frame 0.
  if (frame >= bound) frame = 0;
  time = now;
}

}  // namespace

// Must run after g_UpObj exists. Until then the ground and smoke layers draw nothing, while the
// flame, which uses a sprite number, does not depend on this table.
void War_LoadFirePictures() {
  FirePictures& p = Pictures();
  p.ground = Resolve("gd001");
  p.smoke = Resolve("gc001");
  p.smoke2 = Resolve("gc002");
}

// ---- one fire ----

Tcs_Fire::Look Tcs_Fire::LookAt(std::uint8_t kind, std::uint32_t e) {
  // The limits are in milliseconds and inclusive: a fire of kind 1 still has its first look at
  // 60000 and changes at 60001. The tests run in rising order, so each needs only its upper limit.
  // An unknown kind gives an empty look, which DrawFire skips.
  switch (kind) {
    case 1:
      if (e <= 60000) return {kGround, kFlame, 6};
      if (e <= 120000) return {kFlame, 0, 6};
      if (e <= 180000) return {kSmoke2, kFlame, 6};
      if (e <= 270000) return {kSmoke, kFlame, 6};
      if (e <= 300000) return {kGround, kSmoke, 5};
      if (e <= 330000) return {kGround, kSmoke2, 4};
      return {kGround, 0, 3};
    case 2: return {kFlame, 0, 6};
    case 3: return {kGround, 0, 4};
    case 4:
      if (e <= 60000) return {kGround, kFlame, 6};
      if (e <= 280000) return {kFlame, 0, 6};
      return {kGround, 0, 4};
    default: return {};
  }
}

void Tcs_Fire::Reset() {
  X = Y = 0;
  StartTime = 0;
  GroundFrame = FlameFrame = SmokeFrame = Smoke2Frame = 0;
  GroundFrameTime = FlameFrameTime = SmokeFrameTime = Smoke2FrameTime = 0;
  // The small random part gives each fire its own pace, so that fires started together drift apart
  // instead of flickering in step.
  GroundInterval = static_cast<std::uint16_t>(100 + GameRandom::Below(10));
  FlameInterval = static_cast<std::uint16_t>(100 + GameRandom::Below(10));
  SmokeInterval = static_cast<std::uint16_t>(200 + GameRandom::Below(10));
  Smoke2Interval = static_cast<std::uint16_t>(210 + GameRandom::Below(10));
}

// Also runs on a fire that already exists when its id is added again: the age restarts and new
// intervals are drawn, but the frame counters carry on. Positions are kept in 16 bits, so values
// outside 0 to 65535 wrap.
void Tcs_Fire::Init(std::int32_t x, std::int32_t y, std::uint8_t kind) {
  X = static_cast<std::uint16_t>(x);
  Y = static_cast<std::uint16_t>(y);
  Kind = kind;
  StartTime = GameClock::Now();
  GroundInterval = static_cast<std::uint16_t>(100 + GameRandom::Below(10));
  FlameInterval = static_cast<std::uint16_t>(100 + GameRandom::Below(10));
  SmokeInterval = static_cast<std::uint16_t>(200 + GameRandom::Below(10));
  Smoke2Interval = static_cast<std::uint16_t>(210 + GameRandom::Below(10));
}

bool Tcs_Fire::InView(const TRect& view) const {
  // Tests a 64 by 64 box at the fire's position, with edges that only touch counting as outside:
  // for view.Left = 100, X = 36 is out and X = 37 is in.
  return X < view.Right && X + 64 > view.Left && Y < view.Bottom && Y + 64 > view.Top;
}

void Tcs_Fire::AddToDrawList(const TRect& view) {
  if (InView(view) && g_UpObj) g_UpObj->AddSort_WarObj(this, Y + 20);
}

void Tcs_Fire::Animate() {
  const std::uint32_t now = GameClock::Now();
  const FirePictures& p = Pictures();
  Step(GroundFrame, GroundFrameTime, GroundInterval, Bound(p.ground), now);
  // FlameFrameCount starts at 0, which is taken as one frame here, so the flame holds frame 0
  // while the count is unknown.
  Step(FlameFrame, FlameFrameTime, FlameInterval, FlameFrameCount ? FlameFrameCount : 1, now);
  Step(SmokeFrame, SmokeFrameTime, SmokeInterval, Bound(p.smoke), now);
  Step(Smoke2Frame, Smoke2FrameTime, Smoke2Interval, Bound(p.smoke2), now);
}

void Tcs_Fire::DrawLayer(std::uint8_t layer, std::int32_t viewX, std::int32_t viewY, std::int32_t& lastX,
                         std::int32_t& lastY) {
  const FirePictures& p = Pictures();
  // An up-object picture with colour key 31 inside its source rectangle (one frame: the frames of
  // an animation lie one under the other, a frame to a column of the animation); the hit answer of
  // the catalogue's drawer is not used.
  const auto strip = [&](const FirePicture& pic, std::uint8_t frame, std::int32_t dx, std::int32_t dy) {
    // The position is set before the picture is checked, because DrawFire places the light by it
    // even when the picture is missing.
    lastX = X - viewX - dx;
    lastY = Y - viewY - dy;
    if (!g_UpObj || pic.index == CUpObjFile::kNoPicture) return;
    CUpObjFile& file = g_UpObj->File();
    // A counter beyond the picture's frames falls back to frame 0 rather than reading outside the
    // animation.
    if (pic.frames > 0)
      file.DrawPictureFrame(pic.index, frame < pic.frames ? frame : 0, 0, lastX, lastY, pic.rect, -1, -1, 31);
    else
      file.DrawPicture(pic.index, lastX, lastY, pic.rect, -1, -1, 31);
  };
  switch (layer) {
    case kGround: strip(p.ground, GroundFrame, 45, 35); break;
    case kSmoke: strip(p.smoke, SmokeFrame, 173, 488); break;
    case kSmoke2: strip(p.smoke2, Smoke2Frame, 168, 488); break;
    case kFlame:
      lastX = X - viewX;
      lastY = Y - viewY;
      War_DrawCharacterSprite(this, lastX, lastY, kFlameSprite, 3, 0, FlameFrame, FlameFrameCount, 0, 0);
      break;
    default: break;
  }
}

void Tcs_Fire::DrawFire(std::int32_t viewX, std::int32_t viewY) {
  // The unsigned difference stays right when the 32-bit clock wraps between the start and now.
  const Look look = LookAt(Kind, GameClock::Now() - StartTime);
  if (!look.first) return;
  std::int32_t x = 0, y = 0;
  DrawLayer(look.first, viewX, viewY, x, y);
  // The second layer overwrites x and y, so the light follows the last layer drawn: for ground
  // plus flame it sits at the flame's position, 8 pixels lower.
  if (look.second) DrawLayer(look.second, viewX, viewY, x, y);
  // The fire's light number is the light's kind, drawn in variant 0 (lights have variants 0 and 1).
  if (g_AreaLightHandle) g_AreaLightHandle->DrawLight(x, y + 8, look.light, 0);
}

// ---- the manager ----

void Tcs_FireManager::Clear() {
  // Assigning a new set also restores the empty slot 0. Clearing the vector instead would let
  // TakeSlot hand out 0, which Add and Find treat as no slot.
  sorted_ = FireSet{};
  top_ = FireSet{};
}

int Tcs_FireManager::TakeSlot(FireSet& set) {
  // Freed slots are reused first, the latest one first, before the array grows. Slot numbers stay
  // below kMaxSlots and so fit the 16-bit free list.
  if (!set.freeSlots.empty()) {
    const int slot = set.freeSlots.back();
    set.freeSlots.pop_back();
    return slot;
  }
  // A full set takes no more fires.
  if (set.slots.size() >= kMaxSlots) return -1;
  set.slots.emplace_back();
  return static_cast<int>(set.slots.size()) - 1;
}

void Tcs_FireManager::Add(FireSet& set, std::int32_t id, std::int32_t x, std::int32_t y, std::uint8_t kind) {
  War_Guarded([&] {
    if (id < 0) return;
    const auto index = static_cast<std::size_t>(id);
    int slot = -1;
    if (index >= set.idMap.size()) {
      slot = TakeSlot(set);
      // New entries are 0, meaning no slot. The first fire of an empty set, say id 7, gets slot 1
      // and an id map of 8 entries.
      set.idMap.resize(index + 1, 0);
      set.idMap[index] = slot;
    } else {
      slot = set.idMap[index];
      // The id has no live slot, because it was never used, was removed or met a full set, so it
      // tries for one now. An id that has a slot keeps it and its fire is started anew.
      if (slot < 1 || static_cast<std::size_t>(slot) >= set.slots.size()) {
        slot = TakeSlot(set);
        set.idMap[index] = slot;
      }
    }
    // A full set gave -1, and the new fire is dropped.
    if (slot < 1 || static_cast<std::size_t>(slot) >= set.slots.size()) return;
    auto& fire = set.slots[static_cast<std::size_t>(slot)];
    if (!fire) fire = std::make_unique<Tcs_Fire>();
    fire->Init(x, y, kind);
  });
}

void Tcs_FireManager::Remove(FireSet& set, std::int32_t id) {
  War_Guarded([&] {
    if (id < 0 || static_cast<std::size_t>(id) >= set.idMap.size()) return;
    std::int32_t& entry = set.idMap[static_cast<std::size_t>(id)];
    const int slot = entry;
    // Cleared before the slot is given back, so the id cannot reach a fire that takes the slot
    // later.
    entry = -1;
    if (slot < 1 || static_cast<std::size_t>(slot) >= set.slots.size()) return;
    set.slots[static_cast<std::size_t>(slot)].reset();
    // The last slot is dropped and any other goes on the free list. With fires in slots 1 to 3,
    // removing the one in 2 leaves a gap for the next Add, while removing the one in 3 shortens
    // the array. Other fires never move, so their id entries stay valid.
    if (static_cast<std::size_t>(slot) == set.slots.size() - 1)
      set.slots.pop_back();
    else
      set.freeSlots.push_back(static_cast<std::uint16_t>(slot));
  });
}

// Returns null for an id that is negative, beyond the map or without a slot. The set keeps
// ownership, so the pointer lasts only until that fire is removed or the set is cleared.
Tcs_Fire* Tcs_FireManager::Find(const FireSet& set, std::int32_t id) {
  if (id < 0 || static_cast<std::size_t>(id) >= set.idMap.size()) return nullptr;
  const int slot = set.idMap[static_cast<std::size_t>(id)];
  if (slot < 1 || static_cast<std::size_t>(slot) >= set.slots.size()) return nullptr;
  return set.slots[static_cast<std::size_t>(slot)].get();
}

void Tcs_FireManager::MoveFire(std::int32_t id, std::int32_t x, std::int32_t y) {
  // Only the sorted set is searched. The start time is untouched, so a moved fire keeps its age
  // and look.
  if (Tcs_Fire* fire = Find(sorted_, id)) {
    fire->X = static_cast<std::uint16_t>(x);
    fire->Y = static_cast<std::uint16_t>(y);
  }
}

void Tcs_FireManager::AddToDrawList(const TRect& view) {
  // Starts at 1 because slot 0 is a placeholder; freed slots are null and are passed over.
  for (std::size_t i = 1; i < sorted_.slots.size(); ++i)
    if (Tcs_Fire* fire = sorted_.slots[i].get()) War_Guarded([&] { fire->AddToDrawList(view); });
}

void Tcs_FireManager::DrawTop(std::int32_t viewX, std::int32_t viewY, const TRect& view) {
  for (std::size_t i = 1; i < top_.slots.size(); ++i)
    if (Tcs_Fire* fire = top_.slots[i].get(); fire && fire->InView(view))
      War_Guarded([&] { fire->DrawFire(viewX, viewY); });
}

void Tcs_FireManager::Animate() {
  for (FireSet* set : {&sorted_, &top_})
    for (std::size_t i = 1; i < set->slots.size(); ++i)
      if (Tcs_Fire* fire = set->slots[i].get()) War_Guarded([&] { fire->Animate(); });
}

int Tcs_FireManager::FireCount() const {
  // Counts live fires in both sets, so freed slots and the placeholder add nothing, unlike
  // SlotCount.
  int n = 0;
  for (const FireSet* set : {&sorted_, &top_})
    for (const auto& fire : set->slots) n += fire ? 1 : 0;
  return n;
}

}  // namespace qel
