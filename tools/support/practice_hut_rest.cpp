/*
 * Sells timed rests in certain rooms. Receive takes the fee straight from the purse that the
 * purse_ callback points to and notes the end time for the client; Step, called with the same
 * clock, tells each client when that time has come and forgets it.
 */
#include "support/practice_hut_rest.h"

#include "common/byte_io.h"

namespace qel::test {
namespace {

constexpr std::int32_t kWorkAnswer = 9;
constexpr std::uint8_t kWorkCategory = 8, kRestRequest = 9;
constexpr std::uint8_t kRestStarts = 17, kRestOver = 18;

// The rooms where the client asks for a paid rest: the inns' (22, 23) and the camps' and barracks'
// (35..37, 67..69) of cities 1..44.
bool RestRoom(std::uint16_t map) {
  // Map 2236 splits into city 22 and room 36, which passes; map 4522 fails on city 45.
  const int city = map / 100, sub = map % 100;
  return city >= 1 && city <= 44 && (sub == 22 || sub == 23 || (sub >= 35 && sub <= 37) || (sub >= 67 && sub <= 69));
}

}  // namespace

std::string PracticeHutRest::Receive(int client, std::uint16_t map, const std::string& message, std::uint32_t now) {
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != kWorkCategory ||
      static_cast<std::uint8_t>(message[1]) != kRestRequest || !RestRoom(map))
    return {};
  std::int32_t* money = purse_ ? purse_(client) : nullptr;
  ByteWriter o;
  o.U8(kRestStarts);
  // A missing purse is refused like a short one. Exactly kFee is enough and leaves 0.
  if (!money || *money < kFee) {
    o.U8(2);
    send_(client, WorldMessage{kWorkAnswer, o.TakeString()});
    return "rest: refused, money short";
  }
  *money -= kFee;
  // One end time is kept for each client, so a further paid rest replaces the earlier one.
  ends_[client] = now + kRestMs;
  o.U8(1);
  o.U32(static_cast<std::uint32_t>(*money));
  send_(client, WorldMessage{kWorkAnswer, o.TakeString()});
  return "rest: a paid rest of " + std::to_string(kFee) + " taels begins";
}

void PracticeHutRest::Step(std::uint32_t now) {
  for (auto it = ends_.begin(); it != ends_.end();) {
    // The signed difference survives the clock's wrap: with an end of 0x10 and now at 0xFFFFFFF0
    // it is -32, so the rest goes on.
    if (static_cast<std::int32_t>(now - it->second) < 0) {
      ++it;
      continue;
    }
    send_(it->first, WorldMessage{kWorkAnswer, std::string(1, static_cast<char>(kRestOver))});
    // The entry goes only after the message, which still needs its key; erase returns the next
    // entry to visit.
    it = ends_.erase(it);
  }
}

}  // namespace qel::test
