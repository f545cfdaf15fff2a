/*
 * Describes the practice world's items and answers the client's requests to use, give, throw, wear
 * or exchange them. The World_Read functions take a message apart or return nothing when it does
 * not fit, and the other World_ functions lay out the answers. Receive tries each kind of request
 * in turn and sends its answers through Send, with gains and losses told to the client as
 * messages. What lasts between calls here is the prize waiting for each client in prizes_ and the
 * running count draws_; hit points belong to the caller and are changed through a reference.
 */
#include "support/practice_items.h"

#include <algorithm>
#include <iterator>

#include "support/shell_writers.h"

namespace qel::test {

namespace {

// The items' names, apart from their numbers in practice_item.
namespace item_name {
constexpr const char* kPotion = "\xAA\xF7\xB3\xD0\xC3\xC4";  // 金創藥
constexpr const char* kMana = "\xA6^\xAF\xAB\xA4\xA6";  // 回神丹
constexpr const char* kFood = "\xB6\xBA\xC4{";  // 飯糰
constexpr const char* kPackage = "\xA6\xCA\xC4_\xC5n";  // 百寶囊
// The literal is split before B, a hex digit that the escape before it would otherwise take in.
// The name with an "e" below is split for the same reason.
constexpr const char* kDrawBox = "\xA9\xAF\xB9" "B\xC4_\xB2\xB0";  // 幸運寶盒
constexpr const char* kTimed = "\xA5\xCD\xA9R\xA4\xA6";  // 生命丹
constexpr const char* kHoe = "\xBES\xC0Y";  // 鋤頭
constexpr const char* kFlower = "\xAA\xB4\xBA\xC0\xAA\xE1";  // 玫瑰花
constexpr const char* kLooks = "\xA9\xF6\xAE" "e\xA4\xA6";  // 易容丹
constexpr const char* kSnowball = "\xB3\xB7\xB2\x79";  // 雪球
// The package's six weapons, in choice order.
constexpr const char* kPackageWeapons[] = {
    "\xAA\xF8\xBC\x43",  // 長劍
    "\xA4j\xA4M",         // 大刀
    "\xAA\xF8\xBAj",     // 長槍
    "\xC5K\xAE\xB0",     // 鐵扇
    "\xB5u\xA4}",         // 短弓
    "\xAAk\xA7\xFA",     // 法杖
};
constexpr const char* kLeafSpell = "\xB8\xAD\xA4\xA7\xB3N";  // 葉之術
constexpr const char* kRidingSword = "\xC3\x4D\xA7\x4C\xBC\x43";  // 騎兵劍
constexpr const char* kRidingBlade = "\xC3\x4D\xA7\x4C\xA4\x4D";  // 騎兵刀
}  // namespace item_name

// The use kind that the usable helper gives; the spell item replaces it with 10 and the weapons
// have 8.
constexpr std::uint8_t kUsable = 9;
// The hoe and the weapons have stack mode 1 instead, together with a durability.
constexpr std::uint8_t kStacks = 2;

struct BagItem {
  std::uint16_t id;
  std::uint16_t count;
};
// What Placed hands out, in this order. The spell item and the weapons have specs but are not in
// it; the package weapons come through the exchange in Receive.
constexpr BagItem kBag[] = {{practice_item::kPotion, 20}, {practice_item::kMana, 10}, {practice_item::kFood, 5},
                            {practice_item::kPackage, 1}, {practice_item::kDrawBox, 3}, {practice_item::kTimedPill, 2},
                            {practice_item::kHoe, 1},     {practice_item::kFlower, 5},
                            {practice_item::kLooks, 2},   {practice_item::kSnowball, practice_item::kSnowballs}};

// Receive asks this before taking a used piece away, so using the hoe does not cost the hoe.
bool Stacks(std::uint16_t id) { return id != practice_item::kHoe; }

}  // namespace

std::vector<ObjDataSpec> PracticeItems_Specs() {
  // Class permissions stay at the defaults of ObjDataSpec here; the hoe, the spell item and the
  // weapons set their own.
  auto usable = [](std::uint16_t id, const char* name, std::int16_t picture, std::uint8_t kind, std::int16_t value) {
    ObjDataSpec s;
    s.id = id;
    s.name = name;
    s.valueA = picture;
    s.stackMode = kStacks;
    s.useKind = kUsable;
    s.unitWeight = 1;
    s.effectKind0 = kind;
    s.effectValue0 = value;
    return s;
  };
  // After the name come the picture, the effect kind and the effect value. The potion's value is
  // the same constant that Receive adds to the hit points, so the item's data and its effect
  // change together.
  std::vector<ObjDataSpec> specs = {
      usable(practice_item::kPotion, item_name::kPotion, 1, 1, static_cast<std::int16_t>(practice_item::kPotionHeal)),
      usable(practice_item::kMana, item_name::kMana, 2, 2, 40),
      usable(practice_item::kFood, item_name::kFood, 3, 3, 20),
      usable(practice_item::kPackage, item_name::kPackage, 4, 0, 0),
      usable(practice_item::kDrawBox, item_name::kDrawBox, 5, 0, 0),
      usable(practice_item::kTimedPill, item_name::kTimed, 6, 5, 1000),
      usable(practice_item::kFlower, item_name::kFlower, 8, 0, 0),
      usable(practice_item::kLooks, item_name::kLooks, 9, 0, 0),
      usable(practice_item::kSnowball, item_name::kSnowball, 11, 0, 0),
  };
  ObjDataSpec hoe;
  hoe.id = practice_item::kHoe;
  hoe.name = item_name::kHoe;
  hoe.valueA = 7;
  hoe.stackMode = 1;
  hoe.durability = 100;
  hoe.unitWeight = 3;
  hoe.classPermissions[0] = hoe.classPermissions[1] = hoe.classPermissions[2] = 0xFF;
  specs.push_back(hoe);
  // The spell item goes on the quick-item strip (use kind 10), whose click casts it.
  ObjDataSpec leaf = usable(practice_item::kLeafSpell, item_name::kLeafSpell, 10, 0, 0);
  leaf.useKind = 10;
  leaf.classPermissions[0] = leaf.classPermissions[1] = leaf.classPermissions[2] = 0xFF;
  specs.push_back(leaf);
  // A weapon held in the weapon hand; the bag's weapon sets put it on.
  auto weapon = [](std::uint16_t id, const char* name, std::int16_t picture, std::uint8_t itemClass, std::uint8_t weight) {
    // Starts with all permission bits set; a weapon meant for fewer classes is narrowed after it
    // is added, as the long sword is.
    ObjDataSpec s;
    s.id = id;
    s.name = name;
    s.valueA = picture;
    s.classByte = itemClass;
    s.stackMode = 1;
    s.durability = 50;
    s.unitWeight = weight;
    s.useKind = 8;
    s.classPermissions[0] = s.classPermissions[1] = s.classPermissions[2] = 0xFF;
    return s;
  };
  // Choices and names are matched by index, so both tables must keep the same order and length.
  // The pictures count from 1.
  for (std::size_t i = 0; i < std::size(practice_item::kPackageChoices); ++i)
    specs.push_back(weapon(practice_item::kPackageChoices[i], item_name::kPackageWeapons[i], static_cast<std::int16_t>(i + 1),
                           practice_item::kEquipmentClass, 2));
  // The long sword is the knights' own (its feature line reads 義士職業專用): a weapon of the
  // knights' first class (weapon classes 1 to 3 are the knights'), which only the four tiers of the
  // knight (permission bits 1 to 4) may wear.
  ObjDataSpec& longSword = specs[specs.size() - std::size(practice_item::kPackageChoices)];
  // The reference is found by counting back from the end, so the package weapons must be the last
  // added at this point. It is also good only until the next push_back, which may move the
  // elements; the changes must therefore stay ahead of the riding weapons.
  longSword.classByte = practice_item::kLongSwordClass;
  // Sets the four high bits of the first byte and clears the rest, in place of the 0xFF that the
  // weapon helper gave.
  longSword.classPermissions[0] = 0xF0;
  longSword.classPermissions[1] = longSword.classPermissions[2] = 0;
  specs.push_back(weapon(practice_item::kRidingSword, item_name::kRidingSword, 0, practice_item::kRidingSwordClass, 3));
  specs.push_back(weapon(practice_item::kRidingBlade, item_name::kRidingBlade, 0, practice_item::kRidingBladeClass, 3));
  return specs;
}

// The count is what this one event adds, not a total: DrawPick passes 1 whatever the client
// already holds.
WorldMessage World_ItemGained(std::uint16_t itemId, std::uint16_t count) {
  ByteWriter out;
  out.U8(13);
  out.U16(itemId);
  out.U16(count);
  return {world_code::kOwnStatus, out.TakeString()};
}

// Same layout as the gain, told apart by the sub-code 14 instead of 13.
WorldMessage World_ItemTaken(std::uint16_t itemId, std::uint16_t count) {
  ByteWriter out;
  out.U8(14);
  out.U16(itemId);
  out.U16(count);
  return {world_code::kOwnStatus, out.TakeString()};
}

// The id, the three bytes and the position go back just as the request gave them; Receive passes
// them through from World_ReadItemUse.
WorldMessage World_UseConfirmed(std::uint16_t itemId, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                                std::uint8_t position) {
  ByteWriter out;
  out.U8(1);
  out.U16(itemId);
  out.U8(b2);
  out.U8(b3);
  out.U8(b4);
  out.U8(position);
  return {world_code::kItemUse, out.TakeString()};
}

// The use confirmation's layout with sub-code 3 and the equipment slot added at the end.
WorldMessage World_Equipped(std::uint16_t itemId, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
                            std::uint8_t position, std::uint8_t slot) {
  ByteWriter out;
  out.U8(3);
  out.U16(itemId);
  out.U8(b2);
  out.U8(b3);
  out.U8(b4);
  out.U8(position);
  out.U8(slot);
  return {world_code::kItemUse, out.TakeString()};
}

// The item's bytes stand where World_ReadItemUse has them, but the slot comes after the check
// word, at byte 10, hence the eleven bytes needed.
std::optional<std::pair<ClientItemUse, std::uint8_t>> World_ReadEquip(const std::string& message) {
  // 19/2: the item, its bag position, a check word and the equipment slot.
  if (message.size() < 11 || static_cast<std::uint8_t>(message[0]) != 19 || static_cast<std::uint8_t>(message[1]) != 2)
    return std::nullopt;
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(message[at]); };
  ClientItemUse use;
  use.sub = 2;
  // Low byte first: 0x34 then 0x12 is item 0x1234, or 4660.
  use.itemId = static_cast<std::uint16_t>(byte(2) | byte(3) << 8);
  use.b2 = byte(4);
  use.b3 = byte(5);
  use.b4 = byte(6);
  use.position = byte(7);
  return std::pair<ClientItemUse, std::uint8_t>{use, byte(10)};
}

