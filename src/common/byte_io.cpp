/*
 * Copies bytes out of a reader with a bounds check, and overwrites values already written without
 * ever growing the buffer.
 */
#include "common/byte_io.h"

#include <cstring>

namespace qel {

void ByteReader::Read(void* out, std::size_t n) {
  auto s = Span(n);
  // An empty span may have a null pointer, which memcpy must not be given.
  if (n) std::memcpy(out, s.data(), n);
}

void ByteWriter::PatchU16(std::size_t pos, std::uint16_t v) {
  if (pos + 2 > out_.size()) throw RangeError("patch past the end");
  out_[pos] = v & 0xFF;
  out_[pos + 1] = v >> 8;
}

void ByteWriter::PatchU32(std::size_t pos, std::uint32_t v) {
  if (pos + 4 > out_.size()) throw RangeError("patch past the end");
  for (int i = 0; i < 4; ++i) out_[pos + i] = (v >> (8 * i)) & 0xFF;
}

}  // namespace qel
