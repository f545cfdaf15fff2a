#pragma once
// The practice game server of demo installs: it takes any account and answers the login road of
// any number of clients at once. A login is answered by the account number's last digit
// (0 refused, 1 no character yet: the new character it then sends is made, unless its name begins
// "Taken", and enters the world; 4 first login: the code window, then in; any other digit: the
// character exists), and as a wrong password when the password begins with "WRONG". The
// delete-character and change-password requests succeed unless their password begins with
// "WRONG".
//
// The game port answers on every address of the demo "server.ini" (127.0.0.1 and the further
// loopback addresses of login_demo.h) that could be had; the status service on the first address
// lights a lamp for each of them (loads 1, 2, 3 in turn) and reports a server whose address could
// not be had as down, so its lamp stays dark.
//
// A client admitted into the game (answer 2) becomes a player of the practice world
// (practice_world.h): the character of its account, which the server moves on at every poll by
// the game clock's source (the steady clock, or a test's fake clock). A new character may not take
// a name that another account's character bears (answer 4/4, as a taken name); a second login of
// an account that is in the world ends the first one's connection.
//
// Every line of the log begins with its flag. kInfo lines tell of connections, logins, new
// characters and departures; kVerbose lines tell of every received message (client number,
// category, sub-code, size, what the world made of a game message) and of what the world did by
// itself. Passwords and codes are never logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/fake_game_server.h"
#include "support/login_demo.h"
#include "support/practice_world.h"

namespace qel::test {

class PracticeServer {
 public:
  using Log = std::function<void(const std::string& line)>;
  static constexpr std::string_view kInfo = "[info] ";
  static constexpr std::string_view kVerbose = "[verbose] ";
  // The servers of the list: the first must be a loopback address that can be had (else
  // std::runtime_error); the others share its game port where they can.
  explicit PracticeServer(Log log, std::vector<std::string> servers = DemoServerAddresses());
  ~PracticeServer();
  PracticeServer(const PracticeServer&) = delete;
  PracticeServer& operator=(const PracticeServer&) = delete;

  // One pass: new clients, what each sent, the answers, the status packets.
  void Poll();

  std::uint16_t GamePort() const { return gamePort_; }
  std::uint16_t StatusPort() const { return statusPort_; }
  // The addresses the game port answers on, the first server's first.
  std::vector<std::string> Addresses() const;
  // Game clients connected now.
  int ClientCount() const;
  // The practice world (tests look at its players and monsters).
  const PracticeWorld& World() const { return world_; }
  // The accounts' characters are kept in the file from now on (practice_roster.h): those it holds
  // are taken up at once, and it is written again after every pass that changed one.
  void KeepCharacters(std::string path);

 private:
  struct Session {
    explicit Session(int fd, int n) : net(fd), number(n) {}
    LoopbackConnection net;
    ServerWire wire;
    std::vector<std::string> received;
    int number;
    std::uint32_t account = 0;  // of the login
    bool broken = false;
    bool inWorld = false;
  };
  struct Listener {
    std::string address;
    int fd;
  };
  // Answers a message of the login road (also the account requests made in the game).
  void Answer(Session& session, const std::string& message);
  // The login answer that lets the character into the game, then the world takes it in.
  void Admit(Session& session);
  // A line about a client; a kVerbose one unless info.
  void Say(const Session& session, const std::string& line, bool info = true) const;
  // Another session of the account in the world ends.
  void EndOtherSessions(const Session& session);

  Log log_;
  std::vector<std::string> servers_;
  std::vector<Listener> game_;
  int status_ = -1;
  std::uint16_t gamePort_ = 0, statusPort_ = 0;
  std::vector<std::unique_ptr<Session>> sessions_;
  std::vector<std::unique_ptr<LoopbackConnection>> statusClients_;
  int clientsSeen_ = 0;
  PracticeWorld world_;
  std::string rosterPath_;
};

}  // namespace qel::test
