/*
 * Plays the shop side of the practice world: point shop, coin shop, prize exchange, slot machines
 * and the vouchers that spin them. Receive sorts a message by category, sub-code and length,
 * passes prize and spin requests to Prizes and SlotMachines, and returns a log line, or an empty
 * one when the message is not for the shops. Answers go out at once through send_, the shop's
 * result before the item it grants. Balances and prize counts are kept per client, start at fixed
 * amounts on first use and are forgotten by Leave; the prize sequence is shared by all clients.
 */
#include "support/practice_shops.h"

#include <cstring>

#include "common/byte_io.h"
#include "common/settings.h"
#include "support/event_writers.h"
#include "support/practice_items.h"
#include "support/practice_world.h"
#include "support/shell_writers.h"

namespace qel::test {

namespace {

constexpr std::uint8_t kSystemCategory = 37;
// Sub-codes that a client sends under category 37. The answers under code 40 are numbered
// separately, so the same value can mean different things in each direction: 31 is a point
// purchase coming in and the password word going out.
constexpr std::uint8_t kPrizeQuery = 14, kPointBuy = 31, kCoinShop = 36;
constexpr std::uint8_t kEventReportCategory = 26;
constexpr std::int32_t kShopsTitlesCode = 40;
constexpr std::uint8_t kServerDate = 19, kPasswordWord = 31, kNameAndPoints = 34, kPointShop = 30, kCoinSub = 35;
// 15 June 2010, noon: the shop is open, and no season of the calendar is running.
constexpr double kPracticeServerDate = 40344.5;
constexpr std::uint8_t kPasswordNotUsed = 2;
constexpr std::uint8_t kNoPointsReason = 5;
constexpr std::uint32_t kCoinPrice = 120;

struct ShopItem {
  std::uint16_t id;
  const char* name;
  std::uint8_t weight;
};
// The order matters: PointOffer changes entries 1 and 3 by index, and the virtual goods sale shows
// the first five. Some names are split into two literals because a hex escape swallows every hex
// digit after it; joined, "\xAE" and "c" would be read as one oversized escape.
constexpr ShopItem kShopItems[] = {
    {65002, "\xB0g\xAE" "c\xA7\xD9\xAB\xFC", 1},  // 迷宮戒指
    {65024, "\xAF\xAB\xA6\xE6\xB2\xC5", 1},      // 神行符
    {65003, "\xB3\xD2\xB0\xCA\xA8\xF7", 1},      // 勞動卷
    {56636, "\xA9\xAF\xB9" "B\xB2\xC5", 1},      // 幸運符
    {65162, "\xC5@\xA8\xAD\xB2\xC5", 1},         // 護身符
    {65163, "\xA4\xEB\xA4\xDF\xA5\xDB", 2},      // 月心石
    {65155, "\xACP\xA8\xB0\xA5\xDB", 2},         // 星辰石
    {63044, "\xBC\xAF\xBC\xAF\xAF\xF9", 1},      // 摩摩茶
    {65145, "\xB9\xA5\xB0\xA8\xAD\xBB\xAF\xF3", 1},  // 馴馬香草
    {65027, "\xC5\xE9\xA4O\xA4Y", 1},            // 體力丸
    {65028, "\xA6\xE6\xB0\xCA\xA4Y", 1},         // 行動丸
    {56406, "\xA6\xCA\xC4_\xB3U", 3},            // 百寶袋
    {56607, "\xA4j\xBA\xD6\xAF\xAB\xC2\xA7\xA8\xF7", 1},  // 大福神禮卷, the prize machine's voucher
    // Goods of the chooser's other categories (the goods above are of category 3, or of none).
    {65137, "\xBA\xEB\xBF\xFB\xC5\x40\xB5\xC3", 2},          // 精鋼護腕, category 1
    {16801, "\xC0\x41\xC2\xB8\xA9\xDC\xAD\xB7", 2},          // 錦繡披風, category 2
    {65159, "\xA6\x5E\xA4\xD1\xA4\xA6", 1},                  // 回天丹, category 4
    {65225, "\xA4\x51\xAF\xC5\xAA\x5A\xB1\x4E\xA5\x4F", 1},  // 十級武將令, category 5
    {26059, "\xC5\x4B\xC2\xEE", 3},                          // 鐵鎬, category 6
    {31501, "\xA4\x57\xB5\xA5\xB0\xA8\xAF\xF3", 1},          // 上等馬草, category 7
    {32049, "\xBF\xC4\xA6\x58\xB4\xB9\xA5\xDB", 1},          // 融合晶石, category 8
    {56660, "\xB8\x60\xBC\x79\xB7\xCF\xA4\xF5", 1},          // 節慶煙火, category 9
};
constexpr std::uint16_t kPrizeVoucher = 56607, kBarVoucher = 65168;
constexpr std::uint8_t kOnlineTime = 5, kSlotResult = 29, kPrizeCounts = 16, kExchangeAnswer = 18, kCardSwapAnswer = 25;
constexpr std::uint8_t kCountsAsk = 18, kExchangeAsk = 19, kCardSwapAsk = 26, kOnlineAsk = 6, kSpinAsk = 30;
// 250 hours, which is 15000 minutes.
constexpr std::int32_t kOnlineMinutes = 250 * 60;
constexpr std::int32_t kSpinStake = 19;
constexpr std::uint8_t kItemUseCategory = 19, kItemResultCode = 20, kVoucherDraw = 44;


WorldMessage TitlesMessage(ByteWriter& w) { return {kShopsTitlesCode, w.TakeString()}; }

// The length is tested first, so a message of fewer than two bytes is simply no match. Fields
// after the sub-code still need their own length check.
bool IsSystem(const std::string& m, std::uint8_t sub) {
  return m.size() >= 2 && static_cast<std::uint8_t>(m[0]) == kSystemCategory && static_cast<std::uint8_t>(m[1]) == sub;
}

// Low byte first: 0xEA 0xFD gives 0xFDEA, which is 65002. There is no bounds check, so the caller
// must know that at + 1 is inside the message.
std::uint16_t WordAt(const std::string& m, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(m[at]) | static_cast<std::uint8_t>(m[at + 1]) << 8);
}

}  // namespace

