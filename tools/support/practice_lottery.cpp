/*
 * Runs a prize wheel paid with shop points and an exchange of collected spins for items. Receive
 * handles two chat words and the wheel's requests: a start takes the stake and stores a draw for
 * the client, a change replaces that draw, and a stop hands out its item and adds a spin. Draws
 * follow a running counter instead of chance, so a session can be repeated. The prize file is
 * written from the same table the draws use, so a key sent to the client names the same prize on
 * both sides.
 */
#include "support/practice_lottery.h"

#include <algorithm>
#include <array>
#include <vector>

#include "support/practice_items.h"
#include "support/practice_shops.h"
#include "support/shell_writers.h"

namespace qel::test {

namespace {

constexpr std::uint8_t kWheelCategory = 37, kWheelSub = 37;
constexpr std::int32_t kWheelCode = 40;
constexpr std::uint8_t kWheelMessage = 36;
// Some values serve twice, depending on direction: 4 is a stop when received and an error when
// sent, and 5 is an exchange request when received (kWheelExchange) and the spin count when sent.
constexpr std::uint8_t kWheelOpen = 1, kWheelStart = 2, kWheelChange = 3, kWheelFinish = 4, kWheelError = 4, kWheelSpins = 5;
constexpr std::uint8_t kWheelFault = 1, kSpinsShort = 2, kWheelExchange = 5, kExchangePage = 6;

// The spins exchange's rows: the spins needed and up to five rewards (item, count).
struct SpinsRow {
  // Reward slots a row does not fill are zero, and Exchange passes over item 0.
  std::uint16_t spins;
  std::array<std::pair<std::uint16_t, std::uint16_t>, 5> rewards;
};
// The position is the row number of the request, counted from 1, so reordering the rows changes
// what a request buys.
constexpr std::array<SpinsRow, 9> kSpinsRows = {{
    {50, {{{65256, 1}}}},
    {100, {{{65256, 3}}}},
    {250, {{{65256, 7}}}},
    {1000, {{{65256, 35}}}},
    {50, {{{65188, 1}}}},
    {100, {{{65260, 1}, {65145, 1}}}},
    {250, {{{65260, 3}, {65145, 3}, {65188, 3}}}},
    {500, {{{65260, 8}, {65145, 8}}}},
    {1000, {{{65260, 20}, {65145, 15}, {65188, 15}, {63018, 2}, {65019, 2}}}},
}};

struct WheelPrize {
  std::uint16_t key, item;
  std::uint32_t weight;
  std::uint8_t kind;
  std::uint16_t count;
};

// The shop's goods, some in two or three bundle sizes, so that every kind has keys enough for a
// full ring: 2 of kind 1, 4 of kind 2, 3 of kind 3 and 19 of kind 4.
const std::vector<WheelPrize>& WheelPrizes() {
  // Built at the first call and kept, so references into it stay valid.
  static const std::vector<WheelPrize> prizes = [] {
    static constexpr std::uint16_t kGoods[] = {65002, 65024, 65003, 56636, 65162, 65163, 65155,
                                                63044, 65145, 65027, 65028, 56406};
    static constexpr std::array<std::pair<std::uint8_t, int>, 4> kKinds = {{{1, 2}, {2, 4}, {3, 3}, {4, 19}}};
    std::vector<WheelPrize> p;
    std::uint16_t key = 1;
    std::size_t good = 0;
    for (const auto& [kind, n] : kKinds) {
      for (int i = 0; i < n; ++i, ++good) {
        // good runs on across the kinds, so the twelve goods come round with growing bundles: 0 to
        // 11 single, 12 to 23 by threes, 24 to 27 by fives. At good = 13 the prize has key 14,
        // item 65024 and count 3.
        const std::uint16_t count = good < std::size(kGoods) ? 1 : good < 2 * std::size(kGoods) ? 3 : 5;
        p.push_back({key++, kGoods[good % std::size(kGoods)], static_cast<std::uint32_t>(10 * kind), kind, count});
      }
    }
    return p;
  }();
  return prizes;
}

WorldMessage WheelTitles(ByteWriter& w) { return {kWheelCode, w.TakeString()}; }

}  // namespace

// Eleven bytes per prize, 308 for the 28 prizes, with no header. The weight is used only here;
// NextDraw does not look at it.
Bytes PracticeLottery_PrizeFile() {
  ByteWriter w;
  for (const WheelPrize& p : WheelPrizes()) w.U16(p.key), w.U16(p.item), w.U32(p.weight), w.U8(p.kind), w.U16(p.count);
  return w.Take();
}

Bytes PracticeLottery_HelpFile() {
  // Literals are split where a letter such as C or B follows an escape, since it would otherwise
  // be read as another hex digit. The first line names the stake and has to agree with kStake.
  const std::string text =
      "\xA8" "C\xA6\xB8\xB6}\xA9l\xA6\xA9" "19\xC2I>>\xBF\xEF\xA5\xAA\xC2\xE0\xA9\xCE\xA5k\xC2\xE0" "\r\n"  // 每次開始扣19點>>選左轉或右轉
      "\xA4Q\xAC\xED\xA4\xA3\xBF\xEF\xA6\xDB\xB0\xCA\xA5k\xC2\xE0" "\r\n"  // 十秒不選自動右轉
      "\xA8" "C\xA6\xB8\xA5i\xB4\xAB\xA4@\xA6\xB8\xBC\xFA\xAB~" "\r\n"  // 每次可換一次獎品
      "\xB5}\xA6\xB3\xBC\xFA\xAB~\xB7|\xB0{" "\r\n"  // 稀有獎品會閃
      "\xAF\xAC\xB1z\xA6n\xB9" "B" "\r\n";  // 祝您好運
  return Bytes(text.begin(), text.end());
}

// Rewards of the spins exchange. The named fields must stay in the order ObjDataSpec declares
// them.
std::vector<ObjDataSpec> PracticeLottery_ItemSpecs() {
  return {{.id = 65256, .name = "\xA5\xC8\xB3\xAE\xBA\xD6\xB3U", .stackMode = 2, .unitWeight = 1},  // 玄陵福袋
          {.id = 65188, .name = "\xA4T\xAE\xC4\xA5P\xA4\xA6", .stackMode = 2, .unitWeight = 1},  // 三效仙丹
          {.id = 65260, .name = "\xBE\xFA\xBDm\xA4\xAD\xAD\xBF\xA4\xA6", .stackMode = 2, .unitWeight = 1},  // 歷練五倍丹
          {.id = 63018, .name = "\xC5Q\xA4\xFD\xA4\xA7\xA5\xDB", .stackMode = 2, .unitWeight = 1},  // 霸王之石
          {.id = 65019, .name = "\xA6\xD1\xA7g\xA4\xA7\xA5\xDB", .stackMode = 2, .unitWeight = 1}};  // 老君之石
}

void PracticeLottery::SendSpins(int client) {
  ByteWriter w;
  w.U8(kWheelMessage), w.U8(kWheelSpins), w.U16(spins_[client]);
  send_(client, WheelTitles(w));
}

// Takes rows 1 to 9. With 260 spins, row 3 costs 250, gives seven of item 65256 and leaves 10; a
// refusal leaves the spins as they were.
std::string PracticeLottery::Exchange(int client, int row) {
  if (row < 1 || row > static_cast<int>(kSpinsRows.size())) return "a spins exchange of no row";
  const SpinsRow& r = kSpinsRows[static_cast<std::size_t>(row - 1)];
  // A reference into the map, so the subtraction below is what SendSpins reads afterwards.
  std::uint16_t& spins = spins_[client];
  if (spins < r.spins) {
    ByteWriter w;
    w.U8(kWheelMessage), w.U8(kWheelError), w.U8(kSpinsShort);
    send_(client, WheelTitles(w));
    return "a spins exchange refused: too few spins";
  }
  spins = static_cast<std::uint16_t>(spins - r.spins);
  for (const auto& [item, count] : r.rewards)
    if (item != 0) send_(client, World_ItemGained(item, count));
  SendSpins(client);
  return "spins exchanged for row " + std::to_string(row);
}

// The counter is shared by all clients, and changes advance it as well as starts.
PracticeLottery::Draw PracticeLottery::NextDraw() {
  const std::vector<WheelPrize>& prizes = WheelPrizes();
  // Every fifth draw is a rare prize; every fourth gives twice the bundle (the double sign).
  const unsigned n = drawn_++;
  // Draws 4, 9, 14 and so on alternate between the two prizes of kind 1. The others walk through
  // the 19 of kind 4, which begin at index 2 + 4 + 3 = 9; both numbers depend on the order and
  // sizes in kKinds.
  const WheelPrize& p = n % 5 == 4 ? prizes[n % 2] : prizes[9 + n % (prizes.size() - 9)];
  Draw d;
  d.key = p.key;
  d.item = p.item;
  // Draw 3 takes index 12, a bundle of 3, and doubles it to 6.
  d.count = static_cast<std::uint16_t>(n % 4 == 3 ? 2 * p.count : p.count);
  // Cells run from 1 to 24. 7 and 24 share no factor, so 24 draws in a row land on 24 different
  // cells: 4, 11, 18, 1 and so on.
  d.cell = static_cast<std::uint8_t>(1 + (7 * n + 3) % 24);
  d.owed = true;
  return d;
}

void PracticeLottery::SendDraw(int client, std::uint8_t kind, const Draw& d) {
  ByteWriter w;
  w.U8(kWheelMessage), w.U8(kind), w.U16(d.key), w.U16(d.item), w.U16(d.count), w.U8(d.cell);
  // Only a start changes the points, so only its message ends with them. The stake is already
  // taken, which makes this the new balance.
  if (kind == kWheelStart) w.I32(shops_.Points(client));
  send_(client, WheelTitles(w));
}

// Drops a prize still owed along with the spins.
void PracticeLottery::Leave(int client) {
  draws_.erase(client);
  spins_.erase(client);
}

std::string PracticeLottery::Receive(int client, const std::string& message) {
  if (const auto chat = World_ReadChat(message); chat && chat->text == kWheelWord) {
    ByteWriter w;
    w.U8(kWheelMessage), w.U8(kWheelOpen);
    send_(client, WheelTitles(w));
    return "the lottery wheel opened";
  }
  if (const auto chat = World_ReadChat(message); chat && chat->text == kSpinsWord) {
    // The grant is a minimum, not an addition: repeating the word adds nothing, and a higher count
    // is kept.
    spins_[client] = std::max(spins_[client], kGrantedSpins);
    SendSpins(client);
    ByteWriter w;
    w.U8(kWheelMessage), w.U8(kExchangePage);
    send_(client, WheelTitles(w));
    return "the spins exchange opened";
  }
  if (message.size() < 3 || static_cast<std::uint8_t>(message[0]) != kWheelCategory ||
      static_cast<std::uint8_t>(message[1]) != kWheelSub)
    return {};
  switch (static_cast<std::uint8_t>(message[2])) {
    case kWheelOpen: {
      ByteWriter w;
      w.U8(kWheelMessage), w.U8(kWheelOpen);
      send_(client, WheelTitles(w));
      return "the lottery wheel opened";
    }
    case kWheelStart: {
      // The stake is taken before anything is drawn, so a refusal neither advances the counter nor
      // touches a stored draw.
      if (!shops_.SpendPoints(client, kStake)) {
        ByteWriter w;
        w.U8(kWheelMessage), w.U8(kWheelError), w.U8(kWheelFault);
        send_(client, WheelTitles(w));
        return "a wheel start refused: not enough points";
      }
      const Draw d = draws_[client] = NextDraw();
      SendDraw(client, kWheelStart, d);
      return "a wheel start: prize " + std::to_string(d.key) + " in cell " + std::to_string(d.cell);
    }
    case kWheelChange: {
      auto it = draws_.find(client);
      if (it == draws_.end() || !it->second.owed) return "a wheel change without a start";
      // The new draw is owed in place of the old one, and no points are taken for it.
      it->second = NextDraw();
      SendDraw(client, kWheelChange, it->second);
      return "a wheel change: prize " + std::to_string(it->second.key);
    }
    case kWheelFinish: {
      auto it = draws_.find(client);
      if (it == draws_.end() || !it->second.owed) return "a wheel stop with nothing owed";
      // The draw stays in the map, but with the mark cleared a second stop or a late change is
      // turned away, so a prize is given once.
      it->second.owed = false;
      send_(client, World_ItemGained(it->second.item, it->second.count));
      ++spins_[client];
      SendSpins(client);
      return "a wheel prize given: item " + std::to_string(it->second.item);
    }
    case kWheelExchange:
      // The row is the fourth byte, which the length test above does not cover.
      return message.size() >= 4 ? Exchange(client, static_cast<std::uint8_t>(message[3])) : "a spins exchange of no row";
    default:
      return "a wheel request left unanswered";
  }
}

}  // namespace qel::test
