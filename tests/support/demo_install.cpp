#include "support/demo_install.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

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
    if (const char* given = std::getenv("QEL_DEMO_INSTALL"); given && *given) return std::string(given) + "/";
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

}  // namespace qel::test
