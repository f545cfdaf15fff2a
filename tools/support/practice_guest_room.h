#pragma once
// The guest room of the practice militia's camp: the client runs a visitor's event (the leisure
// menu's guest room lists the visitors the camp's facilities admit), whose one step the server
// carries out. The step is confirmed so that the event ends, and a notice names the service done.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticeGuestRoom {
 public:
  // The step of a visitor's event (26/1 with an event number of the guest rows); empty for any
  // other message.
  std::string Receive(int client, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }
  // The latest visitors (1..12) served (practice_records.h), with their clients, in order.
  const std::vector<std::pair<int, int>>& Served() const { return served_; }

 private:
  std::vector<std::pair<int, WorldMessage>> outbox_;
  std::vector<std::pair<int, int>> served_;
};

}  // namespace qel::test
