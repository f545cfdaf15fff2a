#pragma once
// The room templates of the maze maps ("Map\Maze01.Maz") and the composition of a maze from a
// grid of room numbers: each room's ground cells go into layer 1 of the ground, its objects into
// the up-object list, shifted by the room's place (a room is 816 x 624 pixels of the map).
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/byte_io.h"
#include "render/grd_spell.h"
#include "render/up_obj.h"

namespace qel {

struct TZo_MazeRoom {
  TZo_MazeRoom(std::uint16_t width, std::uint16_t height);
  // The two unused bytes, width x height cells, the object count and the object records.
  void ReadFrom(ByteReader& in);

  std::uint16_t Width = 0;
  std::uint16_t Height = 0;
  std::uint16_t ObjectCount = 0;
  std::vector<GroundCell> Cells;         // 0xFFFF (no cell) is kept as it is
  std::vector<UpObjInstance> Objects;    // relative to the room's top-left corner
};

// One grid place of a composed maze: the room number (0-based) and the byte beside it.
struct TZo_MazeGridEntry {
  std::uint8_t Room = 0;
  std::uint8_t Extra = 0;
};

class TZo_MazeFile {
 public:
  static constexpr int kRoomPixelWidth = 816, kRoomPixelHeight = 624;
  // The largest maze whose rooms all lie inside the 1,200 x 1,200-cell walk grid.
  static constexpr int kMaxRoomsAcross = 23, kMaxRoomsDown = 30;

  TZo_MazeFile(std::uint16_t roomWidth, std::uint16_t roomHeight) : RoomWidth(roomWidth), RoomHeight(roomHeight) {}

  // False (nothing changed) for a missing file or a wrong magic; true otherwise, also for a
  // version other than 1, which leaves the rooms empty. ReadError for a file that ends inside a
  // room, RangeError for a room count above 255.
  bool LoadFromFile(std::string_view path);
  void SetSize(std::uint8_t width, std::uint8_t height) {
    MazeWidth = width;
    MazeHeight = height;
  }
  // Refuses (RangeError, before anything is changed) a maze larger than the walk grid or a room
  // number the file does not have; a grid of the wrong length composes nothing.
  void Compose(const std::vector<TZo_MazeGridEntry>& grid, CGrdSpell& ground, CUpObj& upObj) const;
  // The checks of Compose alone.
  void CheckGrid(const std::vector<TZo_MazeGridEntry>& grid) const;

  std::uint8_t MazeWidth = 0;
  std::uint8_t MazeHeight = 0;
  std::uint16_t RoomWidth = 0;
  std::uint16_t RoomHeight = 0;
  std::uint8_t RoomCount = 0;
  std::vector<TZo_MazeRoom> Rooms;
};

}  // namespace qel
