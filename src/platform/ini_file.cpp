/*
 * Keeps an ini file in memory as plain text lines and scans them afresh for each lookup, so there
 * is no index to keep in step with edits. FindKey serves both reading and writing: it gives the
 * key's line, or else the place where a new one belongs. Reads use the lines loaded by the
 * constructor, while each write changes one key and then rewrites the whole file.
 */
#include "platform/ini_file.h"

#include <charconv>

#include "platform/paths.h"

namespace qel {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Text after the first ']' is ignored, so "[Main] x" names "Main". The name is left untouched when
// the result is false.
bool IsSectionLine(std::string_view line, std::string_view* name) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return false;
  auto close = line.find(']');
  if (close == std::string_view::npos) return false;
  *name = Trim(line.substr(1, close - 1));
  return true;
}

}  // namespace

IniFile::IniFile(std::string gamePath) : path_(std::move(gamePath)) {
  auto text = File_ReadText(path_);
  if (!text) return;
  size_t start = 0;
  // A final '\n' leaves start at the text's size and ends the loop, so it adds no empty line that
  // Save would write back.
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(std::move(line));
    start = end + 1;
  }
}

long IniFile::FindKey(std::string_view section, std::string_view key, long* sectionEnd) const {
  bool inSection = false;
  *sectionEnd = -1;
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name;
    if (IsSectionLine(lines_[i], &name)) {
      inSection = SameNoCase(name, section);
      if (inSection) *sectionEnd = static_cast<long>(i) + 1;
      continue;
    }
    if (!inSection) continue;
    std::string_view line = lines_[i];
    // Blank lines do not move the end: with "[A]", "x=1", "", "[B]" a new key of A goes in at
    // index 2, above the blank line.
    if (!Trim(line).empty()) *sectionEnd = static_cast<long>(i) + 1;
    auto eq = line.find('=');
    if (eq != std::string_view::npos && SameNoCase(Trim(line.substr(0, eq)), key)) return static_cast<long>(i);
  }
  return -1;
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
  long end;
  return FindKey(section, key, &end) >= 0;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  long end;
  long i = FindKey(section, key, &end);
  if (i < 0) return std::string(defaultValue);
  std::string_view line = lines_[static_cast<size_t>(i)];
  return std::string(Trim(line.substr(line.find('=') + 1)));
}

long long IniFile::ReadInteger(std::string_view section, std::string_view key, long long defaultValue) const {
  // Asked first so that a present but empty value reads 0 and not the default.
  if (!HasKey(section, key)) return defaultValue;
  std::string value = ReadString(section, key, "");
  long long v = 0;
  const char* first = value.data();
  // from_chars takes a '-' but no '+'.
  if (!value.empty() && value[0] == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, value.data() + value.size(), v);
  // A number too large for long long also ends here and reads 0.
  if (ec != std::errc()) return 0;
  return v;
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, long long value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::string line = std::string(key) + "=" + std::string(value);
  long end;
  long i = FindKey(section, key, &end);
  if (i >= 0) {
    // The whole line is replaced, so the key takes the caller's spelling and spaces around '=' are
    // dropped.
    lines_[static_cast<size_t>(i)] = line;
  } else if (end >= 0) {
    lines_.insert(lines_.begin() + end, line);
  } else {
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(line);
  }
  return Save();
}

// Every line is written with CR LF, whatever ending it was read with. When the write fails, the
// change still stands in lines_.
bool IniFile::Save() const {
  std::string text;
  for (const auto& l : lines_) text += l + "\r\n";
  return File_WriteAtomic(path_, text);
}

}  // namespace qel
