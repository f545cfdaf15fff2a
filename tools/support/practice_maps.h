#pragma once
// The maps of the practice world: the banners of its three militias (announced when a player's
// map first loads, fetched by the client's banner cache), a generated maze of three floors that a
// player enters by saying "/maze" in the chat and leaves through the ladder of the first floor,
// and the install files they need: the maze's room templates and the world map's pictures.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "maps/maze_generator.h"
#include "support/world_wire.h"

namespace qel::test {

// The files of the demo install: "Map/Maze01.Maz" (16 rooms walled by trees of the demo map) and
// "pic/worldmap01.mrg" (the world map's pieces, markers, mark icons and dialogs).
std::vector<std::pair<std::string, Bytes>> PracticeMaps_InstallFiles();
// The militia whose banner a villager (0, 1, ...) or the traveller (-1) carries.
std::uint16_t PracticeMaps_MilitiaOf(int villager);
// The 432 bytes of the banner of militia 1..3.
std::string PracticeMaps_Banner(std::uint16_t militia);

class PracticeMaps {
 public:
  using Sender = std::function<void(int client, WorldMessage message)>;
  // Moves a player to a map and a point (the map entry goes out with it).
  using Mover = std::function<void(int client, std::uint16_t map, std::int32_t x, std::int32_t y)>;

  static constexpr std::uint16_t kMazeMap = 4900;  // maze 1, floor 0
  static constexpr std::uint8_t kFloors = 3, kRoomsAcross = 5, kRoomsDown = 4;
  static constexpr std::uint16_t kMilitias = 3;

  PracticeMaps(Sender send, Mover move);
  static bool IsMaze(std::uint16_t map) { return map >= kMazeMap && map < kMazeMap + kFloors; }
  // The pixel size of a map of the practice world.
  static std::int32_t MapWidth(std::uint16_t map);
  static std::int32_t MapHeight(std::uint16_t map);

  // A player's map is loaded (the first time: the banner versions are announced).
  void Placed(int client, bool first);
  // Banner requests, maze requests and portals, and the "/maze" chat line; a log line, empty for
  // a message of another kind.
  std::string Receive(int client, std::uint16_t map, const std::string& message);
  // The maze message of a floor.
  std::string FloorMessage(int floor) const;
  const TZo_MazeGenerator& Maze() const { return maze_; }

 private:
  Sender send_;
  Mover move_;
  TZo_MazeGenerator maze_;
};

}  // namespace qel::test
