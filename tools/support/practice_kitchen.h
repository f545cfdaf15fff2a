#pragma once
// The kitchen of the practice world: saying "/kitchen" in the chat takes a player to a kitchen
// (city 14, sub-scene 24) whose brick stove is a cooking site, and the first time hands over a
// kitchen knife, fresh fish and the skills a cook needs (fishing 100, cooking 20). Using the knife
// on the stove opens the further-work menu; its synthesis opens the cooking window, where the
// braised fish is cooked from two fish. Every cooking step (8/6) is answered with the dish
// (9/11), the fish used (6/10) and the dish gained (6/9). "/kitchen" in the kitchen leads back to
// the village. The further-work menu's supply is answered too: its level (8/5 -> 9/10), and fish
// put into it (8/4) leave the bag (6/10) and raise it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

namespace kitchen_code {
constexpr std::uint16_t kKitchenMap = 1424;
constexpr std::uint16_t kKnife = 26005;  // 菜刀, the cooking tool
constexpr std::uint16_t kFish = 25031;   // 鮮魚, a catch of the fishing list, stacks
constexpr std::uint16_t kDish = 1208;    // 紅燒魚, cooked from kFishPerDish fish at cooking kDishLevel
constexpr std::int16_t kFishPerDish = 2;
constexpr std::uint8_t kDishLevel = 5;
constexpr std::uint16_t kFishGiven = 4;
constexpr std::uint8_t kKnifeDurability = 50;
// The stove's foot on the kitchen map, east of where a player arrives.
constexpr std::int32_t kStoveX = 1120, kStoveY = 700;
constexpr std::int32_t kStoveWidth = 56, kStoveHeight = 52;
// The cooking supply: its level at the first visit and its capacity.
constexpr std::uint16_t kSupplyStart = 20, kSupplyCapacity = 50;
}  // namespace kitchen_code

// The kitchen's items for the practice item table.
std::vector<ObjDataSpec> PracticeKitchen_ItemSpecs();
// The kitchen map of the demo install ("Map/kitchen.mrg").
std::vector<std::pair<std::string, Bytes>> PracticeKitchen_InstallFiles();

class PracticeKitchen {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  using Mover = std::function<void(int client, std::uint16_t map, std::int32_t x, std::int32_t y)>;
  static constexpr const char* kWord = "/kitchen";

  PracticeKitchen(Sender send, Mover move) : send_(std::move(send)), move_(std::move(move)) {}
  // The chat word and the cooking steps; a log line, empty for a message of another kind.
  std::string Receive(int client, std::uint16_t map, const std::string& message);
  void Leave(int client) {
    fish_.erase(client);
    supply_.erase(client);
  }
  // The fish the world counts in a player's bag (-1 before the first visit).
  int FishOf(int client) const;

 private:
  std::string Cook(int client, const std::string& message);
  std::string Supply(int client, const std::string& message);
  Sender send_;
  Mover move_;
  std::map<int, int> fish_;
  std::map<int, int> supply_;
};

}  // namespace qel::test
