/*
 * Queues the practice world's letters and the answers to them. Walked and Receive first look the
 * client up in the world and do nothing for one without a player. Each letter is packed by Deliver
 * and appended to outbox_, and the short acknowledgements join the same queue, so TakeOutbox hands
 * everything over in the order it arose.
 */
#include "support/practice_mail.h"

#include "common/byte_io.h"
#include "common/errors.h"
#include "support/practice_world.h"
#include "trade/letter_texts.h"

namespace qel::test {
namespace {

// A length byte, then the text: 300 bytes are cut to 255, the most that byte can tell.
std::string MailText8(std::string_view text) {
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  return std::string(1, static_cast<char>(n)) + std::string(text.substr(0, n));
}

std::string MailRead8(ByteReader& in) {
  const auto bytes = in.Span(in.U8());
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::string PracticeMail::Postmaster() { return letter_text::kWelcomeSender; }

void PracticeMail::Deliver(int client, const std::string& from, const std::string& subject, const std::string& body) {
  std::string payload = "\x01" + MailText8(from) + MailText8(subject) + MailText8(body);
  payload += std::string{5, 1, 9, 30};  // 1 May, 9:30
  outbox_.emplace_back(client, WorldMessage{19, std::move(payload)});
}

void PracticeMail::Walked(int client) {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  // The insert tests and marks in one step: its second is false for a number already held, so
  // later walks send nothing.
  if (!p || !welcomed_.insert(p->number).second) return;
  Deliver(client, Postmaster(), letter_text::kWelcomeSubject, letter_text::kWelcomeBody);
}

std::string PracticeMail::Receive(int client, const std::string& message) {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (!p || message.size() < 2 || static_cast<std::uint8_t>(message[0]) != 18) return {};
  const int sub = static_cast<std::uint8_t>(message[1]);
  ByteReader in(std::string_view(message).substr(2));
  try {
    if (sub == 2) {
      outbox_.emplace_back(client, WorldMessage{19, std::string("\x05\x01\x01", 3)});
      return "letter to the game masters' centre taken";
    }
    if (sub != 1) return {};
    const std::string subject = MailRead8(in);
    const std::string body = MailRead8(in);
    int count = in.U16();
    std::string line = "letter \"" + subject + "\" to";
    bool sent = false;
    for (; count > 0; --count) {
      const std::string name = MailRead8(in);
      line += " " + name;
      if (name == Postmaster()) {
        // A subject that already opens with the mark is kept as it is, so marks do not pile up
        // over repeated answers.
        const bool answer = subject.rfind(letter_text::kReplyMark, 0) == 0;
        Deliver(client, Postmaster(), answer ? subject : letter_text::kReplyMark + subject, letter_text::kWelcomeBody);
        sent = true;
        continue;
      }
      bool found = false;
      // The search goes on after a match: every player bearing the name gets the letter, the
      // writer too if he names himself.
      for (const auto& [other, player] : world_.Players()) {
        if (player.name != name) continue;
        Deliver(other, p->name, subject, body);
        found = true;
      }
      if (!found) outbox_.emplace_back(client, WorldMessage{19, std::string("\x02", 1)});
      sent = sent || found;
    }
    // One receipt for the whole letter: of three names with one unknown, the writer gets one 19/2
    // and one 19/4; a count of 0 brings neither.
    if (sent) outbox_.emplace_back(client, WorldMessage{19, std::string("\x04", 1)});
    return line;
  } catch (const std::exception&) {
    return "letter refused: cut short";
  }
}

}  // namespace qel::test
