/*
 * Runs the practice world's stall, its trader and the trades between two players. Placed creates a
 * player's holding, and messages of a client without one are ignored. Step watches the distance to
 * the trader and the stall and makes their offers, while Receive takes the shop messages (category
 * 14) and the trade messages (category 9). A trade message goes to PlayerTrade first and reaches
 * Trade, the trader's side, only when PlayerTrade returns an empty line. Both kinds of trade share
 * the offer, lock and trading fields of the holding, so a player can be in one trade at a time.
 */
#include "support/practice_trade.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "support/practice_loot.h"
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

// One piece of an item, with its own bytes, leaving the bag (6/10: the other side took it) or
// entering it (6/9: taken from the other side).
WorldMessage TradePiece(bool given, const std::array<std::uint8_t, 5>& item) {
  ByteWriter o;
  o.U8(given ? 10 : 9);
  for (std::uint8_t b : item) o.U8(b);
  o.U16(1);
  return ShopMessage(world_code::kOwnStatus, o);
}

// 10/2 to one side of a trade between players: the partner, the load and the bag slots he has
// left, and his minutes online.
WorldMessage TradeOpens(std::uint32_t partner, int loadLeft, int slotsLeft) {
  // Both amounts are clamped to their field widths, because the differences passed in can be
  // negative or too large: a load left of -30 goes out as 0 and 70000 as 65535.
  ByteWriter o;
  o.U8(2);
  o.U32(partner);
  o.U16(static_cast<std::uint16_t>(std::clamp(loadLeft, 0, 0xFFFF)));
  o.U8(static_cast<std::uint8_t>(std::clamp(slotsLeft, 0, 0xFF)));
  o.U32(125);
  return ShopMessage(10, o);
}

// The id is in the first two bytes, low byte first: 0x34 followed by 0x12 gives 0x1234.
std::uint16_t ItemIdOf(const std::array<std::uint8_t, 5>& item) {
  return static_cast<std::uint16_t>(item[0] | item[1] << 8);
}

// 0 means the item is not bought back. Sell skips such items, and the price list reports the 0 to
// the client.
std::int32_t ShopBuyBack(std::uint16_t id) { return id == kPelt ? kPeltPrice : id == kPotion ? kPotionBuyBack : 0; }

}  // namespace

// Carries the new total and not the change, so it is sent after the holding's money has been
// updated.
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

// Sets money and pelts back to their starting values on each call and leaves counts of other items
// as they are. The client is told both, so its display starts equal to the holding.
void PracticeTrade::Placed(int client) {
  Holding& h = players_[client];
  h.money = kStartMoney;
  h.items[kPelt] = kStartPelts;
  Send(client, World_OwnMoney(h.money));
  Send(client, ShopGained(kPelt, kStartPelts));
}

// The trader is the second villager of the world's list. With fewer than two villagers the result
// is 0, which Step tests before it makes an offer.
std::uint32_t PracticeTrade::TraderNumber() const {
  return world_.Villagers().size() > 1 ? world_.Villagers()[1].number : 0;
}

