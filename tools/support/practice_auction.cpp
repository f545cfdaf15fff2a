/*
 * Keeps four auction listings and moves them on from two sides: player requests that come in
 * through Receive, and the clock that comes in through Step. Receive hands a request to Enter,
 * Offer or Bid, and Step places the one delayed raise and repeats the ticker. Money and item
 * counts are not kept here but in the PracticeTrade holdings, which are changed in step with the
 * messages. Answers only queue in the outbox, so nothing reaches a client until the caller drains
 * it with TakeOutbox.
 */
#include "support/practice_auction.h"

#include "common/byte_io.h"
#include "support/practice_items.h"
#include "support/practice_trade.h"
#include "support/practice_world.h"

namespace qel::test {
namespace {

using namespace auction_code;

constexpr std::int32_t kAuctionCode = 11;
constexpr std::uint8_t kAuctionCategory = 10;
constexpr char kAuctionWord[] = "/auction";
constexpr char kJadeName[] = "\xA5\xC9\xA8\xD8";  // 玉佩
constexpr char kHairpinName[] = "\xBB\xC8\xC2\xAF";  // 銀簪
// The literal is split because B and A are hex digits: written in one piece, \xBBB would be read
// as a single longer escape.
constexpr char kEmeraldName[] = "\xBB" "B\xBB" "A";  // 翡翠
constexpr std::uint8_t kAuctionDurability = 30;

WorldMessage AuctionAnswer(std::uint8_t sub, const std::string& rest = {}) {
  return {kAuctionCode, std::string(1, static_cast<char>(sub)) + rest};
}

// The id goes low byte first, as Listing::Id reads it back: 20001 is 0x4E21 and becomes 0x21,
// 0x4E.
std::array<std::uint8_t, 5> AuctionPiece(std::uint16_t id) {
  return {static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8), kAuctionDurability, kAuctionDurability, 0};
}

// 6/10: the listed piece leaves the bag.
WorldMessage AuctionPieceTaken(const std::array<std::uint8_t, 5>& item) {
  ByteWriter o;
  o.U8(10);
  for (std::uint8_t b : item) o.U8(b);
  o.U16(1);
  return {world_code::kOwnStatus, o.TakeString()};
}

}  // namespace

std::vector<ObjDataSpec> PracticeAuction_ItemSpecs() {
  std::vector<ObjDataSpec> specs;
  for (const auto& [id, name] : {std::pair{kJade, kJadeName}, {kHairpin, kHairpinName}, {kEmerald, kEmeraldName}})
    specs.push_back({.id = id, .name = name, .stackMode = 1, .durability = kAuctionDurability, .equipKind = 9});
  return specs;
}

// Listings 3 and 4 keep id 0 and are free for players. The two filled here keep sellerClient -1
// and buyerBidAt 0, so their sale pays no holding and Step does not raise them.
PracticeAuction::PracticeAuction(const PracticeWorld& world, PracticeTrade& trade) : world_(world), trade_(trade) {
  listings_[0] = {.item = AuctionPiece(kJade), .seller = kAuctioneer, .price = 100};
  listings_[1] = {.item = AuctionPiece(kHairpin), .seller = kAuctioneer, .price = 150};
}

std::string PracticeAuction::TickerBytes() const {
  ByteWriter ticker;
  for (const Listing& l : listings_) ticker.U16(l.Id());
  return ticker.TakeString();
}

void PracticeAuction::ShowListings() {
  ByteWriter lots;
  for (std::size_t i = 0; i < listings_.size(); ++i) {
    const Listing& l = listings_[i];
    // Lots are numbered from 1 on the wire; Offer and Bid subtract one again. Empty listings are
    // written too, so a record's place does not depend on what is on offer.
    lots.U8(static_cast<std::uint8_t>(i + 1));
    for (std::uint8_t b : l.item) lots.U8(b);
    lots.U16(l.Id() == 0 ? 0 : 1);
    lots.U32(l.seller);
    lots.U8(l.turn);
    lots.U32(l.price);
    lots.U8(0);
    for (int k = 0; k < 7; ++k) lots.U16(k == 0 && l.Id() != 0 ? kEmerald : 0);
  }
  const std::string lotBytes = lots.TakeString(), tickerBytes = TickerBytes();
  for (int client : inChannel_) {
    Send(client, AuctionAnswer(3, lotBytes));
    Send(client, AuctionAnswer(19, tickerBytes));
  }
}

std::string PracticeAuction::Enter(int client) {
  inChannel_.insert(client);
  Send(client, AuctionAnswer(1));
  // The insert succeeds only once per client until Leave erases the entry. Leaving the channel by
  // request keeps it, so entering again brings no second emerald.
  if (gifted_.insert(client).second) {
    Send(client, World_ItemGained(kEmerald, 1));
    if (PracticeTrade::Holding* h = trade_.FindHolding(client)) h->items[kEmerald] += 1;
  }
  ShowListings();
  return "auction channel entered";
}

