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

// Line breaking shared by every wrapper of the client. A line may end between two characters
// (each given as its bytes) unless that splits a run of printable ASCII (a word, a number, "1%",
// "/muster"), puts a closing mark (, . ! ? ; : ) ] } % and the full-width 、。，！？；：… and closing
// brackets and quotes) at the start of the next line, or leaves an opening bracket or quote at the
// end of this one.
bool Big5_MayBreakBetween(std::string_view before, std::string_view after);

// Where a line that begins at the start of text and holds at most its first fit bytes should end.
// fit itself when the text ends there or may break there; else the last earlier place where it
// may; fit again when the line offers none (one long word is cut where the width cuts it).
// Characters are walked a byte below 0x80 or two bytes; fit must lie on that walk.
std::size_t Big5_LineEnd(std::string_view text, std::size_t fit);

// The number of spaces at pos: a continuation line leaves out the spaces its break fell on.
std::size_t Big5_SpacesAt(std::string_view text, std::size_t pos);

// Pads with spaces or cuts (character-safe) to exactly n bytes; a cut that would split a character
// leaves one space in place of the lead byte.
std::string Big5_PadTo(std::string_view text, std::size_t n);

}  // namespace qel
