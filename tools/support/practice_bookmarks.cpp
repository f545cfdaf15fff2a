#include "support/practice_bookmarks.h"

#include "common/byte_io.h"
#include "support/practice_items.h"

namespace qel::test {
namespace {

constexpr std::int32_t kBookmarkAnswer = 20;
constexpr std::uint8_t kBookmarkSub = 35, kBookmarkList = 1, kBookmarkStored = 2, kBookmarkTravelled = 3;
constexpr std::uint8_t kBookmarkDone = 0, kBookmarkFailed = 1;

WorldMessage BookmarkResult(std::uint8_t kind, std::uint8_t result) {
  return {kBookmarkAnswer, std::string{static_cast<char>(kBookmarkSub), static_cast<char>(kind), static_cast<char>(result)}};
}

// 6/10: the charm used up, with its bytes.
WorldMessage CharmUsedUp(std::uint8_t usesLeft, std::uint8_t uses, std::uint8_t flags) {
  ByteWriter o;
  o.U8(10);
  o.U16(bookmark_code::kCharm);
  o.U8(usesLeft);
  o.U8(uses);
  o.U8(flags);
  o.U16(1);
  return {world_code::kOwnStatus, o.TakeString()};
}

}  // namespace

std::vector<ObjDataSpec> PracticeBookmarks_ItemSpecs() {
  // 定點傳送符 (a bookmark charm), kept piece by piece and used from the bag. Its class is the one
  // whose bag slots carry their two item bytes (the travels left and the travels it started with)
  // instead of a count, so its description counts its travels.
  return {{.id = bookmark_code::kCharm, .name = "\xA9\x77\xC2\x49\xB6\xC7\xB0\x65\xB2\xC5",
           .classByte = practice_item::kEquipmentClass, .stackMode = 1,
           .unitWeight = 1, .durability = bookmark_code::kCharmUses, .useKind = 9}};
}

void PracticeBookmarks::Placed(int client) {
  marks_[client];
  send_(client, World_ItemGained(bookmark_code::kCharm, 1));
  SendList(client);
}

PracticeBookmarks::Place PracticeBookmarks::Find(int client, int n) const {
  const auto it = marks_.find(client);
  if (it == marks_.end() || n < 1 || n > bookmark_code::kBookmarks) return {};
  return it->second[static_cast<std::size_t>(n - 1)];
}

void PracticeBookmarks::SendList(int client) {
  const auto& marks = marks_[client];
  ByteWriter o;
  o.U8(kBookmarkSub);
  o.U8(kBookmarkList);
  o.U8(bookmark_code::kBookmarks);
  for (int n = 1; n <= bookmark_code::kBookmarks; ++n) {
    const Place& p = marks[static_cast<std::size_t>(n - 1)];
    o.U8(static_cast<std::uint8_t>(n));
    o.U16(p.map);
    o.U16(static_cast<std::uint16_t>(p.x));
    o.U16(static_cast<std::uint16_t>(p.y));
  }
  send_(client, {kBookmarkAnswer, o.TakeString()});
}

std::string PracticeBookmarks::Receive(int client, std::uint16_t map, std::int32_t x, std::int32_t y,
                                       const std::string& message) {
  // 19/28: action, the item's id and three bytes, its bag slot, the bookmark.
  if (message.size() < 10 || static_cast<std::uint8_t>(message[0]) != 19 || static_cast<std::uint8_t>(message[1]) != 28) return {};
  const int action = static_cast<std::uint8_t>(message[2]);
  const int n = static_cast<std::uint8_t>(message[9]);
  if (n < 1 || n > bookmark_code::kBookmarks) return "bookmark " + std::to_string(n) + " is none of the three";
  Place& place = marks_[client][static_cast<std::size_t>(n - 1)];
  if (action == 1) {
    place = {map, x, y};
    SendList(client);
    send_(client, BookmarkResult(kBookmarkStored, kBookmarkDone));
    return "bookmark " + std::to_string(n) + " set on map " + std::to_string(map);
  }
  if (action != 2) return "bookmark action " + std::to_string(action) + " refused";
  if (place.map == 0) {
    send_(client, BookmarkResult(kBookmarkTravelled, kBookmarkFailed));
    return "bookmark " + std::to_string(n) + " is empty";
  }
  move_(client, place.map, place.x, place.y);
  send_(client, BookmarkResult(kBookmarkTravelled, kBookmarkDone));
  // The travel takes one use of the charm it was made with: its first byte counts one less (6/25:
  // the piece's id, its second byte, flags, its first byte and the new first byte); the last use
  // takes the charm.
  const auto usesLeft = static_cast<std::uint8_t>(message[5]), uses = static_cast<std::uint8_t>(message[6]),
             flags = static_cast<std::uint8_t>(message[7]);
  if (usesLeft > 1) {
    ByteWriter o;
    o.U8(25);
    o.U16(bookmark_code::kCharm);
    o.U8(uses);
    o.U8(flags);
    o.U8(usesLeft);
    o.U8(static_cast<std::uint8_t>(usesLeft - 1));
    send_(client, {world_code::kOwnStatus, o.TakeString()});
  } else {
    send_(client, CharmUsedUp(usesLeft, uses, flags));
  }
  return "travelled to bookmark " + std::to_string(n);
}

}  // namespace qel::test
