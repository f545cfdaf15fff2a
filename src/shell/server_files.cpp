/*
 * Turns the text of the two server files into tables and a saved choice into text, leaving the
 * disk to the caller. Both parsers walk the text through NextLine, which carries the read
 * position. What ServerDat_Format writes, ServerDat_Parse reads back.
 */
#include "shell/server_files.h"

#include <charconv>

#include "charset/cv_code.h"

namespace qel {

namespace {

// The next line of text from pos (ended by CR LF, a lone LF, or the end); pos moves past it.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  std::size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  pos = end < text.size() ? end + 1 : end;
  std::string_view line = text.substr(start, end - start);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

int TServerGroups::Count(int group) const {
  if (group < 1 || group > kGroups) return 0;
  return static_cast<int>(Addresses[static_cast<std::size_t>(group)].size());
}

TServerGroups ServerIni_Parse(std::string_view text, bool simplified) {
  TServerGroups groups;
  int group = 1;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::string_view line = NextLine(text, pos);
    if (line.empty()) continue;
    if (line.front() == '|') {
      // Lines before the first bar belong to group 1, so a file that opens with '|' leaves group 1
      // empty. The eighth bar raises group to 9 and ends the reading before the tables are indexed
      // with it.
      if (++group > TServerGroups::kGroups) break;
      continue;
    }
    const auto star = line.find('*');
    std::string name, address;
    if (star == std::string_view::npos) {
      address = std::string(line);
    } else {
      name = std::string(line.substr(0, star));
      address = std::string(line.substr(star + 1));
    }
    // Only the name is converted; the address keeps its bytes, because it is compared with other
    // addresses later. Both lists grow together, so one index serves both.
    if (simplified) name = Big5_FromGB(name);
    groups.Names[static_cast<std::size_t>(group)].push_back(std::move(name));
    groups.Addresses[static_cast<std::size_t>(group)].push_back(std::move(address));
  }
  return groups;
}

std::optional<TLastChoice> ServerDat_Parse(std::string_view text) {
  std::size_t pos = 0;
  const std::string_view line = NextLine(text, pos);
  if (line.empty() || line.front() != '|') return std::nullopt;
  const std::string_view rest = line.substr(1);
  const auto bar = rest.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  const std::string_view number = rest.substr(0, bar);
  int group = 0;
  // The end test refuses a number with a tail: "|3|abc" gives group 3 and "abc", while "|3x|abc"
  // stops at the x and gives nothing.
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), group);
  // The group indexes the tables of the eight groups: anything else restores nothing.
  if (ec != std::errc() || end != number.data() + number.size() || group < 1 || group > TServerGroups::kGroups)
    return std::nullopt;
  return TLastChoice{group, std::string(rest.substr(bar + 1))};
}

std::string ServerDat_Format(int group, std::string_view address) {
  return "|" + std::to_string(group) + "|" + std::string(address) + "\r\n";
}

}  // namespace qel
