/*
 * Answers the coach list, sign-up, resignation and voting requests of the practice world's
 * players. Receive tests the message against each kind in turn, replies through send_ and returns
 * a log line, or an empty string when no branch matches. The coach list and the set of voters last
 * as long as the object, so earlier requests decide later answers.
 */
#include "support/practice_coaches.h"

#include <algorithm>

namespace qel::test {

namespace practice_coaches {
namespace {

constexpr std::int32_t kCoachCode = 43;
constexpr std::int32_t kCoachesTitlesCode = 40;

WorldMessage Coach(std::string body) { return {kCoachCode, std::move(body)}; }

}  // namespace
}  // namespace practice_coaches

std::vector<std::string> PracticeCoaches::StandingCoaches() {
  return {"\xA7\xF5\xB1\xD0\xC0Y",   // 李教頭
          "\xA4\xFD\xA7U\xB1\xD0"};  // 王助教
}

std::string PracticeCoaches::Receive(int client, const std::string& name, const std::string& message) {
  using namespace practice_coaches;
  const auto isCoach = [this](const std::string& n) { return std::find(coaches_.begin(), coaches_.end(), n) != coaches_.end(); };
  if (World_IsClientMessage(message, 40, 1)) {
    std::string body(1, '\x01');
    for (const std::string& c : coaches_) {
      // One length byte precedes each name, so a name must stay under 256 bytes.
      body += static_cast<char>(c.size());
      body += c;
    }
    send_(client, Coach(body));
    return "the coach list: " + std::to_string(coaches_.size()) + " coaches";
  }
  if (World_IsClientMessage(message, 40, 2)) {
    if (isCoach(name)) {
      // Braces make the two bytes 2, 2; in parentheses the first number would be a repeat count.
      send_(client, Coach(std::string{2, 2}));
      return "already a coach";
    }
    coaches_.push_back(name);
    send_(client, Coach(std::string{2, 1}));
    return "a new coach";
  }
  if (World_IsClientMessage(message, 40, 3)) {
    // Erasing an absent name changes nothing, and the reply is the same.
    std::erase(coaches_, name);
    send_(client, Coach(std::string(1, '\x03')));
    return "a coach gives up";
  }
  if (World_IsClientMessage(message, 40, 4) && message.size() >= 3) {
    // The unsigned cast keeps lengths above 127 from turning into huge sizes.
    const std::size_t length = static_cast<std::uint8_t>(message[2]);
    if (message.size() < 3 + length) return "a vote cut short";
    const std::string coach = message.substr(3, length);
    if (!isCoach(coach)) {
      send_(client, Coach(std::string{6, 2}));
      return "a vote for no coach";
    }
    // Inserted only after the coach check, so a vote for an unknown name does not use up the
    // player's vote.
    if (!voted_.insert(name).second) {
      send_(client, Coach(std::string{6, 1}));
      return "a second vote refused";
    }
    send_(client, Coach(std::string(1, '\x04')));
    if (const int other = find_(coach); other >= 0) send_(other, Coach(std::string{5, 0} + name));
    return "a vote for a coach";
  }
  if (World_IsClientMessage(message, 37, 6) && message.size() >= 3 && message[2] == 1) {
    std::string body(1, '\x05');
    // Low byte first: 3600 is 0x0E10 and goes out as 10 0E 00 00.
    for (int i = 0; i < 4; ++i) body += static_cast<char>(kSecondsOnline >> (8 * i) & 0xFF);
    body += std::string(8, '\0');
    body += '\x01';
    send_(client, {kCoachesTitlesCode, body});
    return "the time online for a vote";
  }
  return {};
}

}  // namespace qel::test
