// The cut layout table (dat\cuts.dat) from arbitrary bytes repeated to the table's size, then
// rectangles of every size class cut by it.
#include <cstdint>
#include <vector>

#include "media/tex_pic_rects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  if (size < 4) return 0;
  std::vector<std::uint8_t> table(static_cast<std::size_t>(kTexCutsFileSize));
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = data[i % size];
  TexCuts_ParseTable(table);
  Twb_TexPicRects cuts;
  for (std::size_t i = 0; i + 4 <= size && i < 64; i += 4) {
    const int left = data[i] - 128, top = data[i + 1] - 128;
    const int w = data[i + 2] * 3, h = data[i + 3] * 2;
    try {
      cuts.AddRect(Rect(left, top, left + w, top + h));
    } catch (const std::exception&) {
    }
  }
  cuts.ResetSlots();
  return 0;
}
