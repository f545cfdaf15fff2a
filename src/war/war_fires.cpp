#include "war/war_fires.h"

#include <exception>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "media/cache_pic_db.h"
#include "render/area_light.h"
#include "render/up_obj.h"
#include "war/war_guard.h"
#include "war/war_unit.h"

namespace qel {

namespace {

// A fire picture: a strip of frames of one width side by side.
struct FirePicture {
  int id = -1;
  int frameWidth = 1, frameHeight = 1;
  std::uint8_t frames = 1;
};

struct FirePictures {
  FirePicture ground, smoke, smoke2;
};

FirePictures& Pictures() {
  static FirePictures pictures;
  return pictures;
}

FirePicture Resolve(const char* name, int frameWidth) {
  FirePicture p;
  Twb_CachePicDB* cache = CachePicDB();
  if (!cache) return p;
  p.id = cache->FindPicId(name);
  if (p.id < 0) return p;
  const TRect r = cache->GetPicRect(p.id);
  p.frameWidth = frameWidth;
  p.frameHeight = r.Bottom - r.Top;
  const int frames = (r.Right - r.Left) / frameWidth;
  p.frames = static_cast<std::uint8_t>(frames < 1 ? 1 : frames > 255 ? 255 : frames);
  return p;
}

constexpr std::int32_t kFlameSprite = 55026;

// A frame counter steps once its interval has passed.
void Step(std::uint8_t& frame, std::uint32_t& time, std::uint16_t interval, std::uint8_t bound, std::uint32_t now) {
  if (time + interval >= now) return;
  ++frame;
  if (frame >= bound) frame = 0;
  time = now;
}

}  // namespace

void War_LoadFirePictures() {
  FirePictures& p = Pictures();
  p.ground = Resolve("gd001", 90);
  p.smoke = Resolve("gc001", 346);
  p.smoke2 = Resolve("gc002", 336);
}

// ---- one fire ----

Tcs_Fire::Look Tcs_Fire::LookAt(std::uint8_t kind, std::uint32_t e) {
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
  GroundInterval = static_cast<std::uint16_t>(100 + GameRandom::Below(10));
  FlameInterval = static_cast<std::uint16_t>(100 + GameRandom::Below(10));
  SmokeInterval = static_cast<std::uint16_t>(200 + GameRandom::Below(10));
  Smoke2Interval = static_cast<std::uint16_t>(210 + GameRandom::Below(10));
}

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
  return X < view.Right && X + 64 > view.Left && Y < view.Bottom && Y + 64 > view.Top;
}

void Tcs_Fire::AddToDrawList(const TRect& view) {
  if (InView(view) && g_UpObj) g_UpObj->AddSort_WarObj(this, Y + 20);
}

void Tcs_Fire::Animate() {
  const std::uint32_t now = GameClock::Now();
  const FirePictures& p = Pictures();
  Step(GroundFrame, GroundFrameTime, GroundInterval, p.ground.frames, now);
  Step(FlameFrame, FlameFrameTime, FlameInterval, FlameFrameCount ? FlameFrameCount : 1, now);
  Step(SmokeFrame, SmokeFrameTime, SmokeInterval, p.smoke.frames, now);
  Step(Smoke2Frame, Smoke2FrameTime, Smoke2Interval, p.smoke2.frames, now);
}

void Tcs_Fire::DrawLayer(std::uint8_t layer, std::int32_t viewX, std::int32_t viewY, std::int32_t& lastX,
                         std::int32_t& lastY) {
  const FirePictures& p = Pictures();
  const auto strip = [&](const FirePicture& pic, std::uint8_t frame, std::int32_t dx, std::int32_t dy) {
    lastX = X - viewX - dx;
    lastY = Y - viewY - dy;
    const int f = frame < pic.frames ? frame : 0;
    const TRect src{f * pic.frameWidth, 0, f * pic.frameWidth + pic.frameWidth, pic.frameHeight};
    War_DrawPicture(pic.id, lastX, lastY, &src);
  };
  switch (layer) {
    case kGround: strip(p.ground, GroundFrame, 45, 35); break;
    case kSmoke: strip(p.smoke, SmokeFrame, 173, 488); break;
    case kSmoke2: strip(p.smoke2, Smoke2Frame, 168, 488); break;
    case kFlame:
      lastX = X - viewX;
      lastY = Y - viewY;
      War_DrawSprite(this, lastX, lastY, kFlameSprite, 3, 0, FlameFrame, FlameFrameCount);
      break;
    default: break;
  }
}

void Tcs_Fire::DrawFire(std::int32_t viewX, std::int32_t viewY) {
  const Look look = LookAt(Kind, GameClock::Now() - StartTime);
  if (!look.first) return;
  std::int32_t x = 0, y = 0;
  DrawLayer(look.first, viewX, viewY, x, y);
  if (look.second) DrawLayer(look.second, viewX, viewY, x, y);
  if (g_AreaLightHandle) g_AreaLightHandle->DrawLight(x, y + 8, 0, look.light);
}

// ---- the manager ----

void Tcs_FireManager::Clear() {
  sorted_ = FireSet{};
  top_ = FireSet{};
}

int Tcs_FireManager::TakeSlot(FireSet& set) {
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
      set.idMap.resize(index + 1, 0);
      set.idMap[index] = slot;
    } else {
      slot = set.idMap[index];
      if (slot < 1 || static_cast<std::size_t>(slot) >= set.slots.size()) {
        slot = TakeSlot(set);
        set.idMap[index] = slot;
      }
    }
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
    entry = -1;
    if (slot < 1 || static_cast<std::size_t>(slot) >= set.slots.size()) return;
    set.slots[static_cast<std::size_t>(slot)].reset();
    if (static_cast<std::size_t>(slot) == set.slots.size() - 1)
      set.slots.pop_back();
    else
      set.freeSlots.push_back(static_cast<std::uint16_t>(slot));
  });
}

Tcs_Fire* Tcs_FireManager::Find(const FireSet& set, std::int32_t id) {
  if (id < 0 || static_cast<std::size_t>(id) >= set.idMap.size()) return nullptr;
  const int slot = set.idMap[static_cast<std::size_t>(id)];
  if (slot < 1 || static_cast<std::size_t>(slot) >= set.slots.size()) return nullptr;
  return set.slots[static_cast<std::size_t>(slot)].get();
}

void Tcs_FireManager::MoveFire(std::int32_t id, std::int32_t x, std::int32_t y) {
  if (Tcs_Fire* fire = Find(sorted_, id)) {
    fire->X = static_cast<std::uint16_t>(x);
    fire->Y = static_cast<std::uint16_t>(y);
  }
}

void Tcs_FireManager::AddToDrawList(const TRect& view) {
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
  int n = 0;
  for (const FireSet* set : {&sorted_, &top_})
    for (const auto& fire : set->slots) n += fire ? 1 : 0;
  return n;
}

}  // namespace qel
