/*
 * Keeps one recruitable general who is either loitering in the village or serving a player.
 * Recruit, Farewell and Leave move him between the two states and tell the clients; loitering_ and
 * recruited_ must change together for that to hold. Once he serves, a blow opens an entry in
 * fights_, and Step repeats it until the monster is gone or the general is called back. Gems are
 * kept per client in three sockets. The blow itself is worked out on the world's side, in
 * GeneralStrike at the end.
 */
#include "support/practice_generals.h"

#include <algorithm>

#include "support/demo_faces.h"
#include "support/practice_list_board.h"
#include "support/practice_world.h"
#include "support/shell_writers.h"

namespace qel::test {

namespace {

constexpr const char* kGeneralName = "\xC1\xFA\xB7\xED";  // 韓當
// He wears the guard's figure of the demo sprites.
constexpr std::int16_t kGeneralFigure = 20202;
constexpr std::uint32_t kTableKeySource = 0x5EED0301;
// He leads 3,000 cavalry of his own (kind 1 in the server's numbering), which the troop editor
// shows when he takes a general's fourth troop.
constexpr std::uint8_t kGeneralTroopKind = 1;
constexpr std::uint16_t kGeneralTroops = 3000;

// His face, troop kind and soldiers, in his table record and in the record his window gets.
void PutFaceAndTroop(Bytes& record) {
  // Two-byte values are stored low byte first: 3000 is 0x0BB8, so byte 192 holds 0xB8 and byte 193
  // holds 0x0B.
  record[17] = static_cast<std::uint8_t>(demo_face::kGeneralHan & 0xFF);
  record[18] = static_cast<std::uint8_t>(demo_face::kGeneralHan >> 8);
  record[113] = kGeneralTroopKind;
  record[192] = static_cast<std::uint8_t>(kGeneralTroops & 0xFF);
  record[193] = static_cast<std::uint8_t>(kGeneralTroops >> 8);
}

// Wraps a finished body in category 74. The first byte the callers write is the sub-code.
WorldMessage GeneralMessage(ByteWriter& body) { return {74, body.TakeString()}; }

// Used in two ways: sub-code 4 with the place when he stands in the village, sub-code 5 without it
// when he has been recruited.
WorldMessage Loiterers(std::uint8_t sub, bool withPlace) {
  ByteWriter o;
  o.U8(16);
  o.U8(sub);
  o.U8(1);
  o.U16(PracticeGenerals::kGeneralId);
  if (withPlace) {
    o.U16(PracticeGenerals::kLoiterX);
    o.U16(PracticeGenerals::kLoiterY);
  }
  return GeneralMessage(o);
}

// This one goes to the recruiting player himself; the others get JoinedOther, which also names the
// player.
WorldMessage Joined(std::uint16_t id) {
  ByteWriter o;
  o.U8(3);
  o.U16(id);
  return GeneralMessage(o);
}

WorldMessage JoinedOther(std::uint32_t number, std::uint16_t id) {
  ByteWriter o;
  o.U8(2);
  o.U32(number);
  o.U16(id);
  return GeneralMessage(o);
}

WorldMessage Left(std::uint32_t number) {
  ByteWriter o;
  o.U8(4);
  o.U32(number);
  o.U16(0);
  return GeneralMessage(o);
}

// The practice gems' property (the treasure's rule: no two sockets of one property).
int GeneralGemProperty(std::uint16_t id) { return id == general_gem_code::kTroopGem ? 2 : 1; }

// Reads two bytes, low byte first. There is no bounds check, so the caller must have made sure
// that at + 1 lies inside the message. The casts keep bytes above 127 from turning negative.
std::uint16_t Word(const std::string& m, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(m[at]) | static_cast<std::uint8_t>(m[at + 1]) << 8);
}

}  // namespace

std::vector<ObjDataSpec> PracticeGenerals_ItemSpecs() {
  using namespace general_gem_code;
  return {{.id = kDragonGem, .name = "\xC0\x73\xC4\x5F\xA5\xDB", .classByte = 47, .durability = 5},     // 龍寶石
          {.id = kTortoiseGem, .name = "\xC0\x74\xC4\x5F\xA5\xDB", .classByte = 47, .durability = 5},  // 龜寶石
          {.id = kTroopGem, .name = "\xA7\x4C\xB2\xC5\xC4\x5F\xA5\xDB", .classByte = 47, .durability = 5}};  // 兵符寶石
}

