#include "support/practice_porter.h"

#include <cstdio>
#include <span>

#include "support/demo_map.h"
#include "support/event_writers.h"
#include "support/mrg_writer.h"
#include "support/practice_folk.h"
#include "support/practice_trade.h"

namespace qel::test {
namespace {

namespace yard = porter_code;

constexpr std::uint8_t kPorterWork = 8, kPorterShop = 14, kPorterBank = 15;
constexpr std::int32_t kPorterWorkAnswer = 9, kPorterShopAnswer = 15, kPorterBankAnswer = 16;
constexpr std::uint8_t kPorterFarmingState = 3;
constexpr std::uint8_t kPorterSpAttribute = 21;

// The first material of each job code (1 farming, 2 fishing, 3 hunting, 5 logging, 6 mining, 7
// herbs).
std::uint16_t PorterMaterialOfJob(int job) {
  switch (job) {
    case 1:
      return 25064;
    case 2:
      return 25031;
    case 3:
      return 25012;
    case 5:
      return 25053;
    case 6:
      return 25001;
    case 7:
      return 25042;
    default:
      return 0;
  }
}

std::uint8_t PorterByte(const std::string& m, std::size_t at) {
  return at < m.size() ? static_cast<std::uint8_t>(m[at]) : 0;
}
std::uint16_t PorterWord(const std::string& m, std::size_t at) {
  return static_cast<std::uint16_t>(PorterByte(m, at) | PorterByte(m, at + 1) << 8);
}
std::uint32_t PorterLong(const std::string& m, std::size_t at) {
  return static_cast<std::uint32_t>(PorterWord(m, at)) | static_cast<std::uint32_t>(PorterWord(m, at + 2)) << 16;
}

WorldMessage PorterStamina(std::uint16_t sp) {
  ByteWriter o;
  o.U8(4);
  o.U8(kPorterSpAttribute);
  o.U16(sp);
  o.U16(yard::kMaxSp);
  return {world_code::kOwnStatus, o.TakeString()};
}

// 6/9 (gained) or 6/10 (taken): one piece of a single item with its bytes.
WorldMessage PorterPiece(std::uint8_t sub, std::uint16_t id, std::uint8_t hi, std::uint8_t lo) {
  ByteWriter o;
  o.U8(sub);
  o.U16(id);
  o.U8(hi);
  o.U8(lo);
  o.U8(0);
  o.U16(1);
  return {world_code::kOwnStatus, o.TakeString()};
}

static_assert(kDemoPorterMap == yard::kYardMap && kDemoPorterNpc == yard::kMasterNpc && kDemoPorterEventId == yard::kMasterEventId,
              "the porter master of the event archive stands in the yard");

// The yard answers for a city's tool shop (sub-scene 19) and its buyers of materials (6 to 16).
bool PorterCityShop(std::uint32_t npc) { return npc % 100 == 19 || (npc % 100 >= 6 && npc % 100 <= 16); }

}  // namespace

std::vector<std::pair<std::string, Bytes>> PracticePorter_InstallFiles() {
  std::vector<std::pair<std::string, std::pair<int, int>>> objects;
  for (int i = 0; i < yard::kFields; ++i)
    objects.push_back({"wa005.bmp", {yard::kFieldsLeft + (i % 5) * yard::kFieldStepX, yard::kFieldsTop + (i / 5) * yard::kFieldStepY}});
  objects.push_back({"house.bmp", {yard::kHutX, yard::kHutY}});
  char entry[16];
  std::snprintf(entry, sizeof entry, "%.5d", static_cast<int>(yard::kYardMap));
  MrgWriter maps;
  maps.Add(entry, DemoMap_EntryWith(objects));
  return {{"Map/porter.mrg", maps.Build()}};
}

std::vector<ObjDataSpec> PracticePorter_ItemSpecs() {
  // Farming's ten crops (the hoe is the practice bag's): 番藷, 黃豆, 蘿蔔, 白菜, 菠菜, 蕃茄, 芥菜, 稻米, 玉米,
  // 小麥.
  static constexpr const char* kCrops[] = {"\xB5\x66\xC3\xC5", "\xB6\xC0\xA8\xA7", "\xC5\xDA\xBD\xB3", "\xA5\xD5\xB5\xE6",
                                           "\xB5\xD4\xB5\xE6", "\xBF\xBB\xAD\x58", "\xAA\xE3\xB5\xE6", "\xBD\x5F\xA6\xCC",
                                           "\xA5\xC9\xA6\xCC", "\xA4\x70\xB3\xC1"};
  std::vector<ObjDataSpec> specs;
  for (std::uint16_t k = 0; k < 10; ++k)
    specs.push_back({.id = static_cast<std::uint16_t>(yard::kFirstCrop + k), .name = kCrops[k], .classByte = 38, .stackMode = 2,
                     .unitWeight = yard::kCropWeight});
  return specs;
}

WorldMessage PracticePorter::MasterAppear() {
  const NpcEntry master{yard::kMasterNpc, static_cast<std::uint16_t>(yard::kMasterX), static_cast<std::uint16_t>(yard::kMasterY), 0};
  return World_NpcsAppear(std::span(&master, 1));
}

void PracticePorter::Send(int client, WorldMessage m) {
  if (send_)
    send_(client, std::move(m));
  else
    outbox_.emplace_back(client, std::move(m));
}

std::int32_t& PracticePorter::MoneyOf(int client, Worker& w) {
  if (purse_)
    if (std::int32_t* money = purse_(client)) return *money;
  return w.money;
}

std::int32_t PracticePorter::Money(int client) const {
  if (purse_)
    if (const std::int32_t* money = purse_(client)) return *money;
  const auto it = workers_.find(client);
  return it == workers_.end() ? 0 : it->second.money;
}

PracticePorter::Tally PracticePorter::TallyOf(int client) const {
  const auto it = workers_.find(client);
  return it == workers_.end() ? Tally{} : it->second.tally;
}

std::string PracticePorter::Arrive(int client, Worker& w, std::uint16_t map) {
  if (map == yard::kYardMap) {
    // Leaving: the figure stands idle again.
    if (w.figureWorking && w.number != 0) Send(client, World_ManState(w.number, 0));
    if (w.ownHoeKept) Send(client, PorterPiece(9, yard::kHoe, yard::kOwnHoeDurability, yard::kOwnHoeDurability));
    w.working = w.figureWorking = w.resting = w.ownHoeKept = false;
    if (move_) move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
    return "out of the porter's yard";
  }
  if (move_) move_(client, yard::kYardMap, yard::kArriveX, yard::kArriveY);
  w.sp = yard::kMaxSp;
  Send(client, PorterStamina(w.sp));
  HandOverHoe(client, w);
  return "to the porter's yard, a worn hoe handed over for the player's own";
}

void PracticePorter::HandOverHoe(int client, Worker& w) {
  // The yard keeps the player's own hoe while he works there and hands him a worn one of its own.
  if (!w.ownHoeKept) Send(client, PorterPiece(10, yard::kHoe, yard::kOwnHoeDurability, yard::kOwnHoeDurability));
  w.ownHoeKept = true;
  Send(client, PorterPiece(9, yard::kHoe, yard::kGivenHoeDurability, yard::kHoeDurability));
}

void PracticePorter::Leave(int client, std::optional<std::uint32_t> account) {
  const auto it = workers_.find(client);
  if (it == workers_.end()) return;
  if (account && it->second.hired) {
    Worker kept = it->second;
    // The job, a rest and the kept hoe end with the link; the hire runs on.
    kept.working = kept.figureWorking = kept.resting = kept.ownHoeKept = false;
    kept.number = 0;
    kept_[*account] = kept;
  }
  workers_.erase(it);
}

std::string PracticePorter::Resume(int client, std::uint32_t account) {
  const auto it = kept_.find(account);
  if (it == kept_.end()) return {};
  Worker& w = workers_[client] = it->second;
  kept_.erase(it);
  // The new login's bag holds the own hoe again: the yard keeps it and hands out a worn one, as on
  // arrival. The porter's flag and then the stamina follow the tools, so that the work resumed on
  // the stamina finds the yard's hoe.
  if (move_) move_(client, yard::kYardMap, yard::kArriveX, yard::kArriveY);
  HandOverHoe(client, w);
  Send(client, WorldMessage{kPorterWorkAnswer, std::string(1, '\x10')});
  w.sp = yard::kMaxSp;
  Send(client, PorterStamina(w.sp));
  return "porter: the account's hired worker taken up again in the yard";
}

std::string PracticePorter::Receive(int client, const std::string& message, std::uint32_t now, std::uint16_t map,
                                    std::uint32_t number) {
  if (message.size() < 2) return {};
  Worker& w = workers_[client];
  if (number != 0) w.number = number;
  if (const auto chat = World_ReadChat(message); chat && chat->text == kWord) return Arrive(client, w, map);
  const std::uint8_t category = PorterByte(message, 0), sub = PorterByte(message, 1);
  // The player's own stop sends two at once (one for the job, one for the cycle); a stop of the
  // cycle's steps comes alone.
  const bool stop = category == kPorterWork && sub == 2;
  const bool secondStop = stop && w.lastWasStop && w.lastStopAt == now;
  w.lastWasStop = stop && !secondStop;
  if (stop) w.lastStopAt = now;
  if (category == kPorterWork && sub == 8) {
    const int days = PorterByte(message, 2) == 0 ? 1 : PorterByte(message, 2);
    std::int32_t& money = MoneyOf(client, w);
    if (money < kHireFee * days) return "porter: the hire refused, money short";
    money -= kHireFee * days;
    w.hired = true;
    w.hireEnd = now + kHireMs * static_cast<std::uint32_t>(days);
    ++w.tally.hires;
    Send(client, World_OwnMoney(money));
    Send(client, WorldMessage{kPorterWorkAnswer, std::string(1, '\x10')});
    return "porter: hired for " + std::to_string(days) + (days == 1 ? " day" : " days");
  }
  if (map != yard::kYardMap) return {};
  if (category == kPorterWork && (sub == 1 || sub == 2 || sub == 9)) {
    std::string line = Work(client, w, sub, message, now);
    if (secondStop) line += Work(client, w, 0, message, now);
    return line;
  }
  if (category == kPorterShop && (sub == 6 || sub == 7) && PorterCityShop(PorterLong(message, 2))) return Shop(client, w, sub, message);
  if (category == kPorterBank && sub == 4) return Store(client, w, message);
  return {};
}

std::string PracticePorter::Work(int client, Worker& w, std::uint8_t sub, const std::string& message, std::uint32_t now) {
  if (sub == 0) {
    // The second stop in a row: the client stopped its figure itself.
    w.figureWorking = false;
    if (w.number != 0) Send(client, World_ManState(w.number, 0));
    return ", the figure stands idle";
  }
  if (sub == 1) {
    w.working = true;
    w.material = PorterMaterialOfJob(PorterByte(message, 2));
    w.durability = PorterByte(message, 5);
    w.nextYield = now + kYieldMs;
    // A figure already at work is left so: a state change would end its client's cycle.
    if (!w.figureWorking && w.number != 0) Send(client, World_ManState(w.number, kPorterFarmingState));
    w.figureWorking = true;
    return "porter: the job starts";
  }
  if (sub == 2) {
    w.working = false;
    return "porter: the job stops";
  }
  w.working = false;
  std::int32_t& money = MoneyOf(client, w);
  ByteWriter o;
  o.U8(17);
  if (money < kRestFee) {
    o.U8(2);
    Send(client, WorldMessage{kPorterWorkAnswer, o.TakeString()});
    return "porter: no money for a rest";
  }
  money -= kRestFee;
  w.resting = true;
  w.restEnd = now + kRestMs;
  ++w.tally.rests;
  o.U8(1);
  o.U32(static_cast<std::uint32_t>(money));
  Send(client, WorldMessage{kPorterWorkAnswer, o.TakeString()});
  return "porter: a rest in the hut";
}

std::string PracticePorter::Shop(int client, Worker& w, std::uint8_t sub, const std::string& message) {
  std::int32_t& money = MoneyOf(client, w);
  ByteWriter o;
  if (sub == 7) {
    const std::uint16_t tool = PorterWord(message, 6);
    if (money < kToolPrice) {
      o.U8(5);
      Send(client, WorldMessage{kPorterShopAnswer, o.TakeString()});
      return "porter: a tool refused, money short";
    }
    money -= kToolPrice;
    ++w.tally.toolsBought;
    o.U8(1);
    o.U32(static_cast<std::uint32_t>(money));
    o.U16(tool);
    o.U8(yard::kHoeDurability);
    o.U8(yard::kHoeDurability);
    o.U8(0);
    Send(client, WorldMessage{kPorterShopAnswer, o.TakeString()});
    return "porter: a tool bought";
  }
  ByteWriter entries;
  for (std::size_t at = 6; at + 6 <= message.size(); at += 6) {
    const std::uint16_t id = PorterWord(message, at);
    const int count = PorterByte(message, at + 2) << 8 | PorterByte(message, at + 3);
    if (id >= 26000) {
      money += kToolRefund;
      ++w.tally.toolsSold;
    } else {
      money += kMaterialPrice * count;
      w.tally.cropsSold += count;
    }
    for (std::size_t k = 0; k < 6; ++k) entries.U8(PorterByte(message, at + k));
  }
  o.U8(2);
  o.U32(static_cast<std::uint32_t>(money));
  Send(client, WorldMessage{kPorterShopAnswer, o.TakeString() + entries.TakeString()});
  return "porter: sold at the shop";
}

std::string PracticePorter::Store(int client, Worker& w, const std::string& message) {
  std::int32_t& money = MoneyOf(client, w);
  // A server may confirm the stacks of an order one by one or several in one answer: the yard
  // does both, turn about, so the client meets each.
  const bool together = ++w.storeOrders % 2 == 0;
  int stored = 0;
  std::string records;
  const auto confirm = [&] {
    if (records.empty()) return;
    ByteWriter answer;
    answer.U8(3);
    answer.U32(static_cast<std::uint32_t>(money));
    Send(client, WorldMessage{kPorterBankAnswer, answer.TakeString() + records});
    records.clear();
  };
  for (std::size_t at = 2; at + 5 <= message.size(); at += 5) {
    if (money < kStoreFee) {
      confirm();
      Send(client, WorldMessage{kPorterBankAnswer, std::string(1, '\x06')});
      break;
    }
    money -= kStoreFee;
    ++stored;
    ++w.tally.stacksStored;
    records.append(message, at, 5);
    if (!together) confirm();
  }
  confirm();
  return stored > 0 ? "porter: stored at the bank" : "porter: the store refused, money short";
}

void PracticePorter::Step(std::uint32_t now) {
  const auto due = [now](std::uint32_t at) { return static_cast<std::int32_t>(now - at) >= 0; };
  for (auto& [client, w] : workers_) {
    if (w.hired && due(w.hireEnd)) {
      w.hired = false;
      Send(client, WorldMessage{kPorterWorkAnswer, std::string(1, '\x0F')});
    }
    if (w.resting && due(w.restEnd)) {
      w.resting = false;
      w.sp = yard::kMaxSp;
      Send(client, PorterStamina(w.sp));
      Send(client, WorldMessage{kPorterWorkAnswer, std::string(1, '\x12')});
    }
    if (!w.working || !due(w.nextYield) || w.material == 0) continue;
    w.nextYield = now + kYieldMs;
    ++w.tally.yields;
    // The wear goes before the yield: a yield that fills the bag sends the cycle off to unload,
    // and a wear told after it would find no tool in use and have the bag asked for again. A tool
    // worn down to its last step yields nothing more: the cycle goes to change it.
    if ((w.yields + 1) % 2 == 0 && w.durability > 0) {
      --w.durability;
      ByteWriter wear;
      wear.U8(5);
      wear.U8(w.durability);
      Send(client, WorldMessage{kPorterWorkAnswer, wear.TakeString()});
      if (w.durability <= 1) {
        ++w.yields;
        continue;
      }
    }
    ByteWriter y;
    y.U8(1);
    // Farming yields its first two crops in turn.
    y.U16(static_cast<std::uint16_t>(w.material + (w.material == yard::kFirstCrop ? w.yields % 2 : 0)));
    y.U8(1);
    Send(client, WorldMessage{kPorterWorkAnswer, y.TakeString()});
    ++w.yields;
    w.sp = static_cast<std::uint16_t>(w.sp > yard::kSpPerYield ? w.sp - yard::kSpPerYield : 0);
    Send(client, PorterStamina(w.sp));
  }
}

}  // namespace qel::test
