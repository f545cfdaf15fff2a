/*
 * Turns the chat word and open requests into box state and the answers that go with it. Laying
 * refills boxes_ and announces the fresh set; an open request finds its box by exact position,
 * then checks state and distance before marking it opened. Answers wait in outbox_, addressed
 * client by client, until TakeOutbox empties it.
 */
#include "support/practice_boxes.h"

#include "common/byte_io.h"
#include "support/demo_map.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {

constexpr std::int32_t kBoxCode = 59;

// Low byte first: C4 09 gives 0x09C4 = 2500. Bytes past the end of the message count as 0.
std::uint16_t BoxWordAt(const std::string& m, std::size_t at) {
  std::uint16_t v = 0;
  for (std::size_t k = 0; k < 2 && at + k < m.size(); ++k) v |= static_cast<std::uint16_t>(static_cast<std::uint8_t>(m[at + k]) << (8 * k));
  return v;
}

}  // namespace

void PracticeBoxes::ToMap(const WorldMessage& m) {
  for (const auto& [client, p] : world_.Players())
    if (p.placed && p.map == DemoMapInfo::kMapNumber) outbox_.emplace_back(client, m);
}

std::string PracticeBoxes::LayBoxes() {
  const auto x = static_cast<std::uint16_t>(DemoMapInfo::kStartX), y = static_cast<std::uint16_t>(DemoMapInfo::kStartY);
  // The whole list is replaced, so laying boxes again also closes those opened before.
  boxes_ = {{static_cast<std::uint16_t>(x + 60), static_cast<std::uint16_t>(y + 60), false, 2},
            {static_cast<std::uint16_t>(x + 140), static_cast<std::uint16_t>(y + 60), false, 1},
            {static_cast<std::uint16_t>(x + 220), static_cast<std::uint16_t>(y + 60), true, 1}};
  ByteWriter o;
  o.U8(1);
  for (const Box& b : boxes_) {
    o.U16(b.x);
    o.U16(b.y);
    o.U8(b.locked ? 1 : 2);
    o.U8(b.look);
  }
  ToMap({kBoxCode, o.TakeString()});
  return "three treasure boxes laid on the road";
}

std::string PracticeBoxes::Open(int client, const std::string& message) {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (!p) return {};
  const std::uint16_t x = BoxWordAt(message, 4), y = BoxWordAt(message, 6);
  const std::string what = "box at " + std::to_string(x) + "," + std::to_string(y);
  std::uint16_t result = 0;
  std::string line = what + ": nothing to open";
  for (Box& b : boxes_) {
    if (b.x != x || b.y != y) continue;
    // Squared distances are compared in 64 bits, which needs no root: 50 across and 120 down give
    // 2500 + 14400 = 16900 = 130 * 130, still in reach.
    const std::int64_t dx = p->at.x - x, dy = p->at.y - y;
    if (b.opened) {
      line = what + ": already open";
    } else if (dx * dx + dy * dy > std::int64_t{kOpenReach} * kOpenReach) {
      line = what + ": too far away";
    } else {
      b.opened = true;
      result = 1;
      line = p->name + " opened the " + what;
    }
  }
  ByteWriter o;
  o.U8(2);
  o.U32(p->number);
  o.U16(x);
  o.U16(y);
  o.U16(result);
  // A success changes the box for the whole map; a refusal concerns only the player who asked.
  if (result != 0)
    ToMap({kBoxCode, o.TakeString()});
  else
    outbox_.emplace_back(client, WorldMessage{kBoxCode, o.TakeString()});
  return line;
}

std::string PracticeBoxes::Receive(int client, const std::string& message) {
  if (const auto chat = World_ReadChat(message); chat && chat->text == "/boxes") return LayBoxes();
  if (message.size() >= 8 && static_cast<std::uint8_t>(message[0]) == 55 && message[1] == 1) return Open(client, message);
  return {};
}

}  // namespace qel::test
