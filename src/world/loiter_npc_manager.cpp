#include "world/loiter_npc_manager.h"

#include "common/game_clock.h"
#include "gamebase/npc_tables.h"
#include "world/suite.h"

namespace qel {

namespace {

// 誰的才能能夠勝過我,我就跟隨它吧
constexpr const char* kLoiterLine =
    "\xBD\xD6\xAA\xBA\xA4\x7E\xAF\xE0\xAF\xE0\xB0\xF7\xB3\xD3\xB9\x4C\xA7\xDA\x2C\xA7\xDA\xB4\x4E\xB8\xF2\xC0\x48"
    "\xA5\xA6\xA7\x61";

}  // namespace

int Tk_LoiterNpcManager::FindLoiterer(std::uint16_t id) const {
  for (int i = 0; i < HighWater; ++i)
    if (const Tcs_Suite* s = Loiterers[static_cast<std::size_t>(i)]; s && static_cast<std::uint16_t>(s->Code) == id)
      return i;
  return -1;
}

int Tk_LoiterNpcManager::FreeSlot() const {
  if (Count == HighWater) return HighWater < kSlots ? HighWater : -1;
  for (int i = 0; i < HighWater; ++i)
    if (!Loiterers[static_cast<std::size_t>(i)]) return i;
  return -1;
}

void Tk_LoiterNpcManager::AddLoiterer(std::uint16_t id, std::int32_t x, std::int32_t y) {
  if (FindLoiterer(id) >= 0) return;
  // A 51st general is not stored: the table keeps the 50 it holds.
  const int slot = FreeSlot();
  if (slot < 0) return;
  auto* s = new Tcs_Suite(id, Tcs_Suite::kLoiterer, GenNpc_Figure(id), 10, {x, y}, 8, GenNpc_Name(id), nullptr, 0, 0);
  if (slot == HighWater) ++HighWater;
  ++Count;
  Loiterers[static_cast<std::size_t>(slot)] = s;
  s->PlaceAt(x, y);
  s->SetSpeech(kLoiterLine);
}

void Tk_LoiterNpcManager::RemoveLoiterer(std::uint16_t id) {
  const int slot = FindLoiterer(id);
  if (slot < 0) return;
  --Count;
  // The follower takes its mover (keyed by its code) with it.
  delete Loiterers[static_cast<std::size_t>(slot)];
  Loiterers[static_cast<std::size_t>(slot)] = nullptr;
  while (HighWater > 0 && !Loiterers[static_cast<std::size_t>(HighWater - 1)]) --HighWater;
}

void Tk_LoiterNpcManager::Clear() {
  for (int i = 0; i < HighWater; ++i) {
    delete Loiterers[static_cast<std::size_t>(i)];
    Loiterers[static_cast<std::size_t>(i)] = nullptr;
  }
  Count = HighWater = 0;
}

void Tk_LoiterNpcManager::DrawSpeech(std::int32_t ox, std::int32_t oy) {
  const std::uint32_t now = GameClock::Now();
  for (int i = 0; i < HighWater; ++i) {
    Tcs_Suite* s = Loiterers[static_cast<std::size_t>(i)];
    if (!s) continue;
    // The bubble hides itself when its time is up; it is shown again from the next pass, so the
    // line stays up with a gap of one pass.
    if (s->SpeechOn) {
      s->DrawSpeech(ox, oy);
    } else if (!s->SpeechText.empty()) {
      s->SpeechOn = 1;
      s->SpeechTime = now;
    }
  }
}

}  // namespace qel
