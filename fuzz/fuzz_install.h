#pragma once
// A private install folder for the fuzz targets: each input is written as one archive file there.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace qel::fuzz {

// Writes the bytes as <install>/<name> and makes the folder the program folder (once).
inline void WriteInstallFile(const char* name, const std::uint8_t* data, std::size_t size) {
  static const std::string folder = [] {
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("qel_fuzz_" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    std::string f = dir.string() + "/";
    Path_SetProgramFolder(f);
    return f;
  }();
  std::FILE* f = std::fopen((folder + name).c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// An archive of one entry "P" of the given kind holding the bytes.
inline std::vector<std::uint8_t> OneEntryArchive(const std::uint8_t* data, std::size_t size, std::uint8_t kind) {
  std::vector<std::uint8_t> out;
  auto i32 = [&out](std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  };
  i32(1), i32(1), i32(static_cast<std::uint32_t>(size)), i32(0), i32(0);
  out.push_back(kind);
  out.push_back('P');
  out.insert(out.end(), data, data + size);
  return out;
}

}  // namespace qel::fuzz
