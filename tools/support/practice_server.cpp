/*
 * Runs the listening sockets, the login road and the link between clients and the practice world,
 * all from repeated calls of Poll on one thread of control. Each pass accepts clients, cuts their
 * bytes into messages, offers these to the world or to Answer, steps the world, and then encodes
 * what the world queued into each session's output. A session is admitted by Admit or by a
 * finished character creation; from then on its number is the key the world knows it by. Closing a
 * session only marks it, and the end of the pass takes it out of the world and erases it.
 */
#include "support/practice_server.h"

#include <openssl/crypto.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "common/byte_io.h"
#include "common/game_clock.h"
#include "support/practice_roster.h"

namespace qel::test {

namespace {

constexpr std::array<std::uint8_t, 10> kKeyBlock = {7, 3, 9, 1, 4, 8, 2, 6, 5, 11};

// A login message: category, u32 account, len8 password, u16 constant. The caller wipes the
// password.
bool ParseLogin(const std::string& m, std::uint32_t& account, std::string& password) {
  // Category, account and length take 6 bytes, so the password starts at index 6; one of 5
  // characters needs 11 bytes in all.
  if (m.size() < 6) return false;
  ByteReader r(std::string_view(m).substr(1));
  account = r.U32();
  const std::size_t len = r.U8();
  if (m.size() < 6 + len) return false;
  password.assign(m, 6, len);
  return true;
}

// The first len8 text after category and sub-code.
std::string FirstText(const std::string& m) {
  // The text starts at index 3, behind category, sub-code and length. A length that runs past the
  // message gives an empty string.
  if (m.size() < 3) return {};
  const std::size_t len = static_cast<std::uint8_t>(m[2]);
  return m.size() >= 3 + len ? m.substr(3, len) : std::string();
}

// Whether a secret begins with "WRONG"; the secret is wiped.
bool TakeWrong(std::string& secret) {
  // A search backwards from position 0 can match only at the very start, so this is a prefix test
  // that does not scan the rest.
  const bool wrong = secret.rfind("WRONG", 0) == 0;
  // Wiped before clear, which only resets the length and would leave the characters in the buffer.
  // OPENSSL_cleanse is used because a plain memset of dying memory may be optimised away.
  OPENSSL_cleanse(secret.data(), secret.size());
  secret.clear();
  return wrong;
}

}  // namespace

PracticeServer::PracticeServer(Log log, std::vector<std::string> servers) : log_(std::move(log)), servers_(std::move(servers)) {
  // Both sockets are tried before either result is judged. Port 0 asks for a free port, and the
  // number obtained is read back below, since the further servers must share it.
  const int first = servers_.empty() ? -1 : Loopback_Listen(servers_[0].c_str(), 0);
  status_ = Loopback_Listen(servers_.empty() ? "127.0.0.1" : servers_[0].c_str(), 0);
  if (first < 0 || status_ < 0) {
    // The destructor does not run for an object whose constructor throws, so whichever socket was
    // opened is closed here.
    if (first >= 0) ::close(first);
    if (status_ >= 0) ::close(status_);
    throw std::runtime_error("practice server: cannot listen on " + (servers_.empty() ? std::string("no address") : servers_[0]));
  }
  gamePort_ = Loopback_Port(first);
  statusPort_ = Loopback_Port(status_);
  game_.push_back({servers_[0], first});
  for (std::size_t k = 1; k < servers_.size(); ++k) {
    // An address that cannot be had is skipped without an error; it is then missing from game_,
    // which is how Poll knows to report it as down.
    const int fd = Loopback_Listen(servers_[k].c_str(), gamePort_);
    if (fd >= 0) game_.push_back({servers_[k], fd});
  }
}

PracticeServer::~PracticeServer() {
  for (const auto& l : game_) ::close(l.fd);
  ::close(status_);
}

void PracticeServer::KeepCharacters(std::string path) {
  // The path is kept even when nothing could be loaded, because Poll saves changed characters only
  // when it is not empty.
  rosterPath_ = std::move(path);
  PracticeRoster kept = PracticeRoster_Load(rosterPath_);
  if (!kept.empty()) {
    log_(std::string(kInfo) + "practice server: " + std::to_string(kept.size()) + " characters kept from an earlier run");
    world_.RestoreCharacters(std::move(kept));
  }
}

std::vector<std::string> PracticeServer::Addresses() const {
  std::vector<std::string> out;
  for (const auto& l : game_) out.push_back(l.address);
  return out;
}

int PracticeServer::ClientCount() const {
  return static_cast<int>(std::count_if(sessions_.begin(), sessions_.end(), [](const auto& s) { return s->net.Open(); }));
}

void PracticeServer::Say(const Session& session, const std::string& line, bool info) const {
  log_(std::string(info ? kInfo : kVerbose) + "client " + std::to_string(session.number) + ": " + line);
}

void PracticeServer::EndOtherSessions(const Session& session) {
  for (auto& other : sessions_) {
    if (other.get() == &session || !other->inWorld || other->account != session.account) continue;
    Say(*other, "account " + std::to_string(session.account) + " logged in again from client " + std::to_string(session.number) +
                    "; this connection ends");
    world_.Leave(other->number);
    // Clearing inWorld keeps Poll from calling Leave a second time, and broken keeps it from
    // logging the client as gone. The session is not erased here because Poll is walking sessions_
    // when this runs.
    other->inWorld = false;
    other->broken = true;
    other->net.Close();
  }
}

void PracticeServer::Poll() {
  // The status service: every client gets the lamps of the demo list once.
  for (int fd; (fd = Loopback_Accept(status_)) >= 0;) {
    auto client = std::make_unique<LoopbackConnection>(fd);
    std::vector<FakeStatusServer::Entry> lamps;
    std::int8_t load = 0;
    for (const std::string& address : servers_) {
      const bool up = std::any_of(game_.begin(), game_.end(), [&](const Listener& l) { return l.address == address; });
      // The load runs 1, 2, 3, 1 and advances for a server that is down too: four servers with the
      // second one down give 1, 0, 3, 1.
      load = static_cast<std::int8_t>(load % 3 + 1);
      lamps.push_back({address, up ? load : std::int8_t{0}});
    }
    client->out = FakeStatusServer::Packet(lamps);
    statusClients_.push_back(std::move(client));
  }
  for (auto& c : statusClients_) c->Poll();
  std::erase_if(statusClients_, [](const auto& c) { return !c->Open(); });

  for (const auto& l : game_) {
    for (int fd; (fd = Loopback_Accept(l.fd)) >= 0;) {
      sessions_.push_back(std::make_unique<Session>(fd, ++clientsSeen_));
      Say(*sessions_.back(), "connected to " + l.address);
    }
  }
  // Read once, so that every message of this pass and the step after them share the same time.
  const std::uint32_t now = GameClock::Source().Milliseconds();
  for (auto& session : sessions_) {
    Session& s = *session;
    s.net.Poll();
    std::vector<std::string> arrived;
    // A session marked broken is not cut again; its remaining bytes are ignored until it is erased
    // at the end of the pass.
    if (!s.broken && !s.wire.CutClientFrames(s.net.in, arrived)) {
      s.broken = true;
      Say(s, "sent bytes that are no frame; closing");
      s.net.Close();
    }
    for (std::string& m : arrived) {
      if (m.empty()) continue;
      std::string line = "received category " + std::to_string(static_cast<std::uint8_t>(m[0]));
      // The login (1) and the new character (5) have no sub-code.
      if (m.size() > 1 && m[0] != 1 && m[0] != 5) line += " sub-code " + std::to_string(static_cast<std::uint8_t>(m[1]));
      line += ", " + std::to_string(m.size()) + " bytes";
      // A message of the game says what the world made of it; the login road's answers log
      // their own lines after this one.
      const std::string what = s.inWorld ? world_.Receive(s.number, m, now) : std::string();
      // inWorld is read anew for each message, so one that follows a login in the same batch
      // already reaches the world. An empty result hands the message on to Answer, also for a
      // client in the game.
      Say(s, what.empty() ? line : line + ": " + what, false);
      if (what.empty()) Answer(s, m);
      // Login and account messages carry passwords, so the buffer is wiped once it has been
      // handled. The log line above holds no message content of its own, just category, sub-code
      // and size.
      OPENSSL_cleanse(m.data(), m.size());
    }
  }
  // A player who asked for it loses the link, as a line that broke would.
  for (int number : world_.TakeDrops())
    for (auto& session : sessions_)
      if (session->number == number && session->net.Open()) {
        Say(*session, "the link ends on the player's word");
        session->net.Close();
      }
  world_.Step(now);
  for (const auto& [number, line] : world_.TakeNotes()) log_(std::string(kVerbose) + "client " + std::to_string(number) + ": " + line);
  // This comes after the messages and the step, so answers and the world's own events leave in the
  // same pass. Each session encodes with its own wire, and messages for a closed client are
  // dropped.
  for (auto& [number, message] : world_.TakeOutbox()) {
    for (auto& session : sessions_)
      if (session->number == number && session->net.Open()) session->net.out += session->wire.Encode(message.code, message.payload);
  }
  for (auto& session : sessions_) {
    Session& s = *session;
    s.net.Poll();  // the answers go out in this pass
    if (!s.net.Open() && !s.broken) {
      Say(s, "gone");
      s.broken = true;
    }
    // Covers links lost in either poll as well as those closed on the player's word. It must come
    // before the erase, which destroys the number that Leave needs.
    if (!s.net.Open() && s.inWorld) {
      world_.Leave(s.number);
      s.inWorld = false;
    }
  }
  std::erase_if(sessions_, [](const auto& s) { return !s->net.Open(); });
  if (world_.TakeCharactersChanged() && !rosterPath_.empty() && !PracticeRoster_Save(rosterPath_, world_.Characters()))
    log_(std::string(kInfo) + "practice server: cannot write the characters to " + rosterPath_);
}

void PracticeServer::Admit(Session& s) {
  s.net.out += s.wire.LoginAnswer(2, kKeyBlock);
  // The old session leaves before the new one joins, so the account never has two sessions in the
  // world at once. The name can be logged only after Join, which creates the player it is read
  // from.
  EndOtherSessions(s);
  world_.Join(s.number, nullptr, s.account);
  s.inWorld = true;
  Say(s, "plays " + world_.FindPlayer(s.number)->name + ", character " + std::to_string(world_.FindPlayer(s.number)->number));
}

void PracticeServer::Answer(Session& s, const std::string& m) {
  const int category = static_cast<std::uint8_t>(m[0]);
  // A message of one byte gets -1, which matches none of the sub-codes tested below.
  const int sub = m.size() > 1 ? static_cast<std::uint8_t>(m[1]) : -1;
  auto send = [&](std::int32_t code, char byte) { s.net.out += s.wire.Encode(code, std::string(1, byte)); };
  if (category == 1) {
    std::uint32_t account = 0;
    std::string password;
    if (!ParseLogin(m, account, password)) return;
    Say(s, "login of account " + std::to_string(account));
    s.account = account;
    // The password is judged before the account number, so "WRONG" gives answer 3 even for an
    // account ending in 0. After that the last digit decides: 20 is refused, 21 depends on whether
    // it has made a character, 24 must set a code, and 25 goes straight in.
    if (TakeWrong(password)) {
      Say(s, "  answer 3: wrong account or password");
      send(1, '\x03');
    } else if (account % 10 == 0) {
      Say(s, "  answer 0: refused");
      send(1, '\x00');
    } else if (account % 10 == 1 && world_.HasMadeCharacter(account)) {
      Say(s, "  answer 2: the character made in the creation window exists");
      Admit(s);
    } else if (account % 10 == 1) {
      Say(s, "  answer 1: no character yet");
      s.net.out += s.wire.LoginAnswer(1, kKeyBlock);
    } else if (account % 10 == 4) {
      Say(s, "  answer 4: first login, waiting for the new password and code");
      send(1, '\x04');
    } else {
      Say(s, "  answer 2: the character exists");
      Admit(s);
    }
  } else if (category == 3 && sub == 4) {
    Say(s, "first-login codes received; answer 2: the character exists");
    Admit(s);
  } else if (category == 5 && !s.inWorld) {
    // A new character: a name beginning "Taken" is taken, any other is made and enters the world.
    const std::size_t len = m.size() > 1 ? static_cast<std::uint8_t>(m[1]) : 0;
    // The reserved name is tested on the raw bytes, category, length and then the name from index
    // 2, so it is refused as taken even if the rest of the request is cut short. NameHeld can be
    // asked only once the request was read.
    const auto made = World_ReadCreation(m);
    if ((len >= 5 && m.size() >= 7 && m.compare(2, 5, "Taken") == 0) || (made && world_.NameHeld(made->name, s.account))) {
      Say(s, "new character refused: the name is taken");
      send(4, '\x04');
    } else if (made) {
      Say(s, "new character made (class " + std::to_string(made->classCode) + "); it enters the world");
      // The success answer is put into the output before Join, so it precedes whatever the world
      // queues for the new player.
      send(3, '\x02');
      EndOtherSessions(s);
      world_.Join(s.number, &*made, s.account);
      s.inWorld = true;
    } else {
      Say(s, "new character refused: the request is cut short");
      send(4, '\x02');
    }
  } else if (category == 3 && (sub == 3 || sub == 1)) {
    std::string password = FirstText(m);
    const bool wrong = TakeWrong(password);
    Say(s, std::string(sub == 3 ? "delete-character" : "change-password") + " request received");
    if (wrong) {
      send(4, '\x05');
    } else {
      send(3, sub == 3 ? '\x01' : '\x03');
    }
  }
}

}  // namespace qel::test
