#include "support/practice_skills.h"

#include <iterator>
#include <utility>

#include "common/byte_io.h"

namespace qel::test {
namespace {

constexpr std::uint8_t kSpellCategory = 56;
constexpr std::uint8_t kSpellSub = 2;
constexpr std::int32_t kSkillEffects = 62;
constexpr std::uint8_t kMagicStates = 6;

WorldMessage SpellState(std::uint8_t phase, std::uint32_t number, std::uint8_t spell, std::uint8_t speed) {
  ByteWriter b;
  b.U8(kMagicStates);
  b.U8(phase);
  b.U32(number);
  b.U8(spell);
  b.U8(speed);
  return {kSkillEffects, b.TakeString()};
}

WorldMessage Gauge(std::uint8_t attribute, std::uint16_t value) {
  ByteWriter b;
  b.U8(4);
  b.U8(attribute);
  b.U16(value);
  b.U16(value);
  return {world_code::kOwnStatus, b.TakeString()};
}

bool Quickens(int spell) { return spell == 1 || spell == 4; }

}  // namespace

std::string PracticeSkills::Receive(int client, std::uint32_t number, const std::string& message, std::uint32_t now) {
  if (const auto chat = World_ReadChat(message); chat && chat->text == kSpiritWord) {
    send_(client, Gauge(21, kSpirit));
    send_(client, Gauge(18, kSpirit));
    return "stamina and magic filled";
  }
  if (message.size() != 3 || static_cast<std::uint8_t>(message[0]) != kSpellCategory ||
      static_cast<std::uint8_t>(message[1]) != kSpellSub)
    return {};
  const int spell = static_cast<std::uint8_t>(message[2]);
  if (spell < 1 || spell > 4) return {};
  const std::uint8_t speed = Quickens(spell) ? kHasteSpeed : kWalkSpeed;
  send_(client, SpellState(1, number, static_cast<std::uint8_t>(spell), speed));
  running_[{client, spell}] = {client, number, static_cast<std::uint8_t>(spell), now + kSpellTime};
  return "spell " + std::to_string(spell) + " begins";
}

void PracticeSkills::Step(std::uint32_t now) {
  for (auto it = running_.begin(); it != running_.end();) {
    const Running& r = it->second;
    if (static_cast<std::int32_t>(now - r.endsAt) < 0) {
      ++it;
      continue;
    }
    send_(r.client, SpellState(3, r.number, r.spell, kWalkSpeed));
    it = running_.erase(it);
  }
}

void PracticeSkills::Leave(int client) {
  for (auto it = running_.begin(); it != running_.end();) it = it->first.first == client ? running_.erase(it) : std::next(it);
}

}  // namespace qel::test
