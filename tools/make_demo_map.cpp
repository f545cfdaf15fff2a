// Adds the demo map (ground tiles, coast, up-objects with their cuts, light pictures and the map
// entry) to an install folder. Everything is drawn procedurally.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/demo_map.h"

namespace fs = std::filesystem;

// The install path with its first folder spelled as the folder that already exists (the client
// finds folders of any letter case, but two spellings of one folder would be two folders).
fs::path InstallPath(const fs::path& root, const std::string& path) {
  const auto slash = path.find('/');
  if (slash == std::string::npos || !fs::is_directory(root)) return root / path;
  const std::string folder = path.substr(0, slash);
  for (const auto& e : fs::directory_iterator(root)) {
    const std::string name = e.path().filename().string();
    if (!e.is_directory() || name.size() != folder.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size(); ++i)
      same = same && std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(folder[i]));
    if (same) return e.path() / path.substr(slash + 1);
  }
  return root / path;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s INSTALL_FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  for (const auto& [path, data] : qel::test::DemoMap_Files()) {
    const fs::path file = InstallPath(root, path);
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
