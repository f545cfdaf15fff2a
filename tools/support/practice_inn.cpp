/*
 * Turns a client's chat words and training requests into seat answers, queued with the client's
 * number. Receive judges by the message alone and keeps no record of who is seated. The answers
 * wait in the outbox until TakeOutbox hands them over and empties it.
 */
#include "support/practice_inn.h"

#include "common/byte_io.h"

namespace qel::test {

WorldMessage World_Seat(std::uint8_t kind, std::uint8_t state) {
  ByteWriter o;
  o.U8(kind);
  // A meal is the single byte 4, its state dropped.
  if (kind >= 1 && kind <= 3) o.U8(state);
  return {inn_code::kSeat, o.TakeString()};
}

std::string PracticeInn::Receive(int client, const std::string& message) {
  if (const auto chat = World_ReadChat(message)) {
    if (chat->text == kMealWord) {
      outbox_.emplace_back(client, World_Seat(inn_code::kMeal, 1));
      return "a meal at the inn";
    }
    if (chat->text == kTeaWord) {
      outbox_.emplace_back(client, World_Seat(inn_code::kTea, 1));
      return "tea at the inn";
    }
    return {};
  }
  if (message.size() < 3 || static_cast<std::uint8_t>(message[0]) != inn_code::kOwnAction) return {};
  const auto kind = static_cast<std::uint8_t>(message[1]);
  const auto state = static_cast<std::uint8_t>(message[2]);
  if (kind < 1 || kind > 3 || (state != 1 && state != 2)) return {};
  outbox_.emplace_back(client, World_Seat(kind, state));
  return std::string("training ") + std::to_string(kind) + (state == 1 ? " begins" : " ends");
}

}  // namespace qel::test
