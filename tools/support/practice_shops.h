#pragma once
// The practice world's item shop and coin shop. On a player's first walk the world tells the
// server's date (the shop is open) and that no shop password is in use. The prize-point query
// (37/14) is answered with the player's points; the shop event of the category chooser (a step of
// event kDemoShopEvent reported with 26/1) brings the whole offer (40/30/4), and each purchase
// (37/31) costs its price (40/30/5, or 40/30/3 reason 5 without the points). "/coins" opens the
// coin shop (40/35/4); its balance query (37/36/1) and purchases (37/36/2) are answered with the
// two coin balances. The voucher sold in the shop opens the prize machine: its use (19/1) is
// answered with the draw (20/44), a spin for points (37/30) with the result (40/29/1). The prize
// exchange's counts (37/18, answered with 40/16), its exchange (37/19) and the emperor card's swap
// (37/26) are kept per player. "/goods" opens the list board's virtual goods sale (code 40 with the
// settings' sub-code) with the first five goods of the offer; a purchase there is the same 37/31.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

struct ObjDataSpec;
class PracticeWorld;

class PracticeShops {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  static constexpr const char* kCoinShopWord = "/coins";
  static constexpr const char* kGoodsWord = "/goods";
  static constexpr std::int32_t kStartPoints = 500;
  static constexpr std::int32_t kStartMemberCoins = 300;
  static constexpr std::int32_t kStartEventCoins = 200;

  struct Offer {
    std::uint16_t orderCode, itemId, price;
    std::uint8_t bundle;
    std::uint16_t stock;
  };
  // The item shop's offer (every category; the client keeps the chosen one).
  static const std::vector<Offer>& PointOffer();

  PracticeShops(const PracticeWorld& world, Sender send) : world_(world), send_(std::move(send)) {}

  // A player walked: the first time, the date and the password setting.
  void Walked(int client);
  // A request of a player; the log line, or "" when the message is not one of these.
  std::string Receive(int client, const std::string& message);

  std::int32_t Points(int client) const;
  // Takes `amount` prize points; false (nothing taken) when the player has fewer.
  bool SpendPoints(int client, std::int32_t amount);
  std::int32_t Coins(int client) const;
  // The client has gone: what was kept for it goes too.
  void Leave(int client);

 private:
  static constexpr std::size_t kPrizeKinds = 23;
  std::string Prizes(int client, const std::string& message);
  std::string SlotMachines(int client, const std::string& message);
  std::uint16_t DrawPrize();
  std::array<std::uint16_t, kPrizeKinds>& Counts(int client);
  std::string PointPurchase(int client, std::uint16_t orderCode, std::uint16_t itemId);
  std::string CoinPurchase(int client, std::uint16_t itemId);
  void SendCoins(int client, std::uint8_t kind);

  const PracticeWorld& world_;
  Sender send_;
  std::set<int> told_;
  std::map<int, std::int32_t> points_;
  std::map<int, std::pair<std::int32_t, std::int32_t>> coins_;
  std::map<int, std::array<std::uint16_t, kPrizeKinds>> counts_;
  unsigned draws_ = 0;
};

// The goods of both shops in the item table.
std::vector<ObjDataSpec> PracticeShops_ItemSpecs();

}  // namespace qel::test
