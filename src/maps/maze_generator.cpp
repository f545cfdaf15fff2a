/*
 * Builds a random maze of several floors in memory. Setup must succeed first; Generate then plans
 * the portals, grows regions outward from the portal rooms, carves walls inside them and finally
 * writes the portal tables. Cells carries the state from step to step: planning seeds Region,
 * growing spreads it, carving sets Walls and derives Room from them. A floor that cannot be grown
 * sends Generate back to a new plan for the whole maze. ExitMap, ExitX and ExitY are read while
 * the tables are filled, so they have to be set before Generate.
 */
#include "maps/maze_generator.h"

#include <algorithm>
#include <chrono>

#include "common/errors.h"
#include "common/game_random.h"

namespace qel {

namespace {

// Indexed by four wall bits, up 8, down 4, left 2, right 1; each template number from 1 to 16
// appears once.
constexpr std::uint8_t kRoomOfWalls[16] = {6, 7, 5, 8, 10, 11, 9, 12, 2, 3, 1, 4, 14, 15, 13, 16};
// The four direction tables share one index, so their order must stay the same: for d = 2 the step
// is one room left, the wall is kLeft and the neighbour's matching wall is kRight.
constexpr int kDx[4] = {0, 0, -1, 1};  // up, down, left, right
constexpr int kDy[4] = {-1, 1, 0, 0};
constexpr std::uint8_t kSide[4] = {TZo_MazeGenerator::kUp, TZo_MazeGenerator::kDown, TZo_MazeGenerator::kLeft,
                                   TZo_MazeGenerator::kRight};
constexpr std::uint8_t kOpposite[4] = {TZo_MazeGenerator::kDown, TZo_MazeGenerator::kUp, TZo_MazeGenerator::kRight,
                                       TZo_MazeGenerator::kLeft};

double DaysNow() {
  using namespace std::chrono;
  const double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
  // The clock counts from 1970 in UTC, so noon on 1970-01-02 gives 25,570.5.
  return 25569.0 + seconds / 86400.0;  // 1970-01-01 is day 25,569
}

}  // namespace

TZo_MazeGenerator::TZo_MazeGenerator(RandomBelow random) : random_(std::move(random)) {
  if (!random_) random_ = [](std::uint32_t n) { return GameRandom::Below(n); };
}

std::uint8_t TZo_MazeGenerator::RoomOfWalls(std::uint8_t walls) {
  // Packs the high wall bits into 0..15. Up and left, 0x80 | 0x20, become 8 + 2 = 10, which is
  // template 1; a room without walls is template 6.
  const int index = (walls & kUp ? 8 : 0) | (walls & kDown ? 4 : 0) | (walls & kLeft ? 2 : 0) | (walls & kRight ? 1 : 0);
  return kRoomOfWalls[index];
}

bool TZo_MazeGenerator::Setup(std::uint16_t baseMap, std::uint8_t server, std::uint8_t spare, std::uint8_t floors,
                              std::uint8_t width, std::uint8_t height) {
  // Refused before any member is written, so a failed Setup keeps the previous maze.
  if (floors < 2 || floors > kMaxFloors || width < 4 || width > 10 || height < 4 || height > 10) return false;
  BaseMap = baseMap;
  Server = server;
  Spare = spare;
  Floors = floors;
  Width = width;
  Height = height;
  Cells.assign(static_cast<std::size_t>(floors) * width * height, Cell{});
  RegionCounts.assign(floors, 0);
  // The counts are drawn once here and stay the same through every new plan in Generate.
  for (std::uint8_t& r : RegionCounts) r = static_cast<std::uint8_t>(2 + Random(2));
  return true;
}

const TZo_MazeGenerator::Cell& TZo_MazeGenerator::At(int floor, int x, int y) const {
  if (floor < 0 || floor >= Floors || x < 0 || x >= Width || y < 0 || y >= Height) throw RangeError("maze room outside the maze");
  // Floors lie one after another, each row by row: with 5 x 4 rooms, floor 1, x 2, y 3 is (1 * 4 +
  // 3) * 5 + 2 = 37.
  return Cells[(static_cast<std::size_t>(floor) * Height + static_cast<std::size_t>(y)) * Width + static_cast<std::size_t>(x)];
}

TZo_MazeGenerator::Cell& TZo_MazeGenerator::CellAt(int floor, int x, int y) {
  return const_cast<Cell&>(static_cast<const TZo_MazeGenerator&>(*this).At(floor, x, y));
}

bool TZo_MazeGenerator::Generate() {
  if (Floors < 2 || Cells.empty()) return false;
  for (;;) {
    // Every planning starts from empty floors, so the regions follow the portals of this plan.
    std::fill(Cells.begin(), Cells.end(), Cell{});
    PlanPortals();
    bool all = true;
    // The first floor that fails ends the loop, and the floors already carved are thrown away with
    // the plan.
    for (int f = 0; f < Floors && all; ++f) {
      all = GrowFloor(f);
      if (all) CarveFloor(f);
    }
    if (all) break;
  }
  FillTables();
  CreationTime = DaysNow();
  return true;
}

void TZo_MazeGenerator::PlanPortals() {
  std::size_t total = 0;
  // This reserves more than is used. Each link of two floors takes two records per portal pair,
  // plus one exit for the maze; with 2 and 3 regions on two floors, 7 of 9 records are filled. The
  // rest keep Floor = 255, which SeedFloor and FillTables pass over.
  for (int k = 0; k + 1 < Floors; ++k) total += 3u * std::max(RegionCounts[static_cast<std::size_t>(k)], RegionCounts[static_cast<std::size_t>(k + 1)]);
  Portals.assign(total, PortalRec{});
  std::size_t used = 0;
  // The way out of the maze, in region 1 of the first floor.
  Portals[used++] = PortalRec{0, 1, 255, 0, static_cast<std::uint8_t>(Random(Width)), static_cast<std::uint8_t>(Random(Height))};
  for (int k = 0; k + 1 < Floors; ++k) {
    const int here = RegionCounts[static_cast<std::size_t>(k)], below = RegionCounts[static_cast<std::size_t>(k + 1)];
    for (int count = 0; count < std::max(here, below); ++count) {
      // Counting round gives every region of this floor a portal down: with 2 regions here and 3
      // below, the regions are 1, 2, 1.
      const auto region = static_cast<std::uint8_t>(count % here + 1);
      // On the last floor all arrivals share region 1, so that floor grows as a single region
      // whatever its count says.
      const auto down = static_cast<std::uint8_t>(k < Floors - 2 ? Random(static_cast<std::uint32_t>(below)) + 1 : 1);
      std::uint8_t x = 0, y = 0;
      // Testing the upper floor is enough. Links are planned from the top, so the arrivals on
      // floor k are already recorded when its own portals down are placed, and no room gets two
      // portals.
      for (bool taken = true; taken;) {
        x = static_cast<std::uint8_t>(Random(Width));
        y = static_cast<std::uint8_t>(Random(Height));
        taken = std::any_of(Portals.begin(), Portals.begin() + static_cast<std::ptrdiff_t>(used),
                            [&](const PortalRec& p) { return p.Floor == k && p.X == x && p.Y == y; });
      }
      Portals[used++] = PortalRec{static_cast<std::uint8_t>(k), region, static_cast<std::uint8_t>(k + 1), down, x, y};
      // The way back lies in the same room of the floor below, so both ends of a pair share X and
      // Y.
      Portals[used++] = PortalRec{static_cast<std::uint8_t>(k + 1), down, static_cast<std::uint8_t>(k), region, x, y};
    }
  }
  for (int f = 0; f < Floors; ++f) SeedFloor(f);
}

void TZo_MazeGenerator::SeedFloor(int floor) {
  for (const PortalRec& p : Portals)
    if (p.Floor == floor) CellAt(floor, p.X, p.Y).Region = p.Region;
}

// Spreads the seeded regions at random until no room is free. Needs at least one seeded room,
// since growth starts from rooms that already have a region.
bool TZo_MazeGenerator::GrowFloor(int floor) {
  const int rooms = Width * Height;
  for (int fills = 1;; ++fills) {
    int filled = 0;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) filled += At(floor, x, y).Region != 0;
    while (filled < rooms) {
      const int x = static_cast<int>(Random(Width)), y = static_cast<int>(Random(Height));
      const std::uint8_t region = At(floor, x, y).Region;
      if (region == 0) continue;
      const int d = static_cast<int>(Random(4));
      const int nx = x + kDx[d], ny = y + kDy[d];
      if (nx < 0 || nx >= Width || ny < 0 || ny >= Height || At(floor, nx, ny).Region != 0) continue;
      CellAt(floor, nx, ny).Region = region;
      ++filled;
    }
    // Two seeds of one region can grow into separate patches with another region between them, so
    // a full floor still has to be tested.
    const bool connected = FloorConnected(floor);
    // The limit is looked at before the result: fillings 1 to 100 may succeed, the 101st gives the
    // floor up even when it is connected.
    if (fills > kMaxFills) return false;
    if (connected) return true;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) CellAt(floor, x, y).Region = 0;
    SeedFloor(floor);
  }
}

