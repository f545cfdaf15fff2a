#pragma once
// Helpers for Big5 byte strings. One character is one byte below 0x81 or a lead byte 0x81..0xFE
// with the byte after it; nothing here ever splits a character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

// A lead byte of the Big5 code page (0x81..0xFE).
constexpr bool Big5_IsLeadByte(std::uint8_t b) { return b >= 0x81 && b <= 0xFE; }

// Length in bytes of the character starting at pos (1 or 2; 1 for a lead byte that ends the text).
std::size_t Big5_CharLength(std::string_view text, std::size_t pos);

// Number of bytes of the longest start of text that holds whole characters and is at most n bytes.
// 0 for an empty text or n below 1.
std::size_t Big5_FitLength(std::string_view text, long long n);

// The longest start of text of at most n bytes that does not split a character.
std::string Big5_Cut(std::string_view text, long long n);

// True when byte pos begins a character (false for a trail byte and past the end).
bool Big5_IsCharStart(std::string_view text, std::size_t pos);

// Upper-cases the ASCII letters a..z; bytes of two-byte characters stay as they are.
std::string Big5_UpperAscii(std::string_view text);

// Pads with spaces or cuts (character-safe) to exactly n bytes; a cut that would split a character
// leaves one space in place of the lead byte.
std::string Big5_PadTo(std::string_view text, std::size_t n);

}  // namespace qel