// The giver comes before the receiver; both are character numbers, not client numbers.
WorldMessage World_ItemGift(std::uint32_t user, std::uint32_t target, std::uint16_t itemId) {
  ByteWriter out;
  out.U8(13);
  out.U32(user);
  out.U32(target);
  out.U16(itemId);
  return {world_code::kItemUse, out.TakeString()};
}

WorldMessage World_DrawRoll(std::uint16_t box, const std::vector<std::uint16_t>& candidates) {
  ByteWriter out;
  out.U8(84);
  out.U8(1);
  out.U16(box);
  // The count is one byte, so a roll can list at most 255 candidates.
  out.U8(static_cast<std::uint8_t>(candidates.size()));
  for (std::uint16_t id : candidates) out.U16(id);
  return {world_code::kItemUse, out.TakeString()};
}

WorldMessage World_DrawStop(std::uint16_t prize) {
  ByteWriter out;
  out.U8(84);
  out.U8(2);
  // Where the roll names the box, the stop carries 0; the prize follows.
  out.U16(0);
  out.U16(prize);
  return {world_code::kItemUse, out.TakeString()};
}

WorldMessage World_TimedEffect(std::uint8_t effect, std::uint16_t minutes, std::uint16_t value) {
  ByteWriter out;
  out.U8(35);
  out.U8(13);
  out.U8(effect);
  out.U16(minutes);
  out.U16(value);
  return {world_code::kOwnStatus, out.TakeString()};
}

