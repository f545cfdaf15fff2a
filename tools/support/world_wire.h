#pragma once
// The game server's world messages, written from the message layouts on their own: the builders
// of what the practice world sends (own status, moves, map entry, hits, NPC lists and deaths) and
// the readers of what the client sends in the game (walks, map ready, attacks). Every message is
// a code and its payload, sub-code first; all numbers little-endian.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qel::test {

struct WorldMessage {
  std::int32_t code = 0;
  std::string payload;
};

namespace world_code {
constexpr std::int32_t kOwnStatus = 6;
constexpr std::int32_t kMove = 7;
constexpr std::int32_t kAction = 8;
constexpr std::int32_t kEnterMap = 14;
constexpr std::int32_t kItemUse = 20;  // item answers and the ground items
constexpr std::int32_t kNpcs = 50;
constexpr std::int32_t kTargets = 51;
constexpr std::int32_t kDeaths = 55;
}  // namespace world_code

// A text with its length in one byte in front, as the messages carry names (at most 255 bytes).
inline std::string World_Named(std::string_view text) {
  return static_cast<char>(static_cast<std::uint8_t>(text.size())) + std::string(text.substr(0, 255));
}

// ---- Server to client ----

// The values of the own character record the practice world sets; the rest of the 1,241 bytes
// stay 0.
struct OwnRecordValues {
  std::uint16_t x = 0, y = 0, map = 0;
  std::uint8_t birthDay = 0, birthMonth = 0;
  std::uint32_t charNo = 0;
  std::uint8_t kind = 1;  // tier × 10 + class
  std::string name;       // at most 16 bytes
  std::uint16_t hp = 0, maxHp = 0, mp = 0, maxMp = 0;
  std::uint16_t load = 0, maxLoad = 0;
  std::uint8_t speed = 8;
  std::uint8_t level = 1;
  std::uint32_t experience = 0;
  std::array<std::uint8_t, 8> face{};  // the portrait's look block
};
constexpr std::size_t kOwnRecordSize = 1241;
// 6/1: the whole own character record.
WorldMessage World_OwnRecord(const OwnRecordValues& v);

// One entry of an appear list: a character in view, on foot, without title, pet or steed.
struct AppearEntry {
  std::uint32_t number = 0;
  std::uint16_t x = 0, y = 0;
  std::uint8_t direction = 0;
  std::string name;
  std::uint8_t look = 11;  // two decimal digits
  std::uint8_t state = 0;
  std::array<std::uint8_t, 8> face{};  // the look block of the portrait
  std::uint8_t speed = 8;
  // A figure in place of the look: an NPC id (below 50000) or a figure code; 0 none.
  std::uint16_t figure = 0;
  std::uint16_t militia = 0;  // its banner over the figure; 0 none
};
// 6/2: the characters of the list appear (or are refreshed).
WorldMessage World_AppearList(std::span<const AppearEntry> entries);
// 6/5: a character leaves the map (the own number clears every character).
WorldMessage World_ManLeaves(std::uint32_t number);
// 6/6: a player goes offline.
WorldMessage World_PlayerOffline(std::uint32_t number);
// 6/27: the own attack on a character is refused for this reason.
WorldMessage World_AttackRefused(std::uint8_t reason);

// 7/1: a character walks to a point.
WorldMessage World_Walk(std::uint32_t number, std::uint16_t x, std::uint16_t y, std::uint8_t mode);
// 7/5: a character stops where it stands.
WorldMessage World_Stop(std::uint32_t number);

// 14/1: the own character enters a map at a point, facing 0..7 (clockwise from north).
WorldMessage World_EnterMap(std::uint16_t map, std::uint16_t x, std::uint16_t y, std::uint8_t direction);

// 62/1: a character's aura (kind 1..6; the own character shows its status icon).
WorldMessage World_Aura(std::uint32_t number, std::int32_t kind);

// 8/2: an NPC is hit by a character: damage, new and maximum hit points, the attacker.
WorldMessage World_NpcHit(std::uint16_t key, std::uint16_t damage, std::uint32_t hp, std::uint32_t maxHp,
                          std::uint32_t attacker);
// 8/10: an attack on an NPC misses.
WorldMessage World_NpcMiss(std::uint16_t key);
// 8/7: a character stops: its strike ends where it stands (its fight is over).
WorldMessage World_ManStops(std::uint32_t number);

// One NPC of a list: key, point and the record number of its kind (in the NPC tables).
struct NpcEntry {
  std::uint16_t key = 0;
  std::uint16_t x = 0, y = 0;
  std::uint16_t record = 0;
};
// 50/2: the map's whole NPC list (none attacks anyone).
WorldMessage World_NpcList(std::span<const NpcEntry> npcs);
// 50/3: NPCs appear.
WorldMessage World_NpcsAppear(std::span<const NpcEntry> npcs);
// 51/3: an NPC walks to a point.
WorldMessage World_NpcWalk(std::uint16_t key, std::uint16_t x, std::uint16_t y);
// 55 kind 1: NPCs die.
WorldMessage World_NpcsDie(std::span<const std::uint16_t> keys);

// ---- Chat (server to client: code 2, the chat kind first) ----

