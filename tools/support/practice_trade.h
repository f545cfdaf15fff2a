#pragma once
// The shops of the practice world: the first villager keeps a stall beside the road, west of
// where players arrive. A player starts with money and some wolf pelts; coming up to the stall
// (within kShopReach) opens the shop: the goods list goes out (15/12) once per approach. The shop answers the price inquiry (14/5 -> 15/13), sells
// potions (14/2 -> 15/1, refused with 15/5 when the money does not reach) and buys pelts and
// potions back (14/3 -> 15/2). Every player's money and bag are kept for the run.
//
// The second villager is a trader who waits at his spot east of where players arrive: a player
// who comes up to it is asked to trade (10/15), again every kAskAgain ms while he stays near and
// gives no answer. Accepted (9/8), or asked by the player (9/1 with the trader's number), the trade
// opens (10/2) and the
// trader offers kTraderMoney (10/10); he takes whatever the player offers (9/2, 9/4), locks when
// the player locks (9/5 -> 10/5) and confirms when the player confirms (9/7 -> 10/6). The goods
// then change hands: the offered pieces leave the player's bag (6/10) and the money follows
// (6/4). A cancel (9/6) or a refusal (9/9) ends it; after an answer the trader asks again only
// when the player has gone away and come back.
//
// Two players on one map trade the same way with each other: the request (9/1 with the other's
// number) asks the other (10/15), or is refused at once (10/17) when he is not on the map or is
// busy with another trade; his no (9/9) goes back as 10/16, his yes (9/8) opens the trade on both
// sides (10/2). What one side offers (9/2 an item, 9/4 the money so far), its lock (9/5) and its
// cancel (9/6) reach the other as 10/3, 10/10, 10/5 and 10/7. Once both locked and both confirmed
// (9/7), both hear 10/6 and the goods change hands: the items leave the giver's bag (6/10) and
// enter the taker's (6/9), and both learn their money (6/4). Any item of the bag may be offered: the
// offer is weighed against the giver's real bag as the world follows it (PracticeBagMirror), a
// stack by the count its record carries; an offer that the giver no longer holds ends the trade for
// both (10/12 items, 10/11 money).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

namespace trade_code {
constexpr std::uint16_t kPotion = 101;
constexpr std::uint16_t kPelt = 102;
constexpr std::int32_t kPotionPrice = 10;
constexpr std::int32_t kPeltPrice = 15;
constexpr std::int32_t kPotionBuyBack = 4;
constexpr std::int32_t kStartMoney = 500;
constexpr std::uint16_t kStartPelts = 3;
}  // namespace trade_code

// 6/4 attribute 9: the own money.
WorldMessage World_OwnMoney(std::int32_t money);

// The merchant's goods' records, for a table shared with other items.
std::vector<ObjDataSpec> PracticeTrade_ItemSpecs();

class PracticeTrade {
 public:
  static constexpr std::int32_t kShopReach = 100;
  static constexpr std::int32_t kStallX = 800, kStallY = 690;
  static constexpr std::int32_t kTraderX = 1200, kTraderY = 690;
  static constexpr std::int32_t kTraderMoney = 50;
  static constexpr std::uint32_t kAskAgain = 10000;

  explicit PracticeTrade(const PracticeWorld& world) : world_(world) {}

  // A player's map was loaded for the first time: its money, bag room and starting pelts.
  void Placed(int client);
  // The player left the game: a trade or a request with another player ends.
  void Leave(int client);
  // A message of a player this side takes; the log line, empty for a message it does not take.
  std::string Receive(int client, const std::string& message);
  // Opens the shop for players who came up to the merchant; the trader asks those near him.
  void Step(std::uint32_t now);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

  struct Holding {
    std::int32_t money = 0;
    std::map<std::uint16_t, int> items;  // item id -> pieces
    bool nearShop = false;
    bool nearTrader = false;
    // The trade with the trader: asked, open, and what the player offered.
    bool asked = false, trading = false, locked = false, answered = false;
    std::uint32_t askedAt = 0;
    std::vector<std::array<std::uint8_t, 5>> offered;  // item id (2 bytes) and the three item bytes
    std::uint32_t offeredMoney = 0;
    // A trade with another player: who asked this one (until the answer), and the partner while
    // the trade is open (-1 none).
    int askedBy = -1;
    int partner = -1;
    bool confirmed = false;
  };
  const Holding* Find(int client) const;
  // The trader's character number (0 before the villagers are placed).
  std::uint32_t TraderNumber() const;
  // The money house and the post station pay and take from the same holding.
  Holding* FindHolding(int client) {
    const auto it = players_.find(client);
    return it == players_.end() ? nullptr : &it->second;
  }

 private:
  void Send(int client, WorldMessage m) { outbox_.emplace_back(client, std::move(m)); }
  std::string Buy(int client, Holding& h, ByteReader in);
  std::string Sell(int client, Holding& h, ByteReader in);
  std::string Trade(int client, Holding& h, const std::string& message);
  // A category-9 message about a trade with another player; empty for one about the trader.
  std::string PlayerTrade(int client, Holding& h, const std::string& message);
  std::string Exchange(int client, Holding& h, int other, Holding& o);
  // An offer as it stands at the end: each single piece's record, and a stack's last record (a
  // stack put again is offered with its new total).
  std::vector<std::array<std::uint8_t, 5>> FinalOffer(const Holding& h) const;
  // The pieces an offered record moves.
  int PiecesOf(const std::array<std::uint8_t, 5>& item) const;
  void EndPlayerTrade(Holding& h);
  // The client of a player on the map of `client` (-1 none).
  int ClientOnMap(int client, std::uint32_t number) const;

  const PracticeWorld& world_;
  std::map<int, Holding> players_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
