#pragma once
// The porter's work yard of the practice world, for the automatic work cycle: a hire or renewal
// (8/8) sets the porter (9/16); a started job (8/1) yields a material every kYieldMs (9/1) and wears
// the tool one step every second yield (9/5) until it stops (8/2); the tool shop sells a tool
// (14/7 -> 15/1) and buys worn tools and materials (14/6 -> 15/2); the bank stores materials, one
// confirmation a stack (15/4 -> 16/3); a hut rest (8/9) is charged at once (9/17) and ends after
// kRestMs (9/18). The yard keeps each worker's money as its answers tell it to the client.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

class PracticePorter {
 public:
  static constexpr std::uint32_t kYieldMs = 4000;
  static constexpr std::uint32_t kRestMs = 10000;
  static constexpr std::int32_t kToolPrice = 50;
  static constexpr std::int32_t kMaterialPrice = 7;
  static constexpr std::int32_t kToolRefund = 5;
  static constexpr std::int32_t kStoreFee = 20;
  static constexpr std::int32_t kRestFee = 20;

  // A worker with the money the client starts with.
  void Join(int client, std::int32_t money) { workers_[client].money = money; }
  // The log line, empty for a message the yard does not take.
  std::string Receive(int client, const std::string& message, std::uint32_t now);
  // The yields and rest ends that are due.
  void Step(std::uint32_t now);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }
  std::int32_t Money(int client) const;

 private:
  struct Worker {
    std::int32_t money = 0;
    bool working = false;
    std::uint16_t material = 0;
    std::uint8_t durability = 0;
    std::uint32_t nextYield = 0;
    int yields = 0;
    bool resting = false;
    std::uint32_t restEnd = 0;
  };
  std::map<int, Worker> workers_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
