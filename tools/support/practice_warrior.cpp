/*
 * Drives the mounted warrior's skills from chat words and ride requests, and ends the timed ones
 * by the clock. Receive turns a chat word into Become, which makes the player's entry in
 * warriors_, and passes a ride request to Skill once that entry exists and the player rides. Skill
 * times sprint and shield itself and hands the aimed skills to Release and Stun; Step later ends
 * what Skill timed, so both need the same clock. WarriorStrike, on the world's side, deals the
 * charged blow's damage.
 */
#include "support/practice_warrior.h"

#include <algorithm>

#include "common/byte_io.h"
#include "support/practice_pets.h"
#include "support/practice_world.h"

namespace qel::test {
namespace {

constexpr std::uint8_t kAttribute = 4;
constexpr std::uint8_t kFlagAttribute = 47;
constexpr std::uint8_t kStaminaAttribute = 21, kMagicAttribute = 18;
constexpr std::uint8_t kWornList = 10;
// The warrior skills' sub-codes of 62/8.
constexpr std::uint8_t kSprintBegins = 2, kSprintEnds = 3, kShieldUp = 4, kShieldDown = 5, kChargeSub = 6,
                       kStunSub = 7;
constexpr std::uint8_t kChargeFills = 1, kChargeStrikes = 2, kChargeEnds = 3;
constexpr std::uint8_t kOnCharacter = 1, kOnNpc = 2;

ByteWriter SkillAnswer(std::uint8_t sub) {
  ByteWriter b;
  b.U8(warrior_code::kWarriorSkills);
  b.U8(sub);
  return b;
}

WorldMessage Effect(ByteWriter& b) { return {warrior_code::kSkillEffects, b.TakeString()}; }

WorldMessage OfOne(std::uint8_t sub, std::uint32_t number) {
  ByteWriter b = SkillAnswer(sub);
  b.U32(number);
  return Effect(b);
}

WorldMessage Sprint(std::uint8_t sub, std::uint32_t number, std::uint8_t speed) {
  ByteWriter b = SkillAnswer(sub);
  b.U32(number);
  b.U8(speed);
  return Effect(b);
}

// Clamping before the cast keeps a point that lies off the map at its edge: an x of -5 goes out as
// 0, where the bare cast would send 65531.
void PutTarget(ByteWriter& b, std::uint8_t kind, std::uint32_t number, PracticeWorld::Point at) {
  b.U8(kind);
  b.U32(number);
  b.U16(static_cast<std::uint16_t>(std::clamp(at.x, 0, 65535)));
  b.U16(static_cast<std::uint16_t>(std::clamp(at.y, 0, 65535)));
}

WorldMessage Attribute(std::uint8_t attribute, std::uint16_t value) {
  ByteWriter b;
  b.U8(kAttribute);
  b.U8(attribute);
  b.U16(value);
  b.U16(value);
  return {world_code::kOwnStatus, b.TakeString()};
}

WorldMessage Flag(int bit, bool on) {
  ByteWriter b;
  b.U8(kAttribute);
  b.U8(kFlagAttribute);
  b.U16(static_cast<std::uint16_t>(bit));
  b.U8(on ? 1 : 0);
  return {world_code::kOwnStatus, b.TakeString()};
}

// The worn equipment: only the riding weapon at its position.
WorldMessage Worn(std::uint16_t weapon) {
  ByteWriter b;
  b.U8(kWornList);
  b.U8(PracticeWarrior::kWeaponPosition);
  b.U16(weapon);
  b.U8(50);  // durability, of at most 50
  b.U8(50);
  b.U8(0);
  return {world_code::kItemUse, b.TakeString()};
}

// The signed difference keeps the order right when the 32-bit clock wraps: now 5 against at
// 0xFFFFFFF0 gives 21, which is due. An at of 0 means not running and is not due.
bool Due(std::uint32_t now, std::uint32_t at) { return at != 0 && static_cast<std::int32_t>(now - at) >= 0; }

// Reads four bytes, lowest first; the caller must have checked that at + 4 lies within the
// message. Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513. Going through uint8_t keeps bytes from 0x80 up
// from spreading their sign over the higher bits.
std::uint32_t ReadU32(const std::string& m, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<std::uint8_t>(m[at + i])} << (8 * i);
  return v;
}

}  // namespace

