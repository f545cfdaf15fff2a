#pragma once
// The texts of the team battle's roster and scoreboard.

namespace qel::team_battle_text {

inline constexpr const char kRosterCaption[] = "\xA1m\xB3\xF8\xA6W\xB6\xA4\xA5\xEE\xA4\xCE\xA6\xA8\xAD\xFB\xA6W\xB3\xE6\xA1n";  // 《報名隊伍及成員名單》
inline constexpr const char kGroupHead[] = "\xB2\xD5\xA7O(";  // 組別(
inline constexpr const char kMemberHead[] = "  \xA6\xA8\xAD\xFB";  //   成員
inline constexpr const char kOwnScore[] = "\xA7\xDA\xA4\xE8\xB1o\xA4\xC0:";  // 我方得分:
inline constexpr const char kKillScore[] = "\xB1\xFE\xBC\xC4\xB1o\xA4\xC0:";  // 殺敵得分:
inline constexpr const char kMembersHeading[] = "  \xB6\xA4\xAD\xFB\xA9m\xA6W        \xB1o\xA4\xC0";  //   隊員姓名        得分
inline constexpr const char kEnemiesHeading[] = "  \xBC\xC4\xB9\xEF\xA6\xA8\xAD\xFB        \xACO\xA7_\xC0\xBB\xB1\xFE";  //   敵對成員        是否擊殺
inline constexpr const char kKilled[] = "  \xC0\xBB\xB1\xFE";  //   擊殺
inline constexpr const char kFled[] = "  \xACy\xC2\xAB";  //   流竄

}  // namespace qel::team_battle_text
