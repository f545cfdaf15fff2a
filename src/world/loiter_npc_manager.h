#pragma once
// The generals that stand on a map waiting to be recruited: each a follower of kind 8 without an
// owner, repeating its line over its head. The server announces and removes them by general id.
#include <array>
#include <cstdint>

namespace qel {

class Tcs_Suite;

class Tk_LoiterNpcManager {
 public:
  static constexpr int kSlots = 50;

  Tk_LoiterNpcManager() = default;
  ~Tk_LoiterNpcManager() { Clear(); }
  Tk_LoiterNpcManager(const Tk_LoiterNpcManager&) = delete;
  Tk_LoiterNpcManager& operator=(const Tk_LoiterNpcManager&) = delete;

  // Nothing when the general already stands here or every slot is taken.
  void AddLoiterer(std::uint16_t id, std::int32_t x, std::int32_t y);
  void RemoveLoiterer(std::uint16_t id);
  int FindLoiterer(std::uint16_t id) const;
  int FreeSlot() const;
  // Frees every loiterer and its mover (on leaving a map).
  void Clear();
  // The loiterers' lines: drawn while shown, shown again once their time has passed.
  void DrawSpeech(std::int32_t ox, std::int32_t oy);
  Tcs_Suite* At(int slot) const { return slot >= 0 && slot < HighWater ? Loiterers[static_cast<std::size_t>(slot)] : nullptr; }

  // --- fields, in order ---
  std::array<Tcs_Suite*, kSlots> Loiterers{};
  std::int32_t Count = 0;
  std::int32_t HighWater = 0;
};

// Made by the game manager for the whole run; null before.
inline Tk_LoiterNpcManager* g_LoiterNpcManager = nullptr;

}  // namespace qel
