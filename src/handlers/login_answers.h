#pragma once
// The answers of the login road and of the connection: the login answer (code 1), the account and
// character results (code 3), the errors of the login road and of naming (code 4) and the
// connection requests (code 46).
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

struct TLoginAnswers {
  static void RcvLogin(std::string& payload);
  static void RcvRoleResult(std::string& payload);
  static void RcvError(std::string& payload);
  static void RcvSession(std::string& payload);
  // The text of a forced end of the game (code 4, sub-code 6) for a reason byte.
  static std::string ServerEndText(int reason);
};

void InstallLoginHandlers(Tcs_MsgRcvCtrl& dispatcher);

}  // namespace qel
