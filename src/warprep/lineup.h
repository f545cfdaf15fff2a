#pragma once
// The records of a war line-up and the rules a line-up must satisfy before it is submitted: exactly
// one commander, one strategist and one supply officer on a main side, at most one lord or
// governor, supply wagons only with the supply officer, and soldiers in every fielded troop.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// Titles of a line-up general: 1 lord, 2 commander, 3 strategist, 4 officer, 5 supply officer,
// 6 camp (never given), 7 governor.
std::string_view WarTitleName(int title);

// The troop kind of supply wagons, in the client's numbering.
inline constexpr std::uint8_t kWagonTroopKind = 10;
inline constexpr std::size_t kLineupPlaces = 50;

// One materiel slot of a troop: the finished entry carried (its sequence number) and its kind.
struct TLineupMateriel {
  std::uint8_t Seq = 0;
  std::uint16_t Kind = 0;
  std::array<std::uint8_t, 4> Values{};
};

// One troop: its kind in the client's numbering (0 = none), soldiers, and weapon, armour and
// accessory.
struct TLineupUnit {
  std::uint8_t Kind = 0;
  std::int32_t Soldiers = 0;
  std::array<TLineupMateriel, 3> Materiel{};
};

struct TLineupArmy {
  std::array<TLineupUnit, 4> Units{};
};

struct TLineupGeneral {
  std::uint32_t GeneralId = 0;
  std::string Name;  // at most 64 bytes
  std::uint8_t Title = 4;
  std::uint8_t MainTroop = 1;  // 1..4
  std::uint8_t NpcTroop = 0;   // 1 when the general's NPC general takes the fourth troop
  std::uint8_t RankCode = 0;   // the militia rank: 0 plain member, 1 chief, 1..16 by the rank titles
  std::uint8_t ServerByte = 0;
  std::uint8_t JobCode = 0;  // 1..6
  std::uint8_t Level = 0;
  std::uint16_t NpcGeneralId = 0;  // 1..1499; 0 none
  std::uint16_t Capacity = 0;      // the most soldiers the general's troops hold together
  std::uint8_t TroopGem = 0;       // 1 when the NPC general leads 7000 soldiers
};

// A troop as the server reports it (22 bytes): troop number 1..4, kind (received in the server's
// numbering, kept in the client's), soldiers and the three materiel kinds with their attribute
// bytes. The sequence numbers of its materiel stay 0: a reported troop is tied to no stock entry.
struct TReportedUnit {
  std::uint8_t Number = 0;
  std::uint8_t Kind = 0;
  std::uint16_t Soldiers = 0;
  std::array<TLineupMateriel, 3> Materiel{};
};
inline constexpr std::size_t kReportedUnitSize = 22;
// The most generals a line-up answer and a member list may carry.
inline constexpr std::size_t kMaxMemberGenerals = 300;


// The submission record of one line-up place.
struct TLineupSlot {
  struct Line {
    std::uint8_t Kind = 0;
    std::uint16_t Soldiers = 0;
    std::array<std::uint16_t, 3> Seq{};  // weapon, armour, accessory
  };
  std::uint8_t Used = 0;
  std::uint32_t GeneralId = 0;
  std::uint8_t Title = 0;
  std::uint8_t MainTroop = 0;
  std::array<Line, 4> Lines{};

  // The packed bytes: used, id (32-bit), title, main troop, then four lines of 25 bytes each: kind,
  // soldiers (16-bit), a zero byte, and the three sequence numbers (16-bit) each followed by five
  // zero bytes.
  std::string Bytes() const;
};
inline constexpr std::size_t kLineupSlotSize = 107;

// The outcome of a line-up check: on a refusal its notice, how long it shows and whether it also
// becomes the status line; on success the submission records.
struct TLineupCheck {
  bool Passed = false;
  std::string Message;
  int Ms = 0;
  bool ToStatusLine = true;
  bool ClearSupplies = false;      // a main side without a supply officer sends no funds, rations or medicine
  std::vector<TLineupSlot> Slots;  // kLineupPlaces records
  std::vector<TLineupArmy> Armies;  // the armies, place by place
};

// Checks the line-up (generals and their armies, in line-up order) with the number of finished
// supply-wagon entries; a supporter's generals need no commander, strategist or supply officer.
TLineupCheck Lineup_Validate(const std::vector<TLineupGeneral>& generals,
                             const std::vector<TLineupArmy>& armies, int wagonEntries, bool supporter);

}  // namespace qel
