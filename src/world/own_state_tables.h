#pragma once
// The own character's timed states as the two state panels show them: the timed effects 1..21
// and the states that war-steed skills lay on it, 1..15 in eight groups. The server's reports
// fill them; each panel writes the place in its row of every item it draws.
#include <array>
#include <cstdint>

namespace qel {

struct TOwnTimedState {
  std::uint32_t EndTime = 0;  // tenths of a second of the game clock
  std::uint16_t Value = 0;
  std::uint8_t Active = 0;
  std::uint8_t Icon = 0;  // shown in the panel
  std::uint8_t Slot = 0;  // 1-based place in the panel's row; 0 not drawn
};
// Kinds 1..21 (index 0 unused) and whether the own state panel shows.
struct TOwnStateTable {
  std::array<TOwnTimedState, 22> States{};
  std::uint8_t PanelShown = 0;
};
inline TOwnStateTable OwnStateTable;

// Kinds 1..15 with the icons of eight groups (1: kind 1, 2: 2, 3: 3, 4: 4..6, 5: 7..8, 6: 9..10,
// 7: 11..12, 8: 13..15).
struct TSteedStateTable {
  std::array<std::uint32_t, 16> StartTime{};
  std::array<std::uint8_t, 16> Active{};
  std::array<std::uint8_t, 9> GroupIcon{};
  std::array<std::uint8_t, 9> GroupSlot{};  // 1-based place in the panel's row; 0 not drawn
  std::uint8_t PanelShown = 0;
};
inline TSteedStateTable SteedStateTable;

}  // namespace qel
