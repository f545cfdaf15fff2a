/*
 * Runs a three-dice betting table for the players seated at it. Receive turns the chat word and
 * the table requests into Sit, Stake and Stand, while Step, driven by the caller's clock, moves
 * the phases on and calls Roll when the shaking time is over. Each seat holds its player's stakes
 * by cell and figures_ holds the table's sums, so a stake or a take-back changes both. Silver
 * stays in the trade helper's holdings and is changed through Money. Rounds run only while
 * somebody sits: the first seat opens the betting, and the last one to go sets the table back to
 * idle.
 */
#include "support/practice_dice.h"

#include <algorithm>
#include <cstdio>

#include "support/demo_map.h"
#include "support/mrg_writer.h"
#include "support/practice_trade.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {

// Outgoing messages use code 70 with the group as their first byte; incoming requests carry 44 and
// 2 in their first two bytes and the action in the third.
constexpr std::int32_t kBettingCode = 70;
constexpr std::uint8_t kTableGroup = 2;
constexpr std::uint8_t kBetCategory = 44, kTableSub = 2;
constexpr std::uint8_t kSeatAction = 1, kStakeAction = 2, kLeaveAction = 3;

std::string U32Bytes(std::uint32_t v) {
  ByteWriter w;
  w.U32(v);
  return w.TakeString();
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> PracticeDice_InstallFiles() {
  char entry[16];
  // The precision pads the map number with zeros to five digits, so 1416 names the entry "01416".
  std::snprintf(entry, sizeof entry, "%.5d", static_cast<int>(PracticeDice::kCasinoMap));
  return {{"Map/casino.mrg", MrgWriter().Add(entry, DemoMap_EntryWith({})).Build()}};
}

std::vector<ObjDataSpec> PracticeDice_ChipSpecs() {
  // 銀籌碼, 金籌碼 and 翠籌碼: silver, gold and jade chips.
  const std::pair<std::uint16_t, const char*> chips[] = {{64043, "\xBB\xC8\xC4\x77\xBD\x58"},
                                                         {64042, "\xAA\xF7\xC4\x77\xBD\x58"},
                                                         {64041, "\xBB\x41\xC4\x77\xBD\x58"}};
  std::vector<ObjDataSpec> specs;
  for (const auto& [id, name] : chips) {
    ObjDataSpec s;
    s.id = id;
    s.name = name;
    s.stackMode = 1;
    s.unitWeight = 1;
    specs.push_back(s);
  }
  return specs;
}

// The factor is what a stake of one brings back in all, because the stake was already taken from
// the purse: 100 on a cell of odds 2 returns 200, a gain of 100.
std::uint32_t PracticeDice::Odds(int cellId, const std::array<std::uint8_t, 3>& dice) {
  static constexpr std::uint32_t kTotals[8] = {200, 60, 30, 18, 10, 9, 8, 7};
  const int total = dice[0] + dice[1] + dice[2];
  // Cells 1 to 16 stand for the totals 3 to 18, and the table is read from both ends because the
  // odds are symmetric. Dice 2, 3, 4 total 9, which lights cell 7: min(6, 9) is 6, so it pays 8.
  // Total 18 is cell 16 with index 0, so it pays 200.
  if (cellId >= 1 && cellId <= 16) return cellId == total - 2 ? kTotals[std::min(cellId - 1, 16 - cellId)] : 0;
  if (cellId == 17) return total > 10 ? 2 : 0;
  if (cellId == 18) return total <= 10 ? 2 : 0;
  // Cells 19 to 24 are the triples of ones to sixes. Three ones light cell 19 and also cells 1 and
  // 18, since each cell is judged by itself.
  if (cellId >= 19 && cellId <= 24)
    return dice[0] == dice[1] && dice[1] == dice[2] && dice[0] == cellId - 18 ? 200 : 0;
  return 0;
}

// Returns a pointer into the player's holding, so writing through it changes his silver; null
// means he has no holding, and callers must test for that.
std::int32_t* PracticeDice::Money(int client) {
  PracticeTrade::Holding* h = trade_.FindHolding(client);
  return h ? &h->money : nullptr;
}

void PracticeDice::SendTable(int client, std::uint8_t sub, const std::string& fields) {
  std::string payload{static_cast<char>(kTableGroup), static_cast<char>(sub)};
  send_(client, {kBettingCode, payload + fields});
}

void PracticeDice::ToTable(std::uint8_t sub, const std::string& fields, int except) {
  for (const auto& [client, seat] : seats_)
    if (client != except) SendTable(client, sub, fields);
}

std::string PracticeDice::Receive(int client, const std::string& message, std::uint32_t now) {
  now_ = now;
  if (const auto chat = World_ReadChat(message); chat && chat->text == kWord) return Sit(client, false, now);
  // The length is tested first so that the three header bytes can be read; an empty result means
  // the message was not for this table.
  if (message.size() < 3 || static_cast<std::uint8_t>(message[0]) != kBetCategory ||
      static_cast<std::uint8_t>(message[1]) != kTableSub)
    return {};
  switch (static_cast<std::uint8_t>(message[2])) {
    case kSeatAction: return Sit(client, true, now);
    case kStakeAction: return Stake(client, ByteReader(std::string_view(message).substr(3)));
    case kLeaveAction: return Stand(client);
    default: return "a dice table request left unanswered";
  }
}

std::string PracticeDice::Sit(int client, bool asked, std::uint32_t now) {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (!p) return {};
  if (seats_.count(client)) return "already at the dice table";
  // The table stands in the casino; the seat answer follows the map entry.
  if (p->map != kCasinoMap) move_(client, kCasinoMap, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
  // The seat is made before the lists below are sent, so the newcomer's own number is among them
  // and an opening of the betting reaches him too.
  seats_[client].number = p->number;
  if (asked) SendTable(client, 1, std::string(1, '\x01'));
  else SendTable(client, 4, U32Bytes(p->number));
  std::string numbers;
  for (const auto& [other, seat] : seats_) numbers += U32Bytes(seat.number);
  SendTable(client, 2, numbers);
  ToTable(4, U32Bytes(p->number), client);
  SendTable(client, 11, U32Bytes(jackpot_));
  // Two zeros come before the 24 figures, so cell 1 is the third value, in line with the cell
  // codes in Stake, which are the cell id plus 2.
  std::string figures = U32Bytes(0) + U32Bytes(0);
  for (int id = 1; id <= 24; ++id) figures += U32Bytes(figures_[static_cast<std::size_t>(id)]);
  SendTable(client, 10, figures);
  // A newcomer during the rolling or showing phase gets no phase message here; the next opening of
  // the betting brings him in.
  if (phase_ == Phase::kIdle) {
    OpenBetting(now);
  } else if (phase_ == Phase::kBetting) {
    // The signed difference keeps working when the millisecond clock wraps. With the end at 25000
    // and now at 17500, 7 whole seconds are sent.
    const std::uint32_t left = static_cast<std::int32_t>(phaseEnds_ - now) > 0 ? (phaseEnds_ - now) / 1000 : 0;
    // The braces build two bytes, the kind 1 and the seconds; parentheses would build one repeated
    // character instead.
    SendTable(client, 3, std::string{1, static_cast<char>(left)});
  }
  return "seated at the dice table";
}

std::string PracticeDice::Stake(int client, ByteReader in) {
  const auto seat = seats_.find(client);
  if (seat == seats_.end()) return "a stake from a player not at the table";
  // Six bytes are the cell code, the operation and the 32-bit amount.
  if (in.Remaining() < 6) return "a short stake";
  const int code = in.U8();
  const int op = in.U8();
  const std::uint32_t amount = in.U32();
  std::uint32_t x = 0, y = 0;
  // These two values are optional and are only echoed in the confirmation; zeros are sent when
  // they are absent.
  if (op == 1 && in.Remaining() >= 8) x = in.U32(), y = in.U32();
  if (phase_ != Phase::kBetting) return "a stake refused: the betting is closed";
  if (code < 3 || code > 26) return "a stake refused: cell code " + std::to_string(code);
  if (amount == 0 || amount % 100 != 0) return "a stake refused: amount " + std::to_string(amount);
  const int id = code - 2;
  // A reference into the seat, so the changes below are the stored stake itself.
  std::uint32_t& mine = seat->second.stakes[static_cast<std::size_t>(id)];
  std::int32_t* money = Money(client);
  if (!money) return "a stake refused: no purse";
  if (op == 1) {
    if (mine + amount > kCellLimit) return "a stake refused: over the cell's limit";
    // The comparison is made in 64 bits, so an amount above the signed 32-bit range is refused
    // rather than read as negative.
    if (*money < static_cast<std::int64_t>(amount)) return "a stake refused: not enough silver";
    *money -= static_cast<std::int32_t>(amount);
    mine += amount;
    figures_[static_cast<std::size_t>(id)] += amount;
    SendTable(client, 9, std::string(1, static_cast<char>(code)) + U32Bytes(mine) + U32Bytes(x) + U32Bytes(y));
  } else {
    // Any operation other than 1 takes back, at most what lies there: asking for 500 with 300
    // staked returns 300.
    const std::uint32_t back = std::min(amount, mine);
    if (back == 0) return "a take-back refused: nothing staked there";
    *money += static_cast<std::int32_t>(back);
    mine -= back;
    figures_[static_cast<std::size_t>(id)] -= back;
    SendTable(client, 9, std::string(1, static_cast<char>(code)) + U32Bytes(mine));
  }
  send_(client, World_OwnMoney(*money));
  ToTable(16, std::string{static_cast<char>(op == 1 ? 1 : 2), static_cast<char>(code)} + U32Bytes(amount));
  return std::string(op == 1 ? "staked " : "took back ") + std::to_string(amount) + " on cell " + std::to_string(id);
}

std::string PracticeDice::Stand(int client) {
  const auto seat = seats_.find(client);
  if (seat == seats_.end()) return "a leave from a player not at the table";
  // Copied now because the seat is erased before the others are told who left.
  const std::uint32_t number = seat->second.number;
  // Stakes of an open betting go back; once the cup shakes they stay on the table.
  if (phase_ == Phase::kBetting) {
    std::uint32_t back = 0;
    for (int id = 1; id <= 24; ++id) {
      back += seat->second.stakes[static_cast<std::size_t>(id)];
      // The table's sums must drop with the seat, or Step would still count these stakes and shake
      // the cup for them.
      figures_[static_cast<std::size_t>(id)] -= seat->second.stakes[static_cast<std::size_t>(id)];
    }
    if (std::int32_t* money = Money(client); money && back) {
      *money += static_cast<std::int32_t>(back);
      send_(client, World_OwnMoney(*money));
    }
  }
  seats_.erase(seat);
  ToTable(5, U32Bytes(number));
  move_(client, DemoMapInfo::kMapNumber, DemoMapInfo::kStartX, DemoMapInfo::kStartY);
  // The comma puts both resets under the condition. Idle is what lets the next Sit open a fresh
  // betting time; the jackpot is kept.
  if (seats_.empty()) phase_ = Phase::kIdle, figures_.fill(0);
  return "left the dice table";
}

void PracticeDice::Leave(int client) {
  seats_.erase(client);
  if (seats_.empty()) phase_ = Phase::kIdle, figures_.fill(0);
}

void PracticeDice::OpenBetting(std::uint32_t now) {
  phase_ = Phase::kBetting;
  // Computed modulo 2 to the 32nd, which the signed differences in Step and Sit allow for.
  phaseEnds_ = now + kBetSeconds * 1000u;
  figures_.fill(0);
  // Roll leaves the stakes in place, so without this they would be paid again in the next round.
  for (auto& [client, seat] : seats_) seat.stakes.fill(0);
  ToTable(3, std::string{1, static_cast<char>(kBetSeconds)});
}

void PracticeDice::Roll() {
  std::uniform_int_distribution<int> face(1, 6);
  for (std::uint8_t& d : dice_) d = static_cast<std::uint8_t>(face(random_));
  std::string winners;
  // Wins are gathered during the loop and announced after it, so every seated player has his own
  // result before the winners are named.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> wins;
  for (auto& [client, seat] : seats_) {
    std::uint32_t pay = 0, staked = 0;
    for (int id = 1; id <= 24; ++id) {
      staked += seat.stakes[static_cast<std::size_t>(id)];
      pay += seat.stakes[static_cast<std::size_t>(id)] * Odds(id, dice_);
    }
    // One hundredth of each player's stakes is added to the jackpot, whether he wins or loses:
    // 2,300 staked adds 23.
    jackpot_ += staked / 100;
    std::int32_t* money = Money(client);
    if (money) *money += static_cast<std::int32_t>(pay);
    std::string fields{static_cast<char>(dice_[0]), static_cast<char>(dice_[1]), static_cast<char>(dice_[2])};
    fields += U32Bytes(money ? static_cast<std::uint32_t>(*money) : 0) + std::string(1, '\0');
    SendTable(client, 8, fields);
    if (pay > 0) {
      winners += U32Bytes(seat.number);
      wins.emplace_back(seat.number, pay);
    }
  }
  if (!winners.empty()) ToTable(15, winners);
  for (const auto& [number, pay] : wins) ToTable(14, U32Bytes(number) + U32Bytes(pay));
  ToTable(11, U32Bytes(jackpot_));
}

void PracticeDice::Step(std::uint32_t now) {
  now_ = now;
  // Nothing happens until the phase's end is reached; the signed difference holds across a clock
  // wrap. Each call makes at most one phase change and the next end counts from now, so a late
  // call shifts the schedule instead of skipping phases.
  if (seats_.empty() || phase_ == Phase::kIdle || static_cast<std::int32_t>(now - phaseEnds_) < 0) return;
  switch (phase_) {
    case Phase::kBetting:
      // Nobody staked: the cup stays down and a new betting time begins.
      if (std::all_of(figures_.begin(), figures_.end(), [](std::uint32_t f) { return f == 0; })) {
        OpenBetting(now);
        break;
      }
      phase_ = Phase::kRolling;
      phaseEnds_ = now + kRollMs;
      ToTable(6, {});
      break;
    case Phase::kRolling:
      // The dice are drawn only when the shaking ends, with the stakes that were fixed when the
      // betting closed.
      Roll();
      phase_ = Phase::kShowing;
      phaseEnds_ = now + kShowMs;
      break;
    case Phase::kShowing: OpenBetting(now); break;
    case Phase::kIdle: break;
  }
}

}  // namespace qel::test
