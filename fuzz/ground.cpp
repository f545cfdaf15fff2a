// The ground readers of the map entries (versions 1 to 4) on arbitrary entry bytes with sides,
// limits and layer counts from the input, then the coast overlay, the water animation and a drawn
// ground at a view from the input. Short entries raise ReadError, bad sides and layer counts
// RangeError; nothing may crash, read out of bounds or allocate without bound.
//
// Input: version byte, side bytes (width and height, 16 bits each), limit (16 bits), layer count,
// view bytes, then the entry.
#include <cstdint>
#include <exception>
#include <memory>

#include "fuzz_install.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "render/grd_spell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  constexpr std::size_t kHead = 11;
  if (size < kHead) return 0;
  static Twb_PlainPic work(800, 600);
  static Twb_PlusCachePicDB cache(&work);
  const int version = data[0] % 4 + 1;
  // Sides reach a little past the 16-bit range on both ends.
  const std::int32_t width = (data[1] | data[2] << 8) * 2 - 1000;
  const std::int32_t height = (data[3] | data[4] << 8) * 2 - 1000;
  const std::int32_t limit = (data[5] | data[6] << 8) - 100;
  const std::int32_t layers = static_cast<std::int8_t>(data[7]);
  const int viewX = data[8] * 97, viewY = data[9] * 97;
  const auto archive = fuzz::OneEntryArchive(data + kHead, size - kHead, data[10]);
  fuzz::WriteInstallFile("ground.mrg", archive.data(), archive.size());
  Twb_MrgFile mrg("ground.mrg");
  if (mrg.EntryCount() < 1) return 0;
  auto ground = std::make_unique<CGrdSpell>(cache, &work);
  try {
    mrg.SeekEntry(0, 0);
    switch (version) {
      case 1: ground->ReadGroundV1(mrg, 0); break;
      case 2: ground->ReadGroundV2(mrg, 0, width, height); break;
      case 3: ground->ReadGroundV3(mrg, 0, width, height, limit); break;
      default:
        ground->SetLayerCount(layers < 0 ? 1 : layers % 8);
        ground->ReadGroundV4(mrg, 0, width, height, limit, layers);
        break;
    }
  } catch (const std::exception&) {
  }
  try {
    ground->AnimateWater();
    ground->DrawGround(viewX, viewY);
  } catch (const std::exception&) {
  }
  return 0;
}