// A flood fill with its own stack; the result is indexed y * Width + x. Rooms are marked when
// pushed, so none is pushed twice.
std::vector<bool> TZo_MazeGenerator::Reach(int floor, int x, int y, bool walls) {
  std::vector<bool> seen(static_cast<std::size_t>(Width) * Height, false);
  const std::uint8_t region = At(floor, x, y).Region;
  std::vector<std::pair<int, int>> stack{{x, y}};
  seen[static_cast<std::size_t>(y * Width + x)] = true;
  while (!stack.empty()) {
    const auto [cx, cy] = stack.back();
    stack.pop_back();
    for (int d = 0; d < 4; ++d) {
      const int nx = cx + kDx[d], ny = cy + kDy[d];
      if (nx < 0 || nx >= Width || ny < 0 || ny >= Height) continue;
      const std::size_t i = static_cast<std::size_t>(ny * Width + nx);
      if (seen[i] || At(floor, nx, ny).Region != region) continue;
      // A wall on either side blocks the way, because a wall may be recorded in just one of the
      // two rooms.
      if (walls && ((At(floor, cx, cy).Walls & kSide[d]) || (At(floor, nx, ny).Walls & kOpposite[d]))) continue;
      seen[i] = true;
      stack.emplace_back(nx, ny);
    }
  }
  return seen;
}

