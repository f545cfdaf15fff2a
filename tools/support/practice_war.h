#pragma once
// The practice world's battle: "/war" in the chat takes a player onto a generated war map (code
// 14, first byte 2) with an army of four units, an allied commander and an enemy commander with
// four units each, the day and the weather and the own camp's rally mark (code 101, group 5). The
// server then referees: a march (101/4/1) makes the unit walk there (group 5 type 4, group 4
// sub 1), an attack march that ends by an enemy unit costs that unit men (type 7 with the floating
// number; a unit without men leaves the map, sub-code 2), a fire stratagem (101/4/3/1) burns the
// enemy units near its point, the vanguard (101/4/4) and halt (101/4/5) orders are answered with
// their lines, and leaving (101/4/7) or the enemy's last unit falling ends the battle (group 4
// sub 8) and returns the player to the village. East of the enemy stands its city: a wall with a
// gate and the palace behind it, whose states and numbers the referee reports (sub-group 7); three
// attacks on the gate break it. The general of each enemy unit that falls is taken prisoner: the
// player releases him at once or keeps him, and the generals kept are listed after the battle to
// be released or imprisoned (101/4/6). The fire stratagem also sets a big fire at its
// point that spreads to three places around it; they burn through their phases on the client. With
// "/war strategist" the player commands as the army's strategist, who may change the wind and the
// weather; the referee answers with the new weather. Some unit skills (101/4/2) are answered too:
// strong support and reinforcements bring men, a search finds the enemy's units, a muster rallies
// the view at its point and a dispersal is heard; the vanguard order brings the allied
// strategist's order to use the fire stratagem. With "/war supply" the player commands as the
// supply officer: camouflage hides a unit and a merge joins a unit's men to another's. The own
// camp's field camp stands behind the army, and every third march turns the battle's clock half a
// day (the day and night line of the head-up display follows).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/world_wire.h"

namespace qel::test {

// The install files of the war map: "Map/war.mrg" (the battlefield).
std::vector<std::pair<std::string, Bytes>> PracticeWar_InstallFiles();

class PracticeWar {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  // Moves a player to a map and a point (the ordinary map entry goes out with it).
  using Mover = std::function<void(int client, std::uint16_t map, std::int32_t x, std::int32_t y)>;
  // Notes that a player stands on a map whose entry the war sends itself.
  using MapSetter = std::function<void(int client, std::uint16_t map)>;

  static constexpr std::uint16_t kWarMap = 4801;  // city 48: a war map
  static constexpr std::uint8_t kOwnKind = 11, kAllyKind = 14, kEnemyKind = 24;
  static constexpr std::uint32_t kAllyId = 9001, kEnemyId = 9002;
  // The cities of a battle when the player declared no war.
  static constexpr std::uint8_t kFirstCity = 1, kSecondCity = 2;
  static constexpr const char* kWarWord = "/war";
  // The same battle as the army's strategist, who has learned to change the wind and the weather.
  static constexpr const char* kStrategistWord = "/war strategist";
  // The same battle as the army's supply officer, whose army leads with supply wagons and fields
  // heavy infantry and a second wagon train: camouflage and search (heavy infantry), merge and
  // strong support (the wagons that do not lead).
  static constexpr const char* kSupplyWord = "/war supply";
  static constexpr std::uint16_t kHit = 1500;  // men an attack costs the enemy unit

  struct Unit {
    std::uint8_t troopKind = 0;
    std::uint16_t men = 0;
    std::int32_t x = 0, y = 0;
  };

  PracticeWar(Sender send, Mover move, MapSetter setMap)
      : send_(std::move(send)), move_(std::move(move)), setMap_(std::move(setMap)) {}

  // A message of a player (number and name of its character); the log line, empty for a message
  // this side does not take.
  // The cities of the war the player declared (attacker's and attacked city, 0 when none was
  // declared): the battle started by "/war" is fought over them.
  using Cities = std::pair<std::uint8_t, std::uint8_t>;
  std::string Receive(int client, std::uint32_t number, const std::string& name, const std::string& message,
                      Cities declared = {});
  void Leave(int client) { battles_.erase(client); }
  bool InBattle(int client) const { return battles_.count(client) != 0; }
  // The units of a player's battle (own, enemy), for tests.
  const std::array<Unit, 4>* OwnUnits(int client) const;
  const std::array<Unit, 4>* EnemyUnits(int client) const;

