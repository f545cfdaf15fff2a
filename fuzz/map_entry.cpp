// Entering a map through the map control on arbitrary bytes, over the demo map's catalogue: the
// first byte chooses between a map entry (the rest is the entry of map 140, loaded by the map
// control with its scene, names and grids, then one map tick and one draw pass) and the maze build
// of the up-object layer (rooms and ladders placed from the bytes as the server's maze layout
// gives them, then stamped into the walk grid), or a maze map built by the map loader from a
// server maze message or a room-template file made of the bytes. Data errors may throw ReadError or RangeError;
// nothing may crash, leak or write outside the grids.
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "fuzz_install.h"
#include "maps/maze_client.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "platform/paths.h"
#include "render/ai_path.h"
#include "render/map_load.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/up_obj.h"
#include "render/walk_grid.h"
#include "shell/map_ctrl.h"
#include "shell/scene_ctrl.h"
#include "support/demo_map.h"
#include "support/map_writers.h"
#include "world/role.h"

namespace {

void MazeBuild(qel::CUpObj& up, const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  ByteReader r(std::span<const std::uint8_t>(data, size));
  const int templates = r.U8() % 8;
  std::vector<UpObjInstance> list(static_cast<std::size_t>(templates));
  static const char* kNames[] = {"house.bmp", "tree.bmp", "fire.bmp", "rock.bmp", "lamp.bmp", "none.bmp"};
  for (UpObjInstance& t : list) {
    t.Name = kNames[r.U8() % 6];
    t.X = r.I32();
    t.Y = r.I32();
    t.Frame = r.U8();
    t.Variant = r.U8() % 2;
  }
  up.Clear();
  while (r.Remaining() >= 6) {
    const int column = r.I16(), row = r.I16(), high = r.I8();
    if (r.U8() & 1) {
      up.AddLadder(static_cast<std::uint16_t>(column), static_cast<std::uint16_t>(row), static_cast<std::uint8_t>(high));
    } else {
      up.AppendRoom(column, row, high, list);
    }
  }
  up.StampCollision(*g_WalkGrid);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  if (size < 1) return 0;
  const std::uint8_t choice = data[0] % 4;
  ++data, --size;
  static const bool installed = [] {
    fuzz::WriteInstallFile("start", nullptr, 0);
    fuzz::WriteInstallFiles(test::DemoMap_Files());
    MapGrids_Create();
    PathSearch_Create();
    Pic_CreateScreenPics();
    return true;
  }();
  (void)installed;
  static Twb_PlusCachePicDB cache(nullptr);
  static Tcs_SceneCtrl scene;
  static Tcs_Role role;
  static Tcs_MapCtrl map(cache);
  g_SceneCtrl = &scene;
  g_Role = &role;
  g_MapCtrl = &map;
  // The map set is kept for the run. The demo map is entered once first, so the collision atlases
  // and the up-object catalogue (read from the install's fixed files at a map load) are there for
  // every input; then each input starts on an empty ground, grid and up-object layer, no map
  // loaded and the own character on no map, as whatever the last input loaded or stamped would
  // otherwise be drawn, stamped over or kept.
  static const bool entered = [] {
    try {
      map.EnterMap(test::DemoMapInfo::kMapNumber);
    } catch (const std::exception&) {
    }
    return true;
  }();
  (void)entered;
  role.Reset();
  Map_State().LastLoadedMap = 0;
  CUpObj::CurrentVariant = 0;
  if (g_GrdSpell) {
    g_GrdSpell->Layers.SetLayerCount(2);
    g_GrdSpell->Coast.Clear();
    g_GrdSpell->Mountain.Clear();
    g_GrdSpell->Reset();
  }
  if (g_UpObj) g_UpObj->Clear();
  if (g_WalkGrid) g_WalkGrid->Clear();
  if (g_SpecialWalkGrid) g_SpecialWalkGrid->Clear();
  try {
    if (choice == 0) {
      const auto archive = qel::fuzz::OneEntryArchive(data, size, 0, "00140");
      fuzz::WriteInstallFile("Map/demo.mrg", archive.data(), archive.size());
      Map_State().LastLoadedMap = 0;
      map.EnterMap(test::DemoMapInfo::kMapNumber);
      if (g_OwnMover) g_OwnMover->SetPos({400, 300}, 4, 0);
      map.UpdateMap();
      map.DrawMap();
    } else if (choice == 1) {
      if (g_UpObj) MazeBuild(*g_UpObj, data, size);
      map.DrawMap();
    } else if (g_MazeClient) {
      static const Bytes templates = test::BuildMazeFile({{1, {{"house.bmp", 10, 20}}}, {2, {}}});
      static const std::string message = test::BuildMazeMessage(3, 4, 2, 2, {1, 2, 2, 1}, {{500, 400, 5}});
      if (choice == 2) {
        fuzz::WriteInstallFile("Map/Maze01.Maz", templates.data(), templates.size());
        g_MazeClient->PendingMessage.assign(reinterpret_cast<const char*>(data), size);
      } else {
        fuzz::WriteInstallFile("Map/Maze01.Maz", data, size);
        g_MazeClient->PendingMessage = message;
      }
      role.MapNo = 4924;
      Maze_LoadMap("04924");
      map.DrawMap();
    }
  } catch (const std::exception&) {
  }
  return 0;
}
