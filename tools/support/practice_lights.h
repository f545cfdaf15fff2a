#pragma once
// Lanterns, bad deeds and the city's taxes in the practice world, on the player's chat words:
// "/lantern" lights a lantern over the player (47/1, light 4) and "/dim" turns it down a step
// (47/3); "/offend" marks the player an offender in the fight list (8/25, on) and "/forgiven"
// clears the mark; "/tax" sets the city's rest tax (12/63, tax 3) that the inn adds to its fees.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

namespace lights_code {
constexpr std::int32_t kLight = 47, kAction = 8, kCity = 12;
constexpr std::uint8_t kLightOn = 1, kLightDim = 3, kOffenders = 25, kTax = 63;
constexpr std::uint8_t kLantern = 4, kRestTax = 3;
constexpr std::int32_t kRestTaxValue = 30;
}  // namespace lights_code

class PracticeLights {
 public:
  static constexpr const char* kLanternWord = "/lantern";
  static constexpr const char* kDimWord = "/dim";
  static constexpr const char* kOffendWord = "/offend";
  static constexpr const char* kForgivenWord = "/forgiven";
  static constexpr const char* kTaxWord = "/tax";

  // The log line, empty for a message that is none of the words.
  std::string Receive(int client, std::uint32_t number, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

 private:
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
