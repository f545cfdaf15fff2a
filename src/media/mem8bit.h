#pragma once
// An eight-bit picture: a memory picture read from a palettized, run-length packed entry with two
// extra numbers (kept with the picture; the mini-games' sprite classes use these pictures).
//
// Entry, from the entry's cursor: width, height, the two extra values, palette byte count P (at
// most 512), P bytes of palette, packed byte count M, then M bytes of run-length rows.
#include <cstdint>
#include <span>

#include "media/mem_sur.h"

namespace qel {

class Twb_MrgFile;

class Twb_Mem8bit : public Twb_MemSur {
 public:
  // Frees owned pixels, allocates width x height pixels (plus the spare bytes), pitch 2 x width.
  void AllocPixels();
  // Reads the entry from its cursor (the caller seeks to offset 0 first). A bad index reads
  // nothing and answers false. A broken entry throws ReadError or RangeError and leaves the
  // picture as it was. Owners then set the key (31) and key use.
  bool LoadFromMrg(Twb_MrgFile& archive, int index);
  // The row unpacking of the run-length pictures, for the picture's size.
  void UnpackRuns(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out) const;

  std::int32_t Extra1 = 0;
  std::int32_t Extra2 = 0;
};

}  // namespace qel
