/*
 * Keeps one list of items lying on the ground, shared by all players, and queues the messages that
 * tell players of its changes. A monster's death goes through LayDown, which adds to the list and
 * announces the item; a pickup request goes through Receive, which finds the item, measures the
 * distance, removes it and credits the player. The list runs from oldest to newest, which the
 * limit on its length depends on. Messages wait in the outbox in the order they were queued until
 * the caller takes them.
 */
#include "support/practice_loot.h"

#include <algorithm>
#include <array>

#include "support/practice_world.h"
#include "support/shell_writers.h"

namespace qel::test {

namespace {

// 狼皮, 黏液, 草藥, 鐵劍
constexpr const char* kPeltName = "\xAFT\xA5\xD6";
constexpr const char* kJellyName = "\xC2H\xB2G";
constexpr const char* kHerbsName = "\xAF\xF3\xC3\xC4";
constexpr const char* kSwordName = "\xC5K\xBC\x43";

// The items laid on the road at the start: herbs and a sword between the start and the village.
constexpr std::array<GroundLoot, 3> kRoadLoot{{{loot_item::kHerbs, 0, 3, 0, 1060, 700},
                                               {loot_item::kSword, 30, 30, 0, 900, 660},
                                               {loot_item::kHerbs, 0, 5, 0, 760, 650}}};

// Item table record offsets the ObjDataSpec writer leaves 0: the unit weight.

bool LootStacks(std::uint16_t id) { return id == loot_item::kJelly || id == loot_item::kHerbs; }

// Nine bytes per item. Receive reads a pickup request in this same order, so the two must change
// together.
void LootRecord(ByteWriter& out, const GroundLoot& item) {
  out.U16(item.id);
  out.U8(item.b1);
  out.U8(item.b2);
  out.U8(item.b3);
  out.U16(item.x);
  out.U16(item.y);
}

// No item count is written; the number of items follows from the length. Three items make 1 + 3 *
// 9 = 28 bytes.
WorldMessage LootMessage(std::uint8_t sub, std::span<const GroundLoot> items) {
  ByteWriter out;
  out.U8(sub);
  for (const GroundLoot& item : items) LootRecord(out, item);
  return {world_code::kItemUse, out.TakeString()};
}

}  // namespace

WorldMessage World_GroundItemAdded(const GroundLoot& item) { return LootMessage(7, std::span(&item, 1)); }
WorldMessage World_GroundItemRemoved(const GroundLoot& item) { return LootMessage(5, std::span(&item, 1)); }
WorldMessage World_GroundItems(std::span<const GroundLoot> items) { return LootMessage(8, items); }

// A stack's message ends after the item bytes (6 bytes), another item's has the extra word (8
// bytes), so the flag must suit the item or the message has the wrong length.
WorldMessage World_ItemGained(const GroundLoot& item, bool stack) {
  ByteWriter out;
  out.U8(9);
  out.U16(item.id);
  out.U8(item.b1);
  out.U8(item.b2);
  out.U8(item.b3);
  if (!stack) out.U16(1);
  return {world_code::kOwnStatus, out.TakeString()};
}

namespace {

struct LootSpec {
  std::uint16_t id;
  const char* name;
  std::uint8_t stack;
  std::uint8_t weight;
};
// The items with stack value 2 are the ones LootStacks names by id; a new stacking item has to be
// entered in both places.
constexpr LootSpec kLootSpecs[] = {{loot_item::kPelt, kPeltName, 0, 3},
                                   {loot_item::kJelly, kJellyName, 2, 1},
                                   {loot_item::kHerbs, kHerbsName, 2, 1},
                                   {loot_item::kSword, kSwordName, 1, 8}};

}  // namespace

std::vector<ObjDataSpec> PracticeLoot_ItemSpecs() {
  std::vector<ObjDataSpec> records;
  for (const LootSpec& s : kLootSpecs) {
    ObjDataSpec r;
    r.id = s.id;
    r.name = s.name;
    r.stackMode = s.stack;
    r.unitWeight = s.weight;
    records.push_back(r);
  }
  return records;
}

// The world is held by reference and must outlive this object. The road items are copied, so one
// that is picked up does not come back.
PracticeLoot::PracticeLoot(const PracticeWorld& world) : world_(world), ground_(kRoadLoot.begin(), kRoadLoot.end()) {}

// Players on other maps or still loading are left out; they learn the state from the full list
// that Placed sends.
void PracticeLoot::ToPlaced(const WorldMessage& m) {
  for (const auto& [client, p] : world_.Players())
    if (p.placed && p.map == DemoMapInfo::kMapNumber) Send(client, m);
}

void PracticeLoot::Placed(int client) { Send(client, World_GroundItems(ground_)); }

void PracticeLoot::LayDown(const GroundLoot& item) {
  // Loot nobody picks up does not pile up for ever: past the bound the oldest vanishes.
  if (ground_.size() >= kGroundKept) {
    // Copied before the erase, since a reference to the front would then show the next item.
    const GroundLoot oldest = ground_.front();
    ground_.erase(ground_.begin());
    ToPlaced(World_GroundItemRemoved(oldest));
  }
  ground_.push_back(item);
  ToPlaced(World_GroundItemAdded(item));
}

void PracticeLoot::MonsterDied(std::uint16_t record, std::int32_t x, std::int32_t y) {
  // Near the map's edge an offset can go below 0; without the clamp, x = 3 would give -3 and wrap
  // to 65533.
  const auto at = [](std::int32_t v) { return static_cast<std::uint16_t>(std::clamp<std::int32_t>(v, 0, 65535)); };
  // One counter for all monsters, raised before use: death 2 adds herbs, death 3 gives 4 jelly if
  // it is a slime, and death 6 does both.
  ++drops_;
  // A wolf leaves its pelt, a slime a little jelly (more every third time); the second item of a
  // drop lies a little aside so that both can be clicked.
  if (record == 2) {
    LayDown({loot_item::kPelt, 20, 20, 0, at(x - 6), at(y - 4)});
  } else {
    LayDown({loot_item::kJelly, 0, static_cast<std::uint8_t>(drops_ % 3 == 0 ? 4 : 2), 0, at(x - 6), at(y - 4)});
  }
  if (drops_ % 2 == 0) LayDown({loot_item::kHerbs, 0, 1, 0, at(x + 18), at(y + 6)});
}

std::string PracticeLoot::Receive(int client, const std::string& message) {
  if (message.size() < 2 || message[0] != 19 || message[1] != 4) return {};
  ByteReader r(std::string_view(message).substr(2));
  GroundLoot wanted;
  // Two header bytes and the nine of the item; nothing is read from a shorter message.
  if (message.size() < 11) return "pickup request cut short";
  wanted.id = r.U16();
  wanted.b1 = r.U8();
  wanted.b2 = r.U8();
  wanted.b3 = r.U8();
  wanted.x = r.U16();
  wanted.y = r.U16();
  const std::string what = "pickup of item " + std::to_string(wanted.id) + " at (" + std::to_string(wanted.x) + ", " +
                           std::to_string(wanted.y) + ")";
  // All fields must match, position included. Once one player has the item, a second request for
  // it ends here.
  const auto it = std::find(ground_.begin(), ground_.end(), wanted);
  if (it == ground_.end()) return what + ": nothing lies there";
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (!p) return {};
  const std::int64_t dx = p->at.x - wanted.x, dy = p->at.y - wanted.y;
  // Squares are compared, which saves the root, and the limit itself counts as within reach: 72
  // across and 96 down give 5184 + 9216 = 14400, exactly 120 * 120.
  if (dx * dx + dy * dy > std::int64_t{kPickupReach} * kPickupReach) return what + ": out of reach";
  ground_.erase(it);
  // The removal is queued for everybody before the gain goes to the one player. wanted is a copy,
  // so it is still usable after the erase.
  ToPlaced(World_GroundItemRemoved(wanted));
  Send(client, World_ItemGained(wanted, LootStacks(wanted.id)));
  return what + ": into the bag";
}

}  // namespace qel::test
