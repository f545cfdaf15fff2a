#pragma once
// Conversion between the game's double-byte texts and UTF-8, used only at the edges (message boxes,
// the clipboard, typed text, file names shown to the user). Bytes that do not convert become '?'.
#include <string>
#include <string_view>

namespace qel {

// Converts between two iconv encodings ("CP950", "EUC-CN", "UTF-8").
std::string Charset_Convert(std::string_view text, const char* from, const char* to);

std::string Big5ToUtf8(std::string_view big5);
std::string Utf8ToBig5(std::string_view utf8);
std::string GbToUtf8(std::string_view gb);
std::string Utf8ToGb(std::string_view utf8);
// A text as the system shows it (GB2312 on a simplified-Chinese system, Big5 elsewhere) in UTF-8.
std::string SystemTextToUtf8(std::string_view text);

}  // namespace qel
