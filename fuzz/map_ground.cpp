// Ground readers of the map entries on arbitrary bytes: the first eight bytes choose the version,
// the map size, the cell limit and the layer count, the rest is the entry's ground data. Then the
// coast is rebuilt, the collision stamped and the ground drawn. Data errors may throw ReadError or
// RangeError; nothing may crash or leak.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "common/byte_io.h"
#include "fuzz_install.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "render/grd_spell.h"
#include "render/walk_grid.h"

namespace {
constexpr std::uint8_t kStampMark = 0xA5;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  if (size < 8) return 0;
  // One archive with one entry holding the ground data.
  ByteWriter w;
  w.I32(1);
  w.I32(1);
  w.I32(static_cast<std::int32_t>(size - 8));
  w.I32(0);
  w.I32(0);
  w.U8(0);
  w.Append(std::string("g"));
  w.Append(std::string(reinterpret_cast<const char*>(data + 8), size - 8));
  const Bytes archiveBytes = w.Take();
  fuzz::WriteInstallFile("m.mrg", archiveBytes.data(), archiveBytes.size());

  static Twb_PlainPic work(800, 600);
  static Twb_PlusCachePicDB cache(&work);
  static CGrdSpell ground(cache, &work);
  static WalkGrid grid;

  // What an input leaves that the next would read goes back to the state the ground was made in:
  // the layers and overlays (a version 1 ground reads over them, every version keeps the
  // variants), emptied as far as they were written; the layer counts and the map size; the water
  // frames; and the tile cache, whose cells would otherwise be drawn as composed for the last input.
  ground.SetLayerCount(1);
  ground.Reset();
  ground.LayerCountValue = 1;
  ground.MapWidth = ground.MapHeight = 0;
  ground.Image().WaterFrame.fill(0);
  ground.Image().Cache().ResetOrigin(0, 0);

  const int version = data[0] % 4 + 1;
  const std::int32_t width = data[1] | data[2] << 8, height = data[3] | data[4] << 8;
  const std::int32_t limit = data[5] * 2;
  const std::int32_t layers = data[6] % 5;
  Twb_MrgFile archive("m.mrg");
  archive.SeekEntry(0, 0);
  try {
    switch (version) {
      case 1: ground.ReadGroundV1(archive, 0); break;
      case 2: ground.ReadGroundV2(archive, 0, width, height); break;
      case 3:
        ground.SetLayerCount(1);
        ground.ReadGroundV3(archive, 0, width, height, limit);
        break;
      default:
        ground.SetLayerCount(layers < 1 ? 1 : layers);
        ground.ReadGroundV4(archive, 0, width, height, limit, layers);
        break;
    }
  } catch (const std::exception&) {
  }
  ground.LayerCountValue = data[7] % 4;
  ground.ComposeLayer(data[7] % 5);
  // Stamping walks all 1,200 x 1,200 cells of the grid and drawing fills the whole screen, whatever
  // the input holds: they run for the inputs that carry their mark only, so most inputs spend their
  // time in the readers.
  if (data[7] == kStampMark) {
    grid.Clear();
    ground.StampCollision(grid, 4);
  }
  ground.AnimateWater();
  if ((data[7] & 0xF0) == 0x50) ground.DrawGround(width % 19200, height % 19200);
  return 0;
}
