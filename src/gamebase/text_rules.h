#pragma once
// Shared rules over Big5 byte strings: the banned-word list of "dat\database.dat" and the chat
// filter that masks its words, the line breaker, the digit test of number inputs, and the checks
// a new name must pass.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// The banned words in use, in file order (empty before the first load and without the file).
extern std::vector<std::string> BadWordList;
inline int BadWordCount() { return static_cast<int>(BadWordList.size()); }

// (Re)reads "dat\database.dat": 41-byte records of a length byte and 40 bytes; the list ends at the
// first record of length 0. A length byte above 40 keeps the 40 bytes the record holds.
void BadWords_Load();

// The text with every banned word masked by as many '*' as the word has bytes (later words of the
// list first). Words made of '*' alone would match their own mask for ever and are passed over.
std::string Chat_FilterWords(std::string text);

// The first occurrence of word deleted and replacement put in its place; unchanged without one.
std::string Str_ReplaceFirst(std::string_view text, std::string_view word, std::string_view replacement);

// Inserts carriage returns so that no line is wider than n columns (a two-byte character is never
// split; a break never comes before the last byte).
void Big5_WrapText(std::string& text, int n);

// Not empty, at most 255 bytes, every byte '0'..'9'.
bool Str_IsDigits(std::string_view text);

// True when some character of the text is not allowed in a name (letters and the common Big5
// characters are).
bool Name_HasIllegalChars(std::string_view text);
// True when the name passes the content rules (no blanks, no forbidden character, no GM lookalike,
// no forbidden or reserved service word).
bool Name_IsAcceptable(std::string_view name);

extern const std::array<std::string_view, 18> NameForbiddenWords;
extern const std::array<std::string_view, 6> NameServiceWords;

}  // namespace qel
