#include "support/practice_craft.h"

#include <algorithm>
#include <exception>

#include "common/byte_io.h"
#include "support/practice_trade.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {

using namespace craft_code;

constexpr const char* kSmithName = "\xC5K\xA6K";  // 鐵匠

WorldMessage CraftMessage(std::int32_t code, ByteWriter& out) { return {code, out.TakeString()}; }

// 6/9: one piece with its durability bytes (and its flags byte: the refinement or fusion mark).
WorldMessage CraftGained(std::uint16_t id, std::uint8_t durability, std::uint8_t maxDurability, std::uint8_t flags = 0) {
  ByteWriter o;
  o.U8(9);
  o.U16(id);
  o.U8(durability);
  o.U8(maxDurability);
  o.U8(flags);
  o.U16(1);
  return CraftMessage(world_code::kOwnStatus, o);
}

// 6/10: one piece used up.
WorldMessage CraftUsedUp(std::uint16_t id, std::uint8_t hi, std::uint8_t lo, std::uint8_t flags) {
  ByteWriter o;
  o.U8(10);
  o.U16(id);
  o.U8(hi);
  o.U8(lo);
  o.U8(flags);
  o.U16(1);
  return CraftMessage(world_code::kOwnStatus, o);
}

// A change of the bag that the world's bag mirror follows but the client is not sent (the client
// makes it itself on the refining's answer).
WorldMessage BagEdit(const WorldMessage& m) { return {PracticeBagMirror::kBagEdit, m.payload}; }

// 29/11/1: the commissioned refining refused for a reason (4: nobody asked for it, which closes the
// window; 9: the pieces are not in the bag).
WorldMessage RefineRefusal(std::uint8_t reason) {
  ByteWriter o;
  o.U8(11);
  o.U8(1);
  o.U8(reason);
  return CraftMessage(29, o);
}

// 29/11/6 result 2: the refining failed; the window closes.
WorldMessage RefineFailed() {
  ByteWriter o;
  o.U8(11);
  o.U8(6);
  o.U8(2);
  return CraftMessage(29, o);
}

// 20/46: the box repair's result (1 mended, 2 failed, 3 no such item).
WorldMessage RepairResult(std::uint8_t result) {
  ByteWriter o;
  o.U8(46);
  o.U16(0);
  o.U8(result);
  return CraftMessage(world_code::kItemUse, o);
}

// 21: a repair record, id, three bytes and the bag position.
void CounterRecord(ByteWriter& o, std::uint16_t id, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4, std::uint8_t at) {
  o.U16(id);
  o.U8(b2);
  o.U8(b3);
  o.U8(b4);
  o.U8(at);
}

constexpr const char* kSmithRepairer = "\xC5K\xA6K";  // 鐵匠
// The orders waiting at the repair counter for a repairer: owner, the helmet's wear, fee, level.
struct RepairOrder {
  const char* owner;
  std::uint8_t durability;
  std::int32_t fee;
  std::uint8_t levelLimit;
};
constexpr RepairOrder kOpenOrders[] = {{"GUAN", 8, 120, 0}, {"ZHU", 21, 60, 12}, {"WANG", 14, 90, 0}, {"LIU", 30, 200, 8}};

}  // namespace

