/*
 * Keeps the blocks in a slot table and turns their kind, point and clock into draw calls. An id
 * leads through idMap_ to a place in slots_, so adding, finding and removing by id need no search,
 * and places given up wait in freeSlots_ for the next new id. Init picks sprite and draw mode from
 * the kind; AddToDrawList queues the blocks in view with g_UpObj, and DrawBlock paints one by its
 * mode. Animate moves the frames on by the game clock, apart from drawing.
 */
#include "war/war_tactic_blocks.h"

#include "common/game_clock.h"
#include "render/up_obj.h"
#include "war/war_guard.h"
#include "war/war_unit.h"

namespace qel {

void Tcs_TacticBlock::Reset() {
  SpriteCode = 0;
  FrameCount = Frame = Direction = Pose = 0;
  FrameInterval = 0;
  FrameTime = 0;
  DrawMode = DrawFlag = 0;
  X = Y = 0;
  Kind = 0;
  OffsetPoints.clear();
}

void Tcs_TacticBlock::Init(std::uint8_t kind, std::int32_t x, std::int32_t y) {
  Kind = kind;
  X = static_cast<std::uint16_t>(x);
  Y = static_cast<std::uint16_t>(y);
  // A fresh block of another kind keeps DrawMode 0 from Reset: it holds its id and slot, but
  // DrawBlock paints nothing for it.
  if (kind != 2 && kind != 6 && kind != 12) return;
  DrawMode = kind == 12 ? 3 : 2;
  SpriteCode = kind == 2 ? 55027 : kind == 6 ? 55022 : 70078;
  Frame = FrameCount = 0;
  Pose = 3;
  FrameInterval = 120;
  FrameTime = GameClock::Now();
  DrawFlag = 0;
  OffsetPoints.clear();
  if (kind == 12) OffsetPoints = {{-15, -13}, {-10, 9}, {10, -9}, {10, 9}};
}

bool Tcs_TacticBlock::InView(const TRect& view) const {
  return X < view.Right && X + 120 > view.Left && Y < view.Bottom && Y + 120 > view.Top;
}

void Tcs_TacticBlock::AddToDrawList(const TRect& view) {
  if (InView(view) && g_UpObj) g_UpObj->AddSort_WarObj(this, Y + 20);
}

void Tcs_TacticBlock::DrawBlock(std::int32_t viewX, std::int32_t viewY) {
  if (DrawMode == 2)
    War_DrawCharacterSprite(this, X - viewX, Y - viewY, SpriteCode, Pose, Direction, Frame, FrameCount, 0, DrawFlag);
  if (DrawMode == 3)
    for (const auto& [px, py] : OffsetPoints)
      War_DrawSprite(this, X - viewX + px, Y - viewY + py - 6, SpriteCode, Pose, Direction, Frame, FrameCount, 1,
                     DrawFlag);
}

void Tcs_TacticBlock::Animate() {
  const std::uint32_t now = GameClock::Now();
  if (FrameTime + 120 >= now) return;
  ++Frame;
  if (Frame > FrameCount) Frame = 0;
  FrameTime = now;
}

void Tcs_TactBlkMngr::Clear() {
  slots_.clear();
  idMap_.clear();
  freeSlots_.clear();
}

int Tcs_TactBlkMngr::TakeSlot() {
  if (!freeSlots_.empty()) {
    const int slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
  }
  if (slots_.size() >= kMaxSlots) return -1;
  slots_.emplace_back();
  return static_cast<int>(slots_.size()) - 1;
}

void Tcs_TactBlkMngr::AddBlock(std::uint16_t id, std::uint8_t kind, std::int32_t x, std::int32_t y) {
  War_Guarded([&] {
    if (id >= idMap_.size()) idMap_.resize(static_cast<std::size_t>(id) + 1, -1);
    std::int32_t& entry = idMap_[id];
    // An id that already has a slot keeps it, and Init then overwrites that block with the new
    // kind and point, so a repeated announcement takes no second slot.
    if (entry < 0 || static_cast<std::size_t>(entry) >= slots_.size()) entry = TakeSlot();
    if (entry < 0) return;  // full: the block is not kept
    auto& block = slots_[static_cast<std::size_t>(entry)];
    if (!block) block = std::make_unique<Tcs_TacticBlock>();
    block->Init(kind, x, y);
  });
}

void Tcs_TactBlkMngr::RemoveBlock(std::uint16_t id) {
  War_Guarded([&] {
    if (id >= idMap_.size()) return;
    const std::int32_t slot = idMap_[id];
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return;
    idMap_[id] = -1;
    slots_[static_cast<std::size_t>(slot)].reset();
    // The vector shrinks only when its last place held the removed block; a place in the middle
    // goes to freeSlots_. A listed place is therefore always empty and below slots_.size(), which
    // TakeSlot relies on.
    if (static_cast<std::size_t>(slot) == slots_.size() - 1)
      slots_.pop_back();
    else
      freeSlots_.push_back(static_cast<std::uint16_t>(slot));
  });
}

// The pointer stays good while slots_ grows, because the vector holds owning pointers; removing
// the id or clearing the manager ends it.
Tcs_TacticBlock* Tcs_TactBlkMngr::Block(std::uint16_t id) const {
  if (id >= idMap_.size()) return nullptr;
  const std::int32_t slot = idMap_[id];
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return nullptr;
  return slots_[static_cast<std::size_t>(slot)].get();
}

void Tcs_TactBlkMngr::AddToDrawList(const TRect& view) {
  for (const auto& block : slots_)
    if (block) War_Guarded([&] { block->AddToDrawList(view); });
}

void Tcs_TactBlkMngr::Animate() {
  for (const auto& block : slots_)
    if (block) War_Guarded([&] { block->Animate(); });
}

}  // namespace qel
