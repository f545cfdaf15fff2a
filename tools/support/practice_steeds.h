#pragma once
// The war steeds of the practice world: a moment after a player's map is first loaded, the player's
// steed with a few skills is brought (75/1/1); the chat line "/ride" saddles it or gets off it. The world answers mounting and dismounting (73/2 -> 75/2), the steed's
// attack on a monster (73/6/1 -> 75/6/1, then the steed's blows 8/2 until the monster dies or the
// fight is called off with 73/6/3 -> 75/6/2), the steed's battle skills on a monster (73/4/4 ->
// 75/1/8, 75/6/7 and a blow), its common skills (73/4/2 -> 75/1/6 and the stamina 75/1/5), and the
// saddlebag's contents and transfers (73/7 -> 75/7). The chat line "/yard" leads to the stable
// yard, a stable of a city where the steed walks beside its owner (the record again, 75/1/1): the
// groom there boards it (73/3/1 -> 75/3/1 and 75/1/3) and hands it back (73/1/1 -> the claim list
// 75/1/4, 73/3/2 -> 75/3/2 and 75/1/1), and two wild creatures graze for the steed to strike; the
// chat line "/fodder" puts the steed's fodder in the bag, whose use (19/1) the world confirms and
// answers with the steed's hit points (75/1/5). Raising and resetting the steed's attributes,
// learning its skills (73/5) and renaming it (73/4/5) are answered with field updates (75/1/5). The
// chat line "/vouchers" puts the four steed vouchers and the attribute reset item in the bag; the
// draw voucher's use (19/1) is answered with the drawn kind (20/38/3) and a pick (19/31) with the
// steed won (20/38/1).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/event_writers.h"
#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

class PracticeWorld;

namespace steed_code {
constexpr std::int32_t kWarSteed = 75;
constexpr std::uint8_t kSteedRequest = 73;
}  // namespace steed_code

// One steed's record in its wire order.
struct SteedRecordSpec {
  std::uint8_t atSide = 1;
  std::string name;
  std::uint8_t kind = 1, variant = 0, level = 1;
  std::uint32_t experience = 0;
  std::uint16_t hp = 0, hpMax = 0, mp = 0, mpMax = 0, sp = 0, spMax = 0;
  std::array<std::uint8_t, 8> beasts{};  // power, body, spirit, agility: base then bonus
  std::uint8_t loyalty = 0;
  std::uint16_t attributePoints = 0, skillPoints = 0, battlePoints = 0;
  std::vector<std::pair<std::uint8_t, std::uint8_t>> skills;  // (common skill 1..32, level)
  std::vector<std::pair<std::uint8_t, std::uint8_t>> battle;  // (slot 1..6, level)
  std::uint8_t moveMode = 1, feeClass = 0, pkEnabled = 0;
};
std::string SteedRecordBytes(const SteedRecordSpec& steed);

// 75/1/1 the own steed; 75/1/5 the own steed's stamina; 75/1/6 a steed skill starts.
WorldMessage World_OwnSteed(const SteedRecordSpec& steed);
WorldMessage World_SteedStamina(std::uint16_t sp, std::uint16_t spMax);
WorldMessage World_SteedSkillStarts(std::uint32_t owner, std::uint8_t skill);
// 75/2/1 and 75/2/2: a character mounts or gets off the steed.
WorldMessage World_SteedMounts(std::uint32_t number, std::uint8_t speed);
WorldMessage World_SteedDismounts(std::uint32_t number, std::uint8_t speed);
// 75/6/1 the steed goes for a monster; 75/6/2 its fight ends; 75/6/7 mode 1 a skill hits a monster.
WorldMessage World_SteedGoesForNpc(std::uint32_t owner, std::int32_t x, std::int32_t y, std::uint16_t key,
                                   std::int32_t npcX, std::int32_t npcY);
WorldMessage World_SteedFightEnds(std::uint32_t owner);
// 75/1/3 a steed goes (into keeping); 75/1/4 the steeds to claim (after their list flag); 75/3/1
// and 75/3/2 the results of keeping and claiming.
WorldMessage World_SteedGone(std::uint32_t owner);
WorldMessage World_SteedsToClaim(const std::vector<SteedRecordSpec>& steeds);
WorldMessage World_SteedKeepingResult(std::uint8_t sub, std::uint8_t result);
WorldMessage World_SteedSkillOnNpc(std::uint32_t owner, std::int32_t x, std::int32_t y, std::uint16_t key,
                                   std::int32_t npcX, std::int32_t npcY, std::uint8_t skill);
// 8/2 with a steed's owner as the attacker (kind 4).
WorldMessage World_NpcHitBySteed(std::uint16_t key, std::uint16_t damage, std::uint32_t hp, std::uint32_t maxHp,
                                 std::uint32_t owner);
