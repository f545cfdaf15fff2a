/*
 * Keeps a pool of falling particles, snowflakes or arrows, and paints them into the work picture.
 * Start decides from the mode, map and scene whether the pool runs; Tick then moves the particles,
 * frees landed ones and calls Spawn when the current delay has passed, and Draw shows what is
 * left. Only the slots below Used are walked, and holes among them are refilled before the range
 * grows. The last two functions handle a manager made before its owner exists, which a static
 * holder owns while g_YoukiManager points at it.
 */
#include "render/youki_manager.h"

#include <string>
#include <utility>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "media/cache_pic_db.h"
#include "media/plain_pic.h"
#include "render/render_hooks.h"

namespace qel {

namespace {

std::unique_ptr<Tk_YoukiManager>& EarlyManager() {
  static std::unique_ptr<Tk_YoukiManager> early;
  return early;
}

int Rand(int n) { return static_cast<int>(GameRandom::Below(static_cast<std::uint32_t>(n))); }

// Gives -1 without a picture cache. The ids are looked up once, when a particle is made, and Draw
// skips a negative one.
std::int32_t PicId(const std::string& name) {
  Twb_CachePicDB* cache = CachePicDB();
  return cache ? cache->FindPicId(name) : -1;
}

// Maps where snow never falls.
bool SnowlessMap(int map) {
  return map == 5083 || (map >= 5264 && map <= 5269) || (map >= 5274 && map <= 5277) ||
         (map >= 5283 && map <= 5289) || (map >= 5291 && map <= 5294);
}

}  // namespace

void Tk_youki::Step(std::uint32_t now) {
  if (Y >= EndY) return;
  if (ParticleMode == 1) {
    // The unsigned difference stays right when the clock wraps. A late tick moves one step only,
    // as StepTime is set to now.
    if (now - StepTime >= 100) {
      Y += Speed;
      X -= Speed;
      StepTime = now;
    }
    return;
  }
  if (now - StepTime >= 100) {
    // With SwingBase 0 the counts 0 to 8 shift X and 9 and 10 fall straight; then the direction
    // flips. A larger base adds that many sideways steps.
    if (SwingCount <= SwingBase + 8) X += SwingDir == 1 ? 1 : -1;
    if (++SwingCount >= SwingBase + 11) {
      SwingCount = 0;
      SwingDir ^= 1;
    }
    Y += Speed;
    StepTime = now;
  }
  // The picture follows the distance left after the move. Above 15 it stays the first one, and a
  // flake that reaches or passes EndY keeps its last.
  const int left = EndY - Y;
  if (left >= 11 && left <= 15) Current = Pictures[1];
  else if (left >= 6 && left <= 10) Current = Pictures[2];
  else if (left >= 1 && left <= 5) Current = Pictures[3];
}

// The size must be 1 to 5, because size - 1 indexes the three tables unchecked.
std::unique_ptr<Tk_youki> Tk_YoukiManager::NewSnowflake(int size) const {
  auto p = std::make_unique<Tk_youki>();
  p->Size = static_cast<std::uint8_t>(size);
  for (int k = 0; k < 4; ++k)
    p->Pictures[static_cast<std::size_t>(k)] = PicId("snow" + std::to_string(size) + "_" + std::to_string(k + 1));
  p->Current = p->Pictures[0];
  p->SwingDir = static_cast<std::uint8_t>(Rand(2));
  p->SwingBase = static_cast<std::uint8_t>(Rand(5));
  p->X = Rand(795);
  p->Y = 0;
  static constexpr int kSpeedLow[5] = {1, 2, 3, 4, 4};
  static constexpr int kSpeedSpan[5] = {2, 2, 2, 2, 3};
  static constexpr int kLanding[5] = {230, 300, 380, 470, 570};
  const int i = size - 1;
  p->Speed = static_cast<std::uint8_t>(kSpeedLow[i] + Rand(kSpeedSpan[i]));
  // A size 3 flake with speed 4 and SwingBase 2 lands at 4 + 380 + 2 = 386.
  p->EndY = p->Speed + kLanding[i] + p->SwingBase;
  if (size <= 2 && p->X % 7 == 0) p->EndY = 500;
  p->StepTime = GameClock::Now();
  return p;
}

std::unique_ptr<Tk_youki> Tk_YoukiManager::NewArrow(int number) const {
  auto p = std::make_unique<Tk_youki>();
  p->ParticleMode = 1;
  p->Size = static_cast<std::uint8_t>(number);
  p->Current = p->Pictures[0] = PicId("arrow0" + std::to_string(number));
  // One number picks a point along the top edge (0 to 799) or down the right edge (from 800 on).
  // An arrow moves as far left as down, so one from X 200 crosses the left edge at Y 200 and ends
  // near 300.
  const int d = Rand(1300);
  if (d < 800) {
    p->X = d;
    p->Y = 0;
    p->EndY = d >= 500 ? 600 : d + 100;
  } else {
    p->X = 800;
    p->Y = d - 800;
    p->EndY = 600;
  }
  p->Speed = static_cast<std::uint8_t>(35 + Rand(10));
  p->StepTime = GameClock::Now();
  return p;
}

void Tk_YoukiManager::SetEnabled(int mode) {
  Enabled = 1;
  Mode = static_cast<std::uint8_t>(mode);
}

// Arrows start without clearing, so flakes already falling finish by their own ParticleMode. For
// snow the snowless maps are tested first; 5201 and 5119 need neither Enabled nor a scene type.
void Tk_YoukiManager::Start(int mode) {
  if (mode == 1) {
    Running = 1;
    Mode = 1;
    return;
  }
  const int map = Render_OwnCharacter().MapNo(0);
  const int sceneType = Render_Scene().SceneType();
  if (SnowlessMap(map)) Clear();
  else if (((sceneType == 0 || sceneType == 1) && Enabled) || map == 5201 || map == 5119) Running = 1;
  else Clear();
  Mode = 0;
}

void Tk_YoukiManager::Stop() {
  Enabled = 0;
  Clear();
}

// Enabled is left alone, so a later Start can bring the snow back; Stop switches that off too.
void Tk_YoukiManager::Clear() {
  for (auto& s : Slots) s.reset();
  Used = 0;
  Running = 0;
}

void Tk_YoukiManager::Tick() {
  if (!Running) return;
  const std::uint32_t now = GameClock::Now();
  Live = 0;
  for (int i = 0; i < Used; ++i) {
    auto& p = Slots[static_cast<std::size_t>(i)];
    if (!p) continue;
    if (p->Y < p->EndY) {
      p->Step(now);
      ++Live;
    } else {
      p.reset();
    }
  }
  if (now - LastSpawn >= SpawnDelay && Live < kSlots) Spawn(now);
}

void Tk_YoukiManager::Spawn(std::uint32_t now) {
  LastSpawn = now;
  int size = 1;
  if (Mode == 1) {
    const int c = Rand(90);
    // One draw sets both the wait and the size: an arrow draw of 50 waits 50 ms and takes picture
    // 4.
    SpawnDelay = static_cast<std::uint32_t>(c);
    size = c <= 15 ? 1 : c <= 30 ? 2 : c <= 45 ? 3 : c <= 60 ? 4 : c <= 75 ? 5 : 6;
  } else {
    const int c = Rand(300);
    SpawnDelay = static_cast<std::uint32_t>(c);
    size = c <= 70 ? 1 : c <= 135 ? 2 : c <= 195 ? 3 : c <= 250 ? 4 : 5;
  }
  auto make = [&] { return Mode == 1 ? NewArrow(size) : NewSnowflake(size); };
  // Two particles: in the first free slot below Used and the slot after it when free, or both
  // appended; never past the last slot.
  int first = -1;
  for (int i = 0; i < Used; ++i)
    if (!Slots[static_cast<std::size_t>(i)]) {
      first = i;
      break;
    }
  if (first < 0) {
    for (int k = 0; k < 2; ++k)
      if (Used + k < kSlots) Slots[static_cast<std::size_t>(Used + k)] = make();
    Used = std::min(Used + 2, kSlots);
    return;
  }
  Slots[static_cast<std::size_t>(first)] = make();
  if (first + 1 < kSlots && !Slots[static_cast<std::size_t>(first + 1)]) {
    Slots[static_cast<std::size_t>(first + 1)] = make();
    // Filling the hole at the end of the range can reach one slot further: with Used 10 and slot 9
    // free, slot 10 is filled too and Used becomes 11.
    Used = std::max(Used, first + 2);
  }
}

bool Tk_YoukiManager::Draw() {
  if (!Running) return false;
  Twb_CachePicDB* cache = CachePicDB();
  if (!cache || !WorkPic) return true;
  for (int i = 0; i < Used; ++i) {
    const auto& p = Slots[static_cast<std::size_t>(i)];
    if (!p || p->Current < 0) continue;
    // Snowflakes see through colour 0, arrows through the standard key.
    cache->DrawPicToPic(p->Current, *WorkPic, p->X, p->Y, true, p->ParticleMode == 1 ? 31 : 0);
  }
  return true;
}

Tk_YoukiManager& Youki_MakeEarly() {
  std::unique_ptr<Tk_YoukiManager>& early = EarlyManager();
  // The assignment below destroys the former early manager, so the global must stop pointing at it
  // first.
  if (g_YoukiManager == early.get()) g_YoukiManager = nullptr;
  early = std::make_unique<Tk_YoukiManager>();
  g_YoukiManager = early.get();
  return *early;
}

// The holder is left empty, while g_YoukiManager still points at the object the caller now owns.
std::unique_ptr<Tk_YoukiManager> Youki_TakeEarly() { return std::move(EarlyManager()); }

}  // namespace qel
