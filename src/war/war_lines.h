#pragma once
// What the commander's commands share: a spoken war line named by its table and number, the test
// of a troop kind against a short list, and the map cell under the mouse.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "common/game_random.h"
#include "war/war_ctrl.h"
#include "war/war_texts.h"

namespace qel {

struct WarLine {
  WarTable table;
  int n;
};

// The line as a talk balloon of unit `unit` (0: without a unit).
inline void War_Say(WarLine line, int unit) { War_TalkLine(War_Text(line.table, line.n), unit); }

template <std::size_t N>
void War_SayAny(const std::array<WarLine, N>& lines, int unit) {
  War_Say(lines[static_cast<std::size_t>(GameRandom::Below(static_cast<int>(N)))], unit);
}

inline bool War_KindIn(std::uint8_t kind, std::initializer_list<std::uint8_t> kinds) {
  for (std::uint8_t k : kinds)
    if (k == kind) return true;
  return false;
}

// The map point under the mouse (the view origin plus the mouse position), and the top-left
// corner of its 16-pixel map cell.
void War_MousePoint(std::int32_t& x, std::int32_t& y);
void War_ClickedCell(std::int32_t& x, std::int32_t& y);

}  // namespace qel
