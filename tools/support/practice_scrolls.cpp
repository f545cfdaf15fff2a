/*
 * Answers chat words and item-use messages of a practice client by queueing finished wire messages
 * and returning a log line. Receive tries the message as chat first and reads its raw bytes
 * otherwise; an empty return tells the caller that the message was not taken. Nothing is sent from
 * here: answers wait in outbox_ under their client number until TakeOutbox collects them.
 * Bookmarks are kept per client in bookmarks_, written by the store action and consulted by the
 * travel action, so a travel is granted only after a store to the same slot.
 */
#include "support/practice_scrolls.h"

#include <string_view>
#include <tuple>

#include "common/byte_io.h"
#include "support/practice_items.h"
#include "support/shell_writers.h"

namespace qel::test {
namespace {

constexpr const char* kFriendTokenName = "\xA4\xCD\xBD\xCB\xA5\x4F";          // 友誼令
constexpr const char* kBookmarkScrollName = "\xB6\xC7\xB0\x65\xA8\xF7\xB6\x62";  // 傳送卷軸
// The campaign board's four pairs: first fallen, first missing, court champion, rebel champion.
constexpr std::pair<const char*, std::uint16_t> kCampaignPairs[] = {
    {"\xAC\xF5\xC3\xC4\xA4\x59", 12},           // 紅藥丸
    {"\xA5\xA2\xC2\xDC\xAA\xCC", 20},           // 失蹤者
    {"\xA6\xCA\xA8\x42\xAC\xEF\xB7\xA8", 340},  // 百步穿楊
    {"\xB6\xC0\xA4\x79\xBE\x6C\xC4\xD2", 310},  // 黃巾餘黨
};
constexpr std::uint16_t kCampaignRewards[][2] = {{practice_item::kPotion, 3}, {practice_item::kMana, 2}};

WorldMessage ScrollMessage(std::int32_t code, ByteWriter& body) { return {code, body.TakeString()}; }

// Joins two bytes, low byte first: 0x0C 0xFE gives 0xFE0C, which is 65036, the friend token. The
// casts to unsigned matter because a plain char may be negative and would spread its sign bits
// over the result. The caller must have checked that at + 1 lies inside the message.
std::uint16_t ScrollU16(const std::string& m, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(m[at]) | static_cast<std::uint8_t>(m[at + 1]) << 8);
}

}  // namespace

std::vector<ObjDataSpec> PracticeScrolls_ItemSpecs() {
  std::vector<ObjDataSpec> specs;
  for (const auto& [id, name, picture] : {std::tuple{practice_scroll::kFriendToken, kFriendTokenName, 9},
                                          std::tuple{practice_scroll::kBookmarkScroll, kBookmarkScrollName, 10}}) {
    ObjDataSpec s;
    s.id = id;
    s.name = name;
    s.valueA = static_cast<std::int16_t>(picture);
    s.stackMode = 2;
    s.useKind = 9;
    s.unitWeight = 1;
    specs.push_back(s);
  }
  return specs;
}

void PracticeScrolls::SendBookmarks(int client) {
  // The lookup makes three zeroed bookmarks for a client not seen before, so the list has its
  // three entries even when only one was ever stored.
  const std::array<Bookmark, 3>& marks = bookmarks_[client];
  ByteWriter o;
  o.U8(35);
  o.U8(1);
  o.U8(3);
  for (std::uint8_t n = 1; n <= 3; ++n) {
    o.U8(n);
    o.U16(marks[n - 1].mark);
    o.U16(marks[n - 1].x);
    o.U16(marks[n - 1].y);
  }
  outbox_.emplace_back(client, ScrollMessage(world_code::kItemUse, o));
}

std::string PracticeScrolls::Receive(int client, std::int32_t x, std::int32_t y, const std::string& message) {
  if (const auto chat = World_ReadChat(message)) {
    if (chat->text == kScrollsWord) {
      outbox_.emplace_back(client, World_ItemGained(practice_scroll::kFriendToken, 3));
      outbox_.emplace_back(client, World_ItemGained(practice_scroll::kBookmarkScroll, 5));
      return "friendship tokens and bookmark scrolls given";
    }
    if (chat->text != kCampaignWord) return {};
    ByteWriter values;
    values.U8(1);
    values.U32(1200);  // the court coalition
    values.U32(900);   // the rebels
    values.U16(35);    // the own merit
    outbox_.emplace_back(client, ScrollMessage(61, values));
    ByteWriter scores;
    scores.U8(3);
    for (const auto& [name, value] : kCampaignPairs) {
      // The length counts encoded bytes, not characters: the first name goes out with length 6.
      scores.U8(static_cast<std::uint8_t>(std::string_view(name).size()));
      scores.Append(std::string_view(name));
      scores.U16(value);
    }
    outbox_.emplace_back(client, ScrollMessage(61, scores));
    ByteWriter rewards;
    rewards.U8(4);
    for (const auto& [id, count] : kCampaignRewards) {
      rewards.U16(id);
      rewards.U16(count);
    }
    outbox_.emplace_back(client, ScrollMessage(61, rewards));
    return "the campaign board shown";
  }
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != 19) return {};
  const auto sub = static_cast<std::uint8_t>(message[1]);
  // Ten bytes reach up to the name's length at index 9, so the fixed fields can be read before the
  // name itself is checked.
  if (sub == 17 && message.size() >= 10 && message[2] == 1) {
    // 19/17/1: the item, its bag position, the friend's name.
    const std::uint16_t id = ScrollU16(message, 3);
    if (id != practice_scroll::kFriendToken) return {};
    const auto position = static_cast<std::uint8_t>(message[8]);
    const std::size_t length = static_cast<std::uint8_t>(message[9]);
    // A name of 6 bytes needs a message of at least 16. The test stands before the answers, so a
    // name cut short costs no token.
    if (message.size() < 10 + length) return "friend item without its name";
    outbox_.emplace_back(client, World_UseConfirmed(id, static_cast<std::uint8_t>(message[5]),
                                                    static_cast<std::uint8_t>(message[6]),
                                                    static_cast<std::uint8_t>(message[7]), position));
    outbox_.emplace_back(client, World_ItemTaken(id, 1));
    return "friendship token used on " + message.substr(10, length);
  }
  if (sub != 28 || message.size() < 10) return {};
  // 19/28: the action, the item, its bag position and the bookmark.
  const auto action = static_cast<std::uint8_t>(message[2]);
  const int n = static_cast<std::uint8_t>(message[9]);
  // Bookmarks count from 1 on the wire and from 0 in the array. The range is tested before the
  // index is formed, since 0 would wrap to a huge size_t.
  if (n < 1 || n > 3) return "bookmark " + std::to_string(n) + " refused";
  Bookmark& mark = bookmarks_[client][static_cast<std::size_t>(n - 1)];
  if (action == 1) {
    // The leading 1 marks the slot as used, which tells a place stored at (0, 0) from an empty
    // slot.
    mark = {1, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
    SendBookmarks(client);
    return "bookmark " + std::to_string(n) + " set at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  }
  if (action != 2) return {};
  ByteWriter result;
  result.U8(35);
  result.U8(2);
  // The answer carries just the verdict, 1 for a stored bookmark and 2 for an empty one, not the
  // place.
  result.U8(mark.mark != 0 ? 1 : 2);
  outbox_.emplace_back(client, ScrollMessage(world_code::kItemUse, result));
  return "travel to bookmark " + std::to_string(n) + (mark.mark != 0 ? " granted" : " refused");
}

}  // namespace qel::test