std::vector<ObjDataSpec> PracticeCraft_ItemSpecs() {
  // The swords and the armour are pieces of their own (stack mode 1), as weapons and armour are:
  // their bag bytes are their durability, which the description shows.
  return {{.id = kSword, .name = "\xC5K\xBC" "C", .classByte = 5, .stackMode = 1, .durability = kSwordLimit},
          {.id = kFireStone, .name = "\xA4\xF5\xB5K\xA5\xDB", .classByte = 39, .stackMode = 1, .valueK = 10},
          // 皮甲: mended by the repair box, so its record names a repair craft (the smithy's, at the
          // lowest level) and its description does not call it unrepairable.
          {.id = kArmour, .name = "\xA5\xD6\xA5\xD2", .classByte = 20, .stackMode = 1, .thirdReqKind = 10, .thirdReqLevel = 1,
           .durability = kArmourWorn[1]},
          {.id = kRepairBox, .name = "\xB5L\xB6q\xAD\xD7\xB2z", .classByte = 44, .stackMode = 1},  // 無量修理
          // (a piece of its own, stack mode 1: the repair orders' pictures show it without a caption)
          {.id = kHelmet, .name = "\xC5K\xB2\xAF", .classByte = 20, .stackMode = 1, .repairId0 = kIronOre,  // 鐵盔
           .repairQty0 = kHelmetOre, .thirdReqKind = 10, .thirdReqLevel = kHelmetRepairLevel, .durability = kHelmetWorn[1]},
          {.id = kIronOre, .name = "\xC5K\xC4q", .classByte = 39, .stackMode = 2},  // 鐵礦
          {.id = kSynthesisGems[0], .name = "\xA8\xAA\xB4\xB9\xA5\xDB", .classByte = 47},  // 赤晶石
          {.id = kSynthesisGems[1], .name = "\xAB\x43\xB4\xB9\xA5\xDB", .classByte = 47},  // 青晶石
          {.id = kSynthesisGems[2], .name = "\xB6\xC0\xB4\xB9\xA5\xDB", .classByte = 47},  // 黃晶石
          {.id = kSynthesisGems[3], .name = "\xA5\xD5\xB4\xB9\xA5\xDB", .classByte = 47},  // 白晶石
          {.id = kSynthesisGems[4], .name = "\xBB\x45\xC6\x46\xA5\xDB", .classByte = 47},  // 聚靈石
          {.id = kRainbowGem, .name = "\xA4\xAD\xB1\x6D\xC4\x5F\xA5\xDB", .classByte = 47}};  // 五彩寶石
}

int PracticeCraft_RefinedMax(int aMax, int bMax) {
  const int fifth = bMax / 5;
  return aMax + std::min(kSwordLimit - aMax, fifth);
}

const PracticeCraft::Holding* PracticeCraft::Find(int client) const {
  const auto it = players_.find(client);
  return it == players_.end() ? nullptr : &it->second;
}

void PracticeCraft::Placed(int client, bool first) {
  players_.try_emplace(client);
  AppearEntry smith;
  smith.number = kSmithNumber;
  smith.x = kSmithX;
  smith.y = kSmithY;
  smith.direction = 4;
  smith.name = kSmithName;
  smith.look = 21;
  Send(client, World_AppearList(std::span(&smith, 1)));
  if (!first) return;
  Send(client, CraftGained(kSword, kSwordA[0], kSwordA[1]));
  Send(client, CraftGained(kSword, kSwordB[0], kSwordB[1]));
  Send(client, CraftGained(kFireStone, 1, 1));
  Send(client, CraftGained(kArmour, kArmourWorn[0], kArmourWorn[1]));
  Send(client, CraftGained(kRepairBox, 1, 1));
}

