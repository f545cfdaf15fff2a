/*
 * Parses, loads, saves and compares the updater's space-separated text lists. Loading checks a
 * file's size and its number of lines against the settings before any line string is made, and
 * saving joins the lines again for an atomic write. The to-do list is built by indexing the local
 * names in folded case and then walking the server's lines once, with the field parser and the
 * version order deciding what is new or newer. Nothing is kept between calls; in a comparison
 * index 0 of both lists is the header, so entries count from 1.
 */
#include "updater/update_lists.h"

#include <cctype>
#include <stdexcept>
#include <unordered_map>

#include "common/errors.h"
#include "common/settings.h"
#include "platform/install_files.h"
#include "platform/paths.h"

namespace qel::patchwell {

// Spaces in a row act as one separator and leading ones are skipped, so field 2 of "a  b" is "b".
// The run counter is raised before it is compared, so a k of 0 or less matches nothing and gives
// "".
std::string Update_Field(int k, std::string_view line) {
  int run = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (++run == k) return std::string(line.substr(start, i - start));
  }
  return {};
}

// Digits are compared as characters, not as numbers: "1.10" against "1.9" differs at the third
// character, where '1' is below '9', and gives -1.
int Update_CompareVersions(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace {

// The name with ASCII capitals made small; other bytes stay.
std::string FoldCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return folded;
}

}  // namespace

// Folding changes no length, so names of different sizes can be told apart before any byte is
// read.
bool Update_SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    const auto lx = (x >= 'A' && x <= 'Z') ? x + 32 : x;
    const auto ly = (y >= 'A' && y <= 'Z') ? y + 32 : y;
    if (lx != ly) return false;
  }
  return true;
}

// "a\r\n\nb" gives "a", "" and "b": empty lines in the middle are kept, because callers address
// lines by their index.
std::vector<std::string> Update_SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string Update_JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::vector<std::string> Update_LoadLines(std::string_view name) {
  const Settings& settings = GetSettings();
  const std::string shown(name);
  // The size is tested first, so a file over the limit is refused before its text is read.
  if (Install_FileSize(Path_Resolve(name)) > settings.updaterMaxListBytes)
    throw RangeError(shown + " is longer than " + std::to_string(settings.updaterMaxListBytes) + " bytes");
  const auto text = File_ReadText(name);
  if (!text) return {};
  // The lines are counted before any is made.
  std::int64_t lines = 0;
  for (std::size_t i = 0; i < text->size(); ++i) {
    const char c = (*text)[i];
    // A CR counts only when no LF follows, so CR LF counts once, at its LF. This must agree with
    // Update_SplitLines, or the limit would apply to a different number of lines than it makes.
    if (c == '\n' || (c == '\r' && (i + 1 == text->size() || (*text)[i + 1] != '\n'))) ++lines;
  }
  if (!text->empty() && text->back() != '\n' && text->back() != '\r') ++lines;
  if (lines > settings.updaterMaxListLines)
    throw RangeError(shown + " has more than " + std::to_string(settings.updaterMaxListLines) + " lines");
  return Update_SplitLines(*text);
}

bool Update_SaveLines(std::string_view name, const std::vector<std::string>& lines) {
  return File_WriteAtomic(name, Update_JoinLines(lines));
}

void Update_BuildList(const std::vector<std::string>& serverLines, std::vector<std::string>& localLines,
                      std::vector<std::string>& todo, std::vector<std::string>& names) {
  // An empty local list (a damaged file) is read as a fresh one, so every file is offered again.
  if (localLines.empty()) localLines.emplace_back(kLocalListHeader);
  if (localLines.size() == 1) localLines.emplace_back();
  // The first local line of each name (ASCII letters folded as Update_SameName does), looked up
  // once per server line: lists of tens of thousands of files compare in linear time.
  std::unordered_map<std::string, std::size_t> firstLine;
  firstLine.reserve(localLines.size());
  // emplace leaves an existing key alone, so the first of several local lines with one name wins.
  // The stored n is the index that later goes into the "U" entry.
  for (std::size_t n = 1; n < localLines.size(); ++n) firstLine.emplace(FoldCase(Update_Field(1, localLines[n])), n);
  for (std::size_t s = 1; s < serverLines.size(); ++s) {
    const std::string& line = serverLines[s];
    const std::string name = Update_Field(3, line);
    const std::string version = Update_Field(4, line);
    const auto found = firstLine.find(FoldCase(name));
    if (found == firstLine.end()) {
      todo.push_back(line);
      names.push_back(name);
    } else if (Update_CompareVersions(version, Update_Field(2, localLines[found->second])) > 0) {
      todo.push_back("U " + std::to_string(found->second) + " " + line);
      names.push_back(name);
    }
  }
}

long long Update_StrToInt(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // At most 18 digits are accepted; 999999999999999999 still fits a 64-bit integer, so the sum
  // below cannot overflow. A sign alone leaves no digits and is refused here too.
  if (i >= text.size() || text.size() - i > 18) throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i])))
      throw std::invalid_argument("'" + std::string(text) + "' is not a valid integer value");
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace qel::patchwell
