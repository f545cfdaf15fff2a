#pragma once
// The own character's gathering, rest and special-action marks that the server's answers keep
// between messages.
#include <cstdint>

namespace qel {

// The special skill in progress: kind 0 none, 2 eavesdropping, 3 sneaking, 5 see-through (insight),
// 8 invisible, 10 the discerning eye; its length (ms) and start on the game clock; the target that
// the see-through and the discerning eye found out (kind 1 a player, 2 an NPC; id -1 none), with
// its two figures (HP and maximum HP, or attack and defence), a player's MP and maximum MP, and
// the element kind and percentage.
struct TSpecialSkillState {
  std::uint8_t Kind = 0;
  std::uint32_t Duration = 0;
  std::uint32_t StartTime = 0;
  std::uint8_t TargetKind = 0;
  std::int32_t TargetId = -1;
  std::int32_t Figure1 = 0;
  std::int32_t Figure2 = 0;
  std::uint16_t Mp = 0;
  std::uint16_t MaxMp = 0;
  std::uint8_t ElementKind = 0;
  std::uint8_t ElementPercent = 0;
};

struct TOwnWork {
  std::uint8_t YieldArrived = 0;   // a yield came in; the work step clears it and skips a progress line
  std::uint8_t HutRest = 0;        // 0 none, 1 asked for, 2 resting in a work-area hut
  std::uint32_t LastRareFind = 0;  // game clock of the last rare find
  // The special skill running, which the server's special-action answers start and end and the
  // per-frame special-skill tick runs out.
  TSpecialSkillState Special;
  std::uint8_t Health = 100;  // 100 = full; tea at the inn restores it
};
inline TOwnWork g_OwnWork;

// The own character is invisible: sneaking whose time has not run out, or hiding.
inline bool OwnWork_Invisible(std::uint32_t now) {
  const TOwnWork& w = g_OwnWork;
  return w.Special.Kind == 8 || (w.Special.Kind == 3 && now - w.Special.StartTime < w.Special.Duration);
}

}  // namespace qel
