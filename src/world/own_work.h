#pragma once
// The own character's gathering, rest and special-action marks that the server's answers keep
// between messages.
#include <array>
#include <cstdint>

namespace qel {

struct TOwnWork {
  std::uint8_t YieldArrived = 0;   // a yield came in; the work step clears it and skips a progress line
  std::uint8_t HutRest = 0;        // 0 none, 1 asked for, 2 resting in a work-area hut
  std::uint32_t LastRareFind = 0;  // game clock of the last rare find
  // The special action running: 0 none, 2 eavesdropping, 3 sneaking, 5 see-through, 8 invisible,
  // 10 insight; its length (ms) and start on the game clock.
  std::uint8_t SpecialState = 0;
  std::uint32_t SpecialDuration = 0;
  std::uint32_t SpecialStart = 0;
  // What the see-through or insight found out.
  struct TTarget {
    std::uint8_t Kind = 0;
    std::uint32_t Number = 0;
    std::array<std::int32_t, 2> Values{};
    std::array<std::uint16_t, 2> Words{};
    std::array<std::uint8_t, 2> Bytes{};
  };
  TTarget Target;
  std::uint8_t Health = 100;  // 100 = full; tea at the inn restores it
};
inline TOwnWork g_OwnWork;

// The own character is invisible: sneaking whose time has not run out, or hiding.
inline bool OwnWork_Invisible(std::uint32_t now) {
  const TOwnWork& w = g_OwnWork;
  return w.SpecialState == 8 || (w.SpecialState == 3 && now - w.SpecialStart < w.SpecialDuration);
}

}  // namespace qel
