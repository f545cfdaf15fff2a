#pragma once
// Texts the world model shows in more than one place.
#include <array>

namespace qel {

// The official ranks 1..9: "一品" .. "九品".
inline constexpr std::array<const char*, 9> kOfficeRankTexts{
    "\xA4@\xAB~", "\xA4G\xAB~", "\xA4T\xAB~", "\xA5|\xAB~", "\xA4\xAD\xAB~",
    "\xA4\xBB\xAB~", "\xA4\x43\xAB~", "\xA4K\xAB~", "\xA4\x45\xAB~"};

// The job skills 1..11: farming, fishing, hunting, cooking, logging, mining, herb gathering,
// carpentry, smithing, repairing, alchemy.
inline constexpr std::array<const char*, 11> kJobSkillTexts{
    "\xB9\x41\xAF\xD1", "\xAE\xB7\xB3\xBD", "\xA5\xB4\xC2y", "\xBCp\xC3\xC0", "\xA5\xEF\xA4\xEC", "\xAB\xF5\xC4q",
    "\xB1\xC4\xC3\xC4", "\xA4\xEC\xA6K", "\xA7M\xC5K", "\xAD\xD7\xC2\xB5", "\xB7\xD2\xA4\xA6"};

// The militia posts: 1 "頭目", 2-3 "司馬", 4-5 "軍機", 6-7 "司農", 13-14 "典農", 15-16 "靈台",
// others "參軍".
inline const char* MilitiaPostText(int post) {
  if (post == 1) return "\xC0Y\xA5\xD8";
  if (post == 2 || post == 3) return "\xA5q\xB0\xA8";
  if (post == 4 || post == 5) return "\xADx\xBE\xF7";
  if (post == 6 || post == 7) return "\xA5q\xB9\x41";
  if (post == 13 || post == 14) return "\xA8\xE5\xB9\x41";
  if (post == 15 || post == 16) return "\xC6\x46\xA5x";
  return "\xB0\xD1\xADx";
}

}  // namespace qel
