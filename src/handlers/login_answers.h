#pragma once
// The answers of the login road and of the connection: the login answer (code 1), the account and
// character results (code 3), the errors of the login road and of naming (code 4), the game
// calendar (code 5), the connection requests (code 46) and the scene notices (code 102).
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

struct TLoginAnswers {
  static void RcvLogin(std::string& payload);
  static void RcvRoleResult(std::string& payload);
  static void RcvError(std::string& payload);
  static void RcvSession(std::string& payload);
  static void RcvClock(std::string& payload);
  static void RcvSceneEntry(std::string& payload);
  static void RcvSceneEntry_Notice(std::string& payload);
  static void RcvSceneEntry_Sound(std::string& payload);
  // The text of a phrase notice of form 1 or 2 (RangeError for a phrase number outside the table
  // or a negative number in a group).
  static std::string ComposePhrases(int form, std::string& payload);
  // True when the last clock message changed the month.
  static inline bool MonthChanged = false;
  // The weather of the own map lightens the scene's darkness value (after the daylight was set),
  // unless a weather effect level runs or the map has no weather.
  static void ApplyWeatherDarkness();
  // The nickname of code 3: a length byte after the first byte, at most 16 bytes kept.
  static std::string ReadNickname(std::string& payload);
  // The text of a forced end of the game (code 4, sub-code 6) for a reason byte.
  static std::string ServerEndText(int reason);
};

void InstallLoginHandlers(Tcs_MsgRcvCtrl& dispatcher);

}  // namespace qel
