#pragma once
// The practice world's auction channel. The auctioneer holds four listings: a jade pendant and a
// silver hairpin are on offer from the start. A player enters the channel with "/auction" in the
// chat or by the request (10/1): the window opens (11/1) with the listings (11/3) and the ticker
// (11/19), and the first time the auctioneer hands him an emerald (6/13) to put up for sale.
// A listing put up (10/2) on an empty listing leaves the bag (6/10) and shows to everyone in the
// channel (11/8 to the seller, 11/3 to all); a bid (10/3) above the price raises it and moves the
// turn on; a bid on a listing in its third turn buys it: the buyer pays (11/7), a player seller
// is paid less a tenth (11/6) and the listing is empty again. Five seconds after a player's
// listing goes up, the auctioneer's buyer bids on it once. The ticker of the chat window also goes
// to every player on a map, on arrival and every ten seconds, so that it never runs stale.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;
class PracticeTrade;

namespace auction_code {
constexpr std::uint16_t kJade = 20001;
constexpr std::uint16_t kHairpin = 20002;
constexpr std::uint16_t kEmerald = 20003;
constexpr std::uint32_t kAuctioneer = 900800;
constexpr std::uint32_t kBuyerRaise = 100;
constexpr std::uint32_t kBuyerDelay = 5000;
constexpr std::uint32_t kTickerPeriod = 10000;
}  // namespace auction_code

// The auction items' records (equipment kind 9, so they may be offered).
std::vector<ObjDataSpec> PracticeAuction_ItemSpecs();

class PracticeAuction {
 public:
  struct Listing {
    std::array<std::uint8_t, 5> item{};  // item id (2 bytes) and the three item bytes; id 0 = empty
    std::uint32_t seller = 0;
    int sellerClient = -1;
    std::uint32_t price = 0;
    std::uint8_t turn = 0;
    std::uint32_t buyerBidAt = 0;  // when the auctioneer's buyer bids (0: he does not)
    std::uint16_t Id() const { return static_cast<std::uint16_t>(item[0] | item[1] << 8); }
  };

  PracticeAuction(const PracticeWorld& world, PracticeTrade& trade);

  // A message of a player this side takes; the log line, empty for a message it does not take.
  std::string Receive(int client, const std::string& message, std::uint32_t now);
  void Step(std::uint32_t now);
  void Leave(int client) {
    inChannel_.erase(client);
    gifted_.erase(client);
    tickerSentAt_.erase(client);
  }
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }
  const std::array<Listing, 4>& Listings() const { return listings_; }

 private:
  void Send(int client, WorldMessage m) { outbox_.emplace_back(client, std::move(m)); }
  std::string Enter(int client);
  std::string Offer(int client, const std::string& message, std::uint32_t now);
  std::string Bid(int client, const std::string& message);
  // The listings and the ticker to everyone in the channel.
  void ShowListings();
  std::string TickerBytes() const;

  const PracticeWorld& world_;
  PracticeTrade& trade_;
  std::array<Listing, 4> listings_{};
  std::set<int> inChannel_;
  std::set<int> gifted_;
  std::map<int, std::uint32_t> tickerSentAt_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
