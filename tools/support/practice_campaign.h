#pragma once
// Love letters and the campaign board of the practice world. The chat line "/letters" gives the
// demo character love letters (情書): the client asks for the player the letter goes to and sends
// it with its text (19/9), answered by the letter's line with that text (20/13) and the piece taken
// (6/14). The chat line "/campaign" shows the campaign's strengths (61/1), the scoreboard's scores
// (61/3) and its rewards (61/4).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

struct ObjDataSpec;

namespace practice_campaign {
constexpr std::uint16_t kLoveLetter = 54010;
}  // namespace practice_campaign

std::vector<ObjDataSpec> PracticeCampaign_ItemSpecs();

class PracticeCampaign {
 public:
  static constexpr const char* kLettersWord = "/letters";
  static constexpr const char* kCampaignWord = "/campaign";

  // The log line, empty for a message this side does not take; `number` is the player's own.
  std::string Receive(int client, std::uint32_t number, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

 private:
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
