#include "support/practice_trade.h"

#include <algorithm>
#include <cstdlib>

#include "support/practice_world.h"
#include "support/shell_writers.h"

namespace qel::test {

namespace {

using namespace trade_code;

WorldMessage ShopMessage(std::int32_t code, ByteWriter& out) { return {code, out.TakeString()}; }

// 6/9: pieces of an item gained.
WorldMessage ShopGained(std::uint16_t id, std::uint16_t count) {
  ByteWriter o;
  o.U8(9);
  o.U16(id);
  o.U8(1);
  o.U8(1);
  o.U8(0);
  o.U16(count);
  return ShopMessage(world_code::kOwnStatus, o);
}

WorldMessage ShopRefusal(std::uint8_t sub) {
  ByteWriter o;
  o.U8(sub);
  return ShopMessage(15, o);
}

// A code-10 message of the trade: the sub-code and a 32-bit value (none when `withValue` is off).
WorldMessage TradeAnswer(std::uint8_t sub, std::uint32_t value, bool withValue) {
  ByteWriter o;
  o.U8(sub);
  if (withValue) o.U32(value);
  return ShopMessage(10, o);
}

// 6/10: one piece of an item used up (the trader took it).
WorldMessage TradeGiven(const std::array<std::uint8_t, 5>& item) {
  ByteWriter o;
  o.U8(10);
  for (std::uint8_t b : item) o.U8(b);
  o.U16(1);
  return ShopMessage(world_code::kOwnStatus, o);
}

std::int32_t ShopBuyBack(std::uint16_t id) { return id == kPelt ? kPeltPrice : id == kPotion ? kPotionBuyBack : 0; }

}  // namespace

WorldMessage World_OwnMoney(std::int32_t money) {
  ByteWriter o;
  o.U8(4);
  o.U8(9);
  o.I32(money);
  return ShopMessage(world_code::kOwnStatus, o);
}

std::vector<ObjDataSpec> PracticeTrade_ItemSpecs() {
  // 藥水 (potion) and 狼皮 (wolf pelt), one slot a piece.
  return {{.id = kPotion, .name = "\xC3\xC4\xA4\xF4", .stackMode = 1},
          {.id = kPelt, .name = "\xAF" "T\xA5\xD6", .stackMode = 1}};
}

const PracticeTrade::Holding* PracticeTrade::Find(int client) const {
  const auto it = players_.find(client);
  return it == players_.end() ? nullptr : &it->second;
}

void PracticeTrade::Placed(int client) {
  Holding& h = players_[client];
  h.money = kStartMoney;
  h.items[kPelt] = kStartPelts;
  Send(client, World_OwnMoney(h.money));
  Send(client, ShopGained(kPelt, kStartPelts));
}

std::uint32_t PracticeTrade::TraderNumber() const {
  return world_.Villagers().size() > 1 ? world_.Villagers()[1].number : 0;
}

void PracticeTrade::Step(std::uint32_t now) {
  if (world_.Villagers().empty()) return;
  for (auto& [client, h] : players_) {
    const PracticeWorld::Player* p = world_.FindPlayer(client);
    if (!p || !p->placed) continue;
    const std::int64_t tx = p->at.x - kTraderX, ty = p->at.y - kTraderY;
    const bool nearTrader = tx * tx + ty * ty <= std::int64_t{kShopReach} * kShopReach;
    if (!nearTrader) h.asked = h.answered = false;
    if (nearTrader && !h.trading && !h.answered && TraderNumber() != 0 && (!h.asked || now - h.askedAt >= kAskAgain)) {
      h.asked = true;
      h.askedAt = now;
      Send(client, TradeAnswer(15, TraderNumber(), true));
    }
    h.nearTrader = nearTrader;
    const std::int64_t dx = p->at.x - kStallX, dy = p->at.y - kStallY;
    const bool near = dx * dx + dy * dy <= std::int64_t{kShopReach} * kShopReach;
    if (near && !h.nearShop) {
      ByteWriter o;
      o.U8(12);
      o.U16(kPotion);
      o.I32(kPotionPrice);
      o.U16(99);
      Send(client, ShopMessage(15, o));
    }
    h.nearShop = near;
  }
}

std::string PracticeTrade::Buy(int client, Holding& h, ByteReader in) {
  in.U32();  // the merchant
  std::vector<std::uint16_t> pieces;
  std::int64_t cost = 0;
  while (in.Remaining() >= 4) {
    const std::uint16_t id = in.U16(), quantity = in.U16();
    if (id != kPotion) {
      Send(client, ShopRefusal(4));
      return "shop order refused: not sold here";
    }
    cost += std::int64_t{kPotionPrice} * quantity;
    pieces.insert(pieces.end(), quantity, id);
  }
  if (cost > h.money) {
    Send(client, ShopRefusal(5));
    return "shop order refused: money";
  }
  h.money -= static_cast<std::int32_t>(cost);
  ByteWriter o;
  o.U8(1);
  o.I32(h.money);
  for (std::uint16_t id : pieces) {
    ++h.items[id];
    o.U16(id);
    o.U8(1);
    o.U8(1);
    o.U8(0);
  }
  Send(client, ShopMessage(15, o));
  return "bought " + std::to_string(pieces.size()) + " potions for " + std::to_string(cost);
}

std::string PracticeTrade::Sell(int client, Holding& h, ByteReader in) {
  in.U32();  // the merchant
  ByteWriter o;
  o.U8(2);
  std::int64_t paid = 0;
  std::string lines;
  while (in.Remaining() >= 6) {
    const std::uint16_t id = in.U16();
    const std::uint8_t hi = in.U8(), lo = in.U8(), flags = in.U8(), slot = in.U8();
    if (h.items[id] <= 0 || ShopBuyBack(id) == 0) continue;
    --h.items[id];
    paid += ShopBuyBack(id);
    ByteWriter e;
    e.U16(id);
    e.U8(hi);
    e.U8(lo);
    e.U8(flags);
    e.U8(slot);
    lines += e.TakeString();
  }
  h.money += static_cast<std::int32_t>(paid);
  o.I32(h.money);
  o.Append(lines);
  Send(client, ShopMessage(15, o));
  return "sold for " + std::to_string(paid);
}

std::string PracticeTrade::Trade(int client, Holding& h, const std::string& message) {
  const int sub = static_cast<std::uint8_t>(message[1]);
  ByteReader in(std::string_view(message).substr(2));
  switch (sub) {
    case 1:
      // The player chose the trader with the target cursor: the trader takes it up at once.
      if (h.trading || ByteReader(std::string_view(message).substr(2)).U32() != TraderNumber()) return "trade request to nobody";
      h.asked = true;
      [[fallthrough]];
    case 8:
      if (!h.asked || in.U32() != TraderNumber()) return "trade accepted with nobody";
      h.asked = false;
      h.answered = true;
      h.trading = true;
      h.locked = false;
      h.offered.clear();
      h.offeredMoney = 0;
      {
        ByteWriter o;
        o.U8(2);
        o.U32(TraderNumber());
        o.U16(500);
        o.U8(10);
        o.U32(125);
        Send(client, ShopMessage(10, o));
      }
      Send(client, TradeAnswer(10, kTraderMoney, true));
      return "trade with the trader opened; he offers " + std::to_string(kTraderMoney);
    case 9:
      h.asked = h.trading = false;
      h.answered = true;
      return "trade refused";
    case 2: {
      if (!h.trading || in.Remaining() < 5) return "trade item outside a trade";
      std::array<std::uint8_t, 5> item{};
      for (std::uint8_t& b : item) b = in.U8();
      h.offered.push_back(item);
      return "trade item offered";
    }
    case 4:
      if (!h.trading) return "trade money outside a trade";
      h.offeredMoney = in.U32();
      return "trade money offered: " + std::to_string(h.offeredMoney);
    case 5:
      if (!h.trading) return "trade lock outside a trade";
      h.locked = true;
      Send(client, TradeAnswer(5, 0, false));
      return "trade locked; the trader locks too";
    case 6:
      h.trading = false;
      return "trade cancelled";
    case 7: {
      if (!h.trading || !h.locked) return "trade confirmed before the lock";
      h.trading = false;
      Send(client, TradeAnswer(6, 0, false));
      for (const auto& item : h.offered) {
        const std::uint16_t id = static_cast<std::uint16_t>(item[0] | item[1] << 8);
        if (h.items[id] > 0) --h.items[id];
        Send(client, TradeGiven(item));
      }
      h.money = static_cast<std::int32_t>(h.money - std::min<std::int64_t>(h.offeredMoney, h.money) + kTraderMoney);
      Send(client, World_OwnMoney(h.money));
      return "trade done: " + std::to_string(h.offered.size()) + " items to the trader";
    }
    default:
      return {};
  }
}

std::string PracticeTrade::Receive(int client, const std::string& message) {
  const auto it = players_.find(client);
  if (it == players_.end() || message.size() < 2) return {};
  Holding& h = it->second;
  if (static_cast<std::uint8_t>(message[0]) == 9) {
    try {
      return Trade(client, h, message);
    } catch (const std::exception&) {
      return "trade message cut short";
    }
  }
  if (static_cast<std::uint8_t>(message[0]) != 14) return {};
  ByteReader in(std::string_view(message).substr(2));
  try {
    if (World_IsClientMessage(message, 14, 1)) return "shop opened";
    if (World_IsClientMessage(message, 14, 2)) return Buy(client, h, in);
    if (World_IsClientMessage(message, 14, 3)) return Sell(client, h, in);
    if (World_IsClientMessage(message, 14, 4)) return "shop closed";
    if (World_IsClientMessage(message, 14, 5)) {
      in.U32();
      ByteWriter o;
      o.U8(13);
      while (in.Remaining() >= 2) o.I32(ShopBuyBack(in.U16()));
      Send(client, ShopMessage(15, o));
      return "sell prices asked";
    }
  } catch (const std::exception&) {
    return "shop message cut short";
  }
  return {};
}

}  // namespace qel::test
