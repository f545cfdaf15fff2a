// The map files on arbitrary bytes: the first byte chooses the up-object catalogue, a ground or
// object collision file, the extra collision file, or a map entry loaded whole through the map
// loader (ground, up-object list, grids); the rest is the file. Data errors may throw ReadError or
// RangeError; nothing may crash or leak.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>

#include "common/byte_io.h"
#include "fuzz_install.h"
#include "media/plain_pic.h"
#include "platform/paths.h"
#include "media/plus_cache_pic_db.h"
#include "render/grd_spell.h"
#include "render/map_load.h"
#include "render/up_obj.h"
#include "render/up_obj_file.h"
#include "render/walk_grid.h"
#include "render/zo_collide.h"

constexpr std::uint8_t kStampMark = 0xA5;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  if (size < 1) return 0;
  const std::uint8_t choice = data[0] % 5;
  ++data, --size;
  static Twb_PlainPic work(800, 600);
  static Twb_PlusCachePicDB cache(&work);
  static CGrdSpell ground(cache, &work);
  static WalkGrid grid;
  // The map set is made once, over the empty folders, before any input has written a file there:
  // what its up-object catalogue loads is the same for every input.
  static const bool folders = [] {
    fuzz::WriteInstallFile("start", nullptr, 0);
    std::filesystem::create_directories(Path_ProgramFolder() + "Map");
    std::filesystem::create_directories(Path_ProgramFolder() + "upobj");
    MapGrids_Create();
    MapObjects_Create(cache);
    return true;
  }();
  (void)folders;
  try {
    switch (choice) {
      case 0: {
        fuzz::WriteInstallFile("upobj/upobj0.dat", data, size);
        CUpObjFile f(&cache, &ground);
        f.LoadInfo("upobj\\upobj0.dat");
        for (int i = 0; i < f.Count(); ++i) f.SizeRectByKind(i);
        break;
      }
      case 1:
      case 2: {
        fuzz::WriteInstallFile("upobj/upobj0.dat", nullptr, 0);
        fuzz::WriteInstallFile("upobj/x.col", data, size);
        // A collision file of version 1 fills the atlases' first rows only: they start empty.
        ground.Atlas96 = {};
        ground.Atlas192 = {};
        CUpObjFile f(&cache, &ground);
        if (choice == 1) f.LoadCollideCut("upobj\\x.col");
        else f.LoadObjectCuts("upobj\\x.col");
        // Stamping walks the whole 1,200 x 1,200 grid: only for the inputs that ask for it.
        if (size > 0 && data[size - 1] == kStampMark) {
          grid.Clear();
          ground.StampCollision(grid, 4);
        }
        break;
      }
      case 3: {
        fuzz::WriteInstallFile("upobj/Collist.cmg", data, size);
        TZo_Collide collide;
        collide.LoadMapCells("upobj\\Collist.cmg", "00101.CPL");
        collide.Stamp(grid);
        // Only the cells this input stamped are emptied again.
        for (const CollistCell& c : collide.Cells)
          if (WalkGrid::InGrid(c.Column, c.Row)) grid.At(c.Column, c.Row) = 0;
        break;
      }
      default: {
        const Bytes archive = qel::fuzz::OneEntryArchive(data, size, 0, "00101");
        fuzz::WriteInstallFile("Map/m.mrg", archive.data(), archive.size());
        // The load reads the extra collision file too: one left by an earlier input goes.
        std::error_code ignored;
        std::filesystem::remove(Path_ProgramFolder() + "upobj/Collist.cmg", ignored);
        // What one load leaves that the next reads is the ground: a version 1 map reads over the
        // layers and overlays as they are, and every version keeps the variants. They go back to
        // the state the set was made in (emptied as far as the last load wrote them). The
        // up-objects, the extra collision cells, the archive list and the grids are emptied by the
        // load itself before it fills them.
        CGrdSpell& mapGround = *g_MapObjects->Ground;
        mapGround.SetLayerCount(1);
        mapGround.Reset();
        mapGround.LayerCountValue = 1;
        mapGround.MapWidth = mapGround.MapHeight = 0;
        Map_State().LastLoadedMap = 0;
        Game_LoadMap("00101");
        break;
      }
    }
  } catch (const std::exception&) {
  }
  return 0;
}
