// Entering a map through the map control on arbitrary bytes, over the demo map's catalogue: the
// first byte chooses between a map entry (the rest is the entry of map 140, loaded by the map
// control with its scene, names and grids, then one map tick and one draw pass) and the maze build
// of the up-object layer (rooms and ladders placed from the bytes as the server's maze layout
// gives them, then stamped into the walk grid), or a maze map built by the map loader from a
// server maze message or a room-template file made of the bytes. Data errors may throw ReadError or RangeError;
// nothing may crash, leak or write outside the grids.
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "common/game_clock.h"
#include "fuzz_clock.h"
#include "fuzz_digest.h"
#include "fuzz_install.h"
#include "maps/maze_client.h"
#include "media/mrg_list.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "platform/paths.h"
#include "render/ai_path.h"
#include "render/grd_image.h"
#include "render/map_load.h"
#include "render/map_size.h"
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

// Loads every picture of the map picture cache (every frame of the animations) once. The cache
// keeps what it loaded and never frees it here (nothing advances its frame count), and its
// archives are the install's fixed files: loaded at the start, a picture is the same for every
// input, and no input leaves the cache holding more than the one before it.
void WarmPictureCache(qel::Twb_PlusCachePicDB& cache) {
  for (int i = 0; i < cache.TotalEntries(); ++i) {
    try {
      if (!cache.GetPicObject(i).anm) continue;
      const qel::PlusPicInfo info = cache.ReadPicInfo(i);
      for (int r = 0; r < info.frameRows; ++r)
        for (int c = 0; c < info.frameColumns; ++c) cache.EnsureAnmFrame(i, r, c);
    } catch (const std::exception&) {
    }
  }
}

// The determinism check (fuzz_digest.h): the digest of the walk grid, the up-object layer, the map
// size and view and the work picture as the input left them, before they are put back.
void PrintDigest() {
  using namespace qel;
  fuzz::Digest d;
  if (g_WalkGrid) d.Add(g_WalkGrid->Data(), WalkGrid::kCellCount);
  const std::int64_t numbers[] = {g_UpObj ? g_UpObj->Count() : -1, Map_Size().Width, Map_Size().ScrollHeight,
                                  Map_ViewState().Origin.x, Map_ViewState().Origin.y};
  d.Add(numbers, sizeof numbers);
  if (WorkPic)
    for (int y = 0; y < WorkPic->Height(); ++y) d.Add(WorkPic->Row(y), static_cast<std::size_t>(WorkPic->Width()) * 2);
  d.Print();
}

// What a map entry input changes of the own character's mover: it places it and ticks the map
// once (a step of its walk and of its animation).
struct MoverValues {
  double X = 0, Y = 0, StepX = 0, StepY = 0;
  std::uint16_t CellX = 0, CellY = 0;
  std::uint8_t Action = 0, Frame = 0, FrameCount = 0, HeldFrame = 0, Direction = 0, DrawnDirection = 0;
  std::uint8_t TurnSense = 0, PauseCounter = 0;
  std::uint32_t PathIndex = 0;
  std::int32_t PathCount = 0;
  std::int16_t QueueIndex = -1;

  static MoverValues Of(const qel::CRole& m) {
    return {
        m.X,         m.Y,          m.StepX,     m.StepY,     m.CellX,          m.CellY,     m.Action,
        m.Frame,     m.FrameCount, m.HeldFrame, m.Direction, m.DrawnDirection, m.TurnSense, m.PauseCounter,
        m.PathIndex, m.PathCount,  m.QueueIndex};
  }
  void PutInto(qel::CRole& m) const {
    m.X = X, m.Y = Y, m.StepX = StepX, m.StepY = StepY, m.CellX = CellX, m.CellY = CellY;
    m.Action = Action, m.Frame = Frame, m.FrameCount = FrameCount, m.HeldFrame = HeldFrame;
    m.Direction = Direction, m.DrawnDirection = DrawnDirection, m.TurnSense = TurnSense;
    m.PauseCounter = PauseCounter, m.PathIndex = PathIndex, m.PathCount = PathCount,
    m.QueueIndex = QueueIndex;
  }
};

// The map state, size and view after the demo map's first entry, put back after every input.
struct MapValues {
  MoverValues Mover;
  qel::TMapState State;
  qel::TMapSize Size;
  qel::TMapViewState View;
  std::int32_t ViewX = 0, ViewY = 0;  // the map control's copy of the view origin
};

