#pragma once
// The practice world's dice duel between two players. An invitation (44/1/1 with the invited
// player's number) reaches the invited client (70/1/1); its acceptance (44/1/2) opens the duel on
// both sides (70/1/2: the opponent, the host flag, the opponent's carried weight and limit), the
// inviter being the host. Silver stakes (44/1/3, checked against the silver in hand) and item
// stakes (44/1/4) are told to both (70/1/3, 70/1/4); so are the locks (44/1/5 -> 70/1/5). When
// both have confirmed (44/1/9) the countdown starts (70/1/13) and the host may throw (70/1/10);
// each throw (44/1/7) is rolled here and shown to both (70/1/7), then the other may throw. Once
// both have shown their throws (44/1/8) the higher total takes both stakes (70/1/8 to the winner,
// 70/1/9 to the loser, the silver moved with 6/4 attribute 9 and the items handed over with 6/9);
// an equal total is a draw (70/1/11) and every stake goes back. Leaving (44/1/6) ends the duel
// (70/1/6 to the other) with the stakes given back. "/duel" in the chat hands the player the duel
// token (item 26074), which the player menu's 對賭 entry asks for.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;
class PracticeTrade;

class PracticeDuel {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  static constexpr std::uint16_t kWeightLimit = 1000;
  static constexpr std::uint8_t kCountdownTens = 3;  // 30 seconds to throw
  static constexpr std::uint16_t kToken = 26074;
  static constexpr const char* kWord = "/duel";
  // The duel token's record in the practice item table.
  static ObjDataSpec TokenSpec();

  PracticeDuel(const PracticeWorld& world, PracticeTrade& trade, Sender send, std::uint32_t seed = 9)
      : world_(world), trade_(trade), send_(std::move(send)), random_(seed) {}

  // The duel requests (44/1) and the token's chat word; a log line, empty for another message.
  std::string Receive(int client, const std::string& message);
  void Leave(int client);
  bool InDuel(int client) const { return sides_.count(client) != 0; }
  // The dice of a player's last throw (zeros before it).
  std::array<std::uint8_t, 3> Throw(int client) const;

 private:
  struct Side {
    int opponent = 0;
    bool host = false;
    std::uint32_t silver = 0;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> items;  // item id, count
    bool locked = false, confirmed = false, shown = false;
    std::array<std::uint8_t, 3> dice{};
  };
  static Side Fresh(int opponent, bool host);
  int ClientOf(std::uint32_t number) const;
  std::uint32_t NumberOf(int client) const;
  void ToBoth(int client, std::uint8_t sub, const std::string& fields);
  void Send(int client, std::uint8_t sub, const std::string& fields);
  void GiveBack(int client);
  std::string Settle(int client);

  const PracticeWorld& world_;
  PracticeTrade& trade_;
  Sender send_;
  std::mt19937 random_;
  std::map<int, std::uint32_t> invited_;  // invited client -> inviter's number
  std::map<int, Side> sides_;
};

}  // namespace qel::test
