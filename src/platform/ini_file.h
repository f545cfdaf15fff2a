#pragma once
// Windows-style ini files: "[Section]" lines and "Key=Value" lines. Sections and keys match
// without regard to ASCII case; writing a key keeps every other line of the file as it was.
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class IniFile {
 public:
  // Reads the file at a game path (a missing file is an empty one).
  explicit IniFile(std::string gamePath);

  // The key's value; defaultValue when the key is absent. A present value that does not start
  // with a number reads as 0; leading digits are taken ("12abc" reads 12).
  long long ReadInteger(std::string_view section, std::string_view key, long long defaultValue) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  bool HasKey(std::string_view section, std::string_view key) const;

  // Sets a key in memory and writes the file at once (through a temporary file).
  bool WriteInteger(std::string_view section, std::string_view key, long long value);
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);

 private:
  // Index of the key's line, or -1; sectionEnd receives the line after the section's last
  // non-empty line, or -1 when the section is absent.
  long FindKey(std::string_view section, std::string_view key, long* sectionEnd) const;
  bool Save() const;

  std::string path_;
  std::vector<std::string> lines_;
};

}  // namespace qel
