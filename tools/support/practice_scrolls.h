#pragma once
// Named-player items, bookmark scrolls and the campaign board of the practice world. The chat line
// "/scrolls" gives the demo character friendship tokens (used on a friend picked from the friend
// list; answered by the use confirmed, 20/1, and the piece taken, 6/14) and bookmark scrolls (the
// bookmark window: storing the current place, 19/28 action 1, is answered by the bookmark list,
// 20/35 kind 1; travelling, action 2, by its result, 20/35 kind 2). The chat line "/campaign"
// shows the campaign's strengths (61/1), the scoreboard's scores (61/3) and its rewards (61/4).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/world_wire.h"

namespace qel::test {

struct ObjDataSpec;

namespace practice_scroll {
constexpr std::uint16_t kFriendToken = 65036;
constexpr std::uint16_t kBookmarkScroll = 65085;
}  // namespace practice_scroll

std::vector<ObjDataSpec> PracticeScrolls_ItemSpecs();

class PracticeScrolls {
 public:
  static constexpr const char* kScrollsWord = "/scrolls";
  static constexpr const char* kCampaignWord = "/campaign";

  // The log line, empty for a message this side does not take; `x`, `y` is the player's place.
  std::string Receive(int client, std::int32_t x, std::int32_t y, const std::string& message);
  std::vector<std::pair<int, WorldMessage>> TakeOutbox() { return std::exchange(outbox_, {}); }

 private:
  struct Bookmark {
    std::uint16_t mark = 0;
    std::uint16_t x = 0, y = 0;
  };
  void SendBookmarks(int client);

  std::map<int, std::array<Bookmark, 3>> bookmarks_;
  std::vector<std::pair<int, WorldMessage>> outbox_;
};

}  // namespace qel::test