void PracticeCraft::Step() {
  for (auto& [client, h] : players_) {
    const PracticeWorld::Player* p = world_.FindPlayer(client);
    if (!p || !p->placed) continue;
    // The smith stands at his anvil in the village: the same point on another map is not near him.
    const std::int64_t dx = p->at.x - kSmithX, dy = p->at.y - kSmithY;
    h.near = p->map == DemoMapInfo::kMapNumber && dx * dx + dy * dy <= std::int64_t{kReach} * kReach;
    if (h.near && !h.helmetGiven) {
      h.helmetGiven = true;
      Send(client, CraftGained(kHelmet, kHelmetWorn[0], kHelmetWorn[1]));
      ByteWriter ore;
      ore.U8(9);
      ore.U16(kIronOre);
      ore.U8(0);
      ore.U8(static_cast<std::uint8_t>(kOreGiven));
      ore.U8(0);
      Send(client, CraftMessage(world_code::kOwnStatus, ore));
      for (const auto& [skill, level] : {std::pair{2, 100}, std::pair{4, 20}}) {  // fishing and cooking
        ByteWriter s;
        s.U8(4);
        s.U8(25);
        s.U8(static_cast<std::uint8_t>(skill));
        s.U8(static_cast<std::uint8_t>(level));
        s.I32(0);
        s.U8(1);
        Send(client, CraftMessage(world_code::kOwnStatus, s));
      }
      for (std::uint16_t gem : kSynthesisGems) Send(client, CraftGained(gem, 1, 1));
    }
    if (!h.near) {
      h.answered = false;
      // An accepted refining stays open while the player lays the pieces in, wherever he stands.
      if (h.offer != 0 && !h.accepted) h.offer = 0;
      continue;
    }
    if (h.offer != 0 || h.answered) continue;
    ByteWriter o;
    if (!h.refined) {
      h.offer = 1;
      o.U8(11);
      o.U8(3);
      o.U32(kSmithNumber);
      Send(client, CraftMessage(29, o));
    } else if (!h.fused) {
      h.offer = 2;
      o.U8(3);
      o.U32(kSmithNumber);
      o.U8(0);
      Send(client, CraftMessage(27, o));
    }
  }
}

std::string PracticeCraft::Refine(int client, Holding& h, const std::string& message) {
  ByteReader in(std::string_view(message).substr(2));
  const std::uint8_t kind = in.U8();
  if (kind == 5) {
    h.offer = 0;
    h.accepted = false;
    h.answered = true;
    return "refining cancelled";
  }
  const std::uint32_t partner = in.U32();
  if (h.offer != 1 || partner != kSmithNumber) {
    // Every request is answered: one the smith did not ask for (he asked again after the player
    // walked off, or never) closes the window with its reason.
    if (kind == 3 || (kind == 2 && in.Remaining() >= 1 && in.U8() == 1)) Send(client, RefineRefusal(4));
    return "refining asked of nobody: refused";
  }
  if (kind == 2) {
    if (in.U8() == 1) {
      h.accepted = true;
      return "refining accepted: the smith waits for the two pieces";
    }
    h.offer = 0;
    h.answered = true;
    return "refining refused";
  }
  if (kind != 3) return "refining message of another kind";
  const std::uint8_t slot = in.U8();
  const std::uint16_t aId = in.U16();
  const std::uint8_t aDurability = in.U8(), aMax = in.U8(), aFlags = in.U8();
  const std::uint16_t bId = in.U16();
  const std::uint8_t bDurability = in.U8(), bMax = in.U8(), bFlags = in.U8();
  h.offer = 0;
  h.accepted = false;
  h.answered = true;
  if (aId != bId || world_.Bags().Pieces(client, aId) < 2) {
    Send(client, RefineRefusal(9));
    Send(client, RefineFailed());
    return "refining refused: the two pieces are not in the bag";
  }
  const int refined = PracticeCraft_RefinedMax(aMax, bMax);
  if (aId != kSword || refined <= aMax) {
    // Only his swords take his hammer, and only below their limit: the piece stays as it was.
    Send(client, RefineFailed());
    return "refining failed: no gain for item " + std::to_string(aId) + " at " + std::to_string(aMax);
  }
  h.refined = true;
  h.answered = false;  // the fusion offer follows at once
  ByteWriter o;
  o.U8(6);
  o.U8(slot);
  o.U16(aId);
  o.U8(aDurability);
  o.U8(static_cast<std::uint8_t>(refined));
  o.U8(aFlags);
  Send(client, CraftMessage(29, o));
  Send(client, BagEdit(CraftUsedUp(aId, aDurability, aMax, aFlags)));
  Send(client, BagEdit(CraftUsedUp(bId, bDurability, bMax, bFlags)));
  Send(client, BagEdit(CraftGained(aId, aDurability, static_cast<std::uint8_t>(refined), aFlags)));
  return "refined: maximum durability " + std::to_string(aMax) + " -> " + std::to_string(refined);
}

