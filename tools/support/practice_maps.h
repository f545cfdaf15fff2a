#pragma once
// The maps of the practice world: the banners of its three militias (announced when a player's
// map first loads, fetched by the client's banner cache) and the cities they hold on the world map
// with their names, a generated maze of three floors that a player enters by saying "/maze" in the
// chat and leaves through the ladder of the first floor, the world-map item and the inquiry item
// in the bag (with the astronomy that lets the inquiry ask about every place) and the weather and
// disasters it answers, and the install files they need: the maze's room templates and the world
// map's pictures. The general's travel talents (72/6) take the player into the maze, to a floor
// of it or back to the village.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "maps/maze_generator.h"
#include "support/shell_writers.h"
#include "support/world_wire.h"

namespace qel::test {

// The files of the demo install: "Map/Maze01.Maz" (16 rooms walled by trees of the demo map) and
// "pic/worldmap01.mrg" (the world map's pieces, markers, mark icons and dialogs).
std::vector<std::pair<std::string, Bytes>> PracticeMaps_InstallFiles();
// The world-map item (26030) and the inquiry item (26029) of the item table.
std::vector<ObjDataSpec> PracticeMaps_ItemSpecs();
// The militia whose banner a villager (0, 1, ...) or the traveller (-1) carries.
std::uint16_t PracticeMaps_MilitiaOf(int villager);
// The name of practice militia 1..3 (empty for any other number).
std::string PracticeMaps_MilitiaName(std::uint16_t militia);
// The 432 bytes of the banner of militia 1..3.
std::string PracticeMaps_Banner(std::uint16_t militia);

class PracticeMaps {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  // Moves a player to a map and a point (the map entry goes out with it).
  using Mover = std::function<void(int client, std::uint16_t map, std::int32_t x, std::int32_t y)>;

  static constexpr std::uint16_t kMazeMap = 4900;  // maze 1, floor 0
  // A militia camp in Jinyang: the function menu's rooms.
  static constexpr std::uint16_t kCampMap = 2535;
  static constexpr std::uint16_t kCampActionPoints = 200;
  static constexpr std::uint8_t kFloors = 3, kRoomsAcross = 5, kRoomsDown = 4;
  static constexpr std::uint16_t kMilitias = 3;
  static constexpr std::uint16_t kWorldMapItem = 26030, kInquiryItem = 26029;
  // The cities the militias hold: Luoyang, Xiangyang and Xuchang, and Changan.
  static constexpr std::uint8_t kHeldCities[4] = {26, 29, 19, 34};

  PracticeMaps(Sender send, Mover move);
  static bool IsMaze(std::uint16_t map) { return map >= kMazeMap && map < kMazeMap + kFloors; }
  // The pixel size of a map of the practice world.
  static std::int32_t MapWidth(std::uint16_t map);
  static std::int32_t MapHeight(std::uint16_t map);

  // A player's map is loaded (the first time: the banner versions are announced).
  void Placed(int client, bool first);
  // Banner requests, the owners' names, the inquiry's questions, maze requests and portals, the
  // city picks of the function menu, and the "/maze" and "/camp" chat lines; a log line, empty for
  // a message of another kind.
  std::string Receive(int client, std::uint16_t map, const std::string& message);
  // The inquiry's question (38/5 disasters, 38/6 weather) answered for the cities asked.
  std::string AnswerInquiry(int client, const std::string& message);
  // The maze message of a floor.
  std::string FloorMessage(int floor) const;
  const TZo_MazeGenerator& Maze() const { return maze_; }

 private:
  // 72/6: the general's maze ring, return scroll and cave flight.
  std::string Teleport(int client, const std::string& message);

  Sender send_;
  Mover move_;
  TZo_MazeGenerator maze_;
};

}  // namespace qel::test
