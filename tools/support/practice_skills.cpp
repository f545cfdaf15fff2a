/*
 * Tries each player message against the chat words, then the strip, chant and panel-spell
 * requests, sending the replies at once and returning a log line. Timed effects live in two maps,
 * running_ and blessings_, keyed by client and by spell or state, each entry holding its end time.
 * Receive fills them; Step, which must be given the same clock, sends the ending message and
 * erases the entry. Leave drops a client's entries without sending, so Step has nothing left to
 * end for it.
 */
#include "support/practice_skills.h"

#include <iterator>
#include <utility>

#include "common/byte_io.h"
#include "support/practice_items.h"

namespace qel::test {
namespace {

constexpr std::uint8_t kSpellCategory = 56;
constexpr std::uint8_t kSpellSub = 2;
constexpr std::int32_t kSkillEffects = 62;
constexpr std::uint8_t kMagicStates = 6;
// The combat messages: the chant asked for (53/8) and its refusal (53/17).
constexpr std::uint8_t kCombat = 53;
constexpr std::uint8_t kChant = 8;
constexpr std::uint8_t kChantRefused = 17;
// The own spell states: one starts (53/11) and ends (53/12).
constexpr std::uint8_t kStateStarts = 11;
constexpr std::uint8_t kStateEnds = 12;

WorldMessage SpellStateMark(std::uint8_t sub, std::uint16_t state) {
  ByteWriter b;
  b.U8(sub);
  b.U16(state);
  return {kCombat, b.TakeString()};
}
// The quick-item strip: its requests (35) and answers (37).
constexpr std::uint8_t kStripRequest = 35;
constexpr std::int32_t kStrip = 37;

WorldMessage SpellState(std::uint8_t phase, std::uint32_t number, std::uint8_t spell, std::uint8_t speed) {
  ByteWriter b;
  b.U8(kMagicStates);
  b.U8(phase);
  b.U32(number);
  b.U8(spell);
  b.U8(speed);
  return {kSkillEffects, b.TakeString()};
}

// The value is written twice, so both numbers of the gauge are equal and it shows full.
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
  if (const auto chat = World_ReadChat(message); chat && chat->text == kScrollWord) {
    send_(client, World_ItemGained(practice_item::kLeafSpell, kScrolls));
    return "leaf spells given";
  }
  if (const auto chat = World_ReadChat(message); chat && chat->text == kBlessWord) {
    for (const std::uint16_t state : kBlessings) {
      send_(client, SpellStateMark(kStateStarts, state));
      // A repeat overwrites the entry under the same key, so only one end is sent: said at 1000
      // and again at 6000, the state ends at 26000.
      blessings_[{client, state}] = now + kSpellTime;
    }
    return "spell states laid";
  }
  if (message.size() >= 2 && static_cast<std::uint8_t>(message[0]) == kStripRequest) {
    // 35/1 item, bag position, button: bound (37/1 the same); 35/2 item, button: freed (37/2 button).
    const auto sub = static_cast<std::uint8_t>(message[1]);
    // Category, sub-code, a two-byte item and the button make 5 bytes; binding adds the bag
    // position, hence 6. The button comes last in both forms.
    const std::size_t size = sub == 1 ? 6 : 5;
    const auto button = static_cast<std::uint8_t>(message.back());
    if ((sub != 1 && sub != 2) || message.size() != size || button < 1 || button > 6) return "strip request refused";
    // Dropping the category byte leaves sub-code 1 and the request's own fields, which is the
    // whole binding answer; freeing sends back only its sub-code and the button.
    send_(client, {kStrip, sub == 1 ? message.substr(1) : std::string{static_cast<char>(2), message.back()}});
    return sub == 1 ? "item bound to the quick-item strip" : "quick-item strip button freed";
  }
  if (message.size() == 4 && static_cast<std::uint8_t>(message[0]) == kCombat && static_cast<std::uint8_t>(message[1]) == kChant) {
    ByteWriter b;
    b.U8(kChantRefused);
    b.U32(number);
    b.U8(kChantFailed);
    send_(client, {kCombat, b.TakeString()});
    const int spell = static_cast<std::uint8_t>(message[2]) | static_cast<std::uint8_t>(message[3]) << 8;
    return "chant of spell " + std::to_string(spell) + " refused: failed";
  }
  if (message.size() != 3 || static_cast<std::uint8_t>(message[0]) != kSpellCategory ||
      static_cast<std::uint8_t>(message[1]) != kSpellSub)
    return {};
  const int spell = static_cast<std::uint8_t>(message[2]);
  if (spell < 1 || spell > 4) return {};
  const std::uint8_t speed = Quickens(spell) ? kHasteSpeed : kWalkSpeed;
  send_(client, SpellState(1, number, static_cast<std::uint8_t>(spell), speed));
  // Asking again for a running spell replaces its entry and so moves its end later.
  running_[{client, spell}] = {client, number, static_cast<std::uint8_t>(spell), now + kSpellTime};
  return "spell " + std::to_string(spell) + " begins";
}

void PracticeSkills::Step(std::uint32_t now) {
  for (auto it = running_.begin(); it != running_.end();) {
    const Running& r = it->second;
    // The signed difference keeps working when the clock wraps: with endsAt 5 and now 0xFFFFFFFF
    // it is -6, so the spell still runs.
    if (static_cast<std::int32_t>(now - r.endsAt) < 0) {
      ++it;
      continue;
    }
    send_(r.client, SpellState(3, r.number, r.spell, kWalkSpeed));
    // r refers into this entry, so the message must be sent before the erase, which also yields
    // the next iterator.
    it = running_.erase(it);
  }
  for (auto it = blessings_.begin(); it != blessings_.end();) {
    if (static_cast<std::int32_t>(now - it->second) < 0) {
      ++it;
      continue;
    }
    send_(it->first.first, SpellStateMark(kStateEnds, static_cast<std::uint16_t>(it->first.second)));
    it = blessings_.erase(it);
  }
}

void PracticeSkills::Leave(int client) {
  for (auto it = running_.begin(); it != running_.end();) it = it->first.first == client ? running_.erase(it) : std::next(it);
  for (auto it = blessings_.begin(); it != blessings_.end();) it = it->first.first == client ? blessings_.erase(it) : std::next(it);
}

}  // namespace qel::test
