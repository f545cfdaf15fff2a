#include "support/demo_install.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "charset/cv_code.h"
#include "demo_sprites.h"

namespace qel::test {
namespace {

namespace fs = std::filesystem;

// A folder made for the run, removed at its end.
struct MadeFolder {
  std::string path;
  ~MadeFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

}  // namespace

std::string DemoInstall_Folder(const std::string& sourceDir) {
  static MadeFolder made;
  static const std::string root = [&sourceDir] {
    if (const char* given = std::getenv("QEL_DEMO_INSTALL"); given && *given) {
      fs::path shared = fs::absolute(given).lexically_normal();
      if (!shared.has_filename()) shared = shared.parent_path();
      std::string pattern = (shared.parent_path() / (shared.filename().string() + "-run-XXXXXX")).string();
      if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder beside " + shared.string());
      made.path = pattern;
      std::error_code ec;
      fs::copy(shared, pattern, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
      // Another file system than the install's: copies instead of links.
      if (ec) fs::copy(shared, pattern, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      return pattern + "/";
    }
    std::string pattern = (fs::temp_directory_path() / "qel-demo-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    made.path = pattern;
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path();
    const std::string command = "QEL_DEMO_NO_PROGRAMS=1 bash '" + sourceDir + "/tools/make_install.sh' '" +
                                build.string() + "' '" + pattern + "' >&2";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("the demo install could not be made");
    return pattern + "/";
  }();
  return root;
}

std::string DemoInstall_SimplifiedFolder(const std::string& sourceDir) {
  static MadeFolder made, pictures;
  static const std::string root = [&sourceDir] {
    const fs::path shared = DemoInstall_Folder(sourceDir);
    std::string pattern = (fs::temp_directory_path() / "qel-demo-gb-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    made.path = pattern;
    const fs::path folder(pattern);
    // The archives as the demo tool writes them on a simplified-Chinese system (every picture's
    // words in its characters), drawn with the install's fonts into a folder of their own (those
    // that may carry words only: the figures are the install's); the install's folders are shared
    // where no such build of the tool is at hand.
    fs::path redrawn;
    const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "tool_make_demo_install";
    if (fs::exists(tool)) {
      std::string picturesPattern = (fs::temp_directory_path() / "qel-demo-gb-pictures-XXXXXX").string();
      if (!mkdtemp(picturesPattern.data())) throw std::runtime_error("cannot make a temporary folder");
      pictures.path = picturesPattern;
      fs::copy(shared / "font", fs::path(picturesPattern) / "font", fs::copy_options::recursive);
      const std::string command =
          "LC_ALL=zh_CN.GB2312 '" + tool.string() + "' --lettered '" + picturesPattern + "' >/dev/null";
      if (std::system(command.c_str()) != 0) throw std::runtime_error("the simplified-Chinese pictures could not be made");
      redrawn = picturesPattern;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(shared)) {
      const fs::path name = entry.path().filename();
      if (entry.is_directory()) {
        if (redrawn.empty() || !fs::exists(redrawn / name)) {
          fs::create_directory_symlink(entry.path(), folder / name);
          continue;
        }
        // A folder of links, each to the redrawn file where the tool wrote one.
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(entry.path())) {
          const fs::path relative = fs::relative(file.path(), shared);
          if (file.is_directory()) {
            fs::create_directories(folder / relative);
          } else {
            fs::create_directories((folder / relative).parent_path());
            const bool own = fs::exists(redrawn / relative) && name != "font";
            fs::create_symlink(own ? redrawn / relative : file.path(), folder / relative);
          }
        }
      } else if (name == "server.ini") {
        // The server names as the list's file holds them on a simplified-Chinese system.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string big5((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(folder / name, std::ios::binary) << Big5_ToGB(big5);
      } else {
        // The files of the folder itself are copied: the client writes some of them (the last
        // server chosen), and the shared install's run may be reading them.
        fs::copy_file(entry.path(), folder / name);
      }
    }
    return pattern + "/";
  }();
  return root;
}

Bytes DemoInstall_ReadFile(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) return {};
  Bytes bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
  return bytes;
}

const std::vector<std::pair<std::string, Bytes>>& DemoInstall_SpriteFiles() {
  static const std::vector<std::pair<std::string, Bytes>> files = [] {
    std::vector<std::pair<std::string, Bytes>> read;
    if (const char* given = std::getenv("QEL_DEMO_INSTALL"); given && *given) {
      for (const char* name : demo::kDemoSpriteFileNames) {
        Bytes bytes = DemoInstall_ReadFile((fs::path(given) / name).string());
        if (bytes.empty()) break;
        read.emplace_back(name, std::move(bytes));
      }
    }
    return read.size() == demo::kDemoSpriteFileNames.size() ? read : demo::MakeDemoSpriteFiles();
  }();
  return files;
}

void DemoInstall_PutSpriteFiles(const TempInstall& install) {
  const char* given = std::getenv("QEL_DEMO_INSTALL");
  for (const auto& [path, data] : DemoInstall_SpriteFiles()) {
    if (given && *given) {
      const fs::path to = fs::path(install.Root()) / path;
      std::error_code ec;
      fs::create_directories(to.parent_path(), ec);
      fs::remove(to, ec);
      fs::create_hard_link(fs::path(given) / path, to, ec);
      if (!ec && fs::file_size(to, ec) == data.size() && !ec) continue;
      fs::remove(to, ec);
    }
    install.Write(path, data);
  }
}

}  // namespace qel::test
