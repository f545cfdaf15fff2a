#pragma once
// Loot in the practice world: a few items lie on the road from the start, a monster that dies
// drops what it carried where it fell, and a player picks items up as on the game server: the
// pickup request (19/4) of an item that lies there within reach takes it off the ground for
// everybody (20/5) and puts it into the player's bag (6/9). A player whose map is loaded gets the
// list of what lies on the ground (20/8; the world tells the bag's size, 6/11, before it); new loot
// goes to every placed player (20/7).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

// One item on the ground: the five item bytes and the map point.
struct GroundLoot {
  std::uint16_t id = 0;
  std::uint8_t b1 = 0, b2 = 0, b3 = 0;
  std::uint16_t x = 0, y = 0;
  bool operator==(const GroundLoot&) const = default;
};

// 20/7 an item lies down; 20/5 it is gone; 20/8 the map's whole list.
WorldMessage World_GroundItemAdded(const GroundLoot& item);
WorldMessage World_GroundItemRemoved(const GroundLoot& item);
WorldMessage World_GroundItems(std::span<const GroundLoot> items);
// 6/9: an item into the own bag (a stack carries its count in its bytes, another item a count
// word of 1).
WorldMessage World_ItemGained(const GroundLoot& item, bool stack);

// The loot items of the item table: 狼皮 (a wolf's pelt), 黏液 (a slime's jelly, a stack), 草藥
// (herbs, a stack), 鐵劍 (an iron sword).
namespace loot_item {
constexpr std::uint16_t kPelt = 21001, kJelly = 21002, kHerbs = 21003, kSword = 21004;
}  // namespace loot_item

// The loot items' records for the practice world's item table.
std::vector<ObjDataSpec> PracticeLoot_ItemSpecs();

class PracticeLoot {
 public:
  // How far from a player an item may lie to be picked up, and the bag's size (the world tells it).
  static constexpr std::int32_t kPickupReach = 120;
  static constexpr std::uint16_t kBagCapacity = 100;

  explicit PracticeLoot(const PracticeWorld& world);

  // A player's map was loaded: what lies on the ground.
  void Placed(int client);
  // A monster of a record (1 slime, 2 wolf) died at the point: its loot lies down.
  void MonsterDied(std::uint16_t record, std::int32_t x, std::int32_t y);
  // A pickup request of a player; the log line, empty for a message this side does not take.
  std::string Receive(int client, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }
  const std::vector<GroundLoot>& Ground() const { return ground_; }
  // At most this much lies on the ground; more vanishes oldest first, as the players are told.
  static constexpr std::size_t kGroundKept = 200;

 private:
  void Send(int client, WorldMessage m) { outbox_.emplace_back(client, std::move(m)); }
  void ToPlaced(const WorldMessage& m);
  void LayDown(const GroundLoot& item);

  const PracticeWorld& world_;
  std::vector<GroundLoot> ground_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
  int drops_ = 0;
};

}  // namespace qel::test
