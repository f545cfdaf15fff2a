/*
 * Turns a maze message and the room templates into the loaded map. Maze_LoadMap reads the
 * templates, checks the pending message against them, empties the old map and hands over to
 * BuildFromMessage, which composes the rooms, then the portals with their ladders, then the
 * pictures and the walk grid. ReadLayout parses the front of the message twice, once for the check
 * and once for the build. PortalCount, PortalRects and Portals change together, and a built
 * message stays in KeptMessages under its floor.
 */
#include "maps/maze_client.h"

#include "maps/zoom_map.h"

#include "common/errors.h"
#include "media/damaged_files.h"
#include "net/msg_fields.h"
#include "platform/paths.h"
#include "render/grd_spell.h"
#include "render/map_load.h"
#include "render/up_obj.h"
#include "render/walk_grid.h"
#include "world/role.h"

namespace qel {

void TZo_MazeClient::ClearMap() {
  PortalCount = 0;
  PortalRects.clear();
  Portals.clear();
  if (g_UpObj) g_UpObj->Clear();
  if (g_GrdSpell) g_GrdSpell->Reset();
}

TZo_MazeClient::MazeLayout TZo_MazeClient::ReadLayout(Msg_Fields& in) {
  MazeLayout m;
  m.Maze = in.Word();
  for (int i = 0; i < 7; ++i) in.Word();
  in.Byte();
  m.Floor = in.Byte();
  m.Width = in.Byte();
  m.Height = in.Byte();
  m.Grid.resize(static_cast<std::size_t>(m.Width) * m.Height);
  // A grid place is two bytes: the room number counted from 1, then the extra byte. Storing room -
  // 1 makes it an index into the templates; a 0 would wrap to 255.
  for (TZo_MazeGridEntry& e : m.Grid) {
    const std::uint8_t room = in.Byte();
    e.Extra = in.Byte();
    if (room == 0) throw RangeError("maze room number 0");
    e.Room = static_cast<std::uint8_t>(room - 1);
  }
  // Maze 3, floor 4 gives (3 - 1) * 10 + 4 + 1 = 25, kept at index 24, which is also 4924 % 100.
  // The signed arithmetic lets maze 0, floor 4 come out as -5 and be refused instead of wrapping.
  m.Kept = (std::int32_t{m.Maze} - 1) * 10 + m.Floor + 1;
  if (m.Kept < 1 || m.Kept > 100)
    throw RangeError("maze " + std::to_string(m.Maze) + " floor " + std::to_string(m.Floor) + " unknown");
  return m;
}

void TZo_MazeClient::CheckMessage(const std::string& message, const TZo_MazeFile& templates) {
  Msg_Fields in{message};
  const MazeLayout m = ReadLayout(in);
  // The size is set on a copy because CheckGrid measures the maze through MazeWidth and
  // MazeHeight, and the caller's templates must stay as they are.
  TZo_MazeFile sized = templates;
  sized.SetSize(m.Width, m.Height);
  sized.CheckGrid(m.Grid);
}

bool TZo_MazeClient::BuildFromMessage(const std::string& message) {
  if (!g_GrdSpell || !g_UpObj || !g_WalkGrid) throw RangeError("maze built without the map objects");
  CheckMessage(message, File);
  // A fresh reader starts again at the front; after ReadLayout it stands at the portal count.
  Msg_Fields in{message};
  const MazeLayout layout = ReadLayout(in);
  const std::uint16_t maze = layout.Maze;
  MazeWidth = layout.Width;
  MazeHeight = layout.Height;
  File.SetSize(layout.Width, layout.Height);
  File.Compose(layout.Grid, *g_GrdSpell, *g_UpObj);

  // Without a role the map counts as 0, which the test below treats like a first floor, so only
  // target 1 becomes a map number.
  const std::uint16_t ownMap = g_Role ? g_Role->MapNo : 0;
  PortalCount = in.Byte();
  Portals.assign(PortalCount, TMazePortal{});
  PortalRects.assign(PortalCount, TMazePortalRect{});
  for (int i = 0; i < PortalCount; ++i) {
    TMazePortal& p = Portals[static_cast<std::size_t>(i)];
    p.X = in.Word();
    p.Y = in.Word();
    p.Target = in.Word();
    p.Value1 = in.Word();
    p.Value2 = in.Word();
    // Small targets are floors of this maze; on the first floor only floor 1 is (the others lead
    // out of the maze).
    if (p.Target < 11 && (ownMap % 10 != 0 || p.Target == 1))
      p.Target = static_cast<std::uint16_t>(4900 + (maze - 1) * 10 + p.Target);
    // The area reaches 35 pixels to each side and is computed as int, so a portal at X = 20 gets
    // Left = -15 rather than a wrapped value.
    PortalRects[static_cast<std::size_t>(i)] =
        TMazePortalRect{p.X - 35, p.Y - 35, p.X + 35, p.Y + 35, p.Target, p.Value1, p.Value2};
    // This needs the rewritten target: in maze 2 on map 4912, target 3 has become 4913 and gets
    // kind 1, while target 1 has become 4911 and gets 0.
    g_UpObj->AddLadder(p.X, p.Y, p.Target == ownMap + 1 ? 1 : 0);
  }

  g_GrdSpell->ComposeLayer(1);
  g_GrdSpell->LoadUsedPictures();
  g_UpObj->LoadPictures();
  // Ground and objects both stamp into this one grid, so it is emptied once before the two.
  g_WalkGrid->Clear();
  g_GrdSpell->StampCollision(*g_WalkGrid, 1);
  g_UpObj->StampCollision(*g_WalkGrid);
  g_GrdSpell->Image().Cache().ResetOrigin(0, 0);
  // Stored last, so a throw further up leaves the floor's earlier message in place.
  KeptMessages[static_cast<std::size_t>(layout.Kept - 1)] = message;
  return true;
}

void TZo_MazeClient::GetPortal(int n, TMazePortalRect& out) const {
  if (n >= 1 && n <= PortalCount) out = PortalRects[static_cast<std::size_t>(n - 1)];
}

void TZo_MazeClient::GetPortalPoint(int n, TMazePortal& out) const {
  if (n >= 1 && n <= PortalCount) out = Portals[static_cast<std::size_t>(n - 1)];
}

std::string TZo_MazeClient::GetFloorMessage(std::uint16_t map) const {
  if (map < 4900 || map > 4999) return {};
  return KeptMessages[static_cast<std::size_t>(map % 100)];
}

namespace {

constexpr std::string_view kMazeFile = "Map\\Maze01.Maz";

// The room templates of the maze file; false (the file named as damaged) when it cannot be read.
bool LoadMazeFile(TZo_MazeFile& templates) {
  // A wrong header comes back as false, a file cut short inside a room as an exception; both end
  // in the same report.
  try {
    if (templates.LoadFromFile(kMazeFile)) return true;
  } catch (const std::exception&) {
  }
  DamagedFile_Report(kMazeFile);
  return false;
}

}  // namespace

bool Maze_FileDamaged() {
  if (!File_Exists(kMazeFile)) return false;
  TZo_MazeFile templates(17, 13);
  return !LoadMazeFile(templates);
}

bool Maze_LoadMap(std::string_view name) {
  const std::uint16_t n = Map_NumberOfName(name);
  if (n / 100 != 49) return false;
  if (!File_Exists(kMazeFile)) return false;
  if (!g_MapObjects || !g_MazeClient) throw RangeError("map objects not made");
  if (!g_WalkGrid) throw RangeError("map grids not made");
  TZo_MazeClient& maze = *g_MazeClient;
  CGrdSpell& ground = *g_MapObjects->Ground;
  TMapState& state = Map_State();
  // The templates and the message are checked before the map is emptied: a refused maze leaves
  // the map as it was.
  TZo_MazeFile templates(17, 13);
  if (!LoadMazeFile(templates)) return false;
  // Taken out before the check, so a refused message is used up and not tried again on the next
  // load.
  const std::string message = std::move(maze.PendingMessage);
  maze.PendingMessage.clear();
  if (!message.empty()) TZo_MazeClient::CheckMessage(message, templates);
  ++state.LoadsBegun;
  ground.LayerCountValue = 2;
  state.V4Spare = 1;
  maze.ClearMap();
  maze.File = std::move(templates);
  if (message.empty()) {
    // The server's maze has not come yet: no rooms, nothing to walk on.
    maze.MazeWidth = maze.MazeHeight = 0;
    g_WalkGrid->Clear();
  } else {
    maze.BuildFromMessage(message);
  }
  // A maze of 5 x 4 rooms is 4080 x 2496 pixels; without a message both sizes are 0.
  const std::int32_t width = maze.MazeWidth * TZo_MazeFile::kRoomPixelWidth, height = maze.MazeHeight * TZo_MazeFile::kRoomPixelHeight;
  Map_FinishSize(n, width, height);
  if (g_ZoomMap) g_ZoomMap->MapLoaded(n, width, height, std::span<const std::uint8_t>(g_WalkGrid->Data(), WalkGrid::kCellCount));
  state.LastLoadedMap = n;
  state.LastLoadedName.clear();  // a damaged ordinary map has no maze to fall back to
  MazePending = 0;
  return true;
}

}  // namespace qel
