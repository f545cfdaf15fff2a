#pragma once
// Texts the world model shows in more than one place.
#include <array>
#include <string>
#include <string_view>

#include "gamebase/text_tables.h"

namespace qel {

// The militia posts: 1 "頭目", 2-3 "司馬", 4-5 "軍機", 6-7 "司農", 13-14 "典農", 15-16 "靈台",
// others "參軍".
inline std::string MilitiaPostText(int post) {
  if (post == 1) return std::string(MilitiaRanks[1]);
  if (post == 2 || post == 3) return std::string(MilitiaRanks[2]);
  if (post == 4 || post == 5) return std::string(MilitiaRanks[3]);
  if (post == 6 || post == 7) return std::string(MilitiaRanks[4]);
  if (post == 13 || post == 14) return std::string(MilitiaRanks[6]);
  if (post == 15 || post == 16) return std::string(MilitiaRanks[7]);
  return std::string(MilitiaRanks[5]);
}

// "君主" and "太守": the posts of a militia's head that rules a faction or governs a city.
inline constexpr std::string_view kSovereignTitle = "\xA7g\xA5\x44";
inline constexpr std::string_view kGovernorTitle = "\xA4\xD3\xA6u";

// "物品欄位空間不足": the bag has no free slot.
inline constexpr const char* kBagSlotsFullText = "\xAA\xAB\xAB~\xC4\xE6\xA6\xEC\xAA\xC5\xB6\xA1\xA4\xA3\xA8\xAC";

// The militia works 1..22 that a militia head assigns ("捐錢", "捐糧", ...).
inline constexpr std::array<const char*, 22> kMilitiaWorkTexts{
    "\xAE\xBD\xBF\xFA", "\xAE\xBD\xC2\xB3", "\xAE\xBD\xC4q", "\xAE\xBD\xA7\xF7",
    "\xAE\xBD\xC3\xC4", "\xBA\xCA\xB7\xFE", "\xC4\xB5\xA7\xD9", "\xB6}\xBE\xC1",
    "\xB0\xD3\xB7~", "\xAF\x62\xAA\xAA", "\xC4q\xB2\xA3", "\xA8\xBE\xBFm", "\xC5\xB1\xB3y",
    "\xB0\xD3\xB1\xA1", "\xAAv\xA6w", "\xB0V\xBDm", "\xB1\xA1\xB3\xF8", "\xBCx\xA7L",
    "\xADx\xB0\xA8", "\xA7L\xBE\xB9", "\xADx\xC2\xB3", "\xC3\xC4\xAB~"};

// "該Npc不可被攻擊": an attack, a spell or a cast on an NPC that may not be fought.
inline constexpr const char* kNpcNotFightableText = "\xB8\xD3Npc\xA4\xA3\xA5i\xB3Q\xA7\xF0\xC0\xBB";

}  // namespace qel

namespace qel {

// The treasure boxes: their caption "寶箱", "距離太遠，請靠近一點", "此寶箱需要開鎖技能".
inline constexpr const char* kTreasureBoxCaption = "\xC4_\xBD" "c";
inline constexpr const char* kBoxTooFarText =
    "\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7\xA1" "A\xBD\xD0\xBE" "a\xAA\xF1\xA4\x40\xC2I";
inline constexpr const char* kBoxNeedsLockSkillText =
    "\xA6\xB9\xC4_\xBD" "c\xBB\xDD\xADn\xB6\x7D\xC2\xEA\xA7\xDE\xAF\xE0";

}  // namespace qel
