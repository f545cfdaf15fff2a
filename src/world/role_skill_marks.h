#pragma once
// The own character's marks of the skills the server resolves: aura, slow state, haste and sprint,
// the five magic states with their pending requests, the warrior skills' shield, charge and ready
// times.
#include <array>
#include <cstdint>
#include <string_view>

namespace qel {

struct TRoleSkillMarks {
  static constexpr int kMagicStates = 5;
  // The shield's status icon, and the prompt line when the shield ends ("護盾消失").
  static constexpr int kShieldIcon = 1133;
  static constexpr std::string_view kShieldGone = "\xC5@\xAC\xDE\xAE\xF8\xA5\xA2";
  std::uint8_t AuraKind = 0;
  // 1,000 while slowed: added to the own weapon effects' timing value and to the own chant.
  std::uint16_t SlowValue = 0;
  std::uint8_t HasteMark = 0;
  std::uint8_t SprintMark = 0;
  // States 1..5: 0 off, 1 on, 3 or more the number of the pending request for the state.
  std::array<std::int32_t, kMagicStates + 1> MagicStates{};
  // The number of the last request sent (raised before each request).
  std::int32_t RequestCounter = 3;
  std::uint32_t ChargeEnd = 0;  // game clock
};

// The marks a map character carries for the skill effects shown on it.
struct TManSkillMarks {
  std::uint8_t AuraKind = 0;
  std::uint8_t MagicState = 0;     // 0 none, 1..5
  std::int32_t StateEffect = -1;   // the effect slot of the magic state
  std::uint8_t Sprinting = 0;
  // The skill-action and charging marks end by themselves at their end times (game clock).
  std::uint8_t SkillAction = 0;
  std::uint32_t SkillActionEnd = 0;
  std::uint8_t Charging = 0;
  std::uint32_t ChargingEnd = 0;
  // The morality value and its grade 1..7 (4 = neutral; 0 until the first value).
  std::int16_t Morality = 0;
  std::uint8_t MoralGrade = 0;
};

class Tcs_Man;
// The man's per-tick end of its timed skill marks; the own character's shield ending also ends
// the own shield with its icon and prompt. Runs before the man's own shield end.
void Man_SkillMarksTick(Tcs_Man& man, std::uint32_t now);
// The grade of a morality value: one toward 0, divided by 1,000: 0 -> 4, 1..7 -> 5, 8..15 -> 6,
// 16..30 -> 7, -1..-7 -> 3, -8..-15 -> 2, -16..-30 -> 1; other quotients keep the grade.
std::uint8_t Man_MoralGrade(std::int16_t value, std::uint8_t grade);

}  // namespace qel