// Built on the first call and then shared by all clients, so order codes and prices stay the same
// for the whole run.
const std::vector<PracticeShops::Offer>& PracticeShops::PointOffer() {
  static const std::vector<Offer> offer = [] {
    std::vector<Offer> o;
    // The braces evaluate from left to right, so the price is worked out from the code after its
    // increment. The first item gets order code 101 and price 20 + 10 * (102 % 4) = 40; the next
    // three cost 50, 20 and 30, and the pattern repeats.
    std::uint16_t code = 101;
    for (const ShopItem& item : kShopItems)
      o.push_back({code++, item.id, static_cast<std::uint16_t>(20 + 10 * (code % 4)), 1, 20});
    o[1].bundle = 5;  // sold five at a time
    o[3].stock = 2;   // nearly sold out
    return o;
  }();
  return offer;
}

std::vector<ObjDataSpec> PracticeShops_ItemSpecs() {
  std::vector<ObjDataSpec> specs;
  for (const ShopItem& item : kShopItems)
    specs.push_back({.id = item.id, .name = item.name, .stackMode = 2, .unitWeight = item.weight});
  return specs;
}

std::int32_t PracticeShops::Points(int client) const {
  // A client without an entry still has the starting points. The lookup adds nothing, so asking
  // for the balance leaves the map as it was.
  const auto it = points_.find(client);
  return it == points_.end() ? kStartPoints : it->second;
}

bool PracticeShops::SpendPoints(int client, std::int32_t amount) {
  // Creates the starting balance on first use. A refused payment takes nothing, so the caller can
  // rely on all or nothing.
  std::int32_t& points = points_.try_emplace(client, kStartPoints).first->second;
  if (points < amount) return false;
  points -= amount;
  return true;
}

std::int32_t PracticeShops::Coins(int client) const {
  const auto it = coins_.find(client);
  return it == coins_.end() ? kStartMemberCoins + kStartEventCoins : it->second.first + it->second.second;
}

void PracticeShops::Leave(int client) {
  // Also lets Walked tell the date and password state again, should the same client number come
  // back.
  told_.erase(client);
  points_.erase(client);
  coins_.erase(client);
  counts_.erase(client);
}

