#include "support/practice_steeds.h"

#include <algorithm>

#include "common/byte_io.h"
#include "support/practice_world.h"

namespace qel::test {

namespace {

WorldMessage SteedMessage(std::uint8_t group, std::uint8_t sub, ByteWriter& body) {
  ByteWriter out;
  out.U8(group);
  out.U8(sub);
  out.Append(body.TakeString());
  return {steed_code::kWarSteed, out.TakeString()};
}

std::uint16_t Word(std::int32_t v) { return static_cast<std::uint16_t>(std::clamp<std::int32_t>(v, 0, 65535)); }

std::int64_t Far2(PracticeWorld::Point a, PracticeWorld::Point b) {
  const std::int64_t dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// A client's steed request: category 73, then the sub-code and the kind byte.
bool IsRequest(const std::string& m, int sub) {
  return World_IsClientMessage(m, steed_code::kSteedRequest, static_cast<std::uint8_t>(sub));
}
std::uint8_t At8(const std::string& m, std::size_t i) { return i < m.size() ? static_cast<std::uint8_t>(m[i]) : 0; }
std::uint16_t At16(const std::string& m, std::size_t i) {
  return static_cast<std::uint16_t>(At8(m, i) | At8(m, i + 1) << 8);
}
std::uint32_t At32(const std::string& m, std::size_t i) {
  return static_cast<std::uint32_t>(At16(m, i) | std::uint32_t{At16(m, i + 2)} << 16);
}

constexpr std::uint16_t kSaddlebagLimit = 200;

}  // namespace

std::string SteedRecordBytes(const SteedRecordSpec& s) {
  ByteWriter o;
  o.U8(s.atSide);
  o.U8(static_cast<std::uint8_t>(std::min<std::size_t>(s.name.size(), 255)));
  o.Append(std::string_view(s.name).substr(0, 255));
  o.U8(s.kind);
  o.U8(s.variant);
  o.U8(s.level);
  o.U32(s.experience);
  for (std::uint16_t v : {s.hp, s.hpMax, s.mp, s.mpMax, s.sp, s.spMax}) o.U16(v);
  for (std::uint8_t b : s.beasts) o.U8(b);
  o.U8(s.loyalty);
  o.U16(s.attributePoints);
  o.U16(s.skillPoints);
  o.U16(s.battlePoints);
  for (const auto* list : {&s.skills, &s.battle}) {
    o.U8(static_cast<std::uint8_t>(list->size()));
    for (const auto& [n, level] : *list) {
      o.U8(n);
      o.U8(level);
    }
  }
  o.U8(s.moveMode);
  o.U8(s.feeClass);
  o.U8(s.pkEnabled);
  return o.TakeString();
}

WorldMessage World_OwnSteed(const SteedRecordSpec& steed) {
  ByteWriter o;
  o.Append(SteedRecordBytes(steed));
  return SteedMessage(1, 1, o);
}

WorldMessage World_SteedStamina(std::uint16_t sp, std::uint16_t spMax) {
  ByteWriter o;
  o.U8(1);
  o.U8(6);
  o.U16(sp);
  o.U16(spMax);
  return SteedMessage(1, 5, o);
}

WorldMessage World_SteedSkillStarts(std::uint32_t owner, std::uint8_t skill) {
  ByteWriter o;
  o.U32(owner);
  o.U8(skill);
  return SteedMessage(1, 6, o);
}

WorldMessage World_SteedMounts(std::uint32_t number, std::uint8_t speed) {
  ByteWriter o;
  o.U32(number);
  o.U8(speed);
  return SteedMessage(2, 1, o);
}

WorldMessage World_SteedDismounts(std::uint32_t number, std::uint8_t speed) {
  ByteWriter o;
  o.U32(number);
  o.U8(speed);
  for (int k = 0; k < 3; ++k) o.U8(0);
  return SteedMessage(2, 2, o);
}

WorldMessage World_SteedGoesForNpc(std::uint32_t owner, std::int32_t x, std::int32_t y, std::uint16_t key,
                                   std::int32_t npcX, std::int32_t npcY) {
  ByteWriter o;
  o.U32(owner);
  for (std::int32_t v : {x, y}) o.U16(Word(v));
  o.U16(key);
  for (std::int32_t v : {npcX, npcY}) o.U16(Word(v));
  return SteedMessage(6, 1, o);
}

WorldMessage World_SteedFightEnds(std::uint32_t owner) {
  ByteWriter o;
  o.U32(owner);
  return SteedMessage(6, 2, o);
}

WorldMessage World_SteedSkillOnNpc(std::uint32_t owner, std::int32_t x, std::int32_t y, std::uint16_t key,
                                   std::int32_t npcX, std::int32_t npcY, std::uint8_t skill) {
  ByteWriter o;
  o.U8(1);
  o.U32(owner);
  for (std::int32_t v : {x, y}) o.U16(Word(v));
  o.U16(key);
  for (std::int32_t v : {npcX, npcY}) o.U16(Word(v));
  o.U8(skill);
  return SteedMessage(6, 7, o);
}

WorldMessage World_NpcHitBySteed(std::uint16_t key, std::uint16_t damage, std::uint32_t hp, std::uint32_t maxHp,
                                 std::uint32_t owner) {
  ByteWriter o;
  o.U8(2);
  o.U16(key);
  o.U16(damage);
  o.U32(hp);
  o.U32(maxHp);
  o.U8(4);  // the attacker is a character's war steed
  o.U32(owner);
  return {8, o.TakeString()};
}

WorldMessage World_Saddlebag(std::uint16_t load, std::uint16_t limit, std::uint8_t capacity,
                             const std::vector<std::array<std::uint8_t, 5>>& items) {
  ByteWriter o;
  o.U16(load);
  o.U16(limit);
  o.U8(capacity);
  o.U8(static_cast<std::uint8_t>(items.size()));
  for (const auto& item : items)
    for (std::uint8_t b : item) o.U8(b);
  return SteedMessage(7, 1, o);
}

SteedRecordSpec PracticeSteeds::DemoSteed() {
  SteedRecordSpec s;
  // 赤風
  s.name = "\xA8\xAA\xAD\xB7";
  s.kind = 1;
  s.variant = 0;
  s.level = 20;
  s.experience = 3200;
  s.hp = s.hpMax = 300;
  s.mp = s.mpMax = 120;
  s.sp = s.spMax = 200;
  s.beasts = {30, 2, 25, 0, 20, 1, 28, 4};
  s.loyalty = 80;
  s.attributePoints = 3;
  s.skillPoints = 5;
  s.battlePoints = 2;
  s.skills = {{9, 3}, {17, 2}, {21, 5}, {30, 4}};
  s.battle = {{1, 3}, {2, 2}, {3, 1}};
  s.moveMode = 1;
  return s;
}

bool PracticeSteeds::Riding(int client) const {
  const auto it = riders_.find(client);
  return it != riders_.end() && it->second.riding;
}

void PracticeSteeds::Placed(int client, std::uint32_t now) {
  Rider& r = riders_[client];
  r.bringAt = now + kBringDelay;
}

void PracticeSteeds::Bring(int client, Rider& r) {
  const SteedRecordSpec steed = DemoSteed();
  r.brought = true;
  r.sp = steed.sp;
  r.mp = steed.mp;
  world_.Send(client, World_OwnSteed(steed));
}

std::string PracticeSteeds::Ride(int client, Rider& r, bool mount) {
  const PracticeWorld::Player& p = *world_.FindPlayer(client);
  r.riding = mount;
  if (!mount) EndFight(client, r);
  world_.Broadcast(mount ? World_SteedMounts(p.number, kRideSpeed) : World_SteedDismounts(p.number, kFootSpeed));
  return mount ? "mounts the war steed" : "gets off the war steed";
}

std::string PracticeSteeds::Receive(int client, const std::string& message, std::uint32_t now) {
  if (const auto chat = World_ReadChat(message); chat && chat->text == kRideWord) {
    const auto it = riders_.find(client);
    if (it == riders_.end() || !it->second.brought || !world_.FindPlayer(client)) return "no steed to ride";
    return Ride(client, it->second, !it->second.riding);
  }
  if (message.size() < 2 || static_cast<std::uint8_t>(message[0]) != steed_code::kSteedRequest) return {};
  const PracticeWorld::Player* p = world_.FindPlayer(client);
  const auto it = riders_.find(client);
  if (!p || it == riders_.end() || !it->second.brought) return "steed request without a steed";
  Rider& r = it->second;
  if (IsRequest(message, 2)) return Ride(client, r, At8(message, 2) == 1);
  if (IsRequest(message, 6)) return Attack(client, r, message, now);
  if (IsRequest(message, 4)) return Skill(client, r, message, now);
  if (IsRequest(message, 7)) return Bag(client, r, message);
  return "steed request " + std::to_string(At8(message, 1)) + "/" + std::to_string(At8(message, 2));
}

std::string PracticeSteeds::Attack(int client, Rider& r, const std::string& message, std::uint32_t now) {
  const PracticeWorld::Player& p = *world_.FindPlayer(client);
  const int kind = At8(message, 2);
  if (kind == 3) {
    EndFight(client, r);
    return "the steed's fight called off";
  }
  if (kind != 1) return "steed attack on a player: refused";
  const std::uint16_t key = At16(message, 7);
  PracticeWorld::Monster* m = world_.FindMonster(key);
  const std::string what = "steed attack on monster " + std::to_string(key);
  if (!m || !m->alive) return what + ": no such monster";
  if (Far2(p.at, m->at) > std::int64_t{kReach} * kReach) return what + ": out of reach";
  r.fighting = key;
  r.nextStrike = now + kStrikePeriod / 2;
  world_.Broadcast(World_SteedGoesForNpc(p.number, p.at.x, p.at.y, key, m->at.x, m->at.y));
  world_.Engage(*m, client, p);
  return what + ": the steed fights";
}

std::string PracticeSteeds::Skill(int client, Rider& r, const std::string& message, std::uint32_t now) {
  const PracticeWorld::Player& p = *world_.FindPlayer(client);
  const int kind = At8(message, 2);
  if (kind == 2) {
    // A common skill: its stamina, and it starts.
    const std::uint8_t skill = At8(message, 3);
    const std::uint16_t cost = static_cast<std::uint16_t>(2 * ((skill - 1) % 4 + 1) * 7);
    r.sp = static_cast<std::uint16_t>(r.sp > cost ? r.sp - cost : 0);
    world_.Send(client, World_SteedStamina(r.sp, DemoSteed().spMax));
    world_.Broadcast(World_SteedSkillStarts(p.number, skill));
    return "steed skill " + std::to_string(skill) + " used";
  }
  if (kind != 4) return {};
  // A battle skill on a monster: slot, steed x, y, target kind, key.
  const std::uint8_t slot = At8(message, 3);
  const std::uint16_t key = static_cast<std::uint16_t>(At32(message, 9));
  PracticeWorld::Monster* m = world_.FindMonster(key);
  const std::string what = "steed skill " + std::to_string(slot) + " on monster " + std::to_string(key);
  if (At8(message, 8) != 1 || !m || !m->alive) return what + ": no such monster";
  world_.Broadcast(World_SteedSkillOnNpc(p.number, p.at.x, p.at.y, key, m->at.x, m->at.y, slot));
  world_.Engage(*m, client, p);
  return what + ": " + world_.SteedStrike(client, key, 10);
}

std::string PracticeSteeds::Bag(int client, Rider& r, const std::string& message) {
  const int kind = At8(message, 2);
  if (kind == 2 || kind == 3) {
    const int count = At8(message, 3);
    std::vector<std::array<std::uint8_t, 5>> moved;
    for (int k = 0; k < count; ++k) {
      std::array<std::uint8_t, 5> item{};
      for (std::size_t b = 0; b < 5; ++b) item[b] = At8(message, 4 + 5 * static_cast<std::size_t>(k) + b);
      moved.push_back(item);
      if (kind == 2) {
        r.saddlebag.push_back(item);
      } else {
        const auto found = std::find_if(r.saddlebag.begin(), r.saddlebag.end(),
                                        [&](const auto& i) { return i[0] == item[0] && i[1] == item[1]; });
        if (found != r.saddlebag.end()) r.saddlebag.erase(found);
      }
    }
    ByteWriter o;
    o.U8(static_cast<std::uint8_t>(moved.size()));
    for (const auto& item : moved)
      for (std::uint8_t b : item) o.U8(b);
    world_.Send(client, SteedMessage(7, static_cast<std::uint8_t>(kind), o));
    return (kind == 2 ? "into the saddlebag: " : "out of the saddlebag: ") + std::to_string(count) + " items";
  }
  world_.Send(client, World_Saddlebag(static_cast<std::uint16_t>(10 * r.saddlebag.size()), kSaddlebagLimit, 5,
                                      r.saddlebag));
  return "saddlebag sent";
}

void PracticeSteeds::EndFight(int client, Rider& r) {
  if (r.fighting == 0) return;
  r.fighting = 0;
  if (const PracticeWorld::Player* p = world_.FindPlayer(client)) world_.Broadcast(World_SteedFightEnds(p->number));
}

void PracticeSteeds::Step(std::uint32_t now) {
  for (auto& [client, r] : riders_) {
    if (!r.brought && static_cast<std::int32_t>(now - r.bringAt) >= 0) Bring(client, r);
    if (r.fighting == 0 || static_cast<std::int32_t>(now - r.nextStrike) < 0) continue;
    r.nextStrike = now + kStrikePeriod;
    const std::uint16_t key = r.fighting;
    const std::string line = world_.SteedStrike(client, key, 0);
    world_.notes_.emplace_back(client, "the steed strikes: " + line);
    const PracticeWorld::Monster* m = world_.FindMonster(key);
    if (!m || !m->alive) EndFight(client, r);
  }
}

// The world's side of a steed's blow: like a player's strike, by the steed and a little harder.
std::string PracticeWorld::SteedStrike(int client, std::uint16_t key, std::uint32_t bonus) {
  Monster* m = FindMonster(key);
  const Player* p = FindPlayer(client);
  if (!m || !m->alive || !p) return "no such monster";
  const std::uint32_t damage = std::min(m->hp, 14 + bonus + Below(10));
  m->hp -= damage;
  Broadcast(World_NpcHitBySteed(key, static_cast<std::uint16_t>(damage), m->hp, m->maxHp, p->number));
  if (m->hp > 0) return std::to_string(damage) + " damage, " + std::to_string(m->hp) + " left";
  m->alive = false;
  m->target = 0;
  m->respawnAt = now_ + kRespawnDelay;
  const std::uint16_t keys[] = {key};
  Broadcast(World_NpcsDie(keys));
  return std::to_string(damage) + " damage, killed";
}

}  // namespace qel::test
