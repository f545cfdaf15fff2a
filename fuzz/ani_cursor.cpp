// The cursor file reader on arbitrary file contents: animated cursors and single cursor or icon
// files. Broken files throw ReadError or RangeError; nothing may crash or read outside the input.
#include <cstdint>
#include <exception>
#include <span>

#include "platform/ani_cursor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    qel::AniCursor c = qel::Ani_Parse(std::span<const std::uint8_t>(data, size));
    for (const qel::AniFrame& f : c.frames)
      if (f.argb.size() != static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height)) __builtin_trap();
  } catch (const std::exception&) {
  }
  return 0;
}
