#pragma once
// The texts of the skill-effect messages (Big5).
#include <array>
#include <string_view>

namespace qel::skill_text {

// 體力不足
inline constexpr std::string_view kNoStamina = "\xC5\xE9\xA4O\xA4\xA3\xA8\xAC";
// 法力不足
inline constexpr std::string_view kNoMana = "\xAAk\xA4O\xA4\xA3\xA8\xAC";
// 消失
inline constexpr std::string_view kGone = "\xAE\xF8\xA5\xA2";
// 神速丹的效果消失
inline constexpr std::string_view kPillGone = "\xAF\xAB\xB3t\xA4\xA6\xAA\xBA\xAE\xC4\xAAG\xAE\xF8\xA5\xA2";
// 疾奔消失
inline constexpr std::string_view kSprintGone = "\xAF" "e\xA9" "b\xAE\xF8\xA5\xA2";
// 護盾成功
inline constexpr std::string_view kShieldUp = "\xC5@\xAC\xDE\xA6\xA8\xA5\x5C";
// 護盾消失
inline constexpr std::string_view kShieldGone = "\xC5@\xAC\xDE\xAE\xF8\xA5\xA2";
// 擊暈成功
inline constexpr std::string_view kStunLanded = "\xC0\xBB\xB7w\xA6\xA8\xA5\x5C";
// 擊暈消失
inline constexpr std::string_view kStunGone = "\xC0\xBB\xB7w\xAE\xF8\xA5\xA2";
// The names of the magic states 1..5 whose end is told (none for state 2).
inline constexpr std::array<std::string_view, 6> kStateNames = {
    "", "\xA5[\xB3t\xB3N", "", "\xA4\xC6\xA8\xAD\xB3N", "\xAB\xE6\xB3t\xB3N", "\xC3z\xC0\xBB\xB3N"};

}  // namespace qel::skill_text
