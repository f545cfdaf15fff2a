#pragma once
// LZSS-packed blocks of the archives: an 8-byte head (magic 56 8D 0F 20, unpacked size) and a
// packed stream, or a bare packed stream without the head. The program only decodes.
#include <cstddef>
#include <cstdint>
#include <span>

namespace qel {

constexpr std::uint32_t kLzssMagic = 0x200F8D56u;
constexpr std::size_t kLzssHeadSize = 8;

// The unpacked size carried by the head, or 0 when the data does not start with the magic.
std::uint32_t Lzss_PackedSize(std::span<const std::uint8_t> data);

// Decodes input (head included when present) into output and returns the number of bytes
// written. Decoding stops when the input runs out or the output is full, so a damaged stream can
// never write past the caller's buffer; the caller compares the count with the size it expects.
std::size_t Lzss_Decode(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

}  // namespace qel