void PracticeTrade::Step(std::uint32_t now) {
  if (world_.Villagers().empty()) return;
  for (auto& [client, h] : players_) {
    const PracticeWorld::Player* p = world_.FindPlayer(client);
    if (!p || !p->placed) continue;
    // The squares are taken in 64 bits and compared with the squared reach, which avoids both an
    // overflow and a square root.
    const std::int64_t tx = p->at.x - kTraderX, ty = p->at.y - kTraderY;
    const bool nearTrader = tx * tx + ty * ty <= std::int64_t{kShopReach} * kShopReach;
    // Walking out of reach forgets the question and its answer, so the trader asks afresh at the
    // next approach.
    if (!nearTrader) h.asked = h.answered = false;
    // The question is repeated after kAskAgain while it stays unanswered. Accepting or refusing
    // sets answered, which silences the trader until the player has walked away and come back.
    if (nearTrader && !h.trading && !h.answered && TraderNumber() != 0 && (!h.asked || now - h.askedAt >= kAskAgain)) {
      h.asked = true;
      h.askedAt = now;
      Send(client, TradeAnswer(15, TraderNumber(), true));
    }
    h.nearTrader = nearTrader;
    const std::int64_t dx = p->at.x - kStallX, dy = p->at.y - kStallY;
    const bool near = dx * dx + dy * dy <= std::int64_t{kShopReach} * kShopReach;
    // Only the step from outside to inside the reach sends the offer, so a player standing at the
    // stall is not sent it again on every call.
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

// An order is carried out whole or not at all: one foreign item or too little money refuses it
// before the holding changes. Lines are four bytes, id and quantity, and a shorter remainder is
// ignored. The cost is summed in 64 bits so that large quantities cannot overflow it.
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
    // The answer lists each piece on its own, so a line for 3 potions becomes three entries of
    // five bytes.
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

// Each six-byte line sells one piece. Lines for items that are not held or not bought back are
// left out of the payment and of the answer, while the others still go through.
std::string PracticeTrade::Sell(int client, Holding& h, ByteReader in) {
  in.U32();  // the merchant
  ByteWriter o;
  o.U8(2);
  std::int64_t paid = 0;
  std::string lines;
  while (in.Remaining() >= 6) {
    const std::uint16_t id = in.U16();
    const std::uint8_t hi = in.U8(), lo = in.U8(), flags = in.U8(), slot = in.U8();
    // The count is tested again for each line after the previous ones were taken off, so two lines
    // for the same item with one piece held pay once.
    if (h.items[id] <= 0 || ShopBuyBack(id) == 0) continue;
    --h.items[id];
    paid += ShopBuyBack(id);
    ByteWriter e;
    e.U16(id);
    e.U8(hi);
    e.U8(lo);
    e.U8(flags);
    e.U8(slot);
    // The sold lines are collected apart because the new money total stands ahead of them in the
    // answer and is known only after the loop.
    lines += e.TakeString();
  }
  h.money += static_cast<std::int32_t>(paid);
  o.I32(h.money);
  o.Append(lines);
  Send(client, ShopMessage(15, o));
  return "sold for " + std::to_string(paid);
}

// The trade with the trader. Opening it needs his number, the offer grows through items and money,
// and the lock has to come before the confirmation. The sub-code is read without a length check
// because Receive has already required two bytes.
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
      // Cancelling or finishing a trade with the trader leaves the old offer in the holding, so it
      // is cleared here, at the next opening.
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
      // A later amount replaces the earlier one; nothing is paid before the confirmation.
      h.offeredMoney = in.U32();
      return "trade money offered: " + std::to_string(h.offeredMoney);
    case 5:
      if (!h.trading) return "trade lock outside a trade";
      // The trader has nothing to decide, so his own lock is reported at once and the player can
      // confirm next.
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
        const std::uint16_t id = ItemIdOf(item);
        if (h.items[id] > 0) --h.items[id];
        Send(client, TradePiece(true, item));
      }
      // The player pays at most what he has, then receives the trader's sum. With 300 held and 500
      // offered, he pays 300 and ends with exactly kTraderMoney.
      h.money = static_cast<std::int32_t>(h.money - std::min<std::int64_t>(h.offeredMoney, h.money) + kTraderMoney);
      Send(client, World_OwnMoney(h.money));
      return "trade done: " + std::to_string(h.offered.size()) + " items to the trader";
    }
    default:
      return {};
  }
}

// The partner is told and freed first, then requests this client had open are withdrawn so that
// the players asked can be asked by others. The erase comes last because the partner is read from
// the entry.
void PracticeTrade::Leave(int client) {
  const auto it = players_.find(client);
  if (it == players_.end()) return;
  if (it->second.partner >= 0) {
    if (Holding* o = FindHolding(it->second.partner)) {
      Send(it->second.partner, TradeAnswer(7, 0, false));
      EndPlayerTrade(*o);
    }
  }
  for (auto& [other, h] : players_)
    if (h.askedBy == client) h.askedBy = -1;
  players_.erase(it);
}

// Finds the client that plays a character, but only one that is placed, on the same map and has a
// holding here. The asking client itself is passed over, so nobody can trade with himself.
int PracticeTrade::ClientOnMap(int client, std::uint32_t number) const {
  const PracticeWorld::Player* self = world_.FindPlayer(client);
  if (!self) return -1;
  for (const auto& [other, p] : world_.Players())
    if (other != client && p.number == number && p.placed && p.map == self->map && players_.count(other)) return other;
  return -1;
}

// Resets one side only, so callers do it for both. Money, items and a pending request in askedBy
// are untouched.
void PracticeTrade::EndPlayerTrade(Holding& h) {
  h.partner = -1;
  h.trading = h.locked = h.confirmed = false;
  h.offered.clear();
  h.offeredMoney = 0;
}

