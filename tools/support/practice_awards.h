#pragma once
// The practice world's imperial court. "/award" grants the next imperial title (40/8 result 1):
// the first a low title that the award banner shows, the next one high enough that a player in no
// militia is appointed by the emperor instead. "/relief" tells the cities' disasters (41/5: the
// village's city and Jinyang shaken by an earthquake, as the world map's inquiry answers them);
// then the politics menu's relief page asks for the official's instructions (38/1, answered with
// 41/2), and "/relieved" hands in a completed relief (41/7 result 1).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "support/world_wire.h"

namespace qel::test {

namespace awards_code {
constexpr std::uint8_t kFirstTitle = 3;  // shown by the banner
constexpr std::uint8_t kHighTitle = 6;   // the emperor's appointment without a militia
// The disasters told: the village's city and Jinyang, disaster code 4 (an earthquake).
constexpr std::uint8_t kVillageCity = 1, kJinyang = 25, kEarthquakeCode = 4;
}  // namespace awards_code

class PracticeAwards {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  static constexpr const char* kAwardWord = "/award";
  static constexpr const char* kReliefWord = "/relief";
  static constexpr const char* kRelievedWord = "/relieved";

  explicit PracticeAwards(Sender send) : send_(std::move(send)) {}
  // The log line, empty for a message that is not the court's.
  std::string Receive(int client, const std::string& message);
  void Leave(int client) { titles_.erase(client); }

 private:
  Sender send_;
  std::map<int, std::uint8_t> titles_;  // the last title granted by "/award"
};

}  // namespace qel::test
