// Picture loaders on arbitrary entry bytes, then the loaded picture drawn with every drawing
// operation at positions and rectangles taken from the input.
#include <cstdint>
#include <cstring>
#include <exception>
#include <vector>

#include "fuzz_install.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"

namespace {

int Take(const std::uint8_t*& p, const std::uint8_t* end) {
  if (p >= end) return 0;
  return static_cast<std::int8_t>(*p++) * 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  if (size < 1) return 0;
  const std::uint8_t mode = data[0];
  const auto archive = fuzz::OneEntryArchive(data + 1, size - 1, mode);
  fuzz::WriteInstallFile("pic.mrg", archive.data(), archive.size());
  Twb_MrgFile mrg("pic.mrg");
  Twb_PlainPic pic;
  try {
    switch (mode % 3) {
      case 0: pic.LoadRaw(mrg, 0); break;
      case 1: pic.LoadPalettized(mrg, 0); break;
      default: pic.LoadRunLength(mrg, 0); break;
    }
  } catch (const std::exception&) {
  }
  // The run decoder on the raw bytes, with a size from the first bytes.
  if (size >= 3) {
    const int w = data[1] % 64, h = data[2] % 64;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h);
    try {
      Pic_UnpackRuns({data + 3, size - 3}, w, h, out);
    } catch (const std::exception&) {
    }
  }
  // Draw whatever loaded (or a small stand-in) with positions and rectangles from the input.
  Twb_PlainPic src(5, 7);
  std::memset(src.Pixels(), 0x1F, static_cast<std::size_t>(src.GetByteSize()));
  Twb_PlainPic& s = pic.Width() > 0 && pic.Width() <= 256 && pic.Height() <= 256 ? pic : src;
  s.SetKeyColour(31);
  s.SetUseKey(mode & 8);
  Twb_PlainPic target(37, 23), light(37, 23);
  std::memset(light.Pixels(), 0, static_cast<std::size_t>(light.GetByteSize()));
  const std::uint8_t* p = data + 1;
  const std::uint8_t* end = data + size;
  for (int round = 0; round < 4 && p < end; ++round) {
    const int x = Take(p, end), y = Take(p, end);
    const TRect r{Take(p, end), Take(p, end), Take(p, end), Take(p, end)};
    target.DrawPic(x, y, true, s);
    target.DrawPicRect(x, y, round & 1, r, s);
    target.DrawPicRectTint(x, y, 0x0841, r, s);
    target.DrawPicAdd(x, y, true, s);
    target.DrawPicRectAdd(x, y, false, r, s);
    target.DrawPicScreen(x, y, true, s, light, 80);
    target.DrawPicRectChecker(x, y, 31, r, s);
    target.DrawPicRectCheckerTint(x, y, 0x1234, r, s);
    Pic_IsPointOnPic(x, y, y, x, true, s);
  }
  return 0;
}
