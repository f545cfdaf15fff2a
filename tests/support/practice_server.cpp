/*
 * Plays the server side of the login exchange by fixed rules. Poll sends the status packet, takes
 * in what the game link received, logs each new message and passes it to Answer, which chooses a
 * reply from the category, sub-code, password and account number. Answer keeps nothing between
 * messages, so a reply never depends on what the client sent earlier.
 */
#include "support/practice_server.h"

#include <openssl/crypto.h>

#include <array>

#include "common/byte_io.h"

namespace qel::test {

namespace {

constexpr std::array<std::uint8_t, 10> kKeyBlock = {7, 3, 9, 1, 4, 8, 2, 6, 5, 11};

// A login message: category, u32 account, len8 password, u16 constant. The caller wipes the
// password.
bool ParseLogin(const std::string& m, std::uint32_t& account, std::string& password) {
  // Category, account and length byte take 1 + 4 + 1 = 6 bytes; the password starts at offset 6.
  if (m.size() < 6) return false;
  ByteReader r(std::string_view(m).substr(1));
  account = r.U32();
  const std::size_t len = r.U8();
  // A password of 5 needs 11 bytes in all. The constant after it is not checked.
  if (m.size() < 6 + len) return false;
  password.assign(m, 6, len);
  return true;
}

// The first len8 text after category and sub-code.
std::string FirstText(const std::string& m) {
  // The length byte sits at index 2; a text that is cut short comes back as empty.
  if (m.size() < 3) return {};
  const std::size_t len = static_cast<std::uint8_t>(m[2]);
  return m.size() >= 3 + len ? m.substr(3, len) : std::string();
}

// Whether a secret begins with "WRONG"; the secret is wiped.
bool TakeWrong(std::string& secret) {
  const bool wrong = secret.rfind("WRONG", 0) == 0;
  // Wiped before clear(), which only resets the length; OPENSSL_cleanse is not optimized away as a
  // plain memset could be.
  OPENSSL_cleanse(secret.data(), secret.size());
  secret.clear();
  return wrong;
}

}  // namespace

void PracticeServer::Poll() {
  status_.Poll();
  // Sent once in the server's lifetime, as the flag is never reset.
  if (status_.HasClient() && !statusSent_) {
    status_.Send(FakeStatusServer::Packet({{"127.0.0.1", 1}, {"127.0.0.2", 2}, {"127.0.0.3", 3}}));
    statusSent_ = true;
  }
  game_.Poll();
  // Stays true once set, so ClientDone can still tell after the client has left that there was
  // one.
  hadClient_ = hadClient_ || game_.HasClient();
  const auto& received = game_.Received();
  // The index lives across polls so that a message is answered once; it relies on the received
  // list keeping its earlier entries.
  for (; seen_ < received.size(); ++seen_) {
    const std::string& m = received[seen_];
    if (m.empty()) continue;
    std::string line = "received category " + std::to_string(static_cast<std::uint8_t>(m[0]));
    // The login (1) and the new character (5) have no sub-code.
    if (m.size() > 1 && m[0] != 1 && m[0] != 5) line += " sub-code " + std::to_string(static_cast<std::uint8_t>(m[1]));
    log_(line + ", " + std::to_string(m.size()) + " bytes");
    Answer(m);
  }
  game_.Poll();
}

void PracticeServer::Answer(const std::string& m) {
  const int category = static_cast<std::uint8_t>(m[0]);
  // The -1 matches no sub-code, so a one-byte message of category 3 gets no answer.
  const int sub = m.size() > 1 ? static_cast<std::uint8_t>(m[1]) : -1;
  if (category == 1) {
    std::uint32_t account = 0;
    std::string password;
    if (!ParseLogin(m, account, password)) return;
    log_("login of account " + std::to_string(account));
    // Tested before the account digit: account 20 with a password starting with "WRONG" gets
    // answer 3, not 0.
    if (TakeWrong(password)) {
      log_("  answer 3: wrong account or password");
      game_.Do(ServerStep::Send(1, std::string(1, '\x03')));
    } else if (account % 10 == 0) {
      log_("  answer 0: refused");
      game_.Do(ServerStep::Send(1, std::string(1, '\x00')));
    } else if (account % 10 == 1) {
      log_("  answer 1: no character yet");
      game_.Do(ServerStep::LoginAnswer(1, kKeyBlock));
    } else if (account % 10 == 4) {
      log_("  answer 4: first login, waiting for the new password and code");
      game_.Do(ServerStep::Send(1, std::string(1, '\x04')));
    } else {
      log_("  answer 2: the character exists");
      game_.Do(ServerStep::LoginAnswer(2, kKeyBlock));
    }
  } else if (category == 3 && sub == 4) {
    // The codes are not looked at; any message of this kind lets the client in.
    log_("first-login codes received; answer 2: the character exists");
    game_.Do(ServerStep::LoginAnswer(2, kKeyBlock));
  } else if (category == 3 && (sub == 3 || sub == 1)) {
    std::string password = FirstText(m);
    const bool wrong = TakeWrong(password);
    log_(std::string(sub == 3 ? "delete-character" : "change-password") + " request received");
    if (wrong) {
      game_.Do(ServerStep::Send(4, std::string(1, '\x05')));
    } else {
      // Success echoes category 3 with 1 for a deletion and 3 for a password change, while a
      // refusal above uses category 4.
      game_.Do(ServerStep::Send(3, std::string(1, sub == 3 ? '\x01' : '\x03')));
    }
  }
}

}  // namespace qel::test
