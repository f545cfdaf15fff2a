#pragma once
// The server files of the login road: "server.ini" (the game servers in up to eight groups) and
// "dat\server.dat" (the last choice, one line "|" group "|" address).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

struct TServerGroups {
  static constexpr int kGroups = 8;
  // Index 1..8; entry 0 is unused.
  std::array<std::vector<std::string>, kGroups + 1> Names;
  std::array<std::vector<std::string>, kGroups + 1> Addresses;
  int Count(int group) const;
};

// Reads the lines of "server.ini": an empty line is skipped, a line starting with '|' starts the
// next group (reading stops when a ninth would start), any other line is "name*address" (no '*':
// empty name, the whole line the address). On a simplified-Chinese system names are GB2312 and
// converted to Big5.
TServerGroups ServerIni_Parse(std::string_view text, bool simplified);

struct TLastChoice {
  int group = 0;  // 1..8
  std::string address;
};

// The first line of "dat\server.dat". Nothing when it is empty, does not start with '|', lacks the
// second '|', or names no group 1..8.
std::optional<TLastChoice> ServerDat_Parse(std::string_view text);
// The whole file for a choice: "|" group "|" address CR LF.
std::string ServerDat_Format(int group, std::string_view address);

}  // namespace qel
