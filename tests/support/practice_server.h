#pragma once
// The practice game server of demo installs, on the loopback servers: it takes any account and
// answers the login road. A login is answered by the account number's last digit (0 refused,
// 1 no character yet, 4 first login: the code window, then in; any other digit: the character
// exists), and as a wrong password when the password begins with "WRONG". The delete-character
// and change-password requests succeed unless their password begins with "WRONG". The status
// service beside it reports the load of the servers of the demo "server.ini".
//
// Every received message is logged in one line (category, sub-code, size, the account of a
// login); passwords and codes never are.
#include <functional>
#include <string>

#include "support/fake_game_server.h"

namespace qel::test {

class PracticeServer {
 public:
  using Log = std::function<void(const std::string& line)>;
  explicit PracticeServer(Log log) : log_(std::move(log)) {}

  // One pass: the status service, the game link, the answers to what arrived.
  void Poll();
  // True once a client came and went.
  bool ClientDone() const { return hadClient_ && game_.ClientGone(); }

  std::uint16_t GamePort() const { return game_.Port(); }
  std::uint16_t StatusPort() const { return status_.Port(); }

 private:
  void Answer(const std::string& message);

  Log log_;
  FakeGameServer game_;
  FakeStatusServer status_;
  bool statusSent_ = false;
  bool hadClient_ = false;
  std::size_t seen_ = 0;
};

}  // namespace qel::test
