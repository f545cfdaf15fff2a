// The cut layout table (dat\cuts.dat): the input's bytes as one record of the table, then
// rectangles of every size class cut by it; now and then the whole table from the input.
//
// Input: two bytes choosing the record (0 .. 624, the layout of a picture f x g tiles), then the
// record's bytes (missing ones are zero); rectangles are read from the same bytes. Only the chosen
// layout is parsed and emptied again, so an input costs what it holds, not the table's 502,500
// bytes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <span>

#include "media/tex_pic_rects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  if (size < 4) return 0;
  // A table as short as any input: refused whole, every layout left empty.
  if (data[0] == 0xFF) TexCuts_ParseTable(std::span(data, size));
  static std::array<std::uint8_t, kTexCutsRecordSize> record{};
  const int index = (data[0] | data[1] << 8) % (kTexCutsSide * kTexCutsSide);
  const int f = index % kTexCutsSide, g = index / kTexCutsSide;
  const std::size_t n = std::min(size - 2, record.size());
  std::memcpy(record.data(), data + 2, n);
  TexCuts_ParseRecord(f, g, record);
  std::memset(record.data(), 0, n);

  Twb_TexPicRects cuts;
  // First a picture of the chosen layout's size, then the input's own rectangles.
  try {
    cuts.AddRect(Rect(0, 0, f * 16, g * 16));
  } catch (const std::exception&) {
  }
  for (std::size_t i = 2; i + 4 <= size && i < 66; i += 4) {
    const int left = data[i] - 128, top = data[i + 1] - 128;
    const int w = data[i + 2] * 3, h = data[i + 3] * 2;
    try {
      cuts.AddRect(Rect(left, top, left + w, top + h));
    } catch (const std::exception&) {
    }
  }
  cuts.ResetSlots();
  TexCuts_ParseRecord(f, g, record);  // the layout empty again for the next input
  return 0;
}