std::string PracticeWarrior::Receive(int client, const std::string& message, std::uint32_t now) {
  if (const auto chat = World_ReadChat(message)) {
    if (chat->text == kWarriorWord) return Become(client, practice_item::kRidingSword);
    if (chat->text == kBladeWord) return Become(client, practice_item::kRidingBlade);
    return {};
  }
  if (message.size() < 3 || static_cast<std::uint8_t>(message[0]) != warrior_code::kRideRequest ||
      static_cast<std::uint8_t>(message[1]) != warrior_code::kRideCmd)
    return {};
  const auto it = warriors_.find(client);
  if (it == warriors_.end() || !world_.pets_.Riding(client)) return "mounted skill of no riding warrior, not answered";
  return Skill(client, it->second, message, now);
}

// Turns down unknown players and those without a pony before an entry is made. A repeated word
// replaces the weapon alone: a running sprint, shield or charge stays as it is.
std::string PracticeWarrior::Become(int client, std::uint16_t weapon) {
  if (!world_.FindPlayer(client)) return {};
  if (!world_.pets_.TakeUp(client)) return "no pony to ride";
  Warrior& w = warriors_[client];
  w.weapon = weapon;
  // The drill teaches the skills of the weapon worn: the skills panel shows them.
  const bool sword = weapon == practice_item::kRidingSword;
  for (int skill : {kSprint, kShield}) world_.Send(client, Flag(kFirstSkillFlag + skill, sword));
  for (int skill : {kCharge, kStun}) world_.Send(client, Flag(kFirstSkillFlag + skill, !sword));
  world_.Send(client, Attribute(kStaminaAttribute, kSpirit));
  world_.Send(client, Attribute(kMagicAttribute, kSpirit));
  world_.Send(client, Worn(weapon));
  return sword ? "mounted warrior with the riding sword" : "mounted warrior with the riding blade";
}

std::string PracticeWarrior::Skill(int client, Warrior& w, const std::string& m, std::uint32_t now) {
  const PracticeWorld::Player& p = *world_.FindPlayer(client);
  const int kind = static_cast<std::uint8_t>(m[2]);
  switch (kind) {
    case kSprint:
      if (w.sprintEnds != 0) return "sprint already running";
      // An end of 0 stands for not running, so a sum that wraps to exactly 0 is moved to 1;
      // otherwise Step would not end the sprint.
      w.sprintEnds = std::max<std::uint32_t>(now + kSprintTime, 1);
      world_.Broadcast(Sprint(kSprintBegins, p.number, kSprintSpeed), -1, p.map);
      return "sprint begins";
    case kShield:
      if (w.shieldEnds != 0) return "shield already up";
      w.shieldEnds = std::max<std::uint32_t>(now + kShieldTime, 1);
      world_.Broadcast(OfOne(kShieldUp, p.number), -1, p.map);
      return "shield up";
    case kCharge: {
      if (m.size() == 4 && m[3] == kChargeFills) {
        w.charging = true;
        ByteWriter b = SkillAnswer(kChargeSub);
        b.U8(kChargeFills);
        b.U32(p.number);
        world_.Broadcast(Effect(b), -1, p.map);
        return "charge fills";
      }
      // A release is nine bytes: four of header and phase, the target's kind at 4 and its number
      // at 5 to 8. The exact size is what lets ReadU32 read without a check of its own.
      if (m.size() == 9 && m[3] == kChargeStrikes) return Release(client, w, static_cast<std::uint8_t>(m[4]), ReadU32(m, 5));
      return "malformed charge";
    }
    case kStun:
      if (m.size() != 8) return "malformed stun";
      return Stun(client, static_cast<std::uint8_t>(m[3]), ReadU32(m, 4), now);
    default:
      return "mounted skill " + std::to_string(kind) + " not practised";
  }
}

