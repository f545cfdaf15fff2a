#pragma once
// The practice world's wedding hall: "/wedding" in the chat brings the hall's notice (76/1, kind 1,
// state 2: the booker, the officiant and the feast's minutes left) and an invitation from the
// booker (76/2, kind 2), both shown on the wedding notice card, and makes the player a booker who
// may send invitations (76/2, kind 1, 1: the invitation sheet opens), with a stack of invitation
// cards in his bag (6/13), one of which each sending uses. The sheet's invitation
// (74/2/2: the text, the receivers' character numbers) reaches every receiver who plays as an
// invitation from the sender (76/2, kind 2). The hall's query (21/2, sent when a wedding NPC's
// booking service opens the booking window) is answered with the booked sessions (23/3).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/world_wire.h"

namespace qel::test {

struct ObjDataSpec;

namespace practice_wedding {
constexpr std::uint16_t kInvitationCard = 26021;
constexpr std::uint16_t kCardsGiven = 20;
}  // namespace practice_wedding

// The invitation card's record ("喜帖", stacking in one slot).
std::vector<ObjDataSpec> PracticeWedding_ItemSpecs();

// The pictures of the wedding windows the other demo archives lack: the invitation sheet
// ("marry03", "marry03s"), the hall's booking window ("marryhall") and the ceremony's vow and dodging buttons ("829-btnYES01",
// "829-btnNO01"), in "pic/wedding01.mrg".
std::vector<std::pair<std::string, Bytes>> PracticeWedding_InstallFiles();

class PracticeWedding {
 public:
  static constexpr std::uint16_t kOfficiant = 10039;
  static constexpr std::uint8_t kFeastMinutes = 30;

  // A message of a player named senderName; the log line, empty for a message this side does not
  // take. clientOf finds the client of a character number (-1 none).
  std::string Receive(int client, const std::string& message, const std::string& senderName = {},
                      const std::function<int(std::uint32_t)>& clientOf = {});
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }
  static std::string Booker();
  // The sessions already booked in the hall (entry n: day (n-1)/7 from today, period (n-1)%7+1).
  struct HallSession {
    std::uint8_t entry;
    const char* couple;
  };
  static constexpr HallSession kHallSessions[] = {
      {2, "\xAA\xFC\xBA\xD6"}, {5, "\xA4\xFD\xA4j"}, {11, "\xB1i\xA4T"}};  // 阿福, 王大, 張三
  // The 23/3 answer to the hall's query (21/2): its sub-code, then the booked sessions.
  static std::string HallList();

 private:
  std::string Invitation(int client, const std::string& payload, const std::string& senderName,
                         const std::function<int(std::uint32_t)>& clientOf);
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