void PracticeShops::Walked(int client) {
  // The insert fails for a client already told, so the two messages below go out once per client
  // until it leaves.
  if (!told_.insert(client).second) return;
  ByteWriter date;
  date.U8(kServerDate);
  std::uint64_t bits = 0;
  std::memcpy(&bits, &kPracticeServerDate, sizeof bits);
  // Sends the double's eight bytes, lowest first, whatever the byte order of the machine. The
  // value counts days, and its half day is the noon.
  for (int i = 0; i < 8; ++i) date.U8(static_cast<std::uint8_t>(bits >> (8 * i)));
  send_(client, TitlesMessage(date));
  ByteWriter password;
  password.U8(kPasswordWord), password.U8(1), password.U8(kPasswordNotUsed);
  send_(client, TitlesMessage(password));
}

void PracticeShops::SendCoins(int client, std::uint8_t kind) {
  // The pair holds the member coins first and the event coins second, and goes out in that order.
  auto [it, fresh] = coins_.try_emplace(client, kStartMemberCoins, kStartEventCoins);
  ByteWriter w;
  w.U8(kCoinSub), w.U8(kind);
  w.I32(it->second.first), w.I32(it->second.second);
  send_(client, TitlesMessage(w));
}

std::string PracticeShops::PointPurchase(int client, std::uint16_t orderCode, std::uint16_t itemId) {
  for (const Offer& o : PointOffer()) {
    // Order code and item must both match, so an outdated or mixed-up pair buys nothing and gets
    // no answer message.
    if (o.orderCode != orderCode || o.itemId != itemId) continue;
    std::int32_t& points = points_.try_emplace(client, kStartPoints).first->second;
    ByteWriter w;
    w.U8(kPointShop);
    if (points < o.price) {
      w.U8(3), w.U8(kNoPointsReason);
      send_(client, TitlesMessage(w));
      return "a point purchase refused: not enough points";
    }
    // The price covers the whole bundle: order code 102 costs 50 points once and gives five
    // pieces. The new balance travels in the same answer, so it has to be reduced first.
    points -= o.price;
    w.U8(5), w.U16(itemId), w.I32(points);
    send_(client, TitlesMessage(w));
    send_(client, World_ItemGained(itemId, o.bundle));
    return "item " + std::to_string(itemId) + " bought for " + std::to_string(o.price) + " points";
  }
  return "a point purchase of no offer";
}

std::string PracticeShops::CoinPurchase(int client, std::uint16_t itemId) {
  auto& [member, event] = coins_.try_emplace(client, kStartMemberCoins, kStartEventCoins).first->second;
  ByteWriter w;
  w.U8(kCoinSub);
  // The price is unsigned; without the cast the sum would be converted to unsigned for the
  // comparison.
  if (member + event < static_cast<std::int32_t>(kCoinPrice)) {
    w.U8(3), w.U8(kNoPointsReason);
    send_(client, TitlesMessage(w));
    return "a coin purchase refused";
  }
  // The event coins are spent first.
  const std::int32_t fromEvent = std::min<std::int32_t>(event, kCoinPrice);
  // With 100 member and 50 event coins, the event coins pay 50 and drop to 0, and the member coins
  // pay the other 70 and keep 30. With 120 or more event coins the member coins are not touched.
  // The check above ensures that neither part goes below zero.
  event -= fromEvent;
  member -= static_cast<std::int32_t>(kCoinPrice) - fromEvent;
  w.U8(5), w.U16(itemId), w.U8(0), w.I32(member), w.I32(event);
  send_(client, TitlesMessage(w));
  send_(client, World_ItemGained(itemId, 1));
  return "item " + std::to_string(itemId) + " bought for coins";
}

std::uint16_t PracticeShops::DrawPrize() {
  // The prizes of the practice draw: the shop's goods, so that they have names and pictures.
  static constexpr std::uint16_t kDraws[] = {65002, 56636, 65162, 65003, 65024, 63044, 65145, 65027, 56406};
  // Runs through the list in order and starts over after nine draws. Exchanges, spins and vouchers
  // of all clients advance the same counter, so the outcome depends on the number of draws so far
  // and not on chance.
  return kDraws[draws_++ % std::size(kDraws)];
}

