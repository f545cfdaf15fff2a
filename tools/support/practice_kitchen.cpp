/*
 * Plays the world's side of a small cooking scene: it supplies item records and a map archive for
 * setup, then answers a player's messages through Receive. Receive handles the chat word itself
 * and hands category 8 messages to Cook or Supply by their second byte. Both draw on one fish
 * count per player, which the first visit fills, and Supply also keeps a stock level. Answers
 * leave through the sender callback and map changes through the mover, while the returned string
 * is a log line.
 */
#include "support/practice_kitchen.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "common/byte_io.h"
#include "support/demo_map.h"
#include "support/mrg_writer.h"

namespace qel::test {

namespace {

using namespace kitchen_code;

WorldMessage KitchenStatus(ByteWriter& out) { return {world_code::kOwnStatus, out.TakeString()}; }

// 6/9 and 6/10: entries gained or used up. A stack carries its count in the two value bytes;
// other items name how many of the record come.
WorldMessage KitchenItem(std::uint8_t sub, std::uint16_t id, std::uint8_t hi, std::uint8_t lo, int count = 0) {
  ByteWriter o;
  o.U8(sub);
  o.U16(id);
  o.U8(hi);
  o.U8(lo);
  o.U8(0);
  if (count > 0) o.U16(static_cast<std::uint16_t>(count));
  return KitchenStatus(o);
}

// 6/4/25: a life skill's level.
WorldMessage KitchenSkill(std::uint8_t skill, std::uint8_t level) {
  ByteWriter o;
  o.U8(4);
  o.U8(25);
  o.U8(skill);
  o.U8(level);
  o.I32(0);
  o.U8(1);
  return KitchenStatus(o);
}

// 6/4/21: stamina and its maximum.
WorldMessage KitchenStamina(std::uint16_t value) {
  ByteWriter o;
  o.U8(4);
  o.U8(21);
  o.U16(value);
  o.U16(value);
  return KitchenStatus(o);
}

}  // namespace

// The dish keeps its recipe in the repair fields, and Cook takes the same kFishPerDish, so the
// record and the world's count agree.
std::vector<ObjDataSpec> PracticeKitchen_ItemSpecs() {
  return {{.id = kKnife, .name = "\xB5\xE6\xA4\x4D", .classByte = 45, .durability = kKnifeDurability},  // 菜刀
          {.id = kFish, .name = "\xC2\x41\xB3\xBD", .classByte = 39, .stackMode = 2},                   // 鮮魚
          {.id = kDish, .name = "\xAC\xF5\xBF\x4E\xB3\xBD", .classByte = 43, .stackMode = 2, .repairId0 = kFish,  // 紅燒魚
           .repairQty0 = kFishPerDish, .thirdReqKind = 11, .thirdReqLevel = kDishLevel}};
}

std::vector<std::pair<std::string, Bytes>> PracticeKitchen_InstallFiles() {
  char entry[16];
  // The precision pads with zeros to five digits, so map 1424 is stored under the entry name
  // 01424.
  std::snprintf(entry, sizeof entry, "%.5d", static_cast<int>(kKitchenMap));
  const Bytes map = DemoMap_KitchenEntry(kStoveX, kStoveY);
  return {{"Map/kitchen.mrg", MrgWriter().Add(entry, map).Build()}};
}

// Looks up without inserting, because Receive takes an entry in fish_ as proof that the starting
// kit was given.
int PracticeKitchen::FishOf(int client) const {
  const auto it = fish_.find(client);
  return it == fish_.end() ? -1 : it->second;
}

std::string PracticeKitchen::Receive(int client, std::uint16_t map, const std::string& message) {
  if (const auto chat = World_ReadChat(message); chat && chat->text == kWord) {
    if (map == kKitchenMap) {
      move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
      return "out of the kitchen";
    }
    move_(client, kKitchenMap, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    send_(client, KitchenStamina(100));
    // Tests for the entry, not the amount: a player whose fish are used up gets no second kit
    // until Leave erases the entry.
    if (fish_.count(client) == 0) {
      fish_[client] = kFishGiven;
      send_(client, KitchenItem(9, kKnife, kKnifeDurability, kKnifeDurability, 1));
      send_(client, KitchenItem(9, kFish, 0, static_cast<std::uint8_t>(kFishGiven)));
      send_(client, KitchenSkill(2, 100));  // fishing
      send_(client, KitchenSkill(4, 20));   // cooking
    }
    return "into the kitchen";
  }
  if (message.size() >= 2 && static_cast<std::uint8_t>(message[0]) == 8 && message[1] == 6) return Cook(client, message);
  if (message.size() >= 2 && static_cast<std::uint8_t>(message[0]) == 8 && (message[1] == 4 || message[1] == 5))
    return Supply(client, message);
  return {};
}

std::string PracticeKitchen::Supply(int client, const std::string& message) {
  // try_emplace sets the starting level only when the player has none. answerLevel reads through
  // this iterator, so calling it after a change sends the new level.
  const auto level = supply_.try_emplace(client, kSupplyStart).first;
  const auto answerLevel = [&] {
    ByteWriter o;
    o.U8(10);
    o.U16(static_cast<std::uint16_t>(level->second));
    o.U16(kSupplyCapacity);
    send_(client, {9, o.TakeString()});
  };
  try {
    ByteReader in(std::string_view(message).substr(2));
    if (message[1] == 5) {
      if (in.U8() != 4) return "supply of another craft asked";
      answerLevel();
      return "cooking supply at " + std::to_string(level->second) + " of " + std::to_string(kSupplyCapacity);
    }
    in.U8();  // the material class
    const std::uint16_t id = in.U16(), quantity = in.U16();
    auto& fish = fish_[client];
    if (id != kFish || quantity == 0 || quantity > fish) return "supply of something else refused";
    // The room left caps what is taken. From level 20 with 4 fish, an offer of 3 meets 30 free
    // places, so 3 go in, the level becomes 23 and 1 fish stays.
    const int taken = std::min<int>(quantity, kSupplyCapacity - level->second);
    fish -= taken;
    level->second += taken;
    if (taken > 0) send_(client, KitchenItem(10, kFish, 0, static_cast<std::uint8_t>(taken)));
    answerLevel();
    return "supplied " + std::to_string(taken) + " fish";
  } catch (const std::exception&) {
    return "supply message cut short";
  }
}

std::string PracticeKitchen::Cook(int client, const std::string& message) {
  try {
    ByteReader in(std::string_view(message).substr(2));
    // The fields are read before fish_ is touched, so a throw while reading leaves the count as it
    // was.
    const std::uint8_t skill = in.U8();
    const std::uint16_t tool = in.U16();
    in.Skip(3);
    in.U8();  // the tool's bag slot
    const std::uint16_t product = in.U16();
    auto& fish = fish_[client];
    if (skill != 4 || tool != kKnife || product != kDish) return "cooking of something else refused";
    // Checked before subtracting, so the count never falls below 0 and -1 keeps its meaning in
    // FishOf. From 4 fish two cookings succeed and the third is refused.
    if (fish < kFishPerDish) return "cooking without enough fish refused";
    fish -= kFishPerDish;
    ByteWriter got;
    got.U8(11);
    got.U16(kDish);
    send_(client, {9, got.TakeString()});
    send_(client, KitchenItem(10, kFish, 0, static_cast<std::uint8_t>(kFishPerDish)));
    send_(client, KitchenItem(9, kDish, 0, 1));
    return "cooked a braised fish: " + std::to_string(fish) + " fish left";
  } catch (const std::exception&) {
    return "cooking message cut short";
  }
}

}  // namespace qel::test