std::string PracticeAuction::Offer(int client, const std::string& message, std::uint32_t now) {
  // Receive has checked that the two leading bytes exist, so the cut is in range. All fields are
  // read before anything changes, so an exception from a short message leaves the holding and the
  // listing as they were.
  ByteReader in(std::string_view(message).substr(2));
  const std::uint8_t lot = in.U8();
  std::array<std::uint8_t, 5> item{};
  for (std::uint8_t& b : item) b = in.U8();
  const std::uint32_t price = in.U32();
  PracticeTrade::Holding* h = trade_.FindHolding(client);
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  const std::uint16_t id = static_cast<std::uint16_t>(item[0] | item[1] << 8);
  if (lot < 1 || lot > listings_.size() || !h || !p || h->items[id] < 1) return "auction offer refused";
  Listing& l = listings_[lot - 1];
  if (l.Id() != 0) {
    Send(client, AuctionAnswer(4));
    return "auction offer refused: listing " + std::to_string(lot) + " taken";
  }
  --h->items[id];
  Send(client, AuctionPieceTaken(item));
  // The piece has left the seller's holding by now and lives only in the listing. Assigning a
  // whole Listing also sets the turn back to 0.
  l = {.item = item, .seller = p->number, .sellerClient = client, .price = price, .buyerBidAt = now + kBuyerDelay};
  Send(client, AuctionAnswer(8));
  ShowListings();
  return "auction listing " + std::to_string(lot) + " put up at " + std::to_string(price);
}

std::string PracticeAuction::Bid(int client, const std::string& message) {
  ByteReader in(std::string_view(message).substr(2));
  const std::uint8_t lot = in.U8();
  const std::uint32_t bid = in.U32();
  const std::uint16_t id = in.U16();
  PracticeTrade::Holding* h = trade_.FindHolding(client);
  if (lot < 1 || lot > listings_.size() || !h) return "auction bid refused";
  Listing& l = listings_[lot - 1];
  // The bid names the item it is meant for, so one sent from an outdated window cannot land on
  // another piece. At a price of 100 a bid of 100 is refused and 101 passes.
  if (l.Id() == 0 || l.Id() != id || bid <= l.price) {
    Send(client, AuctionAnswer(9));
    return "auction bid too low";
  }
  // Widened to 64 bits because a bid of 3000000000 would turn negative as a signed 32-bit number
  // and pass.
  if (static_cast<std::int64_t>(bid) > h->money) {
    Send(client, AuctionAnswer(10));
    return "auction bid above the bidder's money";
  }
  l.buyerBidAt = 0;
  // Turns 0 and 1 only raise the price and take no money. From 100, bids of 110 and 120 bring the
  // turn to 2, and a third of 130 buys at 130. A raise made by Step uses up a turn in the same
  // way.
  if (l.turn < 2) {
    l.price = bid;
    ++l.turn;
    ShowListings();
    return "auction bid of " + std::to_string(bid) + " on listing " + std::to_string(lot);
  }
  h->money -= static_cast<std::int32_t>(bid);
  ByteWriter bought;
  bought.U32(static_cast<std::uint32_t>(h->money));
  for (std::uint8_t b : l.item) bought.U8(b);
  bought.U16(1);
  Send(client, AuctionAnswer(7, bought.TakeString()));
  h->items[id] += 1;
  if (PracticeTrade::Holding* seller = l.sellerClient >= 0 ? trade_.FindHolding(l.sellerClient) : nullptr) {
    // The tenth is rounded down: of 255 the fee is 25 and the seller gets 230.
    seller->money += static_cast<std::int32_t>(bid - bid / 10);
    ByteWriter paid;
    paid.U32(static_cast<std::uint32_t>(seller->money));
    Send(l.sellerClient, AuctionAnswer(6, paid.TakeString()));
  }
  // Cleared last, since the messages and the payment above still read the item and the seller from
  // it.
  l = {};
  ShowListings();
  return "auction listing " + std::to_string(lot) + " bought for " + std::to_string(bid);
}

std::string PracticeAuction::Receive(int client, const std::string& message, std::uint32_t now) {
  if (const auto chat = World_ReadChat(message); chat && chat->text == kAuctionWord) return Enter(client);
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != kAuctionCategory) return {};
  try {
    switch (message[1]) {
      case 1: return Enter(client);
      case 2: return Offer(client, message, now);
      case 3: return Bid(client, message);
      case 4:
        inChannel_.erase(client);
        return "auction channel left";
      default: return {};
    }
  } catch (const std::exception&) {
    return "auction request cut short";
  }
}

void PracticeAuction::Step(std::uint32_t now) {
  bool changed = false;
  for (Listing& l : listings_) {
    // The signed difference keeps the order right when the 32-bit clock wraps: due at 100 with now
    // at 50 gives -50, so it waits.
    if (l.buyerBidAt == 0 || static_cast<std::int32_t>(now - l.buyerBidAt) < 0) continue;
    l.buyerBidAt = 0;
    if (l.Id() == 0 || l.turn >= 2) continue;
    l.price += kBuyerRaise;
    ++l.turn;
    changed = true;
  }
  if (changed) ShowListings();
  // The ticker goes to placed players whether or not they are in the channel; one without an entry
  // gets it at once.
  for (const auto& [client, player] : world_.Players()) {
    if (!player.placed) continue;
    const auto sent = tickerSentAt_.find(client);
    if (sent != tickerSentAt_.end() && now - sent->second < kTickerPeriod) continue;
    tickerSentAt_[client] = now;
    Send(client, AuctionAnswer(19, TickerBytes()));
  }
}

}  // namespace qel::test
