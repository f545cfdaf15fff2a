#pragma once
// The own character's marks of the skills the server resolves: aura, slow state, haste and sprint,
// the five magic states with their pending requests, the warrior skills' shield, charge and ready
// times, and the special mount's skill and ability flags that the status panel shows.
#include <array>
#include <cstdint>

namespace qel {

struct TRoleSkillMarks {
  static constexpr int kMagicStates = 5;
  std::uint8_t AuraKind = 0;
  // 1,000 while slowed: added to the own weapon effects' timing value.
  std::uint16_t SlowValue = 0;
  std::uint8_t HasteMark = 0;
  std::uint8_t SprintMark = 0;
  // States 1..5: 0 off, 1 on, 3 or more the number of the pending request for the state.
  std::array<std::int32_t, kMagicStates + 1> MagicStates{};
  // The number of the last request sent (raised before each request).
  std::int32_t RequestCounter = 3;
  std::int32_t SprintOn = 0;
  std::int32_t ShieldOn = 0;
  std::uint32_t ShieldEnd = 0;  // game clock
  std::uint32_t ChargeEnd = 0;  // game clock
  // Ready times (game clock) of the warrior skills 1..9.
  std::array<std::uint32_t, 10> SkillReady{};
  // The special mount's skill flags 1..32 and the two ability flags.
  std::array<std::uint8_t, 33> SpecialSkillFlags{};
  std::array<std::uint8_t, 2> AbilityFlags{};
};

}  // namespace qel