// Accepts sub-code 1, a use, and 9, a gift. A gift needs four more bytes for the receiver, so one
// of 8 to 11 bytes is refused; for a use the target keeps its default.
std::optional<ClientItemUse> World_ReadItemUse(const std::string& message) {
  if (message.size() < 8 || static_cast<std::uint8_t>(message[0]) != 19) return std::nullopt;
  auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(message[at]); };
  ClientItemUse use;
  use.sub = byte(1);
  if (use.sub != 1 && use.sub != 9) return std::nullopt;
  use.itemId = static_cast<std::uint16_t>(byte(2) | byte(3) << 8);
  use.b2 = byte(4);
  use.b3 = byte(5);
  use.b4 = byte(6);
  use.position = byte(7);
  if (use.sub == 9) {
    if (message.size() < 12) return std::nullopt;
    // The top byte is widened to unsigned before the shift, since 0x80 or more moved up 24 bits
    // does not fit a signed int.
    use.target = static_cast<std::uint32_t>(byte(8) | byte(9) << 8 | byte(10) << 16 | std::uint32_t{byte(11)} << 24);
  }
  return use;
}

// Gives the request's kind and the box's item id; DrawPick decides what the kind means.
std::optional<std::pair<int, std::uint16_t>> World_ReadDrawPick(const std::string& message) {
  if (message.size() < 5 || static_cast<std::uint8_t>(message[0]) != 19 || static_cast<std::uint8_t>(message[1]) != 72)
    return std::nullopt;
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(message[at]); };
  return std::pair<int, std::uint16_t>{byte(2), static_cast<std::uint16_t>(byte(3) | byte(4) << 8)};
}

