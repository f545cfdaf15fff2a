#pragma once
// Packs bytes into the archives' LZSS block form (8-byte head with the unpacked size, then the
// flag-led stream of literals and ring matches), greedily, so fixtures stay small.
#include <cstdint>
#include <span>

#include "common/byte_io.h"

namespace qel::test {

// The block with its head. The stream decodes back to data with the program's decoder.
Bytes Lzss_Pack(std::span<const std::uint8_t> data);

}  // namespace qel::test
