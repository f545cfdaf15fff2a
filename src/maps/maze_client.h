#pragma once
// The maze maps 4900..4999 (ten mazes of ten floors, map = 4900 + (maze - 1) x 10 + floor): the
// server sends the grid of rooms and the portals of a floor; the client composes the map from the
// room templates, puts a ladder at every portal, rebuilds the walk grid and keeps the portals for
// the walk, the gateway hover and the overview map.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "maps/maze_file.h"
#include "net/msg_fields.h"

namespace qel {

struct TMazePortal {
  std::uint16_t Unused = 0;
  std::uint16_t X = 0;
  std::uint16_t Y = 0;
  std::uint16_t Target = 0;
  std::uint16_t Value1 = 0;
  std::uint16_t Value2 = 0;
};

struct TMazePortalRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  std::uint16_t Target = 0;
  std::uint16_t Value1 = 0;
  std::uint16_t Value2 = 0;
};

class TZo_MazeClient {
 public:
  TZo_MazeClient() : File(17, 13) {}

  // No portals; the up-objects and the ground cells emptied.
  void ClearMap();
  // Composes the maze of a maze message (the answer to the maze request). Every server value
  // that could reach outside the grids or the templates (maze size, a room number 0 or past the
  // templates, a maze or floor whose kept-message number is outside 1..100) is refused with
  // RangeError before the map is touched.
  bool BuildFromMessage(const std::string& message);
  // The checks of BuildFromMessage against a set of templates, without building anything.
  static void CheckMessage(const std::string& message, const TZo_MazeFile& templates);
  // Portals 1..count; other numbers leave the output unchanged.
  void GetPortal(int n, TMazePortalRect& out) const;
  void GetPortalPoint(int n, TMazePortal& out) const;
  // The kept message of a maze floor (maps 4900..4999); empty otherwise.
  std::string GetFloorMessage(std::uint16_t map) const;
  // Every entry into a maze map asks the server again.
  bool HasFloorMessage() const { return false; }

  std::uint16_t MazeWidth = 1;
  std::uint16_t MazeHeight = 1;
  TZo_MazeFile File;
  std::uint8_t PortalCount = 0;
  std::vector<TMazePortalRect> PortalRects;
  std::vector<TMazePortal> Portals;
  std::array<std::string, 100> KeptMessages;
  // The date-time the server last stamped the mazes with (days since 1899-12-30).
  double DateStamp = 0;
  // The maze message kept by the handler of the maze answer until the map loader builds it.
  std::string PendingMessage;

 private:
  struct MazeLayout {
    std::uint16_t Maze = 0;
    std::uint8_t Floor = 0;
    std::uint8_t Width = 0;
    std::uint8_t Height = 0;
    std::vector<TZo_MazeGridEntry> Grid;
    std::int32_t Kept = 0;  // the kept-message number, 1..100
  };
  // The maze, floor and room grid at the front of a maze message (read past); RangeError for a
  // room number 0 or a maze and floor outside the kept messages.
  static MazeLayout ReadLayout(Msg_Fields& in);
};

// One per map set, made with the map objects; null outside.
inline TZo_MazeClient* g_MazeClient = nullptr;

// Loads a maze map (city 49) from the room templates of "Map\Maze01.Maz" and the maze client's
// pending maze message (used up); false when the map is no maze map or the file is missing or
// not a maze file. Before the server's answer has come the maze has no rooms. A message whose
// sizes or room numbers do not fit the grids or the templates raises RangeError and changes
// nothing. Needs the map set and the grids.
bool Maze_LoadMap(std::string_view name);

// True when the maze room file is there but cannot be read as one (cut short, empty or not a maze
// file); it is then named as a damaged install file. A missing file is not damaged.
bool Maze_FileDamaged();

}  // namespace qel
