#pragma once
// A temporary install folder with folder names in mixed case, installed as the program folder
// while it lives and removed afterwards.
#include <string>
#include <string_view>

#include "common/byte_io.h"

namespace qel::test {

class TempInstall {
 public:
  TempInstall();
  ~TempInstall();
  TempInstall(const TempInstall&) = delete;
  TempInstall& operator=(const TempInstall&) = delete;

  // The folder, with a trailing '/'.
  const std::string& Root() const { return root_; }
  // Writes a file at a path relative to the folder, exactly as given (use '/' separators and the
  // letter case the file should have on disk). Missing folders are made.
  void Write(std::string_view relPath, std::string_view data) const;
  void Write(std::string_view relPath, const Bytes& data) const;
  std::string Read(std::string_view relPath) const;
  bool Exists(std::string_view relPath) const;

 private:
  std::string root_;
  std::string previousFolder_;
};

}  // namespace qel::test
