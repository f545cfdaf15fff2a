#pragma once
// One war steed's record: the own steed (kept by the own character and read by every steed page each
// frame), the boarded steeds of the claim list and a steed offered in a trade. The server sends whole
// records inside its war-steed messages and then changes single fields of the own one.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qel {

struct Tmo_SRData {
  static constexpr int kSkills = 32;      // common skills 1..32
  // Battle skills of the steed's kind, slots 1..6: the steed record holds six (an index above 6 on
  // the wire is refused), not the twelve in two groups that the own character's summary names.
  static constexpr int kBattleSlots = 6;
  static constexpr int kCooldownGroups = 4;

  std::uint8_t atSide = 0;    // nonzero while the steed is at its owner's side
  std::uint8_t feeClass = 0;  // claim class of a boarded steed: 1 costs 10,000, any other 100
  std::string name;
  std::uint8_t kind = 0;      // 1..10; 10 the crane
  std::uint8_t variant = 0;
  std::uint8_t level = 0;     // 1..100; 0 = no steed
  std::uint8_t loyalty = 0;
  std::uint8_t beastPower = 0, beastPowerBonus = 0;
  std::uint8_t beastBody = 0, beastBodyBonus = 0;
  std::uint8_t beastSpirit = 0, beastSpiritBonus = 0;
  std::uint8_t beastAgility = 0, beastAgilityBonus = 0;
  std::uint8_t moveMode = 0;  // 1 walking, 2 running
  std::uint64_t experience = 0;
  std::uint16_t hp = 0, hpMax = 0, mp = 0, mpMax = 0, sp = 0, spMax = 0;
  std::uint16_t attributePoints = 0, skillPoints = 0, battlePoints = 0;
  std::array<std::uint8_t, kSkills> skillLevels{};  // by skill number - 1
  std::array<std::uint8_t, kSkills> skillActive{};  // set and cleared by the skill messages
  std::array<std::uint8_t, kBattleSlots> battleLevels{};
  std::uint8_t pkEnabled = 0;

  // Kept by the client only, never on the wire: the battle skills in effect and the last use of a
  // skill of each cooldown group (game clock).
  std::array<std::uint8_t, kBattleSlots> battleActive{};
  std::array<std::uint32_t, kCooldownGroups> cooldownStamps{};

  // The crane (kind 10) flies while its common skill 31 is in effect, which the skill messages
  // start and end.
  static constexpr int kFlightSkill = 31;
  bool Flies() const { return kind == 10 && skillActive[kFlightSkill - 1] != 0; }

  // The entry of a common skill (1..32) or battle slot (1..6); anything else is a RangeError.
  std::uint8_t& SkillLevel(int n);
  std::uint8_t SkillLevel(int n) const;
  std::uint8_t& SkillActive(int n);
  std::uint8_t& BattleLevel(int slot);
  std::uint8_t BattleLevel(int slot) const;
  std::uint8_t& BattleActive(int slot);
  std::uint32_t& CooldownStamp(int group);

  // The map figure and the appearance code of the steed.
  std::int32_t MapFigure() const { return kind * 10 + variant % 10; }
  std::uint16_t LookCode() const { return static_cast<std::uint16_t>(kind * 100 + variant); }
};

// Takes one record off the front of the payload in its wire order and leaves the payload starting
// after it. Missing fields read as zero; a skill number outside 1..32 or a slot outside 1..6 is a
// RangeError (the entries stored before it stay).
void SRData_Read(std::string& payload, Tmo_SRData& record);

// What a single-field update tells the player: the steed's stamina fell, or its new name took.
enum class SRDataNotice { kSpDown, kRenamed };

// Applies a list of single-field updates (a count byte, then entries of a field code and its
// values) to the record; notices go to the callback as they happen.
void SRData_ApplyUpdates(std::string& payload, Tmo_SRData& record,
                         const std::function<void(SRDataNotice)>& notice);

// Which cooldown group a steed skill or action code stamps (1..4; 0 none).
int SRData_CooldownGroup(int code);

// The steed's size tier on the map: level / 25, 100 for levels 85..94, 125 from 95.
std::uint8_t SRData_Tier(std::uint8_t level);

}  // namespace qel
