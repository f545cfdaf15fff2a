#pragma once
// The money house and the post station of the practice world, kept per character name for the
// run. A player starts with two tokens: using the money-house token opens the bank counter (20/21),
// using the post token opens the post station (20/23 with result 1). The money house takes and
// pays out money (15/1, 15/3 -> 16/2, 16/10; the balance 15/2 -> 16/9), stores bag items for a fee
// of kSlotFee a record (15/4 -> 16/3, refused with 16/1 when the money does not reach), lists them
// (15/7 -> 16/16, 16/17 when empty) and gives them back (15/5 -> 16/4). The post station sends
// items to any character who has been in the world this run, for kPostFee a record (16/1 -> 17/2;
// 17/4 for an unknown name, 17/9 without the money; the receiver, when on line, hears 17/3), lists
// what waits for a player (16/2 -> 17/6, 17/7 when nothing) and hands it out (16/3 -> 17/8).
// Money and bag are those the shops keep (PracticeTrade).
//
// Each account also has a militia's material store and item store: the material store starts with
// kStartHerbs herbs and one ginseng root, holds kMaterialCapacity entries, and answers its content
// (11/71/1 -> 12/86/1) and the item store's (11/27 -> 12/33). Moves between the money house or the
// item store and the material store (11/71 kinds 4 to 7) are answered 12/86 sub 5 to 8, or
// refused with 12/86/4 when the source does not hold the record or the material store is full.
// The militia stores window deposits into and withdraws from the item store (11/28, 11/29 ->
// 12/34, 12/36, refused with 12/35), the material store (11/71 kinds 2 and 3 -> 12/86/2, 12/86/3,
// refused with 12/86/4) and the treasury, which also answers its content (11/72 kinds 1 to 3 ->
// 12/87 kinds 1 to 4), one record a request.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/practice_trade.h"
#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

namespace bank_code {
constexpr std::uint16_t kBankToken = 103;
constexpr std::uint16_t kPostToken = 104;
constexpr std::uint16_t kHerb = 105;     // 草藥, a medicine that stacks
constexpr std::uint16_t kGinseng = 106;  // 人參, a tonic kept piece by piece
constexpr int kStartHerbs = 300;
constexpr int kStoreHerbs = 40;  // in the militia's item store
}  // namespace bank_code

// The two tokens' records, for a table shared with other items.
std::vector<ObjDataSpec> PracticeBank_ItemSpecs();

class PracticeBank {
 public:
  static constexpr std::int32_t kSlotFee = 10;
  static constexpr std::int32_t kPostFee = 100;
  static constexpr std::size_t kStoreMost = 60;
  static constexpr std::size_t kMaterialCapacity = 40;
  static constexpr std::size_t kTreasuryCapacity = 20;

  using Record = std::array<std::uint8_t, 5>;  // item id (2 bytes) and the three item bytes
  struct Account {
    std::int32_t balance = 0;
    std::vector<Record> stored;
    std::vector<Record> waiting;  // goods at the post station
    std::vector<Record> material;  // the militia's material store
    std::vector<Record> itemStore;  // the militia's item store
    std::vector<Record> treasury;   // the militia's treasury
  };

  PracticeBank(const PracticeWorld& world, PracticeTrade& trade) : world_(world), trade_(trade) {}

  // A player's map was loaded for the first time: his account exists from now on, and he gets the
  // two tokens.
  void Placed(int client);
  // A message of a player this side takes; the log line, empty for a message it does not take.
  std::string Receive(int client, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }
  const Account* Find(const std::string& name) const;

 private:
  void Send(int client, WorldMessage m) { outbox_.emplace_back(client, std::move(m)); }
  std::string Bank(int client, Account& a, PracticeTrade::Holding* h, int sub, ByteReader& in);
  std::string Post(int client, Account& a, PracticeTrade::Holding* h, int sub, ByteReader& in);
  std::string Militia(int client, Account& a, PracticeTrade::Holding* h, int sub, ByteReader& in);

  const PracticeWorld& world_;
  PracticeTrade& trade_;
  std::map<std::string, Account> accounts_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
