/*
 * Reads the room templates from the maze file and lays a grid of them out as one map. LoadFromFile
 * checks the header and lets each room read its own cells and objects; Compose then pastes the
 * chosen rooms into the ground and the object list. SetSize has to come before CheckGrid and
 * Compose, since both take the maze's size from the members and not from the grid.
 */
#include "maps/maze_file.h"

#include <algorithm>
#include <string>

#include "common/errors.h"
#include "platform/paths.h"

namespace qel {

namespace {

// The header fields read in LoadFromFile add up to this: 1 + 4 + 2 + 2 + 1 + 1 + 5 = 16 bytes.
constexpr std::size_t kMazeHeaderSize = 16;

// The name field takes 31 bytes whatever its length byte says, which keeps the next field in step;
// a length of 40 is cut to 30.
std::string MazeObjectName(ByteReader& in) {
  const std::size_t length = in.U8();
  const std::string body = in.Str(30);
  return body.substr(0, std::min<std::size_t>(length, 30));
}

}  // namespace

TZo_MazeRoom::TZo_MazeRoom(std::uint16_t width, std::uint16_t height)
    : Width(width), Height(height), Cells(static_cast<std::size_t>(width) * height, GroundCell{0xFF, 0xFF}) {}

void TZo_MazeRoom::ReadFrom(ByteReader& in) {
  in.Skip(2);
  for (GroundCell& c : Cells) {
    c.Variant = in.U8();
    c.Type = in.U8();
  }
  ObjectCount = in.U16();
  // Tested before the resize, so a false count cannot reserve room for up to 65,535 objects that
  // the file does not hold.
  if (static_cast<std::size_t>(ObjectCount) * UpObjInstance::kRecordSize > in.Remaining())
    throw ReadError("maze room objects past the end of the file");
  Objects.resize(ObjectCount);
  for (UpObjInstance& o : Objects) {
    o.Name = MazeObjectName(in);
    o.X = in.I32();
    o.Y = in.I32();
    o.Index = in.U16();
    o.Frame = in.U8();
    o.Variant = in.U8();
  }
}

bool TZo_MazeFile::LoadFromFile(std::string_view path) {
  const auto data = File_Read(path);
  if (!data || data->size() < kMazeHeaderSize) return false;
  ByteReader in(*data);
  if (in.U8() != 4 || in.Str(4) != "Maze") return false;
  const std::uint16_t version = in.U16();
  const std::uint16_t count = in.U16();
  if (count > 255) throw RangeError("maze file with " + std::to_string(count) + " rooms");
  const std::uint8_t width = in.U8(), height = in.U8();
  in.Skip(5);
  // The rooms are gathered in a local list and moved in at the end, so an exception halfway leaves
  // the old templates whole.
  std::vector<TZo_MazeRoom> rooms;
  if (version == 1) {
    rooms.reserve(count);
    for (int i = 0; i < count; ++i) {
      rooms.emplace_back(width, height);
      rooms.back().ReadFrom(in);
    }
  } else {
    // Another version: the rooms are counted but have no contents.
    rooms.assign(count, TZo_MazeRoom(0, 0));
  }
  RoomCount = static_cast<std::uint8_t>(count);
  RoomWidth = width;
  RoomHeight = height;
  Rooms = std::move(rooms);
  return true;
}

void TZo_MazeFile::CheckGrid(const std::vector<TZo_MazeGridEntry>& grid) const {
  // A room is 51 x 39 walk cells of 16 pixels: 23 rooms take 1,173 of the 1,200 cells across, 24
  // would need 1,224.
  if (MazeWidth > kMaxRoomsAcross || MazeHeight > kMaxRoomsDown)
    throw RangeError("maze of " + std::to_string(MazeWidth) + " x " + std::to_string(MazeHeight) +
                     " rooms beyond the walk grid");
  if (MazeWidth * RoomWidth > SingleSpell::kSide || MazeHeight * RoomHeight > SingleSpell::kSide)
    throw RangeError("maze rooms beyond the ground squares");
  for (const TZo_MazeGridEntry& e : grid)
    if (e.Room >= Rooms.size()) throw RangeError("maze room " + std::to_string(e.Room) + " not in the file");
}

void TZo_MazeFile::Compose(const std::vector<TZo_MazeGridEntry>& grid, CGrdSpell& ground, CUpObj& upObj) const {
  if (grid.size() != static_cast<std::size_t>(MazeWidth) * MazeHeight) return;
  CheckGrid(grid);
  ground.MapWidth = static_cast<std::uint16_t>(MazeWidth * kRoomPixelWidth);
  ground.MapHeight = static_cast<std::uint16_t>(MazeHeight * kRoomPixelHeight);
  upObj.Clear();
  for (std::size_t i = 0; i < grid.size(); ++i) {
    const TZo_MazeRoom& room = Rooms[grid[i].Room];
    // The grid runs row by row: in a maze 5 rooms wide, entry 7 is column 2, row 1. A width of 0
    // means an empty grid, so the division is not reached.
    const int column = static_cast<int>(i % MazeWidth), row = static_cast<int>(i / MazeWidth);
    // Both calls take the index of the last element, not the count, so a room without contents
    // passes -1.
    ground.PasteRoomCells(column, row, static_cast<int>(room.Cells.size()) - 1, room.Cells, RoomHeight, RoomWidth);
    upObj.AppendRoom(column, row, static_cast<int>(room.Objects.size()) - 1, room.Objects);
  }
}

}  // namespace qel
