#pragma once
// The porter's work yard of the practice world, for the automatic work cycle: the farm fields of
// the village's city (map 122, sub-scene 22), reached by saying "/porter" (said there, it leads
// back). The yard's porter master stands beside where a player arrives; his talk hires a porter
// for a day (8/8 with the days -> 9/16, the fee out of the player's money), and the hire ends by
// itself after kHireMs (9/15), when the cycle renews it. The yard keeps the player's own hoe while
// he works there (6/10, given back on leaving) and hands him a worn one of its own (6/9), so that
// the cycle soon sells it and buys another; the stamina the work wears down is set (6/4
// attribute 21).
//
// A started job (8/1) shows the own figure at work (6/7 with the farming state) and yields a crop
// every kYieldMs (9/1, the two first crops in turn), each yield tiring the worker by kSpPerYield;
// the tool wears one step every second yield (9/5) until the job stops (8/2). Two stops at once
// are the player's own: the figure was stopped by its client and stands idle (6/7 with state 0);
// a stop of the cycle's own steps leaves the figure at work, since a change of the own state ends
// the client's cycle.
// The tool shop sells a hoe (14/7 -> 15/1) and buys worn tools and crops (14/6 -> 15/2); the yard's
// store keeps crops, one confirmation a stack (15/4 -> 16/3); a hut rest (8/9) is charged at once
// (9/17, refused with result 2 without the money) and ends after kRestMs with the stamina back
// (9/18). The money is the player's purse of the world's shops, or the yard's own for a worker
// that joined it alone.
//
// A hired worker whose link ends is kept for its account (the porter works on while the player's
// client is away); the account's next login takes it up again: the player is led back to the yard
// with a worn hoe, told the porter is set (9/16) and given his stamina, on which a client started
// again after a hand-over resumes the work. Saying "/drop" ends the player's link, to see it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

namespace porter_code {
constexpr std::uint16_t kYardMap = 122;  // city 1, sub-scene 22
constexpr std::uint16_t kMasterNpc = 7;  // the porter master's NPC key
// The event of the master's talk: the yard map's work-supply key (map × 10 + 700009).
constexpr std::int32_t kMasterEventId = kYardMap * 10 + 700009;
constexpr std::uint16_t kHoe = 26001;
constexpr std::uint16_t kFirstCrop = 25064;  // farming's ten materials follow
constexpr std::uint8_t kCropWeight = 100;
// The practice bag's hoe, which the yard keeps while the player works there; the yard's own hoes.
constexpr std::uint8_t kOwnHoeDurability = 100;
constexpr std::uint8_t kHoeDurability = 10, kGivenHoeDurability = 4;
// A rested worker tires out after 25 yields, more than the minute the cycle keeps between rests.
constexpr std::uint16_t kMaxSp = 50, kSpPerYield = 2;
// The player arrives a little below where the village's players start, so that the master, who
// stands north-west of him, does not cover him; the ten fields lie in two rows east, the hut
// north-west.
constexpr std::int32_t kArriveX = 1000, kArriveY = 760;
constexpr std::int32_t kMasterX = 940, kMasterY = 680;
constexpr std::int32_t kFieldsLeft = 1060, kFieldsTop = 600, kFieldStepX = 96, kFieldStepY = 80;
constexpr int kFields = 10;
constexpr std::int32_t kHutX = 700, kHutY = 520;
}  // namespace porter_code

// The yard's map for the demo install ("Map/porter.mrg").
std::vector<std::pair<std::string, Bytes>> PracticePorter_InstallFiles();
// The crops' records, for a table shared with other items.
std::vector<ObjDataSpec> PracticePorter_ItemSpecs();

class PracticePorter {
 public:
  static constexpr const char* kWord = "/porter";
  static constexpr const char* kDropWord = "/drop";
  static constexpr std::uint32_t kYieldMs = 3000;
  static constexpr std::uint32_t kRestMs = 8000;
  static constexpr std::uint32_t kHireMs = 120000;
  static constexpr std::int32_t kHireFee = 100;  // a day
  static constexpr std::int32_t kToolPrice = 50;
  static constexpr std::int32_t kMaterialPrice = 15;
  static constexpr std::int32_t kToolRefund = 5;
  static constexpr std::int32_t kStoreFee = 20;
  static constexpr std::int32_t kRestFee = 20;

  using Sender = std::function<void(int client, WorldMessage message)>;
  using Mover = std::function<void(int client, std::uint16_t map, std::int32_t x, std::int32_t y)>;
  // The player's money, null for a client the world does not keep.
  using Purse = std::function<std::int32_t*(int client)>;

  // A yard on its own: its answers go to its outbox, each worker's money is its own.
  PracticePorter() = default;
  // The practice world's yard: answers through the world, money from the world's purses.
  PracticePorter(Sender send, Mover move, Purse purse)
      : send_(std::move(send)), move_(std::move(move)), purse_(std::move(purse)) {}

  // A worker with the money the client starts with (a yard on its own).
  void Join(int client, std::int32_t money) { workers_[client].money = money; }
  // A hired worker of a client with an account is kept for the account; any other goes.
  void Leave(int client, std::optional<std::uint32_t> account = std::nullopt);
  // Takes up the worker kept for the account, if any: the player goes back to the yard. The log
  // line, empty when none is kept.
  std::string Resume(int client, std::uint32_t account);
  bool Keeps(std::uint32_t account) const { return kept_.count(account) != 0; }
  // The log line, empty for a message the yard does not take. `map` is where the player stands
  // and `number` its character number (its figure is shown at work).
  std::string Receive(int client, const std::string& message, std::uint32_t now, std::uint16_t map = porter_code::kYardMap,
                      std::uint32_t number = 0);
  // The yields, rest ends and ends of hire that are due.
  void Step(std::uint32_t now);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }
  std::int32_t Money(int client) const;

  // The porter master appears on the yard's map (50/3).
  static WorldMessage MasterAppear();

  // What a worker did, for the log and the tests.
  struct Tally {
    int hires = 0, yields = 0, toolsBought = 0, toolsSold = 0, cropsSold = 0, stacksStored = 0, rests = 0;
  };
  Tally TallyOf(int client) const;

 private:
  struct Worker {
    std::int32_t money = 0;
    std::uint32_t number = 0;
    bool hired = false;
    std::uint32_t hireEnd = 0;
    bool working = false;
    bool figureWorking = false;
    bool lastWasStop = false;
    std::uint32_t lastStopAt = 0;
    bool ownHoeKept = false;
    std::uint16_t material = 0;
    std::uint8_t durability = 0;
    std::uint32_t nextYield = 0;
    int yields = 0;
    std::uint16_t sp = porter_code::kMaxSp;
    bool resting = false;
    std::uint32_t restEnd = 0;
    // Store orders taken so far: every second one is confirmed in a single answer.
    int storeOrders = 0;
    Tally tally;
  };
  std::int32_t& MoneyOf(int client, Worker& w);
  void Send(int client, WorldMessage m);
  std::string Work(int client, Worker& w, std::uint8_t sub, const std::string& message, std::uint32_t now);
  std::string Shop(int client, Worker& w, std::uint8_t sub, const std::string& message);
  std::string Store(int client, Worker& w, const std::string& message);
  std::string Arrive(int client, Worker& w, std::uint16_t map);
  // The yard keeps the player's own hoe (once per stay) and hands him a worn one of its own.
  void HandOverHoe(int client, Worker& w);

  Sender send_;
  Mover move_;
  Purse purse_;
  std::map<int, Worker> workers_;
  std::map<std::uint32_t, Worker> kept_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
