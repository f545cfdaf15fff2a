/*
 * Plays the world's side of raising the dead: a chat word lays a figure down beside the player,
 * and the skill messages of category 28 get him up again. Receive sorts the messages and gives an
 * empty line for what it does not take, while Raise settles a request that names a number. Both
 * lean on fallen_, which the chat word sets and Raise clears, so a second raising is refused until
 * the word is said again.
 */
#include "support/practice_requiem.h"

#include <array>
#include <span>
#include <utility>

#include "common/byte_io.h"
#include "support/practice_folk.h"

namespace qel::test {
namespace requiem_wire {

constexpr std::uint8_t kSkillCategory = 28;
constexpr std::uint8_t kFerrySub = 4, kReviveSub = 9;
constexpr std::int32_t kSkillAnswers = 29;
constexpr std::uint8_t kFailure = 1, kSuccess = 4;
constexpr std::uint8_t kNotLyingDead = 3;
constexpr std::uint8_t kFerried = 3, kRevived = 5;
constexpr std::uint8_t kDead = 16, kUp = 0;
constexpr const char* kFallenName = "\xAD\xCB\xA6\x61\xAE\xC8\xA4\x48";  // 倒地旅人
constexpr std::uint8_t kTravellerLook = 41;

WorldMessage SkillAnswer(std::uint8_t sub, std::uint8_t value) {
  ByteWriter o;
  o.U8(sub);
  o.U8(value);
  return {kSkillAnswers, o.TakeString()};
}

// Reads four bytes, lowest first: 60 AE 0A 00 gives 700000. It checks no length, so the caller
// must make sure that at + 4 bytes are there. The cast to an unsigned byte keeps values from 0x80
// up from spreading their sign over the higher bytes.
std::uint32_t Number32(const std::string& m, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<std::uint8_t>(m[at + i])} << (8 * i);
  return v;
}

}  // namespace requiem_wire

std::string PracticeRequiem::Raise(int client, std::uint32_t number, std::uint8_t result) {
  if (number != FallenNumber(client) || !Lying(client)) {
    send_(client, requiem_wire::SkillAnswer(requiem_wire::kFailure, requiem_wire::kNotLyingDead));
    return "soul of " + std::to_string(number) + " asked for: nobody lies dead there";
  }
  fallen_[client] = false;
  send_(client, requiem_wire::SkillAnswer(requiem_wire::kSuccess, result));
  send_(client, World_ManState(number, requiem_wire::kUp));
  return result == requiem_wire::kFerried ? "the fallen traveller's soul ferried back"
                                          : "the fallen traveller revived";
}

std::string PracticeRequiem::Receive(int client, std::int32_t x, std::int32_t y, const std::string& message) {
  if (const auto chat = World_ReadChat(message); chat && chat->text == kWord) {
    AppearEntry e;
    e.number = FallenNumber(client);
    e.x = static_cast<std::uint16_t>(x + kOffset);
    e.y = static_cast<std::uint16_t>(y);
    e.name = requiem_wire::kFallenName;
    e.look = requiem_wire::kTravellerLook;
    e.state = requiem_wire::kDead;
    send_(client, World_AppearList(std::span(&e, 1)));
    send_(client, World_ManState(e.number, requiem_wire::kDead));
    fallen_[client] = true;
    return "a fallen traveller lies dead beside the player";
  }
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != requiem_wire::kSkillCategory) return {};
  const std::uint8_t sub = static_cast<std::uint8_t>(message[1]);
  if (sub == requiem_wire::kFerrySub && message.size() == 6)
    return Raise(client, requiem_wire::Number32(message, 2), requiem_wire::kFerried);
  if (sub == requiem_wire::kReviveSub && message.size() >= 3) {
    // A count byte, then the numbers the message holds whole.
    const std::size_t count = static_cast<std::uint8_t>(message[2]);
    // The count is only a claim, so the length bounds the loop too: a count of 5 in a message of
    // 11 bytes reads two numbers, since a third would need 15. A match whose figure is already up
    // is still refused, by Raise.
    for (std::size_t i = 0; i < count && 3 + 4 * (i + 1) <= message.size(); ++i)
      if (requiem_wire::Number32(message, 3 + 4 * i) == FallenNumber(client))
        return Raise(client, FallenNumber(client), requiem_wire::kRevived);
    send_(client, requiem_wire::SkillAnswer(requiem_wire::kFailure, requiem_wire::kNotLyingDead));
    return "revival asked: nobody of the list lies dead";
  }
  return {};
}

}  // namespace qel::test
