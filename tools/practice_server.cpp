// A practice game server on 127.0.0.1 for demo installs: it speaks the game link (framing and
// scrambling of the loopback server of the tests), takes any account, and answers the login
// road's exchanges. The answer to a login is chosen by the account number's last digit:
//   0 refused, 1 no character yet (character creation), 4 first login (the code window, then in),
//   any other digit: the character exists (the game);
// a password beginning with "WRONG" is answered as a wrong password. The delete-character and
// change-password requests succeed unless their password begins with "WRONG". A status service
// beside it reports the practice server's load.
//
// It logs what it receives, one line per message (category, sub-code, size, the account number
// of a login), never a password or a code.
//
//   tool_practice_server [PORT_FILE]   writes "GAME_PORT STATUS_PORT" into PORT_FILE and runs until
//                                       the client has gone or the process is stopped.
#include <openssl/crypto.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "common/byte_io.h"
#include "support/fake_game_server.h"

namespace {

using qel::test::ServerStep;

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

constexpr std::array<std::uint8_t, 10> kKeyBlock = {7, 3, 9, 1, 4, 8, 2, 6, 5, 11};

// The password of a login message (category, u32 account, len8 password, u16 constant); the
// caller wipes it.
bool ParseLogin(const std::string& m, std::uint32_t& account, std::string& password) {
  if (m.size() < 6) return false;
  qel::ByteReader r(std::string_view(m).substr(1));
  try {
    account = r.U32();
    const std::size_t len = r.U8();
    if (m.size() < 6 + len) return false;
    password.assign(m, 6, len);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// The first len8 text after category and sub-code (the password of the account requests).
std::string FirstText(const std::string& m) {
  if (m.size() < 3) return {};
  const std::size_t len = static_cast<std::uint8_t>(m[2]);
  return m.size() >= 3 + len ? m.substr(3, len) : std::string();
}

bool Wrong(const std::string& secret) { return secret.rfind("WRONG", 0) == 0; }

void Wipe(std::string& s) {
  OPENSSL_cleanse(s.data(), s.size());
  s.clear();
}

void Answer(qel::test::FakeGameServer& server, const std::string& m) {
  const int category = static_cast<std::uint8_t>(m[0]);
  const int sub = m.size() > 1 ? static_cast<std::uint8_t>(m[1]) : -1;
  if (category == 1) {
    std::uint32_t account = 0;
    std::string password;
    if (!ParseLogin(m, account, password)) return;
    std::printf("login: account %u\n", account);
    const bool wrong = Wrong(password);
    Wipe(password);
    if (wrong) {
      std::printf("  answer 3: wrong account or password\n");
      server.Do(ServerStep::Send(1, std::string(1, '\x03')));
    } else if (account % 10 == 0) {
      std::printf("  answer 0: refused\n");
      server.Do(ServerStep::Send(1, std::string(1, '\x00')));
    } else if (account % 10 == 1) {
      std::printf("  answer 1: no character yet\n");
      server.Do(ServerStep::LoginAnswer(1, kKeyBlock));
    } else if (account % 10 == 4) {
      std::printf("  answer 4: first login, waiting for the new password and code\n");
      server.Do(ServerStep::Send(1, std::string(1, '\x04')));
    } else {
      std::printf("  answer 2: the character exists\n");
      server.Do(ServerStep::LoginAnswer(2, kKeyBlock));
    }
  } else if (category == 3 && sub == 4) {
    std::printf("first-login codes received\n  answer 2: the character exists\n");
    server.Do(ServerStep::LoginAnswer(2, kKeyBlock));
  } else if (category == 3 && (sub == 3 || sub == 1)) {
    std::string password = FirstText(m);
    const bool wrong = Wrong(password);
    Wipe(password);
    std::printf("%s request received\n", sub == 3 ? "delete-character" : "change-password");
    if (wrong) {
      server.Do(ServerStep::Send(4, std::string(1, '\x05')));
    } else {
      server.Do(ServerStep::Send(3, std::string(1, sub == 3 ? '\x01' : '\x03')));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  qel::test::FakeGameServer server;
  qel::test::FakeStatusServer status;
  std::printf("practice server: game port %u, status port %u\n", server.Port(), status.Port());
  if (argc > 1) {
    std::ofstream(argv[1]) << server.Port() << ' ' << status.Port() << '\n';
  }
  bool statusSent = false, hadClient = false;
  std::size_t seen = 0;
  while (!g_stop) {
    status.Poll();
    if (status.HasClient() && !statusSent) {
      status.Send(qel::test::FakeStatusServer::Packet({{"127.0.0.1", 1}, {"127.0.0.2", 2}, {"127.0.0.3", 3}}));
      statusSent = true;
    }
    server.Poll();
    hadClient = hadClient || server.HasClient();
    auto& received = server.Received();
    for (; seen < received.size(); ++seen) {
      const std::string& m = received[seen];
      if (m.empty()) continue;
      std::printf("received category %u", static_cast<unsigned>(static_cast<std::uint8_t>(m[0])));
      if (m.size() > 1) std::printf(" sub-code %u", static_cast<unsigned>(static_cast<std::uint8_t>(m[1])));
      std::printf(", %zu bytes\n", m.size());
      Answer(server, m);
    }
    server.Poll();
    if (server.BrokenInput()) std::printf("the client sent bytes that are not frames\n");
    if (hadClient && server.ClientGone()) {
      std::printf("the client has gone\n");
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}
