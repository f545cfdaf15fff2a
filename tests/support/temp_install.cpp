/*
 * Makes a uniquely named folder with the usual subfolders and points the program folder at it
 * until destruction. Write and Read resolve paths against that root, not the current program
 * folder. Instances that nest must end in reverse order, since each restores the folder it found.
 */
#include "support/temp_install.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/paths.h"

namespace qel::test {

namespace fs = std::filesystem;

TempInstall::TempInstall() {
  std::string pattern = (fs::temp_directory_path() / "qel-install-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` then holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  root_ = pattern + "/";
  for (const char* dir : {"Pic", "dat", "Save", "Sound", "font", "role", "upobj", "grd", "Map", "cursor"})
    fs::create_directories(root_ + dir);
  previousFolder_ = Path_ProgramFolder();
  Path_SetProgramFolder(root_);
}

TempInstall::~TempInstall() {
  Path_SetProgramFolder(previousFolder_);
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  fs::remove_all(root_, ec);
}

void TempInstall::Write(std::string_view relPath, std::string_view data) const {
  fs::path path = fs::path(root_) / std::string(relPath);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

void TempInstall::Write(std::string_view relPath, const Bytes& data) const {
  Write(relPath, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::string TempInstall::Read(std::string_view relPath) const {
  std::ifstream in(fs::path(root_) / std::string(relPath), std::ios::binary);
  // A missing file reads as an empty string; Exists tells the two apart.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool TempInstall::Exists(std::string_view relPath) const { return fs::exists(fs::path(root_) / std::string(relPath)); }

}  // namespace qel::test
