/*
 * Plays the server's side of the alliance war with fixed data and no memory of earlier requests.
 * Receive picks a branch by the group and kind bytes, builds each answer in a ByteWriter and hands
 * it to the sender at once, so the order of the calls is the order in which messages go out.
 * Rivals, Slots and Grounds build the three lists from constants alone.
 */
#include "support/practice_alliance_war.h"

#include "common/byte_io.h"

namespace qel::test {

namespace practice_alliance {
namespace {

// The literal is split after \xAB because a hex escape takes every hex digit that follows, and the
// C would become part of it.
constexpr const char* kBlueDragon = "\xAB" "C\xC0s\xB7|";   // 青龍會
constexpr const char* kWhiteTiger = "\xA5\xD5\xAA\xEA\xB0\xF3";  // 白虎堂
constexpr const char* kRedBird = "\xA6\xB6\xB3\xB6\xC0\xE7";     // 朱雀營
constexpr const char* kOwnMilitia = "\xBAt\xAAZ\xB0\xF3";        // 演武堂
constexpr const char* kLetter = "\xA4\xB5\xB1\xDF\xA4@\xBE\xD4";  // 今晚一戰

// The length goes into a single byte, so the text must stay within 255 bytes.
void Text8(ByteWriter& w, std::string_view text) {
  w.U8(static_cast<std::uint8_t>(text.size()));
  w.Append(text);
}

// The message written so far; the writer starts again empty.
WorldMessage Message(ByteWriter& w) {
  WorldMessage m{PracticeAllianceWar::kAllianceWarCode, w.TakeString()};
  // Without this reset the next message built in the same writer could not be relied on to start
  // empty; Receive reuses one writer for several.
  w = ByteWriter{};
  return m;
}

}  // namespace
}  // namespace practice_alliance

WorldMessage PracticeAllianceWar::Rivals() {
  using namespace practice_alliance;
  ByteWriter w;
  // The 3 is the number of rivals and has to match the array below.
  w.U8(1), w.U8(1), w.U16(3);
  const struct {
    std::uint16_t id;
    const char* name;
    std::uint8_t city;
  } rivals[] = {{1, kBlueDragon, 3}, {2, kWhiteTiger, 7}, {3, kRedBird, 34}};
  for (const auto& r : rivals) {
    w.U16(r.id);
    Text8(w, r.name);
    w.U8(r.city);
  }
  return Message(w);
}

WorldMessage PracticeAllianceWar::Slots() {
  ByteWriter w;
  // The third byte is the count, followed by the three slot numbers 2, 4 and 5.
  w.U8(1), w.U8(2), w.U8(3), w.U8(2), w.U8(4), w.U8(5);
  return practice_alliance::Message(w);
}

WorldMessage PracticeAllianceWar::Grounds() {
  using namespace practice_alliance;
  ByteWriter w;
  // The closing 2 counts the wars written below.
  w.U8(1), w.U8(5), w.U8(2);
  w.U8(1), w.U8(1), Text8(w, kBlueDragon), Text8(w, kWhiteTiger), w.U16(4667);
  w.U8(1), w.U8(2), Text8(w, kRedBird), Text8(w, kWhiteTiger), w.U16(4668);
  return Message(w);
}

std::string PracticeAllianceWar::Receive(int client, std::uint32_t number, const std::string& message) {
  using namespace practice_alliance;
  if (message.size() < 3 || static_cast<std::uint8_t>(message[0]) != kAllianceWarCategory) return {};
  const int group = static_cast<std::uint8_t>(message[1]), kind = static_cast<std::uint8_t>(message[2]);
  ByteWriter w;
  if (group == 1 && kind == 1) {
    send_(client, Rivals());
    return "alliance-war rivals listed";
  }
  if (group == 1 && kind == 2) {
    send_(client, Slots());
    return "alliance-war slots listed";
  }
  if (group == 1 && kind == 5) {
    send_(client, Grounds());
    return "alliance wars to watch listed";
  }
  if (group == 2 && kind == 1) {
    if (message.size() < 8) return "challenge cut short";
    w.U8(2), w.U8(1), w.U8(1);
    send_(client, Message(w));
    // The challenged militia challenges back at once, so the answer window can be seen.
    w.U8(2), w.U8(2), w.U8(static_cast<std::uint8_t>(message[5])), w.U8(1);
    Text8(w, kBlueDragon);
    w.U8(20);
    Text8(w, kLetter);
    w.U8(0);
    send_(client, Message(w));
    return "alliance-war challenge taken; one comes back";
  }
  if (group == 2 && kind == 2) {
    if (message.size() < 6) return "challenge answer cut short";
    const bool accepted = message[5] == 1;
    // Only a byte of exactly 1 accepts, giving notice 3/2; any other value gives 3/1, which ends
    // after the two names.
    w.U8(3), w.U8(accepted ? 2 : 1);
    Text8(w, kBlueDragon);
    Text8(w, kOwnMilitia);
    if (accepted) w.U8(3), w.U8(15), w.U8(static_cast<std::uint8_t>(message[3]));
    send_(client, Message(w));
    return accepted ? "alliance-war challenge accepted" : "alliance-war challenge refused";
  }
  if (group == 3 && kind == 2) {
    // On the ground as a watcher, with the strip of the match.
    w.U8(5), w.U8(4), w.U16(1), w.I32(static_cast<std::int32_t>(number)), w.U8(30);
    send_(client, Message(w));
    w.U8(5), w.U8(6), w.U16(1);
    Text8(w, kBlueDragon);
    w.U16(2);
    Text8(w, kWhiteTiger);
    send_(client, Message(w));
    w.U8(5), w.U8(1), w.U8(12), w.U8(9), w.U8(10), w.U8(8), w.U8(20);
    send_(client, Message(w));
    w.U8(5), w.U8(2), w.U8(30);
    send_(client, Message(w));
    w.U8(5), w.U8(7), w.U8(1), w.U8(10);
    send_(client, Message(w));
    return "watching the alliance war on its ground";
  }
  if (group == 3 && kind == 3) {
    // Leaving reverses the entry: the strip is removed, then the side returns to 0.
    w.U8(5), w.U8(3);
    send_(client, Message(w));
    w.U8(5), w.U8(4), w.U16(1), w.I32(static_cast<std::int32_t>(number)), w.U8(0);
    send_(client, Message(w));
    return "left the alliance-war ground";
  }
  return {};
}

}  // namespace qel::test
