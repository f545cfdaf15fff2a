#pragma once
// The chat window's log as whole texts: each line with its continuation lines (those the
// wrapping began with four spaces) joined back on, oldest first.
#include <string>
#include <vector>

#include "panels/stalk_form2.h"

namespace qel::test {

struct ChatEntry {
  std::string text;
  int kind = 0;
  std::string name;
  bool operator==(const ChatEntry&) const = default;
};

inline std::vector<ChatEntry> ChatLog(const Tk_STalkForm2& chat) {
  std::vector<ChatEntry> out;
  for (std::size_t i = 0; i < chat.Lines.size(); ++i) {
    const std::string& line = chat.Lines[i];
    if (!out.empty() && line.starts_with("    ")) {
      out.back().text += line.substr(4);
      continue;
    }
    out.push_back({line, chat.Records[i].Kind, chat.Records[i].Name});
  }
  return out;
}

}  // namespace qel::test
