#pragma once
// The practice world's legions of the player's faction: the function menu's legion pages ask for
// the legion list (104/1/3), answered with the own legion and two more that hold no city (104
// group 1 kind 3); a legion's head candidates (104/10/1) are two villagers (104/12/1/1). The
// expulsion (104/6) and the head change (104/10/2) are only logged.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "support/world_wire.h"

namespace qel::test {

namespace legions_code {
constexpr std::uint16_t kFirstLegion = 11, kSecondLegion = 12;
constexpr std::uint32_t kFirstCandidate = 90001, kSecondCandidate = 90002;
}  // namespace legions_code

// The legion list and a legion's head candidates as the client reads them (after code 104).
std::string PracticeLegions_List();
std::string PracticeLegions_Candidates();

class PracticeLegions {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  explicit PracticeLegions(Sender send) : send_(std::move(send)) {}
  // The log line, empty for a message that is not the legions'.
  std::string Receive(int client, const std::string& message);

 private:
  Sender send_;
};

}  // namespace qel::test
