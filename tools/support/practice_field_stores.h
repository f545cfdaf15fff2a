#pragma once
// The practice world's field stores: saying "/fields" in the chat takes a player to the rations
// and medicine room of the practice militia's camp in Jinyang (city 25, sub-scene 63) and tells
// the client that the militia's camp stands there (12/45). Its granary stove makes army rations
// and its herb furnace medicine: the client asks the militia's grain or herbs (34/3, answered by
// the war preparation) and confirms the making, which the server answers (45/8 -> 71/8 and
// 45/9 -> 71/9) with the totals before and after, 1,000 grain giving 450 rations and 100 herbs 4
// medicine. "/fields" there leads back to the village. The founder of a militia (its head) may make
// both.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/world_wire.h"

namespace qel::test {

// The room's map of the demo install ("Map/fields.mrg").
std::vector<std::pair<std::string, Bytes>> PracticeFieldStores_InstallFiles();

class PracticeFieldStores {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  using Mover = std::function<void(int client, std::uint16_t map, std::int32_t x, std::int32_t y)>;

  static constexpr const char* kWord = "/fields";
  static constexpr std::uint8_t kCampCity = 25;
  static constexpr std::uint16_t kFieldsMap = kCampCity * 100 + 63;
  // The stove's and the furnace's feet, east of where a player arrives.
  static constexpr std::int32_t kStoveX = 1150, kStoveY = 700, kFurnaceX = 1150, kFurnaceY = 860;
  // What one making gives.
  static constexpr std::int32_t kRationsMade = 450, kMedicineMade = 4;

  PracticeFieldStores(Sender send, Mover move) : send_(std::move(send)), move_(std::move(move)) {}
  std::string Receive(int client, std::uint16_t map, const std::string& message);
  void Leave(int client) { stock_.erase(client); }

  // The answer to a making: 71/8 (rations) or 71/9 (medicine), result 1 with the totals.
  static WorldMessage Made(bool rations, std::int32_t before, std::int32_t after);

 private:
  struct Stock {
    std::int32_t rations = 0, medicine = 0;
  };
  Sender send_;
  Mover move_;
  std::map<int, Stock> stock_;
};

}  // namespace qel::test
