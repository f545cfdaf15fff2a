#pragma once
// A private install folder for the fuzz targets: each input is written as one archive file there.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/paths.h"

namespace qel::fuzz {

// The private install folder, made once and removed at exit. It lives in memory (/dev/shm) where
// there is such a folder: writing, renaming and reading files there costs next to nothing, so the
// file-based targets run as fast as the others.
inline const std::string& InstallFolder() {
  // Kept to the very end of the process: the exit handler below still needs it.
  static const std::string* const folder = [] {
    std::random_device rd;
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    const auto dir = base / ("qel_fuzz_" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    auto* f = new std::string(dir.string() + "/");
    Path_SetProgramFolder(*f);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(InstallFolder(), ignored);
    });
    return f;
  }();
  return *folder;
}

inline constexpr time_t kInstallFileTime = 1577836800;  // 2020-01-01

// Dates a file or folder like those of an install, long before the run (the ground composer and
// the kept folder listings trust only what was not changed just now), and the same for every run.
inline void DateAsInstalled(const std::string& path) {
  const timespec times[2] = {{kInstallFileTime, 0}, {kInstallFileTime, 0}};
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) std::abort();
}

// Writes the bytes as the file at path (whose folder exists), dated as installed.
inline void WriteDatedFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  if (std::fclose(f) != 0) std::abort();
  DateAsInstalled(path);
}

// Writes the bytes as <install>/<name> and makes the folder the program folder (once).
inline void WriteInstallFile(const char* name, const std::uint8_t* data, std::size_t size) {
  WriteDatedFile(InstallFolder() + name, data, size);
}

// Writes each (path in the install, bytes) pair of a list, making the folders on the way.
template <typename Files>
void WriteInstallFiles(const Files& files) {
  for (const auto& [path, bytes] : files) {
    std::filesystem::create_directories(std::filesystem::path(InstallFolder() + path).parent_path());
    WriteInstallFile(path.c_str(), bytes.data(), bytes.size());
  }
}

// An archive of one entry (named "P" unless told otherwise) of the given kind holding the bytes.
inline std::vector<std::uint8_t> OneEntryArchive(const std::uint8_t* data, std::size_t size, std::uint8_t kind,
                                                 std::string_view name = "P") {
  std::vector<std::uint8_t> out;
  auto i32 = [&out](std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  };
  i32(1), i32(static_cast<std::uint32_t>(name.size())), i32(static_cast<std::uint32_t>(size)), i32(0), i32(0);
  out.push_back(kind);
  out.insert(out.end(), name.begin(), name.end());
  out.insert(out.end(), data, data + size);
  return out;
}

}  // namespace qel::fuzz