  // The messages of the war, as the server sends them (tests build the same answers).
  // The first city is the attacker's, the second the attacked one (whose walls stand on the map).
  static WorldMessage EnterWarMap(std::uint8_t firstCity = kFirstCity, std::uint8_t secondCity = kSecondCity);
  static WorldMessage OwnArmy(std::uint8_t kind, const std::string& name, const std::array<Unit, 4>& units,
                              std::uint8_t post = 2, std::uint8_t points = 10);
  // The battle's weather: sky 1..4, wind direction 0..7 and strength 0..4.
  static WorldMessage Weather(std::uint8_t sky, std::uint8_t direction, std::uint8_t strength);
  static WorldMessage Army(std::uint8_t kind, std::uint32_t id, const std::string& name,
                           const std::array<Unit, 4>& units, std::uint8_t count = 4);
  // The battle's day (from 1) and whether it is night.
  static WorldMessage Day(std::uint8_t day, std::uint8_t night);
  // The own camp's base behind its army: a field camp of one unit.
  static WorldMessage FieldCamp();
  static constexpr std::uint8_t kFieldCampKind = 15;
  static constexpr std::uint32_t kFieldCampId = 55556;
  static constexpr std::uint16_t kFieldCampMen = 5000;
  static constexpr std::int32_t kFieldCampX = 220, kFieldCampY = 680;
  // The battle's clock turns half a day every this many marches.
  static constexpr int kMarchesPerHalfDay = 3;
  static WorldMessage Attribute(std::uint8_t kind, std::uint32_t id, std::uint8_t unit, std::uint8_t code,
                                std::uint32_t value, int width);
  static WorldMessage Move(std::uint8_t kind, std::uint32_t id, std::uint8_t unit, std::uint16_t x, std::uint16_t y);
  static WorldMessage UnitLine(std::uint8_t unit, std::uint8_t text);
  // The enemy city's gate (its strength; none left: broken), wall and palace with their numbers.
  static WorldMessage Structures(std::uint32_t gateStrength);
  // Whether a map point lies on the enemy city's gate.
  static bool AtGate(std::int32_t x, std::int32_t y);
  static constexpr std::uint32_t kGateStrength = 3000;
  // The prisoner message (mode 1 one general just taken, 2 those held after the battle) of the
  // generals of the enemy's units 1..4; their ids follow kGeneralId.
  static WorldMessage Prisoners(std::uint8_t mode, const std::vector<std::uint8_t>& units);
  static constexpr std::uint32_t kGeneralId = 9100;
  // The end-of-battle report of a battle the player (by name) won, having lost that many men.
  static WorldMessage Report(const std::string& player, std::uint32_t ownLost, std::uint8_t city = kSecondCity);
  // The battlefield intelligence of both sides, answering the war query (101/3/7).
  static WorldMessage Intelligence(const std::string& player, std::uint32_t ownLost, std::uint32_t enemyLost,
                                   std::uint8_t city = kSecondCity);

 private:
  struct Battle {
    std::uint32_t number = 0;
    std::array<Unit, 4> own{};
    std::array<Unit, 4> enemy{};
    std::uint8_t sky = 2, windDirection = 2, windStrength = 1;
    std::uint8_t day = 1, night = 0;
    int marches = 0;
    std::uint16_t lastFire = 0;
    std::uint16_t lastMissile = 0, lastEffectMissile = 0;
    std::uint32_t gate = kGateStrength;
    std::vector<std::uint8_t> held;  // the enemy units whose generals are kept for after the battle
    std::string name;                // the player's character
    std::uint8_t firstCity = kFirstCity, secondCity = kSecondCity;
  };
  static std::uint32_t OwnLost(const Battle& b);
  static std::uint32_t EnemyLost(const Battle& b);
  std::string Prisoner(Battle& b, const std::string& message);
  static WorldMessage Fires(Battle& b, std::int32_t x, std::int32_t y);
  // Tracked missiles (a volley, a fire arrow) flying from one point to another.
  static WorldMessage Missile(std::uint16_t number, std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                              std::int32_t toY, std::uint8_t kind);
  // A fire pot thrown along an arc; it bursts where it lands.
  static WorldMessage FirePot(std::uint16_t number, std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                              std::int32_t toY);
  // The tactic blocks the enemy laid in the field (kind 2 stakes, 12 a ring of marks) and the
  // burning ground of a fire (kind 6).
  static WorldMessage TacticBlock(std::uint16_t id, std::uint8_t kind, std::int32_t x, std::int32_t y);
  // An explosion at a map point.
  static WorldMessage Explosion(std::int32_t x, std::int32_t y);
  enum class Post { General, Strategist, Supply };
  std::string Start(int client, std::uint32_t number, const std::string& name, Post post, Cities declared);
  std::string March(int client, Battle& b, const std::string& message);
  std::string Stratagem(int client, Battle& b, const std::string& message);
  std::string Skill(int client, Battle& b, const std::string& message);
  // Costs enemy unit i men; answers whether the enemy has none left.
  bool Hurt(int client, Battle& b, std::size_t i, std::uint16_t men);
  void End(int client);
  void Send(int client, WorldMessage m) { send_(client, std::move(m)); }

  Sender send_;
  Mover move_;
  MapSetter setMap_;
  std::map<int, Battle> battles_;
};

}  // namespace qel::test
