// Adds the demo map (ground tiles, coast, up-objects with their cuts, light pictures and the map
// entry) to an install folder. Everything is drawn procedurally.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/demo_map.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s INSTALL_FOLDER\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path root = argv[1];
  for (const auto& [path, data] : qel::test::DemoMap_Files()) {
    const fs::path file = root / path;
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