std::array<std::uint16_t, PracticeShops::kPrizeKinds>& PracticeShops::Counts(int client) {
  auto [it, fresh] = counts_.try_emplace(client);
  // Enough of everything for a few prizes, and three emperor cards.
  if (fresh) it->second = {3, 2, 2, 1, 7, 2, 1, 3, 1, 1, 3, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 3};
  return it->second;
}

std::string PracticeShops::Prizes(int client, const std::string& message) {
  const std::uint8_t sub = static_cast<std::uint8_t>(message[1]);
  // A reference into the map, so the changes below stay with the client.
  std::array<std::uint16_t, kPrizeKinds>& counts = Counts(client);
  if (sub == kCountsAsk) {
    ByteWriter w;
    w.U8(kPrizeCounts);
    for (std::uint16_t c : counts) w.U16(c);
    send_(client, TitlesMessage(w));
    return "the prize counts told";
  }
  if (sub == kExchangeAsk) {
    // The prize code, then the counts given up.
    ByteWriter w;
    w.U8(kExchangeAnswer);
    // The counts begin at index 4, after category, sub-code and the two-byte prize code, with two
    // bytes for each kind. A shorter message is refused before anything is deducted.
    if (message.size() < 4 + 2 * kPrizeKinds) {
      w.U8(1);
      send_(client, TitlesMessage(w));
      return "a prize exchange refused";
    }
    // Each deduction is capped at what the client holds: giving up 5 of a kind with 2 left leaves
    // 0 instead of wrapping round to 65533.
    for (std::size_t i = 0; i < kPrizeKinds; ++i)
      counts[i] = static_cast<std::uint16_t>(counts[i] - std::min(counts[i], WordAt(message, 4 + 2 * i)));
    w.U8(0);
    send_(client, TitlesMessage(w));
    send_(client, World_ItemGained(DrawPrize(), 1));
    return "prize " + std::to_string(WordAt(message, 2)) + " exchanged";
  }
  if (sub == kCardSwapAsk && message.size() >= 3) {
    const std::size_t target = static_cast<std::uint8_t>(message[2]);
    ByteWriter w;
    w.U8(kCardSwapAnswer);
    // The last count is the emperor cards. The target counts from 1, so target 1 raises counts[0],
    // and the last kind is excluded because a card cannot be swapped for itself.
    const bool ok = target >= 1 && target <= kPrizeKinds - 1 && counts[kPrizeKinds - 1] > 0;
    if (ok) {
      --counts[kPrizeKinds - 1];
      ++counts[target - 1];
    }
    w.U8(ok ? 0 : 1);
    send_(client, TitlesMessage(w));
    return "an emperor card swapped";
  }
  return {};
}

std::string PracticeShops::SlotMachines(int client, const std::string& message) {
  if (IsSystem(message, kOnlineAsk)) {
    ByteWriter w;
    w.U8(kOnlineTime), w.I32(kOnlineMinutes), w.I32(0), w.I32(0), w.U8(0);
    send_(client, TitlesMessage(w));
    return "online time told";
  }
  if (IsSystem(message, kSpinAsk)) {
    std::int32_t& points = points_.try_emplace(client, kStartPoints).first->second;
    ByteWriter w;
    w.U8(kSlotResult);
    if (points < kSpinStake) {
      w.U8(2);
      send_(client, TitlesMessage(w));
      return "a spin refused: not enough points";
    }
    points -= kSpinStake;
    const std::uint16_t prize = DrawPrize();
    // DrawPrize has already advanced the counter, so the third, sixth and ninth draws of a round
    // give two pieces. As a round has nine draws, it is the same three prizes that come doubled:
    // 65162, 63044 and 56406.
    const std::uint8_t count = draws_ % 3 == 0 ? 2 : 1;
    w.U8(1), w.U16(prize), w.U8(count), w.I32(points);
    send_(client, TitlesMessage(w));
    send_(client, World_ItemGained(prize, count));
    return "a spin for points: item " + std::to_string(prize);
  }
  // A voucher used from the bag: its draw (20/44), the voucher taken and the prize given.
  if (message.size() >= 4 && static_cast<std::uint8_t>(message[0]) == kItemUseCategory && message[1] == 1) {
    const std::uint16_t voucher = WordAt(message, 2);
    // Other items used from the bag are not claimed, and the empty return leaves them to whoever
    // asks next. No draw is spent on them.
    if (voucher != kPrizeVoucher && voucher != kBarVoucher) return {};
    const std::uint16_t prize = DrawPrize();
    ByteWriter w;
    w.U8(kVoucherDraw), w.U16(prize);
    // The voucher is taken before the draw is shown and the prize given, so the bag loses the old
    // piece before it gains the new one.
    send_(client, World_ItemTaken(voucher, 1));
    send_(client, WorldMessage{kItemResultCode, w.TakeString()});
    send_(client, World_ItemGained(prize, 1));
    return "a voucher spin: item " + std::to_string(prize);
  }
  return {};
}