// 75/7/1 the saddlebag: load, limit, capacity and the items (id, then the three item bytes).
// 75/1/8: a steed's combat skill (slot 1..6) used on a monster.
WorldMessage World_SteedCombatSkill(std::uint32_t owner, std::uint8_t slot, std::uint16_t key);
// 75/1/5: single-field updates of the own steed, each entry a field code and its values.
WorldMessage World_SteedUpdates(std::uint8_t count, const std::string& entries);
// 20/38: a steed won (kind 1, steed index), refused (kind 2, reason) or drawn (kind 3, index).
WorldMessage World_SteedPrize(std::uint8_t kind, std::uint8_t value);
// The demo install's pictures of the steed panel, its windows and the exchange window
// ("pic/steeds01.mrg").
std::vector<std::pair<std::string, Bytes>> PracticeSteeds_InstallFiles();
// The steed vouchers and the attribute reset item of the practice item table.
std::vector<ObjDataSpec> PracticeSteeds_ItemSpecs();

WorldMessage World_Saddlebag(std::uint16_t load, std::uint16_t limit, std::uint8_t capacity,
                             const std::vector<std::array<std::uint8_t, 5>>& items);

class PracticeSteeds {
 public:
  static constexpr std::uint32_t kStrikePeriod = 700;
  static constexpr std::int32_t kReach = 250;
  static constexpr std::uint8_t kRideSpeed = 12, kFootSpeed = 8;
  static constexpr std::uint32_t kBringDelay = 500;
  // The chat line that saddles the steed or gets off it: the demo map keeps steeds from walking
  // beside their owners, so there is no steed on the map to click.
  static constexpr const char* kRideWord = "/ride";
  static constexpr const char* kVoucherWord = "/vouchers";
  // The stable yard (a paddock where the steed is ridden) and the stable (where the groom boards
  // it), and the ways there; the fodder and the word that gives it.
  static constexpr std::uint16_t kYardMap = kDemoYardMap;
  static constexpr const char* kYardWord = "/yard";
  static constexpr std::uint16_t kStableMap = kDemoStableMap;
  static constexpr const char* kGroomWord = "/groom";
  static constexpr const char* kFodderWord = "/fodder";
  static constexpr std::uint16_t kFodder = 56412;
  static constexpr std::uint16_t kFodderHeal = 60;
  // The wild creatures of the yard: key, record of the NPC tables (1 slime, 2 wolf), home, hit
  // points.
  struct YardCreature {
    std::uint16_t key, record;
    std::int32_t x, y;
    std::uint32_t hp;
  };
  static const std::vector<YardCreature>& YardCreatures();
  // 50/3 with the groom, a few steps north-west of where the stable is entered.
  static WorldMessage GroomAppears();
  // The kind the draw voucher gives.
  static constexpr std::uint8_t kDrawnKind = 5;

  explicit PracticeSteeds(PracticeWorld& world) : world_(world) {}
  // The steed every practice player gets: kind 1, level 20, three battle skills and four common ones.
  static SteedRecordSpec DemoSteed();

  // The player's map was first loaded; the steed is brought a moment later, saddled.
  void Placed(int client, std::uint32_t now);
  void Leave(int client) { riders_.erase(client); }
  // The player's character was placed on a map: on the stable yard and in the stable the steed
  // walks beside it.
  void Entered(int client, std::uint16_t map);
  // A steed request of a player; the log line, empty for a message that is not one.
  std::string Receive(int client, const std::string& message, std::uint32_t now);
  // The steeds' blows in their fights.
  void Step(std::uint32_t now);

  bool Riding(int client) const;

 private:
  struct Rider {
    std::uint32_t bringAt = 0;
    bool brought = false;
    bool riding = false;
    bool boarded = false;  // in the stable's keeping
    std::uint16_t fighting = 0;  // the monster the steed fights (0 none)
    std::uint32_t nextStrike = 0;
    std::uint16_t sp = 0, mp = 0;
    std::vector<std::array<std::uint8_t, 5>> saddlebag;
    SteedRecordSpec record;
  };
  std::string Attack(int client, Rider& r, const std::string& message, std::uint32_t now);
  std::string Skill(int client, Rider& r, const std::string& message, std::uint32_t now);
  std::string Bag(int client, Rider& r, const std::string& message);
  std::string Points(int client, Rider& r, const std::string& message);
  std::string Rename(int client, Rider& r, const std::string& message);
  std::string Voucher(int client, const std::string& message);
  std::string Fodder(int client, Rider& r, const std::string& message);
  std::string Keeping(int client, Rider& r, const std::string& message);
  void EndFight(int client, Rider& r);
  void Bring(int client, Rider& r);
  std::string Ride(int client, Rider& r, bool mount);

  PracticeWorld& world_;
  std::map<int, Rider> riders_;
};

}  // namespace qel::test
