#pragma once
// The generals of the practice world. One general (韓當) loiters in the village, waiting to be
// recruited: a player whose map is loaded hears of him (74/16/4). A player who walks up to him
// (72/9 with his id, within reach) recruits him: he leaves the village for everybody (74/16/5),
// joins the player (74/3) and is shown beside the player to the others (74/2). The general then
// fights by the mode the player chose: his plain attack on a monster (6/7) strikes it at once and
// again every kStrikePeriod (8/2, told as the general's blow) until it dies or the general is
// called back (6/9); his walk toward a monster (51/10) and the monster he names (50/2) are only
// logged. A player who leaves sends his general back to the village.
//
// Opening the general's window (72/3) brings the general's record (74/6): his hit, magic and
// stamina points, the talent that lights a lantern over the player and the three travel talents
// (the maze ring, the cave flight and the return scroll, 72/6, answered by practice_maps.h).
//
// A recruited general brings three treasure gems into the player's bag (6/9). Set into the
// general's treasure (72/11), a gem takes its socket (74/19/1/1, the gem used up with 6/10) unless
// another socket holds a gem of the same property (74/19/1/2).
#include <cstdint>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

// The general-NPC table of the demo install ("dat/Client_General_Npc.Dat", as (install path,
// contents)) with the loitering general's record.
std::pair<std::string, Bytes> PracticeGenerals_TableFile();
// The treasure gems a recruited general brings, for the practice item table.
struct ObjDataSpec;
std::vector<ObjDataSpec> PracticeGenerals_ItemSpecs();
namespace general_gem_code {
constexpr std::uint16_t kDragonGem = 54801;  // property 1
constexpr std::uint16_t kTortoiseGem = 54803;  // property 1 as well
constexpr std::uint16_t kTroopGem = 54806;  // property 2
}  // namespace general_gem_code
// 74/6: the own general's 194-byte record.
WorldMessage World_OwnGeneralRecord(std::uint16_t id);
// 8/2 with the attacker a character's general (kind 5).
WorldMessage World_NpcHitByGeneral(std::uint16_t key, std::uint16_t damage, std::uint32_t hp, std::uint32_t maxHp,
                                   std::uint32_t owner);

class PracticeGenerals {
 public:
  static constexpr std::uint16_t kGeneralId = 301;
  static constexpr std::int32_t kLoiterX = 1150, kLoiterY = 640;
  static constexpr std::int32_t kRecruitReach = 200;
  static constexpr std::uint32_t kStrikePeriod = 1200;
  // The record's hit, magic and stamina points (each at its maximum) and its lantern talent.
  static constexpr std::uint32_t kRecordHp = 900, kRecordMp = 120, kRecordSp = 60;
  static constexpr std::uint16_t kLanternTalent = 4;

  explicit PracticeGenerals(PracticeWorld& world) : world_(world) {}

  // A player's map was loaded: the loiterer while he waits, and the other players' generals.
  void Placed(int client);
  void Leave(int client);
  // A message of a player; the log line, empty for a message this side does not take.
  std::string Receive(int client, const std::string& message);
  // The chat command "/farewell": the player's general leaves him.
  std::string Said(int client, const std::string& message);
  // The generals' repeated blows.
  void Step(std::uint32_t now);
  // The general a player recruited (0 none).
  std::uint16_t GeneralOf(int client) const;
  bool Loitering() const { return loitering_; }

 private:
  struct Fight {
    std::uint16_t key = 0;
    std::uint32_t next = 0;
  };
  std::string Recruit(int client, std::uint16_t id);
  std::string Farewell(int client);
  std::string Strike(int client, std::uint16_t key);
  std::string SetGem(int client, const std::string& message);

  PracticeWorld& world_;
  bool loitering_ = true;
  std::map<int, std::uint16_t> recruited_;
  std::map<int, Fight> fights_;
  std::map<int, std::array<std::uint16_t, 3>> treasures_;
};

}  // namespace qel::test
