#pragma once
// Character tests of the text fields on Big5 byte strings: walking from byte 1, a byte of 0x80 or
// above starts a two-byte character and any other byte is a character of its own. Positions are
// 1-based byte positions, caret columns count the bytes before the caret.
#include <string_view>

namespace qel {

// True when the text is shorter than 2 bytes, k <= 1 or k lies past the end; else true exactly
// when a character starts at byte k.
bool Big5Walk_IsCharStartAt(std::string_view text, int k);
// False when k lies outside 1..length; else false only for the lead byte of a two-byte character.
bool Big5Walk_NotLeadAt(std::string_view text, int k);
// Bytes of the character before the caret: 0 at column 0 or past the end, else 1 or 2.
int Big5Walk_StepBack(std::string_view text, int column);
// Bytes of the character after the caret: 0 at or past the end, else 1 or 2.
int Big5Walk_StepForward(std::string_view text, int column);
// True when a caret after `column` bytes would sit between the two bytes of a character.
bool Big5Walk_SplitsPair(std::string_view text, int column);
// Bytes of the longest start of the text of at most n bytes that ends on a character boundary.
int Big5Walk_Fit(std::string_view text, int n);
// As Big5Walk_Fit, but at least one whole character when the text is not empty (so a cut always
// makes progress).
int Big5Walk_CutAtLeastOne(std::string_view text, int n);

}  // namespace qel