// Puts the kept world back after an input: the own character's mover, the map state, size and view
// of the first entry with no map loaded, the own character on no map, an empty ground (its cache cells
// composed of nothing, its water on the first frame), grid and up-object layer, no ground images (a maze
// build loads the ones it uses) and no maze templates, pending or kept maze messages. Whatever an input
// loaded or stamped would otherwise be drawn, stamped over, composed from or kept by the next one, and the
// next input's run would depend on this one. Done at the end of the input rather than at the start of the
// next, so that an input also gives back what it allocated and the leak check has no reason to run it again.
void PutBack(qel::Tcs_Role& role, qel::Tcs_MapCtrl& map, const MapValues& values) {
  using namespace qel;
  role.Reset();
  if (g_OwnMover) values.Mover.PutInto(*g_OwnMover);
  Map_State() = values.State;
  Map_State().LastLoadedMap = 0;
  Map_Size() = values.Size;
  Map_ViewState() = values.View;
  map.ViewX = values.ViewX;
  map.ViewY = values.ViewY;
  CUpObj::CurrentVariant = 0;
  // Pixels are only data here: what an input drew stays in the work pictures and the ground cache
  // cells (a square of a type without a texture keeps its cell's pixels) without changing what
  // any later input does. Only the determinism check, which compares the pictures, clears them.
  if (fuzz::Digest::On()) {
    auto clear = [](Twb_PlainPic& pic) {
      for (int y = 0; y < pic.Height(); ++y) std::fill_n(pic.Row(y), pic.Width(), std::uint16_t{0});
    };
    for (Twb_PlainPic* pic : {WorkPic, LightMapPic})
      if (pic) clear(*pic);
    if (g_GrdSpell) {
      CGrdImage& image = g_GrdSpell->Image();
      for (int j = 0; j < image.Cache().Rows(); ++j)
        for (int i = 0; i < image.Cache().Columns(); ++i)
          for (int f = 0; f < 3; ++f) clear(image.CellAt(i, j).Picture(f));
    }
  }
  if (g_GrdSpell) {
    g_GrdSpell->Image().WaterFrame = {0, 0, 0, 0, 0};  // a map tick steps the water frames
    g_GrdSpell->Layers.SetLayerCount(2, 0);  // as Reset then leaves it, so that it rewrites nothing more
    g_GrdSpell->Coast.Clear();
    g_GrdSpell->Mountain.Clear();
    g_GrdSpell->Reset();
    g_GrdSpell->Image().Cache().ResetOrigin(0, 0);
    g_GrdSpell->Image().LoadGroundImages(false, false, {}, {});
  }
  // The map archives a map entry opened (each entry opens them again).
  if (g_MapObjects) g_MapObjects->Loader->Clear();
  if (g_UpObj) {
    g_UpObj->Clear();
    g_UpObj->LoadPictures();  // no objects: frees the images a maze build loaded
  }
  if (g_WalkGrid) g_WalkGrid->Clear();
  if (g_SpecialWalkGrid) g_SpecialWalkGrid->Clear();
  if (g_MazeClient) {
    g_MazeClient->File = TZo_MazeFile(17, 13);
    std::vector<TMazePortal>().swap(g_MazeClient->Portals);
    std::vector<TMazePortalRect>().swap(g_MazeClient->PortalRects);
    std::string().swap(g_MazeClient->PendingMessage);
    for (std::string& kept : g_MazeClient->KeptMessages) std::string().swap(kept);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" void QelFuzz_MakeRunWorld() { LLVMFuzzerTestOneInput(nullptr, 0); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  // The clock stands at kEntryTime for the first entry and at kInputTime for every input: the map
  // tick of an input then always steps the animations and the movers once.
  static constexpr std::uint32_t kEntryTime = 1000, kInputTime = 1250;
  static fuzz::StepClock clock;
  static const bool installed = [] {
    GameClock::SetSource(&clock);
    clock.now = kEntryTime;
    GameClock::Store();
    fuzz::WriteInstallFile("start", nullptr, 0);
    fuzz::WriteInstallFiles(test::DemoMap_Files());
    MapGrids_Create();
    PathSearch_Create();
    Pic_CreateScreenPics();
    return true;
  }();
  (void)installed;
  // The maze templates of a server maze message, and the message of a template file.
  static const Bytes templates = test::BuildMazeFile({{1, {{"house.bmp", 10, 20}}}, {2, {}}});
  static const std::string message = test::BuildMazeMessage(3, 4, 2, 2, {1, 2, 2, 1}, {{500, 400, 5}});
  static Twb_PlusCachePicDB cache(nullptr);
  static Tcs_SceneCtrl scene;
  static Tcs_Role role;
  static Tcs_MapCtrl map(cache);
  g_SceneCtrl = &scene;
  g_Role = &role;
  g_MapCtrl = &map;
  // The map set is kept for the run. The demo map is entered once first, so the collision atlases
  // and the up-object catalogue (read from the install's fixed files at a map load) are there for
  // every input; then the world is put back (PutBack) before the first input and after each one.
  static const MapValues first = [] {
    try {
      map.EnterMap(test::DemoMapInfo::kMapNumber);
    } catch (const std::exception&) {
    }
    WarmPictureCache(cache);
    // Every ground image a maze build may take, read once: the composer keeps what it read while
    // the ground archives (the install's fixed files) stay the same, so every build takes them
    // from there, whichever inputs came before.
    if (g_GrdSpell) {
      std::array<bool, CGrdImage::kGroundTypes> types;
      types.fill(true);
      try {
        g_GrdSpell->Image().LoadGroundImages(true, true, types, {true, true, true, true, true});
      } catch (const std::exception&) {
      }
    }
    // Every up-object image loaded once: an object's first image load gives a cut without parts
    // the whole image as its part, for the rest of the run, so it is done here for all of them.
    if (g_UpObj) {
      std::vector<std::string> names;
      for (int i = 0; i < g_UpObj->File().Count(); ++i) names.push_back(g_UpObj->File().Record(i).PicName);
      g_UpObj->File().SyncImages(names);
    }
    const MapValues values{g_OwnMover ? MoverValues::Of(*g_OwnMover) : MoverValues{},
                           Map_State(),
                           Map_Size(),
                           Map_ViewState(),
                           map.ViewX,
                           map.ViewY};
    PutBack(role, map, values);
    return values;
  }();
  // An empty input only makes the world of the run (QelFuzz_MakeRunWorld).
  if (size < 1) return 0;
  clock.now = kInputTime;
  GameClock::Store();
  const std::uint8_t choice = data[0] % 4;
  ++data, --size;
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
  if (fuzz::Digest::On()) PrintDigest();
  PutBack(role, map, first);
  return 0;
}
