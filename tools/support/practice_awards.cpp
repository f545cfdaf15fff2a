/*
 * Answers three chat words and one two-byte request with short court messages, passed straight to
 * the sender callback. The last title of each client is the only state, and the relief answers do
 * not depend on it or on each other's order.
 */
#include "support/practice_awards.h"

namespace qel::test {

namespace {

using namespace awards_code;

constexpr std::int32_t kAwardsTitlesCode = 40, kOrdersCode = 41;
constexpr std::uint8_t kTitleSub = 8, kGranted = 1;
constexpr std::uint8_t kDisasterList = 5, kInstructions = 2, kReliefHandedIn = 7, kHandedIn = 1;
constexpr std::uint8_t kInquiryCategory = 38, kReliefRequest = 1;

}  // namespace

std::string PracticeAwards::Receive(int client, const std::string& message) {
  if (const auto chat = World_ReadChat(message)) {
    if (chat->text == kAwardWord) {
      // The insert takes effect only for a client without an entry, so the first "/award" sends 3
      // and later ones send 6. After Leave the client starts from 3 again.
      auto [it, first] = titles_.try_emplace(client, kFirstTitle);
      if (!first) it->second = kHighTitle;
      send_(client, {kAwardsTitlesCode, std::string{static_cast<char>(kTitleSub), static_cast<char>(kGranted), static_cast<char>(it->second)}});
      return "imperial title " + std::to_string(it->second) + " granted";
    }
    if (chat->text == kReliefWord) {
      send_(client, {kOrdersCode, std::string{static_cast<char>(kDisasterList), static_cast<char>(kVillageCity),
                                              static_cast<char>(kEarthquakeCode), static_cast<char>(kJinyang),
                                              static_cast<char>(kEarthquakeCode)}});
      return "the cities' disasters told";
    }
    if (chat->text == kRelievedWord) {
      send_(client, {kOrdersCode, std::string{static_cast<char>(kReliefHandedIn), static_cast<char>(kHandedIn)}});
      return "a relief handed in";
    }
    // Other chat ends here, so its bytes are not tested as a request below.
    return {};
  }
  if (message.size() >= 2 && static_cast<std::uint8_t>(message[0]) == kInquiryCategory && message[1] == kReliefRequest) {
    send_(client, {kOrdersCode, std::string(1, static_cast<char>(kInstructions))});
    return "the official's relief instructions";
  }
  return {};
}

}  // namespace qel::test