bool TZo_MazeGenerator::FloorConnected(int floor) {
  std::array<int, 256> rooms{};
  std::array<bool, 256> marked{};
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) ++rooms[At(floor, x, y).Region];
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const std::uint8_t region = At(floor, x, y).Region;
      if (marked[region]) continue;
      marked[region] = true;
      const std::vector<bool> seen = Reach(floor, x, y, false);
      // One walk from the region's first room must find all its rooms: if a region of 7 lies in
      // patches of 5 and 2, the walk finds 5 and the floor is refused.
      if (std::count(seen.begin(), seen.end(), true) < rooms[region]) return false;
    }
  }
  return true;
}

void TZo_MazeGenerator::CarveFloor(int floor) {
  const auto inside = [&](int x, int y) { return x >= 0 && x < Width && y >= 0 && y < Height; };
  // The borders, the sides towards other regions, and one more wall here and there.
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      Cell& c = CellAt(floor, x, y);
      for (int d = 0; d < 4; ++d) {
        const int nx = x + kDx[d], ny = y + kDy[d];
        if (!inside(nx, ny)) {
          c.Walls |= kSide[d];
        } else {
          const Cell& n = At(floor, nx, ny);
          // Skipped when the neighbour already holds the wall between the regions, so it is
          // recorded once.
          if (n.Region != c.Region && !(n.Walls & kOpposite[d])) c.Walls |= kSide[d];
        }
      }
      // 0 adds nothing and 1..4 name a side, so four draws in five set a wall bit, which may be
      // one the room already has.
      const std::uint32_t extra = Random(5);
      if (extra >= 1) c.Walls |= kSide[extra - 1];
    }
  }
  // Each region is opened until one walk reaches all its rooms.
  std::array<bool, 256> done{};
  std::array<int, 256> rooms{};
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) ++rooms[At(floor, x, y).Region];
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const std::uint8_t region = At(floor, x, y).Region;
      if (done[region]) continue;
      // Each visit to a room of an unfinished region joins the walked part to one more part. A
      // region of n rooms starts as at most n parts, so n - 1 joins are enough and the scan ends
      // with each region in one piece.
      const std::vector<bool> seen = Reach(floor, x, y, true);
      if (std::count(seen.begin(), seen.end(), true) >= rooms[region]) {
        done[region] = true;
        continue;
      }
      const auto opening = [&](int rx, int ry, int d) {
        const int nx = rx + kDx[d], ny = ry + kDy[d];
        return inside(nx, ny) && At(floor, nx, ny).Region == region && !seen[static_cast<std::size_t>(ny * Width + nx)];
      };
      int rx = 0, ry = 0;
      // Draws until a reached room borders an unreached one of its region. Such a pair exists
      // because GrowFloor accepted connected regions only; without that the loop would not end.
      for (;;) {
        rx = static_cast<int>(Random(Width));
        ry = static_cast<int>(Random(Height));
        if (!seen[static_cast<std::size_t>(ry * Width + rx)]) continue;
        if (opening(rx, ry, 0) || opening(rx, ry, 1) || opening(rx, ry, 2) || opening(rx, ry, 3)) break;
      }
      int d = 0;
      do d = static_cast<int>(Random(4));
      while (!opening(rx, ry, d));
      // Both sides are cleared, since Reach stops at a wall bit in either room.
      CellAt(floor, rx, ry).Walls &= static_cast<std::uint8_t>(~kSide[d]);
      CellAt(floor, rx + kDx[d], ry + kDy[d]).Walls &= static_cast<std::uint8_t>(~kOpposite[d]);
    }
  }
  // Each wall is kept on one side only: the lower room's up wall, the right room's left wall.
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      Cell& c = CellAt(floor, x, y);
      for (int d = 0; d < 4; ++d) {
        const int nx = x + kDx[d], ny = y + kDy[d];
        // Of two matching bits the room visited first gives up its own, and the later one then
        // sees no double. A wall recorded in one room only stays where it is.
        if (inside(nx, ny) && (c.Walls & kSide[d]) && (At(floor, nx, ny).Walls & kOpposite[d]))
          c.Walls &= static_cast<std::uint8_t>(~kSide[d]);
      }
    }
  }
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) CellAt(floor, x, y).Room = RoomOfWalls(At(floor, x, y).Walls);
}

