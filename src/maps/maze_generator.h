#pragma once
// Lays out a multi-floor maze of the kind the server sends: for every floor a grid of rooms, each
// given the room template (1..16) that matches its walls, and the portals that link the floors.
// Every floor is split into two or three regions grown from the portals' rooms; each region is
// carved into a connected set of rooms.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace qel {

class TZo_MazeGenerator {
 public:
  // A number in 0 .. n-1.
  using RandomBelow = std::function<std::uint32_t(std::uint32_t n)>;

  struct PortalRec {
    std::uint8_t Floor = 255;  // 255: not used
    std::uint8_t Region = 255;
    std::uint8_t TargetFloor = 255;  // 255: leaves the maze
    std::uint8_t TargetRegion = 255;
    std::uint8_t X = 255, Y = 255;  // the room
  };
  struct PortalPoint {
    std::uint16_t Map = 0, X = 0, Y = 0, TargetMap = 0, TargetX = 0, TargetY = 0;
  };
  struct PortalRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::uint16_t TargetMap = 0, TargetX = 0, TargetY = 0;
  };
  struct Cell {
    std::uint8_t Region = 0;  // 0 none
    std::uint8_t Room = 0;    // the template, 1..16
    std::uint8_t Walls = 0;   // 0x80 up, 0x40 down, 0x20 left, 0x10 right
  };
  static constexpr std::uint8_t kUp = 0x80, kDown = 0x40, kLeft = 0x20, kRight = 0x10;
  static constexpr int kMaxFloors = 10, kPortalsPerFloor = 6, kMaxFills = 100;

  // The shared random generator of the game unless another is given.
  explicit TZo_MazeGenerator(RandomBelow random = {});

  // False unless 2 <= floors <= 10 and 4 <= width, height <= 10; else the cells are made empty
  // and every floor gets two or three regions.
  bool Setup(std::uint16_t baseMap, std::uint8_t server, std::uint8_t spare, std::uint8_t floors, std::uint8_t width,
             std::uint8_t height);
  // Plans the portals, grows and carves every floor (planning again whenever a floor cannot be
  // grown connected), then fills the portal tables.
  bool Generate();

  const Cell& At(int floor, int x, int y) const;
  // The template for a room's wall bits.
  static std::uint8_t RoomOfWalls(std::uint8_t walls);

  double CreationTime = 0;  // days since 1899-12-30
  std::uint16_t BaseMap = 0;
  std::uint8_t Server = 0, Spare = 0, Floors = 0;
  std::uint8_t Width = 0, Height = 0;
  std::vector<std::uint8_t> RegionCounts;
  std::vector<PortalRec> Portals;
  std::array<std::uint8_t, kMaxFloors> PortalCounters{};
  std::array<std::array<PortalPoint, kPortalsPerFloor>, kMaxFloors> PointTable{};
  std::array<std::array<PortalRect, kPortalsPerFloor>, kMaxFloors> RectTable{};
  std::vector<Cell> Cells;
  std::uint16_t ExitMap = 0, ExitX = 0, ExitY = 0;

 private:
  Cell& CellAt(int floor, int x, int y);
  std::uint32_t Random(std::uint32_t n) { return random_(n); }
  void PlanPortals();
  void SeedFloor(int floor);
  bool GrowFloor(int floor);
  bool FloorConnected(int floor);
  void CarveFloor(int floor);
  void FillTables();
  // The rooms reached from (x, y) over rooms of its region (through open walls when walls).
  std::vector<bool> Reach(int floor, int x, int y, bool walls);

  RandomBelow random_;
};

}  // namespace qel