// Builds the full record behind the general window. It starts from the same base record and the
// same face and troop as the table file, so the two agree on them.
WorldMessage World_OwnGeneralRecord(std::uint16_t id) {
  Bytes record = GeneralNpcRecord(id, kGeneralName, 30);
  // Writes the lowest bytes of a value, low byte first, and drops what does not fit: a field of
  // one byte holds at most 255.
  const auto put = [&record](std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) record[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  using R = PracticeGenerals;
  put(19, R::kRecordHp, 4);
  put(31, R::kRecordMp, 2);
  put(100, R::kRecordSp, 1);
  put(138, R::kLanternTalent, 2);  // the first of the five talents
  // What his window lists: the three travel talents (the maze ring, the cave flight and the return
  // scroll), a passive one, his move order, three stratagems and three proficiencies, his troop,
  // type, bent and title, and the values of the two columns.
  put(140, 6, 2);
  put(142, 9, 2);
  put(144, 13, 2);
  put(146, 7, 2);
  put(85, 1, 4);
  // 0x43 sets bits 0, 1 and 6, one bit for each of the three stratagems.
  put(116, 0x43, 4);  // fire, water and rallying
  // Each slot is a pair of neighbouring bytes, so the three pairs fill bytes 67 to 72.
  for (std::size_t slot = 0; slot < 3; ++slot) {
    static constexpr std::uint8_t kSlots[3][2] = {{1, 2}, {9, 3}, {11, 4}};
    put(67 + 2 * slot, kSlots[slot][0], 1);
    put(68 + 2 * slot, kSlots[slot][1], 1);
  }
  put(102, 5, 1);
  put(105, 70, 1);
  put(109, 64, 1);
  put(106, 58, 1);
  put(107, 62, 1);
  put(65, 240, 2);
  put(111, 85, 2);
  PutFaceAndTroop(record);
  put(114, 2, 1);
  put(115, 2, 1);
  put(128, 12, 1);
  // Days are counted with years of 360 and months of 30: 360 + 90 + 12 - 5 gives 457.
  put(130, 1 * 360 + 3 * 30 + 12 - 5, 4);  // five days before the practice world's date: 25 days left
  // The same three constants as at bytes 100, 19 and 31 are written a second time here, so both
  // sets start out equal.
  put(148, R::kRecordSp, 1);
  put(149, R::kRecordHp, 4);
  put(153, R::kRecordMp, 2);
  ByteWriter o;
  o.U8(6);
  o.Append(std::string(record.begin(), record.end()));
  return GeneralMessage(o);
}

// Unlike the window's record, the table record also carries the figure, at bytes 15 and 16.
std::pair<std::string, Bytes> PracticeGenerals_TableFile() {
  Bytes record = GeneralNpcRecord(PracticeGenerals::kGeneralId, kGeneralName, 30);
  record[15] = static_cast<std::uint8_t>(kGeneralFigure & 0xFF);
  record[16] = static_cast<std::uint8_t>(kGeneralFigure >> 8);
  PutFaceAndTroop(record);
  // The garrison generals of the notice board's generals grid follow (their ids are higher).
  const Bytes garrison = PracticeListBoard_GarrisonRecords();
  record.insert(record.end(), garrison.begin(), garrison.end());
  return {"dat/Client_General_Npc.Dat", GeneralNpcFile(kTableKeySource, record)};
}

// The hp given here is what is left after the blow, so a killing blow is sent with 0.
WorldMessage World_NpcHitByGeneral(std::uint16_t key, std::uint16_t damage, std::uint32_t hp, std::uint32_t maxHp,
                                   std::uint32_t owner) {
  ByteWriter o;
  o.U8(2);
  o.U16(key);
  o.U16(damage);
  o.U32(hp);
  o.U32(maxHp);
  o.U8(5);  // the attacker is a character's general
  o.U32(owner);
  return {world_code::kAction, o.TakeString()};
}

// Brings a player whose map has just loaded up to date: he learns of the loitering general, or of
// the general another player already has. His own recruit is passed over.
void PracticeGenerals::Placed(int client) {
  if (loitering_) world_.Send(client, Loiterers(4, true));
  for (const auto& [other, id] : recruited_)
    if (other != client)
      if (const PracticeWorld::Player* p = world_.FindPlayer(other)) world_.Send(client, JoinedOther(p->number, id));
}

// Has to run while the world still knows the player, because his number is needed to tell the
// others that the general is gone. Without a general, only the gems are forgotten.
void PracticeGenerals::Leave(int client) {
  treasures_.erase(client);
  const auto it = recruited_.find(client);
  if (it == recruited_.end()) return;
  if (const PracticeWorld::Player* p = world_.FindPlayer(client)) world_.Broadcast(Left(p->number), client);
  recruited_.erase(it);
  fights_.erase(client);
  loitering_ = true;
  world_.Broadcast(Loiterers(4, true), client);
}

// 0 stands for no general, so it cannot be used as a general's id.
std::uint16_t PracticeGenerals::GeneralOf(int client) const {
  const auto it = recruited_.find(client);
  return it == recruited_.end() ? 0 : it->second;
}

// Sorts the client's messages by category and sub-code. The length checks here are what make the
// later Word calls and byte reads valid, so a handler that reads further needs a larger minimum.
// An empty result means the message belongs to someone else.
std::string PracticeGenerals::Receive(int client, const std::string& message) {
  if (World_IsClientMessage(message, 72, 9) && message.size() >= 4) return Recruit(client, Word(message, 2));
  if (World_IsClientMessage(message, 72, 3)) {
    if (GeneralOf(client) == 0) return "the general window without a general";
    world_.Send(client, World_OwnGeneralRecord(GeneralOf(client)));
    return "the general's record is sent";
  }
  // The monster's key sits in bytes 8 and 9, hence the ten bytes.
  if (World_IsClientMessage(message, 6, 7) && message.size() >= 10) return Strike(client, Word(message, 8));
  if (World_IsClientMessage(message, 72, 11) && message.size() >= 9) return SetGem(client, message);
  if (World_IsClientMessage(message, 6, 9)) {
    // Only the fight ends; the general stays with the player.
    fights_.erase(client);
    return "the general is called back";
  }
  // The walk and the naming of a monster are only logged; nothing is answered and no state
  // changes.
  if (World_IsClientMessage(message, 51, 10) && message.size() >= 10)
    return "the general walks toward monster " + std::to_string(Word(message, 8));
  if (World_IsClientMessage(message, 50, 2) && message.size() >= 4)
    return "the general names monster " + std::to_string(Word(message, 2));
  return {};
}

std::string PracticeGenerals::Said(int client, const std::string& message) {
  const auto chat = World_ReadChat(message);
  return chat && chat->text == "/farewell" ? Farewell(client) : std::string();
}

// Said in the chat: the player's general leaves him, for everyone in view (deaths message, kind 3),
// and goes back to loiter in the village.
std::string PracticeGenerals::Farewell(int client) {
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  const std::uint16_t id = GeneralOf(client);
  if (!p || id == 0) return "a farewell without a general";
  ByteWriter o;
  o.U8(3);
  o.U32(p->number);
  o.U16(id);
  world_.Broadcast({world_code::kDeaths, o.TakeString()});
  recruited_.erase(client);
  // Without this, Step would go on striking for a player who has no general any more.
  fights_.erase(client);
  loitering_ = true;
  world_.Broadcast(Loiterers(4, true));
  return "general " + std::to_string(id) + " takes his leave";
}

std::string PracticeGenerals::Recruit(int client, std::uint16_t id) {
  const std::string what = "recruiting general " + std::to_string(id);
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  if (!p) return {};
  // The flag lets the first player win: once it is cleared, any later request ends here until he
  // loiters again.
  if (id != kGeneralId || !loitering_) return what + ": nobody waits here";
  if (GeneralOf(client) != 0) return what + ": already has a general";
  const std::int64_t dx = p->at.x - kLoiterX, dy = p->at.y - kLoiterY;
  // Squared distances are compared, which needs no root; 64 bits leave room for the squares. A
  // player exactly at the reach is still accepted.
  if (dx * dx + dy * dy > std::int64_t{kRecruitReach} * kRecruitReach) return what + ": too far away";
  loitering_ = false;
  recruited_[client] = id;
  // Three different messages are needed: he vanishes from the village, joins this player, and is
  // shown as this player's to the rest.
  world_.Broadcast(Loiterers(5, false));
  world_.Send(client, Joined(id));
  world_.Broadcast(JoinedOther(p->number, id), client);
  // The message holds a single gem, so one is sent for each of the three.
  for (std::uint16_t gem : {general_gem_code::kDragonGem, general_gem_code::kTortoiseGem, general_gem_code::kTroopGem}) {
    ByteWriter o;
    o.U8(9);
    o.U16(gem);
    o.U8(5);
    o.U8(5);
    o.U8(0);
    o.U16(1);
    world_.Send(client, {6, o.TakeString()});
  }
  return what + ": joined, bringing three treasure gems";
}

// Reads the socket from byte 3, the gem's id from bytes 4 and 5, and hands bytes 6 to 8 back
// unchanged in both answers. The caller has checked for nine bytes.
std::string PracticeGenerals::SetGem(int client, const std::string& message) {
  if (GeneralOf(client) == 0) return "a treasure gem without a general";
  const int socket = static_cast<std::uint8_t>(message[3]);
  const std::uint16_t gem = Word(message, 4);
  if (message[2] != 1 || socket < 1 || socket > 3) return "a treasure gem for no socket";
  // A client's first gem creates three sockets holding 0, which means empty.
  std::array<std::uint16_t, 3>& t = treasures_[client];
  ByteWriter o;
  o.U8(19);
  o.U8(1);
  for (int i = 0; i < 3; ++i) {
    // The target socket is left out, so a gem may be replaced by another of the same property.
    // With the dragon gem in socket 1, the tortoise gem is refused for socket 2 but accepted for
    // socket 1, and the troop gem fits socket 2.
    if (i + 1 == socket || t[static_cast<std::size_t>(i)] == 0) continue;
    if (GeneralGemProperty(t[static_cast<std::size_t>(i)]) != GeneralGemProperty(gem)) continue;
    // A refusal ends the body with result 2; a success writes 1 and goes on with the socket and
    // gem. The sockets are not touched before this check is over.
    o.U8(2);
    world_.Send(client, GeneralMessage(o));
    return "treasure gem " + std::to_string(gem) + ": its property is set already";
  }
  t[static_cast<std::size_t>(socket - 1)] = gem;
  o.U8(1);
  o.U8(static_cast<std::uint8_t>(socket));
  o.U16(gem);
  o.Append(std::string_view(message).substr(6, 3));
  world_.Send(client, GeneralMessage(o));
  ByteWriter used;
  used.U8(10);
  used.U16(gem);
  used.Append(std::string_view(message).substr(6, 3));
  used.U16(1);
  world_.Send(client, {6, used.TakeString()});
  return "treasure gem " + std::to_string(gem) + " set in socket " + std::to_string(socket);
}

// Notes the fight first and then strikes at once; the next blow is due one period later. A client
// has one entry, so a blow at another monster changes the target.
std::string PracticeGenerals::Strike(int client, std::uint16_t key) {
  if (GeneralOf(client) == 0) return "a general's blow without a general";
  fights_[client] = {key, world_.now_ + kStrikePeriod};
  return "the general strikes monster " + std::to_string(key) + ": " + world_.GeneralStrike(client, key);
}

void PracticeGenerals::Step(std::uint32_t now) {
  for (auto it = fights_.begin(); it != fights_.end();) {
    Fight& f = it->second;
    // The signed difference keeps the comparison right when the clock wraps round.
    if (static_cast<std::int32_t>(now - f.next) < 0) {
      ++it;
      continue;
    }
    // Set from now and not from the old due time, so missed blows are not made up in a burst.
    f.next = now + kStrikePeriod;
    const int client = it->first;
    world_.notes_.emplace_back(client, "the general strikes on: " + world_.GeneralStrike(client, f.key));
    const PracticeWorld::Monster* m = world_.FindMonster(f.key);
    // The monster is looked up after the blow, so one that just died ends the fight here. Erasing
    // returns the next entry, which keeps the loop valid; f must not be used after it.
    it = !m || !m->alive ? fights_.erase(it) : std::next(it);
  }
}

// The world's side of a general's blow: like a player's strike, a little lighter.
std::string PracticeWorld::GeneralStrike(int client, std::uint16_t key) {
  Monster* m = FindMonster(key);
  const Player* p = FindPlayer(client);
  if (!m || !m->alive || !p) return "no such monster";
  // The monster is engaged before it is hurt, so even a blow that kills goes through this step.
  Engage(*m, client, *p);
  // The cap keeps the unsigned hp from dropping below zero: a monster with 5 left takes 5, even
  // though the roll is at least 8.
  const std::uint32_t damage = std::min(m->hp, 8 + Below(8));
  m->hp -= damage;
  // Sent before the kill is handled, so the clients see the hp reach 0 before anything
  // MonsterKilled does.
  Broadcast(World_NpcHitByGeneral(key, static_cast<std::uint16_t>(damage), m->hp, m->maxHp, p->number));
  if (m->hp > 0) return std::to_string(damage) + " damage, " + std::to_string(m->hp) + " left";
  MonsterKilled(*m, client);
  return std::to_string(damage) + " damage, killed";
}

}  // namespace qel::test
