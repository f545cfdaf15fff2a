#pragma once
// The practice world's dice table in its casino (map kCasinoMap, a casino scene: its number ends
// in 16). "/casino" in the chat, or the game master's seat request (44/2/1), takes a player into
// the casino and seats him (70/2/1 or 70/2/4, the seated players 70/2/2, the jackpot 70/2/11 and
// the cells' figures 70/2/10). While anyone sits, rounds run: the betting is open for kBetSeconds
// (70/2/3 kind 1; a betting time in which nobody staked is followed by another), the cup shakes
// for kRollMs (70/2/6), and the dice fall (70/2/8 with each
// player's silver after the round), the winners are named (70/2/15, 70/2/14) and after kShowMs the
// next betting opens. A stake (44/2/2) is checked (open betting, a cell code 3..26, a positive
// multiple of 100, at most 10,000 on a cell, the silver in hand) and confirmed (70/2/9, and
// 70/2/16 to the table) with the silver taken (6/4 attribute 9); taking back returns it. Leaving
// (44/2/3) unseats the player (70/2/5 to the others) and leads him back to the village. A cell
// pays its stake times its odds (the totals 7 to 200, big and small 2, a triple 200).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;
class PracticeTrade;

// The casino's map for the demo install ("Map/casino.mrg").
std::vector<std::pair<std::string, Bytes>> PracticeDice_InstallFiles();
// The table's three chips (64043 for 100, 64042 for 1,000, 64041 for 10,000), whose icons the
// table draws on its chip selectors, for the practice item table.
std::vector<ObjDataSpec> PracticeDice_ChipSpecs();

class PracticeDice {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  using Mover = std::function<void(int client, std::uint16_t map, std::int32_t x, std::int32_t y)>;
  static constexpr const char* kWord = "/casino";
  static constexpr std::uint16_t kCasinoMap = 1416;
  static constexpr std::uint8_t kBetSeconds = 20;
  static constexpr std::uint32_t kRollMs = 3000, kShowMs = 6000;
  static constexpr std::uint32_t kCellLimit = 10000;
  static constexpr std::uint32_t kStartJackpot = 88800;

  PracticeDice(const PracticeWorld& world, PracticeTrade& trade, Sender send, Mover move, std::uint32_t seed = 5)
      : world_(world), trade_(trade), send_(std::move(send)), move_(std::move(move)), random_(seed) {}

  // The chat word, the seat, stake and leave requests; a log line, empty for another message.
  std::string Receive(int client, const std::string& message, std::uint32_t now);
  // Runs the rounds on to now.
  void Step(std::uint32_t now);
  // A player left the world.
  void Leave(int client);

  // The pay of a cell id 1..24 for one unit staked, or 0 when the dice do not light it.
  static std::uint32_t Odds(int cellId, const std::array<std::uint8_t, 3>& dice);
  bool Seated(int client) const { return seats_.count(client) != 0; }
  // The dice of the last round.
  const std::array<std::uint8_t, 3>& LastDice() const { return dice_; }
  enum class Phase { kIdle, kBetting, kRolling, kShowing };
  Phase CurrentPhase() const { return phase_; }

 private:
  struct Seat {
    std::uint32_t number = 0;
    std::array<std::uint32_t, 25> stakes{};  // by cell id 1..24
  };
  void SendTable(int client, std::uint8_t sub, const std::string& fields = {});
  void ToTable(std::uint8_t sub, const std::string& fields, int except = -1);
  std::string Sit(int client, bool asked, std::uint32_t now);
  std::string Stake(int client, ByteReader in);
  std::string Stand(int client);
  void OpenBetting(std::uint32_t now);
  void Roll();
  std::int32_t* Money(int client);

  const PracticeWorld& world_;
  PracticeTrade& trade_;
  Sender send_;
  Mover move_;
  std::mt19937 random_;
  std::map<int, Seat> seats_;
  std::array<std::uint32_t, 25> figures_{};  // the whole table's stakes by cell id
  std::uint32_t jackpot_ = kStartJackpot;
  Phase phase_ = Phase::kIdle;
  std::uint32_t phaseEnds_ = 0, now_ = 0;
  std::array<std::uint8_t, 3> dice_{6, 6, 6};
};

}  // namespace qel::test
