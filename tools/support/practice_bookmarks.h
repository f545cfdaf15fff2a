#pragma once
// The teleport bookmarks of the practice world: a player's first map load brings a bookmark charm
// (6/13) and the empty list of its three bookmarks (20/35 kind 1). The charm's window stores the
// player's place in a bookmark (19/28 action 1 -> the list again and 20/35 kind 2 with the result)
// and travels to a stored one (19/28 action 2 -> the map entry and 20/35 kind 3; an empty bookmark
// fails); each travel takes one of the charm's uses (6/25 with one use less; the last use, 6/10,
// takes the charm). The charm works where the client lets it: the farm fields of the porter's yard are such a
// place, the village's square is not. Each player's bookmarks are kept for the run.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

namespace bookmark_code {
constexpr std::uint16_t kCharm = 65085;
// The travels a new charm holds (its first item byte counts them down, its second keeps the
// number it started with; the charm's description shows both).
constexpr std::uint8_t kCharmUses = 20;
constexpr int kBookmarks = 3;
}  // namespace bookmark_code

// The charm's record, for a table shared with other items.
std::vector<ObjDataSpec> PracticeBookmarks_ItemSpecs();

class PracticeBookmarks {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  using Mover = std::function<void(int client, std::uint16_t map, std::int32_t x, std::int32_t y)>;
  struct Place {
    std::uint16_t map = 0;  // 0: the bookmark is empty
    std::int32_t x = 0, y = 0;
  };

  PracticeBookmarks(Sender send, Mover move) : send_(std::move(send)), move_(std::move(move)) {}
  // The first map load of a player: the charm and the list.
  void Placed(int client);
  void Leave(int client) { marks_.erase(client); }
  // A bookmark request of a player standing at (x, y) on a map; the log line, empty for any other
  // message.
  std::string Receive(int client, std::uint16_t map, std::int32_t x, std::int32_t y, const std::string& message);
  // Bookmark n (1..3) of a player; an empty place for none.
  Place Find(int client, int n) const;

 private:
  void SendList(int client);
  Sender send_;
  Mover move_;
  std::map<int, std::array<Place, bookmark_code::kBookmarks>> marks_;
};

}  // namespace qel::test