namespace world_code {
constexpr std::int32_t kChat = 2;
}  // namespace world_code
// A line of a speaker on a chat kind: 2 nearby, 3 team, 4 sworn, 5 faction, 7 public, 8 city,
// 9 staff, 14 friends.
WorldMessage World_Chat(std::uint8_t kind, std::uint32_t speaker, const std::string& text);
// Kind 1: a private line from sender to receiver.
WorldMessage World_PrivateChat(std::uint32_t sender, std::uint32_t receiver, const std::string& text);
// A notice without a speaker: 10 system, 11 city, 12 nation, 13 server, 15 overheard, 20 bare.
WorldMessage World_ChatNotice(std::uint8_t kind, const std::string& text);
// Kind 16: a staff line of a line kind (1: the own staff line).
WorldMessage World_StaffLine(std::uint8_t lineKind, const std::string& text);
// 6/3: the players online (character number and name).
struct OnlineEntry {
  std::uint32_t number = 0;
  std::string name;
};
WorldMessage World_OnlineList(std::span<const OnlineEntry> players);

// What the chat bar sends (category 2): the channel byte, the text and, by channel, the private
// receiver (1), the nearby receivers (2) or the friends' names (14).
struct ClientChat {
  std::uint8_t channel = 0;
  std::string text;
  std::uint32_t receiver = 0;
  std::vector<std::uint32_t> receivers;
  std::vector<std::string> names;
};
std::optional<ClientChat> World_ReadChat(const std::string& message);

// ---- Fights of the monsters ----

// 6/4 attribute 17: the own hit points and their maximum.
// 6/11: the own values: the bag's size, on foot, no pet.
WorldMessage World_OwnValues(std::uint16_t bagCapacity);
WorldMessage World_OwnHp(std::uint16_t hp, std::uint16_t maxHp);
// 6/4 attribute 55: the own level and the experience gathered in it.
WorldMessage World_OwnLevel(std::uint8_t level, std::uint32_t experience);
// 6/20: the own character rises to a level: its experience, the new maximum hit and magic points
// (both filled up) and the four base attributes.
WorldMessage World_LevelUp(std::uint8_t level, std::uint32_t experience, std::uint16_t maxHp, std::uint16_t maxMp,
                           const std::array<std::uint8_t, 4>& attributes);
// 6/31 skill 12: another character rose a level (its bubble and a line for those who see it).
WorldMessage World_ManLevelUp(std::uint32_t number);
// 51/1: an NPC chases a character.
WorldMessage World_NpcChase(std::uint16_t key, std::uint32_t target);
// 51/2: an NPC gives up its chase of a character.
WorldMessage World_NpcChaseEnd(std::uint16_t key, std::uint32_t target);
// 8/5: an NPC attacks a character, the two standing at the points given.
WorldMessage World_NpcAttacks(std::uint16_t key, std::uint32_t victim, std::uint16_t victimX, std::uint16_t victimY,
                              std::uint16_t npcX, std::uint16_t npcY);
// 8/1: a character is hit by an NPC: damage, new and maximum hit points.
WorldMessage World_ManHitByNpc(std::uint32_t victim, std::uint16_t damage, std::uint16_t hp, std::uint16_t maxHp,
                               std::uint16_t npcKey);
// 8/9: an attack on a character misses.
WorldMessage World_ManMiss(std::uint32_t victim);

// ---- Client to server (category first) ----

struct ClientWalk {
  int sub = 0;  // 1 move toward a path point, 2 a path point reached
  std::uint16_t x = 0, y = 0;
  std::uint8_t mode = 0;  // sub-code 1 only
};
// Category 4, sub-codes 1 and 2; nothing for another message or a short one.
std::optional<ClientWalk> World_ReadWalk(const std::string& message);
// Category 6 sub-code 2 (attack an NPC): the NPC's key.
std::optional<std::uint16_t> World_ReadAttackNpc(const std::string& message);
// Category 6 sub-code 1 (attack a character): the character number.
std::optional<std::uint32_t> World_ReadAttackCharacter(const std::string& message);
// An NPC's report of the client: 51/4 the point an NPC reached far from home, 51/2 an NPC in
// contact with the own character, 6/3 an NPC engaged with it.
struct ClientNpcReport {
  int kind = 0;  // 1 point, 2 contact, 3 engaged
  std::uint16_t key = 0;
  std::uint16_t x = 0, y = 0;  // the point only
};
std::optional<ClientNpcReport> World_ReadNpcReport(const std::string& message);
// Category 5 (no sub-code): a new character, as the creation window sends it: the name, the class
// code (11..16), the birthday, the 8-byte look block, the second name, the personality and the
// start map; nothing for another message or a short one.
struct ClientCreation {
  std::string name;
  std::uint8_t classCode = 0;
  std::uint8_t month = 0, day = 0;
  std::array<std::uint8_t, 8> looks{};
  std::string secondName;
  std::uint8_t personality = 0;
  std::uint16_t startMap = 0;
};
std::optional<ClientCreation> World_ReadCreation(const std::string& message);
// Whether a client message has this category and sub-code.
bool World_IsClientMessage(const std::string& m, std::uint8_t category, std::uint8_t sub);
// Category 7 sub-code 4: the map is loaded.
bool World_IsMapReady(const std::string& message);

}  // namespace qel::test
