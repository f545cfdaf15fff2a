#pragma once
// The fires of the war map: each fire the server announces (by id and position) animates a flame,
// a burnt-ground picture and two smoke columns, and changes its look with the time since it
// started. The manager keeps two sets: the sorted set, drawn among the units in depth order, and
// the top set, drawn over every map object.
#include <cstdint>
#include <memory>
#include <vector>

#include "common/object.h"
#include "common/rect.h"

namespace qel {

class Tcs_Fire : public TObject {
 public:
  // The layers a phase draws, in order, and the light's variant.
  enum Layer : std::uint8_t { kGround = 1, kSmoke = 2, kSmoke2 = 4, kFlame = 8 };
  struct Look {
    std::uint8_t first = 0, second = 0;  // layers in drawing order (0: none)
    int light = 0;                       // 0: no light
  };
  // The look of a fire of `kind` `elapsed` milliseconds after it started.
  static Look LookAt(std::uint8_t kind, std::uint32_t elapsed);

  Tcs_Fire() { Reset(); }
  void Reset();
  void Init(std::int32_t x, std::int32_t y, std::uint8_t kind);
  bool InView(const TRect& view) const;
  void AddToDrawList(const TRect& view);
  void Animate();
  void DrawFire(std::int32_t viewX, std::int32_t viewY);

  std::uint8_t Kind = 0;
  std::uint32_t GroundFrameTime = 0, FlameFrameTime = 0, SmokeFrameTime = 0, Smoke2FrameTime = 0;
  std::uint16_t GroundInterval = 100, FlameInterval = 100, SmokeInterval = 200, Smoke2Interval = 210;
  std::uint16_t X = 0, Y = 0;
  std::uint32_t StartTime = 0;
  std::uint8_t GroundFrame = 0, FlameFrame = 0, FlameFrameCount = 0, SmokeFrame = 0, Smoke2Frame = 0;

 private:
  void DrawLayer(std::uint8_t layer, std::int32_t viewX, std::int32_t viewY, std::int32_t& lastX, std::int32_t& lastY);
};

class Tcs_FireManager : public TObject {
 public:
  // A set's slot array never grows past this many entries (slot 0 never holds a fire).
  static constexpr std::size_t kMaxSlots = 65000;

  void Clear();
  void AddFire(std::int32_t id, std::int32_t x, std::int32_t y, std::uint8_t kind) { Add(sorted_, id, x, y, kind); }
  void AddTopFire(std::int32_t id, std::int32_t x, std::int32_t y, std::uint8_t kind) { Add(top_, id, x, y, kind); }
  void RemoveFire(std::int32_t id) { Remove(sorted_, id); }
  void RemoveTopFire(std::int32_t id) { Remove(top_, id); }
  void MoveFire(std::int32_t id, std::int32_t x, std::int32_t y);
  void AddToDrawList(const TRect& view);
  void DrawTop(std::int32_t viewX, std::int32_t viewY, const TRect& view);
  void Animate();

  // The fire of an id in a set (null when none), for tests and the map passes.
  Tcs_Fire* Fire(std::int32_t id) const { return Find(sorted_, id); }
  Tcs_Fire* TopFire(std::int32_t id) const { return Find(top_, id); }
  std::size_t SlotCount() const { return sorted_.slots.size(); }
  int FireCount() const;

 private:
  struct FireSet {
    std::vector<std::unique_ptr<Tcs_Fire>> slots = std::vector<std::unique_ptr<Tcs_Fire>>(1);
    std::vector<std::int32_t> idMap;
    std::vector<std::uint16_t> freeSlots;
  };
  static int TakeSlot(FireSet& set);
  static void Add(FireSet& set, std::int32_t id, std::int32_t x, std::int32_t y, std::uint8_t kind);
  static void Remove(FireSet& set, std::int32_t id);
  static Tcs_Fire* Find(const FireSet& set, std::int32_t id);
  FireSet sorted_, top_;
};

// The pictures of the fires, looked up once the window pictures are loaded.
void War_LoadFirePictures();

}  // namespace qel
