#pragma once
// The event side of the practice world: the event NPCs of the demo map (the village head and
// Xiaocui of the demo event archive) appear to a player whose map is loaded, and every event step the client
// reports (26/1) is confirmed with the answer code 30. A step whose rows the client has run already
// (the talk went on to its thanks at once) is only closed; a step whose conditions the client could
// not judge is judged here, as holding when the client read it so.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeEvents {
 public:
  struct Npc {
    std::uint16_t key = 0;  // the NPC row of the event archive
    std::int32_t x = 0, y = 0;
  };
  struct Step {
    int client = 0;
    std::uint16_t eventNo = 0;
    std::uint8_t step = 0, code = 0;
  };

  // The event NPCs standing on the demo map.
  static const std::vector<Npc>& Npcs();
  // 50/3 with the event NPCs (table record 0).
  static WorldMessage Appear();
  // 50/3 with the city office's clerk, who stands a few steps from where the office is entered.
  static WorldMessage OfficeAppear();
  // A reported event step of a player (category 26, sub-code 1) is confirmed: the answer (3 after
  // report 21 or 22, 1 after 11, 2 after 12) goes into the outbox and a line for the log is
  // returned; empty for any other message.
  std::string Receive(int client, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }
  // The latest steps confirmed (practice_records.h), in order.
  const std::vector<Step>& Confirmed() const { return confirmed_; }

 private:
  std::vector<std::pair<int, WorldMessage>> outbox_;
  std::vector<Step> confirmed_;
};

}  // namespace qel::test