// Serves the two steps after a box is opened. Kind 2 shows the prize and leaves it waiting, so it
// can be asked again; kind 3 hands it over and ends the draw. Without a waiting prize, or with
// another box id, nothing is sent.
std::string PracticeItems::DrawPick(int client, int kind, std::uint16_t box) {
  const auto it = prizes_.find(client);
  if (it == prizes_.end() || box != practice_item::kDrawBox) return "draw request without a draw";
  if (kind == 2) {
    Send(client, World_DrawStop(it->second));
    return "the draw stops at " + std::to_string(it->second);
  }
  if (kind != 3) return "draw request " + std::to_string(kind) + " ignored";
  // The prize is copied first, because erasing the entry makes the iterator unusable. With the
  // entry gone, a second accept finds no draw.
  const std::uint16_t prize = it->second;
  prizes_.erase(it);
  Send(client, World_ItemGained(prize, 1));
  return "draw accepted: prize " + std::to_string(prize);
}

void PracticeItems::Placed(int client) {
  for (const BagItem& item : kBag) Send(client, World_ItemGained(item.id, item.count));
}

// The kinds of request are told apart by their second byte, and each length is checked before the
// bytes are read. An empty string means the message was none of them, so the caller can offer it
// elsewhere. A refusal returns a log line but sends nothing.
std::string PracticeItems::Receive(int client, std::uint32_t number, std::uint32_t& hp, std::uint32_t maxHp,
                                   const std::string& message) {
  if (const auto pick = World_ReadDrawPick(message)) return DrawPick(client, pick->first, pick->second);
  if (message.size() >= 3 && static_cast<std::uint8_t>(message[0]) == 19 &&
      static_cast<std::uint8_t>(message[1]) == practice_item::kPackageExchange) {
    const int choice = static_cast<std::uint8_t>(message[2]);
    // Choices count from 1: choice 1 is the first entry of kPackageChoices, and 0 or a number past
    // the last is refused with the package kept.
    if (choice < 1 || choice > static_cast<int>(std::size(practice_item::kPackageChoices))) return "package choice refused";
    const std::uint16_t weapon = practice_item::kPackageChoices[choice - 1];
    Send(client, World_ItemTaken(practice_item::kPackage, 1));
    Send(client, World_ItemGained(weapon, 1));
    return "package exchanged for " + std::to_string(weapon);
  }
  if (message.size() >= 16 && static_cast<std::uint8_t>(message[0]) == 19 && static_cast<std::uint8_t>(message[1]) == 24) {
    // The appearance change: the item is spent, the change reported, the new look given back.
    const std::uint16_t item = static_cast<std::uint16_t>(static_cast<std::uint8_t>(message[2]) |
                                                          static_cast<std::uint8_t>(message[3]) << 8);
    // Checked before anything is sent, so a refused change costs no item.
    if (item != practice_item::kLooks) return "appearance change with item " + std::to_string(item) + " refused";
    Send(client, World_ItemTaken(item, 1));
    ByteWriter done;
    done.U8(31);
    done.U8(1);
    done.U8(1);
    Send(client, {world_code::kItemUse, done.TakeString()});
    ByteWriter look;
    look.U8(31);
    look.U8(2);
    look.U32(number);
    // Bytes 8 to 15 are the new look and go back unchanged, which is why the request must have at
    // least 16 bytes.
    for (std::size_t k = 8; k < 16; ++k) look.U8(static_cast<std::uint8_t>(message[k]));
    Send(client, {world_code::kItemUse, look.TakeString()});
    // A fixed text of the class rather than one built here, so a caller can recognise this case by
    // comparing.
    return PracticeItems::kAppearanceChanged;
  }
  if (message.size() >= 13 && static_cast<std::uint8_t>(message[0]) == 19 && static_cast<std::uint8_t>(message[1]) == 27 &&
      static_cast<std::uint8_t>(message[2]) == 1) {
    // 19/27/1: the thrown item (id and three bytes), its bag slot, the character aimed at. The
    // thrower sees it fly (20/34/1: the item, the thrower, the target) and the piece goes.
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(message[at]); };
    // The sub-code 1 at byte 2 moves the item one place further than in a use: id at 3 and 4, its
    // three bytes at 5 to 7, bag slot at 8, target at 9 to 12.
    const std::uint16_t item = static_cast<std::uint16_t>(byte(3) | byte(4) << 8);
    const std::uint32_t target = byte(9) | byte(10) << 8 | byte(11) << 16 | std::uint32_t{byte(12)} << 24;
    if (item != practice_item::kSnowball) return "throw of item " + std::to_string(item) + " refused";
    ByteWriter thrown;
    thrown.U8(34);
    thrown.U8(1);
    thrown.U16(item);
    thrown.U32(number);
    thrown.U32(target);
    Send(client, {world_code::kItemUse, thrown.TakeString()});
    Send(client, World_ItemTaken(item, 1));
    return "item " + std::to_string(item) + " thrown at character " + std::to_string(target);
  }
  if (const auto equip = World_ReadEquip(message)) {
    const ClientItemUse& e = equip->first;
    // The answer repeats the item and slot asked for, and no loss is sent for the item.
    Send(client, World_Equipped(e.itemId, e.b2, e.b3, e.b4, e.position, equip->second));
    return "item " + std::to_string(e.itemId) + " put on at equipment slot " + std::to_string(equip->second);
  }
  const std::optional<ClientItemUse> use = World_ReadItemUse(message);
  if (!use) return {};
  const std::string what = "item " + std::to_string(use->itemId) + " at bag position " + std::to_string(use->position);
  // A gift sends the gift message and the loss of one piece, both to the giver's client; it never
  // reaches the use confirmation or the effects below.
  if (use->sub == 9) {
    Send(client, World_ItemGift(number, use->target, use->itemId));
    Send(client, World_ItemTaken(use->itemId, 1));
    return what + " given to character " + std::to_string(use->target);
  }
  // The confirmation goes out ahead of the effects, and for the pill it is also what makes the
  // client take the piece.
  Send(client, World_UseConfirmed(use->itemId, use->b2, use->b3, use->b4, use->position));
  // The pill is taken by the client itself once the use is confirmed; the others are taken here.
  if (use->itemId != practice_item::kTimedPill && Stacks(use->itemId)) Send(client, World_ItemTaken(use->itemId, 1));
  if (use->itemId == practice_item::kTimedPill) {
    Send(client, World_TimedEffect(practice_item::kTimedEffect, practice_item::kTimedMinutes, practice_item::kTimedValue));
    return what + " used: timed effect " + std::to_string(practice_item::kTimedEffect) + " for " +
           std::to_string(practice_item::kTimedMinutes) + " minutes";
  }
  if (use->itemId == practice_item::kPotion) {
    // The sum is capped at the maximum, so with 10 points missing a larger heal restores only
    // those 10. The new value is written to the caller's variable and then reported.
    hp = std::min(maxHp, hp + practice_item::kPotionHeal);
    // The message has 16 bits for each value, so both must stay below 65536.
    Send(client, World_OwnHp(static_cast<std::uint16_t>(hp), static_cast<std::uint16_t>(maxHp)));
    return what + " used: hit points back to " + std::to_string(hp);
  }
  if (use->itemId == practice_item::kDrawBox) {
    const std::vector<std::uint16_t> candidates(std::begin(practice_item::kPrizes), std::end(practice_item::kPrizes));
    Send(client, World_DrawRoll(use->itemId, candidates));
    // The prize is settled when the box opens; the spin and the stop only show it. Prizes follow
    // the table in order and start again after the last: with three, the indexes run 0, 1, 2, 0.
    // The count is shared by all clients. Opening another box before accepting replaces the
    // waiting prize.
    prizes_[client] = candidates[draws_++ % candidates.size()];
    return what + " opened: the draw spins";
  }
  // Items without a branch of their own end here, with the confirmation and, except for the hoe,
  // the loss of one piece.
  return what + " used";
}

}  // namespace qel::test