std::string PracticeWarrior::Release(int client, Warrior& w, std::uint8_t kind, std::uint32_t number) {
  const PracticeWorld::Player& p = *world_.FindPlayer(client);
  if (!w.charging) return "charge released without filling";
  // Cleared before the target is judged, so one filling pays for one release, hit or not.
  w.charging = false;
  // Monster keys have 16 bits, so a larger number is dropped before the cast; 66537 would
  // otherwise be cut to 1001 and hit another monster.
  PracticeWorld::Monster* m = kind == kOnNpc && number <= 0xFFFF ? world_.FindMonster(static_cast<std::uint16_t>(number)) : nullptr;
  const bool inReach = m && m->alive && PracticeWorld::InReach(p.at, m->at);
  if (!inReach) {
    // The charge spends itself on nothing (characters are protected here).
    ByteWriter b = SkillAnswer(kChargeSub);
    b.U8(kChargeEnds);
    world_.Send(client, Effect(b));
    return "charge ends without a target";
  }
  ByteWriter b = SkillAnswer(kChargeSub);
  b.U8(kChargeStrikes);
  b.U32(p.number);
  PutTarget(b, kOnNpc, m->key, m->at);
  world_.Broadcast(Effect(b), -1, p.map);
  // Engaged before the blow: a blow that kills clears the target again, and engaging afterwards
  // would leave a dead monster with a target.
  world_.Engage(*m, client, p);
  return "charged blow: " + world_.WarriorStrike(client, m->key, 20);
}

std::string PracticeWarrior::Stun(int client, std::uint8_t kind, std::uint32_t number, std::uint32_t now) {
  const PracticeWorld::Player& p = *world_.FindPlayer(client);
  if (kind == kOnCharacter) {
    world_.Send(client, World_AttackRefused(2));
    return "stun on a character refused";
  }
  PracticeWorld::Monster* m = kind == kOnNpc && number <= 0xFFFF ? world_.FindMonster(static_cast<std::uint16_t>(number)) : nullptr;
  if (!m || !m->alive) return "stun on no monster";
  if (!PracticeWorld::InReach(p.at, m->at)) return "stun out of reach";
  m->stunnedUntil = now + kStunTime;
  ByteWriter b = SkillAnswer(kStunSub);
  b.U8(1);
  b.U32(p.number);
  PutTarget(b, kOnNpc, m->key, m->at);
  b.U8(0);  // the monster keeps its own speed class
  world_.Broadcast(Effect(b), -1, p.map);
  return "monster " + std::to_string(m->key) + " stunned";
}

void PracticeWarrior::Step(std::uint32_t now) {
  for (auto& [client, w] : warriors_) {
    const PracticeWorld::Player* p = world_.FindPlayer(client);
    if (!p) continue;
    if (Due(now, w.sprintEnds)) {
      w.sprintEnds = 0;
      // The rider may have got off during the sprint, so the speed to return to is chosen at its
      // end.
      const std::uint8_t speed = world_.pets_.Riding(client) ? PracticePets::kRideSpeed : PracticePets::kFootSpeed;
      world_.Broadcast(Sprint(kSprintEnds, p->number, speed), -1, p->map);
    }
    if (Due(now, w.shieldEnds)) {
      w.shieldEnds = 0;
      world_.Broadcast(OfOne(kShieldDown, p->number), -1, p->map);
    }
  }
}

// ---- The world's side ----

std::string PracticeWorld::WarriorStrike(int client, std::uint16_t key, std::uint32_t bonus) {
  Monster* m = FindMonster(key);
  Player* p = players_.count(client) ? &players_.at(client) : nullptr;
  if (!m || !m->alive || !p) return "no such monster";
  // Capped at the hit points left, so the unsigned subtraction cannot wrap. With the charge's
  // bonus of 20 and a draw of 5, the blow takes 35: a slime of 40 keeps 5.
  const std::uint32_t damage = std::min(m->hp, 10 + bonus + Below(10));
  m->hp -= damage;
  Broadcast(World_NpcHit(key, static_cast<std::uint16_t>(damage), m->hp, m->maxHp, p->number), -1, p->map);
  if (m->hp > 0) return std::to_string(damage) + " damage, " + std::to_string(m->hp) + " left";
  // A player whose own strikes were aimed at this monster stops, or StepFights would go on
  // attacking it.
  if (p->fighting == key) {
    p->fighting = 0;
    Broadcast(World_ManStops(p->number), -1, p->map);
  }
  MonsterKilled(*m, client);
  return std::to_string(damage) + " damage, killed";
}

}  // namespace qel::test
