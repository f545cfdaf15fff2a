/*
 * Keeps parsed cursor files in numbered slots and shows them through SDL, stepping animated ones
 * by the caller's clock. Load and LoadBytes fill a slot, Show selects one and resets the
 * animation, and Animate moves it on. SDL cursors are made from the frames only when first shown,
 * so loading and stepping also work without video.
 */
#include "platform/cursor_table.h"

#include <SDL.h>

#include <array>
#include <exception>
#include <optional>
#include <vector>

#include "common/trace.h"
#include "platform/paths.h"

namespace qel {

struct CursorTable::Impl {
  struct Slot {
    std::optional<AniCursor> ani;
    std::vector<SDL_Cursor*> made;  // one per frame, made on first show
  };
  std::array<Slot, kEntries> slots;
  int step = 0;
  std::uint32_t stepStart = 0;
  bool restart = true;  // the first Animate after a Show starts the first step's time

  ~Impl() {
    for (Slot& s : slots)
      for (SDL_Cursor* c : s.made)
        if (c) SDL_FreeCursor(c);
  }

  // Returns the cursor of one frame, creating it if needed. Null means no video, an empty slot, a
  // bad index or an SDL failure; a failure is tried again next time.
  SDL_Cursor* FrameCursor(Slot& s, int frame) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !s.ani) return nullptr;
    if (s.made.empty()) s.made.assign(s.ani->frames.size(), nullptr);
    std::size_t i = static_cast<std::size_t>(frame);
    if (i >= s.made.size()) return nullptr;
    if (!s.made[i]) {
      AniFrame& f = s.ani->frames[i];
      // The surface borrows the frame's pixels without copying them, so it is freed before the
      // frame can change. SDL_CreateColorCursor leaves no further need for it.
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(f.argb.data(), f.width, f.height, 32, f.width * 4,
                                                                SDL_PIXELFORMAT_ARGB8888);
      if (!surface) return nullptr;
      s.made[i] = SDL_CreateColorCursor(surface, f.hotX, f.hotY);
      SDL_FreeSurface(surface);
    }
    return s.made[i];
  }
};

CursorTable::CursorTable() : impl_(std::make_unique<Impl>()) {}
CursorTable::~CursorTable() = default;

bool CursorTable::Load(int index, std::string_view gamePath) {
  auto bytes = File_Read(gamePath);
  if (!bytes) return false;
  return LoadBytes(index, *bytes);
}

bool CursorTable::LoadBytes(int index, std::span<const std::uint8_t> file) {
  if (index < 0 || index >= kEntries) return false;
  auto& slot = impl_->slots[static_cast<std::size_t>(index)];
  try {
    // Parsed before the slot is touched, so an unreadable file leaves an earlier entry in place.
    AniCursor c = Ani_Parse(file);
    for (SDL_Cursor* made : slot.made)
      if (made) SDL_FreeCursor(made);
    // An empty list makes FrameCursor size it again for the new frame count.
    slot.made.clear();
    slot.ani = std::move(c);
    return true;
  } catch (const std::exception& e) {
    Trace_Log(std::string("cursor file unreadable: ") + e.what());
    return false;
  }
}

bool CursorTable::HasEntry(int index) const { return Entry(index) != nullptr; }

const AniCursor* CursorTable::Entry(int index) const {
  if (index < 0 || index >= kEntries) return nullptr;
  const auto& ani = impl_->slots[static_cast<std::size_t>(index)].ani;
  return ani ? &*ani : nullptr;
}

void CursorTable::Show(int index) {
  ++showCalls_;
  shown_ = index;
  impl_->step = 0;
  impl_->restart = true;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Cursor* c = nullptr;
  if (HasEntry(index)) {
    auto& slot = impl_->slots[static_cast<std::size_t>(index)];
    c = impl_->FrameCursor(slot, slot.ani->sequence.empty() ? 0 : slot.ani->sequence[0]);
  }
  // An empty or unknown entry, or a frame that cannot be made, falls back to the system arrow.
  SDL_SetCursor(c ? c : SDL_GetDefaultCursor());
}

int CursorTable::CurrentStep() const { return impl_->step; }

void CursorTable::Animate(std::uint32_t nowMs) {
  const AniCursor* ani = Entry(shown_);
  if (!ani || ani->sequence.size() < 2) return;
  // Show has no clock, so the first call after it only notes the time.
  if (impl_->restart) {
    impl_->restart = false;
    impl_->stepStart = nowMs;
    return;
  }
  std::size_t step = static_cast<std::size_t>(impl_->step);
  // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  if (nowMs - impl_->stepStart < ani->stepMs[step]) return;
  // Moves one step per call at most and times the next from now, so a late call does not skip
  // frames.
  impl_->step = static_cast<int>((step + 1) % ani->sequence.size());
  impl_->stepStart = nowMs;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  auto& slot = impl_->slots[static_cast<std::size_t>(shown_)];
  // If the frame's cursor cannot be made, the previous one stays on screen.
  if (SDL_Cursor* c = impl_->FrameCursor(slot, ani->sequence[static_cast<std::size_t>(impl_->step)])) SDL_SetCursor(c);
}

}  // namespace qel