// The trade between two players. An empty result hands the message on to Trade, which happens when
// the trader is addressed or when the sender has no partner and the message is not a request or an
// answer.
std::string PracticeTrade::PlayerTrade(int client, Holding& h, const std::string& message) {
  const int sub = static_cast<std::uint8_t>(message[1]);
  ByteReader in(std::string_view(message).substr(2));
  const PracticeWorld::Player* me = world_.FindPlayer(client);
  const std::uint32_t own = me ? me->number : PracticeWorld::PlayerNumber(client);
  if (sub == 1 || sub == 8 || sub == 9) {
    const std::uint32_t number = in.U32();
    if (number == TraderNumber()) return {};
    const int other = ClientOnMap(client, number);
    Holding* o = other >= 0 ? FindHolding(other) : nullptr;
    if (sub == 1) {
      // A player can hold one open request at a time, so a second asker is refused with 10/17
      // until the first one is answered or its sender leaves.
      if (!o || h.partner >= 0 || o->partner >= 0 || o->askedBy >= 0 || o->trading) {
        Send(client, TradeAnswer(17, number, true));
        return "trade request refused: " + std::to_string(number) + " is not free to trade here";
      }
      o->askedBy = client;
      Send(other, TradeAnswer(15, own, true));
      return "trade asked of " + std::to_string(number);
    }
    // An answer counts only when it names the player who asked. The request is cleared right
    // after, whatever the answer, so repeating it has no effect.
    if (!o || h.askedBy != other) return "trade answer to nobody";
    h.askedBy = -1;
    if (sub == 9) {
      Send(other, TradeAnswer(16, own, true));
      return "trade refused";
    }
    // Tested again because either side may have begun another trade between the request and the
    // answer.
    if (h.partner >= 0 || o->partner >= 0 || h.trading || o->trading) {
      Send(other, TradeAnswer(17, own, true));
      return "trade accepted while another one runs";
    }
    // Clears what an earlier trade with the trader may have left, above all its lock and its
    // offered items, before the two sides are linked to each other.
    EndPlayerTrade(h);
    EndPlayerTrade(*o);
    h.partner = other;
    o->partner = client;
    h.trading = o->trading = true;
    // Each side learns the room the other has left, from the other's bag.
    const PracticeBagMirror& bags = world_.Bags();
    const auto room = [&](int c) { return PracticeWorld::kMaxLoad - bags.Load(c); };
    const auto slots = [&](int c) { return PracticeLoot::kBagCapacity - bags.Slots(c); };
    Send(client, TradeOpens(number, room(other), slots(other)));
    Send(other, TradeOpens(own, room(client), slots(client)));
    return "trade opened with " + std::to_string(number);
  }
  if (h.partner < 0) return {};
  const int other = h.partner;
  Holding* o = FindHolding(other);
  if (!o) {
    EndPlayerTrade(h);
    return "trade partner gone";
  }
  switch (sub) {
    case 2: {
      // At most eight entries are taken and none after the sender's own lock, so what the partner
      // sees cannot change once it is locked.
      if (h.locked || in.Remaining() < 5 || h.offered.size() >= 8) return "trade item refused";
      std::array<std::uint8_t, 5> item{};
      for (std::uint8_t& b : item) b = in.U8();
      h.offered.push_back(item);
      ByteWriter out;
      out.U8(3);
      for (std::uint8_t b : item) out.U8(b);
      Send(other, ShopMessage(10, out));
      return "trade item " + std::to_string(ItemIdOf(item)) + " offered to the partner";
    }
    case 4:
      if (h.locked) return "trade money after the lock";
      h.offeredMoney = in.U32();
      Send(other, TradeAnswer(10, h.offeredMoney, true));
      return "trade money offered to the partner: " + std::to_string(h.offeredMoney);
    case 5:
      h.locked = true;
      Send(other, TradeAnswer(5, 0, false));
      return "trade locked";
    case 6:
      Send(other, TradeAnswer(7, 0, false));
      EndPlayerTrade(*o);
      EndPlayerTrade(h);
      return "trade cancelled";
    case 7:
      // Nothing moves until both sides have locked and both have confirmed. The first confirmation
      // only sets a flag; the second finds the partner's flag set and runs the exchange.
      if (!h.locked || !o->locked) return "trade confirmed before both locked";
      h.confirmed = true;
      if (!o->confirmed) return "trade confirmed; the partner has yet to";
      return Exchange(client, h, other, *o);
    default:
      // The line is not empty on purpose of the dispatch: an empty one would pass the message on
      // to the trader's side in the middle of a player trade.
      return "trade message " + std::to_string(sub) + " ignored";
  }
}