std::string PracticeCraft::Fuse(int client, Holding& h, const std::string& message) {
  const std::uint8_t kind = static_cast<std::uint8_t>(message[1]);
  ByteReader in(std::string_view(message).substr(2));
  if (kind == 2) {
    h.offer = 0;
    h.answered = true;
    return "fusion refused";
  }
  if (kind != 4) return {};
  if (h.offer != 2 || in.U32() != kSmithNumber) return "fusion asked of nobody";
  const std::uint16_t weapon = in.U16();
  const std::uint8_t durability = in.U8(), maxDurability = in.U8(), flags = in.U8();
  const std::uint8_t slot = in.U8();
  const std::uint16_t material = in.U16();
  if (material != kFireStone) return "fusion without the fire stone refused";
  h.offer = 0;
  h.fused = true;
  ByteWriter o;
  o.U8(1);
  o.U8(slot);
  o.U16(weapon);
  o.U8(durability);
  o.U8(maxDurability);
  o.U8(1);  // the fusion mark
  Send(client, CraftMessage(27, o));
  // The client marks the weapon and takes the stone itself on the answer; the bag mirror follows.
  Send(client, BagEdit(CraftUsedUp(weapon, durability, maxDurability, flags)));
  Send(client, BagEdit(CraftGained(weapon, durability, maxDurability, 1)));
  Send(client, BagEdit(CraftUsedUp(kFireStone, 1, 1, 0)));
  return "fused the fire stone into the weapon";
}

std::string PracticeCraft::Repair(int client, const std::string& message) {
  ByteReader in(std::string_view(message).substr(2));
  const std::uint16_t box = in.U16();
  const std::uint8_t boxHi = in.U8(), boxLo = in.U8(), boxFlags = in.U8();
  in.U8();  // the box's bag position
  const std::uint16_t item = in.U16();
  const std::uint8_t durability = in.U8(), maxDurability = in.U8(), flags = in.U8();
  if (box != kRepairBox) {
    Send(client, RepairResult(3));
    return "repair with an unknown box refused";
  }
  if (item != kArmour || durability >= maxDurability) {
    Send(client, RepairResult(2));
    return "repair box: the piece was not mended";
  }
  Send(client, RepairResult(1));
  Send(client, CraftUsedUp(box, boxHi, boxLo, boxFlags));
  Send(client, CraftUsedUp(item, durability, maxDurability, flags));
  Send(client, CraftGained(item, maxDurability, maxDurability));
  return "repair box: durability " + std::to_string(durability) + " -> " + std::to_string(maxDurability);
}