void TZo_MazeGenerator::FillTables() {
  PortalCounters.fill(0);
  for (auto& row : PointTable) row.fill(PortalPoint{});
  for (auto& row : RectTable) row.fill(PortalRect{});
  // The last digit of the base map is replaced by the floor: base 4912 and floor 3 give 4913.
  const auto floorMap = [&](int floor) { return static_cast<std::uint16_t>(BaseMap / 10 * 10 + floor); };
  for (const PortalRec& p : Portals) {
    if (p.Floor >= kMaxFloors) continue;
    std::uint8_t& c = PortalCounters[p.Floor];
    // Two or three regions per floor mean at most 3 arrivals and 3 portals down, which just fills
    // the 6 places.
    if (c >= kPortalsPerFloor) throw RangeError("more maze portals on a floor than the tables hold");
    // The middle of the room in map pixels: room column 2 gives 2 * 816 + 408 = 2040, and its area
    // below runs from 1840 to 2240.
    const auto x = static_cast<std::uint16_t>(p.X * 816 + 408), y = static_cast<std::uint16_t>(p.Y * 624 + 312);
    const bool leaves = p.TargetFloor == 255;
    const std::uint16_t targetMap = leaves ? ExitMap : floorMap(p.TargetFloor);
    // A portal between floors leads to the same point of the other floor, where its partner lies.
    const std::uint16_t tx = leaves ? ExitX : x, ty = leaves ? ExitY : y;
    PointTable[p.Floor][c] = PortalPoint{floorMap(p.Floor), x, y, targetMap, tx, ty};
    RectTable[p.Floor][c] = PortalRect{x - 200, y - 200, x + 200, y + 200, targetMap, tx, ty};
    ++c;
  }
}

}  // namespace qel
