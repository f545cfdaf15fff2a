#pragma once
// The tactic blocks of the war map: objects some tactics leave on the ground, announced by the
// server with an id, a kind and a point and removed again by id; each is a looping animation drawn
// in depth order among the units.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/object.h"
#include "common/rect.h"

namespace qel {

class Tcs_TacticBlock : public TObject {
 public:
  Tcs_TacticBlock() { Reset(); }
  void Reset();
  void Init(std::uint8_t kind, std::int32_t x, std::int32_t y);
  bool InView(const TRect& view) const;
  void AddToDrawList(const TRect& view);
  void DrawBlock(std::int32_t viewX, std::int32_t viewY);
  void Animate();

  std::int32_t SpriteCode = 0;
  std::uint8_t FrameCount = 0, Frame = 0, Direction = 0, Pose = 0;
  std::uint16_t FrameInterval = 0;
  std::uint32_t FrameTime = 0;
  std::uint8_t DrawMode = 0;  // 2 one animation, 3 four around the point, 0 nothing
  std::uint8_t DrawFlag = 0;
  std::uint16_t X = 0, Y = 0;
  std::uint8_t Kind = 0;
  std::vector<std::array<std::int32_t, 2>> OffsetPoints;
};

class Tcs_TactBlkMngr : public TObject {
 public:
  static constexpr std::size_t kMaxSlots = 65000;

  void Clear();
  void AddBlock(std::uint16_t id, std::uint8_t kind, std::int32_t x, std::int32_t y);
  void RemoveBlock(std::uint16_t id);
  void AddToDrawList(const TRect& view);
  void Animate();

  Tcs_TacticBlock* Block(std::uint16_t id) const;
  std::size_t SlotCount() const { return slots_.size(); }

 private:
  int TakeSlot();
  std::vector<std::unique_ptr<Tcs_TacticBlock>> slots_;
  // Block id -> slot; -1 names none (an id never added, or one removed).
  std::vector<std::int32_t> idMap_;
  std::vector<std::uint16_t> freeSlots_;
};

}  // namespace qel
