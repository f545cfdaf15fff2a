#include "platform/file_identity.h"

#include <sys/stat.h>

#include "platform/paths.h"

namespace qel {

std::vector<DirFileIdentity> Dir_ListIdentities(std::string_view gameFolder, std::string_view pattern) {
  std::vector<DirFileIdentity> files;
  const std::string dir = Path_Resolve(gameFolder);
  const std::string prefix = dir.empty() ? std::string() : dir + "/";
  for (std::string& name : Dir_List(gameFolder, pattern)) {
    DirFileIdentity file{std::move(name), {}};
    struct stat st;
    if (::stat((prefix + file.Name).c_str(), &st) == 0) {
      auto ns = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; };
      file.Identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                       static_cast<std::int64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
    }
    files.push_back(std::move(file));
  }
  return files;
}

}  // namespace qel