std::string PracticeCraft::Counter(int client, const std::string& message) {
  const std::uint8_t sub = static_cast<std::uint8_t>(message[1]);
  ByteReader in(std::string_view(message).substr(2));
  ByteWriter o;
  if (sub == 1) {
    // The orders other players left with the counter, for a repairer: four helmets (a page) with
    // their ore.
    o.U8(8);
    for (const RepairOrder& order : kOpenOrders) {
      o.U8(static_cast<std::uint8_t>(std::string_view(order.owner).size()));
      o.Append(order.owner);
      o.U16(kHelmet);
      o.U8(order.durability);
      o.U8(kHelmetWorn[1]);
      o.U8(0);
      o.I32(order.fee);
      o.U8(order.levelLimit);
      o.U8(1);  // one material: the ore, its quantity high byte first
      o.U16(kIronOre);
      o.U8(0);
      o.U8(static_cast<std::uint8_t>(kHelmetOre));
      o.U8(0);
    }
    Send(client, CraftMessage(21, o));
    return "repair counter: the open orders listed";
  }
  if (sub == 6) {
    if (in.U16() != kHelmet) return "repair counter: no quote for that piece";
    o.U8(10);
    o.U32(kCounterFee);
    Send(client, CraftMessage(21, o));
    return "repair counter: the helmet costs " + std::to_string(kCounterFee);
  }
  if (sub != 3 && sub != 5) return {};
  const std::uint16_t id = in.U16();
  const std::uint8_t durability = in.U8(), maxDurability = in.U8(), flags = in.U8(), at = in.U8();
  std::uint32_t fee = kCounterFee;
  if (sub == 3) {
    fee = in.U32();
    in.U8();  // the level limit
  }
  int ore = 0;
  std::uint8_t oreAt = 0;
  while (in.Remaining() >= 6) {
    const std::uint16_t m = in.U16();
    const std::uint8_t hi = in.U8(), lo = in.U8();
    in.U8();
    const std::uint8_t mAt = in.U8();
    if (m == kIronOre) ore += hi << 8 | lo, oreAt = mAt;
  }
  PracticeTrade::Holding* money = trade_.FindHolding(client);
  if (id != kHelmet || ore != kHelmetOre) {
    o.U8(1);
    o.U8(2);
    Send(client, CraftMessage(21, o));
    return "repair counter: the helmet wants " + std::to_string(kHelmetOre) + " iron ore";
  }
  const std::uint32_t charged = fee + (sub == 3 ? kOrderTax : 0);
  if (money) money->money = std::max<std::int32_t>(0, money->money - static_cast<std::int32_t>(charged));
  o.U8(sub == 5 ? 11 : 7);
  CounterRecord(o, id, sub == 5 ? maxDurability : durability, maxDurability, flags, at);
  o.U32(static_cast<std::uint32_t>(money ? money->money : 0));
  if (sub == 3) o.U8(kOrderTax);
  CounterRecord(o, kIronOre, 0, static_cast<std::uint8_t>(kHelmetOre), 0, oreAt);
  Send(client, CraftMessage(21, o));
  if (sub == 5) return "repair counter: the helmet mended on the spot";
  ByteWriter done;  // the smith takes the order at once; the helmet waits in the bank
  done.U8(2);
  done.U16(id);
  done.U8(static_cast<std::uint8_t>(std::string_view(kSmithRepairer).size()));
  done.Append(kSmithRepairer);
  done.U8(1);
  Send(client, CraftMessage(21, done));
  return "repair counter: the helmet left as an order for " + std::to_string(fee);
}

std::string PracticeCraft::Synthesize(int client, const std::string& message) {
  ByteReader in(std::string_view(message).substr(2));
  const std::uint8_t mode = in.U8();
  in.U8();  // the skill
  std::uint16_t gems[5];
  for (std::uint16_t& g : gems) g = in.U16();
  ByteWriter o;
  o.U8(25);
  o.U8(1);
  const bool made = mode == 1 && std::equal(std::begin(gems), std::end(gems), std::begin(kSynthesisGems));
  o.U8(made ? 1 : 2);
  o.U16(made ? kRainbowGem : 0);
  Send(client, CraftMessage(9, o));
  if (!made) return "gem synthesis of another set failed";
  Send(client, CraftGained(kRainbowGem, 1, 1));  // the gems left the bag when they were laid in
  return "gem synthesis made the rainbow gem";
}

std::string PracticeCraft::Receive(int client, const std::string& message) {
  const auto it = players_.find(client);
  if (it == players_.end() || message.size() < 2) return {};
  try {
    if (World_IsClientMessage(message, 28, 13)) return Refine(client, it->second, message);
    if (static_cast<std::uint8_t>(message[0]) == 25) return Fuse(client, it->second, message);
    if (World_IsClientMessage(message, 19, 36)) return Repair(client, message);
    if (static_cast<std::uint8_t>(message[0]) == 20) return Counter(client, message);
    if (World_IsClientMessage(message, 8, 16)) return Synthesize(client, message);
  } catch (const std::exception&) {
    return "smithy message cut short";
  }
  return {};
}

}  // namespace qel::test