std::string PracticeShops::Receive(int client, const std::string& message) {
  if (IsSystem(message, kCountsAsk) || IsSystem(message, kExchangeAsk) || IsSystem(message, kCardSwapAsk))
    return Prizes(client, message);
  // SlotMachines sees every message not claimed above, and its empty line means that the search
  // goes on below.
  if (std::string line = SlotMachines(client, message); !line.empty()) return line;
  if (IsSystem(message, kPrizeQuery)) {
    const PracticeWorld::Player* p = world_.FindPlayer(client);
    ByteWriter w;
    w.U8(kNameAndPoints), w.U8(1), w.I32(Points(client));
    // A client without a player in the world gets an empty name, sent as length 0, while the
    // points are still told.
    const std::string name = p ? p->name : std::string();
    w.U8(static_cast<std::uint8_t>(name.size()));
    for (char c : name) w.U8(static_cast<std::uint8_t>(c));
    send_(client, TitlesMessage(w));
    return "prize points told";
  }
  // Six bytes are category, sub-code, order code and item, which is exactly as far as the two
  // words reach.
  if (IsSystem(message, kPointBuy) && message.size() >= 6) return PointPurchase(client, WordAt(message, 2), WordAt(message, 4));
  if (IsSystem(message, kCoinShop) && message.size() >= 3) {
    if (message[2] == 1) {
      SendCoins(client, 6);
      return "coin balances told";
    }
    if (message[2] == 2 && message.size() >= 5) return CoinPurchase(client, WordAt(message, 3));
    return {};
  }
  if (message.size() >= 4 && static_cast<std::uint8_t>(message[0]) == kEventReportCategory && message[1] == 1 &&
      WordAt(message, 2) == kDemoShopEvent) {
    ByteWriter w;
    // The count comes first because the entries have no end mark; each takes nine bytes.
    w.U8(kPointShop), w.U8(4), w.U16(static_cast<std::uint16_t>(PointOffer().size()));
    for (const Offer& o : PointOffer()) {
      w.U16(o.orderCode), w.U16(o.itemId), w.U16(o.price), w.U8(o.bundle), w.U16(o.stock);
    }
    send_(client, TitlesMessage(w));
    return "the item shop's offer sent";
  }
  if (const auto chat = World_ReadChat(message); chat && chat->text == kGoodsWord) {
    // Goods number byte, item, price, quantity byte, on-sale flag.
    ByteWriter w;
    w.U8(GetSettings().virtualGoodsSubCode), w.U8(5);
    for (std::size_t n = 0; n < 5; ++n) {
      const Offer& o = PointOffer()[n];
      // The goods number has a single byte here. The five codes shown are 101 to 105, so the cast
      // loses nothing.
      w.U8(static_cast<std::uint8_t>(o.orderCode)), w.U16(o.itemId), w.U16(o.price), w.U8(o.bundle), w.U16(o.stock > 0 ? 1 : 0);
    }
    send_(client, TitlesMessage(w));
    return "the virtual goods sale opened";
  }
  if (const auto chat = World_ReadChat(message); chat && chat->text == kCoinShopWord) {
    ByteWriter w;
    w.U8(kCoinSub), w.U8(4), w.U16(static_cast<std::uint16_t>(std::size(kShopItems)));
    // Each entry takes eight bytes, and every item has the same price, the one that CoinPurchase
    // charges.
    for (const ShopItem& item : kShopItems) w.U16(item.id), w.U32(kCoinPrice), w.U16(1);
    send_(client, TitlesMessage(w));
    return "the coin shop opened";
  }
  return {};
}

}  // namespace qel::test