// Reduces the offer to what counts. For a stacking item a later entry replaces the earlier one, so
// an offer of 3 pieces followed by one of 5 ends as 5 and not 8. Items that do not stack keep one
// entry per piece.
std::vector<std::array<std::uint8_t, 5>> PracticeTrade::FinalOffer(const Holding& h) const {
  std::vector<std::array<std::uint8_t, 5>> out;
  for (const auto& item : h.offered) {
    const std::uint16_t id = ItemIdOf(item);
    const auto same = std::find_if(out.begin(), out.end(), [&](const auto& o) { return ItemIdOf(o) == id; });
    if (world_.Bags().Stacks(id) && same != out.end())
      *same = item;
    else
      out.push_back(item);
  }
  return out;
}

// For a stacking item bytes 2 and 3 hold the count, high byte first: 1 and 44 give 300. Other
// items count as one piece.
int PracticeTrade::PiecesOf(const std::array<std::uint8_t, 5>& item) const {
  return world_.Bags().Stacks(ItemIdOf(item)) ? item[2] << 8 | item[3] : 1;
}

std::string PracticeTrade::Exchange(int client, Holding& h, int other, Holding& o) {
  h.offered = FinalOffer(h);
  o.offered = FinalOffer(o);
  // Both offers are checked against the bags their givers really hold before anything moves.
  for (const auto& pair : {std::pair{&h, client}, std::pair{&o, other}}) {
    Holding* side = pair.first;
    const int giver = pair.second;
    // Pieces are summed per id, so two entries of the same item that does not stack need two
    // pieces in the bag.
    std::map<std::uint16_t, int> wanted;
    for (const auto& item : side->offered) wanted[ItemIdOf(item)] += PiecesOf(item);
    // A stack entry with a count of 0 fails here. An empty offer passes, which allows giving money
    // alone or nothing.
    const bool items = std::all_of(wanted.begin(), wanted.end(), [&](const auto& w) {
      return w.second > 0 && world_.Bags().Pieces(giver, w.first) >= w.second;
    });
    // A negative balance is raised to 0 before the cast, since it would otherwise turn into a huge
    // unsigned number and pass.
    const bool money = side->offeredMoney <= static_cast<std::uint32_t>(std::max(0, side->money));
    // A shortage on either side ends the trade for both with nothing moved. Short items are
    // reported (10/12) even when money is short too; 10/11 means money alone.
    if (!items || !money) {
      for (int c : {client, other}) Send(c, TradeAnswer(items ? 11 : 12, 0, false));
      EndPlayerTrade(h);
      EndPlayerTrade(o);
      return items ? "trade ended: money short" : "trade ended: items short";
    }
  }
  for (int c : {client, other}) Send(c, TradeAnswer(6, 0, false));
  // Runs once in each direction with giver and taker swapped. Each entry leaves the giver's bag
  // with 6/10 and enters the taker's with 6/9.
  for (auto [giver, from, taker, to] : {std::tuple{&h, client, &o, other}, std::tuple{&o, other, &h, client}}) {
    for (const auto& item : giver->offered) {
      giver->items[ItemIdOf(item)] -= PiecesOf(item);
      taker->items[ItemIdOf(item)] += PiecesOf(item);
      Send(from, TradePiece(true, item));
      Send(to, TradePiece(false, item));
    }
    giver->money -= static_cast<std::int32_t>(giver->offeredMoney);
    // The sum is made in 64 bits and capped at the largest 32-bit value, so a rich taker's money
    // cannot wrap to a negative number.
    taker->money = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{taker->money} + giver->offeredMoney, std::numeric_limits<std::int32_t>::max()));
  }
  Send(client, World_OwnMoney(h.money));
  Send(other, World_OwnMoney(o.money));
  // Built before the two sides are reset, because that clears the offers counted here.
  const std::string line = "trade done: " + std::to_string(h.offered.size()) + " items and " + std::to_string(h.offeredMoney) +
                           " money for " + std::to_string(o.offered.size()) + " items and " + std::to_string(o.offeredMoney);
  EndPlayerTrade(h);
  EndPlayerTrade(o);
  return line;
}

std::string PracticeTrade::Receive(int client, const std::string& message) {
  const auto it = players_.find(client);
  if (it == players_.end() || message.size() < 2) return {};
  Holding& h = it->second;
  if (static_cast<std::uint8_t>(message[0]) == 9) {
    try {
      // The order matters: a message of a running player trade must not reach the trader's code,
      // which works on the same fields.
      if (std::string line = PlayerTrade(client, h, message); !line.empty()) return line;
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
