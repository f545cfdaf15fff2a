/*
 * Decodes a war steed's state from server messages into Tmo_SRData and derives cooldown group and
 * size tier. SRData_Read fills a whole record, while SRData_ApplyUpdates patches single fields
 * picked by a code; both consume the payload from the front, so the order of the reads is the wire
 * format. Skill and slot numbers pass through the record's accessors to Entry, and a bad one
 * leaves as a RangeError with the earlier fields already changed.
 */
#include "pets/sr_data.h"

#include <utility>

#include "common/errors.h"
#include "net/msg_fields.h"

namespace qel {

namespace {

// Maps a number counted from 1 to its array entry: with 32 skills, 1 gives index 0, 32 gives index
// 31, and 0 or 33 throws. The deduced return type keeps the table's constness, so one body serves
// the const and the writable accessors.
template <typename A>
auto& Entry(A& table, int n, const char* what) {
  if (n < 1 || n > static_cast<int>(table.size())) throw RangeError(std::string(what) + " " + std::to_string(n));
  return table[static_cast<std::size_t>(n - 1)];
}

// The unsigned cast keeps a value with its top bit set positive when it is widened into the 64-bit
// experience.
std::uint32_t ReadU32(std::string& payload) { return static_cast<std::uint32_t>(Msg_ReadLong(payload)); }

void ReadPair(std::string& payload, std::uint8_t& base, std::uint8_t& bonus) {
  base = Msg_ReadByte(payload);
  bonus = Msg_ReadByte(payload);
}

}  // namespace

std::uint8_t& Tmo_SRData::SkillLevel(int n) { return Entry(skillLevels, n, "steed skill"); }
std::uint8_t Tmo_SRData::SkillLevel(int n) const { return Entry(skillLevels, n, "steed skill"); }
std::uint8_t& Tmo_SRData::SkillActive(int n) { return Entry(skillActive, n, "steed skill"); }
std::uint8_t& Tmo_SRData::BattleLevel(int slot) { return Entry(battleLevels, slot, "battle slot"); }
std::uint8_t Tmo_SRData::BattleLevel(int slot) const { return Entry(battleLevels, slot, "battle slot"); }
std::uint8_t& Tmo_SRData::BattleActive(int slot) { return Entry(battleActive, slot, "battle slot"); }
std::uint32_t& Tmo_SRData::CooldownStamp(int group) { return Entry(cooldownStamps, group, "cooldown group"); }

void SRData_Read(std::string& payload, Tmo_SRData& r) {
  r.atSide = Msg_ReadByte(payload);
  r.name = Msg_ReadStr(payload, 1);
  r.kind = Msg_ReadByte(payload);
  r.variant = Msg_ReadByte(payload);
  r.level = Msg_ReadByte(payload);
  r.experience = ReadU32(payload);
  for (std::uint16_t* v : {&r.hp, &r.hpMax, &r.mp, &r.mpMax, &r.sp, &r.spMax}) *v = Msg_ReadWord(payload);
  ReadPair(payload, r.beastPower, r.beastPowerBonus);
  ReadPair(payload, r.beastBody, r.beastBodyBonus);
  ReadPair(payload, r.beastSpirit, r.beastSpiritBonus);
  ReadPair(payload, r.beastAgility, r.beastAgilityBonus);
  r.loyalty = Msg_ReadByte(payload);
  r.attributePoints = Msg_ReadWord(payload);
  r.skillPoints = Msg_ReadWord(payload);
  r.battlePoints = Msg_ReadWord(payload);
  for (int c = Msg_ReadByte(payload); c > 0; --c) {
    // The number needs its own statement: the right side of an assignment is evaluated first, so a
    // read inside SkillLevel's argument would take the level byte instead. A payload that ends
    // within the list yields number 0, which throws.
    const int n = Msg_ReadByte(payload);
    r.SkillLevel(n) = Msg_ReadByte(payload);
  }
  for (int d = Msg_ReadByte(payload); d > 0; --d) {
    const int slot = Msg_ReadByte(payload);
    r.BattleLevel(slot) = Msg_ReadByte(payload);
  }
  r.moveMode = Msg_ReadByte(payload);
  r.feeClass = Msg_ReadByte(payload);
  r.pkEnabled = Msg_ReadByte(payload);
}

void SRData_ApplyUpdates(std::string& payload, Tmo_SRData& r, const std::function<void(SRDataNotice)>& notice) {
  for (int count = Msg_ReadByte(payload); count > 0; --count) {
    switch (Msg_ReadByte(payload)) {
      case 1:
        r.kind = Msg_ReadByte(payload);
        r.variant = Msg_ReadByte(payload);
        break;
      case 2: r.level = Msg_ReadByte(payload); break;
      case 3: r.experience = ReadU32(payload); break;
      case 4:
        r.hp = Msg_ReadWord(payload);
        r.hpMax = Msg_ReadWord(payload);
        break;
      case 5:
        r.mp = Msg_ReadWord(payload);
        r.mpMax = Msg_ReadWord(payload);
        break;
      case 6: {
        const std::uint16_t sp = Msg_ReadWord(payload);
        // Compared before the store, which would lose the old value: 50 to 40 reports kSpDown, 40
        // to 45 stays silent. During the callback the record still holds the old sp and spMax.
        if (sp < r.sp && notice) notice(SRDataNotice::kSpDown);
        r.sp = sp;
        r.spMax = Msg_ReadWord(payload);
        break;
      }
      case 7: ReadPair(payload, r.beastPower, r.beastPowerBonus); break;
      case 8: ReadPair(payload, r.beastBody, r.beastBodyBonus); break;
      case 9: ReadPair(payload, r.beastSpirit, r.beastSpiritBonus); break;
      case 10: ReadPair(payload, r.beastAgility, r.beastAgilityBonus); break;
      case 11: r.loyalty = Msg_ReadByte(payload); break;
      case 12: r.attributePoints = Msg_ReadWord(payload); break;
      case 13: r.skillPoints = Msg_ReadWord(payload); break;
      case 14: r.battlePoints = Msg_ReadWord(payload); break;
      case 15: {
        const int n = Msg_ReadByte(payload);
        r.SkillLevel(n) = Msg_ReadByte(payload);
        break;
      }
      case 16: {
        const int slot = Msg_ReadByte(payload);
        r.BattleLevel(slot) = Msg_ReadByte(payload);
        break;
      }
      case 17: r.moveMode = Msg_ReadByte(payload); break;
      case 18:
        // The name is the whole rest, so it stands last; entries counted after it find nothing.
        r.name = std::exchange(payload, {});
        // Sent after the store, so the callback finds the new name in the record.
        if (notice) notice(SRDataNotice::kRenamed);
        break;
      default: break;
    }
  }
}

// Each code from 1 to 33 belongs to one group: 12 gives 1, while 34 gives 0. Test for 0 before
// passing the result to CooldownStamp, which throws on it.
int SRData_CooldownGroup(int code) {
  switch (code) {
    case 1: case 3: case 6: case 9: case 12: case 16: case 20: case 24: case 28: case 31: return 1;
    case 2: case 4: case 7: case 10: case 13: case 17: case 21: case 25: case 29: case 32: return 2;
    case 5: case 8: case 11: case 14: case 18: case 22: case 26: case 30: case 33: return 3;
    case 15: case 19: case 23: case 27: return 4;
    default: return 0;
  }
}

std::uint8_t SRData_Tier(std::uint8_t level) {
  int l = level;
  // The higher bound comes first because 95 also passes the lower one. Level 84 gives 84 / 25 = 3,
  // 85 gives 4, and 95 or more gives 5.
  if (l >= 95) {
    l = 125;
  } else if (l >= 85) {
    l = 100;
  }
  return static_cast<std::uint8_t>(l / 25);
}

}  // namespace qel
